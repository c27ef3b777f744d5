#include "kotlib/typedurl.h"

#include <cstdint>

#include "kutils/url.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDosPath(const String& r) {
  return r.Len() >= 3 && IsLetter(r.GetChar(0)) && r.GetChar(1) == ':' &&
         (r.GetChar(2) == '\\' || r.GetChar(2) == '/');
}

// A scheme: a letter, then letters, digits, "+", "-" or ".", then ":". One letter is a drive.
bool HasScheme(const String& r) {
  const uint16_t nColon = r.Search(':');
  // A colon at index 1, as in "C:/A.TXT", means a drive, so such text goes on to the DOS path
  // test.
  if (nColon == STRING_NOTFOUND || nColon < 2 || !IsLetter(r.GetChar(0))) return false;
  for (uint16_t n = 1; n < nColon; ++n) {
    const char c = r.GetChar(n);
    if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

String TypedUrl::ToAbsolute(const String& rTyped) {
  String aText(rTyped);
  aText.EraseLeadingChars(' ').EraseTrailingChars(' ');
  if (aText.IsEmpty() || HasScheme(aText)) return aText;
  if (IsDosPath(aText)) {
    String aPath(aText);
    // Slashes become backslashes first, so both ways of typing a path reach Url in one form.
    for (uint16_t n = 0; n < aPath.Len(); ++n)
      if (aPath.GetChar(n) == '/') aPath.SetChar(n, '\\');
    return Url(URL_PROTOCOL_FILE, aPath).GetText();
  }
  if (aText.Copy(0, 4).EqualsIgnoreCase("www.")) return String("http://") + aText;
  if (aText.Copy(0, 4).EqualsIgnoreCase("ftp.")) return String("ftp://") + aText;
  return aText;
}
