// Help: what WinHelp is asked for by id and keyword, F1 and Shift+F1 with the context-help
// mode, the switches, and WinHelp closed with the main window.
#include <string>
#include <vector>

#include "app/application.h"
#include "app/help.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

// The application's side of the context-help mode.
class ModeRecorder : public Application {
 public:
  // Both overrides append to this object's own log, which is separate from the fixture's log of
  // window events that has the same name.
  void ContextHelpStarted() override { aLog.push_back("started"); }
  void ContextHelpEnded() override { aLog.push_back("ended"); }
  std::vector<std::string> aLog;
};

// Puts a recording application and a Help object into the global data for the length of one test.
// Tests that need a main window call MakeMain first; the others run without one.
class HelpTest : public WindowTest {
 protected:
  HelpTest() {
    // The recorded WinHelp calls are cleared first, so each test counts from zero.
    win16::help::ClearCalls();
    pSaved = Global().pApplication;
    Global().pApplication = &aApp;
    Global().pHelp = &aHelp;
  }
  ~HelpTest() override {
    // aApp and aHelp are destroyed right after this body, so the global pointers to them have to
    // be dropped here. The check covers the case that the global data is already gone.
    if (GetGlobalData()) {
      Global().pApplication = pSaved;
      Global().pHelp = nullptr;
      Global().pAppWindow = nullptr;
    }
  }
  void MakeMain() {
    pRoot = std::make_unique<RootWindow>(aLog);
    pRoot->SetPositionAndSize(Point(10, 10), Size(300, 200));
    pRoot->Show();
    // From here on Help has a main window to ask WinHelp for.
    Global().pAppWindow = pRoot.get();
  }
  void TearDown() override {
    // The global pointer is cleared before the window it names is destroyed, and the window goes
    // before the base class's TearDown.
    Global().pAppWindow = nullptr;
    pRoot.reset();
    WindowTest::TearDown();
  }
  // Reduces each recorded call to its command and data, so that a whole sequence can be compared
  // at once. File, window and keyword text have to be checked on the records themselves.
  static std::vector<std::pair<unsigned, intptr_t>> Calls() {
    std::vector<std::pair<unsigned, intptr_t>> a;
    for (const auto& r : win16::help::Calls()) a.emplace_back(r.command, r.data);
    return a;
  }

  ModeRecorder aApp;
  Application* pSaved = nullptr;
  Help aHelp;
  std::unique_ptr<RootWindow> pRoot;
};

using CallList = std::vector<std::pair<unsigned, intptr_t>>;

TEST_F(HelpTest, StartAsksForTheIndexHelpOnHelpContextsAndKeys) {
  std::string aFile = Application::GetAppFileName().GetStr();
  // The last three characters of the program's file name are replaced, so a name ending in EXE
  // gives the same path ending in HLP.
  aFile = aFile.substr(0, aFile.size() - 3) + "HLP";
  EXPECT_EQ(aHelp.GetHelpFile().GetStr(), aFile);
  EXPECT_FALSE(aHelp.Start(42u));  // no main window
  EXPECT_TRUE(win16::help::Calls().empty());

  MakeMain();
  EXPECT_TRUE(aHelp.Start(HELP_ID_INDEX));
  EXPECT_TRUE(aHelp.Start(HELP_ID_HELPONHELP));
  EXPECT_TRUE(aHelp.Start(42u));
  EXPECT_TRUE(aHelp.Start(String("Index")));
  EXPECT_TRUE(aHelp.Start(String("HelpOnHelp")));
  EXPECT_TRUE(aHelp.Start(String("Fonts")));
  const auto& r = win16::help::Calls();
  ASSERT_EQ(r.size(), 6u);
  // The ids and the two special keywords end in the same commands. The data of the last entry is
  // compared with itself, as HELP_KEY carries a pointer; the keyword is checked through the
  // record's text below.
  EXPECT_EQ(Calls(), (CallList{{win16::HELP_INDEX, 0},
                               {win16::HELP_HELPONHELP, 0},
                               {win16::HELP_CONTEXT, 42},
                               {win16::HELP_INDEX, 0},
                               {win16::HELP_HELPONHELP, 0},
                               {win16::HELP_KEY, r[5].data}}));
  EXPECT_EQ(r[5].text, "Fonts");
  EXPECT_EQ(r[0].file, aFile);
  EXPECT_EQ(r[0].hwnd, pRoot->GetWindowHandle());

  // The end of the main window closes the help it used, once.
  win16::help::ClearCalls();
  QuitHelp(pRoot->GetWindowHandle());
  // The second call must add nothing: the list still holds one HELP_QUIT.
  QuitHelp(pRoot->GetWindowHandle());
  ASSERT_EQ(win16::help::Calls().size(), 1u);
  EXPECT_EQ(win16::help::Calls()[0].command, win16::HELP_QUIT);
  EXPECT_EQ(win16::help::Calls()[0].hwnd, pRoot->GetWindowHandle());
}

TEST_F(HelpTest, TheSwitchesPairBalloonAndQuickHelp) {
  EXPECT_FALSE(Help::AreHelpRequestsEnabled());
  Help::EnableBalloonHelp();
  Help::EnableQuickHelp();
  Help::DisableBalloonHelp();
  // Balloon help is off again but quick help is still on, so the common flag stays set; it falls
  // only with the second switch.
  EXPECT_TRUE(Global().bAnyHelpOn);
  EXPECT_TRUE(Help::IsQuickHelpOn());
  EXPECT_FALSE(Help::IsBalloonHelpOn());
  Help::DisableQuickHelp();
  EXPECT_FALSE(Global().bAnyHelpOn);
  Help::EnableContextHelp();
  EXPECT_TRUE(Help::IsContextHelpEnabled());
  Help::DisableContextHelp();
  EXPECT_FALSE(Help::StartContextHelp());
}

TEST_F(HelpTest, F1AsksForTheFocusWindowsContextAndShiftF1StartsTheMode) {
  MakeMain();
  // The local windows are destroyed in reverse order at the end of the test, children before
  // parents, and all of them before TearDown destroys the root.
  RecordingWindow aWithId(aLog, "withid", pRoot.get(), WB_BORDER);
  aWithId.SetPositionAndSize(Point(10, 10), Size(100, 50));
  aWithId.SetHelpId(77);
  aWithId.Show();
  RecordingWindow aInner(aLog, "inner", &aWithId, 0);
  aInner.SetPositionAndSize(Point(5, 5), Size(20, 20));
  aInner.Show();
  RecordingWindow aOther(aLog, "other", pRoot.get(), WB_BORDER);
  aOther.SetPositionAndSize(Point(150, 10), Size(100, 50));
  aOther.SetHelpId(88);
  aOther.Show();
  // The focus goes to the window without an id, so the 77 expected below can only come from its
  // parent.
  aInner.GrabFocus();
  Pump();

  // Disabled: F1 does nothing.
  win16::input::Script({win16::input::KeyDown(win16::VK_F1), win16::input::KeyUp(win16::VK_F1)});
  RunScript();
  EXPECT_TRUE(win16::help::Calls().empty());

  // The focus window has no id: its parent's is asked for.
  Help::EnableHelpRequests();
  win16::input::Script({win16::input::KeyDown(win16::VK_F1), win16::input::KeyUp(win16::VK_F1)});
  RunScript();
  EXPECT_EQ(Calls(), (CallList{{win16::HELP_CONTEXT, 77}}));

  // Shift+F1 without the mode enabled starts nothing; enabled, a click asks for the window
  // under the pointer and ends the mode.
  win16::help::ClearCalls();
  Help::EnableContextHelp();
  // Shift goes down before F1 and comes up after it, so F1 arrives with Shift held.
  win16::input::Script({win16::input::KeyDown(win16::VK_SHIFT), win16::input::KeyDown(win16::VK_F1),
                        win16::input::KeyUp(win16::VK_F1), win16::input::KeyUp(win16::VK_SHIFT)});
  RunScript();
  EXPECT_TRUE(Help::IsContextHelpMode());
  EXPECT_EQ(aApp.aLog, (std::vector<std::string>{"started"}));
  // Half of 100 by 50 is the centre, converted to the screen coordinates that the scripted mouse
  // input takes.
  const Point aCentre = aOther.OutputToScreen(Point(50, 25));
  const auto nX = static_cast<int16_t>(aCentre.X());
  const auto nY = static_cast<int16_t>(aCentre.Y());
  // Emptied here so that the check for MouseButtonDown below sees this click alone.
  aLog.clear();
  win16::input::Script({win16::input::Down(nX, nY), win16::input::Up(nX, nY)});
  RunScript();
  // The pointer decides and not the focus: 88 is asked for, where F1 gave 77. The single entry
  // also shows that Shift+F1 itself asked for nothing.
  EXPECT_EQ(Calls(), (CallList{{win16::HELP_CONTEXT, 88}}));
  EXPECT_FALSE(Help::IsContextHelpMode());
  EXPECT_EQ(aApp.aLog, (std::vector<std::string>{"started", "ended"}));
  // The click that asked went to no window.
  EXPECT_TRUE(Only({"MouseButtonDown"}).empty());

  // Escape ends the mode without asking.
  win16::help::ClearCalls();
  // Context help is still enabled from the step above, so the mode can be started directly without
  // the keys.
  ASSERT_TRUE(Help::StartContextHelp());
  win16::input::Script(
      {win16::input::KeyDown(win16::VK_ESCAPE), win16::input::KeyUp(win16::VK_ESCAPE)});
  RunScript();
  EXPECT_FALSE(Help::IsContextHelpMode());
  EXPECT_TRUE(win16::help::Calls().empty());
  Global().pAppWindow = nullptr;
}

}  // namespace

TEST_F(HelpTest, ARequestGoesToTheMessageBoxBeingShown) {
  MakeMain();
  struct Box : Window {
    Box() : Window(WindowType::WorkWindow, nullptr, 0) {}
    // Records the mode and does not call the base class, so the request ends here.
    void RequestHelp(const HelpEvent& rEvent) override { aModes.push_back(rEvent.nMode); }
    std::vector<uint16_t> aModes;
  } aBox;
  Help::EnableHelpRequests();
  Global().pMessageBox = &aBox;
  // The result is kept so that the global pointer to the local box can be reset before anything is
  // checked.
  const bool bTaken = Help::RequestHelp();
  Global().pMessageBox = nullptr;
  EXPECT_TRUE(bTaken);
  EXPECT_EQ(aBox.aModes, (std::vector<uint16_t>{HELPMODE_CONTEXT}));
  EXPECT_TRUE(win16::help::Calls().empty()) << "the focus window's help is not asked";
}
