/*
 * Splits a tab-separated text into a name, a native flag and an SQL text, and assigns the members
 * only once both tabs are found, so a refused text leaves them as they were.
 */
#include "core/tbxstatementform.h"

bool TbxStatementForm::Split(const String& rText) {
  const uint16_t nFirst = rText.Search('\t');
  if (nFirst == STRING_NOTFOUND) return false;
  const uint16_t nSecond = rText.Search('\t', static_cast<uint16_t>(nFirst + 1));
  if (nSecond == STRING_NOTFOUND) return false;
  aName = rText.Copy(0, nFirst);
  // The flag reads as a number: anything but 0 is native.
  const String aFlag = rText.Copy(static_cast<uint16_t>(nFirst + 1),
                                  static_cast<uint16_t>(nSecond - nFirst - 1));
  bNative = false;
  // Reading stops at the first character that is no digit: "01x" is native, "x1" is not.
  for (uint16_t n = 0; n < aFlag.Len(); ++n) {
    const char c = aFlag.GetChar(n);
    if (c < '0' || c > '9') break;
    if (c != '0') bNative = true;
  }
  aSql = rText.Copy(static_cast<uint16_t>(nSecond + 1));
  return true;
}
