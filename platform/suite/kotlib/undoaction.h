// UndoAction: one step that the undo manager can take back (Undo) and do again (Redo). Kinds
// of steps derive from it and take part in the type test.
#pragma once

#include "foundation/typedobject.h"

class UndoAction : public TypedObject {
 public:
  UndoAction() = default;
  UndoAction(const UndoAction&) = delete;
  UndoAction& operator=(const UndoAction&) = delete;
  ~UndoAction() override;

  virtual void Undo() = 0;
  virtual void Redo() = 0;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};
