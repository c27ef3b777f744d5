/*
 * Turns keyboard messages into focus moves and button presses over a flat list of windows, which
 * Collect builds by walking the window tree. IsModelessDialogMessage decides whether a message
 * belongs to the dialog and hands it to DialogKeyInput, which separates keys from characters for
 * HandleDialogKey. That function picks a target position, and ActivateControl focuses or presses
 * the window there. The order is not stored but rebuilt on demand, so a position holds only while
 * no window is added, shown, hidden, enabled or disabled in between. The search helpers take a
 * finished list, so one key chooses its target from one order.
 */
#include <vector>

#include "app/dialog.h"
#include "app/dialognav.h"
#include "app/globaldata.h"
#include "app/window.h"
#include "kutils/string.h"
#include "win16.h"

namespace {

// A null window gives null too, since dynamic_cast passes null through, so IsShownPage can hand
// over children unchecked.
Window* CurrentPageOf(const Window* pWindow) {
  const auto* pSource = dynamic_cast<const TabPageSource*>(pWindow);
  return pSource ? pSource->GetCurrentTabPage() : nullptr;
}

// Whether a sibling tab control shows the page: its controls come after that tab control.
bool IsShownPage(const Window& rParent, const Window* pPage) {
  if (!(pPage->GetKindFlags() & WK_TABPAGE)) return false;
  for (uint16_t n = 0; n < rParent.GetChildCount(); ++n)
    if (CurrentPageOf(rParent.GetChild(n)) == pPage) return true;
  return false;
}

// Depth-first walk that appends to rOut, so nested windows land where their container stands. An
// edit, a control parent holding two check boxes and then a button give edit, check box, check
// box, button; the control parent itself gets no position.
void Collect(Window& rParent, std::vector<Window*>& rOut) {
  for (uint16_t n = 0; n < rParent.GetChildCount(); ++n) {
    Window* pChild = rParent.GetChild(n);
    // A container skipped here takes its whole subtree along: controls inside a disabled control
    // parent have no position either.
    if (!pChild || pChild->IsTopLevel() || !pChild->IsVisible() || !pChild->IsEnabled()) continue;
    // Without this a page that is a sibling of its tab control would be taken twice, once here and
    // once behind the tab control.
    if (IsShownPage(rParent, pChild)) continue;
    // A tab control counts itself and is followed by the windows of its current page.
    if (dynamic_cast<const TabPageSource*>(pChild)) {
      rOut.push_back(pChild);
      Window* pPage = CurrentPageOf(pChild);
      // The page is entered whether or not it carries WL_CONTROLPARENT.
      if (pPage && pPage->IsVisible() && pPage->IsEnabled()) Collect(*pPage, rOut);
      continue;
    }
    if (pChild->nLookBits & WL_CONTROLPARENT) {
      Collect(*pChild, rOut);
      continue;
    }
    rOut.push_back(pChild);
  }
}

uint32_t PositionOf(const std::vector<Window*>& rOrder, const Window* pWindow) {
  for (uint32_t n = 0; n < rOrder.size(); ++n)
    if (rOrder[n] == pWindow) return n;
  return NAV_NONE;
}

// A zero handle answers 0, so a window without a native handle fails each DLGC_ test below.
win16::LRESULT DialogCode(uint16_t hWnd) {
  return hWnd ? win16::SendMessage(hWnd, win16::WM_GETDLGCODE, 0, 0) : 0;
}

// A push button reports one code or the other depending on whether it is drawn as default, so both
// must be tested.
bool IsPushButtonCode(win16::LRESULT n) {
  return (n & (win16::DLGC_DEFPUSHBUTTON | win16::DLGC_UNDEFPUSHBUTTON)) != 0;
}

bool HasTabStop(const Window* pWindow) {
  return pWindow->GetWindowHandle() &&
         (win16::GetWindowLong(pWindow->GetWindowHandle(), win16::GWL_STYLE) & win16::WS_TABSTOP);
}

uint32_t TabStopIn(const std::vector<Window*>& rOrder, uint32_t nIndex, uint16_t nDirection) {
  const auto nCount = static_cast<uint32_t>(rOrder.size());
  if (!nCount) return NAV_NONE;
  // A start past the end counts as the last position. NAV_NONE therefore makes a forward search
  // begin at position 0.
  if (nIndex >= nCount) nIndex = nCount - 1;
  if (nDirection == NAV_BACKWARD) {
    for (uint32_t n = 1; n <= nCount; ++n) {
      // Adding nCount first keeps the unsigned value from going below zero: from 0 in an order of
      // 4, the first step gives (0 + 4 - 1) % 4 = 3. The last step is the start itself, so a lone
      // tab stop finds itself.
      const uint32_t nAt = (nIndex + nCount - n) % nCount;
      if (HasTabStop(rOrder[nAt])) return nAt;
    }
    return NAV_NONE;
  }
  // The plain forward search looks at the start last, the including one looks at it first; both
  // visit nCount positions.
  const uint32_t nFirst = nDirection == NAV_FORWARD_INCLUDING ? 0 : 1;
  for (uint32_t n = nFirst; n < nCount + nFirst; ++n) {
    const uint32_t nAt = (nIndex + n) % nCount;
    if (!HasTabStop(rOrder[nAt])) continue;
    // With a tab control at 0, an edit of its page at 1 and a button at 2, the edit has another
    // parent, so 1 is returned. With an empty page the next stop is the button, a sibling, and the
    // tab control keeps 0.
    if (nDirection == NAV_FORWARD_INCLUDING && rOrder[nAt]->GetType() == WindowType::TabControl) {
      // A window inside the tab control's page goes before the tab control itself.
      const uint32_t nNext = TabStopIn(rOrder, nAt, NAV_FORWARD);
      if (nNext != NAV_NONE && rOrder[nNext]->GetParent() != rOrder[nAt]->GetParent()) return nNext;
    }
    return nAt;
  }
  return NAV_NONE;
}

// The character after the single tilde of the text, 0 when it has none.
char MnemonicOf(const String& rText) {
  for (uint16_t n = 0; n + 1 < rText.Len(); ++n) {
    if (rText[n] != '~') continue;
    // A doubled tilde is a literal one and both characters are skipped: "a~~b~c" gives c. A tilde
    // at the very end has nothing after it and gives 0.
    if (rText[n + 1] == '~') {
      ++n;
      continue;
    }
    return rText[n + 1];
  }
  return 0;
}

char UpperOf(char c) {
  char a[2] = {c, 0};
  win16::AnsiUpperBuff(a, 1);
  return a[0];
}

uint32_t MnemonicIn(const std::vector<Window*>& rOrder, uint32_t nIndex, char cChar) {
  const auto nCount = static_cast<uint32_t>(rOrder.size());
  if (!nCount) return NAV_NONE;
  const char cWanted = UpperOf(cChar);
  // Starting one past nIndex lets repeated presses of one letter walk through the windows that
  // share it. The last step is nIndex itself, so a sole match is found even from its own position.
  for (uint32_t n = 1; n <= nCount; ++n) {
    const uint32_t nAt = (nIndex + n) % nCount;
    const char cMnemonic = MnemonicOf(rOrder[nAt]->GetText());
    if (!cMnemonic || UpperOf(cMnemonic) != cWanted) continue;
    // A label hands its mnemonic on to the tab stop after it.
    if (DialogCode(rOrder[nAt]->GetWindowHandle()) & win16::DLGC_STATIC)
      return TabStopIn(rOrder, nAt, NAV_FORWARD);
    return nAt;
  }
  return NAV_NONE;
}

// Sending both halves of a mouse click leaves the check state and the notification to the button's
// own handling.
void Click(uint16_t hWnd) {
  win16::SendMessage(hWnd, win16::WM_LBUTTONDOWN, win16::MK_LBUTTON, 0);
  win16::SendMessage(hWnd, win16::WM_LBUTTONUP, 0, 0);
}

}  // namespace

std::vector<Window*> GetNavigationOrder(Window& rControlParent) {
  std::vector<Window*> aOrder;
  Collect(rControlParent, aOrder);
  return aOrder;
}

// With an empty order pReached is left as it was.
Window* GetNavigationWindowAt(Window& rControlParent, uint32_t nIndex, uint32_t* pReached) {
  const std::vector<Window*> aOrder = GetNavigationOrder(rControlParent);
  if (aOrder.empty()) return nullptr;
  if (nIndex >= aOrder.size()) nIndex = static_cast<uint32_t>(aOrder.size() - 1);
  if (pReached) *pReached = nIndex;
  return aOrder[nIndex];
}

Window* GetNextNavigationWindow(Window& rControlParent, uint32_t nIndex) {
  const std::vector<Window*> aOrder = GetNavigationOrder(rControlParent);
  if (aOrder.empty()) return nullptr;
  return aOrder[nIndex + 1 < aOrder.size() ? nIndex + 1 : 0];
}

uint32_t FindTabStop(Window& rControlParent, uint32_t nIndex, uint16_t nDirection) {
  return TabStopIn(GetNavigationOrder(rControlParent), nIndex, nDirection);
}

uint32_t FindMnemonicWindow(Window& rControlParent, uint32_t nIndex, char cChar) {
  return MnemonicIn(GetNavigationOrder(rControlParent), nIndex, cChar);
}

void UpdateDefaultButton(Window& rControlParent, uint16_t hFocus) {
  const std::vector<Window*> aOrder = GetNavigationOrder(rControlParent);
  uint16_t hDefault = 0;
  // A focused push button wins over the WL_DEFBUTTON one; when the focus is on another kind of
  // control, the first window with that bit gets the default look back.
  if (IsPushButtonCode(DialogCode(hFocus))) {
    hDefault = hFocus;
  } else {
    for (Window* p : aOrder)
      if (p->nLookBits & WL_DEFBUTTON) {
        hDefault = p->GetWindowHandle();
        break;
      }
  }
  // Only buttons whose present look differs are restyled, so the others are not redrawn. With
  // hDefault still 0, any button drawn as default becomes plain.
  for (Window* p : aOrder) {
    const uint16_t h = p->GetWindowHandle();
    const win16::LRESULT nCode = DialogCode(h);
    if (h == hDefault && (nCode & win16::DLGC_UNDEFPUSHBUTTON))
      win16::SendMessage(h, win16::BM_SETSTYLE, win16::BS_DEFPUSHBUTTON, win16::TRUE);
    else if (h != hDefault && (nCode & win16::DLGC_DEFPUSHBUTTON))
      win16::SendMessage(h, win16::BM_SETSTYLE, win16::BS_PUSHBUTTON, win16::TRUE);
  }
}

void ActivateControl(Window& rControlParent, uint16_t hWnd, bool bPressed, bool bUnique) {
  const win16::LRESULT nCode = DialogCode(hWnd);
  // The low word 0 is the start and the high word 0x7FFF the end of the selection, so the whole
  // text is selected.
  if (nCode & win16::DLGC_HASSETSEL) win16::SendMessage(hWnd, win16::EM_SETSEL, 0, 0x7FFF0000);
  const bool bButton = (nCode & win16::DLGC_BUTTON) != 0;
  if (bPressed && IsPushButtonCode(nCode)) {
    // Pressed where it stands, without the focus: the click goes to the parent.
    win16::SendMessage(hWnd, win16::BM_SETSTATE, win16::TRUE, 0);
    // Paints the pressed look at once; otherwise the next line would undo it before it was ever
    // drawn.
    win16::UpdateWindow(hWnd);
    win16::SendMessage(hWnd, win16::BM_SETSTATE, win16::FALSE, 0);
    // Posted, not sent: the handler runs after this call has returned, so it may close the dialog
    // without pulling windows away from the code here.
    win16::PostMessage(
        win16::GetParent(hWnd), win16::WM_COMMAND, win16::GetWindowWord(hWnd, win16::GWW_ID),
        static_cast<win16::LPARAM>(hWnd) | (static_cast<win16::LPARAM>(win16::BN_CLICKED) << 16));
    return;
  }
  win16::SetFocus(hWnd);
  UpdateDefaultButton(rControlParent, hWnd);
  if (!bButton) return;
  const bool bRadio = (nCode & win16::DLGC_RADIOBUTTON) != 0;
  // A radio button is clicked whenever it is reached here, so arrow keys also move the choice.
  // Other buttons, such as check boxes, are clicked only by a mnemonic no other window shares; a
  // shared one just moves the focus.
  if (bRadio || (bPressed && bUnique)) Click(hWnd);
}

bool HandleDialogKey(Window& rControlParent, Window& rWindow, uint16_t nKey, bool bShift,
                     char cChar) {
  const std::vector<Window*> aOrder = GetNavigationOrder(rControlParent);
  const uint32_t nPos = PositionOf(aOrder, &rWindow);
  if (nPos == NAV_NONE) return false;
  // A character takes precedence: nKey is not looked at when cChar is set.
  if (cChar) {
    const uint32_t nMatch = MnemonicIn(aOrder, nPos, cChar);
    if (nMatch == NAV_NONE) return false;
    // Searching on from the match comes back to it only if no other window answers first. A label
    // at 2 that leads to an edit at 3 leads there again, so the edit counts as unique.
    const bool bUnique = MnemonicIn(aOrder, nMatch, cChar) == nMatch;
    ActivateControl(rControlParent, aOrder[nMatch]->GetWindowHandle(), true, bUnique);
    return true;
  }
  switch (nKey) {
    case win16::VK_TAB: {
      const uint32_t nNext = TabStopIn(aOrder, nPos, bShift ? NAV_BACKWARD : NAV_FORWARD);
      if (nNext == NAV_NONE) return false;
      // When the window is the only tab stop the key is used up without a focus change.
      if (nNext != nPos)
        ActivateControl(rControlParent, aOrder[nNext]->GetWindowHandle(), false, false);
      return true;
    }
    case win16::VK_RETURN:
    case win16::VK_ESCAPE:
      // The first fitting window wins. A hidden or disabled button is not in the order, so with no
      // other candidate the key is reported as unused.
      for (Window* p : aOrder) {
        const bool bFits = nKey == win16::VK_RETURN ? (p->nLookBits & WL_DEFBUTTON) != 0
                                                    : p->GetType() == WindowType::CancelButton;
        if (!bFits) continue;
        ActivateControl(rControlParent, p->GetWindowHandle(), true, false);
        return true;
      }
      return false;
    case win16::VK_LEFT:
    case win16::VK_UP:
    case win16::VK_RIGHT:
    case win16::VK_DOWN: {
      const uint16_t hFocus = rWindow.GetWindowHandle();
      if (!hFocus) return false;
      // The group: from the nearest sibling at or before with WS_GROUP up to the next one.
      uint16_t hStart = hFocus;
      // Ends at the first sibling if no window on the way back has WS_GROUP.
      while (!(win16::GetWindowLong(hStart, win16::GWL_STYLE) & win16::WS_GROUP)) {
        const uint16_t hPrev = win16::GetWindow(hStart, win16::GW_HWNDPREV);
        if (!hPrev) break;
        hStart = hPrev;
      }
      std::vector<uint16_t> aGroup;
      // Arrows follow the native sibling order, not aOrder, and only buttons count. The start's
      // own WS_GROUP is ignored, as it opens the group.
      for (uint16_t h = hStart; h && aGroup.size() < 255;
           h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
        if (h != hStart && (win16::GetWindowLong(h, win16::GWL_STYLE) & win16::WS_GROUP)) break;
        if (win16::IsWindowVisible(h) && win16::IsWindowEnabled(h) &&
            (DialogCode(h) & win16::DLGC_BUTTON))
          aGroup.push_back(h);
      }
      if (aGroup.empty()) return false;
      size_t nAt = 0;
      while (nAt < aGroup.size() && aGroup[nAt] != hFocus) ++nAt;
      const bool bBack = nKey == win16::VK_LEFT || nKey == win16::VK_UP;
      size_t nTarget;
      // A focus window that is not itself in the list enters the group at its end going back and
      // at its start going forward. Otherwise the step wraps: in a group of 3, back from 0 gives
      // (0 + 3 - 1) % 3 = 2.
      if (nAt == aGroup.size())
        nTarget = bBack ? aGroup.size() - 1 : 0;
      else
        nTarget = bBack ? (nAt + aGroup.size() - 1) % aGroup.size() : (nAt + 1) % aGroup.size();
      ActivateControl(rControlParent, aGroup[nTarget], false, false);
      return true;
    }
    default: return false;
  }
}

bool DialogKeyInput(Window& rControlParent, Window& rWindow, uint16_t nMessage, uint16_t nKey) {
  // These three have the same value as key and as character (9, 13 and 27), so both message kinds
  // come here and none is searched as a mnemonic.
  if (nKey == win16::VK_TAB || nKey == win16::VK_RETURN || nKey == win16::VK_ESCAPE) {
    if (nMessage != win16::WM_KEYDOWN && nMessage != win16::WM_CHAR &&
        nMessage != win16::WM_SYSCHAR && nMessage != win16::WM_SYSKEYDOWN)
      return false;
    return HandleDialogKey(rControlParent, rWindow, nKey, win16::GetKeyState(win16::VK_SHIFT) < 0,
                           0);
  }
  if (nMessage == win16::WM_KEYDOWN)
    return HandleDialogKey(rControlParent, rWindow, nKey, false, 0);
  // The code is passed as a character with key 0, because character values overlap key codes: '%'
  // is 37, the same as VK_LEFT.
  if (nMessage == win16::WM_CHAR || nMessage == win16::WM_SYSCHAR)
    return HandleDialogKey(rControlParent, rWindow, 0, false, static_cast<char>(nKey));
  return false;
}

bool IsModelessDialogMessage(Window& rDialog, void* pMsg) {
  auto* pMessage = static_cast<win16::MSG*>(pMsg);
  if (!(rDialog.nLookBits & WL_OWNNAVIGATION)) {
    // A dialog first made as a plain window is filtered only while its modal loop runs.
    if (!rDialog.GetWindowHandle()) return false;
    if (rDialog.GetKindFlags() & WK_DIALOGSHOWN) {
      auto* pModal = dynamic_cast<ModalDialog*>(&rDialog);
      if (!pModal || !pModal->IsInExecute()) return false;
    }
    return win16::IsDialogMessage(rDialog.GetWindowHandle(), pMessage) != 0;
  }
  const uint16_t nMsg = pMessage->message;
  if (nMsg != win16::WM_KEYDOWN && nMsg != win16::WM_CHAR && nMsg != win16::WM_SYSCHAR)
    return false;
  GlobalData* pGlobal = GetGlobalData();
  Window* pFocus = pGlobal ? pGlobal->pFocusWindow : nullptr;
  if (!pFocus) return false;
  // The spin field counts, not its edit.
  if (pFocus->GetParent() && pFocus->GetParent()->pInnerWindow) pFocus = pFocus->GetParent();
  // The native focus window is asked, since it may be the inner edit while pFocus is the field
  // around it. Its code tells which keys it keeps for itself.
  const win16::LRESULT nCode = DialogCode(win16::GetFocus());
  const uint16_t nKey = pMessage->wParam;
  if (nMsg == win16::WM_KEYDOWN) {
    if (nCode & win16::DLGC_WANTALLKEYS) return false;
    if (nKey == win16::VK_TAB && (nCode & win16::DLGC_WANTTAB)) return false;
    // The four arrow codes are contiguous: left, up, right, down.
    const bool bArrow = nKey >= win16::VK_LEFT && nKey <= win16::VK_DOWN;
    if (bArrow && (nCode & win16::DLGC_WANTARROWS)) return false;
  } else if (nMsg == win16::WM_CHAR) {
    if (nCode & (win16::DLGC_WANTCHARS | win16::DLGC_WANTALLKEYS)) return false;
  }
  // A tab page is navigated with the dialog around it, whose order takes the page in.
  Window* pNavigated = &rDialog;
  while ((pNavigated->GetKindFlags() & WK_TABPAGE) && pNavigated->GetParent() &&
         (pNavigated->GetParent()->nLookBits & WL_CONTROLPARENT))
    pNavigated = pNavigated->GetParent();
  return DialogKeyInput(*pNavigated, *pFocus, nMsg, nKey);
}
