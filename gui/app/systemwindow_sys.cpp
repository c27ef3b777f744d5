/*
 * Implements the top-level window classes over the native calls. A SystemWindow is registered from
 * its constructor to its destructor. The show state is handled in two ways: a visible window asks
 * or commands the system, while a hidden one goes by nShowCommand. Visible MDI children are
 * restored and maximized by messages to the MDI client instead of ShowWindow. MdiWindow also keeps
 * the count of work windows in GlobalData and clears the active one when that window goes.
 */
#include "app/systemwindow.h"

#include "app/applicationhook.h"
#include "app/globaldata.h"
#include "app/modalstate.h"
#include "app/resourcepart.h"
#include "app/systemlook.h"
#include "app/windowdispatch.h"
#include "foundation/system.h"
#include "foundation/winversion.h"
#include "kutils/list.h"
#include "win16.h"

namespace {

// The ShowWindow commands that leave a window minimized; Minimize itself stores SW_SHOWMINIMIZED,
// which is 2.
bool IsMinimizedCommand(uint16_t n) { return n == 2 || n == 6 || n == 7; }

}  // namespace

// ---- SystemWindow -----------------------------------------------------------------------------

SystemWindow::SystemWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Window(eNewType, pNewParent, nNewStyle) {
  AddSystemWindow(this);
  SetCloseable((nNewStyle & WB_CLOSEABLE) != 0);
}

SystemWindow::SystemWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : Window(eNewType, pNewParent, rResId) {
  AddSystemWindow(this);
  // The style is read back from the window because it comes from the resource, which the base
  // constructor has loaded by now.
  SetCloseable((GetStyle() & WB_CLOSEABLE) != 0);
}

SystemWindow::~SystemWindow() {
  RemoveSystemWindow(this);
  if (hNativePalette) win16::DeleteObject(hNativePalette);
}

void SystemWindow::SetCloseable(bool bOn) {
  bCloseable = bOn ? 1 : 0;
  if (bOn || !GetWindowHandle()) return;
  if (const uint16_t hMenu = win16::GetSystemMenu(GetWindowHandle(), win16::FALSE))
    win16::EnableMenuItem(hMenu, win16::SC_CLOSE,
                          win16::MF_BYCOMMAND | win16::MF_DISABLED | win16::MF_GRAYED);
}

void SystemWindow::SetPalette(const Palette& rPalette) {
  aPalette = rPalette;
  const uint16_t hWnd = GetWindowHandle();
  if (!hWnd) return;
  const uint16_t hWindowDC = win16::GetDC(hWnd);
  if (!hWindowDC) return;
  if (win16::GetDeviceCaps(hWindowDC, win16::RASTERCAPS) & win16::RC_PALETTE) {
    // The cached DCs may hold the old palette: they go back first.
    FlushDeferredReleases();
    const uint16_t hNew =
        rPalette.GetEntryCount()
            ? System::CreateNativePalette(rPalette)
            : static_cast<uint16_t>(win16::GetStockObject(win16::DEFAULT_PALETTE));
    // The new palette is selected before the old one is deleted, since GDI objects must not be
    // deleted while a DC holds them. An empty palette selects the stock one, which is not ours to
    // delete, so hNativePalette then becomes 0.
    win16::SelectPalette(hWindowDC, hNew, win16::FALSE);
    win16::RealizePalette(hWindowDC);
    if (hNativePalette) win16::DeleteObject(hNativePalette);
    hNativePalette = rPalette.GetEntryCount() ? hNew : 0;
    Window::SetPalette(hNew);
  }
  win16::ReleaseDC(hWnd, hWindowDC);
}

void SystemWindow::OnActivate() {}

void SystemWindow::OnDeactivate() {}

// PostQuitMessage only queues the end of the message loop, so the window is hidden at once but
// this object lives on.
bool SystemWindow::OnClose() {
  Hide();
  const GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->pAppWindow == this) win16::PostQuitMessage(0);
  return true;
}

// ---- WorkWindow -------------------------------------------------------------------------------

WorkWindow::WorkWindow(Window* pNewParent, uint16_t nNewStyle)
    : WorkWindow(WindowType::WorkWindow, pNewParent, nNewStyle) {}

WorkWindow::WorkWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : SystemWindow(eNewType, pNewParent, nNewStyle) {
  nRestoreShowCommand = 1;
}

WorkWindow::WorkWindow(Window* pNewParent, const ResourceId& rResId)
    : WorkWindow(WindowType::WorkWindow, pNewParent, rResId) {
  // Showing is left to the public constructor, so that a derived class can finish its own part
  // before the window appears.
  ShowUnlessHidden(*this);
}

WorkWindow::WorkWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : SystemWindow(eNewType, pNewParent, rResId) {
  nRestoreShowCommand = 1;
  WindowResourcePart aPart(*this);
  uint16_t nFlags = 0, nShowState = 0;
  // The order of the reads is the order in the resource: flags, show state, then the icon if bit 0
  // is set. A failed read leaves the window without either state or icon.
  if (!aPart.Short(nFlags) || !aPart.Short(nShowState)) return;
  if (nShowState == 1)
    Minimize();
  else if (nShowState == 2)
    Maximize();
  if (nFlags & 0x0001)
    aPart.EmbeddedWith([this](const ResourceId& rIcon) { SetIcon(Icon(rIcon)); });
}

void WorkWindow::ShowUnlessHidden(Window& rWindow) {
  if (!(rWindow.GetStyle() & WB_HIDE)) rWindow.Show();
  // The bit only governs the first showing and is cleared in both cases, so it does not linger in
  // the style.
  rWindow.SetStyleBits(static_cast<uint16_t>(rWindow.GetStyle() & ~WB_HIDE));
}

WorkWindow::~WorkWindow() = default;

Size WorkWindow::GetOptimalSize() const { return aOptimalSize; }

bool WorkWindow::IsMinimized() const {
  if (IsVisible()) return win16::IsIconic(GetWindowHandle()) != 0;
  return IsMinimizedCommand(nShowCommand);
}

bool WorkWindow::IsMaximized() const {
  if (IsVisible()) return win16::IsZoomed(GetWindowHandle()) != 0;
  return nShowCommand == 3;
}

void WorkWindow::Minimize() {
  if (IsVisible()) {
    win16::ShowWindow(GetWindowHandle(), win16::SW_MINIMIZE);
    return;
  }
  // Remembers the state from before minimizing. The test keeps a second call from overwriting it:
  // after 3, two calls leave nRestoreShowCommand at 3 and nShowCommand at 2.
  if (!IsMinimizedCommand(nShowCommand)) nRestoreShowCommand = nShowCommand;
  nShowCommand = win16::SW_SHOWMINIMIZED;
}

void WorkWindow::Restore() {
  if (IsVisible()) {
    if (GetKindFlags() & WK_MDICHILD) {
      if (const GlobalData* pGlobal = GetGlobalData())
        win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDIRESTORE, GetWindowHandle(), 0);
    } else {
      win16::ShowWindow(GetWindowHandle(), win16::SW_RESTORE);
    }
    return;
  }
  nShowCommand = win16::SW_SHOWNORMAL;
}

void WorkWindow::Maximize() {
  GlobalData* pGlobal = GetGlobalData();
  if (!IsVisible()) {
    nShowCommand = win16::SW_SHOWMAXIMIZED;
    // The hidden MDI frame takes its maximized size now, so that its children find it.
    if (pGlobal && pGlobal->bMDIMode && pGlobal->pAppWindow == this) {
      // The flag is up only while Resize runs. The client is laid out after that, when the frame
      // has its new size, because it fills the space inside the frame.
      pGlobal->bArrangeFlags[2] = 1;
      Resize();
      pGlobal->bArrangeFlags[2] = 0;
      LayoutMdiClient();
    }
    return;
  }
  if ((GetKindFlags() & WK_MDICHILD) && pGlobal)
    win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDIMAXIMIZE, GetWindowHandle(), 0);
  else
    win16::ShowWindow(GetWindowHandle(), win16::SW_SHOWMAXIMIZED);
}

void WorkWindow::SetIcon(const Icon& rIcon) {
  aIcon = rIcon;
  const GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !GetWindowHandle()) return;
  // A class icon applies to every window of the class, so only the main window sets it here. The
  // handle comes from the stored copy, which lasts as long as the window.
  if (pGlobal->pAppWindow == this)
    win16::SetClassWord(GetWindowHandle(), win16::GCW_HICON, System::GetIconHandle(aIcon));
  // The new look shows a maximized MDI child's icon in the frame's menu bar.
  if (IsNewLook() && IsMaximized() && pGlobal->pAppWindow && pGlobal->pAppWindow != this)
    win16::DrawMenuBar(pGlobal->pAppWindow->GetWindowHandle());
}

uint16_t WorkWindow::GetIconHandle() const { return System::GetIconHandle(aIcon); }

// ---- MdiWindow --------------------------------------------------------------------------------

MdiWindow::MdiWindow(Window* pNewParent, uint16_t nNewStyle)
    : WorkWindow(WindowType::MdiWorkWindow, pNewParent, nNewStyle) {
  if (GlobalData* pGlobal = GetGlobalData()) ++pGlobal->nWorkWindows;
}

MdiWindow::MdiWindow(Window* pNewParent, const ResourceId& rResId)
    : WorkWindow(WindowType::MdiWorkWindow, pNewParent, rResId) {
  // Counted before it is shown, so that whatever reacts to the showing already finds this window
  // in the count.
  if (GlobalData* pGlobal = GetGlobalData()) ++pGlobal->nWorkWindows;
  ShowUnlessHidden(*this);
}

MdiWindow::~MdiWindow() {
  Hide();
  if (GlobalData* pGlobal = GetGlobalData()) {
    // The test keeps the count from going below 0, and the active pointer is cleared so that it
    // does not point to a destroyed window.
    if (pGlobal->nWorkWindows) --pGlobal->nWorkWindows;
    if (pGlobal->pActiveWorkWindow == this) pGlobal->pActiveWorkWindow = nullptr;
  }
}
