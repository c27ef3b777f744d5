// A frameset layout as the framework finds it in a file. Invariants: a refused layout sets the
// stream's error and leaves the descriptor as it was; a layout read whole is written again as
// exactly the bytes that were read, and those read back as the same layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "tavfrm/framesetdescriptor.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  FramesetDescriptor aSet(0);
  aSet.AppendNew()->aName = "before";
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  if (!aSet.Load(aIn)) {
    Check(aIn.HasError());
    Check(aSet.nFlag == 0 && aSet.GetFrameCount() == 1 && aSet.GetFrame(0)->aName == "before");
    return 0;
  }
  Check(aSet.GetDepth() <= FRAMESET_MAX_DEPTH);
  MemoryStream aOut;
  Check(aSet.Store(aOut));
  Check(aOut.GetEnd() == nSize && std::memcmp(aOut.GetBuffer(), pData, nSize) == 0);
  FramesetDescriptor aBack;
  MemoryStream aAgain(aOut.GetBuffer(), aOut.GetEnd());
  Check(aBack.Load(aAgain));
  Check(aBack == aSet);
  return 0;
}
