/*
 * Frames stay in the top list, or in their parent's, until FrameClosed moves them to aClosed; a
 * posted event then deletes them from the message loop, so that a frame can outlive the call in
 * which it closes. SetCurrent keeps pCurrent and the application's dispatcher in step. CloseAll
 * takes the same path at the end of the run, but deletes at once instead of waiting for the event.
 */
#include "tavfrm/frameworkdesktop.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "app/window.h"
#include "kutils/link.h"
#include "kutils/taskdata.h"
#include "tavfrm/bindings.h"
#include "tavfrm/calllog.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"

FrameworkDesktop::FrameworkDesktop(CallLog& rNewLog, Bindings& rBindings)
    : rLog(rNewLog), aChildWindows(rNewLog), aToolBoxes(rBindings) {}

// FrameworkApplication declares its log and dispatcher before the desktop, so both still exist
// while CloseAll runs here.
FrameworkDesktop::~FrameworkDesktop() { CloseAll(); }

ViewFrame* FrameworkDesktop::GetTopFrame(uint16_t nPos) const {
  return nPos < aTopFrames.size() ? aTopFrames[nPos].get() : nullptr;
}

ViewFrame* FrameworkDesktop::MakeTopFrame(const String& rName) {
  if (!FrameworkApplication::Get()) return nullptr;
  std::unique_ptr<ViewFrame> p(new (std::nothrow) ViewFrame(*this, nullptr, rName));
  // The frame enters the list only once its window exists; on failure the unique_ptr deletes it.
  if (!p || !p->MakeWindow()) return nullptr;
  rLog.Record("NewFrame", 0);
  aTopFrames.push_back(std::move(p));
  return aTopFrames.back().get();
}

// The base's top frame is searched first and skipped in the loop: with top frames A, B and C and a
// base inside B the order is B, A, C. An empty name finds nothing, so an unnamed frame is not
// taken for a match.
ViewFrame* FrameworkDesktop::FindFrame(const String& rName, ViewFrame* pBase) const {
  if (rName.IsEmpty()) return nullptr;
  ViewFrame* pTop = pBase ? pBase->GetTopFrame() : nullptr;
  auto Search = [&rName](ViewFrame* p) -> ViewFrame* {
    if (!p->IsClosed() && p->GetFrameName().EqualsIgnoreCase(rName)) return p;
    return p->FindChild(rName, true);
  };
  if (pTop && !pTop->IsClosed())
    if (ViewFrame* p = Search(pTop)) return p;
  for (const auto& p : aTopFrames)
    if (p.get() != pTop)
      if (ViewFrame* pFound = Search(p.get())) return pFound;
  return nullptr;
}

void FrameworkDesktop::RefreshViews() {
  for (ViewFrame* p = ViewFrame::GetFirst(); p; p = ViewFrame::GetNext(*p)) {
    p->GetBindings().InvalidateAll();
    if (ViewShell* pView = p->GetViewShell())
      pView->Refresh();
    else if (Window* pWindow = p->GetWindow())
      pWindow->Invalidate();
  }
}

// The reserved names are compared before FindFrame, so a frame that bears one is not found by it,
// except "_browser" and "_explorer", which are looked for among the top frames alone. rbNoFrame
// tells the null of "_null" from a frame that could not be made.
ViewFrame* FrameworkDesktop::ResolveTarget(const String& rTarget, ViewFrame* pBase,
                                           bool& rbNoFrame) {
  rbNoFrame = false;
  if (!pBase) pBase = pCurrent;
  if (pBase && pBase->IsClosed()) pBase = nullptr;
  if (rTarget.EqualsIgnoreCase("_null")) {
    rbNoFrame = true;
    return nullptr;
  }
  if (rTarget.IsEmpty() || rTarget.EqualsIgnoreCase("_blank")) return MakeTopFrame(String());
  if (rTarget.EqualsIgnoreCase("_self")) return pBase ? pBase : MakeTopFrame(String());
  if (rTarget.EqualsIgnoreCase("_top"))
    return pBase ? pBase->GetTopFrame() : MakeTopFrame(String());
  if (rTarget.EqualsIgnoreCase("_parent")) {
    if (!pBase) return MakeTopFrame(String());
    return pBase->GetParentFrame() ? pBase->GetParentFrame() : pBase;
  }
  if (rTarget.EqualsIgnoreCase("_browser") || rTarget.EqualsIgnoreCase("_explorer")) {
    for (const auto& p : aTopFrames)
      if (!p->IsClosed() && p->GetFrameName().EqualsIgnoreCase(rTarget)) return p.get();
    return MakeTopFrame(rTarget);
  }
  if (ViewFrame* p = FindFrame(rTarget, pBase)) return p;
  return MakeTopFrame(rTarget);
}

void FrameworkDesktop::SetCurrent(ViewFrame* pFrame) {
  if (pFrame == pCurrent) return;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (ViewFrame* pOld = pCurrent) {
    // Cleared before Deactivate, so code called from there finds no current frame and a nested
    // SetCurrent(nullptr) returns at once.
    pCurrent = nullptr;
    if (pOld->GetViewShell()) pOld->GetViewShell()->Deactivate();
    if (pApp) {
      Dispatcher& rDispatcher = pApp->GetDispatcher();
      if (pOld->GetViewShell()) rDispatcher.Pop(*pOld->GetViewShell());
      if (pOld->GetDocument()) rDispatcher.Pop(*pOld->GetDocument());
      rDispatcher.Pop(*pOld);
    }
  }
  pCurrent = pFrame && !pFrame->IsClosed() ? pFrame : nullptr;
  if (!pCurrent) return;
  rLog.Record("Activate", pCurrent->IsTop() ? 0 : 1, pCurrent->GetCurViewId());
  if (pApp) {
    Dispatcher& rDispatcher = pApp->GetDispatcher();
    // The view is pushed last and so lies above its document and frame; the pops for the old frame
    // run in reverse.
    rDispatcher.Push(*pCurrent);
    if (pCurrent->GetDocument()) rDispatcher.Push(*pCurrent->GetDocument());
    if (pCurrent->GetViewShell()) rDispatcher.Push(*pCurrent->GetViewShell());
  }
  if (pCurrent->GetViewShell()) pCurrent->GetViewShell()->Activate();
}

void FrameworkDesktop::AddDocument(DocumentShell& rDocument) {
  // The list holds one reference per document, so a single RemoveDocument drops it however often
  // it was added.
  if (HasDocument(rDocument)) return;
  aDocuments.emplace_back(&rDocument);
}

void FrameworkDesktop::RemoveDocument(DocumentShell& rDocument) {
  auto it = std::find_if(aDocuments.begin(), aDocuments.end(),
                         [&rDocument](const auto& p) { return p.Get() == &rDocument; });
  if (it == aDocuments.end()) return;
  // The reference goes after the list no longer holds it: the document may end with it.
  CountedRef<DocumentShell> pGone = std::move(*it);
  aDocuments.erase(it);
}

DocumentShell* FrameworkDesktop::GetDocument(uint16_t nPos) const {
  return nPos < aDocuments.size() ? aDocuments[nPos].Get() : nullptr;
}

bool FrameworkDesktop::HasDocument(const DocumentShell& rDocument) const {
  return std::any_of(aDocuments.begin(), aDocuments.end(),
                     [&rDocument](const auto& p) { return p.Get() == &rDocument; });
}

void FrameworkDesktop::TakeClosed(std::vector<std::unique_ptr<ViewFrame>>& rFrames,
                                  ViewFrame& rFrame) {
  auto it = std::find_if(rFrames.begin(), rFrames.end(),
                         [&rFrame](const auto& p) { return p.get() == &rFrame; });
  if (it == rFrames.end()) return;
  Discard(std::move(*it));
  rFrames.erase(it);
}

void FrameworkDesktop::FrameClosed(ViewFrame& rFrame) {
  // Given up first, so that pCurrent does not point to a frame that waits to be deleted.
  if (pCurrent == &rFrame) SetCurrent(nullptr);
  if (ViewFrame* pParent = rFrame.GetParentFrame()) {
    TakeClosed(pParent->aChildren, rFrame);
    pParent->Layout();
  } else {
    TakeClosed(aTopFrames, rFrame);
  }
}

void FrameworkDesktop::Discard(std::unique_ptr<ViewFrame> pFrame) {
  if (!pFrame) return;
  aClosed.push_back(std::move(pFrame));
  // One event serves several frames: three that close before the loop runs wait for the same one.
  // Without the global data nothing is posted, and they wait for a call of DeleteClosed.
  if (!pDeleteEvent && GetGlobalData())
    pDeleteEvent =
        Application::PostUserEventLink(Link::Create<&FrameworkDesktop::DeleteLater>(this), 0);
}

int32_t FrameworkDesktop::DeleteLater(void*) {
  // Cleared first: the event has been delivered, so CloseAll must not remove it, and a frame
  // discarded during the deletion can post a new one.
  pDeleteEvent = nullptr;
  DeleteClosed();
  return 0;
}

void FrameworkDesktop::DeleteClosed() {
  // A frame's end may close others (a document's last frame): take the list each round.
  while (!aClosed.empty()) {
    std::vector<std::unique_ptr<ViewFrame>> aNow = std::move(aClosed);
    aClosed.clear();
    aNow.clear();
  }
}

void FrameworkDesktop::CloseAll() {
  aChildWindows.HideAll();
  SetCurrent(nullptr);
  while (!aTopFrames.empty()) {
    ViewFrame* p = aTopFrames.back().get();
    // The loop relies on ForceClose to take the frame out of the list or to leave it closed, for
    // the next round to take out.
    if (p->IsClosed())
      TakeClosed(aTopFrames, *p);
    else
      p->ForceClose();
  }
  while (!aDocuments.empty()) {
    DocumentShell* p = aDocuments.back().Get();
    if (p->IsClosing())
      RemoveDocument(*p);
    else
      p->DoClose();
  }
  // The closing above may have posted the deletion through Discard. Its link points to this
  // object, so it is withdrawn and the work done directly.
  if (pDeleteEvent) {
    Application::RemoveUserEvent(pDeleteEvent);
    pDeleteEvent = nullptr;
  }
  DeleteClosed();
  aToolBoxes.Clear();
  aImages.Release();
}
