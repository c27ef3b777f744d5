// DrawText's layout over a measurer with plain widths: 10 per character, 4 for 'i'.
#include <gtest/gtest.h>

#include "gdi/drawtextlayout.h"

namespace {

using namespace win16;
using namespace win16::gdi;

class PlainMeasurer : public TextMeasurer {
 public:
  PlainMeasurer() {
    tm_.tmHeight = 16;
    tm_.tmAscent = 12;
    tm_.tmDescent = 4;
    tm_.tmExternalLeading = 2;
    tm_.tmAveCharWidth = 8;
  }
  INT Extent(std::string_view text) const override {
    INT w = 0;
    for (char c : text) w = static_cast<INT>(w + (c == 'i' ? 4 : 10));
    return w;
  }
  const TEXTMETRIC& Metrics() const override { return tm_; }

 private:
  TEXTMETRIC tm_;
};

std::string Texts(const DrawTextLayout& layout) {
  std::string out;
  for (const DrawTextLine& line : layout.lines) {
    if (!out.empty()) out += "|";
    for (const DrawTextRun& run : line.runs) out += run.text;
  }
  return out;
}

const RECT kBox{10, 20, 110, 60};

TEST(DrawTextLayout, SingleLineAlignment) {
  PlainMeasurer m;
  struct Case {
    UINT format;
    INT x, y;
  } cases[] = {
      {DT_SINGLELINE | DT_LEFT, 10, 20},
      {DT_SINGLELINE | DT_CENTER, 10 + (100 - 30) / 2, 20},
      {DT_SINGLELINE | DT_RIGHT, 110 - 30, 20},
      {DT_SINGLELINE | DT_VCENTER, 10, 20 + (40 - 16) / 2},
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 80, 60 - 16},
      {DT_VCENTER | DT_BOTTOM, 10, 20},  // both only work on single lines
  };
  for (const Case& c : cases) {
    DrawTextLayout l = LayoutDrawText(m, "abc", kBox, c.format);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.lines[0].x, c.x) << c.format;
    EXPECT_EQ(l.lines[0].y, c.y) << c.format;
    EXPECT_EQ(l.height, 16);
  }
}

TEST(DrawTextLayout, WordBreakAndCalcRect) {
  PlainMeasurer m;
  RECT narrow{0, 0, 75, 100};
  DrawTextLayout l = LayoutDrawText(m, "aaa bbb ccc", narrow, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(Texts(l), "aaa bbb|ccc");
  EXPECT_FALSE(l.draw);
  EXPECT_EQ(l.height, 32);
  EXPECT_EQ(l.bounds.right, 70);  // the widest line, the trailing space left out
  EXPECT_EQ(l.bounds.bottom, 32);
  EXPECT_EQ(l.lines[1].y, 16);

  // A word longer than the box stands on a line of its own; spaces at a break are dropped.
  RECT tight{0, 0, 50, 100};
  EXPECT_EQ(Texts(LayoutDrawText(m, "abcdefghij   k l", tight, DT_WORDBREAK)), "abcdefghij|k l");
  // Without DT_WORDBREAK, or on a single line, nothing wraps.
  EXPECT_EQ(Texts(LayoutDrawText(m, "aaa bbb ccc", narrow, 0)), "aaa bbb ccc");
  EXPECT_EQ(Texts(LayoutDrawText(m, "aaa bbb ccc", narrow, DT_WORDBREAK | DT_SINGLELINE)),
            "aaa bbb ccc");
  // Centred lines are centred one by one.
  l = LayoutDrawText(m, "aaa bbb ccc", narrow, DT_WORDBREAK | DT_CENTER);
  EXPECT_EQ(l.lines[0].x, (75 - 70) / 2);
  EXPECT_EQ(l.lines[1].x, (75 - 30) / 2);
}

TEST(DrawTextLayout, LineBreaksAndLeading) {
  PlainMeasurer m;
  EXPECT_EQ(Texts(LayoutDrawText(m, "one\r\ntwo\nthree\rfour", kBox, 0)), "one|two|three|four");
  EXPECT_EQ(Texts(LayoutDrawText(m, "a\n\nb\r\n", kBox, 0)), "a||b");
  EXPECT_EQ(LayoutDrawText(m, "a\r\nb", kBox, DT_SINGLELINE).lines.size(), 1u);
  EXPECT_EQ(LayoutDrawText(m, "", kBox, DT_CALCRECT).height, 16);
  DrawTextLayout l = LayoutDrawText(m, "a\nb", kBox, DT_EXTERNALLEADING);
  EXPECT_EQ(l.height, 36);
  EXPECT_EQ(l.lines[1].y, 20 + 18);
}

TEST(DrawTextLayout, MnemonicPrefixes) {
  PlainMeasurer m;
  struct Case {
    const char* text;
    UINT format;
    const char* shown;
    INT underlineX;  // -1: none
    INT underlineWidth;
  } cases[] = {
      {"&File", 0, "File", 0, 10},
      {"Ex&it", 0, "Exit", 20, 4},
      {"A&&B", 0, "A&B", -1, 0},
      {"End&", 0, "End", -1, 0},
      {"&File", DT_NOPREFIX, "&File", -1, 0},
  };
  for (const Case& c : cases) {
    DrawTextLayout l = LayoutDrawText(m, c.text, kBox, DT_SINGLELINE | c.format);
    EXPECT_EQ(Texts(l), c.shown);
    if (c.underlineX < 0) {
      EXPECT_TRUE(l.lines[0].underlines.empty()) << c.text;
    } else {
      ASSERT_EQ(l.lines[0].underlines.size(), 1u) << c.text;
      EXPECT_EQ(l.lines[0].underlines[0].first, c.underlineX);
      EXPECT_EQ(l.lines[0].underlines[0].second, c.underlineWidth);
    }
  }
}

TEST(DrawTextLayout, TabStops) {
  PlainMeasurer m;
  // Default stops every 8 average widths (64).
  DrawTextLayout l = LayoutDrawText(m, "a\tbb", kBox, DT_EXPANDTABS);
  ASSERT_EQ(l.lines[0].runs.size(), 2u);
  EXPECT_EQ(l.lines[0].runs[1].x, 64);
  EXPECT_EQ(l.lines[0].width, 84);
  // Two characters per stop (16); the tab count in the high byte is no DT_NOCLIP.
  l = LayoutDrawText(m, "ab\tc", kBox, DT_EXPANDTABS | DT_TABSTOP | (1u << 8));
  EXPECT_EQ(l.lines[0].runs[1].x, 24);
  EXPECT_TRUE(l.clip);
  l = LayoutDrawText(m, "ab\tc", kBox, DT_EXPANDTABS | DT_TABSTOP | (2u << 8));
  EXPECT_EQ(l.lines[0].runs[1].x, 32);
  // Without DT_EXPANDTABS a tab is one more character.
  l = LayoutDrawText(m, "a\tb", kBox, 0);
  EXPECT_EQ(l.lines[0].runs.size(), 1u);
  EXPECT_EQ(l.lines[0].width, 30);
  EXPECT_FALSE(LayoutDrawText(m, "a", kBox, DT_NOCLIP).clip);
}

}  // namespace
