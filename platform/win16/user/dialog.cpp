// The dialog manager: templates, creating dialogs and their controls, DefDlgProc, and the
// modal loop of dialog boxes.
#include <algorithm>
#include <cstring>
#include <optional>

#include "user/dialogstate.h"
#include "user/modalloop.h"

namespace win16::user {

namespace {

// Turns a binary dialog template into a window with controls and runs it, modeless or modal. Parse
// copies the bytes into a DialogTemplate, and CreateDialogFromTemplate scales its units to pixels,
// creates the windows and sends WM_INITDIALOG. The modal calls then pass the dialog to RunDialog,
// which disables other windows and loops until EndDialog marks the shared DialogState as ended or
// the window is gone. DefDlgProc gives the program's dialog procedure each message first and
// supplies the dialog's own behaviour for the rest. Program code can destroy the dialog during
// many of these steps, hence the repeated IsWindow tests.
struct ItemTemplate {
  INT x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  DWORD style = 0;
  std::string cls;
  std::string text;
  // Chooses between the two fields around it: textId when set, text when not.
  bool textIsId = false;
  WORD textId = 0;
  // Creation data, handed to the control as the last argument of CreateWindowEx; empty becomes a
  // null pointer.
  std::vector<BYTE> data;
};

// Positions and sizes, here and in the items, are in dialog units: quarters of the font's average
// character width across, eighths of its height down.
struct DialogTemplate {
  DWORD style = 0;
  INT x = 0, y = 0, cx = 0, cy = 0;
  bool hasMenu = false;
  WORD menuId = 0;  // the menu resource by number, else by menuName
  std::string menuName;
  std::string cls;
  std::string caption;
  // The point size and face are filled in only when the style has DS_SETFONT.
  WORD pointSize = 0;
  std::string face;
  std::vector<ItemTemplate> items;
};

// Reads little-endian values and zero-terminated strings, never past the end.
class Reader {
 public:
  // The bytes are borrowed, so they must outlive the reader.
  Reader(const BYTE* bytes, size_t size) : bytes_(bytes), size_(size) {}
  bool Ok() const { return ok_; }
  BYTE Byte() {
    if (at_ + 1 > size_) return Fail();
    return bytes_[at_++];
  }
  // At the end this gives 0 without failing, so it cannot be taken for the 0xFF marker; the read
  // that follows reports the failure.
  BYTE Peek() const { return at_ < size_ ? bytes_[at_] : BYTE{0}; }
  WORD Word() {
    // The two initializers run in order, which arguments of one call would not guarantee. Bytes 34
    // 12 give 0x1234.
    BYTE lo = Byte(), hi = Byte();
    return MAKEWORD(lo, hi);
  }
  DWORD Dword() {
    WORD lo = Word(), hi = Word();
    return MAKELONG(lo, hi);
  }
  std::string String() {
    std::string s;
    for (;;) {
      BYTE c = Byte();
      if (!ok_ || c == 0) return s;
      s += static_cast<char>(c);
    }
  }
  void Skip(size_t n) {
    if (at_ + n > size_)
      Fail();
    else
      at_ += n;
  }
  const BYTE* Here() const { return bytes_ + at_; }

 private:
  // Moving to the end makes later reads of a byte fail too, so a caller can read a whole run of
  // fields and test Ok() once.
  BYTE Fail() {
    ok_ = false;
    at_ = size_;
    return 0;
  }
  const BYTE* bytes_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

constexpr const char* kPredefined[] = {"BUTTON",  "EDIT",      "STATIC",
                                       "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Yields nothing for null or truncated bytes, an unknown class code or a control without a class.
// Bytes after the last item are ignored, so size may be a generous bound.
std::optional<DialogTemplate> Parse(const BYTE* bytes, size_t size) {
  if (bytes == nullptr) return std::nullopt;
  Reader r(bytes, size);
  DialogTemplate t;
  t.style = r.Dword();
  const BYTE count = r.Byte();
  t.x = static_cast<INT>(r.Word());
  t.y = static_cast<INT>(r.Word());
  t.cx = static_cast<INT>(r.Word());
  t.cy = static_cast<INT>(r.Word());
  // A first byte of 0xFF means that a number follows: FF 05 00 is menu 5. Otherwise it is a
  // string, and an empty one means no menu.
  if (r.Peek() == 0xFF) {
    r.Byte();
    t.menuId = r.Word();
    t.hasMenu = true;
  } else {
    t.menuName = r.String();
    t.hasMenu = !t.menuName.empty();
  }
  t.cls = r.String();
  t.caption = r.String();
  if ((t.style & DS_SETFONT) != 0) {
    t.pointSize = r.Word();
    t.face = r.String();
  }
  for (BYTE i = 0; i < count && r.Ok(); ++i) {
    ItemTemplate it;
    it.x = static_cast<INT>(r.Word());
    it.y = static_cast<INT>(r.Word());
    it.cx = static_cast<INT>(r.Word());
    it.cy = static_cast<INT>(r.Word());
    it.id = r.Word();
    it.style = r.Dword();
    BYTE c = r.Byte();
    // Codes 0x80 to 0x85 index kPredefined, so 0x80 is BUTTON and 0x85 COMBOBOX. A lower nonzero
    // byte is already the first letter of a class name and is put back in front of the rest.
    if (c >= 0x80) {
      if (c > 0x85) return std::nullopt;
      it.cls = kPredefined[c - 0x80];
    } else if (c != 0) {
      it.cls = std::string(1, static_cast<char>(c)) + r.String();
    }
    if (r.Peek() == 0xFF) {
      r.Byte();
      it.textIsId = true;
      it.textId = r.Word();
    } else {
      it.text = r.String();
    }
    BYTE extra = r.Byte();
    if (extra > 0 && r.Ok()) {
      // Skip checks the range before the copy, which then reaches back over the bytes just passed.
      r.Skip(extra);
      if (r.Ok()) it.data.assign(r.Here() - extra, r.Here());
    }
    if (it.cls.empty()) return std::nullopt;
    t.items.push_back(std::move(it));
  }
  if (!r.Ok()) return std::nullopt;
  return t;
}

// Adding half the divisor rounds to the nearest pixel: 5 units with unit 7 and per 4 give (35 + 2)
// / 4 = 9, for 8.75.
INT Scale(INT v, INT unit, INT per) {
  return static_cast<INT>((static_cast<int>(v) * unit + per / 2) / per);
}

// Where the bytes behind a template pointer end: its global block's end, else a segment's.
size_t TemplateBound(const void* p) {
  constexpr size_t kSegment = 0x10000;
  HGLOBAL h = GlobalHandle(p);
  if (h == 0) return kSegment;
  // The lock serves only to learn the block's address and is given back at once.
  const auto* base = static_cast<const BYTE*>(GlobalLock(h));
  size_t size = GlobalSize(h);
  GlobalUnlock(h);
  const auto* at = static_cast<const BYTE*>(p);
  if (base == nullptr || at < base || at >= base + size) return kSegment;
  // A template 200 bytes into a block of 1000 has 800 left.
  return size - static_cast<size_t>(at - base);
}

void SaveFocus(HWND dialog, DialogState& st) {
  HWND focus = GetFocus();
  // A focus outside the dialog leaves the earlier saved control in place.
  if (focus != 0 && IsChild(dialog, focus)) st.focusSaved = focus;
}

// Whether a control can take the focus: its own styles count, for a dialog becomes active
// before it shows.
bool Takes(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

void RestoreFocus(HWND dialog, DialogState& st) {
  HWND target = st.focusSaved;
  // The saved control may have been destroyed, hidden or disabled since. When it is still usable,
  // plain SetFocus leaves an edit's selection alone; the fallback below goes through
  // DialogSetFocus, which selects the text.
  if (target != 0 && IsWindow(target) && IsChild(dialog, target) && Takes(target)) {
    SetFocus(target);
    return;
  }
  HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
  if (first != 0) DialogSetFocus(dialog, first);
}

// The control that gets the focus by default: the first tab stop, else the first control; in
// a group of radio buttons, the one checked.
HWND DefaultFocus(HWND dialog) {
  HWND focus = GetNextDlgTabItem(dialog, 0, FALSE);
  if (focus == 0)
    for (HWND h = GetWindow(dialog, GW_CHILD); h != 0 && focus == 0; h = GetWindow(h, GW_HWNDNEXT))
      if (Takes(h)) focus = h;
  // An unchecked radio button gives way to the checked member of its group; if none is checked, it
  // keeps the focus.
  if (focus != 0 && (DialogCode(focus) & DLGC_RADIOBUTTON) != 0 &&
      SendMessage(focus, BM_GETCHECK, 0, 0) == 0)
    for (HWND h : GroupMembers(focus))
      if (Takes(h) && (DialogCode(h) & DLGC_RADIOBUTTON) != 0 &&
          SendMessage(h, BM_GETCHECK, 0, 0) != 0)
        return h;
  return focus;
}

HWND DefaultButton(HWND dialog, const DialogState& st) {
  // A set id decides alone: if no control has it, the result is 0 and the children are not
  // searched.
  if (st.defId != 0) return GetDlgItem(dialog, st.defId);
  for (HWND h = GetWindow(dialog, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
    if ((DialogCode(h) & DLGC_DEFPUSHBUTTON) != 0) return h;
  return 0;
}

void SetDefaultId(HWND dialog, DialogState& st, WORD id) {
  // The old button must be found before defId changes, since DefaultButton reads that field.
  HWND old = DefaultButton(dialog, st);
  if (old != 0 && (DialogCode(old) & DLGC_DEFPUSHBUTTON) != 0)
    SendMessage(old, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
  st.defId = id;
  HWND now = GetDlgItem(dialog, id);
  if (now != 0 && (DialogCode(now) & DLGC_UNDEFPUSHBUTTON) != 0)
    SendMessage(now, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
}

// The messages for which a dialog procedure's answer is the result itself.
bool AnswersDirectly(UINT msg) {
  return msg == WM_INITDIALOG || msg == WM_CTLCOLOR || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}

}  // namespace

// Deletes the font made for the dialog. It must run while FindWnd still finds the window; clearing
// the field makes a second call harmless.
void DialogWindowFreed(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  auto* st = w != nullptr ? dynamic_cast<DialogState*>(w->control.get()) : nullptr;
  if (st == nullptr || st->ownFont == 0) return;
  DeleteObject(st->ownFont);
  st->ownFont = 0;
}

std::shared_ptr<DialogState> DialogOf(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return nullptr;
  // State is attached on first use. A window that already holds state of another kind yields null
  // through the cast below. Callers share ownership, so the state stays readable after the window
  // is destroyed.
  if (w->control == nullptr) w->control = std::make_shared<DialogState>();
  return std::dynamic_pointer_cast<DialogState>(w->control);
}

HWND CreateDialogFromTemplate(HINSTANCE hInstance, const BYTE* bytes, size_t size, HWND owner,
                              DLGPROC proc, LPARAM param) {
  std::optional<DialogTemplate> t = Parse(bytes, size);
  if (!t) return 0;
  if (owner != 0 && !IsWindow(owner)) return 0;
  // The dialog's font sets its units; Windows 3.1 makes dialog fonts bold.
  HFONT font = 0;
  INT unitX = LOWORD(GetDialogBaseUnits()), unitY = HIWORD(GetDialogBaseUnits());
  if ((t->style & DS_SETFONT) != 0) {
    HDC screen = GetDC(0);
    // Points become pixels, rounded: 8 points at 96 per inch give (768 + 36) / 72 = 11. The minus
    // sign asks for character height rather than cell height.
    INT height = static_cast<INT>(
        -((static_cast<int>(t->pointSize) * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72));
    font = CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                      t->face.c_str());
    if (font != 0) {
      HGDIOBJ old = SelectObject(screen, font);
      TEXTMETRIC tm;
      GetTextMetrics(screen, &tm);
      // The old font goes back before the DC is released, so the new one is not left selected in
      // it.
      SelectObject(screen, old);
      // Without usable metrics, or when no font was made, the base units stay in force.
      if (tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
        unitX = tm.tmAveCharWidth;
        unitY = tm.tmHeight;
      }
    }
    ReleaseDC(0, screen);
  }
  DWORD exStyle = (t->style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
  // A top-level dialog's menu comes from the module's resources; one that is not there leaves
  // the dialog without a bar.
  HMENU menu = 0;
  // For a child window the menu argument of CreateWindowEx is a control id, so no menu is loaded
  // for one.
  if (t->hasMenu && (t->style & WS_CHILD) == 0)
    menu =
        LoadMenu(hInstance, t->menuName.empty() ? MAKEINTRESOURCE(t->menuId) : t->menuName.c_str());
  // The template gives the client area; the frame (and the bar) come around it.
  RECT rc{0, 0, Scale(t->cx, unitX, 4), Scale(t->cy, unitY, 8)};
  AdjustWindowRectEx(&rc, t->style, menu != 0 ? TRUE : FALSE, exStyle);
  // rc.left and rc.top are negative by the frame's size, so the client area lands on the
  // template's position: x at pixel 20 with a 3-pixel frame puts the window at 17.
  POINT pos{static_cast<INT>(rc.left + Scale(t->x, unitX, 4)),
            static_cast<INT>(rc.top + Scale(t->y, unitY, 8))};
  const INT width = static_cast<INT>(rc.right - rc.left),
            height = static_cast<INT>(rc.bottom - rc.top);
  if ((t->style & WS_CHILD) == 0) {
    if (owner != 0 && (t->style & DS_ABSALIGN) == 0) ClientToScreen(owner, &pos);
    // A top-level dialog stays wholly on the screen.
    const INT sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The max comes last, so a dialog too large for the screen keeps its top left corner visible:
    // 640 - 700 = -60 becomes 0.
    pos.x = std::max<INT>(0, std::min<INT>(pos.x, static_cast<INT>(sw - width)));
    pos.y = std::max<INT>(0, std::min<INT>(pos.y, static_cast<INT>(sh - height)));
  }
  LPCSTR cls = t->cls.empty() ? "#32770" : t->cls.c_str();
  // WS_VISIBLE is held back until the controls exist and WM_INITDIALOG has been answered.
  HWND hwnd = CreateWindowEx(exStyle, cls, t->caption.c_str(), t->style & ~WS_VISIBLE, pos.x, pos.y,
                             width, height, owner, menu, hInstance, nullptr);
  if (hwnd == 0) {
    if (menu != 0) DestroyMenu(menu);
    if (font != 0) DeleteObject(font);
    return 0;
  }
  std::shared_ptr<DialogState> st = DialogOf(hwnd);
  if (st == nullptr) {  // a class of the program's own that keeps state of another kind
    DestroyWindow(hwnd);
    // The state does not own the font yet, so it is deleted here; the menu goes with the destroyed
    // window.
    if (font != 0) DeleteObject(font);
    return 0;
  }
  // From here the font belongs to the state and DialogWindowFreed deletes it, so the failure paths
  // below do not.
  st->ownFont = font;
  st->unitX = unitX;
  st->unitY = unitY;
  // Set after the window is created, so the dialog procedure does not see the creation messages.
  SetWindowLong(hwnd, DWL_DLGPROC, reinterpret_cast<intptr_t>(proc));
  if (font != 0) SendMessage(hwnd, WM_SETFONT, font, 0);
  HWND defButton = 0;
  for (ItemTemplate& it : t->items) {
    LPCSTR text = it.textIsId ? MAKEINTRESOURCE(it.textId) : it.text.c_str();
    void* data = it.data.empty() ? nullptr : it.data.data();
    HWND ctl = CreateWindowEx(WS_EX_NOPARENTNOTIFY, it.cls.c_str(), text, it.style | WS_CHILD,
                              Scale(it.x, unitX, 4), Scale(it.y, unitY, 8), Scale(it.cx, unitX, 4),
                              Scale(it.cy, unitY, 8), hwnd, it.id, hInstance, data);
    // Creating a control can run program code that destroys the dialog; this is tested first so
    // that a dead handle is not destroyed again.
    if (!IsWindow(hwnd)) return 0;
    if (ctl == 0) {
      DestroyWindow(hwnd);
      return 0;
    }
    if (font != 0) SendMessage(ctl, WM_SETFONT, font, 0);
    // The template's default push button is the dialog's default; only one stays so.
    if ((DialogCode(ctl) & DLGC_DEFPUSHBUTTON) != 0) {
      // A later default button takes over from the earlier one, so the last in the template wins.
      if (defButton != 0) SendMessage(defButton, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
      defButton = ctl;
      st->defId = it.id;
    }
  }
  LRESULT init = SendMessage(hwnd, WM_INITDIALOG, DefaultFocus(hwnd), param);
  if (!IsWindow(hwnd)) return 0;
  // Answered TRUE, the dialog's focus goes at once to the default control as the controls
  // stand now; an edit gets its text selected.
  if (init != FALSE)
    if (HWND focus = DefaultFocus(hwnd); focus != 0) {
      // Saved so that a later activation, such as the one from showing the dialog, returns to this
      // control.
      st->focusSaved = focus;
      DialogSetFocus(hwnd, focus);
      if (!IsWindow(hwnd)) return 0;
    }
  // A procedure that calls EndDialog during WM_INITDIALOG never has its dialog shown here.
  if ((t->style & WS_VISIBLE) != 0 && !st->ended) ShowWindow(hwnd, SW_SHOWNORMAL);
  return IsWindow(hwnd) ? hwnd : 0;
}

// Returns the value given to EndDialog, or -1 if the dialog has no state or the loop ends as
// Exhausted. The shared state is held throughout, because the result is read even when the window
// is already gone.
INT RunDialog(HWND dialog, INT filterCode, const std::vector<HWND>& disable,
              DialogShowing showing) {
  std::shared_ptr<DialogState> st = DialogOf(dialog);
  if (st == nullptr) return -1;
  std::vector<HWND> disabled;
  for (HWND h : disable)
    if (h != 0 && h != dialog && IsWindowEnabled(h)) {
      EnableWindow(h, FALSE);
      // Only windows disabled here are remembered; one that was disabled before stays so
      // afterwards.
      disabled.push_back(h);
    }
  auto show = [&] {
    if (!st->ended && IsWindow(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  };
  if (showing == DialogShowing::AtStart && !IsWindowVisible(dialog)) show();
  ModalLoop loop;
  loop.filterCode = filterCode;
  // DS_NOIDLEMSG means that the owner gets no idle messages, so the loop is not told of it.
  if ((StyleOf(dialog) & DS_NOIDLEMSG) == 0) loop.hwndOwner = GetWindow(dialog, GW_OWNER);
  loop.hwndIdle = dialog;
  // Showing is put off to the loop's first idle moment.
  if (showing == DialogShowing::WhenIdle) loop.firstIdle = show;
  loop.done = [&] { return st->ended || !IsWindow(dialog); };
  loop.handle = [&](MSG& m) { return DialogMessage(dialog, &m) != FALSE; };
  ModalResult r = RunModalLoop(loop);
  INT result = r == ModalResult::Exhausted ? INT{-1} : st->result;
  // The owner comes back before the dialog goes, so that it is activated again.
  for (HWND h : disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

}  // namespace win16::user

namespace win16 {

using namespace user;

namespace {

// A dialog resource's bytes, parsed before the resource is let go.
HWND FromResource(HINSTANCE hInstance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  HRSRC r = FindResource(hInstance, name, RT_DIALOG);
  HGLOBAL g = r != 0 ? LoadResource(hInstance, r) : 0;
  const auto* p = static_cast<const BYTE*>(g != 0 ? LockResource(g) : nullptr);
  HWND hwnd = 0;
  if (p != nullptr) {
    // A copy is needed because the resource is released before the dialog is created from these
    // bytes.
    std::vector<BYTE> bytes(p, p + SizeofResource(hInstance, r));
    GlobalUnlock(g);
    FreeResource(g);
    hwnd = CreateDialogFromTemplate(hInstance, bytes.data(), bytes.size(), owner, proc, param);
  } else if (g != 0) {
    FreeResource(g);
  }
  return hwnd;
}

// A dialog disables its owner; a system-modal one (DS_SYSMODAL) every other top-level window.
std::vector<HWND> ToDisable(HWND dialog, HWND owner) {
  std::vector<HWND> list;
  // The owner may be a child, so its top-level window is the one disabled.
  HWND top = owner != 0 ? TopLevelOf(owner) : HWND{0};
  if (top != 0) list.push_back(top);
  // The dialog itself can be in this list; RunDialog skips it.
  if ((StyleOf(dialog) & DS_SYSMODAL) != 0)
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
      if (h != top) list.push_back(h);
  return list;
}

}  // namespace

HWND CreateDialog(HINSTANCE hInstance, LPCSTR name, HWND owner, DLGPROC proc) {
  return CreateDialogParam(hInstance, name, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  return FromResource(hInstance, name, owner, proc, param);
}

HWND CreateDialogIndirect(HINSTANCE hInstance, const void* tmpl, HWND owner, DLGPROC proc) {
  return CreateDialogIndirectParam(hInstance, tmpl, owner, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, const void* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param) {
  if (tmpl == nullptr) return 0;
  // A bare pointer carries no size, so TemplateBound supplies a limit for the reader.
  return CreateDialogFromTemplate(hInstance, static_cast<const BYTE*>(tmpl), TemplateBound(tmpl),
                                  owner, proc, param);
}

INT DialogBox(HINSTANCE hInstance, LPCSTR name, HWND owner, DLGPROC proc) {
  return DialogBoxParam(hInstance, name, owner, proc, 0);
}

INT DialogBoxParam(HINSTANCE hInstance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  HWND dialog = FromResource(hInstance, name, owner, proc, param);
  // Creation failure returns -1, the same value a program may pass to EndDialog.
  if (dialog == 0) return -1;
  return RunDialog(dialog, MSGF_DIALOGBOX, ToDisable(dialog, owner), DialogShowing::WhenIdle);
}

INT DialogBoxIndirect(HINSTANCE hInstance, HGLOBAL tmpl, HWND owner, DLGPROC proc) {
  return DialogBoxIndirectParam(hInstance, tmpl, owner, proc, 0);
}

INT DialogBoxIndirectParam(HINSTANCE hInstance, HGLOBAL tmpl, HWND owner, DLGPROC proc,
                           LPARAM param) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(tmpl));
  if (bytes == nullptr) return -1;
  HWND dialog = CreateDialogFromTemplate(hInstance, bytes, GlobalSize(tmpl), owner, proc, param);
  // Parse has copied what it needs, so the template need not stay locked during the modal loop.
  GlobalUnlock(tmpl);
  if (dialog == 0) return -1;
  return RunDialog(dialog, MSGF_DIALOGBOX, ToDisable(dialog, owner), DialogShowing::WhenIdle);
}

void EndDialog(HWND hwndDlg, INT result) {
  Wnd* w = FindWnd(hwndDlg);
  auto st = w != nullptr ? std::dynamic_pointer_cast<DialogState>(w->control) : nullptr;
  if (st == nullptr) return;
  // This only marks the state; RunDialog sees the mark, enables the owner again and destroys the
  // window. A dialog without that loop is not destroyed by this call.
  st->ended = true;
  st->result = result;
}

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<DialogState> st = DialogOf(hwnd);
  if (st == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
  // Cleared before the procedure runs, so a result left by an earlier message is not returned for
  // this one.
  SetWindowLong(hwnd, DWL_MSGRESULT, 0);
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLong(hwnd, DWL_DLGPROC));
  if (proc != nullptr) {
    BOOL handled = proc(hwnd, msg, wParam, lParam);
    // A destroyed window ends the handling even when the procedure answered FALSE.
    if (handled != FALSE || !IsWindow(hwnd)) {
      // Going through WORD keeps a handle such as 0x8001 from being widened with its sign.
      if (msg == WM_CTLCOLOR || msg == WM_QUERYDRAGICON)
        return static_cast<LRESULT>(static_cast<WORD>(handled));  // a handle
      if (AnswersDirectly(msg)) return handled;
      // For other messages the BOOL says only that the message was handled; the result is what the
      // procedure stored in DWL_MSGRESULT.
      return IsWindow(hwnd) ? GetWindowLong(hwnd, DWL_MSGRESULT) : 0;
    }
  }
  LRESULT result = 0;
  if (FontMessage(hwnd, *st, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC hdc = static_cast<HDC>(wParam);
      // The dialog asks itself for the brush, which lets the dialog procedure choose the
      // background.
      auto brush =
          static_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, CTLCOLOR_DLG)));
      if (brush == 0) brush = DefCtlColor(hdc, CTLCOLOR_DLG);
      FillBrush(hdc, ClientRectOf(hwnd), brush);
      return TRUE;
    }
    case WM_SHOWWINDOW:
      if (wParam == FALSE) SaveFocus(hwnd, *st);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE)
        SaveFocus(hwnd, *st);
      else
        RestoreFocus(hwnd, *st);
      return 0;
    case WM_SETFOCUS: RestoreFocus(hwnd, *st); return 0;
    case DM_SETDEFID: SetDefaultId(hwnd, *st, wParam); return TRUE;
    case DM_GETDEFID: {
      HWND def = DefaultButton(hwnd, *st);
      // The explicit id wins even if no control has it. DC_HASDEFID in the high word tells callers
      // that the low word is an id, while 0 means there is none.
      WORD id = st->defId != 0 ? st->defId : def != 0 ? IdOf(def) : WORD{0};
      return id != 0 ? static_cast<LRESULT>(MAKELONG(id, DC_HASDEFID)) : 0;
    }
    case WM_NEXTDLGCTL: {
      // A nonzero low word of lParam makes wParam the control itself; otherwise wParam is the
      // direction, nonzero for the previous tab stop.
      HWND target = LowWord(lParam) != 0 ? static_cast<HWND>(wParam)
                                         : GetNextDlgTabItem(hwnd, DialogChildOf(hwnd, GetFocus()),
                                                             wParam != 0 ? TRUE : FALSE);
      if (target != 0 && IsChild(hwnd, target)) DialogSetFocus(hwnd, target);
      return 0;
    }
    case WM_CLOSE: {
      // Closing a dialog is its Cancel button, unless that is disabled.
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel != 0 && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Posted rather than sent, so the command is handled after WM_CLOSE has returned. Without a
      // Cancel button it still goes out, with control 0.
      PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
      return 0;
    }
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
