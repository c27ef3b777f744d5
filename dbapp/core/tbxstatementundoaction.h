// TbxStatementUndoAction: the undo step of a new SQL text of a query document: the native
// step's flag and view id, and the text. Undoing puts the kept text, flag and view back and
// keeps what the view showed in their place, so that redo is the same step again.
#pragma once

#include <cstdint>

#include "core/tbxnativeundoaction.h"
#include "kutils/string.h"

class TbxStatementUndoAction final : public TbxNativeUndoAction {
 public:
  TbxStatementUndoAction(TbxQueryDocSh& rDocShell, uint16_t nNewViewId, bool bNewNative,
                         const String& rStatement)
      : TbxNativeUndoAction(rDocShell, nNewViewId, bNewNative), aStatement(rStatement) {}
  ~TbxStatementUndoAction() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  void Undo() override;
  void Redo() override { Undo(); }

  const String& GetStatement() const { return aStatement; }

 private:
  String aStatement;
};
