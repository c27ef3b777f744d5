// The job setup's stream reader on bytes from outside (a document stores its printer's job
// setup). Invariants: a refused record leaves the value as it was; a record taken is as long
// as its size says, within the bytes, its names within their fields, and it writes back as
// the bytes it was read from.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kutils/memorystream.h"
#include "output/jobsetup.h"

namespace {

void Check(bool bCondition) {
  if (!bCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > 0xFFFFFFFF) return 0;
  JobSetup aBefore;
  const uint8_t aDriver[] = {1, 2, 3};
  Check(CreateJobSetup(aBefore, "DRV", "Device", "LPT1:", aDriver, sizeof aDriver));
  JobSetup aJobSetup = aBefore;
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  aIn >> aJobSetup;
  if (aIn.HasError() || aJobSetup.GetData() == aBefore.GetData()) {
    Check(aJobSetup.GetData() == aBefore.GetData());
    return 0;
  }
  const uint16_t nRecord = aJobSetup.GetSize();
  Check(nRecord >= JOBSETUP_MIN_SIZE && aJobSetup.GetVersion() == JOBSETUP_VERSION);
  Check(aIn.Tell() == nRecord && nRecord <= nSize);
  Check(aJobSetup.GetPrinterName().Len() <= JOBSETUP_QUEUENAME_SIZE);
  Check(aJobSetup.GetDriverName().Len() <= JOBSETUP_NAME_SIZE);
  MemoryStream aOut;
  aOut << aJobSetup;
  Check(aOut.GetEnd() == nRecord && std::memcmp(aOut.GetBuffer(), pData, nRecord) == 0);
  return 0;
}
