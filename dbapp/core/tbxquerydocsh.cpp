/*
 * Holds the text of one query while it is edited: native text is kept as written, parsed text as
 * the connection renders its tree. Init binds the query object and loads its text. Edits in the
 * view reach aStatement through UpdateFromView, and Save writes aStatement to the query object and
 * broadcasts the change. Undo steps carry the state before a change, and adding one marks the
 * document modified. Slot requests and hints from outside come in through ExecuteSlot and Notify.
 */
#include "core/tbxquerydocsh.h"

#include <new>

#include "app/application.h"
#include "core/tbxbusyscope.h"
#include "core/tbxerrorrecord.h"
#include "core/tbxhint.h"
#include "core/tbxmodule.h"
#include "core/tbxquerybox.h"
#include "core/tbxqueryobject.h"
#include "core/tbxqueryviewaccess.h"
#include "core/tbxresid.h"
#include "core/tbxsqliterator.h"
#include "core/tbxstatementundoaction.h"
#include "core/tbxtext.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/whichiterator.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/request.h"
#include "tavfrm/stringhint.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"
#include "tbelib.h"

namespace {

// Only the address counts: it is the type identity that StaticType returns.
const char cQueryDocSh = 0;

constexpr uint16_t kTitleText = 15638;
constexpr uint16_t kBoxStoreChanges = 15615;
// The framework's hint that a new object was stored: "database;name".
constexpr uint16_t kHintStored = 5002;

void Invalidate(uint16_t nSlot) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().Invalidate(nSlot);
}

void BroadcastOnApplication(const Hint& rHint) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get()) pApp->Broadcast(rHint);
}

// A new query: the design view adds its tables once the framework has made the document.
int32_t RequestTables(TbxContentDocSh& rDocument) {
  // The frame's own dispatcher is preferred; the application's serves while the document has no
  // frame, and with neither the request is dropped.
  ViewFrame* pFrame = rDocument.GetFirstFrame();
  FrameworkApplication* pApp = FrameworkApplication::Get();
  Dispatcher* pDispatcher = pFrame ? &pFrame->GetDispatcher()
                                   : (pApp ? &pApp->GetDispatcher() : nullptr);
  if (pDispatcher) (void)pDispatcher->Execute(TBX_SLOT_ADD_TABLES, CALLMODE_LATER);
  return 0;
}

}  // namespace

// The iterator may be null when memory runs out, so each use of pIterator tests it first.
TbxQueryDocSh::TbxQueryDocSh(uint16_t nMode)
    : TbxContentDocSh(nMode, TBX_INTERFACE_QUERY_DOCUMENT, kTitleText, &TbxQueryDocSh::Factory), pIterator(new (std::nothrow) TbxSqlIterator) {}

TbxQueryDocSh::~TbxQueryDocSh() {
  DropTree();
  if (pQuery) pQuery->Release();
}

TypeId TbxQueryDocSh::StaticType() { return &cQueryDocSh; }

bool TbxQueryDocSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxContentDocSh::IsA(aType);
}

// Gives the address of the module's field, not its content, so a factory written into the field
// later is still found. Null without a module.
DocumentFactory** TbxQueryDocSh::Factory() {
  TbxModule* pModule = TbxModule::Get();
  return pModule ? &pModule->pQueryFactory : nullptr;
}

TbxQueryViewAccess* TbxQueryDocSh::ViewAccess() {
  TbxModule* pModule = TbxModule::Get();
  return pModule ? pModule->GetQueryViewAccess() : nullptr;
}

// Binds the document to the offered query object; a repeated call changes nothing. The first text
// is set without an undo step, so the document starts unmodified with an empty history.
bool TbxQueryDocSh::Init() {
  if (pQuery) return true;
  TbxDataObject* pObject = BindOffered(TbxQueryObject::StaticType());
  if (!pObject) return false;
  pQuery = static_cast<TbxQueryObject*>(pObject);
  Retitle(pQuery->GetName());
  SetUndoManager(&aUndoManager);
  SetModified(false);
  (void)SetStatement(pQuery->GetSql(), pQuery->IsNative(), false);
  if (pQuery->IsNew()) PostEvent(&RequestTables);
  return true;
}

TbeConnection* TbxQueryDocSh::GetConnection() const {
  return pDatabase ? pDatabase->GetConnection() : nullptr;
}

void TbxQueryDocSh::DropTree() {
  // The analysis points into the tree: it goes first.
  if (pIterator) pIterator->SetConnection(nullptr);
  pParseTree.reset();
}

// Takes over a text and its mode. If parsing fails it returns before bNative is touched, so text,
// tree and flag all stay as they were.
bool TbxQueryDocSh::SetStatement(const String& rText, bool bNewNative, bool bWithUndo) {
  // The old state is copied before ParseStatement overwrites aStatement; the undo step and the
  // comparison below need it.
  const String aOldText = aStatement;
  const bool bOldNative = bNative;
  const uint16_t nOldView = GetCurrentViewId();
  if (bNewNative) {
    // Native text has no tree, so the one of the former statement must go.
    DropTree();
    aStatement = rText;
  } else if (!ParseStatement(rText)) {
    return false;
  }
  bNative = bNewNative;
  // Compared in the engine's form: the same statement written otherwise is no step.
  const bool bChanged = aStatement != aOldText || bNative != bOldNative;
  if (bWithUndo && bChanged) RecordStatementStep(aOldText, bOldNative, nOldView);
  Invalidate(TBX_SLOT_QUERY_CHANGED);
  return true;
}

// Turning native on only drops the tree. Turning it off parses the present text again, which can
// also rewrite aStatement in the connection's form.
void TbxQueryDocSh::SetNative(bool bFlag) {
  if (bFlag == bNative) return;
  DropTree();
  bNative = bFlag;
  if (!bNative && !ParseStatement(aStatement)) return;
  Invalidate(TBX_SLOT_QUERY_CHANGED);
}

void TbxQueryDocSh::ToggleNative() {
  // The step is made before the flag flips, so it captures the mode and view to return to.
  AddStep(std::unique_ptr<UndoAction>(
      new (std::nothrow) TbxNativeUndoAction(*this, GetCurrentViewId(), bNative)));
  SetNative(!bNative);
}

// Replaces text and tree together, and only once the new text has parsed; a syntax error is shown
// and leaves both alone. An empty text is valid and clears them. Without a connection nothing can
// be parsed or rendered, so the result is false.
bool TbxQueryDocSh::ParseStatement(const String& rText) {
  TbeConnection* pConnection = GetConnection();
  if (!pConnection) return false;
  if (rText.IsEmpty()) {
    aStatement.Erase();
    DropTree();
    return true;
  }
  TbeSqlParser aParser;
  TbeParseNode::Ptr pNew;
  {
    // The inner block ends the busy state before the error is shown below.
    TbxBusyScope aBusy;
    pNew = aParser.Parse(rText);
    if (pNew) {
      DropTree();
      pParseTree = std::move(pNew);
      if (pIterator) {
        // DropTree has just taken the iterator's connection away, so it is set again before the
        // new tree is handed over.
        pIterator->SetConnection(pConnection);
        pIterator->SetTree(pParseTree.get());
      }
      std::string aText;
      // A tree no text can say keeps the text as it was written.
      aStatement = pConnection->RenderNode(*pParseTree, aText) ? TbxOwn(aText) : rText;
      return true;
    }
  }
  if (TbxModule* pModule = TbxModule::Get())
    pModule->ShowDbError(aParser.GetStatus(), TBX_ERRORKIND_SYNTAX);
  return false;
}

// Answers the first frame's view only if the view access recognises it as a query view. A non-null
// result therefore also means that ViewAccess() was not null, which callers rely on when they use
// it untested.
Shell* TbxQueryDocSh::GetQueryView() const {
  TbxQueryViewAccess* pAccess = ViewAccess();
  const ViewFrame* pFrame = GetFirstFrame();
  ViewShell* pView = pFrame ? pFrame->GetViewShell() : nullptr;
  return pAccess && pView && pAccess->IsQueryView(*pView) ? pView : nullptr;
}

void TbxQueryDocSh::ShowInView() {
  if (Shell* pView = GetQueryView()) ViewAccess()->SetStatement(*pView, aStatement);
}

// Reads the view's text, pending edits included, without changing the document; with no query view
// the document's own text stands in.
String TbxQueryDocSh::GetViewStatement() const {
  const Shell* pView = GetQueryView();
  return pView ? ViewAccess()->GetStatement(*pView) : aStatement;
}

// Takes pending edits from the view. No view or no edits counts as success. On a parse failure the
// view keeps its modified mark, so the next call tries the text again.
bool TbxQueryDocSh::UpdateFromView(bool bWithSync) {
  Shell* pView = GetQueryView();
  TbxQueryViewAccess* pAccess = ViewAccess();
  if (!pView || !pAccess->IsModified(*pView)) return true;
  const String aText = pAccess->GetStatement(*pView);
  if (bNative) {
    aStatement = aText;
  } else {
    if (!ParseStatement(aText)) return false;
    // A text view gets the rendered form back, so that it shows the same text the document now
    // holds.
    if (bWithSync && pAccess->IsTextView(*pView)) pAccess->SetStatement(*pView, aStatement);
  }
  pAccess->SetModified(*pView, false);
  return true;
}

void TbxQueryDocSh::InvalidateUndoSlots() {
  Invalidate(TBX_SLOT_UNDO);
  Invalidate(TBX_SLOT_REDO);
  Invalidate(SLOT_SAVE_DOCUMENT);
}

void TbxQueryDocSh::AddStep(std::unique_ptr<UndoAction> pAction) {
  // A step that cannot be kept still leaves the document changed.
  (void)aUndoManager.AddUndoAction(std::move(pAction));
  SetModified(true);
  InvalidateUndoSlots();
}

// The arguments describe the state before the change, since that is what undoing has to restore.
void TbxQueryDocSh::RecordStatementStep(const String& rOldText, bool bOldNative,
                                        uint16_t nOldView) {
  AddStep(std::unique_ptr<UndoAction>(
      new (std::nothrow) TbxStatementUndoAction(*this, nOldView, bOldNative, rOldText)));
}

void TbxQueryDocSh::Execute() {
  (void)UpdateFromView(true);
  if (TbxModule* pModule = TbxModule::Get())
    pModule->OpenSqlStatement(pDatabase, String(), aStatement, bNative);
}

// Stores the statement in the query object. The modified mark falls only after SetDefinition
// succeeds, so a failed save leaves the document modified.
bool TbxQueryDocSh::Save() {
  if (!IsModified()) return true;
  // Without a view the text is stored as the document holds it (a close question after a
  // hint or an undo comes when the views are gone).
  Shell* pView = GetQueryView();
  if (pView && !UpdateFromView(true)) return false;
  if (!pQuery) return false;
  // Read before SetDefinition, because the stored hint below depends on the state before storing.
  const bool bWasNew = pQuery->IsNew();
  if (!pQuery->SetDefinition(aStatement, bNative)) return false;
  SetModified(false);
  if (pView) ViewAccess()->SetModified(*pView, false);
  const String aDatabase = GetDatabaseName();
  const String aQueryName = pQuery->GetName();
  BroadcastOnApplication(TbxQueryChangedHint(aDatabase, aQueryName, aStatement));
  if (bWasNew) BroadcastOnApplication(StringHint(kHintStored, aDatabase + ";" + aQueryName));
  return true;
}

// True lets the close go on. Yes closes only if the save succeeds, No drops the changes, and any
// other answer keeps the document open. Without UI nothing is asked.
bool TbxQueryDocSh::PrepareClose(bool bUI) {
  // The view's close has already handed its text over, so the document knows its changes.
  if (!bUI || !pQuery || !IsModified()) return true;
  ViewFrame* pFrame = ViewFrame::GetFirst(this);
  TbxQueryBox aBox(pFrame ? pFrame->GetWindow() : Application::GetMainWindow(),
                   TbxResId(kBoxStoreChanges), pQuery->GetName());
  switch (aBox.Execute()) {
    case RET_YES: return Save();
    case RET_NO: return true;
    default: return false;
  }
}

void TbxQueryDocSh::ExecuteSlot(Request& rRequest) {
  switch (rRequest.GetSlot()) {
    case SLOT_SAVE_DOCUMENT: {
      const bool bSaved = Save();
      (void)rRequest.SetReturnValue(BoolItem(SLOT_SAVE_DOCUMENT, bSaved));
      if (bSaved) {
        // Emptying the history makes the saved state the point below which undo cannot go.
        aUndoManager.Clear();
        InvalidateUndoSlots();
      }
      rRequest.Done();
      break;
    }
    case TBX_SLOT_REDO:
    case TBX_SLOT_UNDO:
      (void)(rRequest.GetSlot() == TBX_SLOT_UNDO ? aUndoManager.Undo() : aUndoManager.Redo());
      // Since a save clears the history, having no undo step left means being back at the saved
      // state: after a save, two edits and two undos clear the modified mark, and one redo sets it
      // again.
      SetModified(aUndoManager.HasUndoStep());
      rRequest.Done();
      InvalidateUndoSlots();
      break;
    case TBX_SLOT_RELOAD: {
      if (!pQuery) break;
      // A step is recorded only if the reload would change text or mode, and before they are
      // overwritten.
      if (pQuery->GetSql() != aStatement || pQuery->IsNative() != bNative)
        RecordStatementStep(aStatement, bNative, GetCurrentViewId());
      DropTree();
      if (!pQuery->IsNative() && !GetConnection()) break;
      aStatement = pQuery->GetSql();
      bNative = pQuery->IsNative();
      Invalidate(TBX_SLOT_QUERY_CHANGED);
      Broadcast(TbxStatementHint(aStatement));
      rRequest.Done();
      break;
    }
    default:
      break;
  }
}

// Disables the slots that have nothing to act on: save when unmodified, undo and redo when their
// history is empty.
void TbxQueryDocSh::GetSlotState(ItemSet& rState) {
  WhichIterator aIter(rState);
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    switch (nWhich) {
      case SLOT_SAVE_DOCUMENT:
        if (!IsModified()) rState.DisableItem(nWhich);
        break;
      case TBX_SLOT_REDO:
      case TBX_SLOT_UNDO: {
        const bool bHas =
            nWhich == TBX_SLOT_UNDO ? aUndoManager.HasUndoStep() : aUndoManager.HasRedoStep();
        if (bHas) {
          (void)rState.Put(StringItem(nWhich, String()));
        } else {
          rState.DisableItem(nWhich);
        }
        break;
      }
      case TBX_SLOT_QUERY_NAME: {
        // Database and query name are joined by a tab: Sales and Top give Sales, a tab, Top.
        // Before a query is bound the text ends with the tab.
        String aText = GetDatabaseName();
        aText += '\t';
        if (pQuery) aText += pQuery->GetName();
        (void)rState.Put(StringItem(nWhich, aText));
        break;
      }
      default:
        break;
    }
  }
}

// NotifyDatabase sees the hint first, and true from it ends the handling. What remains must be a
// query hint for this database and this query's name.
void TbxQueryDocSh::Notify(Broadcaster&, const Hint& rHint) {
  if (!pQuery) return;
  if (NotifyDatabase(rHint, pQuery->GetName())) return;
  if (!rHint.IsA(TbxQueryHint::StaticType())) return;
  const auto& rQueryHint = static_cast<const TbxQueryHint&>(rHint);
  if (!IsOwnDatabase(rQueryHint.GetDatabase()) || rQueryHint.GetQuery() != pQuery->GetName())
    return;
  if (rHint.IsA(TbxQueryRemovedHint::StaticType())) {
    DoClose();
  } else if (rHint.IsA(TbxQueryRenamedHint::StaticType())) {
    // The name test above uses the query object's current name, so a rename hint gets here only if
    // it carries that name.
    Retitle(pQuery->GetName());
  } else if (rHint.IsA(TbxQueryChangedHint::StaticType())) {
    const String& rSql = static_cast<const TbxQueryChangedHint&>(rHint).GetSql();
    // The hint from the document's own save carries the text it already holds, so it adds no undo
    // step; a different text becomes a step that can be undone.
    if (rSql != aStatement && SetStatement(rSql, false, true)) {
      Broadcast(TbxStatementHint(aStatement));
      Invalidate(TBX_SLOT_QUERY_CHANGED);
    }
    BroadcastOnApplication(TbxQueryUpdatedHint());
  }
}
