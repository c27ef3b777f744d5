// Stored message files: the bytes are a file of the machine, detected with the message
// factory's detection and loaded into a message document. Invariants: detection answers 0
// with the message filter or 283 without one; a load that answers a message leaves the
// document with a message entry, one that does not leaves it without and names no file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "messagefilefuzz.h"
#include "services/mail/messageregistration.h"
#include "services/mail/offmessagedoc_impl.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/medium.h"
#include "win16.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  messagefuzz::Session& rSession = messagefuzz::Session::Get();
  rSession.Write(pData, nSize);
  {
    Medium aMedium("C:\\FUZZ\\IN.LTM", MEDIUM_MODE_READ);
    const DocumentFilter* pFilter = nullptr;
    const uint32_t nCode = DetectMessageFile(aMedium, pFilter, 0, 0);
    Check(nCode == 0 || nCode == FILTER_WRONG_FORMAT);
    Check((nCode == 0) == (pFilter == rSession.Factory().GetFilter(1)));
  }
  Medium aMedium("C:\\FUZZ\\IN.LTM", MEDIUM_MODE_READ);
  OffMessageDoc_Impl aDocument;
  const bool bLoaded = aDocument.Load(aMedium);
  Check(bLoaded == (aDocument.GetMessageEntry() != nullptr));
  Check(bLoaded || aDocument.GetFileName().IsEmpty());
  return 0;
}
