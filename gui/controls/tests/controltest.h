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

// The 3D look's colours: black, the button face, its highlight and its shadow; '?' for others.
inline char FaceChar(win16::COLORREF n) {
  if (n == 0) return '#';
  if (n == win16::GetSysColor(win16::COLOR_BTNFACE)) return '.';
  if (n == win16::GetSysColor(win16::COLOR_BTNHIGHLIGHT)) return 'W';
  if (n == win16::GetSysColor(win16::COLOR_BTNSHADOW)) return 's';
  return '?';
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

// Feeds the steps through the machine's input script, the messages pumped after each.
inline void Feed(std::initializer_list<win16::input::Step> aSteps) {
  win16::input::Script(aSteps);
  while (win16::input::FeedNext()) Pump();
  Pump();
}

// The clock runs on in steps of 10 ms, as a user holding a button lets it: each due timer
// fires in its step (one Windows timer message stands for any number of missed periods).
inline void Hold(uint32_t nMs) {
  for (uint32_t n = 0; n < nMs; n += 10) Feed({win16::input::Wait(10)});
}

// A point of a control's output on the screen, where the script points the mouse.
inline win16::POINT At(const Window& rControl, int32_t x, int32_t y) {
  win16::POINT a{static_cast<win16::INT>(x), static_cast<win16::INT>(y)};
  win16::ClientToScreen(rControl.GetWindowHandle(), &a);
  return a;
}

// A handler that deletes the window it is called from, on its n-th call; Call<A> serves as
// the link of any handler kind.
struct SelfDeleter {
  template <class A>
  int32_t Call(A*) {
    if (++nCalls < nDeleteAt) return 0;
    delete pWindow;
    pWindow = nullptr;
    return 0;
  }
  Window* pWindow = nullptr;
  int nCalls = 0;
  int nDeleteAt = 1;
};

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
