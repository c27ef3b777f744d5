// Palette: a list of colours a window, a virtual device, a bitmap or a metafile carries.
// Shared between copies and copied on write; palettes without entries share one static
// implementation.
#pragma once

#include <cstdint>

#include "color.h"
#include "sharedimpl.h"

struct Palette_Impl {
  Palette_Impl() = default;
  Palette_Impl(const Palette_Impl&) = delete;
  Palette_Impl& operator=(const Palette_Impl&) = delete;
  ~Palette_Impl() { delete[] pColors; }

  // nCount black user colours, the leading ones taken from pFrom (up to nFromCount); null
  // without memory.
  static Palette_Impl* Create(uint16_t nCount, const Color* pFrom, uint16_t nFromCount);
  static Palette_Impl* Clone(const Palette_Impl& r) {
    return Create(r.nCount, r.pColors, r.nCount);
  }

  uint16_t nRefCount = 1;
  uint16_t nCount = 0;
  Color* pColors = nullptr;
};

class Palette {
 public:
  // nCount black entries; 0 gives the static empty palette.
  explicit Palette(uint16_t nCount = 0);
  Palette(uint16_t nCount, const Color* pColors);

  // Keeps the leading entries; new ones are black.
  void SetEntryCount(uint16_t nCount);
  uint16_t GetEntryCount() const { return xImpl->nCount; }
  // An index beyond the entries changes nothing.
  void SetEntry(uint16_t nIndex, const Color& rColor);
  // The index must lie below the count.
  const Color& GetEntry(uint16_t nIndex) const { return xImpl->pColors[nIndex]; }
  Color& operator[](uint16_t nIndex);

  // True only when both share one implementation.
  friend bool operator==(const Palette& a, const Palette& b) { return a.xImpl.IsSame(b.xImpl); }

  [[nodiscard]] static bool StartStatics();
  static void EndStatics();

 private:
  void TakeNew(Palette_Impl* p);
  SharedImpl<Palette_Impl> xImpl;
};
