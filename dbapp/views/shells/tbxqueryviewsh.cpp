/*
 * Holds the part of a query view that does not depend on how the statement is displayed. The
 * constructor starts listening to the document; Notify then hands statement hints to the virtual
 * SetStatement and passes other TbxHint kinds to the document. ModifyHdl sets bModified on the
 * first change, and PrepareClose reads it to decide whether the document must take the statement
 * over.
 */
#include "views/shells/tbxqueryviewsh.h"

#include "core/tbxhint.h"
#include "core/tbxquerydocsh.h"
#include "tavfrm/viewframe.h"

namespace {
const char cQueryViewSh = 0;
}  // namespace

TbxQueryViewSh::TbxQueryViewSh(ViewFrame& rOnFrame) : ViewShell(rOnFrame, VIEW_FLAG_WINDOW) {
  EnableDrop();
  if (DocumentShell* pDocument = GetDocument()) (void)StartListening(*pDocument);
}

TbxQueryViewSh::~TbxQueryViewSh() { EndListeningAll(); }

TypeId TbxQueryViewSh::StaticType() { return &cQueryViewSh; }

bool TbxQueryViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || ViewShell::IsA(aType);
}

bool TbxQueryViewSh::InitDocument(uint16_t nOwnInterfaceId) {
  // The interface id is set even when the binding below fails.
  SetInterfaceId(nOwnInterfaceId);
  TbxQueryDocSh* pDocument = GetDocShell();
  return pDocument && pDocument->Init();
}

void TbxQueryViewSh::SetStatement(const String&) {}

String TbxQueryViewSh::GetStatement() { return String(); }

void TbxQueryViewSh::Execute(Request&) {}

void TbxQueryViewSh::GetState(ItemSet&) {}

TbxQueryDocSh* TbxQueryViewSh::GetDocShell() const {
  DocumentShell* pDocument = GetDocument();
  return pDocument && pDocument->IsA(TbxQueryDocSh::StaticType())
             ? static_cast<TbxQueryDocSh*>(pDocument)
             : nullptr;
}

void TbxQueryViewSh::Notify(Broadcaster& rBroadcaster, const Hint& rHint) {
  if (!rHint.IsA(TbxHint::StaticType())) return;
  if (rHint.IsA(TbxStatementHint::StaticType())) {
    SetStatement(static_cast<const TbxStatementHint&>(rHint).GetSql());
    return;
  }
  if (TbxQueryDocSh* pDocument = GetDocShell()) pDocument->Notify(rBroadcaster, rHint);
}

bool TbxQueryViewSh::PrepareClose(bool bUI) {
  TbxQueryDocSh* pDocument = GetDocShell();
  // Without a document nothing could take the statement, so closing is not held up.
  if (!bUI || !bModified || !pDocument) return true;
  return pDocument->UpdateFromTextView();
}

int32_t TbxQueryViewSh::ModifyHdl(void*) {
  if (bModified) return 0;
  // Recorded before the flag is set: ten changes in a row call this method ten times but leave one
  // undo step.
  if (TbxQueryDocSh* pDocument = GetDocShell()) pDocument->RecordStatementUndo();
  bModified = true;
  return 0;
}
