// Pointer styles and shared native cursors, the shown flag, and the pointer position.
#include "app/pointer.h"
#include "appprinters.h"
#include "eventfixture.h"

namespace {

class PointerTest : public EventTest {
 protected:
  // Whether the cursor handle is still alive: only a live one can be drawn.
  static bool Alive(uint16_t hCursor) {
    win16::HDC hDC = win16::CreateCompatibleDC(0);
    win16::HBITMAP hBitmap = win16::CreateCompatibleBitmap(hDC, 32, 32);
    win16::HGDIOBJ hOld = win16::SelectObject(hDC, hBitmap);
    bool bAlive = win16::DrawIcon(hDC, 0, 0, hCursor) != 0;
    win16::SelectObject(hDC, hOld);
    win16::DeleteObject(hBitmap);
    win16::DeleteDC(hDC);
    return bAlive;
  }
  // The system's show count, read without changing it.
  static int ShowCount() {
    int n = win16::ShowCursor(win16::TRUE) - 1;
    win16::ShowCursor(win16::FALSE);
    return n;
  }
};

TEST_F(PointerTest, StylesShareTheirRecordAndOtherValuesHaveNoCursor) {
  EXPECT_EQ(Pointer().GetHandle(), win16::LoadCursor(0, win16::IDC_ARROW));
  EXPECT_EQ(Pointer(POINTER_WAIT).GetHandle(), win16::LoadCursor(0, win16::IDC_WAIT));
  EXPECT_EQ(Pointer(POINTER_TEXT).GetHandle(), win16::LoadCursor(0, win16::IDC_IBEAM));
  EXPECT_NE(Pointer().GetHandle(), 0);
  EXPECT_EQ(Pointer(), Pointer(POINTER_ARROW));
  EXPECT_NE(Pointer(), Pointer(POINTER_WAIT));
  Pointer aOutside(52);
  EXPECT_EQ(aOutside.GetHandle(), 0);
  EXPECT_EQ(aOutside, Pointer(0xFFFF));
  Pointer aCopy;
  aCopy = aOutside;
  EXPECT_EQ(aCopy, aOutside);
  aCopy = aCopy;
  EXPECT_EQ(aCopy, Pointer(60));
}

TEST_F(PointerTest, OwnedCursorIsDestroyedWithTheLastShare) {
  win16::HCURSOR hOwn = win16::CopyCursor(0, win16::LoadCursor(0, win16::IDC_CROSS));
  ASSERT_NE(hOwn, 0);
  {
    Pointer aFirst = PointerFromHandle(hOwn, true);
    EXPECT_EQ(aFirst.GetHandle(), hOwn);
    {
      Pointer aSecond(aFirst);
      Pointer aThird;
      aThird = aSecond;
    }
    EXPECT_TRUE(Alive(hOwn));
  }
  EXPECT_FALSE(Alive(hOwn));

  // A cursor that is not owned stays, and compares equal by handle.
  win16::HCURSOR hArrow = win16::LoadCursor(0, win16::IDC_ARROW);
  { EXPECT_EQ(PointerFromHandle(hArrow, false), Pointer()); }
  EXPECT_TRUE(Alive(hArrow));
}

TEST_F(PointerTest, ShowAndHideChangeTheSystemCountOnce) {
  int nStart = ShowCount();
  Pointer::HidePointer();
  Pointer::HidePointer();
  EXPECT_FALSE(Pointer::IsPointerShown());
  EXPECT_EQ(ShowCount(), nStart - 1);
  Pointer::ShowPointer();
  Pointer::ShowPointer();
  EXPECT_TRUE(Pointer::IsPointerShown());
  EXPECT_EQ(ShowCount(), nStart);

  // The library end shows a pointer the library hid.
  Pointer::HidePointer();
  End();
  EXPECT_EQ(ShowCount(), nStart);
}

TEST_F(PointerTest, PositionInScreenPixels) {
  Pointer::SetPointerPosition(Point(120, 345));
  EXPECT_EQ(Pointer::GetPointerPosition(), Point(120, 345));
}

}  // namespace
