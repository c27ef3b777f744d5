/*
 * Turns the packed version word of GetVersion into one decimal number that can be compared.
 */
#include "foundation/winversion.h"
#include "win16.h"

uint16_t QueryWinVersion() {
  win16::DWORD nVersion = win16::GetVersion();
  // The major version is in the lowest byte, the minor in the next: 0x0A03 gives 3 × 100 + 10 =
  // 310.
  uint16_t nMajor = static_cast<uint16_t>(nVersion & 0xFF);
  uint16_t nMinor = static_cast<uint16_t>((nVersion >> 8) & 0xFF);
  return static_cast<uint16_t>(nMajor * 100 + nMinor);
}
