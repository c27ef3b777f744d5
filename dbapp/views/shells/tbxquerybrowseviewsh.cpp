#include "views/shells/tbxquerybrowseviewsh.h"

#include <new>

#include "core/tbxdocumentslots.h"
#include "core/tbxquerydocsh.h"
#include "core/tbxqueryobject.h"
#include "core/tbxstatementobject.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/whichiterator.h"
#include "kutils/countedobject.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/request.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/viewframe.h"
#include "views/browse/tbxquerybrowsewindow.h"
#include "views/shells/tbxbrowseslots.h"
#include "views/shells/tbxviewregistration.h"

namespace {

const char cBrowseViewSh = 0;

constexpr uint16_t kObjectBar = 15605;
constexpr uint16_t kObjectBarPosition = 0x1401;

ViewFactory* pFactory = nullptr;

using Sh = TbxQueryBrowseViewSh;
const TbxBrowseSlotTable aBrowseViewSlots(&TbxQueryViewSh::ExecuteStub<Sh>,
                                          &TbxQueryViewSh::StateStub<Sh>);

}  // namespace

TbxQueryBrowseViewSh::TbxQueryBrowseViewSh(ViewFrame& rOnFrame) : TbxQueryViewSh(rOnFrame) {
  if (!InitDocument(TBX_INTERFACE_QUERY_BROWSE_VIEW)) return;
  TbxQueryDocSh& rDocument = *GetDocShell();
  TbxQueryObject* pQuery = rDocument.GetQuery();
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // The states asked while the window is made are kept until it is there.
  if (pApp) pApp->GetBindings().EnterUpdate();
  // The rows of the statement the document holds now (the stored query's until it changes):
  // the view shows what the other views were given.
  CountedRef<TbxStatementObject> xStatement;
  if (pQuery)
    xStatement = CountedRef<TbxStatementObject>(new (std::nothrow) TbxStatementObject(
        *pQuery, rDocument.GetStatement(),
        rDocument.IsNative() ? TBX_STATEMENT_NATIVE : TBX_STATEMENT_SQL, true));
  if (xStatement && !xStatement->IsUsable()) xStatement = CountedRef<TbxStatementObject>();
  if (xStatement) {
    xStatement->SetEditableMode(!pQuery->IsShownReadOnly());
    pBrowse.reset(new (std::nothrow) TbxQueryBrowseWindow(rOnFrame.GetWindow(), xStatement.Get()));
  }
  if (pBrowse) {
    pBrowse->SetInDocument(true);
    // The grid sets itself up on its first size and lays its bars out on the next, which the
    // frame's layout gives it: the first is one pixel narrower than the frame's area.
    if (Window* pParent = rOnFrame.GetWindow()) {
      const Size aArea = pParent->GetOutputSizePixel();
      pBrowse->SetPositionAndSize(Point(0, 0), Size(aArea.Width() - 1, aArea.Height()));
    }
    SetWindow(pBrowse.get());
  }
  if (pApp) pApp->GetBindings().LeaveUpdate();
}

TbxQueryBrowseViewSh::~TbxQueryBrowseViewSh() {
  SetWindow(nullptr);
  pBrowse.reset();
}

TypeId TbxQueryBrowseViewSh::StaticType() { return &cBrowseViewSh; }

bool TbxQueryBrowseViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxQueryViewSh::IsA(aType);
}

void TbxQueryBrowseViewSh::SetStatement(const String&) {
  // The browse view keeps its own statement; a new one of the document is a change the next
  // close asks about again.
  bCloseAllowed = false;
}

void TbxQueryBrowseViewSh::Execute(Request& rRequest) {
  if (pBrowse && IsTbxBrowseSlot(rRequest.GetSlot())) pBrowse->Execute(rRequest.GetSlot(), &rRequest);
}

void TbxQueryBrowseViewSh::GetState(ItemSet& rState) { GetTbxBrowseSlotState(pBrowse.get(), rState); }

ViewShell* TbxQueryBrowseViewSh::CreateAnother(ViewFrame& rOtherFrame) {
  return new (std::nothrow) TbxQueryBrowseViewSh(rOtherFrame);
}

void TbxQueryBrowseViewSh::InnerResizePixel(const Point& rPos, const Size& rSize) {
  if (pBrowse) pBrowse->SetPositionAndSize(rPos, rSize);
}

void TbxQueryBrowseViewSh::OuterResizePixel(const Point& rPos, const Size& rSize) {
  InnerResizePixel(rPos, rSize);
}

void TbxQueryBrowseViewSh::Activate() {
  if (pBrowse) pBrowse->GrabFocus();
}

String TbxQueryBrowseViewSh::GetBrowsedStatement() const {
  const TbxCursorObject* pCursor = pBrowse ? pBrowse->GetCursorObject() : nullptr;
  return pCursor ? pCursor->GetStatement() : String();
}

bool TbxQueryBrowseViewSh::PrepareClose(bool bUI) {
  // A close without questions asks the window nothing either.
  if (!pBrowse || !bUI) return true;
  // A yes given before holds only while nothing changed since.
  if (bCloseAllowed && GetBrowsedStatement() == aAllowedStatement) return true;
  bCloseAllowed = pBrowse->PrepareClose();
  if (bCloseAllowed) aAllowedStatement = GetBrowsedStatement();
  return bCloseAllowed;
}

void TbxQueryBrowseViewSh::RegisterInterface() {
  (void)RegisterTbxViewInterface("TbxQueryBrowseViewSh", TBX_INTERFACE_QUERY_BROWSE_VIEW,
                                 &TbxDocumentSlots::GetTypeLibrary(), aBrowseViewSlots.Get(),
                                 TBX_BROWSE_SLOT_COUNT, kObjectBar, kObjectBarPosition);
}

void TbxQueryBrowseViewSh::RegisterFactory() {
  pFactory = RegisterTbxViewFactory(&CreateTbxView<TbxQueryBrowseViewSh>, &RegisterInterface,
                                    TBX_VIEW_QUERY_BROWSE, TbxQueryDocSh::Factory());
}

const SlotRecord* TbxQueryBrowseViewSh::GetSlots() { return aBrowseViewSlots.Get(); }

uint16_t TbxQueryBrowseViewSh::GetSlotCount() { return TBX_BROWSE_SLOT_COUNT; }
