// Text output and measurement on the stand-in's test font, whose widths follow from its
// formulas: Arial with a character height E of 20 has a cell of 22, ascent 17, descent 5;
// A, V and C advance 14, x 10, the hyphen and the space 6; the pair AV kerns by -2.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drawfixture.h"
#include "pixelmask.h"

namespace {

using drawtest::Calls;
using drawtest::WhiteDevice;
using outtest::Mask;
using Rows = std::vector<std::string>;

class TextTest : public outtest::MachineTest {
 protected:
  void SetUp() override {
    outtest::MachineTest::SetUp();
    pDev = WhiteDevice(120, 60);
    ASSERT_TRUE(pDev->AcquireDC());
    pDev->SetFont(TestFont());
  }
  void TearDown() override {
    pDev.reset();
    outtest::MachineTest::TearDown();
  }
  static Font TestFont() {
    Font aFont(String("Arial"), Size(0, 20));
    aFont.SetColor(Color(COL_BLACK));
    aFont.SetTransparent(true);
    return aFont;
  }
  Rows Text(const std::function<void()>& rDraw) { return Calls(rDraw, {"ExtTextOut"}); }

  std::unique_ptr<VirtualDevice> pDev;
};

TEST_F(TextTest, PartsAreCutToTheString) {
  const String aText("ABCDE");
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 10), aText, 3, 0xFFFF); }),
            (Rows{"ExtTextOut 10 10 0 2"}));
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 10), aText, 5, 3); }), Rows{});
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 10), aText, 0xFFF0, 0x20); }), Rows{});
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 10), aText, 1, 0); }), Rows{});
}

TEST_F(TextTest, SizesOfTextsAndOfNone) {
  EXPECT_EQ(pDev->GetTextSize(String("AxV")), Size(38, 22));
  EXPECT_EQ(pDev->GetTextSize(String("AxV"), 1, 1), Size(10, 22));
  EXPECT_EQ(pDev->GetTextSize(String()), Size(0, 22));
  Font aOutline = TestFont();
  aOutline.SetOutline(true);
  pDev->SetFont(aOutline);
  EXPECT_EQ(pDev->GetTextSize(String()), Size(0, 24)) << "the width stays 0";
  EXPECT_EQ(pDev->GetTextSize(String("AxV")), Size(40, 24));
}

TEST_F(TextTest, KerningNarrowsPairsInSizesPositionsAndOutput) {
  const String aAV("AV");
  EXPECT_EQ(pDev->GetTextSize(aAV).Width(), 28);
  int32_t aPlain[2] = {};
  pDev->GetTextArray(aAV, aPlain);
  EXPECT_EQ(aPlain[0], 14);
  EXPECT_EQ(aPlain[1], 28);
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 10), aAV); }), (Rows{"ExtTextOut 10 10 0 2"}));

  Font aKerned = TestFont();
  aKerned.SetKerning(true);
  pDev->SetFont(aKerned);
  EXPECT_EQ(pDev->GetTextSize(aAV).Width(), 26);
  int32_t aKern[2] = {};
  EXPECT_EQ(pDev->GetTextArray(aAV, aKern), Size(26, 22));
  EXPECT_EQ(aKern[0], 12);
  EXPECT_EQ(aKern[1], 26);
  // Kerned text goes out with its advances.
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 10), aAV); }),
            (Rows{"ExtTextOut 10 10 0 2 12 14"}));
  // Kerning is only between the pair's own characters.
  EXPECT_EQ(pDev->GetTextSize(String("VA")).Width(), 26);
  EXPECT_EQ(pDev->GetTextSize(String("AxV")).Width(), 38);
}

TEST_F(TextTest, PositionArraysBecomeAdvances) {
  const String aText("AxV");
  const int32_t aPos[] = {10, 30};
  EXPECT_EQ(Text([&] { pDev->DrawTextArray(Point(5, 5), aText, aPos); }),
            (Rows{"ExtTextOut 5 5 0 3 10 20 14"}));
  // One character, or no array, is plain text.
  EXPECT_EQ(Text([&] { pDev->DrawTextArray(Point(5, 5), aText, aPos, 1, 1); }),
            (Rows{"ExtTextOut 5 5 0 1"}));
  EXPECT_EQ(Text([&] { pDev->DrawTextArray(Point(5, 5), aText, nullptr); }),
            (Rows{"ExtTextOut 5 5 0 3"}));
}

TEST_F(TextTest, StretchSpreadsTheDifferenceOverTheGaps) {
  // "AxV" is 38 wide by nature: 14, 10, 14.
  struct Case {
    int32_t nWidth;
    const char* pAdvances;
  };
  const Case aCases[] = {
      {50, " 20 16 14"},  // +12 over two gaps
      {45, " 17 14 14"},  // +7: 3 each, the remaining 1 on the second gap
      {30, " 10 6 14"},   // -8
      {35, " 13 8 14"},   // -3: -1 each, the remaining -1 on the second gap
      {38, " 14 10 14"},
  };
  const String aText("AxV");
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nWidth);
    EXPECT_EQ(Text([&] { pDev->DrawStretchText(Point(0, 0), aText, c.nWidth); }),
              (Rows{std::string("ExtTextOut 0 0 0 3") + c.pAdvances}));
  }
  // The part "xV" of the text stretched to 50: x's stretched advance and V's own width.
  EXPECT_EQ(pDev->GetStretchTextSize(aText, 50, 1, 2), Size(30, 22));
  EXPECT_EQ(pDev->GetStretchTextSize(aText, 50, 2, 2), Size(0, 22)) << "past the text";
}

TEST_F(TextTest, BreaksWhereTheWidthIsPassed) {
  const String aText("AxV");  // running widths 14, 24, 38
  struct Case {
    int32_t nWidth;
    int32_t nExtra;
    int32_t nBreak;
  };
  const Case aCases[] = {{30, 0, 2},  {24, 0, 2},   {23, 0, 1}, {13, 0, 0},
                         {38, 0, -1}, {100, 0, -1}, {26, 3, 1}, {30, 3, 2}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nWidth);
    EXPECT_EQ(pDev->GetTextBreak(aText, c.nWidth, 0, 0xFFFF, c.nExtra), c.nBreak);
  }
  EXPECT_EQ(pDev->GetTextBreak(aText, 20, 1, 2), 2) << "indexes count in the string";
  EXPECT_EQ(pDev->GetTextBreak(aText, 20, 3, 2), 0) << "past the end";
  // The hyphen (6 wide) must fit behind the text: at width 28 that holds up to 22.
  int32_t nHyphen = 0;
  EXPECT_EQ(pDev->GetTextBreak(aText, 28, '-', nHyphen), 2);
  EXPECT_EQ(nHyphen, 1);
  EXPECT_EQ(pDev->GetTextBreak(aText, 100, '-', nHyphen), -1);
  EXPECT_EQ(nHyphen, -1);
}

TEST_F(TextTest, CharWidthsAreAdvances) {
  int32_t aWidths[4] = {-1, -1, -1, -1};
  pDev->GetCharWidths('x', 'z', aWidths);
  EXPECT_EQ(aWidths[0], 10);
  EXPECT_EQ(aWidths[2], 10);
  pDev->GetCharWidths('B', 'A', aWidths);
  EXPECT_EQ(aWidths[0], 10) << "nothing for last below first";
}

TEST_F(TextTest, OutlineAndShadowDrawAtTheirOffsets) {
  Font aOutline = TestFont();
  aOutline.SetOutline(true);
  pDev->SetFont(aOutline);
  // Top-aligned: one pixel down; eight neighbours, then the middle in the fill colour.
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 10), String("A")); }),
            (Rows{"ExtTextOut 10 11 0 1", "ExtTextOut 12 11 0 1", "ExtTextOut 10 12 0 1",
                  "ExtTextOut 10 10 0 1", "ExtTextOut 11 12 0 1", "ExtTextOut 11 10 0 1",
                  "ExtTextOut 12 12 0 1", "ExtTextOut 12 10 0 1", "ExtTextOut 11 11 0 1"}));
  Font aShadow = TestFont();
  aShadow.SetShadow(true);
  aShadow.SetAlign(ALIGN_BOTTOM);
  pDev->SetFont(aShadow);
  EXPECT_EQ(Text([&] { pDev->DrawText(Point(10, 30), String("A")); }),
            (Rows{"ExtTextOut 12 30 0 1", "ExtTextOut 11 29 0 1", "ExtTextOut 10 28 0 1"}));
}

TEST_F(TextTest, BoxLinesOfOpaqueOutlineTextKeepThePenLogical) {
  // Under 1/100 mm a pen of 1 mm is about 4 pixels wide, also after the box lines of the text.
  pDev->SetMapMode(MapMode(MAP_100TH_MM));
  for (const bool bShadow : {false, true}) {
    SCOPED_TRACE(bShadow ? "shadow" : "outline");
    Font aFont(String("Arial"), Size(0, 500));
    aFont.SetColor(Color(COL_BLACK));
    aFont.SetTransparent(false);
    aFont.SetOutline(!bShadow);
    aFont.SetShadow(bShadow);
    pDev->SetFont(aFont);
    pDev->SetPen(Pen(Color(COL_BLACK), 100));
    pDev->DrawText(Point(0, 0), String("A"));
    pDev->DrawLine(Point(0, 1300), Point(3000, 1300));
    const Rows aMask = Mask(*pDev);
    int nWidth = 0;
    for (const std::string& r : aMask) nWidth += r[100] == '#';
    EXPECT_GE(nWidth, 3);
    EXPECT_LE(nWidth, 5);
  }
}

TEST_F(TextTest, LibraryLinesSitOnTheBaseOfTheAlignment) {
  // Descent 5: double lines of 1 pixel with a gap of 1, single lines of 1 pixel.
  struct Case {
    const char* pName;
    uint16_t nAlign;
    uint16_t nUnderline;
    uint16_t nStrikeout;
    bool bWordLine;
    const char* pText;
    Rows aLines;
  };
  const Case aCases[] = {
      {"double underline, bottom-aligned: base is y - descent",
       ALIGN_BOTTOM,
       2,
       0,
       false,
       "AV",
       {"ExtTextOut 0 0 2 0 10 36 39 37", "ExtTextOut 0 0 2 0 10 38 39 39"}},
      {"double underline, top-aligned: base is y + ascent",
       ALIGN_TOP,
       2,
       0,
       false,
       "AV",
       {"ExtTextOut 0 0 2 0 10 58 39 59", "ExtTextOut 0 0 2 0 10 60 39 61"}},
      {"word lines under each word",
       ALIGN_BASELINE,
       1,
       0,
       true,
       "AV CD",
       {"ExtTextOut 0 0 2 0 10 42 39 43", "ExtTextOut 0 0 2 0 44 42 73 43"}},
      {"double strikeout around s = (leading - ascent) / 3 + base",
       ALIGN_BASELINE,
       0,
       2,
       false,
       "A",
       {"ExtTextOut 0 0 2 0 10 33 25 34", "ExtTextOut 0 0 2 0 10 36 25 37"}},
      {"single lines are the native font's", ALIGN_BASELINE, 1, 1, false, "AV", {}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    Font aFont = TestFont();
    aFont.SetAlign(c.nAlign);
    aFont.SetUnderline(c.nUnderline);
    aFont.SetStrikeout(c.nStrikeout);
    aFont.SetWordLineMode(c.bWordLine);
    pDev->SetFont(aFont);
    Rows aLog = Text([&] { pDev->DrawText(Point(10, 40), String(c.pText)); });
    ASSERT_FALSE(aLog.empty());
    EXPECT_TRUE(aLog[0].starts_with("ExtTextOut 10 40 0 ")) << aLog[0];
    aLog.erase(aLog.begin());
    EXPECT_EQ(aLog, c.aLines);
  }
}

TEST_F(TextTest, DottedUnderlineIsDotsOfItsThickness) {
  Font aFont = TestFont();
  aFont.SetUnderline(3);
  pDev->SetFont(aFont);
  const Rows aLog = Text([&] { pDev->DrawText(Point(10, 40), String("AV")); });
  // Top-aligned, so the base is 40 + 17 and the line at 5 / 2 + 57 + 1: 10 .. 38 in dots
  // of 1 every 2 pixels.
  ASSERT_EQ(aLog.size(), 1u + 15u);
  EXPECT_EQ(aLog[1], "ExtTextOut 0 0 2 0 10 59 11 60");
  EXPECT_EQ(aLog[15], "ExtTextOut 0 0 2 0 38 59 39 60");
}

// Raster text turned by the library: for every alignment, every inked pixel of the text drawn
// plainly at (0, 20) lands where the turn about the reference point takes it, drawn at (40, 40).
TEST_F(TextTest, RasterTextTurnsInThreeWays) {
  struct Turn {
    int16_t nAngle;
    int32_t (*pX)(int32_t dx, int32_t dy);
    int32_t (*pY)(int32_t dx, int32_t dy);
  };
  const Turn aTurns[] = {
      {900, [](int32_t, int32_t dy) { return 40 + dy; },
       [](int32_t dx, int32_t) { return 39 - dx; }},
      {1800, [](int32_t dx, int32_t) { return 39 - dx; },
       [](int32_t, int32_t dy) { return 39 - dy; }},
      {2700, [](int32_t, int32_t dy) { return 39 - dy; },
       [](int32_t dx, int32_t) { return 40 + dx; }},
  };
  for (const uint16_t nAlign : {ALIGN_TOP, ALIGN_BASELINE, ALIGN_BOTTOM}) {
    SCOPED_TRACE(nAlign);
    Font aRaster(String("MS Sans Serif"), Size(0, 12));
    aRaster.SetColor(Color(COL_BLACK));
    aRaster.SetTransparent(true);
    aRaster.SetAlign(nAlign);
    auto pPlain = WhiteDevice(40, 40);
    pPlain->SetFont(aRaster);
    pPlain->DrawText(Point(0, 20), String("Fig"));
    const Rows aPlain = Mask(*pPlain);
    int nBlack = 0;
    for (const std::string& r : aPlain)
      nBlack += static_cast<int>(std::count(r.begin(), r.end(), '#'));
    ASSERT_GT(nBlack, 10);
    for (const Turn& t : aTurns) {
      SCOPED_TRACE(t.nAngle);
      auto pTurned = WhiteDevice(80, 80);
      ASSERT_TRUE(pTurned->AcquireDC());
      Font aFont = aRaster;
      aFont.SetOrientation(t.nAngle);
      pTurned->SetFont(aFont);
      pTurned->DrawText(Point(40, 40), String("Fig"));
      Rows aExpected(80, std::string(80, '.'));
      for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
          if (aPlain[y][x] == '#') aExpected[t.pY(x, y - 20)][t.pX(x, y - 20)] = '#';
      EXPECT_EQ(Mask(*pTurned), aExpected);
    }
  }
}

TEST_F(TextTest, TurnedShadowTextTakesTheDevicesTextColour) {
  // The shadow is drawn in grey while the font stays black: turned, it is grey too.
  Font aFont(String("MS Sans Serif"), Size(0, 12));
  aFont.SetColor(Color(COL_BLACK));
  aFont.SetShadow(true);
  aFont.SetTransparent(true);
  aFont.SetOrientation(900);
  auto pTurned = WhiteDevice(40, 40);
  pTurned->SetFont(aFont);
  pTurned->DrawText(Point(20, 30), String("Fig"));
  ASSERT_TRUE(pTurned->AcquireDC());
  const Rows aColours = PixelMask(pTurned->GetDC(), 40, 40, [](win16::COLORREF n) {
    return n == 0 ? '#' : n == 0xFFFFFF ? '.' : 'g';
  });
  int nGrey = 0;
  int nBlack = 0;
  for (const std::string& r : aColours) {
    nGrey += static_cast<int>(std::count(r.begin(), r.end(), 'g'));
    nBlack += static_cast<int>(std::count(r.begin(), r.end(), '#'));
  }
  EXPECT_GT(nGrey, 10);
  EXPECT_GT(nBlack, 10);
}

TEST_F(TextTest, NoTextWithoutADevice) {
  outtest::TestDevice aNone;
  EXPECT_EQ(aNone.GetTextSize(String("AxV")), Size());
  EXPECT_EQ(aNone.GetTextBreak(String("AxV"), 5), 0);
  aNone.DrawText(Point(), String("AxV"));  // draws nowhere, and does not fail
}

}  // namespace
