/*
 * Reads keys and buttons from Windows messages and GetKeyState and hands them to the pure halves,
 * which work out codes and modes. ReadKeySignScans has to run before TranslateVirtualKey can
 * recognise the sign keys above the table.
 */
#include "keytranslate.h"
#include "win16.h"

namespace {

// GetKeyState sets the top bit of its signed result while the key is down.
bool IsDown(win16::BYTE nVirtualKey) { return win16::GetKeyState(nVirtualKey) < 0; }

}  // namespace

bool TranslateVirtualKey(uint16_t nVirtualKey, intptr_t nLParam, KeyCode& rKeyCode) {
  uint16_t nCode = KeyValueOfVirtualKey(nVirtualKey);
  if (IsDown(win16::VK_SHIFT)) nCode |= KEY_SHIFT;
  if (IsDown(win16::VK_CONTROL)) nCode |= KEY_CTRL;
  if (nLParam & (intptr_t{1} << 29)) nCode |= KEY_ALT;  // the context code
  rKeyCode = KeyCode(nCode);
  return true;
}

void FillMoveEvent(MouseEvent& rEvent, uint16_t nKeyFlags) {
  // Only one button is recorded.
  uint16_t nButton = 0;
  // Left wins over right, and right over middle, when several are held.
  if (nKeyFlags & win16::MK_LBUTTON)
    nButton = MOUSE_LEFT;
  else if (nKeyFlags & win16::MK_RBUTTON)
    nButton = MOUSE_RIGHT;
  else if (nKeyFlags & win16::MK_MBUTTON)
    nButton = MOUSE_MIDDLE;
  uint16_t nModifiers = 0;
  if (nKeyFlags & win16::MK_SHIFT) nModifiers |= KEY_SHIFT;
  if (nKeyFlags & win16::MK_CONTROL) nModifiers |= KEY_CTRL;
  // No MK_ flag tells of Alt, so the key state is asked.
  if (IsDown(win16::VK_MENU)) nModifiers |= KEY_ALT;
  SetMoveCodeAndMode(rEvent, nButton, nModifiers);
}

uint16_t FillButtonEvent(MouseEvent& rEvent, uint16_t nMessage, uint16_t nKeyFlags) {
  uint16_t nButton = 0;
  // For the right and middle buttons another button always counts as held.
  bool bOthers = true;
  switch (nMessage) {
    case win16::WM_LBUTTONDOWN:
    case win16::WM_LBUTTONUP:
    case win16::WM_LBUTTONDBLCLK:
      nButton = MOUSE_LEFT;
      // A left click with the middle or right button held ends with mode 0.
      bOthers = IsDown(win16::VK_MBUTTON) || IsDown(win16::VK_RBUTTON);
      break;
    case win16::WM_RBUTTONDOWN:
    case win16::WM_RBUTTONUP:
    case win16::WM_RBUTTONDBLCLK: nButton = MOUSE_RIGHT; break;
    case win16::WM_MBUTTONDOWN:
    case win16::WM_MBUTTONUP:
    case win16::WM_MBUTTONDBLCLK: nButton = MOUSE_MIDDLE; break;
    default: break;
  }
  uint16_t nModifiers = 0;
  if (nKeyFlags & win16::MK_SHIFT) nModifiers |= KEY_SHIFT;
  if (IsDown(win16::VK_CONTROL)) nModifiers |= KEY_CTRL;
  if (IsDown(win16::VK_MENU)) nModifiers |= KEY_ALT;
  return SetButtonCodeAndMode(rEvent, nButton, bOthers, nModifiers);
}

void ReadKeySignScans() {
  uint16_t aScans[KEY_SIGN_COUNT];
  // The order of aKeySignChars is that of aSignValues, so scan n belongs to key value n.
  for (int n = 0; n < KEY_SIGN_COUNT; ++n)
    aScans[n] = win16::VkKeyScan(static_cast<uint8_t>(aKeySignChars[n]));
  SetKeySignScans(aScans);
}
