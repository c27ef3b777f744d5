/*
 * Paints and toggles a two-state cell, with images from one counted holder in application data. A
 * window counts as a user from construction to destruction, and DrawCheck counts as one more
 * during a drawing. The mouse and the Space key both end in Toggle, which changes the state before
 * it calls the link, so the receiver reads the new state.
 */
#include "views/grid/checkboxcellwindow.h"

#include <memory>
#include <new>

#include "core/tbxresid.h"
#include "foundation/brush.h"
#include "foundation/imagelist.h"
#include "kutils/taskdata.h"

namespace {

struct CheckImages {
  ImageList aList{TbxResId(CHECK_IMAGE_LIST_ID)};
  uint32_t nUsers = 0;
};

// Returns a reference to the slot itself, so that assigning to it stores or clears the shared
// pointer.
CheckImages*& Slot() { return *reinterpret_cast<CheckImages**>(GetAppData(APPDATA_CHECK_IMAGES)); }

// Returns null and counts nothing when the holder cannot be allocated. A successful call needs a
// matching DropImages.
CheckImages* TakeImages() {
  CheckImages*& rp = Slot();
  if (!rp) rp = new (std::nothrow) CheckImages;
  if (rp) ++rp->nUsers;
  return rp;
}

// A count going from 2 to 1 keeps the images; from 1 to 0 it deletes them and empties the slot, so
// that the next TakeImages loads them again.
void DropImages() {
  CheckImages*& rp = Slot();
  if (!rp || --rp->nUsers > 0) return;
  delete rp;
  rp = nullptr;
}

}  // namespace

CheckBoxCellWindow::CheckBoxCellWindow(Window* pNewParent, uint16_t nNewStyle)
    : Control(pNewParent, nNewStyle) {
  TakeImages();
  SetBackgroundBrush(Brush());
}

CheckBoxCellWindow::~CheckBoxCellWindow() { DropImages(); }

// The change link is not called here, so filling a cell from the program is not reported.
void CheckBoxCellWindow::SetState(bool bChecked) {
  if (GetState() == bChecked) return;
  bState = bChecked ? 1 : 0;
  Invalidate();
}

void CheckBoxCellWindow::DrawCheck(OutputDevice& rDevice, const Rectangle& rRect, bool bChecked,
                                   bool bPressed) {
  // Taken for the drawing, so that a grid without a cell window of its own leaves nothing.
  if (!TakeImages()) return;
  // Images count from 1: checked and pressed gives 1 + 1 + 2 = 4.
  const Image aImage = Slot()->aList.GetImage(
      static_cast<uint16_t>(1 + (bChecked ? 1 : 0) + (bPressed ? 2 : 0)));
  // In a width of 21 the image starts 4 pixels in. In a width of 9 the offset is held at 0, and
  // the clipping cuts the right edge instead of both.
  const int32_t nX = rRect.Left() + std::max<int32_t>(0, (rRect.GetWidth() - CHECK_IMAGE_SIZE) / 2);
  const int32_t nY = rRect.Top() + std::max<int32_t>(0, (rRect.GetHeight() - CHECK_IMAGE_SIZE) / 2);
  rDevice.Push();
  rDevice.IntersectClipRect(rRect);
  ImageList::DrawImage(rDevice, Point(nX, nY), aImage, 0);
  rDevice.Pop();
  DropImages();
}

void CheckBoxCellWindow::Paint(const Rectangle&) {
  DrawCheck(*this, Rectangle(Point(0, 0), GetOutputSizePixel()), GetState(), bPressed != 0);
}

void CheckBoxCellWindow::MouseButtonDown(const MouseEvent& rEvent) {
  // As a button does, the cell takes the focus with the press.
  if (!HasFocus()) GrabFocus();
  // A press without the left button also clears an earlier pressed state.
  const uint8_t bNow = (rEvent.nCode & MOUSE_LEFT) ? 1 : 0;
  if (bNow != bPressed) {
    bPressed = bNow;
    Invalidate();
  }
  Control::MouseButtonDown(rEvent);
}

void CheckBoxCellWindow::MouseButtonUp(const MouseEvent& rEvent) {
  if (!bPressed) {
    Control::MouseButtonUp(rEvent);
    return;
  }
  // Cleared before the base class and the link run, so that they meet the cell unpressed.
  bPressed = 0;
  Invalidate();
  Control::MouseButtonUp(rEvent);
  Toggle();
}

void CheckBoxCellWindow::KeyInput(const KeyEvent& rEvent) {
  if (rEvent.aKeyCode.GetFullCode() == KEY_SPACE) {
    Toggle();
    return;
  }
  Control::KeyInput(rEvent);
}

void CheckBoxCellWindow::Toggle() {
  // A read-only cell keeps its state and reports nothing: nothing changed.
  if (bReadOnly) return;
  SetState(!GetState());
  aChangeLink.Call(this);
}
