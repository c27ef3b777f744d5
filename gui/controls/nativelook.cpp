/*
 * Draws the small symbols of controls, such as arrows, triangles, bars and squares, from filled
 * rectangles alone. DrawSymbol splits nValue into a symbol number and flags and picks the brush;
 * Paint has a SymbolShape build its rectangles and fills them. The shape derives a centre and a
 * half size from the target rectangle once, and all symbols are laid out around these. Build
 * appends to the parts, so it is called once per shape, before Parts.
 */
#include <algorithm>
#include <vector>

#include "controls/nativelook.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "output/outputdevice.h"

namespace {

// The symbol as filled rectangles, each line one pixel wide.
class SymbolShape {
 public:
  explicit SymbolShape(const Rectangle& rRect) {
    const int32_t nL = rRect.Left(), nT = rRect.Top(), nR = rRect.Right(), nB = rRect.Bottom();
    const int32_t nW = nR - nL >= 0 ? nR - nL + 1 : nR - nL - 1;
    const int32_t nH = nB - nT >= 0 ? nB - nT + 1 : nB - nT - 1;
    int32_t n = std::min(nW, nH);
    // The bounds are inclusive and an even size gives equal halves: a rectangle from 0 to 10 is 11
    // wide, so n is 10, s is 5, q is 2 and the centre 5, and symbols reach from 0 to 10.
    if (n & 1) n -= 1;
    s = n / 2;
    q = n / 4;
    cx = nL + (nR - nL) / 2;
    cy = nT + (nB - nT) / 2;
  }

  void Build(uint16_t nSymbol, bool bFlat) {
    switch (nSymbol) {
      case 2:
        // Each step away from the axis starts the columns one pixel lower, which forms a head with
        // its tip at cy - s. The rectangle added after it is the stem, 2 * q + 1 wide.
        for (int32_t r = 0; r <= s; ++r) Pair(cx, r, cy - s + r, cy, true);
        Add(cx - q, cy, cx + q, cy + s);
        break;
      case 3:
        for (int32_t r = 0; r <= s; ++r) Pair(cx, r, cy, cy + s - r, true);
        Add(cx - q, cy - s, cx + q, cy);
        break;
      case 4:
        for (int32_t r = 0; r <= s; ++r) Pair(cy, r, cx - s + r, cx, false);
        Add(cx, cy - q, cx + s, cy + q);
        break;
      case 5:
        for (int32_t r = 0; r <= s; ++r) Pair(cy, r, cx, cx + s - r, false);
        Add(cx - s, cy - q, cx, cy + q);
        break;
      case 6:
        for (int32_t r = 0; r <= s; ++r) Pair(cx, r, cy - s + 2 * r, cy + s, true);
        break;
      case 7:
        // The flat form loses one pixel per column instead of two, so it is s + 1 rows high and
        // not 2 * s + 1.
        if (bFlat)
          for (int32_t r = 0; r <= s; ++r) Pair(cx, r, cy - q, cy - q + s - r, true);
        else
          for (int32_t r = 0; r <= s; ++r) Pair(cx, r, cy - s, cy + s - 2 * r, true);
        break;
      case 8:
      case 17:
        for (int32_t r = 0; r <= s; ++r) Pair(cy, r, cx - s + 2 * r, cx + s, false);
        break;
      case 9:
      case 16:
        for (int32_t r = 0; r <= s; ++r) Pair(cy, r, cx - s, cx + s - 2 * r, false);
        break;
      case 10:
        // The tip of the triangle lands at cx + 2 - s, which leaves one empty column beside this
        // bar.
        Bar(cx - s);
        SmallLeft(cx + 2, s);
        break;
      case 11:
        SmallRight(cx - 2, s);
        Bar(cx + s);
        break;
      case 12: SmallLeft(cx + 2, s); break;
      case 13: SmallRight(cx - 2, s); break;
      case 14:
        // Two triangles pointing up, one above the other, with row cy left empty between them.
        for (int32_t d = 0; d < s; ++d) {
          Add(cx - d, cy - s + d, cx + d, cy - s + d);
          Add(cx - d, cy + 1 + d, cx + d, cy + 1 + d);
        }
        break;
      case 15:
        for (int32_t d = 0; d < s; ++d) {
          Add(cx - d, cy - 1 - d, cx + d, cy - 1 - d);
          Add(cx - d, cy + s - d, cx + d, cy + s - d);
        }
        break;
      case 18: Add(cx - s, cy - s, cx + s, cy + s); break;
      case 19:
        // Both bars are s - 1 wide, with columns cx - 1 and cx empty between them.
        Add(cx - s, cy - s, cx - 2, cy + s);
        Add(cx + 1, cy - s, cx + s - 1, cy + s);
        break;
      case 20:
        Bar(cx - s);
        DoubleLeft();
        break;
      case 21:
        DoubleRight();
        Bar(cx + s);
        break;
      case 22: DoubleLeft(); break;
      case 23: DoubleRight(); break;
      default: break;
    }
  }

  const std::vector<Rectangle>& Parts() const { return aParts; }

 private:
  void Add(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Drops the inverted rectangles that small sizes produce: at s = 1 the first bar of symbol 19
    // would run from cx - 1 to cx - 2.
    if (x0 <= x1 && y0 <= y1) aParts.emplace_back(x0, y0, x1, y1);
  }
  // Two lines at distance r from the axis: vertical ones (columns) or horizontal ones (rows).
  void Pair(int32_t nAxis, int32_t r, int32_t nFrom, int32_t nTo, bool bVertical) {
    for (int32_t nAt : {nAxis - r, nAxis + r}) {
      if (bVertical)
        Add(nAt, nFrom, nAt, nTo);
      else
        Add(nFrom, nAt, nTo, nAt);
      // At distance 0 both lines are the same one, so it is added once.
      if (r == 0) break;
    }
  }
  void Bar(int32_t x) { Add(x, cy - s, x, cy + s); }
  // Slope-1 triangles of half-height k: the base column and the apex side.
  void SmallLeft(int32_t nBase, int32_t k) {
    for (int32_t d = 0; d <= k; ++d) Add(nBase - d, cy - (k - d), nBase - d, cy + (k - d));
  }
  void SmallRight(int32_t nBase, int32_t k) {
    for (int32_t d = 0; d <= k; ++d) Add(nBase + d, cy - (k - d), nBase + d, cy + (k - d));
  }
  void DoubleLeft() {
    // One less than s makes each triangle s columns wide, so two fit side by side: with s = 5 they
    // cover cx - 4 to cx and cx + 1 to cx + 5.
    const int32_t k = s - 1;
    SmallLeft(cx, k);
    SmallLeft(cx + 1 + k, k);
  }
  void DoubleRight() {
    const int32_t k = s - 1;
    SmallRight(cx, k);
    SmallRight(cx - 1 - k, k);
  }

  int32_t s = 0, q = 0, cx = 0, cy = 0;
  std::vector<Rectangle> aParts;
};

void Paint(OutputDevice& rDev, const Rectangle& rRect, uint16_t nSymbol, bool bFlat,
           const Brush& rBrush) {
  SymbolShape aShape(rRect);
  aShape.Build(nSymbol, bFlat);
  const Pen aOldPen = rDev.GetPen();
  const Brush aOldBrush = rDev.GetFillBrush();
  // Without a pen the brush alone colours the rectangles. The caller's pen and brush are put back
  // at the end.
  rDev.SetPen(Pen(PEN_NULL));
  rDev.SetFillBrush(rBrush);
  for (const Rectangle& r : aShape.Parts()) rDev.DrawRect(r);
  rDev.SetFillBrush(aOldBrush);
  rDev.SetPen(aOldPen);
}

}  // namespace

// pColor counts only for an enabled 3D symbol; the other cases have fixed colours.
void DrawSymbol(OutputDevice& rDev, const Rectangle& rRect, uint32_t nValue, const Color* pColor) {
  if (rRect.IsEmpty()) return;
  const auto nSymbol = static_cast<uint16_t>(nValue & 0xFFFF);
  if (nSymbol < 2 || nSymbol > 23) return;
  const bool bFlat = (nValue & SYMBOL_DRAW_FLAT) != 0;
  const bool bDisabled = (nValue & SYMBOL_DRAW_DISABLE) != 0;
  if (nValue & SYMBOL_DRAW_3D) {
    if (bDisabled) {
      Rectangle aMoved = rRect;
      aMoved.Left() += 1;
      aMoved.Top() += 1;
      if (!aMoved.IsEmpty()) {
        aMoved.Right() += 1;
        aMoved.Bottom() += 1;
      }
      // The highlight goes first, one pixel right and down; the shadow symbol then covers it
      // except for an edge at the lower right.
      Paint(rDev, aMoved, nSymbol, bFlat, Brush(Color(COL_BUTTONHIGHLIGHT), BRUSH_SOLID));
      Paint(rDev, rRect, nSymbol, bFlat, Brush(Color(COL_BUTTONSHADOW), BRUSH_SOLID));
    } else {
      Paint(rDev, rRect, nSymbol, bFlat,
            Brush(pColor ? *pColor : Color(COL_BUTTONTEXT), BRUSH_SOLID));
    }
    return;
  }
  if (bDisabled)
    Paint(rDev, rRect, nSymbol, bFlat, Brush(Color(COL_BLACK), Color(COL_WHITE), BRUSH_PATTERN2));
  else
    Paint(rDev, rRect, nSymbol, bFlat, Brush(Color(COL_WINDOWTEXT), BRUSH_SOLID));
}
