/*
 * Checks for exactly two words, opens the named database in a session and has the module's
 * services describe the SQL as a query design, then prints that text.
 */
#include "dbdesignjob.h"

#include <cstdio>
#include <string>

#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "dbcommand.h"
#include "dbsession.h"
#include "pelcharset.h"
#include "tbelib.h"

namespace {
constexpr const char* kUsage = "usage: knhost db design NAME SQL [--root ROOT]\n";
}  // namespace

int RunDbDesignJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  // The arguments are judged before the session exists, so a wrong call starts nothing.
  if (!ParseDbOptions(nArgs, ppArgs, false, aOptions, aMessage) || aOptions.aWords.size() != 2) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 aMessage.empty() ? "db design takes NAME and SQL" : aMessage.c_str(), kUsage);
    return 2;
  }
  DbSession aSession(aOptions.aRoot);
  TbeDatabase* pDatabase = aSession.StartWithDatabase(aOptions.aWords[0]);
  if (!pDatabase) return 1;
  std::string aReport;
  // aReport serves both outcomes: the design when the call succeeds, the reason when it fails. The
  // SQL goes in as ANSI and the report comes back as ANSI, hence the two conversions.
  const bool bDone = aSession.GetModule().GetServices()->DescribeQueryDesign(
      pDatabase, String(pel::Utf8ToAnsi(aOptions.aWords[1]).c_str()), aReport);
  // Released before the result is looked at, so both ways out give the reference back while the
  // session still lives.
  pDatabase->Release();
  if (!bDone) {
    std::fprintf(stderr, "knhost: %s\n", pel::AnsiToUtf8(aReport).c_str());
    return 1;
  }
  std::fputs(pel::AnsiToUtf8(aReport).c_str(), stdout);
  return 0;
}
