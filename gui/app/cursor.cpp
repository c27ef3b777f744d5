/*
 * Stores a cursor's size and slant and, after a real change, has the task's system caret rebuilt
 * if this cursor is the focus window's, the link to that window being a query function installed
 * through SetFocusCaretQuery.
 */
#include "cursor.h"

#include "globaldata.h"

namespace {

FocusCaretQuery pFocusCaretQuery = nullptr;

}  // namespace

void SetFocusCaretQuery(FocusCaretQuery pQuery) { pFocusCaretQuery = pQuery; }

// The focus window's caret as the window layer reports it; false when there is none.
bool QueryFocusCaret(FocusCaret& rCaret) { return pFocusCaretQuery && pFocusCaretQuery(rCaret); }

bool Cursor::HasSystemCaret() const {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bCaretExists) return false;
  FocusCaret aCaret;
  // Identity decides, not equal values: a copy of the focus cursor has no caret of its own, so
  // destroying the copy leaves the caret alone.
  return QueryFocusCaret(aCaret) && aCaret.pCursor == this;
}

Cursor& Cursor::operator=(const Cursor& rCursor) {
  // Equal values, self-assignment included, skip the caret rebuild.
  if (nSlant == rCursor.nSlant && nWidth == rCursor.nWidth && nHeight == rCursor.nHeight &&
      nX == rCursor.nX && nY == rCursor.nY && bVisible == rCursor.bVisible)
    return *this;
  nSlant = rCursor.nSlant;
  nWidth = rCursor.nWidth;
  nHeight = rCursor.nHeight;
  nX = rCursor.nX;
  nY = rCursor.nY;
  bVisible = rCursor.bVisible;
  if (HasSystemCaret()) CreateSystemCaret();
  return *this;
}

Cursor::~Cursor() {
  if (HasSystemCaret()) DestroySystemCaret();
}

void Cursor::SetSize(const Size& rSize) {
  if (nWidth == rSize.Width() && nHeight == rSize.Height()) return;
  nWidth = rSize.Width();
  nHeight = rSize.Height();
  if (HasSystemCaret()) CreateSystemCaret();
}

void Cursor::SetSlant(int32_t nNewSlant) {
  if (nSlant == nNewSlant) return;
  nSlant = nNewSlant;
  if (HasSystemCaret()) CreateSystemCaret();
}
