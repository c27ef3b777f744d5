// Seeds of the autocorrect file target: an empty list and one with text and formatted entries
// and both word lists.
#include <vector>

#include "fuzzhooks.h"
#include "koxlib/autocorrectfile.h"
#include "kutils/memorystream.h"

namespace {

std::vector<uint8_t> Written(const AutoCorrectContent& r) {
  MemoryStream aOut;
  if (!AutoCorrectFile::Write(aOut, r)) return {};
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  AutoCorrectContent aEmpty;
  AutoCorrectContent aFull;
  aFull.aEntries = {{"adn", "and", true}, {"sig", "Best regards", false}, {"teh", "the", true}};
  (void)aFull.aLists[0].Insert("etc.");
  (void)aFull.aLists[0].Insert("Mr.");
  (void)aFull.aLists[1].Insert("CDs");
  return {KnFuzzSeed{"empty.bin", Written(aEmpty)}, KnFuzzSeed{"full.bin", Written(aFull)}};
}
