// DataSource: an open data source (the engine's database, handed out by the database module)
// as the macro database access uses it: cursors over tables and statements, column sets,
// the limits and capabilities it reports, and its tables, queries, indexes, forms and reports.
// The database module stands behind it (TbxDataSource); tests put a fake of their own there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "columndescription.h"
#include "kutils/string.h"

class DataColumnSet;
class DataCursor;

// The kinds of objects (DbObjectKind): table, query, form, report.
constexpr uint16_t DB_KIND_TABLE = 0;
constexpr uint16_t DB_KIND_QUERY = 1;
constexpr uint16_t DB_KIND_FORM = 2;
constexpr uint16_t DB_KIND_REPORT = 3;

class DataSource {
 public:
  DataSource() = default;
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;
  virtual ~DataSource();

  // The name the database reports for itself (its URL name).
  virtual String GetName() const = 0;
  // Whether its cursors move to a record by number.
  virtual bool CanMoveAbsolute() = 0;
  // A cursor over the table (null when it does not open); bUser: the user family asks.
  virtual std::unique_ptr<DataCursor> OpenTable(const String& rName, bool bUser) = 0;
  // A cursor over the select statement, which the module checks as for any statement.
  virtual std::unique_ptr<DataCursor> OpenStatement(const String& rSql, bool bUser) = 0;
  virtual bool IsQuery(const String& rName) = 0;
  // The columns of the table or query (nKind DB_KIND_TABLE or DB_KIND_QUERY; the name of a
  // query may be a statement form); null when there is no such object.
  virtual std::shared_ptr<DataColumnSet> GetColumnSet(uint16_t nKind, const String& rName,
                                                      bool bUser) = 0;
  // Whether an object of the kind (0 to 3) exists and can be used.
  virtual bool HasObject(uint16_t nKind, const String& rName) = 0;
  // Runs a statement that gives no rows.
  [[nodiscard]] virtual bool Execute(const String& rSql) = 0;
  // The limit of a kind (TBE_LIMIT_*).
  virtual int32_t GetLimit(uint16_t nKind) = 0;
  virtual String Quote(const String& rName) = 0;

  // The names of the tables, queries, forms or reports, as the engine enumerates them.
  virtual std::vector<String> GetNames(uint16_t nKind) = 0;
  virtual std::vector<String> GetIndexNames(const String& rTable) = 0;
  // Each creation gives the new object's name (the engine's spelling) in rCreated.
  [[nodiscard]] virtual bool CreateTable(const String& rName,
                                         const std::vector<ColumnDescription>& rColumns,
                                         String& rCreated) = 0;
  [[nodiscard]] virtual bool CreateQuery(const String& rName, const String& rSql, bool bNative,
                                         String& rCreated) = 0;
  // A form or report (nKind 2 or 3) that takes the document at the location.
  [[nodiscard]] virtual bool CreateDocument(uint16_t nKind, const String& rName,
                                            const String& rUrl, String& rCreated) = 0;
  // Removes the object of the kind; false when there is none or the engine refuses.
  [[nodiscard]] virtual bool Remove(uint16_t nKind, const String& rName) = 0;
  [[nodiscard]] virtual bool CreateIndex(const String& rTable, const String& rIndex,
                                         const std::vector<IndexColumnEntry>& rColumns,
                                         bool bUnique) = 0;
  [[nodiscard]] virtual bool DropIndex(const String& rTable, const String& rIndex) = 0;
  // The stored query's statement and native flag; false when there is no such query.
  virtual bool GetQuery(const String& rName, String& rSql, bool& rNative) = 0;
  // Whether edits of the table or query (nKind 0 or 1) have a table to go to.
  virtual bool HasUpdateTarget(uint16_t nKind, const String& rName) = 0;
  // Opens the object's document window (nKind 0 to 3).
  virtual void Show(uint16_t nKind, const String& rName, bool bReadOnly) = 0;
  // The module's statement window: a statement text, or (without one) the table or query.
  virtual void ShowStatement(const String& rName, const String& rSql) = 0;
};

// DataEngine: the database module as the context reaches it.
class DataEngine {
 public:
  DataEngine() = default;
  DataEngine(const DataEngine&) = delete;
  DataEngine& operator=(const DataEngine&) = delete;
  virtual ~DataEngine();

  // The data source of that name (or database file); null when it does not open. bShowErrors:
  // the module shows why.
  virtual std::shared_ptr<DataSource> GetDatabase(const String& rName, bool bShowErrors) = 0;
  // The registered data source names, ";" between them.
  virtual String GetDatabaseNames() = 0;
  [[nodiscard]] virtual bool AddDatabase(const String& rName, const String& rSettings) = 0;
  [[nodiscard]] virtual bool RemoveDatabase(const String& rName) = 0;
};
