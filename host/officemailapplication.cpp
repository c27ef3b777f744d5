/*
 * Runs one mail job inside a started office application and turns its outcome into an exit code.
 * RunOfficeMail starts the session, writes the files into the machine and enters Main. From there
 * control passes by posted events: Init posts Run, Run calls the job and posts End, and End quits
 * so that Main returns. The steps share aFailure, where an empty string means success;
 * RunOfficeMail reads it once the session has ended.
 */
#include "officemailapplication.h"

#include <cstdio>
#include <filesystem>

#include "app/systemwindow.h"
#include "core/tbxmodule.h"
#include "hostsession.h"
#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/link.h"
#include "quilletregistration.h"
#include "services/mail/messageregistration.h"
#include "services/mail/offmessagedoc_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "win16.h"

namespace {

constexpr uint16_t kMainStyle =
    WB_APP | WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE | WB_MAXABLE | WB_CLOSEABLE | WB_CLIPCHILDREN;
// The mail feature and the others the office job starts with.
constexpr uint32_t kFeatures = 0x750 | TLV_FEATURE_MAIL;
// The number of the word processor's factory among the application's.
constexpr uint16_t kBodyFactory = 9;

}  // namespace

OfficeMailApplication::OfficeMailApplication(Job aNewJob)
    : TlvApplication(kFeatures), aJob(std::move(aNewJob)) {}

// Defined here because the header only forward-declares the types the two unique_ptr members
// delete. The reset also sets the order: without it pMainWindow, declared last, would be destroyed
// before pBodies.
OfficeMailApplication::~OfficeMailApplication() {
  pBodies.reset();
}

// The base Init has to come first, since the check below looks for the message document factory
// that its mail feature registers. A failure here stores its reason and quits, so Run is never
// posted and the job does not run.
void OfficeMailApplication::Init() {
  TlvApplication::Init();
  // The mail feature registered the message document and view and the panes of their window;
  // the bodies' word processor comes beside them.
  pBodies = MakeQuilletFactory(kBodyFactory);
  if (!GetMessageDocFactory() || !pBodies) {
    aFailure = "the message document could not be registered";
    Application::Quit();
    return;
  }
  pMainWindow = std::make_unique<WorkWindow>(nullptr, kMainStyle);
  pMainWindow->SetText(String("Tolvane"));
  pMainWindow->SetPositionAndSize(Point(0, 0), Size(640, 480));
  pMainWindow->Show();
  // Posted rather than called, so that the job runs from the message loop after Init has returned.
  if (!Application::PostUserEventLink(Link::Create<&OfficeMailApplication::Run>(this), 0)) {
    aFailure = "the start's end could not be posted";
    Application::Quit();
  }
}

void OfficeMailApplication::Exception(uint16_t nCode) {
  std::fprintf(stderr, "knhost: the library cannot go on (exception 0x%04X)\n", nCode);
}

// The database module as the office job answers it: from the module's stand-in in its slot.
TbxModule* OfficeMailApplication::GetDatabaseEngine() {
  return static_cast<TbxModule*>(GetDatabaseModule());
}

// Gives null when the slot answers nothing, answers something other than a frame item, or opens a
// frame whose document is of another kind; dynamic_cast passes a null pointer through. The caller
// does not own the frame: Run closes it with the others.
ViewFrame* OfficeMailApplication::OpenMessage(const std::string& rMachineName) {
  const StringItem aUrl(ITEM_URL, String(rMachineName.c_str()));
  const StringItem aTarget(ITEM_TARGET, String("_blank"));
  std::unique_ptr<PoolItem> pResult =
      GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl, &aTarget});
  auto* pItem = dynamic_cast<FrameItem*>(pResult.get());
  ViewFrame* pFrame = pItem ? pItem->GetFrame() : nullptr;
  if (!pFrame || !dynamic_cast<OffMessageDoc_Impl*>(pFrame->GetDocument())) return nullptr;
  pFrame->GetWindow()->SetPositionAndSize(Point(0, 0), Size(640, 480));
  LayOut(*pFrame);
  return pFrame;
}

void OfficeMailApplication::LayOut(ViewFrame& rFrame) {
  // Each frame places its children, then they place theirs, their panes and views.
  rFrame.Layout();
  // Depth first: a child's whole subtree is laid out and its messages handled before the next
  // child's turn. The count is read again on each pass, and empty places are skipped.
  for (uint16_t n = 0; n < rFrame.GetChildCount(); ++n)
    if (ViewFrame* p = rFrame.GetChild(n)) LayOut(*p);
  Pump();
}

void OfficeMailApplication::Pump() {
  win16::MSG aMsg;
  // PeekMessage answers at once when the queue is empty, so this returns instead of waiting for
  // the next message as GetMessage would.
  while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
    win16::TranslateMessage(&aMsg);
    win16::DispatchMessage(&aMsg);
  }
}

int32_t OfficeMailApplication::Run(void*) {
  aFailure = aJob(*this);
  // The frames go now; the run ends after their deletion, which waits in the queue.
  GetDesktop().CloseAll();
  // If the event cannot be posted, End is called directly, as the message loop would otherwise
  // have nothing to end it.
  if (!Application::PostUserEventLink(Link::Create<&OfficeMailApplication::End>(this), 0))
    End(nullptr);
  return 0;
}

int32_t OfficeMailApplication::End(void*) {
  pMainWindow.reset();
  Application::Quit();
  return 0;
}

// Drops the folders and lifts only the letters a to z, leaving other bytes alone: "in/letter.eml"
// gives "LETTER.EML".
std::string MachineNameOf(const std::string& rHostPath) {
  std::string aBase = std::filesystem::path(rHostPath).filename().string();
  for (char& c : aBase) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return aBase;
}

int RunOfficeMail(const char* pJobName, const std::vector<OfficeMailFile>& rFiles,
                  OfficeMailApplication::Job aJob) {
  HostSession aSession;
  OfficeMailApplication aApp(std::move(aJob));
  if (!aSession.Start(HostTask{0, false, &aApp})) {
    std::fprintf(stderr, "knhost %s: the GUI library did not start\n", pJobName);
    return 1;
  }
  for (const OfficeMailFile& r : rFiles) {
    const std::string aName = std::string(OFFICE_MAIL_FOLDER) + "\\" + r.aName;
    bool bWritten = MakeDirectories(OFFICE_MAIL_FOLDER);
    if (bWritten) {
      // The stream lives only in this block, so the file is closed before Main starts and the job
      // opens it. A short write counts as a failure just as a stream error does.
      FileStream aOut(String(aName.c_str()), STREAM_WRITE | STREAM_TRUNC);
      bWritten = aOut.Write(r.aBytes.data(), static_cast<uint32_t>(r.aBytes.size())) ==
                     r.aBytes.size() &&
                 aOut.GetError() == 0;
    }
    if (!bWritten) {
      std::fprintf(stderr, "knhost %s: %s could not be put into the machine\n", pJobName,
                   r.aName.c_str());
      return 1;
    }
  }
  aApp.Main(0, 1);
  aSession.End();
  if (!aApp.GetFailure().empty()) {
    std::fprintf(stderr, "knhost %s: %s\n", pJobName, aApp.GetFailure().c_str());
    return 1;
  }
  return 0;
}

// Takes FILE and -o DIR in either order. A second file name, an unknown option or an -o with
// nothing after it ends with 2, while a repeated -o replaces the earlier folder. Help gives -1 so
// that callers can tell it from a successful parse and turn it into exit code 0.
int ParseFileAndDir(const char* pJobName, int nArgs, const char* const* ppArgs,
                    void (*pUsage)(std::FILE*), std::string& rFile, std::string& rDir) {
  for (int i = 0; i < nArgs; ++i) {
    const std::string a = ppArgs[i];
    if (a == "--help" || a == "-h") {
      pUsage(stdout);
      return -1;
    }
    if (a == "-o" && i + 1 < nArgs) {
      rDir = ppArgs[++i];
    } else if (rFile.empty() && !a.empty() && a[0] != '-') {
      rFile = a;
    } else {
      std::fprintf(stderr, "knhost %s: unknown argument \"%s\"\n", pJobName, a.c_str());
      pUsage(stderr);
      return 2;
    }
  }
  if (rFile.empty() || rDir.empty()) {
    pUsage(stderr);
    return 2;
  }
  return 0;
}
