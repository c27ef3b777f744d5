/*
 * Implements the undo step's type test and its way back to the owner; Undo and Redo make the
 * identical call, so the arguments carry no direction.
 */
#include "views/grid/designundoaction.h"

#include "views/grid/slothandler.h"

namespace {

// Only the address matters: it serves as the class's type id.
const char cDesignUndoAction = 0;

}  // namespace

DesignUndoAction::~DesignUndoAction() = default;

TypeId DesignUndoAction::StaticType() { return &cDesignUndoAction; }

bool DesignUndoAction::IsA(TypeId aType) const {
  return aType == StaticType() || UndoAction::IsA(aType);
}

void DesignUndoAction::Undo() { pOwner->ApplyUndoStep(*this, nArgument, nShort); }
void DesignUndoAction::Redo() { pOwner->ApplyUndoStep(*this, nArgument, nShort); }
