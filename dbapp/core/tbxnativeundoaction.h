// TbxNativeUndoAction: the undo step of switching a query document between native and parsed
// SQL. It keeps the flag and the view id the frame showed; undoing puts them back and keeps
// the document's ones in their place, so that redo is the same step again.
#pragma once

#include <cstdint>

#include "kotlib/undoaction.h"

class TbxQueryDocSh;

class TbxNativeUndoAction : public UndoAction {
 public:
  TbxNativeUndoAction(TbxQueryDocSh& rDocShell, uint16_t nNewViewId, bool bNewNative)
      : pDocShell(&rDocShell), nViewId(nNewViewId), bNative(bNewNative) {}
  ~TbxNativeUndoAction() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  void Undo() override;
  void Redo() override { Undo(); }

  uint16_t GetViewId() const { return nViewId; }
  bool IsNative() const { return bNative; }

 protected:
  // Back to the kept view: the same view shows the document's text anew, another is
  // switched to.
  void ShowKeptView(uint16_t nCurrentViewId);

  TbxQueryDocSh* pDocShell;
  uint16_t nViewId;
  bool bNative;
};
