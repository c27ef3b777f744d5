// Columns of BasicDataContext: reading the column set and the current record, and writing
// records through the engine cursor. Values travel as texts; numbers, dates and times are read
// and written in the column's number format.
#include "basicdatacontext.h"
#include "connectionkey.h"
#include "core/tbxtext.h"
#include "datacolumnset.h"
#include "dataconnection.h"
#include "datasource.h"

namespace {

// Only looks at the status; unlike CheckCursor it shows no message and leaves a failed cursor
// open.
bool IsSuccess(const DataCursor& r) {
  const uint16_t n = r.GetStatus();
  return n == TBE_STATUS_SUCCESS || n == TBE_STATUS_SUCCESS_INFO;
}

}  // namespace

// 0xFFFF stands for a source or column set that cannot be had, which keeps it apart from a set
// with 0 columns.
uint16_t BasicDataContext::ColumnCount(uint8_t nFamily) {
  if (!EnsureSourceOpen(nFamily, false)) return 0xFFFF;
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  return pColumns ? pColumns->Count() : 0xFFFF;
}

String BasicDataContext::ColumnName(uint8_t nFamily, uint16_t nColumn) {
  if (!EnsureSourceOpen(nFamily, false)) return String();
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  const ColumnDescription* p = pColumns ? pColumns->Get(nColumn) : nullptr;
  return p ? p->aName : String();
}

// Column numbers start at 1, and 0xFFFF means not found. Case is ignored and the first match wins.
uint16_t BasicDataContext::ColumnIndex(uint8_t nFamily, const String& rName) {
  if (!EnsureSourceOpen(nFamily, false)) return 0xFFFF;
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  if (!pColumns) return 0xFFFF;
  for (uint16_t n = 1; n <= pColumns->Count(); ++n)
    if (pColumns->Get(n)->aName.EqualsIgnoreCase(rName)) return n;
  return 0xFFFF;
}

// Reads from the cursor where it stands; without a cursor, or with one outside the records, the
// text is empty.
String BasicDataContext::ColumnValue(uint8_t nFamily, uint16_t nColumn) {
  if (!EnsureSourceOpen(nFamily, false)) return String();
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  const DataConnection& r = GetConnection(nFamily);
  if (!pColumns || !pColumns->Get(nColumn) || !r.pCursor || r.pCursor->IsOutside()) return String();
  const TbeRowRef pRow = r.pCursor->GetRow();
  // The column number is itself the index into the row, so column 3 needs a count of at least 4.
  if (!pRow || pRow->Count() <= nColumn) return String();
  return ReadColumnText(nColumn, *pColumns, *pRow, nullptr);
}

String BasicDataContext::ColumnValueByName(uint8_t nFamily, const String& rName, uint32_t nIndex,
                                           bool& rFound) {
  // Set again only when a row was read, so the caller can tell an empty value from a missing
  // record or column.
  rFound = false;
  if (!EnsureSourceOpen(nFamily, false)) return String();
  const uint16_t nColumn = ColumnIndex(nFamily, rName);
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  if (nColumn == 0xFFFF || !pColumns) return String();
  // Remembered before RowAt goes to the wanted record, so that the cursor can be put back
  // afterwards.
  const uint32_t nRemembered = CurrentIndex(nFamily);
  const TbeRowRef pRow = RowAt(nFamily, nIndex);
  String aText;
  if (pRow && pRow->Count() > 1) {
    aText = ReadColumnText(nColumn, *pColumns, *pRow, nullptr);
    rFound = true;
  }
  if (nIndex != nRemembered) (void)GoToRecord(nFamily, nRemembered);
  return aText;
}

String BasicDataContext::ColumnTypeText(uint8_t nFamily, uint16_t nColumn, bool bSubType) {
  if (!EnsureSourceOpen(nFamily, false)) return String();
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  const ColumnDescription* p = pColumns ? pColumns->Get(nColumn) : nullptr;
  if (!p) return String();
  return bSubType ? ColumnThirdPart(*p) : String(ColumnTypeName(p->nType));
}

// Turns the text into a value of the column's type and writes that in the column's format. Without
// a source or column the text comes back unchanged. If ParseNumber refuses the text, the result is
// "0" and *pNumber keeps what the caller put there.
String BasicDataContext::FormatColumnValue(uint8_t nFamily, const String& rValue, uint16_t nColumn,
                                           bool bFormat, double* pNumber) {
  if (!EnsureSourceOpen(nFamily, false)) return rValue;
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  const ColumnDescription* p = pColumns ? pColumns->Get(nColumn) : nullptr;
  if (!p) return rValue;
  TbeValue aValue;
  // A text read in the column's format: kept as a text in a text format, else a number.
  const auto ReadText = [&](bool bTakeNumber) {
    if (pColumns->IsTextFormat(nColumn)) {
      aValue.SetString(TbxStd(rValue));
      return true;
    }
    double fNumber = 0;
    if (!pColumns->ParseNumber(rValue, nColumn, fNumber)) return false;
    aValue.SetDouble(fNumber);
    if (bTakeNumber && pNumber) *pNumber = fNumber;
    return true;
  };
  switch (p->nType) {
    case COLUMN_TEXT:
      // A text column does not report a number, even if its format reads one, so PutValue stores
      // the formatted text.
      if (!ReadText(false)) return String("0");
      break;
    case COLUMN_MEMO:
      aValue.SetString(TbxStd(rValue));
      break;
    case COLUMN_NUMERIC:
    case COLUMN_DATETIME:
    case COLUMN_DATE:
    case COLUMN_TIME:
    case COLUMN_BOOL:
    case COLUMN_CURRENCY:
    case COLUMN_COUNTER:
      // Empty input becomes null before any parsing; otherwise a format that reads numbers could
      // refuse it and give "0".
      if (rValue.IsEmpty())
        aValue.SetNull();
      else if (!ReadText(true))
        return String("0");
      break;
    default:
      break;
  }
  return pColumns->Format(aValue, nColumn, bFormat);
}

void BasicDataContext::PutValue(uint8_t nFamily, TbeValue& rField, const String& rValue,
                                uint16_t nColumn, bool bEmptyAsNull) {
  // Used when appending: an empty value becomes null, but a required column takes an empty text or
  // 0 according to its type.
  if (bEmptyAsNull && rValue.IsEmpty()) {
    const DataColumnSet* pColumns = GetColumnSet(nFamily);
    const ColumnDescription* p = pColumns ? pColumns->Get(nColumn) : nullptr;
    if (p && p->bRequired) {
      if (p->nType == COLUMN_TEXT || p->nType == COLUMN_MEMO)
        rField.SetString(std::string());
      else
        rField.SetInteger(0);
    } else {
      rField.SetNull();
    }
    return;
  }
  // The marker survives unless FormatColumnValue reads a number, and it is copied unaltered, so
  // the exact comparison holds. In a numeric column "12" is stored as the number 12, while a text
  // that cannot be read is stored as the text "0".
  double fNumber = DATA_NO_NUMBER;
  const String aText = FormatColumnValue(nFamily, rValue, nColumn, false, &fNumber);
  if (fNumber != DATA_NO_NUMBER)
    rField.SetDouble(fNumber);
  else
    rField.SetString(TbxStd(aText));
}

// The values are split at commas and matched by position. "Ann,,7" puts Ann in column 1 and 7 in
// column 3, and column 2 takes the empty value as PutValue decides.
bool BasicDataContext::AppendRecord(uint8_t nFamily, const String& rValues) {
  if (!EnsureSourceOpen(nFamily, false) || !GetColumnSet(nFamily)) return false;
  DataConnection& r = GetConnection(nFamily);
  // An empty table has no first record, but a cursor all the same: appending needs no more.
  if (!r.pCursor) (void)FirstRecord(nFamily);
  // BeginAppend comes last in the chain, so no append is started on a missing or read-only cursor.
  if (!r.pCursor || !r.pCursor->IsUpdatable() || r.pCursor->BeginAppend() != 1) return false;
  const uint16_t nCount = GetColumnSet(nFamily)->Count();
  for (uint16_t i = 1; i <= nCount; ++i) {
    TbeValue* pField = r.pCursor->GetField(i);
    if (!pField) break;
    PutValue(nFamily, *pField, rValues.GetToken(static_cast<uint16_t>(i - 1), ','), i, true);
  }
  return r.pCursor->Post();
}

bool BasicDataContext::UpdateColumn(uint8_t nFamily, const String& rColumnName,
                                    const String& rValue) {
  if (!EnsureSourceOpen(nFamily, false) || !GetColumnSet(nFamily)) return false;
  DataConnection& r = GetConnection(nFamily);
  if (!r.pCursor || r.pCursor->IsOutside() || !r.pCursor->IsUpdatable()) return false;
  if (r.pCursor->BeginEdit() != 1) return false;
  // The edit has already begun, so an unknown column must not simply return: like a refused Post,
  // it runs on to Cancel.
  const uint16_t nColumn = ColumnIndex(nFamily, rColumnName);
  TbeValue* pField = nColumn != 0xFFFF ? r.pCursor->GetField(nColumn) : nullptr;
  if (pField) {
    PutValue(nFamily, *pField, rValue, nColumn, false);
    if (r.pCursor->Post()) return true;
  }
  r.pCursor->Cancel();
  return false;
}

// With names, both lists must be equally long and columns that are not named keep their content.
// Without names the values go by position: two values for three columns write an empty value into
// the third, and surplus values are ignored.
bool BasicDataContext::EditWholeRecord(uint8_t nFamily, const std::vector<String>* pNames,
                                       const std::vector<String>* pValues, bool bAppend) {
  if (!pValues) return false;
  if (pNames && pNames->size() != pValues->size()) return false;
  if (!EnsureSourceOpen(nFamily, false)) return false;
  const DataColumnSet* pColumns = GetColumnSet(nFamily);
  DataConnection& r = GetConnection(nFamily);
  // No cursor is opened here, unlike in AppendRecord, so the caller must have opened one.
  if (!pColumns || !r.pCursor || !r.pCursor->IsUpdatable()) return false;
  // An append needs no current record: after the last record, or in an empty table, it is
  // where appending starts.
  if (!bAppend && r.pCursor->IsOutside()) return false;
  if ((bAppend ? r.pCursor->BeginAppend() : r.pCursor->BeginEdit()) != 1) return false;
  for (uint16_t i = 1; i <= pColumns->Count(); ++i) {
    String aValue;
    if (pNames) {
      size_t j = 0;
      while (j < pNames->size() && (*pNames)[j] != pColumns->Get(i)->aName) ++j;
      if (j == pNames->size()) continue;
      aValue = (*pValues)[j];
    } else if (i - 1u < pValues->size()) {
      aValue = (*pValues)[i - 1u];
    }
    TbeValue* pField = r.pCursor->GetField(i);
    if (!pField) break;
    // Only an append turns empty values into null or a blank; an update sends them through the
    // column's format.
    PutValue(nFamily, *pField, aValue, i, bAppend);
  }
  return r.pCursor->Post();
}

bool BasicDataContext::AppendWholeRecord(uint8_t nFamily, const std::vector<String>* pNames,
                                         const std::vector<String>* pValues) {
  return EditWholeRecord(nFamily, pNames, pValues, true);
}

bool BasicDataContext::UpdateWholeRecord(uint8_t nFamily, const std::vector<String>* pNames,
                                         const std::vector<String>* pValues) {
  return EditWholeRecord(nFamily, pNames, pValues, false);
}

bool BasicDataContext::DeleteRecord(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  // The null test has to stand first, since the tests after it use the cursor. The source is not
  // opened here: without a cursor on a record nothing is deleted.
  if (!r.pCursor || r.pCursor->IsOutside() || !r.pCursor->IsUpdatable() || !IsSuccess(*r.pCursor))
    return false;
  return r.pCursor->Delete();
}
