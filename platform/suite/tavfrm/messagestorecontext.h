// MessageStoreContext: storing a message entry for a document: the entry's items are kept in
// the cache (the entry's commit: an outbox message into the outbox), then the stored message
// file that refers to it is written into the target (tavfrm/messagedocumentwriter.h).
#pragma once

#include <cstdint>

#include "kutils/countedobject.h"
#include "tavfrm/messagecacheentry.h"

class Stream;

class MessageStoreContext {
 public:
  MessageStoreContext(Stream& rNewTarget, MessageCacheEntry& rNewEntry)
      : rTarget(rNewTarget), pEntry(&rNewEntry) {}

  // 0 when both were kept; else the first error code.
  uint32_t Commit();

 private:
  Stream& rTarget;
  CountedRef<MessageCacheEntry> pEntry;
};
