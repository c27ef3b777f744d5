// One SQLite connection of the engine, opened under its safety rules: files through the VFS of
// the machine's root, defensive mode on, no extensions, no double-quoted texts, and an
// authorizer that refuses ATTACH, DETACH, PRAGMA writes and virtual tables other than the
// engine's own, made by the engine.
#pragma once

#include <string>

#include "sqlite/scalarfunctions.h"

struct sqlite3;

namespace tbe {

class SqliteConnection {
 public:
  SqliteConnection() = default;
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // A database file given as a DOS path, or with an empty path a database in memory. The
  // dBase and text modules are registered. False with SQLite's message (UTF-8).
  [[nodiscard]] bool Open(const std::string& dosPath, bool create, bool readOnly,
                          std::string& error);
  void Close();
  sqlite3* Handle() const { return pDb; }
  // What the data source's DATABASE() and USER() answer (UTF-8).
  void SetIdentity(const std::string& rDatabase, const std::string& rUser) {
    aScalars.aDatabase = rDatabase;
    aScalars.aUser = rUser;
  }
  bool IsOpen() const { return pDb != nullptr; }

  // While an EngineWork lives, the engine's own statements may make and drop the virtual
  // tables of its modules.
  class EngineWork {
   public:
    explicit EngineWork(SqliteConnection& rNewConnection) : rConnection(rNewConnection) {
      ++rConnection.nEngineDepth;
    }
    ~EngineWork() { --rConnection.nEngineDepth; }
    EngineWork(const EngineWork&) = delete;
    EngineWork& operator=(const EngineWork&) = delete;

   private:
    SqliteConnection& rConnection;
  };

  // Runs statements without results; false with SQLite's message.
  [[nodiscard]] bool Exec(const std::string& sql, std::string& error);
  [[nodiscard]] bool ExecEngine(const std::string& sql, std::string& error);
  std::string LastError() const;

 private:
  static int Authorize(void* pData, int action, const char* p1, const char* p2, const char* p3,
                       const char* p4);

  sqlite3* pDb = nullptr;
  int nEngineDepth = 0;
  ScalarState aScalars;
};

// An SQL string literal (single quotes doubled) and a quoted identifier (double quotes doubled).
std::string SqlLiteral(const std::string& text);
std::string SqlIdentifier(const std::string& name);

}  // namespace tbe
