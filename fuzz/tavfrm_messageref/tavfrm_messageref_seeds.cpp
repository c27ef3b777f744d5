// Seeds of the stored reference target: references the framework writes, one of an outbox
// message with its header items and its message object, one of a message handed to two
// targets without items.
#include <memory>
#include <string>
#include <vector>

#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "pelfuzz.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/storedmessagereference.h"

namespace {

std::string Written(const StoredMessageReference& r) {
  MemoryStream aOut;
  (void)r.Write(aOut);
  // The length is passed along because a reference is binary: a string made from the pointer alone
  // would end at the first zero byte.
  return std::string(reinterpret_cast<const char*>(aOut.GetBuffer()), aOut.GetEnd());
}

// Gives an empty string when the set cannot be made or the reference refuses it. The values
// include a sender with a byte above 0x7F and 29 February 2000, a leap day.
std::string WithItems() {
  CountedRef<MessageItemSet> pSet(MessageItemSet::Create());
  if (!pSet) return std::string();
  (void)pSet->Put(StringItem(MESSAGE_ITEM_FROM, "J\xF6rg <j@example.com>"));
  (void)pSet->Put(StringItem(MESSAGE_ITEM_TO, "a@example.org, b@example.org"));
  (void)pSet->Put(StringItem(MESSAGE_ITEM_SUBJECT, "Betreff"));
  (void)pSet->Put(BoolItem(MESSAGE_ITEM_KEPT, true));
  (void)pSet->Put(UInt16Item(MESSAGE_ITEM_ANSWER_STATE, 2));
  (void)pSet->Put(DateTimeItem(MESSAGE_ITEM_DATE, Date(29, 2, 2000), Time(23, 59, 58)));
  const std::string aSample = pelfuzz::SampleMessage();
  auto pMessage = std::make_shared<PelMessage>();
  // The message object goes in only when the sample parses; otherwise the seed still carries the
  // header items.
  if (pMessage->ReadBytes(reinterpret_cast<const uint8_t*>(aSample.data()),
                          static_cast<uint32_t>(aSample.size())) == PelStatus::Ok)
    (void)pSet->Put(MessageItem(MESSAGE_ITEM_MESSAGE, pMessage));
  StoredMessageReference aReference;
  aReference.aLocation = "out:///3";
  if (!aReference.SetItems(pSet->GetItemSet())) return std::string();
  return Written(aReference);
}

// No items are set, so there is no message object and the target goes on to compare the rewritten
// bytes, a step it skips for a reference that holds a message.
std::string SentTwice() {
  StoredMessageReference aReference;
  aReference.aLocation = "pop3://bob@mail.example/12";
  aReference.nState = STORED_MESSAGE_SENT;
  aReference.aSentTo = {"smtp:work", "nntp:usenet"};
  return Written(aReference);
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {pelfuzz::Seed("items.ref", WithItems()), pelfuzz::Seed("sent.ref", SentTwice())};
}
