// Invalidation and the WM_PAINT that follows it.
#include "msgseq.h"

namespace {

using namespace seq;

// The main window is of class "SeqParent", so what it receives carries the parent flag in the
// tables below; messages without that flag belong to a child.
class PaintSeq : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    main_ =
        CreateWindow("SeqParent", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, 0, 0, 0, nullptr);
    // Takes the messages of creation and the first paint out of the way, so each test begins with
    // a valid window and an empty log.
    Pump();
    Clear();
  }
  HWND main_ = 0;
};

TEST_F(PaintSeq, InvalidRectsGrowTheUpdateAreaUntilPainted) {
  RECT a{10, 10, 20, 20};
  RECT b{30, 5, 40, 50};
  InvalidateRect(main_, &a, FALSE);
  InvalidateRect(main_, &b, TRUE);
  RECT u;
  // The update rectangle is the box around both: left and top are the smaller of 10 and 30 and of
  // 10 and 5, right and bottom the larger of 20 and 40 and of 20 and 50.
  EXPECT_TRUE(GetUpdateRect(main_, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.top, 5);
  EXPECT_EQ(u.right, 40);
  EXPECT_EQ(u.bottom, 50);
  Pump();
  // DefWindowProc paints: BeginPaint erases, as one of the rectangles asked.
  EXPECT_TRUE(Check({{WM_PAINT, posted | parent}, {WM_ERASEBKGND, sent | parent | defwinproc}}));
  EXPECT_FALSE(GetUpdateRect(main_, &u, FALSE));
}

TEST_F(PaintSeq, ValidatedAreaNeedsNoPaint) {
  RECT a{0, 0, 50, 50};
  InvalidateRect(main_, &a, TRUE);
  ValidateRect(main_, &a);
  Pump();
  EXPECT_TRUE(Check({}));
}

TEST_F(PaintSeq, InvalidAreaOutsideTheClientIsDropped) {
  // The client area is 100 by 80, so this rectangle lies wholly outside it.
  RECT a{200, 200, 300, 300};
  InvalidateRect(main_, &a, TRUE);
  RECT u;
  EXPECT_FALSE(GetUpdateRect(main_, &u, FALSE));
}

TEST_F(PaintSeq, UpdateWindowPaintsParentThenChildAtOnce) {
  HWND child = CreateWindow("SeqChild", nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, main_, 1, 0,
                            nullptr);
  Pump();
  Clear();
  InvalidateRect(main_, nullptr, TRUE);  // no WS_CLIPCHILDREN: the child is painted again too
  // Paints without the queue, hence sent and not posted. The Pump below shows that no second
  // WM_PAINT is left waiting.
  UpdateWindow(main_);
  EXPECT_TRUE(Check({
      {WM_PAINT, sent | parent},
      {WM_ERASEBKGND, sent | parent | defwinproc},
      {WM_PAINT, sent},
      {WM_ERASEBKGND, sent | defwinproc},
  }));
  Pump();
  EXPECT_TRUE(Check({}));
  (void)child;
}

TEST_F(PaintSeq, GetUpdateRectWithEraseSendsEraseBackground) {
  RECT a{0, 0, 10, 10};
  InvalidateRect(main_, &a, TRUE);
  RECT u;
  // The erase is sent straight from this call, outside any window procedure, so it lacks the
  // defwinproc flag.
  EXPECT_TRUE(GetUpdateRect(main_, &u, TRUE));
  EXPECT_TRUE(Check({{WM_ERASEBKGND, sent | parent}}));
  EXPECT_TRUE(GetUpdateRect(main_, &u, TRUE));  // erased once only
  EXPECT_TRUE(Check({}));
}

TEST_F(PaintSeq, PaintComesAfterPostedInputAndBeforeTimers) {
  SetTimer(main_, 1, 10, nullptr);
  // The 10 ms timer is already due before the rectangle is invalidated and the message posted, yet
  // it must come out last.
  machine_.Advance(20);
  RECT a{0, 0, 10, 10};
  InvalidateRect(main_, &a, FALSE);
  PostMessage(main_, WM_USER, 1, 2);
  Pump();
  EXPECT_TRUE(Check({
      {WM_USER, posted | parent | wparam | lparam, 1, 2},
      {WM_PAINT, posted | parent},
      {WM_TIMER, posted | parent | wparam, 1},
  }));
}

// While redraw is off an invalidation is dropped, not saved up, so the test invalidates again
// after switching it on.
TEST_F(PaintSeq, RedrawOffKeepsTheWindowValid) {
  SendMessage(main_, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(main_, nullptr, TRUE);
  RECT u;
  EXPECT_FALSE(GetUpdateRect(main_, &u, FALSE));
  SendMessage(main_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(main_, nullptr, TRUE);
  EXPECT_TRUE(GetUpdateRect(main_, &u, FALSE));
}

}  // namespace

namespace {

using namespace seq;

class RegionPaint : public SeqTest {};

TEST_F(RegionPaint, UpdateRegionInAndOut) {
  HWND hwnd =
      CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  Pump();
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(20, 20, 30, 30);
  // The two squares do not touch, so their union cannot be one rectangle and is reported as
  // COMPLEXREGION.
  CombineRgn(a, a, b, RGN_OR);
  InvalidateRgn(hwnd, a, FALSE);
  // GetUpdateRgn fills a region that must already exist; an empty one will do.
  HRGN got = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(hwnd, got, FALSE), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(got, a));
  // Validating the second square leaves only the first, a plain rectangle whose right edge is 10.
  ValidateRgn(hwnd, b);
  EXPECT_EQ(GetUpdateRgn(hwnd, got, FALSE), SIMPLEREGION);
  RECT box;
  GetRgnBox(got, &box);
  EXPECT_EQ(box.right, 10);
  // Region 0 validates the whole window, but as the destination of GetUpdateRgn it is an error.
  ValidateRgn(hwnd, 0);
  EXPECT_EQ(GetUpdateRgn(hwnd, got, FALSE), NULLREGION);
  EXPECT_EQ(GetUpdateRgn(hwnd, 0, FALSE), ERROR);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(got);
}

}  // namespace
