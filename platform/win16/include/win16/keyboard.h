// KEYBOARD: the functions, structures and constants of the family, and the character-set
// functions that go with them (US layout, ANSI code page 1252, OEM code page 437).
#pragma once

#include "win16/types.h"

namespace win16 {

// Virtual keys.
constexpr BYTE VK_LBUTTON = 0x01;
constexpr BYTE VK_RBUTTON = 0x02;
constexpr BYTE VK_CANCEL = 0x03;
constexpr BYTE VK_MBUTTON = 0x04;
constexpr BYTE VK_BACK = 0x08;
constexpr BYTE VK_TAB = 0x09;
constexpr BYTE VK_CLEAR = 0x0C;
constexpr BYTE VK_RETURN = 0x0D;
constexpr BYTE VK_SHIFT = 0x10;
constexpr BYTE VK_CONTROL = 0x11;
constexpr BYTE VK_MENU = 0x12;
constexpr BYTE VK_PAUSE = 0x13;
constexpr BYTE VK_CAPITAL = 0x14;
constexpr BYTE VK_ESCAPE = 0x1B;
constexpr BYTE VK_SPACE = 0x20;
constexpr BYTE VK_PRIOR = 0x21;
constexpr BYTE VK_NEXT = 0x22;
constexpr BYTE VK_END = 0x23;
constexpr BYTE VK_HOME = 0x24;
constexpr BYTE VK_LEFT = 0x25;
constexpr BYTE VK_UP = 0x26;
constexpr BYTE VK_RIGHT = 0x27;
constexpr BYTE VK_DOWN = 0x28;
constexpr BYTE VK_SELECT = 0x29;
constexpr BYTE VK_PRINT = 0x2A;
constexpr BYTE VK_EXECUTE = 0x2B;
constexpr BYTE VK_SNAPSHOT = 0x2C;
constexpr BYTE VK_INSERT = 0x2D;
constexpr BYTE VK_DELETE = 0x2E;
constexpr BYTE VK_HELP = 0x2F;
constexpr BYTE VK_NUMPAD0 = 0x60;
constexpr BYTE VK_NUMPAD1 = 0x61;
constexpr BYTE VK_NUMPAD2 = 0x62;
constexpr BYTE VK_NUMPAD3 = 0x63;
constexpr BYTE VK_NUMPAD4 = 0x64;
constexpr BYTE VK_NUMPAD5 = 0x65;
constexpr BYTE VK_NUMPAD6 = 0x66;
constexpr BYTE VK_NUMPAD7 = 0x67;
constexpr BYTE VK_NUMPAD8 = 0x68;
constexpr BYTE VK_NUMPAD9 = 0x69;
constexpr BYTE VK_MULTIPLY = 0x6A;
constexpr BYTE VK_ADD = 0x6B;
constexpr BYTE VK_SEPARATOR = 0x6C;
constexpr BYTE VK_SUBTRACT = 0x6D;
constexpr BYTE VK_DECIMAL = 0x6E;
constexpr BYTE VK_DIVIDE = 0x6F;
constexpr BYTE VK_F1 = 0x70;
constexpr BYTE VK_F2 = 0x71;
constexpr BYTE VK_F3 = 0x72;
constexpr BYTE VK_F4 = 0x73;
constexpr BYTE VK_F5 = 0x74;
constexpr BYTE VK_F6 = 0x75;
constexpr BYTE VK_F7 = 0x76;
constexpr BYTE VK_F8 = 0x77;
constexpr BYTE VK_F9 = 0x78;
constexpr BYTE VK_F10 = 0x79;
constexpr BYTE VK_F11 = 0x7A;
constexpr BYTE VK_F12 = 0x7B;
constexpr BYTE VK_F13 = 0x7C;
constexpr BYTE VK_F14 = 0x7D;
constexpr BYTE VK_F15 = 0x7E;
constexpr BYTE VK_F16 = 0x7F;
constexpr BYTE VK_F17 = 0x80;
constexpr BYTE VK_F18 = 0x81;
constexpr BYTE VK_F19 = 0x82;
constexpr BYTE VK_F20 = 0x83;
constexpr BYTE VK_F21 = 0x84;
constexpr BYTE VK_F22 = 0x85;
constexpr BYTE VK_F23 = 0x86;
constexpr BYTE VK_F24 = 0x87;
constexpr BYTE VK_NUMLOCK = 0x90;
constexpr BYTE VK_SCROLL = 0x91;
// The punctuation keys of the US layout.
constexpr BYTE VK_OEM_1 = 0xBA;       // ;:
constexpr BYTE VK_OEM_PLUS = 0xBB;    // =+
constexpr BYTE VK_OEM_COMMA = 0xBC;   // ,<
constexpr BYTE VK_OEM_MINUS = 0xBD;   // -_
constexpr BYTE VK_OEM_PERIOD = 0xBE;  // .>
constexpr BYTE VK_OEM_2 = 0xBF;       // /?
constexpr BYTE VK_OEM_3 = 0xC0;       // `~
constexpr BYTE VK_OEM_4 = 0xDB;       // [{
constexpr BYTE VK_OEM_5 = 0xDC;       // \|
constexpr BYTE VK_OEM_6 = 0xDD;       // ]}
constexpr BYTE VK_OEM_7 = 0xDE;       // '"

// VkKeyScan gives the key in the low byte and the shift state in the high byte: 1 Shift,
// 2 Ctrl, 4 Alt; -1 when no key makes the character.
UINT VkKeyScan(UINT uChar);
// 0: virtual key to scan code; 1: scan code to virtual key; 2: virtual key to character.
UINT MapVirtualKey(UINT uKeyCode, UINT fuMapType);
INT GetKeyNameText(LONG lParam, LPSTR lpszBuffer, INT cbMaxKey);
INT GetKBCodePage();
// Character of a key for the given key state: 1 when one was made, 0 when none.
INT ToAscii(UINT uVirtKey, UINT uScanCode, BYTE* lpbKeyState, DWORD* lpdwTransKey, UINT fuState);

// ANSI character functions. AnsiUpper/AnsiLower take a string, or one character in the low
// word when the high word of the pointer value is 0, as in Win16.
LPSTR AnsiUpper(LPSTR lpsz);
LPSTR AnsiLower(LPSTR lpsz);
UINT AnsiUpperBuff(LPSTR lpszString, UINT cbString);
UINT AnsiLowerBuff(LPSTR lpszString, UINT cbString);
LPSTR AnsiNext(LPCSTR lpchCurrentChar);
LPSTR AnsiPrev(LPCSTR lpchStart, LPCSTR lpchCurrentChar);
BOOL IsCharAlpha(char chTest);
BOOL IsCharAlphaNumeric(char chTest);
BOOL IsCharUpper(char chTest);
BOOL IsCharLower(char chTest);
void AnsiToOem(LPCSTR lpszWindowsStr, LPSTR lpszOemStr);
void OemToAnsi(LPCSTR lpszOemStr, LPSTR lpszWindowsStr);
void AnsiToOemBuff(LPCSTR lpszWindowsStr, LPSTR lpszOemStr, UINT cbWindowsStr);
void OemToAnsiBuff(LPCSTR lpszOemStr, LPSTR lpszWindowsStr, UINT cbOemStr);

}  // namespace win16
