// The system commands of DefWindowProc and what leads to them: clicks on the frame, the caption
// and the scroll bars, Alt and F10, Alt with a key; the loops that move and size a window by
// the mouse or by the keys; FlashWindow, ArrangeIconicWindows and the WM_SIZE that tells the
// popups of another window's maximizing.
#include <algorithm>
#include <string>

#include "user/menustate.h"
#include "user/modalloop.h"
#include "user/scrollbar.h"

namespace win16 {

using namespace user;

namespace {

constexpr INT kKeyStep = 8;  // pixels an arrow key moves the frame

// Alt or F10 pressed and released with no other key between starts the menu.
BYTE& ArmedKey() {
  // Without a menu state the reference still has to bind to something, so callers can read and
  // assign ArmedKey() without a test.
  static BYTE none = 0;
  MenuState* ms = Menus();
  return ms != nullptr ? ms->armedKey : none;
}

// The edges a size command moves: the hit code less HTLEFT, plus one, as SC_SIZE carries it.
constexpr UINT kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;
// The codes follow the order of HTLEFT to HTBOTTOMRIGHT: HTBOTTOMRIGHT (17) gives 17 - 10 + 1 = 8,
// the bottom and right edges. Code 0, a size begun from the keyboard, has no edge yet;
// MoveSizeLoop takes one from the first arrow key.
UINT EdgesOf(UINT code) {
  switch (code) {
    case 1: return kLeft;
    case 2: return kRight;
    case 3: return kTop;
    case 4: return kTop | kLeft;
    case 5: return kTop | kRight;
    case 6: return kBottom;
    case 7: return kBottom | kLeft;
    case 8: return kBottom | kRight;
    default: return 0;
  }
}

// The outline that shows where the window will go, inverted on the screen.
class TrackFrame {
 public:
  TrackFrame(HWND hwnd, INT thickness) : hwnd_(hwnd), thickness_(thickness) {}
  // Inverting the same pixels twice restores them, so the old outline comes off before at_ is
  // overwritten; in the other order it would stay on the screen.
  void Show(const RECT& screen) {
    if (shown_) Invert(at_);
    at_ = screen;
    Invert(at_);
    shown_ = true;
  }
  // Harmless when nothing is shown: without the test the inversion would draw an outline instead
  // of removing one.
  void Hide() {
    if (shown_) Invert(at_);
    shown_ = false;
  }

 private:
  // Drawing and erasing are the same operation, so both must use the same thickness and clipping.
  // The window is looked up by handle on each call because it can be destroyed while the loop
  // runs.
  void Invert(const RECT& r) {
    HDC hdc = GetDC(0);
    // A child is tracked inside its parent's client area.
    Wnd* w = FindWnd(hwnd_);
    if (w != nullptr && (w->style & WS_CHILD) != 0)
      if (Wnd* parent = FindWnd(w->parent)) {
        RECT clip = ScreenClientRect(*parent);
        IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
      }
    INT t = thickness_;
    INT cx = static_cast<INT>(r.right - r.left), cy = static_cast<INT>(r.bottom - r.top);
    PatBlt(hdc, r.left, r.top, cx, t, DSTINVERT);
    PatBlt(hdc, r.left, static_cast<INT>(r.bottom - t), cx, t, DSTINVERT);
    // The side strips leave out the corners, which the top and bottom strips have already
    // inverted; a second inversion would blank them. With a height of 60 and t = 4 the sides start
    // 4 below the top and are 52 high.
    PatBlt(hdc, r.left, static_cast<INT>(r.top + t), t, static_cast<INT>(cy - 2 * t), DSTINVERT);
    PatBlt(hdc, static_cast<INT>(r.right - t), static_cast<INT>(r.top + t), t,
           static_cast<INT>(cy - 2 * t), DSTINVERT);
    ReleaseDC(0, hdc);
  }
  HWND hwnd_;
  INT thickness_;
  bool shown_ = false;
  // In screen coordinates; meaningful only while shown_ is true.
  RECT at_;
};

// Runs SC_MOVE and SC_SIZE. The window itself stays where it is while the loop runs: place() works
// out a proposed rectangle in cur and only the outline follows it. One SetWindowPos at the end
// applies the result, unless the user cancelled, nothing changed or a hook refused.
void MoveSizeLoop(HWND hwnd, WPARAM cmd, LPARAM lParam) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return;
  bool move = (cmd & 0xFFF0) == SC_MOVE;
  bool iconic = (w->style & WS_MINIMIZE) != 0;
  // A maximized window stays put; only windows with a sizing frame are sized.
  if ((w->style & WS_MAXIMIZE) != 0) return;
  if (!move && (iconic || (w->style & WS_THICKFRAME) == 0)) return;
  // The low four bits tell how the command began: a press on the caption sends SC_MOVE |
  // HTCAPTION, which leaves 2, and a press on a border leaves an edge code of 1 to 8. Zero means
  // no mouse button is being held.
  bool keyboard = (cmd & 0x000F) == 0;
  UINT edges = move ? 0 : EdgesOf(static_cast<UINT>(cmd & 0x000F));
  // A child comes to the top, and an MDI child is activated, before it moves.
  if ((w->style & WS_CHILD) != 0) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // SetWindowPos and the WM_GETMINMAXINFO below run window procedures that may destroy the
    // window, so w is looked up again after each.
    if ((w = FindWnd(hwnd)) == nullptr) return;
  }
  MINMAXINFO limits;
  MinMaxInfo(*w, &limits);
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  if ((w = FindWnd(hwnd)) == nullptr) return;
  // orig and cur stay in the coordinates of rcWindow, which SetWindowPos is given at the end;
  // offset turns them into screen coordinates for the outline. A child with rcWindow.left 30 that
  // stands at 130 on the screen has an offset of 100.
  RECT orig = w->rcWindow;
  RECT screenOrig = ScreenWindowRect(*w);
  POINT offset{static_cast<INT>(screenOrig.left - orig.left),
               static_cast<INT>(screenOrig.top - orig.top)};
  POINT start = PointOf(lParam);
  if (keyboard) {
    // The pointer goes to the middle of the caption (of the window, to size it).
    start = POINT{static_cast<INT>((screenOrig.left + screenOrig.right) / 2),
                  move ? static_cast<INT>(screenOrig.top + GetSystemMetrics(SM_CYCAPTION) / 2)
                       : static_cast<INT>((screenOrig.top + screenOrig.bottom) / 2)};
    SetCursorPos(start.x, start.y);
  }
  RECT cur = orig;
  INT thickness = (w->style & WS_THICKFRAME) != 0 ? GetSystemMetrics(SM_CXFRAME) : 1;
  TrackFrame frame(hwnd, thickness);
  auto place = [&](POINT p) {
    INT dx = static_cast<INT>(p.x - start.x), dy = static_cast<INT>(p.y - start.y);
    // Each call starts again from orig and the whole distance from start, so limiting one step
    // leaves no error in the next.
    cur = orig;
    if (move) {
      cur = RectOffset(orig, dx, dy);
    } else {
      if (edges & kLeft) cur.left = static_cast<INT>(orig.left + dx);
      if (edges & kRight) cur.right = static_cast<INT>(orig.right + dx);
      if (edges & kTop) cur.top = static_cast<INT>(orig.top + dy);
      if (edges & kBottom) cur.bottom = static_cast<INT>(orig.bottom + dy);
      // The moving edge stops at the smallest and largest sizes the window allows.
      auto limit = [](INT& moving, INT fixed, bool before, INT lo, INT hi) {
        INT size = before ? static_cast<INT>(fixed - moving) : static_cast<INT>(moving - fixed);
        // A program may return a maximum below its minimum, for which std::clamp is undefined;
        // max(lo, hi) lets the minimum win. With the left edge at 50, a minimum of 100 and the
        // right edge dragged to 120, the size of 70 becomes 100 and the edge stops at 150.
        size = std::clamp<INT>(size, lo, std::max(lo, hi));
        moving = before ? static_cast<INT>(fixed - size) : static_cast<INT>(fixed + size);
      };
      if (edges & (kLeft | kRight))
        limit((edges & kLeft) ? cur.left : cur.right, (edges & kLeft) ? cur.right : cur.left,
              (edges & kLeft) != 0, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
      if (edges & (kTop | kBottom))
        limit((edges & kTop) ? cur.top : cur.bottom, (edges & kTop) ? cur.bottom : cur.top,
              (edges & kTop) != 0, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    }
    frame.Show(RectOffset(cur, offset.x, offset.y));
  };
  // With the capture, mouse messages keep coming to this window when the pointer leaves it. The
  // former holder gets the capture back after the loop, if it still exists.
  HWND oldCapture = SetCapture(hwnd);
  frame.Show(screenOrig);
  // ended stops the loop and apply says whether cur is to be used: Enter and the mouse button set
  // both, Escape only ended. moved and clicked serve the icon test after the loop.
  bool apply = false, ended = false, moved = false, clicked = false;
  POINT pointer = start;
  ModalLoop loop;
  loop.filterCode = move ? MSGF_MOVE : MSGF_SIZE;
  loop.done = [&] { return ended || !IsWindow(hwnd); };
  loop.handle = [&](MSG& m) {
    switch (m.message) {
      case WM_MOUSEMOVE:
        pointer = m.pt;
        place(pointer);
        moved = moved || pointer.x != start.x || pointer.y != start.y;
        return true;
      case WM_LBUTTONUP:
      case WM_LBUTTONDOWN:
        // A mouse drag ends when the button goes up; a keyboard one with a click.
        if (m.message == WM_LBUTTONUP || keyboard) {
          // The release point counts even if no mouse move reported it before.
          place(m.pt);
          apply = ended = true;
          clicked = !keyboard;
        }
        return true;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        INT dx = 0, dy = 0;
        switch (m.wParam) {
          case VK_RETURN: apply = ended = true; return true;
          case VK_ESCAPE: ended = true; return true;
          case VK_LEFT: dx = static_cast<INT>(-kKeyStep); break;
          case VK_RIGHT: dx = kKeyStep; break;
          case VK_UP: dy = static_cast<INT>(-kKeyStep); break;
          case VK_DOWN: dy = kKeyStep; break;
          default: return true;
        }
        // Until an edge is chosen, edges is 0 and place() leaves the size as it was.
        if (!move && edges == 0) {
          // The first arrow of a keyboard size picks the edge, and the pointer goes there.
          edges = dx < 0 ? kLeft : dx > 0 ? kRight : dy < 0 ? kTop : kBottom;
          RECT s = RectOffset(orig, offset.x, offset.y);
          // right and bottom lie just outside the window, hence the - 1. start moves along with
          // the pointer, so the distance begins at zero: with right = 300 the pointer goes to 299,
          // and the next right arrow, at 307, makes the edge 308.
          start = POINT{(edges & kLeft)    ? s.left
                        : (edges & kRight) ? static_cast<INT>(s.right - 1)
                                           : pointer.x,
                        (edges & kTop)      ? s.top
                        : (edges & kBottom) ? static_cast<INT>(s.bottom - 1)
                                            : pointer.y};
          pointer = start;
          SetCursorPos(pointer.x, pointer.y);
          return true;
        }
        // The key moves only the pointer; cur and the outline change when a WM_MOUSEMOVE with the
        // new point comes through this loop.
        pointer = POINT{static_cast<INT>(pointer.x + dx), static_cast<INT>(pointer.y + dy)};
        SetCursorPos(pointer.x, pointer.y);
        moved = true;
        return true;
      }
      default:
        // The remaining mouse and key messages are swallowed, so that the program does not act on
        // them during the drag; other messages are reported as not handled.
        return (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
               (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST);
    }
  };
  RunModalLoop(loop);
  // The outline has to go before the window moves and repaints, or the second inversion would fall
  // on changed pixels and leave marks. This also applies if the window was destroyed, so it comes
  // before the IsWindow test.
  frame.Hide();
  ReleaseCapture();
  if (oldCapture != 0 && IsWindow(oldCapture)) SetCapture(oldCapture);
  if (!IsWindow(hwnd)) return;
  // A click on an icon that did not move it opens its system menu.
  if (iconic && clicked && !moved) {
    TrackMenuBar(hwnd, MenuStart::SystemPopup, POINT{}, 0);
    return;
  }
  if (!apply || (cur.left == orig.left && cur.top == orig.top && cur.right == orig.right &&
                 cur.bottom == orig.bottom))
    return;
  // A hook gets the address of cur, so what it writes there is what SetWindowPos uses; a nonzero
  // answer cancels the change.
  if (CallHooks(WH_CBT, HCBT_MOVESIZE, hwnd, reinterpret_cast<LPARAM>(&cur)) != 0) return;
  SetWindowPos(hwnd, 0, cur.left, cur.top, static_cast<INT>(cur.right - cur.left),
               static_cast<INT>(cur.bottom - cur.top),
               SWP_NOZORDER | SWP_NOACTIVATE | (move ? SWP_NOSIZE : 0u));
}

// The next (or, backwards, the last) window that can be activated after this one.
void NextWindow(HWND hwnd, bool backwards) {
  UserState* s = State();
  Wnd* desk = s != nullptr ? FindWnd(*s, s->desktop) : nullptr;
  if (desk == nullptr) return;
  // A copy, because restacking and activating windows can change the desktop's own list.
  std::vector<HWND> list = desk->children;
  if (backwards) std::reverse(list.begin(), list.end());
  for (HWND h : list) {
    Wnd* o = FindWnd(*s, h);
    if (h == hwnd || o == nullptr || o->owner != 0 || (o->style & WS_VISIBLE) == 0 ||
        (o->style & WS_DISABLED) != 0)
      continue;
    if (!backwards)
      SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetActiveWindow(h);
    return;
  }
}

// A null file means WIN.INI. Text longer than the buffer is cut.
std::string ProfileText(LPCSTR section, LPCSTR key, LPCSTR def, LPCSTR file) {
  char buffer[260] = {};
  if (file != nullptr)
    GetPrivateProfileString(section, key, def, buffer, static_cast<INT>(sizeof buffer), file);
  else
    GetProfileString(section, key, def, buffer, static_cast<INT>(sizeof buffer));
  return buffer;
}

// Carries out a command once the window procedure has let it through to DefWindowProc. A WH_CBT
// hook can stop it first with a nonzero answer.
LRESULT SysCommand(HWND hwnd, WPARAM cmd, LPARAM lParam) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return 0;
  if (CallHooks(WH_CBT, HCBT_SYSCOMMAND, cmd, lParam) != 0) return 0;
  bool child = (w->style & WS_CHILD) != 0;
  // The low four bits hold a hit or edge code and must be masked off before comparing.
  switch (cmd & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_MOVE:
    case SC_SIZE: MoveSizeLoop(hwnd, cmd, lParam); break;
    case SC_MOUSEMENU: TrackMenuBar(hwnd, MenuStart::Mouse, PointOf(lParam), 0); break;
    case SC_KEYMENU:
      // The keys of a child window open the menus of the window it lies in.
      if (child)
        SendMessage(w->parent, WM_SYSCOMMAND, cmd, lParam);
      else
        TrackMenuBar(hwnd, MenuStart::Char, POINT{},
                     static_cast<BYTE>(LOWORD(static_cast<DWORD>(lParam))));
      break;
    case SC_VSCROLL:
    case SC_HSCROLL:
      // The parameter is a bool: SB_VERT is 1 and SB_HORZ is 0, so they convert to vertical and
      // horizontal.
      TrackWindowScrollBar(hwnd, (cmd & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, PointOf(lParam));
      break;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
      if (!child) NextWindow(hwnd, (cmd & 0xFFF0) == SC_PREVWINDOW);
      break;
    case SC_TASKLIST: {
      std::string taskman = ProfileText("boot", "taskman.exe", "taskman.exe", "system.ini");
      WinExec(taskman.c_str(), SW_SHOWNORMAL);
      break;
    }
    case SC_SCREENSAVE: {
      std::string saver = ProfileText("boot", "SCRNSAVE.EXE", "", "system.ini");
      // The saver is named in SYSTEM.INI but switched on in WIN.INI; both are needed, and a
      // missing switch counts as off.
      if (!saver.empty() && GetProfileInt("windows", "ScreenSaveActive", 0) != 0)
        WinExec((saver + " /s").c_str(), SW_SHOWNORMAL);
      break;
    }
    default: break;
  }
  return 0;
}

}  // namespace

namespace user {

// Turns frame clicks and system keys into WM_SYSCOMMAND. They are sent to the window rather than
// passed straight to SysCommand, so that the program can act on or refuse a command before it
// comes back here. When *handled is false the returned 0 means nothing.
LRESULT DefSystemMessage(Wnd& w, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  HWND hwnd = w.hwnd;
  switch (msg) {
    case WM_SYSCOMMAND: return SysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: {
      LRESULT hit = static_cast<INT>(wParam);
      WPARAM code = 0;
      if (hit == HTCAPTION)
        code = SC_MOVE | HTCAPTION;
      else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        code = static_cast<WPARAM>(SC_SIZE + (hit - HTLEFT + 1));
      else if (hit == HTMENU || hit == HTSYSMENU)
        code = static_cast<WPARAM>(SC_MOUSEMENU | hit);
      else if (hit == HTVSCROLL)
        code = SC_VSCROLL | HTVSCROLL;
      else if (hit == HTHSCROLL)
        code = SC_HSCROLL | HTHSCROLL;
      // Hits without a command on the press, such as the minimize and maximize buttons, leave code
      // at 0; those two act on WM_NCLBUTTONUP.
      if (code != 0) SendMessage(hwnd, WM_SYSCOMMAND, code, lParam);
      return 0;
    }
    case WM_NCLBUTTONUP:
      if (wParam == HTMINBUTTON) return SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      if (wParam == HTMAXBUTTON)
        return SendMessage(hwnd, WM_SYSCOMMAND,
                           (w.style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A quick second press on a scroll bar is a press all the same.
      if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        return DefSystemMessage(w, WM_NCLBUTTONDOWN, wParam, lParam, handled);
      if (wParam == HTSYSMENU) return SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      // Tested before the maximize box, so that a double click on an icon restores it even if the
      // window has that box.
      if (wParam == HTCAPTION && (w.style & WS_MINIMIZE) != 0)
        return SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
      if (wParam == HTCAPTION && (w.style & WS_MAXIMIZEBOX) != 0)
        return SendMessage(hwnd, WM_SYSCOMMAND,
                           (w.style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_KEYDOWN: ArmedKey() = 0; return 0;
    case WM_SYSKEYDOWN: {
      // Bit 30 is set when the key was already down. A repeating Alt or F10 neither arms nor
      // disarms, so holding Alt after Alt+X does not arm the menu again; any other key disarms it.
      bool repeat = (static_cast<DWORD>(lParam) & (1u << 30)) != 0;
      if ((wParam == VK_MENU || wParam == VK_F10) && !repeat)
        ArmedKey() = static_cast<BYTE>(wParam);
      else if (!repeat || (wParam != VK_MENU && wParam != VK_F10))
        ArmedKey() = 0;
      // Alt+F4 closes the window.
      if (wParam == VK_F4 && (HIWORD(static_cast<DWORD>(lParam)) & 0x2000) != 0) {
        // The key arrives at the window with the focus, often a child, but it is the top-level
        // window that closes.
        HWND top = TopLevelOf(hwnd);
        if (top != 0) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    }
    case WM_SYSKEYUP:
      if ((wParam == VK_MENU || wParam == VK_F10) && ArmedKey() == wParam) {
        // Cleared first, because the command can run the whole menu loop before SendMessage
        // returns.
        ArmedKey() = 0;
        SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      if (wParam == VK_RETURN && (w.style & WS_MINIMIZE) != 0)
        return SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      // Alt with a key: the menu of that mnemonic (Alt+Space the system menu).
      if ((static_cast<DWORD>(lParam) & (1u << 29)) != 0 && wParam != VK_TAB && wParam != VK_ESCAPE)
        return SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    default: *handled = false; return 0;
  }
}

// Each popup gets its own client size with the message, since its size has not changed. The list
// is copied and each handle looked up again, as a WM_SIZE handler may create or destroy windows.
void NotifyPopupsOfZoom(HWND hwnd, bool maximized) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr || !IsTopLevel(*w)) return;
  std::vector<HWND> tops = FindWnd(*s, s->desktop)->children;
  for (HWND h : tops) {
    Wnd* o = FindWnd(*s, h);
    if (h == hwnd || o == nullptr || (o->style & WS_POPUP) == 0) continue;
    SendMessage(h, WM_SIZE, maximized ? SIZE_MAXHIDE : SIZE_MAXSHOW,
                MAKELPARAM(static_cast<WORD>(o->rcClient.right - o->rcClient.left),
                           static_cast<WORD>(o->rcClient.bottom - o->rcClient.top)));
  }
}

}  // namespace user

// Returns how the caption looked before the call. On an inactive window the first call with invert
// draws it active and returns FALSE, the second draws it inactive and returns TRUE. Without invert
// the caption goes back to matching the window that is really active.
BOOL FlashWindow(HWND hwnd, BOOL invert) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr) return FALSE;
  bool shown = w->frameActive;
  bool next = invert ? !shown : s->active == hwnd;
  if (next != shown) SendMessage(hwnd, WM_NCACTIVATE, next ? TRUE : FALSE, 0);
  return shown ? TRUE : FALSE;
}

// A zero handle means the desktop. Returns the height of one icon row, or 0 when there are no
// icons to arrange.
UINT ArrangeIconicWindows(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return 0;
  Wnd* parent = FindWnd(*s, hwnd != 0 ? hwnd : s->desktop);
  if (parent == nullptr) return 0;
  std::vector<HWND> icons;
  for (HWND h : parent->children)
    if (Wnd* c = FindWnd(*s, h); c != nullptr && (c->style & WS_MINIMIZE) != 0 &&
                                 (c->style & WS_VISIBLE) != 0 && c->owner == 0)
      icons.push_back(h);
  if (icons.empty()) return 0;
  // Rows from the bottom up, each from the left; icons keep the order in which they stand.
  std::stable_sort(icons.begin(), icons.end(), [&](HWND a, HWND b) {
    const RECT& ra = FindWnd(*s, a)->rcWindow;
    const RECT& rb = FindWnd(*s, b)->rcWindow;
    return ra.top != rb.top ? ra.top > rb.top : ra.left < rb.left;
  });
  INT width = static_cast<INT>(parent->rcClient.right - parent->rcClient.left);
  INT height = static_cast<INT>(parent->rcClient.bottom - parent->rcClient.top);
  INT spaceX = GetSystemMetrics(SM_CXICONSPACING), spaceY = GetSystemMetrics(SM_CYICONSPACING);
  INT cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
  // At least one column, or a parent narrower than one cell would make the divisions below divide
  // by zero.
  INT perRow = std::max<INT>(1, static_cast<INT>(width / spaceX));
  INT margin = static_cast<INT>((spaceX - cx) / 2);
  for (size_t i = 0; i < icons.size(); ++i) {
    INT col = static_cast<INT>(static_cast<INT>(i) % perRow);
    INT row = static_cast<INT>(static_cast<INT>(i) / perRow);
    // With the default 64-pixel cells and 32-pixel icons the margin is 16. In a client area of 640
    // by 400 a row holds 10, so the icon with index 11 gets column 1 of row 1: x = 64 + 16 = 80, y
    // = 400 - 32 - 16 - 64 = 288.
    SetWindowPos(icons[i], 0, static_cast<INT>(col * spaceX + margin),
                 static_cast<INT>(height - cy - margin - row * spaceY), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return static_cast<UINT>(spaceY);
}

}  // namespace win16
