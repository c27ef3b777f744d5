// Solid and pattern brushes. A pattern brush keeps a copy of its bitmap, so the bitmap may be
// deleted once the brush exists.
#include "gdi/gdistate.h"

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

}  // namespace win16
