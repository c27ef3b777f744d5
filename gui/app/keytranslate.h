// Translation of Windows input into the library's key codes and mouse event fields.
#pragma once

#include <cstdint>

#include "keycode.h"
#include "mouseevent.h"

// The nine characters whose keys give the sign key values, in key value order (plus ..
// equal). Their VkKeyScan values are read at library start.
constexpr int KEY_SIGN_COUNT = 9;
constexpr char aKeySignChars[KEY_SIGN_COUNT + 1] = "+-*/.,<>=";

// Key value (no modifiers) of a virtual key: the table for keys 0 to 145, the sign keys of the
// keyboard layout above that, 0 for any other key.
uint16_t KeyValueOfVirtualKey(uint16_t nVirtualKey);
// Keeps the VkKeyScan values (whole 16 bits, shift state included) of aKeySignChars.
void SetKeySignScans(const uint16_t (&aScans)[KEY_SIGN_COUNT]);
// Key value of a WM_CHAR or WM_SYSCHAR character; the caller adds the modifiers.
uint16_t CharToKeyCode(uint8_t cChar);

// The pure halves of the mouse fields. nButton is one MOUSE_ button or 0, nModifiers the
// KEY_ modifier bits.
void SetMoveCodeAndMode(MouseEvent& rEvent, uint16_t nButton, uint16_t nModifiers);
// bOtherButtons: a button besides nButton is held. Returns nCode & 0x1001.
uint16_t SetButtonCodeAndMode(MouseEvent& rEvent, uint16_t nButton, bool bOtherButtons,
                              uint16_t nModifiers);

// The system halves: these read the key state of the messages being handled.
// Fills rKeyCode for a WM_KEYDOWN or WM_SYSKEYDOWN; always true.
bool TranslateVirtualKey(uint16_t nVirtualKey, intptr_t nLParam, KeyCode& rKeyCode);
// From the MK_ flags of a mouse move.
void FillMoveEvent(MouseEvent& rEvent, uint16_t nKeyFlags);
// From a button message and its MK_ flags; returns nCode & 0x1001.
uint16_t FillButtonEvent(MouseEvent& rEvent, uint16_t nMessage, uint16_t nKeyFlags);
// Reads the sign keys of the keyboard layout (library start).
void ReadKeySignScans();
