// What the tests of the window half share: a shown top-level window to hold the controls, the
// message pump, the user's input fed through the machine's script, and the pictures of a
// window read as text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/window.h"
#include "kutils/rectangle.h"
#include "pixelmask.h"
#include "win16.h"

namespace controlstest {

struct Root : Window {
  explicit Root(const Size& rSize = Size(400, 300)) : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), rSize);
    Show();
  }
};

inline void Pump() {
  win16::MSG aMsg;
  while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
    win16::TranslateMessage(&aMsg);
    win16::DispatchMessage(&aMsg);
  }
}

// Feeds the steps through the machine's input script, the messages pumped after each.
inline void Feed(std::initializer_list<win16::input::Step> aSteps) {
  win16::input::Script(aSteps);
  while (win16::input::FeedNext()) Pump();
  Pump();
}

// A point of a window's output on the screen, where the script points the mouse.
inline win16::POINT At(const Window& rWindow, int32_t x, int32_t y) {
  win16::POINT a{static_cast<win16::INT>(x), static_cast<win16::INT>(y)};
  win16::ClientToScreen(rWindow.GetWindowHandle(), &a);
  return a;
}

// A click of the left button, with the keys held that the virtual keys name (0 for none).
inline void Click(const Window& rWindow, int32_t x, int32_t y, uint8_t nKey = 0) {
  const win16::POINT a = At(rWindow, x, y);
  if (nKey) Feed({win16::input::KeyDown(nKey)});
  Feed({win16::input::Down(a.x, a.y), win16::input::Up(a.x, a.y)});
  if (nKey) Feed({win16::input::KeyUp(nKey)});
  // The next press is no double click.
  Feed({win16::input::Wait(1000)});
}

inline void Key(uint8_t nKey, uint8_t nModifier = 0) {
  if (nModifier) Feed({win16::input::KeyDown(nModifier)});
  Feed({win16::input::KeyDown(nKey), win16::input::KeyUp(nKey)});
  if (nModifier) Feed({win16::input::KeyUp(nModifier)});
}

// The colours the controls paint with: black '#', the window ' ', the button face '.', its
// highlight 'W' and shadow 's', the selection 'H' and its text 'h', grey 'g', light grey 'l',
// and '?' for any other.
inline char LookChar(win16::COLORREF n) {
  if (n == 0) return '#';
  if (n == win16::GetSysColor(win16::COLOR_WINDOW)) return ' ';
  if (n == win16::GetSysColor(win16::COLOR_BTNFACE)) return '.';
  if (n == win16::GetSysColor(win16::COLOR_BTNHIGHLIGHT)) return 'W';
  if (n == win16::GetSysColor(win16::COLOR_BTNSHADOW)) return 's';
  if (n == win16::GetSysColor(win16::COLOR_HIGHLIGHT)) return 'H';
  if (n == win16::GetSysColor(win16::COLOR_HIGHLIGHTTEXT)) return 'h';
  if (n == 0x808080) return 'g';
  if (n == 0xC0C0C0) return 'l';
  return '?';
}

// A rectangle of a window's output as it shows on the screen, one character a pixel.
inline std::string Picture(const Window& rWindow, const Rectangle& rRect,
                           PixelChar pCharOf = LookChar) {
  const uint16_t hWnd = rWindow.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  std::string a;
  for (int32_t y = rRect.Top(); y <= rRect.Bottom(); ++y) {
    for (int32_t x = rRect.Left(); x <= rRect.Right(); ++x)
      a += pCharOf(win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    a += '\n';
  }
  win16::ReleaseDC(hWnd, hDC);
  return a;
}

}  // namespace controlstest
