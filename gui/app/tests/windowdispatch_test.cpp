// The window procedures: scripted input and the handler calls it gives, in order, the native
// control notifications reaching their control objects, painting, system changes, the modal
// state and the message-filter hook.
#include <memory>

#include "app/accelerator.h"
#include "app/application.h"
#include "app/control.h"
#include "app/keytranslate.h"
#include "app/modalstate.h"
#include "app/systemlook.h"
#include "app/systemwindow.h"
#include "app/systemwindowevents.h"
#include "app/timermanager.h"
#include "app/windowdispatch.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/nativeobjects.h"
#include "foundation/pen.h"
#include "kutils/keyedtable.h"
#include "kutils/list.h"
#include "mousesteps.h"
#include "output/virtualdevice.h"
#include "windowfixture.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// The leak check is compiled in only where the address sanitizer is on and its leak interface
// header can be found. Elsewhere the macro is 0 and the one expectation that needs it drops out,
// while the rest of that test still runs.
#define KN_LEAK_CHECK 1
#else
#define KN_LEAK_CHECK 0
#endif

namespace {

using namespace wintest;
namespace input = win16::input;

// Gives a test a shown root window with two children whose handler calls go into the shared log.
// The scripts use screen coordinates that follow from this layout, so moving a window here changes
// what they hit: the point 206,121 is 6,11 in the right child, which starts at 100 + 100 across
// and 100 + 10 down.
class DispatchTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The control parent style here and the tab stops that Child gives by default belong together:
    // with both, the Tab key moves the focus from one child to the next.
    pRoot = std::make_unique<RootWindow>(aLog, WB_CONTROLPARENT);
    pRoot->SetPositionAndSize(Point(100, 100), Size(200, 100));
    pRoot->Show();
    pLeft = Child("left", Point(10, 10));
    pRight = Child("right", Point(100, 10));
    Pump();
    // Creating, showing and first painting the windows already made handler calls, so the log is
    // emptied after the pump and a test sees its own events alone.
    aLog.clear();
  }
  // The children go before the root, so that no child outlives the parent it was made in, and the
  // base class ends its part last, when the windows are gone.
  void TearDown() override {
    aChildren.clear();
    pRoot.reset();
    WindowTest::TearDown();
  }
  // The vector owns the window and the returned pointer only borrows it, so it is dangling once
  // aChildren is cleared. Because the vector holds pointers, adding another child does not move
  // those already made.
  RecordingWindow* Child(const char* pName, const Point& rPos,
                         WindowType eType = WindowType::Window, uint16_t nStyle = WB_TABSTOP) {
    aChildren.push_back(std::make_unique<RecordingWindow>(aLog, pName, pRoot.get(), nStyle, eType));
    RecordingWindow* p = aChildren.back().get();
    p->SetPositionAndSize(rPos, Size(50, 40));
    p->Show();
    return p;
  }
  std::unique_ptr<RootWindow> pRoot;
  RecordingWindow* pLeft = nullptr;
  RecordingWindow* pRight = nullptr;
  std::vector<std::unique_ptr<RecordingWindow>> aChildren;
};

TEST_F(DispatchTest, MouseScript) {
  // left's client starts at screen (110, 110), right's at (200, 110).
  input::Script({input::MouseMove(115, 115), input::MouseMove(116, 117), input::MouseMove(205, 120),
                 input::Down(206, 121), input::Up(206, 121), input::Wait(50), input::Down(206, 121),
                 input::Up(206, 121), input::Wait(1000),
                 input::Down(206, 121, input::Button::Right),
                 input::Up(206, 121, input::Button::Right)});
  RunScript();
  // The last number of a move is its mode: 17 is 0x10 + 1 and 33 is 0x20 + 1. The left child gets
  // its leave in its own coordinates, outside its area: 205 - 110 is 95 and 120 - 110 is 10. The
  // press after the short wait counts as click 2, while the right button's press after the long
  // wait starts again at 1.
  EXPECT_EQ(Only({"Mouse", "Command"}),
            (CallLog{"left:MouseMove 5,5 17",  // entered (0x10) and a plain move
                     "left:MouseMove 6,7 1", "left:MouseMove 95,10 33",  // left: 0x20
                     "right:MouseMove 5,10 17", "right:MouseButtonDown 6,11 1",
                     "right:MouseButtonUp 6,11 1", "right:MouseButtonDown 6,11 2",
                     "right:MouseButtonUp 6,11 2", "right:MouseButtonDown 6,11 1",
                     "right:Command 1 1",  // the context menu after the button
                     "right:MouseButtonUp 6,11 1"}));
  // The root saw the children's events through Notify, as the default handlers pass them up.
  EXPECT_EQ(Only({"root:Notify 4"}).size(), 3u);
}

TEST_F(DispatchTest, ClicksThatAreNoNewClicks) {
  using input::Button;
  // The script is a function and not a list of events because calling it queues the input.
  // Building the table must queue nothing, or the cases would run into each other.
  struct Case {
    const char* pWhat;
    void (*pScript)();
    CallLog aExpected;
  };
  const Case aCases[] = {
      // A second press without a release between raises no click count.
      {"second press",
       [] {
         // Two presses go in, but just one button-down is expected: the repeated press makes no
         // handler call, and the single release ends the click.
         input::Script({input::Down(206, 121), input::Down(206, 121), input::Up(206, 121)});
       },
       {"right:MouseButtonDown 6,11 1", "right:MouseButtonUp 6,11 1"}},
      // A right click while the left button is held gives no context menu.
      {"right with left held",
       [] {
         // Both buttons report a count of 1 for press and release. The log is also filtered for
         // Command, so a context menu command would show up as an extra entry and fail the
         // comparison.
         input::Script({input::Down(206, 121), input::Down(206, 121, Button::Right),
                        input::Up(206, 121, Button::Right), input::Up(206, 121)});
       },
       {"right:MouseButtonDown 6,11 1", "right:MouseButtonDown 6,11 1",
        "right:MouseButtonUp 6,11 1", "right:MouseButtonUp 6,11 1"}},
  };
  for (const Case& c : aCases) {
    aLog.clear();
    c.pScript();
    RunScript();
    EXPECT_EQ(Only({"MouseButton", "Command"}), c.aExpected) << c.pWhat;
    // Long after the last click, so that the next case starts a new one.
    input::Script({input::Wait(1000)});
    RunScript();
  }
}

TEST_F(DispatchTest, ADragStartsOnlyPastTheDragDistance) {
  // The distances are read from the system look and not written as numbers, so the test follows
  // whatever the machine is set to.
  const int32_t nDragX = GetSystemLook().nDragX, nDragY = GetSystemLook().nDragY;
  ASSERT_GT(nDragX, 0);
  // The first pass moves across only and the second down only, so each axis is shown to start a
  // drag by itself while the other stays at zero.
  for (const bool bAcross : {true, false}) {
    aLog.clear();
    const int32_t dx = bAcross ? nDragX : 0, dy = bAcross ? 0 : nDragY;
    // At the distance nothing starts; one pixel further the drag starts at the click.
    input::Script({Down(206, 121), MouseMove(206 + dx, 121 + dy)});
    RunScript();
    EXPECT_TRUE(Only({"Command"}).empty()) << bAcross;
    // With a distance of 4, for example, the move to x 210 has given nothing and this one to 211
    // starts the drag. The release and the long wait end the gesture, so that the press of the
    // next pass is a new single click.
    input::Script({MouseMove(206 + dx + (bAcross ? 1 : 0), 121 + dy + (bAcross ? 0 : 1)),
                   Up(207 + dx, 122 + dy), input::Wait(1000)});
    RunScript();
    // The command number is 2 here, against the 1 of a context menu, and it comes once however far
    // the mouse has gone. The log was not cleared between the two scripts, so a command at the
    // exact distance would be counted too.
    EXPECT_EQ(Only({"Command"}), (CallLog{"right:Command 2 1"})) << bAcross;
  }
}

TEST_F(DispatchTest, PreNotifySwallowsAndADisabledChildBeeps) {
  // Just the button-down is swallowed, and it is swallowed in the parent before the child's own
  // handler runs. The button-up is another event and still arrives, which is why the expected log
  // holds a release without a press.
  pRoot->nSwallow = NOTIFY_MOUSEBUTTONDOWN;
  pRight->Enable(false);
  input::Script(
      {input::Down(115, 115), input::Up(115, 115), input::Down(205, 115), input::Up(205, 115)});
  RunScript();
  // left's button-down went to the root's PreNotify only; the disabled child's click beeped.
  EXPECT_EQ(Only({"MouseButton"}), (CallLog{"left:MouseButtonUp 5,5 1"}));
  // The check has to end the test when there was no beep, since taking the last element of an
  // empty list is undefined.
  ASSERT_FALSE(input::Beeps().empty());
  EXPECT_EQ(input::Beeps().back(), 0u);
}

TEST_F(DispatchTest, KeysReachKeyInputOnceWithTheirCharacter) {
  // Key input goes to the window with the focus, so the focus is set and its messages are pumped
  // first. The log is then cleared to keep the focus handlers out of the result.
  win16::SetFocus(pLeft->GetWindowHandle());
  Pump();
  EXPECT_EQ(Global().pFocusWindow, pLeft);
  aLog.clear();
  input::Script({input::Char('a'), input::KeyDown(win16::VK_F2), input::KeyUp(win16::VK_F2)});
  RunScript();
  // The second number is the character: 97 for the letter a, and 0 for F2, which produces none.
  // The release of F2 adds no entry.
  EXPECT_EQ(
      Only({"KeyInput"}),
      (CallLog{"left:KeyInput " + std::to_string(CharToKeyCode('a')) + " 97",
               "left:KeyInput " + std::to_string(KeyValueOfVirtualKey(win16::VK_F2)) + " 0"}));
  // Tab is a dialog key of the control parent: the focus moves on.
  input::Script({input::KeyDown(win16::VK_TAB), input::KeyUp(win16::VK_TAB)});
  RunScript();
  EXPECT_EQ(win16::GetFocus(), pRight->GetWindowHandle());
  // The order matters as much as the calls: the old window loses the focus before the new one gets
  // it, and each handler runs before its event is passed up to the root.
  EXPECT_EQ(Only({"Focus", "root:Notify 1", "root:Notify 2"}),
            (CallLog{"left:LoseFocus", "root:Notify 2 from left", "right:GetFocus",
                     "root:Notify 1 from right"}));
}

TEST_F(DispatchTest, ShiftF10GivesTheContextMenuCommand) {
  win16::SetFocus(pLeft->GetWindowHandle());
  Pump();
  aLog.clear();
  input::Script({input::KeyDown(win16::VK_SHIFT), input::KeyDown(win16::VK_F10),
                 input::KeyUp(win16::VK_F10), input::KeyUp(win16::VK_SHIFT)});
  RunScript();
  // This is the same command 1 that a right click gives, but its second number is 0 where the
  // mouse gave 1, so a handler can tell the keyboard from the mouse.
  EXPECT_EQ(Only({"Command"}), (CallLog{"left:Command 1 0"}));
}

// A control object that records what its native control reported.
class RecordingControl : public Control {
 public:
  // The control keeps a reference to the log, so the log must live longer than the control. None
  // of the overrides calls the handler of Control, so the log entry is the whole effect of a
  // notification here.
  RecordingControl(CallLog& rNewLog, const char* pNewName, Window* pNewParent, WindowType eNewType,
                   uint16_t nNewStyle = 0)
      : Control(eNewType, pNewParent, nNewStyle), rLog(rNewLog), aName(pNewName) {}
  int32_t Click() override {
    rLog.push_back(aName + ":Click");
    return 0;
  }
  void Select() override { rLog.push_back(aName + ":Select"); }
  void DoubleClick() override { rLog.push_back(aName + ":DoubleClick"); }
  // The flag is logged with the call to show that it is already set when the handler runs, not
  // afterwards.
  void Modify() override { rLog.push_back(aName + ":Modify " + std::to_string(bModified)); }

 private:
  CallLog& rLog;
  std::string aName;
};

TEST_F(DispatchTest, NativeNotificationsReachTheirControls) {
  RecordingControl aButton(aLog, "button", pRoot.get(), WindowType::PushButton);
  RecordingControl aRadio(aLog, "radio", pRoot.get(), WindowType::RadioButton);
  RecordingControl aEdit(aLog, "edit", pRoot.get(), WindowType::Edit);
  RecordingControl aList(aLog, "list", pRoot.get(), WindowType::ListBox);
  RecordingControl aCombo(aLog, "combo", pRoot.get(), WindowType::ComboBox, WB_DROPDOWN);
  // This control has the type of a list box, but with the drop-down style it is notified with the
  // combo box codes, as the test does below.
  RecordingControl aDropList(aLog, "droplist", pRoot.get(), WindowType::ListBox, WB_DROPDOWN);
  // The click below at 105,165 falls on this button: the root starts at 100,100, and 5,65 in it is
  // 5,5 in the button.
  aButton.SetPositionAndSize(Point(0, 60), Size(40, 20));
  aButton.Show();
  Pump();
  aLog.clear();
  // A real click: the button's BN_CLICKED.
  input::Script({input::Down(105, 165), input::Up(105, 165)});
  RunScript();
  const uint16_t hRoot = pRoot->GetWindowHandle();
  // Sends what a native control sends its parent: the control's id in wParam, its window handle in
  // the low word of lParam and the notification code in the high word. The message goes to the
  // root, which has to find the control object from it.
  auto Notify = [&](Control& r, uint16_t nCode) {
    win16::SendMessage(hRoot, win16::WM_COMMAND, r.nControlId,
                       static_cast<win16::LPARAM>(r.GetWindowHandle()) |
                           (static_cast<win16::LPARAM>(nCode) << 16));
  };
  Notify(aRadio, win16::BN_CLICKED);  // an automatic radio button that is off: nothing
  // Checking the button by message changes only its state. The same BN_CLICKED that had no effect
  // a moment ago now leads to Click, so the state and not the code decides.
  win16::SendMessage(aRadio.GetWindowHandle(), win16::BM_SETCHECK, 1, 0);
  Notify(aRadio, win16::BN_CLICKED);
  Notify(aEdit, win16::EN_CHANGE);
  Notify(aList, win16::LBN_SELCHANGE);
  Notify(aList, win16::LBN_DBLCLK);
  Notify(aCombo, win16::CBN_DBLCLK);
  Notify(aCombo, win16::CBN_SELCHANGE);  // deferred: nothing yet
  Notify(aCombo, win16::CBN_EDITCHANGE);
  Notify(aDropList, win16::CBN_SELCHANGE);
  // Six entries are expected. Missing are the click on the radio button while it was off and the
  // three drop-down changes, which are still waiting in the queue.
  EXPECT_EQ(Only({"Click", "Select", "Modify"}),
            (CallLog{"button:Click", "radio:Click", "edit:Modify 1", "list:Select",
                     "list:DoubleClick", "combo:DoubleClick"}));
  aLog.clear();
  Pump();
  // The waiting changes come in the order they were sent. A new selection in the combo box gives
  // Modify and then Select, a change of its text gives Modify alone, and the drop-down list box
  // gives Select without Modify. The whole log is compared, so nothing else may be called.
  EXPECT_EQ(aLog, (CallLog{"combo:Modify 1", "combo:Select", "combo:Modify 1", "droplist:Select"}));
  // The dropped-down combo box is remembered while its list is open.
  Notify(aCombo, win16::CBN_DROPDOWN);
  EXPECT_EQ(Global().hDroppedCombo, aCombo.GetWindowHandle());
  Notify(aCombo, win16::CBN_CLOSEUP);
  EXPECT_EQ(Global().hDroppedCombo, 0);
}

TEST_F(DispatchTest, ControlColoursComeFromTheControl) {
  RecordingControl aEdit(aLog, "edit", pRoot.get(), WindowType::Edit);
  Font aFont = aEdit.GetFont();
  aFont.SetColor(Color(COL_RED));
  aFont.SetFillColor(Color(COL_YELLOW));
  aEdit.SetFont(aFont);
  const win16::HDC hDC = win16::GetDC(aEdit.GetWindowHandle());
  // A native control asks its parent for its colours: wParam is the device context, and lParam
  // holds the control's handle in the low word and the kind of control in the high word. The
  // answer is a brush for the background, while the text and background colours are set in the
  // device context itself, which is why both are read back from it.
  const win16::LRESULT hBrush =
      win16::SendMessage(pRoot->GetWindowHandle(), win16::WM_CTLCOLOR, hDC,
                         static_cast<win16::LPARAM>(aEdit.GetWindowHandle()) |
                             (static_cast<win16::LPARAM>(win16::CTLCOLOR_EDIT) << 16));
  EXPECT_NE(hBrush, 0);
  EXPECT_EQ(win16::GetTextColor(hDC), ColorToColorRef(Color(COL_RED)));
  EXPECT_EQ(win16::GetBkColor(hDC), ColorToColorRef(Color(COL_YELLOW)));
  win16::ReleaseDC(aEdit.GetWindowHandle(), hDC);
}

// Paints itself in its colour and records the rectangle it was asked for.
class PaintingWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;
  // The drawing ignores the rectangle it is given and fills 0,0 to 99,99, which is more than the
  // whole 20 by 10 window. What changes on the screen is therefore limited by the system's
  // clipping alone, and the test below relies on that.
  void Paint(const Rectangle& rRect) override {
    RecordingWindow::Paint(rRect);
    SetFillBrush(Brush(aColor, BRUSH_SOLID));
    SetPen(Pen(aColor));
    DrawRect(Rectangle(Point(0, 0), Point(99, 99)));
  }
  Color aColor = Color(COL_BLACK);
};

TEST_F(DispatchTest, AnUncoveredWindowPaintsOnlyWhatWasCovered) {
  PaintingWindow aWindow(aLog, "painted", nullptr, 0, WindowType::WorkWindow);
  aWindow.SetPositionAndSize(Point(400, 400), Size(20, 10));
  aWindow.Show();
  // The first paint must be done in black before the other window covers anything, since the later
  // comparison depends on those old pixels staying.
  Pump();
  EXPECT_EQ(Only({"painted:Paint"}), (CallLog{"painted:Paint 0,0,19,9"}));
  RootWindow aCover(aLog, 0);
  // The cover starts at 410 and the painted window spans 400 to 419, so columns 10 to 19 of it are
  // hidden. These are the bounds of the second paint rectangle.
  aCover.SetPositionAndSize(Point(410, 400), Size(20, 10));
  aCover.Show();
  Pump();
  aLog.clear();
  // Painting white now: only the part that was covered turns white.
  aWindow.aColor = Color(COL_WHITE);
  aCover.Hide();
  Pump();
  EXPECT_EQ(Only({"painted:Paint"}), (CallLog{"painted:Paint 10,0,19,9"}));
  // A device context for window 0 is that of the whole screen, so the pixels read are those really
  // shown. Row 405 lies inside the window, whose rows are 400 to 409.
  const win16::HDC hScreen = win16::GetDC(0);
  std::string aRow;
  for (int x = 400; x < 420; ++x)
    aRow += win16::GetPixel(hScreen, static_cast<win16::INT>(x), 405) == 0 ? '#' : '.';
  win16::ReleaseDC(0, hScreen);
  // The first ten columns are still black although the window now paints in white, which shows
  // that the part never covered was not drawn again.
  EXPECT_EQ(aRow, "##########..........");
}

TEST_F(DispatchTest, SystemChangesAreBroadcastToTheSystemWindowsAndTheirChildren) {
  auto pMain = std::make_unique<RecordingWindow>(aLog, "main", nullptr, WB_MOVEABLE | WB_APP,
                                                 WindowType::WorkWindow);
  // The broadcast goes to registered system windows and from them to their children. The order of
  // registration is the order in which the log expects them, main before root.
  AddSystemWindow(pMain.get());
  AddSystemWindow(pRoot.get());
  RecordingWindow aInner(aLog, "inner", pMain.get(), 0);
  aLog.clear();
  const uint16_t hMain = pMain->GetWindowHandle();
  win16::SendMessage(hMain, win16::WM_WININICHANGE, 0, reinterpret_cast<win16::LPARAM>("windows"));
  win16::SendMessage(hMain, win16::WM_FONTCHANGE, 0, 0);
  win16::SendMessage(hMain, win16::WM_WININICHANGE, 0, reinterpret_cast<win16::LPARAM>("devices"));
  win16::SendMessage(hMain, win16::WM_WININICHANGE, 0, reinterpret_cast<win16::LPARAM>("Other"));
  // Only the main window passes the changes on.
  win16::SendMessage(pRoot->GetWindowHandle(), win16::WM_FONTCHANGE, 0, 0);
  // The section name decides the flags: "devices" gives 8, a name without a meaning of its own
  // gives 32768, and "windows" gives both, 32768 + 8 = 32776. The font change gives 1.
  EXPECT_EQ(Only({"main:Settings", "root:Settings"}),
            (CallLog{"main:SettingsChanged 32776 0", "root:SettingsChanged 32776 0",
                     "main:SettingsChanged 1 0", "root:SettingsChanged 1 0",
                     "main:SettingsChanged 8 0", "root:SettingsChanged 8 0",
                     "main:SettingsChanged 32768 0", "root:SettingsChanged 32768 0"}));
  // The inner window was never registered. It gets each of the four changes through its parent,
  // once and not twice.
  EXPECT_EQ(Only({"inner:Settings"}).size(), 4u);
  RemoveSystemWindow(pRoot.get());
  RemoveSystemWindow(pMain.get());
  pMain.reset();
  Pump();
}

TEST_F(DispatchTest, AColourChangeGivesAVirtualDeviceTheRenewedPen) {
  auto pMain = std::make_unique<RecordingWindow>(aLog, "main", nullptr, WB_MOVEABLE | WB_APP,
                                                 WindowType::WorkWindow);
  VirtualDevice aDevice;
  ASSERT_TRUE(aDevice.SetOutputSizePixel(Size(20, 20)));
  // A wide pen is the cache's own, made again in the new colour.
  aDevice.SetPen(Pen(Color(COL_WINDOWTEXT), 3));
  aDevice.DrawLine(Point(0, 0), Point(10, 10));
  const uint16_t hDC = aDevice.GetDC();
  ASSERT_NE(hDC, 0);
  const win16::INT nElement = win16::COLOR_WINDOWTEXT;
  const win16::COLORREF nNew = win16::RGB(0x12, 0x34, 0x56);
  win16::SetSysColors(1, &nElement, &nNew);
  win16::SendMessage(pMain->GetWindowHandle(), win16::WM_SYSCOLORCHANGE, 0, 0);
  // Selecting an object returns the one selected before, and that is how the device's current pen
  // is found. The stock pen is only there to take its place for a moment.
  const uint16_t hSelected = win16::SelectObject(hDC, win16::GetStockObject(win16::BLACK_PEN));
  win16::LOGPEN aPen{};
  ASSERT_EQ(win16::GetObject(hSelected, sizeof(aPen), &aPen), static_cast<int>(sizeof(aPen)));
  EXPECT_EQ(aPen.lopnColor, nNew);
  // The device gets its own pen back before it is destroyed, so that it ends with the objects it
  // selected itself.
  win16::SelectObject(hDC, hSelected);
  pMain.reset();
  Pump();
}

TEST_F(DispatchTest, TheModalStateDisablesTheOtherSystemWindows) {
  RootWindow aOther(aLog);
  aOther.Show();
  // Only registered windows are considered by the modal state, so both have to be in the list for
  // the difference between the owner and the other window to mean anything.
  AddSystemWindow(pRoot.get());
  AddSystemWindow(&aOther);
  RecordingWindow aDialog(aLog, "dialog", pRoot.get(), WB_MOVEABLE, WindowType::ModalDialog);
  EnterModalState(&aDialog, nullptr);
  EXPECT_TRUE(pRoot->IsEnabled());  // the dialog's owner stays enabled
  EXPECT_FALSE(aOther.IsEnabled());
  // The bit records that the modal state did the disabling, apart from the enabled state itself.
  // It is gone again once the last level is left.
  EXPECT_EQ(aOther.nInternalBits & WI_MODALDISABLED, WI_MODALDISABLED);
  // The levels are counted. After two entries the first leave must not enable anything, and only
  // the second one brings the other window back.
  EnterModalState(&aDialog, nullptr);  // a nested level changes nothing
  LeaveModalState(&aDialog, nullptr);
  EXPECT_FALSE(aOther.IsEnabled());
  LeaveModalState(&aDialog, nullptr);
  EXPECT_TRUE(aOther.IsEnabled());
  EXPECT_EQ(aOther.nInternalBits & WI_MODALDISABLED, 0);
  // The list holds plain pointers and this window is a local object, so it has to be taken out
  // before the test returns.
  RemoveSystemWindow(&aOther);
  RemoveSystemWindow(pRoot.get());
}

// The handler is a plain function without an object, so its result goes into a variable the test
// can read.
intptr_t nPostedEvent = 0;

// The sum of message and parameter lets one comparison check both. True tells the caller that the
// event was taken.
bool TakePostedEvent(uint16_t nMsg, intptr_t lParam) {
  nPostedEvent = nMsg + lParam;
  return true;
}

TEST_F(DispatchTest, AnEventPostedToTheTaskIsNotLostInANativeModalLoop) {
  Global().pfnPostedEvent = &TakePostedEvent;
  // A message posted to the task has no window, so the message box's own loop has no window
  // procedure to dispatch it to. It can reach the handler only if the library catches it while
  // that loop runs.
  ASSERT_TRUE(win16::PostAppMessage(Machine().CurrentTask(), kUserEventMessage, 0, 6));
  win16::modal::ReplyByInput();
  // The keys must be queued before the box is opened, because the call does not return until the
  // box has been answered. Return presses its OK button.
  input::Script({input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  EXPECT_EQ(win16::MessageBox(pRoot->GetWindowHandle(), "Text", "Title", win16::MB_OK),
            win16::IDOK);
  EXPECT_EQ(nPostedEvent, kUserEventMessage + 6);
  // The handler is shared state, so it is cleared to keep a later test from calling into this one.
  Global().pfnPostedEvent = nullptr;
}

// These variables are the only way for the tests to steer the hook below, which is a plain
// function. They keep their values from one test to the next, so a test sets them before it
// counts.
win16::HHOOK hCbtHook = 0;
win16::HWND hRefusedFocus = 0;
int nRefusals = 0;
// Zero means that the focus is refused without end. Any other number is how many refusals are
// given before the change is let through.
int nAllowAfter = 0;

// Refuses the focus to one window, and counts the refusals.
win16::LRESULT RefuseFocus(win16::INT nCode, win16::WPARAM wParam, win16::LPARAM lParam) {
  // A nonzero answer to HCBT_SETFOCUS makes the system drop the focus change. Changes to other
  // windows, and those after the allowed number of refusals, go on to the next hook.
  if (nCode == win16::HCBT_SETFOCUS && wParam == hRefusedFocus &&
      (!nAllowAfter || nRefusals < nAllowAfter)) {
    ++nRefusals;
    return win16::TRUE;
  }
  return win16::CallNextHookEx(hCbtHook, nCode, wParam, lParam);
}

TEST_F(DispatchTest, TheFocusRetryTriesThreeTimesAndEndsItself) {
  win16::SetFocus(pLeft->GetWindowHandle());
  hRefusedFocus = pRight->GetWindowHandle();
  hCbtHook = win16::SetWindowsHookEx(win16::WH_CBT, &RefuseFocus, 0, Machine().CurrentTask());
  nRefusals = 0;
  nAllowAfter = 0;
  // GrabFocus finds the focus still on the old window and leaves the rest to the retry.
  pRight->GrabFocus();
  // The clock moves one step at a time with a pump after each, so that a timer is handled when it
  // falls due and can set up the next try. One large step would not give the tries their turns.
  for (int n = 0; n < 400; ++n) {
    Machine().Advance(1);
    Pump();
  }
  EXPECT_EQ(nRefusals, 4);  // the grab and three tries
  EXPECT_EQ(win16::GetFocus(), pLeft->GetWindowHandle());
  // After the last try the retry has removed its own timer entry, so a window that can never get
  // the focus does not keep a timer running.
  EXPECT_EQ(Global().pTimerManager->GetEntryCount(), 0u);
  // A try that succeeds ends the retry at once.
  nRefusals = 0;
  // The grab itself is the first refusal and the first try the second. The second try is let
  // through, so the count stays at 2 and the third try is not made.
  nAllowAfter = 2;
  pRight->GrabFocus();
  for (int n = 0; n < 400; ++n) {
    Machine().Advance(1);
    Pump();
  }
  EXPECT_EQ(nRefusals, 2);
  EXPECT_EQ(win16::GetFocus(), pRight->GetWindowHandle());
  EXPECT_EQ(Global().pTimerManager->GetEntryCount(), 0u);
  win16::UnhookWindowsHookEx(hCbtHook);
}

TEST_F(DispatchTest, AFocusRetryStillPendingAtTheLibraryEndIsFreed) {
  win16::SetFocus(pLeft->GetWindowHandle());
  hRefusedFocus = pRight->GetWindowHandle();
  hCbtHook = win16::SetWindowsHookEx(win16::WH_CBT, &RefuseFocus, 0, Machine().CurrentTask());
  nRefusals = 0;
  nAllowAfter = 0;
  pRight->GrabFocus();
  // The hook is gone but neither the clock nor the queue has moved, so the retry stays pending
  // with its entry in the timer manager.
  win16::UnhookWindowsHookEx(hCbtHook);
  ASSERT_EQ(Global().pTimerManager->GetEntryCount(), 1u);
  // A second refused change replaces the pending retry rather than adding one.
  hCbtHook = win16::SetWindowsHookEx(win16::WH_CBT, &RefuseFocus, 0, Machine().CurrentTask());
  pRight->GrabFocus();
  win16::UnhookWindowsHookEx(hCbtHook);
  EXPECT_EQ(Global().pTimerManager->GetEntryCount(), 1u);
  // The windows must go before the library ends. TearDown clears the same members again later,
  // which does nothing on an empty vector and an empty pointer.
  aChildren.clear();
  pRoot.reset();
  EndLibrary();
#if KN_LEAK_CHECK
  // The retry's timer went with the timer manager, never to fire: nothing may be left of it.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST_F(DispatchTest, TheDialogProcedureDeliversToTheDialogAndItsChildren) {
  RecordingWindow aDialog(aLog, "dialog", pRoot.get(), WB_MOVEABLE, WindowType::ModelessDialog);
  aDialog.SetPositionAndSize(Point(300, 300), Size(100, 80));
  RecordingWindow aInner(aLog, "inner", &aDialog, 0);
  aInner.SetPositionAndSize(Point(0, 0), Size(20, 20));
  aInner.Show();
  aDialog.Show();
  Pump();
  const uint16_t hDialog = aDialog.GetWindowHandle();
  EXPECT_EQ(FindWindowObject(hDialog), &aDialog);
  // A dialog is also kept in a table of its own, keyed by its window handle, and the general
  // lookup must lead to the same object.
  EXPECT_EQ(Global().pDialogTable->Get(hDialog), &aDialog);
  // A movable dialog has a frame, so its client area does not begin at 300,300. The origin is
  // asked for, and then 5,5 from it lies in the 20 by 20 inner window and 50,50 beside it, in the
  // dialog itself.
  win16::POINT aOrigin{0, 0};
  win16::ClientToScreen(hDialog, &aOrigin);
  aLog.clear();
  input::Script(
      {input::Down(static_cast<win16::INT>(aOrigin.x + 5), static_cast<win16::INT>(aOrigin.y + 5)),
       input::Up(static_cast<win16::INT>(aOrigin.x + 5), static_cast<win16::INT>(aOrigin.y + 5)),
       input::Down(static_cast<win16::INT>(aOrigin.x + 50),
                   static_cast<win16::INT>(aOrigin.y + 50)),
       input::Up(static_cast<win16::INT>(aOrigin.x + 50),
                 static_cast<win16::INT>(aOrigin.y + 50))});
  RunScript();
  EXPECT_EQ(Only({"MouseButton"}),
            (CallLog{"inner:MouseButtonDown 5,5 1", "inner:MouseButtonUp 5,5 1",
                     "dialog:MouseButtonDown 50,50 1", "dialog:MouseButtonUp 50,50 1"}));
  // The dialog is top-level: its children tell it, and it tells nobody.
  EXPECT_EQ(Only({"dialog:Notify 4"}), (CallLog{"dialog:Notify 4 from inner"}));
  EXPECT_EQ(Only({"root:Notify"}), CallLog{});
  // IDOK does nothing in a library dialog.
  win16::SendMessage(hDialog, win16::WM_COMMAND, win16::IDOK, 0);
  EXPECT_TRUE(win16::IsWindow(hDialog));
}

class MdiDispatchTest : public WindowTest {
 protected:
  MdiDispatchTest() : WindowTest(LibraryTestTask{0, true, true}) {}
};

TEST_F(MdiDispatchTest, TheFrameMakesItsClientAndChildrenAreMadeInIt) {
  auto pMain = std::make_unique<RecordingWindow>(
      aLog, "main", nullptr, WB_MOVEABLE | WB_SIZEABLE | WB_APP, WindowType::WorkWindow);
  const uint16_t hFrame = pMain->GetWindowHandle();
  EXPECT_EQ(ClassOf(hFrame), "KNMDIFRAME");
  // The test never asks for the client window. Making the application's frame has to create it,
  // and the children made later need it as their native parent.
  ASSERT_NE(Global().hMDIClient, 0);
  EXPECT_EQ(win16::GetParent(Global().hMDIClient), hFrame);
  EXPECT_EQ(win16::GetWindowWord(Global().hMDIClient, win16::GWW_ID), 30000);
  pMain->SetPositionAndSize(Point(0, 0), Size(600, 400));
  pMain->Show();
  Pump();
  RecordingWindow aChild(aLog, "child", pMain.get(), WB_MOVEABLE | WB_SIZEABLE,
                         WindowType::MdiWorkWindow);
  const uint16_t hChild = aChild.GetWindowHandle();
  ASSERT_NE(hChild, 0);
  EXPECT_EQ(ClassOf(hChild), "KNMDICHILD");
  EXPECT_EQ(aChild.GetKindFlags(), 0x4006u);
  // The child was given the frame as its parent object, but its native parent is the client window
  // inside the frame. The two hierarchies differ by this one level.
  EXPECT_EQ(win16::GetParent(hChild), Global().hMDIClient);
  EXPECT_EQ(FindWindowObject(hChild), &aChild);
  aChild.Show();
  Pump();
  aLog.clear();
  // A paint reaches the child's handler; a close only asks, it destroys nothing.
  win16::InvalidateRect(hChild, nullptr, win16::TRUE);
  win16::UpdateWindow(hChild);
  win16::SendMessage(hChild, win16::WM_CLOSE, 0, 0);
  EXPECT_TRUE(win16::IsWindow(hChild));
  // The whole log is compared, so the close may not call any recorded handler. The paint covers
  // the full output area, with inclusive bounds: a size of 200 by 100 would read 0,0,199,99.
  EXPECT_EQ(aLog,
            (CallLog{"child:Paint 0,0," + std::to_string(aChild.GetOutputSizePixel().Width() - 1) +
                     "," + std::to_string(aChild.GetOutputSizePixel().Height() - 1)}));
  win16::SendMessage(hFrame, win16::WM_CLOSE, 0, 0);
  EXPECT_TRUE(win16::IsWindow(hFrame));
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace

namespace {

using namespace wintest;

TEST_F(DispatchTest, TheWaitPointerAnswersWmSetCursorAndTheFrameEdgeEndsTheMouseWindow) {
  input::Script({input::MouseMove(115, 115)});
  RunScript();
  EXPECT_EQ(Global().pMouseWindow, pLeft);
  // The mouse on the frame is no longer in the client area, so the child is sent its leave. The
  // position logged is still 5,5, the place of the mouse, and not the 0 passed in this message.
  win16::SendMessage(pLeft->GetWindowHandle(), win16::WM_NCMOUSEMOVE, win16::HTBORDER, 0);
  EXPECT_EQ(Global().pMouseWindow, nullptr);
  EXPECT_EQ(Only({"left:MouseMove"}).back(), "left:MouseMove 5,5 33");  // the leave: mode 0x20
  // While the wait flags are set the library answers WM_SETCURSOR itself. The result 1 says that
  // the pointer has been dealt with, so that no other pointer is put in its place.
  Global().nWaitFlags = 1;
  EXPECT_EQ(win16::SendMessage(pLeft->GetWindowHandle(), win16::WM_SETCURSOR,
                               pLeft->GetWindowHandle(), win16::HTCLIENT),
            1);
  Global().nWaitFlags = 0;
}

}  // namespace

namespace {

using namespace wintest;

class PaletteDispatchTest : public WindowTest {
 protected:
  // This is static because it is called for the base class constructor, before there is an object
  // to call it on.
  static win16::MachineConfig EightBits() {
    win16::MachineConfig c;
    c.screenBitsPerPixel = 8;
    return c;
  }
  PaletteDispatchTest() : WindowTest(EightBits()) {}
  explicit PaletteDispatchTest(const LibraryTestTask& rTask) : WindowTest(EightBits(), rTask) {}
  // 16 colours the system palette does not have, from the given red on.
  static win16::HPALETTE MakePalette(uint8_t nRed = 3) {
    // The structure declares one palette entry of its own, so the block has room for 17 and one
    // stays unused. The vector frees it on return, which is fine as CreatePalette makes its own
    // copy.
    std::vector<uint8_t> aBlock(sizeof(win16::LOGPALETTE) + 16 * sizeof(win16::PALETTEENTRY));
    auto* pLog = reinterpret_cast<win16::LOGPALETTE*>(aBlock.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 16;
    // The first entry is 3, 1, 250 and the last 138, 106, 235. Starting at 100, red ends at 15 * 9
    // + 100 = 235; a start above 120 would wrap round in the byte.
    for (uint8_t n = 0; n < 16; ++n)
      pLog->palPalEntry[n] = {static_cast<uint8_t>(n * 9 + nRed), static_cast<uint8_t>(n * 7 + 1),
                              static_cast<uint8_t>(250 - n), 0};
    return win16::CreatePalette(pLog);
  }
};

class MdiPaletteDispatchTest : public PaletteDispatchTest {
 protected:
  MdiPaletteDispatchTest() : PaletteDispatchTest(LibraryTestTask{0, true, true}) {}
};

TEST_F(MdiPaletteDispatchTest, AnMdiFrameRealizesThePaletteOfItsActiveChild) {
  WorkWindow aMain(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
  aMain.SetPositionAndSize(Point(0, 0), Size(300, 200));
  aMain.Show();
  MdiWindow aChild(&aMain, WB_MOVEABLE | WB_SIZEABLE);
  aChild.Show();
  Pump();
  ASSERT_EQ(Global().pActiveWorkWindow, &aChild);
  const win16::HPALETTE hPalette = MakePalette();
  ASSERT_NE(hPalette, 0);
  aChild.SetPalette(hPalette);
  Pump();
  // The question goes to the frame, which has no palette itself, and is answered with the child's.
  // A result above 0 means that entries of the system palette changed.
  EXPECT_GT(win16::SendMessage(aMain.GetWindowHandle(), win16::WM_QUERYNEWPALETTE, 0, 0), 0);
  EXPECT_EQ(Global().hRealizedPalette, hPalette);
  // The child that owns the palette is drawn again.
  win16::RECT aUpdate;
  // This has to be asked before the next pump, since painting would make the area valid again and
  // leave nothing to find.
  EXPECT_TRUE(win16::GetUpdateRect(aChild.GetWindowHandle(), &aUpdate, win16::FALSE));
  // Activated, a child realizes its own palette.
  const win16::HPALETTE hOtherPalette = MakePalette(100);
  MdiWindow aOther(&aMain, WB_MOVEABLE | WB_SIZEABLE);
  aOther.SetPalette(hOtherPalette);
  aOther.Show();
  Pump();
  ASSERT_EQ(Global().pActiveWorkWindow, &aOther);
  EXPECT_EQ(Global().hRealizedPalette, hOtherPalette);
  // Bringing the first child back to the top activates it again, and its palette replaces the
  // other one without a further question from the system.
  aChild.ToTop(false);
  Pump();
  EXPECT_EQ(Global().hRealizedPalette, hPalette);
  // The windows do not own the palettes. They are taken off both windows before the test deletes
  // them, so that neither window is left with a handle that is no longer valid.
  aOther.SetPalette(0);
  aChild.SetPalette(0);
  win16::DeleteObject(hPalette);
  win16::DeleteObject(hOtherPalette);
}

TEST_F(PaletteDispatchTest, AWindowsOwnPaletteIsRealizedInTheForeground) {
  RootWindow aRoot(aLog, 0);
  aRoot.SetPositionAndSize(Point(0, 0), Size(40, 20));
  aRoot.Show();
  // The change is broadcast to the registered system windows, so without this the log would stay
  // empty even though the palette was realized.
  AddSystemWindow(&aRoot);
  const win16::HPALETTE hPalette = MakePalette();
  ASSERT_NE(hPalette, 0);
  aRoot.SetPalette(hPalette);
  Pump();
  aLog.clear();
  const win16::LRESULT nChanged =
      win16::SendMessage(aRoot.GetWindowHandle(), win16::WM_QUERYNEWPALETTE, 0, 0);
  EXPECT_GT(nChanged, 0);
  EXPECT_EQ(Global().hRealizedPalette, hPalette);
  EXPECT_EQ(Only({"Settings"}), (CallLog{"root:SettingsChanged 2 2147483648"}));
  aLog.clear();
  // Realized already: nothing changes, nothing is broadcast.
  EXPECT_EQ(win16::SendMessage(aRoot.GetWindowHandle(), win16::WM_QUERYNEWPALETTE, 0, 0), 0);
  EXPECT_TRUE(Only({"Settings"}).empty());
  RemoveSystemWindow(&aRoot);
  aRoot.SetPalette(0);
  win16::DeleteObject(hPalette);
}

}  // namespace

namespace {

using namespace wintest;

// A top-level window that answers the dispatch's questions of system windows.
class RecordingSystemWindow : public RecordingWindow, public SystemWindowEvents {
 public:
  RecordingSystemWindow(CallLog& rNewLog, const char* pNewName, Window* pNewParent,
                        uint16_t nNewStyle, WindowType eNewType)
      : RecordingWindow(rNewLog, pNewName, pNewParent, nNewStyle, eNewType),
        rEvents(rNewLog),
        aEventName(pNewName) {}
  void OnActivate() override { rEvents.push_back(aEventName + ":OnActivate"); }
  void OnDeactivate() override { rEvents.push_back(aEventName + ":OnDeactivate"); }
  // True agrees to the close, yet the window still exists afterwards, as the tests check after
  // WM_CLOSE. Destroying it is left to the owner of the object.
  bool OnClose() override {
    rEvents.push_back(aEventName + ":OnClose");
    return true;
  }
  bool IsCloseable() const override { return true; }

 private:
  CallLog& rEvents;
  std::string aEventName;
};

TEST_F(WindowTest, AFloatingToolWindowTakesNeitherTheActivationNorTheFocus) {
  RecordingSystemWindow aMain(aLog, "main", nullptr, WB_MOVEABLE | WB_APP, WindowType::WorkWindow);
  aMain.SetPositionAndSize(Point(0, 0), Size(300, 200));
  aMain.Show();
  RecordingWindow aDocument(aLog, "document", &aMain, 0);
  aDocument.Show();
  RecordingSystemWindow aTool(aLog, "tool", &aMain, WB_MOVEABLE, WindowType::FloatingWindow);
  aTool.SetPositionAndSize(Point(50, 50), Size(80, 60));
  aTool.Show();
  // The test fills the list of floating windows by hand. The dispatch looks there to tell a tool
  // window of the application from another window that takes the activation or the focus.
  Global().pFloatingList.reset(new List);
  ASSERT_TRUE(Global().pFloatingList->Insert(&aTool));
  win16::SetActiveWindow(aMain.GetWindowHandle());
  win16::SetFocus(aDocument.GetWindowHandle());
  Pump();
  EXPECT_EQ(Global().pFocusWindow, &aDocument);
  EXPECT_EQ(Global().bMainActive, 1);
  aLog.clear();
  win16::SetActiveWindow(aTool.GetWindowHandle());
  Pump();
  // The main window keeps its activation.
  EXPECT_EQ(Only({"main:On"}), CallLog{});
  EXPECT_EQ(Only({"tool:OnActivate"}), (CallLog{"tool:OnActivate"}));
  win16::SetActiveWindow(aMain.GetWindowHandle());
  Pump();
  EXPECT_EQ(Only({"main:On"}), CallLog{});
  // The focus going to the tool window is not lost for the document, and its coming back is
  // no new focus.
  aLog.clear();
  // The first parameter of WM_KILLFOCUS names the window that gets the focus, and that of
  // WM_SETFOCUS the one that loses it. Naming the tool window in both plays a visit there and
  // back.
  win16::SendMessage(aDocument.GetWindowHandle(), win16::WM_KILLFOCUS, aTool.GetWindowHandle(), 0);
  EXPECT_EQ(Global().hSuppressedFocus, aDocument.GetWindowHandle());
  win16::SendMessage(aDocument.GetWindowHandle(), win16::WM_SETFOCUS, aTool.GetWindowHandle(), 0);
  EXPECT_EQ(Global().hSuppressedFocus, 0);
  EXPECT_EQ(Only({"Focus"}), CallLog{});
  // Another task's window taking the activation: the application is no longer active.
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(Global().bAppActive, 0);
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(Global().bAppActive, 1);
  // Closing asks the window; nothing is destroyed by the default.
  aLog.clear();
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_CLOSE, 0, 0);
  EXPECT_EQ(aLog, (CallLog{"main:OnClose"}));
  EXPECT_TRUE(win16::IsWindow(aMain.GetWindowHandle()));
  // The list points at the local tool window, so it goes before that window is destroyed.
  Global().pFloatingList.reset();
  Pump();
}

TEST_F(WindowTest, TheCloseOfAnActiveFloatingWindowGoesToItsFrame) {
  RecordingSystemWindow aMain(aLog, "main", nullptr, WB_MOVEABLE | WB_APP, WindowType::WorkWindow);
  aMain.SetPositionAndSize(Point(0, 0), Size(300, 200));
  aMain.Show();
  RecordingSystemWindow aTool(aLog, "tool", &aMain, WB_MOVEABLE, WindowType::FloatingWindow);
  aTool.SetPositionAndSize(Point(50, 50), Size(80, 60));
  aTool.Show();
  RecordingWindow aInTool(aLog, "intool", &aTool, 0);
  aInTool.Show();
  const uint16_t hTool = aTool.GetWindowHandle();
  // Not active: the floating window's own command.
  win16::SetActiveWindow(aMain.GetWindowHandle());
  Pump();
  // False leaves the command to its normal handling. A floating window passes its close to the
  // frame only while it is the active window.
  EXPECT_FALSE(HandleSysCommand(aTool, win16::SC_CLOSE));
  win16::SetActiveWindow(hTool);
  Pump();
  // The system uses the low four bits of a system command for itself. The 0x2 added to the next
  // command must be masked out for it still to count as a close.
  aLog.clear();
  // From a child up to the floating window; the frame closes, the tool window is active again.
  EXPECT_TRUE(HandleSysCommand(aInTool, win16::SC_CLOSE | 0x2));
  EXPECT_EQ(Only({":OnClose"}), (CallLog{"main:OnClose"}));
  EXPECT_EQ(win16::GetActiveWindow(), hTool);
  EXPECT_FALSE(HandleSysCommand(aTool, win16::SC_MINIMIZE));
  // By keyboard only Alt+F4 goes to the frame.
  aLog.clear();
  // Alt alone is held at first, so the menu command is refused. Only when F4 goes down as well is
  // the frame asked to close, and the log must show that exactly once.
  win16::input::Script({win16::input::KeyDown(win16::VK_MENU)});
  Pump();
  EXPECT_FALSE(HandleSysCommand(aTool, win16::SC_KEYMENU));
  win16::input::Script({win16::input::KeyDown(win16::VK_F4)});
  Pump();
  EXPECT_EQ(Only({":OnClose"}), (CallLog{"main:OnClose"}));
  EXPECT_EQ(win16::GetActiveWindow(), hTool);
  // The keys are released so that the machine does not go on reporting Alt and F4 as held.
  win16::input::Script({win16::input::KeyUp(win16::VK_F4), win16::input::KeyUp(win16::VK_MENU)});
  Pump();
}

}  // namespace

namespace {

using namespace wintest;

class CountingAccel : public Accelerator {
 public:
  void OnSelect() override { ++nSelected; }
  int nSelected = 0;
};

TEST_F(WindowTest, TheMessageFilterHookRunsTheAcceleratorsOfTheHookMode) {
  CountingAccel aAlways, aLoopOnly;
  aAlways.InsertItem(1, KeyCode(KeyValueOfVirtualKey(win16::VK_F5)));
  aLoopOnly.InsertItem(1, KeyCode(KeyValueOfVirtualKey(win16::VK_F6)));
  ASSERT_TRUE(Application::AddAccelerator(&aAlways, ACCEL_MODE_ALWAYS));
  ASSERT_TRUE(Application::AddAccelerator(&aLoopOnly, ACCEL_MODE_LOOP));
  // Builds a key message as the message loop would hand it to the filter. The 1 in lParam is a
  // repeat count of one.
  auto Key = [](uint16_t nMsg, uint16_t nKey) {
    win16::MSG aMsg;
    aMsg.message = nMsg;
    aMsg.wParam = nKey;
    aMsg.lParam = 1;
    return aMsg;
  };
  // In a dialog box the key-down and its key-up are swallowed.
  win16::MSG aDown = Key(win16::WM_KEYDOWN, win16::VK_F5);
  EXPECT_NE(win16::CallMsgFilter(&aDown, win16::MSGF_DIALOGBOX), 0);
  win16::MSG aUp = Key(win16::WM_KEYUP, win16::VK_F5);
  EXPECT_NE(win16::CallMsgFilter(&aUp, win16::MSGF_DIALOGBOX), 0);
  // The release was swallowed along with the press but did not select anything, so the count is 1
  // and not 2.
  EXPECT_EQ(aAlways.nSelected, 1);
  // In a menu the menu closes instead: the key-down becomes Escape.
  aDown = Key(win16::WM_KEYDOWN, win16::VK_F5);
  EXPECT_EQ(win16::CallMsgFilter(&aDown, win16::MSGF_MENU), 0);
  EXPECT_EQ(aDown.message, win16::WM_KEYDOWN);
  EXPECT_EQ(aDown.wParam, win16::VK_ESCAPE);
  // The filter returned 0 so that the changed message goes on to the menu, which closes on Escape.
  // The accelerator has fired all the same.
  EXPECT_EQ(aAlways.nSelected, 2);
  // An accelerator of the message loop only does not fire inside a native modal loop.
  win16::MSG aOther = Key(win16::WM_KEYDOWN, win16::VK_F6);
  EXPECT_EQ(win16::CallMsgFilter(&aOther, win16::MSGF_DIALOGBOX), 0);
  EXPECT_EQ(aLoopOnly.nSelected, 0);
  // The application keeps pointers to these local objects, so they are taken out before they go
  // out of scope.
  Application::RemoveAccelerator(&aAlways);
  Application::RemoveAccelerator(&aLoopOnly);
}

}  // namespace
