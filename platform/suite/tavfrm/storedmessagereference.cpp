/*
 * Moves a message's items, location, state and targets between memory and a stream. Read gathers
 * everything in locals before it touches the object, and Write puts the fields out in the order
 * Read takes them. ReadInto goes through a temporary reference, so a record that fails to read
 * leaves the caller's message alone.
 */
#include "tavfrm/storedmessagereference.h"

#include <algorithm>

#include "kotlib/stringitem.h"
#include "kutils/stream.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/messagepool.h"

namespace {

constexpr uint16_t kVersion = 1;
constexpr WhichRange kStored[] = {{MESSAGE_ITEM_STORED_FIRST, MESSAGE_ITEM_STORED_LAST}};

}  // namespace

StoredMessageReference::StoredMessageReference() : aItems(GetMessagePool(), kStored) {}

bool StoredMessageReference::SetItems(const ItemSet& rSet) {
  aItems.ClearItem();
  return aItems.Put(rSet);
}

bool StoredMessageReference::Read(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  uint16_t nVersion = 0, nReadState = 0, nTargets = 0;
  String aReadLocation;
  rStream >> nVersion;
  rStream.ReadByteString(aReadLocation);
  rStream >> nReadState >> nTargets;
  // The count is checked before the vector is sized, so a damaged 65535 is refused and never
  // becomes 65535 strings.
  if (rStream.IsEof() || nVersion != kVersion || nTargets > STORED_MESSAGE_MAX_TARGETS) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  std::vector<String> aTargets(nTargets);
  for (String& r : aTargets) rStream.ReadByteString(r);
  if (rStream.IsEof()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  ItemSet aRead(GetMessagePool(), kStored);
  if (!aRead.Load(rStream)) return false;
  aItems.ClearItem();
  if (!aItems.Put(aRead)) {
    rStream.SetError(ERRCODE_IO_NOMEMORY);
    return false;
  }
  // These three change only once the items were taken, so a failed Put leaves them as they were.
  aLocation = aReadLocation;
  nState = nReadState;
  aSentTo = std::move(aTargets);
  return true;
}

bool StoredMessageReference::Write(Stream& rStream) const {
  StreamFormatSaver aFormat(rStream);
  // Targets past the 64th are left out, since Read refuses a larger count: 70 are written as 64.
  const uint16_t nTargets =
      static_cast<uint16_t>(std::min<size_t>(aSentTo.size(), STORED_MESSAGE_MAX_TARGETS));
  rStream << kVersion;
  rStream.WriteByteString(aLocation);
  rStream << nState << nTargets;
  for (uint16_t n = 0; n < nTargets; ++n) rStream.WriteByteString(aSentTo[n]);
  return aItems.Store(rStream) && !rStream.HasError();
}

bool StoredMessageReference::ReadInto(Stream& rStream, MessageItemSet& rItems) {
  StoredMessageReference aReference;
  if (!aReference.Read(rStream)) return false;
  if (!rItems.Replace(aReference.GetItems())) {
    rStream.SetError(ERRCODE_IO_NOMEMORY);
    return false;
  }
  // A location among the items wins over the reference's own, and an empty one adds no item.
  if (!aReference.aLocation.IsEmpty() && !rItems.HasItem(MESSAGE_ITEM_LOCATION) &&
      !rItems.Put(StringItem(MESSAGE_ITEM_LOCATION, aReference.aLocation))) {
    rStream.SetError(ERRCODE_IO_NOMEMORY);
    return false;
  }
  return true;
}
