/*
 * Runs the data source dialog of the database module without a user and takes pictures of it on
 * the way. The job turns a script, or a built-in tour of the tabs, into a list of functions before
 * the dialog exists. A timer then calls them one a tick while the dialog's own loop runs, and at
 * the end clicks OK or Cancel. When the dialog returns, the job prints the name and the
 * connection, with the password hidden.
 */
#include "dbsourcejob.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/systemwindow.h"
#include "app/timer.h"
#include "app/window.h"
#include "controls/button.h"
#include "controls/tabcontrol.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "dbsession.h"
#include "inputsteps.h"
#include "runscript.h"
#include "tavfrm/frameworktabdialog.h"
#include "tbeconnectstring.h"
#include "tbelib.h"
#include "win16.h"

namespace {

constexpr const char* kUsage =
    "usage: knhost db source [NAME] [--script FILE] [--ok] -o DIR [--root ROOT]\n";
// The pages of the data source dialog by resource id: the general and the type page.
constexpr uint16_t kGeneralPage = 15605;
constexpr uint16_t kTypePage = 15600;
// Used both as the timer's interval and as the wait put into the input script, so that each wait
// lets enough virtual time pass for the next tick.
constexpr uint32_t kStepMs = 40;

struct SourceOptions {
  std::string aName;
  std::filesystem::path aScript;
  std::filesystem::path aOutputDir;
  std::string aRoot;
  bool bOk = false;
};

// Fills the options from left to right; an option given twice keeps its last value, and a second
// plain word is refused. The output folder is required, while an empty name is left as it is and
// means a new data source.
bool ParseSourceOptions(int nArgs, const char* const* ppArgs, SourceOptions& rOptions,
                        std::string& rMessage) {
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view a = ppArgs[i];
    if (a == "--script" || a == "-o" || a == "--root") {
      // An empty value is refused like a missing one.
      if (i + 1 >= nArgs || ppArgs[i + 1][0] == '\0') {
        rMessage = std::string(a) + " needs a value";
        return false;
      }
      const char* pValue = ppArgs[++i];
      if (a == "--script") rOptions.aScript = pValue;
      if (a == "-o") rOptions.aOutputDir = pValue;
      if (a == "--root") rOptions.aRoot = pValue;
    } else if (a == "--ok") {
      rOptions.bOk = true;
    } else if (!a.empty() && a[0] == '-') {
      rMessage = "unknown option \"" + std::string(a) + "\"";
      return false;
    } else if (rOptions.aName.empty()) {
      rOptions.aName = a;
    } else {
      rMessage = "db source takes one NAME";
      return false;
    }
  }
  if (rOptions.aOutputDir.empty()) {
    rMessage = "db source needs -o DIR";
    return false;
  }
  return true;
}

// The connection string as it may be shown: a password as "***".
std::string Masked(const String& rConnect) {
  // The key is compared without regard to case and printed as it was written: "DSN=Shop;Pwd=abc"
  // gives "DSN=Shop;Pwd=***;". Other items are copied raw, and each one ends with a semicolon.
  const TbeConnectString aReader(rConnect);
  std::string aOut;
  for (const TbeConnectString::Item& r : aReader.GetItems()) {
    if (String(r.aKey).EqualsIgnoreCase("pwd"))
      aOut += std::string(r.aKey.GetStr()) + "=***";
    else
      aOut += r.aRaw.GetStr();
    aOut += ';';
  }
  return aOut;
}

// Runs the steps while the dialog runs, one a tick of the dialog's loop: input goes into the
// machine's input script, screenshots into the output folder; after the last the dialog is
// confirmed (--ok) or cancelled.
class SourceSteps final : public Timer {
 public:
  // Keeps a reference to the options, which must outlive the runner. The timer starts here, before
  // the dialog is opened, and the first wait covers two ticks, 80 ms.
  SourceSteps(const SourceOptions& rNewOptions, std::vector<std::function<bool()>> aNewSteps)
      : rOptions(rNewOptions), aSteps(std::move(aNewSteps)) {
    SetTimeout(kStepMs);
    Start();
    // The machine's loop ends when it has neither input nor time to let pass.
    win16::input::Script({win16::input::Wait(2 * kStepMs)});
  }
  // Does at most one thing a tick, then adds a wait and starts the timer again. Only the tick that
  // clicks a button does neither, since the dialog ends with it.
  int32_t OnTimeout() override {
    FrameworkTabDialog* pDialog = Dialog();
    if (!pDialog) {  // another box runs, or the dialog is not up yet
      win16::input::Script({win16::input::Wait(kStepMs)});
      Start();
      return 0;
    }
    if (nNext < aSteps.size()) {
      // A failed step drops those after it: if the second of five fails, the list shrinks to two,
      // and the next tick finds nothing left and cancels, even with --ok.
      if (!aSteps[nNext++]()) {
        aSteps.resize(nNext);
        bFailed = true;
      }
      win16::input::Script({win16::input::Wait(kStepMs)});
      Start();
      return 0;
    }
    if (rOptions.bOk && !bFailed)
      pDialog->GetOKButtonControl().Click();
    else
      pDialog->GetCancelButtonControl().Click();
    return 0;
  }
  // Null when the active window is no tab dialog, such as a message box opened over it; the steps
  // then wait for it to come back.
  static FrameworkTabDialog* Dialog() {
    return dynamic_cast<FrameworkTabDialog*>(FindWindowObject(win16::GetActiveWindow()));
  }
  // Numbers the pictures from 001.png in the order they are taken. On failure the reason stays in
  // aWhy, which the job prints after the dialog has closed.
  bool Shot() {
    char aName[16];
    std::snprintf(aName, sizeof aName, "%03d.png", ++nShots);
    const std::filesystem::path aPath = rOptions.aOutputDir / aName;
    if (win16::SaveScreenPng(aPath)) return true;
    aWhy = "cannot write " + aPath.string();
    return false;
  }
  int nShots = 0;
  bool bFailed = false;
  std::string aWhy;

 private:
  const SourceOptions& rOptions;
  std::vector<std::function<bool()>> aSteps;
  // Index of the next step to run; it moves on before the outcome is looked at, so a failed step
  // is not tried again.
  size_t nNext = 0;
};

// The script, read as a run script whose keys go to one open document: the dialog.
constexpr const char* kDialogLine = "open dialog\n";

bool ReadSourceScript(const std::filesystem::path& rPath, RunScript& rScript,
                      std::string& rMessage) {
  std::ifstream aIn(rPath, std::ios::binary);
  if (!aIn) {
    rMessage = "cannot read " + rPath.string();
    return false;
  }
  const std::string aSource(kDialogLine + std::string(std::istreambuf_iterator<char>(aIn), {}));
  if (ParseRunScript(aSource, rScript, rMessage)) {
    rScript.aSteps.erase(rScript.aSteps.begin());
    for (RunStep& r : rScript.aSteps) --r.nLine;
    return true;
  }
  // The line of the message is the file's.
  int nLine = 0;
  if (std::sscanf(rMessage.c_str(), "line %d", &nLine) == 1 && nLine > 1) {
    // The digits start at offset 5, just after "line "; the text behind them is kept as it is.
    const size_t nEnd = rMessage.find_first_not_of("0123456789", 5);
    rMessage = "line " + std::to_string(nLine - 1) + rMessage.substr(nEnd);
  }
  return false;
}

// The steps of the script: input, answers, waits and screenshots.
bool ScriptSteps(const RunScript& rScript, SourceSteps*& rpRunner,
                 std::vector<std::function<bool()>>& rSteps, std::string& rMessage) {
  for (const RunStep& r : rScript.aSteps) {
    switch (r.eKind) {
      case StepKind::Type:
      case StepKind::Key:
      case StepKind::Click:
      case StepKind::Wait:
      case StepKind::Answer:
        // The step is copied into the function, which runs long after this loop.
        rSteps.push_back([r] { return QueueInputStep(r); });
        break;
      // The runner is made from this list and so does not exist yet. The caller's pointer is
      // captured by reference and read only when the step runs, when it has been set.
      case StepKind::Screenshot: rSteps.push_back([&rpRunner] { return rpRunner->Shot(); }); break;
      default:
        rMessage = "line " + std::to_string(r.nLine) + ": \"" + r.aText +
                   "\" is no step of the data source dialog (click, type, key, wait, answer, "
                   "screenshot)";
        return false;
    }
  }
  return true;
}

}  // namespace

// The script is read and the output folder made before the session starts, so that mistakes there
// are told without starting the machine.
int RunDbSourceJob(int nArgs, const char* const* ppArgs) {
  SourceOptions aOptions;
  std::string aMessage;
  if (!ParseSourceOptions(nArgs, ppArgs, aOptions, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n%s", aMessage.c_str(), kUsage);
    return 2;
  }
  RunScript aScript;
  if (!aOptions.aScript.empty() && !ReadSourceScript(aOptions.aScript, aScript, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(aOptions.aOutputDir, ec);
  // The folder's existence decides, not the error code of making it, so a folder that was already
  // there is fine.
  if (!std::filesystem::is_directory(aOptions.aOutputDir, ec)) {
    std::fprintf(stderr, "knhost: cannot make the folder %s\n", aOptions.aOutputDir.c_str());
    return 1;
  }
  // On the virtual clock, time moves with the waits the steps put into the input script.
  DbSession aSession(aOptions.aRoot, true);
  if (!aSession.Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  TbxModule& rModule = aSession.GetModule();
  String aName(aOptions.aName.c_str());
  String aFile, aConnect;
  // Without a name the file and the connection stay empty, and the dialog starts with nothing
  // filled in.
  if (!aOptions.aName.empty()) {
    aFile = rModule.GetDatabaseFile(aName);
    if (aFile.IsEmpty() || !rModule.GetEnvironment()) {
      std::fprintf(stderr, "knhost: no database is registered as \"%s\"\n", aOptions.aName.c_str());
      return 1;
    }
    aConnect = rModule.GetEnvironment()->GetDatabaseSettings(aFile.GetStr()).c_str();
  }

  // Stays null until the runner is made below; the steps hold a reference to this variable, so it
  // must live as long as they do.
  SourceSteps* pRunner = nullptr;
  std::vector<std::function<bool()>> aSteps;
  if (aOptions.aScript.empty()) {
    // The general page, the type page and the page of the type, each as a switch of tabs.
    aSteps = {[&] { return pRunner->Shot(); },
              [&] {
                // The dialog is there: the runner looks for it in the same tick, just before it
                // calls a step.
                SourceSteps::Dialog()->SetCurPageId(kTypePage);
                return true;
              },
              [&] { return pRunner->Shot(); },
              [&] {
                FrameworkTabDialog* p = SourceSteps::Dialog();
                const TabControl& rTabs = p->GetTabControl();
                // The third tab is the page of the chosen type, and a dialog with two tabs or
                // fewer stays on the type page. The picture that follows is taken either way.
                if (rTabs.GetPageCount() > 2) p->SetCurPageId(rTabs.GetPageId(2));
                return true;
              },
              [&] { return pRunner->Shot(); },
              [&] {
                SourceSteps::Dialog()->SetCurPageId(kGeneralPage);
                return true;
              }};
  } else if (!ScriptSteps(aScript, pRunner, aSteps, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  // The host's window, registered with the application: the dialog's parent.
  WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE | WB_CLOSEABLE);
  aFrame.SetText(String("knhost"));
  aFrame.SetPositionAndSize(Point(0, 0), Size(640, 480));
  aFrame.Show();
  Application::SetHostValue(aFrame.GetWindowHandle());
  // Must exist before the dialog is opened, because that call returns only when the dialog has
  // ended, and it is the runner that ends it.
  SourceSteps aRunner(aOptions, std::move(aSteps));
  pRunner = &aRunner;
  TbxServices* pServices = rModule.GetServices();
  const bool bConfirmed = pServices && pServices->EditDataSource(aFile, false, aName, aConnect);
  // Cleared before the frame it names goes out of scope, on the failing path as well.
  Application::SetHostValue(0);
  // A failed step counts before the dialog's own answer, which is then a cancel.
  if (aRunner.bFailed) {
    std::fprintf(stderr, "knhost: %s\n", aRunner.aWhy.c_str());
    return 1;
  }
  std::printf("%d screenshot%s in %s\n", aRunner.nShots, aRunner.nShots == 1 ? "" : "s",
              aOptions.aOutputDir.c_str());
  if (bConfirmed)
    std::printf("name: %s\nconnection: %s\n", aName.GetStr(), Masked(aConnect).c_str());
  else
    std::printf("cancelled\n");
  return 0;
}
