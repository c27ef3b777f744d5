/*
 * Forwards a button event from the cell to the editor's native window as a Windows mouse message,
 * with the point shifted from the cell's coordinates to the view's.
 */
#include "views/grid/celleditview.h"
#include "views/grid/memocellwindow.h"
#include "win16.h"

void MemoCellWindow::PassButtonToView(const MouseEvent& rEvent, bool bDown) {
  if (!(rEvent.nCode & MOUSE_LEFT) && bDown) return;
  const CellEditView& rView = pEngine->GetView();
  const Point aAt(rEvent.aPos.X() - rView.GetPosition().X(), rEvent.aPos.Y() - rView.GetPosition().Y());
  // A negative coordinate keeps its low 16 bits: -3 is packed as 0xFFFD, which reads as -3 again
  // when taken as signed.
  const auto nAtX = static_cast<uint16_t>(static_cast<int16_t>(aAt.X()));
  const auto nAtY = static_cast<uint16_t>(static_cast<int16_t>(aAt.Y()));
  win16::SendMessage(rView.GetWindowHandle(), bDown ? win16::WM_LBUTTONDOWN : win16::WM_LBUTTONUP,
                     bDown ? win16::MK_LBUTTON : 0, win16::MAKELPARAM(nAtX, nAtY));
}
