/*
 * Runs one SQL statement and writes its rows as CSV, or lists the names of a database's tables and
 * queries. For a query the arguments pass two parsers: TakeQueryOptions removes the query's own
 * options, ParseDbOptions handles what is left. The SQL becomes a query object, which supplies the
 * column formats, and that object creates the statement, which Rewrite may change before it is
 * opened. The cursor then delivers the rows while the query object turns the values into text, so
 * both must stay alive until Csv is done.
 */
#include "dbqueryjob.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/tbxcursorobject.h"
#include "core/tbxmodule.h"
#include "core/tbxdataobject.h"
#include "core/tbxservices.h"
#include "core/tbxstatementobject.h"
#include "dbcommand.h"
#include "dbsession.h"
#include "pelcharset.h"
#include "tbelib.h"

namespace {
constexpr const char* kUsage =
    "usage: knhost db query NAME SQL [--native] [--csv OUT] [--sort COLUMN[,desc]]\n"
    "                       [--filter COLUMN=VALUE] [--where TEXT] [--root ROOT]\n"
    "usage: knhost db tables NAME [--root ROOT]\n";

struct QueryOptions {
  bool bNative = false;
  std::string aCsv;
  std::string aSort;
  std::string aFilter;
  std::string aWhere;
  // Tells an empty --where from none at all. The empty one still reaches SetFilter, while an empty
  // --sort or --filter is the same as leaving it out.
  bool bWhere = false;
};

// Takes the query job's own options out; the rest go on to the common ones.
bool TakeQueryOptions(int nArgs, const char* const* ppArgs, QueryOptions& rOptions,
                      std::vector<const char*>& rRest, std::string& rMessage) {
  for (int i = 0; i < nArgs; ++i) {
    const std::string_view a = ppArgs[i];
    // Points at the member that takes the value, or is null for an argument that is not one of
    // these four. A new option with a value needs just one more line here.
    std::string* pValue = a == "--csv"      ? &rOptions.aCsv
                          : a == "--sort"   ? &rOptions.aSort
                          : a == "--filter" ? &rOptions.aFilter
                          : a == "--where"  ? &rOptions.aWhere
                                            : nullptr;
    if (a == "--native") {
      rOptions.bNative = true;
    } else if (pValue) {
      // Only a missing value is refused; an empty one is accepted, unlike in ParseDbOptions.
      if (i + 1 >= nArgs) {
        rMessage = std::string(a) + " needs a value";
        return false;
      }
      *pValue = ppArgs[++i];
      if (a == "--where") rOptions.bWhere = true;
    } else {
      // The pointers are passed on in their order, not the texts. From "SALES SQL --sort NAME
      // --root R" the rest is SALES, SQL, --root and R.
      rRest.push_back(ppArgs[i]);
    }
  }
  return true;
}

// Quotes only when needed: a comma, a quote or a line break would otherwise end the field early.
// The text 3" pipe becomes "3"" pipe", with the inner quote doubled.
std::string CsvField(const std::string& rText) {
  if (rText.find_first_of(",\"\r\n") == std::string::npos) return rText;
  std::string aOut = "\"";
  for (char c : rText) aOut += c == '"' ? std::string("\"\"") : std::string(1, c);
  return aOut + "\"";
}

// The rows of the open statement as CSV: the column names, then a line a row, each cell in
// the display form of the query's column formats.
std::string Csv(TbeCursor& rCursor, const TbxDataObject& rQuery) {
  std::string aOut;
  TbeColumnListRef pColumns = rCursor.GetColumns();
  // Counting starts at 1, so entry 0 of the column list is not written; the row loop below skips
  // entry 0 in the same way, which keeps names and cells aligned. Without a column list the header
  // is an empty line.
  for (size_t n = 1; pColumns && n < pColumns->size(); ++n)
    aOut += (n > 1 ? "," : "") + CsvField(pel::AnsiToUtf8((*pColumns)[n].aName));
  aOut += "\n";
  // The first Move must lead to the first row, so the cursor has to come here freshly opened. A
  // Move can succeed and still land behind the last row, hence the second test.
  while (rCursor.Move(TBE_MOVE_NEXT, 0) && !rCursor.IsAfterLast()) {
    TbeRowRef pRow = rCursor.GetRow();
    for (size_t n = 1; pRow && n < pRow->Count(); ++n) {
      const TbeValue* pValue = pRow->GetValue(n);
      const auto nColumn = static_cast<uint16_t>(n);
      // A column the description did not give (the text did not describe) stays raw.
      std::string aCell = pValue->GetString();
      // Columns are numbered from 1, so the size itself is still a valid number: with three
      // described columns, cells 1 to 3 are formatted and a fourth stays raw.
      if (n <= rQuery.GetColumns().size()) {
        const String aText = rQuery.GetCellText(pValue, nColumn, nullptr, true);
        // Copied by length, so a zero byte inside the text does not cut it short.
        aCell.assign(aText.GetStr(), aText.Len());
      }
      aOut += (n > 1 ? "," : "") + CsvField(pel::AnsiToUtf8(aCell));
    }
    aOut += "\n";
  }
  return aOut;
}

// The rewrites asked for, in the order sort, filter, where; false when one does not apply.
bool Rewrite(TbxStatementObject& rStatement, const QueryOptions& r, std::string& rMessage) {
  if (!r.aSort.empty()) {
    // Each rewrite prepares the statement as the step before left it. When Prepare fails, rMessage
    // stays empty, which tells the caller to print the engine's message instead.
    if (!rStatement.Prepare()) return false;
    // Cut at the first comma: "NAME,desc" sorts NAME downwards. Any other ending, such as
    // "NAME,asc", and a plain "NAME" sort upwards.
    const size_t nComma = r.aSort.find(',');
    const std::string aColumn = r.aSort.substr(0, nComma);
    const bool bDown = nComma != std::string::npos && r.aSort.substr(nComma + 1) == "desc";
    if (!rStatement.SortByColumn(String(pel::Utf8ToAnsi(aColumn).c_str()), bDown)) {
      rMessage = "the statement cannot be sorted";
      return false;
    }
  }
  if (!r.aFilter.empty()) {
    // Cut at the first "=", so "CITY=A=B" compares CITY with "A=B". The value is handed over as a
    // string whatever the column's type is.
    const size_t nEqual = r.aFilter.find('=');
    if (nEqual == std::string::npos) {
      rMessage = "--filter needs COLUMN=VALUE";
      return false;
    }
    if (!rStatement.Prepare()) return false;
    TbeValue aValue;
    aValue.SetString(pel::Utf8ToAnsi(r.aFilter.substr(nEqual + 1)));
    if (!rStatement.BuildFilteredSelect(
            String(pel::Utf8ToAnsi(r.aFilter.substr(0, nEqual)).c_str()), &aValue)) {
      rMessage = "the statement cannot be filtered";
      return false;
    }
  }
  if (r.bWhere) {
    if (!rStatement.Prepare()) return false;
    // The user gives the bare condition and the keyword is added here: "ID > 5" becomes " WHERE ID
    // > 5". An empty condition goes in without the keyword.
    const std::string aWhere = r.aWhere.empty() ? std::string() : " WHERE " + r.aWhere;
    if (!rStatement.SetFilter(String(pel::Utf8ToAnsi(aWhere).c_str()))) {
      rMessage = "the filter does not apply";
      return false;
    }
  }
  // Printed once, after the last rewrite, and on standard error so that standard output carries
  // only the CSV.
  if (!r.aSort.empty() || !r.aFilter.empty() || r.bWhere)
    std::fprintf(stderr, "%s\n", pel::AnsiToUtf8(rStatement.GetStatement()).c_str());
  return true;
}

std::string Failure(const TbxStatementObject& rStatement) {
  return pel::AnsiToUtf8(rStatement.GetError()->GetEngineStatus().GetMessage());
}
}  // namespace

int RunDbQueryJob(int nArgs, const char* const* ppArgs) {
  QueryOptions aQuery;
  std::vector<const char*> aRest;
  DbOptions aOptions;
  std::string aMessage;
  // The order matters: the second parser would refuse --csv or --sort as unknown if the first had
  // not taken them out.
  if (!TakeQueryOptions(nArgs, ppArgs, aQuery, aRest, aMessage) ||
      !ParseDbOptions(static_cast<int>(aRest.size()), aRest.data(), false, aOptions, aMessage) ||
      aOptions.aWords.size() != 2) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 aMessage.empty() ? "db query takes NAME and SQL" : aMessage.c_str(), kUsage);
    return 2;
  }
  DbSession aSession(aOptions.aRoot);
  TbeDatabase* pDatabase = aSession.StartWithDatabase(aOptions.aWords[0]);
  if (!pDatabase) return 1;
  // The statement form of a query without a name: the text's columns with their formats.
  String aForm(aQuery.bNative ? "\t1\t" : "\t0\t");
  aForm += String(pel::Utf8ToAnsi(aOptions.aWords[1]).c_str());
  TbxDbObject* pObject =
      aSession.GetModule().GetServices()->OpenContent(pDatabase, TBX_CONTENT_QUERY, aForm, false);
  pDatabase->Release();
  if (!pObject) {
    std::fprintf(stderr, "knhost: the statement cannot be made\n");
    return 1;
  }
  // The content of kind 1 is a query object, a data object.
  auto* pQueryObject = static_cast<TbxDataObject*>(pObject);
  // Query and statement are each held by a reference of this job and released in reverse order at
  // the end; the early return below gives back the query alone.
  pQueryObject->AddRef();
  TbxStatementObject* pStatement = pQueryObject->CreateStatement();
  if (!pStatement) {
    std::fprintf(stderr, "knhost: the statement cannot be made\n");
    pQueryObject->Release();
    return 1;
  }
  pStatement->AddRef();
  // Errors are reported through Failure on standard error, so the statement is told not to show
  // them itself.
  pStatement->SetShowErrors(false);
  int nExit = 1;
  // Rewriting comes before Open, so the rows belong to the rewritten text.
  if (!Rewrite(*pStatement, aQuery, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n",
                 aMessage.empty() ? Failure(*pStatement).c_str() : aMessage.c_str());
  } else if (!pStatement->Open()) {
    std::fprintf(stderr, "knhost: the statement does not open: %s\n",
                 Failure(*pStatement).c_str());
  } else {
    const std::string aCsv = Csv(*pStatement->GetCursor(), *pQueryObject);
    // The whole CSV is already in memory here, so a file is created only after the statement has
    // opened and its rows were read. Binary mode keeps the line ends as a bare "\n".
    if (aQuery.aCsv.empty()) {
      std::fputs(aCsv.c_str(), stdout);
      nExit = 0;
    } else if (std::ofstream(aQuery.aCsv, std::ios::binary) << aCsv) {
      nExit = 0;
    } else {
      std::fprintf(stderr, "knhost: %s cannot be written\n", aQuery.aCsv.c_str());
    }
  }
  pStatement->Release();
  pQueryObject->Release();
  return nExit;
}

int RunDbTablesJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(nArgs, ppArgs, false, aOptions, aMessage) || aOptions.aWords.size() != 1) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 aMessage.empty() ? "db tables takes one NAME" : aMessage.c_str(), kUsage);
    return 2;
  }
  DbSession aSession(aOptions.aRoot);
  TbeDatabase* pDatabase = aSession.StartWithDatabase(aOptions.aWords[0]);
  if (!pDatabase) return 1;
  std::string aName;
  // True starts the enumeration and false asks for the next name, written over the last one. The
  // queries below need a fresh true for their own pass.
  for (bool bFirst = true; pDatabase->EnumTables(bFirst, aName); bFirst = false)
    std::printf("table %s\n", pel::AnsiToUtf8(aName).c_str());
  for (bool bFirst = true; pDatabase->EnumQueries(bFirst, aName); bFirst = false)
    std::printf("query %s\n", pel::AnsiToUtf8(aName).c_str());
  pDatabase->Release();
  return 0;
}
