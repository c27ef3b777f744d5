/*
 * Shows a query's statement as editable text and passes it to and from the query document. The
 * constructor binds the document before it makes the edit and the tool box. Statement text enters
 * through Fill, which raises bFilling so that the edit's modify handler ignores it, while typing
 * reaches the base's ModifyHdl and sets bModified. That flag decides whether the document has to
 * take the text over before native mode is toggled or the view is switched. Either control may be
 * missing after a failed binding or allocation, so the methods test the pointers before use.
 */
#include "views/shells/tbxquerytxtviewsh.h"

#include <new>

#include "controls/edit.h"
#include "controls/toolbox.h"
#include "core/tbxdocumentslots.h"
#include "core/tbxquerydocsh.h"
#include "core/tbxresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/uint16item.h"
#include "kotlib/whichiterator.h"
#include "kutils/link.h"
#include "tavfrm/callmode.h"
#include "tavfrm/request.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/viewframe.h"
#include "views/shells/tbxslotvaluetypes.h"
#include "views/shells/tbxviewregistration.h"

namespace {

// The address, not the value, identifies the class in StaticType and IsA.
const char cTxtViewSh = 0;

constexpr uint16_t kEditStyle = 0x2100;
constexpr uint16_t kToolBoxStyle = 5;
constexpr uint16_t kTextDesign = 15639;
constexpr uint16_t kTextSql = 15640;
constexpr uint16_t kObjectBar = 15600;
constexpr uint16_t kObjectBarPosition = 0x1001;

ViewFactory* pFactory = nullptr;

// One state group, in table order.
const SlotRecord aTxtViewSlots[] = {
    {TBX_SLOT_NATIVE_SQL, 32700, TBX_SLOT_NATIVE_SQL, 0x0020441D, SLOT_NO_MASTER, 0,
     &TbxQueryViewSh::ExecuteStub<TbxQueryTxtViewSh>, &TbxQueryViewSh::StateStub<TbxQueryTxtViewSh>,
     GetTbxSlotType(5), nullptr, nullptr, nullptr, &aTxtViewSlots[1], GetTbxUnreadArgument(), 0, 0},
    {TBX_SLOT_RUN_QUERY, 0, TBX_SLOT_RUN_QUERY, 0x00204411, SLOT_NO_MASTER, 0,
     &TbxQueryViewSh::ExecuteStub<TbxQueryTxtViewSh>, &TbxQueryViewSh::StateStub<TbxQueryTxtViewSh>,
     GetTbxSlotType(5), nullptr, nullptr, nullptr, &aTxtViewSlots[0], GetTbxUnreadArgument(), 0, 0},
};

}  // namespace

TbxQueryTxtViewSh::TbxQueryTxtViewSh(ViewFrame& rOnFrame) : TbxQueryViewSh(rOnFrame) {
  if (!InitDocument(TBX_INTERFACE_QUERY_SQL_VIEW)) return;
  // A true result from InitDocument means that GetDocShell found a query document, so the
  // dereference is valid.
  TbxQueryDocSh& rDocument = *GetDocShell();
  Window* pParent = rOnFrame.GetWindow();
  pEdit.reset(new (std::nothrow) MultiLineEdit(pParent, kEditStyle));
  if (pEdit) {
    Fill(rDocument.GetStatement());
    pEdit->ClearModifyFlag();
    // Connected after the first fill, so the initial statement cannot reach EditModifyHdl.
    pEdit->SetModifyHdl(Link::Create<&TbxQueryTxtViewSh::EditModifyHdl>(this));
  }
  pToolBox.reset(new (std::nothrow) ToolBox(pParent, kToolBoxStyle));
  if (pToolBox) {
    pToolBox->InsertItem(TBX_VIEW_QUERY_DESIGN, ResourceString(TbxResId(kTextDesign)));
    pToolBox->InsertItem(TBX_VIEW_QUERY_SQL, ResourceString(TbxResId(kTextSql)));
    pToolBox->SetItemState(TBX_VIEW_QUERY_SQL, TOOLBOXSTATE_CHECK);
    // Execute and GetState repeat this setting, because native mode can change while the view is
    // open.
    pToolBox->EnableItem(TBX_VIEW_QUERY_DESIGN, !rDocument.IsNative());
    pToolBox->SetSelectHdl(Link::Create<&TbxQueryTxtViewSh::ToolBoxSelectHdl>(this));
  }
  if (pEdit) {
    SetWindow(pEdit.get());
    pEdit->Show();
  }
  if (pToolBox) pToolBox->Show();
}

TbxQueryTxtViewSh::~TbxQueryTxtViewSh() {
  // The shell lets go of the edit before the edit is destroyed; otherwise it would hold a dangling
  // window pointer until the base destructor has run.
  SetWindow(nullptr);
  pEdit.reset();
  pToolBox.reset();
}

TypeId TbxQueryTxtViewSh::StaticType() { return &cTxtViewSh; }

bool TbxQueryTxtViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxQueryViewSh::IsA(aType);
}

void TbxQueryTxtViewSh::Fill(const String& rText) {
  if (!pEdit) return;
  // The document's text is no change of the user's.
  bFilling = true;
  // SetText may call EditModifyHdl before it returns. Without the raised flag, loading a statement
  // would record an undo step and mark the view modified.
  pEdit->SetText(rText);
  bFilling = false;
}

void TbxQueryTxtViewSh::SetStatement(const String& rText) {
  Fill(rText);
  // The edit now holds the text it was given, so the next keystroke counts as a first change and
  // records a new undo step.
  bModified = false;
}

String TbxQueryTxtViewSh::GetStatement() { return pEdit ? pEdit->GetText() : String(); }

void TbxQueryTxtViewSh::Execute(Request& rRequest) {
  TbxQueryDocSh* pDocument = GetDocShell();
  if (!pDocument) return;
  switch (rRequest.GetSlot()) {
    case TBX_SLOT_NATIVE_SQL:
      // Text typed in native mode is taken over first: toggling reads the document's text.
      if (bModified) (void)pDocument->UpdateFromTextView();
      pDocument->ToggleNative();
      // Leaving native mode reloads the edit from the document and clears the modified flag;
      // entering it leaves the edit's text alone.
      if (!pDocument->IsNative()) SetStatement(pDocument->GetStatement());
      if (pToolBox) pToolBox->EnableItem(TBX_VIEW_QUERY_DESIGN, !pDocument->IsNative());
      rRequest.Done();
      break;
    case TBX_SLOT_RUN_QUERY:
      pDocument->Execute();
      rRequest.Done();
      break;
    default:
      break;
  }
}

void TbxQueryTxtViewSh::GetState(ItemSet& rState) {
  TbxQueryDocSh* pDocument = GetDocShell();
  WhichIterator aIter(rState);
  // An id of 0 ends the iteration, and ids that the switch does not know keep their state.
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    switch (nWhich) {
      case TBX_SLOT_NATIVE_SQL: {
        // Without a document native mode counts as off, which leaves the design button enabled.
        const bool bNative = pDocument && pDocument->IsNative();
        (void)rState.Put(BoolItem(nWhich, bNative));
        if (pToolBox) pToolBox->EnableItem(TBX_VIEW_QUERY_DESIGN, !bNative);
        break;
      }
      case TBX_SLOT_RUN_QUERY:
        // A missing edit is treated like an empty one, so there is nothing to run.
        if (!pEdit || pEdit->GetText().IsEmpty()) rState.DisableItem(nWhich);
        break;
      default:
        break;
    }
  }
}

// The new view fills itself from the document's statement, not from this edit. The result is null
// when the allocation fails.
ViewShell* TbxQueryTxtViewSh::CreateAnother(ViewFrame& rOtherFrame) {
  return new (std::nothrow) TbxQueryTxtViewSh(rOtherFrame);
}

void TbxQueryTxtViewSh::InnerResizePixel(const Point& rPos, const Size& rSize) {
  // The tool box keeps its height along the bottom edge; the edit takes the rest.
  int32_t nBoxHeight = 0;
  if (pToolBox) {
    // With an area 300 high at y 0 and a tool box 24 high, the box is placed at y 276 and the edit
    // gets the 276 above it.
    nBoxHeight = pToolBox->CalcWindowSize(1).Height();
    // In an area 10 high the same box is cut to 10 and the edit gets height 0 instead of -14.
    if (nBoxHeight > rSize.Height()) nBoxHeight = rSize.Height();
    pToolBox->SetPositionAndSize(Point(rPos.X(), rPos.Y() + rSize.Height() - nBoxHeight),
                                 Size(rSize.Width(), nBoxHeight));
  }
  if (pEdit) pEdit->SetPositionAndSize(rPos, Size(rSize.Width(), rSize.Height() - nBoxHeight));
}

void TbxQueryTxtViewSh::OuterResizePixel(const Point& rPos, const Size& rSize) {
  InnerResizePixel(rPos, rSize);
}

void TbxQueryTxtViewSh::Activate() {
  if (pEdit) pEdit->GrabFocus();
}

int32_t TbxQueryTxtViewSh::EditModifyHdl(void*) {
  return bFilling ? 0 : ModifyHdl(nullptr);
}

int32_t TbxQueryTxtViewSh::ToolBoxSelectHdl(ToolBox* pBox) {
  if (pBox) SelectToolBoxItem(pBox->GetCurItemId());
  return 0;
}

// Works in two steps: the document first takes over modified text, then the frame is asked to
// switch. If the document refuses the text, no switch is requested. An item id of 0 is ignored.
void TbxQueryTxtViewSh::SelectToolBoxItem(uint16_t nItemId) {
  TbxQueryDocSh* pDocument = GetDocShell();
  if (!pDocument || !nItemId) return;
  if (bModified && !pDocument->UpdateFromTextView()) {
    // The document showed why; the text stays as typed.
    if (pToolBox) {
      // The click may have moved the check mark, so both items are set back to match the view that
      // stays.
      pToolBox->SetItemState(TBX_VIEW_QUERY_SQL, TOOLBOXSTATE_CHECK);
      pToolBox->SetItemState(TBX_VIEW_QUERY_DESIGN, TOOLBOXSTATE_NOCHECK);
    }
    return;
  }
  // The switch is queued because this can run inside the tool box's own select handler; replacing
  // the view at once would destroy the tool box during that call.
  const UInt16Item aView(SLOT_SWITCH_VIEW, nItemId);
  (void)GetFrame().GetDispatcher().Execute(SLOT_SWITCH_VIEW, CALLMODE_LATER, {&aView});
}

void TbxQueryTxtViewSh::RegisterInterface() {
  (void)RegisterTbxViewInterface("TbxQueryTxtViewSh", TBX_INTERFACE_QUERY_SQL_VIEW,
                                 &TbxDocumentSlots::GetTypeLibrary(), aTxtViewSlots,
                                 GetSlotCount(), kObjectBar, kObjectBarPosition);
}

void TbxQueryTxtViewSh::RegisterFactory() {
  pFactory = RegisterTbxViewFactory(&CreateTbxView<TbxQueryTxtViewSh>, &RegisterInterface,
                                    TBX_VIEW_QUERY_SQL, TbxQueryDocSh::Factory());
}

const SlotRecord* TbxQueryTxtViewSh::GetSlots() { return aTxtViewSlots; }

// The count follows the array, but the links between the records are written by hand: record 0
// points at record 1 and record 1 back at 0. A new record has to be put into that ring as well.
uint16_t TbxQueryTxtViewSh::GetSlotCount() {
  return static_cast<uint16_t>(sizeof aTxtViewSlots / sizeof aTxtViewSlots[0]);
}
