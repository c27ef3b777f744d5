#include "win16/machine.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include "kernel/dosfilesystem.h"
#include "kutils/filesystem.h"
#include "kutils/globalmemory.h"
#include "kutils/taskdata.h"
#include "win16/kernel.h"

namespace win16 {

namespace {

Machine* current = nullptr;

uint64_t SteadyNs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

std::filesystem::path MakeTemporaryRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "win16-root-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The host folder of a DOS folder given as "X:\A\B", for the folders the machine makes.
std::filesystem::path HostFolder(const std::filesystem::path& root, const std::string& dos) {
  if (dos.size() < 2 || dos[1] != ':') return {};
  std::filesystem::path p =
      root / std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(dos[0]))));
  std::string part;
  for (size_t i = 2; i <= dos.size(); ++i) {
    if (i == dos.size() || dos[i] == '\\' || dos[i] == '/') {
      if (!part.empty() && part != "." && part != "..") p /= part;
      part.clear();
    } else {
      part += dos[i];
    }
  }
  return p;
}

// The utility library's global memory on the machine's global heap, so that what the library
// hands out as global memory is a real block of the task (and counted in its census).
class MachineGlobalMemory final : public GlobalMemoryProvider {
 public:
  ::GlobalHandle Alloc(uint16_t nFlags, uint32_t nSize) override {
    return GlobalAlloc(nFlags, nSize);
  }
  void* Lock(::GlobalHandle hMem) override { return GlobalLock(hMem); }
  bool Unlock(::GlobalHandle hMem) override { return GlobalUnlock(hMem) != FALSE; }
  uint32_t Size(::GlobalHandle hMem) override { return GlobalSize(hMem); }
  bool Free(::GlobalHandle hMem) override { return hMem != 0 && GlobalFree(hMem) == 0; }
};

}  // namespace

Machine::Machine(MachineConfig config) : config_(std::move(config)) {
  if (config_.root.empty()) {
    config_.root = MakeTemporaryRoot();
    ownsRoot_ = true;
  }
  std::error_code ec;
  std::filesystem::create_directories(config_.root / "c" / "WINDOWS" / "SYSTEM", ec);
  for (const std::string& folder : {config_.programDir, config_.tempDir})
    if (auto host = HostFolder(config_.root, folder); !host.empty())
      std::filesystem::create_directories(host, ec);
  if (config_.moduleDir.empty()) config_.moduleDir = ProgramFolder();
  startNs_ = SteadyNs();
  previous_ = current;
  current = this;
  memory_ = std::make_unique<MachineGlobalMemory>();
  previousMemory_ = &GetGlobalMemory();
  SetGlobalMemory(memory_.get());
  files_ = MakeDosFileProvider(*this);
  previousFiles_ = &GetFileSystem();
  SetFileSystem(files_.get());
  currentTask_ = StartTask(config_.programName);
  SelectTask(currentTask_);
}

Machine::~Machine() {
  // Scheduled work belongs to the families; none of it runs any more.
  scheduled_.clear();
  // The tasks end in the utility library while the families still live: ending a task there
  // destroys its data, which may hold objects of the families.
  for (const Task& t : tasks_) {
    SelectTask(t.hTask);
    ::EndTask();
  }
  SelectTask(previous_ ? previous_->currentTask_ : 0);
  // The library's files leave with the tasks, before the DOS file system goes.
  if (&GetFileSystem() == files_.get()) SetFileSystem(previousFiles_);
  // Families go first, newest first: a later family may still use an earlier one as it ends.
  while (!stateOrder_.empty()) stateOrder_.pop_back();
  states_.clear();
  if (&GetGlobalMemory() == memory_.get()) SetGlobalMemory(previousMemory_);
  if (current == this) current = previous_;
  if (ownsRoot_) {
    std::error_code ec;
    std::filesystem::remove_all(config_.root, ec);
  }
}

Machine* Machine::Current() { return current; }

DWORD Machine::Ticks() const {
  uint64_t ms = config_.realClock ? (SteadyNs() - startNs_) / 1000000 : virtualMs_;
  return static_cast<DWORD>(ms);  // wraps after 49.7 days, as the real tick count does
}

void Machine::Advance(DWORD milliseconds) {
  if (config_.realClock) return;
  const uint64_t target = virtualMs_ + milliseconds;
  RunDue();
  // Stop at each scheduled tick on the way, so that what it does happens at its own time.
  for (;;) {
    uint64_t next = target;
    for (const Scheduled& s : scheduled_) {
      // Ticks wrap; the distance from now tells what is ahead.
      uint64_t ahead = static_cast<DWORD>(s.tick - static_cast<DWORD>(virtualMs_));
      if (ahead <= 0x7FFFFFFF) next = std::min(next, virtualMs_ + ahead);
    }
    virtualMs_ = next;
    RunDue();
    if (virtualMs_ >= target) return;
  }
}

int Machine::Schedule(DWORD tick, std::function<void()> work) {
  const int id = nextScheduled_++;
  if (nextScheduled_ <= 0) nextScheduled_ = 1;
  scheduled_.push_back(Scheduled{id, tick, std::move(work)});
  return id;
}

void Machine::Unschedule(int id) {
  std::erase_if(scheduled_, [id](const Scheduled& s) { return s.id == id; });
}

bool Machine::Due(DWORD now, size_t* index) const {
  bool found = false;
  for (size_t i = 0; i < scheduled_.size(); ++i) {
    // Due when its tick is not ahead of now; the earliest first, then the first scheduled.
    if (static_cast<DWORD>(now - scheduled_[i].tick) > 0x7FFFFFFF) continue;
    if (!found || static_cast<int32_t>(scheduled_[i].tick - scheduled_[*index].tick) < 0) {
      *index = i;
      found = true;
    }
  }
  return found;
}

void Machine::RunDue() {
  size_t i = 0;
  // One at a time: work may schedule or cancel other work.
  while (Due(Ticks(), &i)) {
    std::function<void()> work = std::move(scheduled_[i].work);
    scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
    work();
  }
}

HTASK Machine::StartTask(const std::string& moduleName) {
  Task task;
  task.hTask = nextTask_;
  task.hInstance = static_cast<HINSTANCE>(nextTask_ + 0x0010);
  task.moduleName = moduleName;
  nextTask_ = static_cast<HTASK>(nextTask_ + 0x0100);
  tasks_.push_back(task);
  SelectTask(task.hTask);
  ::StartTask();
  SelectTask(currentTask_ != 0 ? currentTask_ : task.hTask);
  return task.hTask;
}

void Machine::EndTask(HTASK hTask) {
  if (FindTask(hTask) == nullptr) return;
  SelectTask(hTask);
  ::EndTask();
  // By index: a family may make another family's state while it lets go.
  for (size_t i = 0; i < stateOrder_.size(); ++i) stateOrder_[i]->OnTaskEnded(hTask);
  std::erase_if(tasks_, [hTask](const Task& t) { return t.hTask == hTask; });
  if (currentTask_ == hTask) currentTask_ = tasks_.empty() ? 0 : tasks_.front().hTask;
  SelectTask(currentTask_);
}

void Machine::SwitchTask(HTASK hTask) {
  if (FindTask(hTask) == nullptr) return;
  currentTask_ = hTask;
  SelectTask(hTask);
}

const Task* Machine::FindTask(HTASK hTask) const {
  for (const Task& t : tasks_)
    if (t.hTask == hTask) return &t;
  return nullptr;
}

void Machine::RegisterModule(const std::string& stem, const ExportTable* exports) {
  if (exports == nullptr)
    registeredModules_.erase(Lower(stem));
  else
    registeredModules_[Lower(stem)] = exports;
}

const ExportTable* Machine::RegisteredModule(const std::string& stem) const {
  auto it = registeredModules_.find(Lower(stem));
  return it == registeredModules_.end() ? nullptr : it->second;
}

}  // namespace win16
