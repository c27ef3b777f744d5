/*
 * Holds the window procedures through which Windows calls the library, one for each kind of
 * window. Each first offers the message to PreFilterMessage, except the procedure for combo box
 * edits, then finds the Window object, dispatches to it and falls back on the default that suits
 * its kind. Work and MDI windows keep the object pointer in their window bytes, dialogs are found
 * by handle in the dialog table and native controls by id in the control table. During creation
 * the object comes from pCreateWindow in GlobalData, so that has to be set before the native
 * window is made.
 */
#include "app/dialog.h"
#include "app/eventlibrary.h"
#include "app/floatingwindow.h"
#include "app/globaldata.h"
#include "app/look3d.h"
#include "app/window.h"
#include "app/windowcreate.h"
#include "app/windowdispatch.h"
#include "kutils/keyedtable.h"
#include "win16.h"

namespace {

// The pointer takes the second long of the window's extra bytes, so a class using these procedures
// must reserve room for two.
constexpr int kObjectLong = 4;  // window long 0 holds the program tag

// Gives null until Bind has run. Windows sends some messages before WM_CREATE, and the procedures
// pass those to their default.
Window* ObjectOf(uint16_t hWnd) {
  return reinterpret_cast<Window*>(win16::GetWindowLong(hWnd, kObjectLong));
}

// "KN_GetKNWinMsg" asks for the window object; only this task's instance gets it.
bool IsObjectQuery(uint16_t nMsg, uint16_t wParam) {
  // The message number is tested for zero first, so an unregistered query message can't match
  // WM_NULL. The instance has to agree because the answer is a bare pointer, of use only to the
  // task that owns the object.
  GlobalData* pGlobal = GetGlobalData();
  return GetKNWinMsg() && nMsg == GetKNWinMsg() && pGlobal && wParam != 0 &&
         wParam == pGlobal->aFoundation.hInstance;
}

// Links window and object in both directions. If no object is waiting, null is stored and later
// messages get default handling.
void Bind(uint16_t hWnd) {
  GlobalData* pGlobal = GetGlobalData();
  Window* pWindow = pGlobal ? pGlobal->pCreateWindow : nullptr;
  win16::SetWindowLong(hWnd, kObjectLong, reinterpret_cast<intptr_t>(pWindow));
  if (pWindow) pWindow->SetWindowHandle(hWnd);
}

}  // namespace

// A message goes through the stages in order until one answers it: pre-filter, creation, object
// query, floating frame, dispatch, self-drawn input and finally the default.
intptr_t WorkWindowProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  if (PreFilterMessage(hWnd, nMsg, wParam, lParam, nResult)) return nResult;
  if (nMsg == win16::WM_CREATE) {
    Bind(hWnd);
    // Zero lets the creation go on; -1 would make Windows destroy the window.
    return 0;
  }
  Window* pWindow = ObjectOf(hWnd);
  if (!pWindow) return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
  if (IsObjectQuery(nMsg, wParam)) return reinterpret_cast<intptr_t>(pWindow);
  // Floating windows draw and answer for their frames themselves.
  if ((pWindow->GetKindFlags() & WK_FLOATING) &&
      FloatingFramePreFilter(*pWindow, nMsg, wParam, lParam, nResult))
    return nResult;
  // The dispatcher clears bDefault when nResult is the final answer. While it stays true the
  // object is used again below, so a handler that deletes the window has to clear it.
  bool bDefault = true;
  DispatchWindowMessage(*pWindow, DispatchKind::Work, hWnd, nMsg, wParam, lParam, nResult,
                        bDefault);
  if (!bDefault) return nResult;
  if ((pWindow->GetKindFlags() & WK_SELFDRAWN) &&
      HandleSelfDrawnInput(*pWindow, hWnd, nMsg, wParam, lParam, nResult))
    return nResult;
  return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

// Differs from WorkWindowProc in creating the MDI client and in its default. Unhandled messages go
// to DefFrameProc even when no object is bound, because MDI frames rely on it for menu and
// activation work.
intptr_t MDIFrameProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  GlobalData* pGlobal = GetGlobalData();
  if (PreFilterMessage(hWnd, nMsg, wParam, lParam, nResult)) return nResult;
  if (nMsg == win16::WM_CREATE) {
    // The frame is bound first, so that messages arriving while the client window is being created
    // already find the object.
    Bind(hWnd);
    CreateMDIClient(hWnd);
    return 0;
  }
  // Read anew for each message, since the client doesn't exist until WM_CREATE has been handled.
  // Until then DefFrameProc gets 0.
  const uint16_t hClient = pGlobal ? pGlobal->hMDIClient : 0;
  Window* pWindow = ObjectOf(hWnd);
  if (pWindow && IsObjectQuery(nMsg, wParam)) return reinterpret_cast<intptr_t>(pWindow);
  bool bDefault = true;
  if (pWindow) {
    DispatchWindowMessage(*pWindow, DispatchKind::MdiFrame, hWnd, nMsg, wParam, lParam, nResult,
                          bDefault);
    if (!bDefault) return nResult;
  }
  return win16::DefFrameProc(hWnd, hClient, nMsg, wParam, lParam);
}

// Follows the same path with DefMDIChildProc at the end, which MDI documents need for activation
// and maximizing within the client window.
intptr_t MDIChildProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  if (PreFilterMessage(hWnd, nMsg, wParam, lParam, nResult)) return nResult;
  if (nMsg == win16::WM_CREATE) {
    Bind(hWnd);
    return 0;
  }
  Window* pWindow = ObjectOf(hWnd);
  if (pWindow && IsObjectQuery(nMsg, wParam)) return reinterpret_cast<intptr_t>(pWindow);
  bool bDefault = true;
  if (pWindow) {
    DispatchWindowMessage(*pWindow, DispatchKind::MdiChild, hWnd, nMsg, wParam, lParam, nResult,
                          bDefault);
    if (!bDefault) return nResult;
  }
  return win16::DefMDIChildProc(hWnd, nMsg, wParam, lParam);
}

// A dialog procedure reports whether it handled a message, and the actual result travels through
// DWL_MSGRESULT. Few messages take their result straight from the return value, so a pre-filtered
// answer is given both ways, cut to its low word in the return value.
int16_t DialogProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  if (PreFilterMessage(hWnd, nMsg, wParam, lParam, nResult)) {
    win16::SetWindowLong(hWnd, win16::DWL_MSGRESULT, nResult);
    return static_cast<int16_t>(nResult & 0xFFFF);
  }
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pDialogTable) return win16::FALSE;
  if (nMsg == win16::WM_INITDIALOG) {
    // pCreateWindow holds the object only around creation, so it is entered in the table under the
    // new handle here. Later messages are looked up there.
    Window* pWindow = pGlobal->pCreateWindow;
    pGlobal->bInDialogCreation = 0;
    if (!pWindow) return win16::TRUE;
    static_cast<void>(pGlobal->pDialogTable->Insert(hWnd, pWindow));
    // A modal dialog shown as a native dialog takes it over and sets the focus itself.
    if (ShowAsNativeDialog(*pWindow, hWnd)) return win16::FALSE;
    pWindow->SetWindowHandle(hWnd);
    return win16::TRUE;
  }
  auto* pWindow = static_cast<Window*>(pGlobal->pDialogTable->Get(hWnd));
  // Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no entry and are left to the
  // dialog manager.
  if (!pWindow) return win16::FALSE;
  if (IsObjectQuery(nMsg, wParam)) {
    win16::SetWindowLong(hWnd, win16::DWL_MSGRESULT, reinterpret_cast<intptr_t>(pWindow));
    return win16::TRUE;
  }
  if (nMsg == win16::WM_DESTROY) {
    // The entry goes first, so messages after WM_DESTROY no longer reach the object. The object's
    // handle is cleared only if it still names this window.
    pGlobal->pDialogTable->Remove(hWnd);
    pGlobal->hDialogInInit = 0;
    if (pWindow->GetKindFlags() & WK_DIALOGSHOWN)
      EndNativeDialogShow(*pWindow, hWnd);
    else if (pWindow->GetWindowHandle() == hWnd)
      pWindow->SetWindowHandle(0);
    return win16::TRUE;
  }
  return DispatchDialogMessage(*pWindow, hWnd, nMsg, wParam, lParam);
}

// Stands in front of a native control's original procedure. The library sees the message first; if
// it leaves bDefault true, the 3D look or the original procedure handles it, and follow-up work on
// paint, move and size comes last.
intptr_t NativeControlProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  if (PreFilterMessage(hWnd, nMsg, wParam, lParam, nResult)) return nResult;
  GlobalData* pGlobal = GetGlobalData();
  const uint16_t nId = win16::GetWindowWord(hWnd, win16::GWW_ID);
  auto* pWindow = pGlobal && pGlobal->pControlTable
                      ? static_cast<Window*>(pGlobal->pControlTable->Get(nId))
                      : nullptr;
  // The object loses its handle on WM_DESTROY; the control's own procedure still gets the
  // messages after it.
  if (!pWindow || (pWindow->GetWindowHandle() != hWnd && pWindow->GetWindowHandle() != 0) ||
      !pWindow->nPrevWndProc)
    return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
  if (IsObjectQuery(nMsg, wParam)) return reinterpret_cast<intptr_t>(pWindow);
  const auto pPrev = reinterpret_cast<win16::WNDPROC>(pWindow->nPrevWndProc);
  bool bDefault = true;
  // A button of the 3D look shows its focus change before the library hears of it.
  if ((nMsg == win16::WM_SETFOCUS || nMsg == win16::WM_KILLFOCUS) &&
      Handle3DControlMessage(*pWindow, hWnd, nMsg, wParam, lParam, nResult)) {
    // The 3D code has already produced the result, so the dispatcher's own result is dropped and
    // the original procedure isn't called.
    intptr_t nIgnored = 0;
    DispatchControlMessage(*pWindow, hWnd, nMsg, wParam, lParam, nIgnored, bDefault);
    return nResult;
  }
  DispatchControlMessage(*pWindow, hWnd, nMsg, wParam, lParam, nResult, bDefault);
  if (!bDefault) return nResult;
  if (nMsg == win16::WM_DESTROY) {
    // The handle is cleared before the original procedure runs, so the object no longer refers to
    // a window that is being destroyed. The message is still passed on, so the control can free
    // its own data.
    pWindow->SetWindowHandle(0);
    return win16::CallWindowProc(pPrev, hWnd, nMsg, wParam, lParam);
  }
  // Native buttons, group boxes and texts in the 3D look of the old look paint themselves.
  // A 3D-look paint has run the control's Paint already.
  const bool b3D = Handle3DControlMessage(*pWindow, hWnd, nMsg, wParam, lParam, nResult);
  if (!b3D) nResult = win16::CallWindowProc(pPrev, hWnd, nMsg, wParam, lParam);
  // Derived classes may draw over what the native control painted.
  if (nMsg == win16::WM_PAINT && !b3D)
    pWindow->Paint(pWindow->PixelToLogic(Rectangle(Point(0, 0), pWindow->GetOutputSizePixel())));
  // Move and size are taken from the native window once the control has done them.
  if (nMsg == win16::WM_MOVE) HandleMove(*pWindow, hWnd);
  if (nMsg == win16::WM_SIZE) HandleResize(*pWindow, hWnd);
  return nResult;
}

namespace {
// The edit class's own procedure: code, the same for every task.
win16::WNDPROC pComboEditPrev = nullptr;
}  // namespace

// Puts ComboEditWindowProc in front of an edit field and keeps the first procedure it replaces.
// Subclassing the same field again returns ComboEditWindowProc as the old procedure; since one is
// already stored, that isn't kept and the calls can't loop.
void SubclassComboEdit(uint16_t hEdit) {
  const intptr_t nOld = win16::SetWindowLong(hEdit, win16::GWL_WNDPROC,
                                             reinterpret_cast<intptr_t>(&ComboEditWindowProc));
  if (!pComboEditPrev && nOld) pComboEditPrev = reinterpret_cast<win16::WNDPROC>(nOld);
}

// Lets the combo box object see the keys, mouse buttons and system commands of its inner edit
// field, which Windows sends straight to the field. Other messages pass through unchanged.
intptr_t ComboEditWindowProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  const uint16_t hCombo = win16::GetParent(hWnd);
  auto* pCombo = pGlobal && pGlobal->pControlTable && hCombo
                     ? static_cast<Window*>(
                           pGlobal->pControlTable->Get(win16::GetWindowWord(hCombo, win16::GWW_ID)))
                     : nullptr;
  // The id alone could belong to a different box, so the handle must agree too. Otherwise the edit
  // field behaves like a plain native one.
  if (pCombo && pCombo->GetWindowHandle() == hCombo) {
    bool bConsumed = false;
    switch (nMsg) {
      case win16::WM_KEYDOWN:
      case win16::WM_CHAR:
      case win16::WM_SYSKEYDOWN:
      case win16::WM_SYSCHAR:
        // The key and mouse handlers return true if the native control should still act, hence the
        // negation.
        bConsumed = !HandleKeyMessage(*pCombo, hWnd, nMsg, wParam, lParam);
        break;
      case win16::WM_SYSCOMMAND:
        if (HandleSysCommand(*pCombo, wParam)) return 0;
        break;
      case win16::WM_LBUTTONDOWN:
      case win16::WM_RBUTTONDOWN:
      case win16::WM_MBUTTONDOWN:
      case win16::WM_LBUTTONDBLCLK:
      case win16::WM_RBUTTONDBLCLK:
      case win16::WM_MBUTTONDBLCLK:
        bConsumed = !HandleMouseButtonDown(*pCombo, hWnd, nMsg, wParam, lParam);
        break;
      case win16::WM_LBUTTONUP:
      case win16::WM_RBUTTONUP:
      case win16::WM_MBUTTONUP:
        bConsumed = !HandleMouseButtonUp(*pCombo, hWnd, nMsg, wParam, lParam);
        break;
      default: break;
    }
    // A consumed message doesn't reach the edit class, so the field neither inserts the character
    // nor moves its cursor.
    if (bConsumed) return 1;
  }
  // Until the first subclassing has stored the original procedure, messages go to the general
  // default.
  return pComboEditPrev ? win16::CallWindowProc(pComboEditPrev, hWnd, nMsg, wParam, lParam)
                        : win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
}
