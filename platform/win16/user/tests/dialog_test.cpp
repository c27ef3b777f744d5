// The dialog manager: templates and what they make, templates refused, the modal loop driven
// by scripted keys and clicks, the keyboard interface, DefDlgProc, and the dialog functions.
#include <cstring>

#include "ctltest.h"
#include "dlgtemplate.h"

namespace {

using namespace ctl;
using seq::CountOf;
using seq::Pump;
using seq::Screen;

// What the test dialog procedure heard, and how it answers.
struct Heard {
  std::vector<std::string> commands;  // "IDOK", or the id, with the check boxes' states
  LPARAM initParam = 0;
  HWND initFocus = 0;
  BOOL initAnswer = TRUE;
  HWND dialog = 0;
  bool ownerEnabled = true;  // at the last command
  bool blackFace = false;    // answer WM_CTLCOLOR for the dialog with the black brush
} heard;

std::string CommandName(WORD id) {
  switch (id) {
    case IDOK: return "IDOK";
    case IDCANCEL: return "IDCANCEL";
    default: return std::to_string(id);
  }
}

BOOL TestDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      heard.dialog = dlg;
      heard.initFocus = wParam;
      heard.initParam = lParam;
      return heard.initAnswer;
    case WM_COMMAND:
      if (HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED) {
        heard.commands.push_back(CommandName(wParam));
        heard.ownerEnabled = IsWindowEnabled(GetWindow(dlg, GW_OWNER)) != FALSE;
        if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, wParam == IDOK ? 10 : 20);
      }
      return TRUE;
    case WM_USER + 7: SetWindowLong(dlg, DWL_MSGRESULT, 1234); return TRUE;
    case WM_CTLCOLOR:
      if (heard.blackFace && HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_DLG)
        return static_cast<BOOL>(GetStockObject(BLACK_BRUSH));
      return FALSE;
    default: return FALSE;
  }
}

class DialogTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    heard = Heard{};
  }
  // A dialog of check boxes and push buttons:
  //   101 "&Apple" check box, group, tab stop
  //   102 "&Berry" check box, tab stop
  //   103 "Disabled" check box, tab stop, disabled
  //   104 "&Name:" static text
  //   105 "Push" push button, group, tab stop
  //   IDOK "OK" default push button, tab stop
  //   IDCANCEL "Cancel" push button, tab stop
  static Template Sample(DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE) {
    Template t(style, 10, 20, 120, 90, "Sample");
    t.Item(101, "BUTTON", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4, 4, 50, 10, "&Apple")
        .Item(102, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 16, 50, 10, "&Berry")
        .Item(103, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 4, 28, 50, 10, "Disabled")
        .Item(104, "STATIC", SS_LEFT, 4, 40, 30, 8, "&Name:")
        .Item(105, "BUTTON", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 40, 40, 30, 12, "Push")
        .Item(IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 70, 40, 14, "OK")
        .Item(IDCANCEL, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 60, 70, 40, 14, "Cancel");
    return t;
  }
  HWND Modeless(const Template& t) {
    std::vector<BYTE> bytes = t.Bytes();
    HGLOBAL h = t.Global();
    HWND dlg = CreateDialogIndirectParam(0, GlobalLock(h), parent_, TestDialogProc, 77);
    GlobalUnlock(h);
    GlobalFree(h);
    return dlg;
  }
  // Feeds keys to a modeless dialog through IsDialogMessage, as a program's loop does.
  void Keys(HWND dlg, std::initializer_list<input::Step> steps) {
    input::Script(steps);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
      if (!IsDialogMessage(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
  }
  static std::string Name(HWND h) { return std::to_string(GetDlgCtrlID(h)); }
  // A modeless dialog of the template in a class of the program's own with that procedure.
  HWND OfOwnClass(const Template& t, const char* pClass, WNDPROC proc) {
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = pClass;
    EXPECT_NE(RegisterClass(&wc), 0);
    std::vector<BYTE> bytes = t.Bytes();
    // The class name follows the menu byte.
    bytes.erase(bytes.begin() + 14);
    bytes.insert(bytes.begin() + 14, pClass, pClass + std::strlen(pClass) + 1);
    return CreateDialogIndirectParam(0, bytes.data(), parent_, TestDialogProc, 0);
  }
};

TEST_F(DialogTest, TemplateMakesTheControlsInOrderInDialogUnits) {
  HWND dlg = Modeless(Sample());
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(heard.initParam, 77);
  EXPECT_EQ(GetDlgCtrlID(heard.initFocus), 101);  // the first tab stop
  char cls[16];
  GetClassName(dlg, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32770");
  EXPECT_EQ(WindowTextOf(dlg), "Sample");
  EXPECT_NE(GetWindowLong(dlg, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
  // The system font's base units are 8 x 16: a dialog unit is 2 pixels each way.
  RECT client;
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, 240);
  EXPECT_EQ(client.bottom, 180);
  POINT origin{0, 0};
  ClientToScreen(dlg, &origin);
  EXPECT_EQ(origin.x, 20);  // the owner's client origin is the screen's
  EXPECT_EQ(origin.y, 40);
  std::vector<WORD> order;
  for (HWND h = GetWindow(dlg, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
    order.push_back(GetWindowWord(h, GWW_ID));
  EXPECT_EQ(order, (std::vector<WORD>{101, 102, 103, 104, 105, IDOK, IDCANCEL}));
  HWND push = GetDlgItem(dlg, 105);
  RECT r;
  GetWindowRect(push, &r);
  EXPECT_EQ(r.left - origin.x, 80);
  EXPECT_EQ(r.top - origin.y, 80);
  EXPECT_EQ(r.right - r.left, 60);
  EXPECT_EQ(r.bottom - r.top, 24);
  EXPECT_EQ(WindowTextOf(GetDlgItem(dlg, IDCANCEL)), "Cancel");
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), static_cast<LRESULT>(MAKELONG(IDOK, DC_HASDEFID)));
  RECT du{1, 1, 4, 8};
  MapDialogRect(dlg, &du);
  EXPECT_EQ(du.left, 2);
  EXPECT_EQ(du.right, 8);
  EXPECT_EQ(du.top, 2);
  EXPECT_EQ(du.bottom, 16);
  // Shown and active, the dialog gives the first tab stop the focus.
  EXPECT_EQ(GetActiveWindow(), dlg);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
}

TEST_F(DialogTest, AbsoluteAlignmentAndAFontOfItsOwn) {
  Template t(WS_POPUP | DS_ABSALIGN, 10, 10, 80, 80, "", "Helv", 8);
  t.Item(1, "STATIC", SS_LEFT, 0, 0, 20, 8, "x")
      .Item(2, "LISTBOX", 0, 0, 10, 40, 30, "")
      .Item(3, "COMBOBOX", CBS_DROPDOWN, 0, 40, 40, 30, "")
      .Item(4, "EDIT", 0, 0, 70, 40, 10, "");
  HWND dlg = Modeless(t);
  ASSERT_NE(dlg, 0);
  HFONT font = static_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
  ASSERT_NE(font, 0);
  EXPECT_EQ(static_cast<HFONT>(SendDlgItemMessage(dlg, 1, WM_GETFONT, 0, 0)), font);
  HDC hdc = GetDC(0);
  HGDIOBJ old = SelectObject(hdc, font);
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  SelectObject(hdc, old);
  ReleaseDC(0, hdc);
  EXPECT_GE(tm.tmWeight, FW_BOLD);  // dialog fonts are bold in Windows 3.1
  // The controls measure by the font they were given.
  EXPECT_EQ(SendDlgItemMessage(dlg, 2, LB_GETITEMHEIGHT, 0, 0), tm.tmHeight);
  EXPECT_EQ(SendDlgItemMessage(dlg, 3, CB_GETITEMHEIGHT, 0xFFFF, 0), tm.tmHeight);
  SetFocus(GetDlgItem(dlg, 4));
  EXPECT_EQ(GetCaretView().height, tm.tmHeight);
  RECT r{0, 0, 4, 8};
  MapDialogRect(dlg, &r);
  EXPECT_EQ(r.right, tm.tmAveCharWidth);
  EXPECT_EQ(r.bottom, tm.tmHeight);
  POINT origin{0, 0};
  ClientToScreen(dlg, &origin);
  EXPECT_EQ(origin.x, 10 * tm.tmAveCharWidth / 4 + (10 * tm.tmAveCharWidth % 4 >= 2 ? 1 : 0));
  GdiCensus before = GetGdiCensus();
  DestroyWindow(dlg);
  EXPECT_EQ(GetGdiCensus().fonts, before.fonts - 1);  // the dialog's font goes with it
}

TEST_F(DialogTest, TemplatesThatRunPastTheirBlockAreRefused) {
  Template t = Sample(WS_POPUP);
  const size_t full = t.Bytes().size();
  auto windows = [] {
    int n = 0;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
      ++n;
    return n;
  };
  const int before = windows();
  for (size_t size = 1; size < full; ++size) {
    HGLOBAL h = t.Global(size);
    EXPECT_EQ(CreateDialogIndirect(0, GlobalLock(h), parent_, TestDialogProc), 0) << size;
    GlobalUnlock(h);
    EXPECT_EQ(DialogBoxIndirect(0, h, parent_, TestDialogProc), -1) << size;
    GlobalFree(h);
  }
  EXPECT_EQ(windows(), before);
  EXPECT_EQ(heard.dialog, 0);  // no dialog got as far as WM_INITDIALOG
  // An item of an unknown class byte, or of a class nobody registered, makes nothing either.
  std::vector<BYTE> bad =
      Template(WS_POPUP, 0, 0, 10, 10, "").Item(1, "BUTTON", 0, 0, 0, 4, 4, "").Bytes();
  bad[bad.size() - 3] = 0x86;
  EXPECT_EQ(CreateDialogIndirect(0, bad.data(), parent_, TestDialogProc), 0);
  Template unknown(WS_POPUP, 0, 0, 10, 10, "");
  unknown.Item(1, "NoSuchClass", 0, 0, 0, 4, 4, "");
  HGLOBAL h = unknown.Global();
  EXPECT_EQ(DialogBoxIndirect(0, h, parent_, TestDialogProc), -1);
  GlobalFree(h);
  EXPECT_EQ(windows(), before);
}

TEST_F(DialogTest, TabArrowsAndMnemonicsMoveTheFocus) {
  HWND dlg = Modeless(Sample());
  auto focus = [] { return GetDlgCtrlID(GetFocus()); };
  ASSERT_EQ(focus(), 101);
  struct Step {
    std::vector<input::Step> keys;
    INT focus;
    std::vector<std::string> commands;
  } steps[] = {
      {{input::KeyDown(VK_TAB), input::KeyUp(VK_TAB)}, 102, {}},
      {{input::KeyDown(VK_TAB), input::KeyUp(VK_TAB)}, 105, {}},  // past the disabled box
      {{input::KeyDown(VK_TAB), input::KeyUp(VK_TAB)}, IDOK, {}},
      {{input::KeyDown(VK_TAB), input::KeyUp(VK_TAB)}, IDCANCEL, {}},
      {{input::KeyDown(VK_TAB), input::KeyUp(VK_TAB)}, 101, {}},  // round to the first
      {{input::KeyDown(VK_SHIFT), input::KeyDown(VK_TAB), input::KeyUp(VK_TAB),
        input::KeyUp(VK_SHIFT)},
       IDCANCEL,
       {}},
      {{input::KeyDown(VK_UP), input::KeyUp(VK_UP)}, IDOK, {}},  // within the group of 105
      {{input::KeyDown(VK_DOWN), input::KeyUp(VK_DOWN)}, IDCANCEL, {}},
      {{input::KeyDown(VK_DOWN), input::KeyUp(VK_DOWN)}, 105, {}},  // round within the group
      {{input::Char('b')}, 102, {"102"}},                           // a check box: focus and click
      {{input::Char('n')}, 105, {}},  // a static text: the control after it
      {{input::Char('a')}, 101, {"101"}},
      {{input::Char('z')}, 101, {}},  // nobody's mnemonic
  };
  for (const Step& s : steps) {
    input::Script({});
    for (const input::Step& k : s.keys) input::Script({k});
    Keys(dlg, {});
    EXPECT_EQ(focus(), s.focus);
    EXPECT_EQ(heard.commands, s.commands);
    heard.commands.clear();
  }
  EXPECT_EQ(IsDlgButtonChecked(dlg, 101), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 102), 1u);
}

TEST_F(DialogTest, EnterEscapeAndTheDefaultButton) {
  HWND dlg = Modeless(Sample());
  Keys(dlg, {input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  EXPECT_EQ(heard.commands, std::vector<std::string>{"IDOK"});  // the template's default
  heard.commands.clear();
  // A focused push button is the default while it has the focus, and Enter presses it.
  SendMessage(dlg, WM_NEXTDLGCTL, GetDlgItem(dlg, 105), TRUE);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 105));
  EXPECT_EQ(SendDlgItemMessage(dlg, 105, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(SendDlgItemMessage(dlg, IDOK, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  Keys(dlg, {input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  EXPECT_EQ(heard.commands, std::vector<std::string>{"105"});
  heard.commands.clear();
  // Back on a check box, the dialog's default is the default again.
  SendMessage(dlg, WM_NEXTDLGCTL, GetDlgItem(dlg, 101), TRUE);
  EXPECT_EQ(SendDlgItemMessage(dlg, IDOK, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  SendMessage(dlg, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0),
            static_cast<LRESULT>(MAKELONG(IDCANCEL, DC_HASDEFID)));
  EXPECT_EQ(SendDlgItemMessage(dlg, IDCANCEL, WM_GETDLGCODE, 0, 0),
            DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(SendDlgItemMessage(dlg, IDOK, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  Keys(dlg, {input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN), input::KeyDown(VK_ESCAPE),
             input::KeyUp(VK_ESCAPE)});
  EXPECT_EQ(heard.commands, (std::vector<std::string>{"IDCANCEL", "IDCANCEL"}));
  heard.commands.clear();
  // A disabled default button beeps instead.
  EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
  size_t beeps = input::Beeps().size();
  Keys(dlg, {input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  EXPECT_TRUE(heard.commands.empty());
  EXPECT_EQ(input::Beeps().size(), beeps + 1);
  // WM_NEXTDLGCTL by direction: the next and the previous tab stop.
  SendMessage(dlg, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 102);
  SendMessage(dlg, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 101);
}

TEST_F(DialogTest, TabAndGroupOrder) {
  HWND dlg = Modeless(Sample(WS_POPUP));
  auto id = [](HWND h) { return GetDlgCtrlID(h); };
  HWND apple = GetDlgItem(dlg, 101), push = GetDlgItem(dlg, 105),
       cancel = GetDlgItem(dlg, IDCANCEL);
  EXPECT_EQ(id(GetNextDlgTabItem(dlg, 0, FALSE)), 101);
  EXPECT_EQ(id(GetNextDlgTabItem(dlg, 0, TRUE)), IDCANCEL);
  EXPECT_EQ(id(GetNextDlgTabItem(dlg, GetDlgItem(dlg, 102), FALSE)), 105);
  EXPECT_EQ(id(GetNextDlgTabItem(dlg, apple, TRUE)), IDCANCEL);
  EXPECT_EQ(id(GetNextDlgTabItem(dlg, cancel, FALSE)), 101);
  EXPECT_EQ(id(GetNextDlgGroupItem(dlg, apple, FALSE)), 102);
  EXPECT_EQ(id(GetNextDlgGroupItem(dlg, apple, TRUE)), 104);  // the static text is in the group
  EXPECT_EQ(id(GetNextDlgGroupItem(dlg, push, TRUE)), IDCANCEL);
  EXPECT_EQ(id(GetNextDlgGroupItem(dlg, cancel, FALSE)), 105);
  EXPECT_EQ(GetNextDlgTabItem(parent_, 0, FALSE), 0);  // no controls
}

TEST_F(DialogTest, ArrowsClickTheRadioButtonsOfAGroup) {
  Template t(WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, "");
  t.Item(11, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 0, 40, 10, "One")
      .Item(12, "BUTTON", BS_AUTORADIOBUTTON, 0, 10, 40, 10, "Two")
      .Item(13, "BUTTON", BS_AUTORADIOBUTTON, 0, 20, 40, 10, "Three")
      .Item(14, "BUTTON", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 40, 40, 10, "Go");
  HWND dlg = Modeless(t);
  CheckRadioButton(dlg, 11, 13, 11);
  Keys(dlg, {input::KeyDown(VK_DOWN), input::KeyUp(VK_DOWN)});
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 12);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 11), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 12), 1u);
  EXPECT_EQ(heard.commands, std::vector<std::string>{"12"});
  Keys(dlg,
       {input::KeyDown(VK_UP), input::KeyUp(VK_UP), input::KeyDown(VK_UP), input::KeyUp(VK_UP)});
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 13);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 13), 1u);
  // Tab leaves the group from the checked button, which alone is a tab stop.
  Keys(dlg, {input::KeyDown(VK_TAB), input::KeyUp(VK_TAB), input::KeyDown(VK_TAB),
             input::KeyUp(VK_TAB)});
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 13);
}

TEST_F(DialogTest, TheDefaultFocusIsChosenAsTheControlsStandAfterInitDialog) {
  // Each dialog is made visible and hidden: CreateDialog sets the focus at once either way.
  static void (*init)(HWND) = nullptr;
  auto proc = [](HWND dlg, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
    if (msg != WM_INITDIALOG) return FALSE;
    heard.initFocus = wParam;
    if (init != nullptr) init(dlg);
    return TRUE;
  };
  struct Case {
    const char* what;
    Template dialog;
    void (*init)(HWND);
    INT offered;  // the WM_INITDIALOG wParam
    INT focus;
  };
  const DWORD hidden = WS_POPUP | WS_CAPTION;
  Case cases[] = {
      {"a tab stop enabled in WM_INITDIALOG comes first",
       Template(hidden, 0, 0, 100, 60, "A")
           .Item(1, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 4, 4, 50, 10, "One")
           .Item(2, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 16, 50, 10, "Two"),
       [](HWND dlg) { EnableWindow(GetDlgItem(dlg, 1), TRUE); }, 2, 1},
      {"without tab stops the first control",
       Template(hidden, 0, 0, 100, 60, "B")
           .Item(1, "STATIC", SS_LEFT, 4, 4, 50, 10, "Text")
           .Item(2, "BUTTON", BS_AUTOCHECKBOX, 4, 16, 50, 10, "Two"),
       nullptr, 1, 1},
      {"the checked radio button of the group",
       Template(hidden, 0, 0, 100, 60, "C")
           .Item(1, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 4, 50, 10, "One")
           .Item(2, "BUTTON", BS_AUTORADIOBUTTON, 4, 16, 50, 10, "Two")
           .Item(3, "BUTTON", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 4, 28, 50, 10, "Push"),
       [](HWND dlg) { CheckRadioButton(dlg, 1, 2, 2); }, 1, 2},
  };
  for (const Case& c : cases)
    for (bool visible : {false, true}) {
      init = c.init;
      SetFocus(parent_);
      std::vector<BYTE> bytes = c.dialog.Bytes();
      if (visible) bytes[3] = static_cast<BYTE>(bytes[3] | HIBYTE(HIWORD(WS_VISIBLE)));  // style
      HWND dlg = CreateDialogIndirectParam(0, bytes.data(), parent_, proc, 0);
      ASSERT_NE(dlg, 0) << c.what;
      EXPECT_EQ(IsWindowVisible(dlg) != FALSE, visible) << c.what;
      EXPECT_EQ(GetDlgCtrlID(heard.initFocus), c.offered) << c.what;
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus) << c.what << (visible ? ", shown" : "");
      EXPECT_TRUE(IsChild(dlg, GetFocus())) << c.what;
      DestroyWindow(dlg);
    }
  init = nullptr;
}

TEST_F(DialogTest, DialogBoxShowsTheDialogWhenItsQueueFirstRunsDry) {
  // What WM_INITDIALOG posts comes before the showing; the owner's first WM_ENTERIDLE after.
  static std::vector<std::string> seen;
  seen.clear();
  struct Probe {
    static BOOL Dialog(HWND dlg, UINT msg, WPARAM, LPARAM) {
      if (msg == WM_INITDIALOG) PostMessage(dlg, WM_USER + 1, 0, 0);
      if (msg == WM_USER + 1) seen.push_back(IsWindowVisible(dlg) ? "posted, shown" : "posted");
      if (msg == WM_COMMAND) EndDialog(dlg, 20);
      return msg == WM_INITDIALOG;
    }
    static LRESULT Owner(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
      if (msg == WM_ENTERIDLE && seen.size() < 2)
        seen.push_back(IsWindowVisible(static_cast<HWND>(l)) ? "idle, shown" : "idle");
      return DefWindowProc(hwnd, msg, w, l);
    }
  };
  HWND owner = MakeOwner("IdleProbe", Probe::Owner);
  HGLOBAL h = Sample(WS_POPUP | WS_CAPTION | DS_MODALFRAME).Global();  // hidden till it runs
  input::Script({input::KeyDown(VK_ESCAPE), input::KeyUp(VK_ESCAPE)});
  EXPECT_EQ(DialogBoxIndirect(0, h, owner, Probe::Dialog), 20);
  GlobalFree(h);
  EXPECT_EQ(seen, (std::vector<std::string>{"posted", "idle, shown"}));
}

TEST_F(DialogTest, ModalDialogRunsFromTheScript) {
  // The owner is disabled while the dialog runs and hears WM_ENTERIDLE; the message filter
  // hook sees the loop's messages with MSGF_DIALOGBOX.
  static std::vector<INT> codes;
  static HHOOK hook = 0;
  codes.clear();
  hook = SetWindowsHookEx(
      WH_MSGFILTER,
      [](INT code, WPARAM w, LPARAM l) {
        codes.push_back(code);
        return CallNextHookEx(hook, code, w, l);
      },
      0, machine_.CurrentTask());
  HWND owner =
      CreateWindow("SeqParent", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  seq::Clear();
  HGLOBAL h = Sample().Global();
  // Space toggles Apple, Tab goes to Berry, Alt+B does not matter, Enter ends with IDOK.
  input::Script({input::KeyDown(VK_SPACE), input::KeyUp(VK_SPACE), input::KeyDown(VK_TAB),
                 input::KeyUp(VK_TAB), input::Char(' '), input::KeyDown(VK_RETURN),
                 input::KeyUp(VK_RETURN)});
  INT result = DialogBoxIndirectParam(0, h, owner, TestDialogProc, 5);
  GlobalFree(h);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(result, 10);
  EXPECT_EQ(heard.commands, (std::vector<std::string>{"101", "102", "IDOK"}));
  EXPECT_FALSE(IsWindow(heard.dialog));
  EXPECT_FALSE(heard.ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(std::count(codes.begin(), codes.end(), MSGF_DIALOGBOX),
            static_cast<std::ptrdiff_t>(codes.size()));
  bool idle = false;
  for (const seq::Entry& e : seq::Log())
    if (e.message == WM_ENTERIDLE && e.hwnd == owner && e.wParam == MSGF_DIALOGBOX) idle = true;
  EXPECT_TRUE(idle);
}

TEST_F(DialogTest, IsDialogMessageOffersEachMessageToTheFilterFirst) {
  // The hook sees what IsDialogMessage is given, with MSGF_DIALOGBOX, once; a message it
  // takes is done with and never steers the dialog.
  static HHOOK hook = 0;
  static int tabs = 0;
  static bool eat = true;
  auto filter = [](INT code, WPARAM w, LPARAM l) -> LRESULT {
    const auto* m = reinterpret_cast<const MSG*>(l);
    if (code == MSGF_DIALOGBOX && m->message == WM_KEYDOWN && m->wParam == VK_TAB) {
      ++tabs;
      if (eat) return 1;
    }
    return CallNextHookEx(hook, code, w, l);
  };
  tabs = 0;
  eat = true;
  hook = SetWindowsHookEx(WH_MSGFILTER, filter, 0, machine_.CurrentTask());
  HWND dlg = Modeless(Sample());
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), 101);
  Keys(dlg, {input::KeyDown(VK_TAB), input::KeyUp(VK_TAB)});
  EXPECT_EQ(tabs, 1);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 101);
  DestroyWindow(dlg);
  // The modal loop offers each message once too; this time the hook lets Tab through.
  tabs = 0;
  eat = false;
  HGLOBAL h = Sample().Global();
  input::Script({input::KeyDown(VK_TAB), input::KeyUp(VK_TAB), input::KeyDown(VK_ESCAPE),
                 input::KeyUp(VK_ESCAPE)});
  EXPECT_EQ(DialogBoxIndirect(0, h, parent_, TestDialogProc), 20);
  GlobalFree(h);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(tabs, 1);
}

TEST_F(DialogTest, ClicksAnswerAModalDialogAndItsPictureIsOnTheScreen) {
  HGLOBAL h = Sample().Global();
  // Cancel sits at (60, 70) dialog units of the client area, 40 x 14: its middle is 160, 154
  // pixels into the client; the dialog's client starts at (20, 20) plus its frame.
  static bool seen = false;
  seen = false;
  struct Probe {
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
      if (msg == WM_ENTERIDLE && !seen) {
        seen = true;
        HWND dlg = static_cast<HWND>(l);
        HWND cancel = GetDlgItem(dlg, IDCANCEL);
        RECT r;
        GetWindowRect(cancel, &r);
        INT x = static_cast<INT>((r.left + r.right) / 2),
            y = static_cast<INT>((r.top + r.bottom) / 2);
        input::Script({input::Down(x, y), input::Up(x, y)});
        // The white dialog face, the default OK button's double frame and the check boxes.
        POINT o{0, 0};
        ClientToScreen(dlg, &o);
        std::map<COLORREF, char> legend{{RGB(0, 0, 0), 'K'}, {RGB(255, 255, 255), 'W'}};
        EXPECT_EQ(Screen(static_cast<INT>(o.x + 4), static_cast<INT>(o.y + 2), 3, 1, legend)[0],
                  "WWW");
        HWND ok = GetDlgItem(dlg, IDOK);
        GetWindowRect(ok, &r);
        EXPECT_EQ(Screen(r.left, static_cast<INT>(r.top + 5), 3, 1, legend)[0], "KKW");
        HWND apple = GetDlgItem(dlg, 101);
        GetWindowRect(apple, &r);
        INT boxTop = static_cast<INT>(r.top + (r.bottom - r.top - 13) / 2);
        EXPECT_EQ(Screen(r.left, boxTop, 13, 1, legend)[0], "KKKKKKKKKKKKK");
      }
      return DefWindowProc(hwnd, msg, w, l);
    }
  };
  HWND owner = MakeOwner("Probe", Probe::Proc);
  EXPECT_EQ(DialogBoxIndirect(0, h, owner, TestDialogProc), 20);
  GlobalFree(h);
  EXPECT_TRUE(seen);
  EXPECT_EQ(heard.commands, std::vector<std::string>{"IDCANCEL"});
}

TEST_F(DialogTest, AModalLoopWithoutInputEndsInsteadOfWaiting) {
  static int reported = 0;
  reported = 0;
  input::SetExhaustedHandler([](const char*) { ++reported; });
  HGLOBAL h = Sample().Global();
  EXPECT_EQ(DialogBoxIndirect(0, h, parent_, TestDialogProc), -1);
  GlobalFree(h);
  EXPECT_EQ(reported, 1);
  EXPECT_FALSE(IsWindow(heard.dialog));
  EXPECT_TRUE(IsWindowEnabled(parent_));
}

TEST_F(DialogTest, EndDialogInInitDialogEndsBeforeTheLoop) {
  struct Early {
    static BOOL Proc(HWND dlg, UINT msg, WPARAM, LPARAM) {
      if (msg == WM_INITDIALOG) EndDialog(dlg, 42);
      return FALSE;
    }
  };
  HGLOBAL h = Sample().Global();
  EXPECT_EQ(DialogBoxIndirect(0, h, parent_, Early::Proc), 42);
  GlobalFree(h);
}

TEST_F(DialogTest, DefDlgProcAnswersWithTheMessageResult) {
  heard.blackFace = true;
  HWND dlg = Modeless(Sample());
  EXPECT_EQ(SendMessage(dlg, WM_USER + 7, 0, 0), 1234);
  EXPECT_EQ(SendMessage(dlg, WM_USER + 8, 0, 0), 0);
  // A brush comes back as itself, and the background is painted with it.
  EXPECT_EQ(static_cast<HBRUSH>(SendMessage(dlg, WM_CTLCOLOR, 0, MAKELPARAM(dlg, CTLCOLOR_DLG))),
            GetStockObject(BLACK_BRUSH));
  InvalidateRect(dlg, nullptr, TRUE);
  Pump();
  POINT o{0, 0};
  ClientToScreen(dlg, &o);
  EXPECT_EQ(Screen(static_cast<INT>(o.x + 200), static_cast<INT>(o.y + 50), 2, 1,
                   {{RGB(0, 0, 0), 'K'}})[0],
            "KK");
  // Closing is the Cancel button.
  SendMessage(dlg, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(heard.commands, std::vector<std::string>{"IDCANCEL"});
}

TEST_F(DialogTest, APrivateDialogClassWorksThroughDefDlgProc) {
  HWND dlg = OfOwnClass(Template(WS_POPUP, 0, 0, 50, 50, ""), "MyDialog", DefDlgProc);
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(heard.dialog, dlg);
  EXPECT_EQ(SendMessage(dlg, WM_USER + 7, 0, 0), 1234);
  SetWindowLong(dlg, DWL_USER, 99);
  EXPECT_EQ(GetWindowLong(dlg, DWL_USER), 99);
}

TEST_F(DialogTest, ADialogOfAnotherProceduresClassStillFreesItsFont) {
  // The class's own procedure gets WM_INITDIALOG, not the dialog procedure, as in Windows;
  // the font made for the template goes with the dialog all the same.
  const GdiCensus before = GetGdiCensus();
  HWND dlg =
      OfOwnClass(Template(WS_POPUP, 0, 0, 50, 50, "", "Helv", 8), "PlainDialog", DefWindowProc);
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(heard.dialog, HWND{0});
  EXPECT_EQ(GetGdiCensus().fonts, before.fonts + 1);
  DestroyWindow(dlg);
  EXPECT_EQ(GetGdiCensus(), before);
}

TEST_F(DialogTest, ItemTextsAndNumbers) {
  HWND dlg = Modeless(Sample());
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL ok;
  } cases[] = {
      {"42", FALSE, 42, TRUE},        {"  -12abc", TRUE, static_cast<UINT>(-12), TRUE},
      {"-12", FALSE, 0, FALSE},       {"65535", FALSE, 65535, TRUE},
      {"65536", FALSE, 0, FALSE},     {"32768", TRUE, 0, FALSE},
      {"-32768", TRUE, 0x8000, TRUE}, {"", FALSE, 0, FALSE},
      {"abc", TRUE, 0, FALSE},
  };
  for (const Case& c : cases) {
    SetDlgItemText(dlg, 104, c.text);
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(dlg, 104, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  SetDlgItemInt(dlg, 104, static_cast<UINT>(-5), TRUE);
  EXPECT_EQ(WindowTextOf(GetDlgItem(dlg, 104)), "-5");
  SetDlgItemInt(dlg, 104, 65531, FALSE);
  char buffer[4];
  EXPECT_EQ(GetDlgItemText(dlg, 104, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "655");
  EXPECT_EQ(GetDlgItemText(dlg, 999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  CheckDlgButton(dlg, 102, 1);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 102), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 999), 0u);
  EXPECT_EQ(GetDlgItem(dlg, 999), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, 999, BM_GETCHECK, 0, 0), 0);
}

}  // namespace

namespace {

using namespace ctl;
using seq::Screen;

// What the form's OK button found in its controls.
struct Form {
  std::string name;
  LRESULT color = -2;
  UINT agreed = 9;
  std::string size;
  std::vector<std::string> nameRow;  // the edit's pixels as the dialog ended
} form;

BOOL FormProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    for (const char* c : {"red", "green", "blue"})
      SendDlgItemMessage(dlg, 11, LB_ADDSTRING, 0, Text(c));
    for (const char* s : {"small", "large"}) SendDlgItemMessage(dlg, 12, CB_ADDSTRING, 0, Text(s));
    return TRUE;
  }
  if (msg == WM_COMMAND && wParam == IDOK) {
    char text[32] = {};
    GetDlgItemText(dlg, 10, text, sizeof text);
    form.name = text;
    form.color = SendDlgItemMessage(dlg, 11, LB_GETCURSEL, 0, 0);
    form.agreed = IsDlgButtonChecked(dlg, 13);
    GetDlgItemText(dlg, 12, text, sizeof text);
    form.size = text;
    RECT r;
    GetWindowRect(GetDlgItem(dlg, 10), &r);
    form.nameRow = Screen(r.left, static_cast<INT>(r.top + 6), 20, 1,
                          {{RGB(0, 0, 0), 'K'}, {RGB(255, 255, 255), 'W'}});
    EndDialog(dlg, IDOK);
    return TRUE;
  }
  return FALSE;
}

class FormTest : public CtlTest {};

TEST_F(FormTest, AFormDialogIsFilledInByScriptedKeysAndClicks) {
  form = Form{};
  Template t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 20, 160, 120, "Form");
  t.Item(10, "EDIT", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 4, 4, 80, 12, "")
      .Item(11, "LISTBOX", LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 4, 20, 80, 40, "")
      .Item(12, "COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 90, 4, 60, 50, "")
      .Item(13, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 70, 80, 10, "&Agree")
      .Item(IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 100, 40, 14, "OK");
  HGLOBAL h = t.Global();
  // Type a name, Tab to the list and choose "green" with Down twice, Tab to the combo box and
  // choose its second entry with the keys, check "Agree" by its mnemonic, and press Enter.
  input::Script({input::Char('A'), input::Char('b'), input::KeyDown(VK_TAB), input::KeyUp(VK_TAB),
                 input::KeyDown(VK_DOWN), input::KeyUp(VK_DOWN), input::KeyDown(VK_DOWN),
                 input::KeyUp(VK_DOWN), input::KeyDown(VK_TAB), input::KeyUp(VK_TAB),
                 input::KeyDown(VK_DOWN), input::KeyUp(VK_DOWN), input::KeyDown(VK_DOWN),
                 input::KeyUp(VK_DOWN), input::KeyDown(VK_MENU), input::Char('a'),
                 input::KeyUp(VK_MENU), input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  EXPECT_EQ(DialogBoxIndirect(0, h, parent_, FormProc), IDOK);
  GlobalFree(h);
  EXPECT_EQ(form.name, "Ab");
  EXPECT_EQ(form.color, 1);
  EXPECT_EQ(form.size, "large");
  EXPECT_EQ(form.agreed, 1u);
  // The edit's border, then "A" (11 pixels) and "b" (8) one pixel inside it.
  ASSERT_EQ(form.nameRow.size(), 1u);
  EXPECT_EQ(form.nameRow[0].substr(0, 2), "KW");
  EXPECT_EQ(form.nameRow[0].substr(2, 19 - 1), std::string(18, 'K'));
}

}  // namespace

namespace {

using namespace ctl;
using seq::Pump;
using seq::Screen;

class ColorTest : public CtlTest {};

TEST_F(ColorTest, ControlsAskTheirParentForTheirColoursByType) {
  Answer().noteCtlColor = true;
  Make("BUTTON", "b", BS_CHECKBOX | WS_VISIBLE, 0, 0, 40, 16, 1);
  Make("EDIT", "e", WS_VISIBLE, 0, 20, 40, 16, 2);
  Make("LISTBOX", nullptr, WS_VISIBLE, 0, 40, 40, 32, 3);
  Make("STATIC", "s", WS_VISIBLE, 0, 80, 40, 16, 4);
  Make("SCROLLBAR", nullptr, SBS_HORZ | WS_VISIBLE, 0, 100, 60, 16, 5);
  Pump();
  std::vector<std::string> notes = Notes();
  for (WORD type :
       {CTLCOLOR_BTN, CTLCOLOR_EDIT, CTLCOLOR_LISTBOX, CTLCOLOR_STATIC, CTLCOLOR_SCROLLBAR})
    EXPECT_NE(std::find(notes.begin(), notes.end(), "CTLCOLOR " + std::to_string(type)),
              notes.end())
        << type;
  // The brush the parent answers is the background.
  Answer().ctlColor = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  HWND s = Make("STATIC", "", WS_VISIBLE, 100, 0, 10, 10, 6);
  Pump();
  EXPECT_EQ(Screen(100, 0, 3, 1, {{RGB(0, 0, 0), 'K'}})[0], "KKK");
  (void)s;
}

TEST_F(ColorTest, AMessageBoxTakesTheColoursItsOwnerGivesMessageBoxes) {
  static std::vector<std::string> face;
  face.clear();
  struct Owner {
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
      if (msg == WM_CTLCOLOR && HIWORD(static_cast<DWORD>(l)) == CTLCOLOR_MSGBOX)
        return static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
      if (msg == WM_ENTERIDLE && face.empty()) {
        POINT o{0, 0};
        ClientToScreen(static_cast<HWND>(l), &o);
        face = Screen(o.x, o.y, 4, 1, {{RGB(128, 128, 128), 'G'}});
        input::Script({input::KeyDown(VK_RETURN)});
      }
      return DefWindowProc(hwnd, msg, w, l);
    }
  };
  HWND owner = MakeOwner("GreyOwner", Owner::Proc);
  modal::ReplyByInput();
  EXPECT_EQ(MessageBox(owner, "t", "c", MB_OK), IDOK);
  ASSERT_EQ(face.size(), 1u);
  EXPECT_EQ(face[0], "GGGG");
}

BOOL EnterProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && wParam == IDOK) EndDialog(dlg, 10);
  return msg == WM_INITDIALOG;
}

class ResourceDialogTest : public CtlTest {};

TEST_F(ResourceDialogTest, DialogsComeFromTheProgramsResources) {
  Template t(WS_POPUP | DS_NOIDLEMSG, 0, 0, 50, 30, "From a resource");
  t.Item(IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 40, 14, "OK");
  std::vector<BYTE> bytes = t.Bytes();
  HINSTANCE inst = machine_.Tasks()[0].hInstance;
  ASSERT_TRUE(SetModuleResources(inst, {ContainerResource{5, 100, bytes}}));
  HWND modeless = CreateDialog(inst, MAKEINTRESOURCE(100), parent_, EnterProc);
  ASSERT_NE(modeless, 0);
  EXPECT_EQ(WindowTextOf(modeless), "From a resource");
  DestroyWindow(modeless);
  EXPECT_EQ(CreateDialog(inst, MAKEINTRESOURCE(101), parent_, EnterProc), 0);
  EXPECT_EQ(DialogBox(inst, MAKEINTRESOURCE(101), parent_, EnterProc), -1);
  // DS_NOIDLEMSG: the owner is not told that the dialog waits.
  HWND owner =
      CreateWindow("SeqParent", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, 0, 0, 0, nullptr);
  seq::Clear();
  input::Script({input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  EXPECT_EQ(DialogBox(inst, MAKEINTRESOURCE(100), owner, EnterProc), 10);
  for (const seq::Entry& e : seq::Log()) EXPECT_NE(e.message, WM_ENTERIDLE);
}

TEST_F(ResourceDialogTest, ATemplatesMenuComesFromTheResources) {
  // One item "Go" (MF_END) with the id 5.
  const std::vector<BYTE> menu{0, 0, 0, 0, 0x80, 0, 5, 0, 'G', 'o', 0};
  Template t(WS_POPUP | WS_CAPTION, 0, 0, 80, 40, "With a menu");
  t.Menu(7).Item(IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 40, 14, "OK");
  HINSTANCE inst = machine_.Tasks()[0].hInstance;
  ASSERT_TRUE(
      SetModuleResources(inst, {ContainerResource{5, 100, t.Bytes()}, ContainerResource{4, 7, menu},
                                ContainerResource{4, 8, {0, 0, 0, 0, 0x80}}}));
  char text[8] = {};
  HMENU loaded = LoadMenu(inst, "#7");
  ASSERT_NE(loaded, 0);
  EXPECT_EQ(GetMenuString(loaded, 5, text, sizeof text, MF_BYCOMMAND), 2);
  DestroyMenu(loaded);
  EXPECT_EQ(LoadMenu(inst, MAKEINTRESOURCE(8)), 0);  // cut short
  EXPECT_EQ(LoadMenu(inst, MAKEINTRESOURCE(9)), 0);  // not there
  HWND dialog = CreateDialog(inst, MAKEINTRESOURCE(100), parent_, EnterProc);
  ASSERT_NE(dialog, 0);
  HMENU bar = GetMenu(dialog);
  ASSERT_NE(bar, 0);
  EXPECT_EQ(GetMenuItemID(bar, 0), 5u);
  // The template's size is the client area's, below the bar.
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 80 * LOWORD(GetDialogBaseUnits()) / 4);
  EXPECT_EQ(client.bottom, 40 * HIWORD(GetDialogBaseUnits()) / 8);
  DestroyWindow(dialog);
  EXPECT_FALSE(IsMenu(bar));  // it goes with the dialog
  // A menu that is not there leaves the dialog without a bar.
  Template missing(WS_POPUP | WS_CAPTION, 0, 0, 80, 40, "");
  missing.Menu(9);
  HGLOBAL h = missing.Global();
  dialog = CreateDialogIndirect(inst, GlobalLock(h), parent_, EnterProc);
  ASSERT_NE(dialog, 0);
  EXPECT_EQ(GetMenu(dialog), 0);
  DestroyWindow(dialog);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST_F(ResourceDialogTest, ASystemModalDialogDisablesEveryOtherWindow) {
  static HWND other = 0;
  static bool disabled = false;
  static HHOOK hook = 0;
  other = CreateWindow("SeqWindow", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, 0, 0, 0, nullptr);
  disabled = false;
  hook = SetWindowsHookEx(
      WH_MSGFILTER,
      [](INT code, WPARAM w, LPARAM l) {
        if (code == MSGF_DIALOGBOX && !IsWindowEnabled(other)) disabled = true;
        return CallNextHookEx(hook, code, w, l);
      },
      0, machine_.CurrentTask());
  Template t(WS_POPUP | DS_SYSMODAL, 0, 0, 50, 30, "");
  t.Item(IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 40, 14, "OK");
  HGLOBAL h = t.Global();
  input::Script({input::KeyDown(VK_RETURN), input::KeyUp(VK_RETURN)});
  EXPECT_EQ(DialogBoxIndirect(0, h, parent_, EnterProc), 10);
  GlobalFree(h);
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(IsWindowEnabled(other));
}

}  // namespace
