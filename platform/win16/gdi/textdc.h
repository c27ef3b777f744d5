// What the text functions need of a DC: its realised font, conversions between its logical
// and device units, and painting of pixel masks through its clipping.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gdi/dc.h"
#include "gdi/fontprovider.h"
#include "gdi/textspacing.h"

namespace win16::gdi {

// The DC's selected font realised for its device, or the system font when none is selected;
// null only when no machine is alive.
std::shared_ptr<const RealizedFont> DcFont(Dc& dc);
// The vertical resolution that fonts are realised for on the DC.
INT DcFontDpi(Dc& dc);

// The DC's character extra and justification in device units.
TextSpacing DcSpacing(const Dc& dc);

// Paints the pixels of a mask (device coordinates) in a colour, within the DC's clipping and,
// when given, a device rectangle.
void PaintMask(Dc& dc, const PixelMask& mask, COLORREF color, const RECT* clip);
void PaintRect(Dc& dc, const RECT& rect, COLORREF color, const RECT* clip);

// A run of text placed by RasterizeText's arguments: its cells in the background colour
// when `cells` is set, then its ink in the text colour, within the DC's clipping and `clip`.
void PaintTextRun(Dc& dc, const RealizedFont& font, std::string_view text,
                  const std::vector<long>& offsets, long extent, long x, long y, long du, long dv,
                  bool cells, const RECT* clip);

// A logical rectangle in device units, ordered.
RECT RectToDevice(const Dc& dc, const RECT& r);

}  // namespace win16::gdi
