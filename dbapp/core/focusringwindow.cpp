/*
 * Moves the focus around a ring of controls in a floating window with Tab and Shift+Tab.
 * SetCurrentControl records where the focus is and registers two application accelerators; their
 * handlers call MoveFocus, which steps to the next usable control. ClearCurrentControl and the
 * destructor take the accelerators away again.
 */
#include "core/focusringwindow.h"

#include "app/application.h"
#include "app/control.h"
#include "app/keycode.h"
#include "kutils/link.h"

namespace {
constexpr uint16_t kItemNext = 1;
constexpr uint16_t kItemPrevious = 2;
constexpr uint16_t kKeyTab = 0x0502;
constexpr uint16_t kKeyShiftTab = 0x1502;
}  // namespace

FocusRingWindow::FocusRingWindow(Window* pNewParent, const ResourceId& rResId)
    : FloatingWindow(pNewParent, rResId) {
  aNextAccel.InsertItem(kItemNext, KeyCode(kKeyTab));
  aPreviousAccel.InsertItem(kItemPrevious, KeyCode(kKeyShiftTab));
  aNextAccel.PushSelectHandler(Link::Create<&FocusRingWindow::NextHdl>(this));
  aPreviousAccel.PushSelectHandler(Link::Create<&FocusRingWindow::PreviousHdl>(this));
}

// The application was given pointers to accelerators that are members here, so they must be
// removed before the members are destroyed.
FocusRingWindow::~FocusRingWindow() { RemoveAccelerators(); }

void FocusRingWindow::SetCurrentControl(Control* pControl) {
  pCurrent = pControl;
  if (bAccelsAdded) return;
  bAccelsAdded = Application::AddAccelerator(&aNextAccel, ACCEL_MODE_LOOP);
  // Both accelerators are registered or neither: if the second fails, the first is withdrawn, and
  // the next SetCurrentControl tries again.
  if (bAccelsAdded && !Application::AddAccelerator(&aPreviousAccel, ACCEL_MODE_LOOP)) {
    Application::RemoveAccelerator(&aNextAccel);
    bAccelsAdded = false;
  }
}

void FocusRingWindow::ClearCurrentControl() {
  pCurrent = nullptr;
  RemoveAccelerators();
}

void FocusRingWindow::ControlModified(Control*) {}

// The order of the calls is the Tab order. The ring keeps plain pointers, so a control must exist
// as long as MoveFocus can reach it.
void FocusRingWindow::AddToRing(Control& rControl) { aRing.push_back(&rControl); }

void FocusRingWindow::RemoveAccelerators() {
  if (!bAccelsAdded) return;
  Application::RemoveAccelerator(&aNextAccel);
  Application::RemoveAccelerator(&aPreviousAccel);
  bAccelsAdded = false;
}

int32_t FocusRingWindow::NextHdl(Accelerator*) {
  MoveFocus(1);
  return 1;
}

int32_t FocusRingWindow::PreviousHdl(Accelerator*) {
  MoveFocus(-1);
  return 1;
}

void FocusRingWindow::MoveFocus(int nStep) {
  const int nCount = static_cast<int>(aRing.size());
  if (nCount == 0) return;
  // With three controls and no current one, forwards starts from 2 so that the first step lands on
  // 0, and backwards starts from 0 and lands on 2.
  int nAt = -1;
  for (int n = 0; n < nCount; ++n)
    if (aRing[static_cast<size_t>(n)] == pCurrent) nAt = n;
  // Without a current control, forwards starts at the first entry, backwards at the last.
  if (nAt < 0) nAt = nStep > 0 ? nCount - 1 : 0;
  // At most one full round, so the loop ends even if every control is hidden or disabled; the
  // focus then stays where it is.
  for (int nTried = 0; nTried < nCount; ++nTried) {
    // Adding nCount keeps the left side from going negative: backwards from 0 of 3 gives (0 - 1 +
    // 3) % 3 = 2.
    nAt = (nAt + nStep + nCount) % nCount;
    Control* pNext = aRing[static_cast<size_t>(nAt)];
    if (!pNext->IsVisible() || !pNext->IsEnabled()) continue;
    SetCurrentControl(pNext);
    pNext->GrabFocus();
    return;
  }
}
