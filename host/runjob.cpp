#include "runjob.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/clipboard.h"
#include "app/dragserver.h"
#include "app/globaldata.h"
#include "app/iniconfig.h"
#include "app/systemwindow.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "demoviews.h"
#include "explorersteps.h"
#include "frameworksteps.h"
#include "hostsession.h"
#include "inputsteps.h"
#include "kutils/string.h"
#include "runscript.h"
#include "win16.h"
#include "win16/machine.h"

namespace {

// What a drag left on the drag server: each item's formats by name (or number), their sizes
// and their bytes, a control character written as \v, \0 or \xHH.
std::string DescribeDragData() {
  std::string a;
  for (uint16_t nItem = 0; nItem < DragServer::GetItemCount(); ++nItem) {
    for (uint16_t nPos = 0; nPos < DragServer::GetFormatCount(nItem); ++nPos) {
      const uint32_t nId = DragServer::GetFormat(nItem, nPos);
      const String aName = Clipboard::GetFormatName(nId);
      const uint32_t nLen = DragServer::GetDataLength(nItem, nId);
      std::string aBytes(nLen, '\0');
      if (nLen && !DragServer::GetData(nItem, aBytes.data(), nLen, nId)) aBytes.clear();
      a += "drag item " + std::to_string(nItem) + ": " +
           (aName.Len() ? std::string(aName.GetStr()) : std::to_string(nId)) + ", " +
           std::to_string(nLen) + " bytes: ";
      for (char c : aBytes) {
        const auto n = static_cast<unsigned char>(c);
        if (n == 11) {
          a += "\\v";
        } else if (n == 0) {
          a += "\\0";
        } else if (n < 32 || n == 127) {
          char aHex[8];
          std::snprintf(aHex, sizeof aHex, "\\x%02X", n);
          a += aHex;
        } else {
          a += c;
        }
      }
      a += '\n';
    }
  }
  return a.empty() ? "drag server: no items\n" : a;
}

constexpr uint16_t kFrameStyle =
    WB_APP | WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE | WB_MAXABLE | WB_CLOSEABLE | WB_CLIPCHILDREN;
constexpr uint16_t kDocumentStyle =
    WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE | WB_MAXABLE | WB_CLOSEABLE;
// A script that keeps the machine busy without end is cut off.
constexpr int kMaxPumpRounds = 1000000;
// How long the machine runs on after the last step.
constexpr win16::DWORD kSettleMs = 500;

// The view of a document: a child window that keeps the text typed into it and draws it line
// by line.
class TextView : public Window {
 public:
  explicit TextView(Window* pDocument) : Window(pDocument, 0) {
    SetBackgroundBrush(Brush(Color(COL_WHITE), Color(COL_WHITE), BRUSH_SOLID));
  }
  void KeyInput(const KeyEvent& rEvent) override {
    if (rEvent.cChar == '\r') {
      aLines.emplace_back();
    } else if (rEvent.cChar == '\b') {
      if (!aLines.back().empty()) aLines.back().pop_back();
    } else if (rEvent.cChar >= ' ') {
      aLines.back() += static_cast<char>(rEvent.cChar);
    } else {
      Window::KeyInput(rEvent);
      return;
    }
    Invalidate();
  }
  void Paint(const Rectangle&) override {
    int32_t nTop = 4;
    for (const std::string& r : aLines) {
      DrawText(Point(4, nTop), String(r.c_str()));
      nTop += GetTextSize(String("Xg")).Height();
    }
  }

 private:
  std::vector<std::string> aLines{std::string()};
};

// A document: a work window (an MDI child in an MDI frame) around its view, a text view
// unless the step made another (a demo view).
template <class Base>
class Document : public Base {
 public:
  Document(Window* pFrame, const std::string& rName) : Base(pFrame, kDocumentStyle), aName(rName) {
    Base::SetText(String(rName.c_str()));
    SetView(std::make_unique<TextView>(this));
  }
  const std::string& GetName() const { return aName; }
  bool IsClosed() const { return bClosed; }
  void SetView(std::unique_ptr<Window> pNew) {
    pView = std::move(pNew);
    pView->SetPositionAndSize(Point(0, 0), Base::GetOutputSizePixel());
    pView->Show();
  }

  void Resize() override {
    if (pView) pView->SetPositionAndSize(Point(0, 0), Base::GetOutputSizePixel());
  }
  // The focus given to the document goes on to its view.
  void GetFocus() override {
    if (pView) pView->GrabFocus();
  }
  // Closing hides the document; the job deletes it once the step is done. A view that keeps
  // it open (a question answered Cancel) keeps it.
  bool OnClose() override {
    if (auto* pTest = dynamic_cast<RunCloseTest*>(pView.get()); pTest && !pTest->QueryClose())
      return false;
    Base::Hide();
    bClosed = true;
    return true;
  }

 private:
  std::string aName;
  std::unique_ptr<Window> pView;
  bool bClosed = false;
};

struct Failure {
  bool bFailed = false;
  std::string aWhy;
};
// The modal boxes report an unanswered question here; the job fails the step.
Failure* pCurrentFailure = nullptr;

void OnUnanswered(const win16::modal::Question& rQuestion, const char* pMessage) {
  if (!pCurrentFailure || pCurrentFailure->bFailed) return;
  pCurrentFailure->bFailed = true;
  pCurrentFailure->aWhy =
      "the " + rQuestion.kind + " \"" + rQuestion.text + "\" found no answer (" + pMessage + ")";
}

class Runner {
 public:
  Runner(const RunCommand& rCommand, bool bMDIMode) : aCommand(rCommand), bMDI(bMDIMode) {}

  // pGiven: the application's own main window (the office mode); null: the job makes one.
  bool Run(const RunScript& rScript, std::string& rReport, std::string& rMessage,
           WorkWindow* pGiven = nullptr) {
    if (pGiven) {
      pFrame = pGiven;
    } else {
      pOwnFrame = std::make_unique<WorkWindow>(nullptr, kFrameStyle);
      pFrame = pOwnFrame.get();
      pFrame->SetText(String("knhost"));
    }
    pFrame->SetPositionAndSize(Point(0, 0), Size(640, 480));
    pFrame->Show();
    Pump();
    pSteps = &rScript.aSteps;
    pLooking = this;
    win16::input::SetExhaustedHandler(&OnExhausted);
    while (nNext < rScript.aSteps.size()) {
      const RunStep& rStep = rScript.aSteps[nNext++];
      if (bEnded) break;
      aFailure = Failure();
      pCurrentFailure = &aFailure;
      std::string aWhy;
      const bool bDone = Step(rStep, aWhy) && Pump(aWhy);
      pCurrentFailure = nullptr;
      if (!bDone || aFailure.bFailed) {
        rMessage = "step at line " + std::to_string(rStep.nLine) + " (" + rStep.aText +
                   "): " + (aFailure.bFailed ? aFailure.aWhy : aWhy);
        EndLooking();
        Finish();
        return false;
      }
      DeleteClosed();
    }
    EndLooking();
    rReport = std::to_string(nShots) + " screenshot" + (nShots == 1 ? "" : "s") + " in " +
              aCommand.aOutputDir.string();
    Finish();
    return true;
  }

 private:
  // A loop of the machine's own (a menu, a dialog, a drag) that needs input once the script
  // has run out gets the steps after the one that started it, as a user goes on while it
  // shows: screenshots and answers are taken there, and the first step that gives input is
  // the loop's; any other step waits until the loop has ended, which it then does.
  static void OnExhausted(const char*) {
    if (pLooking) pLooking->RunInLoop();
  }
  void RunInLoop() {
    while (nNext < pSteps->size() && !aFailure.bFailed) {
      const RunStep& r = (*pSteps)[nNext];
      std::string aWhy;
      if (r.eKind == StepKind::Screenshot) {
        ++nNext;
        if (!SaveShot(aWhy)) Fail(r, aWhy);
        continue;
      }
      if (!IsInputStep(r.eKind)) return;
      ++nNext;
      if (!QueueInputStep(r)) Fail(r, "not queued");
      if (win16::input::Pending() > 0) return;
    }
  }
  static bool IsInputStep(StepKind e) {
    switch (e) {
      case StepKind::Type: case StepKind::Key: case StepKind::Move: case StepKind::RightClick:
      case StepKind::Down:
      case StepKind::Up: case StepKind::Click: case StepKind::Drag: case StepKind::Wait:
      case StepKind::Answer:
        return true;
      default: return false;
    }
  }
  void Fail(const RunStep& r, const std::string& rWhy) {
    aFailure.bFailed = true;
    aFailure.aWhy = "then at line " + std::to_string(r.nLine) + " (" + r.aText + "): " + rWhy;
  }
  void EndLooking() {
    pLooking = nullptr;
    win16::input::SetExhaustedHandler(nullptr);
  }

  // Takes the messages the machine has and feeds the input script until both run out or the
  // application ends.
  bool Pump(std::string& rWhy) {
    for (int n = 0; n < kMaxPumpRounds; ++n) {
      GlobalData* pGlobal = GetGlobalData();
      if (!pGlobal || pGlobal->bQuit || aFailure.bFailed) {
        bEnded = bEnded || (pGlobal && pGlobal->bQuit);
        return true;
      }
      if (Application::AnyInput(INPUT_ANY))
        Application::ProcessPendingMessage();
      else if (!win16::input::FeedNext())
        return true;
    }
    rWhy = "the application did not come to rest";
    return false;
  }
  void Pump() {
    std::string aIgnored;
    Pump(aIgnored);
  }

  Window* Find(const std::string& rName) {
    for (auto& p : aDocuments)
      if (Name(*p) == rName && !Closed(*p)) return p.get();
    return nullptr;
  }
  static const std::string& Name(Window& r) {
    if (auto* p = dynamic_cast<Document<MdiWindow>*>(&r)) return p->GetName();
    return dynamic_cast<Document<WorkWindow>&>(r).GetName();
  }
  static bool Closed(Window& r) {
    if (auto* p = dynamic_cast<Document<MdiWindow>*>(&r)) return p->IsClosed();
    return dynamic_cast<Document<WorkWindow>&>(r).IsClosed();
  }
  void DeleteClosed() {
    for (size_t n = aDocuments.size(); n-- > 0;)
      if (Closed(*aDocuments[n])) aDocuments.erase(aDocuments.begin() + static_cast<long>(n));
    Pump();
  }
  void Finish() {
    // The framework's frames and documents close as at the end of its run; work the
    // application left for later (a focus that is set again shortly, the frames' deletion)
    // is done first.
    CloseFrameworkFrames();
    // A failed step's mark would stop the pump before the closed frames' work is done.
    aFailure = Failure();
    if (!bEnded) {
      win16::input::Script({win16::input::Wait(kSettleMs)});
      Pump();
    }
    aDocuments.clear();
    // What the documents' deletion left for later (a database grid's updates of the slots).
    Pump();
    pOwnFrame.reset();
    pFrame = nullptr;
  }

  static win16::INT Coordinate(int32_t n) { return static_cast<win16::INT>(n); }

  // Runs one step the script's check has passed; false with the reason when the machine
  // cannot do it.
  bool Step(const RunStep& r, std::string& rWhy) {
    namespace input = win16::input;
    const std::vector<int32_t>& n = r.aNumbers;
    switch (r.eKind) {
      case StepKind::Frame:
        pFrame->SetPositionAndSize(Point(n[0], n[1]), Size(n[2], n[3]));
        return true;
      case StepKind::Open: return Open(r.aWord, nullptr, rWhy);
      case StepKind::Demo:
        return Open(r.aWord, [&](Window* p, std::string& rFault) {
          return MakeDemoView(p, r.aArgs, rFault);
        }, rWhy);
      case StepKind::Activate:
      case StepKind::Close:
      case StepKind::Minimize:
      case StepKind::Maximize:
      case StepKind::Restore: {
        Window* p = Find(r.aWord);
        if (!p) {
          rWhy = "there is no window \"" + r.aWord + "\"";
          return false;
        }
        auto& rWork = dynamic_cast<WorkWindow&>(*p);
        if (r.eKind == StepKind::Activate) p->ToTop(true);
        if (r.eKind == StepKind::Close)
          win16::SendMessage(p->GetWindowHandle(), win16::WM_CLOSE, 0, 0);
        if (r.eKind == StepKind::Minimize) rWork.Minimize();
        if (r.eKind == StepKind::Maximize) rWork.Maximize();
        if (r.eKind == StepKind::Restore) rWork.Restore();
        return true;
      }
      case StepKind::Tile: Application::TileWorkWindows(); return true;
      case StepKind::TileStacked: Application::TileStacked(); return true;
      case StepKind::TileSide: Application::TileSideBySide(); return true;
      case StepKind::Cascade: Application::CascadeWorkWindows(); return true;
      case StepKind::CloseAll: Application::CloseAllWorkWindows(); return true;
      case StepKind::Type:
      case StepKind::Key:
      case StepKind::Move:
      case StepKind::RightClick:
      case StepKind::Down:
      case StepKind::Up:
      case StepKind::Click:
      case StepKind::Drag:
      case StepKind::Wait:
      case StepKind::Answer:
        return QueueInputStep(r);
      case StepKind::Message:
        win16::MessageBox(pFrame->GetWindowHandle(), r.aWord.c_str(), "knhost", win16::MB_OK);
        return true;
      case StepKind::Url:
        return RunUrlStep(r.aWord, r.aArgs.empty() ? nullptr : &r.aArgs[0], rWhy);
      case StepKind::Slot: return RunSlotStep(r.aWord, r.aArgs, rWhy);
      case StepKind::Profile: {
        IniConfig aProfile;
        aProfile.SetGroup(String(r.aWord.c_str()));
        aProfile.WriteKey(String(r.aArgs[0].c_str()), String(r.aArgs[1].c_str()));
        return true;
      }
      case StepKind::OpenFile: return RunUrlStep(r.aWord, nullptr, rWhy);
      case StepKind::Config: return RunConfigStep(r.aWord, r.aArgs[0], rWhy);
      case StepKind::Screenshot: return Screenshot(rWhy);
      case StepKind::Drop: return Drop(r.aWord, n[0], n[1], rWhy);
      case StepKind::Quit:
        win16::SendMessage(pFrame->GetWindowHandle(), win16::WM_CLOSE, 0, 0);
        return true;
      case StepKind::DbRegister:
      case StepKind::DbOpen:
      case StepKind::DbSample:
      case StepKind::DbGrid:
      case StepKind::DbSql:
      case StepKind::DbBrowse:
        if (!aCommand.pModeSteps) {
          rWhy = "the step needs the database module (knhost db run)";
          return false;
        }
        if (r.eKind == StepKind::DbSample) return aCommand.pModeSteps->WriteSample(r.aWord, rWhy);
        if (r.eKind == StepKind::DbGrid)
          return Open(r.aWord, [&](Window* p, std::string& rFault) {
            return aCommand.pModeSteps->MakeTableGrid(p, r.aArgs[0], r.aArgs[1],
                                                      r.aArgs.size() == 3, rFault);
          }, rWhy);
        if (r.eKind == StepKind::DbBrowse)
          return Open(r.aArgs[0], [&](Window* p, std::string& rFault) {
            return aCommand.pModeSteps->MakeQueryBrowse(p, r.aWord, r.aArgs[0], rFault);
          }, rWhy);
        if (r.eKind == StepKind::DbSql)
          return aCommand.pModeSteps->OpenStatement(r.aWord, r.aArgs[0],
                                                    static_cast<uint16_t>(n[0]), rWhy);
        if (r.eKind == StepKind::DbOpen && n.size() == 2)
          return aCommand.pModeSteps->OpenObject(r.aWord, n[0] == 0, r.aArgs[1],
                                                 static_cast<uint16_t>(n[1]), rWhy);
        return r.eKind == StepKind::DbOpen
                   ? aCommand.pModeSteps->OpenContent(r.aWord, rWhy)
                   : aCommand.pModeSteps->RegisterDatabase(r.aWord, r.aArgs[0], rWhy);
      case StepKind::View: return RunViewStep(static_cast<uint16_t>(n[0]), rWhy);
      case StepKind::ClipboardDump:
        Pump();
        std::fputs(DescribeDragData().c_str(), stdout);
        return true;
      case StepKind::Explorer: return RunExplorerStep(r.aWord, rWhy);
      case StepKind::Expand: return RunExpandStep(r.aWord, rWhy);
      case StepKind::Select: return RunSelectStep(r.aWord, rWhy);
      case StepKind::Menu: return RunMenuStep(static_cast<uint16_t>(n[0]), rWhy);
    }
    return false;
  }

  // Opens a document of that name, showing the view that fMakeView makes when given (a demo, a
  // table's grid); a text view otherwise.
  using ViewMaker = std::function<std::unique_ptr<Window>(Window*, std::string&)>;
  bool Open(const std::string& rName, const ViewMaker& fMakeView, std::string& rWhy) {
    if (Find(rName)) {
      rWhy = "a window \"" + rName + "\" is open already";
      return false;
    }
    std::unique_ptr<Window> pDocument;
    if (bMDI)
      pDocument = std::make_unique<Document<MdiWindow>>(pFrame, rName);
    else
      pDocument = std::make_unique<Document<WorkWindow>>(pFrame, rName);
    if (!pDocument->GetWindowHandle()) {
      rWhy = "the window could not be made";
      return false;
    }
    if (fMakeView) {
      std::unique_ptr<Window> pView = fMakeView(pDocument.get(), rWhy);
      if (!pView) return false;
      if (bMDI)
        static_cast<Document<MdiWindow>&>(*pDocument).SetView(std::move(pView));
      else
        static_cast<Document<WorkWindow>&>(*pDocument).SetView(std::move(pView));
    }
    // A free-standing document gets a place of its own; MDI children get theirs from the
    // client.
    if (!bMDI) {
      const auto nOffset = static_cast<int32_t>(30 * aDocuments.size());
      pDocument->SetPositionAndSize(Point(40 + nOffset, 60 + nOffset), Size(320, 240));
    }
    pDocument->Show();
    // The MDI activation gives a child the focus; a free-standing one takes it.
    if (!bMDI) pDocument->GrabFocus();
    aDocuments.push_back(std::move(pDocument));
    return true;
  }

  // Copies the file into the machine (C:\DROPS\DROPn with the file's extension) and drags it
  // there as the file manager does, the button coming up at the position.
  bool Drop(const std::string& rFile, int32_t nX, int32_t nY, std::string& rWhy) {
    win16::Machine* pMachine = win16::Machine::Current();
    if (!pMachine) {
      rWhy = "the machine is gone";
      return false;
    }
    std::string aExtension;
    for (char c : std::filesystem::path(rFile).extension().string())
      if (std::isalnum(static_cast<unsigned char>(c)) && aExtension.size() < 3)
        aExtension += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string aName = "DROP" + std::to_string(++nDrops) +
                              (aExtension.empty() ? "" : "." + aExtension);
    const std::filesystem::path aFolder = pMachine->Root() / "c" / "DROPS";
    std::error_code ec;
    std::filesystem::create_directories(aFolder, ec);
    if (ec || !std::filesystem::copy_file(rFile, aFolder / aName,
                                          std::filesystem::copy_options::overwrite_existing, ec)) {
      rWhy = "cannot copy " + rFile + " into the machine";
      return false;
    }
    namespace input = win16::input;
    input::Script({input::MouseMove(Coordinate(nX), Coordinate(nY)),
                   input::Up(Coordinate(nX), Coordinate(nY))});
    if (win16::shell::FileManagerDrag({"C:\\DROPS\\" + aName}) == 0) {
      rWhy = "no window took the file at " + std::to_string(nX) + " " + std::to_string(nY);
      return false;
    }
    return true;
  }

  bool Screenshot(std::string& rWhy) {
    Pump();
    return SaveShot(rWhy);
  }
  bool SaveShot(std::string& rWhy) {
    char aName[16];
    std::snprintf(aName, sizeof aName, "%03d.png", ++nShots);
    const std::filesystem::path aPath = aCommand.aOutputDir / aName;
    if (!win16::SaveScreenPng(aPath)) {
      rWhy = "cannot write " + aPath.string();
      return false;
    }
    return true;
  }

  const RunCommand& aCommand;
  bool bMDI;
  std::unique_ptr<WorkWindow> pOwnFrame;
  WorkWindow* pFrame = nullptr;
  std::vector<std::unique_ptr<Window>> aDocuments;
  Failure aFailure;
  int nShots = 0;
  int nDrops = 0;
  bool bEnded = false;
  const std::vector<RunStep>* pSteps = nullptr;
  size_t nNext = 0;  // the next step to run, in the job's loop or a loop of the machine
  static Runner* pLooking;
};
Runner* Runner::pLooking = nullptr;

// The run job's machine: the virtual clock, which the script's waits move, so that a script's
// screenshots are the same from run to run; the installed fonts, or the built-in test font
// whose pictures are the same on every computer.
win16::MachineConfig RunMachineConfig(const RunCommand& rCommand) {
  win16::MachineConfig aConfig;
  aConfig.programName = "KNHOST";
  aConfig.hostFonts = !rCommand.bTestFont;
  return aConfig;
}

}  // namespace

bool ParseRunCommand(int nArgs, const char* const* ppArgs, RunCommand& rCommand,
                     std::string& rMessage) {
  bool bScript = false;
  for (int n = 0; n < nArgs; ++n) {
    const std::string a = ppArgs[n];
    if (a == "--test-font") {
      rCommand.bTestFont = true;
    } else if (a == "-o") {
      if (n + 1 >= nArgs) {
        rMessage = "-o needs a folder";
        return false;
      }
      rCommand.aOutputDir = ppArgs[++n];
    } else if (!a.empty() && a[0] == '-') {
      rMessage = "unknown option \"" + a + "\"";
      return false;
    } else if (bScript) {
      rMessage = "only one script can be run";
      return false;
    } else {
      rCommand.aScript = a;
      bScript = true;
    }
  }
  if (!bScript) {
    rMessage = "run needs a SCRIPT";
    return false;
  }
  return true;
}

bool PrepareRunJob(const RunCommand& rCommand, RunScript& rScript, std::string& rMessage) {
  if (!ReadRunScript(rCommand.aScript, rScript, rMessage)) return false;
  std::error_code ec;
  std::filesystem::create_directories(rCommand.aOutputDir, ec);
  if (!std::filesystem::is_directory(rCommand.aOutputDir, ec)) {
    rMessage = "cannot make the folder " + rCommand.aOutputDir.string();
    return false;
  }
  return true;
}

bool RunScriptSteps(const RunCommand& rCommand, const RunScript& rScript, std::string& rReport,
                    std::string& rMessage, WorkWindow* pMain) {
  if (!rCommand.bTestFont && !win16::UsesInstalledFonts())
    std::fputs(
        "knhost: no installed font was found (scripts/deps.sh installs them); the text is "
        "drawn in the built-in test font\n",
        stderr);
  win16::modal::SetUnansweredHandler(&OnUnanswered);
  Runner aRunner(rCommand, rScript.bMDIMode);
  return aRunner.Run(rScript, rReport, rMessage, pMain);
}

bool RunRunJob(const RunCommand& rCommand, std::string& rReport, std::string& rMessage) {
  RunScript aScript;
  if (!PrepareRunJob(rCommand, aScript, rMessage)) return false;
  std::unique_ptr<RunOffice> pOffice;
  if (aScript.bOfficeMode) {
    if (!rCommand.pMakeOffice || !(pOffice = rCommand.pMakeOffice())) {
      rMessage = "this program has no office application to run the script with";
      return false;
    }
  }
  // The database module's steps need it loaded, with the framework's frames.
  const bool bDatabase = std::any_of(aScript.aSteps.begin(), aScript.aSteps.end(), [](const RunStep& r) {
    return r.eKind == StepKind::DbRegister || r.eKind == StepKind::DbOpen ||
           r.eKind == StepKind::DbSql || r.eKind == StepKind::DbSample ||
           r.eKind == StepKind::DbGrid || r.eKind == StepKind::DbBrowse;
  });
  if (bDatabase && !aScript.bOfficeMode && rCommand.pRunDatabase)
    return rCommand.pRunDatabase(rCommand, aScript, rReport, rMessage);
  HostSession aSession(RunMachineConfig(rCommand));
  Application* pApplication = pOffice ? &pOffice->GetApplication() : rCommand.pApplication;
  if (!aSession.Start(HostTask{0, aScript.bMDIMode, pApplication})) {
    rMessage = "the GUI library did not start";
    return false;
  }
  if (!pOffice) return RunScriptSteps(rCommand, aScript, rReport, rMessage);
  bool bDone = false;
  bool bRan = false;
  pOffice->Live([&](WorkWindow& rMain) {
    bRan = true;
    bDone = RunScriptSteps(rCommand, aScript, rReport, rMessage, &rMain);
  });
  if (!bRan) {
    rMessage = "the office application did not start";
    return false;
  }
  for (const std::string& rLine : pOffice->GetReport()) std::printf("%s\n", rLine.c_str());
  return bDone;
}

RunOffice::~RunOffice() = default;
