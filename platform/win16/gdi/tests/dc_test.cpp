/*
 * Exercises device contexts through the GDI calls themselves: the stack of saved states, the
 * setters that answer the old value, and the capabilities a DC reports. Much of the state is read
 * back through return values, since SelectObject and the setters hand over what they replace. The
 * screen figures come from the machine behind the fixture: 24 bits a pixel under GdiTest, 8 under
 * PaletteScreenTest.
 */
#include "gdifixture.h"

namespace {

using namespace win16;

using DcTest = GdiTest;

TEST_F(DcTest, SaveAndRestoreByIdAndRelative) {
  HDC dc = CreateCompatibleDC(0);
  SetBkColor(dc, RGB(1, 0, 0));
  EXPECT_EQ(SaveDC(dc), 1);
  SetBkColor(dc, RGB(2, 0, 0));
  // The pen changes after the first save, so getting the black pen back later shows that a level
  // keeps selected objects as well as colours.
  SelectObject(dc, GetStockObject(NULL_PEN));
  EXPECT_EQ(SaveDC(dc), 2);
  SetBkColor(dc, RGB(3, 0, 0));
  EXPECT_EQ(SaveDC(dc), 3);
  SetBkMode(dc, TRANSPARENT);

  EXPECT_TRUE(RestoreDC(dc, -1));  // the newest: 3
  EXPECT_EQ(GetBkColor(dc), RGB(3, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_TRUE(RestoreDC(dc, 1));  // drops 2 as well
  EXPECT_EQ(GetBkColor(dc), RGB(1, 0, 0));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
  // Restoring level 1 used it up along with 2, so the stack is empty and neither 1 nor -1 names a
  // level.
  EXPECT_FALSE(RestoreDC(dc, 1));
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 0));
  DeleteDC(dc);
}

TEST_F(DcTest, RestoreDcReselectsTheSavedBitmap) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP a = CreateBitmap(2, 2, 1, 1, nullptr);
  HBITMAP b = CreateBitmap(2, 2, 1, 1, nullptr);
  HBITMAP initial = SelectObject(dc, a);
  SaveDC(dc);
  SelectObject(dc, b);
  RestoreDC(dc, -1);
  EXPECT_TRUE(DeleteObject(b));   // no longer selected
  EXPECT_FALSE(DeleteObject(a));  // selected again
  // DeleteObject refuses a selected bitmap, so the initial one has to go back before a can be
  // deleted.
  SelectObject(dc, initial);
  DeleteObject(a);
  DeleteDC(dc);
}

TEST_F(DcTest, AttributeSettersAnswerThePreviousValue) {
  HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, 3), 0);
  EXPECT_EQ(SetROP2(dc, 7), 13);
  // Raster operations run from 1 to 16, so 17 is the first one too high; the refusal answers 0,
  // which is no valid mode.
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(SetStretchBltMode(dc, 4), 0);
  EXPECT_EQ(SetBrushOrg(dc, 3, 4), 0u);
  EXPECT_EQ(GetBrushOrg(dc), MAKELONG(3, 4));
  // 0 would be black, a real colour, so a bad handle is answered with CLR_INVALID instead.
  EXPECT_EQ(SetBkColor(0x7777, 0), CLR_INVALID);
  DeleteDC(dc);
}

TEST_F(DcTest, DisplayDriverOnlyAndCapsFromTheMachine) {
  HDC screen = CreateDC("display", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, 0);
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(ic, 0);
  EXPECT_EQ(CreateDC("NOSUCH", nullptr, nullptr, nullptr), 0);
  struct Cap {
    INT index;
    INT value;
  };
  // The sizes in millimetres follow from pixels and resolution: 1024 * 25.4 / 96 is 270.9, given
  // as 271, and 768 gives 203. ASPECTXY is the diagonal of 36 by 36, 50.9 rounded to 51.
  for (Cap c : std::initializer_list<Cap>{{HORZRES, 1024},
                                          {VERTRES, 768},
                                          {LOGPIXELSX, 96},
                                          {LOGPIXELSY, 96},
                                          {BITSPIXEL, 24},
                                          {PLANES, 1},
                                          {TECHNOLOGY, DT_RASDISPLAY},
                                          {HORZSIZE, 271},
                                          {VERTSIZE, 203},
                                          {SIZEPALETTE, 0},
                                          {NUMRESERVED, 0},
                                          {COLORRES, 24},
                                          {ASPECTX, 36},
                                          {ASPECTY, 36},
                                          {ASPECTXY, 51},
                                          {NUMCOLORS, -1}}) {
    EXPECT_EQ(GetDeviceCaps(screen, c.index), c.value) << c.index;
    EXPECT_EQ(GetDeviceCaps(ic, c.index), c.value) << c.index;
  }
  EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_NE(GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHDIB, 0);
  DeleteDC(ic);
  DeleteDC(screen);
}

using PaletteScreenCaps = PaletteScreenTest;

TEST_F(PaletteScreenCaps, AnEightBitScreenHasThePalette) {
  HDC dc = CreateCompatibleDC(0);
  // A memory DC starts with a mono bitmap, yet it reports the depth of the screen it is compatible
  // with.
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), 20);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);
  EXPECT_EQ(GetDeviceCaps(dc, COLORRES), 18);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
  EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  DeleteDC(dc);
}

}  // namespace
