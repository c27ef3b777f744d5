// BrowseSlotInterceptor: while a document's grid has the focus and the framework serves its
// save, undo and edit-mode slots, it answers those three before the shells: save writes the
// record, undo drops its changes, edit mode toggles through the grid.
#pragma once

#include <cstdint>
#include <memory>

#include "tavfrm/slotinterceptor.h"

class DocumentBrowseControl;

class BrowseSlotInterceptor final : public SlotInterceptor {
 public:
  explicit BrowseSlotInterceptor(DocumentBrowseControl& rNewGrid) : rGrid(rNewGrid) {}
  ~BrowseSlotInterceptor() override;

  bool Execute(uint16_t nSlot, Request& rRequest) override;
  uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) override;

 private:
  DocumentBrowseControl& rGrid;
};
