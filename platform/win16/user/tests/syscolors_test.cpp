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
  EXPECT_EQ(GetSysColor(21), 0u);
  const INT which[] = {COLOR_BTNFACE, 99, COLOR_WINDOW};
  const COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6), PALETTERGB(7, 8, 9)};
  SetSysColors(3, which, values);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(7, 8, 9));  // flags are dropped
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
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
  SetSystemMetric(SM_CYSCREEN, 400);
  SetDialogBaseUnits(MAKELONG(6, 13));
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 400);
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13));
}

}  // namespace
