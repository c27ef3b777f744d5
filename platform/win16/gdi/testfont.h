// The built-in test font: every face of the Windows catalogue with metrics that follow from a
// few integer formulas, so that layout tests can work out every width by hand.
//
// E is the character height (tmHeight - tmInternalLeading), H the cell height (tmHeight).
//   request lfHeight = -E:  internal leading = E / 8, H = E + E / 8
//   request lfHeight = +H:  E = the largest with E + E / 8 <= H, internal leading = H - E
//   lfHeight = 0: H = 16 at 96 dpi. Raster faces take the largest listed cell height not above
//   the request (compared as cell or as character height), else the smallest.
//   descent = H / 4, ascent = H - descent, external leading = E / 10
//   first char 0x20, last char 0xFF, default char 0x80, break char 0x20
//   digitized aspect = the device's dpi in both axes
//
// Advance of a character c, k(c) in tenths of E, rounded: max(1, (E * k + 5) / 10)
//   k = 3  space, no-break space and  ! ' ( ) , - . / : ; I [ ] ` f i j l r t |
//   k = 9  M W m w @ %
//   k = 6  digits, and every character not listed elsewhere
//   k = 7  other capitals A-Z and 0xC0-0xDE (except 0xD7)
//   k = 5  other small letters a-z and 0xDF-0xFF (except 0xF7)
//   fixed-pitch faces: k = 6 for every character
//   characters below 0x20, 0x7F and the holes of code page 1252 advance as the default char
//   lfWidth > 0 on an outline face scales every advance by lfWidth / (the natural width of x)
//
// tmAveCharWidth = the advance of 'x'; tmMaxCharWidth = the largest advance.
// Bold (lfWeight >= 600): outline faces add b = (E + 15) / 16 to every advance, overhang 0;
//   raster faces keep the advances, overstrike each glyph one pixel to the right, overhang 1.
// Italic: glyph rows are shifted right by (ascent - row) / 4 (row 0 at the top of the cell);
//   raster faces report that slant, ascent / 4, as overhang, outline faces 0.
// Glyphs: every character from 0x21 up is a solid block, columns 0 .. advance - 2 (bold
//   raster: .. advance - 1), rows internal leading .. ascent - 1; space and 0xA0 are blank.
// Decoration: underline top = ascent + descent / 2 (at most H - 1), thickness max(1, E / 12);
//   strikeout top = ascent - (ascent - internal leading) / 3.
// Kerning (variable-pitch outline faces): AV VA AW WA LT To Te Yo, each -((E + 5) / 10),
//   pairs of amount 0 left out.
#pragma once

#include "gdi/fontprovider.h"

namespace win16::gdi {

class TestFontProvider : public FontProvider {
 public:
  TestFontProvider();
  const std::vector<FontFace>& Faces() const override { return faces_; }
  std::unique_ptr<RealizedFont> Realize(size_t face, const LOGFONT& lf, INT dpi) const override;

  // The formulas above, for tests that want to check against them by hand.
  static INT WidthTenths(BYTE c, bool fixedPitch);
  static INT InternalLeadingOfCell(INT cell);

 private:
  const std::vector<FontFace>& faces_;
};

}  // namespace win16::gdi
