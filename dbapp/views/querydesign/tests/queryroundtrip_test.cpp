// The round trip over generated designs on a dBase database: a design's statement, parsed by
// the engine and read back, gives a design whose statement is the same text; and the statement
// returns, on SQLite through the engine, the rows of an equivalent written by hand.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/tbxstatementobject.h"
#include "querydesigntest.h"

namespace {

// The rows of a statement, one text each, sorted (kind 1: SQLite's own text).
std::vector<std::string> SortedRows(TbeDatabase* pDb, const std::string& rSql, uint16_t nKind) {
  std::vector<std::string> aRows = StatementRows(pDb, String(rSql.c_str()), nKind);
  std::sort(aRows.begin(), aRows.end());
  return aRows;
}

class RoundTripTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    std::unique_ptr<TbeTableDescriptor> pTable(pShop->NewTableDescriptor());
    EngineColumn aNumber;
    aNumber.nType = TBE_TYPE_NUMERIC;
    aNumber.nSize = 4;
    aNumber.nFlags = TBE_COLUMN_NULLABLE;
    EngineColumn aText = aNumber;
    aText.nType = TBE_TYPE_CHAR;
    aText.nSize = 20;
    ASSERT_TRUE(pTable->CreateDefinition("ORDERS"));
    for (const char* pName : {"NR", "NAME", "AMOUNT"}) {
      EngineColumn a = std::string(pName) == "NAME" ? aText : aNumber;
      a.aName = pName;
      pTable->GetColumns()->push_back(a);
    }
    ASSERT_TRUE(pTable->Apply());
    for (const char* pRow :
         {"(1, 'Ann', 10)", "(2, 'Bob', 25)", "(3, 'Ann', 31)", "(4, 'Dee', 47)"})
      ASSERT_TRUE(pShop->ExecuteNative(std::string("INSERT INTO ORDERS VALUES ") + pRow));
  }
};

// The criteria a user's typing is stored as, by the kind of column.
const char* const kNumberCriteria[] = {"= 31", "> 30", "<> 25", "<= 40", "IS NOT NULL"};
const char* const kTextCriteria[] = {"= 'Ann'", "LIKE 'B%'", "<> 'Cy'", "IS NOT NULL"};

// A random design in the order the reader restores: the selected fields first, then the fields
// that only criteria name (in the order the rows first name them), then those only sorted; no
// field in two columns, no criterion or sort on "*".
void BuildRandomDesign(HeadlessQueryDesign& d, std::mt19937& rRandom) {
  auto Pick = [&](size_t n) { return static_cast<size_t>(rRandom() % n); };
  const char* const kTables[] = {"PEOPLE", "ORDERS"};
  const size_t nTables = 1 + Pick(3);
  for (size_t n = 0; n < nTables; ++n) d.AddTable("", kTables[Pick(2)], "");
  QueryAreaModel& rArea = d.GetArea();
  std::vector<TbxTabDragInfo> aFields;
  for (size_t n = 0; n < rArea.GetTableCount(); ++n)
    for (size_t nField = 1; nField < rArea.GetTable(n).GetFields().size(); ++nField) {
      TbxTabDragInfo aInfo;
      (void)rArea.GetTable(n).DescribeField(static_cast<int32_t>(nField), aInfo);
      aFields.push_back(aInfo);
    }
  std::shuffle(aFields.begin(), aFields.end(), rRandom);
  QueryGridModel& rGrid = d.GetGrid();
  if (Pick(4) == 0) {
    TbxTabDragInfo aStar;
    (void)rArea.GetTable(Pick(rArea.GetTableCount())).FindField("*", aStar);
    (void)rGrid.InsertField(false, true, -1, aStar);
  }
  const size_t nVisible = std::min(aFields.size(), 1 + Pick(3));
  for (size_t n = 0; n < nVisible; ++n) {
    QueryFieldDesc* p = rGrid.InsertField(false, true, -1, aFields[n]);
    if (Pick(3) == 0) p->nSort = static_cast<uint16_t>(1 + Pick(2));
  }
  for (size_t n = Pick(3); n > 0 && rArea.GetTableCount() > 1; --n) {
    const TbxTabDragInfo& a = aFields[Pick(aFields.size())];
    const TbxTabDragInfo& b = aFields[Pick(aFields.size())];
    if (a.pWindow == b.pWindow || a.nDataType != b.nDataType) continue;
    rArea.AddJoin(QueryConnection::Between(a, b));
  }
  for (int32_t nRow = 0; nRow < QUERY_CRITERIA_ROWS; ++nRow) {
    if (Pick(2) == 0) continue;
    std::shuffle(aFields.begin(), aFields.end(), rRandom);
    for (size_t n = 1 + Pick(2); n > 0; --n) {
      const TbxTabDragInfo& r = aFields[n - 1];
      const bool bNumber = QueryFieldDesc::IsNumericType(r.nDataType);
      const char* pText = bNumber ? kNumberCriteria[Pick(std::size(kNumberCriteria))]
                                  : kTextCriteria[Pick(std::size(kTextCriteria))];
      rGrid.SetCriterion(r, pText, nRow);
    }
  }
  if (Pick(3) == 0) rGrid.SetSort(aFields[Pick(aFields.size())], QUERY_SORT_DESCENDING);
}

// The design as SQLite's own text, written apart from the design's writer: short aliases, no
// quotes, the criteria as they stand, no ordering (the rows are compared sorted).
std::string HandWritten(HeadlessQueryDesign& d) {
  QueryAreaModel& rArea = d.GetArea();
  QueryGridModel& rGrid = d.GetGrid();
  std::map<std::string, std::string> aAlias;
  std::string aFrom;
  for (size_t n = 0; n < rArea.GetTableCount(); ++n) {
    const std::string t = "t" + std::to_string(n);
    aAlias[Str(rArea.GetTable(n).GetAlias())] = t;
    aFrom += (n ? ", " : "") + Str(rArea.GetTable(n).GetTableName()) + " " + t;
  }
  std::string aSelect;
  std::vector<std::string> aWhere;
  for (const QueryConnection& r : rArea.GetJoins())
    aWhere.push_back(aAlias[Str(r.pFromWindow->GetAlias())] + "." + Str(r.aFromField) + " = " +
                     aAlias[Str(r.pToWindow->GetAlias())] + "." + Str(r.aToField));
  std::string aRows;
  for (int32_t nRow = 0; nRow < QUERY_CRITERIA_ROWS; ++nRow) {
    std::string aRow;
    for (uint16_t n = 1; n <= rGrid.GetColumnCount(); ++n) {
      const QueryFieldDesc& r = *rGrid.GetField(n);
      if (r.GetCriterion(nRow).IsEmpty()) continue;
      aRow += (aRow.empty() ? "" : " AND ") + aAlias[Str(r.aAlias)] + "." + Str(r.aFieldName) +
              " " + Str(r.GetCriterion(nRow));
    }
    if (!aRow.empty()) aRows += (aRows.empty() ? "(" : " OR (") + aRow + ")";
  }
  if (!aRows.empty()) aWhere.push_back("(" + aRows + ")");
  for (uint16_t n = 1; n <= rGrid.GetColumnCount(); ++n) {
    const QueryFieldDesc& r = *rGrid.GetField(n);
    if (r.bVisible)
      aSelect += (aSelect.empty() ? "" : ", ") + aAlias[Str(r.aAlias)] + "." + Str(r.aFieldName);
  }
  std::string aText = "SELECT " + aSelect + " FROM " + aFrom;
  for (size_t n = 0; n < aWhere.size(); ++n) aText += (n ? " AND " : " WHERE ") + aWhere[n];
  return aText;
}

TEST_F(RoundTripTest, AGeneratedDesignReadsBackToTheSameTextAndRowsOfItsEquivalent) {
  std::mt19937 aRandom(20261228);
  size_t nWithRows = 0;
  for (int nCase = 0; nCase < 80; ++nCase) {
    HeadlessQueryDesign aDesign(pShop->GetConnection());
    BuildRandomDesign(aDesign, aRandom);
    const std::string aText = Str(aDesign.GenerateStatement());
    ASSERT_FALSE(aText.empty()) << aDesign.Describe();
    ASSERT_TRUE(aDesign.GetMessages().empty()) << aText;

    TbeSqlParser aParser;
    const TbeParseNode::Ptr pTree = aParser.Parse(String(aText.c_str()));
    ASSERT_NE(pTree, nullptr) << aText;
    HeadlessQueryDesign aRead(pShop->GetConnection());
    aRead.LoadFromStatement(pTree.get(), false);
    EXPECT_TRUE(aRead.GetMessages().empty()) << aText;
    EXPECT_EQ(Str(aRead.GenerateStatement()), aText) << aDesign.Describe() << "--\n"
                                                     << aRead.Describe();

    const std::vector<std::string> aRows = SortedRows(pShop, aText, TBX_STATEMENT_SQL);
    EXPECT_EQ(aRows, SortedRows(pShop, HandWritten(aDesign), TBX_STATEMENT_NATIVE)) << aText;
    if (!aRows.empty()) ++nWithRows;
  }
  // Not a property of empty results only.
  EXPECT_GT(nWithRows, 20u);
}

}  // namespace
