// The engine over its file data sources: databases, cursors, edits, descriptors and storages.
#include <gtest/gtest.h>

#include <optional>

#include "allocationsweep.h"
#include "dbase/dbffile.h"
#include "engine/internal.h"
#include "tbelib.h"
#include "tbetest.h"

namespace {

using tbetest::ReadFile;
using tbetest::WriteFile;

// A stored document's bytes, read through its kind's storage opened for reading; "none" when
// it cannot be read.
std::string StoredDocument(TbeDatabase& rDb, uint16_t nKind, const std::string& rName) {
  // A null storage was never opened, so nothing is released or closed on this path. Past it, the
  // order is fixed: the stream goes first, then the storage is released, then the database closes
  // the storage of that kind.
  TbeStorage* pStorage = rDb.OpenStorage(nKind, false);
  if (pStorage == nullptr) return "none";
  std::string aBytes = "none";
  // The stream lives only inside this if, so it is destroyed before the storage it came from is
  // released below.
  if (std::unique_ptr<TbeStream> pDoc{pStorage->OpenDocument(rName, TBE_MODE_DOCUMENT_READ)}) {
    char aBuffer[64] = {};
    // The length is the count that Read returns, so an empty document gives "" and stays distinct
    // from "none". The buffer holds 64 bytes, and a longer document would give its first 64 only;
    // the "layout" of these tests needs 6.
    aBytes.assign(aBuffer, pDoc->Read(aBuffer, sizeof aBuffer));
  }
  pStorage->Release();
  // Nothing was changed, so the storage is closed without commit. A close that fails turns the
  // answer into "none" even when the bytes were read, so a caller comparing with the expected text
  // sees that failure too.
  if (!rDb.CloseStorage(nKind, false)) return "none";
  return aBytes;
}

// One data source kind per run of the tests below.
struct Kind {
  // Read only by the name generator at the instantiation below, which turns it into the suffix of
  // the test names.
  const char* name;
  // The connect settings that SetUp registers the database with; both kinds use the folder C:\DATA
  // of the test's machine.
  const char* connect;
};

// Runs every test once for each Kind, on a database TEST.PMB registered and opened afresh in
// SetUp. The tests see the kind only through the connection, so a statement or an expected row
// written here must hold for dBase and text files alike.
class EngineTest : public ::testing::TestWithParam<Kind>, public tbetest::MachineTest {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body but still call TearDown, which is why
  // pDb starts as null and is tested there before it is released.
  void SetUp() override {
    ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\TEST.PMB", "Test", GetParam().connect))
        << env.GetStatus().GetMessage();
    pDb = env.GetDatabase("C:\\DATA\\TEST.PMB");
    ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
  }
  // Runs before the members are destroyed, so the database is released while env still exists. A
  // test that releases pDb itself must put a new handle, or null, in its place, as this releases
  // whatever pDb holds.
  void TearDown() override {
    if (pDb != nullptr) pDb->Release();
  }

  // A table PEOPLE of the given rows, made through a table descriptor.
  void MakePeople(const std::vector<std::pair<std::string, int>>& rows) {
    // The table is created through the descriptor but filled through native INSERT statements, so
    // the tests of cursors do not depend on cursor inserts for their rows.
    std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
    ASSERT_TRUE(pTable->CreateDefinition("PEOPLE"));
    EngineColumn name;
    name.aName = "NAME";
    name.nType = TBE_TYPE_CHAR;
    name.nSize = 20;
    name.nFlags = TBE_COLUMN_NULLABLE;
    // AGE starts as a copy of NAME and so takes over the nullable flag; only name, type and size
    // are set anew.
    EngineColumn age = name;
    age.aName = "AGE";
    // The first entry of the connection's type list tells the sources apart: where it is CHAR,
    // whole numbers are stored as NUMERIC, otherwise as INTEGER.
    age.nType = pDb->GetConnection()->GetTypeList().front().nType == TBE_TYPE_CHAR
                    ? TBE_TYPE_NUMERIC
                    : TBE_TYPE_INTEGER;
    // The largest age that a test stores is 2500, which has four digits.
    age.nSize = 4;
    pTable->GetColumns()->push_back(name);
    pTable->GetColumns()->push_back(age);
    ASSERT_TRUE(pTable->Apply()) << pTable->GetStatus().GetMessage();
    // Three entries for two columns: entry 0 is no column of the table, so NAME is entry 1 and AGE
    // entry 2. The same counting holds for the values of a row and for parameters.
    ASSERT_EQ(pTable->GetColumns()->size(), 3u);
    for (const auto& [n, a] : rows) {
      std::string quoted;
      // Doubles each single quote so that the name can stand in an SQL literal: O'Neil becomes
      // O''Neil, which SQL reads back as O'Neil.
      for (char c : n) quoted += c == '\'' ? std::string("''") : std::string(1, c);
      ASSERT_TRUE(pDb->ExecuteNative("INSERT INTO PEOPLE VALUES ('" + quoted + "', " +
                                     std::to_string(a) + ")"))
          << pDb->GetStatus().GetMessage();
    }
  }

  std::string RowText(const TbeCursor& cursor) { return tbetest::RowText(cursor); }

  TbeEnvironment env;
  // One counted reference obtained in SetUp and given back with Release, never with delete.
  TbeDatabase* pDb = nullptr;
};

// Walks a cursor over five known rows, with each step starting where the one before it ended, off
// either end included.
TEST_P(EngineTest, CursorsMoveEveryWayThroughTheRowCache) {
  MakePeople({{"Anna", 30}, {"Bert", 41}, {"Cleo", 25}, {"Dora", 62}, {"Emil", 19}});
  // The first argument true goes with an SQL text given to Open; with false, as in the edit tests
  // below, Open takes the name of a table.
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT NAME, AGE FROM PEOPLE ORDER BY NAME"))
      << pCursor->GetStatus().GetMessage();
  EXPECT_FALSE(pCursor->IsUpdatable());
  // Nothing has been fetched yet, so the cursor cannot know how many rows there are.
  EXPECT_FALSE(pCursor->IsCountFinal());
  EXPECT_TRUE(pCursor->IsBeforeFirst());
  struct Step {
    uint16_t orientation;
    int32_t offset;
    bool moved;
    const char* row;
  };
  // The steps are one chain, so changing one shifts all after it. From Anna, row 1, a relative 2
  // gives row 3, Cleo. A step past row 5 leaves the cursor behind the last row, and the step back
  // from there gives Emil again. Absolute 9 also ends there, not at an imagined row 9, so the
  // relative -1 after it gives row 5 and not row 8.
  const Step steps[] = {
      {TBE_MOVE_NEXT, 1, true, "Anna|30"},   {TBE_MOVE_RELATIVE, 2, true, "Cleo|25"},
      {TBE_MOVE_PRIOR, 1, true, "Bert|41"},  {TBE_MOVE_ABSOLUTE, 5, true, "Emil|19"},
      {TBE_MOVE_NEXT, 1, false, "none"},     {TBE_MOVE_PRIOR, 1, true, "Emil|19"},
      {TBE_MOVE_FIRST, 1, true, "Anna|30"},  {TBE_MOVE_PRIOR, 1, false, "none"},
      {TBE_MOVE_LAST, 1, true, "Emil|19"},   {TBE_MOVE_RELATIVE, -3, true, "Bert|41"},
      {TBE_MOVE_ABSOLUTE, 9, false, "none"}, {TBE_MOVE_RELATIVE, -1, true, "Emil|19"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(pCursor->Move(s.orientation, s.offset), s.moved) << s.orientation << " " << s.offset;
    EXPECT_EQ(RowText(*pCursor), s.row) << s.orientation << " " << s.offset;
    // Running off an end makes Move return false but is no error, so the status must be a success
    // after the false steps too. Callers tell the end of the rows from a failure this way.
    EXPECT_TRUE(pCursor->GetStatus().IsSuccess());
  }
  // The walk has passed the last row, so the count is now known to be 5 and no longer grows.
  EXPECT_TRUE(pCursor->IsCountFinal());
  EXPECT_EQ(pCursor->GetRecordCount(), 5);
}

// A row buffer stays its holder's: moving on, reading again and closing leave its values.
TEST_P(EngineTest, RowsHeldByTheCallerKeepTheirValues) {
  MakePeople({{"Anna", 30}, {"Bert", 41}, {"Cleo", 25}});
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT NAME, AGE FROM PEOPLE ORDER BY NAME"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  // A reference to the cursor's current row buffer. Holding it is what the cursor must respect
  // from here on: it may not write the next row into this buffer.
  TbeRowRef first = pCursor->GetRow();
  TbeRow copy;
  copy.CopyFrom(*first);
  // The row is built from an rvalue of the current row, while first refers to that row as well.
  // The checks at the end want Anna from both, so taking a row this way must not empty the one
  // that others hold.
  TbeRow taken = std::move(*pCursor->GetRow());
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  TbeRowRef second = pCursor->GetRow();
  // Since first is still held, the second row must have come in a buffer of its own.
  EXPECT_NE(first, second);
  // Runs the statement again and so starts its rows anew, with two rows of the earlier run still
  // held.
  ASSERT_TRUE(pCursor->Execute());
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_LAST, 1));
  TbeRowRef last = pCursor->GetRow();
  // The cursor is destroyed before any value is checked, so the references alone must keep the
  // rows alive.
  pCursor.reset();
  EXPECT_EQ(first->GetValue(1)->GetString(), "Anna");
  EXPECT_EQ(second->GetValue(1)->GetString(), "Bert");
  EXPECT_EQ(last->GetValue(1)->GetString(), "Cleo");
  EXPECT_EQ(last->GetValue(2)->GetInteger(), 25);
  EXPECT_EQ(copy.GetValue(1)->GetString(), "Anna");
  EXPECT_EQ(taken.GetValue(1)->GetString(), "Anna");
  EXPECT_TRUE(*copy.GetValue(1) == *first->GetValue(1));
}

// Rows are read a row block at a time: the count grows by blocks until the end is seen.
TEST_P(EngineTest, TheRecordCountGrowsByRowBlocks) {
  std::vector<std::pair<std::string, int>> rows;
  // Row n holds the value n - 1, so a value read back shows at once which row the cursor stands
  // on.
  for (int i = 0; i < 250; ++i) rows.emplace_back("r" + std::to_string(i), i);
  MakePeople(rows);
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  // Set before Open, so that already the first block has 100 rows. The counts below follow from
  // it: 100 after the first block, 200 after the second, and 250 when the third ends short.
  pCursor->SetCacheSize(100);
  ASSERT_TRUE(pCursor->Open("SELECT AGE FROM PEOPLE"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  // One step to row 1 has read the whole first block, so the count is 100 although one row was
  // asked for. It is a lower bound until the end is seen.
  EXPECT_EQ(pCursor->GetRecordCount(), 100);
  EXPECT_FALSE(pCursor->IsCountFinal());
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_ABSOLUTE, 150));
  EXPECT_EQ(RowText(*pCursor), "149");
  // Row 150 lies in the second block, rows 101 to 200, so that block is read and the third is not.
  EXPECT_EQ(pCursor->GetRecordCount(), 200);
  // Reads on to the end of the rows, which makes the count final at 250 while the current row
  // stays row 150.
  ASSERT_TRUE(pCursor->CountAll());
  EXPECT_TRUE(pCursor->IsCountFinal());
  EXPECT_EQ(pCursor->GetRecordCount(), 250);
  EXPECT_EQ(RowText(*pCursor), "149");  // counting does not move
}

// Binds two values to one prepared statement in turn: one that holds a quote and matches, and one
// that would change the statement if it were pasted into the text.
TEST_P(EngineTest, StatementsTakeTheirParametersBound) {
  MakePeople({{"O'Neil", 30}, {"Bert", 41}});
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Prepare("SELECT AGE FROM PEOPLE WHERE NAME = ?"))
      << pCursor->GetStatus().GetMessage();
  // The parameter row is there once the statement is prepared. The same row is filled again for
  // the second Execute, without another Prepare.
  TbeRowRef params = pCursor->GetParameterRow();
  ASSERT_TRUE(params);
  ASSERT_EQ(params->Count(), 2u);  // entry 0 is no parameter
  // A quote in the value stays part of the value: nothing is pasted into the text.
  params->GetValue(1)->SetString("O'Neil");
  ASSERT_TRUE(pCursor->Execute()) << pCursor->GetStatus().GetMessage();
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "30");
  // Pasted between quotes, this value would make the condition NAME = 'x' OR '1'='1', which is
  // true for both rows. Bound, it is only a name that nobody has, so the first Move finds no row.
  params->GetValue(1)->SetString("x' OR '1'='1");
  ASSERT_TRUE(pCursor->Execute());
  EXPECT_FALSE(pCursor->Move(TBE_MOVE_NEXT, 1));
  // Counting a result without rows succeeds and gives 0; an empty result is no failure.
  EXPECT_TRUE(pCursor->CountAll());
  EXPECT_EQ(pCursor->GetRecordCount(), 0);
}

// The engine's own SQL is parsed and written in SQLite's words, texts and values in UTF-8, with
// the values of named markers bound once for every place that names them.
TEST_P(EngineTest, ParsedStatementsAreWrittenForTheDataSource) {
  // The three rows are chosen so that the first statement keeps one. With min 26 and skip Bert,
  // the 30 of the first row is above 26, the 41 of Bert is too but his name is skipped, and the 25
  // of Cleo is neither above nor equal to 26.
  MakePeople({{"M\xFCller", 30}, {"Bert", 41}, {"Cleo", 25}});
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Prepare(
      "select {fn UCASE(name)} AS big, Age from People where AGE > :min and NAME <> [skip] "
      "or age = :MIN or NAME = 'M\xFCller' order by 2 DESC"))
      << pCursor->GetStatus().GetMessage();
  // The names :min and :MIN are one parameter, listed once in the spelling that came first, and a
  // name in square brackets is a marker like one with a colon. The values below go by this list:
  // entry 1 is min, entry 2 is skip.
  EXPECT_EQ(pCursor->GetParameterNames(), (std::vector<std::string>{"min", "skip"}));
  TbeRowRef params = pCursor->GetParameterRow();
  ASSERT_TRUE(params);
  params->GetValue(1)->SetString("26");
  params->GetValue(2)->SetString("Bert");
  ASSERT_TRUE(pCursor->Execute()) << pCursor->GetStatus().GetMessage();
  std::vector<std::string> rows;
  while (pCursor->Move(TBE_MOVE_NEXT, 1)) rows.push_back(RowText(*pCursor));
  // Only ASCII letters change case, in SQLite as in the engine.
  EXPECT_EQ(rows, (std::vector<std::string>{"M\xFCLLER|30"}));
  // Entry 1 is the first column of the result, and it carries the alias and not the text of the
  // function.
  EXPECT_EQ((*pCursor->GetColumns())[1].aName, "big");

  // A 1252 text as a bound value finds its row, and so does a date written the engine's way.
  ASSERT_TRUE(pCursor->Prepare("SELECT AGE FROM PEOPLE WHERE NAME = ? AND #2024-01-31# > '2000'"));
  // The date written as text, 2024-01-31, sorts after 2000, so that condition holds for every row
  // and the bound name alone picks the row with 30.
  pCursor->GetParameterRow()->GetValue(1)->SetString("M\xFCller");
  ASSERT_TRUE(pCursor->Execute()) << pCursor->GetStatus().GetMessage();
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "30");

  // A statement that does not parse gives the parser's status, with the place of the error.
  EXPECT_FALSE(pCursor->Prepare("SELECT NAME FROM PEOPLE WHERE"));
  EXPECT_EQ(pCursor->GetStatus().GetCode(), TBE_ERROR_SYNTAX);
  EXPECT_STREQ(pCursor->GetStatus().GetState().GetStr(), TBE_STATE_SYNTAX);
  // The text is 29 characters long, so the position is an offset that points just behind WHERE.
  EXPECT_EQ(pCursor->GetStatus().GetPosition(), 29);  // the end, where a condition was due
  // The cursor had a prepared statement before; a Prepare that fails does not leave the old one in
  // place to be run by mistake.
  EXPECT_FALSE(pCursor->IsPrepared());
  // SQLite's own syntax is no engine SQL, but passes as native SQL; double quotes there always
  // name something.
  EXPECT_FALSE(pCursor->Prepare("SELECT NAME FROM PEOPLE LIMIT 1"));
  std::unique_ptr<TbeCursor> pNative(
      pDb->NewCursor(true, 1, TBE_CURSOR_NATIVE | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pNative->Open("SELECT NAME FROM PEOPLE ORDER BY NAME LIMIT 1"))
      << pNative->GetStatus().GetMessage();
  ASSERT_TRUE(pNative->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pNative), "Bert");
  // SQLite by default takes a double-quoted word that names no column as a text constant, which
  // would give Bert for each row. Here the word must be a name, and as there is no such column,
  // Prepare fails.
  EXPECT_FALSE(pNative->Prepare("SELECT \"Bert\" FROM PEOPLE"));
}

// Every scalar function of ODBC 2 runs on the file sources and gives its known answer:
// texts in the system's code page, "NULL" for null, "#" for any digit where the answer is the
// machine's clock, numbers to 12 places.
TEST_P(EngineTest, EveryOdbcScalarFunctionGivesItsAnswer) {
  // A single row, so each function is computed once and its answer is the first value of the first
  // row. The name Ann also serves the LOCATE statement at the end.
  MakePeople({{"Ann", 30}});
  // One function call with its expected answer, which is either a text, compared exactly, or a
  // number, compared with a tolerance.
  struct Case {
    const char* pFunction;
    const char* pAnswer;  // null: the number fValue
    // Read only where pAnswer is null, so the cases with a text answer leave it out.
    double fValue = 0;
  };
  const double kPi = 3.14159265358979323846;
  // Some answers need care. LENGTH leaves trailing blanks out. ATAN2 takes x before y. ROUND takes
  // halves away from zero, -15 to -20. TRUNCATE(0.29, 2) must not give 0.28, although 0.29 * 100
  // falls just below 29 in binary. Weeks begin on Sunday, so 2024-01-07 opens week 2. Adding a
  // month to January 31 stops at February 29, and TIMESTAMPDIFF counts whole months only, so the
  // way back gives 0.
  const Case aCases[] = {
      // Texts, positions counted in characters.
      {"ASCII('A')", "65"},
      {"ASCII('\x80uro')", "128"},
      {"ASCII('')", "NULL"},
      {"CHAR(65)", "A"},
      {"CHAR(252)", "\xFC"},
      {"CHAR(129)", "NULL"},
      {"CONCAT('ab', 'cd')", "abcd"},
      {"DIFFERENCE('Robert', 'Rupert')", "4"},
      {"DIFFERENCE('Robert', 'Rubin')", "2"},
      {"INSERT('M\xFCller', 2, 4, 'XY')", "MXYr"},
      {"INSERT('abc', 4, 0, 'de')", "abcde"},
      {"LCASE('AbC')", "abc"},
      {"LEFT('abcdef', 2)", "ab"},
      {"LENGTH('M\xFCller  ')", "6"},
      {"LOCATE('l', 'M\xFCller')", "3"},
      {"LOCATE('l', 'M\xFCller', 4)", "4"},
      {"LOCATE('x', 'abc')", "0"},
      {"LTRIM('  ab ')", "ab "},
      {"REPEAT('ab', 3)", "ababab"},
      {"REPEAT('ab', 0)", ""},
      {"REPLACE('abcabc', 'b', 'XY')", "aXYcaXYc"},
      {"RIGHT('M\xFCller', 5)", "\xFCller"},
      {"RIGHT('ab', 0)", ""},
      {"RIGHT('ab', 5)", "ab"},
      {"RTRIM(' ab  ')", " ab"},
      {"SOUNDEX('Ashcraft')", "A261"},
      {"SOUNDEX('Tymczak')", "T522"},
      {"SPACE(3)", "   "},
      {"SUBSTRING('abcdef', 2, 3)", "bcd"},
      {"UCASE('aBc')", "ABC"},
      // Numbers.
      {"ABS(-2)", "2"},
      {"ACOS(0)", nullptr, kPi / 2},
      {"ASIN(1)", nullptr, kPi / 2},
      {"ATAN(1)", nullptr, kPi / 4},
      {"ATAN2(0, 1)", nullptr, kPi / 2},  // the point x = 0, y = 1
      {"ATAN2(1, 0)", nullptr, 0},
      {"CEILING(1.2)", nullptr, 2},
      {"CEILING(-1.2)", nullptr, -1},
      {"COS(0)", nullptr, 1},
      {"COT(1)", nullptr, 0.642092615934330703},
      {"DEGREES({fn PI()})", nullptr, 180},
      {"EXP(1)", nullptr, 2.71828182845904523536},
      {"FLOOR(-1.2)", nullptr, -2},
      {"LOG(10)", nullptr, 2.30258509299404568402},
      {"LOG10(1000)", nullptr, 3},
      {"MOD(7, 3)", "1"},
      {"MOD(-7, 3)", "-1"},
      {"PI()", nullptr, kPi},
      {"POWER(2, 10)", nullptr, 1024},
      {"RADIANS(180)", nullptr, kPi},
      {"ROUND(2.567, 2)", nullptr, 2.57},
      {"ROUND(1234.5, -2)", nullptr, 1200},
      {"ROUND(-15, -1)", "-20"},
      {"SIGN(-3)", "-1"},
      {"SIN(0)", nullptr, 0},
      {"SQRT(16)", nullptr, 4},
      {"TAN(0)", nullptr, 0},
      {"TRUNCATE(2.567, 2)", nullptr, 2.56},
      {"TRUNCATE(0.29, 2)", nullptr, 0.29},
      {"TRUNCATE(-2.567, 1)", nullptr, -2.5},
      {"TRUNCATE(1289, -2)", "1200"},
      // Dates and times: 2024-03-15 is a Friday, the 75th day of a year that began on a Monday.
      {"CURDATE()", "####-##-##"},
      {"CURTIME()", "##:##:##"},
      {"NOW()", "####-##-## ##:##:##"},
      {"DAYNAME({d '2024-03-15'})", "Friday"},
      {"DAYOFMONTH({d '2024-03-15'})", "15"},
      {"DAYOFWEEK({d '2024-03-15'})", "6"},
      {"DAYOFYEAR({d '2024-03-15'})", "75"},
      {"HOUR({t '13:45:30'})", "13"},
      {"MINUTE({ts '2024-03-15 13:45:30'})", "45"},
      {"SECOND({t '13:45:30'})", "30"},
      {"MONTH({d '2024-03-15'})", "3"},
      {"MONTHNAME({d '2024-03-15'})", "March"},
      {"QUARTER({d '2024-03-15'})", "1"},
      {"QUARTER({d '2024-12-31'})", "4"},
      {"WEEK({d '2024-01-06'})", "1"},
      {"WEEK({d '2024-01-07'})", "2"},
      {"WEEK({d '2024-03-15'})", "11"},
      {"YEAR({d '2024-03-15'})", "2024"},
      {"DAYNAME(NULL)", "NULL"},
      {"TIMESTAMPADD(SQL_TSI_DAY, 20, {ts '2024-03-15 10:00:00'})", "2024-04-04 10:00:00"},
      {"TIMESTAMPADD(SQL_TSI_HOUR, -11, {ts '2024-03-15 10:00:00'})", "2024-03-14 23:00:00"},
      {"TIMESTAMPADD(SQL_TSI_MONTH, 1, {d '2024-01-31'})", "2024-02-29 00:00:00"},
      {"TIMESTAMPADD(SQL_TSI_QUARTER, -1, {d '2024-05-31'})", "2024-02-29 00:00:00"},
      {"TIMESTAMPADD(SQL_TSI_FRAC_SECOND, 250000000, {ts '2024-03-15 10:00:00'})",
       "2024-03-15 10:00:00.250"},
      {"TIMESTAMPDIFF(SQL_TSI_DAY, {d '2024-03-01'}, {d '2024-03-15'})", "14"},
      {"TIMESTAMPDIFF(SQL_TSI_WEEK, {d '2024-03-15'}, {d '2024-03-01'})", "-2"},
      {"TIMESTAMPDIFF(SQL_TSI_MONTH, {d '2024-01-31'}, {d '2024-02-29'})", "0"},
      {"TIMESTAMPDIFF(SQL_TSI_YEAR, {d '2020-03-15'}, {d '2024-03-15'})", "4"},
      {"TIMESTAMPDIFF(SQL_TSI_MINUTE, {ts '2024-03-15 10:00:00'}, {ts '2024-03-15 11:30:59'})",
       "90"},
      // The connection, and conversions.
      {"DATABASE()", "C:\\DATA"},
      {"USER()", ""},
      {"IFNULL(NULL, 'x')", "x"},
      {"IFNULL('y', 'x')", "y"},
      {"CONVERT('42', SQL_INTEGER)", "42"},
      {"CONVERT(2.75, SQL_SMALLINT)", "2"},
      {"CONVERT('2.5', SQL_DOUBLE)", nullptr, 2.5},
      {"CONVERT('2024-03-15 10:11:12', SQL_DATE)", "2024-03-15"},
      {"CONVERT('2024-03-15 10:11:12', SQL_TIME)", "10:11:12"},
      {"CONVERT({d '2024-03-15'}, SQL_TIMESTAMP)", "2024-03-15 00:00:00"},
      {"CONVERT(3, SQL_BIT)", "1"},
      {"CONVERT(17, SQL_CHAR)", "17"},
  };
  // One cursor serves all the cases; each Open replaces the statement before it, including one
  // that failed.
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  // Runs one function over PEOPLE and gives the first value. A statement that does not open, a
  // result without a row and a missing row buffer all give nullopt, while a function that answers
  // null gives a value for which IsNull is true.
  auto Answer = [&](const std::string& rFunction) -> std::optional<TbeValue> {
    if (!pCursor->Open("SELECT {fn " + rFunction + "} FROM PEOPLE") ||
        !pCursor->Move(TBE_MOVE_NEXT, 1) || !pCursor->GetRow())
      return std::nullopt;
    // Returns the value itself and not a pointer into the row, so the caller may keep it while the
    // cursor opens the next statement.
    return *pCursor->GetRow()->GetValue(1);
  };
  // A failing case is reported and the loop goes on, so one run shows every function that is
  // wrong, each with its call from the trace.
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pFunction);
    const std::optional<TbeValue> aValue = Answer(r.pFunction);
    if (!aValue) {
      ADD_FAILURE() << pCursor->GetStatus().GetMessage();
      continue;
    }
    if (!r.pAnswer) {
      EXPECT_NEAR(aValue->GetDouble(), r.fValue, 1e-12);
      continue;
    }
    // Null becomes the word NULL so that it differs from an empty text: USER() must answer "" and
    // DAYNAME(NULL) must answer null.
    std::string aText = aValue->IsNull() ? "NULL" : aValue->GetString();
    const std::string aAnswer = r.pAnswer;
    // Masks the digits that come from the clock: 10:11:12 becomes ##:##:## and so equals its
    // pattern. Only places marked # are changed, so separators are still compared. A text of
    // another length is left alone, which keeps the index within both texts and lets the
    // comparison below fail.
    if (aAnswer.find('#') != std::string::npos && aText.size() == aAnswer.size()) {
      for (size_t i = 0; i < aText.size(); ++i)
        if (aAnswer[i] == '#' && aText[i] >= '0' && aText[i] <= '9') aText[i] = '#';
    }
    EXPECT_EQ(aText, aAnswer);
  }
  // RAND: numbers of [0, 1), the same ones again after the same seed.
  std::vector<double> aDrawn;
  // The two pairs are the same calls, so draw 0 must equal draw 2 and draw 1 must equal draw 3.
  // This works only if the seed given in one statement still rules the RAND() of the next one.
  for (const char* pRand : {"RAND(7)", "RAND()", "RAND(7)", "RAND()"}) {
    const std::optional<TbeValue> aValue = Answer(pRand);
    // An ASSERT and not an EXPECT, because the value is read next and the comparisons below index
    // four draws.
    ASSERT_TRUE(aValue) << pCursor->GetStatus().GetMessage();
    aDrawn.push_back(aValue->GetDouble());
    EXPECT_GE(aDrawn.back(), 0.0);
    EXPECT_LT(aDrawn.back(), 1.0);
  }
  EXPECT_EQ(aDrawn[0], aDrawn[2]);
  EXPECT_EQ(aDrawn[1], aDrawn[3]);
  EXPECT_NE(aDrawn[0], aDrawn[1]);
  // A parameter in a function keeps its place among the statement's markers.
  ASSERT_TRUE(pCursor->Prepare("SELECT {fn RIGHT(?, ?)}, {fn LOCATE(?, NAME)} FROM PEOPLE"));
  TbeRowRef pParameters = pCursor->GetParameterRow();
  ASSERT_TRUE(pParameters);
  // Entry 0 and three markers, numbered from left to right across both functions.
  ASSERT_EQ(pParameters->Count(), 4u);
  pParameters->GetValue(1)->SetString("abcdef");
  pParameters->GetValue(2)->SetInt32(2);
  pParameters->GetValue(3)->SetString("nn");
  ASSERT_TRUE(pCursor->Execute()) << pCursor->GetStatus().GetMessage();
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  // RIGHT('abcdef', 2) is ef, and nn begins at character 2 of Ann. Markers bound in another order
  // would change both values.
  EXPECT_EQ(RowText(*pCursor), "ef|2");
  // An interval that is none is an error of the statement.
  EXPECT_FALSE(Answer("TIMESTAMPADD(SQL_TSI_EON, 1, {d '2024-03-15'})"));
}

// A filter of more terms than SQLite nests runs: the data source gets it in parenthesised
// halves.
TEST_P(EngineTest, FiltersOfThousandsOfTermsRun) {
  MakePeople({{"Ann", 30}, {"Bert", 41}, {"Cleo", 2500}});
  // The condition is true for the ages 0 to 1999. Cleo has 2500 so that one row lies outside it
  // and the filter can be seen to work.
  std::string aSql = "SELECT NAME FROM PEOPLE WHERE AGE = 0";
  // Every third term is an AND pair, so the chain mixes both operators and AND must keep binding
  // tighter than OR when the filter is cut up. Ann's 30 is matched by such a pair, since 30 is
  // divisible by 3, and Bert's 41 by a plain term.
  for (int i = 1; i < 2000; ++i)
    aSql += (i % 3 ? " OR AGE = " : " OR AGE <> 1 AND AGE = ") + std::to_string(i);
  aSql += " ORDER BY NAME";
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open(aSql)) << pCursor->GetStatus().GetMessage();
  std::vector<std::string> rows;
  while (pCursor->Move(TBE_MOVE_NEXT, 1)) rows.push_back(RowText(*pCursor));
  EXPECT_EQ(rows, (std::vector<std::string>{"Ann", "Bert"}));
}

// What the module pastes into a statement it rewrites comes in the engine's own words, which
// the engine parses again.
TEST_P(EngineTest, TheConnectionRendersNodesAndValuesForTheEngine) {
  TbeConnection& c = *pDb->GetConnection();
  TbeSqlParser aParser;
  TbeParseNode::Ptr pTree = aParser.Parse("SELECT a FROM t WHERE Name = 'O''Neil' AND \"Age\" > ?");
  ASSERT_TRUE(pTree);
  // Starts with some text to show that RenderNode appends to the string and does not replace it.
  std::string where = "x: ";
  // The path leads from the root of the tree to the search condition behind WHERE, so the keyword
  // is not part of what is rendered. The spelling of the names, the doubled quote and the marker
  // must come back as they were written.
  ASSERT_TRUE(c.RenderNode(*pTree->GetChild(3)->GetChild(1)->GetChild(1), where));
  EXPECT_EQ(where, "x: Name = 'O''Neil' AND \"Age\" > ?");
  // A value, the type of the column it is meant for, and the literal expected for the two.
  struct Case {
    void (*set)(TbeValue&);
    uint16_t type;
    const char* literal;
  };
  // Value and type decide together. The text 1 OR 1=1 for an INTEGER column is quoted and not
  // written bare, so it cannot become part of a condition. A text with a zero byte inside gives
  // NULL, as does a null value.
  const Case cases[] = {
      {[](TbeValue& v) { v.SetString("O'Neil"); }, TBE_TYPE_VARCHAR, "'O''Neil'"},
      {[](TbeValue& v) { v.SetInt32(42); }, TBE_TYPE_INTEGER, "42"},
      {[](TbeValue& v) { v.SetString("1 OR 1=1"); }, TBE_TYPE_INTEGER, "'1 OR 1=1'"},
      {[](TbeValue& v) { v.SetString("2024-01-31"); }, TBE_TYPE_DATE, "'2024-01-31'"},
      {[](TbeValue& v) { v.SetBool(true); }, TBE_TYPE_BIT, "TRUE"},
      {[](TbeValue& v) { v.SetNull(); }, TBE_TYPE_VARCHAR, "NULL"},
      {[](TbeValue& v) { v.SetString(std::string("a\0b", 3)); }, TBE_TYPE_VARCHAR, "NULL"},
  };
  for (const Case& r : cases) {
    // A fresh value for each case, so that nothing set by the one before can show through.
    TbeValue v;
    r.set(v);
    EXPECT_EQ(c.RenderLiteral(v, r.type), r.literal) << r.literal;
  }
}

// A statement's rows can be edited when they are rows of one table, as its parse tree says.
TEST_P(EngineTest, OneTableSelectsAreUpdatable) {
  MakePeople({{"Anna", 30}, {"Bert", 41}});
  // The native flag chooses how the cursor takes the text; updatable is what IsUpdatable must say
  // after Open.
  struct Case {
    const char* sql;
    bool native;
    bool updatable;
  };
  // DISTINCT and GROUP inside quotes, and MAX inside a subquery, must not count, which a search
  // for words in the text would get wrong. A join, a union, grouping, an aggregate or a computed
  // column such as AGE + 1 each rule out editing. Native SQL can be edited when the engine can
  // parse it as well; with LIMIT it cannot, so the rows are read-only.
  const Case cases[] = {
      {"SELECT NAME, AGE FROM PEOPLE", false, true},
      {"SELECT * FROM PEOPLE p WHERE NAME = 'DISTINCT' OR NAME = 'GROUP'", false, true},
      {"SELECT NAME FROM PEOPLE WHERE AGE IN (SELECT MAX(AGE) FROM PEOPLE)", false, true},
      {"SELECT NAME FROM PEOPLE ORDER BY AGE", true, true},
      {"SELECT DISTINCT NAME FROM PEOPLE", false, false},
      {"SELECT MAX(AGE) FROM PEOPLE", false, false},
      {"SELECT NAME FROM PEOPLE GROUP BY NAME", false, false},
      {"SELECT p.NAME FROM PEOPLE p, PEOPLE q WHERE p.NAME = q.NAME", false, false},
      {"SELECT p.NAME FROM PEOPLE p JOIN PEOPLE q ON p.NAME = q.NAME", false, false},
      {"SELECT NAME FROM PEOPLE UNION SELECT NAME FROM PEOPLE", false, false},
      {"SELECT NAME, AGE + 1 FROM PEOPLE", false, false},
      {"SELECT NAME FROM PEOPLE LIMIT 5", true, false},
  };
  for (const Case& c : cases) {
    // Opened without the read-only flag, which would by itself make IsUpdatable false and hide
    // what the statement allows.
    std::unique_ptr<TbeCursor> pCursor(
        pDb->NewCursor(true, 1, c.native ? TBE_CURSOR_NATIVE : TBE_CURSOR_PARSED));
    ASSERT_TRUE(pCursor->Open(c.sql)) << c.sql << ": " << pCursor->GetStatus().GetMessage();
    EXPECT_EQ(pCursor->IsUpdatable(), c.updatable) << c.sql;
  }
  // An edit through such a statement reaches the table.
  std::unique_ptr<TbeCursor> pCursor(pDb->NewCursor(true, 1, TBE_CURSOR_PARSED));
  ASSERT_TRUE(pCursor->Open("SELECT age FROM people WHERE name = 'Bert'"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  // The row is changed between BeginUpdate and Write: the first opens the edit, the second sends
  // it to the table.
  ASSERT_TRUE(pCursor->BeginUpdate());
  pCursor->GetRow()->GetValue(1)->SetInt32(42);
  ASSERT_TRUE(pCursor->Write()) << pCursor->GetStatus().GetMessage();
  // Opening again runs a new statement, so the 42 comes from the table and not from the row that
  // was edited.
  ASSERT_TRUE(pCursor->Open("SELECT AGE FROM PEOPLE WHERE NAME = 'Bert'"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "42");
}

// Takes one cursor through an update, an insert, a delete and a cancelled edit, checking the
// cursor's own view after each, and then reads the table through a second cursor.
TEST_P(EngineTest, EditsAreWrittenAndReadBack) {
  MakePeople({{"Anna", 30}, {"Bert", 41}, {"Cleo", 25}});
  std::unique_ptr<TbeCursor> pCursor(pDb->NewCursor(false, 1, TBE_CURSOR_PARSED));
  ASSERT_TRUE(pCursor->Open("people")) << pCursor->GetStatus().GetMessage();
  // Opening by table name finds the table in any letter case and builds the statement with the
  // stored name, quoted.
  EXPECT_EQ(pCursor->GetStatement(), "SELECT * FROM \"PEOPLE\"");
  ASSERT_TRUE(pCursor->IsUpdatable());
  // Update the second row, insert one, delete the first.
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_ABSOLUTE, 2));
  ASSERT_TRUE(pCursor->BeginUpdate());
  pCursor->GetRow()->GetValue(1)->SetString("Berta");
  ASSERT_TRUE(pCursor->Write()) << pCursor->GetStatus().GetMessage();
  EXPECT_EQ(RowText(*pCursor), "Berta|41");
  ASSERT_TRUE(pCursor->BeginInsert());
  pCursor->GetRow()->GetValue(1)->SetString("Dora");
  pCursor->GetRow()->GetValue(2)->SetInt32(62);
  ASSERT_TRUE(pCursor->Write()) << pCursor->GetStatus().GetMessage();
  // The insert counts at once, 3 + 1 = 4, without the rows being read again.
  EXPECT_EQ(pCursor->GetRecordCount(), 4);
  EXPECT_EQ(pCursor->GetPosition(), 3);
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_FIRST, 1));
  ASSERT_TRUE(pCursor->Delete()) << pCursor->GetStatus().GetMessage();
  // The deleted row stays current and is marked deleted, while the count already falls from 4 to
  // 3. The relative step below starts from its place and so gives Berta, the row after it, with
  // none skipped.
  EXPECT_TRUE(pCursor->GetRow()->IsDeleted());
  EXPECT_EQ(pCursor->GetRecordCount(), 3);
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_RELATIVE, 1));
  EXPECT_EQ(RowText(*pCursor), "Berta|41");
  // A cancelled edit writes nothing.
  ASSERT_TRUE(pCursor->BeginUpdate());
  pCursor->GetRow()->GetValue(2)->SetInt32(99);
  // Gives the row back the values it had before BeginUpdate, so the 99 is gone from the cursor as
  // well.
  pCursor->Cancel();
  EXPECT_EQ(RowText(*pCursor), "Berta|41");

  // A second cursor has no rows cached from the edits, so it shows what was really written: no
  // Anna, Berta still with 41, Cleo untouched and Dora added.
  std::unique_ptr<TbeCursor> pCheck(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCheck->Open("SELECT NAME, AGE FROM PEOPLE ORDER BY NAME"));
  std::vector<std::string> rows;
  while (pCheck->Move(TBE_MOVE_NEXT, 1)) rows.push_back(RowText(*pCheck));
  EXPECT_EQ(rows, (std::vector<std::string>{"Berta|41", "Cleo|25", "Dora|62"}));
}

// Takes one table through its whole life with a single descriptor, which must follow the table:
// after Rename, Drop acts on the new name.
TEST_P(EngineTest, TablesAreCreatedAlteredRenamedAndDropped) {
  MakePeople({{"Anna", 30}});
  EXPECT_TRUE(pDb->HasTable("people"));
  std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
  ASSERT_TRUE(pTable->Load("PEOPLE", ""));
  EngineColumn city;
  city.aName = "CITY";
  // Takes the first type the connection lists, so the same test runs on both kinds of source.
  city.nType = pDb->GetConnection()->GetTypeList().front().nType;
  city.nSize = 12;
  city.nFlags = TBE_COLUMN_NULLABLE;
  ASSERT_TRUE(pTable->AddColumns({city})) << pTable->GetStatus().GetMessage();
  // Entry 0, NAME, AGE and the new CITY, which is added at the end; the descriptor's list is up to
  // date without another Load.
  ASSERT_EQ(pTable->GetColumns()->size(), 4u);
  EXPECT_EQ((*pTable->GetColumns())[3].aName, "CITY");
  // Writes to the new column at once, which shows that the data source knows it and not only the
  // descriptor.
  ASSERT_TRUE(pDb->ExecuteNative("UPDATE PEOPLE SET CITY = 'Bonn'"))
      << pDb->GetStatus().GetMessage();
  ASSERT_TRUE(pTable->Rename("FOLKS")) << pTable->GetStatus().GetMessage();
  EXPECT_FALSE(pDb->HasTable("PEOPLE"));
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT NAME, CITY FROM FOLKS"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "Anna|Bonn");
  // Closed before Drop, so that no open statement still reads the table.
  pCursor.reset();
  ASSERT_TRUE(pTable->Drop()) << pTable->GetStatus().GetMessage();
  EXPECT_FALSE(pDb->HasTable("FOLKS"));
  std::string name;
  EXPECT_FALSE(pDb->EnumTables(true, name));
  // Indexes are a capability of the data source.
  EXPECT_EQ(pDb->GetConnection()->HasCapability(TBE_CAN_INDEX), false);
}

// The table design renames a column by giving the new list: the column at the same place
// with the same type keeps its values; a column of another type there starts empty.
TEST_P(EngineTest, AlteringMapsAColumnRenamedInPlaceByPositionAndType) {
  MakePeople({{"Anna", 30}, {"Bert", 41}});
  std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
  ASSERT_TRUE(pTable->Load("PEOPLE", ""));
  // The changes are made in a copy, so the list the descriptor holds stays as loaded until
  // SetColumns gives it the new one.
  auto columns = std::make_shared<TbeColumnList>(*pTable->GetColumns());
  (*columns)[1].aName = "FULLNAME";
  (*columns)[2].aName = "YEARS";
  (*columns)[2].nType = TBE_TYPE_CHAR;
  (*columns)[2].nSize = 8;
  pTable->SetColumns(columns);
  // Neither old name is in the new list, so place and type must decide. Entry 1 is still CHAR and
  // keeps Anna and Bert; entry 2 turned from a number into CHAR, so the 30 and 41 are not carried
  // over.
  ASSERT_TRUE(pTable->Apply()) << pTable->GetStatus().GetMessage();
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT FULLNAME, YEARS FROM PEOPLE ORDER BY FULLNAME"));
  std::vector<std::string> rows;
  while (pCursor->Move(TBE_MOVE_NEXT, 1)) rows.push_back(RowText(*pCursor));
  EXPECT_EQ(rows, (std::vector<std::string>{"Anna|", "Bert|"}));
}

// Checks what outlives the handle: queries and documents are stored, the database is released, and
// a new handle must find what was committed and nothing else.
TEST_P(EngineTest, StoredQueriesAndDocumentsStayInTheDatabaseFile) {
  {
    std::unique_ptr<TbeQueryDescriptor> pQuery(pDb->NewQueryDescriptor());
    ASSERT_TRUE(pQuery->Create("Old", "SELECT 1", false));
    // Names of queries are compared without regard to case, so old collides with Old and the
    // stored query is kept.
    EXPECT_FALSE(pQuery->Create("old", "SELECT 2", false));
    EXPECT_EQ(pQuery->GetStatus().GetCode(), TBE_ERROR_NAME_EXISTS);
    ASSERT_TRUE(pQuery->Load("Old"));
    ASSERT_TRUE(pQuery->Store("SELECT 2 AS two", true));
    ASSERT_TRUE(pQuery->Rename("Young"));
    TbeColumnListRef columns = pQuery->GetColumns();
    ASSERT_TRUE(columns);
    // The columns come from the statement stored last; the alias two is in the second text only,
    // so the replaced text is not used any more.
    EXPECT_EQ((*columns)[1].aName, "two");
  }
  // A form written with commit and a report whose storage is closed without commit.
  TbeStorage* pForms = pDb->OpenStorage(TBE_KIND_FORM, true);
  ASSERT_NE(pForms, nullptr);
  {
    // The stream has a block of its own so that it is destroyed before the storage is released and
    // closed.
    std::unique_ptr<TbeStream> pDoc(pForms->OpenDocument("Entry", TBE_MODE_DOCUMENT_CREATE));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->Write("layout", 6), 6u);
  }
  pForms->Release();
  // The second argument true commits what was written to the storage; with false, as for the
  // report below, it is dropped, and the document Draft must not exist afterwards.
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_FORM, true));
  TbeStorage* pReports = pDb->OpenStorage(TBE_KIND_REPORT, true);
  ASSERT_NE(pReports, nullptr);
  {
    std::unique_ptr<TbeStream> pDoc(pReports->OpenDocument("Draft", TBE_MODE_DOCUMENT_CREATE));
    ASSERT_NE(pDoc, nullptr);
    pDoc->Write("x", 1);
  }
  pReports->Release();
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_REPORT, false));
  pDb->Release();

  pDb = env.GetDatabase("C:\\DATA\\TEST.PMB");
  ASSERT_NE(pDb, nullptr);
  EXPECT_TRUE(pDb->HasQuery("YOUNG"));
  EXPECT_FALSE(pDb->HasQuery("Old"));
  EXPECT_TRUE(pDb->HasDocument(TBE_KIND_FORM, "Entry"));
  EXPECT_FALSE(pDb->HasDocument(TBE_KIND_REPORT, "Draft"));
  EXPECT_EQ(StoredDocument(*pDb, TBE_KIND_FORM, "Entry"), "layout");
  TbeStorage* pRead = pDb->OpenStorage(TBE_KIND_FORM, false);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->OpenDocument("Entry", TBE_MODE_DOCUMENT_WRITE), nullptr);  // read only
  // A document that is missing gives null when opened for reading and is not created.
  EXPECT_EQ(pRead->OpenDocument("Missing", TBE_MODE_DOCUMENT_READ), nullptr);
  pRead->Release();
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_FORM, false));
  ASSERT_TRUE(pDb->RenameDocument(TBE_KIND_FORM, "Entry", "Input"));
  // Deleting under the new name also shows that the rename took effect. A second delete finds
  // nothing and answers false.
  ASSERT_TRUE(pDb->DeleteDocument(TBE_KIND_FORM, "Input"));
  EXPECT_FALSE(pDb->HasDocument(TBE_KIND_FORM, "Input"));
  EXPECT_FALSE(pDb->DeleteDocument(TBE_KIND_FORM, "Input"));
}

// A database moved while open goes on in its file at the new place: the title is written
// there, what was open keeps working, and a change in progress keeps it where it is.
TEST_P(EngineTest, AMovedDatabaseKeepsWorkingInItsNewFile) {
  MakePeople({{"Anna", 30}});
  // A storage open for writing is the change in progress: SetFile must refuse until it is closed,
  // and must work right after.
  TbeStorage* pForms = pDb->OpenStorage(TBE_KIND_FORM, true);
  ASSERT_NE(pForms, nullptr);
  {
    std::unique_ptr<TbeStream> pDoc(pForms->OpenDocument("Entry", TBE_MODE_DOCUMENT_CREATE));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->Write("layout", 6), 6u);
  }
  EXPECT_FALSE(pDb->SetFile("C:\\DATA\\MOVED.PMB"));
  EXPECT_EQ(pDb->GetStatus().GetType(), TBE_STATUS_ERROR);
  pForms->Release();
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_FORM, true));

  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  // The cursor is open but has read no row, so its first Move has to work after the file has
  // changed its place.
  ASSERT_TRUE(pCursor->Open("SELECT NAME, AGE FROM PEOPLE"));
  // A storage opened only for reading does not hold up the move, and its document must be readable
  // afterwards through the same storage.
  TbeStorage* pRead = pDb->OpenStorage(TBE_KIND_FORM, false);
  ASSERT_NE(pRead, nullptr);
  ASSERT_TRUE(pDb->SetFile("C:\\DATA\\MOVED.PMB")) << pDb->GetStatus().GetMessage();
  EXPECT_EQ(pDb->GetName(), "C:\\DATA\\MOVED.PMB");
  ASSERT_TRUE(pDb->SetTitle("Moved")) << pDb->GetStatus().GetMessage();
  EXPECT_EQ(pDb->GetTitle(), "Moved");
  EXPECT_FALSE(pDb->IsReadOnly());
  // What was open before the move.
  EXPECT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "Anna|30");
  {
    std::unique_ptr<TbeStream> pDoc(pRead->OpenDocument("Entry", TBE_MODE_DOCUMENT_READ));
    ASSERT_NE(pDoc, nullptr);
    char aBuffer[8] = {};
    EXPECT_EQ(std::string(aBuffer, pDoc->Read(aBuffer, sizeof aBuffer)), "layout");
  }
  pRead->Release();
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_FORM, false));
  // The tables still open, and the file takes changes.
  std::string name;
  ASSERT_TRUE(pDb->EnumTables(true, name));
  EXPECT_TRUE(tbe::EqualNoCase(name, "PEOPLE")) << name;
  std::unique_ptr<TbeCursor> pTable(pDb->NewCursor(false, 1, TBE_CURSOR_READONLY));
  ASSERT_TRUE(pTable->Open("PEOPLE")) << pTable->GetStatus().GetMessage();
  EXPECT_TRUE(pTable->Move(TBE_MOVE_NEXT, 1));
  // Renaming a document writes to the database file, so this shows that the moved file takes
  // changes besides the title.
  ASSERT_TRUE(pDb->RenameDocument(TBE_KIND_FORM, "Entry", "Input"))
      << pDb->GetStatus().GetMessage();
  // The cursors are destroyed before the database they came from is released.
  pCursor.reset();
  pTable.reset();
  pDb->Release();

  // Read back from the file itself and from the registry.
  TbeEnvironment other;
  pDb = other.GetDatabase("C:\\DATA\\MOVED.PMB");
  ASSERT_NE(pDb, nullptr) << other.GetStatus().GetMessage();
  EXPECT_EQ(pDb->GetTitle(), "Moved");
  EXPECT_TRUE(pDb->HasDocument(TBE_KIND_FORM, "Input"));
  // One entry with the new path and title: the move replaced the old registration and did not add
  // a second one, so the old path opens nothing.
  EXPECT_EQ(other.GetRegistered(), (std::vector<std::pair<std::string, std::string>>{
                                       {"Moved", "C:\\DATA\\MOVED.PMB"}}));
  EXPECT_EQ(other.GetDatabase("C:\\DATA\\TEST.PMB"), nullptr);
}

// GoogleTest allows only letters, digits and underscores in the names of parameters and wants them
// unique, so the function at the end gives each kind a plain word of its own.
INSTANTIATE_TEST_SUITE_P(
    FileKinds, EngineTest,
    ::testing::Values(
        Kind{"dBase", "typ=DBF;dsn=C:\\DATA;charset=IBMPC;isdir;dbase4=false;deleted=false;"},
        Kind{"text", "typ=TXT;dsn=C:\\DATA;hdr;del=59;str=34;charset=System;isdir;ext=txt;"}),
    [](const auto& rInfo) { return std::string(rInfo.param.name) == "dBase" ? "dBase" : "Text"; });

// For rules that do not vary with the kind of source. No database is opened beforehand; each test
// registers those it needs, with the settings it is about.
class EngineRulesTest : public ::testing::Test, public tbetest::MachineTest {
 protected:
  TbeEnvironment env;
};

// Native SQL goes to SQLite in its own words, so statements that reach other files or change how
// the engine runs have to be refused one by one.
TEST_F(EngineRulesTest, NativeSqlCannotAttachDetachOrWritePragmasOrMakeVirtualTables) {
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\T.PMB", "T", "typ=DBF;dsn=C:\\DATA;"));
  TbeDatabase* pDb = env.GetDatabase("C:\\DATA\\T.PMB");
  ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
  // ATTACH and the module tbe_dbf both take a file path from the statement itself, which would
  // bypass the folder set for the data source. Each refusal must also leave an error in the
  // status.
  for (const char* sql :
       {"ATTACH 'C:\\DATA\\T.PMB' AS other", "DETACH main", "PRAGMA writable_schema = 1",
        "PRAGMA journal_mode = off", "CREATE VIRTUAL TABLE x USING tbe_dbf('C:\\DATA\\X.DBF')",
        "CREATE VIRTUAL TABLE y USING fts4(a)"}) {
    EXPECT_FALSE(pDb->ExecuteNative(sql)) << sql;
    EXPECT_EQ(pDb->GetStatus().GetType(), TBE_STATUS_ERROR) << sql;
  }
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_NATIVE | TBE_CURSOR_READONLY));
  EXPECT_TRUE(pCursor->Open("PRAGMA table_info(missing)")) << pCursor->GetStatus().GetMessage();
  EXPECT_FALSE(pCursor->Open("SELECT * FROM pragma_journal_mode('off')"));
  pDb->Release();
}

// A record deleted through a cursor is gone for the cursors opened after it, unless the data
// source asks to show deleted records ("deleted").
TEST_F(EngineRulesTest, ADeletedDbaseRecordShowsOnlyWhenTheSourceShowsDeletedRecords) {
  struct Case {
    const char* pSettings;
    std::vector<std::string> aRows;
  };
  // The file and the delete are the same in both rounds; only the setting differs. The flag
  // deleted counts without a value.
  const Case aCases[] = {{"typ=DBF;dsn=C:\\DATA;", {"two"}},
                         {"typ=DBF;dsn=C:\\DATA;deleted;", {"one", "two"}}};
  for (const Case& c : aCases) {
    // Each round starts from a new file, as the one before has left its first record deleted.
    std::filesystem::remove(Host("data/d.dbf"));
    {
      // The file is written in a block of its own, so it is committed and closed before the engine
      // opens the folder as a data source.
      std::string error;
      ASSERT_TRUE(tbe::dbase::DbfFile::Create(Host("data/d.dbf"), {{"NAME", 'C', 8, 0}}, false,
                                              tbe::CodePage::Oem437, error));
      tbe::dbase::DbfFile file;
      ASSERT_TRUE(file.Open(Host("data/d.dbf"), tbe::CodePage::Oem437, true, error));
      for (const char* p : {"one", "two"}) {
        std::string record = file.BlankRecord();
        uint32_t recno = 0;
        // Append runs only if Encode succeeded, so a half-filled record is not written.
        ASSERT_TRUE(file.Encode({tbe::FieldValue::Kind::Text, 0, 0, p}, 0, record, error) &&
                    file.Append(record, recno, error));
      }
      ASSERT_TRUE(file.Commit(error)) << error;
    }
    TbeEnvironment aEnv;
    ASSERT_TRUE(aEnv.RegisterDatabase("C:\\DATA\\D.PMB", "D", c.pSettings));
    TbeDatabase* pDb = aEnv.GetDatabase("C:\\DATA\\D.PMB");
    ASSERT_NE(pDb, nullptr) << aEnv.GetStatus().GetMessage();
    {
      std::unique_ptr<TbeCursor> pCursor(pDb->NewCursor(false, 1, TBE_CURSOR_PARSED));
      ASSERT_TRUE(pCursor->Open("d")) << pCursor->GetStatus().GetMessage();
      ASSERT_TRUE(pCursor->Move(TBE_MOVE_FIRST, 1));
      // dBase files mark a deleted record and leave it in place, which is why a source can show it
      // again.
      ASSERT_TRUE(pCursor->Delete()) << pCursor->GetStatus().GetMessage();
    }
    std::unique_ptr<TbeCursor> pCheck(
        pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
    ASSERT_TRUE(pCheck->Open("SELECT NAME FROM D")) << pCheck->GetStatus().GetMessage();
    std::vector<std::string> aRows;
    while (pCheck->Move(TBE_MOVE_NEXT, 1)) aRows.push_back(tbetest::RowText(*pCheck));
    EXPECT_EQ(aRows, c.aRows) << c.pSettings;
    pCheck.reset();
    pDb->Release();
  }
}

// Each allocation of opening a database, writing a document, running a parsed statement and
// reading its rows fails once in turn: what answers null or false says so in its status, and
// the database keeps the document whole or not at all.
TEST_F(EngineRulesTest, EveryAllocationOfTheEngineCanFail) {
  // The database and its table are made before the sweep, so the failures strike only the work
  // done in Run.
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\S.PMB", "S", "typ=DBF;dsn=C:\\DATA;"));
  {
    tbe::dbase::DbfFile file;
    std::string error;
    ASSERT_TRUE(tbe::dbase::DbfFile::Create(Host("data/t.dbf"), {{"NAME", 'C', 8, 0}}, false,
                                            tbe::CodePage::Oem437, error));
    ASSERT_TRUE(file.Open(Host("data/t.dbf"), tbe::CodePage::Oem437, true, error));
    std::string record = file.BlankRecord();
    uint32_t recno = 0;
    ASSERT_TRUE(file.Encode({tbe::FieldValue::Kind::Text, 0, 0, "one"}, 0, record, error) &&
                file.Append(record, recno, error) && file.Commit(error));
  }
  std::vector<std::string> aSilent;  // the steps that failed without an error in their status
  std::string aRows;
  // One whole session with its own environment, so that opening is swept as well. Any step may
  // fail: it must then say so in its status, and the session still gives back what it got and goes
  // on where it can.
  auto Run = [&] {
    TbeEnvironment aEnv;
    TbeDatabase* pDb = aEnv.GetDatabase("C:\\DATA\\S.PMB");
    if (pDb == nullptr) {
      if (!aEnv.GetStatus().IsError()) aSilent.push_back("GetDatabase");
      return;
    }
    if (TbeStorage* pForms = pDb->OpenStorage(TBE_KIND_FORM, true)) {
      std::unique_ptr<TbeStream> pDoc(pForms->OpenDocument("Entry", TBE_MODE_DOCUMENT_CREATE));
      // True only if the stream was opened and took all six bytes. The storage is committed on
      // this alone, so a document written in part is dropped.
      const bool bWritten = pDoc && pDoc->Write("layout", 6) == 6;
      pDoc.reset();
      pForms->Release();
      // Here a false answer counts by itself, without a look at the status, unlike in the other
      // steps.
      if (!pDb->CloseStorage(TBE_KIND_FORM, bWritten)) aSilent.push_back("CloseStorage");
    } else if (!pDb->GetStatus().IsError()) {
      aSilent.push_back("OpenStorage");
    }
    std::unique_ptr<TbeCursor> pCursor(
        pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
    if (!pCursor) {
      if (!pDb->GetStatus().IsError()) aSilent.push_back("NewCursor");
    } else if (pCursor->Open("SELECT NAME FROM T WHERE NAME <> 'x'")) {
      while (pCursor->Move(TBE_MOVE_NEXT, 1)) aRows += tbetest::RowText(*pCursor);
      // Move also returns false when reading breaks off, so the status has to be asked; rows read
      // before an error are not taken for the result.
      if (pCursor->GetStatus().IsError()) aRows.clear();
    } else if (!pCursor->GetStatus().IsError()) {
      aSilent.push_back("Open");
    }
    pDb->Release();
  };
  // Runs after each failure with the outer environment, which the failing session did not use. It
  // clears both records for the next round.
  auto Check = [&] {
    EXPECT_EQ(aSilent, std::vector<std::string>());
    // Either the statement failed and gave nothing, or it gave the one row whole.
    EXPECT_TRUE(aRows.empty() || aRows == "one") << aRows;
    aSilent.clear();
    aRows.clear();
    TbeDatabase* pDb = env.GetDatabase("C:\\DATA\\S.PMB");
    ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
    // The document may be missing, but if it is there it must be complete. It is deleted so that
    // the next round creates it again and what is found then belongs to that round.
    if (pDb->HasDocument(TBE_KIND_FORM, "Entry")) {
      EXPECT_EQ(StoredDocument(*pDb, TBE_KIND_FORM, "Entry"), "layout");
      EXPECT_TRUE(pDb->DeleteDocument(TBE_KIND_FORM, "Entry"));
    }
    pDb->Release();
  };
  // A result of 0 would mean that no allocation was made to fail, and the checks would have shown
  // nothing.
  EXPECT_GT(SweepAllocationFailures(Run, Check), 0u);
}

// Tries three ways out of the root as a data source, a link, parent folders and a path of the
// host, and then the link again as the place of the database itself.
TEST_F(EngineRulesTest, NoPathLeadsOutOfTheMachinesRoot) {
  // A link inside the root that points outside is not followed.
  std::filesystem::create_directory_symlink("/etc", Host("data/etc"));
  struct Case {
    const char* file;
    const char* connect;
  };
  for (const Case& c : {Case{"C:\\DATA\\A.PMB", "typ=DBF;dsn=C:\\DATA\\ETC;"},
                        Case{"C:\\DATA\\B.PMB", "typ=TXT;dsn=C:\\..\\..\\..\\etc;"},
                        Case{"C:\\DATA\\C.PMB", "typ=TXT;dsn=/etc;isdir"}}) {
    // Registering succeeds, because the database file lies inside the root; the folder of the data
    // source matters only when the database is opened.
    ASSERT_TRUE(env.RegisterDatabase(c.file, "x", c.connect)) << c.connect;
    TbeDatabase* pDb = env.GetDatabase(c.file);
    // Both outcomes are accepted, a database that does not open and one that opens without any
    // table. What counts is that nothing of the host's folder is listed.
    if (pDb != nullptr) {
      // "/etc" is read as C:\ETC, inside the root, where nothing lies.
      std::string name;
      EXPECT_FALSE(pDb->EnumTables(true, name)) << c.connect << " " << name;
      pDb->Release();
    }
  }
  EXPECT_FALSE(env.RegisterDatabase("C:\\DATA\\ETC\\PASSWD", "x", "typ=DBF;dsn=C:\\DATA;"));
  EXPECT_EQ(env.GetStatus().GetCode(), TBE_ERROR_REFUSED);
  EXPECT_EQ(env.GetDatabase("C:\\DATA\\ETC\\PASSWD"), nullptr);
}

// Follows passwords through registering, reading back, changed settings and a key that no longer
// fits.
TEST_F(EngineRulesTest, PasswordsAreKeptOnlyWhenTheyAreToBeSavedAndThenSealed) {
  ASSERT_TRUE(
      env.RegisterDatabase("C:\\DATA\\A.PMB", "A", "typ=DBF;dsn=C:\\DATA;uid=me;pwd=secret;"));
  // Without pwdsave the password is in neither the settings nor the file, and no key is made,
  // since there is nothing to seal.
  EXPECT_EQ(env.GetDatabaseSettings("C:\\DATA\\A.PMB").find("secret"), std::string::npos);
  EXPECT_EQ(ReadFile(Host("data/a.pmb")).find("secret"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Machine().Root() / "tbelib.key"));

  // A saved password is sealed with the machine's key, which lies outside the database file
  // and outside the drives, readable by its owner alone.
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\B.PMB", "B",
                                   "typ=DBF;dsn=C:\\DATA;uid=me;pwd={se;cret};pwdsave;"))
      << env.GetStatus().GetMessage();
  EXPECT_EQ(ReadFile(Host("data/b.pmb")).find("se;cret"), std::string::npos);
  const std::filesystem::path key = Machine().Root() / "tbelib.key";
  ASSERT_TRUE(std::filesystem::is_regular_file(key));
  EXPECT_EQ(std::filesystem::status(key).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ReadFile(key).size(), 32u);
  // The braces are needed because the password holds a semicolon, which otherwise ends a setting.
  // It comes back with them, after the other settings and not at the place where it was given.
  EXPECT_EQ(env.GetDatabaseSettings("C:\\DATA\\B.PMB"),
            "typ=DBF;dsn=C:\\DATA;uid=me;pwdsave;pwd={se;cret};");
  // It reads back in another session of the engine.
  {
    TbeEnvironment other;
    TbeDatabase* pDb = other.GetDatabase("C:\\DATA\\B.PMB");
    ASSERT_NE(pDb, nullptr) << other.GetStatus().GetMessage();
    // Get gives the bare password, without the braces that protect it in the connect string.
    EXPECT_EQ(tbe::ConnectSettings(pDb->GetConnectString()).Get("pwd"), "se;cret");
    pDb->Release();
  }
  // Settings without the flag drop the sealed password too.
  ASSERT_TRUE(env.SetDatabaseSettings("C:\\DATA\\B.PMB", "typ=DBF;dsn=C:\\DATA;uid=me;pwd=x;"));
  // Neither the new password x nor the old sealed one may appear, as the flag is missing from
  // these settings.
  EXPECT_EQ(env.GetDatabaseSettings("C:\\DATA\\B.PMB"), "typ=DBF;dsn=C:\\DATA;uid=me;");
  ASSERT_TRUE(
      env.SetDatabaseSettings("C:\\DATA\\B.PMB", "typ=DBF;dsn=C:\\DATA;uid=me;pwd=again;pwdsave;"));
  EXPECT_NE(env.GetDatabaseSettings("C:\\DATA\\B.PMB").find("pwd=again;"), std::string::npos);

  // Another key, or a key file others can read, opens nothing: the password is not there.
  const std::string aKey = ReadFile(key);
  std::string aOtherKey = aKey;
  // One changed bit in the first byte makes it another key of the same length.
  aOtherKey[0] = static_cast<char>(aOtherKey[0] ^ 1);
  WriteFile(key, aOtherKey);
  EXPECT_EQ(env.GetDatabaseSettings("C:\\DATA\\B.PMB").find("pwd="), std::string::npos);
  // Puts the right key back, so that the next check turns on the permissions of the file alone.
  WriteFile(key, aKey);
  std::filesystem::permissions(key, std::filesystem::perms::group_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(env.GetDatabaseSettings("C:\\DATA\\B.PMB").find("pwd="), std::string::npos);
  // With a key that is not accepted, a password to be saved makes the registration fail; it is not
  // stored unsealed, and the error message below must not repeat it.
  EXPECT_FALSE(env.RegisterDatabase("C:\\DATA\\C.PMB", "C",
                                    "typ=DBF;dsn=C:\\DATA;uid=me;pwd=third;pwdsave;"));
  EXPECT_EQ(env.GetStatus().GetMessage().Search("third"), STRING_NOTFOUND);
}

// Registers two databases and then moves, renames and removes entries, reading the registry after
// each stage; the last checks ask about the kinds of source.
TEST_F(EngineRulesTest, TheRegistryKeepsTitlesAndTheKindsAnswerTheBrowseButton) {
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\A.PMB", "First", "typ=DBF;dsn=C:\\DATA;"));
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\B.PMB", "Second", "typ=TXT;dsn=C:\\DATA;"));
  EXPECT_EQ(env.GetRegistered(), (std::vector<std::pair<std::string, std::string>>{
                                     {"First", "C:\\DATA\\A.PMB"}, {"Second", "C:\\DATA\\B.PMB"}}));
  ASSERT_TRUE(env.MoveDatabase("C:\\DATA\\B.PMB", "C:\\DATA\\C.PMB"));
  ASSERT_TRUE(env.SetDatabaseTitle("C:\\DATA\\C.PMB", "Third"));
  ASSERT_TRUE(env.UnregisterDatabase("C:\\DATA\\A.PMB"));
  // The moved database keeps its entry under the new path with the new title, and the other is
  // gone.
  EXPECT_EQ(env.GetRegistered(),
            (std::vector<std::pair<std::string, std::string>>{{"Third", "C:\\DATA\\C.PMB"}}));
  TbeDatabase* pDb = env.GetDatabase("C:\\DATA\\C.PMB");
  ASSERT_NE(pDb, nullptr);
  EXPECT_EQ(pDb->GetTitle(), "Third");
  EXPECT_EQ(pDb->GetName(), "C:\\DATA\\C.PMB");
  pDb->Release();
  EXPECT_EQ(env.GetKinds(), "ODBC;DBF;TXT");
  EXPECT_EQ(env.Browse("DBF"), "*");
  // A kind that is not in the list gives an empty answer and an error, so the status tells it from
  // a kind that is known. Opening a database with an unknown typ fails the same way, with null.
  EXPECT_EQ(env.Browse("DB2"), "");
  EXPECT_EQ(env.GetStatus().GetType(), TBE_STATUS_ERROR);
  EXPECT_EQ(env.OpenDatabase("typ=FMK;dsn=x;"), nullptr);
  EXPECT_EQ(env.GetStatus().GetType(), TBE_STATUS_ERROR);
}

}  // namespace
