// Windows: the native window of each type, the default handlers and their notification of the
// parent, and the operations on the native window.
#include <algorithm>
#include <memory>
#include <set>

#include "app/control.h"
#include "app/cursor.h"
#include "app/windowcreate.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "pixelmask.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

struct CreationCase {
  WindowType eType;
  uint16_t nStyle;
  const char* pClass;
  uint32_t nNativeStyle;  // bits that must be set
  uint32_t nAbsent;       // bits that must be clear
  uint32_t nKind;
};

TEST_F(WindowTest, EachTypeGetsItsNativeClassStyleAndKind) {
  using win16::WS_BORDER, win16::WS_CHILD, win16::WS_CLIPSIBLINGS, win16::WS_GROUP,
      win16::WS_TABSTOP;
  // The type alone does not decide the native class: a ListBox with WB_DROPDOWN is a COMBOBOX, and
  // a SpinField is an EDIT without that bit but a KNWORK with it. The style also feeds the kind
  // flags: WB_DROPDOWN turns a list box's 0x440 into 0x401440.
  const CreationCase aCases[] = {
      {WindowType::Window, 0, "KNWORK", WS_CHILD | WS_GROUP | WS_CLIPSIBLINGS, WS_BORDER, 0x1},
      {WindowType::Window, WB_BORDER | WB_TABSTOP, "KNWORK", WS_BORDER | WS_TABSTOP, 0, 0x400001},
      {WindowType::Control, WB_CLIPCHILDREN, "KNWORK", win16::WS_CLIPCHILDREN, 0, 0x10000},
      {WindowType::Button, WB_DEFBUTTON, "KNWORK", WS_GROUP, 0, 0x210000},
      {WindowType::PushButton, WB_DEFBUTTON, "BUTTON",
       WS_GROUP | WS_TABSTOP | win16::BS_DEFPUSHBUTTON, 0, 0x1000C0},
      {WindowType::CheckBox, 0, "BUTTON", win16::BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0,
       0x1000C0},
      {WindowType::TriStateBox, 0, "BUTTON", win16::BS_AUTO3STATE | WS_TABSTOP, 0, 0x1000C0},
      {WindowType::GroupBox, 0, "BUTTON", win16::BS_GROUPBOX | WS_GROUP, WS_TABSTOP, 0x40040},
      {WindowType::Edit, WB_BORDER | 0x0040, "EDIT",
       WS_BORDER | win16::ES_AUTOHSCROLL | win16::ES_PASSWORD | WS_TABSTOP, win16::ES_MULTILINE,
       0x400140},
      {WindowType::MultiLineEdit, WB_VSCROLL, "EDIT",
       win16::ES_MULTILINE | win16::ES_WANTRETURN | win16::WS_VSCROLL, win16::WS_HSCROLL, 0x340},
      {WindowType::FixedText, 0x0200, "STATIC", win16::SS_CENTER, 0, 0x20040},
      {WindowType::ScrollBar, WB_HSCROLL, "SCROLLBAR", win16::SBS_HORZ, 0, 0x40},
      {WindowType::ListBox, 0, "LISTBOX",
       win16::LBS_NOTIFY | win16::LBS_OWNERDRAWFIXED | win16::LBS_NOINTEGRALHEIGHT, 0, 0x440},
      {WindowType::MultiListBox, 0x0200, "LISTBOX", win16::LBS_EXTENDEDSEL, 0, 0x2440},
      {WindowType::ComboBox, WB_DROPDOWN, "COMBOBOX", win16::CBS_DROPDOWN, 0, 0x401840},
      {WindowType::ListBox, WB_DROPDOWN, "COMBOBOX", win16::CBS_DROPDOWNLIST, 0, 0x401440},
      {WindowType::ComboBox, 0, "COMBOBOX", win16::CBS_SIMPLE, 0, 0x400840},
      {WindowType::SpinField, 0, "EDIT", win16::ES_AUTOHSCROLL, 0, 0x140},
      {WindowType::SpinField, WB_DROPDOWN, "KNWORK", WS_TABSTOP, 0, 0x810000},
      {WindowType::TabControl, 0, "KNWORK", win16::WS_CLIPCHILDREN | WS_TABSTOP, 0, 0x4010000},
  };
  RootWindow aRoot(aLog);
  for (const CreationCase& c : aCases) {
    // The window lives for one turn of the loop, so each type is checked with no sibling of the
    // table beside it.
    RecordingWindow aWindow(aLog, "w", &aRoot, c.nStyle, c.eType);
    const uint16_t hWnd = aWindow.GetWindowHandle();
    const auto nType = static_cast<int>(c.eType);
    ASSERT_NE(hWnd, 0) << nType;
    EXPECT_EQ(ClassOf(hWnd), c.pClass) << nType;
    EXPECT_EQ(StyleOf(hWnd) & c.nNativeStyle, c.nNativeStyle) << nType;
    EXPECT_EQ(StyleOf(hWnd) & c.nAbsent, 0u) << nType;
    EXPECT_EQ(aWindow.GetKindFlags(), c.nKind) << nType;
    EXPECT_EQ(win16::GetParent(hWnd), aRoot.GetWindowHandle()) << nType;
    // Native controls are subclassed by the library and found by their control id.
    if (c.nKind & WK_NATIVECONTROL) {
      EXPECT_NE(aWindow.nPrevWndProc, 0) << nType;
      EXPECT_EQ(win16::GetWindowWord(hWnd, win16::GWW_ID), aWindow.nControlId) << nType;
    }
    EXPECT_EQ(aWindow.eLastChildType, WindowType::Default);
    EXPECT_EQ(aRoot.eLastChildType, c.eType);
  }
  EXPECT_TRUE(Exceptions().empty());
}

// The windows of the table are popups, so their native tie to the root is the owner and not the
// parent. The tab page is a child window and is checked with GetParent instead.
TEST_F(WindowTest, TopLevelAndDialogWindows) {
  struct Case {
    WindowType eType;
    uint16_t nStyle;
    uint32_t nNativeStyle;
    uint32_t nKind;
  };
  const Case aCases[] = {
      {WindowType::WorkWindow, WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE,
       win16::WS_POPUP | win16::WS_CAPTION | win16::WS_THICKFRAME | win16::WS_MINIMIZEBOX, 0x6},
      {WindowType::FloatingWindow, WB_MOVEABLE, win16::WS_POPUP | win16::WS_CAPTION, 0x8002},
      {WindowType::Dialog, WB_MOVEABLE,
       win16::WS_POPUP | win16::DS_MODALFRAME | win16::WS_CAPTION | win16::WS_SYSMENU, 0x1A},
      {WindowType::ModalDialog, 0, win16::WS_POPUP | win16::DS_MODALFRAME, 0x1A},
      {WindowType::FileDialog, 0, win16::WS_POPUP, 0x100001A},
  };
  RootWindow aRoot(aLog);
  for (const Case& c : aCases) {
    RecordingWindow aWindow(aLog, "w", &aRoot, c.nStyle, c.eType);
    const uint16_t hWnd = aWindow.GetWindowHandle();
    ASSERT_NE(hWnd, 0) << static_cast<int>(c.eType);
    EXPECT_EQ(StyleOf(hWnd) & c.nNativeStyle, c.nNativeStyle) << static_cast<int>(c.eType);
    EXPECT_EQ(aWindow.GetKindFlags(), c.nKind) << static_cast<int>(c.eType);
    EXPECT_EQ(win16::GetWindow(hWnd, win16::GW_OWNER), aRoot.GetWindowHandle());
  }
  // A tab page is a child dialog, made disabled from its template and enabled at once.
  RecordingWindow aDialog(aLog, "dialog", &aRoot, 0, WindowType::Dialog);
  EXPECT_EQ(Global().pDialogWindow, &aDialog);
  EXPECT_EQ(aDialog.nLookBits & WL_CONTROLPARENT, WL_CONTROLPARENT);
  RecordingWindow aPage(aLog, "page", &aDialog, 0, WindowType::TabPage);
  // The whole upper half of the style is compared: WS_CHILD, WS_GROUP and WS_TABSTOP make
  // 0x40030000. So WS_DISABLED from the template has to be gone, and WS_VISIBLE must not be set
  // yet.
  EXPECT_EQ(StyleOf(aPage.GetWindowHandle()) & 0xFFFF0000u, 0x40030000u);
  EXPECT_TRUE(aPage.IsEnabled());
  EXPECT_EQ(aPage.GetKindFlags(), 0x2000001u);
  EXPECT_EQ(win16::GetParent(aPage.GetWindowHandle()), aDialog.GetWindowHandle());
  EXPECT_TRUE(Exceptions().empty());
}

// Three levels are nested: page, field, inner window. The native focus is put on the innermost
// one, and the library has to work its way up from there to the page.
TEST_F(WindowTest, TheFocusOfAnInnerWindowIsTheFocusOfItsFieldOnATabPage) {
  RootWindow aRoot(aLog);
  aRoot.Show();
  RecordingWindow aPage(aLog, "page", &aRoot, 0, WindowType::TabPage);
  // A field whose native work its inner window does, as a spin field's edit.
  RecordingWindow aField(aLog, "field", &aPage, 0);
  RecordingWindow aInner(aLog, "inner", &aField, 0);
  aField.pInnerWindow = &aInner;
  for (Window* p :
       {static_cast<Window*>(&aPage), static_cast<Window*>(&aField), static_cast<Window*>(&aInner)})
    p->Show();
  Pump();
  win16::SetFocus(aInner.GetWindowHandle());
  Pump();
  EXPECT_EQ(Global().pFocusWindow, &aInner);
  // The page the field stands on becomes the current dialog and keeps the inner window.
  EXPECT_EQ(Global().pDialogWindow, &aPage);
  // The page remembers the handle of the inner window that really has the focus, not that of the
  // field directly on it.
  EXPECT_EQ(aPage.hFocusMemory, aInner.GetWindowHandle());
}

// Creation order makes the groups, so the order of the declarations matters here. The first radio
// button opens a group and is its tab stop; the next two carry neither bit. The check box is of
// another kind and opens a new group, which the tri-state box and the second check box join.
TEST_F(WindowTest, ButtonsOfOneKindInARowAreOneGroup) {
  RootWindow aRoot(aLog);
  RecordingWindow aR1(aLog, "r1", &aRoot, 0, WindowType::RadioButton);
  RecordingWindow aR2(aLog, "r2", &aRoot, 0, WindowType::RadioButton);
  RecordingWindow aR3(aLog, "r3", &aRoot, 0, WindowType::RadioButton);
  RecordingWindow aCheck(aLog, "c", &aRoot, 0, WindowType::CheckBox);
  // Check boxes and tri-state boxes in a row are one group.
  RecordingWindow aTriState(aLog, "t", &aRoot, 0, WindowType::TriStateBox);
  RecordingWindow aCheckAfter(aLog, "c2", &aRoot, 0, WindowType::CheckBox);
  const uint32_t nBoth = win16::WS_GROUP | win16::WS_TABSTOP;
  EXPECT_EQ(StyleOf(aR1.GetWindowHandle()) & nBoth, nBoth);
  EXPECT_EQ(StyleOf(aR2.GetWindowHandle()) & nBoth, 0u);
  EXPECT_EQ(StyleOf(aR3.GetWindowHandle()) & nBoth, 0u);
  EXPECT_EQ(StyleOf(aCheck.GetWindowHandle()) & win16::WS_GROUP, win16::WS_GROUP);
  EXPECT_EQ(StyleOf(aTriState.GetWindowHandle()) & win16::WS_GROUP, 0u);
  EXPECT_EQ(StyleOf(aCheckAfter.GetWindowHandle()) & win16::WS_GROUP, 0u);
}

// The list of a drop-down combo box is a native window of its own and not a child of the combo
// box, so the library has to look it up. Two combo boxes live side by side to show that each gets
// its own list.
TEST_F(WindowTest, ADropDownComboBoxFindsItsOwnList) {
  RootWindow aRoot(aLog);
  RecordingWindow aFirst(aLog, "c1", &aRoot, WB_DROPDOWN, WindowType::ComboBox);
  RecordingWindow aSecond(aLog, "c2", &aRoot, WB_DROPDOWN | 0x4000, WindowType::ComboBox);
  ASSERT_TRUE(aFirst.pCreateRecord && aSecond.pCreateRecord);
  const uint16_t hList1 = aFirst.pCreateRecord->hExtentWindow;
  const uint16_t hList2 = aSecond.pCreateRecord->hExtentWindow;
  ASSERT_NE(hList1, 0);
  ASSERT_NE(hList2, 0);
  EXPECT_NE(hList1, hList2);
  EXPECT_EQ(aSecond.pCreateRecord->nExtentMessage, 1045);
  // The extra style bit 0x4000 ends up on the list window as WS_HSCROLL. Only the second list has
  // it, which also shows that the two handles are not swapped.
  EXPECT_EQ(StyleOf(hList2) & win16::WS_HSCROLL, win16::WS_HSCROLL);
  EXPECT_EQ(StyleOf(hList1) & win16::WS_HSCROLL, 0u);
  EXPECT_NE(aFirst.pCreateRecord->hComboEdit, 0);
}

// The handlers are called directly, without native messages, so the log holds just what they do
// themselves. Each window logs its own call first, and the parent's notification follows from the
// default handler: 4 for the mouse button, 3 for the key, 1 and 2 for gaining and losing the
// focus.
TEST_F(WindowTest, DefaultHandlersNotifyTheParentUnlessTopLevelOrNative) {
  RootWindow aRoot(aLog);
  RecordingWindow aChild(aLog, "child", &aRoot, 0);
  RecordingWindow aButton(aLog, "button", &aRoot, 0, WindowType::PushButton);
  MouseEvent aMouse;
  aChild.MouseButtonDown(aMouse);
  aChild.KeyInput(KeyEvent());
  aChild.GetFocus();
  aChild.Command(CommandEvent());
  // The default answer is no, but the parent is still notified: Notify 8 is the only entry this
  // call leaves in the log.
  EXPECT_FALSE(aChild.QueryDrop(nullptr));
  // A native control's mouse and commands stay with it; its keys and focus go up.
  aButton.MouseMove(aMouse);
  aButton.Command(CommandEvent());
  aButton.LoseFocus();
  // The root is top-level: nothing goes further up.
  aRoot.MouseMove(aMouse);
  EXPECT_EQ(aLog,
            (CallLog{"child:MouseButtonDown 0,0 0", "root:Notify 4 from child",
                     "child:KeyInput 0 0", "root:Notify 3 from child", "child:GetFocus",
                     "root:Notify 1 from child", "child:Command 0 0", "root:Notify 7 from child",
                     "root:Notify 8 from child", "button:MouseMove 0,0 0", "button:Command 0 0",
                     "button:LoseFocus", "root:Notify 2 from button", "root:MouseMove 0,0 0"}));
  EXPECT_EQ(aChild.nDefaultBits & (WD_BUTTONDOWN | WD_KEYINPUT | WD_COMMAND),
            WD_BUTTONDOWN | WD_KEYINPUT | WD_COMMAND);
}

// IsWindowVisible also looks at the parents, so the root is shown first; without that the child
// would count as hidden whatever it did.
TEST_F(WindowTest, ShowHideEnableAndTheNativeWindow) {
  RootWindow aRoot(aLog);
  aRoot.Show();
  RecordingWindow aChild(aLog, "child", &aRoot, 0);
  const uint16_t hWnd = aChild.GetWindowHandle();
  EXPECT_FALSE(aChild.IsVisible());
  EXPECT_FALSE(win16::IsWindowVisible(hWnd));
  aChild.Show();
  EXPECT_TRUE(aChild.IsVisible());
  EXPECT_TRUE(win16::IsWindowVisible(hWnd));
  aChild.Enable(false);
  EXPECT_FALSE(aChild.IsEnabled());
  EXPECT_FALSE(win16::IsWindowEnabled(hWnd));
  aChild.Enable(true);
  EXPECT_TRUE(win16::IsWindowEnabled(hWnd));
  aChild.Hide();
  EXPECT_FALSE(win16::IsWindowVisible(hWnd));
  // A window without a native window answers as enabled and does nothing.
  Window aNone(nullptr, 0);
  EXPECT_EQ(aNone.GetWindowHandle(), 0);
  EXPECT_TRUE(aNone.IsEnabled());
  aNone.Invalidate();
  aNone.Show();
  Exceptions().clear();
}

// The border takes one pixel on each side: an outer size of 40x30 gives Resize 38x28, and 20x10
// gives 18x8. SetSize and GetSize speak of the outer size, Resize and GetOutputSizePixel of the
// inner one.
TEST_F(WindowTest, PositionAndSizeComeBackFromTheNativeWindow) {
  RootWindow aRoot(aLog, WB_MOVEABLE | WB_SIZEABLE);
  aRoot.Show();
  RecordingWindow aChild(aLog, "child", &aRoot, WB_BORDER);
  aChild.Show();
  aLog.clear();
  aChild.SetPosition(Point(10, 12));
  aChild.SetSize(Size(40, 30));
  // A size that changes nothing calls no Resize.
  aChild.SetSize(Size(40, 30));
  aChild.SetPositionAndSize(Point(1, 2), Size(20, 10));
  EXPECT_EQ(aLog, (CallLog{"child:Move 10,12", "child:Resize 38x28", "child:Move 1,2",
                           "child:Resize 18x8"}));
  EXPECT_EQ(aChild.GetSize(), Size(20, 10));
  EXPECT_EQ(aChild.GetOutputSizePixel(), Size(18, 8));
  EXPECT_EQ(aChild.nStateBits & (WSB_NOSIZE | WSB_NOPOS), 0);
  // The output size of a top-level window gives its client area.
  aRoot.SetOutputSize(Size(200, 100));
  win16::RECT aClient;
  win16::GetClientRect(aRoot.GetWindowHandle(), &aClient);
  EXPECT_EQ(aClient.right, 200);
  EXPECT_EQ(aClient.bottom, 100);
  EXPECT_EQ(aRoot.GetOutputSizePixel(), Size(200, 100));
  // The child stands at (1, 2) and its border adds one pixel each way, so its output begins at (2,
  // 3) of the root.
  EXPECT_EQ(aChild.OutputToScreen(Point(0, 0)), aRoot.OutputToScreen(Point(2, 3)));
}

TEST_F(WindowTest, TextsConvertTheirMnemonics) {
  RootWindow aRoot(aLog);
  RecordingWindow aButton(aLog, "button", &aRoot, 0, WindowType::PushButton);
  // A hidden button tells nobody but the library its text.
  aButton.Show();
  struct Case {
    const char* pText;
    const char* pNative;
  };
  // A single tilde becomes the native ampersand, a doubled one a plain tilde, and a real ampersand
  // is doubled. In the last case the first two tildes give one, the third marks the x, and the two
  // ampersands become four.
  for (const Case& c : {Case{"~File", "&File"}, Case{"A~~B", "A~B"}, Case{"A&B", "A&&B"},
                        Case{"~~~x&&", "~&x&&&&"}}) {
    aButton.SetText(c.pText);
    char aNative[32] = {};
    win16::GetWindowText(aButton.GetWindowHandle(), aNative, sizeof aNative);
    EXPECT_STREQ(aNative, c.pNative);
    EXPECT_STREQ(aButton.GetText().GetStr(), c.pText);
  }
  // An edit shows its text as it is.
  RecordingWindow aEdit(aLog, "edit", &aRoot, 0, WindowType::Edit);
  aEdit.SetText("a~b&c");
  char aNative[32] = {};
  win16::GetWindowText(aEdit.GetWindowHandle(), aNative, sizeof aNative);
  EXPECT_STREQ(aNative, "a~b&c");
  // A combo box selects the entry that matches the text exactly, case included.
  RecordingWindow aCombo(aLog, "combo", &aRoot, WB_DROPDOWN, WindowType::ComboBox);
  for (const char* p : {"apple", "Apple", "pear"})
    win16::SendMessage(aCombo.GetWindowHandle(), win16::CB_ADDSTRING, 0,
                       reinterpret_cast<win16::LPARAM>(p));
  // The lower-case apple was added first, so a search that ignores case would stop at entry 0;
  // entry 1 shows that case counts.
  aCombo.SetText("Apple");
  EXPECT_EQ(win16::SendMessage(aCombo.GetWindowHandle(), win16::CB_GETCURSEL, 0, 0), 1);
}

TEST_F(WindowTest, DestroyingTheMainWindowPostsQuitOnce) {
  // Held by pointer so that the window can be destroyed in the middle of the test, with the handle
  // kept for the check afterwards.
  auto pMain = std::make_unique<RecordingWindow>(aLog, "main", nullptr, WB_MOVEABLE | WB_APP,
                                                 WindowType::WorkWindow);
  EXPECT_EQ(Global().pAppWindow, pMain.get());
  const uint16_t hWnd = pMain->GetWindowHandle();
  EXPECT_NE(win16::GetWindowLong(hWnd, 0), 0);
  EXPECT_EQ(win16::GetWindowLong(hWnd, 0), GetProgramTag());
  pMain.reset();
  EXPECT_EQ(Global().pAppWindow, nullptr);
  EXPECT_FALSE(win16::IsWindow(hWnd));
  win16::MSG aMsg;
  int nQuits = 0;
  // Draining the whole queue finds a second WM_QUIT too, which would end the next message loop at
  // once.
  while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE))
    if (aMsg.message == win16::WM_QUIT) ++nQuits;
  EXPECT_EQ(nQuits, 1);
}

// While the window is hidden the call is ignored, so the mode stays on. Once shown, the window
// takes it.
TEST_F(WindowTest, UpdateModeOnAnInvisibleWindowStaysAsItIs) {
  RootWindow aRoot(aLog);
  aRoot.SetPositionAndSize(Point(0, 0), Size(50, 50));
  aRoot.SetUpdateMode(false);
  EXPECT_TRUE(aRoot.IsUpdateMode());
  aRoot.Show();
  aRoot.SetUpdateMode(false);
  EXPECT_FALSE(aRoot.IsUpdateMode());
  // Emptying the update region first means that whatever GetUpdateRect finds afterwards came from
  // switching the mode back on.
  win16::ValidateRect(aRoot.GetWindowHandle(), nullptr);
  aRoot.SetUpdateMode(true);
  win16::RECT aUpdate;
  EXPECT_TRUE(win16::GetUpdateRect(aRoot.GetWindowHandle(), &aUpdate, win16::FALSE));
}

// A hidden window must not keep the focus. Hiding the first button hands it to the next; the
// second has none after it, so the focus goes back, which needs the first one shown again.
TEST_F(WindowTest, HidingAFocusedRadioButtonMovesTheFocus) {
  RootWindow aRoot(aLog);
  aRoot.Show();
  RecordingWindow aR1(aLog, "r1", &aRoot, 0, WindowType::RadioButton);
  RecordingWindow aR2(aLog, "r2", &aRoot, 0, WindowType::RadioButton);
  aR1.Show();
  aR2.Show();
  win16::SetFocus(aR1.GetWindowHandle());
  aR1.Hide();
  EXPECT_EQ(win16::GetFocus(), aR2.GetWindowHandle());
  aR1.Show();
  win16::SetFocus(aR2.GetWindowHandle());
  aR2.Hide();  // the last one: the focus goes back
  EXPECT_EQ(win16::GetFocus(), aR1.GetWindowHandle());
}

// With the root at (100, 100) and the child at (4, 4), 6 wide and 4 high, the child covers columns
// 104 to 109 and rows 104 to 107. The area read starts at 102 both ways, so the black block begins
// two columns and two rows in.
TEST_F(WindowTest, DrawingLandsOnTheScreenClippedToTheWindow) {
  RootWindow aRoot(aLog, 0);
  aRoot.SetPositionAndSize(Point(100, 100), Size(30, 20));
  aRoot.Show();
  RecordingWindow aChild(aLog, "child", &aRoot, 0);
  aChild.SetPositionAndSize(Point(4, 4), Size(6, 4));
  aChild.Show();
  Pump();
  const win16::HDC hScreen = win16::GetDC(0);
  win16::PatBlt(hScreen, 0, 0, 300, 300, win16::WHITENESS);
  // Paint the whole screen area around the child black through the child's device.
  aChild.SetFillBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
  aChild.SetPen(Pen(Color(COL_BLACK)));
  // The rectangle reaches beyond the 6x4 child on every side, so only clipping can keep the black
  // inside it.
  aChild.DrawRect(Rectangle(Point(-10, -10), Point(30, 30)));
  aChild.ReleaseDC();
  std::vector<std::string> aRows;
  for (int y = 102; y < 112; ++y) {
    std::string aRow;
    for (int x = 102; x < 114; ++x)
      aRow += win16::GetPixel(hScreen, static_cast<win16::INT>(x), static_cast<win16::INT>(y)) == 0
                  ? '#'
                  : '.';
    aRows.push_back(aRow);
  }
  win16::ReleaseDC(0, hScreen);
  EXPECT_EQ(JoinRows(aRows),
            "............\n"
            "............\n"
            "..######....\n"
            "..######....\n"
            "..######....\n"
            "..######....\n"
            "............\n"
            "............\n"
            "............\n"
            "............\n");
}

TEST_F(WindowTest, ControlShowsAndRestoresItsFocusRectangle) {
  RootWindow aRoot(aLog);
  aRoot.Show();
  Control aControl(&aRoot, 0);
  EXPECT_EQ(aControl.GetType(), WindowType::Control);
  EXPECT_EQ(aControl.GetKindFlags(), WK_LIBCONTROL);
  aControl.SetPositionAndSize(Point(0, 0), Size(10, 10));
  aControl.Show();
  Pump();
  aControl.ShowFocus(Rectangle(Point(1, 1), Point(8, 8)));
  EXPECT_TRUE(aControl.IsFocusShown());
  aControl.HideFocus();
  EXPECT_FALSE(aControl.IsFocusShown());
  aControl.ReleaseDC();
}

}  // namespace

namespace {

using namespace wintest;

// The native caret gets its size when it is created, so a new scale calls for a new caret: 2x10 at
// a scale of 2 becomes 4x20.
TEST_F(WindowTest, AMapModeChangeMakesTheFocusCaretAnew) {
  RootWindow aRoot(aLog);
  aRoot.SetPositionAndSize(Point(0, 0), Size(50, 50));
  aRoot.Show();
  Cursor aCursor;
  aCursor.SetSize(Size(2, 10));
  aCursor.Show();
  Global().pFocusWindow = &aRoot;
  aRoot.SetCursor(&aCursor);
  EXPECT_EQ(win16::GetCaretView().hwnd, aRoot.GetWindowHandle());
  EXPECT_EQ(win16::GetCaretView().height, 10);
  aRoot.SetMapMode(MapMode(MAP_PIXEL, Point(), Fraction(2, 1), Fraction(2, 1)));
  EXPECT_EQ(win16::GetCaretView().height, 20);
  EXPECT_EQ(win16::GetCaretView().width, 4);
  // The cursor is destroyed before the root, being declared later, so it is detached while both
  // exist.
  aRoot.SetCursor(nullptr);
  EXPECT_EQ(win16::GetCaretView().hwnd, 0);
  Global().pFocusWindow = nullptr;
}

}  // namespace

namespace {

using namespace wintest;

// What a drawing left on a window that was white before: its colours, and its black pixels
// with the box around them.
struct Ink {
  std::set<win16::COLORREF> aColours;
  int nBlack = 0;
  // Inclusive edges. The start values turn the box inside out, so that the first black pixel sets
  // all four; with no black pixel they stay as they are, and nBlack has to be looked at first.
  win16::INT nLeft = INT16_MAX, nTop = INT16_MAX, nRight = 0, nBottom = 0;
};

// The area is whitened first, so a colour found afterwards is either white or left by fDraw. Each
// of the three steps releases its DC before the next one begins.
template <class F>
Ink InkOf(Window& rWindow, win16::INT nWidth, win16::INT nHeight, F&& fDraw) {
  const uint16_t hWnd = rWindow.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  win16::PatBlt(hDC, 0, 0, nWidth, nHeight, win16::WHITENESS);
  win16::ReleaseDC(hWnd, hDC);
  fDraw();
  rWindow.ReleaseDC();
  Ink aInk;
  const win16::HDC hRead = win16::GetDC(hWnd);
  for (win16::INT y = 0; y < nHeight; ++y)
    for (win16::INT x = 0; x < nWidth; ++x) {
      const win16::COLORREF n = win16::GetPixel(hRead, x, y);
      aInk.aColours.insert(n);
      if (n) continue;
      ++aInk.nBlack;
      aInk.nLeft = std::min(aInk.nLeft, x);
      aInk.nTop = std::min(aInk.nTop, y);
      aInk.nRight = std::max(aInk.nRight, x);
      aInk.nBottom = std::max(aInk.nBottom, y);
    }
  win16::ReleaseDC(hWnd, hRead);
  return aInk;
}

// The grey text colour of the system for the time of a test: 0 stands for a display without
// a solid grey.
class GreyTextColour {
 public:
  explicit GreyTextColour(win16::COLORREF nColour)
      : nOld(win16::GetSysColor(win16::COLOR_GRAYTEXT)) {
    Set(nColour);
  }
  // System colours hold for the whole system, so the old value is put back even when a failed
  // ASSERT leaves the test early.
  ~GreyTextColour() { Set(nOld); }

 private:
  static void Set(win16::COLORREF nColour) {
    const win16::INT nElement = win16::COLOR_GRAYTEXT;
    win16::SetSysColors(1, &nElement, &nColour);
  }
  win16::COLORREF nOld;
};

TEST_F(WindowTest, ControlTextIsGreyAndEmbossedWhenDisabled) {
  RootWindow aRoot(aLog, 0);
  aRoot.SetPositionAndSize(Point(0, 0), Size(60, 20));
  aRoot.SetBackgroundBrush(Brush(Color(COL_LIGHTGRAY), BRUSH_SOLID));
  aRoot.Show();
  Pump();
  // Start 1 skips the x, and the length of 9 runs past the three characters left, so the drawing
  // must stop at the end of the text.
  auto InkFor = [&](uint16_t nFlags) {
    return InkOf(aRoot, 60, 20, [&] { aRoot.DrawControlText(Point(2, 2), "x~Ab", 1, 9, nFlags); });
  };
  const win16::COLORREF nGrey = win16::GetSysColor(win16::COLOR_GRAYTEXT);
  const Ink aEnabled = InkFor(0);
  EXPECT_TRUE(aEnabled.aColours.count(0));
  EXPECT_FALSE(aEnabled.aColours.count(nGrey));
  const std::set<win16::COLORREF> aEmbossed = InkFor(0x0001 | 0x0002).aColours;
  EXPECT_FALSE(aEmbossed.count(0));
  EXPECT_TRUE(aEmbossed.count(nGrey));
  EXPECT_TRUE(aEmbossed.count(0xFFFFFF));
  EXPECT_TRUE(InkFor(0x0001 | 0x0004).aColours.count(0));  // forced to the enabled look
  // Disabling the window takes the black away just as the flags did, now with flags 0. It is
  // enabled again for the next part.
  aRoot.Enable(false);
  EXPECT_FALSE(InkFor(0).aColours.count(0));
  aRoot.Enable(true);
  {
    // A display without a solid grey: the control text output greys the text itself, in part.
    const GreyTextColour aNoGrey(0);
    // With the system grey at black, greying can be seen only in the count: some of the pixels are
    // left out, so there are fewer than in the enabled text but more than none.
    const int nGreyed = InkFor(0x0001).nBlack;
    EXPECT_GT(nGreyed, 0);
    EXPECT_LT(nGreyed, aEnabled.nBlack);
  }
  // Without its tilde the text is one character narrower.
  EXPECT_EQ(aRoot.GetControlTextWidth("~Ab", 0, 3), aRoot.GetTextSize("Ab").Width());
  // Only one tilde of the pair drops out, and the length of 4 counts both of them as they stand in
  // the text.
  EXPECT_EQ(aRoot.GetControlTextWidth("A~~b", 0, 4), aRoot.GetTextSize("A~b").Width());
}

TEST_F(WindowTest, ControlTextInATurnedRasterFontIsTurned) {
  RootWindow aRoot(aLog, 0);
  aRoot.SetPositionAndSize(Point(0, 0), Size(80, 80));
  aRoot.Show();
  Pump();
  Font aFont(String("MS Sans Serif"), Size(0, 12));
  aFont.SetColor(Color(COL_BLACK));
  aFont.SetTransparent(true);
  // The angle is in tenths of a degree, counterclockwise, so 900 is a quarter turn to the left.
  // The base font stays unturned, as each call sets a copy.
  auto InkFor = [&](int16_t nAngle, uint16_t nFlags) {
    Font aTurned = aFont;
    aTurned.SetOrientation(nAngle);
    aRoot.SetFont(aTurned);
    return InkOf(aRoot, 80, 80,
                 [&] { aRoot.DrawControlText(Point(40, 40), "~Abc", 0, 4, nFlags); });
  };
  // The point lies in the middle of the 80x80 window, so the text has room to the right when plain
  // and upwards when turned.
  const Ink aPlain = InkFor(0, 0);
  ASSERT_GT(aPlain.nBlack, 10);
  // The plain text must be wider than high, or the swapped sides checked below would prove
  // nothing.
  ASSERT_GT(aPlain.nRight - aPlain.nLeft, aPlain.nBottom - aPlain.nTop);
  // Turned a quarter to the left: upright, above the point, with every pixel of the text and
  // its mnemonic line.
  const Ink aTurned = InkFor(900, 0);
  EXPECT_EQ(aTurned.nBlack, aPlain.nBlack);
  EXPECT_EQ(aTurned.nBottom - aTurned.nTop, aPlain.nRight - aPlain.nLeft);
  EXPECT_EQ(aTurned.nRight - aTurned.nLeft, aPlain.nBottom - aPlain.nTop);
  EXPECT_LT(aTurned.nTop, 40);
  // Greyed by the control text output, the turned text keeps only part of its pixels.
  const GreyTextColour aNoGrey(0);
  const Ink aGreyed = InkFor(900, 0x0001);
  EXPECT_GT(aGreyed.nBlack, 0);
  EXPECT_LT(aGreyed.nBlack, aPlain.nBlack);
}

}  // namespace
