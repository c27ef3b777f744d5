/*
 * Builds the tree of frames and fills their windows with documents, views, panes, previews or
 * framesets. The window classes pass size, paint, focus, key and close events to their frame,
 * while slot requests arrive through ExecuteFrameSlot. SetDocument asks whether the old content
 * may go, releases it, pushes the new document on the dispatchers and lets SwitchToView put the
 * view above it. Whether a document has other frames is found by walking the tree with GetFirst
 * and GetNext; no count is kept. DoClose works in two phases: MayClose asks the whole tree, then
 * CloseTree ends it.
 */
#include "tavfrm/viewframe.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "app/keyevent.h"
#include "app/systemwindow.h"
#include "app/window.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "kotlib/itemset.h"
#include "kotlib/uint16item.h"
#include "tavfrm/calllog.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/explorer/explorerentry.h"
#include "tavfrm/framesetdescriptor.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/idhint.h"
#include "tavfrm/request.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewfactory.h"
#include "tavfrm/viewshell.h"

namespace {

constexpr uint16_t kTopStyle = WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE | WB_MAXABLE |
                               WB_CLOSEABLE | WB_CLIPCHILDREN;
// Where new top frames go, each a step further than the one before.
constexpr int32_t kFirstOffset = 24;
constexpr int32_t kOffsetStep = 24;
constexpr int32_t kTopWidth = 480;
constexpr int32_t kTopHeight = 320;

// The window of a frame hands its events to the frame.
template <class Base>
class FrameWindow final : public Base {
 public:
  FrameWindow(ViewFrame& rNewFrame, Window* pOwner, uint16_t nWindowStyle)
      : Base(pOwner, nWindowStyle), rFrame(rNewFrame) {}
  void Resize() override { rFrame.Resized(); }
  void Paint(const Rectangle&) override { rFrame.PaintBorders(*this); }
  void GetFocus() override {
    rFrame.GotFocus();
    Base::GetFocus();
  }
  void KeyInput(const KeyEvent& rEvent) override {
    if (!rFrame.KeyInput(rEvent)) Base::KeyInput(rEvent);
  }
  bool OnClose() override { return rFrame.QueryClose(); }
  void OnActivate() override {
    Base::OnActivate();
    rFrame.GotFocus();
  }

 private:
  ViewFrame& rFrame;
};

// A child frame's window: a part of its parent's, without events of a system window.
class ChildFrameWindow final : public Window {
 public:
  ChildFrameWindow(ViewFrame& rNewFrame, Window* pOwner)
      : Window(pOwner, WB_CLIPCHILDREN), rFrame(rNewFrame) {}
  void Resize() override { rFrame.Resized(); }
  void Paint(const Rectangle&) override { rFrame.PaintBorders(*this); }
  void GetFocus() override {
    rFrame.GotFocus();
    Window::GetFocus();
  }
  void KeyInput(const KeyEvent& rEvent) override {
    if (!rFrame.KeyInput(rEvent)) Window::KeyInput(rEvent);
  }

 private:
  ViewFrame& rFrame;
};

void Record(const char* pStep, uint32_t nId = 0, uint32_t nValue = 0) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetCallLog().Record(pStep, nId, nValue);
}

// Marks the request done only when the frame really switched or closed; a switch without the
// 16-bit item does nothing. An API call closes with bUI false, so that a program is not held up by
// a question.
void ExecuteFrameSlot(Shell* pShell, Request& rRequest) {
  auto* pFrame = static_cast<ViewFrame*>(pShell);
  if (!pFrame) return;
  if (rRequest.GetSlot() == SLOT_SWITCH_VIEW) {
    const auto* pId = rRequest.GetArgOf<UInt16Item>(SLOT_SWITCH_VIEW);
    if (pId && pFrame->SwitchToView(pId->GetValue())) rRequest.Done();
  } else if (rRequest.GetSlot() == SLOT_CLOSE_FRAME) {
    if (pFrame->DoClose(!rRequest.IsApiCall())) rRequest.Done();
  }
}

void FrameSlotState(Shell* pShell, ItemSet& rState) {
  auto* pFrame = static_cast<ViewFrame*>(pShell);
  if (pFrame && rState.HasWhich(SLOT_SWITCH_VIEW))
    (void)rState.Put(UInt16Item(SLOT_SWITCH_VIEW, pFrame->GetCurViewId()));
}

extern const SlotRecord aFrameSlots[];
// Each record points to itself, so the index in it must follow its position when records are added
// or moved, and the count of 2 given in GetFrameworkInterface must follow the length.
const SlotRecord aFrameSlots[] = {
    {SLOT_CLOSE_FRAME, 0, SLOT_CLOSE_FRAME, 0, SLOT_NO_MASTER, 0, &ExecuteFrameSlot, nullptr,
     nullptr, ".CloseFrame", ".CloseFrame", nullptr, &aFrameSlots[0], nullptr, 0, 0},
    {SLOT_SWITCH_VIEW, 0, SLOT_SWITCH_VIEW, 0, SLOT_NO_MASTER, 0, &ExecuteFrameSlot,
     &FrameSlotState, nullptr, ".SwitchView", ".SwitchView", nullptr, &aFrameSlots[1], nullptr,
     0, 0},
};

// The area of each frame of a set: sizes in pixels and percentages first, the shares of
// what they leave after them.
std::vector<int32_t> SplitArea(const FramesetDescriptor& rSet, int32_t nTotal) {
  // With 400 pixels and frames of 100 pixels, 25 percent, 1 share and 2 shares, the first pass
  // gives 100 and 100, and 200 are left for 3 shares: 66 and 133. Integer division drops the odd
  // pixel, so the sizes can add up to less than the total.
  std::vector<int32_t> aSizes(rSet.GetFrameCount(), 0);
  int32_t nUsed = 0, nShares = 0;
  for (uint16_t n = 0; n < rSet.GetFrameCount(); ++n) {
    const FrameDescriptor& r = *rSet.GetFrame(n);
    if (r.nSizeKind == FRAME_SIZE_PIXELS) aSizes[n] = r.nSize;
    if (r.nSizeKind == FRAME_SIZE_PERCENT) aSizes[n] = nTotal * r.nSize / 100;
    if (r.nSizeKind == FRAME_SIZE_SHARE) nShares += std::max(r.nSize, 1);
    nUsed += aSizes[n];
  }
  // Fixed sizes may already exceed the total; the shares then get 0, not a negative size, and the
  // fixed ones stay as they are.
  const int32_t nLeft = std::max(nTotal - nUsed, 0);
  for (uint16_t n = 0; n < rSet.GetFrameCount(); ++n) {
    const FrameDescriptor& r = *rSet.GetFrame(n);
    if (r.nSizeKind == FRAME_SIZE_SHARE && nShares > 0)
      aSizes[n] = nLeft * std::max(r.nSize, 1) / nShares;
  }
  return aSizes;
}

}  // namespace

// ---- making and ending --------------------------------------------------------------------

ViewFrame::ViewFrame(FrameworkDesktop& rNewDesktop, ViewFrame* pParent, const String& rName)
    : rDesktop(rNewDesktop),
      pParentFrame(pParent),
      aDispatcher(FrameworkApplication::Get()->GetItemPool(),
                  &FrameworkApplication::Get()->GetCallLog()) {
  Shell::SetName(rName);
  // The order sets the chain: the application lies below the frame, and SetDocument and
  // SwitchToView push the document and the view above them.
  aDispatcher.Push(*FrameworkApplication::Get());
  aDispatcher.Push(*this);
}

// Children go first because their windows were made with this window as owner, then the content,
// so that the view leaves the dispatchers and its document before it and the window are deleted.
ViewFrame::~ViewFrame() {
  aChildren.clear();
  ReleaseContent();
  pWindow.reset();
}

// Picks the window by place: a child frame needs its parent's window, a top frame gets an MDI
// child when the application has a main window in MDI mode, otherwise a work window. On failure
// pWindow is null again, which many methods test before they act.
bool ViewFrame::MakeWindow() {
  if (pParentFrame) {
    if (!pParentFrame->pWindow) return false;
    pWindow.reset(new (std::nothrow) ChildFrameWindow(*this, pParentFrame->pWindow.get()));
  } else {
    Window* pMain = Application::GetMainWindow();
    if (Application::IsMDIMode() && pMain)
      pWindow.reset(new (std::nothrow) FrameWindow<MdiWindow>(*this, pMain, kTopStyle));
    else
      pWindow.reset(new (std::nothrow) FrameWindow<WorkWindow>(*this, pMain, kTopStyle));
  }
  if (!pWindow || !pWindow->GetWindowHandle()) {
    pWindow.reset();
    return false;
  }
  if (!pParentFrame && !Application::IsMDIMode()) {
    // The count shifts each new window: with 2 top frames counted it lies at 24 + 24 * 2 = 72 in
    // both directions.
    const auto nOffset = static_cast<int32_t>(kFirstOffset + kOffsetStep * rDesktop.GetTopFrameCount());
    pWindow->SetPositionAndSize(Point(nOffset, nOffset), Size(kTopWidth, kTopHeight));
  }
  if (!GetFrameName().IsEmpty()) pWindow->SetText(GetFrameName());
  return true;
}

TypeId ViewFrame::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool ViewFrame::IsA(TypeId aType) const { return aType == StaticType() || Shell::IsA(aType); }

const SlotInterface& ViewFrame::GetFrameworkInterface() {
  static SlotInterface aInterface(nullptr, "ViewFrame", ResourceId(0), FRAMEWORK_FRAME_INTERFACE,
                                  nullptr, nullptr, aFrameSlots, 2);
  static const bool bComplete = aInterface.Complete();
  (void)bComplete;
  return aInterface;
}

// ---- the tree -----------------------------------------------------------------------------

ViewFrame* ViewFrame::GetTopFrame() {
  ViewFrame* p = this;
  while (p->pParentFrame) p = p->pParentFrame;
  return p;
}

ViewFrame* ViewFrame::GetChild(uint16_t nPos) const {
  return nPos < aChildren.size() ? aChildren[nPos].get() : nullptr;
}

// The nearest level wins: a direct child "menu" is found before a "menu" inside an earlier
// sibling. Closed frames are passed over, and an empty name finds nothing, so unnamed frames
// cannot be hit by accident.
ViewFrame* ViewFrame::FindChild(const String& rName, bool bDeep) const {
  if (rName.IsEmpty()) return nullptr;
  for (const auto& p : aChildren)
    if (!p->bClosed && p->GetFrameName().EqualsIgnoreCase(rName)) return p.get();
  if (bDeep)
    for (const auto& p : aChildren)
      if (ViewFrame* pFound = p->FindChild(rName, true)) return pFound;
  return nullptr;
}

ViewFrame* ViewFrame::GetOrMakeChild(const String& rName) {
  if (ViewFrame* p = FindChild(rName, false)) return p;
  if (bClosed || !pWindow) return nullptr;
  std::unique_ptr<ViewFrame> pChild(new (std::nothrow) ViewFrame(rDesktop, this, rName));
  if (!pChild || !pChild->MakeWindow()) return nullptr;
  Record("NewFrame", 1);
  aChildren.push_back(std::move(pChild));
  ViewFrame* pNew = aChildren.back().get();
  Layout();
  pNew->pWindow->Show();
  return pNew;
}

// Steps through the frames in pre-order: first child, next sibling, then the parent's next
// sibling, and after a whole tree the next top frame. For a top frame A with children B and D and
// a C inside B, the walk is A, B, C, D. With bIntoChildren false the frames below this one are
// left out.
ViewFrame* ViewFrame::Next(bool bIntoChildren) const {
  if (bIntoChildren && !aChildren.empty()) return aChildren.front().get();
  if (pParentFrame) {
    auto& rSiblings = pParentFrame->aChildren;
    for (size_t n = 0; n + 1 < rSiblings.size(); ++n)
      if (rSiblings[n].get() == this) return rSiblings[n + 1].get();
    // This was the last sibling; false keeps the walk from entering the parent's children again,
    // which would never end.
    return pParentFrame->Next(false);
  }
  for (uint16_t n = 0; n + 1 < rDesktop.GetTopFrameCount(); ++n)
    if (rDesktop.GetTopFrame(n) == this) return rDesktop.GetTopFrame(n + 1);
  return nullptr;
}

ViewFrame* ViewFrame::GetFirst(const DocumentShell* pOfDocument) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return nullptr;
  ViewFrame* p = pApp->GetDesktop().GetTopFrame(0);
  while (p && (p->bClosed || (pOfDocument && p->pDocument != pOfDocument))) p = p->Next(true);
  return p;
}

ViewFrame* ViewFrame::GetNext(const ViewFrame& rFrame, const DocumentShell* pOfDocument) {
  ViewFrame* p = rFrame.Next(true);
  while (p && (p->bClosed || (pOfDocument && p->pDocument != pOfDocument))) p = p->Next(true);
  return p;
}

ViewFrame* ViewFrame::Current() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? pApp->GetDesktop().GetCurrent() : nullptr;
}

void ViewFrame::CollectNames(std::vector<String>& rNames) const {
  if (!GetFrameName().IsEmpty()) rNames.push_back(GetFrameName());
  for (const auto& p : aChildren)
    if (!p->bClosed) p->CollectNames(rNames);
}

// For a child "menu" of the top frame "main" the list is _self, _top, _parent, _blank, main, menu:
// the frame's own name is included, and a name used twice appears twice.
void ViewFrame::GetTargetNames(std::vector<String>& rNames) const {
  rNames.clear();
  rNames.emplace_back("_self");
  rNames.emplace_back("_top");
  if (pParentFrame) rNames.emplace_back("_parent");
  rNames.emplace_back("_blank");
  const ViewFrame* pTop = this;
  while (pTop->pParentFrame) pTop = pTop->pParentFrame;
  pTop->CollectNames(rNames);
}

// ---- what the frame shows -----------------------------------------------------------------

void ViewFrame::ReleaseView() {
  if (!pView) return;
  // Taken out of pView first, so that code run by the steps below finds no view and a nested call
  // returns at once. The view leaves both dispatchers and its document before it is deleted, or
  // they would keep a pointer to a dead object.
  std::unique_ptr<ViewShell> pOld = std::move(pView);
  if (rDesktop.GetCurrent() == this) {
    pOld->Deactivate();
    FrameworkApplication::Get()->GetDispatcher().Pop(*pOld);
  }
  aDispatcher.Pop(*pOld);
  if (pDocument) pDocument->DisconnectView(*pOld);
  Record("ViewEnded", nViewId);
  pOld.reset();
  nViewId = 0;
}

void ViewFrame::ReleaseContent() {
  ReleaseView();
  pPreview.reset();
  pEntry.Reset();
  pPane.reset();
  if (DocumentShell* pOld = pDocument) {
    // Cleared before the search below, so that this frame no longer counts as one that shows the
    // document. A document that is already closing, and may be ending its frames itself, is not
    // closed again.
    pDocument = nullptr;
    EndListening(*pOld);
    aDispatcher.Pop(*pOld);
    if (FrameworkApplication* pApp = FrameworkApplication::Get()) pApp->GetDispatcher().Pop(*pOld);
    // The document goes with its last frame, unless the framework loaded it for itself.
    if (!ViewFrame::GetFirst(pOld) && pOld->GetCreateMode() != DOCUMENT_CREATE_INTERNAL &&
        !pOld->IsClosing())
      pOld->DoClose();
  }
}

bool ViewFrame::SetDocument(DocumentShell* pNewDocument, uint16_t nNewViewId) {
  if (bClosed || !pWindow) return false;
  if (pNewDocument != pDocument) {
    // The document shown before goes when this frame was its last: it must agree first.
    if (pView && !pView->PrepareClose(true)) return false;
    if (pDocument && pDocument != pNewDocument) {
      bool bOthers = false;
      for (ViewFrame* p = GetFirst(pDocument); p; p = GetNext(*p, pDocument)) bOthers |= p != this;
      if (!bOthers && !pDocument->PrepareClose(true)) return false;
    }
    ReleaseContent();
    DropChildren();
    pFrameset.reset();
    pDocument = pNewDocument;
    if (!pDocument) return true;
    StartListening(*pDocument);
    aDispatcher.Push(*pDocument);
    if (rDesktop.GetCurrent() == this) FrameworkApplication::Get()->GetDispatcher().Push(*pDocument);
    pWindow->SetText(pDocument->GetTitle());
    Record("ShowDocument");
  }
  if (!pDocument) return true;
  DocumentFactory* pFactory = pDocument->GetFactory();
  const bool bHasViews = pFactory && pFactory->GetViewFactoryCount() != 0;
  bool bDone = !bHasViews || SwitchToView(nNewViewId);
  // An id that could not be shown, such as 7 when the factory knows no view 7, is tried again as
  // 0, the first view.
  if (!bDone && nNewViewId != 0) bDone = SwitchToView(0);
  if (pDocument && pDocument->GetFrameset() && !SetFrameset(*pDocument->GetFrameset())) return false;
  return bDone;
}

bool ViewFrame::SwitchToView(uint16_t nNewViewId) {
  if (bClosed || !pDocument || !pDocument->GetFactory()) return false;
  DocumentFactory& rFactory = *pDocument->GetFactory();
  ViewFactory* pFactory =
      nNewViewId ? rFactory.FindViewFactory(nNewViewId) : rFactory.GetViewFactory(0);
  if (!pFactory) return false;
  if (pView && pFactory->GetViewId() == nViewId) return true;
  if (pView && !pView->PrepareClose(true)) return false;
  ViewShell* pOld = pView.get();
  // Made while the old view still stands, because the creation function is given it and because a
  // failure must leave the frame as it was.
  std::unique_ptr<ViewShell> pNew(pFactory->CreateView(this, pOld));
  if (!pNew) return false;
  ReleaseView();
  pView = std::move(pNew);
  nViewId = pFactory->GetViewId();
  aDispatcher.Push(*pView);
  pDocument->ConnectView(*pView);
  Record("View", nViewId);
  if (rDesktop.GetCurrent() == this) {
    FrameworkApplication::Get()->GetDispatcher().Push(*pView);
    pView->Activate();
  }
  Layout();
  if (Window* p = pView->GetWindow()) p->Show();
  return true;
}

void ViewFrame::SetPane(std::unique_ptr<UrlPane> pNewPane) {
  if (pNewPane && pNewPane.get() == pPane.get()) return;
  SetDocument(nullptr);
  ReleaseContent();
  pPane = std::move(pNewPane);
  Layout();
}

void ViewFrame::SetEntry(ExplorerEntry* pNewEntry, std::unique_ptr<Window> pNewPreview) {
  SetDocument(nullptr);
  ReleaseContent();
  pEntry.Reset(pNewEntry);
  pPreview = std::move(pNewPreview);
  Layout();
  if (pPreview) pPreview->Show();
}

// ---- framesets ----------------------------------------------------------------------------

bool ViewFrame::SetFrameset(const FramesetDescriptor& rFrameset) {
  // Copied before anything is dropped: the argument may be this frame's own set, as GetFrameset
  // hands it out, and the assignment to pFrameset destroys that one.
  std::unique_ptr<FramesetDescriptor> pCopy = rFrameset.Clone();
  if (!pCopy || bClosed || !pWindow) return false;
  DropChildren();
  pFrameset = std::move(pCopy);
  // One child frame per frame of the outer set; a frame that holds a nested set gets that
  // set in its own children.
  for (uint16_t n = 0; n < pFrameset->GetFrameCount(); ++n) {
    const FrameDescriptor& r = *pFrameset->GetFrame(n);
    std::unique_ptr<ViewFrame> pChild(new (std::nothrow) ViewFrame(rDesktop, this, r.aName));
    if (!pChild || !pChild->MakeWindow()) return false;
    aChildren.push_back(std::move(pChild));
  }
  // All children are made before the first URL is loaded, so that child n belongs to frame n and
  // Layout sees the full count.
  Layout();
  for (uint16_t n = 0; n < pFrameset->GetFrameCount(); ++n) {
    const FrameDescriptor& r = *pFrameset->GetFrame(n);
    ViewFrame& rChild = *aChildren[n];
    rChild.pWindow->Show();
    if (r.GetNested()) {
      if (!rChild.SetFrameset(*r.GetNested())) return false;
    } else if (!r.aUrl.IsEmpty()) {
      uint32_t nError = 0;
      // With the child as base and _self as target the URL lands in that child. A failure to open
      // is ignored, so one bad URL does not keep the other frames from loading.
      UrlOpener::OpenRequest aOpen;
      aOpen.aUrl = r.aUrl;
      aOpen.pBase = &rChild;
      aOpen.aTarget = "_self";
      (void)UrlOpener::Open(aOpen, nError);
    }
  }
  return true;
}

void ViewFrame::UpdateFrameset(FramesetDescriptor& rFrameset) const {
  // Children and frames are matched by position, and the shorter list ends the loop. A child that
  // shows no URL leaves the one in the descriptor as it is.
  for (uint16_t n = 0; n < rFrameset.GetFrameCount() && n < aChildren.size(); ++n) {
    FrameDescriptor& r = *rFrameset.GetFrame(n);
    const ViewFrame& rChild = *aChildren[n];
    if (r.GetNested())
      rChild.UpdateFrameset(*r.GetNested());
    else if (!rChild.aUrl.IsEmpty())
      r.aUrl = rChild.aUrl;
  }
}

std::vector<Rectangle> ViewFrame::GetBorders() const {
  std::vector<Rectangle> aBorders;
  if (!pWindow || !pFrameset || pFrameset->GetFrameCount() != aChildren.size()) return aBorders;
  const Size aArea = pWindow->GetOutputSizePixel();
  const bool bRows = pFrameset->nFlag == FRAMESET_ROWS;
  const std::vector<int32_t> aSizes = SplitArea(*pFrameset, SetSpan(aArea, bRows));
  // Uses the same sizes and steps as Layout, and the two must stay alike or the bars miss the
  // gaps. Two equal shares in a width of 404 get 200 each: the bar lies at 200 to 203 and the
  // second frame starts at 204. The last frame has no bar after it.
  int32_t nStart = 0;
  for (size_t n = 0; n + 1 < aSizes.size(); ++n) {
    nStart += aSizes[n];
    aBorders.push_back(bRows ? Rectangle(Point(0, nStart), Size(aArea.Width(), FRAME_BORDER))
                             : Rectangle(Point(nStart, 0), Size(FRAME_BORDER, aArea.Height())));
    nStart += FRAME_BORDER;
  }
  return aBorders;
}

int32_t ViewFrame::SetSpan(const Size& rArea, bool bRows) const {
  // Three children leave 608 - 2 * 4 = 600 pixels of a length of 608. The empty case is split off
  // because size() - 1 would wrap around, and a window smaller than its borders gives 0.
  const auto nBorders = static_cast<int32_t>(aChildren.empty() ? 0 : aChildren.size() - 1);
  return std::max((bRows ? rArea.Height() : rArea.Width()) - nBorders * FRAME_BORDER, int32_t{0});
}

void ViewFrame::PaintBorders(Window& rWindow) const {
  // A raised bar between neighbouring frames: light on the side it comes from, shadow on the
  // far side, the face between.
  for (const Rectangle& r : GetBorders()) {
    // The shape tells the direction: a bar wider than high lies between rows and is lit at the
    // top, an upright one at the left.
    const bool bAcross = r.GetWidth() > r.GetHeight();
    rWindow.SetPen(Pen(PEN_NULL));
    rWindow.SetFillBrush(Brush(Color(COL_LIGHTGRAY), BRUSH_SOLID));
    rWindow.DrawRect(r);
    rWindow.SetPen(Pen(Color(COL_WHITE)));
    rWindow.DrawLine(r.TopLeft(), bAcross ? r.TopRight() : r.BottomLeft());
    rWindow.SetPen(Pen(Color(COL_GRAY)));
    rWindow.DrawLine(bAcross ? r.BottomLeft() : r.TopRight(), r.BottomRight());
  }
}

void ViewFrame::Layout() {
  if (!pWindow) return;
  const Size aArea = pWindow->GetOutputSizePixel();
  if (pFrameset && pFrameset->GetFrameCount() == aChildren.size()) {
    const bool bRows = pFrameset->nFlag == FRAMESET_ROWS;
    const std::vector<int32_t> aSizes = SplitArea(*pFrameset, SetSpan(aArea, bRows));
    int32_t nStart = 0;
    for (size_t n = 0; n < aChildren.size(); ++n) {
      const FrameDescriptor& r = *pFrameset->GetFrame(static_cast<uint16_t>(n));
      // In rows, with a span of 100, a width of 400 and margins of 10 and 5, the child gets 380 by
      // 90 at (10, nStart + 5). Margins larger than the frame would give negative sizes, which are
      // raised to 0.
      const Point aPos = bRows ? Point(r.nMarginWidth, nStart + r.nMarginHeight)
                               : Point(nStart + r.nMarginWidth, r.nMarginHeight);
      const int32_t nSpan = aSizes[n];
      const Size aSize = bRows ? Size(aArea.Width() - 2 * r.nMarginWidth, nSpan - 2 * r.nMarginHeight)
                               : Size(nSpan - 2 * r.nMarginWidth, aArea.Height() - 2 * r.nMarginHeight);
      if (Window* p = aChildren[n]->pWindow.get())
        p->SetPositionAndSize(aPos, Size(std::max(aSize.Width(), int32_t{0}),
                                         std::max(aSize.Height(), int32_t{0})));
      nStart += nSpan + FRAME_BORDER;
    }
    pWindow->Invalidate();
    return;
  }
  // Children made by name share nothing of a set: each takes the whole area.
  for (const auto& p : aChildren)
    if (p->pWindow) p->pWindow->SetPositionAndSize(Point(0, 0), aArea);
  if (pView) {
    pView->OuterResizePixel(Point(0, 0), aArea);
    pView->InnerResizePixel(Point(0, 0), aArea);
  }
  if (pPreview) pPreview->SetPositionAndSize(Point(0, 0), aArea);
  if (Window* p = pPane ? pPane->GetPaneWindow() : nullptr)
    p->SetPositionAndSize(Point(0, 0), aArea);
}

// ---- activation, showing, closing ---------------------------------------------------------

void ViewFrame::Activate() {
  if (bClosed) return;
  rDesktop.SetCurrent(this);
}

void ViewFrame::ToFront() {
  if (!pWindow) return;
  GetTopFrame()->pWindow->ToTop(true);
  Activate();
}

void ViewFrame::Show(bool bShow) {
  if (!pWindow) return;
  if (bShow)
    pWindow->Show();
  else
    pWindow->Hide();
}

bool ViewFrame::IsVisible() const { return pWindow && pWindow->IsVisible(); }

bool ViewFrame::IsWithin(const ViewFrame& rRoot) const {
  for (const ViewFrame* p = this; p; p = p->pParentFrame)
    if (p == &rRoot) return true;
  return false;
}

// Asks the view, the document and then the children, and stops at the first refusal. Nothing is
// closed here, so a refusal deep in the tree leaves all frames standing.
bool ViewFrame::MayClose(bool bUI, const ViewFrame& rRoot) {
  if (pView && !pView->PrepareClose(bUI)) return false;
  if (pDocument) {
    // The document is asked once, at its first frame of the tree, and only when no frame
    // outside the tree shows it.
    ViewFrame* pFirstHere = nullptr;
    bool bOutside = false;
    for (ViewFrame* p = GetFirst(pDocument); p; p = GetNext(*p, pDocument)) {
      if (!p->IsWithin(rRoot))
        bOutside = true;
      else if (!pFirstHere)
        pFirstHere = p;
    }
    if (!bOutside && pFirstHere == this && !pDocument->PrepareClose(bUI)) return false;
  }
  for (const auto& p : aChildren)
    if (!p->MayClose(bUI, rRoot)) return false;
  return true;
}

void ViewFrame::CloseTree() {
  if (bClosed) return;
  bClosing = true;
  Broadcast(IdHint(FRAMEWORK_HINT_FRAME_CLOSING));
  if (rDesktop.GetCurrent() == this) rDesktop.SetCurrent(nullptr);
  for (const auto& p : aChildren) p->CloseTree();
  ReleaseContent();
  bClosed = true;
  // Hidden, not deleted: the call may come from this window's own OnClose.
  if (pWindow) pWindow->Hide();
}

void ViewFrame::DropChildren() {
  for (auto& p : aChildren) {
    p->CloseTree();
    rDesktop.Discard(std::move(p));
  }
  aChildren.clear();
}

bool ViewFrame::DoClose(bool bUI) {
  // bClosing bars a second close while a question of the first is on screen; it is taken back on
  // refusal so that a later attempt can succeed.
  if (bClosed || bClosing) return false;
  bClosing = true;
  if (!MayClose(bUI, *this)) {
    bClosing = false;
    return false;
  }
  Record("CloseFrame", IsTop() ? 0 : 1);
  CloseTree();
  rDesktop.FrameClosed(*this);
  return true;
}

void ViewFrame::ForceClose() {
  if (bClosed) return;
  Record("CloseFrame", IsTop() ? 0 : 1);
  CloseTree();
  rDesktop.FrameClosed(*this);
}

// ---- events of the window -----------------------------------------------------------------

bool ViewFrame::KeyInput(const KeyEvent& rEvent) { return pView && pView->KeyInput(rEvent); }

void ViewFrame::Resized() { Layout(); }

void ViewFrame::GotFocus() {
  // Focus and activation of a window both arrive here, so the frame that is already current is
  // left alone. Closed frames are ignored, as a hidden window must not become current.
  if (!bClosed && rDesktop.GetCurrent() != this) Activate();
}

bool ViewFrame::QueryClose() { return DoClose(true); }

void ViewFrame::Notify(Broadcaster& rBroadcaster, const Hint& rHint) {
  // With no document pDocument is null and matches no broadcaster, so it can be used below.
  if (&rBroadcaster != pDocument || !rHint.IsA(IdHint::StaticType()) || !pWindow) return;
  if (static_cast<const IdHint&>(rHint).GetId() == FRAMEWORK_HINT_TITLE_CHANGED && IsTop())
    pWindow->SetText(pDocument->GetTitle());
}
