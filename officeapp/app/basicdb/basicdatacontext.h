// BasicDataContext: the state behind the database slots that macros call on the interface
// "OfficeApplication", and behind the address look-ups of the compose window and of the
// suite's other modules. It owns the connections of both families (user 0, macro 1), each
// family with its current key, and reaches the database module only as the application
// hands it out. After a table, query, form or report was created or removed through it, it
// broadcasts a DbObjectCreatedHint or DbObjectRemovedHint to its listeners.
//
// Families: every slot works on the macro family; the address controls and the exported
// operations work on the user family.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/tlvdatacontext.h"
#include "kotlib/broadcaster.h"
#include "kutils/string.h"
#include "tbeengine.h"

class DataColumnSet;
class DataConnection;
class DataEngine;
class DataSource;
class ItemSet;
class TlvApplication;

constexpr uint8_t FAMILY_USER = 0;
constexpr uint8_t FAMILY_MACRO = 1;

// Bits of nCtxFlags.
constexpr uint8_t CONTEXT_ITERATED_FAMILY = 0x01;
constexpr uint8_t CONTEXT_MACRO_OPEN = 0x02;  // a macro table or query connection is open

// The no-number marker: a caller sets it before FormatColumnValue; unchanged afterwards, the
// value was not read as a number.
extern const double DATA_NO_NUMBER;

class BasicDataContext : public TlvDataContext, public Broadcaster {
 public:
  // pEngine: the database module to use in place of the application's (tests); null: the one
  // the application hands out, asked for on first need.
  explicit BasicDataContext(TlvApplication& rApp, std::unique_ptr<DataEngine> pEngine = nullptr);
  ~BasicDataContext() override;

  // The context of the application, or null.
  static BasicDataContext* Get(TlvApplication& rApp);
  TlvApplication& GetApplication() const { return rApplication; }
  // The database module; null when there is none.
  DataEngine* GetEngine();

  // ---- Connections ----
  // The connection of the key (the family's current key when empty), made on first use.
  DataConnection& GetConnection(uint8_t nFamily, const String& rKey = String());
  const String& DefaultSourceKey();
  [[nodiscard]] bool OpenSource(uint8_t nFamily, const String& rKey, bool bOpenFlag);
  [[nodiscard]] bool SwitchConnection(uint8_t nFamily, const String& rKey);
  [[nodiscard]] bool EnsureSourceOpen(uint8_t nFamily, bool bOpenFlag);
  DataColumnSet* GetColumnSet(uint8_t nFamily);
  void SetStatement(uint8_t nFamily, const String& rStatement);
  [[nodiscard]] bool OpenCursor(uint8_t nFamily, const String& rStatement);
  [[nodiscard]] bool CheckCursor(uint8_t nFamily);
  void CloseSource(uint8_t nFamily);
  void CloseFamilyCursors(uint8_t nFamily);
  [[nodiscard]] bool Requery(uint8_t nFamily);
  // The text of a column (1-based) of a row; pNumber (when given) takes a number's value.
  String ReadColumnText(uint16_t nColumn, const DataColumnSet& rColumns, const TbeRow& rRow,
                        double* pNumber);
  // Exported for the suite's other modules.
  DataConnection* FirstConnection(uint8_t nFamily);
  DataConnection* NextConnection();
  void SetRecordSelection(const String& rKey, int32_t nFrom, int32_t nTo);
  void GetSelectionRange(const String& rKey, int32_t& rFirst, int32_t& rLast);
  void MarkForReopen(uint8_t nFamily, bool bMark);
  [[nodiscard]] bool ExecuteStatement(uint8_t nFamily, const String& rStatement);

  // ---- The database slots ----
  bool Execute(Request& rRequest) override;

  // ---- Records ----
  [[nodiscard]] bool FirstRecord(uint8_t nFamily);
  [[nodiscard]] bool NextRecord(uint8_t nFamily);
  [[nodiscard]] bool PreviousRecord(uint8_t nFamily);
  [[nodiscard]] bool LastRecord(uint8_t nFamily);
  // nIndex 0-based (the record number − 1, or the place in the selection).
  [[nodiscard]] bool GoToRecord(uint8_t nFamily, uint32_t nIndex);
  void MoveTo(uint8_t nFamily, uint32_t nTarget);
  bool RewindIfOutside(uint8_t nFamily);
  bool IsFirstRecord(uint8_t nFamily);
  bool IsLastRecord(uint8_t nFamily);
  uint32_t RecordCount(uint8_t nFamily);
  uint32_t CurrentIndex(uint8_t nFamily);
  uint32_t PhysicalRecordId(uint8_t nFamily);
  TbeRowRef CurrentRow(uint8_t nFamily);
  TbeRowRef RowAt(uint8_t nFamily, uint32_t nIndex);
  bool Refresh(uint8_t nFamily);
  TbeRowRef NextRow(uint8_t nFamily);
  uint32_t SelectionIndexOf(uint8_t nFamily, uint32_t nIndex);

  // ---- Columns and record editing ----
  uint16_t ColumnCount(uint8_t nFamily);
  String ColumnName(uint8_t nFamily, uint16_t nColumn);
  uint16_t ColumnIndex(uint8_t nFamily, const String& rName);
  String ColumnValue(uint8_t nFamily, uint16_t nColumn);
  String ColumnValueByName(uint8_t nFamily, const String& rName, uint32_t nIndex, bool& rFound);
  String ColumnTypeText(uint8_t nFamily, uint16_t nColumn, bool bSubType);
  String FormatColumnValue(uint8_t nFamily, const String& rValue, uint16_t nColumn, bool bFormat,
                           double* pNumber);
  [[nodiscard]] bool AppendRecord(uint8_t nFamily, const String& rValues);
  [[nodiscard]] bool UpdateColumn(uint8_t nFamily, const String& rColumnName, const String& rValue);
  [[nodiscard]] bool AppendWholeRecord(uint8_t nFamily, const std::vector<String>* pNames,
                                       const std::vector<String>* pValues);
  [[nodiscard]] bool UpdateWholeRecord(uint8_t nFamily, const std::vector<String>* pNames,
                                       const std::vector<String>* pValues);
  [[nodiscard]] bool DeleteRecord(uint8_t nFamily);

  // ---- Data sources and their objects (the macro family's current data source) ----
  [[nodiscard]] bool RegisterSource(const String& rName, const String& rParameters);
  [[nodiscard]] bool UnregisterSource(const String& rName);
  void CloseSourceConnections(const String& rName);
  int32_t SourceLimit(const String& rKey, uint16_t nType);
  uint16_t TableCount(const String& rSourceName);
  String TableName(const String& rSourceName, uint16_t nNumber);
  void TableColumns(const String& rTableName, std::vector<String>& rList);
  void QueryColumns(const String& rQueryName, std::vector<String>& rList);
  void QueryNames(std::vector<String>& rList);
  void FormNames(std::vector<String>& rList);
  void ReportNames(std::vector<String>& rList);
  void IndexNames(const String& rTableName, std::vector<String>& rList);
  [[nodiscard]] bool CreateTable(const String& rName, const std::vector<String>& rDefinitions);
  [[nodiscard]] bool DeleteTable(const String& rName);
  [[nodiscard]] bool CreateIndex(const String& rTableName, const String& rIndexName,
                                 const std::vector<String>& rColumns);
  [[nodiscard]] bool DeleteIndex(const String& rIndexName);
  [[nodiscard]] bool CreateQuery(const String& rName, const String& rStatement, bool bNative);
  [[nodiscard]] bool DeleteQuery(const String& rName);
  String QueryStatement(const String& rName);
  bool IsQueryNative(const String& rName);
  bool IsQueryReadOnly(const String& rName);
  bool IsTableReadOnly(const String& rName);
  [[nodiscard]] bool CreateForm(const String& rName, const String& rUrl);
  [[nodiscard]] bool DeleteForm(const String& rName);
  [[nodiscard]] bool CreateReport(const String& rName, const String& rUrl);
  [[nodiscard]] bool DeleteReport(const String& rName);
  bool OpenObjectWindow(uint16_t nKind, const String& rName, bool bReadOnly);
  void ShowStatement(const String& rName);
  void CloseObjectConnection(const String& rName);
  String QuoteIdentifier(const String& rName);

  // ---- State, for the slots and tests ----
  const String& GetMacroKey() const { return aMacroKey; }
  const String& GetUserKey() const { return aUserKey; }
  uint8_t GetFlags() const { return nCtxFlags; }
  uint16_t GetConnectionCount() const { return static_cast<uint16_t>(aConnections.size()); }

 private:
  // The rows of the slot table work on the keys and flags.
  friend struct BasicDataSlots;

  // The macro family's current data source (the data source part of aMacroKey) opened, or
  // null when it is empty or does not open.
  std::shared_ptr<DataSource> OpenCurrentSource();
  // The source of a connection opened the way EnsureSourceOpen opens it.
  std::shared_ptr<DataSource> OpenSourceOf(const String& rName, bool bOpenFlag);
  void TakeSource(DataConnection& rConnection, std::shared_ptr<DataSource> pSource);
  // Opens the connection's cursor as its mode says (OpenCursor's fourth step).
  void OpenEngineCursor(DataConnection& rConnection, uint8_t nFamily);
  bool RemoveObject(uint16_t nKind, const String& rName);
  void BroadcastContent(bool bCreated, uint16_t nKind, const String& rName, DataSource& rSource);
  // Writes a value into a field of an edited row as the record editors do.
  void PutValue(uint8_t nFamily, TbeValue& rField, const String& rValue, uint16_t nColumn,
                bool bEmptyAsNull);
  bool EditWholeRecord(uint8_t nFamily, const std::vector<String>* pNames,
                       const std::vector<String>* pValues, bool bAppend);
  void ListColumns(uint16_t nKind, const String& rName, std::vector<String>& rList);

  TlvApplication& rApplication;
  String aEmptyText;
  std::unique_ptr<DataEngine> pEngine;
  std::vector<std::unique_ptr<DataConnection>> aConnections;
  String aUserKey;
  String aMacroKey;
  String aDefaultKey;
  uint16_t nIterPos = 0;
  uint8_t nCtxFlags = 0;
};
