// LibraryLoader: one library of the machine loaded by its file name ("tbxapp.DLL"), once, when
// the loader is made; freed when it ends. A library that could not be loaded is not tried
// again: the loader reports it as not loaded and finds no entries. Entries are found by name
// in the library's export table, letter case ignored ("_InitTbxDll" finds "_INITTBXDLL").
// Names longer than 255 characters, and names with a folder or drive in them, are refused:
// a library is found in the machine's module folder only.
#pragma once

#include <cstdint>

#include "kutils/string.h"

// The address of an entry: the caller casts it to the entry's own type.
using LibraryFunction = void (*)();

class LibraryLoader {
 public:
  explicit LibraryLoader(const String& rFileName);
  LibraryLoader(const LibraryLoader&) = delete;
  LibraryLoader& operator=(const LibraryLoader&) = delete;
  ~LibraryLoader();

  const String& GetFileName() const { return aFileName; }
  bool IsLoaded() const { return hLibrary != 0; }
  // Null when the library is not loaded or has no entry of that name.
  LibraryFunction GetFunction(const String& rName) const;
  template <class F>
  F* GetFunctionAs(const String& rName) const {
    return reinterpret_cast<F*>(GetFunction(rName));
  }

  // At most 255 characters, none of them a path separator; not empty.
  static bool IsPlainName(const String& rName);

 private:
  String aFileName;
  uint16_t hLibrary = 0;
};
