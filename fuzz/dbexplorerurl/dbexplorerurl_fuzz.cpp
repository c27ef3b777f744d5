// The URL of a database explorer entry read from a text (as much of the input as a text holds).
// Invariants: a text that is no entry's URL leaves the record as it was; a URL read writes out
// and reads back as the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/explorer/dbexplorerurl.h"
#include "fuzzhooks.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const uint16_t nLen = static_cast<uint16_t>(nSize < STRING_MAXLEN ? nSize : STRING_MAXLEN);
  const String aText(reinterpret_cast<const char*>(pData), nLen);
  DbExplorerUrl aUrl;
  aUrl.aName = "untouched";
  if (!DbExplorerUrl::Read(aText, aUrl)) {
    Check(aUrl.aName == String("untouched") && aUrl.eKind == DbEntryKind::Database);
    return 0;
  }
  DbExplorerUrl aBack;
  Check(DbExplorerUrl::Read(aUrl.GetText(), aBack));
  Check(aBack.eKind == aUrl.eKind && aBack.aDatabase == aUrl.aDatabase &&
        aBack.aName == aUrl.aName && aBack.bNative == aUrl.bNative && aBack.aSql == aUrl.aSql);
  return 0;
}
