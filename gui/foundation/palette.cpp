#include "palette.h"

#include <algorithm>

namespace {

StaticImpl<Palette_Impl> aStaticEmpty;

}  // namespace

Palette_Impl* Palette_Impl::Create(uint16_t nCount, const Color* pFrom, uint16_t nFromCount) {
  Palette_Impl* p = new (std::nothrow) Palette_Impl;
  if (!p || nCount == 0) return p;
  // Value-initialised: black user colours.
  p->pColors = new (std::nothrow) Color[nCount]();
  if (!p->pColors) {
    delete p;
    return nullptr;
  }
  p->nCount = nCount;
  std::copy(pFrom, pFrom + std::min(nCount, nFromCount), p->pColors);
  return p;
}

void Palette::TakeNew(Palette_Impl* p) { xImpl.Reset(p ? p : aStaticEmpty.Get()); }

Palette::Palette(uint16_t nCount) {
  TakeNew(nCount ? Palette_Impl::Create(nCount, nullptr, 0) : nullptr);
}

Palette::Palette(uint16_t nCount, const Color* pColors) {
  TakeNew(nCount ? Palette_Impl::Create(nCount, pColors, nCount) : nullptr);
}

void Palette::SetEntryCount(uint16_t nCount) {
  if (nCount == GetEntryCount() && xImpl->nRefCount == 1) return;
  if (nCount == 0) {
    TakeNew(nullptr);
    return;
  }
  // Shared or not, the entries move into a new array; the other holders keep theirs.
  Palette_Impl* p = Palette_Impl::Create(nCount, xImpl->pColors, xImpl->nCount);
  if (p) xImpl.Reset(p);
}

void Palette::SetEntry(uint16_t nIndex, const Color& rColor) {
  if (nIndex >= GetEntryCount() || !xImpl.MakeUnique()) return;
  xImpl->pColors[nIndex] = rColor;
}

Color& Palette::operator[](uint16_t nIndex) {
  // Without memory for a copy the write would reach the other holders: it goes nowhere.
  if (!xImpl.MakeUnique()) {
    static thread_local Color aScratch;
    aScratch = Color();
    return aScratch;
  }
  return xImpl->pColors[nIndex];
}

bool Palette::StartStatics() { return aStaticEmpty.Get() != nullptr; }
void Palette::EndStatics() { aStaticEmpty.Free(); }
