/*
 * Implements an item that carries a bare frame pointer and checks it against the list of open
 * frames whenever the frame is asked for.
 */
#include "tavfrm/frameitem.h"

#include <new>

#include "tavfrm/viewframe.h"

FrameItem::~FrameItem() = default;

ViewFrame* FrameItem::GetFrame() const {
  // Only addresses are compared, so a pointer to a frame already destroyed is not followed.
  for (ViewFrame* p = ViewFrame::GetFirst(); p; p = ViewFrame::GetNext(*p))
    if (p == pFrame) return p;
  return nullptr;
}

TypeId FrameItem::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool FrameItem::IsA(TypeId aType) const { return aType == StaticType() || PoolItem::IsA(aType); }

bool FrameItem::Equals(const PoolItem& rItem) const {
  // The type test must come first: the cast holds only for another FrameItem.
  return rItem.GetType() == GetType() && static_cast<const FrameItem&>(rItem).pFrame == pFrame;
}

std::unique_ptr<PoolItem> FrameItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) FrameItem(Which(), pFrame));
}

std::unique_ptr<PoolItem> FrameItem::Create(Stream&, uint16_t) const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) FrameItem(Which(), nullptr));
}

void FrameItem::Store(Stream&, uint16_t) const {}
