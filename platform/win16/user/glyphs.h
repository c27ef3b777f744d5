// The small pictures of USER in the look of Windows 3.1: caption buttons, scroll arrows, the
// check mark and the menu arrow. The frame, the menus, the scroll bars and the system bitmaps
// (LoadBitmap(0, OBM_...)) all draw through these, so that each looks the same everywhere.
#pragma once

#include "win16.h"

namespace win16::user {

void FillSolid(HDC hdc, const RECT& r, COLORREF color);
// A one-pixel outline of r, inside r.
void FrameSolid(HDC hdc, const RECT& r, COLORREF color);

enum class Direction { Up, Down, Left, Right };
// A solid triangle of four rows (fewer in a small box), centred in the box.
void DrawArrowGlyph(HDC hdc, const RECT& box, Direction d, COLORREF color);
void DrawCheckGlyph(HDC hdc, const RECT& box, COLORREF color);

// A caption button without its frame line: the system box of a window (OBM_CLOSE) or of an
// MDI child (kDocumentBox), the minimize, maximize and restore boxes (OBM_REDUCE, OBM_ZOOM,
// OBM_RESTORE) and their pressed forms (OBM_REDUCED, OBM_ZOOMD, OBM_RESTORED).
constexpr WORD kDocumentBox = 1;
void DrawCaptionButton(HDC hdc, const RECT& box, WORD obm);
// A scroll-bar arrow box with its outline: OBM_UPARROW .. OBM_LFARROW, the pressed (..D) and
// inactive (..I) forms.
void DrawScrollArrow(HDC hdc, const RECT& box, WORD obm);
// A raised square with an outline: the thumb of a scroll bar.
void DrawRaisedBox(HDC hdc, const RECT& box);

// A new bitmap of the screen's format holding the system bitmap; 0 for an unknown id.
HBITMAP LoadSystemBitmap(WORD id);

}  // namespace win16::user
