#include "officesteps.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/application.h"
#include "app/dialog.h"
#include "explorersteps.h"
#include "frameworksteps.h"
#include "inputsteps.h"
#include "kutils/link.h"
#include "win16.h"

namespace {

// What the machine lets pass for each tick of the steps: on the virtual clock the time to the
// next tick; on the real clock a step of input that tells the machine the run goes on.
constexpr uint32_t kStepMs = 120;
// A tick is due well within the time a step lets pass.
constexpr uint32_t kTickMs = 20;
// How many ticks the steps after a slot wait for its dialog.
constexpr int kMaxWaits = 50;
// How many times the end presses Escape on the dialogs the steps left open, and then how many
// times it ends them itself, before it gives up and quits from where it is.
constexpr int kMaxEscapes = 10;

// The dialog that is the active window and shows; null when there is none.
ModalDialog* ShownDialog() {
  Window* p = FindWindowObject(win16::GetActiveWindow());
  auto* pDialog = dynamic_cast<ModalDialog*>(p);
  return pDialog && p->IsVisible() && win16::IsWindowVisible(p->GetWindowHandle()) ? pDialog
                                                                                   : nullptr;
}
// Keys of a run script go to an open document: the office script's go where the focus is.
constexpr const char* kFocusLine = "open focus\n";

}  // namespace

OfficeSteps::OfficeSteps(std::vector<RunStep> aNewSteps, std::filesystem::path aNewDir,
                         std::function<void()> aNewEnd)
    : aSteps(std::move(aNewSteps)), aDir(std::move(aNewDir)), aEnd(std::move(aNewEnd)) {
  SetTimeout(kTickMs);
  Start();
  win16::input::Script({win16::input::Wait(2 * kStepMs)});
}

OfficeSteps::~OfficeSteps() = default;

int32_t OfficeSteps::OnTimeout() {
  namespace input = win16::input;
  if (nNext >= aSteps.size() || HasFailed()) {
    // The steps' end closes what they left open, as a user does before quitting: the end
    // runs from the application's own loop, never from inside a dialog's.
    if (nOpen == 0) {
      if (aEnd) aEnd();
      return 0;
    }
    ModalDialog* pShown = nullptr;
    if (nClosing < kMaxEscapes) {
      input::Script({input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE),
                     input::Wait(kStepMs)});
    } else if (nClosing < 2 * kMaxEscapes && (pShown = ShownDialog()) != nullptr) {
      pShown->EndDialog(0);
      input::Script({input::Wait(kStepMs)});
    } else {
      if (!HasFailed()) aWhy = "the steps left a window open that does not close";
      Application::Quit();
      return 0;
    }
    ++nClosing;
    Start();
    return 0;
  }
  input::Script({input::Wait(kStepMs)});
  Start();
  // The steps after a slot wait, a bounded while, for the dialog it opens to show.
  if (bAwaitDialog && !ShownDialog() && nWaited++ < kMaxWaits) return 0;
  bAwaitDialog = false;
  nWaited = 0;
  const RunStep& r = aSteps[nNext++];
  // A slot or URL runs from the application's events, not from this tick: a dialog it opens
  // runs its own loop, in which the ticks of the steps after it go on.
  if (r.eKind == StepKind::Slot || r.eKind == StepKind::Url) {
    pPosted = &r;
    if (!Application::PostUserEventLink(Link::Create<&OfficeSteps::PostedHdl>(this), 0))
      aWhy = "step at line " + std::to_string(r.nLine) + " (" + r.aText + "): not posted";
    return 0;
  }
  Run(r);
  return 0;
}

int32_t OfficeSteps::PostedHdl(void*) {
  if (const RunStep* p = pPosted) {
    pPosted = nullptr;
    // The machine lets time pass in the loop the step may start, so that the next tick comes.
    win16::input::Script({win16::input::Wait(kStepMs)});
    bAwaitDialog = p->eKind == StepKind::Slot;
    ++nOpen;
    Run(*p);
    --nOpen;
    bAwaitDialog = false;
  }
  return 0;
}

void OfficeSteps::Run(const RunStep& r) {
  std::string aStepWhy;
  if (!Step(r, aStepWhy) && !HasFailed())
    aWhy = "step at line " + std::to_string(r.nLine) + " (" + r.aText + "): " + aStepWhy;
}

bool OfficeSteps::Step(const RunStep& r, std::string& rWhy) {
  namespace input = win16::input;
  switch (r.eKind) {
    case StepKind::Slot: return RunSlotStep(r.aWord, r.aArgs, rWhy);
    case StepKind::Url: return RunUrlStep(r.aWord, r.aArgs.empty() ? nullptr : &r.aArgs[0], rWhy);
    case StepKind::Type:
    case StepKind::Key:
    case StepKind::Click:
    case StepKind::Wait:
    case StepKind::Answer:
      return QueueInputStep(r);
    case StepKind::Screenshot: {
      char aName[16];
      std::snprintf(aName, sizeof aName, "%03d.png", ++nShots);
      if (win16::SaveScreenPng(aDir / aName)) return true;
      rWhy = "cannot write " + (aDir / aName).string();
      return false;
    }
    case StepKind::Explorer: return RunExplorerStep(r.aWord, rWhy);
    case StepKind::Expand: return RunExpandStep(r.aWord, rWhy);
    case StepKind::Select: return RunSelectStep(r.aWord, rWhy);
    case StepKind::Menu: return RunMenuStep(static_cast<uint16_t>(r.aNumbers[0]), rWhy);
    default: rWhy = "no step of an office script"; return false;
  }
}

bool ReadOfficeScript(const std::filesystem::path& rPath, RunScript& rScript,
                      std::string& rMessage) {
  std::ifstream aIn(rPath, std::ios::binary);
  if (!aIn) {
    rMessage = "cannot read " + rPath.string();
    return false;
  }
  const std::string aSource(kFocusLine + std::string(std::istreambuf_iterator<char>(aIn), {}));
  if (!ParseRunScript(aSource, rScript, rMessage)) {
    int nLine = 0;
    if (std::sscanf(rMessage.c_str(), "line %d", &nLine) == 1 && nLine > 1) {
      const size_t nEnd = rMessage.find_first_not_of("0123456789", 5);
      rMessage = "line " + std::to_string(nLine - 1) + rMessage.substr(nEnd);
    }
    return false;
  }
  rScript.aSteps.erase(rScript.aSteps.begin());
  for (RunStep& r : rScript.aSteps) {
    --r.nLine;
    switch (r.eKind) {
      case StepKind::Slot: case StepKind::Url: case StepKind::Type: case StepKind::Key:
      case StepKind::Click: case StepKind::Wait: case StepKind::Answer:
      case StepKind::Screenshot:
      case StepKind::Explorer: case StepKind::Expand: case StepKind::Select: case StepKind::Menu:
        break;
      default:
        rMessage = "line " + std::to_string(r.nLine) + ": \"" + r.aText +
                   "\" is no step of an office script (slot, url, click, type, key, wait, "
                   "answer, screenshot, explorer, expand, select, menu)";
        return false;
    }
  }
  return true;
}
