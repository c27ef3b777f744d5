// FieldDataDragSource: what the data grid gives its text cell so that a drag started inside
// the cell drags the cell's field data: the grid keeps the cell as the drag's press position
// and posts the drag.
#pragma once

#include <cstdint>

class FieldDataDragSource {
 public:
  virtual void StartFieldDataDrag(int32_t nRow, uint16_t nColumnId) = 0;

 protected:
  ~FieldDataDragSource() = default;
};
