/*
 * Answers the System calls that need Windows itself: machine and screen facts, the network user
 * name, key messages, and work on native windows. Most are single queries that keep no state.
 * AttachWindowHandle is the exception: it rebinds a Window object to an existing native window
 * through the task's control table, and its steps depend on their order.
 */
#include "app/globaldata.h"
#include "app/keyevent.h"
#include "app/keytranslate.h"
#include "app/nativemetafile.h"
#include "app/window.h"
#include "app/windowcreate.h"
#include "foundation/system.h"
#include "kutils/keyedtable.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "win16.h"

namespace {

constexpr win16::UINT kUserNameSize = 128;

}  // namespace

uint16_t System::GetCPUType() {
  const win16::DWORD nFlags = win16::GetWinFlags();
  if (nFlags & win16::WF_CPU286) return 1;
  if (nFlags & win16::WF_CPU386) return 2;
  if (nFlags & win16::WF_CPU486) return 3;
  return 0;
}

Size System::GetScreenSize() {
  return Size(win16::GetSystemMetrics(win16::SM_CXSCREEN),
              win16::GetSystemMetrics(win16::SM_CYSCREEN));
}

Rectangle System::GetDesktopArea() {
  const Size aScreen = GetScreenSize();
  // The right and bottom edges are inclusive: a 640 by 480 screen gives 0, 0, 639, 479.
  return Rectangle(0, 0, aScreen.Width() - 1, aScreen.Height() - 1);
}

int32_t System::GetMenuBarHeight() { return win16::GetSystemMetrics(win16::SM_CYMENU); }

uint16_t System::GetMouseButtonCount() {
  // Only the presence of a mouse is asked, so the answer is 2 or 0 whatever the real number of
  // buttons.
  return win16::GetSystemMetrics(win16::SM_MOUSEPRESENT) ? 2 : 0;
}

String System::GetUserName() {
  char aName[kUserNameSize] = {};
  win16::UINT nSize = kUserNameSize;
  if (win16::WNetGetUser(aName, &nSize) != win16::WN_SUCCESS) return String();
  // Ensures a terminator within the buffer before the String reads it.
  aName[kUserNameSize - 1] = 0;
  return String(aName);
}

uint32_t System::CompactMemory() { return win16::GlobalCompact(0); }

bool System::HasMetaFileHandle(const GDIMetaFile& rMtf) { return HasNativeMetaFile(rMtf); }

bool System::TranslateKeyMessage(uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                                 KeyEvent& rEvent) {
  if (nMsg != win16::WM_KEYDOWN && nMsg != win16::WM_KEYUP && nMsg != win16::WM_SYSKEYDOWN &&
      nMsg != win16::WM_SYSKEYUP)
    return false;
  // A modifier pressed alone is no key event. Up to here a false answer leaves rEvent untouched.
  if (wParam == win16::VK_SHIFT || wParam == win16::VK_CONTROL || wParam == win16::VK_MENU)
    return false;
  const uint16_t nRepeat = static_cast<uint16_t>(lParam & 0xFFFF);
  rEvent.cChar = 0;
  // The low word counts the first stroke too, while nRepeat holds only the extra ones: 3 becomes
  // 2. A count of 0 stays 0 instead of wrapping to 65535.
  rEvent.nRepeat = nRepeat ? static_cast<uint16_t>(nRepeat - 1) : 0;
  return TranslateVirtualKey(wParam, lParam, rEvent.aKeyCode);
}

void System::AttachWindowHandle(Window& rWindow, uint16_t hWnd) {
  // The control id goes back to the table and the window's own native window goes, unless it
  // was only attached; the native window then belongs to the object.
  DestroyNativeWindow(rWindow);
  // Cleared only after DestroyNativeWindow, which needs the bit to decide whether the old native
  // window goes.
  rWindow.nStateBits &= static_cast<uint8_t>(~WSB_ATTACHED);
  GlobalData* pGlobal = GetGlobalData();
  // The library's control procedure finds the object by the control id it gave it.
  const uint16_t nId =
      pGlobal && pGlobal->pControlTable ? pGlobal->pControlTable->InsertUnique(&rWindow) : 0;
  rWindow.nControlId = nId;
  // The id must be in place before the procedure is exchanged, since messages may arrive at once.
  win16::SetWindowWord(hWnd, win16::GWW_ID, nId);
  rWindow.nPrevWndProc = win16::SetWindowLong(hWnd, win16::GWL_WNDPROC,
                                              reinterpret_cast<intptr_t>(&NativeControlProc));
  rWindow.SetWindowHandle(hWnd);
  win16::RECT aRect;
  win16::GetWindowRect(hWnd, &aRect);
  rWindow.nWidth = rWindow.nOutWidth = aRect.right - aRect.left;
  rWindow.nHeight = rWindow.nOutHeight = aRect.bottom - aRect.top;
  win16::POINT aPos{aRect.left, aRect.top};
  const auto nStyle = static_cast<uint32_t>(win16::GetWindowLong(hWnd, win16::GWL_STYLE));
  // The rectangle is in screen coordinates, but a child's position counts from its parent's client
  // area: 150, 120 under a client origin of 100, 100 becomes 50, 20. For a popup GetParent gives
  // the owner, so its position stays in screen coordinates.
  if (const uint16_t hParent = win16::GetParent(hWnd); hParent && !(nStyle & win16::WS_POPUP))
    win16::ScreenToClient(hParent, &aPos);
  rWindow.nX = aPos.x;
  rWindow.nY = aPos.y;
}

bool System::ActivatePreviousInstance() {
  const GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return false;
  // Without a previous instance the search runs over this instance's own windows.
  const uint16_t hInstance =
      pGlobal->hPrevInstance ? pGlobal->hPrevInstance : pGlobal->aFoundation.hInstance;
  const int32_t nTag = GetProgramTag();
  for (uint16_t hWnd = win16::GetWindow(win16::GetDesktopWindow(), win16::GW_CHILD); hWnd;
       hWnd = win16::GetWindow(hWnd, win16::GW_HWNDNEXT)) {
    // The instance is compared before the tag, so the extra bytes are read only from windows of
    // the wanted instance.
    if (!win16::IsWindowVisible(hWnd) ||
        win16::GetWindowWord(hWnd, win16::GWW_HINSTANCE) != hInstance ||
        static_cast<int32_t>(win16::GetWindowLong(hWnd, 0)) != nTag)
      continue;
    win16::SetActiveWindow(hWnd);
    if (win16::IsIconic(hWnd)) win16::ShowWindow(hWnd, win16::SW_RESTORE);
    return true;
  }
  return false;
}
