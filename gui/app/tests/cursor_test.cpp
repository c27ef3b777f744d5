// The system caret made from the focus window's cursor and kept in step with it.
#include "app/cursor.h"
#include "eventfixture.h"
#include "pixelmask.h"

namespace {

// The focus window as the window layer would report it, at a scale of nScale pixels per
// logical unit.
struct FakeFocus {
  win16::HWND hWnd = 0;
  // Null stands for a focus window without a cursor.
  const Cursor* pCursor = nullptr;
  bool bOwnCaret = false;
  int32_t nScale = 1;
};
// The query is a plain function without an argument for its state, so the tests steer its answers
// through this one object. SetUp resets it before each test.
FakeFocus aFocus;

// Returns false when no window has the focus. Without a cursor it still reports the window but
// leaves the position and size as they came.
bool QueryFake(FocusCaret& r) {
  if (!aFocus.hWnd) return false;
  r.hWnd = aFocus.hWnd;
  r.pCursor = aFocus.pCursor;
  r.bOwnCaret = aFocus.bOwnCaret;
  if (const Cursor* p = aFocus.pCursor) {
    // The caret works in pixels and the cursor in logical units, so position, size and slant are
    // all scaled here.
    r.nX = p->GetPosition().X() * aFocus.nScale;
    r.nY = p->GetPosition().Y() * aFocus.nScale;
    r.nWidth = p->GetSize().Width() * aFocus.nScale;
    r.nHeight = p->GetSize().Height() * aFocus.nScale;
    r.nSlant = p->GetSlant() * aFocus.nScale;
  }
  return true;
}

class CursorTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    aFocus = FakeFocus{};
    aFocus.hWnd = MakeTestWindow();
    SetFocusCaretQuery(&QueryFake);
    // Counted after the window exists, so a later difference comes from the caret's own bitmap.
    aBaseline = win16::GetGdiCensus();
  }
  void TearDown() override {
    SetFocusCaretQuery(nullptr);
    EventTest::TearDown();
  }
  // The caret bitmap as rows of '#' (white) and '.' (black).
  static std::string Mask(win16::HBITMAP hBitmap, int nWidth, int nHeight) {
    // A bitmap has to be selected into a device context to be read. The old one is selected back
    // before the context is deleted, which releases the caret's bitmap again.
    const win16::HDC hDC = win16::CreateCompatibleDC(0);
    const win16::HGDIOBJ hOld = win16::SelectObject(hDC, hBitmap);
    const std::string a = JoinRows(PixelMask(hDC, nWidth, nHeight, WhiteAsHash));
    win16::SelectObject(hDC, hOld);
    win16::DeleteDC(hDC);
    return a;
  }
  win16::GdiCensus aBaseline;
};

TEST_F(CursorTest, UnslantedCursorGivesASolidCaretInPixels) {
  aFocus.nScale = 2;
  Cursor aCursor;
  aFocus.pCursor = &aCursor;
  aCursor.SetSize(Size(3, 10));
  aCursor.SetPosition(Point(4, 5));
  aCursor.Show();
  win16::CaretView v = win16::GetCaretView();
  EXPECT_EQ(v.hwnd, aFocus.hWnd);
  // No bitmap means a solid caret. At scale 2 the size 3 x 10 becomes 6 x 20 and the position (4,
  // 5) becomes (8, 10).
  EXPECT_EQ(v.bitmap, 0);
  EXPECT_EQ(v.width, 6);
  EXPECT_EQ(v.height, 20);
  EXPECT_EQ(v.pos.x, 8);
  EXPECT_EQ(v.pos.y, 10);
  EXPECT_TRUE(v.shown);
  aCursor.SetPosition(Point(7, 1));
  EXPECT_EQ(win16::GetCaretView().pos.x, 14);
  EXPECT_EQ(win16::GetCaretView().pos.y, 2);
  aCursor.Hide();
  EXPECT_FALSE(win16::GetCaretView().shown);
  aCursor.Show();
  EXPECT_TRUE(win16::GetCaretView().shown);
}

TEST_F(CursorTest, InvisibleCursorGetsNoCaretUntilShown) {
  Cursor aCursor;
  aCursor.SetSize(Size(1, 8));
  aFocus.pCursor = &aCursor;
  CreateSystemCaret();  // the window gains the focus
  EXPECT_EQ(win16::GetCaretView().hwnd, 0);
  aCursor.Show();
  EXPECT_EQ(win16::GetCaretView().hwnd, aFocus.hWnd);
  EXPECT_EQ(win16::GetCaretView().height, 8);

  // Native edits keep their own caret.
  aFocus.bOwnCaret = true;
  CreateSystemCaret();
  EXPECT_EQ(win16::GetCaretView().hwnd, 0);
}

TEST_F(CursorTest, UnchangedSizeDoesNotRemakeTheCaret) {
  Cursor aCursor;
  aFocus.pCursor = &aCursor;
  aCursor.SetSize(Size(2, 9));
  aCursor.Show();
  win16::HideCaret(aFocus.hWnd);  // a remade caret would be shown again
  aCursor.SetSize(Size(2, 9));
  aCursor.SetSlant(0);
  // Copying and assigning equal values must count as no change either, and a slant of 0 is what
  // the cursor already had.
  Cursor aSame(aCursor);
  aCursor = aSame;
  EXPECT_FALSE(win16::GetCaretView().shown);
  aCursor.SetSize(Size(3, 9));
  EXPECT_TRUE(win16::GetCaretView().shown);
  EXPECT_EQ(win16::GetCaretView().width, 3);
}

TEST_F(CursorTest, CursorOfAnotherWindowLeavesTheCaretAlone) {
  Cursor aFocusCursor, aOther;
  aFocus.pCursor = &aFocusCursor;
  aFocusCursor.SetSize(Size(2, 9));
  aFocusCursor.Show();
  aOther.SetSize(Size(5, 5));
  aOther.SetPosition(Point(30, 30));
  aOther.Show();
  aOther.Hide();
  EXPECT_EQ(win16::GetCaretView().width, 2);
  // Would be 30 had the other cursor moved the caret; its Hide() must not hide it either.
  EXPECT_EQ(win16::GetCaretView().pos.x, 0);
  EXPECT_TRUE(win16::GetCaretView().shown);
}

TEST_F(CursorTest, SlantedCaretsAreParallelogramsInAMonochromeBitmap) {
  for (int32_t nSlant : {3, -3}) {
    Cursor aCursor;
    aFocus.pCursor = &aCursor;
    aCursor.SetSize(Size(2, 4));
    aCursor.SetSlant(nSlant);
    aCursor.Show();
    win16::CaretView v = win16::GetCaretView();
    ASSERT_NE(v.bitmap, 0);
    // The slant widens the bitmap by its amount, whatever its sign: 2 + 3 = 5.
    EXPECT_EQ(v.width, 5);
    EXPECT_EQ(v.height, 4);
    win16::BITMAP aInfo;
    win16::GetObject(v.bitmap, sizeof aInfo, &aInfo);
    EXPECT_EQ(aInfo.bmBitsPixel, 1);
    EXPECT_EQ(aInfo.bmWidth, 5);
    std::string aMask = Mask(v.bitmap, 5, 4);
    // A row takes 6 characters, 5 pixels and the line break, so (2, 2) is at 2 * 6 + 2 = 14.
    auto At = [&](int x, int y) { return aMask[static_cast<size_t>(y * 6 + x)]; };
    // The slanted side runs from the top right to the bottom left for a positive slant.
    if (nSlant > 0) {
      EXPECT_EQ(At(0, 0), '.') << aMask;
      EXPECT_EQ(At(3, 0), '#') << aMask;
      EXPECT_EQ(At(4, 3), '.') << aMask;
    } else {
      EXPECT_EQ(At(0, 0), '#') << aMask;
      EXPECT_EQ(At(4, 0), '.') << aMask;
      EXPECT_EQ(At(0, 3), '.') << aMask;
    }
    EXPECT_EQ(At(2, 2), '#') << aMask;
    aFocus.pCursor = nullptr;
    // The caret holds its bitmap until it is destroyed, so it has to go before the count can match
    // the baseline.
    DestroySystemCaret();
    EXPECT_EQ(win16::GetGdiCensus(), aBaseline);
  }
}

TEST_F(CursorTest, DestroyingTheFocusCursorTakesTheCaretAndItsBitmap) {
  {
    Cursor aCursor;
    aFocus.pCursor = &aCursor;
    aCursor.SetSize(Size(2, 4));
    aCursor.SetSlant(1);
    aCursor.Show();
    EXPECT_NE(win16::GetCaretView().bitmap, 0);
  }
  // aFocus still points to the cursor when its destructor runs, so the cursor counts as the focus
  // window's and takes the caret with it.
  EXPECT_EQ(win16::GetCaretView().hwnd, 0);
  EXPECT_EQ(win16::GetGdiCensus(), aBaseline);
  EXPECT_EQ(Global().bCaretExists, 0);
}

}  // namespace
