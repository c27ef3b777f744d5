/*
 * Ties a Windows module to the object's lifetime: loaded in the constructor, freed in the
 * destructor.
 */
#include "kotlib/libraryloader.h"
#include "win16.h"

LibraryLoader::LibraryLoader(const String& rFileName) : aFileName(rFileName) {
  if (!IsPlainName(rFileName)) return;
  const win16::HINSTANCE h = win16::LoadLibrary(rFileName.GetStr());
  // LoadLibrary reports errors as values below 32, so hLibrary stays 0.
  if (h >= 32) hLibrary = h;
}

LibraryLoader::~LibraryLoader() {
  if (hLibrary != 0) win16::FreeLibrary(hLibrary);
}

LibraryFunction LibraryLoader::GetFunction(const String& rName) const {
  if (hLibrary == 0 || !IsPlainName(rName)) return nullptr;
  return win16::GetProcAddress(hLibrary, rName.GetStr());
}
