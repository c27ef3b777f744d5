// FrameItem: an item that names a frame (item 5598 of an open request: the frame a target is
// found from; the result of an open: the frame that shows what was opened). It holds no
// reference: a frame closed since the item was made reads as none.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/poolitem.h"

class ViewFrame;

// The open request's item of the frame targets are found from.
constexpr uint16_t ITEM_FRAME = 5598;

class FrameItem final : public PoolItem {
 public:
  FrameItem(uint16_t nNewWhich, ViewFrame* pNewFrame) : PoolItem(nNewWhich), pFrame(pNewFrame) {}
  ~FrameItem() override;

  // The frame while it is open; null after.
  ViewFrame* GetFrame() const;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  TypeId GetType() const override { return StaticType(); }
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  // A frame lives in this run only: the stream form holds nothing, and reads as no frame.
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;

 private:
  ViewFrame* pFrame;
};
