// The formatter's day numbers against a real peer: the dates of a table of the database engine,
// read through its cursor, and SQLite's own day count of the same values, asked in the same
// statement.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kotlib/numberformat/numberformatter.h"
#include "libraryfixture.h"
#include "tbelib.h"

namespace {

class NumberFormatterEngineTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    std::filesystem::create_directories(Machine().Root() / "c" / "data");
    ASSERT_TRUE(aEnvironment.RegisterDatabase("C:\\DATA\\DATES.PMB", "Dates",
                                              "typ=DBF;dsn=C:\\DATA;isdir;"))
        << aEnvironment.GetStatus().GetMessage().GetStr();
    pDb = aEnvironment.GetDatabase("C:\\DATA\\DATES.PMB");
    ASSERT_NE(pDb, nullptr) << aEnvironment.GetStatus().GetMessage().GetStr();
  }
  void TearDown() override {
    if (pDb) pDb->Release();
    LibraryTest::TearDown();
  }

  TbeEnvironment aEnvironment;
  TbeDatabase* pDb = nullptr;
};

TEST_F(NumberFormatterEngineTest, DayNumbersOfDatesAgreeWithSqlite) {
  std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
  ASSERT_TRUE(pTable->CreateDefinition("DAYS"));
  EngineColumn aColumn;
  aColumn.aName = "D";
  aColumn.nType = TBE_TYPE_DATE;
  aColumn.nSize = 8;
  aColumn.nFlags = TBE_COLUMN_NULLABLE;
  pTable->GetColumns()->push_back(aColumn);
  ASSERT_TRUE(pTable->Apply()) << pTable->GetStatus().GetMessage().GetStr();
  const std::vector<std::string> aDates = {"0001-01-01", "1582-10-15", "1899-12-29", "1899-12-30",
                                           "1899-12-31", "1900-01-01", "1900-02-28", "1900-03-01",
                                           "1970-01-01", "2000-02-29", "2024-02-29", "2100-03-01",
                                           "9999-12-31"};
  for (const std::string& rDate : aDates)
    ASSERT_TRUE(pDb->ExecuteNative("INSERT INTO DAYS VALUES ('" + rDate + "')"))
        << pDb->GetStatus().GetMessage().GetStr();

  // SQLite counts the days of the same values in the same statement.
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_NATIVE | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT D, julianday(D) - 2415018.5 FROM DAYS ORDER BY D"))
      << pCursor->GetStatus().GetMessage().GetStr();
  const NumberFormatter aFormatter(LANGUAGE_ENGLISH_US);
  size_t nRows = 0;
  while (pCursor->Move(TBE_MOVE_NEXT, 1)) {
    TbeRowRef pRow = pCursor->GetRow();
    ASSERT_TRUE(pRow);
    const std::string aText = pRow->GetValue(1)->GetString();
    const double fSqlite = pRow->GetValue(2)->GetDouble();
    SCOPED_TRACE(aText);
    double fDay = 0;
    ASSERT_TRUE(aFormatter.ParseNumber(aText.c_str(), NUMBERKEY_ISO_DATE, fDay));
    EXPECT_EQ(fDay, fSqlite);
    // And back: the day number writes the engine's text of the date.
    String aOut;
    aFormatter.GetOutputString(fSqlite, NUMBERKEY_ISO_DATE, aOut);
    EXPECT_EQ(std::string(aOut.GetStr(), aOut.Len()), aText);
    ++nRows;
  }
  EXPECT_EQ(nRows, aDates.size());
}

}  // namespace
