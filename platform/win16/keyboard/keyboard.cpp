// The KEYBOARD driver of a US keyboard: virtual keys, scan codes, key names and characters.
#include <cstring>

#include "win16.h"

namespace win16 {

namespace {

struct KeyInfo {
  BYTE vk;
  BYTE scan;
  // Also the text returned for the key, so changing it changes what programs display.
  const char* name;  // for GetKeyNameText; null: the key's character
};

// Keys in scan-code order; where a scan code serves two keys the main one comes first.
constexpr KeyInfo kKeys[] = {
    {VK_ESCAPE, 0x01, "Esc"},
    {'1', 0x02, nullptr},
    {'2', 0x03, nullptr},
    {'3', 0x04, nullptr},
    {'4', 0x05, nullptr},
    {'5', 0x06, nullptr},
    {'6', 0x07, nullptr},
    {'7', 0x08, nullptr},
    {'8', 0x09, nullptr},
    {'9', 0x0A, nullptr},
    {'0', 0x0B, nullptr},
    {VK_OEM_MINUS, 0x0C, nullptr},
    {VK_OEM_PLUS, 0x0D, nullptr},
    {VK_BACK, 0x0E, "Backspace"},
    {VK_TAB, 0x0F, "Tab"},
    {'Q', 0x10, nullptr},
    {'W', 0x11, nullptr},
    {'E', 0x12, nullptr},
    {'R', 0x13, nullptr},
    {'T', 0x14, nullptr},
    {'Y', 0x15, nullptr},
    {'U', 0x16, nullptr},
    {'I', 0x17, nullptr},
    {'O', 0x18, nullptr},
    {'P', 0x19, nullptr},
    {VK_OEM_4, 0x1A, nullptr},
    {VK_OEM_6, 0x1B, nullptr},
    {VK_RETURN, 0x1C, "Enter"},
    {VK_CONTROL, 0x1D, "Ctrl"},
    {'A', 0x1E, nullptr},
    {'S', 0x1F, nullptr},
    {'D', 0x20, nullptr},
    {'F', 0x21, nullptr},
    {'G', 0x22, nullptr},
    {'H', 0x23, nullptr},
    {'J', 0x24, nullptr},
    {'K', 0x25, nullptr},
    {'L', 0x26, nullptr},
    {VK_OEM_1, 0x27, nullptr},
    {VK_OEM_7, 0x28, nullptr},
    {VK_OEM_3, 0x29, nullptr},
    {VK_SHIFT, 0x2A, "Shift"},
    {VK_OEM_5, 0x2B, nullptr},
    {'Z', 0x2C, nullptr},
    {'X', 0x2D, nullptr},
    {'C', 0x2E, nullptr},
    {'V', 0x2F, nullptr},
    {'B', 0x30, nullptr},
    {'N', 0x31, nullptr},
    {'M', 0x32, nullptr},
    {VK_OEM_COMMA, 0x33, nullptr},
    {VK_OEM_PERIOD, 0x34, nullptr},
    {VK_OEM_2, 0x35, nullptr},
    {VK_MULTIPLY, 0x37, "Num *"},
    {VK_MENU, 0x38, "Alt"},
    {VK_SPACE, 0x39, "Space"},
    {VK_CAPITAL, 0x3A, "Caps Lock"},
    {VK_F1, 0x3B, "F1"},
    {VK_F2, 0x3C, "F2"},
    {VK_F3, 0x3D, "F3"},
    {VK_F4, 0x3E, "F4"},
    {VK_F5, 0x3F, "F5"},
    {VK_F6, 0x40, "F6"},
    {VK_F7, 0x41, "F7"},
    {VK_F8, 0x42, "F8"},
    {VK_F9, 0x43, "F9"},
    {VK_F10, 0x44, "F10"},
    {VK_NUMLOCK, 0x45, "Num Lock"},
    {VK_SCROLL, 0x46, "Scroll Lock"},
    {VK_HOME, 0x47, "Home"},
    {VK_NUMPAD7, 0x47, "Num 7"},
    {VK_UP, 0x48, "Up"},
    {VK_NUMPAD8, 0x48, "Num 8"},
    {VK_PRIOR, 0x49, "Page Up"},
    {VK_NUMPAD9, 0x49, "Num 9"},
    {VK_SUBTRACT, 0x4A, "Num -"},
    {VK_LEFT, 0x4B, "Left"},
    {VK_NUMPAD4, 0x4B, "Num 4"},
    {VK_NUMPAD5, 0x4C, "Num 5"},
    {VK_CLEAR, 0x4C, "Num 5"},
    {VK_RIGHT, 0x4D, "Right"},
    {VK_NUMPAD6, 0x4D, "Num 6"},
    {VK_ADD, 0x4E, "Num +"},
    {VK_END, 0x4F, "End"},
    {VK_NUMPAD1, 0x4F, "Num 1"},
    {VK_DOWN, 0x50, "Down"},
    {VK_NUMPAD2, 0x50, "Num 2"},
    {VK_NEXT, 0x51, "Page Down"},
    {VK_NUMPAD3, 0x51, "Num 3"},
    {VK_INSERT, 0x52, "Insert"},
    {VK_NUMPAD0, 0x52, "Num 0"},
    {VK_DELETE, 0x53, "Delete"},
    {VK_DECIMAL, 0x53, "Num Del"},
    {VK_F11, 0x57, "F11"},
    {VK_F12, 0x58, "F12"},
};

// Characters of the main keys without and with Shift.
struct Chars {
  BYTE vk;
  // MapVirtualKey and VkKeyScan read this too, so it has to be the character without Shift.
  char plain;
  char shifted;
};
// Letters are absent because their characters are computed from the key code. No row holds
// character 0, which ToAscii relies on to tell that a key was not found.
constexpr Chars kChars[] = {
    {'1', '1', '!'},          {'2', '2', '@'},           {'3', '3', '#'},
    {'4', '4', '$'},          {'5', '5', '%'},           {'6', '6', '^'},
    {'7', '7', '&'},          {'8', '8', '*'},           {'9', '9', '('},
    {'0', '0', ')'},          {VK_OEM_MINUS, '-', '_'},  {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_4, '[', '{'},     {VK_OEM_6, ']', '}'},      {VK_OEM_1, ';', ':'},
    {VK_OEM_7, '\'', '"'},    {VK_OEM_3, '`', '~'},      {VK_OEM_5, '\\', '|'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},   {VK_BACK, '\b', '\b'},
    {VK_TAB, '\t', '\t'},     {VK_ESCAPE, 0x1B, 0x1B},   {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},   {VK_DIVIDE, '/', '/'},
};

// Null when the table lacks the key, as it does VK_DIVIDE; callers must check.
const KeyInfo* ByVk(UINT vk) {
  for (const KeyInfo& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

// Bit 0x80 of a state byte means held down. Without a state array no key counts as down.
bool Down(const BYTE* state, BYTE vk) { return state != nullptr && (state[vk] & 0x80) != 0; }

}  // namespace

// The low byte of the result is the key, the high byte the modifiers: 1 for Shift, 2 for Ctrl. 'a'
// gives 0x0041, 'A' 0x0141, '!' 0x0131 and character 1 gives 0x0241, Ctrl+A.
UINT VkKeyScan(UINT ch) {
  BYTE c = LOBYTE(ch);
  if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<UINT>(0x0100 | c);
  for (const Chars& k : kChars) {
    // Keypad operators share characters with main keys. Skipping them makes '*' always Shift+8,
    // whatever the order of the table.
    if (k.vk == VK_MULTIPLY || k.vk == VK_ADD || k.vk == VK_SUBTRACT || k.vk == VK_DIVIDE) continue;
    // Tested before the shifted one, so keys with the same character in both columns, such as
    // Space, are reported without Shift.
    if (static_cast<BYTE>(k.plain) == c) return k.vk;
    if (static_cast<BYTE>(k.shifted) == c) return static_cast<UINT>(0x0100 | k.vk);
  }
  // Control characters come from Ctrl and a letter.
  if (c >= 1 && c <= 26) return static_cast<UINT>(0x0200 | (c - 1 + 'A'));
  return 0xFFFF;
}

// Type 0 turns a key into its scan code, type 1 a scan code into a key, and type 2 a key into its
// unshifted character. 0 means no translation.
UINT MapVirtualKey(UINT code, UINT type) {
  switch (type) {
    case 0: {
      const KeyInfo* k = ByVk(code);
      return k != nullptr ? k->scan : 0;
    }
    case 1:
      // The first match wins, so the table order decides shared codes: 0x47 gives VK_HOME, not
      // VK_NUMPAD7.
      for (const KeyInfo& k : kKeys)
        if (k.scan == code) return k.vk;
      return 0;
    case 2: {
      if (code >= 'A' && code <= 'Z') return code;
      for (const Chars& k : kChars)
        if (k.vk == code) return static_cast<BYTE>(k.plain);
      return 0;
    }
    default: return 0;
  }
}

// lParam is laid out as in a key message: scan code in bits 16 to 23, extended flag in bit 24.
// 0x00470000 gives "Num 7", 0x01470000 gives "Home" and 0x00100000 gives "Q".
INT GetKeyNameText(LONG lParam, LPSTR buffer, INT cb) {
  if (buffer == nullptr || cb <= 0) return 0;
  DWORD l = static_cast<DWORD>(lParam);
  BYTE scan = static_cast<BYTE>((l >> 16) & 0xFF);
  bool extended = (l & (1u << 24)) != 0;
  const KeyInfo* found = nullptr;
  for (const KeyInfo& k : kKeys) {
    if (k.scan != scan) continue;
    // The extended key of a shared scan code is the gray one; the plain one the keypad's.
    bool keypad = k.vk >= VK_NUMPAD0 && k.vk <= VK_DECIMAL;
    // Covers Page Up to Down, plus Insert and Delete. VK_CLEAR is in neither group, so scan code
    // 0x4C is still named "Num 5" when the extended bit is set.
    bool gray = (k.vk >= VK_PRIOR && k.vk <= VK_DOWN) || k.vk == VK_INSERT || k.vk == VK_DELETE;
    if (gray && !extended) continue;
    if (keypad && extended) continue;
    found = &k;
    break;
  }
  if (found == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  // Fallback text for rows without a name: the key's unshifted character as a one-letter string.
  char one[2] = {static_cast<char>(MapVirtualKey(found->vk, 2)), '\0'};
  if (found->vk >= 'A' && found->vk <= 'Z') one[0] = static_cast<char>(found->vk);
  const char* name = found->name != nullptr ? found->name : one;
  // One byte is kept for the closing zero. cb is at least 1 here, so cb - 1 cannot wrap; with cb 1
  // the result is an empty string and 0.
  size_t n = std::min(std::strlen(name), static_cast<size_t>(cb - 1));
  std::memcpy(buffer, name, n);
  buffer[n] = '\0';
  return static_cast<INT>(n);
}

INT GetKBCodePage() { return 437; }

// Returns 1 and stores the character, or returns 0 and leaves *out untouched. Bit 0x80 of a state
// byte is "held", bit 0x01 "switched on", which is what counts for Caps Lock and Num Lock.
INT ToAscii(UINT vk, UINT scan, BYTE* state, DWORD* out, UINT) {
  if (out == nullptr || (scan & 0x8000) != 0) return 0;  // a key going up makes no character
  bool shift = Down(state, VK_SHIFT);
  bool ctrl = Down(state, VK_CONTROL);
  bool alt = Down(state, VK_MENU);
  bool caps = state != nullptr && (state[VK_CAPITAL] & 0x01) != 0;
  bool numLock = state != nullptr && (state[VK_NUMLOCK] & 0x01) != 0;
  // Must come before the Ctrl branches below, or Ctrl+Alt+A would produce character 1.
  if (ctrl && alt) return 0;
  BYTE c = 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl wins over Shift and Caps Lock: A to Z become 1 to 26. Otherwise Shift and Caps Lock
    // cancel out, so both together give a small letter.
    if (ctrl)
      c = static_cast<BYTE>(vk - 'A' + 1);
    else
      c = static_cast<BYTE>((shift != caps) ? vk : vk - 'A' + 'a');
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    // Without Num Lock these keys stand for cursor movement and make no character.
    if (!numLock || ctrl) return 0;
    c = static_cast<BYTE>('0' + (vk - VK_NUMPAD0));
  } else if (vk == VK_DECIMAL) {
    if (!numLock || ctrl) return 0;
    c = '.';
  } else if (ctrl) {
    // With Ctrl just these keys make a character, and some differ from the plain one: Enter gives
    // a line feed and Backspace 0x7F. Ctrl with a digit gives none.
    switch (vk) {
      case VK_OEM_4: c = 0x1B; break;
      case VK_OEM_6: c = 0x1D; break;
      case VK_OEM_5: c = 0x1C; break;
      case VK_RETURN: c = 0x0A; break;
      case VK_BACK: c = 0x7F; break;
      case VK_SPACE: c = ' '; break;
      case VK_ESCAPE: c = 0x1B; break;
      default: return 0;
    }
  } else {
    // Caps Lock is left out on purpose: it affects letters, so with it on the 1 key still gives
    // '1', not '!'.
    for (const Chars& k : kChars)
      if (k.vk == vk) c = static_cast<BYTE>(shift ? k.shifted : k.plain);
    if (c == 0) return 0;
  }
  *out = c;
  return 1;
}

}  // namespace win16
