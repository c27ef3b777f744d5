/*
 * Shows a table in a grid and connects that grid with the table document. The constructor creates
 * a statement object from the table, builds the grid window on it and hands the window to the base
 * class, keeping pBrowse as a plain pointer. Slot requests and state queries arrive through the
 * two stubs and go on to the grid. In the other direction, the grid's handlers report changed
 * content to the base class and the edit mode to the document.
 */
#include "views/shells/tbxtablebrowseviewsh.h"

#include <new>

#include "core/tbxdocumentslots.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtabledocsh.h"
#include "core/tbxtableobject.h"
#include "kutils/countedobject.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/idhint.h"
#include "tavfrm/request.h"
#include "tavfrm/viewframe.h"
#include "views/browse/tbxtablebrowsewindow.h"
#include "views/shells/tbxbrowseslots.h"
#include "views/shells/tbxviewregistration.h"

namespace {

const char cTableBrowseViewSh = 0;

// Gives null for a null shell or one of another class, and the stubs then do nothing.
TbxTableBrowseViewSh* ViewOf(Shell* pShell) {
  return pShell && pShell->IsA(TbxTableBrowseViewSh::StaticType())
             ? static_cast<TbxTableBrowseViewSh*>(pShell)
             : nullptr;
}

void ExecuteStub(Shell* pShell, Request& rRequest) {
  if (TbxTableBrowseViewSh* p = ViewOf(pShell)) p->Execute(rRequest);
}

void StateStub(Shell* pShell, ItemSet& rState) {
  if (TbxTableBrowseViewSh* p = ViewOf(pShell)) p->GetState(rState);
}

const TbxBrowseSlotTable aSlots(&ExecuteStub, &StateStub);

}  // namespace

TbxTableBrowseViewSh::TbxTableBrowseViewSh(ViewFrame& rOnFrame)
    : TbxTableViewSh(rOnFrame, TBX_INTERFACE_TABLE_BROWSE_VIEW) {
  TbxTableDocSh* pDocument = InitDocument();
  if (!pDocument) return;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // The grid's controls ask their states while it is made: once, when it is there.
  if (pApp) pApp->GetBindings().EnterUpdate();
  TbxTableObject& rTable = *pDocument->GetTable();
  const CountedRef<TbxStatementObject> xCursor(rTable.CreateStatement());
  if (xCursor) {
    // A table shown read-only gets a statement that is not marked updatable. This is settled
    // before the grid is built on the statement.
    xCursor->MarkUpdatable(!rTable.IsShownReadOnly());
    std::unique_ptr<TbxTableBrowseWindow> p(
        new (std::nothrow) TbxTableBrowseWindow(rOnFrame.GetWindow(), xCursor.Get()));
    // Taken before ownership moves to TakeWindow below; null when the allocation failed.
    pBrowse = p.get();
    if (p) {
      p->SetInDocument(true);
      p->SetChangeHdl(Link::Create<&TbxTableBrowseViewSh::ChangeHdl>(this));
      p->SetEditModeHdl(Link::Create<&TbxTableBrowseViewSh::EditModeHdl>(this));
    }
    TakeWindow(std::move(p));
  }
  // Pairs with EnterUpdate above, so no return may be placed between the two calls.
  if (pApp) pApp->GetBindings().LeaveUpdate();
}

TbxTableBrowseViewSh::~TbxTableBrowseViewSh() {
  // The handlers carry this shell's address, and the base class owns the grid, which can outlive
  // this destructor. Clearing them keeps a late call from reaching a partly destroyed shell.
  if (pBrowse) {
    pBrowse->SetChangeHdl(Link());
    pBrowse->SetEditModeHdl(Link());
  }
}

TypeId TbxTableBrowseViewSh::StaticType() { return &cTableBrowseViewSh; }

bool TbxTableBrowseViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxTableViewSh::IsA(aType);
}

ViewShell* TbxTableBrowseViewSh::CreateAnother(ViewFrame& rOtherFrame) {
  return CreateTbxView<TbxTableBrowseViewSh>(&rOtherFrame, this);
}

void TbxTableBrowseViewSh::Execute(Request& rRequest) {
  const uint16_t nSlot = rRequest.GetSlot();
  if (pBrowse && IsTbxBrowseSlot(nSlot)) pBrowse->Execute(nSlot, &rRequest);
}

void TbxTableBrowseViewSh::GetState(ItemSet& rState) { GetTbxBrowseSlotState(pBrowse, rState); }

// Without a grid there is no edit to finish, so closing is allowed.
bool TbxTableBrowseViewSh::AskClose() { return !pBrowse || pBrowse->PrepareClose(); }

int32_t TbxTableBrowseViewSh::ChangeHdl(void*) {
  ContentChanged();
  return 0;
}

int32_t TbxTableBrowseViewSh::EditModeHdl(void*) {
  TbxTableDocSh* pDocument = GetDocShell();
  if (!pDocument || !pBrowse) return 0;
  (void)pDocument->SetOpenMode(pBrowse->IsEditMode() ? TBX_TABLE_MODE_EDITING
                                                     : TBX_TABLE_MODE_READING);
  // Sent after the mode is set, so that a listener asking the document on this hint does not find
  // the earlier mode.
  pDocument->Broadcast(IdHint(FRAMEWORK_HINT_MODE_CHANGED));
  return 0;
}

const SlotRecord* TbxTableBrowseViewSh::GetSlots() { return aSlots.Get(); }

uint16_t TbxTableBrowseViewSh::GetSlotCount() { return TBX_BROWSE_SLOT_COUNT; }

void TbxTableBrowseViewSh::RegisterInterface() {
  (void)RegisterTbxViewInterface("TbxTableBrowseViewSh", TBX_INTERFACE_TABLE_BROWSE_VIEW,
                                 &TbxDocumentSlots::GetTypeLibrary(), GetSlots(), GetSlotCount(),
                                 TBX_TABLE_BROWSE_OBJECT_BAR, TBX_TABLE_BROWSE_OBJECT_BAR_POS);
}

void TbxTableBrowseViewSh::RegisterFactory() {
  (void)RegisterTbxViewFactory(&CreateTbxView<TbxTableBrowseViewSh>, &RegisterInterface,
                               TBX_VIEW_TABLE_BROWSE, TbxTableDocSh::Factory());
}
