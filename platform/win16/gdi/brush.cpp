// Solid and pattern brushes. A pattern brush keeps a copy of its bitmap, so the bitmap may be
// deleted once the brush exists.
#include "gdi/gdistate.h"
#include "win16/draw.h"

namespace win16 {

using namespace gdi;

HBRUSH CreateSolidBrush(COLORREF crColor) {
  LogCall("CreateSolidBrush", {crColor});
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  BrushObject b;
  b.logBrush.lbStyle = BS_SOLID;
  b.logBrush.lbColor = crColor;
  GdiObject o;
  o.data = std::move(b);
  return g->Add(std::move(o));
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
  GdiObject o;
  o.data = std::move(b);
  return g->Add(std::move(o));
}

HBRUSH CreateHatchBrush(INT fnStyle, COLORREF crColor) {
  LogCall("CreateHatchBrush", {fnStyle, crColor});
  GdiState* g = Gdi();
  if (g == nullptr || fnStyle < HS_HORIZONTAL || fnStyle > HS_DIAGCROSS) return 0;
  BrushObject b;
  b.logBrush = {BS_HATCHED, crColor, fnStyle};
  GdiObject o;
  o.data = std::move(b);
  return g->Add(std::move(o));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb) {
  if (lplb == nullptr) return 0;
  switch (lplb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lplb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(lplb->lbHatch, lplb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(static_cast<HBITMAP>(lplb->lbHatch));
    case BS_HOLLOW: {
      // One more hollow brush object, as the call asks for, not the stock one.
      GdiState* g = Gdi();
      if (g == nullptr) return 0;
      BrushObject b;
      b.logBrush = {BS_HOLLOW, 0, 0};
      GdiObject o;
      o.data = std::move(b);
      return g->Add(std::move(o));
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
