#include "app/keyevent.h"
#include "app/keytranslate.h"
#include "app/nativemetafile.h"
#include "foundation/system.h"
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
  return Rectangle(0, 0, aScreen.Width() - 1, aScreen.Height() - 1);
}

int32_t System::GetMenuBarHeight() { return win16::GetSystemMetrics(win16::SM_CYMENU); }

uint16_t System::GetMouseButtonCount() {
  return win16::GetSystemMetrics(win16::SM_MOUSEPRESENT) ? 2 : 0;
}

String System::GetUserName() {
  char aName[kUserNameSize] = {};
  win16::UINT nSize = kUserNameSize;
  if (win16::WNetGetUser(aName, &nSize) != win16::WN_SUCCESS) return String();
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
  if (wParam == win16::VK_SHIFT || wParam == win16::VK_CONTROL || wParam == win16::VK_MENU)
    return false;
  const uint16_t nRepeat = static_cast<uint16_t>(lParam & 0xFFFF);
  rEvent.cChar = 0;
  rEvent.nRepeat = nRepeat ? static_cast<uint16_t>(nRepeat - 1) : 0;
  return TranslateVirtualKey(wParam, lParam, rEvent.aKeyCode);
}
