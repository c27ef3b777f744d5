// The native control windows: each native kind built by the child factory from its resource,
// subclassed by the library, its notifications reaching the control object; the resource
// rules of the control base; the messages the control procedure answers itself; the edit
// field of a combo box under the library's own procedure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/control.h"
#include "app/eventlibrary.h"
#include "app/globaldata.h"
#include "app/windowcreate.h"
#include "app/windowdispatch.h"
#include "app/windowfactory.h"
#include "foundation/resourceid.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

// Checks each native control from two sides: what its native window reports (class, style,
// procedure, text) and what its C++ object is told. NativeKind logs its handler calls as text into
// the vector pCalls points at, and the fixture points pCalls at its own aCalls between SetUp and
// TearDown. Notify imitates a native control by sending WM_COMMAND to its parent, then empties the
// message queue, so a test can compare aCalls right afterwards. Tests that need other window bits
// or overrides derive small local structs from Control instead.
std::vector<std::string>* pCalls = nullptr;

// A native kind as its class will be: the control base with the kind's own type.
class NativeKind : public Control {
 public:
  NativeKind(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
      : Control(eNewType, pNewParent, rResId) {}
  // The four overrides only log and do not pass the call on to Control, so a logged entry is the
  // sole effect of a notification here.
  int32_t Click() override {
    Note("Click");
    return 0;
  }
  void Select() override { Note("Select"); }
  void DoubleClick() override { Note("DoubleClick"); }
  void Modify() override { Note("Modify"); }

 private:
  // The prefix is the numeric value of the window type, so a PushButton's click is logged as
  // "326:Click", the form the case table expects. With pCalls null the call is dropped.
  void Note(const char* p) {
    if (pCalls) pCalls->push_back(std::to_string(static_cast<int>(GetType())) + ":" + p);
  }
};

// A WindowConstructor receives just a parent and a resource id, so the type has to be a template
// argument: each kind gets a function of its own. The caller owns the object returned.
template <WindowType eKind>
Window* MakeKind(Window* pParent, const ResourceId& rResId) {
  return new NativeKind(eKind, pParent, rResId);
}

class NativeControlTest : public restest::ResourceTest {
 protected:
  // A top-level parent for the controls. Tests declare it before the controls, so that it is
  // destroyed after them.
  struct Root : Window {
    Root() : Window(WindowType::WorkWindow, nullptr, WB_MOVEABLE) {}
  };
  void SetUp() override {
    restest::ResourceTest::SetUp();
    pCalls = &aCalls;
  }
  void TearDown() override {
    // The global pointer must not outlive the fixture that holds aCalls. Clearing it first also
    // keeps calls made during the base teardown out of the log.
    pCalls = nullptr;
    restest::ResourceTest::TearDown();
  }
  static std::string ClassOf(uint16_t hWnd) {
    char a[32] = {};
    win16::GetClassName(hWnd, a, sizeof a);
    return a;
  }
  // PeekMessage returns at once on an empty queue, so this ends when nothing is waiting, where
  // GetMessage would block.
  static void Pump() {
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      win16::TranslateMessage(&aMsg);
      win16::DispatchMessage(&aMsg);
    }
  }
  // What the parent hears of a native control: the notification code with the control's id.
  static void Notify(const Window& rControl, uint16_t nCode) {
    const uint16_t hWnd = rControl.GetWindowHandle();
    // In the 16-bit layout wParam is the control id, and lParam holds the window handle in its low
    // word and the code in its high word. EN_CHANGE (0x0300) from window 0x0123 gives 0x03000123.
    win16::SendMessage(win16::GetParent(hWnd), win16::WM_COMMAND,
                       win16::GetWindowWord(hWnd, win16::GWW_ID),
                       static_cast<win16::LPARAM>(hWnd | (static_cast<uint32_t>(nCode) << 16)));
    Pump();
  }
  std::vector<std::string> aCalls;
};

TEST_F(NativeControlTest, EachNativeKindComesFromTheFactorySubclassedAndHearsItsNotifications) {
  struct Case {
    const char* pName;
    WindowType eType;
    WindowConstructor pMake;
    const char* pClass;
    uint16_t nCode;      // a notification, 0xFFFF none
    const char* pHeard;  // what the control object was told
  };
  // Two rows check more than plain forwarding: the tri-state box gets BN_DOUBLECLICKED and must
  // hear Click, and the group box gets BN_CLICKED and must hear nothing.
  const Case aCases[] = {
      {"PushButton", WindowType::PushButton, &MakeKind<WindowType::PushButton>, "BUTTON",
       win16::BN_CLICKED, "326:Click"},
      {"CheckBox", WindowType::CheckBox, &MakeKind<WindowType::CheckBox>, "BUTTON",
       win16::BN_CLICKED, "336:Click"},
      {"TriStateBox", WindowType::TriStateBox, &MakeKind<WindowType::TriStateBox>, "BUTTON",
       win16::BN_DOUBLECLICKED, "337:Click"},
      {"GroupBox", WindowType::GroupBox, &MakeKind<WindowType::GroupBox>, "BUTTON",
       win16::BN_CLICKED, ""},
      {"Edit", WindowType::Edit, &MakeKind<WindowType::Edit>, "EDIT", win16::EN_CHANGE,
       "338:Modify"},
      {"MultiLineEdit", WindowType::MultiLineEdit, &MakeKind<WindowType::MultiLineEdit>, "EDIT",
       win16::EN_CHANGE, "339:Modify"},
      {"ListBox", WindowType::ListBox, &MakeKind<WindowType::ListBox>, "LISTBOX", win16::LBN_DBLCLK,
       "341:DoubleClick"},
      {"MultiListBox", WindowType::MultiListBox, &MakeKind<WindowType::MultiListBox>, "LISTBOX",
       win16::LBN_SELCHANGE, "342:Select"},
      {"ComboBox", WindowType::ComboBox, &MakeKind<WindowType::ComboBox>, "COMBOBOX",
       win16::CBN_DBLCLK, "340:DoubleClick"},
      {"FixedText", WindowType::FixedText, &MakeKind<WindowType::FixedText>, "STATIC", 0xFFFF, ""},
      {"ScrollBar", WindowType::ScrollBar, &MakeKind<WindowType::ScrollBar>, "SCROLLBAR", 0xFFFF,
       ""},
  };
  std::string aSource;
  uint16_t nId = 1;
  for (const Case& c : aCases)
    aSource += "resource " + std::string(c.pName) + " " + std::to_string(nId++) +
               " { word 0 word 0 0 0x0010 long 0 }\n";
  SetProgramResources(aSource.c_str());
  Root aRoot;
  // The ids start at 1 again, so both loops must walk aCases in the same order for each control to
  // find its own resource.
  nId = 1;
  for (const Case& c : aCases) {
    // The library's own class of the type comes back afterwards.
    const WindowConstructor pOwn = GetWindowConstructor(c.eType);
    // The factory picks the constructor by window type, so the logging one has to be registered
    // before the child is created.
    ASSERT_TRUE(RegisterWindowConstructor(c.eType, c.pMake)) << c.pName;
    std::unique_ptr<Window> pControl(CreateChildFromResource(&aRoot, c.eType, ResourceId(nId++)));
    ASSERT_NE(pControl, nullptr) << c.pName;
    EXPECT_EQ(pControl->GetType(), c.eType) << c.pName;
    const uint16_t hWnd = pControl->GetWindowHandle();
    EXPECT_EQ(ClassOf(hWnd), c.pClass) << c.pName;
    EXPECT_EQ(win16::GetWindowLong(hWnd, win16::GWL_WNDPROC),
              reinterpret_cast<intptr_t>(&NativeControlProc))
        << c.pName;
    // Subclassing replaced the window's procedure; a nonzero value here shows that the native one
    // was kept.
    EXPECT_NE(pControl->nPrevWndProc, 0) << c.pName;
    EXPECT_TRUE(pControl->IsVisible()) << c.pName;
    // The control procedure answers the object query with the object.
    EXPECT_EQ(win16::SendMessage(hWnd, GetKNWinMsg(), GetGlobalData()->aFoundation.hInstance, 0),
              reinterpret_cast<intptr_t>(pControl.get()))
        << c.pName;
    // Drops anything logged while the control was created and shown, leaving just what the
    // notification causes.
    aCalls.clear();
    if (c.nCode != 0xFFFF) Notify(*pControl, c.nCode);
    // An empty pHeard stands for no call at all. The whole vector is compared, so a notification
    // delivered twice fails as well.
    EXPECT_EQ(aCalls, *c.pHeard ? std::vector<std::string>{c.pHeard} : std::vector<std::string>{})
        << c.pName;
    pControl.reset();
    RegisterWindowConstructor(c.eType, pOwn);
  }
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(NativeControlTest, ResourceControlsKeepTheirHelpTextBelowTheLongIdsAndShowUnlessHidden) {
  // Flags 0x0100: a help text follows; the help id is the long after the style.
  SetProgramResources(
      "resource Control 1 { word 0 word 0x0100 0 0 long 65536 string \"Long\" }\n"
      "resource Control 2 { word 0 word 0x0100 0 0 long 65535 string \"Short\" }\n"
      "resource Control 3 { word 0 word 0 0 0x8000 long 0 }\n"
      "resource ImageButton 4 { word 0 word 0 0 0 long 0 }\n");
  Root aRoot;
  // 65536 is the first help id that does not fit in 16 bits: its text is dropped but the id is
  // kept. 65535, one below, keeps its text.
  Control aLong(&aRoot, ResourceId(1));
  EXPECT_TRUE(aLong.GetHelpText().IsEmpty());
  EXPECT_EQ(aLong.GetHelpId(), 65536u);
  Control aShort(&aRoot, ResourceId(2));
  EXPECT_STREQ(aShort.GetHelpText().GetStr(), "Short");
  EXPECT_TRUE(aShort.IsVisible());
  Control aHidden(&aRoot, ResourceId(3));
  EXPECT_FALSE(aHidden.IsVisible());
  // An image button shows itself once its own part is read.
  struct Image : Control {
    Image(Window* p, const ResourceId& r) : Control(WindowType::ImageButton, p, r) {}
  } aImage(&aRoot, ResourceId(4));
  EXPECT_FALSE(aImage.IsVisible());
  // The factory builds plain controls.
  std::unique_ptr<Window> pMade(
      CreateChildFromResource(&aRoot, WindowType::Control, ResourceId(2)));
  // The cast also yields null if the factory returned null, so one check covers both failures.
  EXPECT_NE(dynamic_cast<Control*>(pMade.get()), nullptr);
}

TEST_F(NativeControlTest, HiddenButtonsAndTextsTellNobodyButTheLibraryTheirText) {
  Root aRoot;
  struct Kind : Control {
    Kind(WindowType e, Window* p) : Control(e, p, 0) {}
  };
  for (const WindowType e : {WindowType::PushButton, WindowType::GroupBox, WindowType::FixedText}) {
    Kind aControl(e, &aRoot);
    aControl.SetText("~Name");
    // The buffer starts as "x", so finding it empty proves that GetWindowText wrote to it.
    char aNative[16] = "x";
    EXPECT_EQ(win16::GetWindowText(aControl.GetWindowHandle(), aNative, sizeof aNative), 0);
    EXPECT_STREQ(aNative, "");
    EXPECT_STREQ(aControl.GetText().GetStr(), "~Name");
    aControl.Show();
    EXPECT_GT(win16::GetWindowText(aControl.GetWindowHandle(), aNative, sizeof aNative), 0);
  }
  // An edit keeps its text readable while hidden.
  Kind aEdit(WindowType::Edit, &aRoot);
  aEdit.SetText("abc");
  char aNative[16] = {};
  EXPECT_EQ(win16::GetWindowText(aEdit.GetWindowHandle(), aNative, sizeof aNative), 3);
}

TEST_F(NativeControlTest, NativeStylesOfScrollBarsAndDropDowns) {
  Root aRoot;
  struct Kind : Control {
    Kind(WindowType e, Window* p, uint16_t n) : Control(e, p, n) {}
  };
  auto Style = [](const Window& r) {
    return static_cast<uint32_t>(win16::GetWindowLong(r.GetWindowHandle(), win16::GWL_STYLE));
  };
  Kind aVertical(WindowType::ScrollBar, &aRoot, 0);
  // SBS_LEFTALIGN and SBS_TOPALIGN share the value 2, so SBS_VERT is part of both masks to tell
  // the directions apart: vertical gives 1 + 4 = 5, horizontal gives 2.
  EXPECT_EQ(Style(aVertical) & (win16::SBS_VERT | win16::SBS_LEFTALIGN | win16::SBS_RIGHTALIGN),
            win16::SBS_VERT | win16::SBS_RIGHTALIGN);
  Kind aHorizontal(WindowType::ScrollBar, &aRoot, WB_HSCROLL);
  EXPECT_EQ(Style(aHorizontal) & (win16::SBS_VERT | win16::SBS_TOPALIGN), win16::SBS_TOPALIGN);
  // The drop-downs keep their bar with either scroll-bar bit; the drop-down list of each is the
  // new top-level window of id 1000.
  for (const WindowType e : {WindowType::ComboBox, WindowType::ListBox}) {
    Kind aDrop(e, &aRoot, WB_DROPDOWN | WB_VSCROLL);
    EXPECT_NE(Style(aDrop) & win16::CBS_DISABLENOSCROLL, 0u) << static_cast<int>(e);
    ASSERT_NE(aDrop.pCreateRecord, nullptr);
    const uint16_t hList = aDrop.pCreateRecord->hExtentWindow;
    ASSERT_NE(hList, 0);
    EXPECT_EQ(win16::GetWindowWord(hList, win16::GWW_ID), 1000);
    Kind aPlain(e, &aRoot, WB_DROPDOWN);
    EXPECT_EQ(Style(aPlain) & win16::CBS_DISABLENOSCROLL, 0u);
    // aDrop is still alive, so two lists of id 1000 exist now; the second control must have found
    // its own and not the first one's.
    EXPECT_NE(aPlain.pCreateRecord->hExtentWindow, hList);
  }
}

TEST_F(NativeControlTest, StaticTextTakesTheMouseAndMultiLineEditsDecideTab) {
  Root aRoot;
  struct Kind : Control {
    Kind(WindowType e, Window* p, uint16_t n) : Control(e, p, n) {}
  };
  Kind aText(WindowType::FixedText, &aRoot, 0);
  aText.SetPositionAndSize(Point(0, 0), Size(40, 10));
  aText.Show();
  const win16::POINT aAt{5, 5};
  win16::POINT aScreen = aAt;
  win16::ClientToScreen(aText.GetWindowHandle(), &aScreen);
  // The message carries screen coordinates, y in the high word and x in the low. A plain native
  // static would answer HTTRANSPARENT and let the mouse through to the window below.
  EXPECT_EQ(win16::SendMessage(aText.GetWindowHandle(), win16::WM_NCHITTEST, 0,
                               static_cast<win16::LPARAM>((aScreen.y << 16) | aScreen.x)),
            win16::HTCLIENT);
  auto Code = [](const Window& r) {
    return win16::SendMessage(r.GetWindowHandle(), win16::WM_GETDLGCODE, 0, 0);
  };
  constexpr intptr_t kTab = win16::DLGC_WANTTAB | win16::DLGC_WANTALLKEYS;
  Kind aInserting(WindowType::MultiLineEdit, &aRoot, 0);
  Kind aMoving(WindowType::MultiLineEdit, &aRoot, 0x4000);
  Kind aReadOnly(WindowType::MultiLineEdit, &aRoot, 0x0080);
  // The keys go to the read-only edit, which types nothing.
  aRoot.Show();
  aReadOnly.Show();
  aReadOnly.GrabFocus();
  Pump();
  auto Press = [](win16::BYTE nKey, bool bDown) {
    win16::input::Script({bDown ? win16::input::KeyDown(nKey) : win16::input::KeyUp(nKey)});
    while (win16::input::FeedNext()) Pump();
    Pump();
  };
  // The answer to WM_GETDLGCODE depends on the keys held at that moment, so Tab stays down through
  // the next checks. Alone it belongs to aInserting, and with Control added it belongs to aMoving.
  Press(win16::VK_TAB, true);
  EXPECT_EQ(Code(aInserting) & kTab, kTab);
  EXPECT_EQ(Code(aMoving) & kTab, 0);
  Press(win16::VK_CONTROL, true);
  EXPECT_EQ(Code(aInserting) & kTab, 0);
  EXPECT_EQ(Code(aMoving) & kTab, kTab);
  // Tab is released before Return goes down, so the next check sees Control and Return alone.
  Press(win16::VK_TAB, false);
  Press(win16::VK_RETURN, true);
  EXPECT_EQ(Code(aInserting) & win16::DLGC_WANTALLKEYS, 0);
  Press(win16::VK_RETURN, false);
  Press(win16::VK_CONTROL, false);
  // No key is held any more, and the exact comparison shows that the read-only edit asks for
  // arrows and selection but not for Tab or all keys.
  EXPECT_EQ(Code(aReadOnly), win16::DLGC_WANTARROWS | win16::DLGC_HASSETSEL);
}

TEST_F(NativeControlTest, ComboEditKeysGoToTheComboBoxFirst) {
  Root aRoot;
  struct Combo : Control {
    Combo(Window* p) : Control(WindowType::ComboBox, p, 0) {}
    void KeyInput(const KeyEvent& r) override { aKeys.push_back(r.cChar); }
    std::vector<uint16_t> aKeys;
  } aCombo(&aRoot);
  aCombo.Show();
  ASSERT_NE(aCombo.pCreateRecord, nullptr);
  const uint16_t hEdit = aCombo.pCreateRecord->hComboEdit;
  ASSERT_NE(hEdit, 0);
  EXPECT_EQ(win16::GetWindowLong(hEdit, win16::GWL_WNDPROC),
            reinterpret_cast<intptr_t>(&ComboEditWindowProc));
  // The combo box's key handler takes the key; the edit does not type it.
  win16::SendMessage(hEdit, win16::WM_CHAR, 'a', 1);
  EXPECT_EQ(aCombo.aKeys, std::vector<uint16_t>{'a'});
  char aText[8] = {};
  win16::GetWindowText(hEdit, aText, sizeof aText);
  // The character was sent straight to the inner edit, so an empty text shows it was held back
  // there.
  EXPECT_STREQ(aText, "");
}

}  // namespace

namespace {

TEST_F(NativeControlTest, ADerivedControlPaintsOverTheNativePaint) {
  Root aRoot;
  aRoot.SetPositionAndSize(Point(0, 0), Size(100, 50));
  aRoot.Show();
  struct Over : Control {
    explicit Over(Window* p) : Control(WindowType::PushButton, p, 0) {}
    void Paint(const Rectangle& r) override { aAreas.push_back(r); }
    std::vector<Rectangle> aAreas;
  } aButton(&aRoot);
  aButton.SetPositionAndSize(Point(5, 5), Size(30, 12));
  aButton.Show();
  // Paints at once, without waiting for a paint message from the queue.
  aButton.Update();
  ASSERT_FALSE(aButton.aAreas.empty());
  // The area is in the button's own coordinates: it starts at (0, 0) although the button sits at
  // (5, 5). Showing may already have painted, so the last area is compared.
  EXPECT_EQ(aButton.aAreas.back(), Rectangle(Point(0, 0), Size(30, 12)));
}

}  // namespace
