// Solid and pattern brushes. A pattern brush keeps a copy of its bitmap, so the bitmap may be
// deleted once the brush exists.
#include <algorithm>
#include <cstring>
#include <optional>

#include "gdi/dib.h"
#include "gdi/gdistate.h"
#include "win16/draw.h"
#include "win16/kernel.h"

namespace win16 {

using namespace gdi;

HBRUSH CreateSolidBrush(COLORREF crColor) {
  LogCall("CreateSolidBrush", {crColor});
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  BrushObject b;
  b.logBrush.lbStyle = BS_SOLID;
  b.logBrush.lbColor = crColor;
  return g->Add(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP hbmp) {
  LogCall("CreatePatternBrush", {hbmp});
  GdiState* g = Gdi();
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbmp) : nullptr;
  if (bm == nullptr) return 0;
  BrushObject b;
  b.logBrush.lbStyle = BS_PATTERN;
  b.logBrush.lbHatch = static_cast<INT>(hbmp);
  b.pattern.bitCount = bm->bitCount;
  b.pattern.width = bm->width;
  b.pattern.height = bm->height;
  b.pattern.stride = bm->stride;
  b.pattern.bits = bm->bits;
  b.pattern.mono = bm->bitCount == 1;
  if (const std::vector<RGBQUAD>* table = g->TableFor(bm->bitCount)) b.pattern.colors = *table;
  return g->Add(std::move(b));
}

HBRUSH CreateHatchBrush(INT fnStyle, COLORREF crColor) {
  LogCall("CreateHatchBrush", {fnStyle, crColor});
  GdiState* g = Gdi();
  if (g == nullptr || fnStyle < HS_HORIZONTAL || fnStyle > HS_DIAGCROSS) return 0;
  BrushObject b;
  b.logBrush = {BS_HATCHED, crColor, fnStyle};
  return g->Add(std::move(b));
}

namespace {

// The pattern of a packed DIB of `size` bytes: header, colour table (RGB values, or palette
// indices resolved when the brush paints), rows bottom up. Empty on anything short or odd.
std::optional<BrushPattern> ReadPackedDib(const uint8_t* p, DWORD size, UINT usage) {
  if (p == nullptr || size < 4 || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
    return std::nullopt;
  }
  DWORD headerSize = 0;
  std::memcpy(&headerSize, p, 4);
  DWORD least =
      headerSize == sizeof(BITMAPCOREHEADER) ? headerSize : std::max<DWORD>(headerSize, 40);
  if (least > size) return std::nullopt;
  std::optional<DibShape> shape = ReadDibShape(p);
  // A pattern's rows are plain.
  if (!shape || shape->compression != BI_RGB) return std::nullopt;
  uint64_t entry = usage == DIB_PAL_COLORS ? 2 : shape->core ? 3 : 4;
  uint64_t tableBytes = shape->bitCount <= 8 ? shape->colorCount * entry : 0;
  int32_t stride = DibStride(shape->width, shape->bitCount);
  uint64_t need = shape->headerSize + tableBytes + uint64_t(stride) * uint64_t(shape->height);
  if (stride == 0 || need > size) return std::nullopt;
  std::optional<Dib> dib = ReadDib(reinterpret_cast<const BITMAPINFO*>(p),
                                   p + shape->headerSize + tableBytes, usage, nullptr);
  if (!dib) return std::nullopt;
  BrushPattern bp;
  bp.bitCount = dib->bitCount;
  bp.width = dib->width;
  bp.height = dib->height;
  bp.stride = dib->stride;
  // The pattern keeps its rows top first.
  auto rowBytes = static_cast<size_t>(stride);
  bp.bits.resize(rowBytes * static_cast<size_t>(dib->height));
  for (int32_t y = 0; y < dib->height; ++y) {
    std::memcpy(bp.bits.data() + static_cast<size_t>(y) * rowBytes,
                dib->bits + static_cast<size_t>(dib->height - 1 - y) * rowBytes, rowBytes);
  }
  bp.colors = dib->colors;
  if (usage == DIB_PAL_COLORS) {
    for (uint32_t i = 0; i < shape->colorCount; ++i) {
      WORD index = 0;
      std::memcpy(&index, p + shape->headerSize + i * 2, 2);
      bp.palIndices.push_back(index);
    }
  }
  return bp;
}

}  // namespace

HBRUSH CreateDIBPatternBrush(HGLOBAL hglbDIBPacked, UINT fuColorSpec) {
  LogCall("CreateDIBPatternBrush", {hglbDIBPacked, fuColorSpec});
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  const auto* p = static_cast<const uint8_t*>(GlobalLock(hglbDIBPacked));
  // The brush keeps a copy, so the caller may free the block afterwards.
  std::optional<BrushPattern> pattern = ReadPackedDib(p, GlobalSize(hglbDIBPacked), fuColorSpec);
  if (p != nullptr) GlobalUnlock(hglbDIBPacked);
  if (!pattern) return 0;
  BrushObject b;
  b.logBrush = {BS_DIBPATTERN, fuColorSpec, static_cast<INT>(hglbDIBPacked)};
  b.pattern = std::move(*pattern);
  return g->Add(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb) {
  if (lplb == nullptr) return 0;
  switch (lplb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lplb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(lplb->lbHatch, lplb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(static_cast<HBITMAP>(lplb->lbHatch));
    case BS_DIBPATTERN:
      return CreateDIBPatternBrush(static_cast<HGLOBAL>(lplb->lbHatch),
                                   static_cast<UINT>(lplb->lbColor));
    case BS_HOLLOW: {
      // One more hollow brush object, as the call asks for, not the stock one.
      GdiState* g = Gdi();
      if (g == nullptr) return 0;
      BrushObject b;
      b.logBrush = {BS_HOLLOW, 0, 0};
      return g->Add(std::move(b));
    }
    default: return 0;
  }
}

BOOL UnrealizeObject(HGDIOBJ hgdiobj) {
  GdiState* g = Gdi();
  GdiObject* o = g ? g->Find(hgdiobj) : nullptr;
  if (o == nullptr) return FALSE;
  // Brushes are aligned to the DC's origin each time they paint and palettes map their
  // entries at each realisation, so nothing realised is kept to undo.
  return o->Kind() == ObjectKind::Brush || o->Kind() == ObjectKind::Palette ? TRUE : FALSE;
}

}  // namespace win16
