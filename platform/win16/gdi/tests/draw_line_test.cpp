#include <gtest/gtest.h>

#include "canvas.h"
#include "gdi/rasterize.h"
#include "win16/draw.h"

namespace {

using drawtest::Draw;
using win16::gdi::LineStroker;
using win16::gdi::PenShape;
using win16::gdi::Pt;

std::string Line(Pt a, Pt b, PenShape pen, int32_t w, int32_t h) {
  LineStroker s(pen);
  s.Segment(a, b);
  return Draw(s.Finish(), w, h);
}

struct LineCase {
  Pt from;
  Pt to;
  std::string mask;
};

TEST(DrawLine, EveryDirectionLeavesOutTheLastPixel) {
  const LineCase cases[] = {
      {{0, 0}, {5, 0}, Rows({"XXXXX.", "......"})},
      {{5, 1}, {0, 1}, Rows({"......", ".XXXXX"})},
      {{0, 0}, {0, 1}, Rows({"X.....", "......"})},
      {{2, 1}, {2, 0}, Rows({"......", "..X..."})},
      {{0, 0}, {3, 3}, Rows({"X.....", ".X....", "..X...", "......"})},
      {{3, 3}, {0, 0}, Rows({"......", ".X....", "..X...", "...X.."})},
      {{0, 3}, {3, 0}, Rows({"......", "..X...", ".X....", "X....."})},
      {{3, 0}, {0, 3}, Rows({"...X..", "..X...", ".X....", "......"})},
      {{0, 0}, {6, 2}, Rows({"XX.....", "..XXX..", ".....X."})},
      {{6, 2}, {0, 0}, Rows({".X.....", "..XXX..", ".....XX"})},
      {{0, 0}, {2, 6}, Rows({"X..", "X..", ".X.", ".X.", ".X.", "..X", "..."})},
      {{4, 4}, {4, 4}, Rows({"......"})},
  };
  for (const auto& c : cases) {
    size_t width = c.mask.find('\n');
    auto height = static_cast<int32_t>(c.mask.size() / (width + 1));
    EXPECT_EQ(Line(c.from, c.to, {win16::PS_SOLID, 1}, static_cast<int32_t>(width), height), c.mask)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
  }
}

TEST(DrawLine, StylesLayTheirDashesAndGaps) {
  struct StyleCase {
    int style;
    const char* row;
  };
  const StyleCase cases[] = {
      {win16::PS_SOLID, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
      {win16::PS_DASH, "XXXXXXXXXXXXXXXXXX------XXXXXX"},
      {win16::PS_DOT, "XXX---XXX---XXX---XXX---XXX---"},
      {win16::PS_DASHDOT, "XXXXXXXXX------XXX------XXXXXX"},
      {win16::PS_DASHDOTDOT, "XXXXXXXXX---XXX---XXX---XXXXXX"},
      {win16::PS_INSIDEFRAME, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
      {win16::PS_NULL, ".............................."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Line({0, 0}, {30, 0}, {c.style, 1}, 30, 1), Rows({c.row})) << c.style;
  }
}

TEST(DrawLine, PatternRunsOnAcrossTheSegmentsOfOneCall) {
  LineStroker s({win16::PS_DOT, 1});
  s.Segment({0, 0}, {4, 0});
  s.Segment({4, 0}, {4, 4});
  EXPECT_EQ(Draw(s.Finish(), 5, 5), Rows({"XXX--", "....-", "....X", "....X", "....."}));
}

TEST(DrawLine, WidePensAreRoundEndedAndNeverStyled) {
  const std::string wide = Rows({".......", "XXXXXXX", "XXXXXXX", "XXXXXXX", "......."});
  EXPECT_EQ(Line({1, 2}, {5, 2}, {win16::PS_SOLID, 3}, 7, 5), wide);
  EXPECT_EQ(Line({1, 2}, {5, 2}, {win16::PS_DASH, 3}, 7, 5), wide);
  EXPECT_EQ(Line({3, 3}, {3, 3}, {win16::PS_SOLID, 5}, 7, 7),
            Rows({".......", "..XXX..", ".XXXXX.", ".XXXXX.", ".XXXXX.", "..XXX..", "......."}));
}

}  // namespace
