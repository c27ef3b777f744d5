/*
 * Shows a query's statement as a graphical design and passes changes between the document and the
 * design window. aLastStatement holds the text last taken from the document or generated from the
 * design; while bModified is set, GetStatement generates it anew. SetStatement reloads the design
 * only for a different text or when an earlier load was put off for want of a connection. The
 * slots clear the statement, run the query and add tables, and work through the document or the
 * window.
 */
#include "views/shells/tbxquerydesignviewsh.h"

#include <new>

#include "core/tbxmodule.h"
#include "core/tbxquerydocsh.h"
#include "kotlib/itemset.h"
#include "kotlib/whichiterator.h"
#include "kutils/link.h"
#include "tavfrm/request.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/viewframe.h"
#include "tbeengine.h"
#include "views/querydesign/querydesignwindow.h"
#include "views/shells/tbxquerytxtviewsh.h"
#include "views/shells/tbxslotvaluetypes.h"
#include "views/shells/tbxviewregistration.h"

namespace {

// Only the address matters: it is the unique type id that StaticType returns and IsA compares.
const char cDesignViewSh = 0;

constexpr uint16_t kObjectBar = 15601;
constexpr uint16_t kObjectBarPosition = 0x1001;

ViewFactory* pFactory = nullptr;

using Sh = TbxQueryDesignViewSh;

// One state group, in table order.
const SlotRecord aDesignViewSlots[] = {
    {TBX_SLOT_CLEAR_SQL, 32700, TBX_SLOT_CLEAR_SQL, 0x00204411, SLOT_NO_MASTER, 0,
     &TbxQueryViewSh::ExecuteStub<Sh>, &TbxQueryViewSh::StateStub<Sh>, GetTbxSlotType(5),
     ".TbxClearSql", ".TbxClearSql", nullptr, &aDesignViewSlots[1], GetTbxUnreadArgument(), 0, 0},
    {TBX_SLOT_RUN_QUERY, 0, TBX_SLOT_RUN_QUERY, 0x00204411, SLOT_NO_MASTER, 0,
     &TbxQueryViewSh::ExecuteStub<Sh>, &TbxQueryViewSh::StateStub<Sh>, GetTbxSlotType(5),
     nullptr, nullptr, nullptr, &aDesignViewSlots[2], GetTbxUnreadArgument(), 0, 0},
    {TBX_SLOT_ADD_TABLE, 32700, TBX_SLOT_ADD_TABLE, 0x00204491, SLOT_NO_MASTER, 0,
     &TbxQueryViewSh::ExecuteStub<Sh>, &TbxQueryViewSh::StateStub<Sh>, GetTbxSlotType(5),
     ".AddTable", ".AddTable", nullptr, &aDesignViewSlots[0], GetTbxUnreadArgument(), 0, 0},
};

}  // namespace

TbxQueryDesignViewSh::TbxQueryDesignViewSh(ViewFrame& rOnFrame) : TbxQueryViewSh(rOnFrame) {
  // An early return here leaves pDesign null, which is why the other methods test it before use.
  if (!InitDocument(TBX_INTERFACE_QUERY_DESIGN_VIEW)) return;
  TbxQueryDocSh& rDocument = *GetDocShell();
  pDesign.reset(new (std::nothrow) QueryDesignWindow(rOnFrame.GetWindow(), *this));
  if (!pDesign) return;
  pDesign->SetModifiedHdl(Link::Create<&TbxQueryDesignViewSh::ModifyHdl>(this));
  aLastStatement = rDocument.GetStatement();
  // Without a connection the design cannot be loaded yet. The pending flag makes the next
  // SetStatement load it even though the text equals aLastStatement.
  if (!rDocument.GetConnection())
    bReloadPending = true;
  else
    pDesign->LoadFromStatement();
  // Cleared after loading, so that changes reported while the window was being filled do not count
  // as edits.
  bModified = false;
  SetWindow(pDesign.get());
  pDesign->Show();
}

TbxQueryDesignViewSh::~TbxQueryDesignViewSh() {
  // The window is withdrawn from the view before it is destroyed, so the view does not keep a
  // pointer to a dead window.
  SetWindow(nullptr);
  pDesign.reset();
}

TypeId TbxQueryDesignViewSh::StaticType() { return &cDesignViewSh; }

bool TbxQueryDesignViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxQueryViewSh::IsA(aType);
}

void TbxQueryDesignViewSh::Reload() {
  if (pDesign) pDesign->LoadFromStatement();
  bReloadPending = false;
}

void TbxQueryDesignViewSh::SetStatement(const String& rText) {
  // Setting the same text again keeps the design as it stands instead of building it anew. The new
  // text is stored before the reload, so the view already answers with it while the window loads.
  if (rText != aLastStatement || bReloadPending) {
    aLastStatement = rText;
    Reload();
  }
  bModified = false;
}

String TbxQueryDesignViewSh::GetStatement() {
  // The flag stays set, so each later call generates the text again until SetStatement or a clear
  // resets it.
  if (bModified && pDesign) aLastStatement = pDesign->GenerateStatement();
  return aLastStatement;
}

void TbxQueryDesignViewSh::Execute(Request& rRequest) {
  TbxQueryDocSh* pDocument = GetDocShell();
  if (!pDocument) return;
  switch (rRequest.GetSlot()) {
    case TBX_SLOT_CLEAR_SQL:
      // If the document refuses the empty statement, the design and its modified state stay as
      // they are.
      if (!pDocument->SetStatement(String(), false, true)) break;
      // The view shows the empty statement now: an undo step keeps it for the redo.
      aLastStatement = pDocument->GetStatement();
      bModified = false;
      Reload();
      break;
    case TBX_SLOT_RUN_QUERY:
      pDocument->Execute();
      rRequest.Done();
      break;
    case TBX_SLOT_ADD_TABLE:
      if (pDesign) pDesign->OpenAddTableDialog();
      break;
    default:
      break;
  }
}

void TbxQueryDesignViewSh::GetState(ItemSet& rState) {
  TbeConnection* pConnection = GetConnection();
  // Running needs at least one table window in the design, and so does the join test below.
  const bool bTables = pDesign && pDesign->HasTableWindow();
  WhichIterator aIter(rState);
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    switch (nWhich) {
      case TBX_SLOT_RUN_QUERY:
        if (!bTables) rState.DisableItem(nWhich);
        break;
      case TBX_SLOT_ADD_TABLE:
        // A data source without joins allows a single table: adding is enabled while the design is
        // empty and disabled once it holds one. It is also disabled while the dialog is already
        // open.
        if (!pDesign || pDesign->GetAddTableDialog() || !pConnection ||
            (!pConnection->HasCapability(TBE_CAN_JOIN) && bTables))
          rState.DisableItem(nWhich);
        break;
      default:
        break;
    }
  }
}

ViewShell* TbxQueryDesignViewSh::CreateAnother(ViewFrame& rOtherFrame) {
  return new (std::nothrow) TbxQueryDesignViewSh(rOtherFrame);
}

// Sizes given before the window exists, or after it could not be made, are ignored.
void TbxQueryDesignViewSh::InnerResizePixel(const Point& rPos, const Size& rSize) {
  if (pDesign) pDesign->SetPositionAndSize(rPos, rSize);
}

void TbxQueryDesignViewSh::OuterResizePixel(const Point& rPos, const Size& rSize) {
  InnerResizePixel(rPos, rSize);
}

// Null without a document as well as without a connection, so callers test this one result.
TbeConnection* TbxQueryDesignViewSh::GetConnection() const {
  TbxQueryDocSh* pDocument = GetDocShell();
  return pDocument ? pDocument->GetConnection() : nullptr;
}

const TbeParseNode* TbxQueryDesignViewSh::GetParseTree() const {
  TbxQueryDocSh* pDocument = GetDocShell();
  return pDocument ? pDocument->GetParseTree() : nullptr;
}

bool TbxQueryDesignViewSh::IsNativeSql() const {
  TbxQueryDocSh* pDocument = GetDocShell();
  return pDocument && pDocument->IsNative();
}

String TbxQueryDesignViewSh::GetDatabaseFile() const {
  TbxQueryDocSh* pDocument = GetDocShell();
  TbxModule* pModule = TbxModule::Get();
  if (!pDocument || !pModule) return String();
  return pModule->GetDatabaseFile(pDocument->GetDatabaseName());
}

bool TbxQueryDesignViewSh::UpdateFromTextView() {
  TbxQueryDocSh* pDocument = GetDocShell();
  return pDocument && pDocument->UpdateFromTextView();
}

void TbxQueryDesignViewSh::RegisterInterface() {
  (void)RegisterTbxViewInterface("TbxQueryDesignViewSh", TBX_INTERFACE_QUERY_DESIGN_VIEW, nullptr,
                                 aDesignViewSlots, GetSlotCount(), kObjectBar, kObjectBarPosition);
}

void TbxQueryDesignViewSh::RegisterFactory() {
  pFactory = RegisterTbxViewFactory(&CreateTbxView<TbxQueryDesignViewSh>, &RegisterInterface,
                                    TBX_VIEW_QUERY_DESIGN, TbxQueryDocSh::Factory());
}

const SlotRecord* TbxQueryDesignViewSh::GetSlots() { return aDesignViewSlots; }

uint16_t TbxQueryDesignViewSh::GetSlotCount() {
  // Counted from the array, so registration follows when a record is added. The next pointers are
  // written by hand, however: the last record must lead back to the first to keep the ring closed.
  return static_cast<uint16_t>(sizeof aDesignViewSlots / sizeof aDesignViewSlots[0]);
}
