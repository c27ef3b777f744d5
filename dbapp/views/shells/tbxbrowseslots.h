// The slots of the database module's browse views (of queries and of tables): the eleven
// records 5505 ".Save" to 12234 ".Refresh", one state group in table order, each view's table
// with the view's own execute and state stubs; and what the views do with them: the slots go
// to the browse control's slot handler, their states come from its state test (edit mode
// 6312 from whether the control's cursor is open and the control can switch it).
#pragma once

#include <array>
#include <cstdint>

#include "tavfrm/slotrecord.h"

class DocumentBrowseControl;
class ItemSet;

constexpr uint16_t TBX_BROWSE_SLOT_COUNT = 11;

class TbxBrowseSlotTable {
 public:
  TbxBrowseSlotTable(SlotExecFunc pExecute, SlotStateFunc pState);
  TbxBrowseSlotTable(const TbxBrowseSlotTable&) = delete;
  TbxBrowseSlotTable& operator=(const TbxBrowseSlotTable&) = delete;
  const SlotRecord* Get() const { return aRecords.data(); }

 private:
  std::array<SlotRecord, TBX_BROWSE_SLOT_COUNT> aRecords;
};

// Whether the id is one of the eleven.
bool IsTbxBrowseSlot(uint16_t nSlot);
// The states of the set's ids, from the control (null: every one disabled).
void GetTbxBrowseSlotState(DocumentBrowseControl* pControl, ItemSet& rState);
