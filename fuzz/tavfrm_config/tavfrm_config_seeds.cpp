// Seeds of the configuration item target: item files as the store writes them, one of the
// current version and one of the oldest version still read.
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "tavfrm/configstore.h"
#include "testconfigitem.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  TestConfigItem aItem(13);
  aItem.nValue = 0x1234;
  aItem.aText = "settings";
  MemoryStream aFile;
  if (ConfigStore::WriteItemFile(aFile, aItem))
    aSeeds.push_back(KnFuzzSeed{
        "current.bin", std::vector<uint8_t>(aFile.GetBuffer(), aFile.GetBuffer() + aFile.GetEnd())});
  // Version 2: the number without the text.
  aSeeds.push_back(KnFuzzSeed{"version2.bin", {'K', 'N', 'C', 'F', 13, 0, 4, 0, 0, 0, 2, 0, 9, 0}});
  return aSeeds;
}
