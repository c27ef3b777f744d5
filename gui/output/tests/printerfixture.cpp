/*
 * Draws test pages and checks them again by their pixels, so that a printed page reveals its own
 * number. DrawPages wraps each DrawPage in StartPage and EndPage, and ExpectPage probes what came
 * out. Drawing and checking both take the place of a bar from BarLeft and must keep the same width
 * of 30 pixels.
 */
#include "printerfixture.h"

#include "foundation/brush.h"
#include "foundation/pen.h"

namespace printtest {

void DrawPage(Printer& rPrinter, int n) {
  rPrinter.SetPen(Pen(PEN_NULL));
  rPrinter.SetFillBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
  const int32_t nHeight = rPrinter.GetOutputSizePixel().Height();
  // Right and bottom edges belong to the rectangle: bar 2 covers columns 80 to 109.
  rPrinter.DrawRect(Rectangle(BarLeft(n), 0, BarLeft(n) + 29, nHeight - 1));
}

bool DrawPages(Printer& rPrinter, int nFirst, int nLast) {
  for (int n = nFirst; n <= nLast; ++n) {
    if (!rPrinter.StartPage()) return false;
    DrawPage(rPrinter, n);
    if (!rPrinter.EndPage()) return false;
  }
  return true;
}

void ExpectPage(const win16::printing::PrintedPage& rPage, int n) {
  const win16::COLORREF kBlack = win16::RGB(0, 0, 0);
  const win16::COLORREF kWhite = win16::RGB(255, 255, 255);
  for (int m = 1; m <= 4; ++m) {
    const win16::COLORREF c = m == n ? kBlack : kWhite;
    const int32_t x = BarLeft(m) + 15;
    // Top, middle and bottom: with bands, each lies in another one.
    EXPECT_EQ(rPage.Pixel(x, 0), c) << "page " << rPage.number << ", bar " << m;
    EXPECT_EQ(rPage.Pixel(x, rPage.height / 2), c) << "page " << rPage.number << ", bar " << m;
    EXPECT_EQ(rPage.Pixel(x, rPage.height - 1), c) << "page " << rPage.number << ", bar " << m;
  }
  // One pixel beside each edge, 79 and 110 for bar 2, must be white.
  EXPECT_EQ(rPage.Pixel(BarLeft(n) - 1, 5), kWhite);
  EXPECT_EQ(rPage.Pixel(BarLeft(n) + 30, 5), kWhite);
}

}  // namespace printtest
