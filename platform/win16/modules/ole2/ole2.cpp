// The module "OLE2": version, initialisation, media and the registry of drop targets. Its
// drag loop is in dragdrop.cpp.
#include <algorithm>
#include <type_traits>

#include "modules/ole2/olestate.h"

namespace win16 {

namespace compobj {
// Declared here so that RegisterModules can hand it to the machine beside the table of OLE2.
extern const ExportTable kTable;
}

namespace ole {

// Forgets the task's whole initialisation count, however many calls made it, along with its drop
// targets.
void OleState::OnTaskEnded(HTASK task) {
  initialized.erase(task);
  // The task's objects went with it; nothing may call them any more.
  std::erase_if(targets, [task](const DropTargetEntry& e) { return e.task == task; });
}

// OleInitialize makes the entry and OleUninitialize erases it at zero, so a task with no entry
// counts as not initialised.
bool OleState::Initialized(HTASK task) const {
  auto it = initialized.find(task);
  return it != initialized.end() && it->second > 0;
}

// Entries outlive their windows, so the IsWindow test hides those of windows that are gone. The
// answer points into the vector and holds only until the targets change; the drag loop copies the
// entry for that reason.
const DropTargetEntry* OleState::Target(HWND hwnd) const {
  if (hwnd == 0 || !IsWindow(hwnd)) return nullptr;
  for (const DropTargetEntry& e : targets)
    if (e.hwnd == hwnd) return &e;
  return nullptr;
}

// Callers must test for null, as there may be no current machine.
OleState* State() {
  Machine* m = Machine::Current();
  return m == nullptr ? nullptr : &m->State<OleState>();
}

// The task to return to is read before the switch. It is read through machine_, which must
// therefore stay declared ahead of previous_.
TaskScope::TaskScope(HTASK task)
    : machine_(Machine::Current()), previous_(machine_ ? machine_->CurrentTask() : 0) {
  if (machine_ != nullptr && task != 0) machine_->SwitchTask(task);
}

// The earlier task may have ended while the scope ran; then there is nothing to return to and the
// current task stays.
TaskScope::~TaskScope() {
  if (machine_ != nullptr && machine_->FindTask(previous_) != nullptr)
    machine_->SwitchTask(previous_);
}

namespace {

DWORD OleBuildVersion() {
  OleState* s = State();
  return s != nullptr ? s->buildVersion : 0;
}

// The first call of a task answers S_OK and later ones S_FALSE, which is a success too and needs
// its own OleUninitialize.
HRESULT OleInitialize(IMalloc*) {
  OleState* s = State();
  if (s == nullptr) return E_UNEXPECTED;
  // A failure set by FailNextInitialize is used up by one call and leaves the count as it was, so
  // the next call can succeed.
  if (s->failInitialize != S_OK) {
    HRESULT failure = s->failInitialize;
    s->failInitialize = S_OK;
    return failure;
  }
  int& count = s->initialized[s->machine.CurrentTask()];
  return count++ == 0 ? S_OK : S_FALSE;
}

// Undoes one OleInitialize: after two of them the first call leaves 1 and the second erases the
// entry. A call too many finds no entry and does nothing.
void OleUninitialize() {
  OleState* s = State();
  if (s == nullptr) return;
  auto it = s->initialized.find(s->machine.CurrentTask());
  if (it != s->initialized.end() && --it->second <= 0) s->initialized.erase(it);
}

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (medium == nullptr) return;
  if (medium->pUnkForRelease != nullptr) {
    // The object that gave the medium keeps its data; it is only let go.
    IUnknown* owner = medium->pUnkForRelease;
    // Cleared before Release, which may run the owner's code, so that the medium no longer names
    // an object that may be gone.
    medium->pUnkForRelease = nullptr;
    owner->Release();
  } else {
    switch (medium->tymed) {
      case TYMED_HGLOBAL: GlobalFree(medium->hGlobal); break;
      case TYMED_GDI: DeleteObject(medium->hBitmap); break;
      case TYMED_MFPICT: {
        // The METAFILEPICT block and the metafile it names.
        HGLOBAL pict = medium->hMetaFilePict;
        // The metafile handle is copied out while the block is locked, since the block is freed
        // below. A block smaller than a METAFILEPICT is not read for a handle, only freed.
        if (const auto* p = static_cast<const METAFILEPICT*>(GlobalLock(pict))) {
          HMETAFILE mf = GlobalSize(pict) >= sizeof(METAFILEPICT) ? p->hMF : HMETAFILE{0};
          GlobalUnlock(pict);
          if (mf != 0) DeleteMetaFile(mf);
        }
        GlobalFree(pict);
        break;
      }
      case TYMED_ISTREAM:
        if (medium->pstm != nullptr) medium->pstm->Release();
        break;
      case TYMED_ISTORAGE:
        if (medium->pstg != nullptr) medium->pstg->Release();
        break;
      default: break;  // TYMED_FILE names belong to whoever made them: no task allocator here
    }
  }
  // A second call on the same medium then finds TYMED_NULL and no owner, and frees nothing twice.
  medium->tymed = TYMED_NULL;
  medium->lpszFileName = nullptr;
}

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
  OleState* s = State();
  if (s == nullptr) return E_UNEXPECTED;
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  if (target == nullptr) return E_INVALIDARG;
  HTASK task = s->machine.CurrentTask();
  if (!s->Initialized(task)) return E_OUTOFMEMORY;
  if (s->Target(hwnd) != nullptr) return DRAGDROP_E_ALREADYREGISTERED;
  // An entry left by a window of the same handle that is gone makes way.
  std::erase_if(s->targets, [hwnd](const DropTargetEntry& e) { return e.hwnd == hwnd; });
  // This reference belongs to the entry until RevokeDragDrop gives it back. The task is kept
  // beside it because the drag loop calls the target in the task that registered it.
  target->AddRef();
  s->targets.push_back(DropTargetEntry{hwnd, target, task});
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  OleState* s = State();
  if (s == nullptr) return E_UNEXPECTED;
  // Searches the entries directly and not through Target, which would hide the entry of a
  // destroyed window; its target can still be let go here.
  auto it = std::find_if(s->targets.begin(), s->targets.end(),
                         [hwnd](const DropTargetEntry& e) { return e.hwnd == hwnd; });
  if (it == s->targets.end())
    return IsWindow(hwnd) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
  IDropTarget* target = it->target;
  // The entry goes first: Release may run code that changes the targets, which would leave the
  // iterator invalid.
  s->targets.erase(it);
  target->Release();
  return S_OK;
}

// The ordinals are the module's own; programs bind these by name.
const ModuleExport kExports[] = {
    {"OLEBUILDVERSION", 1, ExportAddress(&OleBuildVersion)},
    {"OLEINITIALIZE", 2, ExportAddress(&OleInitialize)},
    {"OLEUNINITIALIZE", 3, ExportAddress(&OleUninitialize)},
    {"RELEASESTGMEDIUM", 4, ExportAddress(&ReleaseStgMedium)},
    {"DODRAGDROP", 5, ExportAddress(&ole::DoDragDrop)},
    {"REGISTERDRAGDROP", 6, ExportAddress(&RegisterDragDrop)},
    {"REVOKEDRAGDROP", 7, ExportAddress(&RevokeDragDrop)},
};
const LPCSTR kImports[] = {"COMPOBJ"};
const ExportTable kTable{kExports, kImports};

// The entry points keep the types a program binds them with.
static_assert(std::is_same_v<decltype(&OleBuildVersion), LPFNOLEBUILDVERSION>);
static_assert(std::is_same_v<decltype(&OleInitialize), LPFNOLEINITIALIZE>);
static_assert(std::is_same_v<decltype(&OleUninitialize), LPFNOLEUNINITIALIZE>);
static_assert(std::is_same_v<decltype(&ReleaseStgMedium), LPFNRELEASESTGMEDIUM>);
static_assert(std::is_same_v<decltype(&ole::DoDragDrop), LPFNDODRAGDROP>);
static_assert(std::is_same_v<decltype(&RegisterDragDrop), LPFNREGISTERDRAGDROP>);
static_assert(std::is_same_v<decltype(&RevokeDragDrop), LPFNREVOKEDRAGDROP>);

}  // namespace

}  // namespace ole

namespace ole2 {

void RegisterModules(Machine& machine) {
  machine.RegisterModule("OLE2", &ole::kTable);
  machine.RegisterModule("COMPOBJ", &compobj::kTable);
}

void SetBuildVersion(DWORD version) {
  if (ole::OleState* s = ole::State()) s->buildVersion = version;
}

// Holds for one OleInitialize only; a later call replaces a failure not yet used, and S_OK takes
// it back.
void FailNextInitialize(HRESULT result) {
  if (ole::OleState* s = ole::State()) s->failInitialize = result;
}

int InitializeCount(HTASK task) {
  ole::OleState* s = ole::State();
  if (s == nullptr) return 0;
  auto it = s->initialized.find(task);
  return it == s->initialized.end() ? 0 : it->second;
}

// The pointer is borrowed: no reference is added for the caller.
IDropTarget* RegisteredTarget(HWND hwnd) {
  ole::OleState* s = ole::State();
  const ole::DropTargetEntry* e = s != nullptr ? s->Target(hwnd) : nullptr;
  return e != nullptr ? e->target : nullptr;
}

// Refers to the live log, which grows with each step of a drag and runs on from one drag to the
// next until ClearDragLog. The static empty vector gives the reference something to name when
// there is no machine.
const std::vector<DragStep>& DragLog() {
  static const std::vector<DragStep> none;
  ole::OleState* s = ole::State();
  return s != nullptr ? s->log : none;
}

void ClearDragLog() {
  if (ole::OleState* s = ole::State()) s->log.clear();
}

// Changes only when a source answers GiveFeedback with DRAGDROP_S_USEDEFAULTCURSORS, so it may
// date from an earlier drag.
DragCursor LastDefaultCursor() {
  ole::OleState* s = ole::State();
  return s != nullptr ? s->cursor : DragCursor::None;
}

}  // namespace ole2

}  // namespace win16
