/*
 * Supplies the answers an item kind inherits when it overrides nothing, and the check through
 * which a Create hands out its result.
 */
#include "kotlib/poolitem.h"

#include "kutils/stream.h"

namespace {
const char cPoolItemType = 0;
}  // namespace

PoolItem::~PoolItem() = default;

TypeId PoolItem::StaticType() { return &cPoolItemType; }

bool PoolItem::IsA(TypeId aType) const { return aType == StaticType() || TypedObject::IsA(aType); }

uint16_t PoolItem::GetVersion(uint16_t) const { return 0; }

String PoolItem::GetValueText() const { return String(); }

bool PoolItem::QueryValue(MacroValue&, uint8_t) const { return false; }

uint32_t PoolItem::PutValue(const MacroValue&, uint8_t) { return 0; }

// Takes over the item, so a refused one is destroyed here. A null item is reported as out of
// memory even when the stream has also ended.
std::unique_ptr<PoolItem> PoolItem::Checked(Stream& rStream, std::unique_ptr<PoolItem> pItem) {
  if (!pItem || rStream.IsEof() || rStream.HasError()) {
    rStream.SetError(pItem ? ERRCODE_IO_WRONGFORMAT : ERRCODE_IO_NOMEMORY);
    return nullptr;
  }
  return pItem;
}
