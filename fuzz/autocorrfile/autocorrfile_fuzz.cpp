// The autocorrect list file. Invariant: a file that is read is the one the writer writes for
// what was read, byte for byte (its form has one way of writing each content); a refused file
// leaves the content as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzzhooks.h"
#include "koxlib/autocorrectfile.h"
#include "kutils/memorystream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > 0x100000) return 0;
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  AutoCorrectContent aContent;
  aContent.aEntries.push_back(AutoCorrectEntry{"kept", "as it was", true});
  if (!AutoCorrectFile::Read(aIn, aContent)) {
    if (aContent.aEntries.size() != 1 || aContent.aLists[0].Count() != 0) std::abort();
    return 0;
  }
  MemoryStream aOut;
  if (!AutoCorrectFile::Write(aOut, aContent)) std::abort();
  if (aOut.GetEnd() != nSize || std::memcmp(aOut.GetBuffer(), pData, nSize) != 0) std::abort();
  return 0;
}
