/*
 * Identifies the item type by the address of a file-local constant; its value does not matter.
 */
#include "views/grid/cellcoloritem.h"

namespace {
const char cCellColorItemType = 0;
}  // namespace

CellColorItem::~CellColorItem() = default;

TypeId CellColorItem::StaticType() { return &cCellColorItemType; }
