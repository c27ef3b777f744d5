/*
 * Opens one stored message in the office application, photographs the screen and lists the
 * message's items. RunMailShowJob reads the host file, starts the session, copies the file into
 * the machine and enters Main. Init then posts Show, which does the work and posts End to quit.
 * The application keeps the first half of its result as a picture on the host and prints the rest
 * itself; what went wrong is left in aFailure, which is read after the session ends.
 */
#include "officemailshow.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/systemwindow.h"
#include "app/tlvapplication.h"
#include "core/tbxmodule.h"
#include "hostfile.h"
#include "hostsession.h"
#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/link.h"
#include "services/mail/messageregistration.h"
#include "services/mail/offmessagedoc_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "win16.h"

namespace {

constexpr uint16_t kMainStyle =
    WB_APP | WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE | WB_MAXABLE | WB_CLOSEABLE | WB_CLIPCHILDREN;
// The mail feature and the others the office job starts with.
constexpr uint32_t kFeatures = 0x750 | TLV_FEATURE_MAIL;
constexpr std::uintmax_t kMaxFile = 16u << 20;
constexpr const char* kFolder = "C:\\MAIL";

void PrintUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost mail show FILE -o DIR\n"
      "  Starts the office application, opens the stored message FILE (.ltm) in its message\n"
      "  window, writes the screen to DIR/001.png and prints the message's items 517 to 555.\n",
      pOut);
}

// The application for a single showing: it carries the machine name and the picture path in, and
// the failure text out. Init, Show and End run in that order, each of the later two from an event
// posted by the one before.
class MailShowApplication final : public TlvApplication {
 public:
  MailShowApplication(std::string aFileName, std::string aPicture)
      : TlvApplication(kFeatures), aName(std::move(aFileName)), aPicturePath(std::move(aPicture)) {}

  void Init() override {
    // The mail feature registers the message document and view, the panes of their window.
    TlvApplication::Init();
    // Checked after the base Init, which does the registering. Quitting here without posting Show
    // means the run ends with the failure text and no picture.
    if (!GetMessageDocFactory()) {
      aFailure = "the message document could not be registered";
      Application::Quit();
      return;
    }
    pMainWindow = std::make_unique<WorkWindow>(nullptr, kMainStyle);
    pMainWindow->SetText(String("Tolvane"));
    pMainWindow->SetPositionAndSize(Point(0, 0), Size(640, 480));
    pMainWindow->Show();
    // Show runs from the message loop once Init has returned; when the event cannot be posted
    // nothing else would end the loop, so the application quits.
    if (!Application::PostUserEventLink(Link::Create<&MailShowApplication::Show>(this), 0)) {
      aFailure = "the start's end could not be posted";
      Application::Quit();
    }
  }

  void Exception(uint16_t nCode) override {
    std::fprintf(stderr, "knhost: the library cannot go on (exception 0x%04X)\n", nCode);
  }

  // The database module as the office job answers it: from the module's stand-in in its slot.
  TbxModule* GetDatabaseEngine() override { return static_cast<TbxModule*>(GetDatabaseModule()); }

  const std::string& GetFailure() const { return aFailure; }

 private:
  // Whether or not the message opens, control reaches CloseAll and End below, so a failure ends
  // the run in the same way as a success.
  int32_t Show(void*) {
    const StringItem aUrl(ITEM_URL, String(aName.c_str()));
    const StringItem aTarget(ITEM_TARGET, String("_blank"));
    std::unique_ptr<PoolItem> pResult =
        GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl, &aTarget});
    // Each step passes null on: no result, a result that is not a frame item, or a document of
    // another kind all leave pDocument null. A non-null pDocument therefore also means that pFrame
    // is valid in the else branch.
    auto* pItem = dynamic_cast<FrameItem*>(pResult.get());
    ViewFrame* pFrame = pItem ? pItem->GetFrame() : nullptr;
    auto* pDocument = pFrame ? dynamic_cast<OffMessageDoc_Impl*>(pFrame->GetDocument()) : nullptr;
    if (!pDocument) {
      aFailure = aName + " did not open as a message";
    } else {
      pFrame->GetWindow()->SetPositionAndSize(Point(0, 0), Size(640, 480));
      pFrame->Layout();
      // Handles the messages the new size and layout caused, painting among them, so that the
      // picture shows the finished window.
      Pump();
      // A failed picture is recorded but does not stop the listing: the items are still printed,
      // and the job ends with 1.
      if (!win16::SaveScreenPng(aPicturePath))
        aFailure = "the picture could not be written to " + aPicturePath;
      if (MessageCacheEntry* pEntry = pDocument->GetMessageEntry()) {
        const MessageItemSet& rSet = pEntry->GetItemSet();
        // Both ends are included, which makes 39 ids. An id for which the set has no item is
        // passed over, so the printed numbers can have gaps.
        for (uint16_t nWhich = 517; nWhich <= 555; ++nWhich) {
          const PoolItem* p = rSet.GetItem(nWhich);
          if (!p) continue;
          // Held in a variable so that the text GetStr points to lives until printf has used it.
          const String aText = p->GetValueText();
          std::printf("%u: %s\n", nWhich, aText.GetStr());
        }
      }
    }
    // The frames go now; the run ends after their deletion, which waits in the queue.
    GetDesktop().CloseAll();
    // If posting fails, End is called directly so that the message loop still stops.
    if (!Application::PostUserEventLink(Link::Create<&MailShowApplication::End>(this), 0))
      End(nullptr);
    return 0;
  }

  int32_t End(void*) {
    // The main window goes while the application is still running, not later with the members in
    // the destructor.
    pMainWindow.reset();
    Application::Quit();
    return 0;
  }

  static void Pump() {
    win16::MSG aMsg;
    // Stops as soon as no message is waiting, so Show can call it between two steps without
    // blocking.
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      win16::TranslateMessage(&aMsg);
      win16::DispatchMessage(&aMsg);
    }
  }

  std::string aName;
  std::string aPicturePath;
  std::string aFailure;
  std::unique_ptr<WorkWindow> pMainWindow;
};

}  // namespace

int RunMailShowJob(int nArgs, const char* const* ppArgs) {
  std::string aFile;
  std::string aDir;
  for (int i = 0; i < nArgs; ++i) {
    const std::string a = ppArgs[i];
    if (a == "--help" || a == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    // An -o with no folder after it fails this test and, as it starts with a dash, the next one
    // too, so it is reported as unknown. So is a second file name.
    if (a == "-o" && i + 1 < nArgs) {
      aDir = ppArgs[++i];
    } else if (aFile.empty() && !a.empty() && a[0] != '-') {
      aFile = a;
    } else {
      std::fprintf(stderr, "knhost mail show: unknown argument \"%s\"\n", a.c_str());
      PrintUsage(stderr);
      return 2;
    }
  }
  if (aFile.empty() || aDir.empty()) {
    PrintUsage(stderr);
    return 2;
  }
  std::vector<uint8_t> aBytes;
  std::string aWhy;
  // Read before the session starts, so that an unreadable file is reported without starting the
  // office application.
  if (!ReadHostFile(aFile, kMaxFile, aBytes, aWhy)) {
    std::fprintf(stderr, "knhost mail show: %s: %s\n", aFile.c_str(), aWhy.c_str());
    return 1;
  }
  std::error_code ec;
  // The error code overload keeps a failure from throwing. The code is not looked at: a folder
  // that could not be made shows when the picture cannot be written.
  std::filesystem::create_directories(aDir, ec);
  const std::string aPicture = (std::filesystem::path(aDir) / "001.png").string();

  HostSession aSession;
  // The file goes into the machine under its own name, upper case as DOS names are.
  std::string aBase = std::filesystem::path(aFile).filename().string();
  // Only a to z change, by 32: "letter.ltm" becomes "LETTER.LTM", and the full name
  // C:\MAIL\LETTER.LTM.
  for (char& c : aBase) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  const std::string aMachineName = std::string(kFolder) + "\\" + aBase;
  // Declared after the session, so it is destroyed before it on each way out.
  MailShowApplication aApp(aMachineName, aPicture);
  if (!aSession.Start(HostTask{0, false, &aApp})) {
    std::fprintf(stderr, "knhost mail show: the GUI library did not start\n");
    return 1;
  }
  bool bWritten = MakeDirectories(kFolder);
  // The block closes the stream before Main runs, so the file is complete when Show opens it. The
  // count written must match the size and the stream must report no error.
  if (bWritten) {
    FileStream aOut(String(aMachineName.c_str()), STREAM_WRITE | STREAM_TRUNC);
    bWritten = aOut.Write(aBytes.data(), static_cast<uint32_t>(aBytes.size())) == aBytes.size() &&
               aOut.GetError() == 0;
  }
  if (!bWritten) {
    std::fprintf(stderr, "knhost mail show: %s could not be put into the machine\n", aFile.c_str());
    return 1;
  }
  // Returns only after Quit has been called in Init or End, so aFailure is final when it is read
  // below.
  aApp.Main(0, 1);
  aSession.End();
  if (!aApp.GetFailure().empty()) {
    std::fprintf(stderr, "knhost mail show: %s\n", aApp.GetFailure().c_str());
    return 1;
  }
  std::printf("knhost mail show: wrote %s\n", aPicture.c_str());
  return 0;
}
