// TlvDllBridge: one suite library that the office module binds at run time (the chart, image,
// formula and database modules). The library is loaded by the file name compiled into the
// bridge, never by a name from outside, on the first call that needs it, and its init entry
// is called once then. A library that cannot be loaded is not tried again: the library object
// stays and reports not loaded, so nothing is ever called. Entries are bound by "_" and their
// name, letter case ignored ("_InitTbxDll" finds "_INITTBXDLL").
//
// Taking a bridge down is split in two so that a module the library made can be deleted while
// its code is still there: CallExit calls the exit entry of a loaded library, FreeLibrary then
// frees it. DeInit does both.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/libraryloader.h"

#include "tavfrm/module.h"

class String;

class TlvDllBridge {
 public:
  TlvDllBridge(const char* pFile, const char* pInitEntry, const char* pExitEntry, uint16_t nSlot);
  TlvDllBridge(const TlvDllBridge&) = delete;
  TlvDllBridge& operator=(const TlvDllBridge&) = delete;
  ~TlvDllBridge();

  // Loads the library on the first call and then calls its init entry; whether it is loaded.
  bool Init();
  void DeInit();
  void CallExit();
  void FreeLibrary();
  // The entry "_" + name; null when the library is not loaded or has no such entry.
  LibraryFunction GetFunction(const String& rName);
  template <class F>
  F* GetFunctionAs(const char* pName) {
    return reinterpret_cast<F*>(GetFunction(String(pName)));
  }

  // The module of the bridge's application data slot, as Load answers it: Init, then the
  // module in the slot unless the slot still holds a stub (of the type given). A library that
  // loads without an init entry leaves the stub there: it is no loaded module.
  Module* LoadModule(TypeId aStubType);
  // The end of a run: the exit entry; a module the library made, while its code is still
  // there; the library; and last a stub still in the slot.
  void Uninstall(TypeId aStubType);
  Module* GetSlotModule() const;

  const char* GetFileName() const { return pFileName; }
  uint16_t GetSlot() const { return nAppDataSlot; }
  // Whether a load was tried (the library object exists) and whether it succeeded; neither
  // loads anything.
  bool WasTried() const { return pLibrary != nullptr; }
  bool IsLoaded() const { return pLibrary && pLibrary->IsLoaded(); }

 private:
  LibraryFunction Lookup(const String& rName) const;

  const char* pFileName;
  const char* pInitName;
  const char* pExitName;
  uint16_t nAppDataSlot;
  std::unique_ptr<LibraryLoader> pLibrary;
};

// The four bridges of the task.
TlvDllBridge& GetPlwBridge();
TlvDllBridge& GetRstBridge();
TlvDllBridge& GetEqBridge();
TlvDllBridge& GetTbxBridge();
