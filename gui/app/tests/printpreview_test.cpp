// The print preview: a queued page of the window's printer part painted into the window,
// scaled to fit, placed at the printable area, in greys for a black-and-white printer; checked
// by the screen's pixels.
#include <cmath>

#include "app/printpreviewwindow.h"
#include "foundation/brush.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

// Page n fills half of the printable area: page 1 the left half, page 2 the right one, in the
// colour asked for.
struct PageDrawer {
  int nRendered = 0;
  Color aColor{COL_BLACK};
  int32_t Render(PrintPreviewWindow* pWindow) {
    ++nRendered;
    Printer& rPrinter = *pWindow;
    // As programs draw on printers: in a unit of length, here tenths of a millimetre.
    rPrinter.SetMapMode(MapMode(MAP_10TH_MM));
    const Size aArea = rPrinter.PixelToLogic(rPrinter.GetOutputSizePixel());
    const int32_t nLeft = pWindow->GetRenderPage() == 1 ? 0 : aArea.Width() / 2;
    rPrinter.SetPen(Pen(PEN_NULL));
    rPrinter.SetFillBrush(Brush(aColor, BRUSH_SOLID));
    rPrinter.DrawRect(Rectangle(nLeft, 0, nLeft + aArea.Width() / 2 - 1, aArea.Height() - 1));
    return 0;
  }
};

class PreviewTest : public WindowTest {
 protected:
  explicit PreviewTest(bool bPrinters = true) {
    if (bPrinters) win16::printing::InstallFakePrinters(Machine());
  }
  static win16::COLORREF ScreenAt(int32_t x, int32_t y) {
    const win16::HDC hScreen = win16::GetDC(0);
    const win16::COLORREF c =
        win16::GetPixel(hScreen, static_cast<win16::INT>(x), static_cast<win16::INT>(y));
    win16::ReleaseDC(0, hScreen);
    return c;
  }
  // Where a point of the printable area lands on the screen with the fit scale: the paper's
  // corner at the window's, printer pixels shrunk by the scale at the screen's resolution.
  static Point OnScreen(PrintPreviewWindow& rWin, const Point& rOrigin, double x, double y) {
    Printer& rPrinter = rWin;
    const Size aPaper = rPrinter.PixelToLogic(rPrinter.GetPaperSizePixel(), MapMode(MAP_10TH_MM));
    const Size aWin =
        rWin.Window::PixelToLogic(rWin.Window::GetOutputSizePixel(), MapMode(MAP_10TH_MM));
    const double s =
        std::min(double(aWin.Width()) / aPaper.Width(), double(aWin.Height()) / aPaper.Height());
    const double k = s * 96.0 / rPrinter.GetResolution().nX;
    return Point(rOrigin.X() + static_cast<int32_t>((rPrinter.GetPageOffsetPixel().X() + x) * k),
                 rOrigin.Y() + static_cast<int32_t>((rPrinter.GetPageOffsetPixel().Y() + y) * k));
  }
};

// A preview filling a 200 x 280 window at (100, 100) of the screen, its pages drawn by the
// drawer in the colour given, shown and painted.
struct ShownPreview {
  ShownPreview(CallLog& rLog, const Color& rColor) : aRoot(rLog, 0), aPreview(&aRoot, 0) {
    aRoot.SetPositionAndSize(Point(100, 100), Size(200, 280));
    aRoot.Show();
    aDrawer.aColor = rColor;
    aPreview.SetRenderPageHdl(Link::Create<&PageDrawer::Render>(&aDrawer));
    aPreview.SetPositionAndSize(Point(0, 0), Size(200, 280));
    aPreview.Show();
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) win16::DispatchMessage(&aMsg);
  }
  RootWindow aRoot;
  PrintPreviewWindow aPreview;
  PageDrawer aDrawer;
};

class NoPrinterPreviewTest : public PreviewTest {
 protected:
  NoPrinterPreviewTest() : PreviewTest(false) {}
};

TEST_F(PreviewTest, ShowsPageTwoOfTheQueuedJobScaledToTheWindow) {
  ShownPreview aShown(aLog, Color(COL_BLACK));
  PrintPreviewWindow& aPreview = aShown.aPreview;
  PageDrawer& aDrawer = aShown.aDrawer;
  // The first paint asks for page 1; then page 2 is shown.
  aPreview.ShowPage(2);
  Pump();
  EXPECT_EQ(aDrawer.nRendered, 2);
  ASSERT_NE(aPreview.GetShownPage(), nullptr);
  EXPECT_EQ(aPreview.GetShownPage()->nPage, 2);
  const Printer& rPrinter = aPreview;
  const Size aArea = rPrinter.GetOutputSizePixel();
  const Point aRight =
      OnScreen(aPreview, Point(100, 100), aArea.Width() * 0.75, aArea.Height() / 2.0);
  const Point aLeft =
      OnScreen(aPreview, Point(100, 100), aArea.Width() * 0.25, aArea.Height() / 2.0);
  const Point aBottom =
      OnScreen(aPreview, Point(100, 100), aArea.Width() * 0.75, aArea.Height() - 3.0);
  EXPECT_EQ(ScreenAt(aRight.X(), aRight.Y()), win16::RGB(0, 0, 0));
  EXPECT_EQ(ScreenAt(aBottom.X(), aBottom.Y()), win16::RGB(0, 0, 0));
  EXPECT_NE(ScreenAt(aLeft.X(), aLeft.Y()), win16::RGB(0, 0, 0));
  // Below the printable area nothing is drawn.
  const Point aBelow =
      OnScreen(aPreview, Point(100, 100), aArea.Width() * 0.75, aArea.Height() + 4.0);
  EXPECT_NE(ScreenAt(aBelow.X(), aBelow.Y()), win16::RGB(0, 0, 0));

  // With one page kept, page 1 takes page 2's place.
  aPreview.ShowPage(1);
  Pump();
  EXPECT_EQ(aPreview.GetQueuedCount(), 1u);
  EXPECT_EQ(aPreview.GetQueuedPage(0)->nPage, 1);
  EXPECT_EQ(ScreenAt(aLeft.X(), aLeft.Y()), win16::RGB(0, 0, 0));
  EXPECT_NE(ScreenAt(aRight.X(), aRight.Y()), win16::RGB(0, 0, 0));
  // Showing a queued page again renders nothing anew.
  aPreview.ShowPage(1);
  EXPECT_EQ(aDrawer.nRendered, 3);

  // Page 0 shows nothing.
  aPreview.ShowPage(0);
  aPreview.Invalidate();
  Pump();
  EXPECT_EQ(aDrawer.nRendered, 3);
  EXPECT_NE(ScreenAt(aLeft.X(), aLeft.Y()), win16::RGB(0, 0, 0));
}

TEST_F(PreviewTest, ABlackAndWhitePrinterShowsColoursAsGreys) {
  ShownPreview aShown(aLog, Color(COL_LIGHTRED));
  PrintPreviewWindow& aPreview = aShown.aPreview;
  Printer& rPrinter = aPreview;
  ASSERT_LE(rPrinter.GetColorCount(), 2u);
  const Size aArea = rPrinter.GetOutputSizePixel();
  const Point aLeft =
      OnScreen(aPreview, Point(100, 100), aArea.Width() * 0.25, aArea.Height() / 2.0);
  // Pure red: 30 % of its red, on every component.
  const auto nGrey = static_cast<win16::BYTE>((Color(COL_LIGHTRED).GetRed() * 30u / 100u) >> 8);
  EXPECT_EQ(ScreenAt(aLeft.X(), aLeft.Y()), win16::RGB(nGrey, nGrey, nGrey));
}

TEST_F(NoPrinterPreviewTest, WithoutAPrinterNothingIsPaintedAndNothingAskedAgain) {
  ShownPreview aShown(aLog, Color(COL_BLACK));
  PrintPreviewWindow& aPreview = aShown.aPreview;
  PageDrawer& aDrawer = aShown.aDrawer;
  EXPECT_EQ(aDrawer.nRendered, 0);
  EXPECT_EQ(aPreview.GetShownPage(), nullptr);
  EXPECT_EQ(ScreenAt(150, 200) == win16::RGB(0, 0, 0), false);
}

}  // namespace
