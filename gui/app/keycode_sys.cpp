#include "app/keycode.h"
#include "kutils/string.h"
#include "win16.h"

String KeyCode::DriverName(uint8_t nVirtualKey, bool bExtended) {
  const win16::UINT nScan = win16::MapVirtualKey(nVirtualKey, 0);
  if (nScan == 0) return String();
  // The scan code, the extended bit and "no left or right".
  auto nLParam =
      static_cast<win16::LONG>((nScan & 0xFF) << 16 | (bExtended ? 1u << 24 : 0u) | 1u << 25);
  char aBuffer[120] = {};
  const win16::INT nLen = win16::GetKeyNameText(nLParam, aBuffer, sizeof aBuffer);
  return nLen > 0 ? String(aBuffer) : String();
}

String KeyCode::Capitalized(const String& rName) {
  const uint16_t nLen = rName.Len();
  if (nLen == 0) return rName;
  String aName = rName;
  char* p = aName.GetBufferAccess();
  if (p == nullptr) return rName;
  win16::AnsiLowerBuff(p, nLen);
  win16::AnsiUpperBuff(p, 1);
  // After a separator, except one in the last place.
  for (uint16_t i = 0; i + 1 < nLen; ++i)
    if (p[i] == '+' || p[i] == '-' || p[i] == ' ' || p[i] == '.')
      win16::AnsiUpperBuff(p + i + 1, 1);
  aName.ReleaseBufferAccess(nLen);
  return aName;
}
