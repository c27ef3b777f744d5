// What windows leave on the screen: backgrounds, borders and captions, clipped to the visible
// part of each window. Masks: one letter per pixel, from a legend of colours.
#include <algorithm>
#include <map>

#include "msgseq.h"
#include "screenmask.h"

namespace {

using namespace seq;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

class ScreenTest : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    // Distinct system colours, so that each part of a window can be told apart.
    INT which[] = {COLOR_WINDOWFRAME, COLOR_WINDOW, COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION};
    // Pairs with the array above by index: the frame is red, the window white, the active caption
    // blue and the inactive one green. Blue and green also serve as brushes for Make, whose
    // windows here have no caption, so the two uses never meet in one mask.
    COLORREF colors[] = {kRed, RGB(255, 255, 255), kBlue, kGreen};
    SetSysColors(4, which, colors);
  }
  // Registers a new class for each window, since the background brush belongs to the class; the
  // name must therefore not repeat within a test. The result is a visible window that
  // DefWindowProc erases in that brush.
  HWND Make(const char* cls, COLORREF brush, DWORD style, INT x, INT y, INT w, INT h,
            HWND parent = 0) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = CreateSolidBrush(brush);
    wc.lpszClassName = cls;
    RegisterClass(&wc);
    // For a child window the menu argument is its id, so a child gets 1 and a top-level window
    // gets no menu.
    return CreateWindow(cls, nullptr, style | WS_VISIBLE, x, y, w, h, parent, parent != 0 ? 1 : 0,
                        0, nullptr);
  }
};

TEST_F(ScreenTest, BorderAndSystemColourBackground) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  // A system colour as a class background is its index plus one, which keeps index 0 apart from a
  // null brush. SetUp made this colour white.
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszClassName = "Bordered";
  RegisterClass(&wc);
  CreateWindow("Bordered", nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 8, 5, 0, 0, 0,
               nullptr);
  // The capture starts one pixel up and left of the window and is two larger each way, so the ring
  // of dots shows that nothing was painted outside. No Pump comes first: the window must be on the
  // screen once CreateWindow returns.
  EXPECT_EQ(Screen(9, 9, 10, 7, {{kRed, 'F'}, {RGB(255, 255, 255), 'W'}}),
            (std::vector<std::string>{
                "..........",
                ".FFFFFFFF.",
                ".FWWWWWWF.",
                ".FWWWWWWF.",
                ".FWWWWWWF.",
                ".FFFFFFFF.",
                "..........",
            }));
}

TEST_F(ScreenTest, LowerWindowPaintsOnlyWhereItShows) {
  HWND a = Make("A", kGreen, WS_POPUP, 0, 0, 6, 4);
  Make("B", kBlue, WS_POPUP, 3, 1, 6, 4);
  // All of A is made invalid, including x 3 to 5 of rows 1 to 3, which lie under B. The repaint
  // must leave those pixels blue.
  InvalidateRect(a, nullptr, TRUE);
  UpdateWindow(a);
  EXPECT_EQ(Screen(0, 0, 10, 6, {{kGreen, 'A'}, {kBlue, 'B'}}), (std::vector<std::string>{
                                                                    "AAAAAA....",
                                                                    "AAABBBBBB.",
                                                                    "AAABBBBBB.",
                                                                    "AAABBBBBB.",
                                                                    "...BBBBBB.",
                                                                    "..........",
                                                                }));
}

TEST_F(ScreenTest, HidingAWindowUncoversTheOneBeneath) {
  Make("A", kGreen, WS_POPUP, 0, 0, 6, 4);
  HWND b = Make("B", kBlue, WS_POPUP, 3, 1, 6, 4);
  // B has to be painted before it is hidden, or there would be nothing to uncover; the second Pump
  // then delivers the paint that the hiding causes in A.
  Pump();
  ShowWindow(b, SW_HIDE);
  Pump();
  // What lies beside the window beneath is desktop again.
  EXPECT_EQ(Screen(0, 0, 7, 4, {{kGreen, 'A'}, {kBlue, 'B'}}), (std::vector<std::string>{
                                                                   "AAAAAA.",
                                                                   "AAAAAA.",
                                                                   "AAAAAA.",
                                                                   "AAAAAA.",
                                                               }));
}

TEST_F(ScreenTest, ClipChildrenKeepsTheParentOffItsChildren) {
  // Each pass needs its own class names, because Make registers a class on every call. DWORD{0}
  // gives both list elements one type.
  for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
    HWND parent = Make(clip ? "P2" : "P1", kGreen, WS_POPUP | clip, 0, 0, 6, 3);
    HWND child = Make(clip ? "C2" : "C1", kBlue, WS_CHILD, 2, 1, 2, 1, parent);
    Pump();
    // Draw over the child through the parent's DC; a clipping parent cannot.
    HDC hdc = GetDC(parent);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(hdc, red);
    // The fill covers the whole parent, child included. The child is the two pixels at x 2 and 3
    // of row 1, so only that row of the mask depends on the clipping: RRCCRR with it, RRRRRR
    // without.
    PatBlt(hdc, 0, 0, 6, 3, PATCOPY);
    // The brush must be out of the DC before it is deleted; the other tests that draw with a brush
    // keep the same order.
    SelectObject(hdc, old);
    DeleteObject(red);
    ReleaseDC(parent, hdc);
    EXPECT_EQ(Screen(0, 0, 6, 3, {{kRed, 'R'}, {kBlue, 'C'}}),
              (std::vector<std::string>{"RRRRRR", clip ? "RRCCRR" : "RRRRRR", "RRRRRR"}))
        << (clip ? "WS_CLIPCHILDREN" : "no clip");
    // Takes the child with it, so the next pass starts without either window.
    DestroyWindow(parent);
    (void)child;
  }
}

TEST_F(ScreenTest, CaptionShowsTheActiveState) {
  HWND one = CreateWindow("SeqWindow", nullptr, WS_OVERLAPPED | WS_CAPTION | WS_BORDER, 0, 0, 60,
                          40, 0, 0, 0, nullptr);
  ShowWindow(one, SW_SHOW);
  Pump();
  std::map<COLORREF, char> legend{{kBlue, 'A'}, {kGreen, 'I'}, {kRed, 'F'}};
  // Border, caption rows, then the line under the caption.
  EXPECT_EQ(Screen(0, 0, 4, 21, legend)[0], "FFFF");
  EXPECT_EQ(Screen(1, 10, 1, 1, legend)[0], "A");
  EXPECT_EQ(Screen(1, 19, 1, 1, legend)[0], "F");
  // Placed at x 100, clear of the first window's 0 to 59, so both captions can be read after the
  // activation moves. Showing it is what turns the first caption inactive.
  HWND two = CreateWindow("SeqWindow", nullptr, WS_OVERLAPPED | WS_CAPTION | WS_BORDER, 100, 0, 60,
                          40, 0, 0, 0, nullptr);
  ShowWindow(two, SW_SHOW);
  Pump();
  EXPECT_EQ(Screen(1, 10, 1, 1, legend)[0], "I");
  EXPECT_EQ(Screen(101, 10, 1, 1, legend)[0], "A");
}

TEST_F(ScreenTest, TitleIsWrittenInTheCaptionTextColour) {
  INT which[] = {COLOR_CAPTIONTEXT};
  // Yellow is none of the colours set in SetUp, so a yellow pixel in the caption can only be title
  // text.
  COLORREF colors[] = {RGB(255, 255, 0)};
  SetSysColors(1, which, colors);
  // Counts the yellow pixels in the top 20 rows of a fresh window, then destroys it so that the
  // next title is measured alone. The empty title is the control; the other asks only for more
  // than 0, which ties the test to no font.
  auto titlePixels = [](const char* title) {
    HWND hwnd =
        CreateWindow("SeqWindow", title, WS_OVERLAPPED | WS_CAPTION | WS_BORDER | WS_VISIBLE, 0, 0,
                     80, 40, 0, 0, 0, nullptr);
    int n = 0;
    for (const std::string& row : Screen(0, 0, 80, 20, {{RGB(255, 255, 0), 'T'}}))
      n += static_cast<int>(std::count(row.begin(), row.end(), 'T'));
    DestroyWindow(hwnd);
    return n;
  };
  EXPECT_EQ(titlePixels(""), 0);
  EXPECT_GT(titlePixels("Hi"), 0);
}

TEST_F(ScreenTest, CaretInvertsAndBlinksOnTheClock) {
  HWND hwnd = Make("Caret", RGB(255, 255, 255), WS_POPUP, 0, 0, 5, 4);
  Pump();
  // A solid caret 2 wide and 3 high; at (1, 0) it covers columns 1 and 2 of all three captured
  // rows. Inverting white gives black, hence WKKWW.
  CreateCaret(hwnd, 0, 2, 3);
  SetCaretPos(1, 0);
  std::map<COLORREF, char> legend{{RGB(255, 255, 255), 'W'}, {RGB(0, 0, 0), 'K'}};
  std::vector<std::string> off{"WWWWW", "WWWWW", "WWWWW"};
  std::vector<std::string> on{"WKKWW", "WKKWW", "WKKWW"};
  EXPECT_EQ(Screen(0, 0, 5, 3, legend), off);  // hidden until shown
  ShowCaret(hwnd);
  EXPECT_EQ(Screen(0, 0, 5, 3, legend), on);
  // One blink time on the clock flips the caret once, and Pump lets the flip happen, so two such
  // steps bring it back.
  machine_.Advance(GetCaretBlinkTime());
  Pump();
  EXPECT_EQ(Screen(0, 0, 5, 3, legend), off);
  machine_.Advance(GetCaretBlinkTime());
  Pump();
  EXPECT_EQ(Screen(0, 0, 5, 3, legend), on);
  HideCaret(hwnd);
  EXPECT_EQ(Screen(0, 0, 5, 3, legend), off);
  // Shown again first, so that DestroyCaret has a visible caret to take off the screen.
  ShowCaret(hwnd);
  DestroyCaret();
  EXPECT_EQ(Screen(0, 0, 5, 3, legend), off);
}

TEST_F(ScreenTest, ScrollWindowMovesThePictureAndInvalidatesTheGap) {
  HWND a = Make("S", kGreen, WS_POPUP, 0, 0, 6, 3);
  Pump();
  HDC hdc = GetDC(a);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(hdc, red);
  // Marks column 0 in red outside of any painting, so the mark can be followed as the picture
  // moves.
  PatBlt(hdc, 0, 0, 1, 3, PATCOPY);
  SelectObject(hdc, old);
  DeleteObject(red);
  ReleaseDC(a, hdc);
  ScrollWindow(a, 2, 0, nullptr, nullptr);
  RECT u;
  // Asked before Pump, which would paint the gap and empty the update region; FALSE leaves the
  // erasing to that paint.
  ASSERT_TRUE(GetUpdateRect(a, &u, FALSE));
  EXPECT_EQ(u.left, 0);
  EXPECT_EQ(u.right, 2);
  // The red column has moved from x 0 to x 2. The gap at x 0 and 1 still holds its old pixels, red
  // and green, until the paint below erases it to green.
  EXPECT_EQ(Screen(0, 0, 6, 1, {{kRed, 'R'}, {kGreen, 'G'}})[0], "RGRGGG");
  Pump();
  EXPECT_EQ(Screen(0, 0, 6, 1, {{kRed, 'R'}, {kGreen, 'G'}})[0], "GGRGGG");
}

TEST_F(ScreenTest, MovingKeepsThePictureAndRepaintsWhatWasHidden) {
  HWND a = Make("M", kGreen, WS_POPUP, 0, 0, 4, 2);
  Make("Cover", kBlue, WS_POPUP, 2, 0, 4, 2);  // covers the right half of a
  Pump();
  HDC hdc = GetDC(a);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(hdc, red);
  PatBlt(hdc, 0, 0, 1, 2, PATCOPY);  // a mark the window's painting would not restore
  SelectObject(hdc, old);
  DeleteObject(red);
  ReleaseDC(a, hdc);
  // Moves the window to the top and to y 3, below the cover's rows 0 and 1. Only the visible left
  // half could be carried along, so the right half needs painting.
  SetWindowPos(a, HWND_TOP, 0, 3, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(a, &u, FALSE));  // the half that was covered
  EXPECT_EQ(u.left, 2);
  EXPECT_EQ(u.right, 4);
  Pump();
  // The red column survives only if the left half was copied; a full repaint would give GGGG.
  EXPECT_EQ(Screen(0, 3, 4, 2, {{kRed, 'R'}, {kGreen, 'G'}}),
            (std::vector<std::string>{"RGGG", "RGGG"}));
}

}  // namespace

namespace {

using namespace seq;

class DcTest : public SeqTest {};

TEST_F(DcTest, OwnAndClassDCsKeepTheirAttributes) {
  struct Case {
    UINT style;
    bool kept;
  } cases[] = {{0, false}, {CS_OWNDC, true}, {CS_CLASSDC, true}};
  int n = 0;
  for (const Case& c : cases) {
    // A new class per case, so that no class DC carries over from the case before.
    std::string name = "Dc" + std::to_string(n++);
    WNDCLASS wc;
    wc.style = c.style;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = name.c_str();
    RegisterClass(&wc);
    HWND hwnd =
        CreateWindow(name.c_str(), nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
    HWND other = CreateWindow(name.c_str(), nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    HDC first = GetDC(hwnd);
    SetBkMode(first, TRANSPARENT);
    EXPECT_EQ(ReleaseDC(hwnd, first), 1);
    HDC second = GetDC(hwnd);
    // SetBkMode returns the mode it replaces, so this call reads what the second GetDC came with.
    // A DC with fresh attributes answers OPAQUE.
    EXPECT_EQ(SetBkMode(second, OPAQUE) == TRANSPARENT, c.kept) << name;
    ReleaseDC(hwnd, second);
    // A class DC is shared by the class's windows; an own DC is the window's alone.
    HDC theirs = GetDC(other);
    // second is already released here; only its handle value is compared.
    EXPECT_EQ(theirs == second, c.style == CS_CLASSDC) << name;
    ReleaseDC(other, theirs);
    // Counted with everything released: two own DCs for two windows, one class DC for both, and
    // none left from the plain class.
    EXPECT_EQ(GetGdiCensus().dcs, c.style == CS_OWNDC ? 2 : c.style == CS_CLASSDC ? 1 : 0) << name;
    DestroyWindow(hwnd);
    DestroyWindow(other);
    EXPECT_EQ(GetGdiCensus().dcs, 0) << name;  // they go with their windows
  }
}

TEST_F(DcTest, CacheDCsAreGivenBack) {
  HWND hwnd =
      CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
  Pump();
  // Taken after Pump, so that the first painting is not counted as a difference. Each round then
  // borrows a client DC, a window DC and one for painting, and the whole census must match, not
  // just the DCs.
  GdiCensus before = GetGdiCensus();
  for (int i = 0; i < 3; ++i) {
    ReleaseDC(hwnd, GetDC(hwnd));
    ReleaseDC(hwnd, GetWindowDC(hwnd));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  EXPECT_EQ(GetGdiCensus(), before);
}

}  // namespace
