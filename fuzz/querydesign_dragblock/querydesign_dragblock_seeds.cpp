// Seeds: the blocks of every entry of the design's two windows, as their drags put them.
#include <string>
#include <vector>

#include "dragblockdesign.h"
#include "fuzzhooks.h"
#include "views/querydesign/tbxtabdraginfo.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  // Getting the design builds it on first use, before anything else here, so the references
  // written into the blocks match those in the entry's process.
  QueryAreaModel& rArea = DragBlockDesign::Get().GetArea();
  std::vector<KnFuzzSeed> aSeeds;
  for (size_t n = 0; n < rArea.GetTableCount(); ++n) {
    const QueryTableModel& rTable = rArea.GetTable(n);
    for (size_t nEntry = 0; nEntry < rTable.GetFields().size(); ++nEntry) {
      TbxTabDragInfo aInfo;
      TbxTabDragInfo::Block aBlock;
      // The order matters: DescribeField fills aInfo, which WriteBlock then packs; an entry that
      // either refuses gives no seed.
      if (!rTable.DescribeField(static_cast<int32_t>(nEntry), aInfo) ||
          !aInfo.WriteBlock(rTable.GetReference(), aBlock))
        continue;
      // The third field of the second window becomes entry1-2.
      aSeeds.push_back(KnFuzzSeed{"entry" + std::to_string(n) + "-" + std::to_string(nEntry),
                                  std::vector<uint8_t>(aBlock.begin(), aBlock.end())});
    }
  }
  return aSeeds;
}
