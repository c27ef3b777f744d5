// ChooseColor and ChooseFont: the colour chosen by cell, by numbers and by script, the hooks'
// messages; the faces enumerated, the font record filled in, sizes checked.
#include "cdtest.h"

namespace {

using namespace cdtest;

class ColorDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    cc_.lStructSize = sizeof cc_;
    cc_.hwndOwner = owner_;
    // White in every custom cell lets a test tell a cell the dialog filled from one it left alone;
    // the array's own initial zeros would be black.
    for (COLORREF& c : custom_) c = RGB(255, 255, 255);
    cc_.lpCustColors = custom_;
  }
  CHOOSECOLOR cc_;
  COLORREF custom_[16] = {};
};

TEST_F(ColorDialogTest, AScriptedColourAndTheOneGivenFirst) {
  cc_.Flags = CC_RGBINIT;
  cc_.rgbResult = RGB(1, 2, 3);
  // The text of an answer stands for what a user would have entered: three decimal numbers, red,
  // green and blue, so "10,200,30" comes back as RGB(10, 200, 30).
  modal::Script({{kColorDialog, IDOK, false, "10,200,30"}});
  ASSERT_TRUE(ChooseColor(&cc_));
  EXPECT_EQ(cc_.rgbResult, RGB(10, 200, 30));
  // Asked() holds the state the dialog opened with, not the answer: CC_RGBINIT made it start from
  // rgbResult.
  EXPECT_EQ(modal::Asked()[0].text, "1,2,3");
  // A text that is no colour fails the run.
  modal::Script({{kColorDialog, IDOK, false, "red"}});
  EXPECT_FALSE(ChooseColor(&cc_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);
  EXPECT_EQ(unanswered_.size(), 1u);
  // A failed run leaves the record alone, so the colour of the first, successful run is still
  // there.
  EXPECT_EQ(cc_.rgbResult, RGB(10, 200, 30));
}

// The hook is a plain function with no pointer to the test, so its settings and its count live in
// this global. Each test that uses it assigns a fresh ColorHook first, or counts would carry over
// from the test before.
struct ColorHook {
  int oks = 0;
  bool refuseFirst = false;
  bool click = false;  // click the first basic cell, add it to the custom colours, Enter twice
} colorHook;

UINT OnColor(HWND dialog, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG && colorHook.click) {
    // The first basic cell follows its label, the dialog's first child.
    HWND cell = GetWindow(GetWindow(dialog, GW_CHILD), GW_HWNDNEXT);
    RECT r;
    GetWindowRect(cell, &r);
    // GetWindowRect gives screen coordinates, and the middle of the cell keeps the click clear of
    // its edges.
    const INT x = static_cast<INT>((r.left + r.right) / 2),
              y = static_cast<INT>((r.top + r.bottom) / 2);
    // The click picks the cell, Alt+A adds it to the custom colours, and two Enters follow because
    // the hook turns down the first OK. With one Enter the dialog would still be waiting for
    // input.
    input::Script({input::Down(x, y), input::Up(x, y), input::KeyDown(VK_MENU), input::KeyDown('A'),
                   input::KeyUp('A'), input::KeyUp(VK_MENU), input::KeyDown(VK_RETURN),
                   input::KeyUp(VK_RETURN), input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  } else if (msg == WM_INITDIALOG) {  // the hook may set the colour shown
    SendMessage(dialog, RegisterWindowMessage(SETRGBSTRING), 0, RGB(0, 0, 255));
  }
  // Registered messages get their numbers at run time, so they are compared here and can't be case
  // labels.
  if (msg == RegisterWindowMessage(COLOROKSTRING))
    return ++colorHook.oks == 1 && colorHook.refuseFirst ? 1 : 0;
  return 0;
}

TEST_F(ColorDialogTest, ACellClickedAddedToTheCustomColoursAndTheHooksSay) {
  colorHook = ColorHook{};
  colorHook.refuseFirst = true;
  colorHook.click = true;
  cc_.Flags = CC_ENABLEHOOK;
  cc_.lpfnHook = OnColor;
  modal::ReplyByInput(kColorDialog);
  ASSERT_TRUE(ChooseColor(&cc_));
  EXPECT_EQ(colorHook.oks, 2);
  EXPECT_EQ(cc_.rgbResult, RGB(255, 128, 128));
  EXPECT_EQ(custom_[0], RGB(255, 128, 128));
  // One addition fills one cell: the second keeps the white from SetUp.
  EXPECT_EQ(custom_[1], RGB(255, 255, 255));
}

TEST_F(ColorDialogTest, TheHookSetsTheColourShown) {
  colorHook = ColorHook{};
  cc_.Flags = CC_ENABLEHOOK;
  cc_.lpfnHook = OnColor;
  modal::ReplyByInput(kColorDialog);
  // One Enter is enough here, since refuseFirst is false in the fresh ColorHook.
  input::Script({input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  ASSERT_TRUE(ChooseColor(&cc_));
  EXPECT_EQ(cc_.rgbResult, RGB(0, 0, 255));
}

class FontDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    cf_.lStructSize = sizeof cf_;
    cf_.hwndOwner = owner_;
    // The dialog writes the chosen font through this pointer, so the tests read the face, height
    // and weight from lf_ and the rest from cf_.
    cf_.lpLogFont = &lf_;
  }
  CHOOSEFONT cf_;
  LOGFONT lf_;
};

TEST_F(FontDialogTest, AScriptedFontFillsTheRecord) {
  cf_.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_FORCEFONTEXIST;
  modal::Script({{kFontDialog, IDOK, false,
                  "Face=Arial;Style=Bold Italic;Size=12;Underline=1;Color=255,0,0"}});
  ASSERT_TRUE(ChooseFont(&cf_));
  EXPECT_STREQ(lf_.lfFaceName, "Arial");
  HDC screen = GetDC(0);
  const INT dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(0, screen);
  // A negative height asks for the character height without internal leading. Adding 36, half of
  // 72, rounds to the nearest pixel: 12 points at 96 dpi give (1152 + 36) / 72 = 16, so lfHeight
  // is -16.
  EXPECT_EQ(lf_.lfHeight, -((12 * dpi + 36) / 72));
  EXPECT_EQ(lf_.lfWeight, FW_BOLD);
  EXPECT_EQ(lf_.lfItalic, 1);
  EXPECT_EQ(lf_.lfUnderline, 1);
  EXPECT_EQ(lf_.lfStrikeOut, 0);
  // iPointSize counts tenths of a point.
  EXPECT_EQ(cf_.iPointSize, 120);
  EXPECT_EQ(cf_.rgbColors, RGB(255, 0, 0));
  // REGULAR_FONTTYPE is in the mask but not in the expected value, so the test also fails if a
  // bold italic font is reported as regular.
  EXPECT_EQ(cf_.nFontType & (BOLD_FONTTYPE | ITALIC_FONTTYPE | REGULAR_FONTTYPE | SCREEN_FONTTYPE),
            BOLD_FONTTYPE | ITALIC_FONTTYPE | SCREEN_FONTTYPE);
  // The font given starts the next dialog.
  cf_.Flags |= CF_INITTOLOGFONTSTRUCT;
  // The answer names a style alone; face and size must come from lf_ as the first dialog left it.
  modal::Script({{kFontDialog, IDOK, false, "Style=Regular"}});
  ASSERT_TRUE(ChooseFont(&cf_));
  EXPECT_EQ(modal::Asked().back().text, "Arial");
  EXPECT_STREQ(lf_.lfFaceName, "Arial");
  EXPECT_EQ(cf_.iPointSize, 120);
  EXPECT_EQ(lf_.lfWeight, 400);
  EXPECT_NE(cf_.nFontType & REGULAR_FONTTYPE, 0u);
}

TEST_F(FontDialogTest, SizesAndFacesAreChecked) {
  cf_.Flags = CF_SCREENFONTS | CF_LIMITSIZE | CF_FORCEFONTEXIST;
  cf_.nSizeMin = 8;
  cf_.nSizeMax = 24;
  // A refused font puts up a message box, which takes an answer of its own before the font dialog
  // asks again. The boxes are therefore entries 1 and 3 of Asked().
  modal::Script({{kFontDialog, IDOK, false, "Face=Arial;Size=30"},
                 {modal::kMessageBox, IDOK, false, ""},
                 {kFontDialog, IDOK, false, "Face=No Such Face;Size=10"},
                 {modal::kMessageBox, IDOK, false, ""},
                 {kFontDialog, IDOK, false, "Face=Courier New;Size=10"}});
  ASSERT_TRUE(ChooseFont(&cf_));
  EXPECT_STREQ(lf_.lfFaceName, "Courier New");
  EXPECT_NE(modal::Asked()[1].text.find("between 8 and 24"), std::string::npos);
  EXPECT_NE(modal::Asked()[3].text.find("no font with that name"), std::string::npos);
  // Fixed pitch only: the faces offered are fixed.
  cf_.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST;
  // Arial is proportional, so it is refused although it is installed; the cancel then ends the run
  // without an error.
  modal::Script({{kFontDialog, IDOK, false, "Face=Arial;Size=10"},
                 {modal::kMessageBox, IDOK, false, ""},
                 {kFontDialog, IDCANCEL, false, ""}});
  EXPECT_FALSE(ChooseFont(&cf_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // Errors of the record.
  cf_.Flags = CF_SCREENFONTS | CF_LIMITSIZE;
  cf_.nSizeMin = 20;
  cf_.nSizeMax = 10;
  EXPECT_FALSE(ChooseFont(&cf_));
  EXPECT_EQ(CommDlgExtendedError(), CFERR_MAXLESSTHANMIN);
  cf_.Flags = 0;  // neither screen nor printer fonts
  EXPECT_FALSE(ChooseFont(&cf_));
  EXPECT_EQ(CommDlgExtendedError(), CFERR_NOFONTS);
}

UINT AskFont(HWND dialog, UINT msg, WPARAM, LPARAM) {
  // Static storage starts zeroed, so an empty face name after the message means that nothing was
  // written.
  static LOGFONT seen;
  if (msg == WM_INITDIALOG) {
    SendMessage(dialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&seen));
    // ADD_FAILURE is used because the ASSERT macros return without a value and can't stand in a
    // function that returns UINT.
    if (seen.lfFaceName[0] == 0) ADD_FAILURE() << "no font from WM_CHOOSEFONT_GETLOGFONT";
  }
  return 0;
}

TEST_F(FontDialogTest, TheHookAsksForTheFontSoFar) {
  cf_.Flags = CF_SCREENFONTS | CF_ENABLEHOOK;
  cf_.lpfnHook = AskFont;
  modal::Script({{kFontDialog, IDOK, false, "Size=14"}});
  ASSERT_TRUE(ChooseFont(&cf_));
  EXPECT_EQ(cf_.iPointSize, 140);
}

}  // namespace
