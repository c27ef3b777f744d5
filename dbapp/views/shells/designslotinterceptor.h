// DesignSlotInterceptor: while a design editor has the focus, it answers save, redo and undo
// before the shells, through the editor.
#pragma once

#include <cstdint>
#include <memory>

#include "tavfrm/slotinterceptor.h"

class DesignBrowseBox;

class DesignSlotInterceptor final : public SlotInterceptor {
 public:
  explicit DesignSlotInterceptor(DesignBrowseBox& rNewEditor) : rEditor(rNewEditor) {}
  ~DesignSlotInterceptor() override;

  bool Execute(uint16_t nSlot, Request& rRequest) override;
  uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) override;

 private:
  DesignBrowseBox& rEditor;
};
