// EDIT: single-line and multi-line edit controls.
//
// The text lives in a local memory block (EM_GETHANDLE, EM_SETHANDLE), zero-terminated; the
// machine's local heap is its global one, so DS_LOCALEDIT changes nothing here. Lines break at
// "\n" (a "\r" before it belongs to the break); a multi-line edit without ES_AUTOHSCROLL wraps
// at word boundaries to the width of its formatting rectangle, which is the client area less a
// pixel on each side. Windows 3.1 behaviour pinned by the conformance tests:
// - WM_SETTEXT takes the whole text whatever the limit, clears the modified flag and the undo,
//   puts the caret at the start, and is followed by EN_UPDATE and EN_CHANGE for a single-line
//   edit that is not part of a combo box; a multi-line edit sends neither.
// - Typing, EM_REPLACESEL, cut, paste and clear keep to the limit (30000 at first; EM_LIMITTEXT
//   0 is 65535): what does not fit is cut off and EN_MAXTEXT sent. A single-line edit without
//   ES_AUTOHSCROLL takes no more than fits its width, a multi-line one without ES_AUTOVSCROLL no
//   more lines than fit its height. A change sends EN_UPDATE, paints, then sends EN_CHANGE.
// - Text and selection paint at once while the edit is visible; the selection shows while the
//   edit has the focus (or with ES_NOHIDESEL), in the highlight colours; the caret is a line
//   one pixel wide and a line of text high.
#include <algorithm>
#include <cstring>

#include "user/control.h"

namespace win16::user {

namespace {

constexpr int kDefaultLimit = 30000;
// EM_LIMITTEXT with 0 sets this limit, and WriteBlock takes it as the longest text it will grow a
// block for, with one more byte for the closing zero.
constexpr int kMaxLimit = 65535;

struct Line {
  int start = 0;
  int length = 0;  // without the line break
  int next = 0;    // where the next line starts
};

struct EditState : ControlState {
  HLOCAL block = 0;
  // Either end may be the greater one: after Shift+Left the caret lies before the anchor. Code
  // that needs a range takes the min and max of the two; equal values mean that nothing is
  // selected.
  int anchor = 0;  // the selection runs from the anchor to the caret
  int caret = 0;
  int limit = kDefaultLimit;
  bool modified = false;
  // Says whether undoText and its two positions hold a usable state. They are not cleared when
  // this goes false, so test it before reading them.
  bool canUndo = false;
  std::string undoText;
  int undoAnchor = 0;
  int undoCaret = 0;
  int scrollX = 0;  // pixels scrolled to the left
  int firstLine = 0;
  // Zero shows the text itself. Measuring goes through Shown as drawing does, so hit tests and the
  // caret agree with the repeated password character and not with the hidden text.
  char password = 0;
  bool focus = false;
  // A drag that began with a button press in this edit is under way. It is checked together with
  // the capture, since another window may have taken the capture meanwhile.
  bool tracking = false;
  bool typing = false;  // the last change typed a character where the caret now is
  bool inCombo = false;
  // The program gave its own rectangle with EM_SETRECT or EM_SETRECTNP. From then on DefaultFormat
  // leaves it alone, so neither a new size nor a new font resets it.
  bool formatSet = false;
  RECT format;
  std::vector<int> tabStops;  // pixels, see NextTabStop
  FontMeasure measure;
  // Layout fills this from text, format, measure, tabStops and the style, so run Layout again
  // after a change to one of these. It has at least one entry even for an empty text, and other
  // functions index it relying on that.
  std::vector<Line> lines;
  std::string text;  // the block's text as last read or written
  void FontChanged(HWND hwnd) override;
};

using EditPtr = std::shared_ptr<EditState>;

// ---- The text in its block ------------------------------------------------------------------

std::string ReadBlock(HLOCAL block) {
  auto* p = static_cast<const char*>(LocalLock(block));
  if (p == nullptr) return {};
  // The search for the zero is bounded by the block's size, so a block filled to the last byte
  // without a zero is read whole and not beyond.
  std::string s(p, strnlen(p, LocalSize(block)));
  LocalUnlock(block);
  return s;
}

// Copies the text and its zero into the block, growing it when needed but not shrinking it.
// Callers call this before they touch st.text, so that on false the edit still holds its former
// text and selection.
bool WriteBlock(EditState& st, const std::string& s) {
  if (LocalSize(st.block) < s.size() + 1) {
    if (s.size() + 1 > kMaxLimit + 1u) return false;
    HLOCAL grown = LocalReAlloc(st.block, static_cast<UINT>(s.size() + 1), LMEM_MOVEABLE);
    if (grown == 0) return false;
    // Reallocation may answer another handle, so the state must take it over at once. A handle got
    // earlier from EM_GETHANDLE can be out of date after the text has grown.
    st.block = grown;
  }
  auto* p = static_cast<char*>(LocalLock(st.block));
  if (p == nullptr) return false;
  std::memcpy(p, s.c_str(), s.size() + 1);
  LocalUnlock(st.block);
  return true;
}

// ---- Layout ---------------------------------------------------------------------------------

bool Multi(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }

int Len(const EditState& st) { return static_cast<int>(st.text.size()); }

int FormatWidth(const EditState& st) { return std::max(0, st.format.right - st.format.left); }

// At least 1, because positions and line counts are divided by it, even if the font measured as
// having no height.
int LineHeight(const EditState& st) { return std::max<int>(1, st.measure.height); }

// Whole lines only, but at least one, so that paging moves on even in an edit lower than a line.
// With a rectangle 50 high and lines of 16 the answer is 3.
int VisibleLines(const EditState& st) {
  return std::max(1, (st.format.bottom - st.format.top) / LineHeight(st));
}

// What shows of character k: a password edit shows its password character.
char Shown(const EditState& st, int k) {
  return st.password != 0 ? st.password : st.text[static_cast<size_t>(k)];
}

// The distance of a position from the start of its line.
int XIn(const EditState& st, bool multi, const Line& line, int pos) {
  int x = 0;
  // Stops at the line's end as well as at pos, so a position inside the line break gets the x of
  // the end of the visible text.
  for (int k = line.start; k < pos && k < line.start + line.length; ++k) {
    char c = Shown(st, k);
    x = multi && c == '\t' ? NextTabStop(st.tabStops, x)
                           : x + st.measure.advance[static_cast<BYTE>(c)];
  }
  return x;
}

int LineWidth(const EditState& st, bool multi, const Line& line) {
  return XIn(st, multi, line, line.start + line.length);
}

// Splits the text into lines, first at line breaks and then, when wrapping, at the width. For
// "ab\r\n" it makes {0, 2, 4} and then the empty line {4, 0, 4}, on which the caret can stand
// after the break.
void Layout(HWND hwnd, EditState& st) {
  st.lines.clear();
  const bool multi = Multi(hwnd);
  const int n = Len(st);
  if (!multi) {
    // A single-line edit stays one line whatever the text holds; a "\n" in it is measured and
    // drawn like another character.
    st.lines.push_back(Line{0, n, n});
    return;
  }
  const bool wrap = (StyleOf(hwnd) & ES_AUTOHSCROLL) == 0;
  const int width = FormatWidth(st);
  int p = 0;
  for (;;) {
    int q = p;
    while (q < n && st.text[static_cast<size_t>(q)] != '\n') ++q;
    int end = q;
    while (end > p && st.text[static_cast<size_t>(end - 1)] == '\r') --end;
    const int after = q < n ? q + 1 : n;
    int start = p;
    while (wrap && start < end) {
      // The longest run from start that fits, broken after a space where there is one.
      int x = 0, j = start, lastBreak = -1;
      for (; j < end; ++j) {
        char c = st.text[static_cast<size_t>(j)];
        int nx =
            c == '\t' ? NextTabStop(st.tabStops, x) : x + st.measure.advance[static_cast<BYTE>(c)];
        // The first character of a run is taken even when it is wider than the rectangle. Without
        // that, a very narrow edit would cut empty lines forever.
        if (nx > width && j > start) break;
        x = nx;
        if (c == ' ') lastBreak = j + 1;
      }
      if (j >= end) break;
      // With characters 10 wide and a width of 50, "abc defg" runs over at j = 5. The last break
      // is 4, so the first line is "abc " with its space and the next starts at "defg". A word
      // without a space before it is cut at j.
      int cut = lastBreak > start ? lastBreak : j;
      st.lines.push_back(Line{start, cut - start, cut});
      start = cut;
    }
    st.lines.push_back(Line{start, end - start, after});
    if (q >= n) break;
    p = after;
    if (p >= n) {
      st.lines.push_back(Line{n, 0, n});  // the text ends with a line break
      break;
    }
  }
}

// A position where a wrapped line ends is also where the next one starts, and it counts as the
// next line. Positions beyond the text fall on the last line.
int LineOf(const EditState& st, int pos) {
  for (size_t i = 0; i + 1 < st.lines.size(); ++i)
    if (pos < st.lines[i + 1].start) return static_cast<int>(i);
  return static_cast<int>(st.lines.size()) - 1;
}

int AlignOffset(HWND hwnd, const EditState& st, const Line& line) {
  const DWORD style = StyleOf(hwnd);
  if ((style & ES_MULTILINE) == 0) return 0;
  int room = FormatWidth(st) - LineWidth(st, true, line);
  if ((style & ES_RIGHT) != 0) return room;
  if ((style & ES_CENTER) != 0) return room / 2;
  return 0;
}

// Client coordinates of the upper left corner of a position, scrolling included, so the result may
// lie outside the window. The lines must match the text when this is called.
POINT PosToPoint(HWND hwnd, const EditState& st, int pos) {
  const bool multi = Multi(hwnd);
  int li = LineOf(st, pos);
  const Line& line = st.lines[static_cast<size_t>(li)];
  int x = st.format.left + AlignOffset(hwnd, st, line) + XIn(st, multi, line, pos) - st.scrollX;
  int y = st.format.top + (li - st.firstLine) * LineHeight(st);
  return POINT{static_cast<INT>(x), static_cast<INT>(y)};
}

int PointToPos(HWND hwnd, const EditState& st, POINT p) {
  const bool multi = Multi(hwnd);
  int li = st.firstLine + (p.y - st.format.top) / LineHeight(st);
  // Division rounds towards zero, so a point 5 pixels above the rectangle would still count as the
  // first visible line. Taking the line before it lets a drag above the edge scroll the text up.
  if (p.y < st.format.top) li = st.firstLine - 1;
  li = std::clamp(li, 0, static_cast<int>(st.lines.size()) - 1);
  const Line& line = st.lines[static_cast<size_t>(li)];
  int x = p.x - st.format.left - AlignOffset(hwnd, st, line) + st.scrollX;
  int best = line.start;
  for (int k = line.start; k <= line.start + line.length; ++k) {
    int here = XIn(st, multi, line, k);
    if (k > line.start) {
      int before = XIn(st, multi, line, k - 1);
      // The nearer edge of a character wins. For one that runs from 0 to 8 the boundary is (0 + 8
      // + 1) / 2 = 4: an x of 3 gives the position before it, 4 the position after it.
      if (x < (before + here + 1) / 2) break;
    }
    best = k;
  }
  return best;
}

void DefaultFormat(HWND hwnd, EditState& st) {
  if (st.formatSet) return;
  RECT c = ClientRectOf(hwnd);
  // A client area of 100 by 20 gives 1, 1, 99, 19. The min and max keep an empty client area at 0,
  // 0, 0, 0, without a left edge beyond the right one.
  st.format = RECT{static_cast<INT>(std::min<int>(1, c.right)),
                   static_cast<INT>(std::min<int>(1, c.bottom)),
                   static_cast<INT>(std::max<int>(c.right - 1, 0)),
                   static_cast<INT>(std::max<int>(c.bottom - 1, 0))};
}

// Scrolls so that the caret shows.
void ShowCaretPos(HWND hwnd, EditState& st) {
  const bool multi = Multi(hwnd);
  int li = LineOf(st, st.caret);
  if (multi) {
    int visible = VisibleLines(st);
    if (li < st.firstLine) st.firstLine = li;
    if (li >= st.firstLine + visible) st.firstLine = li - visible + 1;
  }
  const Line& line = st.lines[static_cast<size_t>(li)];
  int x = AlignOffset(hwnd, st, line) + XIn(st, multi, line, st.caret);
  int width = std::max(1, FormatWidth(st));
  if (x < st.scrollX) st.scrollX = x;
  // The caret lands on the last visible pixel column: with a width of 100 and the caret at 120,
  // scrollX becomes 21 and the caret shows at 99.
  if (x >= st.scrollX + width) st.scrollX = x - width + 1;
  // Wrapped text does not scroll sideways. A caret at the end of a line that fills the width
  // exactly would otherwise shift the text by a pixel.
  if (multi && (StyleOf(hwnd) & ES_AUTOHSCROLL) == 0) st.scrollX = 0;
}

// ---- Painting -------------------------------------------------------------------------------

void DrawRun(HWND hwnd, const EditState& st, HDC hdc, const Line& line, int li, int from, int to,
             bool selected, COLORREF normal) {
  if (from >= to) return;
  const bool multi = Multi(hwnd);
  POINT a = PosToPoint(hwnd, st, from);
  // The right edge comes from this line and not from PosToPoint(to): where a wrapped line ends,
  // that position belongs to the next line, and its x would be the left edge again.
  int x1 = st.format.left + AlignOffset(hwnd, st, line) + XIn(st, multi, line, to) - st.scrollX;
  int y = st.format.top + (li - st.firstLine) * LineHeight(st);
  if (selected) {
    FillSolid(
        hdc,
        RECT{a.x, static_cast<INT>(y), static_cast<INT>(x1), static_cast<INT>(y + LineHeight(st))},
        GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    SetTextColor(hdc, normal);
  }
  // Pieces between tabs go to where the tabs put them.
  int k = from;
  while (k < to) {
    int e = k;
    while (e < to && !(multi && Shown(st, e) == '\t')) ++e;
    if (e > k) {
      std::string piece;
      // The piece is built from what shows, so a password edit hands its password characters, not
      // its text, to the device context.
      for (int i = k; i < e; ++i) piece += Shown(st, i);
      POINT at = PosToPoint(hwnd, st, k);
      TextOut(hdc, at.x, static_cast<INT>(y), piece.c_str(), static_cast<INT>(piece.size()));
    }
    k = e < to ? e + 1 : e;
  }
}

void Draw(HWND hwnd, const EditState& st, HDC hdc) {
  // The caret is drawn over the window's pixels, so it is hidden while they change and shown again
  // at the end. Keep the two calls paired, since hiding is counted.
  HideCaret(hwnd);
  RECT rc = ClientRectOf(hwnd);
  // Asking for the brush comes before the text colour is read below, because the parent may set
  // that colour in the device context as it answers.
  FillBrush(hdc, rc, CtlColor(hwnd, hdc, CTLCOLOR_EDIT));
  const DWORD style = StyleOf(hwnd);
  COLORREF normal = (style & WS_DISABLED) != 0 ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(hdc);
  HGDIOBJ oldFont = SelectObject(hdc, FontOrSystem(st.font));
  // The background and the highlight are filled separately, so text must not paint its own
  // background over them.
  SetBkMode(hdc, TRANSPARENT);
  INT saved = SaveDC(hdc);
  IntersectClipRect(hdc, st.format.left, st.format.top, st.format.right, st.format.bottom);
  const bool showSel = (st.focus || (style & ES_NOHIDESEL) != 0) && st.anchor != st.caret;
  const int selA = showSel ? std::min(st.anchor, st.caret) : 0;
  const int selB = showSel ? std::max(st.anchor, st.caret) : 0;
  const int last =
      std::min<int>(static_cast<int>(st.lines.size()), st.firstLine + VisibleLines(st) + 1);
  for (int li = st.firstLine; li < last; ++li) {
    const Line& line = st.lines[static_cast<size_t>(li)];
    int s = line.start, e = line.start + line.length;
    // Clamping splits the line into a part before, in and after the selection. For a line from 10
    // to 20 and a selection from 15 to 40 that gives 10-15 plain, 15-20 highlighted and nothing
    // after. Without a selection a and b both equal s, and the last run draws the whole line.
    int a = std::clamp(selA, s, e), b = std::clamp(selB, s, e);
    DrawRun(hwnd, st, hdc, line, li, s, a, false, normal);
    DrawRun(hwnd, st, hdc, line, li, a, b, true, normal);
    DrawRun(hwnd, st, hdc, line, li, b, e, false, normal);
  }
  RestoreDC(hdc, saved);
  if (oldFont != 0) SelectObject(hdc, oldFont);
  ShowCaret(hwnd);
}

void SyncScrollBars(HWND hwnd, const EditState& st) {
  const DWORD style = StyleOf(hwnd);
  if ((style & ES_MULTILINE) == 0) return;
  // The bars run from 0 to 100, as far as the text goes.
  if ((style & WS_VSCROLL) != 0) {
    int over = static_cast<int>(st.lines.size()) - VisibleLines(st);
    SetScrollPos(hwnd, SB_VERT,
                 static_cast<INT>(over > 0 ? std::min(100, st.firstLine * 100 / over) : 0), TRUE);
  }
  if ((style & WS_HSCROLL) != 0) {
    int widest = 0;
    for (const Line& l : st.lines) widest = std::max(widest, LineWidth(st, true, l));
    int over = widest - FormatWidth(st);
    SetScrollPos(hwnd, SB_HORZ,
                 static_cast<INT>(over > 0 ? std::min(100, st.scrollX * 100 / over) : 0), TRUE);
  }
}

void PlaceCaret(HWND hwnd, const EditState& st) {
  // There is one caret for the whole system, so an edit without the focus must not move it.
  if (!st.focus) return;
  POINT p = PosToPoint(hwnd, st, st.caret);
  SetCaretPos(p.x, p.y);
}

// Paints at once, then brings the caret and the scroll bars in line with the new state. Layout,
// and ShowCaretPos where the caret should be in view, must have run before.
void Refresh(HWND hwnd, const EditState& st) {
  PaintNow(hwnd, [&](HDC hdc) { Draw(hwnd, st, hdc); });
  PlaceCaret(hwnd, st);
  SyncScrollBars(hwnd, st);
}

// ---- Changes --------------------------------------------------------------------------------

std::string Converted(HWND hwnd, std::string s) {
  const DWORD style = StyleOf(hwnd);
  if (s.empty()) return s;
  if ((style & ES_UPPERCASE) != 0) AnsiUpperBuff(s.data(), static_cast<UINT>(s.size()));
  if ((style & ES_LOWERCASE) != 0) AnsiLowerBuff(s.data(), static_cast<UINT>(s.size()));
  if ((style & ES_OEMCONVERT) != 0) {
    // The text goes to the OEM character set and back, so that a character without an OEM
    // counterpart becomes what the OEM set has in its place. Both conversions keep the length.
    std::string oem(s.size(), '\0');
    AnsiToOemBuff(s.c_str(), oem.data(), static_cast<UINT>(s.size()));
    OemToAnsiBuff(oem.c_str(), s.data(), static_cast<UINT>(s.size()));
  }
  return s;
}

// Whether the text would fit an edit that does not scroll: the width of a single-line edit
// without ES_AUTOHSCROLL, the height of a multi-line one without ES_AUTOVSCROLL.
bool Fits(HWND hwnd, EditState& probe) {
  const DWORD style = StyleOf(hwnd);
  Layout(hwnd, probe);
  if ((style & ES_MULTILINE) == 0)
    return (style & ES_AUTOHSCROLL) != 0 ||
           LineWidth(probe, false, probe.lines[0]) <= FormatWidth(probe);
  return (style & ES_AUTOVSCROLL) != 0 ||
         static_cast<int>(probe.lines.size()) * LineHeight(probe) <=
             probe.format.bottom - probe.format.top;
}

// The EN_UPDATE handler may destroy the window, hence the test before painting. EN_CHANGE comes
// last, after which nothing here touches the window. The caller's shared pointer keeps the state
// alive throughout.
void Changed(HWND hwnd, const EditPtr& st) {
  Notify(hwnd, EN_UPDATE);
  if (!IsWindow(hwnd)) return;
  Refresh(hwnd, *st);
  Notify(hwnd, EN_CHANGE);
}

// Replaces the selection by the text, within the limit and what fits; false when nothing
// changed. Characters typed one after another are undone together.
bool ReplaceSelection(HWND hwnd, const EditPtr& st, std::string insert, bool typed = false) {
  insert = Converted(hwnd, std::move(insert));
  const int a = std::min(st->anchor, st->caret), b = std::max(st->anchor, st->caret);
  const std::string old = st->text;
  // What the selection holds is freed for the new text: with a limit of 10, a text of 9 and 3
  // selected, 10 - (9 - 3) = 4 characters fit. A text set beyond the limit by WM_SETTEXT leaves no
  // room rather than a negative one.
  const int room = std::max(0, st->limit - (Len(*st) - (b - a)));
  bool cut = false;
  if (static_cast<int>(insert.size()) > room) {
    insert.resize(static_cast<size_t>(room));
    cut = true;
  }
  EditState probe = *st;
  for (;;) {
    probe.text =
        old.substr(0, static_cast<size_t>(a)) + insert + old.substr(static_cast<size_t>(b));
    // The insert loses characters from its end until the result fits. An empty insert is not
    // tested, so a deletion goes through even when the remaining text is still too large for the
    // edit.
    if (insert.empty() || Fits(hwnd, probe)) break;
    insert.pop_back();
    cut = true;
  }
  if (cut) Notify(hwnd, EN_MAXTEXT);
  // The EN_MAXTEXT handler may have destroyed the window. If nothing of the insert was left but
  // text was selected, the work goes on and the selection is removed.
  if (!IsWindow(hwnd) || (insert.empty() && a == b)) return false;
  if (!WriteBlock(*st, probe.text)) {
    Notify(hwnd, EN_ERRSPACE);
    return false;
  }
  // Typing on without a selection keeps the older undo state, so after "a", "b", "c" typed into an
  // empty edit one undo brings the empty text back. Otherwise the state before this change is
  // saved.
  if (!(typed && st->typing && a == b && st->canUndo)) {
    st->undoText = old;
    st->undoAnchor = st->anchor;
    st->undoCaret = st->caret;
    st->canUndo = true;
  }
  st->typing = typed;
  st->text = probe.text;
  st->anchor = st->caret = a + static_cast<int>(insert.size());
  st->modified = true;
  Layout(hwnd, *st);
  ShowCaretPos(hwnd, *st);
  Changed(hwnd, st);
  return true;
}

// Replaces the whole text without applying the limit, Converted or Fits. State is reset after the
// block is written, so a failure leaves the old text, selection and undo in place.
bool SetText(HWND hwnd, const EditPtr& st, const std::string& text) {
  if (!WriteBlock(*st, text)) {
    Notify(hwnd, EN_ERRSPACE);
    return false;
  }
  st->text = text;
  st->anchor = st->caret = 0;
  st->modified = false;
  st->canUndo = false;
  st->typing = false;
  st->scrollX = 0;
  st->firstLine = 0;
  Layout(hwnd, *st);
  if (!Multi(hwnd) && !st->inCombo) {
    Changed(hwnd, st);
  } else {
    Refresh(hwnd, *st);
  }
  return true;
}

void Undo(HWND hwnd, const EditPtr& st) {
  // The block gets the old text before the swap, so if it cannot be written nothing has changed
  // and the undo remains available.
  if (!st->canUndo || !WriteBlock(*st, st->undoText)) return;
  // Undoing again is a redo.
  st->typing = false;
  // The current text and selection become the next undo state and canUndo stays true, which is
  // what makes a second undo restore them.
  std::swap(st->text, st->undoText);
  int anchor = st->anchor, caret = st->caret;
  st->anchor = std::min(st->undoAnchor, Len(*st));
  st->caret = std::min(st->undoCaret, Len(*st));
  st->undoAnchor = anchor;
  st->undoCaret = caret;
  st->modified = true;
  Layout(hwnd, *st);
  ShowCaretPos(hwnd, *st);
  Changed(hwnd, st);
}

// ---- The clipboard --------------------------------------------------------------------------
// Cut and copy put the selection on the clipboard as CF_TEXT, owned by the edit; paste takes
// CF_TEXT (or CF_OEMTEXT made into it) up to its first zero. While another window holds the
// clipboard open nothing happens.

void PutOnClipboard(HWND hwnd, const std::string& text) {
  if (!OpenClipboard(hwnd)) return;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  // The block is filled before the clipboard is emptied, so a lack of memory leaves the former
  // contents there.
  if (auto* p = static_cast<char*>(block != 0 ? GlobalLock(block) : nullptr)) {
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    EmptyClipboard();
    // Once SetClipboardData succeeds the block belongs to the system and must not be freed here;
    // if it fails the block is still ours.
    if (SetClipboardData(CF_TEXT, block) == 0) GlobalFree(block);
  } else if (block != 0) {
    GlobalFree(block);
  }
  CloseClipboard();
}

bool TextOnClipboard(HWND hwnd, std::string* text) {
  if (!OpenClipboard(hwnd)) return false;
  HANDLE block = GetClipboardData(CF_TEXT);
  const auto* p = static_cast<const char*>(block != 0 ? GlobalLock(block) : nullptr);
  if (p != nullptr) {
    const DWORD size = GlobalSize(block);
    const void* end = std::memchr(p, 0, size);
    // The block belongs to the clipboard, so its text is copied out before the unlock and the
    // block is not freed. If it has no zero, its whole size is taken.
    text->assign(p, end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - p) : size);
    GlobalUnlock(block);
  }
  CloseClipboard();
  return p != nullptr;
}

std::string Selected(const EditState& st) {
  int a = std::min(st.anchor, st.caret), b = std::max(st.anchor, st.caret);
  return st.text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

bool ReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

void Copy(HWND hwnd, const EditState& st) {
  if (st.anchor != st.caret) PutOnClipboard(hwnd, Selected(st));
}

void Clear(HWND hwnd, const EditPtr& st) {
  if (!ReadOnly(hwnd) && st->anchor != st->caret) ReplaceSelection(hwnd, st, "");
}

void Paste(HWND hwnd, const EditPtr& st) {
  std::string text;
  if (!ReadOnly(hwnd) && TextOnClipboard(hwnd, &text)) ReplaceSelection(hwnd, st, text);
}

// ---- Moving the caret -----------------------------------------------------------------------

bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

// Skips the separators before the position, then the word before them: in "foo bar" it goes from 7
// to 4 and from 4 to 0. WordRight skips the word first, so from 0 it also stops at 4, the start of
// the next word.
int WordLeft(const EditState& st, int pos) {
  while (pos > 0 && !IsWordChar(st.text[static_cast<size_t>(pos - 1)])) --pos;
  while (pos > 0 && IsWordChar(st.text[static_cast<size_t>(pos - 1)])) --pos;
  return pos;
}

int WordRight(const EditState& st, int pos) {
  const int n = Len(st);
  while (pos < n && IsWordChar(st.text[static_cast<size_t>(pos)])) ++pos;
  while (pos < n && !IsWordChar(st.text[static_cast<size_t>(pos)])) ++pos;
  return pos;
}

// One step over a line break is one step.
int StepLeft(const EditState& st, int pos) {
  if (pos <= 0) return 0;
  if (pos >= 2 && st.text[static_cast<size_t>(pos - 1)] == '\n' &&
      st.text[static_cast<size_t>(pos - 2)] == '\r')
    return pos - 2;
  return pos - 1;
}

// The counterpart of StepLeft: in "ab\r\ncd" it goes from 2 to 4, and StepLeft goes from 4 back to
// 2, so the caret does not stop between the two characters of the break.
int StepRight(const EditState& st, int pos) {
  const int n = Len(st);
  if (pos >= n) return n;
  if (pos + 1 < n && st.text[static_cast<size_t>(pos)] == '\r' &&
      st.text[static_cast<size_t>(pos + 1)] == '\n')
    return pos + 2;
  return pos + 1;
}

void MoveCaret(HWND hwnd, const EditPtr& st, int pos, bool extend) {
  // Moving the caret ends a run of typing, so the next character typed starts an undo step of its
  // own.
  st->typing = false;
  pos = std::clamp(pos, 0, Len(*st));
  st->caret = pos;
  if (!extend) st->anchor = pos;
  ShowCaretPos(hwnd, *st);
  Refresh(hwnd, *st);
}

int VerticalTarget(HWND hwnd, const EditState& st, int lines) {
  const bool multi = Multi(hwnd);
  int li = LineOf(st, st.caret);
  const Line& from = st.lines[static_cast<size_t>(li)];
  // The caret's distance from the left of the text is taken afresh for each move. The format's
  // left edge and the scrolling are added below because PointToPos takes them off again.
  int x = AlignOffset(hwnd, st, from) + XIn(st, multi, from, st.caret);
  int target = std::clamp(li + lines, 0, static_cast<int>(st.lines.size()) - 1);
  int y = st.format.top + (target - st.firstLine) * LineHeight(st);
  return PointToPos(hwnd, st,
                    POINT{static_cast<INT>(st.format.left + x - st.scrollX), static_cast<INT>(y)});
}

// The keys of a combo box's list reach the combo box from its edit field.
bool ComboKey(UINT msg, WPARAM vk) {
  if (msg == WM_SYSKEYDOWN) return vk == VK_UP || vk == VK_DOWN;
  return vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_F4 ||
         vk == VK_RETURN || vk == VK_ESCAPE;
}

// Shift keeps the anchor where it is and so extends the selection; Ctrl widens the step to a word
// or to the whole text. In a single-line edit Up and Down act as Left and Right, and the page keys
// do nothing.
void KeyDown(HWND hwnd, const EditPtr& st, WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool multi = Multi(hwnd);
  const int li = LineOf(*st, st->caret);
  const Line& line = st->lines[static_cast<size_t>(li)];
  switch (vk) {
    case VK_LEFT:
      MoveCaret(hwnd, st, ctrl ? WordLeft(*st, st->caret) : StepLeft(*st, st->caret), shift);
      break;
    case VK_RIGHT:
      MoveCaret(hwnd, st, ctrl ? WordRight(*st, st->caret) : StepRight(*st, st->caret), shift);
      break;
    case VK_HOME: MoveCaret(hwnd, st, ctrl || !multi ? 0 : line.start, shift); break;
    case VK_END:
      MoveCaret(hwnd, st, ctrl || !multi ? Len(*st) : line.start + line.length, shift);
      break;
    case VK_UP:
      MoveCaret(hwnd, st, multi ? VerticalTarget(hwnd, *st, -1) : StepLeft(*st, st->caret), shift);
      break;
    case VK_DOWN:
      MoveCaret(hwnd, st, multi ? VerticalTarget(hwnd, *st, 1) : StepRight(*st, st->caret), shift);
      break;
    case VK_PRIOR:
      if (multi) MoveCaret(hwnd, st, VerticalTarget(hwnd, *st, -VisibleLines(*st)), shift);
      break;
    case VK_NEXT:
      if (multi) MoveCaret(hwnd, st, VerticalTarget(hwnd, *st, VisibleLines(*st)), shift);
      break;
    case VK_DELETE:
      if (ReadOnly(hwnd)) break;
      if (shift) {
        Copy(hwnd, *st);
        Clear(hwnd, st);
      } else {
        // Without a selection the character after the caret is selected first, a line break as a
        // whole, and then removed like a selection. At the end of the text the caret cannot step
        // on, and nothing happens.
        if (st->anchor == st->caret) st->caret = StepRight(*st, st->caret);
        if (st->anchor != st->caret) ReplaceSelection(hwnd, st, "");
      }
      break;
    case VK_INSERT:
      if (shift)
        Paste(hwnd, st);
      else if (ctrl)
        Copy(hwnd, *st);
      break;
    default: break;
  }
}

void Char(HWND hwnd, const EditPtr& st, BYTE ch) {
  // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as control characters. They are handled before the
  // read-only test so that copying still works there; Paste and Clear make that test themselves.
  switch (ch) {
    case 0x03: Copy(hwnd, *st); return;
    case 0x16: Paste(hwnd, st); return;
    case 0x18:
      Copy(hwnd, *st);
      Clear(hwnd, st);
      return;
    case 0x1A: Undo(hwnd, st); return;
    default: break;
  }
  if (ReadOnly(hwnd)) return;
  const bool multi = Multi(hwnd);
  if (ch == 0x08) {
    // Backspace extends the selection back over one character or one line break. The undo state
    // therefore holds that selection, and undoing shows the restored character selected.
    if (st->anchor == st->caret) st->caret = StepLeft(*st, st->caret);
    if (st->anchor != st->caret) ReplaceSelection(hwnd, st, "");
  } else if (ch == '\r' || ch == '\n') {
    if (multi) ReplaceSelection(hwnd, st, "\r\n");
  } else if (ch == '\t') {
    if (multi) ReplaceSelection(hwnd, st, "\t");
  } else if (ch >= 0x20 && ch != 0x7F) {
    // Only characters typed here pass true and can share an undo step. Enter and Tab go in as
    // changes of their own.
    ReplaceSelection(hwnd, st, std::string(1, static_cast<char>(ch)), true);
  }
}

// ---- Scrolling ------------------------------------------------------------------------------

int ScrollLines(HWND hwnd, const EditPtr& st, int lines) {
  const int top = std::max(0, static_cast<int>(st->lines.size()) - 1);
  int first = std::clamp(st->firstLine + lines, 0, top);
  int moved = first - st->firstLine;
  st->firstLine = first;
  Refresh(hwnd, *st);
  return moved;
}

void ScrollMessage(HWND hwnd, const EditPtr& st, UINT msg, WPARAM code, int pos) {
  const bool vertical = msg == WM_VSCROLL;
  // The parent hears of the scrolling before it happens, and its handler may destroy the window.
  Notify(hwnd, vertical ? EN_VSCROLL : EN_HSCROLL);
  if (!IsWindow(hwnd)) return;
  if (vertical) {
    int page = VisibleLines(*st);
    int over = std::max(0, static_cast<int>(st->lines.size()) - page);
    switch (code) {
      case SB_LINEUP: ScrollLines(hwnd, st, -1); break;
      case SB_LINEDOWN: ScrollLines(hwnd, st, 1); break;
      case SB_PAGEUP: ScrollLines(hwnd, st, -page); break;
      case SB_PAGEDOWN: ScrollLines(hwnd, st, page); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: ScrollLines(hwnd, st, over * pos / 100 - st->firstLine); break;
      default: break;
    }
    return;
  }
  const int step = std::max<int>(1, st->measure.aveWidth);
  int widest = 0;
  for (const Line& l : st->lines) widest = std::max(widest, LineWidth(*st, true, l));
  const int over = std::max(0, widest - FormatWidth(*st));
  int x = st->scrollX;
  switch (code) {
    case SB_LINEUP: x -= step; break;
    case SB_LINEDOWN: x += step; break;
    case SB_PAGEUP: x -= FormatWidth(*st); break;
    case SB_PAGEDOWN: x += FormatWidth(*st); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = over * pos / 100; break;
    default: return;
  }
  st->scrollX = std::clamp(x, 0, over);
  Refresh(hwnd, *st);
}

// ---- Messages -------------------------------------------------------------------------------

LRESULT LineIndex(HWND hwnd, const EditState& st, int line) {
  if (line < 0) line = LineOf(st, st.caret);
  if (!Multi(hwnd)) return line == 0 ? 0 : -1;
  if (line >= static_cast<int>(st.lines.size())) return -1;
  return st.lines[static_cast<size_t>(line)].start;
}

LRESULT LineLength(HWND hwnd, const EditState& st, int pos) {
  if (!Multi(hwnd)) return Len(st);
  if (pos >= 0) {
    const Line& l = st.lines[static_cast<size_t>(LineOf(st, std::min(pos, Len(st))))];
    return l.length;
  }
  // The characters of the selection's lines that are not selected.
  int a = std::min(st.anchor, st.caret), b = std::max(st.anchor, st.caret);
  const Line& first = st.lines[static_cast<size_t>(LineOf(st, a))];
  const Line& last = st.lines[static_cast<size_t>(LineOf(st, b))];
  // For a selection from 3 to 12, with the first line starting at 0 and the last running from 10
  // to 18, this gives 3 before it and 6 after it: 9.
  return std::max(0, a - first.start) + std::max(0, last.start + last.length - b);
}

LRESULT GetLine(HWND hwnd, const EditState& st, int line, LPARAM lParam) {
  auto* buffer = reinterpret_cast<char*>(lParam);
  if (buffer == nullptr) return 0;
  WORD room = 0;
  // The first word of the buffer tells its size on entry. It must be read before the text is
  // copied over it. No zero is written after the text, so the caller has to use the returned
  // count.
  std::memcpy(&room, buffer, sizeof room);
  if (Multi(hwnd) && (line < 0 || line >= static_cast<int>(st.lines.size()))) return 0;
  const Line& l = st.lines[static_cast<size_t>(Multi(hwnd) ? line : 0)];
  size_t n = std::min<size_t>(static_cast<size_t>(l.length), room);
  std::memcpy(buffer, st.text.data() + l.start, n);
  return static_cast<LRESULT>(n);
}

LRESULT DialogCodeOf(HWND hwnd, const EditState& st, LPARAM lParam) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  const DWORD style = StyleOf(hwnd);
  const auto* m = reinterpret_cast<const MSG*>(lParam);
  if ((style & ES_MULTILINE) != 0) {
    code |= DLGC_WANTALLKEYS;
    // In a dialog, Tab moves on, Escape cancels, and Enter presses the default button unless
    // ES_WANTRETURN (Ctrl+Enter starts a new line either way).
    if (m != nullptr && m->message == WM_KEYDOWN) {
      const bool ctrl = GetKeyState(VK_CONTROL) < 0;
      if ((m->wParam == VK_TAB && !ctrl) || m->wParam == VK_ESCAPE ||
          (m->wParam == VK_RETURN && !ctrl && (style & ES_WANTRETURN) == 0))
        code &= ~DLGC_WANTALLKEYS;
    }
  }
  // A dropped combo box list takes Enter and Escape.
  if (st.inCombo && m != nullptr)
    code |= SendMessage(GetParent(hwnd), WM_GETDLGCODE, 0, lParam) & DLGC_WANTMESSAGE;
  return code;
}

void Focus(HWND hwnd, const EditPtr& st, bool gained) {
  // PlaceCaret does nothing while this is false, so it has to be set first. The repaint below then
  // shows or hides the selection, and the parent is told last, since its handler may destroy the
  // window.
  st->focus = gained;
  if (gained) {
    CreateCaret(hwnd, 0, 0, static_cast<INT>(LineHeight(*st)));
    PlaceCaret(hwnd, *st);
    ShowCaret(hwnd);
  } else {
    DestroyCaret();
  }
  Refresh(hwnd, *st);
  Notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// The order matters: lines need the font's widths and the rectangle, and scrolling needs the
// lines. A new font may leave fewer lines, so the first visible one is brought back into range
// before it is used.
void Remeasure(HWND hwnd, EditState& st) {
  st.measure = MeasureFont(st.font);
  DefaultFormat(hwnd, st);
  Layout(hwnd, st);
  st.firstLine = std::min(st.firstLine, static_cast<int>(st.lines.size()) - 1);
  ShowCaretPos(hwnd, st);
}

void EditState::FontChanged(HWND hwnd) {
  Remeasure(hwnd, *this);
  if (focus) {
    // A caret keeps the height it was created with, so a new font needs a new caret.
    CreateCaret(hwnd, 0, 0, static_cast<INT>(LineHeight(*this)));
    PlaceCaret(hwnd, *this);
    ShowCaret(hwnd);
  }
}

}  // namespace

void SetEditInCombo(HWND edit) {
  if (auto st = StateOf<EditState>(edit)) st->inCombo = true;
}

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // This reference holds the state for the whole message, even when a notification destroys the
  // window or DetachState drops the window's own.
  EditPtr st;
  LRESULT result = 0;
  if (ControlPrologue(hwnd, msg, wParam, lParam, &st, &result)) return result;
  const DWORD style = StyleOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // The window name may be a resource number in place of a pointer, which must not be read as
      // a string; the edit then starts empty.
      std::string initial =
          cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName
                                                                                    : "";
      st->block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, static_cast<UINT>(initial.size() + 1));
      if (st->block == 0 || !WriteBlock(*st, initial)) {
        // Returning FALSE makes the window creation fail, so the block and the state are given
        // back here.
        if (st->block != 0) LocalFree(st->block);
        DetachState(hwnd);
        return FALSE;
      }
      st->text = initial;
      if ((style & (ES_PASSWORD | ES_MULTILINE)) == ES_PASSWORD) st->password = '*';
      Remeasure(hwnd, *st);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_NCDESTROY:
      if (st->block != 0) LocalFree(st->block);
      st->block = 0;
      DetachState(hwnd);
      break;
    case WM_SIZE:
      DefaultFormat(hwnd, *st);
      Layout(hwnd, *st);
      ShowCaretPos(hwnd, *st);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT: return PaintMessage(hwnd, [&](HDC hdc) { Draw(hwnd, *st, hdc); });
    case WM_ENABLE: Refresh(hwnd, *st); return 0;
    case WM_GETDLGCODE: return DialogCodeOf(hwnd, *st, lParam);
    case WM_SETFOCUS: Focus(hwnd, st, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, st, false); return 0;
    case WM_SETTEXT:
      return SetText(hwnd, st, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "") ? TRUE : FALSE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // The buffer size in wParam counts the closing zero: a size of 5 takes at most 4 characters,
      // and the answer is 4.
      size_t n = std::min(st->text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(buffer, st->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return Len(*st);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (st->inCombo && ComboKey(msg, wParam))
        return SendMessage(GetParent(hwnd), msg, wParam, lParam);
      if (msg == WM_SYSKEYDOWN) {
        // Alt+Backspace undoes.
        if (wParam == VK_BACK) {
          Undo(hwnd, st);
          return 0;
        }
        // Other Alt keys go on to DefWindowProc, which turns them into menu commands.
        break;
      }
      KeyDown(hwnd, st, wParam);
      return 0;
    case WM_CHAR: Char(hwnd, st, LOBYTE(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Taking the focus sends messages to this window, the one losing it and the parents, and a
      // handler may have destroyed the edit.
      if (!IsWindow(hwnd)) return 0;
      int pos = PointToPos(hwnd, *st, PointOf(lParam));
      if (msg == WM_LBUTTONDBLCLK) {
        int a = pos, b = pos;
        while (a > 0 && IsWordChar(st->text[static_cast<size_t>(a - 1)])) --a;
        while (b < Len(*st) && IsWordChar(st->text[static_cast<size_t>(b)])) ++b;
        st->anchor = a;
        st->caret = b;
        ShowCaretPos(hwnd, *st);
        Refresh(hwnd, *st);
        return 0;
      }
      MoveCaret(hwnd, st, pos, (wParam & MK_SHIFT) != 0);
      st->tracking = true;
      // With the capture, mouse moves still arrive when the pointer leaves the window, and
      // MoveCaret scrolls the text after it.
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (st->tracking && GetCapture() == hwnd)
        MoveCaret(hwnd, st, PointToPos(hwnd, *st, PointOf(lParam)), true);
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      if (st->tracking) {
        // Cleared before the capture is let go, so that moves arriving later no longer extend the
        // selection. WM_CANCELMODE ends a drag in the same way.
        st->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (style & ES_MULTILINE)
        ScrollMessage(hwnd, st, msg, wParam, static_cast<int16_t>(LowWord(lParam)));
      return 0;
    case WM_CUT:
      Copy(hwnd, *st);
      Clear(hwnd, st);
      return 0;
    case WM_COPY: Copy(hwnd, *st); return 0;
    case WM_PASTE: Paste(hwnd, st); return 0;
    case WM_CLEAR: Clear(hwnd, st); return 0;
    case WM_UNDO:
    case EM_UNDO: Undo(hwnd, st); return st->canUndo ? TRUE : FALSE;
    case EM_CANUNDO: return st->canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: st->canUndo = false; return 0;
    case EM_GETSEL:
      // The lower position is in the low word and the higher one in the high word, whichever way
      // the selection was made.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min(st->anchor, st->caret)),
                                           static_cast<WORD>(std::max(st->anchor, st->caret))));
    case EM_SETSEL: {
      st->typing = false;
      WORD start = LowWord(lParam), end = HighWord(lParam);
      // A start of -1 drops the selection and leaves the caret where it is. An end of -1 means the
      // end of the text, so 0 and -1 select everything. Other positions are cut to the text's
      // length.
      if (start == 0xFFFF) {
        st->anchor = st->caret;
      } else {
        st->anchor = std::min<int>(start, Len(*st));
        st->caret = end == 0xFFFF ? Len(*st) : std::min<int>(end, Len(*st));
      }
      // A nonzero wParam changes the selection without scrolling the caret into view.
      if (wParam == 0) ShowCaretPos(hwnd, *st);
      Refresh(hwnd, *st);
      return TRUE;
    }
    case EM_REPLACESEL:
      ReplaceSelection(hwnd, st, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
      return 0;
    case EM_LIMITTEXT: st->limit = wParam == 0 ? kMaxLimit : static_cast<int>(wParam); return 0;
    case EM_GETMODIFY: return st->modified ? TRUE : FALSE;
    case EM_SETMODIFY: st->modified = wParam != 0; return 0;
    case EM_SETREADONLY:
      SetWindowLong(hwnd, GWL_STYLE,
                    static_cast<LONG>(wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
      return TRUE;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(st->lines.size());
    case EM_LINEINDEX: return LineIndex(hwnd, *st, Signed(wParam));
    case EM_LINELENGTH: return LineLength(hwnd, *st, Signed(wParam));
    case EM_LINEFROMCHAR: {
      int pos = Signed(wParam);
      return LineOf(*st, pos < 0 ? std::min(st->anchor, st->caret) : std::min(pos, Len(*st)));
    }
    case EM_GETLINE: return GetLine(hwnd, *st, Signed(wParam), lParam);
    case EM_SCROLL: {
      if ((style & ES_MULTILINE) == 0) return FALSE;
      const int page = VisibleLines(*st);
      int want = 0;
      switch (wParam) {
        case SB_LINEUP: want = -1; break;
        case SB_LINEDOWN: want = 1; break;
        case SB_PAGEUP: want = -page; break;
        case SB_PAGEDOWN: want = page; break;
        default: return FALSE;
      }
      int moved = ScrollLines(hwnd, st, want);
      // The low word is the number of lines really moved, which is smaller than asked for at
      // either end of the text; the high word TRUE marks the message as handled.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(moved), TRUE));
    }
    case EM_LINESCROLL:
      if ((style & ES_MULTILINE) == 0) return FALSE;
      ScrollLines(hwnd, st, static_cast<int16_t>(LowWord(lParam)));
      if (HighWord(lParam) != 0) {
        // The high word counts characters, taken as the font's average width: 3 characters of 7
        // pixels scroll by 21. The result is not allowed below 0.
        st->scrollX = std::max(0, st->scrollX + static_cast<int16_t>(HighWord(lParam)) *
                                                    std::max<int>(1, st->measure.aveWidth));
        Refresh(hwnd, *st);
      }
      return TRUE;
    case EM_GETFIRSTVISIBLELINE:
      // A multi-line edit answers a line number, a single-line one the position of the first
      // character that shows after sideways scrolling.
      return (style & ES_MULTILINE) != 0
                 ? st->firstLine
                 : PointToPos(hwnd, *st, POINT{st->format.left, st->format.top});
    case EM_SETPASSWORDCHAR:
      if ((style & ES_MULTILINE) != 0) return 0;
      st->password = static_cast<char>(LOBYTE(wParam));
      // The style follows the character, so a zero character also takes ES_PASSWORD away and the
      // text shows again.
      SetWindowLong(
          hwnd, GWL_STYLE,
          static_cast<LONG>(st->password != 0 ? style | ES_PASSWORD : style & ~ES_PASSWORD));
      Layout(hwnd, *st);
      Refresh(hwnd, *st);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<BYTE>(st->password);
    case EM_GETHANDLE: return st->block;
    case EM_SETHANDLE: {
      HLOCAL block = static_cast<HLOCAL>(wParam);
      if (LocalLock(block) == nullptr) return 0;  // not a block: nothing changes
      LocalUnlock(block);
      st->block = block;
      // Editing works on st->text, not on the block. A program that has written into the block
      // itself must send EM_SETHANDLE to have its text taken over; otherwise the next change
      // overwrites it.
      st->text = ReadBlock(block);
      st->anchor = st->caret = 0;
      st->scrollX = 0;
      st->firstLine = 0;
      st->modified = false;
      st->canUndo = false;
      Layout(hwnd, *st);
      Refresh(hwnd, *st);
      return 0;
    }
    case EM_GETRECT:
      if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = st->format;
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      if (lParam == 0) return 0;
      st->format = *reinterpret_cast<const RECT*>(lParam);
      st->formatSet = true;
      Layout(hwnd, *st);
      ShowCaretPos(hwnd, *st);
      // EM_SETRECTNP differs only in leaving out this repaint.
      if (msg == EM_SETRECT) Refresh(hwnd, *st);
      return 0;
    case EM_SETTABSTOPS:
      if ((style & ES_MULTILINE) == 0) return FALSE;
      // Tab stops change the widths of lines and with them the wrapping, so the text is laid out
      // again before it is painted.
      st->tabStops = TabStopsFromUnits(Signed(wParam), reinterpret_cast<const INT*>(lParam));
      Layout(hwnd, *st);
      Refresh(hwnd, *st);
      return TRUE;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16::user
