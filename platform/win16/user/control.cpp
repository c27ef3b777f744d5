/*
 * Sets up the system window classes and gives their procedures the services they share: notifying
 * a parent, choosing brushes, measuring fonts, finding tab stops and reading texts. A colour
 * request goes from CtlColor to the parent and, if that gives no brush, to DefWindowProc;
 * DefCtlColor supplies the default colours with brushes that SysColorBrush keeps in the state of
 * the current machine. A new font is stored by FontMessage in the control's state, whose
 * FontChanged then lets the control measure again, for which MeasureFont serves.
 */
#include "user/control.h"

#include <cstring>

#include "gdi/gdistate.h"
#include "kernel/ansitext.h"
#include "user/mdistate.h"

namespace win16::user {

namespace {

struct SystemClass {
  const char* name;
  WNDPROC proc;
  UINT style;
  INT wndExtra;
  LPCSTR cursor;
  INT background = 0;  // a system colour + 1, or 0 for none
};

// The system brushes of DefWindowProc's WM_CTLCOLOR, made again when a colour changes. They
// count as stock objects: nobody deletes them and they stay out of the census.
struct SystemBrushes : MachineState {
  explicit SystemBrushes(Machine&) {}
  std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> colors{};
  std::array<HBRUSH, COLOR_BTNHIGHLIGHT + 1> brushes{};
};

}  // namespace

// Can be run on a list that already holds some of the classes: an entry marked as system with the
// same name is updated in place, and a missing one is added.
void InstallControlClasses(UserState& s) {
  constexpr UINT kButtonLike = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  const SystemClass systemClasses[] = {
      {"BUTTON", ButtonWndProc, kButtonLike, 0, IDC_ARROW},
      {"EDIT", EditWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_IBEAM},
      {"STATIC", StaticWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
      {"LISTBOX", ListBoxWndProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW},
      {"COMBOBOX", ComboBoxWndProc, kButtonLike, 0, IDC_ARROW},
      {"ComboLBox", ComboLBoxWndProc, CS_DBLCLKS | CS_SAVEBITS, 0, IDC_ARROW},
      {"SCROLLBAR", ScrollBarWndProc, kButtonLike, 0, IDC_ARROW},
      {"#32770", DefDlgProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW},
      {"MDICLIENT", MDIClientWndProc, CS_GLOBALCLASS | CS_DBLCLKS, 0, IDC_ARROW,
       COLOR_APPWORKSPACE + 1},
      {"#32772", IconTitleWndProc, CS_DBLCLKS, 0, IDC_ARROW},
  };
  ATOM nextAtom = 0;
  // New atoms start above the highest one in use, so they clash with no class already there.
  for (const WndClass& c : s.classes) nextAtom = std::max<ATOM>(nextAtom, c.atom);
  for (const SystemClass& wanted : systemClasses) {
    WndClass* cls = nullptr;
    for (WndClass& c : s.classes)
      if (c.system && c.name == wanted.name) cls = &c;
    if (cls == nullptr) {
      WndClass c;
      c.atom = ++nextAtom;
      c.name = wanted.name;
      c.system = true;
      s.classes.push_back(std::move(c));
      // Points to the stored element, since the local one has been moved from.
      cls = &s.classes.back();
    }
    cls->proc = wanted.proc;
    cls->style = wanted.style;
    cls->cbWndExtra = wanted.wndExtra;
    cls->hCursor = LoadCursor(0, wanted.cursor);
    // The value is not a real brush handle but a system colour plus 1, the form a window class
    // allows for its background.
    cls->hbrBackground = static_cast<HBRUSH>(wanted.background);
  }
}

void DetachState(HWND hwnd) {
  // Drops only the window's own reference; a handler still running holds another. Later messages
  // find no state and go to DefWindowProc.
  if (Wnd* w = FindWnd(hwnd)) w->control.reset();
}

void Notify(HWND control, WORD code) { NotifyTo(GetParent(control), control, code); }

void NotifyTo(HWND target, HWND control, WORD code) {
  if (target == 0 || !IsWindow(target)) return;
  // The parent handles this before the call returns and may destroy the control in it, so callers
  // test IsWindow before they go on.
  SendMessage(target, WM_COMMAND, IdOf(control), MAKELPARAM(control, code));
}

HBRUSH CtlColor(HWND control, HDC hdc, WORD type, HWND target) {
  HWND parent = target != 0 ? target : GetParent(control);
  HBRUSH brush = 0;
  if (parent != 0)
    brush = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(control, type)));
  // The default handler also sets the colours of the DC, so the control can draw its text whoever
  // answered.
  if (brush == 0)
    brush =
        static_cast<HBRUSH>(DefWindowProc(control, WM_CTLCOLOR, hdc, MAKELPARAM(control, type)));
  return brush;
}

// Sets the text and background colours as well as giving the brush, because controls draw their
// text with what the DC holds afterwards.
HBRUSH DefCtlColor(HDC hdc, WORD type) {
  if (type == CTLCOLOR_SCROLLBAR) {
    SetBkColor(hdc, RGB(255, 255, 255));
    SetTextColor(hdc, RGB(0, 0, 0));
    return SysColorBrush(COLOR_SCROLLBAR);
  }
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  return SysColorBrush(COLOR_WINDOW);
}

HBRUSH SysColorBrush(INT index) {
  Machine* m = Machine::Current();
  gdi::GdiState* g = gdi::Gdi();
  if (m == nullptr || g == nullptr || index < 0 || index > COLOR_BTNHIGHLIGHT) return 0;
  SystemBrushes& b = m->State<SystemBrushes>();
  const auto i = static_cast<size_t>(index);
  COLORREF color = GetSysColor(index);
  // A brush is made on first use, when the system colour has changed, or when GDI no longer knows
  // the handle; otherwise the kept one is given again.
  if (b.brushes[i] == 0 || b.colors[i] != color || g->Find(b.brushes[i]) == nullptr) {
    gdi::GdiObject o;
    o.stock = true;
    gdi::BrushObject brush;
    brush.logBrush.lbStyle = BS_SOLID;
    brush.logBrush.lbColor = color;
    o.data = std::move(brush);
    b.brushes[i] = g->Add(std::move(o));
    b.colors[i] = color;
  }
  return b.brushes[i];
}

INT FontMeasure::Width(std::string_view text) const {
  int w = 0;
  // The cast matters where char is signed: a character such as 0xE9 would otherwise become a
  // negative index.
  for (char c : text) w += advance[static_cast<BYTE>(c)];
  return static_cast<INT>(w);
}

HFONT FontOrSystem(HFONT font) {
  return font != 0 ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

FontMeasure MeasureFont(HFONT font) {
  FontMeasure m;
  HDC hdc = GetDC(0);
  // Without a DC every measure stays 0.
  if (hdc == 0) return m;
  HGDIOBJ old = SelectObject(hdc, FontOrSystem(font));
  if (old == 0) old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));  // a font gone since
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  m.height = tm.tmHeight;
  m.ascent = tm.tmAscent;
  m.aveWidth = tm.tmAveCharWidth;
  m.overhang = tm.tmOverhang;
  std::array<INT, 256> widths{};
  GetCharWidth(hdc, 0, 255, widths.data());
  // The widths include the overhang, which text advances without.
  for (size_t i = 0; i < widths.size(); ++i)
    m.advance[i] = static_cast<INT>(std::max(0, widths[i] - tm.tmOverhang));
  // The old font goes back before the DC is released, so the measured font does not stay selected
  // in it.
  SelectObject(hdc, old);
  ReleaseDC(0, hdc);
  return m;
}

bool FontMessage(HWND hwnd, ControlState& state, UINT msg, WPARAM wParam, LPARAM lParam,
                 LRESULT* result) {
  if (msg == WM_GETFONT) {
    *result = state.font;
    return true;
  }
  if (msg != WM_SETFONT) return false;
  state.font = static_cast<HFONT>(wParam);
  // Called after the font is stored, because FontChanged reads it from the state. It may resize
  // the window and so run other handlers, hence the IsWindow test below.
  state.FontChanged(hwnd);
  if (LowWord(lParam) != 0 && IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  *result = 0;
  return true;
}

RECT ClientRectOf(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

void FillBrush(HDC hdc, const RECT& r, HBRUSH brush) {
  if (RectEmpty(r) || brush == 0) return;
  FillRect(hdc, &r, brush);
}

std::vector<int> TabStopsFromUnits(int count, const INT* units) {
  std::vector<int> stops;
  // Four horizontal dialog units make one base width: with a base of 8, a stop at 32 units lies at
  // 64 pixels. A null array gives no stops.
  const int unit = LOWORD(GetDialogBaseUnits());
  for (int i = 0; i < count && units != nullptr; ++i) stops.push_back(units[i] * unit / 4);
  return stops;
}

int NextTabStop(const std::vector<int>& stops, int x) {
  constexpr int kDefaultUnits = 32;
  if (stops.size() > 1)
    for (int stop : stops)
      if (stop > x) return stop;
  // Also reached when x is past the last of several stops; the default spacing then applies. With
  // a spacing of 64, x = 70 gives 128, and so does x = 64, as the result is always beyond x.
  int every = stops.size() == 1 ? stops[0] : kDefaultUnits * LOWORD(GetDialogBaseUnits()) / 4;
  // Keeps a stop of 0 from dividing by zero.
  every = std::max(every, 1);
  return (x / every + 1) * every;
}

BYTE MnemonicOf(std::string_view text) {
  // Stops one short of the end, so a lone '&' as the last character is no mnemonic. "A && E&xit"
  // gives 'X'.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return static_cast<BYTE>(AnsiFoldUpper(text[i + 1]));
    ++i;  // "&&" is an ampersand shown as itself
  }
  return 0;
}

std::string WindowText(HWND hwnd) {
  INT n = GetWindowTextLength(hwnd);
  if (n <= 0) return {};
  std::string text(static_cast<size_t>(n) + 1, '\0');
  INT got = GetWindowText(hwnd, text.data(), static_cast<INT>(n + 1));
  // Cut to what was really copied, which also removes the place kept for the null.
  text.resize(static_cast<size_t>(std::max<INT>(got, 0)));
  return text;
}

}  // namespace win16::user
