/*
 * Holds the parts of the file tables' virtual table module that do not depend on the format.
 * Connecting reads the arguments and then declares the columns; a query is planned by
 * PlanRowidOrScan, whose idxNum tells StartScan which rows to set. Failures go back as SQLite
 * codes, with messages in memory SQLite can free.
 */
#include "base/filevtab.h"

#include "base/dospath.h"

namespace tbe {

namespace {

// An argument of CREATE VIRTUAL TABLE without its quotes.
std::string UnquoteArgument(const char* p) {
  std::string s = p == nullptr ? "" : p;
  if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front()) {
    char q = s.front();
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
      out += s[i];
      // A doubled quote stands for one: 'it''s' becomes it's.
      if (s[i] == q && s[i + 1] == q) ++i;
    }
    return out;
  }
  return s;
}

}  // namespace

void SetVtabError(sqlite3_vtab* pVtab, const std::string& message) {
  // The earlier message is freed first, since the table holds just one.
  sqlite3_free(pVtab->zErrMsg);
  pVtab->zErrMsg = sqlite3_mprintf("%s", message.c_str());
}

int ReadFileTableArgs(const FileTableWords& words, int argc, const char* const* argv,
                      FileTableArgs& args, char** pzErr) {
  // SQLite puts the module, database and table names in the first three arguments, so the path is
  // argv[3].
  if (argc < 4) {
    *pzErr = sqlite3_mprintf("%s needs the %s's path", words.pModule, words.pNoun);
    return SQLITE_ERROR;
  }
  args.aPath = UnquoteArgument(argv[3]);
  HostFile host;
  if (!ResolveDosPath(args.aPath, host) || !host.bExists || host.bDirectory) {
    *pzErr =
        sqlite3_mprintf("%s %s is not in the machine's files", words.pFile, args.aPath.c_str());
    return SQLITE_CANTOPEN;
  }
  args.aHost = host.aHost;
  for (int i = 4; i < argc; ++i) args.aOptions.push_back(UnquoteArgument(argv[i]));
  return SQLITE_OK;
}

int DeclareFileTable(sqlite3* pDb, const FileTableWords& words, const std::string& path,
                     const std::vector<ColumnDecl>& columns, char** pzErr) {
  std::string schema = "CREATE TABLE x(";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i != 0) schema += ", ";
    schema += '"';
    for (char c : columns[i].aName) {
      schema += c;
      // Quotes inside a name are doubled: a"b is declared as "a""b". The type goes in as it
      // stands.
      if (c == '"') schema += '"';
    }
    schema += "\" " + columns[i].aType;
  }
  schema += ")";
  int rc = sqlite3_declare_vtab(pDb, schema.c_str());
  if (rc != SQLITE_OK)
    *pzErr = sqlite3_mprintf("%s: the %s names cannot be used", path.c_str(), words.pNames);
  return rc;
}

void StartScan(FileCursor& c, int idxNum, int argc, sqlite3_value** argv, sqlite3_int64 nRows) {
  c.nRow = 1;
  c.nLast = nRows;
  if (idxNum == 1 && argc == 1) {
    sqlite3_int64 id = sqlite3_value_int64(argv[0]);
    bool valid = sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && id >= 1 && id <= nRows;
    // An id that names no row leaves nRow 1 above nLast 0, which is an empty scan: id 7 of 5 rows
    // gives no rows, not an error.
    c.nRow = valid ? id : 1;
    c.nLast = valid ? id : 0;
  }
}

int CheckRowids(sqlite3_vtab* pVtab, const FileTableWords& words, sqlite3_value** argv) {
  // For a change, argv[0] is the old row id, null for an insert, and argv[1] the new one.
  bool insert = sqlite3_value_type(argv[0]) == SQLITE_NULL;
  if (!insert && sqlite3_value_int64(argv[0]) != sqlite3_value_int64(argv[1])) {
    SetVtabError(pVtab, words.pRowidFixed);
    return SQLITE_CONSTRAINT;
  }
  if (insert && sqlite3_value_type(argv[1]) != SQLITE_NULL) {
    SetVtabError(pVtab, words.pRowidGiven);
    return SQLITE_CONSTRAINT;
  }
  return SQLITE_OK;
}

int PlanRowidOrScan(sqlite3_index_info* pInfo, double scanCost) {
  for (int i = 0; i < pInfo->nConstraint; ++i) {
    const auto& c = pInfo->aConstraint[i];
    if (c.usable && c.iColumn == -1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
      // Makes the compared value argv[0] of the filter call, where StartScan reads it.
      pInfo->aConstraintUsage[i].argvIndex = 1;
      // SQLite then doesn't test the equality again, so StartScan alone has to keep other rows
      // out.
      pInfo->aConstraintUsage[i].omit = 1;
      pInfo->idxNum = 1;
      pInfo->estimatedCost = 1;
      pInfo->estimatedRows = 1;
      pInfo->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
      return SQLITE_OK;
    }
  }
  pInfo->idxNum = 0;
  pInfo->estimatedCost = scanCost;
  return SQLITE_OK;
}

}  // namespace tbe
