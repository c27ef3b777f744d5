// Detection of a document's filter: the bytes are a file of the machine, opened as a medium
// for reading under two names (one the text filter's wildcard takes, one no wildcard takes),
// and detected over the target's factories. Invariants: an answer of 0 comes with a filter of
// one of the factories, any other answer without one; the formula detection leaves the stream
// where it found it; a file no wildcard names is found only by a detection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "docdetectfuzz.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

uint32_t DetectFile(const char* pName, const uint8_t* pData, size_t nSize,
                    const DocumentFilter*& rpFilter) {
  detectfuzz::Files::Get().Write(pName, pData, nSize);
  detectfuzz::Factories& rSet = detectfuzz::Factories::Get();
  Medium aMedium(String("C:\\FUZZ\\") + pName, MEDIUM_MODE_READ);
  rSet.nPosBefore = rSet.nPosAfter = 0;
  const uint32_t nCode = DocumentFactory::Detect(rSet.aAll, aMedium, rpFilter);
  Check(rSet.nPosBefore == rSet.nPosAfter);
  Check((nCode == 0) == (rpFilter != nullptr));
  if (rpFilter) {
    bool bOurs = false;
    for (DocumentFactory* p : rSet.aAll) bOurs |= &rpFilter->GetFactory() == p;
    Check(bOurs);
  }
  return nCode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const DocumentFilter* pText = nullptr;
  const uint32_t nText = DetectFile("IN.TXT", pData, nSize, pText);
  const DocumentFilter* pOther = nullptr;
  const uint32_t nOther = DetectFile("IN.BIN", pData, nSize, pOther);
  // The same bytes: a detection answers the same under either name; only the wildcard differs.
  if (nOther == 0) Check(nText == 0 && pText == pOther);
  if (nText == 0 && pText->GetName() != String("Text")) Check(pOther == pText);
  return 0;
}
