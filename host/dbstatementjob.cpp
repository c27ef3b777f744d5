/*
 * Opens one SQL statement on a registered database and prints what the module's parser found in
 * it: tables, columns, criteria and ordering, then the number of records. The session hands over
 * the database with a reference, the statement is made from it, and the analysis is read only once
 * the statement is open. Text is turned from UTF-8 to ANSI on the way in and back for printing.
 */
#include "dbstatementjob.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/tbxcursorobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "core/tbxstatementobject.h"
#include "dbcommand.h"
#include "dbsession.h"
#include "pelcharset.h"
#include "tbelib.h"

namespace {
constexpr const char* kUsage = "usage: knhost db statement NAME SQL [--root ROOT]\n";

std::string Utf8(const String& r) { return pel::AnsiToUtf8(r); }

std::string Joined(const TbxStringList& rList) {
  std::string aOut;
  for (const String& r : rList) aOut += (aOut.empty() ? "" : ", ") + Utf8(r);
  return aOut;
}

// The texts stand in the order of the operator constants, with TBE_OPERATOR_EQUAL at index 0, so
// the two must change together. A number outside the range gives "?".
const char* OperatorText(uint16_t nOperator) {
  static const char* const kTexts[] = {"=",    "<>",      "<",           "<=",      ">",
                                       ">=",   "LIKE",    "IS NULL",     "IS NOT NULL",
                                       "NOT LIKE"};
  return nOperator >= TBE_OPERATOR_EQUAL && nOperator <= TBE_OPERATOR_NOTLIKE
             ? kTexts[nOperator - TBE_OPERATOR_EQUAL]
             : "?";
}

void PrintAnalysis(TbxStatementObject& rStatement) {
  TbxSqlIterator& rIterator = rStatement.GetIterator();
  std::printf("tables: %s\n", Joined(rIterator.GetTables()).c_str());
  std::printf("columns: %s\n", Joined(rIterator.GetColumns()).c_str());
  std::vector<TbxCriterion> aCriteria;
  // Criteria that cannot be listed do not end the analysis; the ordering is still printed.
  if (!rIterator.GetCriteria(aCriteria)) {
    std::printf("criteria: (not listable)\n");
  }
  for (const TbxCriterion& r : aCriteria) {
    const char* pJoin = r.nConnector == TBX_CONNECTOR_FIRST ? ""
                        : r.nConnector == TBX_CONNECTOR_OR  ? "OR "
                                                            : "AND ";
    std::string aValue = Utf8(r.aValue);
    // The kind is either a marker or the second part of a name. "ORDERS" with kind "CUSTNO" prints
    // ORDERS.CUSTNO, and "CUSTNO" alone when the value is empty; "Name" with kind ":" prints
    // :Name. With "?", "[" or no kind the value stands alone.
    if (!r.aValueKind.IsEmpty() && r.aValueKind != "?" && r.aValueKind != ":" &&
        r.aValueKind != "[")
      aValue = (aValue.empty() ? "" : aValue + ".") + Utf8(r.aValueKind);
    else if (r.aValueKind == ":")
      aValue = ":" + aValue;
    std::printf("criterion: %s%s%s %s%s%s (type %u)\n", pJoin,
                r.aTable.IsEmpty() ? "" : (Utf8(r.aTable) + ".").c_str(), Utf8(r.aColumn).c_str(),
                OperatorText(r.nOperator), aValue.empty() ? "" : " ", aValue.c_str(), r.nType);
  }
  std::vector<TbxOrderEntry> aOrder;
  if (!rIterator.GetOrdering(aOrder)) std::printf("ordering: (not listable)\n");
  for (const TbxOrderEntry& r : aOrder)
    std::printf("order: %s%s%s\n", r.aTable.IsEmpty() ? "" : (Utf8(r.aTable) + ".").c_str(),
                Utf8(r.aColumn).c_str(), r.bDescending ? " DESC" : "");
}
}  // namespace

int RunDbStatementJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(nArgs, ppArgs, false, aOptions, aMessage) || aOptions.aWords.size() != 2) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 aMessage.empty() ? "db statement takes NAME and SQL" : aMessage.c_str(), kUsage);
    return 2;
  }
  DbSession aSession(aOptions.aRoot);
  TbeDatabase* pDatabase = aSession.StartWithDatabase(aOptions.aWords[0]);
  // The session has already told the reason on standard error.
  if (!pDatabase) return 1;
  TbxModule& rModule = aSession.GetModule();
  const String aSql(pel::Utf8ToAnsi(aOptions.aWords[1]).c_str());
  TbxStatementObject* pStatement =
      rModule.GetServices()->CreateStatement(pDatabase, aSql, TBX_STATEMENT_SQL, false);
  // Gives back the reference that came with the database, before the check below so that both
  // outcomes do it.
  pDatabase->Release();
  if (!pStatement) {
    std::fprintf(stderr, "knhost: the statement cannot be made\n");
    return 1;
  }
  // Held by a reference of its own while it is opened and read; the one release at the end matches
  // it, whether or not the statement opened.
  pStatement->AddRef();
  int nExit = 0;
  if (!pStatement->Open()) {
    // The error belongs to the statement, so it is read and printed before the release.
    const TbeStatus& rStatus = pStatement->GetError()->GetEngineStatus();
    std::fprintf(stderr, "knhost: the statement does not open: %s\n",
                 Utf8(rStatus.GetMessage()).c_str());
    nExit = 1;
  } else {
    PrintAnalysis(*pStatement);
    std::printf("records: %u\n", pStatement->GetRecordCount());
  }
  pStatement->Release();
  return nExit;
}
