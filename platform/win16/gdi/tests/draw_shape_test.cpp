/*
 * Checks outlines and fills of closed shapes and arcs, then how regions are painted onto a
 * surface. StrokeShape turns a shape and a pen into regions without touching pixels, and Draw
 * renders them as text, with o for the fill and X and - for the pen. Painter works on a Canvas
 * instead: it combines a paint with the pixels already there, keeps to its clip, and finds flood
 * areas that Fill then paints.
 */
#include <gtest/gtest.h>

#include "canvas.h"
#include "gdi/painter.h"
#include "gdi/rasterize.h"
#include "win16/draw.h"

namespace {

using drawtest::Canvas;
using drawtest::Draw;
using win16::gdi::Box;
using win16::gdi::PenShape;
using win16::gdi::Pt;
using win16::gdi::ShapeKind;
using win16::gdi::ShapeParams;
using win16::gdi::StrokeShape;

constexpr PenShape kThin{win16::PS_SOLID, 1};
constexpr PenShape kNoPen{win16::PS_NULL, 1};

// The radial points default to the origin because only pies and chords here set them.
ShapeParams Of(ShapeKind kind, Box box, Pt start = {}, Pt end = {}) {
  ShapeParams s;
  s.kind = kind;
  s.box = box;
  s.start = start;
  s.end = end;
  return s;
}

ShapeParams RoundRect(Box box, int32_t cw, int32_t ch) {
  ShapeParams s = Of(ShapeKind::RoundRect, box);
  s.cornerWidth = cw;
  s.cornerHeight = ch;
  return s;
}

std::string Shape(ShapeKind kind, Box box, PenShape pen, int32_t w, int32_t h) {
  return Draw(StrokeShape(Of(kind, box), pen), w, h);
}

TEST(DrawShape, RectangleWithAndWithoutPen) {
  // The right and bottom edges are exclusive: the box from (1,1) to (6,5) puts its frame on
  // columns 1 to 5 and rows 1 to 4.
  EXPECT_EQ(Shape(ShapeKind::Rectangle, {1, 1, 6, 5}, kThin, 7, 6),
            Rows({".......", ".XXXXX.", ".XoooX.", ".XoooX.", ".XXXXX.", "......."}));
  // Without a pen the fill is one pixel short on the right and at the bottom.
  EXPECT_EQ(Shape(ShapeKind::Rectangle, {1, 1, 6, 5}, kNoPen, 7, 6),
            Rows({".......", ".oooo..", ".oooo..", ".oooo..", ".......", "......."}));
  // The pattern runs clockwise from the top left corner without restarting at corners. The outline
  // has 16 pixels, so the dots end after one gap pixel, at (0,1).
  EXPECT_EQ(Shape(ShapeKind::Rectangle, {0, 0, 6, 4}, {win16::PS_DOT, 1}, 6, 4),
            Rows({"XXX---", "-ooooX", "XooooX", "XX---X"}));
  // A box without width draws neither frame nor fill.
  EXPECT_EQ(Shape(ShapeKind::Rectangle, {2, 2, 2, 7}, kThin, 4, 8),
            Rows({"....", "....", "....", "....", "....", "....", "....", "...."}));
}

TEST(DrawShape, WidePensCentredOrInsideTheFrame) {
  // The pen is centred on the frame lines at 2 and 6, so it covers 1 to 3 and 5 to 7 and leaves
  // one pixel of fill at 4.
  EXPECT_EQ(Shape(ShapeKind::Rectangle, {2, 2, 7, 7}, {win16::PS_SOLID, 3}, 9, 9),
            Rows({".........", ".XXXXXXX.", ".XXXXXXX.", ".XXXXXXX.", ".XXXoXXX.", ".XXXXXXX.",
                  ".XXXXXXX.", ".XXXXXXX.", "........."}));
  // The whole pen width stays inside the box here, so a box one pixel larger on each side gives
  // the same picture as the centred pen.
  EXPECT_EQ(Shape(ShapeKind::Rectangle, {1, 1, 8, 8}, {win16::PS_INSIDEFRAME, 3}, 9, 9),
            Rows({".........", ".XXXXXXX.", ".XXXXXXX.", ".XXXXXXX.", ".XXXoXXX.", ".XXXXXXX.",
                  ".XXXXXXX.", ".XXXXXXX.", "........."}));
}

TEST(DrawShape, EllipseAndRoundRect) {
  EXPECT_EQ(Shape(ShapeKind::Ellipse, {0, 0, 6, 6}, kThin, 6, 6),
            Rows({".XXXX.", "XooooX", "XooooX", "XooooX", "XooooX", ".XXXX."}));
  // Without a pen the 7 by 7 box fills the same silhouette as the 6 by 6 ellipse above.
  EXPECT_EQ(Shape(ShapeKind::Ellipse, {0, 0, 7, 7}, kNoPen, 7, 7),
            Rows({".oooo..", "oooooo.", "oooooo.", "oooooo.", "oooooo.", ".oooo..", "......."}));
  EXPECT_EQ(Draw(StrokeShape(RoundRect({0, 0, 8, 6}, 4, 4), kThin), 8, 6),
            Rows({".XXXXXX.", "XooooooX", "XooooooX", "XooooooX", "XooooooX", ".XXXXXX."}));
}

TEST(DrawShape, PieChordAndArcRunCounterClockwise) {
  const Box box{0, 0, 7, 7};
  // From the right end of the horizontal axis up to the top.
  EXPECT_EQ(Draw(StrokeShape(Of(ShapeKind::Pie, box, {7, 3}, {3, 0}), kThin), 7, 7),
            Rows({"...XX..", "...XoX.", "...XooX", "...XXXX", ".......", ".......", "......."}));
  // A chord closes its curve with a straight line between the ends, where a pie goes through the
  // centre.
  EXPECT_EQ(Draw(StrokeShape(Of(ShapeKind::Chord, box, {7, 3}, {0, 3}), kThin), 7, 7),
            Rows({"..XXX..", ".XoooX.", "XoooooX", "XXXXXXX", ".......", ".......", "......."}));
  // The other way round it is the lower half.
  EXPECT_EQ(Draw(StrokeShape(Of(ShapeKind::Chord, box, {0, 3}, {7, 3}), kThin), 7, 7),
            Rows({".......", ".......", ".......", "XXXXXXX", "XoooooX", ".XoooX.", "..XXX.."}));
  // The same curve as the pie's, with no radii and no fill.
  EXPECT_EQ(Draw(win16::gdi::StrokeArc(box, {7, 3}, {3, 0}, kThin), 7, 7),
            Rows({"...XX..", ".....X.", "......X", "......X", ".......", ".......", "......."}));
  // Equal radial points give the whole ellipse.
  EXPECT_EQ(win16::gdi::StrokeArc(box, {7, 3}, {7, 3}, kThin).on,
            StrokeShape(Of(ShapeKind::Ellipse, box), kThin).pen.on);
}

TEST(DrawShape, Rop2TableOfPenAndDestination) {
  // With pen 1100 and destination 1010 every code gives its own number less one.
  for (int code = win16::R2_BLACK; code <= win16::R2_WHITE; ++code) {
    // The four bits cover each pairing of pen and destination. R2_XORPEN is 7, and 1100 xor 1010
    // is 0110, which is 6; the last argument keeps the result to these four bits.
    EXPECT_EQ(win16::gdi::Rop2(code, 0xC, 0xA, 0xF), static_cast<uint32_t>(code - 1)) << code;
  }
}

TEST(DrawShape, XorTwiceRestoresAndClipHolds) {
  Canvas c(6, 4, 'a');
  // The clip is narrower than the canvas but taller, so columns 4 and 5 must stay as they are and
  // the rows below the canvas must be ignored.
  win16::gdi::Painter p(c, win16::gdi::Region::FromBox(0, 0, 4, 10));
  auto frame = StrokeShape(Of(ShapeKind::Rectangle, {0, 0, 6, 4}), kThin).pen.on;
  // Flipping the lowest bit turns 'a' (0x61) into '`' (0x60), and a second pass turns it back.
  p.Fill(frame, win16::gdi::Paint::Solid(0x01), win16::R2_XORPEN);
  EXPECT_EQ(c.Text(), Rows({"````aa", "`aaaaa", "`aaaaa", "````aa"}));
  p.Fill(frame, win16::gdi::Paint::Solid(0x01), win16::R2_XORPEN);
  EXPECT_EQ(c.Text(), Rows({"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa"}));
}

TEST(DrawShape, FloodFillStopsAtBorderOrLeavesTheSurface) {
  Canvas c(7, 5);
  drawtest::Put(c, StrokeShape(Of(ShapeKind::Rectangle, {0, 0, 5, 5}), kThin).pen.on, 'X');
  win16::gdi::Painter p(c, win16::gdi::Region::FromBox(0, 0, 7, 5));
  // With false the flood spreads over anything until it meets the given colour, here the X frame.
  p.Fill(p.FloodArea(2, 2, 'X', false), win16::gdi::Paint::Solid('o'), win16::R2_COPYPEN);
  EXPECT_EQ(c.Text(), Rows({"XXXXX..", "XoooX..", "XoooX..", "XoooX..", "XXXXX.."}));
  // With true it spreads only while pixels have the given colour, so it takes the two outer
  // columns and stops at the frame.
  p.Fill(p.FloodArea(6, 0, '.', true), win16::gdi::Paint::Solid('s'), win16::R2_COPYPEN);
  EXPECT_EQ(c.Text(), Rows({"XXXXXss", "XoooXss", "XoooXss", "XoooXss", "XXXXXss"}));
  EXPECT_TRUE(p.FloodArea(0, 0, 'X', false).IsEmpty());  // starts on the border
  EXPECT_TRUE(p.FloodArea(9, 0, '.', true).IsEmpty());   // outside the surface
}

}  // namespace
