/*
 * Gives a view the behaviour it has before a derived class overrides anything, passing the real
 * work on to its window or its frame. The frame reference taken at construction leads to the
 * document and to the frame's window. The destructor leaves the window pointer alone, so whoever
 * made the window has to delete it.
 */
#include "tavfrm/viewshell.h"

#include "app/window.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/typelibraryrecord.h"
#include "tavfrm/viewframe.h"

ViewShell::ViewShell(ViewFrame& rNewFrame, uint16_t nNewFlags)
    : rFrame(rNewFrame), nFlags(nNewFlags) {}

ViewShell::~ViewShell() = default;

TypeId ViewShell::StaticType() {
  // The address of this variable is the type's identity; its value is not used.
  static const char cType = 0;
  return &cType;
}

bool ViewShell::IsA(TypeId aType) const { return aType == StaticType() || Shell::IsA(aType); }

const SlotInterface& ViewShell::GetFrameworkInterface() {
  static SlotInterface aInterface(nullptr, "ViewShell", ResourceId(0), FRAMEWORK_VIEW_INTERFACE,
                                  nullptr, nullptr, nullptr, 0);
  // Being static, this runs Complete once, on the first call, before any caller gets the
  // interface.
  static const bool bComplete = aInterface.Complete();
  (void)bComplete;
  return aInterface;
}

const SlotInterface* ViewShell::GetInterface() const {
  // Id 0 means none was told. An id the registry doesn't know falls through as well, so the result
  // is not null.
  if (nInterfaceId)
    if (FrameworkApplication* pApp = FrameworkApplication::Get())
      if (SlotInterface* p = pApp->FindInterface(nInterfaceId)) return p;
  const SlotInterface* p = Shell::GetInterface();
  return p ? p : &GetFrameworkInterface();
}

DocumentShell* ViewShell::GetDocument() const { return rFrame.GetDocument(); }

void ViewShell::SetWindow(Window* pNewWindow) {
  pWindow = pNewWindow;
  // The pointer is stored first, so that a layout finds the new window. A view the frame isn't
  // showing only keeps the pointer.
  if (rFrame.GetViewShell() == this) rFrame.Layout();
}

void ViewShell::EnableDrop(bool bOn) {
  if (Window* p = rFrame.GetWindow()) p->EnableDrop(bOn);
}

String ViewShell::GetClassIdText() const {
  const SlotInterface* p = GetInterface();
  const TypeLibraryRecord* pLibrary = p ? p->GetTypeLibrary() : nullptr;
  return pLibrary && pLibrary->pClassId ? String(pLibrary->pClassId) : String();
}

ViewShell* ViewShell::CreateAnother(ViewFrame&) { return nullptr; }

void ViewShell::InnerResizePixel(const Point& rPos, const Size& rSize) {
  if (pWindow) pWindow->SetPositionAndSize(rPos, rSize);
}

void ViewShell::OuterResizePixel(const Point&, const Size&) {}

bool ViewShell::PrepareClose(bool) { return true; }

void ViewShell::Refresh() {
  if (pWindow) pWindow->Invalidate();
}

void ViewShell::Activate() {}

void ViewShell::Deactivate() {}

bool ViewShell::KeyInput(const KeyEvent&) { return false; }

String ViewShell::GetSelectionText(bool) { return String(); }

ViewShell* ViewShell::Current() {
  ViewFrame* p = ViewFrame::Current();
  return p ? p->GetViewShell() : nullptr;
}
