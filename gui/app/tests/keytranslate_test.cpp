// Key values of virtual keys and characters, and the mode bits of mouse events.
#include "app/keytranslate.h"

#include <gtest/gtest.h>

namespace {

// One row pairs a virtual key with the full value expected for it; a value of 0 means that the key
// has none.
struct VirtualKeyCase {
  uint16_t nVirtualKey;
  uint16_t nKeyValue;
};

TEST(KeyTranslate, VirtualKeyTable) {
  // The rows take the ends of a range and its neighbours, so an offset wrong by one shows. Letters
  // count up from 0x200: 0x5A lies 25 above 0x41 and gives 0x219. The digit row and the number pad
  // share their values, as 0x35 and 0x65 both give 0x105.
  const VirtualKeyCase aCases[] = {
      {0x08, KEY_BACKSPACE},
      {0x09, KEY_TAB},
      {0x0D, KEY_RETURN},
      {0x1B, KEY_ESCAPE},
      {0x20, KEY_SPACE},
      {0x21, KEY_PAGEUP},
      {0x22, KEY_PAGEDOWN},
      {0x23, KEY_END},
      {0x24, KEY_HOME},
      {0x25, KEY_LEFT},
      {0x26, KEY_UP},
      {0x27, KEY_RIGHT},
      {0x28, KEY_DOWN},
      {0x2D, KEY_INSERT},
      {0x2E, KEY_DELETE},
      {0x30, 0x100},
      {0x35, 0x105},
      {0x39, 0x109},
      {0x60, 0x100},
      {0x65, 0x105},
      {0x69, 0x109},
      {0x41, 0x200},
      {0x5A, 0x219},
      {0x6A, KEY_MULTIPLY},
      {0x6B, KEY_ADD},
      {0x6C, KEY_COMMA},
      {0x6D, KEY_SUBTRACT},
      {0x6E, KEY_POINT},
      {0x6F, KEY_DIVIDE},
      {0x70, 0x300},
      {0x7B, 0x30B},
      {0x87, 0x317},
      // Keys without an entry: Caps Lock, Shift, Num Lock, Scroll Lock, the last table key.
      {0x14, 0},
      {0x10, 0},
      {0x90, 0},
      {0x91, 0},
      {0x00, 0},
      {0x2F, 0},
      {0x3A, 0},
      {0x5B, 0},
  };
  for (const auto& c : aCases)
    EXPECT_EQ(KeyValueOfVirtualKey(c.nVirtualKey), c.nKeyValue) << "vk " << c.nVirtualKey;
}

TEST(KeyTranslate, SignKeysAboveTheTableMatchTheWholeScanValue) {
  // A US-like layout: '+' needs Shift on 0xBB, '=' is 0xBB plain, '<' and '>' need Shift.
  const uint16_t aScans[KEY_SIGN_COUNT] = {0x01BB, 0x00BD, 0x0138, 0x00BF, 0x00BE,
                                           0x00BC, 0x01BC, 0x01BE, 0x00BB};
  // Later lookups read these scans, so they must be set first. The low byte is the key and 0x01 in
  // the high byte means Shift.
  SetKeySignScans(aScans);
  EXPECT_EQ(KeyValueOfVirtualKey(0xBD), KEY_SUBTRACT);
  EXPECT_EQ(KeyValueOfVirtualKey(0xBF), KEY_DIVIDE);
  // Two entries have the low byte 0xBE. The plain key equals 0x00BE and not 0x01BE, so it gives
  // the point and not the sign that needs Shift.
  EXPECT_EQ(KeyValueOfVirtualKey(0xBE), KEY_POINT);
  EXPECT_EQ(KeyValueOfVirtualKey(0xBC), KEY_COMMA);
  EXPECT_EQ(KeyValueOfVirtualKey(0xBB), KEY_EQUAL);  // plus needs Shift: never a match
  EXPECT_EQ(KeyValueOfVirtualKey(0xC0), 0);
  const uint16_t aNone[KEY_SIGN_COUNT] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                          0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  // No one-byte key equals 0xFFFF, so 0xBD, which matched before, now gives 0: the new scans
  // replace the old ones.
  SetKeySignScans(aNone);
  EXPECT_EQ(KeyValueOfVirtualKey(0xBD), 0);
}

// Case is ignored for letters: 'm' is 12 after 'a' and gives 0x20C. Signs such as '+' give 0 here,
// though their keys have values.
TEST(KeyTranslate, Characters) {
  const struct {
    uint8_t c;
    uint16_t nKeyValue;
  } aCases[] = {{'0', 0x100},  {'9', 0x109},  {'A', 0x200},  {'z', 0x219},  {'m', 0x20C},
                {'\r', 0x500}, {0x1B, 0x501}, {'\t', 0x502}, {'\b', 0x503}, {' ', 0x504},
                {'+', 0},      {'\n', 0},     {0xE4, 0},     {0, 0},        {'@', 0}};
  // Without the cast the stream would print the byte as a character, unreadable for 0x1B or 0.
  for (const auto& c : aCases) EXPECT_EQ(CharToKeyCode(c.c), c.nKeyValue) << int(c.c);
}

TEST(KeyTranslate, ButtonModes) {
  // The answer keeps just the left button and Shift: Shift+Ctrl with the left button has the code
  // 0x3001 but answers 0x1001, and the right button alone answers 0.
  const struct {
    uint16_t nButton;
    bool bOthers;
    uint16_t nModifiers;
    uint16_t nCode, nMode, nAnswer;
  } aCases[] = {
      {MOUSE_LEFT, false, 0, 0x0001, 0x03, 0x0001},
      {MOUSE_LEFT, false, KEY_CTRL, 0x2001, 0x06, 0x0001},
      {MOUSE_LEFT, false, KEY_SHIFT, 0x1001, 0x0A, 0x1001},
      {MOUSE_LEFT, false, KEY_SHIFT | KEY_CTRL, 0x3001, 0x02, 0x1001},
      {MOUSE_LEFT, false, KEY_ALT, 0x4001, 0x02, 0x0001},
      {MOUSE_LEFT, true, 0, 0x0001, 0x00, 0x0001},  // right button held
      {MOUSE_RIGHT, true, 0, 0x0004, 0x00, 0x0000},
      {MOUSE_MIDDLE, true, KEY_SHIFT, 0x1002, 0x00, 0x1000},
  };
  for (const auto& c : aCases) {
    MouseEvent aEvent;
    EXPECT_EQ(SetButtonCodeAndMode(aEvent, c.nButton, c.bOthers, c.nModifiers), c.nAnswer);
    EXPECT_EQ(aEvent.nCode, c.nCode);
    EXPECT_EQ(aEvent.nMode, c.nMode) << "code " << c.nCode;
  }
}

TEST(KeyTranslate, MoveModes) {
  // A modifier without a button clears the simple move. With the left button, Ctrl turns the drag
  // from move to copy while Shift leaves it a move.
  const struct {
    uint16_t nButton, nModifiers, nCode, nMode;
  } aCases[] = {
      {0, 0, 0x0000, MOUSE_SIMPLEMOVE},
      {0, KEY_SHIFT, 0x1000, 0},
      {MOUSE_LEFT, 0, 0x0001, MOUSE_DRAGMOVE},
      {MOUSE_LEFT, KEY_SHIFT, 0x1001, MOUSE_DRAGMOVE},
      {MOUSE_LEFT, KEY_CTRL, 0x2001, MOUSE_DRAGCOPY},
      {MOUSE_RIGHT, 0, 0x0004, 0},
      {MOUSE_MIDDLE, KEY_ALT, 0x4002, 0},
  };
  for (const auto& c : aCases) {
    MouseEvent aEvent;
    SetMoveCodeAndMode(aEvent, c.nButton, c.nModifiers);
    EXPECT_EQ(aEvent.nCode, c.nCode);
    EXPECT_EQ(aEvent.nMode, c.nMode) << "code " << c.nCode;
  }
  // Nothing of an earlier event is kept.
  MouseEvent aReused;
  // This leaves 0x2001 and the copy mode in the event; a second call that only added bits would
  // keep them.
  SetMoveCodeAndMode(aReused, MOUSE_LEFT, KEY_CTRL);
  SetMoveCodeAndMode(aReused, 0, 0);
  EXPECT_EQ(aReused.nCode, 0);
  EXPECT_EQ(aReused.nMode, MOUSE_SIMPLEMOVE);
}

}  // namespace
