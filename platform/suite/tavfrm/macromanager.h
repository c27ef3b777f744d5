// MacroManager: the application's macro side: the runtime that runs macros (installed by it,
// not owned), the global macro objects by name, whether the application's macro objects were
// set up, and the macro bracket, which holds the bindings' updates while macros run.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "kutils/string.h"

class Bindings;
class MacroRuntime;
class PoolItem;
struct TypeLibraryRecord;

// A macro object known to every macro by its name; the runtime makes it from its type
// library's class when a macro uses it.
struct MacroGlobalObject {
  String aName;
  const TypeLibraryRecord* pTypeLibrary;
  String aAlias;
};

class MacroManager {
 public:
  // Its bracket holds the updates of these bindings.
  explicit MacroManager(Bindings& rBindings);
  MacroManager(const MacroManager&) = delete;
  MacroManager& operator=(const MacroManager&) = delete;

  void SetRuntime(MacroRuntime* pNewRuntime) { pRuntime = pNewRuntime; }
  MacroRuntime* GetRuntime() const { return pRuntime; }

  bool AreObjectsSetUp() const { return bSetUp; }
  void SetObjectsSetUp() { bSetUp = true; }

  // A name registered again gets the new description.
  void RegisterGlobalObject(const String& rName, const TypeLibraryRecord* pTypeLibrary,
                            const String& rAlias);
  // By name or alias, letter case ignored; null when none.
  const MacroGlobalObject* FindGlobalObject(const String& rName) const;
  uint16_t GetGlobalObjectCount() const { return static_cast<uint16_t>(aGlobals.size()); }

  void EnterBracket();
  void LeaveBracket();
  uint16_t GetBracketLevel() const { return nBracketLevel; }

  // Runs the macro through the runtime; MACRO_ERROR_NO_RUNTIME without one.
  uint32_t RunMacro(const String& rName, std::span<const PoolItem* const> aArgs,
                    std::unique_ptr<PoolItem>& rpResult);

 private:
  Bindings& rHeldBindings;
  MacroRuntime* pRuntime = nullptr;
  bool bSetUp = false;
  uint16_t nBracketLevel = 0;
  std::vector<MacroGlobalObject> aGlobals;
};
