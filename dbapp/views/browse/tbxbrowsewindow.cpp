/*
 * Shows a statement's rows in a grid, either alone with its own tool box or inside a document
 * without one, and adds the filter and order dialogs to the grid's slots. A click or a slot call
 * reaches Execute, which commits the current record, runs the dialog, gives the resulting clause
 * to the statement and reloads the grid. Stand-alone windows also enter a shared list, by which
 * the window of a database object can be found, and the destructor undoes each registration.
 */
#include "views/browse/tbxbrowsewindow.h"

#include <algorithm>
#include <new>
#include <vector>

#include "app/application.h"
#include "controls/toolbox.h"
#include "core/tbxresid.h"
#include "core/tbxstatementobject.h"
#include "core/tbxstringlist.h"
#include "kotlib/sharednumberlist.h"
#include "kutils/link.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/toolboxhandling.h"
#include "tbeengine.h"
#include "views/browse/tbxbrowseslotinterceptor.h"
#include "views/dialogs/filtercritdialog.h"
#include "views/dialogs/ordercritdialog.h"

namespace {

// The stand-alone windows, oldest first.
std::vector<TbxBrowseWindow*>& StandAlone() {
  static std::vector<TbxBrowseWindow*> aWindows;
  return aWindows;
}

ToolBox* MakeToolBox(Window* pNewParent, uint16_t nRes) {
  return new (std::nothrow) ToolBox(pNewParent, TbxResId(nRes));
}

ToolBoxHandling* Handling() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? &pApp->GetDesktop().GetToolBoxes() : nullptr;
}

}  // namespace

// The tool box is made before the base class and may be null when memory is short; the window then
// works without it. This constructor alone enters the window in the list of stand-alone windows.
TbxBrowseWindow::TbxBrowseWindow(Window* pNewParent, FrameLinkOwner* pNewOwner,
                                 TbxStatementObject* pStatement, uint16_t nToolBoxRes)
    : DocumentBrowseControl(pNewParent, pStatement, MakeToolBox(pNewParent, nToolBoxRes)),
      pToolBox(GetToolBox()) {
  RegisterFrame(*this, String("_browser"));
  if (pNewOwner) {
    pOwner = pNewOwner;
    // The window holds its own reference to the owner, which the destructor gives back.
    pOwner->AddRef();
    AttachTo(*pOwner);
  }
  if (pToolBox) {
    pToolBox->Window::SetHelpId(TBXBROWSE_TOOLBOX_ID);
    pToolBox->SetUniqueId(TBXBROWSE_TOOLBOX_ID);
    pToolBox->Hide();
    // The handling makes the items follow their slots' states, which the window answers.
    pSlots.reset(new (std::nothrow) TbxBrowseSlotInterceptor(*this));
    FrameworkApplication* pApp = FrameworkApplication::Get();
    // The interceptor is registered before the tool box handling, so that it is already there to
    // answer when the handling asks for the items' states.
    if (pSlots && pApp) pApp->GetBindings().RegisterInterceptor(*pSlots);
    if (ToolBoxHandling* pHandling = Handling())
      pHandling->Register(*pToolBox, TOOLBOX_HANDLING_STATES);
    pToolBox->SetClickHdl(Link::Create<&TbxBrowseWindow::ToolBoxClickHdl>(this));
  }
  StandAlone().push_back(this);
  Init();
}

TbxBrowseWindow::TbxBrowseWindow(Window* pNewParent, TbxStatementObject* pStatement)
    : DocumentBrowseControl(pNewParent, pStatement, nullptr) {
  Init();
}

void TbxBrowseWindow::Init() {
  if (SharedNumberList* pDialogs = GetDialogSlots()) {
    // A list that cannot grow leaves the dialogs out of it; they still run.
    (void)pDialogs->Append(TBXBROWSE_SLOT_FILTER);
    (void)pDialogs->Append(TBXBROWSE_SLOT_ORDER);
  }
  SetHelpId(TBXBROWSE_GRID_ID);
  SetUniqueId(TBXBROWSE_GRID_ID);
  std::vector<uint16_t>& rIds = StateIds();
  for (uint16_t nId : {TBXBROWSE_SLOT_ORDER, TBXBROWSE_SLOT_FILTER}) rIds.push_back(nId);
}

// Serves both kinds of window: one inside a document is not in the list and has no tool box, so
// those steps do nothing. The tool box leaves the handling before the interceptor that answers for
// its slots is destroyed, and the window detaches from its owner before it releases it.
TbxBrowseWindow::~TbxBrowseWindow() {
  std::vector<TbxBrowseWindow*>& rWindows = StandAlone();
  rWindows.erase(std::remove(rWindows.begin(), rWindows.end(), this), rWindows.end());
  if (pToolBox) {
    pToolBox->SetClickHdl(Link());
    if (ToolBoxHandling* pHandling = Handling()) pHandling->Unregister(*pToolBox);
  }
  if (FrameworkApplication* pApp = FrameworkApplication::Get(); pApp && pSlots)
    pApp->GetBindings().UnregisterInterceptor(*pSlots);
  pSlots.reset();
  Detach();
  if (pOwner) pOwner->Release();
  ReleaseFrame();
}

TbxBrowseWindow* TbxBrowseWindow::FindFor(const TbxDbObject& rObject) {
  const std::vector<TbxBrowseWindow*>& rWindows = StandAlone();
  // The list is oldest first, so going backwards finds the newest window when several show the
  // same object.
  for (auto it = rWindows.rbegin(); it != rWindows.rend(); ++it) {
    const TbxStatementObject* pStatement = (*it)->GetStatementObject();
    if (pStatement && pStatement->GetOwner() == &rObject) return *it;
  }
  return nullptr;
}

// The type is checked before the cast, so a cursor object of another kind gives null, as a missing
// one does.
TbxStatementObject* TbxBrowseWindow::GetStatementObject() const {
  TbxCursorObject* pObject = GetCursorObject();
  return pObject && pObject->IsA(TbxStatementObject::StaticType())
             ? static_cast<TbxStatementObject*>(pObject)
             : nullptr;
}

int32_t TbxBrowseWindow::ToolBoxClickHdl(ToolBox* pBox) {
  // An id of 0 means no item was hit. The click carries no request, so Execute has to cope with a
  // null pointer.
  if (const uint16_t nId = pBox ? pBox->GetCurItemId() : 0) Execute(nId, nullptr);
  return 0;
}

// Gives false, with the clause untouched, when there is no statement or the dialog is cancelled.
// An accepted dialog may return an empty clause, which still counts as success.
bool TbxBrowseWindow::RunCritDialog(uint16_t nSlot, String& rClause) {
  TbxStatementObject* pStatement = GetStatementObject();
  if (!pStatement) return false;
  // The dialogs offer the statement's columns after the row handle's place.
  TbxStringList aNames;
  // The empty first entry keeps position 0 for the row handle, so the first column stands at
  // position 1.
  aNames.Insert(String());
  if (TbeCursor* pEngineCursor = pStatement->GetCursor())
    if (const TbeColumnListRef xList = pEngineCursor->GetColumns())
      for (const EngineColumn& rColumn : *xList) aNames.Insert(String(rColumn.aName.c_str()));
  Window* pMain = Application::GetMainWindow();
  if (nSlot == TBXBROWSE_SLOT_ORDER) {
    OrderCritDialog aDialog(pMain ? pMain : this, pStatement->GetIterator(), aNames);
    if (!aDialog.Execute()) return false;
    rClause = aDialog.GetOrderText();
    return true;
  }
  FilterCritDialog aDialog(pMain ? pMain : this, pStatement->GetIterator(), aNames);
  if (!aDialog.Execute()) return false;
  rClause = aDialog.GetFilterText();
  return true;
}

bool TbxBrowseWindow::ApplyCritDialog(uint16_t nSlot) {
  TbxStatementObject* pStatement = GetStatementObject();
  String aClause;
  if (!pStatement || !RunCritDialog(nSlot, aClause)) return false;
  const bool bTaken = nSlot == TBXBROWSE_SLOT_ORDER ? pStatement->SetOrder(aClause)
                                                    : pStatement->SetFilter(aClause);
  // A clause the statement refuses leaves the grid as it is; the rows are loaded anew after an
  // accepted one.
  if (!bTaken) return false;
  Reload();
  return true;
}

void TbxBrowseWindow::Execute(uint16_t nSlot, Request* pRequest) {
  if (nSlot == TBXBROWSE_SLOT_ORDER || nSlot == TBXBROWSE_SLOT_FILTER) {
    // The edited record is committed first, because the reload after the dialog would replace the
    // rows under it. If the commit fails or is refused, no dialog appears.
    if (CommitRecord(true)) (void)ApplyCritDialog(nSlot);
    return;
  }
  // The grid's own slots commit the record there, asking once.
  DocumentBrowseControl::Execute(nSlot, pRequest);
}

// Filter and order are enabled just for a statement over a single table; without a statement they
// are disabled.
bool TbxBrowseWindow::GetState(uint16_t nSlot) {
  if (nSlot == TBXBROWSE_SLOT_ORDER || nSlot == TBXBROWSE_SLOT_FILTER) {
    const TbxStatementObject* pStatement = GetStatementObject();
    return pStatement && pStatement->GetIterator().IsSingleTable();
  }
  return DocumentBrowseControl::GetState(nSlot);
}

bool TbxBrowseWindow::IsOwnStateId(uint16_t nId) const {
  return nId == TBXBROWSE_SLOT_ORDER || nId == TBXBROWSE_SLOT_FILTER;
}

// The window's own two slots are invalidated in the window and, if it has a tool box, in the
// application's bindings too, since the tool box items follow the states from there.
void TbxBrowseWindow::RefreshState(uint16_t nId) {
  if (IsOwnStateId(nId)) {
    InvalidateSlot(nId);
    if (FrameworkApplication* pApp = FrameworkApplication::Get(); pApp && GetOwnToolBox())
      pApp->GetBindings().Invalidate(nId);
  } else
    DocumentBrowseControl::RefreshState(nId);
}
