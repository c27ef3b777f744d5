// The state of OLE 2 on one machine: the tasks that initialised it, the drop targets of the
// windows, and what the drag loop did. Internal to the module.
#pragma once

#include <map>
#include <vector>

#include "win16.h"

namespace win16::ole {

struct DropTargetEntry {
  HWND hwnd = 0;
  IDropTarget* target = nullptr;  // held with one reference
  HTASK task = 0;                 // the task that registered it, in which it is called
};

struct OleState : MachineState {
  explicit OleState(Machine& m) : machine(m) {}
  void OnTaskEnded(HTASK task) override;

  Machine& machine;
  DWORD buildVersion = MAKELONG(639, 23);
  HRESULT failInitialize = S_OK;
  std::map<HTASK, int> initialized;
  // Kept until revoked, also past the window's end, since only the registrant may let the
  // target go; a window that is gone takes no drops.
  std::vector<DropTargetEntry> targets;
  std::vector<ole2::DragStep> log;
  ole2::DragCursor cursor = ole2::DragCursor::None;
  bool dragging = false;

  bool Initialized(HTASK task) const;
  // The live target of a window, or null.
  const DropTargetEntry* Target(HWND hwnd) const;
};

// The state of the current machine, or null when none is alive.
OleState* State();

// Runs the rest of a scope in another task (when it is one), and returns to the task before.
class TaskScope {
 public:
  explicit TaskScope(HTASK task);
  ~TaskScope();
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

 private:
  Machine* machine_;
  HTASK previous_;
};

// A data object of one task as another task sees it: every call runs in the task that owns
// the object, as OLE's marshalling would have it. Answers a new object with one reference.
IDataObject* NewTaskDataObject(IDataObject* inner, HTASK owner);

HRESULT DoDragDrop(IDataObject* pDataObj, IDropSource* pDropSource, DWORD dwOKEffects,
                   DWORD* pdwEffect);

}  // namespace win16::ole
