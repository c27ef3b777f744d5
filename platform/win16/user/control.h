// What the native controls share: their state kept with the window, the system classes they
// are, telling the parent (WM_COMMAND, WM_CTLCOLOR), fonts and measuring, and the small
// drawing steps of the Windows 3.1 look.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "user/glyphs.h"
#include "user/userstate.h"

namespace win16::user {

// A control's own state, made at WM_NCCREATE and dropped at WM_NCDESTROY; a shared pointer,
// so that a handler keeps it alive while a notification destroys the window.
struct ControlState {
  virtual ~ControlState() = default;
  // WM_SETFONT has stored the new font: what the control measures by it follows.
  virtual void FontChanged(HWND) {}
  HFONT font = 0;  // set by WM_SETFONT; 0 is the system font
};

template <class T>
std::shared_ptr<T> StateOf(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  return w != nullptr ? std::dynamic_pointer_cast<T>(w->control) : nullptr;
}

template <class T>
std::shared_ptr<T> AttachState(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return nullptr;
  auto state = std::make_shared<T>();
  w->control = state;
  return state;
}

void DetachState(HWND hwnd);

// The window procedures of the system classes (DefDlgProc is public).
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboLBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Gives the system classes (the controls, "MDICLIENT" and "#32770") their procedures,
// styles, cursors and backgrounds, and adds "ComboLBox" and the icon title's "#32772".
void InstallControlClasses(UserState& s);

// Presses a button as a finished click does (the dialog manager's keys): it comes up, an
// automatic button changes its check, and the parent hears BN_CLICKED.
void ClickButton(HWND hwnd);
// The siblings of the control's group in z-order: from the nearest one at or before it with
// WS_GROUP (the first sibling when none) up to the next one with WS_GROUP.
std::vector<HWND> GroupMembers(HWND control);

// Tells an edit control that it is a combo box's field: it then hands the list's keys to the
// combo box and sends no notifications for WM_SETTEXT.
void SetEditInCombo(HWND edit);

// A combo box's list, while it is dropped, follows the mouse while the button is held on it,
// and tells the combo box when a press ends on it (kComboListOk) or lands off it
// (kComboListCancel).
void SetComboListTracking(HWND list, bool on, bool buttonHeld);
constexpr WORD kComboListOk = 0x7F01;
constexpr WORD kComboListCancel = 0x7F02;

// The parts of a combo box, by their control ids: the list (a child of a simple combo box,
// else a top-level window made with the combo box) and the edit field.
constexpr WORD kComboListId = 1000;
constexpr WORD kComboEditId = 1001;

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
inline WORD IdOf(HWND hwnd) { return GetWindowWord(hwnd, GWW_ID); }
// A 16-bit wParam or LOWORD as the signed index or count it carries (0xFFFF is -1).
inline int Signed(WORD w) { return static_cast<int16_t>(w); }
inline WORD LowWord(LPARAM l) { return LOWORD(static_cast<DWORD>(l)); }
inline WORD HighWord(LPARAM l) { return HIWORD(static_cast<DWORD>(l)); }

// WM_COMMAND(id, MAKELPARAM(control, code)), sent to the control's parent or to `target`.
void Notify(HWND control, WORD code);
void NotifyTo(HWND target, HWND control, WORD code);

// The brush a control paints its background with: the parent's answer to WM_CTLCOLOR (sent
// to `target` when given), or DefWindowProc's when the parent answers none. The answer has set
// the DC's text and background colours.
HBRUSH CtlColor(HWND control, HDC hdc, WORD type, HWND target = 0);
// DefWindowProc's WM_CTLCOLOR: window colours for every control, scroll bar colours for scroll
// bars; the brushes belong to the system.
HBRUSH DefCtlColor(HDC hdc, WORD type);
// A solid brush of a system colour, owned by the system (never deleted by its users).
HBRUSH SysColorBrush(INT index);

// A font's measures: the cell height, the advance of each character, and its overhang.
struct FontMeasure {
  INT height = 0;
  INT ascent = 0;
  INT aveWidth = 0;
  INT overhang = 0;
  std::array<INT, 256> advance{};
  INT Width(std::string_view text) const;
};
// The font a control draws with, and its measures (the system font for 0).
HFONT FontOrSystem(HFONT font);
FontMeasure MeasureFont(HFONT font);

// Handles WM_SETFONT and WM_GETFONT for a control's state; false for other messages.
bool FontMessage(HWND hwnd, ControlState& state, UINT msg, WPARAM wParam, LPARAM lParam,
                 LRESULT* result);

// The first steps of every control procedure: the state made at WM_NCCREATE, a window
// without it left to DefWindowProc, and the font messages. True when the message is done with
// its result in *result.
template <class T>
bool ControlPrologue(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, std::shared_ptr<T>* st,
                     LRESULT* result) {
  if (msg == WM_NCCREATE) AttachState<T>(hwnd);
  *st = StateOf<T>(hwnd);
  if (*st == nullptr) {
    *result = DefWindowProc(hwnd, msg, wParam, lParam);
    return true;
  }
  return FontMessage(hwnd, **st, msg, wParam, lParam, result);
}

// WM_PAINT: paints between BeginPaint and EndPaint.
template <class Paint>
LRESULT PaintMessage(HWND hwnd, Paint&& paint) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  paint(hdc);
  EndPaint(hwnd, &ps);
  return 0;
}

// Paints at once, on a DC of the window, while the window is visible: what Windows 3.1
// controls do when their state changes. Nothing is painted or invalidated otherwise.
template <class Paint>
void PaintNow(HWND hwnd, Paint&& paint) {
  if (!IsWindowVisible(hwnd)) return;
  HDC hdc = GetDC(hwnd);
  if (hdc == 0) return;
  paint(hdc);
  ReleaseDC(hwnd, hdc);
}

RECT ClientRectOf(HWND hwnd);
void FillBrush(HDC hdc, const RECT& r, HBRUSH brush);

// Tab stops of edits and lists (EM_SETTABSTOPS, LB_SETTABSTOPS), in pixels from dialog units:
// none set is a stop every 32 dialog units, one is a stop every that many, more are the stops.
std::vector<int> TabStopsFromUnits(int count, const INT* units);
int NextTabStop(const std::vector<int>& stops, int x);

// The mnemonic of a text: the character after a single '&', upper-cased; 0 when none.
BYTE MnemonicOf(std::string_view text);

// The text of a window, read as its procedure answers WM_GETTEXT.
std::string WindowText(HWND hwnd);

}  // namespace win16::user
