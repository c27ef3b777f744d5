/*
 * Turns a slot name or id into a slot and lets the application's dispatcher call it or read its
 * value. The constructor used decides where the lookup searches: a given interface, a shell's
 * interface, or the application's current slots. Without an application there is no dispatcher,
 * and calls and reads then answer MACRO_ERROR_NOT_FOUND.
 */
#include "tavfrm/macroshellobject.h"

#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/shell.h"

MacroShellObject::MacroShellObject(Shell* pShell) : pShellOf(pShell) {}

MacroShellObject::MacroShellObject(const SlotInterface& rInterface, Shell* pShell)
    : pShellOf(pShell), pOwnInterface(&rInterface) {}

MacroShellObject::MacroShellObject(const String& rClassName,
                                   const TypeLibraryRecord* pTypeLibrary, Shell* pParent)
    : pShellOf(pParent), aClassName(rClassName), pLibrary(pTypeLibrary) {}

MacroShellObject::~MacroShellObject() = default;

namespace {

Dispatcher* ApplicationDispatcher() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? &pApp->GetDispatcher() : nullptr;
}

}  // namespace

bool MacroShellObject::Find(const String& rName, MacroSlot& rFound) const {
  // The given interface comes first, even when a shell is set too; the shell is then only the one
  // the slot is found for.
  if (pOwnInterface) return Dispatcher::FindMacroSlot(*pOwnInterface, pShellOf, rName, rFound);
  if (pShellOf) {
    const SlotInterface* p = pShellOf->GetInterface();
    // A shell without an interface finds nothing; the search does not go on to the application's
    // slots.
    return p && Dispatcher::FindMacroSlot(*p, pShellOf, rName, rFound);
  }
  Dispatcher* pDispatcher = ApplicationDispatcher();
  return pDispatcher && pDispatcher->FindMacroSlot(rName, rFound);
}

bool MacroShellObject::Find(uint16_t nSlot, MacroSlot& rFound) const {
  if (pOwnInterface) return Dispatcher::FindMacroSlot(*pOwnInterface, pShellOf, nSlot, rFound);
  if (pShellOf) {
    const SlotInterface* p = pShellOf->GetInterface();
    return p && Dispatcher::FindMacroSlot(*p, pShellOf, nSlot, rFound);
  }
  Dispatcher* pDispatcher = ApplicationDispatcher();
  return pDispatcher && pDispatcher->FindMacroSlot(nSlot, rFound);
}

uint32_t MacroShellObject::Call(const String& rName, std::span<const PoolItem* const> aArgs,
                                std::unique_ptr<PoolItem>& rpResult) {
  // The old result is dropped before the lookup, so a failed call leaves it null.
  rpResult.reset();
  MacroSlot aSlot;
  Dispatcher* pDispatcher = ApplicationDispatcher();
  // The dispatcher is needed even when the slot comes from an own interface, because it carries
  // out the call.
  if (!pDispatcher || !Find(rName, aSlot)) return MACRO_ERROR_NOT_FOUND;
  return pDispatcher->CallMacroSlot(aSlot, aArgs, rpResult);
}

uint32_t MacroShellObject::Call(uint16_t nSlot, std::span<const PoolItem* const> aArgs,
                                std::unique_ptr<PoolItem>& rpResult) {
  rpResult.reset();
  MacroSlot aSlot;
  Dispatcher* pDispatcher = ApplicationDispatcher();
  if (!pDispatcher || !Find(nSlot, aSlot)) return MACRO_ERROR_NOT_FOUND;
  return pDispatcher->CallMacroSlot(aSlot, aArgs, rpResult);
}

uint32_t MacroShellObject::GetValue(const String& rName, std::unique_ptr<PoolItem>& rpResult) {
  rpResult.reset();
  MacroSlot aSlot;
  Dispatcher* pDispatcher = ApplicationDispatcher();
  if (!pDispatcher || !Find(rName, aSlot)) return MACRO_ERROR_NOT_FOUND;
  return pDispatcher->GetMacroSlotValue(aSlot, rpResult);
}
