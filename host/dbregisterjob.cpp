/*
 * Copies a host folder of dBase files into the machine and registers the copy as a database.
 * RegisterDatabaseFolder does the work in a session that is already started: it checks the name,
 * makes the folders, copies the files and adds the database. RunDbRegisterJob wraps it for the
 * command line, then opens the new database again to list its tables and looks for the bookmark by
 * title. Failures travel up as a false result with a message, and only the job itself prints.
 */
#include "dbregisterjob.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "app/iniconfig.h"
#include "core/tbxmodule.h"
#include "dbcommand.h"
#include "dbsession.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "pelcharset.h"
#include "tavfrm/configstore.h"
#include "tavfrm/frameworkapplication.h"
#include "tbelib.h"

namespace {

constexpr const char* kUsage = "usage: knhost db register DIR --name NAME [--root ROOT]\n";
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Plain ASCII ranges, so the answer does not depend on the locale, and bytes of UTF-8 letters are
// refused.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// A name of a DOS folder and a database: up to eight of the letters, digits, "_" and "-".
bool IsDosName(const std::string& r) {
  // The dot, the backslash and the colon are not among the characters, so a name that passes can
  // be put into a path as a single part.
  return !r.empty() && r.size() <= 8 && std::all_of(r.begin(), r.end(), IsNameChar);
}

// The DOS name of a file of the folder (NAME.EXT, 8 and 3), in upper case; empty when it has
// none.
std::string DosFileName(const std::string& rName) {
  // Splits at the last dot. "a.b.dbf" has the stem "a.b" and is refused for its inner dot, and
  // ".dbf" is refused for its empty stem. Without a dot the whole name is the stem and the
  // extension is empty.
  const size_t nDot = rName.rfind('.');
  const std::string aStem = rName.substr(0, nDot);
  const std::string aExtension = nDot == std::string::npos ? "" : rName.substr(nDot + 1);
  if (!IsDosName(aStem) || aExtension.size() > 3 ||
      !std::all_of(aExtension.begin(), aExtension.end(), IsNameChar))
    return std::string();
  std::string aDos = rName;
  // Only a to z are shifted, by 32, the distance between the two cases in ASCII: "orders.dbf"
  // becomes "ORDERS.DBF".
  std::transform(aDos.begin(), aDos.end(), aDos.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return aDos;
}

// Copies the files of the host folder into the DOS folder; false with a message.
bool CopyFolder(const std::filesystem::path& rFrom, const std::string& rTo, std::string& rMessage) {
  // Remembers the names already used. On a host that tells case apart, "Orders.dbf" and
  // "ORDERS.DBF" both become ORDERS.DBF, and the second would overwrite the first; the failed
  // insert stops the copy instead.
  std::set<std::string> aCopied;
  std::error_code ec;
  // A folder that cannot be opened gives an empty loop and sets ec, which is why ec is looked at
  // only after the loop.
  for (const auto& rEntry : std::filesystem::directory_iterator(rFrom, ec)) {
    // Subfolders are passed over without a message.
    if (!rEntry.is_regular_file()) continue;
    const std::string aName = rEntry.path().filename().string();
    const std::string aDos = DosFileName(aName);
    if (aDos.empty() || !aCopied.insert(aDos).second) {
      rMessage = "the file \"" + aName + "\" of " + rFrom.string() +
                 " has no DOS name of its own (eight letters and three for the extension)";
      return false;
    }
    std::ifstream aIn(rEntry.path(), std::ios::binary);
    const std::string aBytes((std::istreambuf_iterator<char>(aIn)),
                             std::istreambuf_iterator<char>());
    const String aTarget((rTo + "\\" + aDos).c_str());
    // A file of that name from an earlier registration is replaced; other files in the target
    // folder are left alone.
    FileStream aOut(aTarget, STREAM_WRITE | STREAM_TRUNC);
    // Tested after reading, so a host file that did not open is caught here; an empty one is
    // copied as an empty file.
    if (!aIn || !aOut.IsOpen()) {
      rMessage = "the file \"" + aName + "\" cannot be copied into the machine";
      return false;
    }
    aOut.Write(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
    // Closing comes before the error test, so that errors from the final write are seen. Files
    // copied before a failure stay where they are.
    aOut.Close();
    if (aOut.HasError()) {
      rMessage = "the file \"" + aName + "\" cannot be copied into the machine";
      return false;
    }
  }
  if (ec) {
    rMessage = "the folder " + rFrom.string() + " cannot be read";
    return false;
  }
  return true;
}

// The tables of a registered database, in name order; false when it does not open.
bool ListTables(TbxModule& rModule, const String& rName, std::vector<std::string>& rTables) {
  // The reference obtained here is given back below, once the names have been copied out.
  TbeDatabase* pDatabase = rModule.GetDatabase(rName, false);
  if (!pDatabase) return false;
  std::string aTable;
  for (bool bFirst = true; pDatabase->EnumTables(bFirst, aTable); bFirst = false)
    rTables.push_back(pel::AnsiToUtf8(aTable));
  pDatabase->Release();
  // Sorted by bytes, so upper case letters come before lower case ones.
  std::sort(rTables.begin(), rTables.end());
  return true;
}

// The bookmark file that carries the title.
std::string FindBookmark(const String& rFolder, const String& rTitle) {
  std::vector<DirEntry> aEntries;
  if (!ListDirectory(rFolder, "*.url", aEntries)) return std::string();
  for (const DirEntry& r : aEntries) {
    const String aFile = rFolder + "\\" + r.aName;
    IniConfig aBookmark(aFile);
    aBookmark.SetGroup("InternetShortcut");
    // Compares the title inside the file, not the file's name, and the first match wins. No match
    // gives an empty string, as does a folder that cannot be listed.
    if (aBookmark.ReadKey("Title") == rTitle) return pel::AnsiToUtf8(aFile);
  }
  return std::string();
}

}  // namespace

// rSession must have been started. rFile and rConnection are filled only once the files are
// copied; on a false result rMessage tells why.
bool RegisterDatabaseFolder(DbSession& rSession, const std::filesystem::path& rFrom,
                            const std::string& rName, std::string& rFile,
                            std::string& rConnection, std::string& rMessage) {
  // Comes first because the name becomes part of two paths below; nothing has been created yet
  // when it is refused.
  if (!IsDosName(rName)) {
    rMessage = "the name \"" + rName + "\" is not 1 to 8 letters, digits, '_' or '-'";
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(rFrom, ec)) {
    rMessage = rFrom.string() + " is no folder";
    return false;
  }
  TbxModule& rModule = rSession.GetModule();
  // DOS names are upper case; the title keeps the name as it was given.
  std::string aDosName = rName;
  std::transform(aDosName.begin(), aDosName.end(), aDosName.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  // With the name "sales-1" the data goes to C:\DATA\SALES-1 and the database file is SALES-1.PMB,
  // while the title stays "sales-1". Names that differ only in case therefore share one folder.
  const std::string aData = "C:\\DATA\\" + aDosName;
  ConfigStore* pConfig = FrameworkApplication::Get()->GetConfigManager();
  const std::string aDatabases = pConfig ? pConfig->GetPath(CONFIG_PATH_DATABASES).GetStr() : "";
  const String aBookmarks = rModule.GetBookmarkDir();
  // Stops at the first folder that fails. Without a configuration the database path is empty and
  // the registration ends here.
  if (aDatabases.empty() || !DbSession::MakeFolders(aData) || !DbSession::MakeFolders(aDatabases) ||
      !DbSession::MakeFolders(aBookmarks.GetStr())) {
    rMessage = "the machine's folders for " + rName + " cannot be made";
    return false;
  }
  // The files must be in place before AddDatabase, since the connection points at their folder.
  if (!CopyFolder(rFrom, aData, rMessage)) return false;
  rFile = aDatabases + "\\" + aDosName + ".PMB";
  // For the name SAMPLE this reads "typ=DBF;dsn=C:\DATA\SAMPLE;isdir".
  rConnection = "typ=DBF;dsn=" + aData + ";isdir";
  if (!rModule.AddDatabase(rFile.c_str(), String(rName.c_str()), rConnection.c_str(), false)) {
    // The engine's message is fetched at once, before another call could replace it. The copied
    // files are not removed.
    rMessage = "the database \"" + rName + "\" cannot be registered: " +
               rSession.GetEngineMessage();
    return false;
  }
  return true;
}

int RunDbRegisterJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(nArgs, ppArgs, true, aOptions, aMessage) || aOptions.aWords.size() != 1 ||
      aOptions.aName.empty()) {
    // Picks the most exact reason: the parser's own message, then a missing --name, then a wrong
    // number of folders.
    std::fprintf(stderr, "knhost: %s\n%s",
                 !aMessage.empty()        ? aMessage.c_str()
                 : aOptions.aName.empty() ? "db register needs --name NAME"
                                          : "db register takes one DIR",
                 kUsage);
    return kExitUsage;
  }
  const std::filesystem::path aFrom = aOptions.aWords[0];
  const std::string& rName = aOptions.aName;
  DbSession aSession(aOptions.aRoot);
  if (!aSession.Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::string aFile, aConnection;
  if (!RegisterDatabaseFolder(aSession, aFrom, rName, aFile, aConnection, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  TbxModule& rModule = aSession.GetModule();
  const String aName(rName.c_str());
  const String aBookmarks = rModule.GetBookmarkDir();
  std::vector<std::string> aTables;
  // Opening the database by its title checks that the registration can really be used; if it
  // fails, the job ends with 1 although the entry was added.
  if (!ListTables(rModule, aName, aTables)) {
    std::fprintf(stderr, "knhost: the database \"%s\" does not open: %s\n", rName.c_str(),
                 aSession.GetEngineMessage().c_str());
    return kExitFailed;
  }
  std::string aTableList;
  // The separator goes in only when something already stands in the list: two tables give
  // "CUSTOMER, ORDERS", and no table leaves it empty, printed as "none".
  for (const std::string& r : aTables) aTableList += (aTableList.empty() ? "" : ", ") + r;
  std::printf("registered %s: %s (%s)\n", rName.c_str(), aFile.c_str(), aConnection.c_str());
  std::printf("tables: %s\n", aTableList.empty() ? "none" : aTableList.c_str());
  std::printf("databases: %s\n", pel::AnsiToUtf8(rModule.GetDatabaseNames()).c_str());
  // The bookmark is searched under the title as given, not the upper case name. When none carries
  // it, the line ends after the label and the job still succeeds.
  std::printf("bookmark: %s\n", FindBookmark(aBookmarks, aName).c_str());
  return 0;
}
