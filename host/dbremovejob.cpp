/*
 * Takes one registered database off the list kept on the machine under the given root, then prints
 * the names that remain. The words are parsed before a session is started, and the first step that
 * fails ends the job: 2 for bad usage, 1 for the rest.
 */
#include "dbremovejob.h"

#include <cstdio>

#include "core/tbxmodule.h"
#include "dbcommand.h"
#include "dbsession.h"

namespace {
constexpr const char* kUsage = "usage: knhost db remove NAME [--root ROOT]\n";
}  // namespace

int RunDbRemoveJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  // A count other than one leaves the parser's message empty, so the text below supplies one.
  if (!ParseDbOptions(nArgs, ppArgs, false, aOptions, aMessage) || aOptions.aWords.size() != 1) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 aMessage.empty() ? "db remove takes one NAME" : aMessage.c_str(), kUsage);
    return 2;
  }
  const std::string& rName = aOptions.aWords[0];
  DbSession aSession(aOptions.aRoot);
  if (!aSession.Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  TbxModule& rModule = aSession.GetModule();
  const String aName(rName.c_str());
  // Looked up first, so that an unknown name gets its own message and not the engine's.
  if (rModule.GetDatabaseFile(aName).IsEmpty()) {
    std::fprintf(stderr, "knhost: no database is registered as \"%s\"\n", rName.c_str());
    return 1;
  }
  if (!rModule.RemoveDatabase(aName, false)) {
    std::fprintf(stderr, "knhost: the database \"%s\" cannot be removed: %s\n", rName.c_str(),
                 aSession.GetEngineMessage().c_str());
    return 1;
  }
  std::printf("removed %s\n%s", rName.c_str(), aSession.DescribeDatabases().c_str());
  return 0;
}
