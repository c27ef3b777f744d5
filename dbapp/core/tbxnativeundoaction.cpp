/*
 * Undo swaps the step's flag and view id with the document's, so a second call reverses the first;
 * Redo relies on this.
 */
#include "core/tbxnativeundoaction.h"

#include "core/tbxquerydocsh.h"

namespace {
const char cNativeUndo = 0;
}  // namespace

TbxNativeUndoAction::~TbxNativeUndoAction() = default;

TypeId TbxNativeUndoAction::StaticType() { return &cNativeUndo; }

bool TbxNativeUndoAction::IsA(TypeId aType) const {
  return aType == StaticType() || UndoAction::IsA(aType);
}

void TbxNativeUndoAction::Undo() {
  // Both values are read first, because SetNative and ShowKeptView change what the document would
  // report.
  const bool bNowNative = pDocShell->IsNative();
  const uint16_t nNowView = pDocShell->GetCurrentViewId();
  pDocShell->SetNative(bNative);
  ShowKeptView(nNowView);
  bNative = bNowNative;
  nViewId = nNowView;
}

void TbxNativeUndoAction::ShowKeptView(uint16_t nCurrentViewId) {
  if (nCurrentViewId == nViewId) {
    pDocShell->ShowInView();
  } else {
    (void)pDocShell->SwitchView(nViewId);
  }
}
