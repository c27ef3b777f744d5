// DatabaseConnection: a connection of the database manager to one data source (an engine
// database, held by reference while the connection lives), shared by reference count. It
// quotes names as its data source writes them and opens cursors: of a statement, whose
// parameters ("?") are bound to the texts given in order (a value never becomes part of the
// statement's text), or of a table by name, to read or to append.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/databasecursor.h"

class DatabaseManager;
class TbeCursor;
class TbeDatabase;
class TbeStatus;

// The modes of a table's cursor.
constexpr uint16_t DB_TABLE_READ = 1;
constexpr uint16_t DB_TABLE_APPEND = 4;

class DatabaseConnection : public CountedObject {
 public:
  // Takes the reference to the database.
  DatabaseConnection(DatabaseManager& rNewManager, const String& rSource,
                     TbeDatabase* pNewDatabase);

  const String& GetSource() const { return aSource; }
  String QuoteIdentifier(const String& rName) const;
  // Always a cursor (null only when memory runs out); its state tells whether it opened.
  std::unique_ptr<DatabaseCursor> OpenCursor(const String& rStatement,
                                             const std::vector<String>& rParameters = {});
  // nShare is recorded as passed; nMode DB_TABLE_READ or DB_TABLE_APPEND.
  std::unique_ptr<DatabaseCursor> OpenTable(const String& rTable, uint16_t nShare, uint16_t nMode);

 protected:
  ~DatabaseConnection() override;

 private:
  std::unique_ptr<DatabaseCursor> Wrap(std::unique_ptr<TbeCursor> pCursor,
                                       const TbeStatus& rStatus);

  DatabaseManager& rManager;
  String aSource;
  TbeDatabase* pDatabase;
};
