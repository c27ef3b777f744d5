/*
 * Ties a view shell to a table document and to the one window it owns. A derived constructor binds
 * the document through InitDocument and hands its window to TakeWindow; if either step gives
 * nothing, the view lives on without a window, and focus and close requests allow for that.
 */
#include "views/shells/tbxtableviewsh.h"

#include "app/window.h"
#include "core/tbxhint.h"
#include "core/tbxtabledocsh.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/viewframe.h"
#include "views/shells/tbxslotvaluetypes.h"

namespace {

const char cTableViewSh = 0;

const SlotRecord aPlaceholder{0, 0, 0, 0, SLOT_NO_MASTER, 0, nullptr, nullptr, GetTbxSlotType(5),
                              "", "", nullptr, nullptr, nullptr, 0, 0};

}  // namespace

TbxTableViewSh::TbxTableViewSh(ViewFrame& rOnFrame, uint16_t nShellInterface)
    : ViewShell(rOnFrame, VIEW_FLAG_WINDOW) {
  EnableDrop();
  if (DocumentShell* pDocument = GetDocument()) StartListening(*pDocument);
  SetInterfaceId(nShellInterface);
}

// The shell lets go of the window before the window is destroyed, so it never holds a dangling
// pointer.
TbxTableViewSh::~TbxTableViewSh() {
  SetWindow(nullptr);
  pOwnWindow.reset();
  EndListeningAll();
}

TypeId TbxTableViewSh::StaticType() { return &cTableViewSh; }

bool TbxTableViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || ViewShell::IsA(aType);
}

void TbxTableViewSh::GetState(ItemSet&) {}

void TbxTableViewSh::Execute(Request&) {}

TbxTableDocSh* TbxTableViewSh::GetDocShell() const {
  DocumentShell* pDocument = GetDocument();
  return pDocument && pDocument->IsA(TbxTableDocSh::StaticType())
             ? static_cast<TbxTableDocSh*>(pDocument)
             : nullptr;
}

// Init must succeed before the table is asked for; callers may then dereference GetTable()
// unchecked.
TbxTableDocSh* TbxTableViewSh::InitDocument() {
  TbxTableDocSh* pDocument = GetDocShell();
  return pDocument && pDocument->Init() && pDocument->GetTable() ? pDocument : nullptr;
}

// The old window is detached first, since the assignment destroys it. A null argument leaves the
// view without a window.
void TbxTableViewSh::TakeWindow(std::unique_ptr<Window> pNewWindow) {
  SetWindow(nullptr);
  pOwnWindow = std::move(pNewWindow);
  if (!pOwnWindow) return;
  SetWindow(pOwnWindow.get());
  pOwnWindow->Show();
}

void TbxTableViewSh::OuterResizePixel(const Point& rPos, const Size& rSize) {
  InnerResizePixel(rPos, rSize);
}

void TbxTableViewSh::Activate() {
  if (pOwnWindow) pOwnWindow->GrabFocus();
}

// An unasked yes (bUI false) is not stored in bCloseAllowed, so a later close with bUI true still
// asks.
bool TbxTableViewSh::PrepareClose(bool bUI) {
  if (!pOwnWindow || bCloseAllowed || !bUI) return true;
  bCloseAllowed = AskClose();
  return bCloseAllowed;
}

void TbxTableViewSh::Notify(Broadcaster& rBroadcaster, const Hint& rHint) {
  if (!rHint.IsA(TbxHint::StaticType())) return;
  if (TbxTableDocSh* pDocument = GetDocShell()) pDocument->Notify(rBroadcaster, rHint);
}

const SlotRecord& TbxTableViewSh::GetPlaceholderSlot() { return aPlaceholder; }
