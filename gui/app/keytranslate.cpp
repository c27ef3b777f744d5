/*
 * Turns raw keyboard and mouse input into the library's key values and mouse event fields without
 * asking the system for anything. A virtual key is looked up in a table built at compile time and,
 * above its end, in the sign scans, which match nothing until SetKeySignScans has stored those of
 * the layout. Characters go through CharToKeyCode instead, and the two mouse functions derive code
 * and mode from a button and modifiers that the caller has already read.
 */
#include "keytranslate.h"

#include <array>

namespace {

// Indexes 0 to 145; entries that MakeKeyTable leaves unset are 0, which means no key value.
constexpr uint16_t nTableKeys = 146;

constexpr std::array<uint16_t, nTableKeys> MakeKeyTable() {
  std::array<uint16_t, nTableKeys> a{};
  a[0x08] = KEY_BACKSPACE;
  a[0x09] = KEY_TAB;
  a[0x0D] = KEY_RETURN;
  a[0x1B] = KEY_ESCAPE;
  a[0x20] = KEY_SPACE;
  a[0x21] = KEY_PAGEUP;
  a[0x22] = KEY_PAGEDOWN;
  a[0x23] = KEY_END;
  a[0x24] = KEY_HOME;
  a[0x25] = KEY_LEFT;
  a[0x26] = KEY_UP;
  a[0x27] = KEY_RIGHT;
  a[0x28] = KEY_DOWN;
  a[0x2D] = KEY_INSERT;
  a[0x2E] = KEY_DELETE;
  for (uint16_t n = 0; n < 10; ++n) {
    a[0x30 + n] = static_cast<uint16_t>(KEY_0 + n);
    a[0x60 + n] = static_cast<uint16_t>(KEY_0 + n);  // number pad
  }
  for (uint16_t n = 0; n < 26; ++n) a[0x41 + n] = static_cast<uint16_t>(KEY_A + n);
  a[0x6A] = KEY_MULTIPLY;
  a[0x6B] = KEY_ADD;
  a[0x6C] = KEY_COMMA;  // the separator key
  a[0x6D] = KEY_SUBTRACT;
  a[0x6E] = KEY_POINT;
  a[0x6F] = KEY_DIVIDE;
  for (uint16_t n = 0; n < 24; ++n) a[0x70 + n] = static_cast<uint16_t>(KEY_F1 + n);
  return a;
}

constexpr std::array<uint16_t, nTableKeys> aKeyTable = MakeKeyTable();

constexpr uint16_t aSignValues[KEY_SIGN_COUNT] = {KEY_ADD,    KEY_SUBTRACT, KEY_MULTIPLY,
                                                  KEY_DIVIDE, KEY_POINT,    KEY_COMMA,
                                                  KEY_LESS,   KEY_GREATER,  KEY_EQUAL};

// Library-wide: the keyboard layout is the same for every task. Until read, nothing matches
// (no virtual key is 0xFFFF).
uint16_t aSignScans[KEY_SIGN_COUNT] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                       0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

}  // namespace

uint16_t KeyValueOfVirtualKey(uint16_t nVirtualKey) {
  if (nVirtualKey < nTableKeys) return aKeyTable[nVirtualKey];
  // Whole 16-bit values are compared, so a sign typed with Shift, whose VkKeyScan has a bit set in
  // the high byte, equals no plain virtual key: a scan of 0x1BB does not match key 0xBB.
  for (int n = 0; n < KEY_SIGN_COUNT; ++n)
    if (aSignScans[n] == nVirtualKey) return aSignValues[n];
  return 0;
}

void SetKeySignScans(const uint16_t (&aScans)[KEY_SIGN_COUNT]) {
  for (int n = 0; n < KEY_SIGN_COUNT; ++n) aSignScans[n] = aScans[n];
}

uint16_t CharToKeyCode(uint8_t cChar) {
  if (cChar >= '0' && cChar <= '9') return static_cast<uint16_t>(KEY_0 + (cChar - '0'));
  if (cChar >= 'A' && cChar <= 'Z') return static_cast<uint16_t>(KEY_A + (cChar - 'A'));
  if (cChar >= 'a' && cChar <= 'z') return static_cast<uint16_t>(KEY_A + (cChar - 'a'));
  switch (cChar) {
    case '\r': return KEY_RETURN;
    case 0x1B: return KEY_ESCAPE;
    case '\t': return KEY_TAB;
    case '\b': return KEY_BACKSPACE;
    case ' ': return KEY_SPACE;
    default: return 0;
  }
}

void SetMoveCodeAndMode(MouseEvent& rEvent, uint16_t nButton, uint16_t nModifiers) {
  // Nothing is carried over from an earlier event: without a button there is none.
  uint16_t nCode = static_cast<uint16_t>(nButton | (nModifiers & KEY_MODIFIERS));
  rEvent.nCode = nCode;
  rEvent.nMode = 0;
  // The right or middle button, or modifiers without a button, match no branch and leave the mode
  // 0.
  if (nCode == 0)
    rEvent.nMode = MOUSE_SIMPLEMOVE;
  else if ((nCode & MOUSE_LEFT) && !(nCode & KEY_CTRL))
    rEvent.nMode = MOUSE_DRAGMOVE;
  else if ((nCode & MOUSE_LEFT) && (nCode & KEY_CTRL))
    rEvent.nMode = MOUSE_DRAGCOPY;
}

uint16_t SetButtonCodeAndMode(MouseEvent& rEvent, uint16_t nButton, bool bOtherButtons,
                              uint16_t nModifiers) {
  uint16_t nCode = static_cast<uint16_t>(nButton | (nModifiers & KEY_MODIFIERS));
  rEvent.nCode = nCode;
  uint16_t nMode = 0;
  // With another button held the mode stays 0. Otherwise Ctrl with the left button gives
  // MOUSE_SELECT and MOUSE_MULTISELECT but no MOUSE_SIMPLECLICK, which needs the code to be the
  // left button alone.
  if (!bOtherButtons) {
    bool bLeft = (nCode & MOUSE_LEFT) != 0;
    bool bShift = (nCode & KEY_SHIFT) != 0;
    bool bCtrl = (nCode & KEY_CTRL) != 0;
    if (nCode == MOUSE_LEFT) nMode |= MOUSE_SIMPLECLICK;
    if (bLeft) nMode |= MOUSE_SELECT;
    if (bLeft && bCtrl && !bShift) nMode |= MOUSE_MULTISELECT;
    if (bLeft && bShift && !bCtrl) nMode |= MOUSE_RANGESELECT;
  }
  rEvent.nMode = nMode;
  return static_cast<uint16_t>(nCode & 0x1001);
}
