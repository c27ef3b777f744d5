// The simulated machine: the clock, the file-system root, the screen settings, the tasks and
// the state of every API family. The API functions work on the current machine, which is the
// newest one alive; tests make a fresh one per test, the host one for the process.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "win16/types.h"

// The utility library's global memory and file system, which the machine serves while it
// lives.
class GlobalMemoryProvider;
class FileSystemProvider;

namespace win16 {

struct MachineConfig {
  // DOS paths map below this folder (C:\ is ROOT/c/). Empty: a fresh temporary folder that
  // the machine removes when it ends.
  std::filesystem::path root;
  // Where LoadLibrary finds modules. Empty: the folder of the running program.
  std::filesystem::path moduleDir;
  // The program's module name (its first task's) and the DOS folder in which the module
  // folder appears.
  std::string programName = "PROGRAM";
  std::string programDir = "C:\\KNSUITE";
  // The TEMP setting: the DOS folder of temporary files, made at start.
  std::string tempDir = "C:\\TEMP";
  // The host runs on the steady clock; tests on a virtual clock they advance themselves.
  bool realClock = false;
  // On the real clock, how long the message loops wait for timers alone once the input script
  // has run out before they end as at the script's end; 0: as long as a timer is pending.
  DWORD timerWaitLimitMs = 0;
  BYTE winMajor = 3;
  BYTE winMinor = 10;
  BYTE dosMajor = 5;
  BYTE dosMinor = 0;
  DWORD winFlags = 0x0001 | 0x0020 | 0x0004 | 0x0400;  // WF_PMODE|WF_ENHANCED|WF_CPU386|WF_80x87
  INT screenWidth = 1024;
  INT screenHeight = 768;
  INT screenBitsPerPixel = 24;  // 24, or 8 with the system palette
  INT screenDpi = 96;
  bool hostFonts = false;  // installed fonts through FreeType; else the built-in test font
  // The global heap's size, as GlobalCompact reports the free space from it (allocations are
  // not held to it).
  DWORD globalHeapBytes = 0x01000000;
  // The network: whether a network driver is installed, and the name of the user logged on
  // to it (empty: nobody is).
  bool network = false;
  std::string networkUser;
};

// Per-family state hangs off the machine; a family derives its state from this, and the
// machine destroys the states in the reverse order of their creation.
struct MachineState {
  virtual ~MachineState() = default;
  // A task ends: the family lets go of what the task owned.
  virtual void OnTaskEnded(HTASK) {}
};

struct ExportTable;

// A WinExec call as the machine saw it.
struct ExecRecord {
  std::string cmdLine;
  UINT nCmdShow = 0;
};

// A sound as the machine would have played it: nothing reaches an audio device, the machine
// only records what was asked for and when.
struct SoundRecord {
  enum class Source { Beep, PlaySound, Mci };
  Source source = Source::Beep;
  UINT alert = 0;      // the MessageBeep type, or the sndPlaySound options
  std::string name;    // what the caller named (a [sounds] entry or a file); empty for a beep
  std::string file;    // the DOS path of the wave file played; empty for the speaker
  DWORD tick = 0;      // when it started, on the machine's clock
  DWORD lengthMs = 0;  // how long it plays (once, for a looping sound)
};

// A LoadLibrary call as the machine saw it: the name asked for and the handle it answered
// (below 32 for a failure), so that a test can count how often a module was looked for.
struct LoadRecord {
  std::string name;
  HINSTANCE result = 0;
};

struct Task {
  HTASK hTask = 0;
  HINSTANCE hInstance = 0;
  std::string moduleName;
};

class Machine {
 public:
  explicit Machine(MachineConfig config = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The machine the API functions work on, or null when none is alive.
  static Machine* Current();

  const MachineConfig& Config() const { return config_; }
  const std::filesystem::path& Root() const { return config_.root; }

  // Milliseconds since the machine started, from the steady or the virtual clock.
  DWORD Ticks() const;
  // Moves the virtual clock forward; the real clock ignores it. Work scheduled on the way
  // runs at its own tick, in the order of the ticks.
  void Advance(DWORD milliseconds);

  // Work due at a tick of the clock (the end of a sound, say): it runs once, as the virtual
  // clock passes its tick, or when RunDue finds it due (the message functions call it, so that
  // it runs on the real clock too). The id cancels it; 0 is never an id.
  int Schedule(DWORD tick, std::function<void()> work);
  void Unschedule(int id);
  void RunDue();

  // Tasks. The machine starts with one task, the program's; a cross-task call switches the
  // current task for its duration. The utility library follows: each task is started there
  // when it starts and ended there when it ends, and its task data is the current task's.
  HTASK StartTask(const std::string& moduleName);
  void EndTask(HTASK hTask);
  HTASK CurrentTask() const { return currentTask_; }
  void SwitchTask(HTASK hTask);
  const Task* FindTask(HTASK hTask) const;
  const std::vector<Task>& Tasks() const { return tasks_; }

  // Modules found by LoadLibrary before the module folder: fakes registered by the host or a
  // test under a stem (letter case ignored). The table must outlive the machine's use of it.
  void RegisterModule(const std::string& stem, const ExportTable* exports);
  const ExportTable* RegisteredModule(const std::string& stem) const;

  // LoadLibrary calls, in order, those of modules already loaded and of imports too.
  const std::vector<LoadRecord>& LoadLog() const { return loadLog_; }
  void RecordLoad(LoadRecord record) { loadLog_.push_back(std::move(record)); }

  // WinExec calls, and the answer they get.
  const std::vector<ExecRecord>& ExecLog() const { return execLog_; }
  void RecordExec(ExecRecord record) { execLog_.push_back(std::move(record)); }
  UINT ExecResult() const { return execResult_; }
  void SetExecResult(UINT result) { execResult_ = result; }

  // Sounds asked for (MessageBeep, sndPlaySound, MCI), in order.
  const std::vector<SoundRecord>& SoundLog() const { return soundLog_; }
  void RecordSound(SoundRecord record) { soundLog_.push_back(std::move(record)); }

  // What FatalAppExit calls instead of ending the process.
  using FatalExitHandler = std::function<void(const char* message)>;
  void SetFatalExitHandler(FatalExitHandler handler) { fatalExit_ = std::move(handler); }
  const FatalExitHandler& FatalExit() const { return fatalExit_; }

  // The state of one API family, made on first use.
  template <class T>
  T& State() {
    // Asked for on nearly every call: the few families are found by the address of their type
    // first, and by its name only where two libraries hold copies of it.
    const std::type_info& type = typeid(T);
    for (const auto& [known, state] : states_)
      if (known == &type) return static_cast<T&>(*state);
    for (const auto& [known, state] : states_)
      if (*known == type) return static_cast<T&>(*state);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    states_.emplace_back(&type, owned.get());
    stateOrder_.push_back(std::move(owned));
    return ref;
  }

 private:
  MachineConfig config_;
  bool ownsRoot_ = false;
  Machine* previous_ = nullptr;
  uint64_t startNs_ = 0;
  uint64_t virtualMs_ = 0;
  std::vector<Task> tasks_;
  HTASK currentTask_ = 0;
  HTASK nextTask_ = 0x0100;
  std::unique_ptr<GlobalMemoryProvider> memory_;
  GlobalMemoryProvider* previousMemory_ = nullptr;
  std::unique_ptr<FileSystemProvider> files_;
  FileSystemProvider* previousFiles_ = nullptr;
  std::map<std::string, const ExportTable*> registeredModules_;
  std::vector<LoadRecord> loadLog_;
  std::vector<ExecRecord> execLog_;
  UINT execResult_ = 33;
  std::vector<SoundRecord> soundLog_;
  struct Scheduled {
    int id = 0;
    DWORD tick = 0;
    std::function<void()> work;
  };
  std::vector<Scheduled> scheduled_;
  int nextScheduled_ = 1;
  bool Due(DWORD now, size_t* index) const;
  FatalExitHandler fatalExit_;
  std::vector<std::pair<const std::type_info*, MachineState*>> states_;
  std::vector<std::unique_ptr<MachineState>> stateOrder_;
};

}  // namespace win16
