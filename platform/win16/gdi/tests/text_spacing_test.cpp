// Character placement with character extra, justification and caller distances, on the test
// font (Arial -10: 'a' and 'b' advance 5, space 3).
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/fontcatalog.h"
#include "gdi/testfont.h"
#include "gdi/textspacing.h"

namespace {

using namespace win16;
using namespace win16::gdi;

std::unique_ptr<RealizedFont> Font(const char* face, INT height, INT weight = FW_NORMAL) {
  LOGFONT lf;
  std::strcpy(lf.lfFaceName, face);
  lf.lfHeight = height;
  lf.lfWeight = weight;
  TestFontProvider provider;
  return provider.Realize(MatchFace(provider.Faces(), lf), lf, 96);
}

TEST(TextSpacing, ExtraJustificationAndDistances) {
  auto f = Font("Arial", -10);
  struct Case {
    const char* text;
    TextSpacing spacing;
    std::vector<long> offsets;
    long advance;
  } cases[] = {
      {"a b", {}, {0, 5, 8}, 13},
      {"a b", {2, 0, 0}, {0, 7, 12}, 19},
      // 5 extra over 2 breaks: the first takes 3, the second 2.
      {"a b c", {0, 5, 2}, {0, 5, 11, 16, 21}, 26},
      {"a b c", {0, -3, 2}, {0, 5, 6, 11, 13}, 18},  // -2 then -1
      {"ab", {0, 5, 2}, {0, 5}, 10},                 // no break character, nothing to spread
  };
  for (const Case& c : cases) {
    CharPlacement p = PlaceText(*f, c.text, c.spacing, nullptr);
    EXPECT_EQ(p.offsets, c.offsets) << c.text;
    EXPECT_EQ(p.advance, c.advance) << c.text;
  }
  const long dx[] = {10, 12, 14};
  CharPlacement p = PlaceText(*f, "a b", {2, 5, 1}, dx);
  EXPECT_EQ(p.offsets, (std::vector<long>{0, 10, 22}));
  EXPECT_EQ(p.advance, 36);
}

TEST(TextSpacing, ExtentAddsTheOverhangOnce) {
  auto bold = Font("System", 16, FW_BOLD);  // raster bold: overhang 1
  const long advance = bold->Advance('A');
  EXPECT_EQ(TextExtentOf(*bold, "A", {}), advance + 1);
  EXPECT_EQ(TextExtentOf(*bold, "AA", {}), 2 * advance + 1);
  EXPECT_EQ(TextExtentOf(*bold, "", {}), 0);
}

}  // namespace
