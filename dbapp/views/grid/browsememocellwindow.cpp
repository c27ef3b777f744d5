/*
 * Turns a drag begun in the cell or in its text editor into a drag of the grid's current field.
 * Command() sees the cell's own commands and Notify() those of the editor's view; both try
 * StartDrag() first and leave whatever it declines to MemoCellWindow.
 */
#include "views/grid/browsememocellwindow.h"

#include "kotlib/controls/browsebox.h"
#include "views/grid/celleditview.h"
#include "views/grid/fielddatadragsource.h"

BrowseMemoCellWindow::BrowseMemoCellWindow(BrowseBox& rGrid, FieldDataDragSource& rSource,
                                           uint16_t nNewStyle)
    : MemoCellWindow(&rGrid.GetDataWindow(), nNewStyle), rBox(rGrid), rDragSource(rSource) {}

bool BrowseMemoCellWindow::StartDrag(const CommandEvent& rEvent) {
  if (rEvent.nCommand != COMMAND_STARTDRAG) return false;
  rDragSource.StartFieldDataDrag(rBox.GetCurRow(), rBox.GetCurColumnId());
  return true;
}

void BrowseMemoCellWindow::Command(const CommandEvent& rEvent) {
  if (!StartDrag(rEvent)) MemoCellWindow::Command(rEvent);
}

// The editor's own drag starts reach the cell as its child's commands.
int32_t BrowseMemoCellWindow::Notify(NotifyEvent& rEvent) {
  // The sender and pData are tested before the cast, so StartDrag() sees only commands from the
  // editor's view.
  if (rEvent.nCode == NOTIFY_COMMAND && rEvent.pWindow == static_cast<Window*>(&GetEngine().GetView()) && rEvent.pData &&
      StartDrag(*static_cast<const CommandEvent*>(rEvent.pData)))
    return 1;
  return MemoCellWindow::Notify(rEvent);
}
