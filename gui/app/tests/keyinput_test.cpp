// Key codes and mouse fields from scripted input, read as the messages are taken.
#include <vector>

#include "app/keytranslate.h"
#include "eventfixture.h"

namespace {

using win16::input::Button;
namespace input = win16::input;

class KeyInputTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    hWnd = MakeTestWindow();
    win16::SetFocus(hWnd);
    Pump();
    ReadKeySignScans();
  }
  // Key codes of the key-downs and mouse events of the buttons, as the window procedures
  // would build them while taking each message.
  void Take() {
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      if (aMsg.message == win16::WM_KEYDOWN || aMsg.message == win16::WM_SYSKEYDOWN) {
        KeyCode aCode;
        EXPECT_TRUE(TranslateVirtualKey(aMsg.wParam, aMsg.lParam, aCode));
        aKeys.push_back(aCode.GetFullCode());
      } else if (aMsg.message == win16::WM_LBUTTONDOWN || aMsg.message == win16::WM_RBUTTONDOWN) {
        MouseEvent aEvent;
        FillButtonEvent(aEvent, aMsg.message, aMsg.wParam);
        aButtons.push_back({aEvent.nCode, aEvent.nMode});
      } else if (aMsg.message == win16::WM_MOUSEMOVE) {
        MouseEvent aEvent;
        FillMoveEvent(aEvent, aMsg.wParam);
        aMoves.push_back({aEvent.nCode, aEvent.nMode});
      }
      win16::DispatchMessage(&aMsg);
    }
  }
  win16::HWND hWnd = 0;
  std::vector<uint16_t> aKeys;
  std::vector<std::pair<uint16_t, uint16_t>> aButtons, aMoves;
};

TEST_F(KeyInputTest, ModifiersComeFromTheKeyStateAndTheContextBit) {
  input::Script({input::KeyDown(win16::VK_SHIFT),
                 input::KeyDown(win16::VK_CONTROL),
                 input::KeyDown('A'),
                 input::KeyUp('A'),
                 input::KeyUp(win16::VK_CONTROL),
                 input::KeyUp(win16::VK_SHIFT),
                 input::KeyDown(win16::VK_MENU),
                 input::KeyDown(win16::VK_SHIFT),
                 input::KeyDown('A'),
                 input::KeyUp('A'),
                 input::KeyDown(win16::VK_CONTROL),
                 input::KeyDown('A'),
                 input::KeyUp('A'),
                 input::KeyUp(win16::VK_CONTROL),
                 input::KeyUp(win16::VK_SHIFT),
                 input::KeyUp(win16::VK_MENU),
                 input::KeyDown(win16::VK_CAPITAL),
                 input::KeyDown(win16::VK_NUMPAD5),
                 input::KeyDown('5'),
                 input::KeyDown(win16::VK_ADD)});
  Take();
  const std::vector<uint16_t> aExpected = {
      0x1000, 0x3000, 0x3200,          // Shift, Ctrl (no key value), then Shift+Ctrl+A
      0x4000, 0x5000, 0x5200,          // Alt, Shift, Shift+Alt+A: system keys with the context bit
      0x3000, 0x3200,                  // Ctrl with Alt makes plain key-downs, context bit clear
      0x0000, 0x0105, 0x0105, 0x0507,  // Caps Lock, number-pad 5, main 5, number-pad plus
  };
  EXPECT_EQ(aKeys, aExpected);

  // Shift and Ctrl held, the context bit reported.
  input::Script({input::KeyDown(win16::VK_SHIFT), input::KeyDown(win16::VK_CONTROL)});
  Take();
  KeyCode aCode;
  TranslateVirtualKey('A', intptr_t{1} << 29, aCode);
  EXPECT_EQ(aCode.GetFullCode(), 0x7200);
  EXPECT_EQ(aCode.eFunc, 0);
}

TEST_F(KeyInputTest, SignKeysOfTheLayout) {
  input::Script({input::KeyDown(win16::VK_OEM_MINUS), input::KeyDown(win16::VK_OEM_PLUS),
                 input::KeyDown(win16::VK_OEM_PERIOD), input::KeyDown(win16::VK_OEM_COMMA),
                 input::KeyDown(win16::VK_OEM_2), input::KeyDown(win16::VK_OEM_3)});
  Take();
  // The US layout's plus, less and greater need Shift: their keys give the unshifted signs.
  const std::vector<uint16_t> aExpected = {KEY_SUBTRACT, KEY_EQUAL,  KEY_POINT,
                                           KEY_COMMA,    KEY_DIVIDE, 0};
  EXPECT_EQ(aKeys, aExpected);
}

TEST_F(KeyInputTest, ButtonsAndMovesFromTheMessageFlagsAndTheKeyState) {
  input::Script({input::KeyDown(win16::VK_CONTROL), input::Down(10, 10), input::Up(10, 10),
                 input::KeyUp(win16::VK_CONTROL), input::Down(20, 20, Button::Right),
                 input::Down(20, 20), input::Up(20, 20), input::Up(20, 20, Button::Right),
                 input::KeyDown(win16::VK_SHIFT), input::MouseMove(30, 30),
                 input::KeyUp(win16::VK_SHIFT), input::Down(30, 30), input::MouseMove(40, 40),
                 input::Up(40, 40)});
  Take();
  const std::vector<std::pair<uint16_t, uint16_t>> aExpectedButtons = {
      {0x2001, 0x06},  // Ctrl+click: select and multi-select
      {0x0004, 0x00},  // right click
      {0x0001, 0x00},  // left click with the right button held
      {0x0001, 0x03},
  };
  EXPECT_EQ(aButtons, aExpectedButtons);
  ASSERT_GE(aMoves.size(), 2u);
  EXPECT_EQ(aMoves[aMoves.size() - 2], std::make_pair(uint16_t{0x1000}, uint16_t{0}));
  EXPECT_EQ(aMoves.back(), std::make_pair(uint16_t{0x0001}, uint16_t{MOUSE_DRAGMOVE}));
}

}  // namespace
