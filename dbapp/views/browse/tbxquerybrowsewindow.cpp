/*
 * Runs the browse window of a query: slots that rewrite the statement go through the base, and a
 * changed text of a stored query is marked in bChanged and broadcast by the application. Notify
 * hears the same broadcaster: an updated hint clears the mark, a changed hint with another text
 * reloads the grid. A mark still set at the frame's close test leads to the store question.
 * GetStoredQuery decides on all this, so a window over a free statement neither listens, announces
 * nor asks.
 */
#include "views/browse/tbxquerybrowsewindow.h"

#include "app/messagedialog.h"
#include "core/tbxhint.h"
#include "core/tbxquerybox.h"
#include "core/tbxqueryobject.h"
#include "core/tbxresid.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtext.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/urlopener.h"
#include "tbeengine.h"

namespace {

// The address serves as the type id; the value is not read.
const char cQueryBrowseWindow = 0;

Bindings& AppBindings() { return FrameworkApplication::Get()->GetBindings(); }

}  // namespace

TbxQueryBrowseWindow::TbxQueryBrowseWindow(Window* pNewParent, FrameLinkOwner* pNewOwner,
                                           TbxStatementObject* pStatement)
    : TbxBrowseWindow(pNewParent, pNewOwner, pStatement, TBXBROWSE_TOOLBOX_QUERY),
      aStatusItem(AppBindings()) {
  Init();
}

TbxQueryBrowseWindow::TbxQueryBrowseWindow(Window* pNewParent, TbxStatementObject* pStatement)
    : TbxBrowseWindow(pNewParent, pStatement), aStatusItem(AppBindings()) {
  Init();
}

void TbxQueryBrowseWindow::Init() {
  if (GetStoredQuery())
    if (FrameworkApplication* pApp = FrameworkApplication::Get())
      (void)StartListening(*pApp);
  // The same two ids stand in IsOwnStateId and GetState; a further slot of this window belongs in
  // all three.
  for (uint16_t nId : {TBXBROWSE_SLOT_DESIGN, TBXBROWSE_SLOT_SQL}) StateIds().push_back(nId);
}

// The close question was asked by the frame's close test, where Cancel still keeps the window.
TbxQueryBrowseWindow::~TbxQueryBrowseWindow() {
  // Listening ends first, while the window is still whole: Notify reads the statement and may
  // reload the grid.
  EndListeningAll();
  aStatusItem.Unbind();
}

TypeId TbxQueryBrowseWindow::StaticType() { return &cQueryBrowseWindow; }
bool TbxQueryBrowseWindow::IsTypeOf(TypeId aType) {
  return aType == StaticType() || DocumentBrowseControl::IsTypeOf(aType);
}
TypeId TbxQueryBrowseWindow::Type() const { return StaticType(); }
bool TbxQueryBrowseWindow::IsA(TypeId aType) const { return IsTypeOf(aType); }

TbxQueryObject* TbxQueryBrowseWindow::GetStoredQuery() const {
  TbxStatementObject* pStatement = GetStatementObject();
  TbxDbObject* pOwnerObject = pStatement ? pStatement->GetOwner() : nullptr;
  if (!pOwnerObject || !pOwnerObject->IsA(TbxQueryObject::StaticType())) return nullptr;
  // A query without a name counts as not stored, since hints are matched and the store question is
  // put by name.
  return pOwnerObject->GetName().IsEmpty() ? nullptr : static_cast<TbxQueryObject*>(pOwnerObject);
}

// The engine's name of the database, as the query documents compare it.
String TbxQueryBrowseWindow::GetDatabaseName() const {
  TbxStatementObject* pStatement = GetStatementObject();
  TbeDatabase* pDatabase = pStatement ? pStatement->GetDatabase() : nullptr;
  return pDatabase ? TbxOwn(pDatabase->GetName()) : String();
}

void TbxQueryBrowseWindow::AnnounceChange() {
  TbxQueryObject* pQuery = GetStoredQuery();
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pQuery || !pApp) return;
  // Set before the broadcast: a document that takes the text over answers with TbxQueryUpdatedHint
  // while Broadcast still runs, and Notify then clears the mark. Set afterwards, the mark would
  // stay and closing would ask needlessly.
  bChanged = 1;
  pApp->Broadcast(
      TbxQueryChangedHint(GetDatabaseName(), pQuery->GetName(), GetStatementObject()->GetStatement()));
}

void TbxQueryBrowseWindow::OpenInDocument(uint16_t nViewId) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  Dispatcher& rDispatcher = pApp->GetDispatcher();
  // CALLMODE_LATER lets the running Execute return before the document handles the slot.
  if (bInDocument) {
    (void)rDispatcher.Execute(TBXBROWSE_SLOT_SQL, CALLMODE_LATER, {});
    return;
  }
  FrameLinkOwner* pLinked = GetLinkOwner();
  // Without a link owner the URL is empty. The items are locals passed by address, and
  // CALLMODE_NOW runs the slot while they live.
  const StringItem aUrl(ITEM_URL, pLinked ? pLinked->GetUrl() : String());
  const BoolItem aReuse(ITEM_REUSE, true);
  const StringItem aTarget(ITEM_TARGET, String("_document"));
  // The slot numbers double as view ids: 12228 for the design, 12229 for the SQL view.
  const UInt16Item aView(ITEM_VIEW_ID, nViewId);
  (void)rDispatcher.Execute(SLOT_OPEN_VIEW, CALLMODE_NOW | CALLMODE_KEYBOARD,
                            {&aUrl, &aReuse, &aTarget, &aView});
}

void TbxQueryBrowseWindow::Execute(uint16_t nSlot, Request* pRequest) {
  TbxStatementObject* pStatement = GetStatementObject();
  // Copied before the base runs, to tell a rewrite from a slot that changed nothing: after a
  // cancelled filter dialog both texts are equal and no hint goes out.
  const String aBefore = pStatement ? pStatement->GetStatement() : String();
  switch (nSlot) {
    case TBXBROWSE_SLOT_DESIGN:
    case TBXBROWSE_SLOT_SQL:
      // The other slots commit the record in the base, which asks once.
      if (CommitRecord(true)) OpenInDocument(nSlot);
      return;
    case DOCGRID_SLOT_SORTUP:
    case DOCGRID_SLOT_SORTDOWN:
    case DOCGRID_SLOT_AUTOFILTER: {
      String aColumn;
      // Without a current column the slot ends here, before the base commits the record.
      if (!GetCurrentColumnName(aColumn)) return;
      break;
    }
    default: break;
  }
  TbxBrowseWindow::Execute(nSlot, pRequest);
  switch (nSlot) {
    case DOCGRID_SLOT_REMOVE:
    case DOCGRID_SLOT_SORTUP:
    case DOCGRID_SLOT_SORTDOWN:
    case DOCGRID_SLOT_AUTOFILTER:
    case TBXBROWSE_SLOT_ORDER:
    case TBXBROWSE_SLOT_FILTER:
      if (pStatement && pStatement->GetStatement() != aBefore) AnnounceChange();
      break;
    default: break;
  }
}

bool TbxQueryBrowseWindow::GetState(uint16_t nSlot) {
  switch (nSlot) {
    case TBXBROWSE_SLOT_DESIGN: {
      const TbxStatementObject* pStatement = GetStatementObject();
      return !bInDocument && !(pStatement && pStatement->GetKind() == TBX_STATEMENT_NATIVE);
    }
    case TBXBROWSE_SLOT_SQL: return !bInDocument;
    default: return TbxBrowseWindow::GetState(nSlot);
  }
}

bool TbxQueryBrowseWindow::IsOwnStateId(uint16_t nId) const {
  return nId == TBXBROWSE_SLOT_DESIGN || nId == TBXBROWSE_SLOT_SQL ||
         TbxBrowseWindow::IsOwnStateId(nId);
}

void TbxQueryBrowseWindow::Notify(Broadcaster&, const Hint& rHint) {
  if (rHint.IsA(TbxQueryUpdatedHint::StaticType())) {
    bChanged = 0;
    return;
  }
  if (!rHint.IsA(TbxQueryChangedHint::StaticType())) return;
  const auto& rChanged = static_cast<const TbxQueryChangedHint&>(rHint);
  TbxQueryObject* pQuery = GetStoredQuery();
  TbxStatementObject* pStatement = GetStatementObject();
  if (!pQuery || !pStatement || rChanged.GetQuery() != pQuery->GetName() ||
      !rChanged.GetDatabase().EqualsIgnoreCase(GetDatabaseName()))
    return;
  // The window's own announcement comes back with the text it shows.
  if (rChanged.GetSql() == pStatement->GetStatement()) return;
  // The kind is read from the stored query, not from the hint or from the statement's present
  // kind.
  if (pStatement->IsOpen())
    pStatement->SetStatement(rChanged.GetSql(),
                             pQuery->IsNative() ? TBX_STATEMENT_NATIVE : TBX_STATEMENT_SQL);
  Reload();
}

int16_t TbxQueryBrowseWindow::AskStore(const String& rQuery) {
  TbxQueryBox aBox(this, TbxResId(TBXBROWSE_MSG_STORE), rQuery);
  return aBox.Execute();
}

bool TbxQueryBrowseWindow::PrepareClose() {
  TbxQueryObject* pQuery = GetStoredQuery();
  TbxStatementObject* pStatement = GetStatementObject();
  if (!pQuery || !pStatement || !bChanged) return true;
  // Only a successful store clears the mark here: a failed one keeps the window open, and after No
  // a further close test would ask again.
  switch (AskStore(pQuery->GetName())) {
    case RET_YES:
      if (!pQuery->SetDefinition(pStatement->GetStatement(),
                                 pStatement->GetKind() == TBX_STATEMENT_NATIVE))
        return false;
      bChanged = 0;
      return true;
    case RET_CANCEL: return false;
    default: return true;
  }
}

// Embedded, the window has no tool box of its own and passes the close test without the question.
bool TbxQueryBrowseWindow::QueryCloseFrame() { return !GetOwnToolBox() || PrepareClose(); }
