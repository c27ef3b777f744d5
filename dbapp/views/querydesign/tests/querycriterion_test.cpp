// Criteria as typed into the grid and as stored: a lone value compared for equality (a bare
// word a text in a text column, a name in a numeric one), an operator taken with its column,
// and what cannot be read kept as typed.
#include <string>

#include "querydesigntest.h"
#include "views/querydesign/querycriterion.h"

namespace {

class CriterionTest : public ContentTest {};

TEST_F(CriterionTest, TypedCriteriaAreStoredWithTheirOperatorFirst) {
  struct Case {
    const char* pTyped;
    uint16_t nType;
    const char* pStored;
  };
  const Case aCases[] = {
      {"5", TBE_TYPE_VARCHAR, "= 5"},
      {"5", TBE_TYPE_INTEGER, "= 5"},
      {"abc", TBE_TYPE_VARCHAR, "= 'abc'"},
      {"abc", TBE_TYPE_INTEGER, "= abc"},
      // BIGINT is a number too.
      {"abc", TBE_TYPE_BIGINT, "= abc"},
      {"'x y'", TBE_TYPE_CHAR, "= 'x y'"},
      {"> 10", TBE_TYPE_INTEGER, "> 10"},
      {">10", TBE_TYPE_INTEGER, "> 10"},
      {"< abc", TBE_TYPE_CHAR, "< 'abc'"},
      {"LIKE abc", TBE_TYPE_INTEGER, "LIKE 'abc'"},
      {"NOT LIKE 'a%'", TBE_TYPE_CHAR, "NOT LIKE 'a%'"},
      {"IS NULL", TBE_TYPE_CHAR, "IS NULL"},
      {"= = =", TBE_TYPE_CHAR, "= = ="},
      {"BETWEEN 1 AND", TBE_TYPE_INTEGER, "BETWEEN 1 AND"},
  };
  for (const Case& r : aCases)
    EXPECT_EQ(Str(QueryCriterion::Normalise(pShop->GetConnection(), r.pTyped, "AGE", r.nType)),
              r.pStored)
        << r.pTyped;
  EXPECT_EQ(Str(QueryCriterion::Normalise(nullptr, "abc", "AGE", TBE_TYPE_CHAR)), "abc");
}

TEST_F(CriterionTest, StoredCriteriaRunWhereTheyWereTyped) {
  // What normalising gives is what the writer glues to the column: the engine reads it back.
  for (const char* pTyped : {"Ann", "> 30", "LIKE Bob", "NOT LIKE Cy", "<> Cy"}) {
    CatalogueDesign d(pShop->GetConnection(), TestCatalogue());
    d.AddTable("", "PEOPLE", "");
    d.Select("PEOPLE", "NAME");
    const String aStored =
        QueryCriterion::Normalise(pShop->GetConnection(), pTyped, "NAME", TBE_TYPE_CHAR);
    d.GetGrid().SetCriterion(d.Field("PEOPLE", "NAME"), aStored, 0);
    TbeSqlParser aParser;
    EXPECT_NE(aParser.Parse(String(d.Sql().c_str())), nullptr) << pTyped << ": " << d.Sql();
  }
}

}  // namespace
