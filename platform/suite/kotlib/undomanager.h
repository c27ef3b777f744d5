// UndoManager: the steps done that can be undone, and those undone that can be redone, at most
// its depth of them: adding one more lets the oldest fall out, and adding a step after an undo
// drops the steps that could have been redone. A step that adds another while it is being
// undone or redone (an editor reacting to its own change) adds nothing, and neither undoes,
// redoes nor clears: the lists stay as the step found them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kotlib/undoaction.h"

class UndoManager {
 public:
  explicit UndoManager(uint16_t nNewDepth) : nDepth(nNewDepth) {}
  UndoManager(const UndoManager&) = delete;
  UndoManager& operator=(const UndoManager&) = delete;
  ~UndoManager();

  uint16_t GetDepth() const { return nDepth; }

  // The manager owns the step from here; false (and the step is deleted) when it is null, the
  // depth is 0, or a step is being undone or redone.
  bool AddUndoAction(std::unique_ptr<UndoAction> pAction);
  // One step back or forward; false when there is none.
  bool Undo();
  bool Redo();
  void Clear();

  uint16_t GetUndoActionCount() const { return static_cast<uint16_t>(nDone); }
  uint16_t GetRedoActionCount() const { return static_cast<uint16_t>(aActions.size() - nDone); }
  bool HasUndoStep() const { return nDone > 0; }
  bool HasRedoStep() const { return nDone < aActions.size(); }
  // The step that Undo (Redo) would take; null when none.
  UndoAction* GetUndoAction() const { return HasUndoStep() ? aActions[nDone - 1].get() : nullptr; }
  UndoAction* GetRedoAction() const { return HasRedoStep() ? aActions[nDone].get() : nullptr; }

 private:
  std::vector<std::unique_ptr<UndoAction>> aActions;  // oldest first
  size_t nDone = 0;                                   // the first nDone are done, the rest undone
  uint16_t nDepth;
  bool bInStep = false;
};
