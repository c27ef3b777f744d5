// The built-in test font against the formulas of its documented table, and the face mapper.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/fontcatalog.h"
#include "gdi/testfont.h"

namespace {

using namespace win16;
using namespace win16::gdi;

// A negative height asks for a character height, a positive one for a cell height, and 0 for the
// default. A name longer than LF_FACESIZE - 1 characters is cut. Pitch, character set, precision
// and escapement are left to the caller, who sets them on the returned copy.
LOGFONT Request(const char* face, INT height, INT weight = FW_NORMAL, BYTE italic = 0) {
  LOGFONT lf;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  return lf;
}

// MatchFace yields an index into the face list, so the provider that supplied the list must also
// realize the face. The provider is gone by the time a test uses the font, so a realized font must
// not refer back to it.
std::unique_ptr<RealizedFont> Realize(const LOGFONT& lf, INT dpi = 96) {
  TestFontProvider provider;
  return provider.Realize(MatchFace(provider.Faces(), lf), lf, dpi);
}

// Sums plain advances, with no kerning and no overhang. The cast to BYTE keeps characters above
// 0x7F from turning negative where char is signed.
INT Width(const RealizedFont& f, const std::string& s) {
  INT w = 0;
  for (char c : s) w = static_cast<INT>(w + f.Advance(static_cast<BYTE>(c)));
  return w;
}

// A negative lfHeight gives the character height E and the cell becomes E + E / 8: 10 + 1 = 11, 20
// + 2 = 22. A positive one gives the cell, and the largest E that fits is used: 15 + 1 = 16.
// Raster faces pick one of their fixed sizes instead of scaling.
TEST(TestFont, HeightsFollowTheRequestRules) {
  struct Case {
    const char* face;
    INT lfHeight;
    INT height, ascent, descent, internalLeading, externalLeading;
  } cases[] = {
      {"Arial", -10, 11, 9, 2, 1, 1},  // character height 10
      {"Arial", 16, 16, 12, 4, 1, 1},  // cell height 16: E = 15
      {"Arial", -20, 22, 17, 5, 2, 2},
      {"Arial", 0, 16, 12, 4, 1, 1},            // the default cell at 96 dpi
      {"MS Sans Serif", 18, 16, 12, 4, 1, 1},   // largest raster size not above 18
      {"MS Sans Serif", -13, 13, 10, 3, 1, 1},  // compared as character height: 12 <= 13
      {"MS Sans Serif", 5, 13, 10, 3, 1, 1},    // below every size: the smallest
      {"System", 40, 16, 12, 4, 1, 1},
  };
  for (const Case& c : cases) {
    auto f = Realize(Request(c.face, c.lfHeight));
    // A null font has to end the test here, because the metrics are read through the pointer next.
    ASSERT_TRUE(f) << c.face;
    const TEXTMETRIC& tm = f->Metrics();
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.lfHeight));
    // In each row ascent and descent add up to the height, 9 + 2 = 11 in the first. Internal
    // leading lies inside that height, external leading outside it.
    EXPECT_EQ(tm.tmHeight, c.height);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmInternalLeading, c.internalLeading);
    EXPECT_EQ(tm.tmExternalLeading, c.externalLeading);
  }
}

TEST(TestFont, AdvancesByCharacterClass) {
  auto f = Realize(Request("Arial", -10));
  EXPECT_EQ(Width(*f, "Hello"), 7 + 5 + 3 + 3 + 5);
  // At character height 10 a wide capital takes 9, a digit 6, and the space and the narrow i take
  // 3 each, 21 in all.
  EXPECT_EQ(Width(*f, "W1 i"), 9 + 6 + 3 + 3);
  EXPECT_EQ(f->Advance('\t'), f->Advance(0x80));  // control characters: the default char
  EXPECT_EQ(f->Metrics().tmAveCharWidth, 5);
  EXPECT_EQ(f->Metrics().tmMaxCharWidth, 9);
  // By the Windows convention TMPF_FIXED_PITCH is set when the pitch is variable, the reverse of
  // its name. That is why Arial carries it and Courier New below must not.
  EXPECT_EQ(f->Metrics().tmPitchAndFamily,
            FF_SWISS | TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE);
  auto fixed = Realize(Request("Courier New", -10));
  EXPECT_EQ(Width(*fixed, "Wil."), 4 * 6);
  EXPECT_EQ(fixed->Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
  // A raster face has neither the vector nor the TrueType bit, so the whole field is compared
  // rather than one flag.
  auto raster = Realize(Request("System", 0));
  EXPECT_EQ(raster->Metrics().tmPitchAndFamily, FF_SWISS | TMPF_FIXED_PITCH);
}

// Bold on a raster face leaves the advance alone and reports the extra column as overhang. Bold on
// an outline face widens the advance itself, by 2 at character height 20, and reports no overhang.
TEST(TestFont, BoldAndItalicSimulationOnRasterAndOutlineFaces) {
  auto rasterBold = Realize(Request("System", 16, FW_BOLD));
  auto raster = Realize(Request("System", 16));
  EXPECT_EQ(rasterBold->Advance('H'), raster->Advance('H'));
  EXPECT_EQ(rasterBold->Metrics().tmOverhang, 1);
  EXPECT_EQ(rasterBold->Metrics().tmWeight, FW_BOLD);
  auto rasterItalic = Realize(Request("System", 16, FW_NORMAL, 1));
  // The slant moves one pixel per four rows of ascent, so an ascent of 12 leans 3 pixels past the
  // cell.
  EXPECT_EQ(rasterItalic->Metrics().tmOverhang, 12 / 4);

  auto outlineBold = Realize(Request("Arial", -20, FW_BOLD));
  auto outline = Realize(Request("Arial", -20));
  EXPECT_EQ(outlineBold->Advance('H'), outline->Advance('H') + 2);
  EXPECT_EQ(outlineBold->Metrics().tmOverhang, 0);
}

// The ink starts below the internal leading and ends at the baseline: top 1, height 9 - 1 = 8. Its
// width is the advance less one, 7 - 1 = 6, which leaves a blank column between neighbours.
TEST(TestFont, GlyphIsABlockBetweenInternalLeadingAndBaseline) {
  auto f = Realize(Request("Arial", -10));  // ascent 9, leading 1, 'H' advance 7
  GlyphMask h = f->Glyph('H');
  EXPECT_EQ(h.top, 1);
  EXPECT_EQ(h.height, 8);
  EXPECT_EQ(h.width, 6);
  for (INT y = 0; y < h.height; ++y)
    for (INT x = 0; x < h.width; ++x) EXPECT_TRUE(h.Ink(x, y));
  EXPECT_EQ(f->Glyph(' ').width, 0);

  auto italic = Realize(Request("Arial", -10, FW_NORMAL, 1));
  GlyphMask hi = italic->Glyph('H');
  // The mask must hold the upright block and its slant: 6 + 2 = 8 columns. Row 0 has ink from
  // column 2 on, since (9 - 1) / 4 = 2.
  EXPECT_EQ(hi.width, 6 + 9 / 4);
  EXPECT_TRUE(hi.Ink(2, 0));  // the top row (cell row 1) is shifted by (9 - 1) / 4
  EXPECT_FALSE(hi.Ink(1, 0));
  EXPECT_TRUE(hi.Ink(0, hi.height - 1));  // the row on the baseline is not shifted
}

TEST(TestFont, CachedGlyphKeepsTheInkAsRunsWithoutThePixels) {
  auto italic = Realize(Request("Arial", -10, FW_NORMAL, 1));
  const GlyphMask mask = italic->Glyph('H');
  const GlyphRuns& cached = italic->CachedGlyph('H');
  EXPECT_TRUE(cached.mask.bits.empty());
  EXPECT_EQ(cached.mask.width, mask.width);
  EXPECT_EQ(cached.mask.height, mask.height);
  // Painting the runs into an empty mask of the same box must give back the same bits. Runs are
  // half open, so right is the first column without ink, and y counts from the top of the mask.
  GlyphMask fromRuns;
  fromRuns.Resize(mask.left, mask.top, mask.width, mask.height);
  for (const InkRun& r : cached.runs)
    for (INT x = r.left; x < r.right; ++x) fromRuns.Set(x, r.y);
  EXPECT_EQ(fromRuns.bits, mask.bits);

  // A glyph of millions of pixels costs its kept runs, a few per row.
  auto huge = Realize(Request("Arial", -4000));
  // The glyph has to be cached before CachedBytes is read, or the limit of 1 MiB would be compared
  // with a cache that does not hold it.
  const GlyphRuns& big = huge->CachedGlyph('H');
  ASSERT_GT(static_cast<long>(big.mask.width) * big.mask.height, 1'000'000L);
  EXPECT_LT(huge->CachedBytes(), size_t{1} << 20);
}

// At character height 20 the pair A, V closes up by 2. At height 4 the amount comes to 0 and the
// list is empty, so callers don't receive pairs without effect.
TEST(TestFont, KerningPairsOnVariablePitchOutlineFacesOnly) {
  auto f = Realize(Request("Arial", -20));
  bool found = false;
  for (const KERNINGPAIR& k : f->KerningPairs()) {
    if (k.wFirst == 'A' && k.wSecond == 'V') {
      found = true;
      EXPECT_EQ(k.iKernAmount, -2);
    }
  }
  // Without this flag the loop would pass silently on a list that lacks the pair.
  EXPECT_TRUE(found);
  EXPECT_EQ(f->KerningPairs().size(), 8u);
  EXPECT_TRUE(Realize(Request("Courier New", -20))->KerningPairs().empty());
  EXPECT_TRUE(Realize(Request("MS Sans Serif", 20))->KerningPairs().empty());
  EXPECT_TRUE(Realize(Request("Arial", -4))->KerningPairs().empty());  // amount 0
}

// A known name wins whatever its case, and old names such as Helv lead to their replacements. An
// empty or unknown name leaves the choice to pitch, family, character set and precision.
// OUT_TT_ONLY_PRECIS overrides even an exact match: System gives Arial.
TEST(FontMapper, ChoosesFacesByNameThenAttributes) {
  struct Case {
    const char* face;
    BYTE pitchAndFamily;
    BYTE charSet;
    BYTE outPrecision;
    INT escapement;
    const char* expected;
  } cases[] = {
      {"arial", 0, ANSI_CHARSET, 0, 0, "Arial"},
      {"Helv", 0, ANSI_CHARSET, 0, 0, "MS Sans Serif"},
      {"Tms Rmn", 0, ANSI_CHARSET, 0, 0, "MS Serif"},
      {"Helvetica", 0, ANSI_CHARSET, 0, 0, "Arial"},
      {"", 0, ANSI_CHARSET, 0, 0, "System"},
      {"", FIXED_PITCH | FF_MODERN, ANSI_CHARSET, 0, 0, "Fixedsys"},
      {"Nowhere", VARIABLE_PITCH | FF_ROMAN, ANSI_CHARSET, 0, 0, "MS Serif"},
      {"Nowhere", VARIABLE_PITCH | FF_ROMAN, ANSI_CHARSET, OUT_TT_PRECIS, 0, "Times New Roman"},
      {"", 0, ANSI_CHARSET, 0, 900, "Arial"},  // rotation needs an outline
      {"", 0, SYMBOL_CHARSET, 0, 0, "Symbol"},
      {"", FIXED_PITCH, OEM_CHARSET, 0, 0, "Terminal"},
      {"System", 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS, 0, "Arial"},
  };
  TestFontProvider provider;
  for (const Case& c : cases) {
    LOGFONT lf = Request(c.face, 0);
    lf.lfPitchAndFamily = c.pitchAndFamily;
    lf.lfCharSet = c.charSet;
    lf.lfOutPrecision = c.outPrecision;
    lf.lfEscapement = c.escapement;
    EXPECT_EQ(provider.Faces()[MatchFace(provider.Faces(), lf)].name, c.expected) << c.face;
  }
}

// Codes that agree with Latin-1 map to themselves, as 0xE9 does. 0x80 and 0x96 lie in the range
// where code page 1252 differs, and 0x81 is unassigned there, which is reported as 0.
TEST(FontCatalog, CodePage1252ToUnicode) {
  EXPECT_EQ(Cp1252ToUnicode('A'), U'A');
  EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(Cp1252ToUnicode(0x96), U'\u2013');
  EXPECT_EQ(Cp1252ToUnicode(0x81), 0u);
  EXPECT_EQ(Cp1252ToUnicode(0xE9), U'\u00E9');
}

// The same byte means different things in each set: 0xE1 is an angle bracket in the symbol set and
// a sharp s in the OEM set. An expected 0 means that the code has no character.
TEST(FontCatalog, SymbolAndOemCharactersToUnicode) {
  struct Case {
    BYTE charSet;
    BYTE c;
    char32_t expected;
  };
  const Case cases[] = {
      {SYMBOL_CHARSET, 'a', U'\u03B1'},  // Greek on the Latin keys
      {SYMBOL_CHARSET, 'W', U'\u03A9'},
      {SYMBOL_CHARSET, '1', U'1'},
      {SYMBOL_CHARSET, 0x2D, U'\u2212'},  // minus, not the hyphen
      {SYMBOL_CHARSET, 0x2A, U'\u2217'},
      {SYMBOL_CHARSET, 0xB4, U'\u00D7'},  // multiplication sign
      {SYMBOL_CHARSET, 0xD7, U'\u22C5'},  // dot operator
      {SYMBOL_CHARSET, 0xB1, U'\u00B1'},
      {SYMBOL_CHARSET, 0xA3, U'\u2264'},
      {SYMBOL_CHARSET, 0xAE, U'\u2192'},
      {SYMBOL_CHARSET, 0xDE, U'\u21D2'},
      {SYMBOL_CHARSET, 0xE6, U'\u239B'},  // the pieces of tall parentheses, brackets, braces
      {SYMBOL_CHARSET, 0xEF, U'\u23AA'},
      {SYMBOL_CHARSET, 0xF3, U'\u2320'},
      {SYMBOL_CHARSET, 0xFE, U'\u23AD'},
      {SYMBOL_CHARSET, 0xE1, U'\u27E8'},
      {SYMBOL_CHARSET, 0xD2, U'\u00AE'},
      {SYMBOL_CHARSET, 0x80, 0},  // holes of the chart
      {SYMBOL_CHARSET, 0x7F, 0},
      {SYMBOL_CHARSET, 0xF0, 0},
      {SYMBOL_CHARSET, 0xFF, 0},
      {OEM_CHARSET, 'A', U'A'},
      {OEM_CHARSET, 0x82, U'\u00E9'},
      {OEM_CHARSET, 0xC4, U'\u2500'},  // box drawing
      {OEM_CHARSET, 0xDB, U'\u2588'},
      {OEM_CHARSET, 0xE1, U'\u00DF'},
      {ANSI_CHARSET, 0xE9, U'\u00E9'},
  };
  for (const Case& c : cases) {
    // The casts to int make the stream print numbers, as a BYTE would come out as a raw character.
    EXPECT_EQ(CharSetToUnicode(c.charSet, c.c), c.expected)
        << "character set " << int{c.charSet} << ", code 0x" << std::hex << int{c.c};
  }
}

TEST(TestFont, InternalLeadingLeavesTheLargestCharacterHeightThatFits) {
  // Cell 17 shows the step: E = 16 would need 16 + 2 = 18, so E stays 15 and the leading is 2.
  // Since e carries over from cell to cell, the sweep stays linear.
  INT e = 0;  // the largest E >= 0 with E + E / 8 <= H, which grows with H
  for (INT cell = -3; cell <= 20000; ++cell) {
    while (e + 1 + (e + 1) / 8 <= cell) ++e;
    ASSERT_EQ(TestFontProvider::InternalLeadingOfCell(cell), cell <= 0 ? 0 : cell - e)
        << "cell " << cell;
  }
}

// Builds the runs from the mask pixel by pixel and compares them with the cached ones, for all 256
// codes of each font.
TEST(TestFont, KeptGlyphRunsAreTheRowsOfTheGlyphMask) {
  const LOGFONT requests[] = {Request("Arial", -10),
                              Request("Arial", -31, FW_BOLD, 1),
                              Request("Courier New", 40, FW_NORMAL, 1),
                              Request("System", 16, FW_BOLD),
                              Request("MS Sans Serif", 18, FW_NORMAL, 1),
                              Request("Arial", -16384)};  // too large for a mask
  for (const LOGFONT& lf : requests) {
    const auto font = Realize(lf);
    ASSERT_NE(font, nullptr);
    // The counter is an int because a BYTE would wrap from 255 to 0 and the loop would not end.
    for (int c = 0; c < 256; ++c) {
      const GlyphMask mask = font->Glyph(static_cast<BYTE>(c));
      std::vector<InkRun> rows;
      for (INT y = 0; y < mask.height; ++y) {
        for (INT x = 0; x < mask.width; ++x) {
          if (!mask.bits[static_cast<size_t>(y * mask.width + x)]) continue;
          // A pixel extends the last run if it is in the same row and touches its end; otherwise
          // it opens a new one. Ink in columns 2, 3 and 5 gives the runs 2 to 4 and 5 to 6, right
          // ends excluded.
          if (!rows.empty() && rows.back().y == y && rows.back().right == x) {
            ++rows.back().right;
          } else {
            rows.push_back({y, x, static_cast<INT>(x + 1)});
          }
        }
      }
      const GlyphRuns& kept = font->CachedGlyph(static_cast<BYTE>(c));
      SCOPED_TRACE(std::string(lf.lfFaceName) + " " + std::to_string(lf.lfHeight) + ", char " +
                   std::to_string(c));
      EXPECT_EQ(kept.mask.left, mask.left);
      EXPECT_EQ(kept.mask.top, mask.top);
      EXPECT_EQ(kept.mask.width, mask.width);
      EXPECT_EQ(kept.mask.height, mask.height);
      // The sizes must agree before the loop indexes both lists with the same i.
      ASSERT_EQ(kept.runs.size(), rows.size());
      for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(kept.runs[i].y, rows[i].y);
        EXPECT_EQ(kept.runs[i].left, rows[i].left);
        EXPECT_EQ(kept.runs[i].right, rows[i].right);
      }
    }
  }
}

}  // namespace
