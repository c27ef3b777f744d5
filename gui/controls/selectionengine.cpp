/*
 * Turns a window's mouse events into calls on its function set, with the state of the current
 * press kept in nFlags. ButtonDown captures the mouse and selects at once, or leaves a press on a
 * selected entry undecided until Command starts a drag or ButtonUp treats it as a click. MouseMove
 * extends the selection while the button is held and starts a timer, whose handler replays the
 * last move as long as the mouse is outside the visible area. The events of one press must
 * therefore arrive in order.
 */
#include "controls/selectionengine.h"

#include "app/keycode.h"
#include "app/window.h"

namespace {

constexpr uint32_t kWatchDogMs = 50;
// The buttons and modifiers a drag keeps of the press.
constexpr uint16_t kDragCodeMask = 0x7007;

}  // namespace

SelectionEngine::SelectionEngine(Window* pNewWindow, SelectionFunctionSet* pNewFunctionSet)
    : pFunctionSet(pNewFunctionSet), pWindow(pNewWindow) {
  aWTimer.SetTimeout(kWatchDogMs);
  aWTimer.SetTimeoutHdl(Link::Create<&SelectionEngine::WatchDogHdl>(this));
}

// The timer's handler is bound to this object, so it must not fire once the object is going away.
SelectionEngine::~SelectionEngine() { aWTimer.Stop(); }

void SelectionEngine::ReleaseCapture() {
  if (pWindow) pWindow->ReleaseMouse();
}

void SelectionEngine::SetWindow(Window* pNewWindow) {
  if (pNewWindow == pWindow) return;
  if (pWindow && (nFlags & SELENG_IN_SEL)) pWindow->ReleaseMouse();
  pWindow = pNewWindow;
  if (pWindow && (nFlags & SELENG_IN_SEL)) pWindow->CaptureMouse();
}

void SelectionEngine::Reset() {
  aWTimer.Stop();
  if (nFlags & SELENG_IN_SEL) ReleaseCapture();
  nFlags &= static_cast<uint16_t>(~(SELENG_IN_SEL | SELENG_HAS_ANCH));
  nAddModifiers = 0;
}

bool SelectionEngine::ButtonDown(const MouseEvent& rEvent) {
  nFlags &= static_cast<uint16_t>(~SELENG_CMDEVT);
  // Turned away before the capture is taken, so the second press of a double click leaves the
  // selection and aLastEvent as the first press set them.
  if (!pFunctionSet || !pWindow || rEvent.nClicks > 1 || (rEvent.nCode & MOUSE_RIGHT)) return false;
  uint16_t nModifiers = (rEvent.nCode | nAddModifiers) & KEY_MODIFIERS;
  if (nModifiers & KEY_ALT) return false;
  // Toggling means nothing where one entry is all there is.
  if (eSelMode == SINGLE_SELECTION && nModifiers == KEY_CTRL) nModifiers = 0;

  aLastEvent = rEvent;
  pWindow->CaptureMouse();
  nFlags |= SELENG_IN_SEL;
  const Point aPos = rEvent.aPos;

  // Refuses the press: the capture goes back, nothing is selecting.
  auto Refuse = [&](bool bUsed) {
    ReleaseCapture();
    nFlags &= static_cast<uint16_t>(~SELENG_IN_SEL);
    return bUsed;
  };

  switch (nModifiers) {
    case 0: {
      const bool bSelected = pFunctionSet->IsSelectionAtPoint(aPos);
      nFlags &= static_cast<uint16_t>(~SELENG_IN_ADD);
      // Selecting now would throw away a multiple selection the user may want to drag, so nothing
      // is changed yet. Refuse also clears SELENG_IN_SEL, which keeps MouseMove from extending.
      if ((nFlags & SELENG_DRG_ENAB) && bSelected) {
        // Maybe a drag: the command or the button up decides.
        nFlags |= SELENG_WAIT_UPEVT;
        return Refuse(true);
      }
      if (eSelMode != SINGLE_SELECTION) {
        if (!(nFlags & (SELENG_IN_ADD | SELENG_ADD_ALW)))
          pFunctionSet->DeselectAll();
        else
          pFunctionSet->DestroyAnchor();
        // A range dragged out from here starts at this entry, not at an older anchor.
        nFlags &= static_cast<uint16_t>(~SELENG_HAS_ANCH);
      }
      pFunctionSet->SetCursorAtPoint(aPos, false);
      // The entry just selected can be dragged with the same press: the flag stops MouseMove from
      // moving the cursor until Command or ButtonUp clears it.
      if (eSelMode == SINGLE_SELECTION && (nFlags & SELENG_DRG_ENAB)) nFlags |= SELENG_WAIT_UPEVT;
      return true;
    }
    case KEY_SHIFT:
      if (eSelMode == SINGLE_SELECTION) return Refuse(false);
      if (nFlags & SELENG_ADD_ALW)
        nFlags |= SELENG_IN_ADD;
      else
        nFlags &= static_cast<uint16_t>(~SELENG_IN_ADD);
      if (!(nFlags & SELENG_HAS_ANCH)) {
        if (!(nFlags & SELENG_IN_ADD)) pFunctionSet->DeselectAll();
        // CreateAnchor is given no point, so it has to come before SetCursorAtPoint moves the
        // cursor to the end of the range.
        pFunctionSet->CreateAnchor();
        nFlags |= SELENG_HAS_ANCH;
      }
      pFunctionSet->SetCursorAtPoint(aPos, false);
      return true;
    case KEY_CTRL:
      // Range selection reports the press as used but changes nothing, since it cannot toggle a
      // single entry.
      if (eSelMode != MULTIPLE_SELECTION) return Refuse(true);
      if (nFlags & SELENG_HAS_ANCH) {
        pFunctionSet->DestroyAnchor();
        nFlags &= static_cast<uint16_t>(~SELENG_HAS_ANCH);
      }
      if (pFunctionSet->IsSelectionAtPoint(aPos)) {
        pFunctionSet->DeselectAtPoint(aPos);
        pFunctionSet->SetCursorAtPoint(aPos, true);
      } else {
        pFunctionSet->SetCursorAtPoint(aPos, false);
      }
      return true;
    case KEY_SHIFT | KEY_CTRL:
      if (eSelMode != MULTIPLE_SELECTION) return Refuse(false);
      nFlags |= SELENG_IN_ADD;
      if (!(nFlags & SELENG_HAS_ANCH)) {
        pFunctionSet->CreateAnchor();
        nFlags |= SELENG_HAS_ANCH;
      }
      pFunctionSet->SetCursorAtPoint(aPos, false);
      return true;
    default: return Refuse(false);
  }
}

bool SelectionEngine::MouseMove(const MouseEvent& rEvent) {
  if (!pFunctionSet || !(nFlags & SELENG_IN_SEL) ||
      (nFlags & (SELENG_CMDEVT | SELENG_WAIT_UPEVT)) || !(nFlags & SELENG_EXPANDONMOVE))
    return false;
  // Stored even when the move is swallowed below, so that the timer replays the newest position.
  aLastEvent = rEvent;
  // Outside the visible area the timer alone paces the cursor, so that scrolling keeps one
  // speed however the mouse moves.
  if (aWTimer.IsActive() && !aArea.IsInside(rEvent.aPos)) return true;
  // Outside the area the cursor moves once per timer run, about every 50 ms, because moves in
  // between return early. Inside it each move goes through and restarts the timer.
  aWTimer.Start();
  if (eSelMode != SINGLE_SELECTION && !(nFlags & SELENG_HAS_ANCH)) {
    pFunctionSet->CreateAnchor();
    nFlags |= SELENG_HAS_ANCH;
  }
  pFunctionSet->SetCursorAtPoint(rEvent.aPos, false);
  return true;
}

bool SelectionEngine::ButtonUp(const MouseEvent&) {
  aWTimer.Stop();
  constexpr auto kPressFlags =
      static_cast<uint16_t>(~(SELENG_IN_SEL | SELENG_CMDEVT | SELENG_WAIT_UPEVT));
  if (!pFunctionSet || !pWindow) {
    nFlags &= kPressFlags;
    return false;
  }
  ReleaseCapture();
  if ((nFlags & SELENG_WAIT_UPEVT) && !(nFlags & SELENG_CMDEVT) && eSelMode != SINGLE_SELECTION) {
    // No drag came of the press on a selected entry: it was a click after all.
    const uint16_t nModifiers = (aLastEvent.nCode | nAddModifiers) & KEY_MODIFIERS;
    const Point aPos = aLastEvent.aPos;
    // With entries 1, 2 and 3 selected, a plain click on 2 ends with only 2 selected. Under
    // SELENG_ADD_ALW the click takes 2 out instead and leaves 1 and 3.
    if (!(nModifiers & KEY_CTRL) && !(nFlags & SELENG_ADD_ALW)) {
      pFunctionSet->DeselectAll();
      nFlags &= static_cast<uint16_t>(~SELENG_HAS_ANCH);
      pFunctionSet->SetCursorAtPoint(aPos, false);
    } else {
      if (!(nModifiers & KEY_SHIFT)) pFunctionSet->DestroyAnchor();
      pFunctionSet->DeselectAtPoint(aPos);
      nFlags &= static_cast<uint16_t>(~SELENG_HAS_ANCH);
      pFunctionSet->SetCursorAtPoint(aPos, true);
    }
  }
  nFlags &= kPressFlags;
  return true;
}

void SelectionEngine::Command(const CommandEvent& rEvent) {
  // A running timer means the press is already extending a selection, so no drag may start from
  // it.
  if (!pFunctionSet || !pWindow || aWTimer.IsActive()) return;
  aWTimer.Stop();
  // Commands other than the start of a drag leave this flag set: MouseMove then ignores moves and
  // ButtonUp makes no click of the release.
  nFlags |= SELENG_CMDEVT;
  if (rEvent.nCommand != COMMAND_STARTDRAG) return;
  if ((nFlags & SELENG_DRG_ENAB) && pFunctionSet->IsSelectionAtPoint(rEvent.aPos)) {
    aLastEvent.aPos = rEvent.aPos;
    aLastEvent.nCode &= kDragCodeMask;
    // The capture is given back before BeginDrag runs; the press flags are cleared after it, so a
    // later button up does not count as a click.
    if (nFlags & SELENG_IN_SEL) ReleaseCapture();
    pFunctionSet->BeginDrag();
    nFlags &= static_cast<uint16_t>(~(SELENG_IN_SEL | SELENG_CMDEVT | SELENG_WAIT_UPEVT));
  } else {
    nFlags &= static_cast<uint16_t>(~SELENG_CMDEVT);
  }
}

int32_t SelectionEngine::WatchDogHdl(Timer*) {
  // The timer stopped before calling, so the replayed move moves the cursor and re-arms it.
  if (!aArea.IsInside(aLastEvent.aPos)) MouseMove(aLastEvent);
  return 0;
}
