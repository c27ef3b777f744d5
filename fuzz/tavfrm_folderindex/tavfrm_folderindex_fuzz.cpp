// A folder's index as the message cache finds it in the folder's directory. Invariants: a
// refused index sets the stream's error and leaves the index as it was; one read whole has no
// two records of one file number, and writes out an index that reads back the same (byte for
// byte when it holds no message object, whose writing makes new boundaries).
#include <cstddef>
#include <cstdint>

#include "fuzzhooks.h"
#include "kotlib/stringitem.h"
#include "kutils/memorystream.h"
#include "pellimits.h"
#include "tavfrm/messagefolderindex.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageurl.h"
#include "tavfrmfuzz.h"

using tavfrmfuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > PEL_MAX_MESSAGE) return 0;
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  MessageFolderIndex aIndex;
  aIndex.aLocation = "news://news.example/comp.test";
  aIndex.nNextNumber = 7;
  if (!aIndex.Read(aIn)) {
    Check(aIn.HasError());
    Check(aIndex.aLocation == String("news://news.example/comp.test") &&
          aIndex.nNextNumber == 7 && aIndex.nHighWater == 0 && aIndex.aRecords.empty());
    return 0;
  }
  (void)MessageUrl(aIndex.aLocation).GetKind();
  bool bMessage = false;
  for (size_t n = 0; n < aIndex.aRecords.size(); ++n) {
    const FolderIndexRecord& r = aIndex.aRecords[n];
    Check(r.pItems != nullptr);
    for (size_t m = 0; m < n; ++m) Check(aIndex.aRecords[m].nNumber != r.nNumber);
    bMessage = bMessage || r.pItems->GetItem(MESSAGE_ITEM_MESSAGE, false) != nullptr;
    if (const auto* p = r.pItems->GetItemOf<StringItem>(MESSAGE_ITEM_LOCATION, false))
      (void)MessageUrl(p->GetValue()).GetPath();
  }

  MemoryStream aOut;
  if (!aIndex.Write(aOut)) return 0;
  MemoryStream aBackIn(aOut.GetBuffer(), aOut.GetEnd());
  MessageFolderIndex aBack;
  Check(aBack.Read(aBackIn));
  Check(aBack.aLocation == aIndex.aLocation && aBack.nNextNumber == aIndex.nNextNumber &&
        aBack.nHighWater == aIndex.nHighWater && aBack.aRecords.size() == aIndex.aRecords.size());
  if (bMessage) return 0;
  tavfrmfuzz::WritesTheSame(aBack, aOut);
  return 0;
}
