// What the engine's fuzz targets of file tables share: one machine per process with the folder
// C:\FUZZ, into which each input's files are written anew, and one SQLite connection of the
// engine that reads them as a virtual table, every row and every column.
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "sqlite/sqliteconnection.h"
#include "win16/machine.h"

namespace tbefuzz {

class FileTables {
 public:
  static FileTables& Get() {
    static FileTables aTables;
    return aTables;
  }

  // Writes a file of C:\FUZZ (a name in lower case), or removes it for no bytes.
  void Write(const char* pName, std::string_view bytes) {
    const std::filesystem::path aPath = maFolder / pName;
    std::error_code aError;
    std::filesystem::remove(aPath, aError);
    if (bytes.empty()) return;
    std::ofstream(aPath, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Reads the table of a module ("tbe_dbf('C:\FUZZ\T.DBF', ...)") as the engine would: the
  // table made, every row and value read, the table dropped. A statement that fails is a
  // refusal, which is fine; a crash or a sanitizer's report is not.
  void Read(const std::string& rUsing) {
    std::string aError;
    {
      tbe::SqliteConnection::EngineWork aWork(maConnection);
      if (!maConnection.Exec("CREATE VIRTUAL TABLE t USING " + rUsing, aError)) return;
    }
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(maConnection.Handle(), "SELECT rowid, * FROM t", -1, &pStmt, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(pStmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(pStmt); ++i)
          if (sqlite3_column_type(pStmt, i) == SQLITE_TEXT &&
              sqlite3_column_text(pStmt, i) == nullptr)
            std::abort();
    }
    sqlite3_finalize(pStmt);
    tbe::SqliteConnection::EngineWork aWork(maConnection);
    if (!maConnection.Exec("DROP TABLE t", aError)) std::abort();
  }

  const std::filesystem::path& Folder() const { return maFolder; }

 private:
  FileTables() : mpMachine(std::make_unique<win16::Machine>()) {
    maFolder = mpMachine->Root() / "c" / "fuzz";
    std::filesystem::create_directories(maFolder);
    std::string aError;
    if (!maConnection.Open("", true, false, aError)) std::abort();
  }

  std::unique_ptr<win16::Machine> mpMachine;
  std::filesystem::path maFolder;
  tbe::SqliteConnection maConnection;
};

}  // namespace tbefuzz
