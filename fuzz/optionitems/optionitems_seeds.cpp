// Seeds of the options records target: item 13 at versions 3 and 2, item 14 at versions 355,
// 343 and 342.
#include <vector>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "services/options/autocorrectconfigitem.h"
#include "services/options/htmloptionsconfigitem.h"

namespace {

// Puts the reader's number ahead of the record. The target takes that byte modulo 2, so 0 leads to
// the HTML options item and 1 to the autocorrect item, and loads the rest.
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
  HtmlOptionsConfigItem aHtml;
  aHtml.SetFlag01(true);
  MemoryStream aHtmlRecord;
  if (aHtml.Store(aHtmlRecord)) aSeeds.push_back(KnFuzzSeed{"item13.bin", Chosen(0, aHtmlRecord)});
  // After the reader byte, the version is stored low byte first: 2, 0 is 2.
  aSeeds.push_back(KnFuzzSeed{"item13v2.bin", {0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0}});
  AutoCorrectConfigItem aAuto{String()};
  aAuto.GetAutoCorrectList()->SetFlagWord(0xA5A);
  aAuto.GetAutoCorrectList()->SetChar(1, 171);
  MemoryStream aAutoRecord;
  if (aAuto.Store(aAutoRecord)) aSeeds.push_back(KnFuzzSeed{"item14.bin", Chosen(1, aAutoRecord)});
  // Reader 1, then 0x57, 1 as the version: 0x157 is 343. In the next seed 0x56, 1 gives 342.
  aSeeds.push_back(KnFuzzSeed{"item14v343.bin",
                              {1, 0x57, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 'a', 'b', 1, 0}});
  aSeeds.push_back(KnFuzzSeed{"item14v342.bin",
                              {1, 0x56, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'a', 'b'}});
  return aSeeds;
}
