// DoDragDrop: OLE's drag loop. A hidden window of OLE holds the mouse while the loop takes its
// input from the script through the platform's modal loop. At the start, at each move of the
// pointer and at each key, the source is asked whether to go on (QueryContinueDrag); while it
// goes on, the registered target under the pointer (the window there or the nearest parent
// that has one) is entered, moved over and left, and the source is given the effect the
// target chose (GiveFeedback). When the source ends the drag with DRAGDROP_S_DROP, a target
// whose last effect was not DROPEFFECT_NONE gets the drop; otherwise it is left. A target of
// another task is called in its task, and sees the data object through a proxy that calls
// back in the source's task.
#include "modules/ole2/olestate.h"
#include "user/modalloop.h"

namespace win16::ole {

namespace {

constexpr char kTrackerClass[] = "OleDragTracker";

LRESULT TrackerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeTracker() {
  HINSTANCE ole2 = GetModuleHandle("OLE2");
  WNDCLASS wc;
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = TrackerProc;
  wc.hInstance = ole2;
  wc.lpszClassName = kTrackerClass;
  RegisterClass(&wc);  // once per machine; later calls find it taken
  return CreateWindow(kTrackerClass, nullptr, WS_POPUP, 0, 0, 0, 0, 0, 0, ole2, nullptr);
}

DWORD KeyState() {
  DWORD keys = 0;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  if (GetKeyState(VK_MENU) < 0) keys |= MK_ALT;
  return keys;
}

ole2::DragCursor CursorFor(DWORD effect) {
  if (effect & DROPEFFECT_MOVE) return ole2::DragCursor::Move;
  if (effect & DROPEFFECT_COPY) return ole2::DragCursor::Copy;
  if (effect & DROPEFFECT_LINK) return ole2::DragCursor::Link;
  return ole2::DragCursor::NoDrop;
}

bool IsKey(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }
bool IsMouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

class DragLoop {
 public:
  DragLoop(OleState& state, IDataObject* data, IDropSource* source, DWORD okEffects)
      : state_(state),
        data_(data),
        source_(source),
        ok_(okEffects),
        sourceTask_(state.machine.CurrentTask()) {}
  ~DragLoop() {
    if (proxy_ != nullptr) proxy_->Release();
  }
  DragLoop(const DragLoop&) = delete;
  DragLoop& operator=(const DragLoop&) = delete;

  bool Finished() const { return finished_; }
  HRESULT Result() const { return result_; }
  DWORD Effect() const { return effect_; }

  // One look at the pointer and the keys.
  void Step(POINT pt, DWORD keys, bool escape) {
    if (finished_) return;
    // A pointer that did not move, with the same keys, tells nothing new.
    if (stepped_ && !escape && pt.x == pt_.x && pt.y == pt_.y && keys == keys_) return;
    stepped_ = true;
    pt_ = pt;
    keys_ = keys;
    HRESULT go = source_->QueryContinueDrag(escape ? TRUE : FALSE, keys);
    Log(ole2::DragStep::Call::QueryContinueDrag, 0, 0, 0, go);
    if (go == S_OK) {
      Track();
      return;
    }
    if (go == DRAGDROP_S_DROP && target_ != 0 && (effect_ & ~DROPEFFECT_SCROLL) != 0)
      DropOnTarget();
    else
      End(go == DRAGDROP_S_DROP ? DRAGDROP_S_DROP : go);
  }

  // The drag ends without a drop (the script ran out, or the program quits).
  void Abandon(HRESULT result) {
    if (!finished_) End(result);
  }

 private:
  void Track() {
    // A copy: leaving the last target may change the registry.
    const DropTargetEntry entry = TargetAt(pt_);
    if (entry.hwnd != target_) {
      Leave();
      if (entry.hwnd != 0) Enter(entry);
    } else if (target_ != 0) {
      DWORD effect = ok_;
      HRESULT hr = CallTarget([&](IDropTarget* t) { return t->DragOver(keys_, Point(), &effect); });
      Log(ole2::DragStep::Call::DragOver, target_, ok_, effect, hr);
      effect_ = SUCCEEDED(hr) ? Allowed(effect) : DROPEFFECT_NONE;
    }
    if (target_ == 0) effect_ = DROPEFFECT_NONE;
    HRESULT fb = source_->GiveFeedback(effect_);
    Log(ole2::DragStep::Call::GiveFeedback, target_, effect_, 0, fb);
    if (fb == DRAGDROP_S_USEDEFAULTCURSORS) state_.cursor = CursorFor(effect_);
  }

  void Enter(const DropTargetEntry& entry) {
    target_ = entry.hwnd;
    targetTask_ = entry.task;
    DWORD effect = ok_;
    IDataObject* data = DataFor(targetTask_);
    HRESULT hr =
        CallTarget([&](IDropTarget* t) { return t->DragEnter(data, keys_, Point(), &effect); });
    Log(ole2::DragStep::Call::DragEnter, target_, ok_, effect, hr);
    if (FAILED(hr)) {
      // A target that refuses to be entered is no target: it is not left either.
      target_ = 0;
      effect_ = DROPEFFECT_NONE;
      return;
    }
    effect_ = Allowed(effect);
  }

  void Leave() {
    if (target_ == 0) return;
    HRESULT hr = CallTarget([](IDropTarget* t) { return t->DragLeave(); });
    Log(ole2::DragStep::Call::DragLeave, target_, 0, 0, hr);
    target_ = 0;
    effect_ = DROPEFFECT_NONE;
  }

  void DropOnTarget() {
    DWORD effect = ok_;
    IDataObject* data = DataFor(targetTask_);
    HRESULT hr = CallTarget([&](IDropTarget* t) { return t->Drop(data, keys_, Point(), &effect); });
    Log(ole2::DragStep::Call::Drop, target_, ok_, effect, hr);
    target_ = 0;
    finished_ = true;
    result_ = DRAGDROP_S_DROP;
    effect_ = SUCCEEDED(hr) ? Allowed(effect) & ~DROPEFFECT_SCROLL : DROPEFFECT_NONE;
  }

  void End(HRESULT result) {
    Leave();
    finished_ = true;
    result_ = result;
    effect_ = DROPEFFECT_NONE;
  }

  // The registered target of the window under the pointer or of its nearest parent; one of
  // window 0 when there is none.
  DropTargetEntry TargetAt(POINT pt) const {
    HWND hwnd = WindowFromPoint(pt);
    while (hwnd != 0 && hwnd != GetDesktopWindow()) {
      if (const DropTargetEntry* e = state_.Target(hwnd)) return *e;
      if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0) break;
      hwnd = GetParent(hwnd);
    }
    return DropTargetEntry();
  }

  // The target may have been revoked meanwhile (it left with its window): then it is not
  // called any more.
  template <class F>
  HRESULT CallTarget(F call) {
    const DropTargetEntry* e = state_.Target(target_);
    if (e == nullptr) return E_FAIL;
    IDropTarget* target = e->target;
    target->AddRef();  // the call may revoke the registration
    HRESULT hr;
    {
      TaskScope scope(e->task);
      hr = call(target);
      target->Release();
    }
    return hr;
  }

  IDataObject* DataFor(HTASK task) {
    if (task == sourceTask_) return data_;
    if (proxy_ == nullptr) proxy_ = NewTaskDataObject(data_, sourceTask_);
    return proxy_ != nullptr ? proxy_ : data_;
  }

  DWORD Allowed(DWORD effect) const { return effect & (ok_ | DROPEFFECT_SCROLL); }
  POINTL Point() const { return POINTL{pt_.x, pt_.y}; }

  void Log(ole2::DragStep::Call call, HWND hwnd, DWORD in, DWORD out, HRESULT hr) {
    state_.log.push_back(ole2::DragStep{call, hwnd, keys_, Point(), in, out, hr});
  }

  OleState& state_;
  IDataObject* data_;
  IDropSource* source_;
  DWORD ok_;
  HTASK sourceTask_;
  IDataObject* proxy_ = nullptr;
  HWND target_ = 0;
  HTASK targetTask_ = 0;
  POINT pt_;
  DWORD keys_ = 0;
  bool stepped_ = false;
  DWORD effect_ = DROPEFFECT_NONE;
  bool finished_ = false;
  HRESULT result_ = DRAGDROP_S_CANCEL;
};

}  // namespace

HRESULT DoDragDrop(IDataObject* pDataObj, IDropSource* pDropSource, DWORD dwOKEffects,
                   DWORD* pdwEffect) {
  OleState* s = State();
  if (pDataObj == nullptr || pDropSource == nullptr || pdwEffect == nullptr) return E_INVALIDARG;
  *pdwEffect = DROPEFFECT_NONE;
  if (s == nullptr || !s->Initialized(s->machine.CurrentTask()) || s->dragging) return E_UNEXPECTED;
  HWND tracker = MakeTracker();
  if (tracker == 0) return E_OUTOFMEMORY;
  s->dragging = true;
  pDataObj->AddRef();
  pDropSource->AddRef();
  SetCapture(tracker);
  HRESULT result = E_UNEXPECTED;
  {
    DragLoop drag(*s, pDataObj, pDropSource, dwOKEffects);
    POINT pt;
    GetCursorPos(&pt);
    drag.Step(pt, KeyState(), false);
    user::ModalLoop loop;
    // No dialog, menu or move: hooks see the loop under an application-defined code.
    loop.filterCode = MSGF_USER;
    loop.done = [&drag] { return drag.Finished(); };
    loop.handle = [&drag](MSG& msg) {
      if (IsMouse(msg.message)) {
        drag.Step(msg.pt, KeyState(), false);
        return true;
      }
      if (IsKey(msg.message)) {
        drag.Step(msg.pt, KeyState(), msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE);
        return true;
      }
      return false;
    };
    user::ModalResult ended = user::RunModalLoop(loop);
    if (ended == user::ModalResult::Exhausted) drag.Abandon(E_UNEXPECTED);
    if (ended == user::ModalResult::Quit) drag.Abandon(DRAGDROP_S_CANCEL);
    *pdwEffect = drag.Effect();
    result = drag.Result();
  }
  ReleaseCapture();
  DestroyWindow(tracker);
  s->dragging = false;
  pDropSource->Release();
  pDataObj->Release();
  return result;
}

}  // namespace win16::ole
