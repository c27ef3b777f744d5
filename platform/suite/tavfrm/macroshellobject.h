// MacroShellObject: what macros and other programs see of a shell: they call its slots by name
// (or id) and read slot values. Made for a shell, it serves the slots of the shell's interfaces
// with that shell; for an interface and a shell (which may be null), that interface's slots
// with that shell; for no shell at all, the slots of the application's current shell chain.
// An object of a macro class of its own (the "Strings" lists) names its class and type library
// and the shell it belongs to; its methods come from its type library.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kutils/string.h"

class PoolItem;
class Shell;
class SlotInterface;
struct MacroSlot;
struct TypeLibraryRecord;

class MacroShellObject {
 public:
  explicit MacroShellObject(Shell* pShell);
  MacroShellObject(const SlotInterface& rInterface, Shell* pShell);
  MacroShellObject(const String& rClassName, const TypeLibraryRecord* pTypeLibrary,
                   Shell* pParent);
  MacroShellObject(const MacroShellObject&) = delete;
  MacroShellObject& operator=(const MacroShellObject&) = delete;
  virtual ~MacroShellObject();

  Shell* GetShell() const { return pShellOf; }
  const String& GetClassName() const { return aClassName; }
  const TypeLibraryRecord* GetTypeLibrary() const { return pLibrary; }

  // Macro error codes (tavfrm/macroerror.h); the result, if any, in rpResult.
  virtual uint32_t Call(const String& rName, std::span<const PoolItem* const> aArgs,
                        std::unique_ptr<PoolItem>& rpResult);
  uint32_t Call(uint16_t nSlot, std::span<const PoolItem* const> aArgs,
                std::unique_ptr<PoolItem>& rpResult);
  virtual uint32_t GetValue(const String& rName, std::unique_ptr<PoolItem>& rpResult);

 private:
  bool Find(const String& rName, MacroSlot& rFound) const;
  bool Find(uint16_t nSlot, MacroSlot& rFound) const;

  Shell* pShellOf = nullptr;
  const SlotInterface* pOwnInterface = nullptr;
  String aClassName;
  const TypeLibraryRecord* pLibrary = nullptr;
};
