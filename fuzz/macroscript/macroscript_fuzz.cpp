// A macro script as a user writes it, read and checked whole. Invariants: a refused script
// keeps no statement and names its line; an accepted one has every loop closed by its end,
// each pointing at the other, and every line number within the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzzhooks.h"
#include "mqlib/mqscript.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  MqScript aScript;
  String aMessage;
  if (!aScript.Read(reinterpret_cast<const char*>(pData), nSize, aMessage)) {
    Check(aScript.GetStatements().empty());
    Check(aMessage.Search(String("line ")) == 0);
    return 0;
  }
  const auto& rAll = aScript.GetStatements();
  uint32_t nLastLine = 0;
  for (size_t n = 0; n < rAll.size(); ++n) {
    const MqStatement& r = rAll[n];
    Check(r.nLine > nLastLine && r.nLine <= nSize);
    nLastLine = r.nLine;
    if (r.eKind == MqStatementKind::While) {
      Check(r.nPartner > n && r.nPartner < rAll.size());
      Check(rAll[r.nPartner].eKind == MqStatementKind::End && rAll[r.nPartner].nPartner == n);
    }
    if (r.eKind == MqStatementKind::End) Check(r.nPartner < n);
  }
  return 0;
}
