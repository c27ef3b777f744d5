// Seeds of the hyperlink item target: items as the item writes them, with modes of both signs,
// empty texts and texts above 127, and a bookmark record.
#include <string>
#include <vector>

#include "app/explorer/stringtripleitem.h"
#include "fuzzhooks.h"
#include "kotlib/inetbookmark.h"
#include "kutils/memorystream.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  const StringTripleItem aItems[] = {
      {SID_INSERT_HYPERLINK, "Example", "http://www.example.com/", "_blank", 0},
      {SID_INSERT_HYPERLINK, "", "file:///C:/DOCS/LETTER.DOC", "", -1},
      {SID_INSERT_HYPERLINK,
       "M\xFC"
       "ller",
       "http://m%FCller.example/", "_top", 2},
  };
  std::vector<KnFuzzSeed> aSeeds;
  int n = 0;
  for (const StringTripleItem& r : aItems) {
    MemoryStream aOut;
    r.Store(aOut, 0);
    aSeeds.push_back(
        {"item" + std::to_string(n++), {aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd()}});
  }
  const std::string aMark = InetBookmark("http://mark.example/", "A Mark").ToBytes();
  aSeeds.push_back({"bookmark", {aMark.begin(), aMark.end()}});
  return aSeeds;
}
