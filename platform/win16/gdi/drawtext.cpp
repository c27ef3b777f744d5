// DrawText on a DC, and GrayString.
#include <cstring>
#include <string_view>

#include "gdi/drawtextlayout.h"
#include "gdi/gdistate.h"
#include "gdi/textdc.h"
#include "win16.h"

namespace win16 {

using namespace gdi;

namespace {

// Measures as GetTextExtent does, in the DC's logical units.
class DcMeasurer : public TextMeasurer {
 public:
  explicit DcMeasurer(HDC hdc) : hdc_(hdc) { GetTextMetrics(hdc, &tm_); }
  INT Extent(std::string_view text) const override {
    SIZE size;
    if (!GetTextExtentPoint(hdc_, text.data(), ClampCoord(static_cast<long>(text.size())), &size))
      return 0;
    return size.cx;
  }
  const TEXTMETRIC& Metrics() const override { return tm_; }

 private:
  HDC hdc_;
  TEXTMETRIC tm_;
};

}  // namespace

INT DrawText(HDC hdc, LPCSTR lpsz, INT cb, RECT* lprc, UINT fuFormat) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || lprc == nullptr || (lpsz == nullptr && cb != 0)) return 0;
  const size_t length = cb < 0 ? std::strlen(lpsz) : static_cast<size_t>(cb);
  const DcMeasurer measurer(hdc);
  const DrawTextLayout layout = LayoutDrawText(
      measurer, std::string_view(lpsz == nullptr ? "" : lpsz, length), *lprc, fuFormat);
  if (!layout.draw) {
    *lprc = layout.bounds;
    return layout.height;
  }
  auto font = DcFont(*dc);
  if (!font) return 0;
  // Lines are placed from their top-left whatever the DC's alignment says.
  const UINT align = dc->a.textAlign;
  dc->a.textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  const UINT options = layout.clip ? ETO_CLIPPED : 0;
  const RECT deviceBox = RectToDevice(*dc, *lprc);
  for (const DrawTextLine& line : layout.lines) {
    for (const DrawTextRun& run : line.runs) {
      ExtTextOut(hdc, ClampCoord(static_cast<long>(line.x) + run.x), line.y, options, lprc,
                 run.text.data(), static_cast<UINT>(run.text.size()), nullptr);
    }
    // The mnemonic's underline: the font's underline under that character alone.
    for (const auto& [ux, uw] : line.underlines) {
      int32_t left = line.x + ux, top = line.y;
      dc->ToDevice(left, top);
      const long right = left + dc->a.mapping.SizeToDeviceX(uw);
      RECT bar;
      bar.left = ClampCoord(left);
      bar.right = ClampCoord(right);
      bar.top = ClampCoord(static_cast<long>(top) + font->UnderlineTop());
      bar.bottom = ClampCoord(static_cast<long>(bar.top) + font->LineThickness());
      PaintRect(*dc, bar, dc->a.textColor, layout.clip ? &deviceBox : nullptr);
    }
  }
  dc->a.textAlign = align;
  return layout.height;
}

BOOL GrayString(HDC hdc, HBRUSH /*hbr*/, GRAYSTRINGPROC gsprc, LPARAM lParam, INT cch, INT x, INT y,
                INT cx, INT cy) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  const char* text = reinterpret_cast<const char*>(lParam);
  // Without an output procedure the data is the string, which also gives the length and size.
  if (gsprc == nullptr) {
    if (text == nullptr) return FALSE;
    if (cch <= 0) cch = ClampCoord(static_cast<long>(std::strlen(text)));
    if (cx == 0 || cy == 0) {
      SIZE size;
      if (!GetTextExtentPoint(hdc, text, cch, &size)) return FALSE;
      if (cx == 0) cx = size.cx;
      if (cy == 0) cy = size.cy;
    }
  }
  if (cx <= 0 || cy <= 0) return FALSE;

  // The text goes black on white into a monochrome bitmap of the DC's font...
  const long w = dc->a.mapping.SizeToDeviceX(cx), h = dc->a.mapping.SizeToDeviceY(cy);
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP bitmap = CreateBitmap(ClampCoord(w), ClampCoord(h), 1, 1, nullptr);
  if (mem == 0 || bitmap == 0) {
    if (bitmap != 0) DeleteObject(bitmap);
    if (mem != 0) DeleteDC(mem);
    return FALSE;
  }
  HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
  HGDIOBJ oldFont = SelectObject(mem, dc->a.hFont != 0 ? dc->a.hFont : GetStockObject(SYSTEM_FONT));
  PatBlt(mem, 0, 0, ClampCoord(w), ClampCoord(h), WHITENESS);
  SetTextColor(mem, RGB(0, 0, 0));
  SetBkMode(mem, TRANSPARENT);
  const BOOL drawn = gsprc != nullptr ? gsprc(mem, lParam, cch) : TextOut(mem, 0, 0, text, cch);

  // ...and every other pixel of it, in a checkerboard fixed to the device, is drawn in the
  // DC's text colour.
  if (drawn) {
    Dc* memDc = FindDc(mem);
    Surface* bits = memDc != nullptr ? memDc->Target() : nullptr;
    int32_t left = x, top = y;
    dc->ToDevice(left, top);
    PixelMask mask;
    mask.Resize(ClampCoord(left), ClampCoord(top), ClampCoord(w), ClampCoord(h));
    for (INT by = 0; bits != nullptr && by < mask.height; ++by) {
      for (INT bx = 0; bx < mask.width; ++bx) {
        const bool ink = bits->ColorOf(bits->Get(bx, by)) == RGB(0, 0, 0);
        if (ink && ((static_cast<long>(left) + bx + top + by) & 1) == 0) mask.Set(bx, by);
      }
    }
    PaintMask(*dc, mask, dc->a.textColor, nullptr);
  }
  SelectObject(mem, oldFont);
  SelectObject(mem, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(mem);
  return drawn ? TRUE : FALSE;
}

}  // namespace win16
