// The application object's operations on GlobalData and the system, the system look settings,
// and the system, work and MDI windows.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/applicationhook.h"
#include "app/floatingwindow.h"
#include "app/modalstate.h"
#include "app/systemlook.h"
#include "app/systemwindow.h"
#include "app/windowdispatch.h"
#include "foundation/font.h"
#include "kutils/string.h"
#include "output/virtualdevice.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

// Only WB_APP sets this apart from kChildStyle. Frames made with it act as the main window, while
// a WorkWindow with kChildStyle is just one more frame.
constexpr uint16_t kMainStyle = WB_APP | WB_MOVEABLE | WB_SIZEABLE | WB_CLOSEABLE;
constexpr uint16_t kChildStyle = WB_MOVEABLE | WB_SIZEABLE | WB_CLOSEABLE;

// An MDI child that logs its activation and may refuse to close.
class LoggingChild : public MdiWindow {
 public:
  LoggingChild(CallLog& rNewLog, const char* pNewName, Window* pFrame,
               uint16_t nNewStyle = kChildStyle)
      : MdiWindow(pFrame, nNewStyle), rLog(rNewLog), aName(pNewName) {}
  void OnActivate() override {
    // The logged value shows that the child still counts as activating while its handler runs,
    // hence "a:OnActivate 1" in the expectations.
    rLog.push_back(aName + ":OnActivate " + std::to_string(IsActivating()));
  }
  void OnDeactivate() override {
    rLog.push_back(aName + ":OnDeactivate");
    // Hiding from inside the handler re-enters the activation code while the switch to another
    // child is still under way.
    if (bHideOnDeactivate) Hide();
  }
  // The flags are asked in order: a refusal wins over bHideOnly, and with neither set the native
  // window is destroyed. The object itself lives on in each case, as its test owns it.
  bool OnClose() override {
    rLog.push_back(aName + ":OnClose");
    if (bRefuse) return false;
    if (bHideOnly) return MdiWindow::OnClose();
    // Closing destroys the native window, as a document window does.
    DestroyNativeNow();
    return true;
  }
  void DestroyNativeNow() {
    // An MDI child has to be destroyed through its client, which keeps the list of children and
    // the active one. DestroyWindow on the child would go past that bookkeeping.
    win16::SendMessage(Global().hMDIClient, win16::WM_MDIDESTROY, GetWindowHandle(), 0);
  }
  static GlobalData& Global() { return *GetGlobalData(); }
  const std::string& GetName() const { return aName; }
  bool bRefuse = false;
  bool bHideOnly = false;
  bool bHideOnDeactivate = false;

 private:
  CallLog& rLog;
  std::string aName;
};

class AppWindowTest : public WindowTest {};

TEST_F(AppWindowTest, TheWaitPointerIsCountedAndSuspendedExactly) {
  // An end without a begin must leave the count at 0; otherwise the begins that follow would be
  // counted from a wrong start.
  Application::EndWaitCursor();
  EXPECT_FALSE(Application::IsWaitCursor());
  EXPECT_EQ(Global().nWaitCount, 0);
  const uint16_t hArrow = win16::LoadCursor(0, win16::IDC_ARROW);
  const uint16_t hWait = win16::LoadCursor(0, win16::IDC_WAIT);
  win16::SetCursor(hArrow);
  Application::BeginWaitCursor();
  Application::BeginWaitCursor();
  // SetCursor returns the pointer it replaces, so setting the wait pointer again reads which one
  // was shown without changing it.
  EXPECT_EQ(win16::SetCursor(hWait), hWait);
  Application::EndWaitCursor();
  // Two begins and one end leave a count of 1, so the wait pointer has to stay.
  EXPECT_TRUE(Application::IsWaitCursor());
  EXPECT_EQ(Global().nWaitFlags & 0x01, 0x01);
  // Suspended, the pointer is released; resumed with the count, it is back as it was.
  const uint16_t nCount = Application::SuspendWaitCursor();
  // The count of 1 left above is handed to the caller, who must pass the same number to
  // ResumeWaitCursor to get both the count and the flags back.
  EXPECT_EQ(nCount, 1);
  EXPECT_EQ(Global().nWaitFlags & 0x03, 0);
  Application::ResumeWaitCursor(nCount);
  EXPECT_EQ(Global().nWaitCount, 1);
  EXPECT_EQ(Global().nWaitFlags & 0x03, 0x03);
  // Suppressed, a counted wait shows nothing.
  Application::EnableWaitCursor(false);
  EXPECT_EQ(Global().nWaitFlags & 0x01, 0);
  // IsWaitCursor goes by the count and not by the flag that is cleared here, so a suppressed wait
  // still counts as one.
  EXPECT_TRUE(Application::IsWaitCursor());
  Application::EnableWaitCursor(true);
  EXPECT_EQ(Global().nWaitFlags & 0x01, 0x01);
  Application::EndWaitCursor();
  // The whole flag word is compared, so a bit left over from suspending or suppressing would show
  // up here.
  EXPECT_EQ(Global().nWaitFlags, 0);
}

TEST_F(AppWindowTest, FullScreenModeSavesTheFirstRectangleAndPutsTheFrameOutside) {
  // Ending a mode that was never started must do nothing; no rectangle has been saved yet.
  Application::EndFullScreenMode();
  EXPECT_FALSE(Application::IsFullScreenMode());
  WorkWindow aMain(nullptr, kMainStyle);
  aMain.SetPositionAndSize(Point(10, 20), Size(300, 200));
  aMain.Show();
  win16::RECT aBefore;
  win16::GetWindowRect(aMain.GetWindowHandle(), &aBefore);
  Application::StartFullScreenMode();
  // The second start finds the window already full-screen. If it saved the rectangle again,
  // EndFullScreenMode would bring back the full size and not 300 x 200 at (10, 20).
  Application::StartFullScreenMode();
  win16::RECT aFull;
  win16::GetWindowRect(aMain.GetWindowHandle(), &aFull);
  const int nFrame = win16::GetSystemMetrics(win16::SM_CXFRAME);
  // The caption lies inside the upper frame, so the top edge goes up by both heights, while the
  // left edge moves out by the frame alone.
  const int nTop =
      win16::GetSystemMetrics(win16::SM_CYFRAME) + win16::GetSystemMetrics(win16::SM_CYCAPTION);
  EXPECT_EQ(aFull.left, -nFrame);
  EXPECT_EQ(aFull.top, -nTop);
  // One frame hangs over the screen on either side: with a 4 pixel frame the window starts at -4
  // and is 1032 wide, which leaves the client exactly the 1024 of the screen.
  EXPECT_EQ(aFull.right - aFull.left, 1024 + 2 * nFrame);
  Application::EndFullScreenMode();
  win16::RECT aAfter;
  win16::GetWindowRect(aMain.GetWindowHandle(), &aAfter);
  EXPECT_EQ(aAfter.left, aBefore.left);
  EXPECT_EQ(aAfter.top, aBefore.top);
  EXPECT_EQ(aAfter.right, aBefore.right);
  EXPECT_EQ(aAfter.bottom, aBefore.bottom);
}

TEST_F(AppWindowTest, FullScreenModeHoldsTheMainWindowAndKeepsTheScreenSaverOff) {
  WorkWindow aMain(nullptr, kMainStyle | WB_MAXABLE);
  aMain.SetPositionAndSize(Point(10, 20), Size(300, 200));
  aMain.Show();
  MdiWindow aChild(&aMain, kChildStyle);
  const int nFrameX = win16::GetSystemMetrics(win16::SM_CXFRAME);
  const int nFrameY = win16::GetSystemMetrics(win16::SM_CYFRAME);
  const int nCaption = win16::GetSystemMetrics(win16::SM_CYCAPTION);
  const int nFullW = win16::GetSystemMetrics(win16::SM_CXSCREEN) + 2 * nFrameX;
  // The frame counts twice, above and below, but the caption only once, as it is at the top.
  const int nFullH = win16::GetSystemMetrics(win16::SM_CYSCREEN) + 2 * nFrameY + nCaption;
  // A proposal such as the system sends with WM_GETMINMAXINFO. Made by hand and given to the
  // handler directly, it lets the test choose values on both sides of the full size.
  win16::MINMAXINFO aProposed{};
  aProposed.ptMaxSize = {1030, 2000};
  aProposed.ptMaxPosition = {-2, -2};
  aProposed.ptMinTrackSize = {100, 30};
  aProposed.ptMaxTrackSize = {1030, 780};
  // Outside full-screen mode a window without minimum size leaves the proposal to the system.
  win16::MINMAXINFO aInfo = aProposed;
  EXPECT_FALSE(HandleMinMaxInfo(aMain, reinterpret_cast<intptr_t>(&aInfo)));
  // False leaves the command to the default handling; true means that it has been dealt with and
  // goes no further.
  EXPECT_FALSE(HandleSysCommand(aMain, win16::SC_SIZE));
  EXPECT_FALSE(HandleSysCommand(aMain, win16::SC_SCREENSAVE));
  Application::StartFullScreenMode();
  EXPECT_TRUE(HandleMinMaxInfo(aMain, reinterpret_cast<intptr_t>(&aInfo)));
  EXPECT_EQ(aInfo.ptMaxPosition.x, -nFrameX);
  EXPECT_EQ(aInfo.ptMaxPosition.y, -(nFrameY + nCaption));
  // Raised to the full size, a larger proposal kept; the minimum is exactly the full size.
  EXPECT_EQ(aInfo.ptMaxSize.x, std::max(1030, nFullW));
  EXPECT_EQ(aInfo.ptMaxSize.y, 2000);
  EXPECT_EQ(aInfo.ptMaxTrackSize.x, std::max(1030, nFullW));
  // Here the proposed 780 gives way to the full height. As the minimum equals it, the window
  // cannot be dragged to a smaller height.
  EXPECT_EQ(aInfo.ptMaxTrackSize.y, nFullH);
  EXPECT_EQ(aInfo.ptMinTrackSize.x, nFullW);
  EXPECT_EQ(aInfo.ptMinTrackSize.y, nFullH);
  // A document's maximized caption is pushed up under the frame too.
  aInfo = aProposed;
  // The handler writes into the structure, so it is filled from the proposal again; otherwise the
  // main window's values would be raised a second time.
  EXPECT_TRUE(HandleMinMaxInfo(aChild, reinterpret_cast<intptr_t>(&aInfo)));
  EXPECT_EQ(aInfo.ptMaxSize.y, 2000 + nCaption);
  EXPECT_EQ(aInfo.ptMaxTrackSize.y, 780 + nCaption);
  // Only the maximum values grow by the caption; the proposed minimum of 30 is left alone, so a
  // document can still be made small.
  EXPECT_EQ(aInfo.ptMinTrackSize.y, 30);
  // The main window can be neither sized nor maximized; each refusal beeps.
  const size_t nSounds = Machine().SoundLog().size();
  // One refusal comes from calling the handler, the other from a real message through the window
  // procedure. Together they must add exactly two sounds.
  EXPECT_TRUE(HandleSysCommand(aMain, win16::SC_SIZE));
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_SYSCOMMAND, win16::SC_MAXIMIZE, 0);
  EXPECT_FALSE(win16::IsZoomed(aMain.GetWindowHandle()));
  EXPECT_EQ(Machine().SoundLog().size(), nSounds + 2);
  // Full-screen mode holds the main window only; a document inside it can still be sized.
  EXPECT_FALSE(HandleSysCommand(aChild, win16::SC_SIZE));
  // The screen saver is held off only while a window is shown full-screen.
  EXPECT_FALSE(HandleSysCommand(aMain, win16::SC_SCREENSAVE));
  Window aShown(&aMain, 0);
  Application::ShowFullScreenWindow(&aShown, false);
  // The command goes to the child and not to the window being shown, so the refusal rests on the
  // application's state and not on who receives the message.
  EXPECT_TRUE(HandleSysCommand(aChild, win16::SC_SCREENSAVE));
  Application::HideFullScreenWindow();
  EXPECT_FALSE(HandleSysCommand(aChild, win16::SC_SCREENSAVE));
  Application::EndFullScreenMode();
  // The same message was refused above; it works again as soon as the mode has ended.
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_SYSCOMMAND, win16::SC_MAXIMIZE, 0);
  EXPECT_TRUE(win16::IsZoomed(aMain.GetWindowHandle()));
}

TEST_F(AppWindowTest, AFullScreenWindowCoversTheScreenInFrontOfTheTopmostOnesWhenAsked) {
  const int nScreenW = win16::GetSystemMetrics(win16::SM_CXSCREEN);
  const int nScreenH = win16::GetSystemMetrics(win16::SM_CYSCREEN);
  for (const bool bTopmost : {true, false}) {
    // Made anew in each round, so the topmost state of the first window cannot carry over to the
    // second.
    WorkWindow aShow(nullptr, 0);
    Application::ShowFullScreenWindow(&aShow, bTopmost);
    const uint16_t hWnd = aShow.GetWindowHandle();
    EXPECT_TRUE(aShow.IsVisible());
    win16::RECT aRect;
    win16::GetWindowRect(hWnd, &aRect);
    EXPECT_EQ(aRect.left, 0);
    EXPECT_EQ(aRect.top, 0);
    EXPECT_EQ(aRect.right, nScreenW);
    EXPECT_EQ(aRect.bottom, nScreenH);
    // The rectangle is the same in both rounds; only the extended style tells whether the window
    // was put among the topmost ones.
    const bool bIsTopmost =
        (win16::GetWindowLong(hWnd, win16::GWL_EXSTYLE) & win16::WS_EX_TOPMOST) != 0;
    EXPECT_EQ(bIsTopmost, bTopmost);
    Application::HideFullScreenWindow();
    // Asked of the native handle: the window is hidden, but it still exists until aShow goes out
    // of scope at the end of the round.
    EXPECT_FALSE(win16::IsWindowVisible(hWnd));
  }
}

TEST_F(AppWindowTest, AHiddenWorkWindowKeepsItsStateInItsShowCommand) {
  WorkWindow aMain(nullptr, kMainStyle | WB_MINABLE | WB_MAXABLE);
  aMain.Minimize();
  EXPECT_TRUE(aMain.IsMinimized());
  // Minimizing must not make a window visible that has not been shown. The state is only
  // remembered, and the later Show applies it.
  EXPECT_FALSE(win16::IsWindowVisible(aMain.GetWindowHandle()));
  aMain.Restore();
  EXPECT_FALSE(aMain.IsMinimized());
  aMain.Maximize();
  EXPECT_TRUE(aMain.IsMaximized());
  aMain.Minimize();
  aMain.Show();
  // Maximize and then Minimize ran while the window was hidden. Show has to apply the last of
  // them, yet the earlier maximized state must survive for ToTop below.
  EXPECT_TRUE(win16::IsIconic(aMain.GetWindowHandle()));
  EXPECT_TRUE(aMain.IsMinimized());
  // Restoring a shown window brings back the state it had before it was minimized.
  aMain.ToTop(true);
  EXPECT_TRUE(aMain.IsMaximized());
  // Closing the main window hides it and ends the program.
  EXPECT_TRUE(aMain.OnClose());
  EXPECT_FALSE(aMain.IsVisible());
  // The quit flag is checked only after a pending message has been processed, whereas the hiding
  // is visible as soon as OnClose returns.
  Application::ProcessPendingMessage();
  EXPECT_EQ(Global().bQuit, 1);
}

TEST_F(AppWindowTest, PlacingAMinimizedOrMaximizedWorkWindowRestoresItFirst) {
  enum class Place { Position, Size, Both };
  struct Case {
    bool bMaximize;
    Place ePlace;
  };
  // Both starting states are crossed with the three ways of placing, so a missing restore in one
  // setter cannot hide behind another.
  const Case aCases[] = {{false, Place::Position}, {false, Place::Size}, {false, Place::Both},
                         {true, Place::Position},  {true, Place::Size},  {true, Place::Both}};
  for (const Case& c : aCases) {
    WorkWindow aWindow(nullptr, kChildStyle | WB_MINABLE | WB_MAXABLE);
    aWindow.SetPositionAndSize(Point(10, 10), Size(200, 150));
    aWindow.Show();
    if (c.bMaximize)
      aWindow.Maximize();
    else
      aWindow.Minimize();
    if (c.ePlace == Place::Position) aWindow.SetPosition(Point(30, 40));
    if (c.ePlace == Place::Size) aWindow.SetSize(Size(250, 120));
    if (c.ePlace == Place::Both) aWindow.SetPositionAndSize(Point(30, 40), Size(250, 120));
    Pump();
    // The index comes from the element's address, which works only because the loop takes the
    // cases by reference; a copy would not lie in the array.
    const int nCase = static_cast<int>(&c - aCases);
    EXPECT_FALSE(aWindow.IsMinimized()) << nCase;
    EXPECT_FALSE(aWindow.IsMaximized()) << nCase;
    win16::RECT aRect;
    win16::GetWindowRect(aWindow.GetWindowHandle(), &aRect);
    const bool bMoved = c.ePlace != Place::Size;
    const bool bSized = c.ePlace != Place::Position;
    // What was not set must keep its old value: for a maximized window given only a size, the
    // result is 250 x 120 at the old place (10, 10).
    EXPECT_EQ(aRect.left, bMoved ? 30 : 10) << nCase;
    EXPECT_EQ(aRect.top, bMoved ? 40 : 10) << nCase;
    EXPECT_EQ(aRect.right - aRect.left, bSized ? 250 : 200) << nCase;
    EXPECT_EQ(aRect.bottom - aRect.top, bSized ? 120 : 150) << nCase;
  }
}

TEST_F(AppWindowTest, TheSettingsRecordBroadcastsOnlyItsChanges) {
  RootWindow aRoot(aLog);
  // The window must be in the list before the settings change, or it would not hear the broadcast.
  // It is taken out again at the end while it still exists.
  AddSystemWindow(&aRoot);
  const uint32_t* pRecord = Application::GetSettings();
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord[0] & SETTINGS_DEFAULT, SETTINGS_DEFAULT);
  // The default colours allow a 3D look.
  EXPECT_EQ(pRecord[0] & SETTINGS_NO3D, 0u);
  // Copied word by word, so the record handed to SetSettings is a separate one that merely holds
  // equal values.
  const uint32_t aSame[3] = {pRecord[0], pRecord[1], pRecord[2]};
  Application::SetSettings(aSame);
  EXPECT_TRUE(Only({"Settings"}).empty());
  // The exclusive or flips one bit whatever its present value, so the record surely differs;
  // setting the bit could leave it as it was.
  const uint32_t aChanged[3] = {aSame[0], aSame[1] ^ 0x10, aSame[2]};
  Application::SetSettings(aChanged);
  // One changed word gives one call. The trailing 0 is what the recording window writes for
  // missing data or for a first word of 0.
  EXPECT_EQ(Only({"Settings"}), (CallLog{"root:SettingsChanged 16384 0"}));
  EXPECT_EQ(Application::GetSettings()[1], aChanged[1]);
  RemoveSystemWindow(&aRoot);
}

TEST_F(AppWindowTest, TheLookIsReadAtStartAndAgainWhenWinIniChanges) {
  // A reference to the live record: the checks further down see the new values without asking for
  // the look again.
  const SystemLook& r = GetSystemLook();
  EXPECT_EQ(r.nScreenWidth, 1024);
  EXPECT_EQ(r.nCaptionHeight, win16::GetSystemMetrics(win16::SM_CYCAPTION));
  // One line less than fits the screen height of 768. With menu lines of 20 pixels, as set below,
  // 768 / 20 is 38 and the result 37.
  EXPECT_EQ(r.nMenuItemsPerColumn, 768 / win16::GetSystemMetrics(win16::SM_CYMENU) - 1);
  EXPECT_EQ(r.nMouseButtons, 2);
  EXPECT_EQ(r.nOemCharSet, 3);  // code page 437
  EXPECT_EQ(r.nDragX, r.nDoubleClickX);
  WorkWindow aMain(nullptr, kMainStyle);
  // The control panel's change: the system's values, then the broadcast of the section.
  win16::SetDoubleClickTime(900);
  win16::SetSystemMetric(win16::SM_CXDOUBLECLK, 0);
  win16::SetSystemMetric(win16::SM_CYMENU, 20);
  // Kept as a copy, because r would show the new time as soon as the look is read again.
  const uint16_t nOldTime = r.nDoubleClickTime;
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_FONTCHANGE, 0, 0);
  EXPECT_EQ(r.nDoubleClickTime, nOldTime);  // fonts do not re-read the look
  // The long parameter carries the name of the changed section. Only this message makes the values
  // set above appear in the look.
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_WININICHANGE, 0,
                     reinterpret_cast<win16::LPARAM>("windows"));
  EXPECT_EQ(r.nDoubleClickTime, 900);
  // Without a double-click distance a drag still needs more than 2 pixels.
  EXPECT_EQ(r.nDragX, 2);
  EXPECT_EQ(r.nMenuItemsPerColumn, 768 / 20 - 1);
}

TEST_F(AppWindowTest, TheApplicationFontIsMeasuredOnTheScreen) {
  // Set to something other than the 10 expected at the end, so that the last check proves
  // SetAppFont wrote the size.
  Global().nAppFontSize = 12;
  for (const uint16_t nWeight : {uint16_t{4}, uint16_t{9}}) {
    Font aFont(String("System"), Size(0, 40));
    aFont.SetWeight(nWeight);
    VirtualDevice aScreen;
    aScreen.SetFont(aFont);
    // The sample has eight characters, so its width divided by 8 is the average character width.
    // The integer division drops the rest: 165 pixels would give 20.
    const Size aSample = aScreen.GetTextSize(String("aemnnxEM"));
    // Measured at 8 or more, a thin font gets no extra pixel.
    ASSERT_GE(aSample.Width() / 8, 8);
    Application::SetAppFont(aFont);
    const FoundationData& f = Global().aFoundation;
    EXPECT_EQ(f.nAvgCharWidth, aSample.Width() / 8);
    EXPECT_EQ(f.nCharHeight, aSample.Height());
    ASSERT_NE(Application::GetAppFont(), nullptr);
    // Both fonts must take over the weight; the control font also gets the button colours, which
    // the font passed in was not given.
    EXPECT_EQ(Application::GetAppFont()->GetWeight(), nWeight);
    EXPECT_EQ(f.pControlFont->GetWeight(), nWeight);
    EXPECT_EQ(f.pControlFont->GetColor(), Color(COL_BUTTONTEXT));
    EXPECT_EQ(f.pControlFont->GetFillColor(), Color(COL_BUTTONFACE));
  }
  EXPECT_EQ(Global().nAppFontSize, 10);
}

class MdiWindowTest : public WindowTest {
 protected:
  MdiWindowTest() : WindowTest(LibraryTestTask{0, true, true}) {}
  // A frame whose client is W x H pixels.
  std::unique_ptr<WorkWindow> MakeFrame(int32_t nW, int32_t nH) {
    // The caller owns the frame. Tests declare it ahead of the children, so that these are
    // destroyed first and never outlive their parent.
    auto p = std::make_unique<WorkWindow>(nullptr, kMainStyle);
    p->SetPositionAndSize(Point(0, 0), Size(nW, nH));
    p->Show();
    // Grown by what its frame takes, the client has the size asked for.
    win16::RECT aClient;
    win16::GetClientRect(p->GetWindowHandle(), &aClient);
    // The first size was meant for the outside. If 600 left a client of 592, the window is made 2
    // * 600 - 592 = 608 wide and the client gets its 600.
    p->SetPositionAndSize(Point(0, 0), Size(2 * nW - aClient.right, 2 * nH - aClient.bottom));
    Pump();
    return p;
  }
  static win16::RECT InClient(const Window& r) {
    win16::RECT a;
    win16::GetWindowRect(r.GetWindowHandle(), &a);
    win16::POINT aTopLeft{a.left, a.top}, aBottomRight{a.right, a.bottom};
    // MDI children are placed relative to the client window, but GetWindowRect answers in screen
    // coordinates. Converting both corners keeps width and height.
    win16::ScreenToClient(GetGlobalData()->hMDIClient, &aTopLeft);
    win16::ScreenToClient(GetGlobalData()->hMDIClient, &aBottomRight);
    return win16::RECT{aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y};
  }
};

TEST_F(MdiWindowTest, AChildMadeWithoutRoomTakesItsSizeFromTheWorkArea) {
  // The work area's width and height times 7 / 9 and 3 / 5 with two frames (and captions),
  // each taken by 7 / 9 and 3 / 5 again unless the main window is maximized.
  const uint16_t* pWork = GetSystemLook().aWorkArea;
  // The work area is held as left, top, right, bottom, so the differences give its width and
  // height.
  const int32_t nWorkW = pWork[2] - pWork[0], nWorkH = pWork[3] - pWork[1];
  // Multiplied before it is divided, since 7 / 9 alone is 0 in integers. A work area 1024 wide
  // gives 796, with two 4 pixel frames 804, and the second 7 / 9 makes that 625.
  const int32_t nFullW = nWorkW * 7 / 9 + 2 * win16::GetSystemMetrics(win16::SM_CXFRAME);
  const int32_t nFullH = nWorkH * 3 / 5 + 2 * (win16::GetSystemMetrics(win16::SM_CYFRAME) +
                                               win16::GetSystemMetrics(win16::SM_CYCAPTION));
  for (const bool bMaximized : {false, true}) {
    WorkWindow aMain(nullptr, kMainStyle | WB_MAXABLE);
    aMain.Show();
    if (bMaximized) aMain.Maximize();
    Pump();
    // The client has no room for a child.
    win16::SetWindowPos(Global().hMDIClient, 0, 0, 0, 0, 0,
                        win16::SWP_NOZORDER | win16::SWP_NOACTIVATE | win16::SWP_NOMOVE);
    // The size is chosen in the constructor, so the client has to be shrunk before this line. The
    // rectangle is then read without showing the child or pumping.
    MdiWindow aChild(&aMain, kChildStyle);
    win16::RECT aRect;
    win16::GetWindowRect(aChild.GetWindowHandle(), &aRect);
    EXPECT_EQ(aRect.right - aRect.left, bMaximized ? nFullW : nFullW * 7 / 9) << bMaximized;
    EXPECT_EQ(aRect.bottom - aRect.top, bMaximized ? nFullH : nFullH * 3 / 5) << bMaximized;
  }
}

TEST_F(MdiWindowTest, TheMainWindowsTitleLeavesOutTheMaximizedChildsTitle) {
  auto pMain = MakeFrame(600, 400);
  LoggingChild aChild(aLog, "a", pMain.get(), kChildStyle | WB_MAXABLE);
  aChild.SetText("Doc");
  aChild.Show();
  Pump();
  // With a restored child the title is the whole title, separator or not.
  pMain->SetText("Suite - [draft]");
  EXPECT_EQ(std::string(pMain->GetText().GetStr()), "Suite - [draft]");
  pMain->SetText("Suite");
  aChild.Maximize();
  Pump();
  char aNative[64] = {};
  win16::GetWindowText(pMain->GetWindowHandle(), aNative, sizeof aNative);
  // Checked on the native text first: GetText below only proves something if the child's title
  // really is in the caption.
  ASSERT_EQ(std::string(aNative), "Suite - [Doc]");
  EXPECT_EQ(std::string(pMain->GetText().GetStr()), "Suite");
}

TEST_F(MdiWindowTest, AFloatingWindowIsOwnedByTheFrameItBelongsTo) {
  WorkWindow aMain(nullptr, kMainStyle);
  MdiWindow aDocument(&aMain, kChildStyle);
  Window aInDocument(&aDocument, 0);
  WorkWindow aOther(nullptr, kChildStyle);
  Window aInOther(&aOther, 0);
  // A document window is no frame: its floating windows belong to the main window.
  FloatingWindow aOverDocument(&aInDocument, WB_MOVEABLE);
  // The search goes up from the inner window past the document to the main window; stopping at the
  // document would give the wrong owner.
  EXPECT_EQ(aOverDocument.GetFrameWindow(), &aMain);
  // The native owner has to agree with the frame found, as the system keeps an owned window in
  // front of its owner and hides it when the owner is minimized.
  EXPECT_EQ(win16::GetWindow(aOverDocument.GetWindowHandle(), win16::GW_OWNER),
            aMain.GetWindowHandle());
  FloatingWindow aOverOther(&aInOther, WB_MOVEABLE);
  EXPECT_EQ(aOverOther.GetFrameWindow(), &aOther);
  EXPECT_EQ(win16::GetWindow(aOverOther.GetWindowHandle(), win16::GW_OWNER),
            aOther.GetWindowHandle());
  FloatingWindow aWithoutParent(nullptr, WB_MOVEABLE);
  // With no parent to start from, the main window takes the place of the frame, although aOther
  // was made later.
  EXPECT_EQ(aWithoutParent.GetFrameWindow(), &aMain);
}

TEST_F(MdiWindowTest, ChildrenAreCountedAndActivatedWithTheirHandlers) {
  auto pMain = MakeFrame(600, 400);
  win16::RECT aClient;
  win16::GetClientRect(Global().hMDIClient, &aClient);
  EXPECT_EQ(aClient.right, 600);
  EXPECT_EQ(aClient.bottom, 400);
  // On the heap, so that the test can destroy this child halfway through while the other one
  // remains.
  auto pA = std::make_unique<LoggingChild>(aLog, "a", pMain.get());
  LoggingChild aB(aLog, "b", pMain.get());
  // Children count from their construction: both are still hidden here, and only the visible count
  // below depends on Show.
  EXPECT_EQ(Application::GetWorkWindowCount(), 2);
  pA->Show();
  aB.Show();
  Pump();
  EXPECT_EQ(Application::GetVisibleWorkWindowCount(), 2);
  EXPECT_EQ(Application::GetActiveWorkWindow(), &aB);
  // Showing a child activates it. When b is shown, a is told first that it loses its place, and
  // only then is b activated.
  EXPECT_EQ(aLog, (CallLog{"a:OnActivate 1", "a:OnDeactivate", "b:OnActivate 1"}));
  aLog.clear();
  pA->ToTop(false);
  Pump();
  EXPECT_EQ(Application::GetActiveWorkWindow(), pA.get());
  EXPECT_EQ(aLog, (CallLog{"b:OnDeactivate", "a:OnActivate 1"}));
  // The next one in the frame's order.
  EXPECT_EQ(Application::ActivateNextWorkWindow(), &aB);
  pA.reset();
  EXPECT_EQ(Application::GetWorkWindowCount(), 1);
  // When a is destroyed, the remaining child must be left as the active one and not a null
  // pointer.
  EXPECT_NE(Global().pActiveWorkWindow, static_cast<Window*>(nullptr));
}

TEST_F(MdiWindowTest, AHiddenChildIsDeactivatedOnceEvenFromItsOwnDeactivation) {
  auto pMain = MakeFrame(600, 400);
  LoggingChild aA(aLog, "a", pMain.get());
  LoggingChild aB(aLog, "b", pMain.get());
  aA.Show();
  aB.Show();
  Pump();
  // Hidden, the active child is no longer the active one.
  aLog.clear();
  aB.Hide();
  // There is no Pump before this check, so Hide itself must run the handler. Though a is still
  // visible, it does not move up into the active place.
  EXPECT_EQ(aLog, (CallLog{"b:OnDeactivate"}));
  EXPECT_EQ(Global().pActiveWorkWindow, nullptr);
  // One that hides itself when it is deactivated is not deactivated a second time.
  aA.Hide();
  aB.Show();
  Pump();
  // The rest of the test needs b to be active; without that, showing a would not deactivate it and
  // the flag set next would have no effect.
  ASSERT_EQ(Global().pActiveWorkWindow, &aB);
  aB.bHideOnDeactivate = true;
  aLog.clear();
  aA.Show();
  Pump();
  // Showing a deactivates b, whose handler hides it. If Hide still took b for the active child, it
  // would run OnDeactivate again and a second line would appear.
  EXPECT_EQ(Only({"b:"}), (CallLog{"b:OnDeactivate"}));
  EXPECT_EQ(Global().pActiveWorkWindow, &aA);
  EXPECT_FALSE(aB.IsVisible());
}

TEST_F(MdiWindowTest, TheHookHearsEachActivationChangeOfAChildOnce) {
  // Records the activation changes of the recording children.
  struct ActivationHook : ApplicationHook {
    explicit ActivationHook(CallLog& rNewLog) : rLog(rNewLog) {}
    uint16_t ModalStateChanged(void*, uint16_t) override { return 0; }
    void ContextHelpModeChanged(bool) override {}
    void WindowActivationChanged(Window* pWindow, bool bOn) override {
      // Changes reported for other windows, such as the frame, fail the cast and stay out of the
      // log.
      if (auto* p = dynamic_cast<LoggingChild*>(pWindow))
        rLog.push_back(p->GetName() + (bOn ? ":hook on" : ":hook off"));
    }
    void WindowResized(Window*) override {}
    bool PreFilterKey(const void*) override { return false; }
    CallLog& rLog;
  };
  auto pMain = MakeFrame(600, 400);
  LoggingChild aA(aLog, "a", pMain.get());
  LoggingChild aB(aLog, "b", pMain.get());
  ActivationHook aHook(aLog);
  InstallApplicationHook(&aHook);
  aA.Show();
  aB.Show();
  aA.ToTop(false);
  Pump();
  // The hook is a local object, so it is taken out before it goes out of scope. Activation changes
  // while the children are destroyed also stay out of the log.
  InstallApplicationHook(nullptr);
  // Three activations give five entries: a goes on, then b replaces a, then a replaces b. A change
  // reported twice on one of these ways would lengthen the list.
  EXPECT_EQ(Only({"hook"}),
            (CallLog{"a:hook on", "a:hook off", "b:hook on", "b:hook off", "a:hook on"}));
}

TEST_F(MdiWindowTest, PlacingAMaximizedChildRestoresItFirst) {
  auto pMain = MakeFrame(600, 400);
  LoggingChild aChild(aLog, "a", pMain.get(), kChildStyle | WB_MINABLE | WB_MAXABLE);
  aChild.Show();
  aChild.Maximize();
  Pump();
  ASSERT_TRUE(aChild.IsMaximized());
  aChild.SetPositionAndSize(Point(20, 30), Size(200, 100));
  Pump();
  EXPECT_FALSE(aChild.IsMaximized());
  // The position given to a child is relative to the MDI client, so the native rectangle is
  // compared in the same coordinates.
  const win16::RECT a = InClient(aChild);
  EXPECT_EQ(a.left, 20);
  EXPECT_EQ(a.top, 30);
  EXPECT_EQ(a.right - a.left, 200);
  EXPECT_EQ(a.bottom - a.top, 100);
}

TEST_F(MdiWindowTest, ToTopBringsAMinimizedChildBackInTheStateItHadBefore) {
  auto pMain = MakeFrame(600, 400);
  LoggingChild aA(aLog, "a", pMain.get(), kChildStyle | WB_MINABLE | WB_MAXABLE);
  LoggingChild aB(aLog, "b", pMain.get(), kChildStyle | WB_MINABLE | WB_MAXABLE);
  aA.Show();
  aB.Show();
  for (const bool bMaximized : {true, false}) {
    if (bMaximized) aA.Maximize();
    aA.Minimize();
    Pump();
    ASSERT_TRUE(aA.IsMinimized());
    // The other child comes to the front first, so ToTop has to activate a as well as bring it
    // back from its minimized state.
    aB.ToTop(false);
    aA.ToTop(true);
    Pump();
    EXPECT_FALSE(aA.IsMinimized()) << bMaximized;
    EXPECT_EQ(aA.IsMaximized(), bMaximized);
    EXPECT_EQ(Global().pActiveWorkWindow, &aA);
    // Back to the restored state, so that the second round minimizes from there and not from
    // maximized.
    if (bMaximized) aA.Restore();
  }
  // A hidden minimized one is shown in the state it had before.
  aA.Hide();
  aA.Maximize();
  aA.Minimize();
  aA.ToTop(true);
  aA.Show();
  Pump();
  // All the calls before Show were made on a hidden child. ToTop(true) already undoes the
  // minimizing there, and Show has to bring up the maximized state beneath it.
  EXPECT_TRUE(aA.IsMaximized());
}

TEST_F(MdiWindowTest, AChildHearsOfMovesAndSizesAfterTheMdiDefaultAndKeepsItsRestoredPlace) {
  // Logs the items of the frame's menu bar at each size change: a maximized child's system
  // menu and restore button are there once the MDI default has run.
  struct SizingChild : MdiWindow {
    SizingChild(CallLog& rNewLog, Window* pFrame)
        : MdiWindow(pFrame, kChildStyle | WB_MINABLE | WB_MAXABLE), rLog(rNewLog) {}
    void Resize() override {
      // The menu bar is read while the handler runs. If Resize were called ahead of the MDI
      // default, the two items would not be there yet and the count would be lower.
      const uint16_t hBar = win16::GetMenu(GetGlobalData()->pAppWindow->GetWindowHandle());
      rLog.push_back("Resize " + std::to_string(win16::GetMenuItemCount(hBar)));
    }
    CallLog& rLog;
  };
  auto pMain = MakeFrame(600, 400);
  SizingChild aChild(aLog, pMain.get());
  aChild.SetPositionAndSize(Point(20, 30), Size(200, 100));
  aChild.Show();
  Pump();
  EXPECT_EQ(aChild.GetRestoredPosition(), Point(20, 30));
  EXPECT_EQ(aChild.GetRestoredSize(), Size(200, 100));
  aLog.clear();
  aChild.Maximize();
  Pump();
  ASSERT_TRUE(aChild.IsMaximized());
  // Without any Resize the loop below would have nothing to check and would pass.
  ASSERT_FALSE(aLog.empty());
  for (const std::string& r : aLog) EXPECT_EQ(r, "Resize 2");
  // Neither the maximized nor the minimized place is the restored one.
  EXPECT_EQ(aChild.GetRestoredPosition(), Point(20, 30));
  EXPECT_EQ(aChild.GetRestoredSize(), Size(200, 100));
  aChild.Minimize();
  Pump();
  EXPECT_EQ(aChild.GetRestoredPosition(), Point(20, 30));
  EXPECT_EQ(aChild.GetRestoredSize(), Size(200, 100));
  aChild.Restore();
  // A new place given to the restored child replaces the remembered one, so the checks before this
  // did not just see a value fixed at the start.
  aChild.SetPositionAndSize(Point(40, 50), Size(180, 90));
  Pump();
  EXPECT_EQ(aChild.GetRestoredPosition(), Point(40, 50));
  EXPECT_EQ(aChild.GetRestoredSize(), Size(180, 90));
}

TEST_F(MdiWindowTest, ActivatingAnotherChildOverAMaximizedOneSwapsThemWithOneMoveAndSizeEach) {
  // Logs its moves and sizes with its maximized state, and its activation.
  struct SwapChild : MdiWindow {
    SwapChild(CallLog& rNewLog, const char* pNewName, Window* pFrame)
        : MdiWindow(pFrame, kChildStyle | WB_MINABLE | WB_MAXABLE),
          rLog(rNewLog),
          aName(pNewName) {}
    void Move() override { Log("Move"); }
    void Resize() override {
      Log("Resize " + std::to_string(GetOutputSizePixel().Width()) + "x" +
          std::to_string(GetOutputSizePixel().Height()));
    }
    void OnActivate() override { Log("OnActivate"); }
    void OnDeactivate() override { Log("OnDeactivate"); }
    void Log(const std::string& r) {
      // The state is asked at the moment of the call, so each line tells whether the window was
      // already swapped when its handler ran.
      rLog.push_back(aName + ":" + r + (win16::IsZoomed(GetWindowHandle()) ? " max" : ""));
    }
    CallLog& rLog;
    std::string aName;
  };
  auto pMain = MakeFrame(600, 400);
  SwapChild aA(aLog, "a", pMain.get());
  SwapChild aB(aLog, "b", pMain.get());
  SwapChild aC(aLog, "c", pMain.get());
  aA.SetPositionAndSize(Point(10, 10), Size(200, 100));
  aB.SetPositionAndSize(Point(30, 30), Size(200, 100));
  aA.Show();
  aB.Show();
  aB.Maximize();
  Pump();
  // Taken while a is restored and b maximized, so the expected text needs no frame or caption
  // sizes of its own.
  const Size aRestoredOut = aA.GetOutputSizePixel();
  const Size aMaxOut = aB.GetOutputSizePixel();
  const std::string aMax = std::to_string(aMaxOut.Width()) + "x" + std::to_string(aMaxOut.Height());
  const std::string aRestored =
      std::to_string(aRestoredOut.Width()) + "x" + std::to_string(aRestoredOut.Height());
  // Brought to the top: the handlers hear only the two windows as they end up.
  aLog.clear();
  aA.ToTop(false);
  Pump();
  EXPECT_EQ(Global().pActiveWorkWindow, &aA);
  EXPECT_TRUE(aA.IsMaximized());
  EXPECT_FALSE(aB.IsMaximized());
  // The activation handlers still see the old states: b is maximized and a is not. The moves and
  // sizes come after the swap, one of each per window; a step in between would add a line.
  EXPECT_EQ(aLog, (CallLog{"b:OnDeactivate max", "a:OnActivate", "b:Move", "a:Move max",
                           "a:Resize " + aMax + " max", "b:Resize " + aRestored}));
  // Shown over it, the new one is moved and sized once as it is shown.
  aLog.clear();
  aC.Show();
  Pump();
  EXPECT_EQ(Global().pActiveWorkWindow, &aC);
  auto Count = [&](const char* pWhat) {
    // Searching backwards from position 0 can only match at the start of the line, so this counts
    // prefixes.
    return std::count_if(aLog.begin(), aLog.end(),
                         [&](const std::string& r) { return r.rfind(pWhat, 0) == 0; });
  };
  EXPECT_EQ(Count("c:Move"), 1);
  EXPECT_EQ(Count("c:Resize"), 1);
}

TEST_F(MdiWindowTest, OwnTilingSplitsTheClientEvenlyWithTheRestInFront) {
  using Places = std::vector<std::pair<int, int>>;
  struct Case {
    int32_t nWidth;
    Places aColumns;  // in z-order: the newest child is first
  };
  // Three windows on 250 pixels do not reach the least width (SM_CXMIN 100): each gets
  // (250 - 100) / 3 = 50, and of the 50 left over 17 go after the first and the second, 16
  // after the last.
  ASSERT_EQ(win16::GetSystemMetrics(win16::SM_CXMIN), 100);
  // 1000 / 3 is 333 with 1 left over, which goes to the first column. In the narrow case the
  // second column starts at 50 + 17 = 67 and the third at 67 + 50 + 17 = 134.
  const Case aCases[] = {{1000, {{0, 334}, {334, 333}, {667, 333}}},
                         {250, {{0, 50}, {67, 50}, {134, 50}}}};
  for (const Case& c : aCases) {
    auto pMain = MakeFrame(c.nWidth, 300);
    std::vector<std::unique_ptr<LoggingChild>> aChildren;
    for (const char* p : {"a", "b", "c"}) {
      // Not sizeable: nothing holds them at a least size.
      aChildren.push_back(std::make_unique<LoggingChild>(aLog, p, pMain.get(), WB_MOVEABLE));
      aChildren.back()->Show();
    }
    Pump();
    Application::TileSideBySide();
    Places aColumns;
    // The newest child is on top, so going through the children backwards gives the z-order in
    // which the expected columns are listed.
    for (auto it = aChildren.rbegin(); it != aChildren.rend(); ++it) {
      const win16::RECT a = InClient(**it);
      aColumns.emplace_back(a.left, a.right - a.left);
      EXPECT_EQ(a.bottom - a.top, 300);
    }
    EXPECT_EQ(aColumns, c.aColumns) << c.nWidth;
    if (c.nWidth != 1000) continue;
    // Each tiling follows the z-order of the moment.
    std::vector<uint16_t> aOrder;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, until 0 ends the list.
    // The order is noted before tiling, as that is what the rows must follow.
    for (uint16_t h = win16::GetWindow(Global().hMDIClient, win16::GW_CHILD); h;
         h = win16::GetWindow(h, win16::GW_HWNDNEXT))
      aOrder.push_back(h);
    Application::TileStacked();
    Places aRows;
    for (uint16_t h : aOrder) {
      const win16::RECT a = InClient(*FindWindowObject(h));
      EXPECT_EQ(a.right - a.left, 1000);
      aRows.emplace_back(a.top, a.bottom - a.top);
    }
    // The height of 300 divides evenly by three, so no row gets an extra pixel.
    EXPECT_EQ(aRows, (Places{{0, 100}, {100, 100}, {200, 100}}));
    // The native tiling and cascading reach the client.
    Application::CascadeWorkWindows();
    EXPECT_NE(InClient(*aChildren[0]).left, InClient(*aChildren[1]).left);
  }
}

TEST_F(MdiWindowTest, CloseAllStopsAtARefusalAndEndsWhenAPassDestroysNothing) {
  auto pMain = MakeFrame(600, 400);
  LoggingChild aA(aLog, "a", pMain.get());
  LoggingChild aB(aLog, "b", pMain.get());
  LoggingChild aC(aLog, "c", pMain.get());
  // Without WB_CLOSEABLE this child may not be asked. It is shown last and so lies on top, where
  // the pass has to skip it and go on.
  LoggingChild aFixed(aLog, "fixed", pMain.get(), WB_MOVEABLE);
  for (LoggingChild* p : {&aA, &aB, &aC, &aFixed}) p->Show();
  Pump();
  // z-order: fixed, c, b, a. b refuses: a is not asked.
  aB.bRefuse = true;
  aLog.clear();
  EXPECT_FALSE(Application::CloseAllWorkWindows());
  // Asked from the top down, c agrees and is destroyed, then b refuses and ends the pass. What has
  // been closed before a refusal stays closed.
  EXPECT_EQ(Only({"OnClose"}), (CallLog{"c:OnClose", "b:OnClose"}));
  EXPECT_TRUE(win16::IsWindow(aA.GetWindowHandle()));
  EXPECT_FALSE(aFixed.IsCloseable());
  // Windows that only hide themselves destroy nothing: one pass, then the answer.
  aB.bRefuse = false;
  aB.bHideOnly = true;
  aA.bHideOnly = true;
  aLog.clear();
  // Both children agree but stay in existence. If the passes went on while closeable children were
  // left, this would never end; the answer is still true, as none refused.
  EXPECT_TRUE(Application::CloseAllWorkWindows());
  // Child c is missing here because its native window went in the first run.
  EXPECT_EQ(Only({"OnClose"}), (CallLog{"b:OnClose", "a:OnClose"}));
}

}  // namespace
