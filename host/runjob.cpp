#include "runjob.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/systemwindow.h"
#include "demoviews.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "hostsession.h"
#include "kutils/string.h"
#include "runscript.h"
#include "win16.h"

namespace {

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
  // Closing hides the document; the job deletes it once the step is done.
  bool OnClose() override {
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

bool ToInt(const std::string& r, win16::INT& rValue) {
  if (r.empty()) return false;
  char* pEnd = nullptr;
  const long n = std::strtol(r.c_str(), &pEnd, 10);
  if (*pEnd || n < -32768 || n > 32767) return false;
  rValue = static_cast<win16::INT>(n);
  return true;
}

struct KeyName {
  const char* pName;
  uint8_t nKey;
};
constexpr KeyName kKeys[] = {
    {"enter", win16::VK_RETURN}, {"tab", win16::VK_TAB},      {"escape", win16::VK_ESCAPE},
    {"back", win16::VK_BACK},    {"f1", win16::VK_F1},        {"f4", win16::VK_F4},
    {"f6", win16::VK_F6},        {"shift", win16::VK_SHIFT},  {"ctrl", win16::VK_CONTROL},
    {"alt", win16::VK_MENU},     {"down", win16::VK_DOWN},    {"up", win16::VK_UP},
    {"left", win16::VK_LEFT},    {"right", win16::VK_RIGHT},  {"home", win16::VK_HOME},
    {"end", win16::VK_END},      {"pageup", win16::VK_PRIOR}, {"pagedown", win16::VK_NEXT},
};

// A key name: one of the table, a letter or a digit.
bool KeyOf(const std::string& r, uint8_t& rKey) {
  for (const KeyName& k : kKeys)
    if (String(r.c_str()).EqualsIgnoreCase(k.pName)) {
      rKey = k.nKey;
      return true;
    }
  if (r.size() == 1 && ((r[0] >= 'a' && r[0] <= 'z') || (r[0] >= 'A' && r[0] <= 'Z'))) {
    rKey = static_cast<uint8_t>(r[0] & ~0x20);
    return true;
  }
  if (r.size() == 1 && r[0] >= '0' && r[0] <= '9') {
    rKey = static_cast<uint8_t>(r[0]);
    return true;
  }
  return false;
}

class Runner {
 public:
  Runner(const RunCommand& rCommand, bool bMDIMode) : aCommand(rCommand), bMDI(bMDIMode) {}

  bool Run(const RunScript& rScript, std::string& rReport, std::string& rMessage) {
    pFrame = std::make_unique<WorkWindow>(nullptr, kFrameStyle);
    pFrame->SetText(String("knhost"));
    pFrame->SetPositionAndSize(Point(0, 0), Size(640, 480));
    pFrame->Show();
    Pump();
    for (const RunStep& rStep : rScript.aSteps) {
      if (bEnded) break;
      aFailure = Failure();
      pCurrentFailure = &aFailure;
      std::string aWhy;
      const bool bDone = Step(rStep, aWhy) && Pump(aWhy);
      pCurrentFailure = nullptr;
      if (!bDone || aFailure.bFailed) {
        rMessage = "step at line " + std::to_string(rStep.nLine) + " (" + rStep.aText +
                   "): " + (aFailure.bFailed ? aFailure.aWhy : aWhy);
        Finish();
        return false;
      }
      DeleteClosed();
    }
    rReport = std::to_string(nShots) + " screenshot" + (nShots == 1 ? "" : "s") + " in " +
              aCommand.aOutputDir.string();
    Finish();
    return true;
  }

 private:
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
    // Work the application left for later (a focus that is set again shortly) is done first.
    if (!bEnded) {
      win16::input::Script({win16::input::Wait(kSettleMs)});
      Pump();
    }
    aDocuments.clear();
    pFrame.reset();
  }

  bool Points(const RunStep& r, size_t nFirst, win16::INT& rX, win16::INT& rY,
              std::string& rWhy) const {
    if (r.aArgs.size() < nFirst + 2 || !ToInt(r.aArgs[nFirst], rX) ||
        !ToInt(r.aArgs[nFirst + 1], rY)) {
      rWhy = "needs a screen position X Y";
      return false;
    }
    return true;
  }

  bool Step(const RunStep& r, std::string& rWhy) {
    namespace input = win16::input;
    const std::string& v = r.aVerb;
    auto Needs = [&](size_t nArgs) {
      if (r.aArgs.size() == nArgs) return true;
      rWhy = "needs " + std::to_string(nArgs) + " argument" + (nArgs == 1 ? "" : "s");
      return false;
    };
    if (v == "frame") {
      win16::INT x, y, w, h;
      if (!Needs(4) || !ToInt(r.aArgs[0], x) || !ToInt(r.aArgs[1], y) || !ToInt(r.aArgs[2], w) ||
          !ToInt(r.aArgs[3], h) || w <= 0 || h <= 0) {
        rWhy = rWhy.empty() ? "needs X Y WIDTH HEIGHT" : rWhy;
        return false;
      }
      pFrame->SetPositionAndSize(Point(x, y), Size(w, h));
      return true;
    }
    if (v == "open" || v == "demo") {
      if (v == "open" && !Needs(1)) return false;
      if (v == "demo" && r.aArgs.empty()) {
        rWhy = "needs a kind of demo";
        return false;
      }
      // A demo document is named after its kind.
      if (Find(r.aArgs[0])) {
        rWhy = "a window \"" + r.aArgs[0] + "\" is open already";
        return false;
      }
      std::unique_ptr<Window> pDocument;
      if (bMDI)
        pDocument = std::make_unique<Document<MdiWindow>>(pFrame.get(), r.aArgs[0]);
      else
        pDocument = std::make_unique<Document<WorkWindow>>(pFrame.get(), r.aArgs[0]);
      if (!pDocument->GetWindowHandle()) {
        rWhy = "the window could not be made";
        return false;
      }
      if (v == "demo") {
        std::unique_ptr<Window> pView = MakeDemoView(pDocument.get(), r.aArgs, rWhy);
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
    if (v == "activate" || v == "close" || v == "minimize" || v == "maximize" || v == "restore") {
      if (!Needs(1)) return false;
      Window* p = Find(r.aArgs[0]);
      if (!p) {
        rWhy = "there is no window \"" + r.aArgs[0] + "\"";
        return false;
      }
      auto& rWork = dynamic_cast<WorkWindow&>(*p);
      if (v == "activate") {
        p->ToTop(true);
      } else if (v == "close") {
        win16::SendMessage(p->GetWindowHandle(), win16::WM_CLOSE, 0, 0);
      } else if (v == "minimize") {
        rWork.Minimize();
      } else if (v == "maximize") {
        rWork.Maximize();
      } else {
        rWork.Restore();
      }
      return true;
    }
    if (v == "tile" || v == "tile-stacked" || v == "tile-side" || v == "cascade" ||
        v == "close-all") {
      if (!Needs(0)) return false;
      if (!bMDI) {
        rWhy = "needs an MDI frame (\"mdi\" at the top of the script)";
        return false;
      }
      if (v == "tile") Application::TileWorkWindows();
      if (v == "tile-stacked") Application::TileStacked();
      if (v == "tile-side") Application::TileSideBySide();
      if (v == "cascade") Application::CascadeWorkWindows();
      if (v == "close-all") Application::CloseAllWorkWindows();
      return true;
    }
    if (v == "type") {
      if (!Needs(1)) return false;
      for (char c : r.aArgs[0]) input::Script({input::Char(static_cast<uint8_t>(c))});
      return true;
    }
    if (v == "key") {
      if (!Needs(1)) return false;
      // Modifiers joined with '+': ctrl+f6.
      std::vector<uint8_t> aKeys;
      size_t nStart = 0;
      const std::string& rChord = r.aArgs[0];
      while (nStart <= rChord.size()) {
        size_t nEnd = rChord.find('+', nStart);
        if (nEnd == std::string::npos) nEnd = rChord.size();
        uint8_t nKey = 0;
        if (!KeyOf(rChord.substr(nStart, nEnd - nStart), nKey)) {
          rWhy = "unknown key \"" + rChord.substr(nStart, nEnd - nStart) + "\"";
          return false;
        }
        aKeys.push_back(nKey);
        nStart = nEnd + 1;
      }
      for (uint8_t n : aKeys) input::Script({input::KeyDown(n)});
      for (size_t n = aKeys.size(); n-- > 0;) input::Script({input::KeyUp(aKeys[n])});
      return true;
    }
    win16::INT x = 0, y = 0;
    if (v == "move" || v == "down" || v == "up" || v == "click") {
      if (!Points(r, 0, x, y, rWhy)) return false;
      if (v == "move") input::Script({input::MouseMove(x, y)});
      if (v == "down") input::Script({input::Down(x, y)});
      if (v == "up") input::Script({input::Up(x, y)});
      if (v == "click") input::Script({input::Down(x, y), input::Up(x, y)});
      return true;
    }
    if (v == "wait") {
      win16::INT n = 0;
      if (!Needs(1) || !ToInt(r.aArgs[0], n) || n < 0) {
        rWhy = rWhy.empty() ? "needs milliseconds" : rWhy;
        return false;
      }
      input::Script({input::Wait(static_cast<win16::DWORD>(n))});
      return true;
    }
    if (v == "answer") {
      win16::INT n = 0;
      if (!Needs(1) || !ToInt(r.aArgs[0], n)) {
        rWhy = rWhy.empty() ? "needs the button id of the answer" : rWhy;
        return false;
      }
      win16::modal::Reply(n);
      return true;
    }
    if (v == "message") {
      if (!Needs(1)) return false;
      win16::MessageBox(pFrame->GetWindowHandle(), r.aArgs[0].c_str(), "knhost", win16::MB_OK);
      return true;
    }
    if (v == "screenshot") {
      if (!Needs(0)) return false;
      Pump();
      char aName[16];
      std::snprintf(aName, sizeof aName, "%03d.png", ++nShots);
      const std::filesystem::path aPath = aCommand.aOutputDir / aName;
      if (!win16::SaveScreenPng(aPath)) {
        rWhy = "cannot write " + aPath.string();
        return false;
      }
      return true;
    }
    if (v == "quit") {
      if (!Needs(0)) return false;
      win16::SendMessage(pFrame->GetWindowHandle(), win16::WM_CLOSE, 0, 0);
      return true;
    }
    rWhy = "unknown step \"" + v + "\"";
    return false;
  }

  const RunCommand& aCommand;
  bool bMDI;
  std::unique_ptr<WorkWindow> pFrame;
  std::vector<std::unique_ptr<Window>> aDocuments;
  Failure aFailure;
  int nShots = 0;
  bool bEnded = false;
};

// The run job's machine: the virtual clock, which the script's waits move, and the built-in
// font, so that a script's screenshots are the same on every computer.
win16::MachineConfig RunMachineConfig() {
  win16::MachineConfig aConfig;
  aConfig.programName = "KNHOST";
  return aConfig;
}

}  // namespace

bool ParseRunCommand(int nArgs, const char* const* ppArgs, RunCommand& rCommand,
                     std::string& rMessage) {
  bool bScript = false;
  for (int n = 0; n < nArgs; ++n) {
    const std::string a = ppArgs[n];
    if (a == "-o") {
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

bool RunRunJob(const RunCommand& rCommand, std::string& rReport, std::string& rMessage) {
  RunScript aScript;
  if (!ReadRunScript(rCommand.aScript, aScript, rMessage)) return false;
  std::error_code ec;
  std::filesystem::create_directories(rCommand.aOutputDir, ec);
  if (!std::filesystem::is_directory(rCommand.aOutputDir, ec)) {
    rMessage = "cannot make the folder " + rCommand.aOutputDir.string();
    return false;
  }
  HostSession aSession(RunMachineConfig());
  if (!aSession.Start(HostTask{0, aScript.bMDIMode, nullptr})) {
    rMessage = "the GUI library did not start";
    return false;
  }
  win16::modal::SetUnansweredHandler(&OnUnanswered);
  Runner aRunner(rCommand, aScript.bMDIMode);
  return aRunner.Run(aScript, rReport, rMessage);
}
