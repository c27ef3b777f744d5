// Plain Windows metafiles as knhost takes them from a file: the bytes made a metafile, the
// records walked for the bounds of their drawing (text measured on the way), the metafile
// played into those bounds. Invariants: bounds are found only for a metafile that draws or
// sets a window, they have an area, and nothing that playback or the walk made stays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plainmetafile.h"
#include "wmfmachine.h"

namespace {

void Check(bool bCondition, const char* pWhat) {
  if (bCondition) return;
  std::fprintf(stderr, "broken: %s\n", pWhat);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  using namespace win16;
  wmf::Machine();
  const GdiCensus aBefore = GetGdiCensus();
  {
    PlainMetaFile aMetaFile;
    std::string aWhy;
    if (aMetaFile.Read(std::vector<uint8_t>(pData, pData + nSize), aWhy)) {
      Check(aMetaFile.GetWidth() > 0 && aMetaFile.GetHeight() > 0, "bounds without an area");
      const wmf::Picture aPicture;
      aMetaFile.Play(aPicture.Get(), knfuzz::kDeviceWidth, knfuzz::kDeviceHeight);
    } else {
      Check(!aWhy.empty(), "a failure without a reason");
    }
  }
  Check(GetGdiCensus() == aBefore, "the walk or the play leaves objects behind");
  return 0;
}
