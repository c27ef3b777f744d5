/*
 * Turns a font request into metrics, advances and block glyphs by integer arithmetic alone. The
 * realized font's constructor fixes everything in order: cell and character height first, then the
 * advances, then the values for bold, italic, decoration and kerning; the glyph methods afterwards
 * only read them. Pixel masks and runs both take their place from Frame and their lean from Shift,
 * so the two describe the same ink. The table of characters is built once and shared by the fonts.
 */
#include "gdi/testfont.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gdi/fontcatalog.h"

namespace win16::gdi {

namespace {

constexpr BYTE kFirstChar = 0x20;
// Must itself be in the font: it replaces characters that have no glyph, and the replacement is
// not checked again.
constexpr BYTE kDefaultChar = 0x80;

bool InFont(BYTE c) { return c >= kFirstChar && c != 0x7F && Cp1252ToUnicode(c) != 0; }

// What every realized font needs of each character, worked out once: whether the font has it,
// and the advance in tenths of E of what it shows (the default char where it has none), for
// variable [0] and fixed [1] pitch.
struct CharTable {
  bool in[256];
  uint8_t tenths[2][256];
};

const CharTable& Chars() {
  static const CharTable table = [] {
    CharTable t{};
    for (int c = 0; c < 256; ++c) {
      t.in[c] = InFont(static_cast<BYTE>(c));
      const BYTE shown = t.in[c] ? static_cast<BYTE>(c) : kDefaultChar;
      for (int fixed = 0; fixed < 2; ++fixed)
        t.tenths[fixed][c] = static_cast<uint8_t>(TestFontProvider::WidthTenths(shown, fixed != 0));
    }
    return t;
  }();
  return table;
}

// Adding 5 rounds to the nearest pixel: E = 13 with 3 tenths gives 44 / 10 = 4. The minimum of 1
// also keeps the width of 'x' fit to divide by when lfWidth is applied.
INT Scaled(long e, long tenths) { return static_cast<INT>(std::max(1L, (e * tenths + 5) / 10)); }

class TestFont : public RealizedFont {
 public:
  TestFont(const FontFace& face, const LOGFONT& lf, INT dpi) {
    faceName_ = face.name;
    technology_ = face.technology;
    const bool raster = !face.Scalable();
    HeightRequest request = RequestedHeight(lf, dpi);
    long e = 0;
    long cell = 0;
    if (raster) {
      const std::vector<INT> cells = RasterCells(face, dpi);
      cell = PickRasterCell(cells, request, TestFontProvider::InternalLeadingOfCell);
      // A raster face keeps the cell it lists, so E is worked back from the cell even if the
      // request was a character height.
      e = cell - TestFontProvider::InternalLeadingOfCell(static_cast<INT>(cell));
    } else if (request.characterHeight) {
      // A request for E = 16 gives a cell of 18, two rows of it internal leading.
      e = request.value;
      cell = e + e / 8;
    } else {
      cell = request.value;
      e = cell - TestFontProvider::InternalLeadingOfCell(static_cast<INT>(cell));
    }
    // Only the descent is divided; the ascent takes the rest, so the two add up to the cell
    // whatever was truncated. A cell of 18 splits into 4 and 14.
    const long descent = cell / 4;
    const long ascent = cell - descent;
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    const bool fixed = face.FixedPitch();

    TEXTMETRIC& tm = metrics_;
    tm.tmHeight = static_cast<INT>(cell);
    tm.tmAscent = static_cast<INT>(ascent);
    tm.tmDescent = static_cast<INT>(descent);
    tm.tmInternalLeading = static_cast<INT>(cell - e);
    tm.tmExternalLeading = static_cast<INT>(e / 10);
    FillRequestMetrics(tm, face, lf, dpi);

    const CharTable& chars = Chars();
    long widths[256];
    for (int c = 0; c < 256; ++c) widths[c] = Scaled(e, chars.tenths[fixed ? 1 : 0][c]);
    if (!raster && lf.lfWidth > 0) {
      // Kept apart because the loop below also rescales the entry of 'x'. At E = 16, x is 8 and M
      // is 14; lfWidth = 12 makes them 100 / 8 = 12 and 172 / 8 = 21. Bold is added after this, so
      // a bold x comes out wider than lfWidth.
      const long natural = widths[static_cast<BYTE>('x')];
      for (long& w : widths) w = std::max(1L, (w * lf.lfWidth + natural / 2) / natural);
    }
    long overhang = 0;
    boldExtra_ = 0;
    if (bold && raster) {
      overstrike_ = true;
      overhang += 1;
    } else if (bold) {
      // Rounded up, so that even the smallest outline font widens by one pixel when bold.
      boldExtra_ = static_cast<INT>((e + 15) / 16);
    }
    if (italic && raster) overhang += ascent / 4;
    long maxWidth = 0;
    for (int c = 0; c < 256; ++c) {
      advances_[c] = static_cast<INT>(widths[c] + boldExtra_);
      if (chars.in[c]) maxWidth = std::max<long>(maxWidth, advances_[c]);
    }
    tm.tmAveCharWidth = advances_[static_cast<BYTE>('x')];
    tm.tmMaxCharWidth = static_cast<INT>(maxWidth);
    tm.tmOverhang = static_cast<INT>(overhang);

    // A cell below 4 has no descent, and the line would start just under the cell; the limit puts
    // it on row 2 of a cell of 3.
    underlineTop_ = static_cast<INT>(std::min(ascent + descent / 2, cell - 1));
    lineThickness_ = static_cast<INT>(std::max(1L, e / 12));
    strikeoutTop_ = static_cast<INT>(ascent - (ascent - (cell - e)) / 3);
    escapement_ = face.Scalable() ? lf.lfEscapement : 0;
    italic_ = italic;

    kerning_ = !raster && !fixed;
    e_ = e;
  }

  GlyphMask Glyph(BYTE c) const override {
    GlyphMask g;
    INT columns = 0;
    if (!Frame(c, g, columns)) return g;
    // A negative height would become a huge size once cast to size_t, hence the limit at 0.
    g.bits.assign(static_cast<size_t>(g.width) * static_cast<size_t>(std::max<INT>(g.height, 0)),
                  0);
    for (INT y = 0; y < g.height; ++y) {
      const INT shift = Shift(y, g);
      for (INT x = 0; x < columns; ++x) {
        // Stays inside the row: the shift is at most ascent / 4, which is the slant Frame added to
        // the width.
        g.bits[static_cast<size_t>(y) * static_cast<size_t>(g.width) +
               static_cast<size_t>(x + shift)] = 1;
      }
    }
    return g;
  }

 protected:
  // One run a row, without the mask's pixels: a glyph of a huge font costs its rows.
  void GlyphInk(BYTE c, GlyphRuns& out) const override {
    INT columns = 0;
    if (!Frame(c, out.mask, columns) || columns <= 0) return;
    out.runs.reserve(static_cast<size_t>(std::max<INT>(out.mask.height, 0)));
    for (INT y = 0; y < out.mask.height; ++y) {
      const INT shift = Shift(y, out.mask);
      // The end is one past the last inked column, as in the loop of Glyph.
      out.runs.push_back({y, shift, static_cast<INT>(shift + columns)});
    }
  }

  void LoadKerningPairs(std::vector<KERNINGPAIR>& pairs) const override {
    // E / 10 rounded, then negated: E = 16 gives -2, and below E = 5 the amount is 0, so no pairs
    // are listed.
    const INT amount = static_cast<INT>(-((e_ + 5) / 10));
    if (!kerning_ || amount == 0) return;
    for (std::string_view pair : {"AV", "VA", "AW", "WA", "LT", "To", "Te", "Yo"}) {
      KERNINGPAIR k;
      k.wFirst = static_cast<BYTE>(pair[0]);
      k.wSecond = static_cast<BYTE>(pair[1]);
      k.iKernAmount = amount;
      pairs.push_back(k);
    }
  }

 private:
  // Where the glyph of c lies (mask bits not made) and the columns of each row's block; false
  // for a blank glyph or one too large to make.
  bool Frame(BYTE& c, GlyphMask& g, INT& columns) const {
    // Replaced before the test for blanks, and in the caller's variable too: a control character
    // shows the default char's block, not a gap.
    if (!InFont(c)) c = kDefaultChar;
    if (c == ' ' || c == 0xA0) return false;
    const TEXTMETRIC& tm = metrics_;
    // One column less than the advance leaves a gap before the next glyph; overstriking fills it.
    // An advance of 8 gives 7 columns, or 8 when overstruck.
    columns = static_cast<INT>(advances_[c] - 1 + (overstrike_ ? 1 : 0));
    const INT slant = italic_ ? static_cast<INT>(tm.tmAscent / 4) : 0;
    g.left = 0;
    g.top = tm.tmInternalLeading;
    g.height = static_cast<INT>(tm.tmAscent - tm.tmInternalLeading);
    g.width = static_cast<INT>(std::max(0, columns + slant));
    if (MaskFits(g.width, g.height)) return true;
    // Cleared so that a refused glyph does not keep a width and height with no pixels behind them.
    g = {};
    return false;
  }
  // How far right row y of a glyph lies: italics lean.
  INT Shift(INT y, const GlyphMask& g) const {
    // Counted from the top of the cell, hence g.top. With ascent 14 and leading 2, the first row
    // moves by 12 / 4 = 3 and the last by 0.
    return italic_ ? static_cast<INT>((metrics_.tmAscent - (g.top + y)) / 4) : INT{0};
  }

  long e_ = 0;
  bool kerning_ = false;
  INT boldExtra_ = 0;
  bool overstrike_ = false;
  bool italic_ = false;
};

}  // namespace

TestFontProvider::TestFontProvider() : faces_(WindowsFaces()) {}

// A cell of 17 cannot be met exactly: E = 16 needs 18 rows, so E is 15 and the leading 2, one more
// than 15 / 8.
INT TestFontProvider::InternalLeadingOfCell(INT cell) {
  if (cell <= 0) return 0;
  // E + E / 8 <= H holds up to about 8 H / 9; the search starts just above that, not at H.
  long e = 8L * cell / 9 + 1;
  while (e + e / 8 > cell) --e;
  return static_cast<INT>(cell - e);
}

INT TestFontProvider::WidthTenths(BYTE c, bool fixedPitch) {
  if (fixedPitch) return 6;
  // Must come before strchr, which also finds the zero that ends its string and would make this
  // character narrow.
  if (c == 0) return 6;
  if (c == ' ' || c == 0xA0 || std::strchr("!'(),-./:;I[]`fijlrt|", c) != nullptr) return 3;
  if (std::strchr("MWmw@%", c) != nullptr) return 9;
  if (c >= '0' && c <= '9') return 6;
  // The narrow and wide lists come first, so I, M and W never reach this range.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return 7;
  if ((c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7)) return 5;
  return 6;
}

std::unique_ptr<RealizedFont> TestFontProvider::Realize(size_t face, const LOGFONT& lf,
                                                        INT dpi) const {
  if (face >= faces_.size() || dpi <= 0) return nullptr;
  return std::make_unique<TestFont>(faces_[face], lf, dpi);
}

std::unique_ptr<FontProvider> MakeTestFontProvider() {
  return std::make_unique<TestFontProvider>();
}

}  // namespace win16::gdi
