// BrowseMemoCellWindow: the data grid's text cell; a drag started inside it drags the field
// data of the grid's current cell.
#pragma once

#include "views/grid/memocellwindow.h"

class BrowseBox;
class FieldDataDragSource;

class BrowseMemoCellWindow final : public MemoCellWindow {
 public:
  // The cell lies on the grid's data window; the source starts the drag.
  BrowseMemoCellWindow(BrowseBox& rGrid, FieldDataDragSource& rSource, uint16_t nNewStyle);

  void Command(const CommandEvent& rEvent) override;
  int32_t Notify(NotifyEvent& rEvent) override;

 private:
  bool StartDrag(const CommandEvent& rEvent);

  BrowseBox& rBox;
  FieldDataDragSource& rDragSource;
};
