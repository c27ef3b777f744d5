// STATIC: the colours of rectangles and frames, text alignment and prefixes, the mouse going
// through to the parent, icons, and painting at once only while visible.
#include "ctltest.h"

namespace {

using namespace ctl;
using seq::ColorBounds;
using seq::Pump;
using seq::Screen;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDesk = RGB(0, 128, 0);

class StaticTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    // The desktop colour apart from the button face, so that grey shows as itself.
    INT which[] = {COLOR_BACKGROUND};
    COLORREF colors[] = {kDesk};
    SetSysColors(1, which, colors);
  }
};

TEST_F(StaticTest, RectanglesAndFramesTakeTheSystemColours) {
  struct Case {
    DWORD type;
    std::vector<std::string> mask;
  } cases[] = {
      {SS_BLACKRECT, {"KKKK", "KKKK", "KKKK"}}, {SS_GRAYRECT, {"DDDD", "DDDD", "DDDD"}},
      {SS_WHITERECT, {"WWWW", "WWWW", "WWWW"}}, {SS_BLACKFRAME, {"KKKK", "KWWK", "KKKK"}},
      {SS_GRAYFRAME, {"DDDD", "DWWD", "DDDD"}},
  };
  for (const Case& c : cases) {
    HWND s = Make("STATIC", "", c.type | WS_VISIBLE, 5, 5, 4, 3, 1);
    Pump();
    EXPECT_EQ(Screen(5, 5, 4, 3, {{kBlack, 'K'}, {kWhite, 'W'}, {kDesk, 'D'}}), c.mask) << c.type;
    DestroyWindow(s);
    Pump();
  }
}

TEST_F(StaticTest, TextAlignmentAndPrefixes) {
  // "I" in the test system font is a block five pixels wide; its cell advances six.
  struct Case {
    DWORD style;
    const char* text;
    INT left;
    INT width;
  } cases[] = {
      {SS_LEFT, "I", 0, 5},
      {SS_CENTER, "I", 17, 5},
      {SS_RIGHT, "I", 34, 5},
      {SS_LEFTNOWORDWRAP, "I", 0, 5},
      {SS_SIMPLE, "I", 0, 5},
      {SS_LEFT, "&I", 0, 5},
      {SS_LEFT | SS_NOPREFIX, "&I", 0, 14},
  };
  for (const Case& c : cases) {
    HWND s = Make("STATIC", c.text, c.style | WS_VISIBLE, 10, 10, 40, 16, 1);
    Pump();
    RECT box = ColorBounds(10, 10, 40, 12, kBlack);  // above the underline of a prefix
    EXPECT_EQ(box.left, c.left) << c.style << " " << c.text;
    EXPECT_EQ(box.right - box.left, c.width) << c.style << " " << c.text;
    DestroyWindow(s);
    Pump();
  }
}

TEST_F(StaticTest, TheMouseGoesThroughToTheParent) {
  HWND parent =
      CreateWindow("SeqParent", nullptr, WS_POPUP | WS_VISIBLE, 100, 100, 50, 50, 0, 0, 0, nullptr);
  HWND s = CreateWindow("STATIC", "t", WS_CHILD | WS_VISIBLE, 0, 0, 30, 20, parent, 1, 0, nullptr);
  EXPECT_EQ(SendMessage(s, WM_NCHITTEST, 0, MAKELPARAM(105, 105)), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  Pump();
  seq::Clear();
  input::Script({input::Down(105, 105), input::Up(105, 105)});
  Pump();
  EXPECT_TRUE(
      seq::Check({{WM_LBUTTONDOWN, seq::posted | seq::parent | seq::lparam, 0, MAKELPARAM(5, 5)},
                  {WM_LBUTTONUP, seq::posted | seq::parent}}));
}

TEST_F(StaticTest, SetTextAndSetFontPaintAtOnceOnlyWhileVisible) {
  HWND s = Make("STATIC", "", SS_LEFT | WS_VISIBLE, 0, 0, 40, 16, 1);
  Pump();
  SetWindowText(s, "I");
  EXPECT_EQ(ColorBounds(0, 0, 40, 16, kBlack).right, 5);
  // A new font with redraw asked for paints at once: the text wiped off the screen is back
  // before any message is taken.
  HDC screen = GetDC(0);
  RECT area{0, 0, 40, 16};
  FillRect(screen, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(0, screen);
  SendMessage(s, WM_SETFONT, GetStockObject(SYSTEM_FONT), TRUE);
  EXPECT_EQ(ColorBounds(0, 0, 40, 16, kBlack).right, 5);
  EXPECT_FALSE(GetUpdateRect(s, nullptr, FALSE));
  ShowWindow(s, SW_HIDE);
  SetWindowText(s, "II");
  EXPECT_FALSE(GetUpdateRect(s, nullptr, FALSE));
  EXPECT_EQ(WindowTextOf(s), "II");
}

TEST_F(StaticTest, IconComesByNameAndSizesTheControl) {
  HWND s = CreateWindow("STATIC", MAKEINTRESOURCE(32513), WS_CHILD | WS_VISIBLE | SS_ICON, 3, 3, 5,
                        5, parent_, 1, 0, nullptr);
  ASSERT_NE(s, 0);
  EXPECT_EQ(static_cast<HICON>(SendMessage(s, STM_GETICON, 0, 0)), LoadIcon(0, IDI_HAND));
  RECT r;
  GetClientRect(s, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
  HICON other = LoadIcon(0, IDI_QUESTION);
  EXPECT_EQ(static_cast<HICON>(SendMessage(s, STM_SETICON, other, 0)), LoadIcon(0, IDI_HAND));
  EXPECT_EQ(static_cast<HICON>(SendMessage(s, STM_GETICON, 0, 0)), other);
}

}  // namespace
