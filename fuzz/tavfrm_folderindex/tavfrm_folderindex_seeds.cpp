// Seeds of the folder index target: indexes the cache writes, of a news group with two
// articles and of an empty mailbox.
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "kotlib/stringitem.h"
#include "kutils/memorystream.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/messagefolderindex.h"
#include "tavfrm/messageitemids.h"

namespace {

KnFuzzSeed Written(const char* pName, const MessageFolderIndex& r) {
  MemoryStream aOut;
  (void)r.Write(aOut);
  // The bytes are copied out, because the stream and its buffer go when the function returns.
  return KnFuzzSeed{pName, std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd())};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  MessageFolderIndex aGroup;
  aGroup.aLocation = "news://news.example/comp.test";
  aGroup.nHighWater = 41;
  // The numbers leave a gap at 4, and the two records differ in their flags. Their keys are made
  // from 41 and 43, the first being the group's high water value.
  for (uint32_t n : {3u, 5u}) {
    FolderIndexRecord aRecord;
    aRecord.nNumber = n;
    aRecord.nFlags = n == 3 ? FOLDER_MESSAGE_READ : FOLDER_MESSAGE_MARKED;
    aRecord.aKey = String(n + 38);
    aRecord.pItems = MessageFolderIndex::NewItems();
    // Without an item set no seeds are given at all, not even the mailbox, which needs none.
    if (!aRecord.pItems) return {};
    (void)aRecord.pItems->Put(StringItem(MESSAGE_ITEM_SUBJECT, "Re: Frage"));
    (void)aRecord.pItems->Put(StringItem(MESSAGE_ITEM_ID, "<a1@news.example>"));
    (void)aRecord.pItems->Put(StringItem(MESSAGE_ITEM_LOCATION,
                                         "news://news.example/comp.test/" + String(n)));
    (void)aRecord.pItems->Put(DateTimeItem(MESSAGE_ITEM_DATE, Date(1, 3, 1996), Time(12, 0, 0)));
    aGroup.aRecords.push_back(std::move(aRecord));
  }
  // One above the highest record number, 5, so that the next number is still free.
  aGroup.nNextNumber = 6;
  // Only the location is set; the record list stays empty, which gives the target an index without
  // messages.
  MessageFolderIndex aMailbox;
  aMailbox.aLocation = "pop3://bob@mail.example/";
  return {Written("group.idx", aGroup), Written("mailbox.idx", aMailbox)};
}
