#include "app/keycode.h"

#include "foundation/resourcevaluereader.h"
#include "foundation/windowtype.h"
#include "kutils/string.h"

namespace {

// The default key of each standard function.
constexpr uint16_t kDefaultKeys[KEYFUNC_COUNT] = {
    0,
    KEY_CTRL | (KEY_A + 13),  // New: Ctrl+N
    KEY_CTRL | (KEY_A + 14),  // Open: Ctrl+O
    KEY_CTRL | (KEY_A + 18),  // Save: Ctrl+S
    0,
    KEY_CTRL | (KEY_A + 15),  // Print: Ctrl+P
    KEY_CTRL | (KEY_F1 + 3),  // Close: Ctrl+F4
    KEY_ALT | (KEY_F1 + 3),   // Quit: Alt+F4
    KEY_CTRL | (KEY_A + 23),  // Cut: Ctrl+X
    KEY_CTRL | (KEY_A + 2),   // Copy: Ctrl+C
    KEY_CTRL | (KEY_A + 21),  // Paste: Ctrl+V
    KEY_CTRL | (KEY_A + 25),  // Undo: Ctrl+Z
    0,
    KEY_DELETE,  // Delete
    0,
    KEY_CTRL | (KEY_A + 5),              // Find: Ctrl+F
    KEY_SHIFT | KEY_CTRL | (KEY_A + 5),  // Find backward: Shift+Ctrl+F
    KEY_ALT | KEY_RETURN,                // Properties: Alt+Return
};

uint16_t DefaultKey(uint16_t eFunction) {
  return eFunction < KEYFUNC_COUNT ? kDefaultKeys[eFunction] : uint16_t{0};
}

}  // namespace

KeyCode::KeyCode(KeyFunc eFunction)
    : nCode(DefaultKey(static_cast<uint16_t>(eFunction))),
      eFunc(static_cast<uint16_t>(eFunction)) {}

KeyCode::KeyCode(const ResourceId& rId) {
  ResourceValueReader aReader(rId, WindowType::KeyCode);
  uint32_t nStored = 0;
  uint16_t nFunction = 0;
  if (!aReader.ReadLong(nStored) || !aReader.ReadShort(nFunction)) return;
  // The 32-bit form holds the key in either half.
  nCode = nFunction != 0 ? DefaultKey(nFunction)
                         : static_cast<uint16_t>((nStored >> 16) | (nStored & 0xFFFF));
  eFunc = nFunction;
}

uint16_t KeyCode::GetFunction() const {
  if (eFunc != 0) return eFunc;
  switch (nCode) {
    case KEY_SHIFT | KEY_INSERT: return static_cast<uint16_t>(KeyFunc::Paste);
    case KEY_SHIFT | KEY_DELETE: return static_cast<uint16_t>(KeyFunc::Cut);
    case KEY_CTRL | KEY_INSERT: return static_cast<uint16_t>(KeyFunc::Copy);
    case KEY_ALT | KEY_BACKSPACE: return static_cast<uint16_t>(KeyFunc::Undo);
    default: break;
  }
  if (nCode == 0) return 0;
  for (uint16_t i = 1; i < KEYFUNC_COUNT; ++i)
    if (kDefaultKeys[i] == nCode) return i;
  return 0;
}

namespace {

// The virtual key of a key value that the keyboard driver names, and whether it is an
// extended key; false for the character keys and keys without a name.
bool VirtualKeyOf(uint16_t nValue, uint8_t& rVirtualKey, bool& rExtended) {
  // Down, up, left, right, home, end, page up, page down.
  constexpr uint8_t kCursor[8] = {0x28, 0x26, 0x25, 0x27, 0x24, 0x23, 0x21, 0x22};
  // Return, Escape, Tab, Backspace, Space, Insert, Delete.
  constexpr uint8_t kEdit[7] = {0x0D, 0x1B, 0x09, 0x08, 0x20, 0x2D, 0x2E};
  rExtended = false;
  if (nValue >= KEY_0 && nValue <= KEY_0 + 9) {
    rVirtualKey = static_cast<uint8_t>('0' + (nValue - KEY_0));
  } else if (nValue >= KEY_A && nValue <= KEY_A + 25) {
    rVirtualKey = static_cast<uint8_t>('A' + (nValue - KEY_A));
  } else if (nValue >= KEY_F1 && nValue <= KEY_F1 + 23) {
    rVirtualKey = static_cast<uint8_t>(0x70 + (nValue - KEY_F1));  // VK_F1 onward
  } else if (nValue >= KEY_DOWN && nValue <= KEY_PAGEDOWN) {
    rVirtualKey = kCursor[nValue - KEY_DOWN];
    rExtended = true;
  } else if (nValue >= KEY_RETURN && nValue <= KEY_DELETE) {
    rVirtualKey = kEdit[nValue - KEY_RETURN];
    rExtended = nValue >= KEY_INSERT;
  } else {
    return false;
  }
  return true;
}

}  // namespace

String KeyCode::GetName() const {
  String aName;
  auto append = [&aName](const String& rPart) {
    if (aName.Len() > 0) aName += "+";
    aName += rPart;
  };
  constexpr uint8_t kShift = 0x10, kControl = 0x11, kMenu = 0x12;
  if (IsShift()) append(DriverName(kShift, false));
  if (IsCtrl()) append(DriverName(kControl, false));
  if (IsAlt()) append(DriverName(kMenu, false));
  const uint16_t nValue = GetCode();
  uint8_t nVirtualKey = 0;
  bool bExtended = false;
  if (VirtualKeyOf(nValue, nVirtualKey, bExtended)) {
    const String aKey = DriverName(nVirtualKey, bExtended);
    if (aKey.Len() == 0) return String();
    append(aKey);
  } else if (nValue >= KEY_ADD && nValue <= KEY_EQUAL) {
    append(String(static_cast<char>("+-*/.,<>="[nValue - KEY_ADD])));
  }
  return Capitalized(aName);
}
