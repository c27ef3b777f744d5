// A stored reference to a cached message as a stored message file or the outbox's record
// holds it. Invariants: a refused reference sets the stream's error and changes nothing; one
// read whole gives its items to a message, whose location parses and whose message object
// reads like any received one, and writes out a reference that reads back the same (byte for
// byte when it holds no message object, whose writing makes new boundaries).
#include <cstddef>
#include <cstdint>

#include "fuzzhooks.h"
#include "kotlib/stringitem.h"
#include "kutils/memorystream.h"
#include "pelfuzz.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/messageurl.h"
#include "tavfrm/storedmessagereference.h"
#include "tavfrmfuzz.h"

using tavfrmfuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > PEL_MAX_MESSAGE) return 0;
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  StoredMessageReference aReference;
  aReference.aLocation = "out:///1";
  if (!aReference.Read(aIn)) {
    Check(aIn.HasError());
    Check(aReference.aLocation == String("out:///1") && aReference.aSentTo.empty() &&
          aReference.GetItems().Count() == 0);
    return 0;
  }
  Check(aReference.aSentTo.size() <= STORED_MESSAGE_MAX_TARGETS);
  (void)MessageUrl(aReference.aLocation).GetKind();

  CountedRef<MessageItemSet> pItems(MessageItemSet::Create());
  Check(pItems.Get() != nullptr);
  MemoryStream aAgainIn(pData, static_cast<uint32_t>(nSize));
  Check(StoredMessageReference::ReadInto(aAgainIn, *pItems));
  (void)MessageUrl(pItems->GetText(MESSAGE_ITEM_LOCATION)).GetPath();
  PelMessage* pMessage = pItems->GetMessage();
  if (pMessage != nullptr) pelfuzz::Exercise(*pMessage);

  MemoryStream aOut;
  if (!aReference.Write(aOut)) return 0;
  MemoryStream aBackIn(aOut.GetBuffer(), aOut.GetEnd());
  StoredMessageReference aBack;
  Check(aBack.Read(aBackIn));
  Check(aBack.aLocation == aReference.aLocation && aBack.nState == aReference.nState &&
        aBack.aSentTo == aReference.aSentTo &&
        aBack.GetItems().Count() == aReference.GetItems().Count());
  if (pMessage != nullptr) return 0;
  tavfrmfuzz::WritesTheSame(aBack, aOut);
  return 0;
}
