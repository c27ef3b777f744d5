/*
 * Checks the system colours, the desktop's painting and the system metrics against a freshly made
 * Machine. Each test builds its own Machine before any other call, since the calls name no
 * machine, and a colour or metric set in one test must not reach the next. Colours are read back
 * through GetSysColor, and the desktop through pixels of the screen DC. The tests that use the
 * [colors] section write it before they read a colour or a pixel, because it gives the starting
 * colours.
 */
#include <gtest/gtest.h>

#include "win16.h"

namespace {

using namespace win16;

TEST(SysColors, DefaultsAndChanges) {
  Machine m;
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  // Index 21 is one past COLOR_BTNHIGHLIGHT; an index out of range reads as 0.
  EXPECT_EQ(GetSysColor(21), 0u);
  // The bad index 99 stands in the middle to show that it is passed over without ending the loop:
  // COLOR_WINDOW after it still takes the third value.
  const INT which[] = {COLOR_BTNFACE, 99, COLOR_WINDOW};
  const COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6), PALETTERGB(7, 8, 9)};
  SetSysColors(3, which, values);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(7, 8, 9));  // flags are dropped
}

// The colours start as WIN.INI's [colors] gives them ("R G B"); a key that is missing or not
// three values from 0 to 255 keeps the default scheme's colour.
TEST(SysColors, TheColorsSectionOfWinIniSetsThemAtTheStart) {
  Machine m;
  WriteProfileString("colors", "Background", "0 128 128");
  // Extra spaces before, between and after the numbers do no harm.
  WriteProfileString("colors", "ButtonFace", " 200  201 202 ");
  WriteProfileString("colors", "Window", "255 255 256");
  WriteProfileString("colors", "Hilight", "1 2");
  WriteProfileString("colors", "WindowText", "1 2 3 4");
  EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(0, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(200, 201, 202));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(192, 192, 192));
}

// The desktop shows its colour where no window covers it: from the start, and where a window
// that goes away uncovers it.
TEST(SysColors, TheDesktopIsPaintedInTheBackgroundColour) {
  Machine m;
  WriteProfileString("colors", "Background", "0 128 128");
  HDC screen = GetDC(0);
  EXPECT_EQ(GetPixel(screen, 500, 400), RGB(0, 128, 128));
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
  wc.lpszClassName = "Red";
  RegisterClass(&wc);
  HWND w = CreateWindow("Red", nullptr, WS_POPUP | WS_VISIBLE, 10, 10, 20, 20, 0, 0, 0, nullptr);
  UpdateWindow(w);
  EXPECT_EQ(GetPixel(screen, 15, 15), RGB(255, 0, 0));
  DestroyWindow(w);
  // No message is pumped after DestroyWindow, so the desktop's colour must come back without one.
  EXPECT_EQ(GetPixel(screen, 15, 15), RGB(0, 128, 128));
  EXPECT_EQ(GetPixel(screen, 40, 40), RGB(0, 128, 128));
  ReleaseDC(0, screen);
  DeleteObject(wc.hbrBackground);
}

TEST(SysColors, MetricsFollowTheMachineScreen) {
  MachineConfig config;
  config.screenWidth = 640;
  config.screenHeight = 480;
  Machine m(config);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CMETRICS), 0);
  // The low word is the width of the base unit, the high word its height.
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
  SetSystemMetric(SM_CYSCREEN, 400);
  SetDialogBaseUnits(MAKELONG(6, 13));
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 400);
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13));
}

}  // namespace
