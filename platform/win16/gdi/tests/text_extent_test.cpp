// Measuring on the DC with the test font: extents, character widths, kerning, metrics, faces.
#include <gtest/gtest.h>

#include "textfixture.h"

namespace {

using namespace win16;

using TextExtent = TextDcTest;

TEST_F(TextExtent, ExtentsWithExtraAndJustification) {
  UseFont("Arial", -10);  // H 7, e 5, l 3, o 5, a 5, b 5, space 3; cell 11
  // The low word is the width, 7 + 5 + 3 + 3 + 5 = 23, and the high word the cell height. The
  // height does not depend on the characters, so the empty string below still measures 11.
  EXPECT_EQ(GetTextExtent(dc_, "Hello", 5), MAKELONG(23, 11));
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint(dc_, "", 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 11);
  EXPECT_EQ(SetTextCharacterExtra(dc_, 2), 0);
  // The extra goes after each character, the last one included: 23 + 10 = 33.
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, "Hello", 5)), 23 + 5 * 2);
  EXPECT_EQ(GetTextCharacterExtra(dc_), 2);
  // Cleared so that it does not add to the justified widths that follow.
  SetTextCharacterExtra(dc_, 0);
  // Five units are shared among one break character, so the single space in "a b" grows from 3 to
  // 8. A break count of 0 switches this off again.
  SetTextJustification(dc_, 5, 1);
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, "a b", 3)), 13 + 5);
  SetTextJustification(dc_, 5, 0);
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, "a b", 3)), 13);
  EXPECT_FALSE(GetTextExtentPoint(dc_, "a", 1, nullptr));
}

TEST_F(TextExtent, CharWidthsIncludeTheOverhang) {
  // The DC's default font is the bold "System": raster bold overhangs by one pixel.
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmOverhang, 1);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  INT widths[3];
  ASSERT_TRUE(GetCharWidth(dc_, 'A', 'C', widths));
  SIZE a;
  GetTextExtentPoint(dc_, "A", 1, &a);
  EXPECT_EQ(widths[0], a.cx);
  SIZE aa;
  GetTextExtentPoint(dc_, "AA", 2, &aa);
  // Each width counts the overhang once, and so does the extent of a whole string. Two single
  // widths therefore exceed "AA" by one overhang.
  EXPECT_EQ(2 * a.cx - aa.cx, tm.tmOverhang);
  EXPECT_FALSE(GetCharWidth(dc_, 'C', 'A', widths));
  // Character codes end at 255, so this range is refused, as is the reversed one above. It would
  // also need seven entries where widths has three.
  EXPECT_FALSE(GetCharWidth(dc_, 250, 256, widths));
}

TEST_F(TextExtent, KerningPairs) {
  UseFont("Arial", -20);
  // Without an array the call returns the number of pairs, which sizes the array below; with one
  // it returns how many it copied.
  EXPECT_EQ(GetKerningPairs(dc_, 0, nullptr), 8);
  KERNINGPAIR pairs[8];
  EXPECT_EQ(GetKerningPairs(dc_, 3, pairs), 3);
  ASSERT_EQ(GetKerningPairs(dc_, 8, pairs), 8);
  EXPECT_EQ(pairs[0].wFirst, 'A');
  EXPECT_EQ(pairs[0].wSecond, 'V');
  EXPECT_EQ(pairs[0].iKernAmount, -2);
  UseFont("Courier New", -20);
  EXPECT_EQ(GetKerningPairs(dc_, 0, nullptr), 0);
}

// The face and height reported are those of the font in use, not those asked for. "Helv" is
// replaced by another face, height 0 picks a default of 16, and an unknown face ends up as
// "System" with its own height of 16 instead of 12.
TEST_F(TextExtent, FaceAndMetricsOfTheRealisedFont) {
  struct Case {
    const char* face;
    INT height;
    const char* realised;
    INT tmHeight;
  } cases[] = {
      {"Helv", -13, "MS Sans Serif", 13},
      {"Arial", 0, "Arial", 16},
      {"Arial", 24, "Arial", 24},
      {"Nowhere", 12, "System", 16},
  };
  for (const Case& c : cases) {
    UseFont(c.face, c.height);
    char face[LF_FACESIZE];
    EXPECT_EQ(GetTextFace(dc_, sizeof face, face), static_cast<INT>(std::strlen(c.realised)));
    EXPECT_STREQ(face, c.realised);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc_, &tm));
    EXPECT_EQ(tm.tmHeight, c.tmHeight) << c.face;
  }
  char small[5];
  UseFont("Helv", -13);
  // Five bytes hold four characters and the terminator, and the returned length leaves the
  // terminator out.
  EXPECT_EQ(GetTextFace(dc_, sizeof small, small), 4);
  EXPECT_STREQ(small, "MS S");
}

TEST_F(TextExtent, CreateFontKeepsTheLogFont) {
  HFONT font = CreateFont(-12, 0, 900, 900, FW_BOLD, 1, 1, 1, ANSI_CHARSET, OUT_TT_PRECIS, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "Arial");
  LOGFONT lf;
  // The object gives back the values requested, before any DC has matched them to a font.
  ASSERT_EQ(GetObject(font, sizeof lf, &lf), static_cast<INT>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  DeleteObject(font);
  EXPECT_EQ(CreateFontIndirect(nullptr), 0);
}

struct Collected {
  std::vector<std::string> faces;
  std::vector<INT> types;
  int stopAfter = 1000;
};

// Gets its Collected through the LPARAM and records "face/style". Returning 0 ends the
// enumeration: with stopAfter 1 the first call stores one face, finds 1 < 1 false and stops.
INT Collect(const ENUMLOGFONT* elf, const NEWTEXTMETRIC*, INT type, LPARAM data) {
  auto* c = reinterpret_cast<Collected*>(data);
  c->faces.push_back(std::string(elf->elfLogFont.lfFaceName) + "/" + elf->elfStyle);
  c->types.push_back(type);
  return static_cast<INT>(c->faces.size()) < c->stopAfter ? 1 : 0;
}

TEST_F(TextExtent, EnumFontFamiliesOnTheDc) {
  Collected all;
  EXPECT_EQ(EnumFontFamilies(dc_, nullptr, Collect, reinterpret_cast<LPARAM>(&all)), 1);
  ASSERT_GE(all.faces.size(), 10u);
  // A raster font has no style name, so nothing follows the slash.
  EXPECT_EQ(all.faces[0], "System/");
  EXPECT_EQ(all.types[0], RASTER_FONTTYPE);
  Collected arial;
  EnumFontFamilies(dc_, "Arial", Collect, reinterpret_cast<LPARAM>(&arial));
  EXPECT_EQ(arial.faces, (std::vector<std::string>{"Arial/Regular", "Arial/Italic", "Arial/Bold",
                                                   "Arial/Bold Italic"}));
  EXPECT_EQ(arial.types[0], TRUETYPE_FONTTYPE);
  Collected first;
  first.stopAfter = 1;
  // The enumeration returns the callback's last value, hence 0 here and 1 for the full run above.
  EXPECT_EQ(EnumFontFamilies(dc_, "Arial", Collect, reinterpret_cast<LPARAM>(&first)), 0);
  EXPECT_EQ(first.faces.size(), 1u);

  // It captures nothing, so it converts to the plain function pointer that EnumFonts takes; the
  // vector travels through the LPARAM.
  auto count = [](const LOGFONT*, const TEXTMETRIC* tm, INT, LPARAM data) -> INT {
    reinterpret_cast<std::vector<INT>*>(data)->push_back(tm->tmHeight);
    return 1;
  };
  std::vector<INT> heights;
  EnumFonts(dc_, "Courier", count, reinterpret_cast<LPARAM>(&heights));
  // One call arrives for each size of the raster face.
  EXPECT_EQ(heights, (std::vector<INT>{13, 16, 20}));
}

}  // namespace
