/*
 * Carries out the window operations on the native Win16 window: look and font, visibility,
 * enabling, geometry, focus, painting, control texts, tracking and screen copies. A request
 * normally goes to a native call through hWindow, and the stored geometry follows from the
 * messages which that call causes; without a native window the size and position go straight into
 * the members. State bits such as WSB_VISIBLE answer queries and are mostly changed before the
 * native call, since that call can run handlers before it returns. The focus window, the tracking
 * window and the pending focus retry are shared through the GlobalData record, so the destructor
 * has to take this window out of it.
 */
#include <new>
#include <string>

#include "app/cursor.h"
#include "app/dialog.h"
#include "app/eventlibrary.h"
#include "app/floatingwindow.h"
#include "app/globaldata.h"
#include "app/help.h"
#include "app/olebinding.h"
#include "app/systemlook.h"
#include "app/systemwindow.h"
#include "app/tabcontrolview.h"
#include "app/timer.h"
#include "app/window.h"
#include "app/windowcreate.h"
#include "foundation/bitmap.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/drawcontroltext.h"
#include "foundation/font.h"
#include "foundation/nativeobjects.h"
#include "foundation/system.h"
#include "foundation/winversion.h"
#include "kutils/list.h"
#include "win16.h"

namespace {

// Limits each corner to the 16-bit range of a native coordinate. An inclusive right edge of 9
// becomes 10, and one of 40000 becomes 32767 instead of wrapping to a negative number.
win16::RECT ToNative(const Rectangle& r) {
  // Inclusive corners: the native rectangle is one pixel larger to the right and bottom.
  auto Clamp = [](int32_t n) -> win16::INT {
    return static_cast<win16::INT>(n < -32768 ? -32768 : (n > 32767 ? 32767 : n));
  };
  // The comparison is made in 64 bits because adding one to the largest 32-bit value would
  // overflow. The plain addition runs only for edges below 32767.
  return win16::RECT{Clamp(r.Left()), Clamp(r.Top()),
                     Clamp(int64_t{r.Right()} + 1 > 32767 ? 32767 : r.Right() + 1),
                     Clamp(int64_t{r.Bottom()} + 1 > 32767 ? 32767 : r.Bottom() + 1)};
}

// One marked edge is enough to make a rectangle empty. The test has to come before the conversion
// to pixels, where the mark would be scaled like an ordinary coordinate.
bool IsEmptyMark(const Rectangle& r) { return r.Right() == RECT_EMPTY || r.Bottom() == RECT_EMPTY; }

bool IsRadioButton(const Window& w) { return w.GetType() == WindowType::RadioButton; }

// Sets the focus again while it still sits on the window that had it: a window that could not
// take the focus at once (its frame was still being activated) gets it a little later.
class FocusRetryTimer : public Timer {
 public:
  // Only sets the interval of 50 milliseconds. StartFocusRetry starts the timer once the global
  // record owns it.
  FocusRetryTimer(uint16_t hNewTarget, uint16_t hNewOld) : hTarget(hNewTarget), hOld(hNewOld) {
    SetTimeout(50);
  }
  // Tries again only while the old window still has the focus, the target still exists and no menu
  // is open; otherwise the retry ends. Dropping the timer from the record destroys this object, so
  // no member may be used after that.
  int32_t OnTimeout() override {
    GlobalData* pGlobal = GetGlobalData();
    if (pGlobal && !pGlobal->bMenuMode && win16::GetFocus() == hOld && win16::IsWindow(hTarget) &&
        nTries < 3) {
      ++nTries;
      // SetFocus runs focus handlers before it returns, and one of them may call StartFocusRetry
      // and so destroy this timer. The check that follows therefore uses only the local pGlobal
      // and the address of this object before it reads a member again.
      win16::SetFocus(hTarget);
      // The focus change may have started a newer retry in this one's place.
      if (pGlobal->pFocusRetryTimer.get() != this) return 0;
      // With the focus stuck, the first and second timeouts leave nTries at 1 and 2 and start the
      // timer again. The third leaves it at 3, and the timer is released.
      if (win16::GetFocus() == hOld && nTries < 3) {
        Start();
        return 0;
      }
    }
    // A timer that is not started again is done: the record lets it go.
    if (pGlobal && pGlobal->pFocusRetryTimer.get() == this) pGlobal->pFocusRetryTimer.reset();
    return 0;
  }

 private:
  uint16_t hTarget;
  uint16_t hOld;
  uint16_t nTries = 0;
};

}  // namespace

void StartFocusRetry(uint16_t hTarget, uint16_t hOld) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || pGlobal->bShutdown) return;
  // The record owns the pending retry, so that the library end frees one still waiting; a
  // newer focus change takes the place of an older retry.
  pGlobal->pFocusRetryTimer.reset(new (std::nothrow) FocusRetryTimer(hTarget, hOld));
  if (!pGlobal->pFocusRetryTimer) return;
  pGlobal->pFocusRetryTimer->Start();
  // A timer that did not start would never reach OnTimeout, where it lets itself go, so it is
  // released here.
  if (!pGlobal->pFocusRetryTimer->IsActive()) pGlobal->pFocusRetryTimer.reset();
}

// ---- Construction and destruction -----------------------------------------------------------

void Window::Init3DLookAndFont() {
  // The steps build on each other: the 3D bit is settled first, because the choice of font and
  // background below asks Is3DLook().
  GlobalData* pGlobal = GetGlobalData();
  const bool bOwnOrLib = (nKindFlags & (WK_OWNCLASS | WK_LIBCONTROL)) != 0;
  if (pGlobal && pGlobal->b3DLook) {
    // A top-level window or one without a parent follows its own style bit, while a child takes
    // over the look of its parent. A window of the library's own class or a library control can
    // also switch the look on by its own style, even under a flat parent.
    bool b3D = (IsTopLevel() || !pParent) ? (nStyle & WB_3DLOOK) != 0 : pParent->Is3DLook();
    if (bOwnOrLib && (nStyle & WB_3DLOOK)) b3D = true;
    if (b3D)
      nLookBits |= WL_3D;
    else
      nLookBits &= static_cast<uint8_t>(~WL_3D);
  } else {
    nLookBits &= static_cast<uint8_t>(~WL_3D);
  }
  // The new look has the last word over the result above. Dialogs and tab pages become 3D even
  // when the global setting is off, and native controls that are not library controls lose the
  // bit.
  if (IsNewLook()) {
    if (nKindFlags & (WK_DIALOG | WK_TABPAGE)) nLookBits |= WL_3D;
    if ((nKindFlags & WK_NATIVECONTROL) && !(nKindFlags & WK_LIBCONTROL))
      nLookBits &= static_cast<uint8_t>(~WL_3D);
  }

  // A native control already has its cursor and its size from its window class and its creation,
  // so both are read back into the object. The client rectangle starts at zero, which makes its
  // right and bottom edges the output width and height.
  if (hWindow && (nKindFlags & WK_NATIVECONTROL)) {
    if (const uint16_t hClassCursor = win16::GetClassWord(hWindow, win16::GCW_HCURSOR))
      aPointer = PointerFromHandle(hClassCursor, false);
    win16::RECT aRect, aClient;
    win16::GetWindowRect(hWindow, &aRect);
    win16::GetClientRect(hWindow, &aClient);
    nWidth = aRect.right - aRect.left;
    nHeight = aRect.bottom - aRect.top;
    nOutWidth = aClient.right;
    nOutHeight = aClient.bottom;
  }

  // These controls stand directly on the surface of their parent, so they take its background, and
  // its font too unless the application font applies.
  const bool bFromParent = (nKindFlags & (WK_NATIVEBUTTON | WK_FIXEDTEXT | WK_GROUPBOX)) != 0;
  nInternalBits |= WI_INITFONT;
  // A font that was set earlier is kept. The application font goes before the font of the parent
  // when both would apply.
  if (!IsFontSet()) {
    const bool bDialogFont = (Is3DLook() && (bOwnOrLib || IsTopLevel())) ||
                             (IsNewLook() && (nKindFlags & (WK_DIALOG | WK_TABPAGE)));
    if (bDialogFont && pGlobal && pGlobal->aFoundation.pAppFont)
      SetFont(*pGlobal->aFoundation.pAppFont);
    else if (bFromParent && pParent)
      SetFont(pParent->GetFont());
    // Any other window keeps the system font it starts with.
  }
  if (!IsBackgroundSet()) {
    if (bFromParent && pParent)
      SetBackgroundBrush(pParent->GetBackgroundBrush());
    else if (Is3DLook())
      SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
    else
      SetBackgroundBrush(Brush(Color(COL_WINDOW), BRUSH_SOLID));
  }
  nInternalBits &= static_cast<uint8_t>(~WI_INITFONT);
  RenewBackgroundEntry(false);
  // Until a caller sets them, size and position count as not given. SetSize, SetPosition and
  // SetPositionAndSize clear these bits again.
  nStateBits |= WSB_NOSIZE | WSB_NOPOS;
  if (pGlobal && pGlobal->pFocusWindow && pGlobal->pFocusWindow->pCursor) CreateSystemCaret();
}

// The order matters: owned children go while this window's lists and native window still exist,
// then the steps that need the kind flags or the parent, then the native window, and last the
// global pointers.
Window::~Window() {
  GlobalData* pGlobal = GetGlobalData();
  // Each child is taken off the list before it is deleted, from the end backwards. Its own
  // destructor still finds this window as its parent and removes itself from pChildren, which is
  // why that list is freed only later.
  while (pResourceChildren && pResourceChildren->Count())
    delete static_cast<Window*>(pResourceChildren->Remove(pResourceChildren->Count() - 1));
  delete pResourceChildren;
  pResourceChildren = nullptr;
  // Hiding a radio button passes its focus on to a neighbour, which needs the native window and
  // the parent link that are still in place here.
  if (IsRadioButton(*this)) Hide();
  ForgetDropWindow(*this);
  delete pBorderedChildren;
  pBorderedChildren = nullptr;
  // IsBorderedChild reads the kind flags, so this has to happen before they are set to zero below.
  // Otherwise the parent would keep a pointer to a destroyed child.
  if (IsVisible() && IsBorderedChild()) LeaveBorderedList();
  // A device context has to be given back while its native window still exists.
  ReleaseDC();
  ChildChanged(*this);
  nKindFlags = 0;
  // The end of the main window ends the application: the quit message makes the message loop stop.
  // The menu is taken off first because Windows destroys a menu that is still attached to a window
  // when it destroys that window.
  if (nStateBits & WSB_MAINWINDOW) {
    QuitHelp(hWindow);
    // The application menu is detached with the menus.
    if (hWindow) win16::SetMenu(hWindow, 0);
    if (pGlobal && pGlobal->pAppWindow == this) pGlobal->pAppWindow = nullptr;
    win16::PostQuitMessage(0);
  }
  // The children outlive the list only as objects that no longer know this one.
  if (pChildren) {
    // With the parent pointer cleared, a child destroyed later skips the removal from this list,
    // which no longer exists by then.
    for (uint32_t n = 0; n < pChildren->Count(); ++n)
      static_cast<Window*>(pChildren->GetObject(n))->pParent = nullptr;
    delete pChildren;
    pChildren = nullptr;
  }
  if (pParent && pParent->pChildren) pParent->pChildren->Remove(static_cast<const void*>(this));
  DestroyNativeWindow(*this);
  // The pointers are cleared after the native window is gone, so that one set by a message during
  // its destruction is caught as well.
  if (pGlobal) {
    if (pGlobal->pFocusWindow == this) pGlobal->pFocusWindow = nullptr;
    if (pGlobal->pDialogWindow == this) pGlobal->pDialogWindow = nullptr;
    if (pGlobal->pButtonDownWindow == this) pGlobal->pButtonDownWindow = nullptr;
    if (pGlobal->pMouseWindow == this) pGlobal->pMouseWindow = nullptr;
    if (pGlobal->pTrackWindow == this) pGlobal->pTrackWindow = nullptr;
    if (pGlobal->pCreateWindow == this) pGlobal->pCreateWindow = nullptr;
    if (pGlobal->pDefDialogParent == this) pGlobal->pDefDialogParent = nullptr;
    if (pGlobal->pAppWindow == this) pGlobal->pAppWindow = nullptr;
  }
  pParent = nullptr;
}

// ---- 3D borders ---------------------------------------------------------------------------

bool Window::IsBorderedChild() const {
  // A true answer guarantees a parent. JoinBorderedList and LeaveBorderedList use pParent without
  // a test and rely on their callers having asked this first.
  return (nKindFlags & WK_BORDERED) && Is3DLook() && pParent && !IsTopLevel();
}

// Repaints the ring of one pixel around this window in its parent, where the parent paints the 3D
// frame. With nX 10 and nWidth 50 the rectangle runs from 9 to 61; as the right edge is exclusive,
// columns 9 to 60 are covered, one more on each side than the window's own 10 to 59.
void Window::InvalidateBorderArea(Window* pIn) const {
  if (!pIn || !pIn->hWindow || !pIn->IsVisible()) return;
  win16::RECT aRect{static_cast<win16::INT>(nX - 1), static_cast<win16::INT>(nY - 1),
                    static_cast<win16::INT>(nX + nWidth + 1),
                    static_cast<win16::INT>(nY + nHeight + 1)};
  win16::InvalidateRect(pIn->hWindow, &aRect, win16::TRUE);
  // A parent that clips its children does not paint over them, so a sibling lying under the top
  // left corner of the ring has to be invalidated itself.
  if (win16::GetWindowLong(pIn->hWindow, win16::GWL_STYLE) & win16::WS_CLIPCHILDREN) {
    win16::POINT aPoint{static_cast<win16::INT>(nX - 1), static_cast<win16::INT>(nY - 1)};
    const uint16_t hSibling = win16::ChildWindowFromPoint(pIn->hWindow, aPoint);
    if (hSibling && hSibling != pIn->hWindow && hSibling != hWindow)
      win16::InvalidateRect(hSibling, nullptr, win16::TRUE);
  }
}

// The list is created with the first bordered child. The search before the insertion keeps a
// window from being entered twice, which would leave one pointer behind after a single removal.
void Window::JoinBorderedList() {
  if (!pParent->pBorderedChildren) pParent->pBorderedChildren = new (std::nothrow) List;
  if (pParent->pBorderedChildren && pParent->pBorderedChildren->GetPos(this) == LIST_ENTRY_NOTFOUND)
    static_cast<void>(pParent->pBorderedChildren->Insert(this));
  InvalidateBorderArea(pParent);
}

void Window::LeaveBorderedList() {
  if (pParent->pBorderedChildren)
    pParent->pBorderedChildren->Remove(static_cast<const void*>(this));
  InvalidateBorderArea(pParent);
}

// ---- Visibility and enabling ----------------------------------------------------------------

void Window::Show() {
  // The state bit decides, not the native visibility, so a second call changes nothing and the
  // count of visible work windows stays balanced with Hide.
  if (IsVisible()) return;
  // The bit is set before the native call so that handlers which run during ShowWindow already
  // find the window visible.
  nStateBits |= WSB_VISIBLE;
  GlobalData* pGlobal = GetGlobalData();
  // An MDI child is shown by activating it through the library and leaves here. PrepareDialogShow,
  // the plain ShowWindow and the ChildChanged call below do not run for it once it has a native
  // window.
  if (nKindFlags & WK_MDICHILD) {
    if (pGlobal) ++pGlobal->nVisibleWorkWindows;
    if (hWindow) {
      ActivateMdiChild(*this, true);
      if (IsBorderedChild()) JoinBorderedList();
      return;
    }
  }
  // A dialog is prepared (centred, given a placeholder control, its close command enabled)
  // and a control parent's dialog initialisation runs.
  PrepareDialogShow(*this);
  if (hWindow) win16::ShowWindow(hWindow, static_cast<win16::INT>(nShowCommand));
  if (IsBorderedChild()) JoinBorderedList();
  // A frame shown without a size change has its client placed now.
  if ((nStateBits & WSB_MAINWINDOW) && pGlobal && pGlobal->bMDIMode) LayoutMdiClient();
  ChildChanged(*this);
}

// Undoes Show and also remembers how a work window was displayed, so that ToTop can bring it back
// minimized, maximized or normal.
void Window::Hide() {
  if (!IsVisible()) return;
  nStateBits &= static_cast<uint8_t>(~WSB_VISIBLE);
  GlobalData* pGlobal = GetGlobalData();
  // The values are ShowWindow commands: 2 shows a window minimized and 3 maximized. A window in
  // neither state keeps the command it was shown with.
  if ((nKindFlags & WK_WORK) && hWindow)
    nRestoreShowCommand = win16::IsIconic(hWindow)   ? 2
                          : win16::IsZoomed(hWindow) ? 3
                                                     : nShowCommand;
  if ((nKindFlags & WK_MDICHILD) && pGlobal && pGlobal->nVisibleWorkWindows)
    --pGlobal->nVisibleWorkWindows;
  // Focus must not stay on a radio button that disappears. It moves to the next sibling, or to the
  // previous one when this is the last, but only while the parent is visible.
  if (hWindow && IsRadioButton(*this) && win16::GetFocus() == hWindow && pParent &&
      pParent->IsVisible()) {
    uint16_t hNext = win16::GetWindow(hWindow, win16::GW_HWNDNEXT);
    if (!hNext) hNext = win16::GetWindow(hWindow, win16::GW_HWNDPREV);
    if (hNext) win16::SetFocus(hNext);
  }
  // The border area is repainted only after the native window is hidden, so that the parent can
  // paint the place it uncovers.
  if (hWindow) win16::ShowWindow(hWindow, win16::SW_HIDE);
  if (IsBorderedChild()) LeaveBorderedList();
  // Hiding an MDI child does not deactivate it natively: the library deactivates it itself.
  if (nKindFlags & WK_MDICHILD)
    SetMdiChildActive(this, false);
  else
    ChildChanged(*this);
}

// For a hidden window, bRestore only changes the command that the next Show will use. A visible
// minimized window is restored at once, and both are then brought to the front of their siblings.
void Window::ToTop(bool bRestore) {
  if (!hWindow) return;
  // A hidden minimized window is shown in the state it had before.
  if (bRestore && !IsVisible() && (nShowCommand == 2 || nShowCommand == 6 || nShowCommand == 7))
    nShowCommand = nRestoreShowCommand;
  const bool bIconic = bRestore && IsVisible() && win16::IsIconic(hWindow);
  if (nKindFlags & WK_MDICHILD) {
    // An MDI child comes back restored or maximized, as it was before it was minimized.
    const GlobalData* pGlobal = GetGlobalData();
    // The MDI client keeps track of its active and maximized child, so the restore goes through it
    // as a message and not through ShowWindow on the child.
    if (bIconic && pGlobal)
      win16::SendMessage(pGlobal->hMDIClient,
                         nRestoreShowCommand == win16::SW_SHOWMAXIMIZED ? win16::WM_MDIMAXIMIZE
                                                                        : win16::WM_MDIRESTORE,
                         hWindow, 0);
    ActivateMdiChild(*this, false);
    return;
  }
  if (bIconic) win16::ShowWindow(hWindow, static_cast<win16::INT>(nRestoreShowCommand));
  win16::BringWindowToTop(hWindow);
}

void Window::Enable(bool bOn) {
  // An explicit call reaches the inner window as well and clears the mark of a modal disabling,
  // even when there is no native window yet.
  if (pInnerWindow) pInnerWindow->Enable(bOn);
  nInternalBits &= static_cast<uint8_t>(~WI_MODALDISABLED);
  if (!hWindow) return;
  if (!bOn) {
    // A disabled window receives no keyboard input, so the dialog first moves the focus to its
    // next control. With both parameters zero the message asks for exactly that.
    if (HasFocus() && pParent && (pParent->nKindFlags & (WK_DIALOG | WK_TABPAGE)))
      win16::SendMessage(pParent->hWindow, win16::WM_NEXTDLGCTL, 0, 0);
    win16::EnableWindow(hWindow, win16::FALSE);
    return;
  }
  win16::EnableWindow(hWindow, win16::TRUE);
  if ((nKindFlags & WK_PUSHBUTTON) && pParent && (pParent->nKindFlags & WK_DIALOG)) {
    // The reply holds the identifier of the default button in its low word and the mark
    // DC_HASDEFID in its high word, which tells a real identifier from a dialog without a default
    // button.
    const win16::LRESULT nDef = win16::SendMessage(pParent->hWindow, win16::DM_GETDEFID, 0, 0);
    const bool bHasDef = ((nDef >> 16) & 0xFFFF) == win16::DC_HASDEFID;
    const uint16_t hFocus = win16::GetFocus();
    const bool bFocusOnButton = hFocus && hFocus != hWindow &&
                                (win16::SendMessage(hFocus, win16::WM_GETDLGCODE, 0, 0) &
                                 (win16::DLGC_DEFPUSHBUTTON | win16::DLGC_UNDEFPUSHBUTTON));
    // Setting the same default again gives the button, now enabled, its default frame back. It is
    // left out while another push button has the focus, because that one then shows the frame.
    if (bHasDef && (nDef & 0xFFFF) == nControlId && !bFocusOnButton)
      win16::SendMessage(pParent->hWindow, win16::DM_SETDEFID, nControlId, 0);
  }
}

// A window that has no native window yet counts as enabled.
bool Window::IsEnabled() const { return !hWindow || win16::IsWindowEnabled(hWindow); }

// ---- Geometry -------------------------------------------------------------------------------

void Window::SetNativeSize(int32_t nNewX, int32_t nNewY, int32_t nNewW, int32_t nNewH,
                           uint16_t nFlags) {
  // The border area is invalidated before and after the move, once at the old place and once at
  // the new one, since InvalidateBorderArea works from the stored geometry that the dispatch
  // updates in between.
  const bool bBorder = IsBorderedChild() && IsVisible();
  if (bBorder) InvalidateBorderArea(pParent);
  // Without a native window the values are only stored. No frame is known yet, so the output size
  // is taken to equal the outer size.
  if (!hWindow) {
    if (!(nFlags & win16::SWP_NOMOVE)) {
      nX = nNewX;
      nY = nNewY;
    }
    if (!(nFlags & win16::SWP_NOSIZE)) {
      nWidth = nNewW;
      nHeight = nNewH;
      nOutWidth = nNewW;
      nOutHeight = nNewH;
    }
    return;
  }
  auto Clamp = [](int32_t n) -> win16::INT {
    return static_cast<win16::INT>(n < -32768 ? -32768 : (n > 32767 ? 32767 : n));
  };
  // The stored geometry is not written here: the messages sent by SetWindowPos bring it up to
  // date. Stacking order and activation stay as they are.
  win16::SetWindowPos(
      hWindow, 0, Clamp(nNewX), Clamp(nNewY), Clamp(nNewW), Clamp(nNewH),
      static_cast<win16::UINT>(nFlags | win16::SWP_NOZORDER | win16::SWP_NOACTIVATE));
  if (bBorder) InvalidateBorderArea(pParent);
}

void Window::RestoreBeforePlacing() {
  // Placing a minimized or maximized window would change geometry that belongs to that state, so a
  // shown work window is restored first. The other kinds are left alone.
  if (!hWindow || !(nKindFlags & WK_WORK) || !IsVisible()) return;
  if (!win16::IsIconic(hWindow) && !win16::IsZoomed(hWindow)) return;
  if (auto* pWork = dynamic_cast<WorkWindow*>(this)) pWork->Restore();
}

void Window::SetPosition(const Point& rPos) {
  RestoreBeforePlacing();
  SetNativeSize(rPos.X(), rPos.Y(), 0, 0, win16::SWP_NOSIZE);
  nStateBits &= static_cast<uint8_t>(~WSB_NOPOS);
}

void Window::SetSize(const Size& rSize) {
  RestoreBeforePlacing();
  RollDownBeforeResize(*this);
  SetNativeSize(0, 0, rSize.Width(), rSize.Height(), win16::SWP_NOMOVE);
  // A drop-down combo box adjusts its drop-down width with the combo box control.
  nStateBits &= static_cast<uint8_t>(~WSB_NOSIZE);
}

void Window::SetPositionAndSize(const Point& rPos, const Size& rSize) {
  RestoreBeforePlacing();
  RollDownBeforeResize(*this);
  const bool bNative = hWindow != 0;
  // The new size is stored ahead of the native call, so that handlers which run during the change
  // already read the requested width and height.
  if (bNative) {
    nWidth = rSize.Width();
    nHeight = rSize.Height();
  }
  SetNativeSize(rPos.X(), rPos.Y(), rSize.Width(), rSize.Height(), 0);
  nStateBits &= static_cast<uint8_t>(~(WSB_NOSIZE | WSB_NOPOS));
}

// Works out the outer size that leaves the wanted output area, by the kind of window, and hands it
// to SetSize. A window without a native handle that fits no special kind passes its size on
// unchanged.
void Window::SetOutputSize(const Size& rSize) {
  RollDownBeforeResize(*this);
  int32_t nW = rSize.Width(), nH = rSize.Height();
  if (eType == WindowType::TabControl) {
    // A tab control's output is its page area, below the tabs and inside the frame. While
    // the control's class is still reading its resource, it takes the size up afterwards.
    if (TabControlView* pTab = GetTabControlView(*this))
      SetSize(pTab->SizeForPageArea(rSize));
    else if (pCreateRecord)
      pCreateRecord->aPendingTabOutputSize = rSize;
    return;
  }
  const auto* pFloating =
      (nKindFlags & WK_FLOATING) ? dynamic_cast<const FloatingWindow*>(this) : nullptr;
  if (nKindFlags & WK_DIALOG) {
    // With a dialog frame of 4 pixels, an output width of 300 becomes 300 + 8 + 2 = 310.
    nW += 2 * win16::GetSystemMetrics(win16::SM_CXDLGFRAME) + 2;
    nH += 2 * win16::GetSystemMetrics(win16::SM_CYDLGFRAME) + 2;
    // WS_CAPTION consists of two style bits, one of which a plain border sets as well, so both
    // have to be present. With a caption height of 20, another 19 pixels are added.
    if (hWindow &&
        (win16::GetWindowLong(hWindow, win16::GWL_STYLE) & win16::WS_CAPTION) == win16::WS_CAPTION)
      nH += win16::GetSystemMetrics(win16::SM_CYCAPTION) - 1;
  } else if ((nKindFlags & (WK_NATIVECONTROL | WK_LIBCONTROL)) && !(nKindFlags & WK_OWNCLASS)) {
    // A control's size is its output size.
  } else if (pFloating) {
    const Size aOuter = pFloating->OuterSizeFor(Size(nW, nH));
    nW = aOuter.Width();
    nH = aOuter.Height();
  } else if (hWindow) {
    // The adjusted rectangle grows to the left and top below zero, so the outer size is the
    // difference of its edges and not its right and bottom values. The menu bar counts only for a
    // main window that has one.
    win16::RECT aRect{0, 0, static_cast<win16::INT>(nW), static_cast<win16::INT>(nH)};
    const bool bMenu = (nStateBits & WSB_MAINWINDOW) && win16::GetMenu(hWindow);
    win16::AdjustWindowRectEx(
        &aRect, static_cast<win16::DWORD>(win16::GetWindowLong(hWindow, win16::GWL_STYLE)),
        bMenu ? win16::TRUE : win16::FALSE,
        static_cast<win16::DWORD>(win16::GetWindowLong(hWindow, win16::GWL_EXSTYLE)));
    nW = aRect.right - aRect.left;
    nH = aRect.bottom - aRect.top;
  }
  SetSize(Size(nW, nH));
}

Point Window::GetPosition() const {
  // An attached window can be moved without the stored geometry following, so its position is
  // asked for each time; the answer is the client origin in screen coordinates.
  if ((nStateBits & WSB_ATTACHED) && hWindow) {
    win16::POINT aPoint{0, 0};
    win16::ClientToScreen(hWindow, &aPoint);
    return Point(aPoint.x, aPoint.y);
  }
  // A hidden main window that will be shown maximized does not have its final geometry yet. It
  // answers as if it already filled the screen, and GetSize and GetOutputSizePixel do the same.
  if ((nStateBits & WSB_MAINWINDOW) && !IsVisible() && nShowCommand == 3) return Point(0, 0);
  return Point(nX, nY);
}

Size Window::GetSize() const {
  if ((nStateBits & WSB_ATTACHED) && hWindow) return GetOutputSizePixel();
  if ((nStateBits & WSB_MAINWINDOW) && !IsVisible() && nShowCommand == 3)
    return Size(win16::GetSystemMetrics(win16::SM_CXSCREEN),
                win16::GetSystemMetrics(win16::SM_CYSCREEN));
  return Size(nWidth, nHeight);
}

Size Window::GetFrameSize() const {
  if ((nKindFlags & WK_DROPDOWN) && hWindow) {
    win16::RECT aRect;
    win16::GetWindowRect(hWindow, &aRect);
    return Size(aRect.right - aRect.left, aRect.bottom - aRect.top);
  }
  return Size(nWidth, nHeight);
}

Size Window::GetOutputSizePixel() const {
  if ((nStateBits & WSB_ATTACHED) && hWindow) {
    win16::RECT aRect;
    win16::GetClientRect(hWindow, &aRect);
    return Size(aRect.right, aRect.bottom);
  }
  // On a screen of 640 by 480 with a caption of 20 and a menu bar of 19 pixels the answer is 640
  // by 441.
  if ((nStateBits & WSB_MAINWINDOW) && !IsVisible() && nShowCommand == 3)
    return Size(win16::GetSystemMetrics(win16::SM_CXSCREEN),
                win16::GetSystemMetrics(win16::SM_CYSCREEN) -
                    win16::GetSystemMetrics(win16::SM_CYCAPTION) -
                    win16::GetSystemMetrics(win16::SM_CYMENU));
  if (TabControlView* pTab = GetTabControlView(*this)) {
    // A tab control smaller than this has no room for a page area, so the answer is empty and the
    // layout is not asked.
    if (nWidth < 4 || nHeight < 4) return Size(0, 0);
    return pTab->GetPageArea().GetSize();
  }
  // A rolled-up floating window answers with its class.
  return Size(nOutWidth, nOutHeight);
}

// Without a native window there is no origin to add, and the point comes back unchanged.
// ScreenToOutput behaves the same way.
Point Window::OutputToScreen(const Point& rPos) const {
  win16::POINT aPoint{static_cast<win16::INT>(rPos.X()), static_cast<win16::INT>(rPos.Y())};
  if (hWindow) win16::ClientToScreen(hWindow, &aPoint);
  return Point(aPoint.x, aPoint.y);
}

Point Window::ScreenToOutput(const Point& rPos) const {
  win16::POINT aPoint{static_cast<win16::INT>(rPos.X()), static_cast<win16::INT>(rPos.Y())};
  if (hWindow) win16::ScreenToClient(hWindow, &aPoint);
  return Point(aPoint.x, aPoint.y);
}

void Window::SetParent(Window* pNewParent) {
  // The object tree is changed first and the native parent afterwards, so that messages sent
  // during the native change already find the new parent.
  if (pNewParent == pParent) return;
  const bool bBorder = IsBorderedChild() && IsVisible();
  if (bBorder) InvalidateBorderArea(pParent);
  if (pParent && pParent->pChildren) pParent->pChildren->Remove(static_cast<const void*>(this));
  pParent = pNewParent;
  if (pParent) {
    if (!pParent->pChildren) pParent->pChildren = new (std::nothrow) List(16, 1024);
    if (pParent->pChildren) static_cast<void>(pParent->pChildren->Insert(this));
  }
  if (hWindow) {
    const bool bVisible = IsVisible();
    // The native call is used instead of Hide, so that WSB_VISIBLE stays set and the window is
    // shown again below without the side effects of Hide and Show.
    if (bVisible) win16::ShowWindow(hWindow, win16::SW_HIDE);
    win16::SetParent(hWindow, pParent ? pParent->hWindow : 0);
    win16::SetWindowPos(
        hWindow, win16::HWND_TOP, 0, 0, 0, 0,
        win16::SWP_NOMOVE | win16::SWP_NOSIZE | win16::SWP_NOREDRAW | win16::SWP_NOACTIVATE);
    if (bVisible) win16::ShowWindow(hWindow, static_cast<win16::INT>(nShowCommand));
  }
  if (IsBorderedChild() && IsVisible()) InvalidateBorderArea(pParent);
}

// ---- Focus and mouse ------------------------------------------------------------------------

void Window::GrabFocus() {
  if (!hWindow) return;
  // A dialog has to move the focus itself, so that it also updates its default button. The 1 as
  // last parameter says that the first one is the handle of the control to go to.
  if (pParent && (pParent->nKindFlags & WK_DIALOG) && pParent->hWindow) {
    win16::SendMessage(pParent->hWindow, win16::WM_NEXTDLGCTL, hWindow, 1);
    return;
  }
  const uint16_t hOld = win16::GetFocus();
  if (hOld == hWindow) return;
  win16::SetFocus(hWindow);
  // SetFocus can leave the focus where it was, for instance while the frame is still being
  // activated. The retry timer then takes over.
  if (win16::GetFocus() == hOld) StartFocusRetry(hWindow, hOld);
}

bool Window::HasFocus() const {
  if (pInnerWindow) return pInnerWindow->HasFocus();
  if (!hWindow) return false;
  const uint16_t hFocus = win16::GetFocus();
  if (hFocus == hWindow) return true;
  // In a combo box with an edit field, the focus sits on that native child and not on the combo
  // box, so a focused child counts too.
  return (nKindFlags & WK_COMBOBOX) && hFocus && win16::GetParent(hFocus) == hWindow;
}

void Window::CaptureMouse() {
  if (hWindow) win16::SetCapture(hWindow);
}

void Window::ReleaseMouse() {
  // ReleaseCapture would end the capture of whichever window holds it, hence the test that it is
  // this one.
  if (hWindow && win16::GetCapture() == hWindow) win16::ReleaseCapture();
}

bool Window::IsMouseCaptured() const { return hWindow && win16::GetCapture() == hWindow; }

// ---- Painting and scrolling -------------------------------------------------------------------

void Window::InvalidateNative(const Rectangle* pRect, bool bErase) {
  // A null rectangle stands for the whole window, but an empty one for nothing at all. Without the
  // second test, an empty rectangle would reach Windows as a real area.
  if (!hWindow) return;
  if (!pRect) {
    win16::InvalidateRect(hWindow, nullptr, bErase ? win16::TRUE : win16::FALSE);
    return;
  }
  if (IsEmptyMark(*pRect)) return;
  const win16::RECT aRect = ToNative(LogicToPixel(*pRect));
  win16::InvalidateRect(hWindow, &aRect, bErase ? win16::TRUE : win16::FALSE);
}

void Window::Invalidate() { InvalidateNative(nullptr, true); }
void Window::InvalidateNoErase() { InvalidateNative(nullptr, false); }
void Window::InvalidateRect(const Rectangle& rRect) { InvalidateNative(&rRect, true); }
void Window::InvalidateRectNoErase(const Rectangle& rRect) { InvalidateNative(&rRect, false); }

void Window::Update() {
  if (hWindow) win16::UpdateWindow(hWindow);
}

void Window::SetUpdateMode(bool bOn) {
  // Hidden windows are refused because WM_SETREDRAW makes a window visible to Windows when drawing
  // is switched on again.
  if (bOn == IsUpdateMode() || !IsVisible() || (nKindFlags & WK_DROPDOWN)) return;
  if (hWindow) win16::SendMessage(hWindow, win16::WM_SETREDRAW, bOn ? 1 : 0, 0);
  if (bOn) {
    nStateBits |= WSB_UPDATEMODE;
    // Whatever changed while drawing was off has not been painted, so the whole window is painted
    // anew.
    Invalidate();
  } else {
    nStateBits &= static_cast<uint8_t>(~WSB_UPDATEMODE);
  }
}

void Window::Flash() {
  if (!hWindow) return;
  // The first call inverts the caption and the second sets it back to its original state.
  win16::FlashWindow(hWindow, win16::TRUE);
  win16::FlashWindow(hWindow, win16::FALSE);
}

void Window::Scroll(int32_t nDX, int32_t nDY) {
  if (!hWindow) return;
  const Size aPixels = LogicToPixel(Size(nDX, nDY));
  GlobalData* pGlobal = GetGlobalData();
  // The caret is drawn into the window's pixels and would be moved along with them, leaving a
  // stray copy. HideCaret calls are counted by Windows, so each needs its ShowCaret.
  const bool bCaret = pGlobal && pGlobal->bCaretExists && pGlobal->pFocusWindow == this;
  if (bCaret) win16::HideCaret(hWindow);
  win16::ScrollWindow(hWindow, static_cast<win16::INT>(aPixels.Width()),
                      static_cast<win16::INT>(aPixels.Height()), nullptr, nullptr);
  if (bCaret) win16::ShowCaret(hWindow);
}

void Window::Scroll(int32_t nDX, int32_t nDY, const Rectangle& rRect, bool bClip) {
  if (!hWindow || IsEmptyMark(rRect)) return;
  // Pending paints are carried out first, so that the scroll moves finished pixels and not stale
  // ones.
  Update();
  const Size aPixels = LogicToPixel(Size(nDX, nDY));
  const win16::RECT aRect = ToNative(LogicToPixel(rRect));
  GlobalData* pGlobal = GetGlobalData();
  const bool bCaret = pGlobal && pGlobal->bCaretExists && pGlobal->pFocusWindow == this;
  if (bCaret) win16::HideCaret(hWindow);
  // With bClip the rectangle also limits the output, so pixels moved beyond its edges are cut off.
  win16::ScrollWindow(hWindow, static_cast<win16::INT>(aPixels.Width()),
                      static_cast<win16::INT>(aPixels.Height()), &aRect, bClip ? &aRect : nullptr);
  if (bCaret) win16::ShowCaret(hWindow);
}

// ---- Texts --------------------------------------------------------------------------------

namespace {

// The entry of a combo box equal to the text: the native exact search ignores case, so the
// search goes on from there until the case matches too.
int32_t ComboEntryPos(uint16_t hCombo, const String& rText) {
  // The start index 0xFFFF is -1 in 16 bits and makes the search begin with the first entry. A
  // negative reply means that there is no match even without regard to case.
  const win16::LRESULT nFirst = win16::SendMessage(hCombo, win16::CB_FINDSTRINGEXACT, 0xFFFF,
                                                   reinterpret_cast<win16::LPARAM>(rText.GetStr()));
  if (nFirst < 0) return -1;
  const win16::LRESULT nCount = win16::SendMessage(hCombo, win16::CB_GETCOUNT, 0, 0);
  // With the entries "abc" and "ABC" and the text "ABC", the native search stops at 0; the loop
  // finds that the case differs there and returns 1. For "Abc" no entry matches exactly, and the
  // first hit, 0, is returned.
  for (win16::LRESULT n = nFirst; n < nCount; ++n) {
    const win16::LRESULT nLen =
        win16::SendMessage(hCombo, win16::CB_GETLBTEXTLEN, static_cast<win16::WPARAM>(n), 0);
    if (nLen != rText.Len()) continue;
    std::string aEntry(static_cast<size_t>(nLen) + 1, '\0');
    win16::SendMessage(hCombo, win16::CB_GETLBTEXT, static_cast<win16::WPARAM>(n),
                       reinterpret_cast<win16::LPARAM>(aEntry.data()));
    if (String(aEntry.c_str()).Equals(rText)) return static_cast<int32_t>(n);
  }
  return static_cast<int32_t>(nFirst);
}

}  // namespace

// Where the text goes depends on the kind, tested in order: inner window, the object itself, edit,
// combo box, then the native caption. List boxes have no text of their own and ignore the call.
// Only the last case uses the converted mnemonics.
void Window::SetText(const String& rText) {
  if (pInnerWindow) {
    // An equal text is not set again, which spares the inner window a needless change.
    if (!pInnerWindow->GetText().Equals(rText)) pInnerWindow->SetText(rText);
    return;
  }
  if (nKindFlags & WK_OWNTEXT) {
    aOwnText = rText;
    return;
  }
  if (!hWindow || (nKindFlags & WK_LISTBOX)) return;
  const String aNative = (nInternalBits & WI_MNEMONICS) ? ToNativeMnemonics(rText) : rText;
  if (nKindFlags & WK_EDIT) {
    const uint8_t nOld = nStateBits;
    // Setting the text makes an edit report a change before the call returns. The bit marks that
    // change as coming from the library itself.
    nStateBits |= WSB_INTERNAL;
    win16::SetWindowText(hWindow, rText.GetStr());
    // Only this one bit goes back to its former value. Other state bits that handlers changed in
    // the meantime are kept, and a nested call does not clear the mark of an outer one.
    nStateBits = static_cast<uint8_t>((nStateBits & ~WSB_INTERNAL) | (nOld & WSB_INTERNAL));
    return;
  }
  if (nKindFlags & WK_COMBOBOX) {
    const int32_t nPos = ComboEntryPos(hWindow, rText);
    if (nPos >= 0) {
      win16::SendMessage(hWindow, win16::CB_SETCURSEL, static_cast<win16::WPARAM>(nPos), 0);
      // The low word holds the start 0 and the high word the end -1, which selects the whole text.
      win16::SendMessage(hWindow, win16::CB_SETEDITSEL, 0, 0xFFFF0000);
    } else {
      win16::SetWindowText(hWindow, rText.GetStr());
    }
    return;
  }
  win16::SetWindowText(hWindow, aNative.GetStr());
}

String Window::GetText() const {
  if (pInnerWindow) return pInnerWindow->GetText();
  if (nKindFlags & WK_OWNTEXT) return aOwnText;
  if (!hWindow || (nKindFlags & WK_LISTBOX)) return String();
  auto* pThis = const_cast<Window*>(this);
  // The native text calls come back to the window as messages, and the bit is set just while they
  // run. The object counts as unchanged to the caller, hence the cast.
  pThis->nLookBits |= WL_READTEXT;
  const win16::INT nLen = win16::GetWindowTextLength(hWindow);
  // At least one character is reserved, so that an empty or failed answer still leaves a
  // terminated string.
  std::string aBuffer(static_cast<size_t>(nLen > 0 ? nLen : 0) + 1, '\0');
  win16::GetWindowText(hWindow, aBuffer.data(), static_cast<win16::INT>(aBuffer.size()));
  pThis->nLookBits &= static_cast<uint8_t>(~WL_READTEXT);
  String aText(aBuffer.c_str());
  if (nInternalBits & WI_MNEMONICS) aText = FromNativeMnemonics(aText);
  GlobalData* pGlobal = GetGlobalData();
  // While an MDI child is maximized, Windows adds its title to that of the frame. "Editor -
  // [Letter]" is cut back to "Editor", so the caller gets the text that was set.
  if ((nStateBits & WSB_MAINWINDOW) && pGlobal && pGlobal->bMDIMode && pGlobal->hMDIClient) {
    const win16::LRESULT nActive =
        win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDIGETACTIVE, 0, 0);
    const uint16_t hActive = static_cast<uint16_t>(nActive & 0xFFFF);
    if (hActive && win16::IsZoomed(hActive)) {
      const uint16_t nAt = aText.Search(String(" - ["));
      if (nAt != STRING_NOTFOUND) aText.Erase(nAt);
    }
  }
  return aText;
}

void Window::DrawControlText(const Point& rPos, const String& rText, uint16_t nStart, uint16_t nLen,
                             uint16_t nFlags) {
  if (!nLen || nStart >= rText.Len()) return;
  if (!HasDC() && !AcquireDC()) return;
  // The mnemonic is drawn underlined by the native prefix; a raster font that the device
  // turns itself is drawn through its turned output.
  const String aNative = ToNativeMnemonics(rText.Copy(nStart, nLen));
  const Point aPixel = LogicToPixel(rPos);
  const win16::COLORREF nBack = ColorToColorRef(GetBackgroundBrush().GetColor());
  const win16::INT nOldMode =
      win16::SetBkMode(hDC, GetFont().IsTransparent() ? win16::TRANSPARENT : win16::OPAQUE);
  const win16::COLORREF nOldBack = win16::SetBkColor(hDC, nBack);
  // The turned output is tried first, and the ordinary control text output is used only when it
  // declines.
  auto Draw = [&](int32_t nAtX, int32_t nAtY, win16::COLORREF nColor, bool bGrey) {
    win16::SetTextColor(hDC, nColor);
    if (!DrawTurnedControlText(nAtX, nAtY, aNative.GetStr(), bGrey))
      ::DrawControlText(hDC, static_cast<int16_t>(nAtX), static_cast<int16_t>(nAtY),
                        aNative.GetStr(), -1, bGrey);
  };
  // Bit 0x0001 asks for disabled text even in an enabled window, and bit 0x0004 wins over both and
  // draws it as enabled.
  const bool bDisabled = (!IsEnabled() || (nFlags & 0x0001)) && !(nFlags & 0x0004);
  const win16::COLORREF nOldText = win16::GetTextColor(hDC);
  const win16::COLORREF nFontColor = ColorToColorRef(GetFont().GetColor());
  // A display without a solid grey has no grey text colour: the control text output greys
  // the text itself then.
  win16::COLORREF nGrey = win16::GetSysColor(win16::COLOR_GRAYTEXT);
  if (!bDisabled) {
    Draw(aPixel.X(), aPixel.Y(), nFontColor, false);
  } else if (!nGrey) {
    Draw(aPixel.X(), aPixel.Y(), nFontColor, true);
  } else {
    // Grey text on the same grey would vanish. On a background of 0xC0C0C0 it becomes the darker
    // 0x808080, and on another background 0xC0C0C0.
    if (nGrey == nBack) nGrey = nBack == 0xC0C0C0 ? 0x808080 : 0xC0C0C0;
    if (Is3DLook() || (nFlags & 0x0002)) {
      // Embossed: white one pixel right and down, then grey at the point.
      const win16::INT nOldTransparent = win16::SetBkMode(hDC, win16::TRANSPARENT);
      Draw(aPixel.X() + 1, aPixel.Y() + 1, 0xFFFFFF, false);
      win16::SetBkMode(hDC, nOldTransparent);
    }
    Draw(aPixel.X(), aPixel.Y(), nGrey, false);
  }
  // The device context may serve later drawing, so colours and background mode are put back as
  // they were found.
  win16::SetTextColor(hDC, nOldText);
  win16::SetBkColor(hDC, nOldBack);
  win16::SetBkMode(hDC, nOldMode);
}

int32_t Window::GetControlTextWidth(const String& rText, uint16_t nStart, uint16_t nLen) {
  if (nStart >= rText.Len()) return 0;
  String aPart = rText.Copy(nStart, nLen);
  // A doubled tilde counts as one; a single one is no character.
  String aShown;
  for (uint16_t n = 0; n < aPart.Len(); ++n) {
    if (aPart[n] == '~') {
      // The test of the length keeps a tilde at the very end from looking past the text. "~File"
      // is measured as "File" and "A~~B" as "A~B".
      if (n + 1 < aPart.Len() && aPart[n + 1] == '~') {
        aShown += '~';
        ++n;
      }
      continue;
    }
    aShown += aPart[n];
  }
  return GetTextSize(aShown).Width();
}

// ---- Pointer ----------------------------------------------------------------------------

void Window::SetPointer(const Pointer& rPointer) {
  if (aPointer == rPointer) return;
  aPointer = rPointer;
  // If the mouse is elsewhere, storing the pointer is enough, as it is looked up when the mouse
  // comes back.
  if (!(nDefaultBits & WD_MOUSEOVER) || !hWindow) return;
  // During a capture Windows does not ask a window for its cursor, so it has to be set directly.
  if (win16::GetCapture() == hWindow) {
    win16::SetCursor(aPointer.GetHandle());
    return;
  }
  // Moving the pointer where it is makes Windows ask for the cursor again.
  win16::POINT aPos;
  win16::GetCursorPos(&aPos);
  win16::SetCursorPos(aPos.x, aPos.y);
}

// ---- Tracking ---------------------------------------------------------------------------

void Window::DrawTrackRect(const Rectangle& rRect, uint16_t nFlags) {
  Rectangle aPixel = LogicToPixel(rRect);
  // A rectangle dragged to the left or upwards has its corners exchanged, and they are put in
  // order before one pixel is added at the right and bottom.
  aPixel.Justify();
  win16::RECT aRect = ToNative(aPixel);
  const auto nTrackStyle = static_cast<uint16_t>(nFlags & 0x000F);
  // This bit draws in the window's own device context with client coordinates. Without it the
  // rectangle goes to the screen, where it can reach beyond the window, and the corners are
  // converted to screen coordinates first.
  if (nFlags & 0x2000) {
    if (!HasDC() && !AcquireDC()) return;
    ::DrawTrackRect(hDC, Rectangle(aRect.left, aRect.top, aRect.right, aRect.bottom), nTrackStyle,
                    nullptr);
    return;
  }
  if (!hWindow) return;
  win16::POINT aTopLeft{aRect.left, aRect.top}, aBottomRight{aRect.right, aRect.bottom};
  win16::ClientToScreen(hWindow, &aTopLeft);
  win16::ClientToScreen(hWindow, &aBottomRight);
  const win16::HDC hScreen = win16::GetDC(0);
  // Bit 0x4000 keeps the rectangle inside the window's client area.
  win16::RECT aClient;
  win16::GetClientRect(hWindow, &aClient);
  win16::POINT aOrigin{0, 0};
  win16::ClientToScreen(hWindow, &aOrigin);
  const Rectangle aClip(aOrigin.x, aOrigin.y, aOrigin.x + aClient.right,
                        aOrigin.y + aClient.bottom);
  ::DrawTrackRect(hScreen, Rectangle(aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y),
                  static_cast<uint16_t>(nTrackStyle | (nFlags & TRACK_CLIP)), &aClip);
  win16::ReleaseDC(0, hScreen);
}

void Window::ShowTrackingRect(const Rectangle& rRect, uint16_t nFlags) {
  if (!pTrackRect) pTrackRect.reset(new (std::nothrow) TrackRectState);
  if (!pTrackRect) return;
  TrackRectState& r = *pTrackRect;
  // Drawing the same rectangle a second time removes it, so an unchanged one must not be drawn
  // again.
  if (r.bShown && r.aRect == rRect && r.nFlags == nFlags) return;
  // The old rectangle is removed with its own stored coordinates and flags; other values would
  // leave traces behind.
  if (r.bShown) DrawTrackRect(r.aRect, r.nFlags);
  if (IsEmptyMark(rRect)) {
    r.bShown = 0;
    return;
  }
  DrawTrackRect(rRect, nFlags);
  r.aRect = rRect;
  r.nFlags = nFlags;
  r.bShown = 1;
}

void Window::HideTrackingRect() {
  if (!pTrackRect || !pTrackRect->bShown) return;
  DrawTrackRect(pTrackRect->aRect, pTrackRect->nFlags);
  pTrackRect->bShown = 0;
}

void Window::StartTracking(uint16_t nFlags) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // Only one window tracks at a time. The former one is ended first and gets its Tracking call
  // before this window is entered.
  if (pGlobal->pTrackWindow && pGlobal->pTrackWindow != this)
    pGlobal->pTrackWindow->EndTracking(0x0001);
  pGlobal->pTrackWindow = this;
  pGlobal->nTrackFlags = nFlags;
  // Bit 0x0001 asks for repeated events: the shared mouse timer runs at 50 milliseconds until
  // EndTracking sets it back to 300.
  if ((nFlags & 0x0001) && pGlobal->pMouseTimer) {
    pGlobal->pMouseTimer->SetTimeout(50);
    pGlobal->pMouseTimer->Start();
  }
  CaptureMouse();
}

void Window::EndTracking(uint16_t nFlags) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || pGlobal->pTrackWindow != this) return;
  ReleaseMouse();
  // The interval of 50 shows that StartTracking took over the timer. With another interval it is
  // left running for its other use.
  if (pGlobal->pMouseTimer && pGlobal->pMouseTimer->GetTimeout() == 50) {
    pGlobal->pMouseTimer->Stop();
    pGlobal->pMouseTimer->SetTimeout(300);
  }
  // The record is cleared before the handler is called, so that Tracking finds the mode ended and
  // may start a new one.
  pGlobal->pTrackWindow = nullptr;
  pGlobal->nTrackFlags = 0;
  TrackingEvent aEvent;
  if (pGlobal->pLastMouseEvent) aEvent.aMouseEvent = *pGlobal->pLastMouseEvent;
  // Bit 0x1000 marks the end of the tracking. A window replaced by another one receives 0x1001.
  aEvent.nFlags = static_cast<uint16_t>(0x1000 | nFlags);
  Tracking(aEvent);
}

// ---- Snapshot ---------------------------------------------------------------------------

Bitmap Window::Snapshot() {
  // The pixels are copied from the screen, frame included, so whatever covers the window appears
  // in the picture. Without a native window, the active window is taken.
  const uint16_t hSource = hWindow ? hWindow : win16::GetActiveWindow();
  Bitmap aBitmap;
  if (!hSource) return aBitmap;
  win16::RECT aRect;
  win16::GetWindowRect(hSource, &aRect);
  const win16::INT nW = static_cast<win16::INT>(aRect.right - aRect.left);
  const win16::INT nH = static_cast<win16::INT>(aRect.bottom - aRect.top);
  const win16::HDC hScreen = win16::GetDC(0);
  const win16::HDC hMem = win16::CreateCompatibleDC(hScreen);
  const win16::HBITMAP hBitmap = hMem ? win16::CreateCompatibleBitmap(hScreen, nW, nH) : 0;
  if (hBitmap) {
    const win16::HGDIOBJ hOld = win16::SelectObject(hMem, hBitmap);
    win16::BitBlt(hMem, 0, 0, nW, nH, hScreen, aRect.left, aRect.top, win16::SRCCOPY);
    // A bitmap cannot be selected into a second device context while it is still selected in this
    // one, so the former one goes back before the handle is passed on.
    win16::SelectObject(hMem, hOld);
    System::SetBitmapHandle(aBitmap, hBitmap, false, false);
  }
  if (hMem) win16::DeleteDC(hMem);
  win16::ReleaseDC(0, hScreen);
  return aBitmap;
}

Window* FindWindowObject(uint16_t hWnd) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !hWnd) return nullptr;
  // The window itself is asked with the library's own message and answers with the address of its
  // object. A window that does not know the message answers 0, which becomes null.
  const win16::LRESULT n =
      win16::SendMessage(hWnd, GetKNWinMsg(), pGlobal->aFoundation.hInstance, 0);
  return reinterpret_cast<Window*>(n);
}
