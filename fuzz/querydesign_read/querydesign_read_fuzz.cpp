// Statement texts as the query design reads them back: the input is parsed by the engine and
// read into a design without windows whose catalogue has the tables A, B and C. Invariants:
// the design keeps to its six criteria rows and to the tables it was given, every join joins
// two of its tables, and a column that holds a criterion or a sort names a field of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzzhooks.h"
#include "tbelib.h"
#include "views/querydesign/headlessquerydesign.h"
#include "views/querydesign/tbxtabdraginfo.h"

namespace {

[[noreturn]] void Broken(const char* pWhat) {
  (void)pWhat;
  __builtin_trap();
}

class FuzzDesign : public HeadlessQueryDesign {
 public:
  FuzzDesign() : HeadlessQueryDesign(nullptr) {}

 protected:
  QueryTableModel::FieldSource LoadFields(QueryTableModel& rTable) override {
    const String& r = rTable.GetTableName();
    if (r != "A" && r != "B" && r != "C") return QueryTableModel::FieldSource::Unknown;
    rTable.SetFields({{"*", 0},
                      {"ID", TBE_TYPE_INTEGER},
                      {"X", TBE_TYPE_VARCHAR},
                      {r == "A" ? "Y" : "Z", TBE_TYPE_DOUBLE}});
    return QueryTableModel::FieldSource::Loaded;
  }
};

bool Owns(QueryAreaModel& rArea, const QueryTableModel* p) {
  for (size_t n = 0; n < rArea.GetTableCount(); ++n)
    if (&rArea.GetTable(n) == p) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto nLen = static_cast<uint16_t>(nSize < STRING_MAXLEN ? nSize : STRING_MAXLEN);
  TbeSqlParser aParser;
  const TbeParseNode::Ptr pTree = aParser.Parse(String(reinterpret_cast<const char*>(pData), nLen));
  FuzzDesign aDesign;
  aDesign.LoadFromStatement(pTree.get(), false);
  QueryAreaModel& rArea = aDesign.GetArea();
  for (const QueryConnection& r : rArea.GetJoins())
    if (!Owns(rArea, r.pFromWindow) || !Owns(rArea, r.pToWindow)) Broken("a join of no table");
  QueryGridModel& rGrid = aDesign.GetGrid();
  if (rGrid.GetColumnCount() < QueryGridModel::kMinColumns) Broken("too few columns");
  for (uint16_t n = 1; n <= rGrid.GetColumnCount(); ++n) {
    const QueryFieldDesc& r = *rGrid.GetField(n);
    if (!r.GetCriterion(QUERY_CRITERIA_ROWS).IsEmpty() || !r.GetCriterion(-1).IsEmpty())
      Broken("a seventh row");
    if ((r.HasCriteria() || r.nSort != QUERY_SORT_NONE) && r.aFieldName.IsEmpty())
      Broken("a criterion of no field");
    TbxTabDragInfo aInfo;
    if (!r.aFieldName.IsEmpty() &&
        (!Owns(rArea, r.pSourceWindow) || !r.pSourceWindow->FindField(r.aFieldName, aInfo)))
      Broken("a column of no table");
  }
  // A second reading of the same tree gives the same design.
  const std::string aFirst = aDesign.Describe();
  aDesign.LoadFromStatement(pTree.get(), false);
  if (aDesign.Describe() != aFirst) Broken("reading depends on what was there");
  return 0;
}
