// The title under an icon, in the look of Windows 3.1: the window's text in the system font,
// centred under the icon and broken into lines no wider than the icon spacing; on the caption's
// colours while the icon is the active window (or the active MDI child), else on what its
// parent shows. A click on it activates the icon; a double click restores it.
#include "user/userstate.h"

namespace win16::user {

namespace {

constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
constexpr INT kMargin = 2;  // on each side of the text

Wnd* IconOf(HWND title) {
  Wnd* t = FindWnd(title);
  return t != nullptr && t->isIconTitle ? FindWnd(t->owner) : nullptr;
}

// The title's place in the icon's parent: the text's size, centred under the icon.
RECT TitlePlace(const Wnd& icon) {
  RECT text{0, 0, static_cast<INT>(GetSystemMetrics(SM_CXICONSPACING) - 2 * kMargin), 0};
  HDC hdc = GetDC(0);
  HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  DrawText(hdc, icon.text.c_str(), static_cast<INT>(icon.text.size()), &text,
           kFormat | DT_CALCRECT);
  SelectObject(hdc, old);
  ReleaseDC(0, hdc);
  const INT cx = static_cast<INT>(text.right - text.left + 2 * kMargin);
  const INT middle = static_cast<INT>((icon.rcWindow.left + icon.rcWindow.right) / 2);
  const INT left = static_cast<INT>(middle - cx / 2);
  const INT top = icon.rcWindow.bottom;
  return RECT{left, top, static_cast<INT>(left + cx), static_cast<INT>(top + text.bottom)};
}

HWND MakeTitle(Wnd& icon) {
  const bool child = (icon.style & WS_CHILD) != 0;
  HWND title = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "#32772", nullptr,
                              (child ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                              child ? icon.parent : icon.hwnd, 0, icon.hInstance, nullptr);
  Wnd* t = FindWnd(title);
  if (t == nullptr) return 0;
  t->isIconTitle = true;
  t->owner = icon.hwnd;
  return title;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  Wnd* t = FindWnd(hwnd);
  Wnd* icon = IconOf(hwnd);
  if (hdc != 0 && t != nullptr && icon != nullptr) {
    RECT all{0, 0, static_cast<INT>(t->rcClient.right - t->rcClient.left),
             static_cast<INT>(t->rcClient.bottom - t->rcClient.top)};
    const bool active = icon->frameActive;
    if (active) {
      HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
      FillRect(hdc, &all, brush);
      DeleteObject(brush);
    } else if (Wnd* parent = FindWnd(t->parent)) {
      FillBackground(*parent, hdc, all);
    }
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    RECT text{kMargin, 0, static_cast<INT>(all.right - kMargin), all.bottom};
    DrawText(hdc, icon->text.c_str(), static_cast<INT>(icon->text.size()), &text, kFormat);
    SelectObject(hdc, old);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT IconTitleWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return TRUE;  // painted whole by WM_PAINT
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
      if (Wnd* icon = IconOf(hwnd)) {
        if ((icon->style & WS_CHILD) != 0)
          SetWindowPos(icon->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        else
          SetActiveWindow(icon->hwnd);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Wnd* icon = IconOf(hwnd)) SendMessage(icon->hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void UpdateIconTitle(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || w->isIconTitle) return;
  Wnd* title = FindWnd(w->iconTitle);
  if (title != nullptr && !title->isIconTitle) title = nullptr;
  const bool wanted = (w->style & (WS_MINIMIZE | WS_VISIBLE)) == (WS_MINIMIZE | WS_VISIBLE) &&
                      !w->destroying && !w->text.empty();
  if (!wanted) {
    if (title != nullptr && (title->style & WS_VISIBLE) != 0)
      SetWindowPos(title->hwnd, 0, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (title == nullptr) {
    HWND made = MakeTitle(*w);
    if ((w = FindWnd(hwnd)) == nullptr || made == 0) return;
    w->iconTitle = made;
  }
  const RECT place = TitlePlace(*w);
  const HWND handle = w->iconTitle;
  SetWindowPos(handle, hwnd, place.left, place.top, static_cast<INT>(place.right - place.left),
               static_cast<INT>(place.bottom - place.top), SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(handle, nullptr, TRUE);
}

void RedrawIconTitle(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  Wnd* title = w != nullptr ? FindWnd(w->iconTitle) : nullptr;
  if (title == nullptr || !title->isIconTitle || (title->style & WS_VISIBLE) == 0) return;
  InvalidateRect(title->hwnd, nullptr, TRUE);
  UpdateWindow(title->hwnd);
}

}  // namespace win16::user
