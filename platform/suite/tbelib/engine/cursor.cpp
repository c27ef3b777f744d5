// Cursors: rows read as the cursor moves and kept in its row cache, edits written as
// statements on the one table the rows come from.
#include "engine/internal.h"

// Reads the rows of a statement or table block by block into a cache that grows as the cursor
// moves, and writes edits back as INSERT, UPDATE or DELETE on the one table behind them. Prepare
// must come before Execute, which runs the source statement and learns the row key but reads no
// row; Move then fetches what it needs. BeginInsert or BeginUpdate sets up a separate edit buffer,
// and Write turns its changed values into SQL and brings the cache into line. Without a row key
// the cursor can be read but not changed.
struct TbeCursor::Impl {
  // Runs before the members go, so a row still held outside gets values of its own while the cache
  // behind it exists.
  ~Impl() { LetGo(); }

  TbeDatabase* pDatabase = nullptr;
  bool bStatement = true;
  bool bReadOnly = false;
  bool bNative = false;
  std::string aText;          // as given (a table's name for a table cursor)
  std::string aStatement;     // the statement text (for a table the engine's SELECT)
  tbe::SourceStatement aRun;  // what the data source runs
  bool bPrepared = false;
  bool bOpen = false;
  TbeStatus aStatus;
  // Null when the statement has no parameters; otherwise the value of name i stands at i + 1.
  TbeRowRef pParams;
  std::vector<std::string> aParamNames;
  // Rows read in one go, not a limit on what the cache holds.
  uint16_t nCacheSize = 100;
  // Present while rows may remain to be read; dropped at the end of the rows or on a read error.
  std::unique_ptr<tbe::SourceResult> pResult;
  tbe::RowArena aRows;
  bool bFinal = false;
  TbeColumnListRef pColumns;
  // Counted from 0, while row values count from 1: value i belongs to aSource[i - 1].
  std::vector<tbe::SourceColumn> aSource;
  tbe::RowKey aKey;
  std::string aTable;  // UTF-8
  // Counted from 0; -1 is before the first row and Count() after the last.
  int64_t nPos = -1;
  bool bHole = false;  // the row at the position was deleted; nPos is the row after it
  TbeRowRef pHoleRow;
  mutable TbeRowRef pCurrent;
  // The cached row that pCurrent was filled from; -1 forces a new decode after the cache has
  // changed.
  mutable int64_t nDecoded = -1;
  enum class Edit { None, Insert, Update } eEdit = Edit::None;
  // The values being entered, apart from the cache until Write succeeds.
  TbeRowRef pEdit;

  tbe::DataSource* Source() { return pDatabase->GetImpl().pSource.get(); }

  bool Fail(uint32_t nCode, const std::string& rMessage) {
    return tbe::Fail(aStatus, nCode, rMessage);
  }

  int64_t Count() const { return static_cast<int64_t>(aRows.Count()); }

  // Reads until row n is in the cache or the rows end, a whole row block at a time.
  bool Fetch(int64_t n) {
    // True does not promise that row n exists: the rows may have ended before it, so callers
    // compare with Count() afterwards.
    if (!pResult || Count() > n) return true;
    int64_t block = nCacheSize == 0 ? 1 : nCacheSize;
    // Rounds up to the end of the block: with 100 rows a block, n = 0 reads up to row 99 and n =
    // 100 up to 199. An n near the top of the range is taken as it is, since rounding would
    // overflow.
    int64_t upTo = n >= INT64_MAX - block ? n : (n / block + 1) * block - 1;
    std::string error;
    bool end = false;
    if (pResult->Read(aRows, Count() + 1, upTo + 1 - Count(), end, error) < 0) {
      bFinal = true;
      pResult.reset();
      return Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    }
    if (end) {
      bFinal = true;
      pResult.reset();
    }
    return true;
  }

  TbeRowRef Decoded(int64_t n) const {
    if (n != nDecoded || !pCurrent) {
      // A buffer nobody else holds any more is filled again rather than made anew; one that
      // is still held keeps its values, as its own.
      if (!pCurrent || pCurrent.use_count() > 1 || pCurrent->IsDeleted()) {
        // Must come before the new buffer is made, or a holder of the old one would be left with
        // values that still depend on the cache.
        LetGo();
        pCurrent = std::make_shared<TbeRow>(aSource.size());
      }
      aRows.Decode(static_cast<size_t>(n), *pCurrent);
      aRows.Prefetch(static_cast<size_t>(n) + 1);
      nDecoded = n;
    }
    return pCurrent;
  }

  // The current row buffer goes; whoever still holds it keeps its values.
  void LetGo() const {
    if (pCurrent && pCurrent.use_count() > 1) tbe::RowArena::Own(*pCurrent);
    pCurrent.reset();
  }

  void Forget() {
    // Comes before the cache is cleared, because a held row has to take over its values first.
    LetGo();
    pResult.reset();
    aRows.Clear();
    bFinal = false;
    nPos = -1;
    bHole = false;
    pHoleRow.reset();
    nDecoded = -1;
    eEdit = Edit::None;
    pEdit.reset();
  }

  // Builds the WHERE condition that finds the stored row and appends its values to rParams. The
  // values come from the old row, so a changed key column still finds its record. Callers have
  // made sure through IsUpdatable that there is a key.
  std::string KeyCondition(const TbeRow& rOld, std::vector<TbeValue>& rParams) {
    if (!aKey.aRowid.empty()) {
      // Value 0 of a row carries the row id, ahead of the real columns.
      rParams.push_back(*rOld.GetValue(0));
      return aKey.aRowid + " = ?";
    }
    std::string where;
    for (size_t c : aKey.aColumns) {
      if (!where.empty()) where += " AND ";
      where += Source()->Quote(aSource[c - 1].aBaseColumn) + " = ?";
      rParams.push_back(*rOld.GetValue(c));
    }
    return where;
  }
};

TbeCursor::TbeCursor(std::unique_ptr<Impl> pNewImpl) : pImpl(std::move(pNewImpl)) {}
TbeCursor::~TbeCursor() = default;

bool TbeCursor::IsOpen() const { return pImpl->bOpen; }
bool TbeCursor::IsPrepared() const { return pImpl->bPrepared; }
bool TbeCursor::IsCountFinal() const { return pImpl->bFinal; }
int32_t TbeCursor::GetRecordCount() const { return static_cast<int32_t>(pImpl->Count()); }
const TbeStatus& TbeCursor::GetStatus() const { return pImpl->aStatus; }
const std::string& TbeCursor::GetStatement() const { return pImpl->aStatement; }
TbeRowRef TbeCursor::GetParameterRow() { return pImpl->pParams; }
std::vector<std::string> TbeCursor::GetParameterNames() const { return pImpl->aParamNames; }
void TbeCursor::SetCacheSize(uint16_t nRows) { pImpl->nCacheSize = nRows; }
uint16_t TbeCursor::GetCacheSize() const { return pImpl->nCacheSize; }
TbeColumnListRef TbeCursor::GetColumns() const { return pImpl->pColumns; }
bool TbeCursor::IsEditing() const { return pImpl->eEdit != Impl::Edit::None; }

// Needs an open, writable cursor with a row key, and a data source and database that both allow
// updates.
bool TbeCursor::IsUpdatable() const {
  const Impl& m = *pImpl;
  return m.bOpen && !m.bReadOnly && m.aKey.IsKeyed() &&
         m.pDatabase->GetConnection()->HasCapability(TBE_CAN_UPDATE);
}

// Closes the cursor first, so after a failure it is neither open nor prepared. The parameter row
// is made anew, and values set for an earlier statement are lost.
bool TbeCursor::Prepare(const std::string& rText) {
  Impl& m = *pImpl;
  Close();
  m.aStatus.SetSuccess();
  m.aText = rText;
  tbe::DataSource* pSource = m.Source();
  if (pSource == nullptr) return m.Fail(TBE_ERROR_NOT_OPEN, "the data source is not open");
  std::vector<tbe::SourceColumn> columns;
  if (m.bStatement ? !tbe::PrepareStatement(*pSource, rText, m.bNative, m.aRun, columns, m.aStatus)
                   : !tbe::PrepareTable(*pSource, rText, m.aRun, m.aStatus))
    return false;
  m.aStatement = m.bStatement ? rText : m.aRun.aSql;
  m.aParamNames = m.aRun.aParameters;
  m.pParams.reset();
  if (!m.aParamNames.empty()) m.pParams = std::make_shared<TbeRow>(m.aParamNames.size());
  m.bPrepared = true;
  return true;
}

// May be called again with other parameter values after one Prepare. A failed run leaves the
// cursor closed but still prepared.
bool TbeCursor::Execute() {
  Impl& m = *pImpl;
  if (!m.bPrepared) return m.Fail(TBE_ERROR_NOT_OPEN, "the statement is not prepared");
  m.Forget();
  m.bOpen = false;
  m.aStatus.SetSuccess();
  // A value per marker: markers of one name take the same value.
  std::vector<TbeValue> values;
  // With the names x and y and markers for x, y, x, aMarkers is 0, 1, 0 and the values are taken
  // from positions 1, 2 and 1.
  for (size_t entry : m.aRun.aMarkers) values.push_back(*m.pParams->GetValue(entry + 1));
  std::string error;
  m.pResult = m.Source()->Run(m.aRun, values, !m.bReadOnly, m.aKey, m.aTable, error);
  if (!m.pResult) return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  m.aSource = m.pResult->Columns();
  m.aRows.SetNumbered(!m.pResult->HasBookmark());
  m.pColumns = TbeNewColumnList();
  (*m.pColumns)[0].nType = TBE_TYPE_INTEGER;
  for (const tbe::SourceColumn& c : m.aSource) {
    EngineColumn column = c.aColumn;
    // Column flags must agree with IsUpdatable, or a column would offer edits that BeginUpdate
    // refuses.
    if (!m.aKey.IsKeyed() || m.bReadOnly)
      column.nFlags = static_cast<uint8_t>(column.nFlags & ~TBE_COLUMN_UPDATABLE);
    m.pColumns->push_back(column);
  }
  m.bOpen = true;
  return true;
}

bool TbeCursor::Open(const std::string& rText) { return Prepare(rText) && Execute(); }

bool TbeCursor::CountAll() {
  Impl& m = *pImpl;
  if (!m.bOpen) return m.Fail(TBE_ERROR_NOT_OPEN, "the cursor is not open");
  // INT64_MAX - 1 means every row; one more would overflow when Fetch adds 1.
  return m.Fetch(INT64_MAX - 1);
}

void TbeCursor::Close() {
  Impl& m = *pImpl;
  m.Forget();
  m.bOpen = false;
  m.bPrepared = false;
  m.pColumns.reset();
  m.aSource.clear();
}

// False means either that no row is there or that something failed; only the latter leaves an
// error in the status. Moving drops an edit that was not written.
bool TbeCursor::Move(uint16_t nOrientation, int32_t nOffset) {
  Impl& m = *pImpl;
  // The next row of the cache, when nothing else is to be done: reading forward costs a step.
  if (nOrientation == TBE_MOVE_NEXT && m.bOpen && !m.bHole && !m.pEdit && !m.aStatus.IsError() &&
      m.nPos >= -1 && m.nPos + 1 < m.Count()) {
    m.eEdit = Impl::Edit::None;
    ++m.nPos;
    return true;
  }
  if (!m.bOpen) return m.Fail(TBE_ERROR_NOT_OPEN, "the cursor is not open");
  m.aStatus.SetSuccess();
  m.eEdit = Impl::Edit::None;
  m.pEdit.reset();
  int64_t t = 0;
  bool hole = m.bHole;
  switch (nOrientation) {
    // After a delete at row 5, nPos stays 5 and names the following row, so Next goes to 5 and
    // Prior to 4.
    case TBE_MOVE_NEXT: t = hole ? m.nPos : m.nPos + 1; break;
    case TBE_MOVE_PRIOR: t = m.nPos - 1; break;
    case TBE_MOVE_FIRST: t = 0; break;
    case TBE_MOVE_LAST:
      if (!m.Fetch(INT64_MAX - 1)) return false;
      // With no rows this is -1 and the cursor ends up before the first row.
      t = m.Count() - 1;
      break;
    case TBE_MOVE_RELATIVE:
      // In a hole at 5 an offset of 2 gives 5 - 1 + 2 = 6, the second row after the deleted one.
      t = hole && nOffset > 0 ? m.nPos - 1 + nOffset : m.nPos + nOffset;
      if (hole && nOffset == 0) t = m.nPos;
      break;
    // Absolute positions count from 1, so 1 is the first row, and 0 or less lands before it.
    case TBE_MOVE_ABSOLUTE: t = static_cast<int64_t>(nOffset) - 1; break;
    default: return m.Fail(TBE_ERROR_NOT_SUPPORTED, "the cursor does not know that move");
  }
  m.bHole = false;
  m.pHoleRow.reset();
  if (t < 0) {
    m.nPos = -1;
    return false;
  }
  if (!m.Fetch(t)) return false;
  if (t >= m.Count()) {
    // Standing just past the end lets a following Prior reach the last row.
    m.nPos = m.Count();
    return false;
  }
  m.nPos = t;
  return true;
}

bool TbeCursor::IsBeforeFirst() const { return pImpl->nPos < 0; }

bool TbeCursor::IsAfterLast() const {
  const Impl& m = *pImpl;
  // Deleting the last row leaves nPos equal to Count(), yet the cursor still stands on the hole.
  return !m.bHole && m.nPos >= m.Count();
}

int32_t TbeCursor::GetPosition() const {
  const Impl& m = *pImpl;
  return m.nPos < 0 || m.nPos >= m.Count() ? -1 : static_cast<int32_t>(m.nPos);
}

// During an edit this is the edit buffer, and after a delete the copy marked as deleted.
TbeRowRef TbeCursor::GetRow() const {
  const Impl& m = *pImpl;
  if (m.nPos == m.nDecoded && m.pCurrent && !m.pEdit && !m.bHole) return m.pCurrent;
  if (m.pEdit) return m.pEdit;
  if (m.bHole) return m.pHoleRow;
  if (m.nPos < 0 || m.nPos >= m.Count()) return nullptr;
  return m.Decoded(m.nPos);
}

TbeRowRef TbeCursor::NewRow() const { return std::make_shared<TbeRow>(pImpl->aSource.size()); }

bool TbeCursor::BeginInsert() {
  Impl& m = *pImpl;
  if (!IsUpdatable())
    return m.Fail(TBE_ERROR_NOT_UPDATABLE, "the rows of this cursor cannot be changed");
  m.aStatus.SetSuccess();
  m.pEdit = NewRow();
  m.eEdit = Impl::Edit::Insert;
  return true;
}

bool TbeCursor::BeginUpdate() {
  Impl& m = *pImpl;
  if (!IsUpdatable())
    return m.Fail(TBE_ERROR_NOT_UPDATABLE, "the rows of this cursor cannot be changed");
  if (m.bHole || m.nPos < 0 || m.nPos >= m.Count())
    return m.Fail(TBE_ERROR_NOT_FOUND, "the cursor stands on no row");
  m.aStatus.SetSuccess();
  // A copy, so the cached row keeps the old values that Write needs for its condition.
  m.pEdit = std::make_shared<TbeRow>(*m.Decoded(m.nPos));
  // From here on only the caller's own changes count as changed and reach the SET list.
  m.pEdit->ResetModified();
  m.eEdit = Impl::Edit::Update;
  return true;
}

void TbeCursor::Cancel() {
  pImpl->eEdit = Impl::Edit::None;
  pImpl->pEdit.reset();
}

// On failure the edit stays pending, so the caller can correct it and write again, or cancel.
bool TbeCursor::Write() {
  Impl& m = *pImpl;
  if (m.eEdit == Impl::Edit::None || !m.pEdit)
    return m.Fail(TBE_ERROR_NOT_OPEN, "no row is being inserted or changed");
  tbe::DataSource& source = *m.Source();
  std::string table = source.Quote(m.aTable);
  std::vector<TbeValue> params;
  std::string error;
  TbeRow& row = *m.pEdit;
  if (m.eEdit == Impl::Edit::Insert) {
    std::string names, marks;
    for (size_t i = 1; i < row.Count(); ++i) {
      const TbeValue& v = *row.GetValue(i);
      // Untouched columns are left to the table's defaults; a column without a base column is
      // computed and has nowhere to be stored.
      if (!v.IsChanged() || m.aSource[i - 1].aBaseColumn.empty()) continue;
      names += (names.empty() ? "" : ", ") + source.Quote(m.aSource[i - 1].aBaseColumn);
      marks += marks.empty() ? "?" : ", ?";
      params.push_back(v);
    }
    std::string sql = names.empty()
                          ? "INSERT INTO " + table + " DEFAULT VALUES"
                          : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    // The new row goes to the end of the cache: the rows before it are read first.
    if (!m.Fetch(INT64_MAX - 1)) return false;
    int64_t rowid = 0;
    if (!source.Exec(tbe::Utf8ToAnsi(sql), params, error, &rowid))
      return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
    if (!m.aKey.aRowid.empty())
      row.GetValue(0)->SetInteger(rowid);
    else
      row.GetValue(0)->SetInteger(m.Count() + 1);
    m.aRows.Append(row);
    m.nPos = m.Count() - 1;
  } else {
    std::string sets;
    for (size_t i = 1; i < row.Count(); ++i) {
      const TbeValue& v = *row.GetValue(i);
      if (!v.IsChanged() || m.aSource[i - 1].aBaseColumn.empty()) continue;
      sets += (sets.empty() ? "" : ", ") + source.Quote(m.aSource[i - 1].aBaseColumn) + " = ?";
      params.push_back(v);
    }
    // An update that changed nothing runs no statement and still succeeds.
    if (!sets.empty()) {
      TbeRowRef old = m.Decoded(m.nPos);
      // Called after the SET values are collected, since the markers of WHERE follow those of SET:
      // two changed columns and a row id give three parameters in that order.
      std::string where = m.KeyCondition(*old, params);
      if (!source.Exec(tbe::Utf8ToAnsi("UPDATE " + table + " SET " + sets + " WHERE " + where),
                       params, error, nullptr))
        return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
      // The cache takes the edited values as they are; the row is not read back from the data
      // source.
      m.aRows.Replace(static_cast<size_t>(m.nPos), row);
    }
  }
  m.nDecoded = -1;
  m.eEdit = Impl::Edit::None;
  m.pEdit.reset();
  m.aStatus.SetSuccess();
  return true;
}

// The row leaves the table and the cache, and the cursor then stands in the gap, with nPos on the
// row that followed.
bool TbeCursor::Delete() {
  Impl& m = *pImpl;
  if (!IsUpdatable())
    return m.Fail(TBE_ERROR_NOT_UPDATABLE, "the rows of this cursor cannot be changed");
  if (m.bHole || m.nPos < 0 || m.nPos >= m.Count())
    return m.Fail(TBE_ERROR_NOT_FOUND, "the cursor stands on no row");
  tbe::DataSource& source = *m.Source();
  TbeRowRef old = m.Decoded(m.nPos);
  std::vector<TbeValue> params;
  std::string where = m.KeyCondition(*old, params);
  std::string error;
  if (!source.Exec(tbe::Utf8ToAnsi("DELETE FROM " + source.Quote(m.aTable) + " WHERE " + where),
                   params, error, nullptr))
    return m.Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(error));
  m.aRows.Erase(static_cast<size_t>(m.nPos));
  m.pHoleRow = std::make_shared<TbeRow>(*old);
  m.pHoleRow->SetDeleted(true);
  m.bHole = true;
  m.nDecoded = -1;
  m.eEdit = Impl::Edit::None;
  m.pEdit.reset();
  m.aStatus.SetSuccess();
  return true;
}

// The cursor keeps a plain pointer to this database and no reference, so the database must outlive
// it. A read-only database makes its cursors read-only whatever the flags say.
TbeCursor* TbeDatabase::NewCursor(bool bStatement, uint16_t, uint16_t nFlags) {
  Impl& m = *pImpl;
  m.aStatus.SetSuccess();
  if (!m.pSource) {
    m.Fail(TBE_ERROR_NOT_OPEN, "the data source of the database is not open");
    return nullptr;
  }
  auto pCursor = std::make_unique<TbeCursor::Impl>();
  pCursor->pDatabase = this;
  pCursor->bStatement = bStatement;
  pCursor->bReadOnly = (nFlags & TBE_CURSOR_READONLY) != 0 || m.bReadOnly;
  pCursor->bNative = (nFlags & TBE_CURSOR_PARSED) == TBE_CURSOR_NATIVE;
  return tbe::Made(new (std::nothrow) TbeCursor(std::move(pCursor)), m.aStatus);
}
