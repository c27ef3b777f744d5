/*
 * Keeps the list of global macro objects, passes macro runs to the installed runtime, and moves
 * the bindings' update state in step with a counted macro bracket.
 */
#include "tavfrm/macromanager.h"

#include "kotlib/poolitem.h"
#include "tavfrm/bindings.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/macroruntime.h"

MacroRuntime::~MacroRuntime() = default;

MacroManager::MacroManager(Bindings& rBindings) : rHeldBindings(rBindings) {}

void MacroManager::RegisterGlobalObject(const String& rName, const TypeLibraryRecord* pTypeLibrary,
                                        const String& rAlias) {
  // A name already listed is overwritten in place, so names stay unique whatever their letter
  // case.
  for (MacroGlobalObject& r : aGlobals) {
    if (r.aName.EqualsIgnoreCase(rName)) {
      r = MacroGlobalObject{rName, pTypeLibrary, rAlias};
      return;
    }
  }
  aGlobals.push_back(MacroGlobalObject{rName, pTypeLibrary, rAlias});
}

const MacroGlobalObject* MacroManager::FindGlobalObject(const String& rName) const {
  for (const MacroGlobalObject& r : aGlobals)
    if (r.aName.EqualsIgnoreCase(rName) || r.aAlias.EqualsIgnoreCase(rName)) return &r;
  return nullptr;
}

void MacroManager::EnterBracket() {
  ++nBracketLevel;
  rHeldBindings.EnterUpdate();
}

void MacroManager::LeaveBracket() {
  // A leave without a matching enter is ignored, so the bindings get no LeaveUpdate beyond their
  // EnterUpdate calls.
  if (nBracketLevel == 0) return;
  --nBracketLevel;
  rHeldBindings.LeaveUpdate();
}

uint32_t MacroManager::RunMacro(const String& rName, std::span<const PoolItem* const> aArgs,
                                std::unique_ptr<PoolItem>& rpResult) {
  // Cleared first, so no earlier result survives when no runtime is installed.
  rpResult.reset();
  return pRuntime ? pRuntime->RunMacro(rName, aArgs, rpResult) : MACRO_ERROR_NO_RUNTIME;
}
