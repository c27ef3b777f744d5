// Device fonts on the stand-in's test font, and the enumeration rules on crafted fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kutils/list.h"
#include "output/devicefontenum.h"
#include "output/devicefontsizes.h"
#include "output/virtualdevice.h"
#include "outputfixture.h"

namespace {

// Checks font enumeration from two sides. The crafted tests push hand-made records through the
// enumeration callback into a DeviceFontEnum, which fills a List with names or with styles, so
// ordering and merging are checked on known input. The device tests ask a virtual device for the
// same kind of list, for the sizes of a face and for the metrics of a font. The lists hold plain
// pointers, so the crafted tests delete each entry after comparing it.
class DeviceFonts : public outtest::MachineTest {};

struct Crafted {
  const char* pFace;
  int16_t nWeight;
  bool bItalic;
  const char* pStyle;
  int16_t nType;
};

// Plays the part of GDI for one font: the address of rEnum travels as the callback's integer
// parameter, the way an enumeration call would pass it on. Copying at most LF_FACESIZE - 1
// characters leaves the last place for the terminator. The result must be 1, because a callback
// that returns 0 ends a GDI enumeration.
void Feed(DeviceFontEnum& rEnum, const Crafted& r) {
  win16::ENUMLOGFONT aElf;
  std::strncpy(aElf.elfLogFont.lfFaceName, r.pFace, win16::LF_FACESIZE - 1);
  aElf.elfLogFont.lfWeight = r.nWeight;
  aElf.elfLogFont.lfItalic = r.bItalic ? 1 : 0;
  std::strncpy(aElf.elfStyle, r.pStyle, win16::LF_FACESIZE - 1);
  win16::NEWTEXTMETRIC aTm;
  aTm.tmPitchAndFamily = r.nType == win16::TRUETYPE_FONTTYPE ? win16::TMPF_TRUETYPE : 0;
  EXPECT_EQ(
      DeviceFontEnum::FontEnumCallback(&aElf, &aTm, r.nType, reinterpret_cast<intptr_t>(&rEnum)),
      1);
}

// Six names go in and four come out. Byte order puts capitals before small letters, so "arial"
// comes after "Roman" and is a different name from "Arial".
TEST_F(DeviceFonts, NamesAreCollectedOnceInByteOrder) {
  List aNames;
  DeviceFontEnum aEnum;
  aEnum.pNames = &aNames;
  for (const char* p : {"Roman", "Arial", "arial", "Roman", "MS Sans Serif", "Arial"})
    Feed(aEnum, {p, 400, false, "", win16::RASTER_FONTTYPE});
  std::vector<std::string> aGot;
  for (uint32_t i = 0; i < aNames.Count(); ++i) {
    // The text is copied out before the entry is deleted, so the comparison after the loop touches
    // no freed string.
    aGot.push_back(static_cast<String*>(aNames.GetObject(i))->GetStr());
    delete static_cast<String*>(aNames.GetObject(i));
  }
  EXPECT_EQ(aGot, (std::vector<std::string>{"Arial", "MS Sans Serif", "Roman", "arial"}));
}

TEST_F(DeviceFonts, StylesAreOrderedAndMerged) {
  List aFonts;
  DeviceFontEnum aEnum;
  aEnum.eMode = ENUM_STYLES;
  aEnum.pFonts = &aFonts;
  const int16_t TT = win16::TRUETYPE_FONTTYPE;
  const Crafted aIn[] = {
      {"Face", 700, true, "Bold Italic", TT},
      {"Face", 400, true, "Italic", TT},
      // The same weight and italic: one entry, named by the first style that has a name.
      {"Face", 700, false, "", TT},
      {"Face", 700, false, "Bold", TT},
      {"Face", 700, false, "Heavy", TT},
      {"Face", 400, false, "Regular", TT},
  };
  for (const Crafted& r : aIn) Feed(aEnum, r);
  struct Expected {
    uint16_t nWeight, nItalic;
    const char* pStyle;
  };
  // Weights and italics come out as the toolkit's own values: 400 becomes 5, 700 becomes 8, and an
  // italic flag of 1 becomes 2. Weight is compared before italic. Of the three upright 700 entries
  // one is left: "Bold" fills in the missing name and the later "Heavy" does not replace it.
  const Expected aOut[] = {
      {5, 0, "Regular"}, {5, 2, "Italic"}, {8, 0, "Bold"}, {8, 2, "Bold Italic"}};
  ASSERT_EQ(aFonts.Count(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    auto* p = static_cast<FontMetric*>(aFonts.GetObject(i));
    EXPECT_EQ(p->GetWeight(), aOut[i].nWeight) << i;
    EXPECT_EQ(p->GetItalic(), aOut[i].nItalic) << i;
    EXPECT_EQ(std::string(p->GetStyleName().GetStr()), aOut[i].pStyle) << i;
    EXPECT_EQ(p->GetType(), FONTTYPE_TRUETYPE);
    delete p;
  }
}

TEST_F(DeviceFonts, EnumeratesTheDeviceOnceUntilItsDCGoes) {
  VirtualDevice aDev;
  const uint16_t nCount = aDev.GetFontCount();
  ASSERT_GT(nCount, 0);
  std::string aPrevFace;
  uint16_t nPrevWeight = 0, nPrevItalic = 0;
  bool bFoundArialBold = false;
  for (uint16_t i = 0; i < nCount; ++i) {
    const FontMetric aFont = aDev.GetFont(i);
    const std::string aFace = aFont.GetName().GetStr();
    ASSERT_LE(aPrevFace, aFace) << "faces in byte order";
    // Within one face each entry must be strictly greater than the one before, by weight and then
    // by italic, so a duplicate style fails here as well as a wrong order.
    if (aFace == aPrevFace) {
      EXPECT_TRUE(aFont.GetWeight() > nPrevWeight ||
                  (aFont.GetWeight() == nPrevWeight && aFont.GetItalic() > nPrevItalic))
          << aFace;
    }
    // Weight 8 is what 700 is turned into, so this is the upright bold Arial.
    if (aFace == "Arial" && aFont.GetWeight() == 8 && !aFont.GetItalic()) {
      bFoundArialBold = true;
      EXPECT_EQ(std::string(aFont.GetStyleName().GetStr()), "Bold");
      EXPECT_EQ(aFont.GetType(), FONTTYPE_TRUETYPE);
    }
    if (aFace == "MS Sans Serif") {
      EXPECT_EQ(aFont.GetType(), FONTTYPE_RASTER);
    }
    aPrevFace = aFace;
    nPrevWeight = aFont.GetWeight();
    nPrevItalic = aFont.GetItalic();
  }
  // Without this flag the checks inside the loop would pass unnoticed if the face were never
  // listed.
  EXPECT_TRUE(bFoundArialBold);
  EXPECT_EQ(aDev.GetFont(nCount).GetName().Len(), 0) << "past the end: an empty metric";

  // The list lives as long as the DC: asking again after the release takes a new DC.
  aDev.ReleaseDC();
  EXPECT_FALSE(aDev.HasDC());
  // HasDC() has just been false, so the count can only be right if the call takes a DC and
  // enumerates again.
  EXPECT_EQ(aDev.GetFontCount(), nCount);
  EXPECT_TRUE(aDev.HasDC());
}

TEST_F(DeviceFonts, FixedSizesAndTheirLogicalHeights) {
  VirtualDevice aDev;
  // A cell is the character height plus an eighth of it, rounded down: 12 + 1 = 13, 15 + 1 = 16,
  // 33 + 4 = 37.
  Font aSans(String("MS Sans Serif"), Size(0, 12));
  // Cells 13, 16, 20, 24, 29 and 37 of the test font, as character heights.
  ASSERT_EQ(aDev.GetFontSizeCount(aSans), 6);
  struct Case {
    uint16_t n;
    int32_t nHeight;
  };
  // 12 px: 9 pt, 1200 -> 12. 15 px: 11 pt, 1467 -> 1470 -> 14. 33 px: 25 pt, 3333 -> 33.
  const Case aCases[] = {{0, 12}, {1, 14}, {5, 33}, {6, 0}};
  // Index 6 is one past the last of the six sizes and gives height 0, not an error.
  for (const Case& r : aCases) EXPECT_EQ(aDev.GetFontSize(aSans, r.n), Size(0, r.nHeight)) << r.n;
  // On a device in points the same sizes come out in points.
  aDev.SetMapMode(MapMode(MAP_POINT));
  EXPECT_EQ(aDev.GetFontSize(aSans, 0), Size(0, 9));
  // A scalable face has the one size 0.
  Font aArial(String("Arial"), Size(0, 12));
  EXPECT_EQ(aDev.GetFontSizeCount(aArial), 1);
  EXPECT_EQ(aDev.GetFontSize(aArial, 0), Size(0, 0));
}

TEST_F(DeviceFonts, SizeListIsAscendingWithoutDuplicates) {
  DeviceFontSizes aSizes;
  // The second 20 is dropped, while 0 is kept as a size like the others, which leaves 0, 12, 15,
  // 20.
  for (int32_t n : {20, 12, 20, 0, 15}) aSizes.Add(n);
  ASSERT_EQ(aSizes.Count(), 4);
  EXPECT_EQ(aSizes.Get(0), 0);
  EXPECT_EQ(aSizes.Get(1), 12);
  EXPECT_EQ(aSizes.Get(3), 20);
}

TEST_F(DeviceFonts, MetricOfTheCurrentFont) {
  VirtualDevice aDev;
  Font aFont(String("Arial"), Size(0, 16));
  aFont.SetItalic(1);
  // The font is handed to the call and not set on the device, so it may be in use only while the
  // metric is read.
  const FontMetric aMetric = aDev.GetFontMetric(aFont);
  EXPECT_EQ(std::string(aMetric.GetName().GetStr()), "Arial");
  EXPECT_EQ(aMetric.GetType(), FONTTYPE_TRUETYPE);
  // Character height 16: cell 18, descent 18 / 4, leading 16 / 8.
  EXPECT_EQ(aMetric.GetSize().Height(), 16);
  // The ascent is what the descent leaves of the cell: 18 - 4 = 14.
  EXPECT_EQ(aMetric.GetAscent(), 14);
  EXPECT_EQ(aMetric.GetDescent(), 4);
  EXPECT_EQ(aMetric.GetLeading(), 2);
  EXPECT_EQ(aMetric.GetFirstChar(), 0x20);
  EXPECT_EQ(aMetric.GetLastChar(), 0xFF);
  // The device font is back.
  EXPECT_FALSE(aDev.GetFont().IsSameImpl(aFont));
  // Without a DC an empty metric.
  outtest::TestDevice aNone;
  EXPECT_EQ(aNone.GetFontMetric().GetName().Len(), 0);
}

}  // namespace
