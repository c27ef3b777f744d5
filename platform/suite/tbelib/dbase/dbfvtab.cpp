/*
 * Presents a dBase file to SQLite as a virtual table, with the record number as the row number.
 * StateOf fetches a row's record into the cursor and tells whether it is shown, and Column then
 * answers from those bytes. Insert, Replace and Delete only queue changes in the DbfFile; Sync or
 * Commit writes them and Rollback drops them. DbfTable is handed to the FileModule template, which
 * registers it.
 */
#include "dbase/dbfvtab.h"

#include <sqlite3.h>
#include <memory>
#include <string>

#include "base/filevtab.h"
#include "dbase/dbffile.h"

namespace tbe::dbase {

namespace {

// Anything else, an empty text included, counts as no.
bool IsYes(const std::string& s) {
  return s == "1" || EqualNoCase(s, "true") || EqualNoCase(s, "yes");
}

// Sizes come from the field list, so a number field of 8 with 2 decimals is declared NUMERIC(8,2).
// An unknown type is declared without one.
std::string DeclType(const DbfField& f) {
  switch (f.cType) {
    case 'C': return "CHAR(" + std::to_string(f.nLength) + ")";
    case 'N':
      return "NUMERIC(" + std::to_string(f.nLength) + "," + std::to_string(f.nDecimals) + ")";
    case 'F': return "FLOAT(" + std::to_string(f.nLength) + "," + std::to_string(f.nDecimals) + ")";
    case 'D': return "DATE";
    case 'L': return "BOOLEAN";
    case 'M': return "MEMO";
    default: return "";
  }
}

// Bytes below 0x80 are the same in UTF-8 and in both code pages, so such text needs no conversion.
// The cast matters where char is signed.
bool IsAscii(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

// Digits right-aligned in blanks, with an optional minus; false for anything else.
bool ParseWhole(const char* p, size_t n, int64_t& value) {
  size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  bool negative = i < n && p[i] == '-';
  if (negative) ++i;
  // 18 digits always fit 64 bits, so the loop needs no overflow test. Longer numbers and blank
  // fields are refused here and left to Decode.
  if (i == n || n - i > 18) return false;
  int64_t v = 0;
  for (; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    v = v * 10 + (p[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

// pRecord leads into the DbfFile's buffers and is no copy; StateOf sets it for the row before
// Column reads it.
struct DbfCursor : FileCursor {
  const char* pRecord = nullptr;  // the current record's bytes
};

struct DbfTable : FileTable {
  using Cursor = DbfCursor;
  static constexpr FileTableWords kWords{kDbfModule,
                                         "table",
                                         "the dBase table",
                                         "field",
                                         "the record number of a dBase record cannot change",
                                         "a new dBase record takes the next record number"};
  static constexpr double kScanCost = 1e6;

  DbfFile file;
  bool showDeleted = false;

  // The arguments after the path: charset, show deleted.
  static std::unique_ptr<DbfTable> Open(const FileTableArgs& args, std::string& error) {
    // Only a missing charset means IBMPC; an empty one is passed on as it is. A language byte
    // known to ReadHeader overrides either.
    std::string charset = !args.aOptions.empty() ? args.aOptions[0] : "IBMPC";
    auto pTable = std::make_unique<DbfTable>();
    pTable->showDeleted = args.aOptions.size() > 1 && IsYes(args.aOptions[1]);
    bool writable = true;
    // A file that cannot be opened for writing is tried again for reading only; DbfFile then
    // refuses Write and Append. The message kept is that of the second try.
    if (!pTable->file.Open(args.aHost, CodePageOfCharset(charset), writable, error) &&
        !pTable->file.Open(args.aHost, CodePageOfCharset(charset), writable = false, error)) {
      error = args.aPath + ": " + error;
      return nullptr;
    }
    return pTable;
  }

  // Columns keep the order of the fields, so one index serves for both in Column and Encode.
  std::vector<ColumnDecl> Columns() const {
    std::vector<ColumnDecl> columns;
    for (const DbfField& f : file.Fields())
      columns.push_back({ToUtf8(f.aName, file.GetCodePage()), DeclType(f)});
    return columns;
  }

  void Refresh() { file.Refresh(); }
  // Deleted records are counted too, as they keep their numbers; StateOf hides them.
  sqlite3_int64 RowCount() const { return file.RecordCount(); }

  RowState StateOf(DbfCursor& c) {
    c.pRecord = file.Record(static_cast<uint32_t>(c.nRow));
    if (c.pRecord == nullptr) return RowState::Missing;
    return showDeleted || !DbfFile::IsDeleted(c.pRecord) ? RowState::Shown : RowState::Hidden;
  }

  int Column(DbfCursor& c, sqlite3_context* pCtx, size_t i) {
    if (c.pRecord == nullptr || i >= file.Fields().size()) {
      sqlite3_result_null(pCtx);
      return SQLITE_OK;
    }
    // An update that leaves a memo alone need not read it (nor write it again).
    if (file.Fields()[i].cType == 'M' && sqlite3_vtab_nochange(pCtx)) return SQLITE_OK;
    // Plain texts and whole numbers go to SQLite straight from the record: a scan then costs
    // little more than reading the file.
    const DbfField& f = file.Fields()[i];
    // Numbers lose only trailing padding here, and ParseWhole skips the blanks in front. What the
    // short way cannot take, such as text with accented letters, a blank number or "+5", goes on
    // to Decode.
    if (f.cType == 'C' || (f.cType == 'N' && f.nDecimals == 0)) {
      const char* p = c.pRecord + f.nOffset;
      size_t n = f.nLength;
      while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
      if (f.cType == 'C' && IsAscii(p, n)) {
        c.aValue.aText.assign(p, n);
        ResultText(pCtx, c.aValue.aText);
        return SQLITE_OK;
      }
      if (f.cType == 'N') {
        int64_t value = 0;
        if (ParseWhole(p, n, value)) {
          sqlite3_result_int64(pCtx, value);
          return SQLITE_OK;
        }
      }
    }
    if (!file.Decode(c.pRecord, i, c.aValue)) {
      sqlite3_result_error(pCtx, "a memo of the table cannot be read", -1);
      return SQLITE_ERROR;
    }
    ResultOf(pCtx, c.aValue);
    return SQLITE_OK;
  }

  // A delete sets the record's delete mark.
  int Delete(sqlite3_int64 row) {
    std::string error;
    if (!file.MarkDeleted(static_cast<uint32_t>(row), error)) {
      SetVtabError(this, error);
      return SQLITE_ERROR;
    }
    return SQLITE_OK;
  }

  int Insert(sqlite3_value** apValues, size_t nValues, sqlite3_int64* pRowid) {
    std::string record = file.BlankRecord();
    // The record is appended only after all its values have been encoded.
    int rc = Encode(true, apValues, nValues, record);
    if (rc != SQLITE_OK) return rc;
    uint32_t recno = 0;
    std::string error;
    if (!file.Append(record, recno, error)) {
      SetVtabError(this, error);
      return SQLITE_ERROR;
    }
    *pRowid = recno;
    return SQLITE_OK;
  }

  int Replace(sqlite3_int64 row, sqlite3_value** apValues, size_t nValues) {
    std::string record = file.BlankRecord();
    const char* p = file.Record(static_cast<uint32_t>(row));
    if (p == nullptr) {
      SetVtabError(this, "the record is not there");
      return SQLITE_ERROR;
    }
    // Starts from the old bytes, so that fields left alone and the delete mark survive. The copy
    // also keeps the encoding away from DbfFile's own buffers.
    record.assign(p, record.size());
    int rc = Encode(false, apValues, nValues, record);
    if (rc != SQLITE_OK) return rc;
    std::string error;
    if (!file.Write(static_cast<uint32_t>(row), record, error)) {
      SetVtabError(this, error);
      return SQLITE_ERROR;
    }
    return SQLITE_OK;
  }

  int Sync() {
    std::string error;
    if (!file.Commit(error)) {
      SetVtabError(this, error);
      return SQLITE_IOERR;
    }
    return SQLITE_OK;
  }

  // SQLite calls xSync first, where a failure can still stop the transaction. After a successful
  // Sync nothing is pending, and this call returns at once.
  int Commit() { return Sync(); }
  void Rollback() { file.Rollback(); }

 private:
  // The values into the record; an update keeps the fields it leaves alone.
  int Encode(bool insert, sqlite3_value** apValues, size_t nValues, std::string& record) {
    std::string error;
    for (size_t i = 0; i < file.Fields().size() && i < nValues; ++i) {
      // SQLite marks values that Column left unset because the update does not touch them.
      // Skipping them keeps a memo's block number in the record instead of writing the text again.
      if (!insert && sqlite3_value_nochange(apValues[i])) continue;
      if (!file.Encode(FieldValueOf(apValues[i]), i, record, error)) {
        SetVtabError(this, error);
        return SQLITE_CONSTRAINT;
      }
    }
    return SQLITE_OK;
  }
};

}  // namespace

int RegisterDbfModule(sqlite3* pDb) { return FileModule<DbfTable>::Register(pDb); }

}  // namespace tbe::dbase
