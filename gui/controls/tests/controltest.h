// What the control tests share: a shown top-level window to hold the controls, the message
// pump, and reading a control's style and its picture.
#pragma once

#include <cstdint>
#include <string>

#include "app/window.h"
#include "pixelmask.h"
#include "win16.h"

namespace controltest {

struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, WB_MOVEABLE) {
    SetPositionAndSize(Point(10, 10), Size(300, 200));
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

inline uint32_t Style(const Window& r) {
  return static_cast<uint32_t>(win16::GetWindowLong(r.GetWindowHandle(), win16::GWL_STYLE));
}

// The control as painted afresh, one character a pixel.
inline std::string Picture(Window& rControl, PixelChar pCharOf) {
  rControl.Invalidate();
  rControl.Update();
  const uint16_t hWnd = rControl.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  const Size aSize = rControl.GetOutputSizePixel();
  std::string a = JoinRows(PixelMask(hDC, aSize.Width(), aSize.Height(), pCharOf));
  win16::ReleaseDC(hWnd, hDC);
  return a;
}

// A left click in the middle of a control, as the user makes it, fed through the script.
inline void ClickOn(const Window& rControl) {
  win16::POINT aAt{static_cast<win16::INT>(rControl.GetSize().Width() / 2),
                   static_cast<win16::INT>(rControl.GetSize().Height() / 2)};
  win16::ClientToScreen(rControl.GetWindowHandle(), &aAt);
  win16::input::Script({win16::input::Down(aAt.x, aAt.y), win16::input::Up(aAt.x, aAt.y)});
  while (win16::input::FeedNext()) Pump();
  Pump();
}

}  // namespace controltest
