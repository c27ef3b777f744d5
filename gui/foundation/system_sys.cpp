/*
 * Turns a palette into a native one through a temporary LOGPALETTE block, and passes the system
 * palette's start on to a global function.
 */
#include <cstddef>
#include <new>

#include "foundation/nativeobjects.h"
#include "foundation/palette.h"
#include "foundation/system.h"
#include "win16.h"

uint16_t System::CreateNativePalette(const Palette& rPalette) {
  const uint16_t nCount = rPalette.GetEntryCount();
  // The structure already holds one entry, so 3 colours add 2 more; the test for 0 keeps -1 from
  // becoming a huge size.
  const size_t nBytes =
      sizeof(win16::LOGPALETTE) + (nCount ? nCount - 1 : 0) * sizeof(win16::PALETTEENTRY);
  auto* pBlock = new (std::nothrow) uint8_t[nBytes]();
  if (pBlock == nullptr) return 0;
  auto* pLog = reinterpret_cast<win16::LOGPALETTE*>(pBlock);
  pLog->palVersion = 0x300;
  pLog->palNumEntries = nCount;
  // The entries run on past the one the structure declares.
  auto* pEntries =
      reinterpret_cast<win16::PALETTEENTRY*>(pBlock + offsetof(win16::LOGPALETTE, palPalEntry));
  for (uint16_t i = 0; i < nCount; ++i) {
    const Color& c = rPalette.GetEntry(i);
    pEntries[i] = {static_cast<win16::BYTE>(c.GetRed() >> 8),
                   static_cast<win16::BYTE>(c.GetGreen() >> 8),
                   static_cast<win16::BYTE>(c.GetBlue() >> 8), 0};
  }
  const win16::HPALETTE hPalette = CreatePalette(pLog);
  delete[] pBlock;
  return hPalette;
}

// Without the leading :: the method would call itself.
void System::InitSystemPalette() { ::InitSystemPalette(); }
