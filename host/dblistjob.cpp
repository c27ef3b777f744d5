/*
 * Starts a session without opening a database, prints the module's description of the registered
 * databases, and then adds a line for each bookmark file with its path and title.
 */
#include "dblistjob.h"

#include <cstdio>
#include <vector>

#include "app/iniconfig.h"
#include "core/tbxmodule.h"
#include "dbcommand.h"
#include "dbsession.h"
#include "kutils/filesystem.h"
#include "pelcharset.h"

namespace {
constexpr const char* kUsage = "usage: knhost db list [--root ROOT]\n";
}  // namespace

int RunDbListJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  // The root is the only option taken; any plain word is refused.
  if (!ParseDbOptions(nArgs, ppArgs, false, aOptions, aMessage) || !aOptions.aWords.empty()) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 aMessage.empty() ? "db list takes no words" : aMessage.c_str(), kUsage);
    return 2;
  }
  DbSession aSession(aOptions.aRoot);
  // Start fills aMessage on failure, so it must still be empty from the parsing above.
  if (!aSession.Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return 1;
  }
  std::printf("%s", aSession.DescribeDatabases().c_str());
  // The bookmark files as they lie in the folder, with the title each carries.
  const String aFolder = aSession.GetModule().GetBookmarkDir();
  std::vector<DirEntry> aEntries;
  // When the folder cannot be listed, the bookmark lines are left out and the job still ends with
  // 0.
  if (ListDirectory(aFolder, "*.url", aEntries)) {
    for (const DirEntry& r : aEntries) {
      const String aFile = aFolder + "\\" + r.aName;
      IniConfig aBookmark(aFile);
      // The group has to be chosen before ReadKey, which looks the key up in the current group.
      aBookmark.SetGroup("InternetShortcut");
      std::printf("bookmark %s\t%s\n", pel::AnsiToUtf8(aFile).c_str(),
                  pel::AnsiToUtf8(aBookmark.ReadKey("Title")).c_str());
    }
  }
  return 0;
}
