// The first byte chooses the reader: 0 a user dictionary file, 1 a record of item 15, 2 one of
// item 16; the rest is its input. Invariants: a dictionary file read whole writes out a file
// that reads back the same; an item that took its record stores one that it reads back and
// stores again byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "services/lingu/linguconfigitem.h"
#include "services/lingu/spellflagsconfigitem.h"
#include "services/lingu/userdictionaryfile.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

std::vector<uint8_t> Bytes(MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

void Dictionary(const uint8_t* pData, uint32_t nSize) {
  MemoryStream aIn(pData, nSize);
  UserDictionaryContent aContent;
  const DictionaryRead eRead = UserDictionaryFile::Read(aIn, aContent);
  Check((eRead == DictionaryRead::INCOMPLETE) == aIn.HasError());
  if (eRead != DictionaryRead::COMPLETE) return;
  aContent.bTagged = true;
  MemoryStream aOut;
  UserDictionaryFile::Write(aOut, aContent);
  const std::vector<uint8_t> aWritten = Bytes(aOut);
  MemoryStream aAgain(aWritten.data(), static_cast<uint32_t>(aWritten.size()));
  UserDictionaryContent aBack;
  Check(UserDictionaryFile::Read(aAgain, aBack) == DictionaryRead::COMPLETE);
  Check(aBack.nLanguage == aContent.nLanguage && aBack.nFlags == aContent.nFlags &&
        aBack.aWords == aContent.aWords);
}

template <class Item, class... Args>
void Record(const uint8_t* pData, uint32_t nSize, Args... aArgs) {
  Item aItem(aArgs...);
  MemoryStream aIn(pData, nSize);
  if (aItem.Load(aIn) != 0) return;
  MemoryStream aOut;
  Check(aItem.Store(aOut));
  const std::vector<uint8_t> aStored = Bytes(aOut);
  Item aBack(aArgs...);
  MemoryStream aAgain(aStored.data(), static_cast<uint32_t>(aStored.size()));
  Check(aBack.Load(aAgain) == 0);
  MemoryStream aOutAgain;
  Check(aBack.Store(aOutAgain));
  Check(Bytes(aOutAgain) == aStored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0 || nSize > 0xFFFF) return 0;
  const auto nRest = static_cast<uint32_t>(nSize - 1);
  switch (pData[0] % 3) {
    case 0: Dictionary(pData + 1, nRest); break;
    // No folder of these exists: every dictionary a record names is one that is gone.
    case 1: Record<LinguConfigItem>(pData + 1, nRest, "lingufuzz-data", "lingufuzz-dict"); break;
    default: Record<SpellFlagsConfigItem>(pData + 1, nRest); break;
  }
  return 0;
}
