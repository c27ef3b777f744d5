/*
 * Answers the slots of a stand-alone browse window's own tool box from the window itself, and
 * declines the others so that they take their usual way.
 */
#include "views/browse/tbxbrowseslotinterceptor.h"

#include "controls/toolbox.h"
#include "kotlib/itemstate.h"
#include "views/browse/tbxbrowsewindow.h"

TbxBrowseSlotInterceptor::~TbxBrowseSlotInterceptor() = default;

bool TbxBrowseSlotInterceptor::IsToolBoxSlot(uint16_t nSlot) const {
  // In a document the document's shells serve them (the window dispatches its SQL view there).
  if (rWindow.IsInDocument()) return false;
  const ToolBox* pBox = rWindow.GetOwnToolBox();
  // Slot 0 and a window without a tool box are declined as well, before any position is looked up.
  return nSlot && pBox && pBox->GetItemPos(nSlot) != TOOLBOX_ITEM_NOTFOUND;
}

bool TbxBrowseSlotInterceptor::Execute(uint16_t nSlot, Request& rRequest) {
  if (!IsToolBoxSlot(nSlot)) return false;
  rWindow.Execute(nSlot, &rRequest);
  return true;
}

uint16_t TbxBrowseSlotInterceptor::GetState(uint16_t nSlot, std::unique_ptr<PoolItem>&) {
  if (!IsToolBoxSlot(nSlot)) return 0;
  return rWindow.GetState(nSlot) ? ITEM_STATE_DEFAULT : ITEM_STATE_DISABLED;
}
