/*
 * Gives a list cell's button its arrow image and passes a press on to the owning cell, which
 * decides what the press does to the popup.
 */
#include "foundation/bitmap.h"
#include "foundation/system.h"
#include "views/grid/listcellbutton.h"
#include "views/grid/listcellwindow.h"
#include "win16.h"

ListCellButton::ListCellButton(Window* pNewParent, ListCellWindow& rCell)
    : ImageButton(pNewParent, 0), rOwner(rCell) {
  SetImage(ComboArrow());
}

Image ListCellButton::ComboArrow() {
  // Instance 0 makes LoadBitmap look among the system's predefined bitmaps instead of a module's
  // resources.
  const uint16_t hBitmap = win16::LoadBitmap(0, win16::MAKEINTRESOURCE(win16::OBM_COMBO));
  Bitmap aBitmap;
  if (!hBitmap) return Image();
  System::SetBitmapHandle(aBitmap, hBitmap, false, false);
  return aBitmap.IsEmpty() ? Image() : Image(aBitmap);
}

void ListCellButton::SelfDrawnButtonDown(const Point& rPos) {
  ImageButton::SelfDrawnButtonDown(rPos);
  rOwner.ButtonPressed();
}
