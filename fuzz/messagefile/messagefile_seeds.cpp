// Seeds of the message file target: a file of each tag as the message library and the
// framework's writer write them.
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/memorystream.h"
#include "messagefilefuzz.h"
#include "pellib.h"
#include "tavfrm/messagedocumentwriter.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"

namespace {

// Copies from the buffer's start up to the stream's end, so the seed does not depend on the stream
// living on.
std::vector<uint8_t> BytesOf(const MemoryStream& rStream) {
  return std::vector<uint8_t>(rStream.GetBuffer(), rStream.GetBuffer() + rStream.GetEnd());
}

// Writes exactly four tag bytes without a terminating zero, then the 32-bit value, then the
// string. The caller appends the content to the same stream, so this has to run first.
void Header(MemoryStream& rStream, const char* pTag, uint32_t nValue) {
  rStream.Write(pTag, 4);
  rStream << nValue;
  rStream.WriteByteString(String("seed"));
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  // Called for its effect only: the first call starts the host and registers the message document
  // type.
  messagefuzz::Session::Get();
  std::vector<KnFuzzSeed> aSeeds;
  {
    PelMailRecord aRecord;
    aRecord.SetSender("me@example.org");
    aRecord.SetSubject("Seed");
    aRecord.SetBodyText("text");
    (void)aRecord.AddRecipient("to@example.org", PEL_RECIPIENT_TO);
    (void)aRecord.AddRecipient("cc@example.org", PEL_RECIPIENT_CC);
    (void)aRecord.AddAttachment("C:\\FUZZ\\A.TXT", "a.txt");
    MemoryStream aStream;
    Header(aStream, "mail", 0);
    (void)aRecord.Write(aStream);
    aSeeds.push_back(KnFuzzSeed{"mail.ltm", BytesOf(aStream)});
  }
  {
    MemoryStream aStream;
    Header(aStream, "news", 1);
    // The empty line ends the header, and what follows it is the article's body.
    const std::string aArticle =
        "From: a@b\r\nSubject: s\r\nDate: Tue, 3 Mar 1998 10:20:30 +0100\r\n\r\nbody\r\n";
    aStream.Write(aArticle.data(), static_cast<uint32_t>(aArticle.size()));
    aSeeds.push_back(KnFuzzSeed{"news.ltm", BytesOf(aStream)});
  }
  // Without an item set this seed is left out, and the other two are still returned.
  if (MessageItemSet* pItems = MessageItemSet::Create()) {
    CountedRef<MessageItemSet> pHold(pItems);
    (void)pItems->Put(StringItem(MESSAGE_ITEM_SUBJECT, "Stored"));
    (void)pItems->Put(BoolItem(MESSAGE_ITEM_KEPT, true));
    MemoryStream aStream;
    // The writer gets an empty stream with no Header call before it. It answers 0 on success, and
    // only then is the seed kept.
    if (MessageDocumentWriter::Write(aStream, *pItems) == 0)
      aSeeds.push_back(KnFuzzSeed{"anch.ltm", BytesOf(aStream)});
  }
  return aSeeds;
}
