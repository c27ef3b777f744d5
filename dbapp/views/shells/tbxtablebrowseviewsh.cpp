#include "views/shells/tbxtablebrowseviewsh.h"

#include <new>

#include "core/tbxdocumentslots.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtabledocsh.h"
#include "core/tbxtableobject.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/whichiterator.h"
#include "kutils/countedobject.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/idhint.h"
#include "tavfrm/request.h"
#include "tavfrm/viewframe.h"
#include "views/browse/tbxtablebrowsewindow.h"
#include "views/shells/tbxviewslots.h"

namespace {

const char cTableBrowseViewSh = 0;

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

using Slots = TbxBrowseSlotTable<&ExecuteStub, &StateStub>;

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
    xCursor->MarkUpdatable(!rTable.IsShownReadOnly());
    std::unique_ptr<TbxTableBrowseWindow> p(
        new (std::nothrow) TbxTableBrowseWindow(rOnFrame.GetWindow(), xCursor.Get()));
    pBrowse = p.get();
    if (p) {
      p->SetInDocument(true);
      p->SetChangeHdl(Link::Create<&TbxTableBrowseViewSh::ChangeHdl>(this));
      p->SetEditModeHdl(Link::Create<&TbxTableBrowseViewSh::EditModeHdl>(this));
    }
    TakeWindow(std::move(p));
  }
  if (pApp) pApp->GetBindings().LeaveUpdate();
}

TbxTableBrowseViewSh::~TbxTableBrowseViewSh() {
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
  return Create(&rOtherFrame, this);
}

ViewShell* TbxTableBrowseViewSh::Create(ViewFrame* pFrame, ViewShell*) {
  return pFrame ? new (std::nothrow) TbxTableBrowseViewSh(*pFrame) : nullptr;
}

void TbxTableBrowseViewSh::Execute(Request& rRequest) {
  const uint16_t nSlot = rRequest.GetSlot();
  if (pBrowse && IsTbxBrowseSlot(nSlot)) pBrowse->Execute(nSlot, &rRequest);
}

void TbxTableBrowseViewSh::GetState(ItemSet& rState) {
  WhichIterator aIter(rState);
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    if (!IsTbxBrowseSlot(nWhich)) continue;
    if (nWhich == 6312) {
      if (pBrowse && pBrowse->IsCursorOpen() && pBrowse->CanToggleEditMode())
        (void)rState.Put(BoolItem(nWhich, pBrowse->IsEditMode()));
      else
        rState.DisableItem(nWhich);
    } else if (pBrowse && pBrowse->GetState(nWhich)) {
      (void)rState.Put(StringItem(nWhich, String()));
    } else {
      rState.DisableItem(nWhich);
    }
  }
}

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
  pDocument->Broadcast(IdHint(FRAMEWORK_HINT_MODE_CHANGED));
  return 0;
}

const SlotRecord* TbxTableBrowseViewSh::GetSlots() { return Slots::aRecords; }

uint16_t TbxTableBrowseViewSh::GetSlotCount() { return Slots::nCount; }

void TbxTableBrowseViewSh::RegisterInterface() {
  (void)TbxViewSlots::RegisterInterface("TbxTableBrowseViewSh", TBX_INTERFACE_TABLE_BROWSE_VIEW,
                                        &TbxDocumentSlots::GetTypeLibrary(), GetSlots(),
                                        GetSlotCount(), TBX_TABLE_BROWSE_OBJECT_BAR,
                                        TBX_TABLE_BROWSE_OBJECT_BAR_POS);
}

void TbxTableBrowseViewSh::RegisterFactory() {
  (void)TbxViewSlots::RegisterViewFactory(TbxTableDocSh::Factory(), &Create, &RegisterInterface,
                                          TBX_VIEW_TABLE_BROWSE);
}
