// What the enumeration functions report, on the test font's catalogue.
#include <gtest/gtest.h>

#include <string>

#include "gdi/fontenum.h"
#include "gdi/testfont.h"

namespace {

using namespace win16;
using namespace win16::gdi;

TEST(FontEnum, OneEntryPerFaceWithoutAName) {
  TestFontProvider provider;
  auto all = EnumerateFonts(provider, nullptr, 96);
  ASSERT_EQ(all.size(), provider.Faces().size());
  // Returns -1 for a face that is absent, since 0 is a real answer: Modern is neither raster nor
  // TrueType.
  auto type = [&](const char* face) -> int {
    for (const EnumeratedFont& e : all)
      if (std::string(e.elf.elfLogFont.lfFaceName) == face) return e.fontType;
    return -1;
  };
  EXPECT_EQ(type("System"), RASTER_FONTTYPE);
  EXPECT_EQ(type("Arial"), TRUETYPE_FONTTYPE);
  EXPECT_EQ(type("Modern"), 0);
  // An empty name counts as no name, not as a face that matches nothing.
  EXPECT_EQ(EnumerateFonts(provider, "", 96).size(), all.size());
}

TEST(FontEnum, RasterSizesAndOutlineStyles) {
  TestFontProvider provider;
  // The lower-case name shows that faces are matched without regard to case. A raster face gives
  // one entry per size, smallest first.
  auto sizes = EnumerateFonts(provider, "ms sans serif", 96);
  ASSERT_EQ(sizes.size(), 6u);
  EXPECT_EQ(sizes[0].elf.elfLogFont.lfHeight, 13);
  EXPECT_EQ(sizes[5].ntm.tmHeight, 37);
  // Cell height less internal leading is the character height.
  EXPECT_EQ(sizes[1].ntm.tmHeight - sizes[1].ntm.tmInternalLeading, 15);
  EXPECT_EQ(sizes[0].elf.elfStyle[0], '\0');

  // An outline face gives one entry per style instead of per size, in the order of the table
  // below.
  auto styles = EnumerateFonts(provider, "Arial", 96);
  ASSERT_EQ(styles.size(), 4u);
  struct Expected {
    const char* style;
    const char* full;
    INT weight;
    BYTE italic;
    DWORD flags;
  } expected[] = {
      {"Regular", "Arial", FW_NORMAL, 0, NTM_REGULAR},
      {"Italic", "Arial Italic", FW_NORMAL, 1, NTM_ITALIC},
      {"Bold", "Arial Bold", FW_BOLD, 0, NTM_BOLD},
      {"Bold Italic", "Arial Bold Italic", FW_BOLD, 1, NTM_BOLD | NTM_ITALIC},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(styles[i].elf.elfStyle, expected[i].style);
    EXPECT_STREQ(styles[i].elf.elfFullName, expected[i].full);
    EXPECT_EQ(styles[i].elf.elfLogFont.lfWeight, expected[i].weight);
    EXPECT_EQ(styles[i].elf.elfLogFont.lfItalic, expected[i].italic);
    EXPECT_EQ(styles[i].ntm.ntmFlags, expected[i].flags);
    EXPECT_EQ(styles[i].ntm.ntmSizeEM, 2048u);
    // Outline entries are reported at the size of the em square, so the character height equals
    // ntmSizeEM.
    EXPECT_EQ(styles[i].ntm.tmHeight - styles[i].ntm.tmInternalLeading, 2048);
    EXPECT_EQ(styles[i].ntm.tmPitchAndFamily & TMPF_TRUETYPE, TMPF_TRUETYPE);
  }
  // An unknown name gives an empty list, with no substitute face.
  EXPECT_TRUE(EnumerateFonts(provider, "Nowhere", 96).empty());
}

}  // namespace
