// The dialog keyboard interface and the dialog item functions. Controls are the dialog's
// direct children in z-order, which is the order of the template.
//   Tab, Shift+Tab    the next or previous visible, enabled WS_TABSTOP control
//   arrow keys        the next or previous visible, enabled control of the WS_GROUP group; a
//                     radio button reached so is clicked unless it is checked already
//   Enter             WM_COMMAND of the focused push button, else of the default button (a
//                     disabled one beeps), else IDOK
//   Escape            WM_COMMAND(IDCANCEL)
//   a character       (WM_CHAR where the control does not want characters, or WM_SYSCHAR)
//                     the control whose text has it as mnemonic, searched after the focus: a
//                     push button is clicked without the focus, another button gets the focus
//                     and is clicked, a static text hands the focus to the next control that
//                     is not static, anything else gets the focus.
// A control takes a key for itself through WM_GETDLGCODE (asked with the message):
// DLGC_WANTALLKEYS for every key, DLGC_WANTTAB, DLGC_WANTARROWS, DLGC_WANTCHARS.
#include <cstdio>
#include <cstdlib>

#include "kernel/ansitext.h"
#include "user/dialogstate.h"

namespace win16::user {

namespace {

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> list;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
    list.push_back(h);
  return list;
}

// A control's own styles count, not its dialog's: a hidden dialog has tab stops too.
bool Usable(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

int IndexOf(const std::vector<HWND>& list, HWND h) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == h) return static_cast<int>(i);
  return -1;
}

// A push button goes down and up again as it is pressed by its mnemonic.
void PressPushButton(HWND button) {
  SendMessage(button, BM_SETSTATE, TRUE, 0);
  ClickButton(button);
}

bool Mnemonic(HWND dialog, BYTE ch) {
  const BYTE key = static_cast<BYTE>(AnsiFoldUpper(static_cast<char>(ch)));
  std::vector<HWND> list = Children(dialog);
  if (list.empty()) return false;
  const int start = IndexOf(list, DialogChildOf(dialog, GetFocus()));
  const int n = static_cast<int>(list.size());
  for (int step = 1; step <= n; ++step) {
    HWND c = list[static_cast<size_t>(((start < 0 ? -1 : start) + step + n) % n)];
    if (!Usable(c)) continue;
    LRESULT code = DialogCode(c);
    if ((code & (DLGC_BUTTON | DLGC_STATIC)) == 0) continue;
    // A static text without prefixes has no mnemonic.
    if ((code & DLGC_STATIC) != 0 && (StyleOf(c) & SS_NOPREFIX) != 0) continue;
    if (MnemonicOf(WindowText(c)) != key) continue;
    if ((code & DLGC_STATIC) != 0) {
      int at = IndexOf(list, c);
      for (int k = 1; k < n; ++k) {
        HWND next = list[static_cast<size_t>((at + k) % n)];
        if (Usable(next) && (DialogCode(next) & DLGC_STATIC) == 0) {
          DialogSetFocus(dialog, next);
          break;
        }
      }
    } else if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
      PressPushButton(c);
    } else {
      DialogSetFocus(dialog, c);
      ClickButton(c);
    }
    return true;
  }
  return false;
}

void EnterKey(HWND dialog) {
  HWND focus = DialogChildOf(dialog, GetFocus());
  WORD id = IDOK;
  HWND control = 0;
  if (focus != 0 && (DialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 &&
      IsWindowEnabled(focus)) {
    control = focus;
    id = IdOf(focus);
  } else {
    DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
    control = GetDlgItem(dialog, id);
    if (control != 0 && !IsWindowEnabled(control)) {
      MessageBeep(0);
      return;
    }
  }
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control, BN_CLICKED));
}

bool Navigate(HWND dialog, const MSG& m, LRESULT code) {
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  HWND current = DialogChildOf(dialog, GetFocus());
  switch (m.wParam) {
    case VK_TAB: {
      if ((code & DLGC_WANTTAB) != 0) return false;
      HWND next = GetNextDlgTabItem(dialog, current, shift ? TRUE : FALSE);
      if (next != 0) DialogSetFocus(dialog, next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if ((code & DLGC_WANTARROWS) != 0) return false;
      if (current == 0) return true;
      const BOOL back = m.wParam == VK_LEFT || m.wParam == VK_UP ? TRUE : FALSE;
      HWND next = GetNextDlgGroupItem(dialog, current, back);
      if (next == 0 || next == current) return true;
      DialogSetFocus(dialog, next);
      if ((DialogCode(next) & DLGC_RADIOBUTTON) != 0 && SendMessage(next, BM_GETCHECK, 0, 0) == 0)
        ClickButton(next);
      return true;
    }
    case VK_RETURN: EnterKey(dialog); return true;
    case VK_ESCAPE:
      SendMessage(dialog, WM_COMMAND, IDCANCEL,
                  MAKELPARAM(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
      return true;
    default: return false;
  }
}

}  // namespace

LRESULT DialogCode(HWND control) {
  return control != 0 ? SendMessage(control, WM_GETDLGCODE, 0, 0) : 0;
}

HWND DialogChildOf(HWND dialog, HWND hwnd) {
  while (hwnd != 0 && IsWindow(hwnd)) {
    HWND parent = (StyleOf(hwnd) & WS_CHILD) != 0 ? GetParent(hwnd) : HWND{0};
    if (parent == dialog) return hwnd;
    hwnd = parent;
  }
  return 0;
}

void DialogSetFocus(HWND dialog, HWND control) {
  if ((DialogCode(control) & DLGC_HASSETSEL) != 0)
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SetFocus(control);
  UpdateDefaultButton(dialog, control);
}

void UpdateDefaultButton(HWND dialog, HWND focus) {
  HWND target = 0;
  if ((DialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
    target = focus;
  } else {
    DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(def) == DC_HASDEFID) target = GetDlgItem(dialog, LOWORD(def));
  }
  for (HWND c : Children(dialog)) {
    LRESULT code = DialogCode(c);
    if (c == target && (code & DLGC_UNDEFPUSHBUTTON) != 0)
      SendMessage(c, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
    else if (c != target && (code & DLGC_DEFPUSHBUTTON) != 0)
      SendMessage(c, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
  }
}

std::vector<HWND> GroupMembers(HWND control) {
  HWND parent = GetParent(control);
  if (parent == 0 || (StyleOf(control) & WS_CHILD) == 0) return {control};
  std::vector<HWND> list = Children(parent);
  int at = IndexOf(list, control);
  if (at < 0) return {control};
  int first = at;
  while (first > 0 && (StyleOf(list[static_cast<size_t>(first)]) & WS_GROUP) == 0) --first;
  int end = at + 1;
  while (end < static_cast<int>(list.size()) &&
         (StyleOf(list[static_cast<size_t>(end)]) & WS_GROUP) == 0)
    ++end;
  return std::vector<HWND>(list.begin() + first, list.begin() + end);
}

BOOL DialogMessage(HWND dialog, MSG* m) {
  if (m == nullptr || !IsWindow(dialog)) return FALSE;
  if (m->hwnd != dialog && !IsChild(dialog, m->hwnd)) return FALSE;
  const UINT msg = m->message;
  if (msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_SYSCHAR) {
    LRESULT code = SendMessage(m->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(m));
    if ((code & DLGC_WANTALLKEYS) == 0) {
      if (msg == WM_KEYDOWN && Navigate(dialog, *m, code)) return TRUE;
      if (msg == WM_CHAR && (code & DLGC_WANTCHARS) == 0 && Mnemonic(dialog, LOBYTE(m->wParam)))
        return TRUE;
    }
    if (msg == WM_SYSCHAR && Mnemonic(dialog, LOBYTE(m->wParam))) return TRUE;
  }
  TranslateMessage(m);
  DispatchMessage(m);
  return TRUE;
}

}  // namespace win16::user

namespace win16 {

using namespace user;

BOOL IsDialogMessage(HWND dialog, MSG* m) {
  // The task's message filter sees every message a dialog is given first; one it takes is done.
  if (m != nullptr && CallMsgFilter(m, MSGF_DIALOGBOX)) return TRUE;
  return DialogMessage(dialog, m);
}

HWND GetDlgItem(HWND dialog, INT id) {
  if (!IsWindow(dialog)) return 0;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindowWord(h, GWW_ID) == static_cast<WORD>(id)) return h;
  return 0;
}

INT GetDlgCtrlID(HWND control) {
  return IsWindow(control) ? static_cast<INT>(GetWindowWord(control, GWW_ID)) : INT{0};
}

void SetDlgItemText(HWND dialog, INT id, LPCSTR text) {
  HWND h = GetDlgItem(dialog, id);
  if (h != 0) SetWindowText(h, text);
}

INT GetDlgItemText(HWND dialog, INT id, LPSTR buffer, INT size) {
  HWND h = GetDlgItem(dialog, id);
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  return h != 0 ? GetWindowText(h, buffer, size) : INT{0};
}

void SetDlgItemInt(HWND dialog, INT id, UINT value, BOOL isSigned) {
  char text[8];
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int16_t>(value)));
  else
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, INT id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = FALSE;
  HWND h = GetDlgItem(dialog, id);
  if (h == 0) return 0;
  std::string text = WindowText(h);
  // Leading spaces are skipped; the number ends at the first character that is no digit.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  long value = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (text[i] - '0');
    if (value > 0x10000) break;
  }
  if (digits == 0) return 0;
  if (negative) value = -value;
  if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
  if (translated != nullptr) *translated = TRUE;
  return static_cast<UINT>(value);
}

void CheckDlgButton(HWND dialog, INT id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, INT id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, INT first, INT last, INT check) {
  for (int id = first; id <= last; ++id) {
    HWND h = GetDlgItem(dialog, static_cast<INT>(id));
    if (h != 0) SendMessage(h, BM_SETCHECK, id == check ? TRUE : FALSE, 0);
  }
}

LRESULT SendDlgItemMessage(HWND dialog, INT id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dialog, id);
  return h != 0 ? SendMessage(h, msg, wParam, lParam) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> list = Children(dialog);
  if (list.empty()) return 0;
  const int n = static_cast<int>(list.size());
  int at = IndexOf(list, DialogChildOf(dialog, control));
  if (at < 0) at = previous ? 0 : n - 1;  // so that the search starts at an end
  for (int step = 1; step <= n; ++step) {
    int i = previous ? (at - step + 2 * n) % n : (at + step) % n;
    HWND h = list[static_cast<size_t>(i)];
    if ((StyleOf(h) & WS_TABSTOP) != 0 && Usable(h)) return h;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  HWND child = DialogChildOf(dialog, control);
  if (child == 0) child = GetWindow(dialog, GW_CHILD);
  if (child == 0) return 0;
  std::vector<HWND> group = GroupMembers(child);
  const int n = static_cast<int>(group.size());
  const int at = IndexOf(group, child);
  for (int step = 1; step < n; ++step) {
    int i = previous ? (at - step + n) % n : (at + step) % n;
    HWND h = group[static_cast<size_t>(i)];
    if (Usable(h)) return h;
  }
  return child;
}

void MapDialogRect(HWND dialog, RECT* r) {
  if (r == nullptr) return;
  Wnd* w = FindWnd(dialog);
  auto st = w != nullptr ? std::dynamic_pointer_cast<DialogState>(w->control) : nullptr;
  INT ux =
      st != nullptr && st->unitX > 0 ? st->unitX : static_cast<INT>(LOWORD(GetDialogBaseUnits()));
  INT uy =
      st != nullptr && st->unitY > 0 ? st->unitY : static_cast<INT>(HIWORD(GetDialogBaseUnits()));
  auto scale = [](INT v, INT unit, INT per) {
    return static_cast<INT>((static_cast<int>(v) * unit + (v >= 0 ? per / 2 : -per / 2)) / per);
  };
  r->left = scale(r->left, ux, 4);
  r->right = scale(r->right, ux, 4);
  r->top = scale(r->top, uy, 8);
  r->bottom = scale(r->bottom, uy, 8);
}

}  // namespace win16
