// The passive controls: the separator line with its caption gap, the pictures centred (or
// scaled) and their resources, and the native static text and group frame from the factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/globaldata.h"
#include "app/windowfactory.h"
#include "controls/fixed.h"
#include "controltest.h"
#include "foundation/winversion.h"
#include "pixelmask.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::Picture;
using controltest::Root;
using controltest::Style;

class FixedTest : public restest::ResourceTest {};

uint32_t nShadow = 0, nHighlight = 0;
// COLORREF values, 0xBBGGRR.
// 'S' the line's upper colour, 'H' its lower one, '.' anything else.
char LineChar(win16::COLORREF n) { return n == nShadow ? 'S' : n == nHighlight ? 'H' : '.'; }

TEST_F(FixedTest, TheLineLeavesAGapForItsCaptionWhenThereIsRoom) {
  Root aRoot;
  const FoundationData& r = GetGlobalData()->aFoundation;
  FixedLine aLine(&aRoot, 0);
  EXPECT_EQ(aLine.GetSize().Height(), 2);  // as it is made
  aLine.Show();
  for (const bool bSet3D : {false, true}) {
    if (bSet3D) aLine.nLookBits |= WL_3D;
    const bool b3D = aLine.Is3DLook() || IsNewLook();
    nShadow = b3D ? r.nShadowColor : r.nFrameColor;
    nHighlight = b3D ? r.nHighlightColor : r.nFrameColor;
    const char cLower = nShadow == nHighlight ? 'S' : 'H';
    struct Case {
      int32_t nWidth;
      const char* pText;
    };
    for (const Case c : {Case{100, ""}, Case{100, "~Caption"}, Case{8, "Caption"}, Case{30, "W"}}) {
      aLine.SetPositionAndSize(Point(0, 0), Size(c.nWidth, 10));
      aLine.SetText(c.pText);
      const std::string aPicture = Picture(aLine, &LineChar);
      // Rows 4 and 5 carry the line: (10 - 2) / 2.
      std::string aUpper(static_cast<size_t>(c.nWidth), 'S'), aLower(aUpper.size(), cLower);
      const String aText(c.pText);
      // What the window's own background reads as (the highlight may be that colour).
      const char cBack = aPicture[aPicture.size() - 2];
      const size_t nRow = static_cast<size_t>(c.nWidth) + 1;
      std::string aRow4 = aPicture.substr(4 * nRow, nRow - 1);
      std::string aRow5 = aPicture.substr(5 * nRow, nRow - 1);
      if (aText.Len() && c.nWidth > 8) {
        // The caption sits at x 12; its own pixels are not the line's, so they are masked.
        const int32_t nTextWidth = aLine.GetControlTextWidth(aText, 0, aText.Len());
        const auto nGapEnd = static_cast<size_t>(std::min(nTextWidth + 16, c.nWidth));
        for (size_t x = 8; x < nGapEnd; ++x) aUpper[x] = aLower[x] = cBack;
        for (size_t x = 12; x < std::min(nGapEnd, static_cast<size_t>(12 + nTextWidth)); ++x)
          aUpper[x] = aLower[x] = aRow4[x] = aRow5[x] = '?';
      } else {
        EXPECT_EQ(aPicture.substr(0, nRow - 1), std::string(aUpper.size(), cBack));
      }
      EXPECT_EQ(aRow4, aUpper) << c.nWidth << " " << c.pText << " " << bSet3D;
      EXPECT_EQ(aRow5, aLower) << c.nWidth << " " << c.pText << " " << bSet3D;
    }
  }
}

char ColourChar(win16::COLORREF n) {
  switch (n) {
    case 0xFF: return 'r';
    case 0xFF00: return 'g';
    case 0xFF0000: return 'b';
    case 0: return '#';
    default: return '.';
  }
}

TEST_F(FixedTest, PicturesAreCentredOrScaledAndComeFromTheResource) {
  SetProgramResources(R"(
bitmap 5 { colors 0x0000FF 0x00FF00 0xFF0000 0x000000
  rows "000000" "011110" "012210" "012210" "011110" "000000" }
resource FixedBitmap 1 { word 0 word 0 0 0 long 0 word 1 embed Bitmap 0 { word 0 word 5 string "" } }
resource FixedBitmap 2 { word 0 word 0 0 0x0040 long 0 word 1 embed Bitmap 0 { word 0 word 5 string "" } }
resource FixedBitmap 3 { word 0 word 0 0 0 long 0 word 0 }
resource FixedText 4 { word 0 word 0 0 0 long 0 }
resource GroupBox 5 { word 0 word 0 0 0 long 0 }
resource FixedImage 6 { word 0 word 0 0 0 long 0 word 0 }
resource FixedIcon 7 { word 0 word 0 0 0 long 0 word 0 }
)");
  Root aRoot;
  // Larger than the control: centred and cut at every side.
  FixedBitmap aCut(&aRoot, ResourceId(1));
  ASSERT_EQ(aCut.GetBitmap().GetSizePixel(), Size(6, 6));
  EXPECT_FALSE(aCut.IsScaled());
  aCut.SetPositionAndSize(Point(0, 0), Size(4, 4));
  EXPECT_EQ(Picture(aCut, &ColourChar),
            "gggg\n"
            "grrg\n"
            "grrg\n"
            "gggg\n");
  // Smaller than the control: centred, the window's background around it.
  aCut.SetPositionAndSize(Point(0, 0), Size(8, 8));
  const std::string aCentred = Picture(aCut, &ColourChar);
  EXPECT_EQ(aCentred.substr(9, 8), ".bbbbbb.");
  EXPECT_EQ(aCentred.substr(27, 8), ".bgrrgb.");
  // Scaled: the whole bitmap over the whole control.
  FixedBitmap aScaled(&aRoot, ResourceId(2));
  EXPECT_TRUE(aScaled.IsScaled());
  aScaled.SetPositionAndSize(Point(20, 0), Size(12, 12));
  const std::string aBig = Picture(aScaled, &ColourChar);
  EXPECT_EQ(aBig.substr(0, 12), std::string(12, 'b'));
  EXPECT_EQ(aBig.substr(5 * 13, 12), "bbggrrrrggbb");
  // Without the flag there is no picture; the setter brings one.
  FixedBitmap aEmpty(&aRoot, ResourceId(3));
  EXPECT_TRUE(aEmpty.GetBitmap().IsEmpty());
  aEmpty.SetBitmap(aCut.GetBitmap());
  EXPECT_EQ(aEmpty.GetBitmap().GetSizePixel(), Size(6, 6));
  // The icon starts as the standard icon 5.
  FixedIcon aIcon(&aRoot, ResourceId(7));
  EXPECT_EQ(aIcon.GetIcon(), Icon(5));
  struct Kind {
    WindowType eType;
    uint16_t nRes;
    const char* pClass;
  };
  for (const Kind k :
       {Kind{WindowType::FixedText, 4, "STATIC"}, Kind{WindowType::GroupBox, 5, "BUTTON"},
        Kind{WindowType::FixedBitmap, 3, "KNWORK"}, Kind{WindowType::FixedImage, 6, "KNWORK"},
        Kind{WindowType::FixedIcon, 7, "KNWORK"}}) {
    std::unique_ptr<Window> p(CreateChildFromResource(&aRoot, k.eType, ResourceId(k.nRes)));
    ASSERT_NE(dynamic_cast<Control*>(p.get()), nullptr) << static_cast<int>(k.eType);
    EXPECT_EQ(p->GetType(), k.eType);
    char aClass[16] = {};
    win16::GetClassName(p->GetWindowHandle(), aClass, sizeof aClass);
    EXPECT_STREQ(aClass, k.pClass);
  }
  GroupBox aGroup(&aRoot, 0);
  EXPECT_NE(Style(aGroup) & win16::WS_GROUP, 0u);
  EXPECT_EQ(Style(aGroup) & 0x0F, win16::BS_GROUPBOX);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
