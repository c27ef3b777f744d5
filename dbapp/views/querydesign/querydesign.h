// QueryDesign: what turning a query design into SQL and reading a statement back need of it:
// the engine connection of its document (quoting, catalogue, the text of parse trees), its
// tables and joins, its grid columns, its message boxes, and the ways to add a table and a
// field. The design window implements it over its windows; a design without windows over
// plain lists (HeadlessQueryDesign).
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "views/querydesign/querytablemodel.h"

class QueryAreaModel;
class QueryGridModel;
class TbeConnection;
class TbxTabDragInfo;

// The design's messages (module resources).
constexpr uint16_t QDESIGN_MSG_NO_SELECT = 15600;        // not a SELECT, or native SQL
constexpr uint16_t QDESIGN_MSG_JOIN_IN_ROWS = 15601;     // joins inside alternative rows
constexpr uint16_t QDESIGN_MSG_TOO_MANY_ROWS = 15602;    // a seventh criteria row
constexpr uint16_t QDESIGN_MSG_JOIN_NOT_FOUND = 15603;   // a join's column is unknown
constexpr uint16_t QDESIGN_MSG_FIELD_NOT_FOUND = 15604;  // a column is unknown or ambiguous
constexpr uint16_t QDESIGN_MSG_UNSUPPORTED = 15605;      // a part the design cannot show
constexpr uint16_t QDESIGN_MSG_NO_FIELD = 15606;         // no field is selected
constexpr uint16_t QDESIGN_MSG_STAR_CRITERION = 15613;   // a criterion on "*"
constexpr uint16_t QDESIGN_MSG_UNKNOWN_TABLE = 15604;    // information box: "#" the table

enum class QueryMessageKind : uint8_t { Error, Warning, Info };

class QueryDesign {
 public:
  virtual ~QueryDesign() = default;

  // Null when the document has no data source.
  virtual TbeConnection* GetConnection() const = 0;
  virtual QueryAreaModel& GetArea() = 0;
  virtual QueryGridModel& GetGrid() = 0;
  // A message box of the module's resources, its first "#" replaced by the argument.
  virtual void ShowMessage(uint16_t nId, QueryMessageKind eKind,
                           const String& rArgument = String()) = 0;
  // A table window for the table (an empty alias: the design chooses one).
  virtual void AddTable(const String& rQualifier, const String& rTableName,
                        const String& rAlias) = 0;
  // Called by every change of the design; silent while it is being loaded.
  virtual void NotifyModified() = 0;
  // The fields of a new table window: the connection's catalogue.
  virtual QueryTableModel::FieldSource LoadFields(QueryTableModel& rTable);
  // The document's database file, as its URLs name it; empty when there is none.
  virtual String GetDatabaseFile() const { return String(); }
  // After a table window went: its grid columns go too.
  virtual void RemoveTableFields(const String& rAlias);

  // The framework asks the state of the slot again (a table may be added, the query run).
  static void InvalidateSlot(uint16_t nSlot);

  // The field into the first free grid column.
  void InsertField(bool bActivate, bool bVisible, const TbxTabDragInfo& rInfo);
};
