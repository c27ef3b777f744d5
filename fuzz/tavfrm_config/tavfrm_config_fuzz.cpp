// A configuration item's file as the store finds it in the user's folder. Invariants: a
// refused file sets the stream's error; a file read whole writes out a file that reads back as
// the same item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "tavfrm/configstore.h"
#include "testconfigitem.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  TestConfigItem aItem(13);
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  if (!ConfigStore::ReadItemFile(aIn, aItem)) {
    Check(aIn.HasError());
    return 0;
  }
  MemoryStream aOut;
  Check(ConfigStore::WriteItemFile(aOut, aItem));
  TestConfigItem aBack(13);
  MemoryStream aAgain(aOut.GetBuffer(), aOut.GetEnd());
  Check(ConfigStore::ReadItemFile(aAgain, aBack));
  Check(aBack.nValue == aItem.nValue && aBack.aText == aItem.aText);
  return 0;
}
