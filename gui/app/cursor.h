// The text cursor (caret) of a window: position, size and slant in logical coordinates of
// the window. The task's one system caret is made from the cursor of the focus window and
// kept in step with it.
#pragma once

#include <cstdint>

#include "kutils/point.h"
#include "kutils/size.h"

class Cursor {
 public:
  Cursor() = default;
  Cursor(const Cursor& rCursor) = default;
  Cursor& operator=(const Cursor& rCursor);
  ~Cursor();

  void Show();
  void Hide();
  bool IsVisible() const { return bVisible != 0; }
  void SetPosition(const Point& rPos);
  void SetSize(const Size& rSize);
  // The horizontal shift of the bottom edge against the top edge.
  void SetSlant(int32_t nSlant);

  Point GetPosition() const { return Point(nX, nY); }
  Size GetSize() const { return Size(nWidth, nHeight); }
  int32_t GetSlant() const { return nSlant; }

 private:
  bool HasSystemCaret() const;

  int32_t nSlant = 0;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  int32_t nX = 0;
  int32_t nY = 0;
  uint8_t bVisible = 0;
};

// What the caret needs of the window that has the focus, in that window's pixels.
struct FocusCaret {
  uint16_t hWnd = 0;
  const Cursor* pCursor = nullptr;  // null: the window has no cursor
  bool bOwnCaret = false;           // native edits and combo boxes keep their own caret
  int32_t nX = 0;
  int32_t nY = 0;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  int32_t nSlant = 0;
};

// The window layer answers it; false when no library window has the focus. Library-wide.
using FocusCaretQuery = bool (*)(FocusCaret& rCaret);
void SetFocusCaretQuery(FocusCaretQuery pQuery);
bool QueryFocusCaret(FocusCaret& rCaret);

// The task's system caret from the focus window's cursor (focus handling and windows call
// these).
void CreateSystemCaret();
void DestroySystemCaret();
