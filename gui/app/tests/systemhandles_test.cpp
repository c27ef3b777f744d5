// System's reach into the native side: the printer queues of WIN.INI, the handles of windows
// and menus, native windows taken over by library windows, the MDI client, the message and
// dispatch hooks and the activation of a running instance.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/idlehandler.h"
#include "app/menu.h"
#include "app/systemwindow.h"
#include "app/windowcreate.h"
#include "foundation/system.h"
#include "kutils/keyedtable.h"
#include "kutils/string.h"
#include "output/printerqueues.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

using SystemHandlesTest = WindowTest;

TEST_F(SystemHandlesTest, PrinterQueuesEachPortOfEachDeviceAndTheDefaultPrinter) {
  // More device names than the first profile buffer holds: the keys are read in a larger one.
  std::vector<std::string> aNames;
  // Each name has 30 characters, so with their terminators the 150 keys take 4650 bytes in the key
  // list.
  for (int n = 0; n < 150; ++n)
    aNames.push_back("Device number " + std::to_string(1000 + n) + " of the test");
  for (const std::string& r : aNames) win16::WriteProfileString("devices", r.c_str(), "DRVX,LPT2:");
  // The first part of the value is the driver and each further part is a port, so this entry makes
  // two queues. The NoPort entry has a driver only and makes none.
  win16::WriteProfileString("devices", "Printer1", "DRV1,LPT1:,FILE:");
  win16::WriteProfileString("devices", "NoPort", "DRV2");
  // The queue list is kept once it has been read. Dropping it after the entries are written makes
  // the next count read them all.
  FreePrinterQueues();
  const uint16_t nCount = System::GetPrinterQueueCount();
  std::vector<std::string> aQueues;
  for (uint16_t n = 0; n < nCount; ++n)
    aQueues.emplace_back(System::GetPrinterQueueName(n).GetStr());
  // The valid indexes run from 0 to nCount - 1, and the first one past them gives an empty name
  // instead of failing.
  EXPECT_EQ(System::GetPrinterQueueName(nCount), String(""));
  const auto Has = [&](const std::string& r) {
    return std::find(aQueues.begin(), aQueues.end(), r) != aQueues.end();
  };
  for (const std::string& r : aNames) EXPECT_TRUE(Has(r + ",LPT2:")) << r;
  const auto pFirst = std::find(aQueues.begin(), aQueues.end(), "Printer1,LPT1:");
  ASSERT_NE(pFirst, aQueues.end());
  // The next check reads the element after pFirst, so the test has to stop here if Printer1,LPT1:
  // is the last queue.
  ASSERT_NE(pFirst + 1, aQueues.end());
  EXPECT_EQ(*(pFirst + 1), "Printer1,FILE:") << "the ports in their order";
  EXPECT_FALSE(Has("NoPort,")) << "an entry without a port makes no queue";
  EXPECT_EQ(GetPrinterQueues()->Find("Printer1,FILE:")->aDriver, String("DRV1"));

  struct Case {
    const char* pValue;
    const char* pDefault;
  };
  // The value holds name, driver and port. The driver is dropped, which leaves "Printer1,LPT1:",
  // or the bare name when no port follows. The list is not freed between the rows, so each call
  // has to see the value just written.
  for (const Case& c : {Case{"Printer1,DRV1,LPT1:", "Printer1,LPT1:"},
                        Case{"Printer1,DRV1", "Printer1"}, Case{"", ""}}) {
    win16::WriteProfileString("windows", "device", c.pValue);
    EXPECT_EQ(System::GetDefaultPrinter(), String(c.pDefault)) << c.pValue;
  }
}

TEST_F(SystemHandlesTest, TheQueuesAreReadAgainWhenThePrinterSectionsChange) {
  // The change message below is sent to this window, so a main window has to exist before WIN.INI
  // is said to change.
  RootWindow aMain(aLog, WB_APP | WB_MOVEABLE | WB_BORDER);
  // This first count also fills the kept list. Without it the entry added next would already be in
  // the first reading.
  const uint16_t nBefore = System::GetPrinterQueueCount();
  win16::WriteProfileString("devices", "Added", "DRV9,COM1:");
  EXPECT_EQ(System::GetPrinterQueueCount(), nBefore) << "kept until WIN.INI is said to change";
  // The last parameter points to the name of the changed section. A section that has nothing to do
  // with printers must not drop the list, so the added entry stays unseen until "devices" is
  // named.
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_WININICHANGE, 0,
                     reinterpret_cast<intptr_t>("colors"));
  EXPECT_EQ(System::GetPrinterQueueCount(), nBefore);
  win16::SendMessage(aMain.GetWindowHandle(), win16::WM_WININICHANGE, 0,
                     reinterpret_cast<intptr_t>("devices"));
  ASSERT_EQ(System::GetPrinterQueueCount(), nBefore + 1);
  // The new entry is the last in its section, so its queue takes the index that was the count
  // before.
  EXPECT_EQ(System::GetPrinterQueueName(nBefore), String("Added,COM1:"));
}

class AdoptTest : public SystemHandlesTest {
 protected:
  // Makes a visible child button of 50 by 20 straight through the native call, so the library
  // knows nothing of it until a test hands it over.
  static uint16_t NativeButton(uint16_t hParent, uint16_t nId, win16::INT x, win16::INT y) {
    return win16::CreateWindowEx(0, "BUTTON", "Native", win16::WS_CHILD | win16::WS_VISIBLE, x, y,
                                 50, 20, hParent, nId, GetGlobalData()->aFoundation.hInstance,
                                 nullptr);
  }
  // Reads the window procedure currently set, which lets a test see whether the library has put
  // its own in front of the control's.
  static intptr_t ProcOf(uint16_t hWnd) { return win16::GetWindowLong(hWnd, win16::GWL_WNDPROC); }
};

TEST_F(AdoptTest, AWindowTakesOverANativeControl) {
  RootWindow aRoot(aLog);
  aRoot.SetPositionAndSize(Point(100, 80), Size(300, 200));
  aRoot.Show();
  const uint16_t hButton = NativeButton(aRoot.GetWindowHandle(), 77, 12, 34);
  // The button's procedure has to be read before the takeover, since afterwards the handle reports
  // the library's procedure.
  const intptr_t nButtonProc = ProcOf(hButton);
  auto pWindow = std::make_unique<RecordingWindow>(aLog, "adopted", &aRoot, 0);
  const uint16_t hOwn = System::GetWindowHandle(*pWindow);
  ASSERT_TRUE(win16::IsWindow(hOwn));

  System::AttachWindowHandle(*pWindow, hButton);
  EXPECT_FALSE(win16::IsWindow(hOwn)) << "its own native window went";
  EXPECT_EQ(System::GetWindowHandle(*pWindow), hButton);
  // Without this bit the window owns the handle. That is why the button is destroyed at the next
  // takeover, unlike the attached handle in the test of windows made on handles.
  EXPECT_FALSE(pWindow->nStateBits & WSB_ATTACHED);
  // The control id is the table's, and the table leads back to the window.
  const uint16_t nId = win16::GetWindowWord(hButton, win16::GWW_ID);
  // The button was made with id 77, but the takeover writes an id from the control table into it,
  // so that a message carrying the id can be led back to the library window.
  EXPECT_EQ(nId, pWindow->nControlId);
  EXPECT_EQ(GetGlobalData()->pControlTable->Get(nId), pWindow.get());
  EXPECT_EQ(ProcOf(hButton), reinterpret_cast<intptr_t>(&NativeControlProc));
  EXPECT_EQ(pWindow->nPrevWndProc, nButtonProc);
  // Position and size are taken from the native control, not from what the library window had
  // before: 12, 34, 50 and 20 are the numbers given to NativeButton.
  EXPECT_EQ(pWindow->nX, 12);
  EXPECT_EQ(pWindow->nY, 34);
  EXPECT_EQ(pWindow->nWidth, 50);
  EXPECT_EQ(pWindow->nOutHeight, 20);
  // The control's messages reach the window, and the button's own procedure still works.
  win16::SendMessage(hButton, win16::WM_LBUTTONDOWN, win16::MK_LBUTTON, 0x00050004);
  EXPECT_EQ(Only({"MouseButtonDown"}), CallLog({"adopted:MouseButtonDown 4,5 1"}));
  char aText[16] = {};
  win16::GetWindowText(hButton, aText, sizeof aText);
  EXPECT_EQ(std::string(aText), "Native");

  // The window owns the native control now: taking over another one lets it and its id go.
  const uint16_t hSecond = NativeButton(aRoot.GetWindowHandle(), 78, 0, 0);
  System::AttachWindowHandle(*pWindow, hSecond);
  EXPECT_FALSE(win16::IsWindow(hButton));
  const uint16_t nSecondId = pWindow->nControlId;
  EXPECT_EQ(win16::GetWindowWord(hSecond, win16::GWW_ID), nSecondId);
  // The freed id may be handed out again at once. If the second control got the same id the entry
  // leads to the window, otherwise the old entry has to be empty.
  EXPECT_EQ(GetGlobalData()->pControlTable->Get(nId), nSecondId == nId ? pWindow.get() : nullptr);
  // The window's end takes the control and the id along.
  pWindow.reset();
  EXPECT_FALSE(win16::IsWindow(hSecond));
  EXPECT_EQ(GetGlobalData()->pControlTable->Get(nSecondId), nullptr);
}

// Ownership depends on how the handle came in. CreateWindowOnHandle only borrows it and leaves it
// alive, while AttachWindowHandle hands it over, so the window destroys it at its end.
TEST_F(AdoptTest, WindowsMadeOnHandlesKeepThemAndAPopupCountsOnTheScreen) {
  RootWindow aRoot(aLog);
  aRoot.SetPositionAndSize(Point(100, 80), Size(300, 200));
  const uint16_t hFirst = NativeButton(aRoot.GetWindowHandle(), 5, 0, 0);
  std::unique_ptr<Window> pWindow(System::CreateWindowOnHandle(&aRoot, hFirst));
  ASSERT_NE(pWindow, nullptr);
  EXPECT_EQ(System::GetWindowHandle(*pWindow), hFirst);
  EXPECT_TRUE(pWindow->nStateBits & WSB_ATTACHED);
  // The handle is passed through global data while the window is made and has to be cleared
  // afterwards.
  EXPECT_EQ(GetGlobalData()->hAttachWindow, 0);

  // An attached native window is not the window's own: taking over another leaves it.
  const uint16_t hPopup = win16::CreateWindowEx(0, "KNWORK", "", win16::WS_POPUP, 150, 60, 80, 40,
                                                aRoot.GetWindowHandle(), 0,
                                                GetGlobalData()->aFoundation.hInstance, nullptr);
  System::AttachWindowHandle(*pWindow, hPopup);
  EXPECT_TRUE(win16::IsWindow(hFirst));
  // The owner stands at 100, 80. A child's position would be counted from its parent, but the
  // popup keeps the 150 and 60 it was created with.
  EXPECT_EQ(pWindow->nX, 150) << "a popup's position is on the screen";
  EXPECT_EQ(pWindow->nY, 60);
  pWindow.reset();
  // The popup came in through AttachWindowHandle and goes with the window. The first button was
  // borrowed and outlives it, although the same object once held both.
  EXPECT_FALSE(win16::IsWindow(hPopup));
  EXPECT_TRUE(win16::IsWindow(hFirst));

  const uint16_t hTop =
      win16::CreateWindowEx(0, "KNWORK", "", win16::WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0,
                            GetGlobalData()->aFoundation.hInstance, nullptr);
  std::unique_ptr<WorkWindow> pWork(System::CreateWorkWindowOnHandle(hTop));
  ASSERT_NE(pWork, nullptr);
  EXPECT_EQ(System::GetWindowHandle(*pWork), hTop);
  EXPECT_EQ(pWork->GetStyle(), 0x01F0);
  EXPECT_EQ(pWork->GetParent(), nullptr);
  pWork.reset();
  EXPECT_TRUE(win16::IsWindow(hTop)) << "an attached window stays its maker's";
  // Since the WorkWindow left the handle alive, the test that made it has to destroy it.
  win16::DestroyWindow(hTop);
}

TEST_F(SystemHandlesTest, MenuHandlesAndTheAdoptedFlag) {
  PopupMenu aPopup;
  aPopup.InsertItem(1, String("~One"));
  const uint16_t hMenu = System::GetMenuHandle(aPopup);
  ASSERT_TRUE(win16::IsMenu(hMenu));
  EXPECT_EQ(win16::GetMenuItemCount(hMenu), 1);
  EXPECT_FALSE(System::GetMenuFlag(aPopup)) << "a menu the library made";
  // The flag is already clear, so clearing it again has to leave it clear.
  System::ClearMenuFlag(aPopup);
  EXPECT_FALSE(System::GetMenuFlag(aPopup));
}

// The hook is a plain function without a context argument, so it can report to the test only
// through a variable at file scope.
bool bHookSeen = false;
// Returning true takes the message and makes rResult the answer to the sender. Returning false
// lets it go on, which the test needs for reading the window text while the hook is still set.
bool TakeSetText(uint16_t, uint16_t nMsg, uint16_t, intptr_t, intptr_t& rResult) {
  if (nMsg != win16::WM_SETTEXT) return false;
  bHookSeen = true;
  rResult = 7;
  return true;
}

std::vector<uint16_t> aDispatched;
// Only notes the message number and passes nothing on, so a message given to this hook never
// reaches its window from here.
void RecordDispatch(void* pMsg) { aDispatched.push_back(static_cast<win16::MSG*>(pMsg)->message); }

TEST_F(SystemHandlesTest, TheMessageHookSeesFirstAndTheDispatchHookReplacesTheDispatch) {
  RootWindow aRoot(aLog);
  const uint16_t hWnd = aRoot.GetWindowHandle();
  System::SetWndProcHook(&TakeSetText);
  EXPECT_EQ(System::GetWndProcHook(), &TakeSetText);
  bHookSeen = false;
  // The 7 is the hook's rResult coming back through SendMessage.
  EXPECT_EQ(win16::SendMessage(hWnd, win16::WM_SETTEXT, 0, reinterpret_cast<intptr_t>("New")), 7);
  EXPECT_TRUE(bHookSeen);
  char aText[16] = {};
  win16::GetWindowText(hWnd, aText, sizeof aText);
  EXPECT_NE(std::string(aText), "New") << "the hook took the message";
  // The hook applies beyond this one window, so it is removed before the dispatch part begins.
  System::SetWndProcHook(nullptr);

  System::SetDispatchHook(&RecordDispatch);
  EXPECT_EQ(System::GetDispatchHook(), &RecordDispatch);
  aDispatched.clear();
  win16::PostMessage(hWnd, win16::WM_USER + 5, 0, 0);
  win16::MSG aMsg;
  ASSERT_TRUE(
      win16::PeekMessage(&aMsg, hWnd, win16::WM_USER + 5, win16::WM_USER + 5, win16::PM_REMOVE));
  DispatchOneMessage(&aMsg);
  EXPECT_EQ(aDispatched, std::vector<uint16_t>({win16::WM_USER + 5}));
  System::SetDispatchHook(nullptr);
  EXPECT_EQ(System::GetDispatchHook(), nullptr);
}

class MdiClientTest : public WindowTest {
 protected:
  MdiClientTest() : WindowTest(LibraryTestTask{0, true, true}) {}
};

// The client handle is 0 until the main window is made. Creating that window brings the client
// into being as its native child, with no further call.
TEST_F(MdiClientTest, TheClientOfTheFrame) {
  EXPECT_EQ(System::GetMDIClientHandle(), 0) << "no frame yet";
  WorkWindow aMain(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
  const uint16_t hClient = System::GetMDIClientHandle();
  ASSERT_NE(hClient, 0);
  EXPECT_EQ(ClassOf(hClient), "MDICLIENT");
  EXPECT_EQ(win16::GetParent(hClient), aMain.GetWindowHandle());
}

// While hPrevInstance is 0 the search covers the windows of this instance, so the test can play
// both the running program and the one that looks for it.
TEST_F(SystemHandlesTest, ThePreviousInstanceIsActivatedAndRestored) {
  // A window of this instance without the program's tag does not count.
  const uint16_t hUntagged =
      win16::CreateWindowEx(0, "KNWORK", "", win16::WS_OVERLAPPEDWINDOW | win16::WS_VISIBLE, 0, 0,
                            100, 100, 0, 0, GetGlobalData()->aFoundation.hInstance, nullptr);
  EXPECT_FALSE(System::ActivatePreviousInstance());
  // The main window carries the tag.
  RootWindow aRoot(aLog, WB_APP | WB_MOVEABLE | WB_BORDER);
  aRoot.Show();
  const uint16_t hWnd = aRoot.GetWindowHandle();
  win16::ShowWindow(hWnd, win16::SW_MINIMIZE);
  // With the main window minimized and another one active, both effects of the call can be seen:
  // the main window is restored and becomes active.
  win16::SetActiveWindow(hUntagged);
  ASSERT_TRUE(win16::IsIconic(hWnd));
  EXPECT_TRUE(System::ActivatePreviousInstance());
  EXPECT_EQ(win16::GetActiveWindow(), hWnd);
  EXPECT_FALSE(win16::IsIconic(hWnd));
  // With a previous instance only its windows count.
  GetGlobalData()->hPrevInstance = 0x1234;
  EXPECT_FALSE(System::ActivatePreviousInstance());
  GetGlobalData()->hPrevInstance = 0;
  aRoot.Hide();
  EXPECT_FALSE(System::ActivatePreviousInstance()) << "only a visible one";
  win16::DestroyWindow(hUntagged);
}

}  // namespace
