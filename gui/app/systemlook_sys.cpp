/*
 * Fills the one shared SystemLook from the system and keeps the settings record in step with the
 * system colours, beside two helpers that walk native windows. Readers hold a reference to the
 * shared values, so a new ReadSystemLook changes them in place. It ends with EnsureSettings, which
 * does nothing while there is no GlobalData.
 */
#include "app/systemlook.h"

#include <new>

#include "app/globaldata.h"
#include "app/window.h"
#include "foundation/color.h"
#include "kutils/string.h"
#include "output/outputdevice.h"
#include "win16.h"

namespace {

// Library-wide: the same for every task.
SystemLook aLook;

uint16_t Metric(win16::INT nIndex) {
  return static_cast<uint16_t>(win16::GetSystemMetrics(nIndex));
}

uint16_t OemCharSetOf(int nCodePage) {
  switch (nCodePage) {
    case 850: return 4;
    case 860: return 5;
    case 861: return 6;
    case 863: return 7;
    case 865: return 8;
    default: return 3;
  }
}

}  // namespace

const SystemLook& GetSystemLook() { return aLook; }

void ReadSystemLook() {
  SystemLook& r = aLook;
  r.nDoubleClickTime = static_cast<uint16_t>(win16::GetDoubleClickTime());
  r.nDoubleClickX = Metric(win16::SM_CXDOUBLECLK);
  r.nDoubleClickY = Metric(win16::SM_CYDOUBLECLK);
  r.nDragX = r.nDoubleClickX ? r.nDoubleClickX : 2;
  r.nDragY = r.nDoubleClickY ? r.nDoubleClickY : 2;
  r.nScreenWidth = Metric(win16::SM_CXSCREEN);
  r.nScreenHeight = Metric(win16::SM_CYSCREEN);
  // The work area is the whole screen, its right and bottom one past the last pixel: 640 by 480
  // gives 0, 0, 640, 480.
  r.aWorkArea[0] = r.aWorkArea[1] = 0;
  r.aWorkArea[2] = r.nScreenWidth;
  r.aWorkArea[3] = r.nScreenHeight;
  r.nMenuHeight = Metric(win16::SM_CYMENU);
  r.nFrameX = Metric(win16::SM_CXFRAME);
  r.nFrameY = Metric(win16::SM_CYFRAME);
  r.nDialogFrameX = Metric(win16::SM_CXDLGFRAME);
  r.nDialogFrameY = Metric(win16::SM_CYDLGFRAME);
  r.nCaptionHeight = Metric(win16::SM_CYCAPTION);
  r.nBorderX = Metric(win16::SM_CXBORDER);
  r.nBorderY = Metric(win16::SM_CYBORDER);
  r.nFloatFrameX = r.nFloatFrameY = 3;
  r.nSmallCaptionHeight = 13;
  r.nTitleButtonX = 12;
  r.nTitleButtonY = 13;
  r.nCornerX = r.nCornerY = 16;
  r.nMouseButtons = win16::GetSystemMetrics(win16::SM_MOUSEPRESENT) ? uint16_t{2} : uint16_t{0};
  // One row less than fits the screen: 480 / 20 - 1 = 23. The test avoids a division by a menu
  // height of 0.
  r.nMenuItemsPerColumn =
      r.nMenuHeight ? static_cast<uint16_t>(r.nScreenHeight / r.nMenuHeight - 1) : uint16_t{0};
  r.nOemCharSet = OemCharSetOf(win16::GetKBCodePage());
  // The key sign scans are read with the key translation.
  if (const uint16_t hDC = win16::GetDC(0)) {
    // Without a screen DC the values read before stay.
    const Resolution aDpi = OutputDevice::GetDeviceDPI(hDC);
    r.nScreenDpiX = static_cast<uint16_t>(aDpi.nX);
    r.nScreenDpiY = static_cast<uint16_t>(aDpi.nY);
    win16::ReleaseDC(0, hDC);
  }
  EnsureSettings();
}

void EnsureSettings() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (!pGlobal->pSettings) {
    pGlobal->pSettings.reset(new (std::nothrow) SettingsRecord);
    if (!pGlobal->pSettings) return;
    for (uint32_t& rWord : pGlobal->pSettings->aWords) rWord = SETTINGS_DEFAULT;
  }
  uint32_t& rFirst = pGlobal->pSettings->aWords[0];
  // Once bit 31 is clear the word no longer follows the colours, and its bit 0 stays as it was
  // set.
  if (!(rFirst & SETTINGS_DEFAULT)) return;
  const uint32_t nFace = win16::GetSysColor(win16::COLOR_BTNFACE);
  const bool bNo3D = nFace == win16::GetSysColor(win16::COLOR_BTNHIGHLIGHT) ||
                     nFace == win16::GetSysColor(win16::COLOR_BTNSHADOW);
  // Worked out anew on each call, so a colour change can also take the bit away: 0x80000001 goes
  // back to 0x80000000.
  rFirst = bNo3D ? (rFirst | SETTINGS_NO3D) : (rFirst & ~SETTINGS_NO3D);
}

// Recurses with the same flags. hExcept is skipped with its whole subtree, and since the recursion
// comes before UpdateWindow, children are painted before their parent.
void RedrawWindowTree(uint16_t hWnd, uint16_t nFlags, uint16_t hExcept) {
  if (!(nFlags & REDRAW_NOINVALIDATE))
    win16::InvalidateRect(hWnd, nullptr, (nFlags & REDRAW_ERASE) ? win16::TRUE : win16::FALSE);
  if ((nFlags & REDRAW_FRAME) &&
      (win16::GetWindowLong(hWnd, win16::GWL_STYLE) & static_cast<int32_t>(win16::WS_BORDER)))
    win16::SetWindowPos(hWnd, 0, 0, 0, 0, 0,
                        win16::SWP_FRAMECHANGED | win16::SWP_NOACTIVATE | win16::SWP_NOZORDER |
                            win16::SWP_NOMOVE | win16::SWP_NOSIZE);
  if (!(nFlags & REDRAW_NOCHILDREN))
    for (uint16_t h = win16::GetWindow(hWnd, win16::GW_CHILD); h;
         h = win16::GetWindow(h, win16::GW_HWNDNEXT))
      if (h != hExcept) RedrawWindowTree(h, nFlags, hExcept);
  if (nFlags & REDRAW_UPDATE) win16::UpdateWindow(hWnd);
}

uint16_t ResolveObjectWindow(uint16_t hWnd) {
  const uint16_t hParent = win16::GetParent(hWnd);
  if (hParent) {
    char aClass[16] = {};
    win16::GetClassName(hParent, aClass, sizeof aClass);
    // Only the first eight characters are compared, so a parent class whose longer name begins
    // with COMBOBOX matches too.
    aClass[8] = 0;
    if (String(aClass).EqualsIgnoreCase("COMBOBOX")) return hParent;
  }
  const GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->hMDIClient && hWnd == pGlobal->hMDIClient && pGlobal->pAppWindow)
    return pGlobal->pAppWindow->GetWindowHandle();
  return hWnd;
}
