// The context of a device's font enumeration, handed to the callback of EnumFontFamilies:
// first the face names, then the styles of each face, or the fixed sizes of one face.
#pragma once

#include <cstdint>

namespace win16 {
struct ENUMLOGFONT;
struct LOGFONT;
struct NEWTEXTMETRIC;
}  // namespace win16

class List;
struct DeviceFontSizes;

enum EnumMode : uint16_t { ENUM_NAMES = 1, ENUM_STYLES = 2, ENUM_SIZES = 3 };

// What the callback fills; it always goes on (answers 1).
struct DeviceFontEnum {
  EnumMode eMode = ENUM_NAMES;
  List* pNames = nullptr;             // ENUM_NAMES: String*, sorted
  List* pFonts = nullptr;             // ENUM_STYLES: FontMetric*
  uint32_t nStart = 0;                // where the current face's entries begin
  DeviceFontSizes* pSizes = nullptr;  // ENUM_SIZES

  static int16_t FontEnumCallback(const win16::ENUMLOGFONT* pElf, const win16::NEWTEXTMETRIC* pTm,
                                  int16_t nFontType, intptr_t nData);
  void AddName(const win16::LOGFONT& rLf);
  void AddStyle(const win16::ENUMLOGFONT& rElf, const win16::NEWTEXTMETRIC& rTm, int16_t nFontType);
};
