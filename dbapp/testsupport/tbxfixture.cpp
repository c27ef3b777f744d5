/*
 * Starts a machine, the GUI library, a test application and its main window for each test, and
 * takes them down again in a fixed order. A count of the machine's objects taken before the start
 * is compared with one taken after the end, so a test that leaks fails. Besides this there are
 * helpers for the machine's files, a timer that records what modal dialogs show, and a temporary
 * folder.
 */
#include "tbxfixture.h"

#include <stdlib.h>

#include <cstdlib>

#include "app/application.h"
#include "app/systemwindow.h"
#include "hostsession.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "standincensus.h"
#include "tbxmodulestub.h"
#include "win16.h"

TbxTest::TbxTest() : pSession(std::make_unique<HostSession>(win16::MachineConfig{})) {
  // The count is taken once the machine exists but before the library starts, so that everything
  // made from then on has to be gone at the end.
  aCensus = StandInCensus();
  pApp = std::make_unique<TbxTestApplication>();
  bStarted = pSession->Start(HostTask{0, false, pApp.get()});
  if (bStarted) {
    pApp->SetName(String("Suite"));
    pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE | WB_CLOSEABLE);
    pMain->SetText(String("Suite"));
    pMain->SetPositionAndSize(Point(0, 0), Size(640, 480));
    pMain->Show();
  }
}

TbxTest::~TbxTest() = default;

// A fatal assertion cannot be used in a constructor, so the result of the start is kept and
// checked here.
void TbxTest::SetUp() { ASSERT_TRUE(bStarted); }

// The module goes first, while window and library still work; the messages this leaves are
// dispatched before the window is destroyed, and once more after it.
void TbxTest::TearDown() {
  TbxModuleStub::Uninstall();
  Pump();
  pMain.reset();
  Pump();
  // The framework's images are bitmaps of the library: they go while it runs.
  pApp->GetDesktop().GetImages().Release();
  // The session was started with a plain pointer to the application, so it ends before the
  // application is destroyed.
  pSession->End();
  pApp.reset();
  EXPECT_EQ(StandInCensus(), aCensus) << "GDI objects, DCs or global blocks left behind";
}

win16::Machine& TbxTest::Machine() { return pSession->GetMachine(); }

void TbxTest::Pump() {
  while (GetGlobalData() && Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
}

bool TbxTest::MakeFolders(const String& rFolder) { return MakeDirectories(rFolder); }

bool TbxTest::WriteFile(const String& rFile, const std::string& rBytes) {
  FileStream aFile(rFile, STREAM_WRITE | STREAM_TRUNC);
  if (!aFile.IsOpen()) return false;
  aFile.Write(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  aFile.Flush();
  // Errors of writing show up here, after the flush, and not as a result of the single calls.
  return !aFile.HasError();
}

std::string TbxTest::ReadFile(const String& rFile) {
  FileStream aFile(rFile, STREAM_READ);
  std::string aBytes;
  if (!aFile.IsOpen()) return aBytes;
  char aBuffer[4096];
  for (;;) {
    const uint32_t n = aFile.Read(aBuffer, sizeof aBuffer);
    if (n == 0) break;
    aBytes.append(aBuffer, n);
  }
  return aBytes;
}

bool ShownDialog::HasText(const std::string& rText) const {
  for (const std::string& r : aTexts)
    if (r == rText) return true;
  return false;
}

// The two lists run in parallel, and the first control with the text decides when several share
// it.
bool ShownDialog::IsEnabled(const std::string& rText) const {
  for (size_t n = 0; n < aTexts.size(); ++n)
    if (aTexts[n] == rText) return aEnabled[n];
  return false;
}

// The timer fires after 20 milliseconds and the scripted key comes after 40, so the dialog is
// recorded before the key closes it.
DialogAnswers::DialogAnswers() { SetTimeout(20); }

DialogAnswers::~DialogAnswers() { Stop(); }

void DialogAnswers::Expect(uint8_t nKey) {
  namespace input = win16::input;
  input::Script({input::Wait(40), input::KeyDown(nKey), input::KeyUp(nKey)});
  ++nPending;
  Start();
}

int32_t DialogAnswers::OnTimeout() {
  const win16::HWND hDialog = win16::GetActiveWindow();
  ShownDialog aDialog;
  char aText[512] = {};
  win16::GetWindowText(hDialog, aText, sizeof aText);
  aDialog.aTitle = aText;
  for (win16::HWND h = win16::GetWindow(hDialog, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    // The buffer is emptied for each control, so that a control without text cannot take over the
    // text of the one before.
    aText[0] = 0;
    win16::GetWindowText(h, aText, sizeof aText);
    aDialog.aTexts.push_back(aText);
    aDialog.aEnabled.push_back(win16::IsWindowEnabled(h) != 0);
  }
  aShown.push_back(aDialog);
  if (nPending) --nPending;
  return 0;
}

TbxTestDir::TbxTestDir() {
  if (const char* pKeep = std::getenv("TBX_TEST_SHOTS")) {
    aPath = pKeep;
    bKeep = true;
    std::error_code ec;
    std::filesystem::create_directories(aPath, ec);
    return;
  }
  // mkdtemp replaces the six X characters in place. When it fails the path stays empty, and the
  // destructor then removes nothing.
  std::string aTemplate = (std::filesystem::temp_directory_path() / "tbxtest-XXXXXX").string();
  if (char* p = ::mkdtemp(aTemplate.data())) aPath = p;
}

TbxTestDir::~TbxTestDir() {
  std::error_code ec;
  if (!aPath.empty() && !bKeep) std::filesystem::remove_all(aPath, ec);
}
