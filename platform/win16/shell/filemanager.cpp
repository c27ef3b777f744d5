// The file manager's side of a file drop, for tests: its drag loop, in a task of its own that
// holds the mouse, asking the windows under the pointer with the drag messages and handing
// the files to the one that takes them.
#include "user/modalloop.h"
#include "win16.h"

namespace win16 {

namespace {

constexpr char kClass[] = "KnFileManagerDrag";

LRESULT DragWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct FileManagerState : MachineState {
  explicit FileManagerState(Machine&) {}
  HTASK task = 0;
  HWND window = 0;
};

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT ScreenClient(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  POINT o{0, 0};
  ClientToScreen(hwnd, &o);
  return RECT{static_cast<INT>(r.left + o.x), static_cast<INT>(r.top + o.y),
              static_cast<INT>(r.right + o.x), static_cast<INT>(r.bottom + o.y)};
}

class Drag {
 public:
  Drag(HWND source, const std::vector<std::string>& files) : source_(source), files_(files) {}

  void MoveTo(POINT pt) {
    // Only a move counts: a window that sets the pointer to where it is must not start the
    // questions again.
    if (moved_ && pt.x == pt_.x && pt.y == pt_.y) return;
    moved_ = true;
    pt_ = pt;
    HWND found = Query();
    if (found != target_) {
      if (target_ != 0 && IsWindow(target_)) Send(target_, WM_DRAGSELECT, FALSE);
      target_ = found;
      if (target_ != 0) Send(target_, WM_DRAGSELECT, TRUE);
    }
    if (target_ != 0) Send(target_, WM_DRAGMOVE, 0);
  }

  // The window that took the files, or 0.
  HWND Drop() {
    if (target_ == 0 || !IsWindow(target_)) return 0;
    LRESULT answer = Send(target_, WM_DROPOBJECT, source_);
    if (static_cast<DWORD>(answer) != DRAG_FILE || !IsWindow(target_)) return 0;
    HDROP block = shell::MakeDropBlock(files_, info_.pt, nonClient_);
    if (block == 0) return 0;
    if (!PostMessage(target_, WM_DROPFILES, block, 0)) {
      GlobalFree(block);
      return 0;
    }
    return target_;
  }

  void Cancel() {
    if (target_ != 0 && IsWindow(target_)) Send(target_, WM_DRAGSELECT, FALSE);
    target_ = 0;
  }

 private:
  // The window under the pointer that takes the drop: asked from the innermost child out,
  // the first one that answers TRUE.
  HWND Query() {
    HWND hwnd = WindowFromPoint(pt_);
    while (hwnd != 0 && hwnd != GetDesktopWindow() && hwnd != source_) {
      if (Send(hwnd, WM_QUERYDROPOBJECT, Inside(ScreenClient(hwnd), pt_) ? FALSE : TRUE) != 0)
        return hwnd;
      if (!IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0) break;
      hwnd = GetParent(hwnd);
    }
    return 0;
  }

  LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam) {
    POINT client = pt_;
    ScreenToClient(hwnd, &client);
    nonClient_ = !Inside(ScreenClient(hwnd), pt_);
    info_ = DRAGINFO();
    info_.hWnd = source_;
    info_.hScope = hwnd;
    info_.pt = client;
    return SendMessage(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&info_));
  }

  HWND source_;
  const std::vector<std::string>& files_;
  HWND target_ = 0;
  POINT pt_;
  bool moved_ = false;
  bool nonClient_ = false;
  DRAGINFO info_;
};

HWND DragWindow(Machine& m, FileManagerState& fm) {
  if (fm.task == 0 || m.FindTask(fm.task) == nullptr) {
    fm.task = m.StartTask("WINFILE");
    fm.window = 0;
  }
  m.SwitchTask(fm.task);
  if (IsWindow(fm.window)) return fm.window;
  HINSTANCE instance = m.FindTask(fm.task)->hInstance;
  WNDCLASS wc;
  wc.lpfnWndProc = DragWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClass;
  RegisterClass(&wc);
  fm.window = CreateWindow(kClass, "File Manager", WS_POPUP, 0, 0, 0, 0, 0, 0, instance, nullptr);
  return fm.window;
}

}  // namespace

namespace shell {

HWND FileManagerDrag(const std::vector<std::string>& files) {
  Machine* m = Machine::Current();
  if (m == nullptr) return 0;
  HTASK caller = m->CurrentTask();
  FileManagerState& fm = m->State<FileManagerState>();
  HWND source = DragWindow(*m, fm);
  HWND dropped = 0;
  if (source != 0) {
    SetCapture(source);
    Drag drag(source, files);
    POINT pt;
    GetCursorPos(&pt);
    drag.MoveTo(pt);
    bool up = false;
    user::ModalLoop loop;
    loop.filterCode = MSGF_USER;
    loop.done = [&up] { return up; };
    loop.handle = [&](MSG& msg) {
      if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return false;
      drag.MoveTo(msg.pt);
      up = msg.message == WM_LBUTTONUP;
      return true;
    };
    user::ModalResult result = user::RunModalLoop(loop);
    ReleaseCapture();
    if (result == user::ModalResult::Done)
      dropped = drag.Drop();
    else
      drag.Cancel();
  }
  m->SwitchTask(caller);
  return dropped;
}

}  // namespace shell

}  // namespace win16
