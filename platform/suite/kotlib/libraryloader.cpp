/*
 * Checks names by length and characters; the loader applies it to library file names and entry
 * names alike.
 */
#include "kotlib/libraryloader.h"

namespace {

constexpr uint16_t kMaxNameLength = 255;

}  // namespace

bool LibraryLoader::IsPlainName(const String& rName) {
  if (rName.IsEmpty() || rName.Len() > kMaxNameLength) return false;
  for (uint16_t n = 0; n < rName.Len(); ++n) {
    const char c = rName.GetChar(n);
    if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
  }
  return true;
}
