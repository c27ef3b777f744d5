/*
 * Makes, moves and destroys the task's one native caret from what the focus window reports.
 * GlobalData remembers whether a caret exists and which bitmap it uses. Show, Hide and SetPosition
 * update the cursor's own fields first and touch the native caret only when the focus query names
 * this cursor.
 */
#include "cursor.h"
#include "globaldata.h"
#include "win16.h"

namespace {

// Win16 coordinates have 16 bits, so a value out of range is clamped instead of wrapping: 40000
// becomes 32767, where a plain cast would give -25536.
win16::INT Pixels(int64_t n) {
  if (n < -32768) return -32768;
  if (n > 32767) return 32767;
  return static_cast<win16::INT>(n);
}

// A black bitmap with the white parallelogram of a slanted caret.
win16::HBITMAP MakeSlantedCaret(int32_t nSlant, int32_t nWidth, int32_t nHeight) {
  int64_t nShift = nSlant < 0 ? -int64_t{nSlant} : nSlant;
  win16::INT nBitmapWidth = Pixels(nShift + nWidth);
  win16::HDC hDC = win16::CreateCompatibleDC(0);
  if (!hDC) return 0;
  // A fresh memory DC holds a monochrome bitmap, so this one is monochrome as well; the caret
  // inverts the screen where it is white.
  win16::HBITMAP hBitmap = win16::CreateCompatibleBitmap(hDC, nBitmapWidth, Pixels(nHeight));
  if (hBitmap) {
    win16::HGDIOBJ hOldBitmap = win16::SelectObject(hDC, hBitmap);
    win16::PatBlt(hDC, 0, 0, nBitmapWidth, Pixels(nHeight), win16::BLACKNESS);
    win16::HGDIOBJ hOldPen = win16::SelectObject(hDC, win16::GetStockObject(win16::WHITE_PEN));
    win16::HGDIOBJ hOldBrush = win16::SelectObject(hDC, win16::GetStockObject(win16::WHITE_BRUSH));
    win16::INT s = Pixels(nShift), w = Pixels(nWidth), h = Pixels(nHeight);
    win16::POINT aPoints[4];
    // With slant 4, width 2 and height 16 the top edge runs from x 4 to 6 and the bottom edge from
    // 0 to 2; slant -4 swaps the edges.
    if (nSlant > 0) {
      aPoints[0] = {s, 0};
      aPoints[1] = {Pixels(int64_t{s} + w), 0};
      aPoints[2] = {w, h};
      aPoints[3] = {0, h};
    } else {
      aPoints[0] = {0, 0};
      aPoints[1] = {w, 0};
      aPoints[2] = {Pixels(int64_t{s} + w), h};
      aPoints[3] = {s, h};
    }
    win16::Polygon(hDC, aPoints, 4);
    win16::SelectObject(hDC, hOldBrush);
    win16::SelectObject(hDC, hOldPen);
    win16::SelectObject(hDC, hOldBitmap);
  }
  win16::DeleteDC(hDC);
  return hBitmap;
}

}  // namespace

void CreateSystemCaret() {
  DestroySystemCaret();
  GlobalData* pGlobal = GetGlobalData();
  FocusCaret aCaret;
  if (!pGlobal || !QueryFocusCaret(aCaret) || !aCaret.pCursor || !aCaret.pCursor->IsVisible() ||
      aCaret.bOwnCaret)
    return;
  win16::HBITMAP hBitmap = 0;
  int64_t nShift = aCaret.nSlant < 0 ? -int64_t{aCaret.nSlant} : aCaret.nSlant;
  if (aCaret.nSlant != 0) hBitmap = MakeSlantedCaret(aCaret.nSlant, aCaret.nWidth, aCaret.nHeight);
  win16::CreateCaret(aCaret.hWnd, hBitmap, Pixels(nShift + aCaret.nWidth), Pixels(aCaret.nHeight));
  win16::SetCaretPos(Pixels(aCaret.nX), Pixels(aCaret.nY));
  win16::ShowCaret(aCaret.hWnd);
  pGlobal->bCaretExists = 1;
  pGlobal->hCaretBitmap = hBitmap;
}

void DestroySystemCaret() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bCaretExists) return;
  win16::DestroyCaret();
  // Windows leaves a caret's bitmap to the program, so it is deleted here, after the caret that
  // used it.
  if (pGlobal->hCaretBitmap) win16::DeleteObject(pGlobal->hCaretBitmap);
  pGlobal->hCaretBitmap = 0;
  pGlobal->bCaretExists = 0;
}

void Cursor::Show() {
  if (bVisible) return;
  bVisible = 1;
  GlobalData* pGlobal = GetGlobalData();
  FocusCaret aCaret;
  if (!pGlobal || !QueryFocusCaret(aCaret) || aCaret.pCursor != this) return;
  // A hidden caret still exists, and ShowCaret undoes one HideCaret; without a caret it is built
  // anew.
  if (pGlobal->bCaretExists)
    win16::ShowCaret(aCaret.hWnd);
  else
    CreateSystemCaret();
}

void Cursor::Hide() {
  if (!bVisible) return;
  bVisible = 0;
  FocusCaret aCaret;
  if (HasSystemCaret() && QueryFocusCaret(aCaret)) win16::HideCaret(aCaret.hWnd);
}

void Cursor::SetPosition(const Point& rPos) {
  nX = rPos.X();
  nY = rPos.Y();
  FocusCaret aCaret;
  // The window layer gives the new position in pixels.
  if (HasSystemCaret() && QueryFocusCaret(aCaret))
    win16::SetCaretPos(Pixels(aCaret.nX), Pixels(aCaret.nY));
}
