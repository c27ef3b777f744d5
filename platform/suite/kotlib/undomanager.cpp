/*
 * Keeps all steps in one list with a border at nDone: Undo and Redo run the step beside the border
 * and then move it, deleting nothing.
 */
#include "kotlib/undomanager.h"

#include <utility>

UndoManager::~UndoManager() = default;

bool UndoManager::AddUndoAction(std::unique_ptr<UndoAction> pAction) {
  if (!pAction || nDepth == 0 || bInStep) return false;
  // nDone is never above the size, so this only shrinks the list.
  aActions.resize(nDone);  // the redo steps go
  if (aActions.size() >= nDepth) aActions.erase(aActions.begin());
  aActions.push_back(std::move(pAction));
  nDone = aActions.size();
  return true;
}

bool UndoManager::Undo() {
  if (!HasUndoStep() || bInStep) return false;
  // Set around the call so that nested calls are refused.
  bInStep = true;
  aActions[nDone - 1]->Undo();
  bInStep = false;
  --nDone;
  return true;
}

bool UndoManager::Redo() {
  if (!HasRedoStep() || bInStep) return false;
  bInStep = true;
  aActions[nDone]->Redo();
  bInStep = false;
  ++nDone;
  return true;
}

void UndoManager::Clear() {
  if (bInStep) return;
  aActions.clear();
  nDone = 0;
}
