// The state of USER on one machine: classes, windows, queues, hooks, timers, focus, the caret,
// the pointer and the input script. Internal to the stand-in; other families reach USER
// through these declarations.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/region.h"
#include "user/extrabytes.h"
#include "user/rectset.h"
#include "win16.h"

namespace win16::user {

// The own state of a native control or dialog, and a window's standard scroll bars; both
// are defined by the controls (control.h, scrollbar.h).
struct ControlState;
struct ScrollBars;

struct WndClass {
  ATOM atom = 0;
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  INT cbClsExtra = 0;
  INT cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
  std::string menuName;
  bool hasMenuName = false;
  intptr_t menuNameLong = 0;  // a resource number passed as MAKEINTRESOURCE
  ExtraBytes extra;
  bool system = false;
  int windows = 0;
  HDC classDc = 0;  // CS_CLASSDC: the one DC of all the class's windows
};

struct Wnd {
  HWND hwnd = 0;
  WndClass* cls = nullptr;
  HWND parent = 0;  // the desktop for top-level windows
  HWND owner = 0;
  std::vector<HWND> children;  // z-order, topmost first
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  WNDPROC proc = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;  // the control id of a child
  HTASK task = 0;
  RECT rcWindow;  // in the parent's client coordinates
  RECT rcClient;
  RECT rcNormal;  // restored position while minimized or maximized
  bool hasNormal = false;
  ExtraBytes extra;
  bool created = false;
  bool destroying = false;
  bool needSize = false;  // an overlapped window hears WM_SIZE and WM_MOVE at its first showing
  bool mdiChild = false;  // made by WM_MDICREATE: showing it activates it (WM_CHILDACTIVATE)
  HWND iconTitle = 0;     // the window that shows the title under the icon, once minimized
  bool isIconTitle = false;
  bool redraw = true;
  RectSet update;        // in client coordinates
  bool erase = false;    // WM_ERASEBKGND due with the next BeginPaint
  bool ncPaint = false;  // WM_NCPAINT due with the next BeginPaint
  bool internalPaint = false;
  bool frameActive = false;  // the caption as WM_NCACTIVATE last set it
  HDC ownDc = 0;             // CS_OWNDC: the window's own DC, kept with its attributes
  std::shared_ptr<ControlState> control;
  std::shared_ptr<ScrollBars> scrollBars;  // made by the first scroll-bar call on the window
};

struct Queue {
  HTASK task = 0;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quit = false;
  INT quitCode = 0;
  MSG last;
  UINT changed = 0;  // QS_ bits new since the last GetQueueStatus
  int sentFromOtherTask = 0;
};

struct Timer {
  HTASK task = 0;
  HWND hwnd = 0;
  UINT id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

struct Hook {
  HHOOK handle = 0;
  INT id = 0;
  HOOKPROC proc = nullptr;
  HTASK task = 0;  // 0: every task
  bool removed = false;
};

struct Caret {
  HWND hwnd = 0;
  HBITMAP bitmap = 0;
  INT width = 0;
  INT height = 0;
  POINT pos;
  int hidden = 1;  // a new caret is hidden until ShowCaret
  UINT blink = 500;
  bool drawn = false;  // inverted on the screen now
};

struct Deferred {
  std::vector<WINDOWPOS> entries;
};

struct UserState : MachineState {
  explicit UserState(Machine& m);
  ~UserState() override;

  Machine& machine;
  std::list<WndClass> classes;
  std::map<HWND, std::unique_ptr<Wnd>> windows;
  HWND desktop = 0;
  HWND nextHwnd = 0x0200;
  std::map<HTASK, Queue> queues;
  std::vector<Timer> timers;
  UINT nextTimerId = 1;
  std::vector<Hook> hooks;
  HHOOK nextHook = 0x00010001;
  std::map<std::string, UINT> registered;  // upper-case names
  UINT nextRegistered = 0xC000;
  std::map<HDWP, Deferred> deferred;
  HDWP nextDwp = 0x0010;
  HWND focus = 0;
  HWND active = 0;
  HWND capture = 0;
  HTASK activeTask = 0;
  Caret caret;
  // The pointer.
  HCURSOR cursor = 0;
  INT cursorCount = 0;
  POINT cursorPos;
  RECT clip;
  bool clipped = false;
  bool swapped = false;
  UINT dblClickTime = 500;
  // Input.
  std::deque<input::Step> script;
  void (*exhausted)(const char*) = nullptr;
  int exhaustedCount = 0;
  // When the loops began to wait on the real clock for timers alone (no script step since).
  std::optional<DWORD> timerWaitStart;
  std::vector<UINT> beeps;
  BYTE keys[256] = {};       // as the messages are taken
  BYTE asyncKeys[256] = {};  // as the input arrives
  HWND mouseWindow = 0;      // the window of the last mouse message
  struct Click {
    UINT message = 0;
    HWND hwnd = 0;
    DWORD time = 0;
    POINT pt;
    bool valid = false;
  } lastClick;
  int sendDepth = 0;
};

// The USER state of the current machine, or null when no machine is alive.
UserState* State();
Wnd* FindWnd(HWND hwnd);
Wnd* FindWnd(UserState& s, HWND hwnd);
Queue& QueueOf(UserState& s, HTASK task);
HTASK CurrentTask();
// A message stamped with the time and the pointer position of now.
MSG MakeMsg(UserState& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Window helpers shared by the files of the family.
bool IsTopLevel(const Wnd& w);
HWND TopLevelOf(HWND hwnd);
RECT ScreenWindowRect(const Wnd& w);
RECT ScreenClientRect(const Wnd& w);
// The visible, enabled window under a screen point, as WindowFromPoint finds it, passing over
// the windows in skip (and what lies inside them) to those beneath.
HWND WindowAt(UserState& s, POINT pt, const std::vector<HWND>& skip);
// Offset of the window's client origin in screen coordinates.
POINT ClientOrigin(const Wnd& w);
bool ReallyVisible(const Wnd& w);
LRESULT CallProc(Wnd& w, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ZOrderUnlink(Wnd& w);
void ZOrderInsert(Wnd& w, HWND after);

// Hooks.
bool HookInstalled(INT id);
LRESULT CallHooks(INT id, INT code, WPARAM wParam, LPARAM lParam);

// What menus, scroll bars, MDI, dialogs and the clipboard keep of a window (windowextras.cpp): told
// when its destruction starts, before WM_DESTROY, and when it is freed.
void WindowDestroying(HWND hwnd);
void WindowFreed(HWND hwnd);

// The point of a mouse message's lParam: signed 16-bit x and y.
inline POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<INT>(static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)))),
               static_cast<INT>(static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam))))};
}

// Minimizing, maximizing and restoring (winpos.cpp): the CBT hook and, for an icon, WM_QUERYOPEN
// are asked; the style takes the state and `target` the place that goes with it; the restored
// place is kept. False when the hook or the window refused.
enum class WindowState { Normal, Minimized, Maximized };
bool MinMaximize(HWND hwnd, INT cmd, WindowState state, RECT* target);
// WM_SIZE and WM_MOVE with the window's client size and place as they are; false when the
// window went meanwhile.
bool SendSizeAndPlace(HWND hwnd);

// Focus and activation (focus.cpp).
void ActivateWindow(HWND hwnd, bool byMouse);
// The window to activate when `gone` is hidden, destroyed or minimized: its owner, else the
// topmost other visible, enabled top-level window it does not own; 0 when none.
HWND NextToActivate(HWND gone);
void ActivateOtherWindow(HWND gone);
void FocusLeaving(HWND hwnd);

// The title under an icon (icontitle.cpp): a window of the system class "#32772" owned by the
// icon, beside it in its parent (a popup for an icon on the desktop), made when the window
// first becomes an icon. It follows the window's state, place and text: shown under a visible
// icon, hidden otherwise, and painted in the caption's colours while the icon is active.
LRESULT IconTitleWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void UpdateIconTitle(HWND hwnd);
void RedrawIconTitle(HWND hwnd);

// Non-client geometry (nonclient.cpp).
RECT NcCalcClient(DWORD style, DWORD exStyle, bool menu, RECT window);
// The same with a menu bar of the given height (with its line); and the part of the window
// inside the frame and below the caption, where the bar starts.
RECT NcCalcClientRect(DWORD style, DWORD exStyle, INT menuHeight, RECT window);
RECT NcBelowCaption(DWORD style, DWORD exStyle, RECT window);
bool NcHasBorder(DWORD style, DWORD exStyle);
LRESULT NcHitTest(Wnd& w, POINT screen);
void MinMaxInfo(Wnd& w, MINMAXINFO* info);
// Draws the frame, caption and caption boxes in the look of Windows 3.1.
void NcPaint(Wnd& w);
// Fills a screen rectangle of a DC on the desktop in the desktop colour.
void FillDesktop(HDC hdc, const RECT& screen);

// Window DCs (windc.cpp): the screen area a window may draw on, and a DC limited to it
// (and to `limit`, screen coordinates, when given).
RectSet VisibleArea(Wnd& w, bool client);
HDC WindowDC(Wnd& w, bool client, const RectSet* limit);
// The client DC of GetDC and BeginPaint: the window's or class's own DC where the class has
// one, brought up to date, else a new one.
HDC ClientDC(Wnd& w, const RectSet* limit);
// Whether ReleaseDC must leave the DC alone because a window or class owns it.
bool IsOwnedDC(HDC hdc);
gdi::Region ToRegion(const RectSet& area);
RectSet FromRegion(const gdi::Region& region);

// Painting (paint.cpp).
// After a window moved, sized, showed or hid: copies what can be kept (copyBits) and makes
// invalid what is new, in the window and in those it uncovered.
void InvalidateAfterChange(Wnd& w, const RECT& oldScreen, const RectSet& oldVisible,
                           bool sizeChanged, bool wasVisible, bool copyBits);
void RedrawFrameNow(Wnd& w);
bool FindPaintWindow(UserState& s, HTASK task, HWND filter, HWND* out);
void DropPaint(Wnd& w);
// An icon whose class has an icon is painted by WM_PAINTICON and erased by WM_ICONERASEBKGND;
// every other window by WM_PAINT and WM_ERASEBKGND.
bool DrawsClassIcon(const Wnd& w);
UINT PaintMessageOf(const Wnd& w);
UINT EraseMessageOf(const Wnd& w);
// Fills r of the DC as the window's background is: its class brush, the desktop's colour.
void FillBackground(const Wnd& of, HDC hdc, const RECT& r);

// Timers (timer.cpp).
bool FindDueTimer(UserState& s, HTASK task, HWND filter, bool remove, MSG* out);
void DropTimers(UserState& s, HWND hwnd);
DWORD NextTimerDue(UserState& s, HTASK task, bool* any);

// Input (input.cpp).
void MouseEvent(UserState& s, UINT message, POINT screen);
POINT ClipCursorPoint(const UserState& s, POINT p);
void FeedStep(UserState& s, const input::Step& step);
void KeyStateTaken(UserState& s, const MSG& msg);
// A press taken from the queue: the click activates the top-level window it falls in (as
// WM_MOUSEACTIVATE answers), sets the pointer and tells the parents. False when it is eaten
// or its window went meanwhile.
bool PressTaken(UserState& s, const MSG& m);
bool NeedInput(UserState& s, const char* where);
void PostInput(UserState& s, const MSG& m);
// Takes a message that is already queued, without taking new input from the script.
bool TakeMessage(UserState& s, MSG* out, HWND filter, UINT first, UINT last, bool remove);

// Carets (caret.cpp).
void CaretWindowGone(UserState& s, HWND hwnd);
bool CaretOn(UserState& s);
// Brings the caret on the screen in line with its state and the blink phase of the clock.
void CaretRefresh(UserState& s);

}  // namespace win16::user
