/*
 * Neither function reads or writes data; the caller learns of the refusal through the stream's
 * error.
 */
#include "tavfrm/unstoreditem.h"

#include "kutils/stream.h"

UnstoredItem::~UnstoredItem() = default;

std::unique_ptr<PoolItem> UnstoredItem::Create(Stream& rStream, uint16_t) const {
  rStream.SetError(ERRCODE_IO_WRONGFORMAT);
  return nullptr;
}

void UnstoredItem::Store(Stream& rStream, uint16_t) const {
  rStream.SetError(ERRCODE_IO_CANTWRITE);
}
