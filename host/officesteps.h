// The office job's script (knhost office --script FILE): the steps of a run script run inside
// the office application once it has started, one a tick of whatever loop runs, so that a
// slot's dialog, which runs a loop of its own, is looked at and worked by the steps after the
// one that opened it. Its steps are slot, url, click, type, key, wait, answer and screenshot;
// the keys go to the window that has the focus. After the last step (or one that failed) it
// closes the dialogs the steps left open (Escape, as a user would, then their own end) and,
// back in the application's own loop, calls its end, which quits.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/timer.h"
#include "runscript.h"

class OfficeSteps final : public Timer {
 public:
  OfficeSteps(std::vector<RunStep> aNewSteps, std::filesystem::path aNewDir,
              std::function<void()> aNewEnd);
  ~OfficeSteps() override;

  int32_t OnTimeout() override;
  bool HasFailed() const { return !aWhy.empty(); }
  const std::string& GetWhy() const { return aWhy; }
  int GetShots() const { return nShots; }

 private:
  bool Step(const RunStep& r, std::string& rWhy);
  void Run(const RunStep& r);
  int32_t PostedHdl(void*);

  std::vector<RunStep> aSteps;
  std::filesystem::path aDir;
  std::function<void()> aEnd;
  const RunStep* pPosted = nullptr;
  // Whether the steps wait for the dialog of the slot that runs; how many slots run (their
  // dialogs are open); how often the end tried to close them.
  bool bAwaitDialog = false;
  int nOpen = 0;
  int nClosing = 0;
  int nWaited = 0;
  size_t nNext = 0;
  int nShots = 0;
  std::string aWhy;
};

// Reads the script: a run script of the steps above (its keys need no document); false with
// the message naming the line.
bool ReadOfficeScript(const std::filesystem::path& rPath, RunScript& rScript,
                      std::string& rMessage);
