// StoredMessageReference: the framework's stored reference to a cached message, the body of a
// stored message file tagged "anch" and of the cache's records of the outbox's messages: where
// the message is kept, how far it was sent, and its items.
//
// Layout (little-endian): the 16-bit version (1); the location as a 16-bit length and its
// characters; the 16-bit state (bit 0: handed to every target); the 16-bit count of the
// targets it was handed to (at most 64), each a 16-bit length and its characters; then the
// stored items 506 to 559 in the item set stream form. A reader refuses the whole reference,
// changing nothing, for a version it does not know, a count beyond its bound or the bytes left,
// or items that do not read. A reader that runs out of memory taking the items leaves them
// empty.
#pragma once

#include <cstdint>
#include <vector>

#include "kotlib/itemset.h"
#include "kutils/string.h"

class MessageItemSet;
class Stream;

constexpr uint16_t STORED_MESSAGE_SENT = 0x0001;
constexpr uint16_t STORED_MESSAGE_MAX_TARGETS = 64;

class StoredMessageReference {
 public:
  StoredMessageReference();

  String aLocation;
  uint16_t nState = 0;
  std::vector<String> aSentTo;

  const ItemSet& GetItems() const { return aItems; }
  // Copies the stored items of the set (ids 506 to 559); false when memory runs out.
  [[nodiscard]] bool SetItems(const ItemSet& rSet);

  // From the stream's position; on a failure the stream's error is set
  // (ERRCODE_IO_WRONGFORMAT, ERRCODE_IO_NOMEMORY).
  [[nodiscard]] bool Read(Stream& rStream);
  // False with the stream's error set when an item cannot be written.
  [[nodiscard]] bool Write(Stream& rStream) const;

  // Reads a reference from the stream's position into a message's items (in place of what they
  // held; the location becomes item 545 when the items lack one); false as Read.
  [[nodiscard]] static bool ReadInto(Stream& rStream, MessageItemSet& rItems);

 private:
  ItemSet aItems;
};
