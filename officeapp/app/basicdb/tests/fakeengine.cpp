/*
 * Stands in for a database engine so that calls can be checked as text lines in one shared log. An
 * engine looks up a source by name, the source hands out cursors, and all three write to the same
 * FakeLog, so its entries keep the order of calls across them. Rows are made up from the cursor
 * position and nothing written is stored: an edit lives in a row of its own that BeginAppend or
 * BeginEdit makes, GetField reaches, and Post or Cancel drops. Special names such as "MISSING" and
 * "REFUSED" select the failing results.
 */
#include "fakeengine.h"

#include <cstdlib>

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

String FakeColumnSet::Format(const TbeValue& rValue, uint16_t, bool) const {
  if (rValue.GetState() == TBE_VALUE_DOUBLE) {
    const double f = rValue.GetDouble();
    // A whole number is written without a fraction, so 5.0 gives "5"; 2.5 fails this test and
    // falls through to the value's own text.
    if (f == static_cast<double>(static_cast<int64_t>(f)))
      return String(static_cast<int32_t>(f));
  }
  return String(rValue.GetString().c_str());
}

bool FakeColumnSet::ParseNumber(const String& rText, uint16_t, double& rNumber) const {
  char* pEnd = nullptr;
  rNumber = std::strtod(rText.GetStr(), &pEnd);
  // The whole text must be a number: "12x" leaves pEnd at the "x" and fails, though rNumber is
  // already 12. Empty text needs its own test, because strtod then stops at the terminator and
  // would look like a full match.
  return !rText.IsEmpty() && pEnd && *pEnd == '\0';
}

void FakeCursor::Move(uint16_t nCode, int32_t nValue) {
  // Only codes that have a counter are counted; the check keeps other codes from writing past the
  // array.
  if (nCode < 6) ++rLog.aMoves[nCode];
  switch (nCode) {
    // Steps stop one place outside the rows. With 3 rows, repeated calls go from -1 through 0, 1,
    // 2 to 3 and stay there, and a step back from 3 lands on row 2.
    case DATA_MOVE_NEXT: nPos = nPos < nRows ? nPos + 1 : nRows; break;
    case DATA_MOVE_PREVIOUS: nPos = nPos >= 0 ? nPos - 1 : -1; break;
    case DATA_MOVE_FIRST: nPos = nRows > 0 ? 0 : -1; break;
    case DATA_MOVE_LAST: nPos = nRows - 1; break;
    // nValue is 1-based while nPos is 0-based, so 102 goes to position 101. A number outside 1 to
    // nRows puts the cursor after the last row.
    case DATA_MOVE_ABSOLUTE: nPos = nValue >= 1 && nValue <= nRows ? nValue - 1 : nRows; break;
    default: break;
  }
}

TbeRowRef FakeCursor::GetRow() const {
  if (IsOutside()) return nullptr;
  // Each call builds a new row, so changing a returned row does not affect later reads. At
  // position 1, column 2 holds "r2.2".
  auto pRow = std::make_shared<TbeRow>(nColumns);
  for (uint16_t c = 1; c <= nColumns; ++c)
    pRow->GetValue(c)->SetString("r" + std::to_string(nPos + 1) + "." + std::to_string(c));
  return pRow;
}

int16_t FakeCursor::BeginAppend() {
  rLog.Add("append");
  pEdit = std::make_shared<TbeRow>(nColumns);
  return 1;
}

int16_t FakeCursor::BeginEdit() {
  rLog.Add("edit");
  pEdit = GetRow();
  // Filling the row sets its values, so the marks are cleared here; Post can then tell what the
  // caller changed from what was loaded.
  if (pEdit) pEdit->ResetModified();
  // Outside the rows there is nothing to edit: the call is still logged, pEdit stays null and the
  // result is 0.
  return pEdit ? 1 : 0;
}

TbeValue* FakeCursor::GetField(uint16_t nColumn) { return pEdit ? pEdit->GetValue(nColumn) : nullptr; }

bool FakeCursor::Post() {
  std::string a = "post";
  for (uint16_t c = 1; pEdit && c <= nColumns; ++c) {
    const TbeValue* p = pEdit->GetValue(c);
    a += " ";
    // "=" marks a value that was loaded but not changed. Editing row 2 of two columns and setting
    // the first to "x" logs: post 'x' ='r2.2'. Numbers get "#" in place of quotes, and without an
    // open edit the entry is just "post".
    a += !p->IsChanged() && p->GetState() != TBE_VALUE_EMPTY ? "=" : "";
    a += p->IsNull() ? "null" : p->GetState() == TBE_VALUE_DOUBLE ? "#" + p->GetString()
                                                                  : "'" + p->GetString() + "'";
  }
  rLog.Add(a);
  pEdit.reset();
  return true;
}

void FakeCursor::Cancel() {
  rLog.Add("cancel");
  pEdit.reset();
}

bool FakeCursor::Delete() {
  rLog.Add("delete");
  return true;
}

std::unique_ptr<DataCursor> FakeSource::OpenTable(const String& rName, bool bUser) {
  Log("table " + Str(rName) + (bUser ? " user" : ""));
  // The cursor takes its row count, width and status from the source now; later changes to the
  // source's fields do not reach it.
  auto p = std::make_unique<FakeCursor>(rLog, nRows, static_cast<uint16_t>(aColumns.size()));
  p->nStatus = nCursorStatus;
  // A plain pointer for tests to look at; ownership goes to the caller with the return.
  pLastCursor = p.get();
  return p;
}

std::unique_ptr<DataCursor> FakeSource::OpenStatement(const String& rSql, bool bUser) {
  // The SQL is only logged, not read: every statement yields the same made-up rows as a table.
  Log("statement " + Str(rSql) + (bUser ? " user" : ""));
  auto p = std::make_unique<FakeCursor>(rLog, nRows, static_cast<uint16_t>(aColumns.size()));
  p->nStatus = nCursorStatus;
  pLastCursor = p.get();
  return p;
}

bool FakeSource::IsQuery(const String& rName) {
  Log("query? " + Str(rName));
  // A name counts as a query when it starts with a capital "Q"; rfind with position 0 looks at the
  // start only.
  return Str(rName).rfind("Q", 0) == 0;
}

std::shared_ptr<DataColumnSet> FakeSource::GetColumnSet(uint16_t nKind, const String& rName, bool) {
  Log("columns " + std::to_string(nKind) + " " + Str(rName));
  return std::make_shared<FakeColumnSet>(aColumns);
}

bool FakeSource::HasObject(uint16_t nKind, const String& rName) {
  Log("has " + std::to_string(nKind) + " " + Str(rName));
  return Str(rName) != "MISSING";
}

bool FakeSource::Execute(const String& rSql) {
  Log("execute " + Str(rSql));
  return true;
}

int32_t FakeSource::GetLimit(uint16_t nKind) {
  Log("limit " + std::to_string(nKind));
  // The result differs by kind, so a test can tell which limit was asked for: kind 3 gives 103.
  return 100 + nKind;
}

String FakeSource::Quote(const String& rName) {
  Log("quote " + Str(rName));
  return String("\"") + rName + "\"";
}

std::vector<String> FakeSource::GetNames(uint16_t nKind) {
  Log("names " + std::to_string(nKind));
  // The kind is part of each name, so kind 2 gives "A2" and "B2".
  return {String("A") + String(static_cast<int32_t>(nKind)), String("B") + String(static_cast<int32_t>(nKind))};
}

std::vector<String> FakeSource::GetIndexNames(const String& rTable) {
  Log("indexes " + Str(rTable));
  return {String("IDX")};
}

bool FakeSource::CreateTable(const String& rName, const std::vector<ColumnDescription>& rColumns,
                             String& rCreated) {
  std::string a = "create table " + Str(rName);
  for (const ColumnDescription& c : rColumns) a += " " + Str(ColumnDescriptionText(c));
  Log(a);
  // The name is handed back even for "REFUSED"; only the return value tells the caller that
  // creation failed.
  rCreated = rName;
  return Str(rName) != "REFUSED";
}

bool FakeSource::CreateQuery(const String& rName, const String& rSql, bool bNative,
                             String& rCreated) {
  Log("create query " + Str(rName) + " " + Str(rSql) + (bNative ? " native" : ""));
  rCreated = rName;
  return Str(rName) != "REFUSED";
}

bool FakeSource::CreateDocument(uint16_t nKind, const String& rName, const String& rUrl,
                                String& rCreated) {
  Log("create " + std::to_string(nKind) + " " + Str(rName) + " " + Str(rUrl));
  rCreated = rName;
  return Str(rName) != "REFUSED";
}

bool FakeSource::Remove(uint16_t nKind, const String& rName) {
  Log("remove " + std::to_string(nKind) + " " + Str(rName));
  return Str(rName) != "REFUSED";
}

bool FakeSource::CreateIndex(const String& rTable, const String& rIndex,
                             const std::vector<IndexColumnEntry>& rColumns, bool bUnique) {
  std::string a = "create index " + Str(rTable) + " " + Str(rIndex);
  // Each column carries its direction, "-" for descending and "+" otherwise, as in: create index T
  // I A+ B- unique.
  for (const IndexColumnEntry& e : rColumns) a += " " + Str(e.aName) + (e.IsDescending() ? "-" : "+");
  Log(a + (bUnique ? " unique" : ""));
  return true;
}

bool FakeSource::DropIndex(const String& rTable, const String& rIndex) {
  Log("drop index " + Str(rTable) + " " + Str(rIndex));
  return true;
}

bool FakeSource::GetQuery(const String& rName, String& rSql, bool& rNative) {
  Log("get query " + Str(rName));
  rSql = String("SELECT 1");
  rNative = true;
  // The text and the native flag are filled in before the name is checked, so they are set for
  // "MISSING" too.
  return Str(rName) != "MISSING";
}

bool FakeSource::HasUpdateTarget(uint16_t nKind, const String& rName) {
  Log("target? " + std::to_string(nKind) + " " + Str(rName));
  return Str(rName) != "MISSING";
}

void FakeSource::Show(uint16_t nKind, const String& rName, bool bReadOnly) {
  Log("show " + std::to_string(nKind) + " " + Str(rName) + (bReadOnly ? " readonly" : ""));
}

void FakeSource::ShowStatement(const String& rName, const String& rSql) {
  // The quotes keep an empty name or statement visible in the log.
  Log("show statement '" + Str(rName) + "' '" + Str(rSql) + "'");
}

std::shared_ptr<DataSource> FakeEngine::GetDatabase(const String& rName, bool bShowErrors) {
  rLog.Add("open " + Str(rName) + (bShowErrors ? " showing" : ""));
  std::string aUpper = Str(Upper(rName));
  // Both sides are put in upper case, so "fake" finds "Fake". The log entry above keeps the name
  // as the caller wrote it.
  for (const std::string& r : aNames)
    if (Str(Upper(String(r.c_str()))) == aUpper) {
      // Each open makes a new source with the engine's current settings. pLast shares ownership,
      // so a test can still inspect the source after the caller lets go; an unknown name leaves
      // pLast as it was.
      pLast = std::make_shared<FakeSource>(rLog, bAbsolute);
      pLast->nRows = nRows;
      return pLast;
    }
  return nullptr;
}

String FakeEngine::GetDatabaseNames() {
  rLog.Add("names");
  std::string a;
  // The separator goes before every name but the first: "Fake;Other".
  for (const std::string& r : aNames) a += (a.empty() ? "" : ";") + r;
  return String(a.c_str());
}

bool FakeEngine::AddDatabase(const String& rName, const String& rSettings) {
  // Only the call is recorded; aNames stays the same, so GetDatabase does not find a name added
  // this way.
  rLog.Add("add " + Str(rName) + " " + Str(rSettings));
  return true;
}

bool FakeEngine::RemoveDatabase(const String& rName) {
  rLog.Add("remove " + Str(rName));
  return true;
}
