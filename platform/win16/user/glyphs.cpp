/*
 * Draws the system's button, arrow, check mark and box pictures from solid rectangles, at whatever
 * size the caller or the system metrics give. Everything comes down to FillSolid; edges, triangles
 * and strokes are built on it, and the caption and scroll buttons on those. LoadSystemBitmap maps
 * an OBM id to a size, then runs the same drawing code on a memory DC, so a loaded bitmap matches
 * what is drawn directly. Colours mostly come from GetSysColor at the time of drawing, so a
 * finished bitmap keeps the colours it was made with.
 */
#include "user/glyphs.h"

#include <algorithm>

#include "user/rectset.h"

namespace win16::user {

namespace {

// The half is cut off: 0 and 17 give 8.
INT Mid(INT a, INT b) { return static_cast<INT>((a + b) / 2); }

// Face with a line of one colour at the top and left and, unless flat, one of another at the
// bottom and right.
void Edged(HDC hdc, const RECT& r, COLORREF topLeft, bool flat) {
  FillSolid(hdc, r, GetSysColor(COLOR_BTNFACE));
  FillSolid(hdc, RECT{r.left, r.top, r.right, static_cast<INT>(r.top + 1)}, topLeft);
  FillSolid(hdc, RECT{r.left, r.top, static_cast<INT>(r.left + 1), r.bottom}, topLeft);
  if (flat) return;
  // Drawn after the top and left lines, so the shadow takes the bottom left and top right corners.
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  FillSolid(hdc, RECT{r.left, static_cast<INT>(r.bottom - 1), r.right, r.bottom}, shadow);
  FillSolid(hdc, RECT{static_cast<INT>(r.right - 1), r.top, r.right, r.bottom}, shadow);
}

// A button standing out, and one held down.
void Raised(HDC hdc, const RECT& r) { Edged(hdc, r, GetSysColor(COLOR_BTNHIGHLIGHT), false); }
// Held down, the shadow moves to the top and left and the other two edges stay plain face.
void Pressed(HDC hdc, const RECT& r) { Edged(hdc, r, GetSysColor(COLOR_BTNSHADOW), true); }

void SystemBar(HDC hdc, const RECT& box, INT inset) {
  INT midY = Mid(box.top, box.bottom);
  // The bar is two rows high and stops one pixel short at the right to leave room for its shadow.
  // In a box from 0 to 17 with inset 3 the bar covers 3 to 12 and the shadow 4 to 13, which leaves
  // three pixels free on both sides.
  RECT bar{static_cast<INT>(box.left + inset), static_cast<INT>(midY - 1),
           static_cast<INT>(box.right - inset - 1), static_cast<INT>(midY + 1)};
  // The shadow goes first; the white bar then covers all of it but one row below and one column at
  // the right.
  FillSolid(hdc, RectOffset(bar, 1, 1), GetSysColor(COLOR_BTNSHADOW));
  FillSolid(hdc, bar, RGB(255, 255, 255));
}

// A solid triangle of `rows` rows, 1, 3, 5... pixels wide, pointing in d and kept inside
// `clip`; (x, y) is the middle pixel of its widest row across and of its rows along.
void Triangle(HDC hdc, INT x, INT y, INT rows, Direction d, COLORREF color, const RECT& clip) {
  bool vertical = d == Direction::Up || d == Direction::Down;
  bool pointFirst = d == Direction::Up || d == Direction::Left;
  for (INT i = 0; i < rows; ++i) {
    // Half the width without the middle pixel. With four rows it runs 0, 1, 2, 3 when the point
    // comes first (Up, Left) and 3, 2, 1, 0 otherwise, for widths of 1, 3, 5, 7 or the reverse.
    INT half = static_cast<INT>(pointFirst ? i : rows - 1 - i);
    // Four rows around y = 8 fall on 6, 7, 8 and 9.
    INT along = static_cast<INT>((vertical ? y : x) - rows / 2 + i);
    if (vertical)
      FillSolid(hdc,
                RectIntersect(RECT{static_cast<INT>(x - half), along,
                                   static_cast<INT>(x + half + 1), static_cast<INT>(along + 1)},
                              clip),
                color);
    else
      FillSolid(hdc,
                RectIntersect(RECT{along, static_cast<INT>(y - half), static_cast<INT>(along + 1),
                                   static_cast<INT>(y + half + 1)},
                              clip),
                color);
  }
}

struct ArrowForm {
  WORD normal;
  Direction d;
};
constexpr ArrowForm kArrows[] = {{OBM_UPARROW, Direction::Up},
                                 {OBM_DNARROW, Direction::Down},
                                 {OBM_LFARROW, Direction::Left},
                                 {OBM_RGARROW, Direction::Right}};

// Which arrow an OBM id shows, and whether pressed (1) or inactive (2).
bool ArrowOf(WORD obm, Direction* d, int* form) {
  for (const ArrowForm& a : kArrows) {
    // The distance from the up arrow to its pressed and inactive forms is used for all four
    // arrows, so the ids must be spaced alike in each group.
    WORD pressed = static_cast<WORD>(a.normal - (OBM_UPARROW - OBM_UPARROWD));
    WORD inactive = static_cast<WORD>(a.normal - (OBM_UPARROW - OBM_UPARROWI));
    if (obm == a.normal || obm == pressed || obm == inactive) {
      *d = a.d;
      *form = obm == a.normal ? 0 : obm == pressed ? 1 : 2;
      return true;
    }
  }
  // The outputs stay untouched here; LoadSystemBitmap uses this result to tell arrows from other
  // ids.
  return false;
}

}  // namespace

void FillSolid(HDC hdc, const RECT& r, COLORREF color) {
  // Triangle relies on this for rows that its clip cuts away entirely.
  if (RectEmpty(r)) return;
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old = SelectObject(hdc, brush);
  PatBlt(hdc, r.left, r.top, static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top),
         PATCOPY);
  // The brush has to be out of the DC before it is deleted.
  SelectObject(hdc, old);
  DeleteObject(brush);
}

// The four lines lie inside r, so what goes within the frame starts one pixel in, as the callers
// do with RectInflate.
void FrameSolid(HDC hdc, const RECT& r, COLORREF color) {
  FillSolid(hdc, RECT{r.left, r.top, r.right, static_cast<INT>(r.top + 1)}, color);
  FillSolid(hdc, RECT{r.left, static_cast<INT>(r.bottom - 1), r.right, r.bottom}, color);
  FillSolid(hdc, RECT{r.left, r.top, static_cast<INT>(r.left + 1), r.bottom}, color);
  FillSolid(hdc, RECT{static_cast<INT>(r.right - 1), r.top, r.right, r.bottom}, color);
}

void DrawArrowGlyph(HDC hdc, const RECT& box, Direction d, COLORREF color) {
  bool vertical = d == Direction::Up || d == Direction::Down;
  INT across =
      vertical ? static_cast<INT>(box.right - box.left) : static_cast<INT>(box.bottom - box.top);
  // A box 17 across gets four rows, one 10 across gets two, and a tiny one still gets one.
  INT rows = static_cast<INT>(std::clamp(across / 4, 1, 4));
  // Left of the middle across: a caption button's face ends before its shadow line.
  INT cx = Mid(box.left, box.right), cy = Mid(box.top, box.bottom);
  Triangle(hdc, vertical ? static_cast<INT>(cx - 1) : cx, vertical ? cy : static_cast<INT>(cy - 1),
           rows, d, color, box);
}

void DrawCheckGlyph(HDC hdc, const RECT& box, COLORREF color) {
  INT w = static_cast<INT>(box.right - box.left), h = static_cast<INT>(box.bottom - box.top);
  // A short stroke down to the right, then a long one up to the right, three pixels thick.
  POINT a{static_cast<INT>(box.left + w * 2 / 10), static_cast<INT>(box.top + h / 2)};
  // In a 10 by 10 box the stroke runs from (2, 5) through (4, 7) to (8, 3); at three pixels thick
  // its lowest row is 9, the last in the box.
  POINT b{static_cast<INT>(box.left + w * 4 / 10), static_cast<INT>(box.top + h * 7 / 10)};
  POINT c{static_cast<INT>(box.left + w * 8 / 10), static_cast<INT>(box.top + h * 3 / 10)};
  auto stroke = [&](POINT from, POINT to) {
    // At least 1, so that a box too narrow to separate the points does not divide by zero.
    INT dx = static_cast<INT>(std::max(1, to.x - from.x));
    for (INT x = from.x; x <= to.x; ++x) {
      // One y for each column, interpolated along the line; the thickness extends downward from
      // it.
      INT y = static_cast<INT>(from.y + (to.y - from.y) * (x - from.x) / dx);
      FillSolid(hdc, RECT{x, y, static_cast<INT>(x + 1), static_cast<INT>(y + 3)}, color);
    }
  };
  stroke(a, b);
  stroke(b, c);
}

void DrawCaptionButton(HDC hdc, const RECT& box, WORD obm) {
  switch (obm) {
    case OBM_CLOSE:
      FillSolid(hdc, box, GetSysColor(COLOR_BTNFACE));
      SystemBar(hdc, box, 3);
      return;
    case kDocumentBox:
      FillSolid(hdc, box, GetSysColor(COLOR_BTNFACE));
      // The larger inset makes this bar shorter than the one for OBM_CLOSE.
      SystemBar(hdc, box, 5);
      return;
    default: break;
  }
  bool pressed = obm == OBM_REDUCED || obm == OBM_ZOOMD || obm == OBM_RESTORED;
  if (pressed) {
    Pressed(hdc, box);
  } else {
    FillSolid(hdc, box, GetSysColor(COLOR_BTNFACE));
    // Not pressed, the button has shadow at the right and bottom but no highlight line, unlike the
    // scroll arrows.
    FillSolid(hdc, RECT{static_cast<INT>(box.right - 1), box.top, box.right, box.bottom},
              GetSysColor(COLOR_BTNSHADOW));
    FillSolid(hdc, RECT{box.left, static_cast<INT>(box.bottom - 1), box.right, box.bottom},
              GetSysColor(COLOR_BTNSHADOW));
  }
  // A pressed button shows its glyph one pixel down and to the right.
  RECT glyph = pressed ? RectOffset(box, 1, 1) : box;
  COLORREF text = GetSysColor(COLOR_BTNTEXT);
  if (obm == OBM_RESTORE || obm == OBM_RESTORED) {
    // The two arrows share the height, but DrawArrowGlyph takes its row count from the width, so
    // halving the box does not make them smaller; it clips rows that do not fit.
    INT mid = Mid(glyph.top, glyph.bottom);
    DrawArrowGlyph(hdc, RECT{glyph.left, glyph.top, glyph.right, mid}, Direction::Up, text);
    DrawArrowGlyph(hdc, RECT{glyph.left, mid, glyph.right, glyph.bottom}, Direction::Down, text);
  } else {
    bool up = obm == OBM_ZOOM || obm == OBM_ZOOMD;
    DrawArrowGlyph(hdc, glyph, up ? Direction::Up : Direction::Down, text);
  }
}

// Draws nothing for an id that ArrowOf does not know or for an empty box. The layers go inward:
// frame line, button edges, then the face that centres the arrow.
void DrawScrollArrow(HDC hdc, const RECT& box, WORD obm) {
  Direction d = Direction::Up;
  int form = 0;
  if (!ArrowOf(obm, &d, &form) || RectEmpty(box)) return;
  FrameSolid(hdc, box, GetSysColor(COLOR_WINDOWFRAME));
  RECT inner = RectInflate(box, -1, -1);
  if (form == 1)
    Pressed(hdc, inner);
  else
    Raised(hdc, inner);
  // Centred on the face inside the edges, four rows where there is room; pushed, one pixel
  // down and right.
  RECT face = RectInflate(inner, -1, -1);
  // In a 17 by 17 box the face runs from 2 to 15, 13 pixels across, which gives four rows. An up
  // arrow then has its middle at x = 8, rows 6 to 9, and a widest row from 5 to 11.
  bool vertical = d == Direction::Up || d == Direction::Down;
  INT across = static_cast<INT>(vertical ? face.right - face.left : face.bottom - face.top);
  INT push = form == 1 ? 1 : 0;
  // The middle pixel across; along, the rows straddle the middle.
  INT midX =
      vertical ? static_cast<INT>((face.left + face.right - 1) / 2) : Mid(face.left, face.right);
  INT midY =
      vertical ? Mid(face.top, face.bottom) : static_cast<INT>((face.top + face.bottom - 1) / 2);
  // An inactive arrow keeps the raised button and differs in taking the shadow colour. The clip is
  // the whole button inside the frame, so a pushed arrow may pass the face by a pixel.
  Triangle(hdc, static_cast<INT>(midX + push), static_cast<INT>(midY + push),
           static_cast<INT>(std::clamp(across / 3, 1, 4)), d,
           GetSysColor(form == 2 ? COLOR_BTNSHADOW : COLOR_BTNTEXT), inner);
}

void DrawRaisedBox(HDC hdc, const RECT& box) {
  FrameSolid(hdc, box, GetSysColor(COLOR_WINDOWFRAME));
  Raised(hdc, RectInflate(box, -1, -1));
}

// Returns a new bitmap that the caller has to delete, or 0 for an unknown id or when the bitmap or
// the memory DC cannot be made.
HBITMAP LoadSystemBitmap(WORD id) {
  INT cxSize = GetSystemMetrics(SM_CXSIZE), cySize = GetSystemMetrics(SM_CYSIZE);
  INT cxV = GetSystemMetrics(SM_CXVSCROLL), cyV = GetSystemMetrics(SM_CYVSCROLL);
  INT cxH = GetSystemMetrics(SM_CXHSCROLL), cyH = GetSystemMetrics(SM_CYHSCROLL);
  DWORD check = GetMenuCheckMarkDimensions();
  INT cxCheck = static_cast<INT>(LOWORD(check)), cyCheck = static_cast<INT>(HIWORD(check));
  INT w = 0, h = 0;
  bool mono = false;
  Direction d = Direction::Up;
  int form = 0;
  bool arrow = ArrowOf(id, &d, &form);
  switch (id) {
    // Room for two boxes side by side, filled by the loop further down.
    case OBM_CLOSE: w = static_cast<INT>(2 * cxSize), h = cySize; break;
    case kDocumentBox: w = cxSize, h = cySize; break;
    case OBM_REDUCE:
    case OBM_ZOOM:
    case OBM_RESTORE:
    case OBM_REDUCED:
    case OBM_ZOOMD:
    case OBM_RESTORED: w = cxSize, h = cySize; break;
    case OBM_SIZE:
    case OBM_BTSIZE:
    case OBM_COMBO: w = cxV, h = cyH; break;
    case OBM_CHECK:
    // Monochrome, drawn black on white, so that a blit to a colour DC puts the text colour in
    // place of black and the background colour in place of white.
    case OBM_MNARROW: w = cxCheck, h = cyCheck, mono = true; break;
    default:
      // Leaves before any DC or bitmap exists, so there is nothing to release.
      if (!arrow) return 0;
      bool vertical = d == Direction::Up || d == Direction::Down;
      w = vertical ? cxV : cxH;
      h = vertical ? cyV : cyH;
      break;
  }
  HDC screen = GetDC(0);
  // The screen DC sets the colour format; a fresh memory DC holds a monochrome bitmap and would
  // yield another monochrome one.
  HBITMAP bm = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(screen, w, h);
  HDC mem = CreateCompatibleDC(screen);
  ReleaseDC(0, screen);
  if (bm == 0 || mem == 0) {
    // Either one may have succeeded alone and must be freed.
    if (bm != 0) DeleteObject(bm);
    if (mem != 0) DeleteDC(mem);
    return 0;
  }
  HGDIOBJ old = SelectObject(mem, bm);
  RECT all{0, 0, w, h};
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  if (arrow) {
    DrawScrollArrow(mem, all, id);
  } else if (id == OBM_CLOSE || id == kDocumentBox) {
    // The window's system box, then the MDI child's, each with the frame line at its right;
    // the MDI child's alone is the box a maximized child shows in the frame's bar.
    for (INT x = 0; x < w; x = static_cast<INT>(x + cxSize)) {
      // With a cxSize of 18 the boxes cover 0 to 16 and 18 to 34, and the frame lines stand at 17
      // and 35.
      DrawCaptionButton(mem, RECT{x, 0, static_cast<INT>(x + cxSize - 1), h},
                        id == OBM_CLOSE && x == 0 ? OBM_CLOSE : kDocumentBox);
      FillSolid(mem, RECT{static_cast<INT>(x + cxSize - 1), 0, static_cast<INT>(x + cxSize), h},
                frame);
    }
  } else if (id == OBM_CHECK || id == OBM_MNARROW) {
    // The bitmap was created without initial bits, and the glyphs paint just their own pixels, so
    // the background must be filled first.
    FillSolid(mem, all, RGB(255, 255, 255));
    if (id == OBM_CHECK)
      DrawCheckGlyph(mem, all, RGB(0, 0, 0));
    else
      DrawArrowGlyph(mem, all, Direction::Right, RGB(0, 0, 0));
  } else if (id == OBM_SIZE || id == OBM_BTSIZE) {
    DrawRaisedBox(mem, all);
  } else if (id == OBM_COMBO) {
    // DrawScrollArrow accepts arrow ids, so the combo button is drawn as a normal down arrow.
    DrawScrollArrow(mem, all, OBM_DNARROW);
  } else {
    // A caption button with the frame line at its left, as it stands beside the title.
    FillSolid(mem, RECT{0, 0, 1, h}, frame);
    DrawCaptionButton(mem, RECT{1, 0, w, h}, id);
  }
  // The bitmap must leave the memory DC before it is handed out, since a bitmap can be selected
  // into one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
  return bm;
}

}  // namespace win16::user
