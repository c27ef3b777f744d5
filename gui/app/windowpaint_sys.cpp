/*
 * Carries out window messages for painting, erasing, palettes, system settings, control
 * notifications, owner drawing, help, size limits and system commands. Painting and erasing lend
 * the message's DC to the Window object while its drawing code runs, then take it back. Control
 * messages find their object by control id in the control table of GlobalData, and the open combo
 * box noted by RouteControlCommand lets HandleCtlColor find the owner of a dropped list. Palette
 * and system changes end in BroadcastSettingsChanged, which tells the application first and then
 * the windows. Handlers that can run user code call FlushDeferredReleases last, after their final
 * use of the window.
 */
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/application.h"
#include "app/control.h"
#include "app/cursor.h"
#include "app/globaldata.h"
#include "app/help.h"
#include "app/helpevent.h"
#include "app/intlsection.h"
#include "app/look3d.h"
#include "app/menu.h"
#include "app/systemlook.h"
#include "app/systemwindowevents.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/imagestrip.h"
#include "foundation/nativeobjects.h"
#include "foundation/winversion.h"
#include "kutils/keyedtable.h"
#include "kutils/list.h"
#include "output/outputdevice.h"
#include "output/printerqueues.h"
#include "win16.h"

namespace {

// Packs the control handle into the low word and the notification code into the high word, the
// layout RouteControlCommand takes apart again. Handle 0x1234 with code 0x0300 gives 0x03001234.
win16::LPARAM CommandParam(uint16_t hWnd, uint16_t nCode) {
  return static_cast<win16::LPARAM>(hWnd) | (static_cast<win16::LPARAM>(nCode) << 16);
}

// Windows counts hide calls, so each hide here needs one matching show or the caret stays
// invisible. Nothing happens unless the caret exists and this window has the focus.
void ShowFocusCaret(const Window& rWindow, bool bShow) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bCaretExists || pGlobal->pFocusWindow != &rWindow) return;
  if (bShow)
    win16::ShowCaret(rWindow.GetWindowHandle());
  else
    win16::HideCaret(rWindow.GetWindowHandle());
}

// Whether the DC draws on the window's own client area (and not on another window's).
bool IsOwnClientDC(uint16_t hDC, uint16_t hWnd) {
  // GetDCOrg returns the DC's screen origin with x in the low word and y in the high word. The
  // casts to int16_t keep the sign, so 0xFFFC compares as -4 for a window partly off the screen.
  win16::POINT aOrigin{0, 0};
  win16::ClientToScreen(hWnd, &aOrigin);
  const uint32_t nOrigin = win16::GetDCOrg(hDC);
  return static_cast<int16_t>(nOrigin & 0xFFFF) == aOrigin.x &&
         static_cast<int16_t>(nOrigin >> 16) == aOrigin.y;
}

// Tells a window before its children, depth first. Top-level children are left out because
// BroadcastSettingsChanged starts from the system window list. The child count is read again on
// each round, as a SettingsChanged handler may change it.
void Broadcast(Window& rWindow, uint16_t nCode, const uint32_t* pData) {
  rWindow.SettingsChanged(nCode, pData);
  for (uint16_t n = 0; n < rWindow.GetChildCount(); ++n) {
    Window* pChild = rWindow.GetChild(n);
    if (pChild && !pChild->IsTopLevel()) Broadcast(*pChild, nCode, pData);
  }
}

}  // namespace

// Fills the background through a DC that belongs to the caller. A DC the window holds is released
// first, and the lent one is taken away before returning, so the window doesn't keep a handle that
// is valid only during the message. False also stands for a missing DC.
bool Window::EraseBackground(uint16_t hEraseDC) {
  if (!hEraseDC) return false;
  ReleaseDC();
  SetLentDC(hEraseDC);
  win16::RECT aClient;
  win16::GetClientRect(hWindow, &aClient);
  // The rectangle reaches beyond the client area: a client of 100 by 50 pixels gives the far
  // corner (101, 51). The DC clips the surplus.
  const bool bDone =
      FillBackground(Rectangle(Point(0, 0), Point(aClient.right + 1, aClient.bottom + 1)));
  SetLentDC(0);
  return bDone;
}

// Runs one paint cycle: hide the caret, begin the paint, let the object paint, add the library's
// own decorations, end the paint and show the caret. Without an update region it returns before
// touching anything.
void HandlePaint(Window& rWindow, uint16_t hWnd) {
  win16::RECT aUpdate;
  if (!win16::GetUpdateRect(hWnd, &aUpdate, win16::FALSE)) return;
  ShowFocusCaret(rWindow, false);
  rWindow.ReleaseDC();
  win16::PAINTSTRUCT aPaint;
  const win16::HDC hDC = win16::BeginPaint(hWnd, &aPaint);
  rWindow.SetLentDC(hDC);
  // rcPaint excludes its right and bottom edges while Rectangle includes its corners, hence the
  // minus one. A paint area from 0 to 10 becomes 0 to 9.
  const Rectangle aPixel(Point(aPaint.rcPaint.left, aPaint.rcPaint.top),
                         Point(aPaint.rcPaint.right - 1, aPaint.rcPaint.bottom - 1));
  // The focus bit is saved before Paint borrows it and put back afterwards. WD_PAINT is cleared so
  // that finding it set after the call shows that Paint got as far as the default.
  const uint8_t nFocusBit = rWindow.nDefaultBits & WD_FOCUSRECT;
  rWindow.nDefaultBits &= static_cast<uint8_t>(~WD_PAINT);
  // The same bit marks a running Paint and a shown focus rectangle; the latter comes back.
  rWindow.nDefaultBits |= WD_FOCUSRECT;
  rWindow.Paint(rWindow.PixelToLogic(aPixel));
  // Paint runs user code that may destroy the window. In that case the remaining steps are
  // skipped, since they use both the object and the handle.
  if (win16::IsWindow(hWnd)) {
    const uint32_t nKind = rWindow.GetKindFlags();
    // Self-drawn controls are painted by their classes where Paint reached the default, still
    // as a part of the paint (their focus rectangle is drawn once, below); the 3D borders of
    // the bordered children follow.
    if ((nKind & WK_SELFDRAWN) && (rWindow.nDefaultBits & WD_PAINT)) PaintSelfDrawn(rWindow);
    rWindow.nDefaultBits = static_cast<uint8_t>((rWindow.nDefaultBits & ~WD_FOCUSRECT) | nFocusBit);
    DrawControlFrames(rWindow, hDC);
    if (nKind & WK_LIBCONTROL)
      if (auto* pControl = dynamic_cast<Control*>(&rWindow)) pControl->InvertFocusRect(hDC);
    // The lent DC is withdrawn before EndPaint, because the handle is no longer valid after that
    // call.
    rWindow.SetLentDC(0);
    win16::EndPaint(hWnd, &aPaint);
    ShowFocusCaret(rWindow, true);
  }
  FlushDeferredReleases();
}

// Chooses between the system's erasing and the library's according to the background brush. The
// main window in MDI mode goes to the default procedure, a null brush erases nothing, a solid
// brush lets the default do the fill, and other styles are filled by EraseBackground.
intptr_t HandleEraseBackground(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                               intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->bMDIMode && (rWindow.nStateBits & WSB_MAINWINDOW))
    return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
  const Brush& rBrush = rWindow.GetBackgroundBrush();
  // Zero tells Windows that the background was not erased, which BeginPaint then reports in
  // fErase. The two brush paths below return the same value although they have filled the area.
  if (rBrush.GetStyle() == BRUSH_NULL) return 0;
  if (rBrush.GetStyle() == BRUSH_SOLID) {
    // The default erases with the brush as the class background for the moment.
    const uint16_t hBrush = rWindow.GetBackgroundHandle();
    // The class background is shared by the windows of that class, so the old brush is kept and
    // put back right after the default has erased.
    const uint16_t hOld = win16::GetClassWord(hWnd, win16::GCW_HBRBACKGROUND);
    win16::SetClassWord(hWnd, win16::GCW_HBRBACKGROUND, hBrush);
    win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
    win16::SetClassWord(hWnd, win16::GCW_HBRBACKGROUND, hOld);
    return 0;
  }
  rWindow.EraseBackground(wParam);
  return 0;
}

// Draws the icon of a minimized work window that supplies its own. Windows of another kind get the
// default treatment with their class icon.
intptr_t HandlePaintIcon(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                         intptr_t lParam) {
  auto* pSystem = dynamic_cast<SystemWindowEvents*>(&rWindow);
  if (!(rWindow.GetKindFlags() & WK_WORK) || !pSystem)
    return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
  // The window's own icon stands in the class for the moment; without one it paints itself.
  const uint16_t hOld = win16::GetClassWord(hWnd, win16::GCW_HICON);
  const uint16_t hIcon = pSystem->GetIconHandle();
  win16::SetClassWord(hWnd, win16::GCW_HICON, hIcon);
  intptr_t nResult = 0;
  if (hIcon) {
    nResult = win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
  } else {
    // While the class icon is zero, Windows treats the minimized window as one that paints itself.
    // UpdateWindow sends the paint at once, so it has to run before the old class icon is restored
    // below.
    win16::InvalidateRect(hWnd, nullptr, win16::TRUE);
    win16::UpdateWindow(hWnd);
  }
  win16::SetClassWord(hWnd, win16::GCW_HICON, hOld);
  return nResult;
}

namespace {

// Realizes a window's palette in its DC; the number of entries that changed.
uint16_t RealizeIn(uint16_t hWnd, uint16_t hPalette, bool bBackground) {
  // A false bBackground asks for foreground colours, a true one makes do with what is left. The
  // old palette is selected again before the DC is released, so the DC doesn't keep a palette that
  // may be deleted later. Without a DC the result is 0, the same as no change.
  const win16::HDC hDC = win16::GetDC(hWnd);
  if (!hDC) return 0;
  const win16::HPALETTE hOld =
      win16::SelectPalette(hDC, hPalette, bBackground ? win16::TRUE : win16::FALSE);
  const uint16_t nChanged = win16::RealizePalette(hDC);
  win16::SelectPalette(hDC, hOld, win16::TRUE);
  win16::ReleaseDC(hWnd, hDC);
  return nChanged;
}

// The window and all its children are drawn again, erased.
void InvalidateTree(uint16_t hWnd) {
  // Goes depth first: a child's whole subtree is invalidated before its next sibling.
  win16::InvalidateRect(hWnd, nullptr, win16::TRUE);
  for (uint16_t h = win16::GetWindow(hWnd, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT))
    InvalidateTree(h);
}

// A window's own palette wins over the system palette held in the foundation data. Zero means
// there is none, and the callers then realize nothing.
uint16_t PaletteOf(const Window& rWindow) {
  if (rWindow.GetPalette()) return rWindow.GetPalette();
  const FoundationData* pData = GetFoundationData();
  return pData ? pData->hSystemPalette : 0;
}

// Every system window but one realizes its palette in the background and is drawn again
// when entries changed.
void RealizeOthersInBackground(const Window* pExcept) {
  // Passing nullptr leaves no window out. Windows without a handle or a palette are skipped. Just
  // the listed window itself is invalidated here, whereas HandlePaletteMessage uses InvalidateTree
  // for the window in the foreground.
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pSystemWindowList) return;
  for (uint32_t n = 0; n < pGlobal->pSystemWindowList->Count(); ++n) {
    auto* p = static_cast<Window*>(pGlobal->pSystemWindowList->GetObject(n));
    if (!p || p == pExcept || !p->GetWindowHandle()) continue;
    const uint16_t hPalette = PaletteOf(*p);
    if (hPalette && RealizeIn(p->GetWindowHandle(), hPalette, true))
      win16::InvalidateRect(p->GetWindowHandle(), nullptr, win16::TRUE);
  }
}

}  // namespace

// Answers WM_PALETTECHANGED by realizing in the background, and treats other messages passed to it
// as a request to realize in the foreground. The foreground path returns the number of changed
// entries, with 0 for no palette or no change.
intptr_t HandlePaletteMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return 0;
  if (nMsg == win16::WM_PALETTECHANGED) {
    // The change the library's own realization caused needs no answer.
    if (pGlobal->bInPaletteRealize || wParam == hWnd || !(rWindow.nStateBits & WSB_MAINWINDOW))
      return 0;
    RealizeOthersInBackground(nullptr);
    return 0;
  }
  // An MDI main window realizes the palette of its active work window, in that window.
  Window* pOwner = &rWindow;
  // The owner's object and handle are replaced together, since the palette comes from one and the
  // DC from the other. If the active window has no palette of its own, the main window remains the
  // owner.
  uint16_t hOwner = hWnd;
  if (Window* pActive = pGlobal->pActiveWorkWindow;
      pActive && pGlobal->bMDIMode && (rWindow.nStateBits & WSB_MAINWINDOW) &&
      pActive->GetPalette() && pActive->GetWindowHandle()) {
    pOwner = pActive;
    hOwner = pActive->GetWindowHandle();
  }
  const uint16_t hPalette = PaletteOf(*pOwner);
  if (!hPalette) return 0;
  // Realizing a palette makes Windows send WM_PALETTECHANGED, which can come back into this
  // function before RealizeIn returns. The flag turns such calls away and so has to enclose
  // exactly this call.
  pGlobal->bInPaletteRealize = 1;
  pGlobal->hRealizedPalette = hPalette;
  const uint16_t nChanged = RealizeIn(hOwner, hPalette, false);
  pGlobal->bInPaletteRealize = 0;
  if (nChanged) {
    // The changed entries alter the meaning of pixels already on the screen, so the owner's tree
    // is redrawn first. Then the other windows adapt to the colours left over, and the broadcast
    // uses code 2, the same code that a system colour change sends.
    InvalidateTree(hOwner);
    RealizeOthersInBackground(pOwner);
    const uint32_t aData[3] = {0x80000000, 0x80000000, 0x80000000};
    BroadcastSettingsChanged(2, aData);
  }
  return nChanged;
}

// Refreshes the library's cached system values after a system message and then broadcasts what
// changed. The updates come before the broadcast so that SettingsChanged handlers already read the
// new values.
void HandleSystemChange(uint16_t nMsg, intptr_t lParam) {
  GlobalData* pData = GetGlobalData();
  EnsureSettings();
  // The settings are copied before any update, because the difference is worked out from this copy
  // at the end. EnsureSettings has to run first, or there might be no record to copy.
  SettingsRecord aSaved{{0, 0, 0}};
  if (pData && pData->pSettings) aSaved = *pData->pSettings;
  uint16_t nCode = 0;
  switch (nMsg) {
    case win16::WM_SYSCOLORCHANGE:
      UpdateSystemColors(false);
      if (Is3DLookInstalled()) Enable3DLook(true);
      if (GlobalData* pGlobal = GetGlobalData()) {
        // GDI doesn't delete a pen or brush that is still selected into a DC. The listed devices
        // therefore let go of their objects before the caches are updated and select them again
        // afterwards.
        OutputDevice::DeselectListedDevices();
        UpdateSystemColors(pGlobal->aFoundation.pPenCache.get(),
                           pGlobal->aFoundation.pBrushCache.get());
        OutputDevice::ReselectListedDevices();
      }
      nCode = 2;
      break;
    case win16::WM_FONTCHANGE: nCode = 1; break;
    case win16::WM_DEVMODECHANGE: nCode = 8; break;
    case win16::WM_TIMECHANGE: nCode = 0x8008; break;
    case win16::WM_WININICHANGE: {
      const auto* pSection = reinterpret_cast<const char*>(lParam);
      // A null section means that any part of WIN.INI may have changed, so it takes the combined
      // code and also reads the "intl" section. A named "intl" gets 0x8000 and the same reading.
      // Since 0x8008 contains bit 8, "windows" and a null section free the printer queues too.
      if (!pSection || String(pSection).EqualsIgnoreCase("windows"))
        nCode = 0x8008;
      else if (String(pSection).EqualsIgnoreCase("PrinterPorts") ||
               String(pSection).EqualsIgnoreCase("devices"))
        nCode = 8;
      else
        nCode = 0x8000;
      if (!pSection || String(pSection).EqualsIgnoreCase("intl")) ReadIntlSection();
      break;
    }
    default: break;
  }
  // A colour or font change doesn't reach this call; the other three messages read the system look
  // again.
  if (nMsg == win16::WM_WININICHANGE || nMsg == win16::WM_DEVMODECHANGE ||
      nMsg == win16::WM_TIMECHANGE)
    ReadSystemLook();
  // The printer queues are read again on their next use.
  if (nCode & 8) FreePrinterQueues();
  // Exclusive or leaves just the bits that differ: a word going from 5 to 4 yields 1. If no word
  // differs, SETTINGS_RECORD stays out of the code, and handlers receive three zeros.
  uint32_t aData[3] = {0, 0, 0};
  if (pData && pData->pSettings) {
    for (int n = 0; n < 3; ++n) aData[n] = aSaved.aWords[n] ^ pData->pSettings->aWords[n];
    if (aData[0] || aData[1] || aData[2]) nCode |= SETTINGS_RECORD;
  }
  // A message that set no code and changed no settings is not broadcast.
  if (nCode) BroadcastSettingsChanged(nCode, aData);
  FlushDeferredReleases();
}

// The application object is told before the windows. Child windows are reached through Broadcast
// and get the same code and data pointer, which has to stay valid only for the duration of the
// call.
void BroadcastSettingsChanged(uint16_t nCode, const uint32_t* pData) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (pGlobal->pApplication) pGlobal->pApplication->SettingsChanged(nCode, pData);
  List* pList = pGlobal->pSystemWindowList.get();
  if (!pList) return;
  // The list is newest first; the broadcast goes in creation order.
  for (uint32_t n = pList->Count(); n-- > 0;) {
    auto* pWindow = static_cast<Window*>(pList->GetObject(n));
    if (pWindow) Broadcast(*pWindow, nCode, pData);
  }
}

// Turns a native control's notification into a call on its object. The id finds the object, and
// its kind flags decide how the code is read, as the same number can mean different things for
// different controls. The result is 0 except for a command forwarded to a control.
intptr_t RouteControlCommand(uint16_t hWnd, uint16_t nId, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pControlTable) return 0;
  // A command without id and code that names a control is the control's own.
  if (!nId && !(lParam >> 16) && (lParam & 0xFFFF))
    return win16::SendMessage(static_cast<uint16_t>(lParam & 0xFFFF), kControlCommandMessage, 0, 0);
  auto* pWindow = static_cast<Window*>(pGlobal->pControlTable->Get(nId));
  // An unknown id and a window marked as internal are both ignored.
  if (!pWindow || (pWindow->nStateBits & WSB_INTERNAL)) return 0;
  const auto hControl = static_cast<uint16_t>(lParam & 0xFFFF);
  const auto nCode = static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
  const uint32_t nKind = pWindow->GetKindFlags();
  auto* pControl = dynamic_cast<Control*>(pWindow);
  // Posts the command back to the same window with a library code in place of the native one, so
  // it returns through this function after the current message is finished. A combo box sends
  // CBN_SELCHANGE before its edit field shows the new entry, and the delay lets handlers read the
  // updated text.
  auto Defer = [&](uint16_t nDeferred) {
    win16::PostMessage(hWnd, win16::WM_COMMAND, nId, CommandParam(hControl, nDeferred));
  };
  // The flag is set before Modify runs, so a handler already sees the control as modified.
  auto Modified = [&] {
    if (!pControl) return;
    pControl->bModified = 1;
    pControl->Modify();
  };
  if (nKind & WK_NATIVEBUTTON) {
    // Windows reports the second press of a quick pair as a double click, so it counts as one more
    // click.
    if (nCode == win16::BN_CLICKED || nCode == win16::BN_DOUBLECLICKED) {
      // The low four style bits hold the button type. An auto radio button that is unchecked when
      // its notification arrives doesn't call Click, so Click is left to the button that is now
      // on.
      const bool bAutoRadio = (win16::GetWindowLong(pWindow->GetWindowHandle(), win16::GWL_STYLE) &
                               0x0F) == win16::BS_AUTORADIOBUTTON;
      const bool bOff = bAutoRadio && win16::SendMessage(pWindow->GetWindowHandle(),
                                                         win16::BM_GETCHECK, 0, 0) == 0;
      if (!bOff && pControl) pControl->Click();
    }
  } else if (nKind & WK_COMBOBOX) {
    // Native codes and the library's deferred codes meet in this switch. A selection change first
    // passes through CBN_SELCHANGE, which posts it, and comes back as kListSelChanged, where
    // Modify is followed by Select.
    switch (nCode) {
      case win16::CBN_SELCHANGE: Defer(kListSelChanged); break;
      case win16::CBN_EDITCHANGE: Defer(kComboEditChanged); break;
      case win16::CBN_DBLCLK:
        if (pControl) pControl->DoubleClick();
        break;
      case win16::CBN_SETFOCUS: DeliverFocusChange(*pWindow, true); break;
      case win16::CBN_KILLFOCUS: DeliverFocusChange(*pWindow, false); break;
      case win16::CBN_DROPDOWN: pGlobal->hDroppedCombo = pWindow->GetWindowHandle(); break;
      case win16::CBN_CLOSEUP: pGlobal->hDroppedCombo = 0; break;
      case kComboEditChanged: Modified(); break;
      case kListSelChanged: {
        if (!pControl) break;
        // A modify handler may delete the box.
        DeletionGuard aGuard(pControl->GetDeletionNotifier());
        Modified();
        if (!aGuard.IsDeleted()) pControl->Select();
        break;
      }
      default: break;
    }
  } else if (nKind & WK_LISTBOX) {
    // A drop-down list box is a native combo box and sends CBN codes. Its selection is deferred as
    // well, but calls Select without Modify. An ordinary list box sends LBN codes and is served at
    // once.
    if (nKind & WK_DROPDOWN) {
      if (nCode == win16::CBN_SELCHANGE)
        Defer(kListSelChanged);
      else if (nCode == kListSelChanged && pControl)
        pControl->Select();
      else if (nCode == win16::CBN_DROPDOWN)
        pGlobal->hDroppedCombo = pWindow->GetWindowHandle();
      else if (nCode == win16::CBN_CLOSEUP)
        pGlobal->hDroppedCombo = 0;
    } else if (nCode == win16::LBN_SELCHANGE && pControl) {
      pControl->Select();
    } else if (nCode == win16::LBN_DBLCLK && pControl) {
      pControl->DoubleClick();
    }
  } else if (nKind & WK_EDIT) {
    if (nCode == win16::EN_SETFOCUS)
      DeliverFocusChange(*pWindow, true);
    else if (nCode == win16::EN_KILLFOCUS)
      DeliverFocusChange(*pWindow, false);
    else if (nCode == win16::EN_CHANGE)
      Modified();
  }
  // Runs after the last use of pWindow and pControl, because the handlers above may have asked for
  // objects to be released.
  FlushDeferredReleases();
  return 0;
}

// Supplies text colour, text background and brush for a control that is about to draw. False means
// that no library brush is available; on the early exits rhBrush is left as the caller set it.
bool HandleCtlColor(uint16_t hDC, uint16_t hChild, uint16_t nType, uint16_t& rhBrush) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pControlTable) return false;
  auto* pWindow = static_cast<Window*>(
      pGlobal->pControlTable->Get(win16::GetWindowWord(hChild, win16::GWW_ID)));
  // A child that isn't ours can carry the id of one of our controls. The match stands only if the
  // handle agrees or the child lies directly inside the control, as a combo box's edit field does.
  if (pWindow && pWindow->GetWindowHandle() != hChild &&
      win16::GetParent(hChild) != pWindow->GetWindowHandle())
    pWindow = nullptr;
  // The dropped list of a combo box is not a child of the box, so the test above can't link them.
  // The box noted at CBN_DROPDOWN stands in while its list is open.
  if (!pWindow && nType == win16::CTLCOLOR_LISTBOX && pGlobal->hDroppedCombo)
    pWindow = static_cast<Window*>(
        pGlobal->pControlTable->Get(win16::GetWindowWord(pGlobal->hDroppedCombo, win16::GWW_ID)));
  if (!pWindow) return false;
  const Font& rFont = pWindow->GetFont();
  win16::SetTextColor(hDC, ColorToColorRef(rFont.GetColor()));
  // A fixed text with a transparent font takes the colour of its background brush, as the native
  // control would otherwise put the font's fill colour behind the letters.
  Color aBack = rFont.GetFillColor();
  if ((pWindow->GetKindFlags() & WK_FIXEDTEXT) && rFont.IsTransparent())
    aBack = pWindow->GetBackgroundBrush().GetColor();
  win16::SetBkColor(hDC, ColorToColorRef(aBack));
  Window* pBrushOwner = pWindow;
  // Under the old look a combo box's edit and closed list take the parent's background.
  if (!IsNewLook() && (pWindow->GetKindFlags() & WK_COMBOBOX) && pWindow->GetParent() &&
      nType != win16::CTLCOLOR_LISTBOX)
    pBrushOwner = pWindow->GetParent();
  rhBrush = pBrushOwner->GetBackgroundHandle();
  return rhBrush != 0;
}

// Gives the size of an owner-drawn item, passing menu items on to the menu code. List items are as
// wide as the control's client area and have a fixed height of 20.
void MeasureOwnerItem(uint16_t hWnd, intptr_t lParam) {
  auto* pItem = reinterpret_cast<win16::MEASUREITEMSTRUCT*>(lParam);
  if (!pItem) return;
  if (pItem->CtlType == win16::ODT_MENU) {
    MeasureMenuItemMessage(lParam);
    return;
  }
  const uint16_t hList = win16::GetDlgItem(hWnd, static_cast<win16::INT>(pItem->CtlID));
  win16::RECT aClient{0, 0, 0, 0};
  // The client rectangle starts at 0, so its right edge is the width. If the dialog item isn't
  // found, the width is 0.
  if (hList) win16::GetClientRect(hList, &aClient);
  pItem->itemWidth = static_cast<win16::UINT>(aClient.right);
  pItem->itemHeight = 20;
}

// Draws one owner-drawn entry from back to front: background, image, text and focus rectangle. The
// DC belongs to the message, so changed attributes are put back before returning.
void HandleDrawItem(intptr_t lParam) {
  auto* pItem = reinterpret_cast<win16::DRAWITEMSTRUCT*>(lParam);
  GlobalData* pGlobal = GetGlobalData();
  if (!pItem || !pGlobal || !pGlobal->pControlTable) return;
  // Menu items draw with the menus; list and combo items of a library control here.
  if (pItem->CtlType == win16::ODT_MENU) {
    DrawMenuItemMessage(lParam);
    return;
  }
  auto* pWindow = static_cast<Window*>(pGlobal->pControlTable->Get(pItem->CtlID));
  if (!pWindow) return;
  win16::RECT aRect = pItem->rcItem;
  // A combo box's selection field (drawn on the box's own DC, its list being a window of its
  // own) starts 2 pixels further in, and nothing is drawn outside it.
  const bool bField =
      pItem->CtlType == win16::ODT_COMBOBOX && IsOwnClientDC(pItem->hDC, pItem->hwndItem);
  if (bField) {
    aRect.left = static_cast<win16::INT>(aRect.left + 2);
    // Saves the clip region before narrowing it; the RestoreDC at the end undoes both the clipping
    // and anything else changed in between. Both calls depend on bField and must stay paired.
    win16::SaveDC(pItem->hDC);
    win16::IntersectClipRect(pItem->hDC, aRect.left, aRect.top, aRect.right, aRect.bottom);
  }
  const bool bSelected = (pItem->itemState & win16::ODS_SELECTED) != 0;
  const bool bGrayed = (pItem->itemState & (win16::ODS_GRAYED | win16::ODS_DISABLED)) != 0;
  // Selection decides the background even for a grayed entry; being grayed affects just the image
  // and the text.
  const win16::COLORREF nBack = bSelected ? win16::GetSysColor(win16::COLOR_HIGHLIGHT)
                                          : ColorToColorRef(pWindow->GetFont().GetFillColor());
  const win16::HBRUSH hBrush = win16::CreateSolidBrush(nBack);
  win16::FillRect(pItem->hDC, &aRect, hBrush);
  win16::DeleteObject(hBrush);
  // Item number 0xFFFF is -1 in 16 bits, which Windows sends when there is no entry to draw. The
  // background and possibly the focus rectangle are still drawn.
  if (pItem->itemID != 0xFFFF) {
    // A drop-down list box is a native combo box underneath, so it has to be asked with CB
    // messages even though it carries the list box flag.
    const bool bList =
        (pWindow->GetKindFlags() & WK_LISTBOX) && !(pWindow->GetKindFlags() & WK_DROPDOWN);
    const uint16_t nTextMsg = bList ? win16::LB_GETTEXT : win16::CB_GETLBTEXT;
    const uint16_t nLenMsg = bList ? win16::LB_GETTEXTLEN : win16::CB_GETLBTEXTLEN;
    // A list box that keeps its entries itself names the text; else the native item has it.
    String aOwn;
    const auto* pOwner = dynamic_cast<const Control*>(pWindow);
    const bool bOwn = pOwner && pOwner->GetDrawnEntryText(pItem->itemID, aOwn);
    // The image 2 pixels in, centred in the item's height; the text 2 pixels after it.
    auto nX = static_cast<win16::INT>(aRect.left + 2);
    // With the left edge at 10 and a 16 by 16 image in a row from 0 to 20, the image lands at (12,
    // 2) and the text starts at 12 + 16 + 2 = 30. Without an image the text starts at 12.
    if (const Image* pImage = pOwner ? pOwner->GetDrawnEntryImage(pItem->itemID) : nullptr) {
      const Size aImage = pImage->GetSizePixel();
      DrawImageEntry(pItem->hDC,
                     Point(nX, aRect.top + (aRect.bottom - aRect.top - aImage.Height()) / 2),
                     *pImage, bGrayed ? IMAGE_DRAW_DISABLED : 0);
      nX = static_cast<win16::INT>(nX + aImage.Width() + 2);
    }
    // The native messages answer -1 for a bad index, and the test for a positive length drops that
    // together with empty text.
    const win16::LRESULT nLen =
        bOwn ? aOwn.Len() : win16::SendMessage(pItem->hwndItem, nLenMsg, pItem->itemID, 0);
    if (nLen > 0) {
      // The extra byte takes the terminating zero that the native control writes. TextOut gets
      // nLen as its count, so the terminator isn't drawn.
      std::string aText(static_cast<size_t>(nLen) + 1, '\0');
      if (bOwn)
        aText.assign(aOwn.GetStr(), static_cast<size_t>(nLen));
      else
        win16::SendMessage(pItem->hwndItem, nTextMsg, pItem->itemID,
                           reinterpret_cast<win16::LPARAM>(aText.data()));
      const win16::COLORREF nText = bSelected ? win16::GetSysColor(win16::COLOR_HIGHLIGHTTEXT)
                                    : bGrayed ? win16::GetSysColor(win16::COLOR_GRAYTEXT)
                                        : ColorToColorRef(pWindow->GetFont().GetColor());
      const win16::COLORREF nOldText = win16::SetTextColor(pItem->hDC, nText);
      // The background has already been filled, so the text is drawn without a box of its own.
      const win16::INT nOldMode = win16::SetBkMode(pItem->hDC, win16::TRANSPARENT);
      win16::TEXTMETRIC aMetric;
      win16::GetTextMetrics(pItem->hDC, &aMetric);
      const auto nY =
          static_cast<win16::INT>(aRect.top + (aRect.bottom - aRect.top - aMetric.tmHeight) / 2);
      win16::TextOut(pItem->hDC, nX, nY, aText.c_str(), static_cast<win16::INT>(nLen));
      win16::SetBkMode(pItem->hDC, nOldMode);
      win16::SetTextColor(pItem->hDC, nOldText);
    }
  }
  // DrawFocusRect inverts pixels, so it has to come after the fill and the text. It also comes
  // before RestoreDC, so the clipping of a selection field still applies.
  if (pItem->itemState & win16::ODS_FOCUS) win16::DrawFocusRect(pItem->hDC, &aRect);
  if (bField) win16::RestoreDC(pItem->hDC, -1);
}

// Ends a context help in progress, then passes the request to the window as a HelpEvent.
// bHelpRequest is set just while RequestHelp runs, so code called from there can tell that it
// serves a help message.
void HandleHelpRequest(Window& rWindow, uint16_t wParam, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  Help::EndContextHelp();
  HelpEvent aEvent;
  aEvent.nMode = wParam;
  // The position is packed as two signed words: a low word of 0xFFF6 is x = -10, not 65526.
  aEvent.aPos =
      Point(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
  if (pGlobal) pGlobal->bHelpRequest = 1;
  rWindow.RequestHelp(aEvent);
  if (pGlobal) pGlobal->bHelpRequest = 0;
  FlushDeferredReleases();
}

// Adjusts the limits Windows proposes for a window's size and position. True means that a rule
// applied here, false that the proposal is untouched.
bool HandleMinMaxInfo(Window& rWindow, intptr_t lParam) {
  if (rWindow.nStateBits & WSB_INTERNAL) return false;
  auto* pInfo = reinterpret_cast<win16::MINMAXINFO*>(lParam);
  auto* pSystem = dynamic_cast<SystemWindowEvents*>(&rWindow);
  if (!pInfo || !pSystem) return false;
  if (const GlobalData* pGlobal = GetGlobalData(); pGlobal && pGlobal->bFullScreen) {
    const SystemLook& rLook = GetSystemLook();
    if (pGlobal->pAppWindow == &rWindow) {
      // The frame, menu and caption stay off the screen whatever the system proposes.
      const FullScreenFrame aFrame = GetFullScreenFrame(rWindow.GetWindowHandle());
      // On a 640 by 480 screen with nX 4, nY 4 and nTop 40, the window becomes 648 by 524 at (-4,
      // -40), which leaves exactly the client area visible.
      const auto nW = static_cast<win16::INT>(rLook.nScreenWidth + 2 * aFrame.nX);
      const auto nH = static_cast<win16::INT>(rLook.nScreenHeight + aFrame.nY + aFrame.nTop);
      pInfo->ptMaxPosition.x =
          std::min(pInfo->ptMaxPosition.x, static_cast<win16::INT>(-aFrame.nX));
      pInfo->ptMaxPosition.y =
          std::min(pInfo->ptMaxPosition.y, static_cast<win16::INT>(-aFrame.nTop));
      // The maximum sizes are only raised, never lowered. The minimum tracking size is set to the
      // same width and height, so the window can't be dragged smaller than the screen needs.
      for (win16::POINT* p : {&pInfo->ptMaxSize, &pInfo->ptMaxTrackSize}) {
        p->x = std::max(p->x, nW);
        p->y = std::max(p->y, nH);
      }
      pInfo->ptMinTrackSize.x = nW;
      pInfo->ptMinTrackSize.y = nH;
      return true;
    }
    if (rWindow.GetKindFlags() & WK_MDICHILD) {
      // A maximized document's caption goes under the hidden frame's edge too.
      pInfo->ptMaxSize.y = static_cast<win16::INT>(pInfo->ptMaxSize.y + rLook.nCaptionHeight);
      pInfo->ptMaxTrackSize.y =
          static_cast<win16::INT>(pInfo->ptMaxTrackSize.y + rLook.nCaptionHeight);
      return true;
    }
  }
  // The minimum describes the output area, so the frame and caption are added to get a window
  // size. An output of 200 by 100 with a frame of 4 and a caption of 20 gives 208 by 128. Zero in
  // both directions means there is no minimum.
  const Size aMin = pSystem->GetMinOutputSize();
  if (!aMin.Width() && !aMin.Height()) return false;
  int32_t nW = aMin.Width() + 2 * win16::GetSystemMetrics(win16::SM_CXFRAME);
  int32_t nH = aMin.Height() + 2 * win16::GetSystemMetrics(win16::SM_CYFRAME) +
               win16::GetSystemMetrics(win16::SM_CYCAPTION);
  // One menu line is added for a main window that has a menu. The limits are then only raised, so
  // a larger minimum proposed by Windows remains.
  if ((rWindow.nStateBits & WSB_MAINWINDOW) && win16::GetMenu(rWindow.GetWindowHandle()))
    nH += win16::GetSystemMetrics(win16::SM_CYMENU);
  if (pInfo->ptMinTrackSize.x < nW) pInfo->ptMinTrackSize.x = static_cast<win16::INT>(nW);
  if (pInfo->ptMinTrackSize.y < nH) pInfo->ptMinTrackSize.y = static_cast<win16::INT>(nH);
  return true;
}

namespace {

// Alt+F4 and the system menu of an active floating window act on the frame it floats over:
// the frame gets the focus and the command, then the floating window is active again.
bool PassFloatingCommand(Window& rWindow, uint16_t nCommand) {
  // Returns true once the command has been sent to the frame, even if that closed both windows.
  // The caller must not use rWindow after that.
  if (nCommand != win16::SC_CLOSE && nCommand != win16::SC_KEYMENU) return false;
  Window* pFloating = &rWindow;
  while (!pFloating->IsTopLevel() && pFloating->GetParent()) pFloating = pFloating->GetParent();
  if (!(pFloating->GetKindFlags() & WK_FLOATING)) return false;
  const uint16_t hFloating = pFloating->GetWindowHandle();
  if (!hFloating || win16::GetActiveWindow() != hFloating) return false;
  // With Alt held the command came from the keyboard: only Alt+F4 goes to the frame then.
  if (win16::GetKeyState(win16::VK_MENU) < 0 &&
      (nCommand != win16::SC_CLOSE || win16::GetKeyState(win16::VK_F4) >= 0))
    return false;
  // The owner can itself be a child window, which is not the one to receive a system command, so
  // the search climbs to the first window without WS_CHILD.
  uint16_t hOwner = win16::GetWindow(hFloating, win16::GW_OWNER);
  while (hOwner &&
         (win16::GetWindowLong(hOwner, win16::GWL_STYLE) & static_cast<int32_t>(win16::WS_CHILD)))
    hOwner = win16::GetParent(hOwner);
  if (!hOwner) return false;
  // The focus is noted before SetFocus moves it to the frame, or there would be no way back to the
  // control that had it.
  const uint16_t hFocus = win16::GetFocus();
  win16::SetFocus(hOwner);
  win16::SendMessage(hOwner, win16::WM_SYSCOMMAND, nCommand, 0);
  // SendMessage returns only after the command is done, and SC_CLOSE may have destroyed either
  // window. Activation comes before the focus, because activating a window can move the focus
  // itself.
  if (win16::IsWindow(hFloating) && win16::IsWindow(hOwner)) {
    win16::SetActiveWindow(hFloating);
    if (hFocus && win16::IsWindow(hFocus)) win16::SetFocus(hFocus);
  }
  return true;
}

}  // namespace

// True means the command is dealt with and must not reach the default procedure. The full-screen
// check comes first, then the forwarding for floating windows, then the screen saver.
bool HandleSysCommand(Window& rWindow, uint16_t wParam) {
  const GlobalData* pGlobal = GetGlobalData();
  // The system keeps the low four bits of the command for itself.
  const auto nCommand = static_cast<uint16_t>(wParam & 0xFFF0);
  if (pGlobal && pGlobal->bFullScreen && pGlobal->pAppWindow == &rWindow) {
    // Full-screen mode keeps the main window where it is.
    const uint16_t hWnd = rWindow.GetWindowHandle();
    // Sizing is refused outright. An icon may still be moved and restored, but a maximized window
    // can't be restored, nor a window that isn't maximized be maximized.
    const bool bRefused = nCommand == win16::SC_SIZE ||
                          (nCommand == win16::SC_MOVE && !win16::IsIconic(hWnd)) ||
                          (nCommand == win16::SC_MAXIMIZE && !win16::IsZoomed(hWnd)) ||
                          (nCommand == win16::SC_RESTORE && win16::IsZoomed(hWnd));
    if (bRefused) {
      win16::MessageBeep(0);
      return true;
    }
  }
  if (PassFloatingCommand(rWindow, nCommand)) return true;
  // No screen saver over a window shown full-screen.
  return nCommand == win16::SC_SCREENSAVE && pGlobal && pGlobal->bWindowFullScreen;
}
