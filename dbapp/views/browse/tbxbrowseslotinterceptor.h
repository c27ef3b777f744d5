// TbxBrowseSlotInterceptor: while a stand-alone browse window lives, it answers the slots of
// the window's tool box before the shells: their states from the window's enable test, their
// execution by the window. The framework's handling of the tool box, which makes each item
// follow the state of its slot, so agrees with the window.
#pragma once

#include <cstdint>
#include <memory>

#include "tavfrm/slotinterceptor.h"

class TbxBrowseWindow;

class TbxBrowseSlotInterceptor final : public SlotInterceptor {
 public:
  explicit TbxBrowseSlotInterceptor(TbxBrowseWindow& rNewWindow) : rWindow(rNewWindow) {}
  ~TbxBrowseSlotInterceptor() override;

  bool Execute(uint16_t nSlot, Request& rRequest) override;
  uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) override;

 private:
  bool IsToolBoxSlot(uint16_t nSlot) const;

  TbxBrowseWindow& rWindow;
};
