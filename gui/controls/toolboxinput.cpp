// The tool box's mouse input: pressing, tracking and releasing buttons, the highlight mode, the
// line-scroll and arrow buttons, hot tracking and the pointer over the tool box, help
// requests, the drag command, and the inner edge of a docked tool box that changes its line
// count.
#include <algorithm>

#include "app/application.h"
#include "app/help.h"
#include "app/helptextwindow.h"
#include "app/keycode.h"
#include "controls/toolbox.h"
#include "controls/toolboxmanager.h"

namespace {

// Strips the mouse button bits from an event code, so that nModifier holds just the keys held
// during the press.
constexpr uint16_t kModifiers = KEY_SHIFT | KEY_CTRL | KEY_ALT;
// The tests compare the masked style with this whole mask, so a tool box that has only some of
// these bits set gets neither the resize pointer nor the edge drag.
constexpr uint16_t kEdgeStyles = TB_LINESIZEABLE | TB_WRAP | 0x0010;

// The pointer styles over the tool box.
constexpr uint16_t kPointerHSize = 6;
constexpr uint16_t kPointerVSize = 7;
constexpr uint16_t kPointerWindowSize = 12;
constexpr uint16_t kPointerHand = 15;

}  // namespace

// Returns a position in aItems, not an item id. The first item whose rectangle holds the point
// settles the result, so a space or separator there gives TOOLBOX_ITEM_NOTFOUND. A placed window
// counts as a button only in the customize look, where Format hides the window and the item itself
// can be dragged.
uint16_t ToolBox::ButtonAt(const Point& rPos) const {
  for (size_t n = 0; n < aItems.size(); ++n) {
    const ToolBoxItem& r = *aItems[n];
    if (!r.aRect.IsInside(rPos)) continue;
    if (r.nType != TOOLBOXITEM_BUTTON) return TOOLBOX_ITEM_NOTFOUND;
    if (r.IsWindowPlaced() && !(nToolMode & TBM_CUSTOMIZELOOK)) return TOOLBOX_ITEM_NOTFOUND;
    return static_cast<uint16_t>(n);
  }
  return TOOLBOX_ITEM_NOTFOUND;
}

// Forgets the pressed item but leaves the TBS_ flags alone; the callers clear those themselves.
// Until nCurPos is back at TOOLBOX_ITEM_NOTFOUND, MouseButtonDown takes no new left press.
void ToolBox::ClearPress() {
  nCurPos = TOOLBOX_ITEM_NOTFOUND;
  nCurItemId = nDownItemId = 0;
  nClicks = nModifier = 0;
}

// Sorts a left press into a manager drag, a button press, a scroll or arrow button, an edge drag
// or a click on the empty area. Activate, Deactivate and the click handlers may destroy the tool
// box, so aLife is asked after them before a member is touched again.
void ToolBox::MouseButtonDown(const MouseEvent& rEvent) {
  LifeWatch aLife(*this);
  if ((rEvent.nCode & MOUSE_LEFT) && !(nToolState & TBS_TRACKING) &&
      nCurPos == TOOLBOX_ITEM_NOTFOUND) {
    Activate();
    if (!aLife.IsAlive()) return;
    // Format returns at once unless TBM_FORMAT is set, so outstanding item sizes have to raise
    // that flag too. The layout must be current before ButtonAt, which tests the rectangles that
    // Format last stored.
    if (nToolState & TBS_CALCSIZES) nToolMode |= TBM_FORMAT;
    if (nToolMode & TBM_FORMAT) {
      Format(false);
      Update();
    }
    const uint16_t nPos = ButtonAt(rEvent.aPos);
    if (nPos != TOOLBOX_ITEM_NOTFOUND) {
      ToolBoxItem& r = *aItems[nPos];
      if ((nToolMode & TBM_CUSTOMIZABLE) &&
          ((rEvent.nCode & KEY_ALT) || (nToolMode & TBM_CUSTOMIZELOOK))) {
        const uint16_t nId = r.nId;
        Deactivate();
        if (!aLife.IsAlive()) return;
        nDragItemId = nId;
        // The right edge is inclusive, so the grip is four pixels wide: with Right() at 50 it
        // covers 47 to 50. MouseMove shows the window-size pointer over the same strip, and the
        // two tests have to stay alike.
        const bool bResize = (nToolMode & TBM_CUSTOMIZELOOK) && r.IsWindowPlaced() &&
                             rEvent.aPos.X() >= r.aRect.Right() - 3;
        if (ToolBoxManager* pManager = ToolBoxManager::Get())
          pManager->StartDrag(*this, rEvent.aPos, r.aRect, 0, bResize, 0);
      } else if (!r.IsEnabled()) {
        // A disabled button sets neither nCurPos nor a tracking flag. The Deactivate here answers
        // the Activate made at the start of the press.
        BeepDisabled();
        Deactivate();
        if (!aLife.IsAlive()) return;
      } else {
        nCurPos = nPos;
        nCurItemId = nDownItemId = r.nId;
        nClicks = rEvent.nClicks;
        nModifier = rEvent.nCode & kModifiers;
        // In highlight mode a press just marks the button. No Click is sent and the mouse is not
        // captured here; the selection is made in MouseButtonUp.
        if (nToolState & TBS_HIGHLIGHT) {
          DrawItem(nPos, 1);
          Highlight();
          if (!aLife.IsAlive()) return;
        } else {
          // The flag is set before the handlers run, so that a handler can end the press through
          // EndSelection. That is why it is tested again after DoubleClick and after Click.
          nToolState |= TBS_TRACKING;
          // Compared after the handlers: a different count shows that another event loop ran in
          // between.
          const uint16_t nLoops = Application::GetLoopCount();
          if (rEvent.nClicks == 2) DoubleClick();
          if (!aLife.IsAlive()) return;
          if (nToolState & TBS_TRACKING) {
            DrawItem(nPos, 1);
            Highlight();
            if (!aLife.IsAlive()) return;
          }
          // A second click has already been reported through DoubleClick, so a press leads to one
          // of the two calls and not to both.
          if (rEvent.nClicks != 2) Click();
          if (!aLife.IsAlive()) return;
          if (nToolState & TBS_TRACKING) {
            // A menu or dialog that a handler ran took the mouse and its release: the press is
            // over, the button is drawn up and the tool box does not take the mouse back. The
            // press was the button's, so it starts no docking drag either.
            if (nLoops != Application::GetLoopCount()) {
              EndSelection();
              return;
            }
            CaptureMouse();
          }
        }
      }
    } else {
      // No button was hit, so the activation ends here, before the scroll buttons, the edge or the
      // empty area are looked at.
      Deactivate();
      if (!aLife.IsAlive()) return;
      const uint16_t nEdge = HitTestResizeEdge(rEvent.aPos);
      if (aUpperRect.IsInside(rEvent.aPos)) {
        // Lines count from 1, so at nFirstLine 1 there is nothing above to scroll to. The press
        // only draws the button down; the line moves in MouseButtonUp.
        if (nFirstLine > 1) {
          CaptureMouse();
          nToolState |= TBS_UPPERPRESSED | TBS_INPRESSED;
          DrawScrollButtons(true, false);
        }
      } else if (aLowerRect.IsInside(rEvent.aPos)) {
        // The left side is the last visible line. With nFirstLine 2 and nVisLines 3 it is 4, so
        // the button works with 5 lines in total and does nothing with 4. MouseButtonUp relies on
        // this check and does not repeat it.
        if (nFirstLine + nVisLines - 1 < static_cast<int32_t>(nTotalLines)) {
          CaptureMouse();
          nToolState |= TBS_LOWERPRESSED | TBS_INPRESSED;
          DrawScrollButtons(false, true);
        }
      } else if (aArrowRect.IsInside(rEvent.aPos)) {
        CaptureMouse();
        nToolState |= TBS_ARROWPRESSED | TBS_INPRESSED;
        DrawArrowButton(true);
      } else if ((nToolStyle & kEdgeStyles) == kEdgeStyles && nEdge) {
        // StartDocking has to come before the drag: it loads nDragLines and nDragAlign with the
        // present values, which EndDocking later compares with the tool box.
        StartDocking();
        if (ToolBoxManager* pManager = ToolBoxManager::Get())
          pManager->StartDrag(*this, rEvent.aPos, Rectangle(Point(0, 0), aOutSize), nEdge, false,
                              0);
      } else {
        // A click beside the items. The click count and the keys are set just for the handler and
        // cleared after it, since no release will clean them up.
        nClicks = rEvent.nClicks;
        nModifier = rEvent.nCode & kModifiers;
        if (rEvent.nClicks == 2)
          DoubleClick();
        else
          Click();
        if (!aLife.IsAlive()) return;
        nClicks = nModifier = 0;
      }
    }
  } else if (rEvent.nCode & MOUSE_RIGHT) {
    if (GetItemId(rEvent.aPos)) {
      // In highlight mode the mouse is left as it is; MouseButtonUp makes the same test before it
      // releases, so the two must change together.
      if (!(nToolState & TBS_HIGHLIGHT)) CaptureMouse();
      Help::StartTempBalloonHelp();
    }
  }
  // A drag of the tool box manager holds the mouse: no docking drag on top of it.
  if (!(nToolState & (TBS_TRACKING | TBS_HIGHLIGHT)) && !(nToolMode & TBM_MANAGERDRAG))
    DockingWindow::MouseButtonDown(rEvent);
}

// The states are tried in a fixed order: pressed button, highlight, scroll or arrow button,
// manager drag. Each of them returns, so the pointer shape and the hot item are updated only when
// none of them holds.
void ToolBox::MouseMove(const MouseEvent& rEvent) {
  if (nToolState & TBS_TRACKING) {
    // The items may have changed since the press, so the stored position is checked before it is
    // used as an index.
    if (nCurPos >= aItems.size()) return;
    ToolBoxItem& r = *aItems[nCurPos];
    const bool bInside = r.aRect.IsInside(rEvent.aPos);
    // During a press nCurPos stays on the pressed button, while nCurItemId tells whether the
    // pointer is over it: the id inside, 0 outside. The button is therefore redrawn only when the
    // pointer crosses its edge, not on every move.
    if (bInside && !nCurItemId) {
      DrawItem(nCurPos, 1);
      nCurItemId = r.nId;
      Highlight();
    } else if (!bInside && nCurItemId) {
      DrawItem(nCurPos, 0);
      nCurItemId = 0;
      Highlight();
    }
    return;
  }
  if (nToolState & TBS_HIGHLIGHT) {
    // Over a space, a separator or no item at all this value stays, which takes the highlight
    // away.
    uint16_t nNew = TOOLBOX_ITEM_NOTFOUND;
    for (size_t n = 0; n < aItems.size(); ++n) {
      const ToolBoxItem& r = *aItems[n];
      if (!r.aRect.IsInside(rEvent.aPos)) continue;
      if (r.nType == TOOLBOXITEM_BUTTON) {
        // A disabled button or a placed window keeps the current one.
        nNew = (r.IsEnabled() && !r.IsWindowPlaced()) ? static_cast<uint16_t>(n) : nCurPos;
      }
      break;
    }
    if (nNew != nCurPos) {
      if (nCurPos != TOOLBOX_ITEM_NOTFOUND) DrawItem(nCurPos, 0);
      nCurPos = nNew;
      if (nCurPos != TOOLBOX_ITEM_NOTFOUND) DrawItem(nCurPos, 1);
      // The id is brought up to date before Highlight runs, so the handler finds the new item, or
      // 0 for none.
      nCurItemId = nCurPos != TOOLBOX_ITEM_NOTFOUND ? aItems[nCurPos]->nId : 0;
      Highlight();
    }
    return;
  }
  if (nToolState & (TBS_UPPERPRESSED | TBS_LOWERPRESSED | TBS_ARROWPRESSED)) {
    const Rectangle& rRect = (nToolState & TBS_UPPERPRESSED)   ? aUpperRect
                             : (nToolState & TBS_LOWERPRESSED) ? aLowerRect
                                                               : aArrowRect;
    const bool bInside = rRect.IsInside(rEvent.aPos);
    // TBS_INPRESSED records whether the pointer was inside at the last move. When the two differ
    // the bit is flipped and the button redrawn; MouseButtonUp scrolls a line only if the bit is
    // still set.
    if (bInside != ((nToolState & TBS_INPRESSED) != 0)) {
      nToolState ^= TBS_INPRESSED;
      if (nToolState & TBS_ARROWPRESSED)
        DrawArrowButton(bInside);
      else
        DrawScrollButtons((nToolState & TBS_UPPERPRESSED) && bInside,
                          (nToolState & TBS_LOWERPRESSED) && bInside);
    }
    return;
  }
  if (nToolMode & TBM_MANAGERDRAG) {
    if (ToolBoxManager* pManager = ToolBoxManager::Get()) pManager->Drag(rEvent.aPos);
    return;
  }

  // The first match wins: the resizable edge, then the grip of a placed window, then the hand.
  // Style 0 is kept when nothing applies.
  uint16_t nNewPointer = 0;
  if ((rEvent.nMode & MOUSE_SIMPLEMOVE) && (nToolStyle & kEdgeStyles) == kEdgeStyles) {
    const uint16_t nEdge = HitTestResizeEdge(rEvent.aPos);
    // The low bits of the edge value name the axis: 0x1001 from a tool box docked at the left has
    // 0x0001 set and gives the horizontal pointer, 0x2002 gives the vertical one.
    if (nEdge & 0x0001) nNewPointer = kPointerHSize;
    if (nEdge & 0x0002) nNewPointer = kPointerVSize;
  }
  const uint16_t nPos = ButtonAt(rEvent.aPos);
  const ToolBoxItem* pUnder = nPos != TOOLBOX_ITEM_NOTFOUND ? aItems[nPos].get() : nullptr;
  if (!nNewPointer && (nToolMode & TBM_CUSTOMIZELOOK) && pUnder && pUnder->IsWindowPlaced() &&
      rEvent.aPos.X() >= pUnder->aRect.Right() - 3)
    nNewPointer = kPointerWindowSize;
  if (!nNewPointer && (nLook & TOOLBOX_LOOK_HANDPOINTER) && pUnder && pUnder->IsEnabled())
    nNewPointer = kPointerHand;
  if (nLook & TOOLBOX_LOOK_HOTTRACK) {
    // A move that leaves the window counts as not hot even if its position still lies in a button,
    // so the last hot button is drawn back to normal.
    const bool bHot = pUnder && pUnder->IsEnabled() && !(rEvent.nMode & MOUSE_LEAVEWINDOW);
    const uint16_t nNewHot = bHot ? pUnder->nId : 0;
    if (nNewHot != nHotItemId) {
      // The hot item is kept by id, because its position may have shifted since the last move. It
      // is looked up again and the redraw is skipped if the item is gone.
      const uint16_t nOld = GetItemPos(nHotItemId);
      nHotItemId = nNewHot;
      if (nOld != TOOLBOX_ITEM_NOTFOUND) DrawItem(nOld, 0);
      if (bHot) DrawItem(nPos, 2);
    }
  }
  // nPointerStyle remembers the last shape set, so SetPointer is called on a change and not for
  // each move.
  if (nNewPointer != nPointerStyle) {
    nPointerStyle = nNewPointer;
    SetPointer(Pointer(nNewPointer));
  }
  DockingWindow::MouseMove(rEvent);
}

// Finishes whatever MouseButtonDown or StartSelection began, chosen by the state flags rather than
// by what lies under the pointer. As there, aLife is checked after calls that may destroy the tool
// box.
void ToolBox::MouseButtonUp(const MouseEvent& rEvent) {
  LifeWatch aLife(*this);
  // A drag started by Command used a made-up left press, and its real release may come from
  // another button. TBS_DRAGCOMMAND lets that release through and is used up by it.
  if ((rEvent.nCode & MOUSE_LEFT) || (nToolState & TBS_DRAGCOMMAND)) {
    nToolState &= static_cast<uint8_t>(~TBS_DRAGCOMMAND);
    if (nToolState & (TBS_TRACKING | TBS_HIGHLIGHT)) {
      const bool bHighlight = (nToolState & TBS_HIGHLIGHT) != 0;
      // While tracking, the values noted at the press stay in force. In highlight mode there may
      // have been no press, so they are taken from the release.
      if (bHighlight) {
        nClicks = rEvent.nClicks;
        nModifier = rEvent.nCode & kModifiers;
      }
      ReleaseMouse();
      Deactivate();
      if (!aLife.IsAlive()) return;
      // Cleared before Select, so the handler runs with the tool box no longer in this mode and
      // can start a new selection.
      nToolState &= static_cast<uint8_t>(~(bHighlight ? TBS_HIGHLIGHT : TBS_TRACKING));
      if (nCurPos < aItems.size()) {
        ToolBoxItem& r = *aItems[nCurPos];
        // A release outside the pressed button selects nothing; ClearPress below still ends the
        // press.
        if (r.aRect.IsInside(rEvent.aPos)) {
          nCurItemId = r.nId;
          // The check state changes before Select, so the handler reads the new state. A plain
          // check button toggles. A radio one is only ever switched on here: clicking it while
          // checked leaves it checked.
          if (r.nBits & TIB_AUTOCHECK) {
            if (!(r.nBits & TIB_RADIOCHECK))
              SetItemState(r.nId, r.nState == TOOLBOXSTATE_CHECK ? TOOLBOXSTATE_NOCHECK
                                                                 : TOOLBOXSTATE_CHECK);
            else if (r.nState != TOOLBOXSTATE_CHECK)
              SetItemState(r.nId, TOOLBOXSTATE_CHECK);
          }
          Select();
          if (!aLife.IsAlive()) return;
          // The handler may have changed the items; the position is looked up again.
          const uint16_t nNow = GetItemPos(nCurItemId);
          // nCurItemId is 0 if the handler ended the selection itself, since ClearPress resets it;
          // then there is nothing left to redraw.
          if (nCurItemId && nNow != TOOLBOX_ITEM_NOTFOUND) {
            const bool bHot = (nLook & TOOLBOX_LOOK_HOTTRACK) && nHotItemId == nCurItemId;
            DrawItem(nNow, bHot ? 2 : 0);
          }
        }
        ClearPress();
      }
    } else if (nToolState & (TBS_UPPERPRESSED | TBS_LOWERPRESSED)) {
      if (nToolState & TBS_INPRESSED) {
        // The new first line shows only after a layout, and Format does nothing without this flag.
        // The press already made sure that there is a line to move to.
        nToolMode |= TBM_FORMAT;
        if (nToolState & TBS_UPPERPRESSED)
          --nFirstLine;
        else
          ++nFirstLine;
        Format(false);
      }
      nToolState &= static_cast<uint8_t>(~(TBS_UPPERPRESSED | TBS_LOWERPRESSED | TBS_INPRESSED));
      DrawScrollButtons(false, false);
      ReleaseMouse();
    } else if (nToolState & TBS_ARROWPRESSED) {
      // The flags are cleared, the button is drawn up and the mouse is released before the handler
      // runs, as it may open a menu of its own or destroy the tool box.
      nToolState &= static_cast<uint8_t>(~(TBS_ARROWPRESSED | TBS_INPRESSED));
      DrawArrowButton(false);
      ReleaseMouse();
      ArrowButtonClick();
      if (!aLife.IsAlive()) return;
    } else if (nToolMode & TBM_MANAGERDRAG) {
      if (ToolBoxManager* pManager = ToolBoxManager::Get()) pManager->EndDrag(true);
      if (!aLife.IsAlive()) return;
    }
  }
  if (rEvent.nCode & MOUSE_RIGHT) {
    if (!(nToolState & TBS_HIGHLIGHT)) ReleaseMouse();
    Help::EndTempBalloonHelp();
  }
  DockingWindow::MouseButtonUp(rEvent);
}

// Turns the system's drag gesture on a button into an Alt press with the left button, which
// MouseButtonDown takes as a manager drag when the tool box is customizable. The conditions repeat
// the ones that MouseButtonDown needs to accept a press; otherwise the command goes to the base
// class.
void ToolBox::Command(const CommandEvent& rEvent) {
  if (rEvent.nCommand == COMMAND_STARTDRAG && rEvent.bMouseEvent &&
      (nToolMode & TBM_CUSTOMIZABLE) && !(nToolState & (TBS_TRACKING | TBS_HIGHLIGHT)) &&
      nCurPos == TOOLBOX_ITEM_NOTFOUND && ButtonAt(rEvent.aPos) != TOOLBOX_ITEM_NOTFOUND) {
    nToolState |= TBS_DRAGCOMMAND;
    MouseEvent aDown;
    aDown.aPos = rEvent.aPos;
    aDown.nClicks = 1;
    aDown.nCode = MOUSE_LEFT | KEY_ALT;
    aDown.nMode = MOUSE_SIMPLECLICK;
    MouseButtonDown(aDown);
    return;
  }
  DockingWindow::Command(rEvent);
}

// Tries the item under the pointer first, then the arrow button, then the base class. The event
// carries a screen position: it is converted to output coordinates for the hit test, and the
// rectangles found are converted back for the help windows.
void ToolBox::RequestHelp(const HelpEvent& rEvent) {
  const Point aPos = ScreenToOutput(rEvent.aPos);
  // An empty rectangle has no usable size, so just its corner is converted and RECT_EMPTY is put
  // back to keep it recognizable as empty.
  auto ScreenRect = [this](const Rectangle& r) {
    return r.IsEmpty() ? Rectangle(OutputToScreen(r.TopLeft()), Point(RECT_EMPTY, RECT_EMPTY))
                       : Rectangle(OutputToScreen(r.TopLeft()), r.GetSize());
  };
  auto Anchor = [](const Rectangle& r) { return r.IsEmpty() ? r.TopLeft() : r.Center(); };
  const bool bShort = (rEvent.nMode & (HELPMODE_BALLOON | HELPMODE_QUICK)) != 0;
  if (const uint16_t nId = GetItemId(aPos)) {
    const Rectangle aRect = ScreenRect(GetItemRect(nId));
    const String aText = GetItemText(nId);
    if (rEvent.nMode & HELPMODE_BALLOON) {
      String aShown = GetHelpText(nId);
      // Without a help text the balloon shows the item's own text, with the '~' mnemonic marks
      // taken out. The quick help below gets the text with its marks and the flag
      // HELPPLACE_MNEMONICS instead.
      if (aShown.IsEmpty()) {
        aShown = aText;
        aShown.EraseAllChars('~');
      }
      ShowBalloon(Anchor(aRect), aShown);
      return;
    }
    if (rEvent.nMode & HELPMODE_QUICK) {
      ShowQuickHelp(aRect, aText, GetHelpText(nId), HELPPLACE_MNEMONICS);
      return;
    }
    // An item with a help id ends the request here even if the application has no help object. An
    // item without one falls through to the base class.
    if (const uint32_t nItemHelpId = GetHelpId(nId)) {
      if (Help* pHelp = GetAppHelp()) pHelp->Start(nItemHelpId);
      return;
    }
  } else if (bShort && aArrowRect.IsInside(aPos)) {
    const Rectangle aRect = ScreenRect(aArrowRect);
    if (rEvent.nMode & HELPMODE_BALLOON)
      ShowBalloon(Anchor(aRect), aArrowButtonText);
    else
      ShowQuickHelp(aRect, aArrowButtonText, String(), HELPPLACE_MNEMONICS);
    return;
  }
  DockingWindow::RequestHelp(rEvent);
}

// Enters highlight mode, in which moving the mouse marks buttons without a press. A press under
// way is cancelled first, and a second call changes nothing. Activate comes after the state is
// complete, and its Deactivate follows in MouseButtonUp or EndSelection.
void ToolBox::StartSelection() {
  if (nToolState & TBS_TRACKING) EndSelection();
  if (nToolState & TBS_HIGHLIGHT) return;
  nToolState |= TBS_HIGHLIGHT;
  nCurPos = TOOLBOX_ITEM_NOTFOUND;
  nCurItemId = 0;
  Activate();
}

// Cancels a press or the highlight mode without calling Select. It may be called when neither is
// active; then it ends the balloon help and clears the press data.
void ToolBox::EndSelection() {
  nToolState &= static_cast<uint8_t>(~TBS_DRAGCOMMAND);
  if (nToolState & (TBS_TRACKING | TBS_HIGHLIGHT)) {
    // The flags go before Deactivate, so a handler that calls EndSelection again skips this block
    // and causes no second Deactivate.
    nToolState &= static_cast<uint8_t>(~(TBS_TRACKING | TBS_HIGHLIGHT));
    if (nCurPos < aItems.size()) DrawItem(nCurPos, 0);
    ReleaseMouse();
    LifeWatch aLife(*this);
    Deactivate();
    if (!aLife.IsAlive()) return;
  }
  Help::EndTempBalloonHelp();
  ClearPress();
}

void ToolBox::StopItemTracking(bool bKeep) {
  if (bKeep) {
    // With bKeep the button has to stay down. If the pointer had left it, nCurItemId is 0, differs
    // from nDownItemId and the button was drawn up, so it is drawn down again. The position and
    // ids are kept, which blocks new left presses until something clears them.
    if (nCurPos < aItems.size() && nCurItemId != nDownItemId) DrawItem(nCurPos, 1);
    nToolState &= static_cast<uint8_t>(~TBS_TRACKING);
    ReleaseMouse();
    return;
  }
  if (nCurPos < aItems.size()) DrawItem(nCurPos, 0);
  LifeWatch aLife(*this);
  Deactivate();
  if (!aLife.IsAlive()) return;
  nCurPos = TOOLBOX_ITEM_NOTFOUND;
  nCurItemId = nDownItemId = 0;
}

// The edge that can be dragged lies opposite the docked side. The high digit names that edge and
// the low one its axis, and CalcResizeRect takes the value apart again. Docked at the left with a
// width of 100, positions from 98 on give 0x1001. A floating tool box has no such edge.
uint16_t ToolBox::HitTestResizeEdge(const Point& rPos) const {
  if (IsFloatingMode()) return 0;
  const int32_t nW = aOutSize.Width(), nH = aOutSize.Height();
  switch (nAlign) {
    case TOOLBOX_ALIGN_LEFT: return rPos.X() > nW - 3 ? 0x1001 : 0;
    case TOOLBOX_ALIGN_TOP: return rPos.Y() > nH - 3 ? 0x2002 : 0;
    case TOOLBOX_ALIGN_RIGHT: return rPos.X() < 3 ? 0x4001 : 0;
    default: return rPos.Y() < 3 ? 0x8002 : 0;
  }
}

// Turns the pointer position of an edge drag into a whole number of lines and moves the dragged
// edge of rRect to fit. The opposite edge stays put. The count goes to nDragLines, which
// EndDocking applies.
void ToolBox::CalcResizeRect(const Point& rPos, Rectangle& rRect, uint16_t nEdge) {
  const bool bAcrossX = (nEdge & 0x0001) != 0;
  // The distance from the fixed edge to the pointer.
  int32_t nWanted = 0;
  switch (nEdge & 0xF000) {
    case 0x1000: nWanted = rPos.X() - rRect.Left(); break;
    case 0x2000: nWanted = rPos.Y() - rRect.Top(); break;
    case 0x4000: nWanted = rRect.Right() - rPos.X(); break;
    default: nWanted = rRect.Bottom() - rPos.Y(); break;
  }
  const uint16_t nMax = std::min<uint16_t>(std::max(nLines, nTotalLines), 5);
  const Size aCurrent = rRect.GetSize();
  const int32_t nCurrent = bAcrossX ? aCurrent.Width() : aCurrent.Height();
  int32_t nArea = 0;
  if (!aDockingRect.IsEmpty())
    nArea = (bAcrossX ? aDockingRect.GetWidth() : aDockingRect.GetHeight()) - 20;
  // The present size counts as allowed even if it exceeds the docking area less 20 pixels. Without
  // a docking area it is the limit itself.
  const int32_t nLimit = std::max(nCurrent, nArea);
  auto SizeOf = [&](uint16_t nCount) {
    const Size a = CalcSize(nCount, TOOLBOX_SIZE_CURRENT);
    return bAcrossX ? a.Width() : a.Height();
  };
  uint16_t nCount = 1;
  // Takes the smallest count that reaches the pointer. With sizes 30, 56 and 82 for one to three
  // lines and 60 wanted, it passes 30 and 56 and stops at 3. If 82 were above nLimit, the step
  // would be taken back and 2 kept.
  while (nCount < nMax && nWanted > SizeOf(nCount)) {
    ++nCount;
    if (SizeOf(nCount) > nLimit) {
      --nCount;
      break;
    }
  }
  const int32_t nSize = SizeOf(nCount);
  switch (nEdge & 0xF000) {
    // Right and bottom are inclusive, hence the 1: from Left() 0 a size of 56 ends at 55.
    case 0x1000: rRect.Right() = rRect.Left() + nSize - 1; break;
    case 0x2000: rRect.Bottom() = rRect.Top() + nSize - 1; break;
    case 0x4000: rRect.Left() = rRect.Right() - nSize + 1; break;
    default: rRect.Top() = rRect.Bottom() - nSize + 1; break;
  }
  nDragLines = nCount;
}

// Records the present state as the starting point of a drag. CalcResizeRect and Docking then
// change nDragLines and nDragAlign, so a drag that alters neither leaves EndDocking nothing to
// set.
void ToolBox::StartDocking() {
  nDragAlign = nAlign;
  nDragLines = nLines;
  if (IsFloatingMode()) {
    nToolMode |= TBM_DRAGFLOATING;
    nFloatLines = nVisLines;
  } else {
    nToolMode &= static_cast<uint8_t>(~TBM_DRAGFLOATING);
  }
  DockingWindow::StartDocking();
}

// Applies the results of the drag before the base class finishes it. After a cancelled drag the
// line count and alignment stay as they were, but the base class is still told.
void ToolBox::EndDocking(const Rectangle& rRect, bool bFloatMode) {
  if (!IsDockingCanceled()) {
    if (nDragLines != nLines) SetLineCount(nDragLines);
    if (nDragAlign != nAlign) SetAlign(nDragAlign);
  }
  DockingWindow::EndDocking(rRect, bFloatMode);
}

void ToolBox::FloatingModeChanged() {
  DockingWindow::FloatingModeChanged();
  // A floating tool box has wrapping rows whatever its style. Once docked again, wrapping comes
  // from TB_WRAP and the direction from the side. Item sizes depend on the direction, so they are
  // calculated anew before the layout.
  if (IsFloatingMode()) {
    nToolMode |= TBM_HORZ | TBM_WRAP;
  } else {
    nToolMode &= static_cast<uint8_t>(~(TBM_HORZ | TBM_WRAP));
    if (nToolStyle & TB_WRAP) nToolMode |= TBM_WRAP;
    if (nAlign == TOOLBOX_ALIGN_TOP || nAlign == TOOLBOX_ALIGN_BOTTOM) nToolMode |= TBM_HORZ;
  }
  nToolState |= TBS_CALCSIZES;
  nToolMode |= TBM_FORMAT;
  // Format sizes the floating window by the floating line count.
  Format(false);
}

// Decides during a drag whether the tool box would float, which is the return value, or which side
// it would dock to, which goes to nDragAlign. It also fits rRect to that outcome. During a manager
// drag it just repeats the present mode.
bool ToolBox::Docking(const Point& rPos, Rectangle& rRect) {
  if (nToolMode & TBM_MANAGERDRAG) return (nToolMode & TBM_DRAGFLOATING) != 0;
  // The base only tells the present mode; taken as a refusal it would keep a floating tool
  // box from ever docking again, so the docking area alone decides.
  DockingWindow::Docking(rPos, rRect);
  const bool bWasFloating = (nToolMode & TBM_DRAGFLOATING) != 0;
  bool bFloat = aDockingRect.IsEmpty() || !aDockingRect.IsInside(rPos);
  if (!bFloat) {
    // The thickness the tool box would have when docked in columns and in rows; half of it is the
    // depth of the docking strip at each side.
    const int32_t nDockW = CalcSize(nLines, TOOLBOX_SIZE_VERT).Width();
    const int32_t nDockH = CalcSize(nLines, TOOLBOX_SIZE_HORZ).Height();
    // The middle of the inner area floats; the side where the tool box lies stays whole.
    Rectangle aShrunk = aInnerDockingRect;
    if (nAlign != TOOLBOX_ALIGN_LEFT) aShrunk.Left() += nDockW / 2;
    if (nAlign != TOOLBOX_ALIGN_RIGHT) aShrunk.Right() -= nDockW / 2;
    if (nAlign != TOOLBOX_ALIGN_TOP) aShrunk.Top() += nDockH / 2;
    if (nAlign != TOOLBOX_ALIGN_BOTTOM) aShrunk.Bottom() -= nDockH / 2;
    // In an area too small for both strips the edges cross over. The full inner extent is used
    // again for that axis.
    if (aShrunk.Left() > aShrunk.Right()) {
      aShrunk.Left() = aInnerDockingRect.Left();
      aShrunk.Right() = aInnerDockingRect.Right();
    }
    if (aShrunk.Top() > aShrunk.Bottom()) {
      aShrunk.Top() = aInnerDockingRect.Top();
      aShrunk.Bottom() = aInnerDockingRect.Bottom();
    }
    if (aShrunk.IsInside(rPos)) {
      bFloat = true;
    } else {
      // Counted from the corner of the shrunk area, so a point left of it or above it is negative.
      // The quarter that holds the point narrows the choice to two sides, and the distances
      // decide. In an area 400 by 300, the point (-10, 50) is in the upper left quarter, and as
      // -10 is less than 50 it gives the left side.
      const int32_t nAtX = rPos.X() - aShrunk.Left(), nAtY = rPos.Y() - aShrunk.Top();
      const int32_t nW = aShrunk.GetWidth(), nH = aShrunk.GetHeight();
      const bool bRight = nAtX >= nW / 2, bLower = nAtY >= nH / 2;
      uint16_t nSide = TOOLBOX_ALIGN_TOP;
      if (!bRight && !bLower) {
        nSide = nAtX >= nAtY ? TOOLBOX_ALIGN_TOP : TOOLBOX_ALIGN_LEFT;
      } else if (bRight && !bLower) {
        nSide = nW - nAtX < nAtY ? TOOLBOX_ALIGN_RIGHT : TOOLBOX_ALIGN_TOP;
      } else if (!bRight) {
        nSide = nH - nAtY < nAtX ? TOOLBOX_ALIGN_BOTTOM : TOOLBOX_ALIGN_LEFT;
      } else {
        // The point is outside the shrunk area, so in this quarter it lies beyond the right edge,
        // the lower edge or both. Beyond both, the smaller overshoot wins: 10 pixels past in X and
        // 4 in Y gives the bottom.
        const bool bBeyondX = nAtX >= nW, bBeyondY = nAtY >= nH;
        if (bBeyondX && bBeyondY)
          nSide = nH - nAtY >= nW - nAtX ? TOOLBOX_ALIGN_BOTTOM : TOOLBOX_ALIGN_RIGHT;
        else
          nSide = bBeyondX ? TOOLBOX_ALIGN_RIGHT : TOOLBOX_ALIGN_BOTTOM;
      }
      nDragAlign = nSide;
      if (nSide == TOOLBOX_ALIGN_LEFT || nSide == TOOLBOX_ALIGN_RIGHT)
        rRect.SetSize(Size(nDockW, aDockingRect.GetHeight()));
      else
        rRect.SetSize(Size(aDockingRect.GetWidth(), nDockH));
    }
  }
  if (bFloat) {
    // A tool box dropped as floating keeps its docked alignment, so a side tried on the way is
    // forgotten.
    nDragAlign = nAlign;
    if (!bWasFloating) {
      // CalcFloatingSize writes the line count it chose back into its argument. The copy keeps
      // nFloatLines unchanged while the drag is still open.
      uint16_t nAsk = nFloatLines;
      rRect.SetSize(CalcFloatingSize(nAsk));
    }
  }
  // The rectangle follows the pointer, 5 pixels past its edge.
  if (rPos.X() < rRect.Left() || rPos.X() > rRect.Right())
    rRect.SetPos(Point(rPos.X() - 5, rRect.Top()));
  if (rPos.Y() < rRect.Top() || rPos.Y() > rRect.Bottom())
    rRect.SetPos(Point(rRect.Left(), rPos.Y() - 5));
  // Kept for the next call, where it becomes bWasFloating, so the floating size is set once on the
  // change and not at each move.
  if (bFloat)
    nToolMode |= TBM_DRAGFLOATING;
  else
    nToolMode &= static_cast<uint8_t>(~TBM_DRAGFLOATING);
  return bFloat;
}

// Snaps the size being dragged to one that holds whole lines. What changed since the last call
// decides whether the width or the height sets the line count.
void ToolBox::Resizing(Size& rSize) {
  DockingWindow::Resizing(rSize);
  if (aFloatSizes.empty()) CalcFloatingSizes();
  if (aFloatSizes.empty()) return;
  uint16_t nCount = 1;
  if (rSize.Height() == nLastResizeHeight || rSize.Height() == aOutSize.Height()) {
    // Only the width changed: as few lines as that width holds.
    const uint16_t nMost = aFloatSizes.front().nLines;
    // With stored sizes of 4 lines at 100 pixels, 2 at 180 and 1 at 340, a width of 200 is too
    // small for one line but holds two, so nCount ends at 2.
    for (;;) {
      uint16_t nAsk = nCount;
      if (nCount >= nMost || rSize.Width() >= CalcFloatingSize(nAsk).Width()) break;
      ++nCount;
    }
  } else {
    // CalcLineCount gives 0 for a height below one line, so the count is raised to 1.
    nCount = std::max<uint16_t>(1, CalcLineCount(rSize.Height()));
  }
  rSize = CalcFloatingSize(nCount);
  // The snapped height, not the one asked for, is what the next call has to compare with. Resize
  // sets it back to 0.
  nLastResizeHeight = rSize.Height();
}
