// Seeds of the linguistic files target: a dictionary file with its tag and one of bare
// records, records of item 15 at versions 348 and 347, and of item 16 at versions 2 and 1.
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "services/lingu/linguconfigitem.h"
#include "services/lingu/spellflagsconfigitem.h"
#include "services/lingu/userdictionaryfile.h"

namespace {

std::vector<uint8_t> Chosen(uint8_t nReader, MemoryStream& r) {
  std::vector<uint8_t> a;
  a.reserve(r.GetEnd() + 1u);
  a.push_back(nReader);
  for (uint32_t n = 0; n < r.GetEnd(); ++n) a.push_back(r.GetBuffer()[n]);
  return a;
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  UserDictionaryContent aContent;
  aContent.nLanguage = 0x0407;
  aContent.aWords = {String("Haus"), String("Bau=stel=le")};
  MemoryStream aFile;
  UserDictionaryFile::Write(aFile, aContent);
  aSeeds.push_back(KnFuzzSeed{"tagged.bin", Chosen(0, aFile)});
  aSeeds.push_back(KnFuzzSeed{"bare.bin", {0, 3, 0, 'e', 'i', 'n', 4, 0, 'z', 'w', 'e', 'i'}});

  LinguConfigItem aItem("lingufuzz-data", "lingufuzz-dict");
  MemoryStream aRecord;
  if (aItem.Store(aRecord)) aSeeds.push_back(KnFuzzSeed{"item15.bin", Chosen(1, aRecord)});
  aSeeds.push_back(KnFuzzSeed{
      "item15v347.bin",
      {1, 0x5B, 1, 0, 0, 0, 0, 0, 2, 0, 2, 0, 1, 0, 5, 0, 'a', '.', 'd', 'i', 'c', 255, 0, 0, 0,
       0, 7, 4}});
  SpellFlagsConfigItem aFlags;
  aFlags.SetBit1(true);
  MemoryStream aBits;
  if (aFlags.Store(aBits)) aSeeds.push_back(KnFuzzSeed{"item16.bin", Chosen(2, aBits)});
  aSeeds.push_back(KnFuzzSeed{"item16v1.bin", {2, 1, 0, 9, 9}});
  return aSeeds;
}
