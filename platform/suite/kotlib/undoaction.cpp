/*
 * Gives undo steps their type identity, a marker's address, and passes other types to TypedObject.
 */
#include "kotlib/undoaction.h"

namespace {
const char cUndoActionType = 0;
}  // namespace

UndoAction::~UndoAction() = default;

TypeId UndoAction::StaticType() { return &cUndoActionType; }

bool UndoAction::IsA(TypeId aType) const {
  return aType == StaticType() || TypedObject::IsA(aType);
}
