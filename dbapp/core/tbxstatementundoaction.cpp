/*
 * Undo is an exchange with the document shell: the current state is read first, the kept state is
 * then set, and what was read takes its place in the step.
 */
#include "core/tbxstatementundoaction.h"

#include "core/tbxquerydocsh.h"

namespace {
const char cStatementUndo = 0;
}  // namespace

TbxStatementUndoAction::~TbxStatementUndoAction() = default;

TypeId TbxStatementUndoAction::StaticType() { return &cStatementUndo; }

bool TbxStatementUndoAction::IsA(TypeId aType) const {
  return aType == StaticType() || TbxNativeUndoAction::IsA(aType);
}

void TbxStatementUndoAction::Undo() {
  const String aNowText = pDocShell->GetViewStatement();
  const bool bNowNative = pDocShell->IsNative();
  const uint16_t nNowView = pDocShell->GetCurrentViewId();
  // The kept text was accepted once: it is accepted again.
  (void)pDocShell->SetStatement(aStatement, bNative, false);
  ShowKeptView(nNowView);
  // The members are overwritten last, since SetStatement above still takes the kept text and flag.
  aStatement = aNowText;
  bNative = bNowNative;
  nViewId = nNowView;
}
