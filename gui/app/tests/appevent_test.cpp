// Posted user events, application events from the command line, from the shell's execute
// commands and from a second instance through DDE.
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/appevent.h"
#include "app/application.h"
#include "app/systemwindow.h"
#include "app/windowdispatch.h"
#include "eventfixture.h"
#include "kutils/link.h"

namespace {

// The events an application object is told of, as "Name[sender]: data" and "User id data".
class EventRecorder : public Application {
 public:
  // A log entry shows an empty sender as "Open[]: a.txt". Several files in one event stay in one
  // entry, separated by line feeds.
  void AppEvent(const ::AppEvent& r) override {
    aLog.push_back(std::string(r.aEventName.GetStr()) + "[" + r.aSenderName.GetStr() +
                   "]: " + r.aData.GetStr());
  }
  void UserEvent(uint32_t nId, int32_t nData) override {
    aLog.push_back("User " + std::to_string(nId) + " " + std::to_string(nData));
  }
  void Exception(uint16_t nCode) override { aLog.push_back("Exception " + std::to_string(nCode)); }
  // The pointer carries a plain number and is never followed: a link posted with 30 is logged as
  // "Link 30".
  int32_t LinkHdl(void* p) {
    aLog.push_back("Link " + std::to_string(reinterpret_cast<intptr_t>(p)));
    return 0;
  }
  std::vector<std::string> aLog;
};

class AppEventTest : public EventTest {
 protected:
  // The recorder takes the place of the application object for the length of one test, so events
  // posted by the library end up in aApp.aLog.
  AppEventTest() {
    pSaved = Global().pApplication;
    Global().pApplication = &aApp;
  }
  ~AppEventTest() override {
    // TearDown has run before this destructor, and the global data may be gone with it, so it is
    // asked for before it is written.
    if (GetGlobalData()) Global().pApplication = pSaved;
  }
  // The program's main window, which the DDE server lives in.
  void MakeMainWindow() {
    pMain = std::make_unique<WorkWindow>(nullptr, WB_MOVEABLE);
    // The global pointer only refers to the window; pMain owns it. TearDown therefore has to clear
    // the pointer before the window goes.
    Global().pAppWindow = pMain.get();
  }
  void TearDown() override {
    // The pointer is cleared first, so that pAppWindow does not refer to a deleted window, and the
    // window is deleted before the base fixture tears down its part. In tests without a main
    // window pMain is null and nothing changes.
    if (GetGlobalData() && Global().pAppWindow == pMain.get()) Global().pAppWindow = nullptr;
    pMain.reset();
    EventTest::TearDown();
  }
  // The library's loop: posted events reach the application as they are taken.
  static void PumpEvents() {
    while (GetGlobalData() && Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
    win16::MSG aMsg;
    // The peek leaves the message in the queue, so that ProcessPendingMessage finds it and handles
    // it itself.
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_NOREMOVE))
      Application::ProcessPendingMessage();
  }
  // The size counts the terminating 0, which strcpy writes too. The block belongs to the caller,
  // who has to free it.
  static uint16_t TextBlock(const char* pText) {
    const uint16_t h = win16::GlobalAlloc(win16::GMEM_DDESHARE | win16::GMEM_MOVEABLE,
                                          static_cast<win16::DWORD>(std::strlen(pText) + 1));
    std::strcpy(static_cast<char*>(win16::GlobalLock(h)), pText);
    win16::GlobalUnlock(h);
    return h;
  }

  EventRecorder aApp;
  Application* pSaved = nullptr;
  std::unique_ptr<WorkWindow> pMain;
};

using Log = std::vector<std::string>;

TEST_F(AppEventTest, TheCommandLinePostsOpenAndPrintAndTellsOfEmbedding) {
  // Files before a switch are opened, so a.txt goes to Open. After -p the files b.txt and c.txt go
  // to Print as one event, and d.txt after the unknown -x appears in neither.
  const char* aArgs[] = {"PROG", "a.txt", "-p", "b.txt", "c.txt", "-x", "d.txt"};
  EXPECT_EQ(Application::ProcessCommandLine(7, aArgs), CMDLINE_OPEN | CMDLINE_PRINT);
  // While this flag is set, opens that come in through DDE are held back, so it must be 0 again
  // once the command line is done.
  EXPECT_EQ(Global().bInCommandLine, 0);
  PumpEvents();
  EXPECT_EQ(aApp.aLog, (Log{"Open[]: a.txt", "Print[]: b.txt\nc.txt"}));

  const char* aEmbedding[] = {"PROG", "/embedding"};
  EXPECT_EQ(Application::ProcessCommandLine(2, aEmbedding), CMDLINE_EMBEDDING);
  // Only the beginning of the switch is compared, without regard to case and after either / or -.
  // So -EMBEDDINGX still counts, while -EMBED is too short. The file behind the switch adds no
  // CMDLINE_OPEN to the result.
  const char* aLonger[] = {"PROG", "-EMBEDDINGX", "e.txt"};
  EXPECT_EQ(Application::ProcessCommandLine(3, aLonger), CMDLINE_EMBEDDING);
  const char* aShort[] = {"PROG", "-EMBED"};
  EXPECT_EQ(Application::ProcessCommandLine(2, aShort), 0);
}

TEST(AppEventGrammar, ExecuteCommands) {
  struct Case {
    const char* pCommand;
    uint16_t nResult;
    const char* pList;
  };
  // The result is 1 for Open, 2 for Print and 0 for a refused command; the names are case
  // sensitive. Blanks and commas separate files unless they are quoted or escaped. A backslash is
  // dropped before a comma, a quote or another backslash but kept before other characters, so \z
  // stays \z.
  const Case aCases[] = {
      {"Open(a.txt, \"b c.txt\")", 1, "a.txt\nb c.txt"},
      {"  Print ( x.txt )", 2, "x.txt"},
      {"Open(a b)", 1, "a\nb"},
      {"Open(a\\,b.txt)", 1, "a,b.txt"},
      {"Open(\"q\\\"x\\\\y\\z\")", 1, "q\"x\\y\\z"},
      {"Open", 0, ""},
      {"[Open(a.txt, \"b c.txt\")]", 0, ""},
      {"Open(a.txt", 0, "a.txt"},
      {"open(a.txt)", 0, ""},
      {"Close(a.txt)", 0, ""},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pCommand);
    String aList;
    EXPECT_EQ(ParseExecuteCommand(r.pCommand, aList), r.nResult);
    // The list counts only for an accepted command. "Open(a.txt" lacks its closing bracket and
    // gives 0, so the text in its table entry is not compared.
    if (r.nResult) {
      EXPECT_STREQ(aList.GetStr(), r.pList);
    }
  }
}

TEST(AppEventGrammar, TheServiceNameIsTheProgramsFileNameWithoutExtension) {
  // The path ends at the last backslash, colon or slash, which is why "D:EDIT.EXE" gives EDIT too.
  // The case of the name is kept.
  EXPECT_STREQ(ServiceNameOfProgram("C:\\APPS\\EDIT.EXE").GetStr(), "EDIT");
  EXPECT_STREQ(ServiceNameOfProgram("D:EDIT.EXE").GetStr(), "EDIT");
  EXPECT_STREQ(ServiceNameOfProgram("/usr/x/edit").GetStr(), "edit");
}

TEST_F(AppEventTest, UserEventsArriveInOrderAndARemovedOneIsNever) {
  // The first pass has no main window and the second has one, so both ways of posting must give
  // the same order.
  for (bool bWindow : {false, true}) {
    SCOPED_TRACE(bWindow ? "to the main window" : "to the task");
    if (bWindow) MakeMainWindow();
    aApp.aLog.clear();
    ASSERT_NE(Application::PostUserEvent(1, 10), nullptr);
    UserEvent* pRemoved = Application::PostUserEvent(2, 20);
    ASSERT_NE(pRemoved, nullptr);
    ASSERT_NE(Application::PostUserEventLink(Link::Create<&EventRecorder::LinkHdl>(&aApp), 30),
              nullptr);
    ASSERT_NE(Application::PostUserEvent(3, -1), nullptr);
    // The event is withdrawn while it is still queued, and the ones posted after it must arrive
    // all the same.
    Application::RemoveUserEvent(pRemoved);
    // Posting only queues an event; the application hears nothing until the loop runs.
    EXPECT_TRUE(aApp.aLog.empty());
    PumpEvents();
    EXPECT_EQ(aApp.aLog, (Log{"User 1 10", "Link 30", "User 3 -1"}));
  }
}

TEST_F(AppEventTest, AnEventPostedToTheMainWindowReachesItsProcedure) {
  MakeMainWindow();
  ASSERT_NE(Application::PostUserEvent(7, 70), nullptr);
  // A native loop dispatches it to the window.
  Pump();
  EXPECT_EQ(aApp.aLog, (Log{"User 7 70"}));
}

TEST_F(AppEventTest, ExecuteCommandsAreAnsweredAndCollectedDuringTheCommandLine) {
  MakeMainWindow();
  const uint16_t hMain = pMain->GetWindowHandle();
  const win16::HWND hClient = MakeTestWindow();
  // Plays the DDE client: the command travels as a memory block in the high word, and the
  // acknowledgement brings the same handle back with the status in the low word. The client keeps
  // ownership of the block and frees it after the answer.
  auto Execute = [&](const char* pCommand) -> uint16_t {
    const uint16_t hBlock = TextBlock(pCommand);
    // SendMessage returns only when the window has handled the command, so the answer is already
    // in the client's queue and a single peek is enough.
    win16::SendMessage(hMain, win16::WM_DDE_EXECUTE, hClient, win16::MAKELPARAM(0, hBlock));
    win16::MSG aMsg;
    EXPECT_TRUE(
        win16::PeekMessage(&aMsg, hClient, win16::WM_DDE_ACK, win16::WM_DDE_ACK, win16::PM_REMOVE));
    EXPECT_EQ(aMsg.wParam, hMain);
    EXPECT_EQ(win16::HIWORD(static_cast<uint32_t>(aMsg.lParam)), hBlock);
    win16::GlobalFree(hBlock);
    return win16::LOWORD(static_cast<uint32_t>(aMsg.lParam));
  };
  // Outside the command line an execute is posted at once.
  EXPECT_EQ(Execute("Print(p.txt)"), win16::DDE_FACK);
  // The grammar knows no square brackets, so the command is answered with status 0 and posts no
  // event.
  EXPECT_EQ(Execute("[Open(a.txt)]"), 0);
  PumpEvents();
  EXPECT_EQ(aApp.aLog, (Log{"Print[]: p.txt"}));

  // Within it, both opens are kept and come before the command line's own.
  aApp.aLog.clear();
  // Set by hand to stand for a command line still being worked on.
  Global().bInCommandLine = 1;
  EXPECT_EQ(Execute("Open(x.txt)"), win16::DDE_FACK);
  EXPECT_EQ(Execute("Open(y.txt)"), win16::DDE_FACK);
  PumpEvents();
  // The opens were acknowledged but not posted: they gather in pPendingOpen until
  // ProcessCommandLine adds its own files and posts them all as one event.
  EXPECT_TRUE(aApp.aLog.empty());
  const char* aArgs[] = {"PROG", "a.txt"};
  EXPECT_EQ(Application::ProcessCommandLine(2, aArgs), CMDLINE_OPEN);
  PumpEvents();
  EXPECT_EQ(aApp.aLog, (Log{"Open[]: x.txt\ny.txt\na.txt"}));
  // The collected list must be gone after use, or a later command line would open x.txt and y.txt
  // again.
  EXPECT_EQ(Global().pPendingOpen, nullptr);
  win16::DestroyWindow(hClient);
}

TEST_F(AppEventTest, APokeTextIsReadWithinItsBlock) {
  MakeMainWindow();
  const uint16_t hMain = pMain->GetWindowHandle();
  const win16::HWND hClient = MakeTestWindow();
  // A block without its terminating 0.
  const uint16_t hBlock = win16::GlobalAlloc(win16::GMEM_DDESHARE | win16::GMEM_MOVEABLE, 7);
  auto* p = static_cast<uint8_t*>(win16::GlobalLock(hBlock));
  // The letters abc are the last three of the seven bytes. The expected text starts at the fifth
  // byte and must end with the c, without anything from behind the block.
  const uint8_t aBytes[] = {0, 0x20, 1, 0, 'a', 'b', 'c'};
  std::memcpy(p, aBytes, sizeof aBytes);
  win16::GlobalUnlock(hBlock);
  const win16::ATOM nItem = win16::GlobalAddAtom("Open");
  win16::SendMessage(hMain, win16::WM_DDE_POKE, hClient, win16::MAKELPARAM(hBlock, nItem));
  ASSERT_EQ(aApp.aLog.size(), 1u);
  // Only the part from the colon on is compared, so the check does not depend on the sender's
  // name.
  EXPECT_EQ(aApp.aLog[0].substr(aApp.aLog[0].find(':')), ": abc");
  win16::MSG aMsg;
  ASSERT_TRUE(
      win16::PeekMessage(&aMsg, hClient, win16::WM_DDE_ACK, win16::WM_DDE_ACK, win16::PM_REMOVE));
  EXPECT_EQ(aMsg.lParam, win16::MAKELPARAM(win16::DDE_FACK, nItem));
  win16::GlobalDeleteAtom(nItem);
  win16::DestroyWindow(hClient);
}

TEST_F(AppEventTest, ASecondInstanceHandsItsFilesToTheFirst) {
  MakeMainWindow();
  win16::Machine& m = aMachine;
  const win16::HTASK hFirst = m.CurrentTask();
  char aModule[260] = {};
  win16::GetModuleFileName(Global().aFoundation.hInstance, aModule, sizeof aModule);
  // The test does not pump the first task while the second one is current, so the first gets a
  // message loop of its own to answer the conversation. It is turned off again after the exchange.
  win16::SetTaskMessageLoop(hFirst, win16::TRUE);

  const win16::HTASK hSecond = m.StartTask(m.FindTask(hFirst)->moduleName);
  m.SwitchTask(hSecond);
  // The second task has its own global data, so its application object and main window are set
  // through pSecond and leave those of the first task alone.
  GlobalData* pSecond = PrepareEventTask(m, m.FindTask(hFirst)->hInstance);
  ASSERT_NE(pSecond, nullptr);
  EventRecorder aSecondApp;
  pSecond->pApplication = &aSecondApp;
  ASSERT_TRUE(LibraryStart());
  {
    WorkWindow aSecondMain(nullptr, WB_MOVEABLE);
    pSecond->pAppWindow = &aSecondMain;
    EXPECT_TRUE(Application::PostAppEvent(aModule, ApplicationAddress(), "Open", "a.txt\nb.txt",
                                          false, nullptr));
    // The conversation is over by the time PostAppEvent returns, so no partner may be left.
    EXPECT_EQ(pSecond->hDDEPartner, 0);
    // No instance of another program answers; without start that is all, and a start that
    // fails is told.
    EXPECT_FALSE(Application::PostAppEvent("C:\\APPS\\EDIT.EXE", ApplicationAddress(), "Open", "x",
                                           false, nullptr));
    // WinExec reports success with values above 31, so 2 makes the start fail.
    m.SetExecResult(2);
    const String aArgs("/n");
    EXPECT_FALSE(Application::PostAppEvent("C:\\APPS\\EDIT.EXE", ApplicationAddress(), "Open", "x",
                                           true, &aArgs));
    ASSERT_FALSE(m.ExecLog().empty());
    // The arguments follow the program after one blank. The event and its data are not part of the
    // command line.
    EXPECT_EQ(m.ExecLog().back().cmdLine, "C:\\APPS\\EDIT.EXE /n");
    EXPECT_EQ(m.ExecLog().back().nCmdShow, win16::SW_SHOWNORMAL);
    // Cleared before the block ends and destroys the window, which in turn has to happen before
    // LibraryEnd.
    pSecond->pAppWindow = nullptr;
  }
  EXPECT_TRUE(aSecondApp.aLog.empty());
  // LibraryEnd works on the current task, so it must come before the switch back to the first one.
  LibraryEnd();
  m.SwitchTask(hFirst);
  win16::SetTaskMessageLoop(hFirst, win16::FALSE);
  m.EndTask(hSecond);

  // The sender is the file name without path and extension in capitals, so a module
  // C:\APPS\EDIT.EXE would give "Open[EDIT]". It is built from the running module's name rather
  // than written out.
  std::string aTitle = aModule;
  aTitle = aTitle.substr(aTitle.find_last_of("\\:/") + 1);
  aTitle = aTitle.substr(0, aTitle.find('.'));
  for (char& c : aTitle) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(aApp.aLog, (Log{"Open[" + aTitle + "]: a.txt\nb.txt"}));
  EXPECT_EQ(Global().aDDEClientName[0], 0);  // the conversation ended
}

TEST_F(AppEventTest, StartProgramRunsWinExecWithoutAShell) {
  ApplicationAddress aAddress("x", 5);
  aMachine.SetExecResult(40);
  EXPECT_TRUE(Application::StartProgram("EDIT.EXE", "a.txt", "unused", &aAddress));
  EXPECT_EQ(aAddress.nInstance, 40);
  EXPECT_EQ(aMachine.ExecLog().back().cmdLine, "EDIT.EXE a.txt");
  // 31 is the highest value that still means failure. The instance 40 from the start before must
  // not survive it, so nInstance goes back to 0.
  aMachine.SetExecResult(31);
  EXPECT_FALSE(Application::StartProgram("EDIT.EXE", "", "", &aAddress));
  EXPECT_EQ(aAddress.nInstance, 0);
  EXPECT_TRUE(ApplicationAddress("a", 3) == ApplicationAddress("a", 3));
  // Addresses are equal when name and instance both match, but instance 0 names no running program
  // and equals nothing, not even the same address.
  EXPECT_FALSE(ApplicationAddress("a", 0) == ApplicationAddress("a", 0));
  EXPECT_FALSE(ApplicationAddress("a", 3) == ApplicationAddress("b", 3));
}

}  // namespace
