// Fakes of the engine for the macro database access: a cursor over numbered rows that counts
// its moves, a data source and an engine that log every call they get, and column sets of
// given columns. Each row n holds, in every column c, the text "rN.c".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/basicdb/datacolumnset.h"
#include "app/basicdb/datacursor.h"
#include "app/basicdb/datasource.h"
#include "app/basicdb/connectionkey.h"

// The record shared by the engine, its sources and their cursors. They hold it by reference, so it
// must outlive them all.
struct FakeLog {
  std::vector<std::string> aCalls;
  uint32_t aMoves[6] = {0, 0, 0, 0, 0, 0};  // per move code
  uint32_t nBoxes = 0;
  void Add(const std::string& r) { aCalls.push_back(r); }
  // Sum over all move codes. Comparing it with a single counter shows that no other kind of move
  // was made, and 0 shows that the cursor was left alone.
  uint32_t Moves() const {
    uint32_t n = 0;
    for (uint32_t m : aMoves) n += m;
    return n;
  }
};

class FakeColumnSet final : public DataColumnSet {
 public:
  using DataColumnSet::DataColumnSet;
  // Texts and memos have text formats, every other column a number format.
  bool IsTextFormat(uint16_t nColumn) const override {
    // A column number without a description is tested first and counts as not text.
    return Get(nColumn) && (Get(nColumn)->nType == COLUMN_TEXT || Get(nColumn)->nType == COLUMN_MEMO);
  }
  String Format(const TbeValue& rValue, uint16_t, bool) const override;
  bool ParseNumber(const String& rText, uint16_t, double& rNumber) const override;
};

// A cursor whose whole state is a position from -1 to nRows: -1 is before the first row, nRows
// after the last, and anything between is a row. With no rows, first and last both leave it at -1.
class FakeCursor final : public DataCursor {
 public:
  FakeCursor(FakeLog& rNewLog, int32_t nNewRows, uint16_t nNewColumns)
      : rLog(rNewLog), nRows(nNewRows), nColumns(nNewColumns) {}
  void Move(uint16_t nCode, int32_t nValue) override;
  bool IsBeforeFirst() const override { return nPos < 0; }
  bool IsAfterLast() const override { return nPos >= nRows; }
  uint16_t GetStatus() const override { return nStatus; }
  String GetMessage() const override { return String("the engine refused"); }
  // Notes that the count was asked for without moving the cursor, so counting adds nothing to the
  // move counters. Until then IsCountKnown stays false, which lets tests cover code that must not
  // rely on the count yet.
  int32_t CountRows() override {
    bCounted = true;
    return nRows;
  }
  bool IsCountKnown() const override { return bCounted; }
  // Gives the real number even before CountRows was called; callers learn from IsCountKnown
  // whether they may use it.
  int32_t GetCount() const override { return nRows; }
  // 0-based like nPos, but both outside positions give -1, so after the last of 3 rows the result
  // is -1 and not 3.
  int32_t GetRowNumber() const override { return IsOutside() ? -1 : nPos; }
  TbeRowRef GetRow() const override;
  bool IsUpdatable() const override { return true; }
  int16_t BeginAppend() override;
  int16_t BeginEdit() override;
  TbeValue* GetField(uint16_t nColumn) override;
  [[nodiscard]] bool Post() override;
  void Cancel() override;
  [[nodiscard]] bool Delete() override;
  // Leaves position and edit row as they are; only the log shows that the cursor was closed.
  void Close() override { rLog.Add("close"); }

  FakeLog& rLog;
  int32_t nRows;
  uint16_t nColumns;
  int32_t nPos = -1;  // 0-based; -1 before the first
  // Copied from the source's nCursorStatus on opening, so a test can have a cursor report another
  // status from the start.
  uint16_t nStatus = TBE_STATUS_SUCCESS;
  bool bCounted = false;
  // The row being appended or edited, null when there is none. Starting another edit replaces it,
  // and Post and Cancel both clear it, after which GetField returns null.
  TbeRowRef pEdit;
};

// A source that answers from fixed rules and its public fields, which a test may change between
// calls. Since calls are logged before the result is worked out, refused ones show up in the log
// as well.
class FakeSource final : public DataSource {
 public:
  explicit FakeSource(FakeLog& rNewLog, bool bNewAbsolute = false)
      : rLog(rNewLog), bAbsolute(bNewAbsolute) {}
  // The same path whatever name the source was opened under.
  String GetName() const override { return String("C:\\DATA\\FAKE.PMB"); }
  // The question itself is logged, so a test can see whether and how often a caller asks before it
  // jumps.
  bool CanMoveAbsolute() override {
    Log("absolute?");
    return bAbsolute;
  }
  std::unique_ptr<DataCursor> OpenTable(const String& rName, bool bUser) override;
  std::unique_ptr<DataCursor> OpenStatement(const String& rSql, bool bUser) override;
  bool IsQuery(const String& rName) override;
  std::shared_ptr<DataColumnSet> GetColumnSet(uint16_t nKind, const String& rName,
                                              bool bUser) override;
  bool HasObject(uint16_t nKind, const String& rName) override;
  [[nodiscard]] bool Execute(const String& rSql) override;
  int32_t GetLimit(uint16_t nKind) override;
  String Quote(const String& rName) override;
  std::vector<String> GetNames(uint16_t nKind) override;
  std::vector<String> GetIndexNames(const String& rTable) override;
  [[nodiscard]] bool CreateTable(const String& rName, const std::vector<ColumnDescription>& rColumns,
                                 String& rCreated) override;
  [[nodiscard]] bool CreateQuery(const String& rName, const String& rSql, bool bNative,
                                 String& rCreated) override;
  [[nodiscard]] bool CreateDocument(uint16_t nKind, const String& rName, const String& rUrl,
                                    String& rCreated) override;
  [[nodiscard]] bool Remove(uint16_t nKind, const String& rName) override;
  [[nodiscard]] bool CreateIndex(const String& rTable, const String& rIndex,
                                 const std::vector<IndexColumnEntry>& rColumns,
                                 bool bUnique) override;
  [[nodiscard]] bool DropIndex(const String& rTable, const String& rIndex) override;
  bool GetQuery(const String& rName, String& rSql, bool& rNative) override;
  bool HasUpdateTarget(uint16_t nKind, const String& rName) override;
  void Show(uint16_t nKind, const String& rName, bool bReadOnly) override;
  void ShowStatement(const String& rName, const String& rSql) override;

  // Can be const because it changes the log behind the reference and not the source, which lets
  // const methods log too.
  void Log(const std::string& r) const { rLog.Add(r); }
  FakeLog& rLog;
  bool bAbsolute;
  // Read when a cursor is opened; a cursor already open keeps its own count.
  int32_t nRows = 3;
  // One text and one numeric column by default. The number of entries also sets the width of the
  // rows of cursors opened afterwards, and column sets are built from the same list.
  std::vector<ColumnDescription> aColumns{{String("C1"), COLUMN_TEXT, 50, 0, 0},
                                          {String("C2"), COLUMN_NUMERIC, SUBTYPE_INTEGER, 0, 0}};
  uint16_t nCursorStatus = TBE_STATUS_SUCCESS;
  // Valid only while the owner keeps the cursor; opening another one makes it point there.
  FakeCursor* pLastCursor = nullptr;  // the cursor opened last (owned by its connection)
};

// The engine: data sources by name (upper case), each a FakeSource made on each open.
class FakeEngine final : public DataEngine {
 public:
  // Keeps a reference to the log and passes it on to each source it makes.
  explicit FakeEngine(FakeLog& rNewLog) : rLog(rNewLog) {}
  std::shared_ptr<DataSource> GetDatabase(const String& rName, bool bShowErrors) override;
  String GetDatabaseNames() override;
  [[nodiscard]] bool AddDatabase(const String& rName, const String& rSettings) override;
  [[nodiscard]] bool RemoveDatabase(const String& rName) override;

  FakeLog& rLog;
  // The names GetDatabase accepts, in the order GetDatabaseNames lists them.
  std::vector<std::string> aNames{"Fake", "Other"};
  // This and nRows are handed to a source when it is opened, so a test must set them before that.
  bool bAbsolute = false;
  int32_t nRows = 3;
  // Null until a known name has been opened.
  std::shared_ptr<FakeSource> pLast;  // the source opened last
};

// Converts by stored length and not up to a terminator; the log entries and the name comparisons
// in the fakes go through it.
std::string Str(const String& r);
