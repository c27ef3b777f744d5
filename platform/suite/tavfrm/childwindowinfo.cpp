/*
 * Turns a child window's info into one comma-separated text and back. FromText reads the six
 * numbers into a local array and assigns the fields only after the last check, so a refused text
 * changes nothing.
 */
#include "tavfrm/childwindowinfo.h"

#include <initializer_list>

namespace {

constexpr int32_t kLimit = 32767;

// A decimal number of at most five digits with an optional minus sign, within the limit.
bool ToNumber(const String& r, int32_t& rValue) {
  const bool bMinus = r.GetChar(0) == '-';
  const uint16_t nStart = bMinus ? 1 : 0;
  // An empty token and a lone minus are refused here. Five digits keep the value at 99999 at most,
  // well inside int32_t, before the limit is tested.
  if (r.Len() <= nStart || r.Len() - nStart > 5) return false;
  for (uint16_t n = nStart; n < r.Len(); ++n)
    if (r.GetChar(n) < '0' || r.GetChar(n) > '9') return false;
  const int32_t n = r.ToInt32();
  if (n > kLimit || n < -kLimit) return false;
  rValue = n;
  return true;
}

}  // namespace

String ChildWindowInfo::ToText() const {
  String a;
  for (int32_t n : {aPos.X(), aPos.Y(), aSize.Width(), aSize.Height(), int32_t{nAlignment},
                    int32_t{bVisible ? 1 : 0}}) {
    a += String(n);
    a += ',';
  }
  a += aExtra;
  return a;
}

bool ChildWindowInfo::FromText(const String& rText) {
  int32_t a[6] = {};
  uint16_t nIndex = 0;
  for (int32_t& r : a) {
    if (nIndex == STRING_NOTFOUND || !ToNumber(rText.GetToken(0, ',', nIndex), r)) return false;
  }
  if (nIndex == STRING_NOTFOUND || a[2] < 0 || a[3] < 0 || a[4] < 0 || a[5] < 0 || a[5] > 1)
    return false;
  aPos = Point(a[0], a[1]);
  aSize = Size(a[2], a[3]);
  nAlignment = static_cast<uint16_t>(a[4]);
  bVisible = a[5] != 0;
  // The rest is taken whole, so commas in the window's own text survive: "1,2,3,4,0,1,a,b" gives
  // "a,b".
  aExtra = rText.Copy(nIndex);
  return true;
}
