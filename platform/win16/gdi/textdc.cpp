/*
 * Converts a DC's logical font, spacing and rectangles to device units and paints text and
 * rectangles on its surface. Upright text and plain rectangles go as row spans or boxes to
 * RowPainter; turned text, and everything when referenceRaster is set, is tested pixel by pixel in
 * PaintPixels. Callers work in the DC's device coordinates, and PaintPixels adds dc.origin to
 * reach the surface. A run's cells must be painted before its ink, or the background would cover
 * the letters.
 */
#include "gdi/textdc.h"

#include <algorithm>
#include <vector>

#include "gdi/drawdc.h"
#include "gdi/fontstate.h"
#include "gdi/gdistate.h"
#include "gdi/halftone.h"
#include "gdi/rowpainter.h"
#include "gdi/textraster.h"
#include "win16/draw.h"

namespace win16::gdi {

INT DcFontDpi(Dc& dc) {
  const INT dpi = GetDeviceCaps(dc.hdc, LOGPIXELSY);
  return dpi > 0 ? dpi : 96;
}

std::shared_ptr<const RealizedFont> DcFont(Dc& dc) {
  GdiState* g = Gdi();
  FontState* fonts = Fonts();
  // A metafile has no fonts to measure by, so measuring on it fails as on Windows.
  if (g == nullptr || fonts == nullptr || dc.kind == DcKind::Metafile) return nullptr;
  FontObject* object = g->Find<FontObject>(dc.a.hFont);
  // A handle that finds no font falls back to the stock system font, and if that is not found
  // either, a default LOGFONT is realised.
  if (object == nullptr) object = g->Find<FontObject>(g->stock[SYSTEM_FONT]);
  // Working on a copy keeps the font object logical, so each call follows the mapping in force at
  // the time.
  LOGFONT lf = object != nullptr ? object->logFont : LOGFONT{};
  // Heights and widths are logical; their sign keeps its meaning whatever the axes do.
  lf.lfHeight = ClampCoord(dc.a.mapping.SizeToDeviceY(lf.lfHeight));
  // The width loses its sign, but the height must keep it: -10 asks for 10 pixels without the
  // internal leading, which is a cell of 11 when the leading is 1.
  lf.lfWidth = ClampCoord(std::labs(dc.a.mapping.SizeToDeviceX(lf.lfWidth)));
  return fonts->Realize(lf, DcFontDpi(dc));
}

// breakExtra is converted as a total and shared out later by PlaceText, so 5 pixels over 2 breaks
// become 3 and 2. breakCount is a number of characters, not a length, and is not scaled.
TextSpacing DcSpacing(const Dc& dc) {
  TextSpacing s;
  s.charExtra = dc.a.mapping.SizeToDeviceX(dc.a.textCharExtra);
  s.breakExtra = dc.a.mapping.SizeToDeviceX(dc.a.breakExtra);
  s.breakCount = dc.a.breakCount;
  return s;
}

RECT RectToDevice(const Dc& dc, const RECT& r) {
  const Box b = DeviceBox(dc.a.mapping, r.left, r.top, r.right, r.bottom);
  RECT out;
  out.left = ClampCoord(b.left);
  out.top = ClampCoord(b.top);
  out.right = ClampCoord(b.right);
  out.bottom = ClampCoord(b.bottom);
  return out;
}

namespace {

// The result is not put in order: boxes that do not meet come out with right below left or bottom
// below top.
Box Within(const Box& b, const RECT& clip) {
  return {std::max<int32_t>(b.left, clip.left), std::max<int32_t>(b.top, clip.top),
          std::min<int32_t>(b.right, clip.right), std::min<int32_t>(b.bottom, clip.bottom)};
}

// Calls paint(x, y) in surface coordinates for each visible pixel of the device rectangle
// [left, right) x [top, bottom) that `want` accepts.
template <class Want>
void PaintPixels(Dc& dc, long left, long top, long right, long bottom, COLORREF color,
                 const RECT* clip, Want want) {
  Surface* s = dc.Target();
  if (s == nullptr) return;
  if (clip != nullptr) {
    left = std::max<long>(left, clip->left);
    top = std::max<long>(top, clip->top);
    right = std::min<long>(right, clip->right);
    bottom = std::min<long>(bottom, clip->bottom);
  }
  if (left >= right || top >= bottom) return;
  const Paint paint = ColorPaint(dc, color);
  std::vector<XSpan> spans;
  for (long y = top; y < bottom; ++y) {
    const long sy = y + dc.origin.y;
    // Spans are asked for in surface coordinates, so the origin is added to the row and to both
    // ends.
    VisibleSpans(dc, static_cast<int32_t>(sy), static_cast<int32_t>(left + dc.origin.x),
                 static_cast<int32_t>(right + dc.origin.x), spans);
    for (const XSpan& span : spans) {
      for (int32_t sx = span.left; sx < span.right; ++sx) {
        // `want` takes DC coordinates, so the origin comes off again. The paint is an 8 by 8 tile
        // counted from its own origin, and the mask by 7 also wraps negative differences: -1 picks
        // column 7.
        if (want(static_cast<long>(sx) - dc.origin.x, y))
          s->Set(sx, static_cast<int32_t>(sy),
                 paint.pixels[static_cast<size_t>(((sy - paint.originY) & 7) * 8 +
                                                  ((sx - paint.originX) & 7))]);
      }
    }
  }
}

}  // namespace

void PaintMask(Dc& dc, const PixelMask& mask, COLORREF color, const RECT* clip) {
  PaintPixels(dc, mask.left, mask.top, static_cast<long>(mask.left) + mask.width,
              static_cast<long>(mask.top) + mask.height, color, clip,
              [&](long x, long y) { return mask.At(static_cast<INT>(x), static_cast<INT>(y)); });
}

void PaintRect(Dc& dc, const RECT& rect, COLORREF color, const RECT* clip) {
  GdiState* g = Gdi();
  Surface* s = dc.Target();
  // The row painter fills the whole box at once; the pixel loop below serves the reference raster.
  if (g != nullptr && s != nullptr && !g->referenceRaster) {
    Box box{rect.left, rect.top, rect.right, rect.bottom};
    if (clip != nullptr) box = Within(box, *clip);
    RowPainter(dc, *s, g->scratch).Fill(box, ColorPaint(dc, color), R2_COPYPEN);
    return;
  }
  PaintPixels(dc, rect.left, rect.top, rect.right, rect.bottom, color, clip,
              [](long, long) { return true; });
}

void PaintTextRun(Dc& dc, const RealizedFont& font, std::string_view text,
                  const std::vector<long>& offsets, long extent, long x, long y, long du, long dv,
                  bool cells, const RECT* clip) {
  GdiState* g = Gdi();
  Surface* s = dc.Target();
  if (g == nullptr || s == nullptr) return;
  // Whole turns, multiples of 3600, count as upright and can be laid as row spans; an escapement
  // of 450 or 900 needs masks.
  if (g->referenceRaster || font.Escapement() % 3600 != 0) {
    // What of the surface can show, in the DC's coordinates.
    Box visible{-dc.origin.x, -dc.origin.y, s->width - dc.origin.x, s->height - dc.origin.y};
    if (clip != nullptr) visible = Within(visible, *clip);
    const TextRun run = RasterizeText(font, text, offsets, extent, x, y, du, dv, visible);
    if (cells) PaintMask(dc, run.box, dc.a.bkColor, clip);
    PaintMask(dc, run.ink, dc.a.textColor, clip);
    return;
  }
  // The list is borrowed from the shared scratch; LayTextRun clears it first, so no spans of an
  // earlier run remain.
  std::vector<RowSpan>& ink = g->scratch.spans.room;
  Box box;
  // False means that the run is too large to lay out. Nothing is painted then, not even the cells.
  if (!LayTextRun(font, text, offsets, extent, x, y, du, dv, ink, box)) return;
  RowPainter painter(dc, *s, g->scratch);
  if (cells) {
    painter.Fill(clip ? Within(box, *clip) : box, ColorPaint(dc, dc.a.bkColor), R2_COPYPEN);
  }
  if (clip != nullptr) {
    // Clips the spans in place: `kept` never passes the span being read, so no unread one is
    // overwritten. With a clip from 0 to 6, a span from 1 to 7 is cut to 1 to 6, and one from 8 to
    // 10 becomes 8 to 6 and is dropped.
    size_t kept = 0;
    for (const RowSpan& r : ink) {
      if (r.y < clip->top || r.y >= clip->bottom) continue;
      const RowSpan cut{r.y, std::max<int32_t>(r.left, clip->left),
                        std::min<int32_t>(r.right, clip->right)};
      if (cut.left < cut.right) ink[kept++] = cut;
    }
    ink.resize(kept);
  }
  painter.Fill(ink, ColorPaint(dc, dc.a.textColor), R2_COPYPEN);
}

}  // namespace win16::gdi
