// The library's 16-bit key code: a key value in bits 0-11 and the modifier bits Shift, Ctrl
// and Alt above it, with a standard function (the key for copying rather than Ctrl+C) that
// key codes built from input never carry.
#pragma once

#include <cstdint>

class ResourceId;
class String;

// Key values (bits 0-11); every key outside these groups is 0.
constexpr uint16_t KEY_0 = 0x100;   // KEY_0 + n for the digit n
constexpr uint16_t KEY_A = 0x200;   // KEY_A + n for the n-th letter
constexpr uint16_t KEY_F1 = 0x300;  // KEY_F1 + n - 1 for Fn, up to F24
constexpr uint16_t KEY_DOWN = 0x400;
constexpr uint16_t KEY_UP = 0x401;
constexpr uint16_t KEY_LEFT = 0x402;
constexpr uint16_t KEY_RIGHT = 0x403;
constexpr uint16_t KEY_HOME = 0x404;
constexpr uint16_t KEY_END = 0x405;
constexpr uint16_t KEY_PAGEUP = 0x406;
constexpr uint16_t KEY_PAGEDOWN = 0x407;
constexpr uint16_t KEY_RETURN = 0x500;
constexpr uint16_t KEY_ESCAPE = 0x501;
constexpr uint16_t KEY_TAB = 0x502;
constexpr uint16_t KEY_BACKSPACE = 0x503;
constexpr uint16_t KEY_SPACE = 0x504;
constexpr uint16_t KEY_INSERT = 0x505;
constexpr uint16_t KEY_DELETE = 0x506;
constexpr uint16_t KEY_ADD = 0x507;
constexpr uint16_t KEY_SUBTRACT = 0x508;
constexpr uint16_t KEY_MULTIPLY = 0x509;
constexpr uint16_t KEY_DIVIDE = 0x50A;
constexpr uint16_t KEY_POINT = 0x50B;
constexpr uint16_t KEY_COMMA = 0x50C;
constexpr uint16_t KEY_LESS = 0x50D;
constexpr uint16_t KEY_GREATER = 0x50E;
constexpr uint16_t KEY_EQUAL = 0x50F;

constexpr uint16_t KEY_CODE = 0x0FFF;
constexpr uint16_t KEY_SHIFT = 0x1000;
constexpr uint16_t KEY_CTRL = 0x2000;
constexpr uint16_t KEY_ALT = 0x4000;
constexpr uint16_t KEY_MODIFIERS = KEY_SHIFT | KEY_CTRL | KEY_ALT;

// The standard functions; each has a default key (the ones without a name have none).
enum class KeyFunc : uint16_t {
  None = 0,
  New = 1,
  Open = 2,
  Save = 3,
  Print = 5,
  Close = 6,
  Quit = 7,
  Cut = 8,
  Copy = 9,
  Paste = 10,
  Undo = 11,
  Delete = 13,
  Find = 15,
  FindBackward = 16,
  Properties = 17,
};
constexpr uint16_t KEYFUNC_COUNT = 18;

class KeyCode {
 public:
  KeyCode() = default;
  explicit KeyCode(uint16_t nFullCode) : nCode(nFullCode) {}
  // The function's default key, with the function (a number of 18 and above has no key).
  explicit KeyCode(KeyFunc eFunction);
  // A key-code resource: the default key of its function when it names one, else its key.
  explicit KeyCode(const ResourceId& rId);

  // The stored function, or else the one the key stands for (its default key or one of the
  // alternatives Shift+Insert, Shift+Delete, Ctrl+Insert, Alt+Backspace); 0 for other keys.
  uint16_t GetFunction() const;
  // The name shown in menus, built from the keyboard driver's key names: "Shift+Ctrl+F1".
  // Empty when the driver has no name for the key.
  String GetName() const;

  uint16_t GetCode() const { return nCode & KEY_CODE; }
  uint16_t GetModifier() const { return nCode & KEY_MODIFIERS; }
  uint16_t GetFullCode() const { return nCode; }
  bool IsShift() const { return (nCode & KEY_SHIFT) != 0; }
  bool IsCtrl() const { return (nCode & KEY_CTRL) != 0; }
  bool IsAlt() const { return (nCode & KEY_ALT) != 0; }

  friend bool operator==(const KeyCode&, const KeyCode&) = default;

  uint16_t nCode = 0;
  uint16_t eFunc = 0;  // standard function; 0 for every key code made from input

 private:
  // The system layer of GetName: the driver's name of a virtual key (empty when it has none),
  // and the name's capitals (lower case, upper case at the start and after '+', '-', ' ', '.').
  static String DriverName(uint8_t nVirtualKey, bool bExtended);
  static String Capitalized(const String& rName);
};
