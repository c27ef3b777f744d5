// The database engine, as the database module, the data views and the macro database access
// reach it: the environment and its registry of databases, a database with its connection,
// cursors with their row buffers and edits, table and query descriptors, index objects, the
// storages of stored definitions and documents, capabilities, limits and the type list.
//
// Every text that passes is in the system's code page 1252. Objects handed out with a
// reference (databases, storages) are given back with Release; cursors, descriptors, index
// objects and streams belong to the caller, who deletes them.
//
// The SQL parser, its parse tree and walker, the renderer of tree nodes and the connection-
// string reader are the engine's too: tbelib.h, the engine's one header, gathers them and this
// one. The status record (tbestatus.h) and the native type codes (tbetypes.h) are shared by all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kutils/stream.h"
#include "tbeparsenode.h"
#include "tbestatus.h"
#include "tbetypes.h"

// ---- Native types ------------------------------------------------------------------------

// One native type the data source offers.
struct TypeInfo {
  std::string aName;  // as the data source writes it in a column definition
  uint16_t nType = 0;
  uint32_t nMaxSize = 0;  // largest length or precision
  uint8_t nMaxScale = 0;
  uint8_t bMoney = 0;
  uint8_t bAutoIncrement = 0;   // the data source fills the value itself
  uint8_t bAutoValue = 0;       // an automatic value can be had for this type
  uint8_t bRequiredOption = 0;  // a column of this type can be made required
};

// ---- Columns ------------------------------------------------------------------------------

constexpr uint8_t TBE_COLUMN_NULLABLE = 0x01;
constexpr uint8_t TBE_COLUMN_UPDATABLE = 0x02;
constexpr uint8_t TBE_COLUMN_AUTOINCREMENT = 0x04;
constexpr uint8_t TBE_COLUMN_DESCENDING = 0x08;  // an index key column

// A column as the engine describes it. Column lists begin with an entry that is no data
// column (the row's bookmark), so that column n is entry n.
struct EngineColumn {
  std::string aName;
  uint32_t nNameHash = 0;
  uint16_t nPosition = 0;  // 1-based place in the table; 0 until set
  uint16_t nType = 0;
  uint32_t nSize = 0;  // length of texts, precision of numbers
  uint8_t nScale = 0;
  uint8_t nFlags = 0;
  std::string aTable;  // the table the column comes from, when the engine knows it
};
using TbeColumnList = std::vector<EngineColumn>;
using TbeColumnListRef = std::shared_ptr<TbeColumnList>;

// The hash kept with a column name: twice the hash plus each character, a to z in upper case,
// taken as a signed 8-bit value, in 32 bits with wrap-around.
uint32_t TbeNameHash(const std::string& rName);
// A column list with only its leading entry.
TbeColumnListRef TbeNewColumnList();

// ---- Values and row buffers --------------------------------------------------------------

constexpr uint8_t TBE_VALUE_EMPTY = 0;  // never set
constexpr uint8_t TBE_VALUE_NULL = 1;
constexpr uint8_t TBE_VALUE_INTEGER = 2;
constexpr uint8_t TBE_VALUE_DOUBLE = 3;
constexpr uint8_t TBE_VALUE_STRING = 4;
constexpr uint8_t TBE_VALUE_BOOLEAN = 5;
constexpr uint8_t TBE_VALUE_BINARY = 129;

namespace tbe {
class RowArena;
}

class TbeValue {
 public:
  TbeValue() = default;
  // A copy owns its text, also when the original shows one in a cursor's row cache.
  TbeValue(const TbeValue& r);
  TbeValue& operator=(const TbeValue& r);
  ~TbeValue() = default;

  uint8_t GetState() const { return nState; }
  bool IsNull() const { return nState == TBE_VALUE_NULL || nState == TBE_VALUE_EMPTY; }
  // Any value as a text (numbers in the C form, booleans as 1 and 0); empty for null.
  std::string GetString() const;
  // A text reads as the number it spells, 0 when it spells none.
  double GetDouble() const;
  int32_t GetInt32() const;
  bool GetBool() const;

  void SetNull();
  void SetInt16(int16_t n) { SetInteger(n); }
  void SetInt32(int32_t n) { SetInteger(n); }
  void SetInteger(int64_t n);
  void SetDouble(double d);
  void SetBool(bool b);
  void SetString(const std::string& rText);
  void SetBinary(const std::string& rBytes);
  int64_t GetInteger() const;

  bool IsChanged() const { return bChanged; }
  void MarkChanged() { bChanged = true; }
  void ResetChanged() { bChanged = false; }
  bool operator==(const TbeValue& r) const;

 private:
  friend class tbe::RowArena;  // decodes cached rows in place
  std::string_view Text() const {
    return pView != nullptr ? std::string_view(pView, nView) : std::string_view(aText);
  }
  uint8_t nState = TBE_VALUE_EMPTY;
  bool bChanged = false;
  int64_t nInteger = 0;
  double fDouble = 0;
  std::string aText;
  // The text of the current row of a cursor, where it lies in the cursor's row cache: a row
  // is read without copying its texts (the cursor copies them before its cache goes).
  const char* pView = nullptr;
  size_t nView = 0;
};

// The values of one row: value 0 is the row's bookmark, value n column n.
class TbeRow {
 public:
  explicit TbeRow(size_t nColumns = 0) : aValues(nColumns + 1) {}
  // Copied (never moved), so that a row taken from a cursor owns what it holds.
  TbeRow(const TbeRow&) = default;
  TbeRow& operator=(const TbeRow&) = default;
  ~TbeRow() = default;
  size_t Count() const { return aValues.size(); }
  TbeValue* GetValue(size_t nColumn) {
    return nColumn < aValues.size() ? &aValues[nColumn] : nullptr;
  }
  const TbeValue* GetValue(size_t nColumn) const {
    return nColumn < aValues.size() ? &aValues[nColumn] : nullptr;
  }
  // Any value changed since the row was read or copied.
  bool IsModified() const;
  void ResetModified();
  // Takes the other row's values (and their changed marks).
  void CopyFrom(const TbeRow& rOther) { aValues = rOther.aValues; }
  bool IsDeleted() const { return bDeleted; }
  void SetDeleted(bool b) { bDeleted = b; }

 private:
  friend class tbe::RowArena;
  std::vector<TbeValue> aValues;
  bool bDeleted = false;
};
using TbeRowRef = std::shared_ptr<TbeRow>;

// ---- Capabilities and limits --------------------------------------------------------------

// The questions a connection answers yes or no, by key.
enum TbeCapability : uint16_t {
  TBE_CAN_CREATE_TABLES = 0,        // new tables can be made
  TBE_CAN_ALTER_TABLES = 1,         // the columns of a table can be changed
  TBE_CAN_INDEX = 3,                // tables have indexes that can be listed, made and dropped
  TBE_CAN_UPDATE = 4,               // a cursor over one table can be edited
  TBE_CAN_INSERT_ROWS = 12,         // a cursor can add rows
  TBE_CAN_MOVE_BACK = 13,           // a cursor moves backwards
  TBE_CAN_UPDATE_ROWS = 14,         // a cursor can change rows
  TBE_CAN_MOVE_LAST = 15,           // a cursor moves to its last row (and so counts its rows)
  TBE_CAN_DELETE_ROWS = 16,         // a cursor can delete rows
  TBE_CAN_MOVE_ABSOLUTE = 17,       // a cursor moves to a row by its number
  TBE_CAN_QUALIFY_NAMES = 22,       // table names carry schemas
  TBE_CAN_AUTO_VALUE_BY_TYPE = 25,  // whether a column gets automatic values depends on its type
  TBE_CAN_JOIN = 32,                // a statement may name several tables
  TBE_CAN_COUNT_ALL = 34,           // a cursor counts all its rows at once
};

// The limits a connection reports by kind; 0 means none.
enum TbeLimit : uint16_t {
  TBE_LIMIT_TEXT_LENGTH = 1,  // longest text column
  TBE_LIMIT_NAME_LENGTH = 2,  // longest column name
  TBE_LIMIT_COLUMNS = 3,      // most columns of a table
  TBE_LIMIT_TABLE_NAME = 5,   // longest table name
};

// ---- Data source kinds ---------------------------------------------------------------------

// The kinds the engine offers, as their codes in connection strings.
constexpr const char* TBE_KINDS = "ODBC;DBF;TXT";

// ---- Cursors -----------------------------------------------------------------------------

// Flags of a new cursor.
constexpr uint16_t TBE_CURSOR_READONLY = 0x0001;
constexpr uint16_t TBE_CURSOR_NATIVE = 0x0010;  // the text goes to the data source unparsed
constexpr uint16_t TBE_CURSOR_PARSED = 0x0018;  // the text is the engine's SQL

// Moves.
constexpr uint16_t TBE_MOVE_NEXT = 0;
constexpr uint16_t TBE_MOVE_PRIOR = 1;
constexpr uint16_t TBE_MOVE_FIRST = 2;
constexpr uint16_t TBE_MOVE_LAST = 3;
constexpr uint16_t TBE_MOVE_RELATIVE = 4;
constexpr uint16_t TBE_MOVE_ABSOLUTE = 5;  // the offset is the 1-based row number

class TbeDatabase;

// The rows of a statement or a table. Rows are read as the cursor moves and kept in its row
// cache, so that a cursor over any data source moves every way. A cursor over one table (a
// table opened by name, or a statement whose rows all come from one table) can be edited
// unless it was made read-only.
class TbeCursor {
 public:
  virtual ~TbeCursor();

  bool IsOpen() const;
  bool IsPrepared() const;
  bool IsUpdatable() const;
  bool IsCountFinal() const;
  // Rows seen so far (all of them once the count is final).
  int32_t GetRecordCount() const;
  const TbeStatus& GetStatus() const;
  // The statement text; for a table opened by name the SELECT the engine made for it.
  const std::string& GetStatement() const;
  // The parameters of the prepared statement, or null when it has none: value 0 is no
  // parameter, value n the n-th "?" or named parameter (texts are bound as texts).
  TbeRowRef GetParameterRow();
  std::vector<std::string> GetParameterNames() const;

  // For a table cursor the text is the table's name.
  bool Prepare(const std::string& rText);
  bool Execute();
  bool Open(const std::string& rText);
  // Rows read ahead together (the row block).
  void SetCacheSize(uint16_t nRows);
  uint16_t GetCacheSize() const;
  // Reads to the end, so that the count is final.
  bool CountAll();
  void Close();

  // The row description (entry 0 is the bookmark), null before the first execution.
  TbeColumnListRef GetColumns() const;
  bool Move(uint16_t nOrientation, int32_t nOffset);
  bool IsBeforeFirst() const;
  bool IsAfterLast() const;
  // The current row's 0-based number, -1 outside.
  int32_t GetPosition() const;
  // The current row buffer: the row at the position, or the row being inserted or updated.
  TbeRowRef GetRow() const;
  // A new empty row buffer of the row description.
  TbeRowRef NewRow() const;

  // Edits: begin, set values in GetRow(), Write; Cancel drops the edit.
  bool BeginInsert();
  bool BeginUpdate();
  bool Write();
  void Cancel();
  bool Delete();
  bool IsEditing() const;

  struct Impl;

 private:
  friend class TbeDatabase;
  explicit TbeCursor(std::unique_ptr<Impl> pImpl);
  std::unique_ptr<Impl> pImpl;
};

// ---- Index objects --------------------------------------------------------------------------

constexpr uint16_t TBE_INDEX_UNIQUE = 0x0001;

class TbeIndex {
 public:
  virtual ~TbeIndex();
  bool IsOpen() const { return bOpen; }
  const TbeStatus& GetStatus() const { return aStatus; }
  const std::string& GetName() const { return aName; }
  void SetName(const std::string& rName) { aName = rName; }
  uint16_t GetFlags() const { return nFlags; }
  void SetFlags(uint16_t nNewFlags) { nFlags = nNewFlags; }
  // Key columns, first entry the leading non-data entry; flag TBE_COLUMN_DESCENDING per column.
  TbeColumnList& GetColumns() { return aColumns; }
  const TbeColumnList& GetColumns() const { return aColumns; }
  void AddColumn(const std::string& rName, bool bDescending);
  // The same key columns in the same order and directions.
  bool HasEqualColumns(const TbeIndex& rOther) const;
  bool Create();
  bool Drop();

 private:
  friend class TbeTableDescriptor;
  TbeIndex(TbeDatabase& rDatabase, std::string aTable);
  TbeDatabase& rDatabase;
  std::string aTable;
  std::string aName;
  uint16_t nFlags = 0;
  TbeColumnList aColumns;
  bool bOpen = false;
  TbeStatus aStatus;
};

// ---- Table and query descriptors ---------------------------------------------------------

class TbeTableDescriptor {
 public:
  ~TbeTableDescriptor();
  bool IsOpen() const { return bOpen; }
  const TbeStatus& GetStatus() const { return aStatus; }
  // The engine's name of the table (the data source's spelling).
  const std::string& GetName() const { return aName; }
  TbeColumnListRef GetColumns() const { return pColumns; }
  void SetColumns(TbeColumnListRef pNewColumns) { pColumns = std::move(pNewColumns); }

  // The definition of a stored table; the qualifier may be empty.
  bool Load(const std::string& rName, const std::string& rQualifier);
  // A new definition of that name with an empty column list, not yet in the data source.
  bool CreateDefinition(const std::string& rName);
  // Creates the table (a new definition) or changes the stored one to the column list.
  bool Apply();
  // Adds columns to the loaded table.
  bool AddColumns(const TbeColumnList& rColumns);
  bool Drop();                               // the loaded table
  bool Drop(const std::string& rName);       // a table by name
  bool Rename(const std::string& rNewName);  // the loaded table

  // Indexes of the loaded table.
  bool EnumIndexes(bool bFirst, std::string& rName);
  TbeIndex* OpenIndex(const std::string& rName);
  TbeIndex* NewIndex();

 private:
  friend class TbeDatabase;
  explicit TbeTableDescriptor(TbeDatabase& rDatabase);
  TbeDatabase& rDatabase;
  bool bOpen = false;
  bool bNew = false;
  std::string aName;
  TbeColumnListRef pColumns;
  TbeColumnListRef pLoadedColumns;
  TbeStatus aStatus;
  std::vector<std::string> aIndexNames;
  size_t nIndexPos = 0;
};

class TbeQueryDescriptor {
 public:
  ~TbeQueryDescriptor();
  bool IsOpen() const { return bOpen; }
  const TbeStatus& GetStatus() const { return aStatus; }
  const std::string& GetName() const { return aName; }
  const std::string& GetSql() const { return aSql; }
  bool IsNative() const { return bNative; }
  // The columns of the stored text as the data source describes them.
  TbeColumnListRef GetColumns();

  bool Load(const std::string& rName);
  bool Create(const std::string& rName, const std::string& rSql, bool bNative);
  bool Store(const std::string& rSql, bool bNative);
  bool Drop();
  bool Drop(const std::string& rName);
  bool Rename(const std::string& rNewName);

 private:
  friend class TbeDatabase;
  explicit TbeQueryDescriptor(TbeDatabase& rDatabase);
  TbeDatabase& rDatabase;
  bool bOpen = false;
  std::string aName;
  std::string aSql;
  bool bNative = false;
  TbeStatus aStatus;
};

// ---- Storages ---------------------------------------------------------------------------------

// Modes of elements, streams and stored documents.
constexpr uint16_t TBE_MODE_READ = 0x0001;
constexpr uint16_t TBE_MODE_WRITE = 0x0002;
constexpr uint16_t TBE_MODE_TRUNCATE = 0x0008;
constexpr uint16_t TBE_MODE_CREATE = 0x0800;
// The modes the module passes: 257 and 261 read, 2051 create, 2059 write (from the start).
constexpr uint16_t TBE_MODE_DOCUMENT_READ = 257;
constexpr uint16_t TBE_MODE_ELEMENT_READ = 261;
constexpr uint16_t TBE_MODE_DOCUMENT_CREATE = 2051;
constexpr uint16_t TBE_MODE_DOCUMENT_WRITE = 2059;

// Kinds of stored definitions and documents.
constexpr uint16_t TBE_KIND_TABLE = 0;
constexpr uint16_t TBE_KIND_QUERY = 1;
constexpr uint16_t TBE_KIND_FORM = 2;
constexpr uint16_t TBE_KIND_REPORT = 3;

// The bytes of one element, read and written as a stream of the utility library; written
// into the database file when flushed (and when deleted).
class TbeStream final : public Stream {
 public:
  ~TbeStream() override;

 protected:
  uint32_t GetData(uint32_t nOffset, void* pData, uint32_t nCount) override;
  uint32_t PutData(uint32_t nOffset, const void* pData, uint32_t nCount) override;
  uint32_t GetSize() override;
  void FlushData() override;

 private:
  friend class TbeStorage;
  TbeStream(TbeDatabase& rDatabase, int64_t nElement, uint16_t nMode, std::string aBytes);
  TbeDatabase& rDatabase;
  int64_t nElement;
  uint16_t nMode;
  std::string aBytes;
  bool bDirty = false;
};

// An element of a storage: named sub-elements and one stream of its own. The storage of a
// kind is its top element.
class TbeStorage {
 public:
  void AddRef() { ++nRefs; }
  void Release();

  TbeStorage* OpenElement(const std::string& rName, uint16_t nMode);  // with a reference
  TbeStream* OpenStream(uint16_t nMode);                              // owned by the caller
  // The stream of a named sub-element (a stored document).
  TbeStream* OpenDocument(const std::string& rName, uint16_t nMode);
  bool HasElement(const std::string& rName) const;
  std::vector<std::string> ListElements() const;
  bool RemoveElement(const std::string& rName);
  bool RenameElement(const std::string& rOld, const std::string& rNew);

 private:
  friend class TbeDatabase;
  TbeStorage(TbeDatabase& rDatabase, int64_t nId, bool bWrite);
  ~TbeStorage();
  TbeDatabase& rDatabase;
  int64_t nId;
  bool bWrite;
  uint32_t nRefs = 1;
};

// ---- Databases -------------------------------------------------------------------------------

class TbeEnvironment;
class TbeConnection;

// One database: its file (one SQLite file holding its settings, stored queries, definitions
// and documents) and the data source its connection string names.
class TbeDatabase {
 public:
  void AddRef() { ++nRefs; }
  void Release();

  const TbeStatus& GetStatus() const;
  // The database file, as the URL of the database names it.
  const std::string& GetName() const;
  // The name it was registered under, for titles.
  const std::string& GetTitle() const;
  // The connection string; a password stays in it only when it is to be saved.
  std::string GetConnectString() const;
  TbeConnection* GetConnection();
  bool IsReadOnly() const;

  // A new cursor: a statement (bStatement) or a table opened by name; flags TBE_CURSOR_*.
  TbeCursor* NewCursor(bool bStatement, uint16_t nMode, uint16_t nFlags);
  TbeTableDescriptor* NewTableDescriptor();
  TbeQueryDescriptor* NewQueryDescriptor();
  // Runs a statement without results (the data source's own SQL, never parsed).
  bool ExecuteNative(const std::string& rSql);
  // A transaction of the data source around changes of its definitions (index drops and
  // creates): what is done between the two calls is kept by an end with bCommit and undone
  // by one without. False (status set) when the data source has no transactions (the changes
  // then take effect one by one) or when the end fails (without bCommit nothing is kept).
  bool BeginTransaction();
  bool EndTransaction(bool bCommit);

  bool HasTable(const std::string& rName);
  bool HasQuery(const std::string& rName);
  bool HasDocument(uint16_t nKind, const std::string& rName);
  // Name enumerations: the first call with bFirst, then without until one answers false.
  bool EnumTables(bool bFirst, std::string& rName);
  bool EnumQueries(bool bFirst, std::string& rName);
  bool EnumDocuments(uint16_t nKind, bool bFirst, std::string& rName);
  // Reads the list of tables again (files may have come or gone).
  void RefreshTables();

  // The storage of documents (TBE_KIND_FORM, TBE_KIND_REPORT) or of stored definitions
  // (TBE_KIND_TABLE, TBE_KIND_QUERY), with a reference, or null; opened for writing it
  // begins a change that closing with commit keeps and closing without drops. Opening again
  // shares the open storage.
  TbeStorage* OpenStorage(uint16_t nKind, bool bWrite);
  bool CloseStorage(uint16_t nKind, bool bCommit);
  bool DeleteDocument(uint16_t nKind, const std::string& rName);
  bool RenameDocument(uint16_t nKind, const std::string& rOld, const std::string& rNew);
  // A status record for an error code about an object of a kind.
  TbeStatus MakeStatus(uint32_t nCode, uint16_t nKind, const std::string& rName) const;

  // Moves the database to another file, or gives it another title.
  bool SetFile(const std::string& rFile);
  bool SetTitle(const std::string& rTitle);

  struct Impl;
  Impl& GetImpl() { return *pImpl; }

 private:
  friend class TbeEnvironment;
  explicit TbeDatabase(std::unique_ptr<Impl> pImpl);
  ~TbeDatabase();
  std::unique_ptr<Impl> pImpl;
  uint32_t nRefs = 1;
};

// What a database's data source can do and how it writes SQL.
class TbeConnection {
 public:
  std::string QuoteIdentifier(const std::string& rName) const;
  bool HasCapability(uint16_t nKey) const;
  int32_t GetLimit(uint16_t nKind) const;
  const std::vector<TypeInfo>& GetTypeList() const;
  // The columns a statement's rows have, without running it; null when it does not prepare.
  TbeColumnListRef DescribeStatement(const std::string& rSql, bool bNative);
  // A parse-tree node, and a value as a literal of a native type code, as SQL text of the
  // engine's own dialect, for statements that the engine parses again: names quoted as
  // written, texts and dates quoted, numbers only when they are numbers. RenderNode answers
  // false, with nothing appended, when no text can say what the tree holds.
  bool RenderNode(const TbeParseNode& rNode, std::string& rOut) const;
  std::string RenderLiteral(const TbeValue& rValue, uint16_t nType) const;
  // The table catalogue: names (for a qualifier, empty for all) and a table's columns.
  bool EnumTables(bool bFirst, const std::string& rQualifier, std::string& rName);
  TbeColumnListRef FindTable(const std::string& rName, const std::string& rQualifier);
  const TbeStatus& GetStatus() const;

 private:
  friend class TbeDatabase;
  explicit TbeConnection(TbeDatabase& rNewDatabase) : rDatabase(rNewDatabase) {}
  TbeDatabase& rDatabase;
  std::vector<std::string> aCatalogue;
  size_t nCataloguePos = 0;
};

// ---- Environment -----------------------------------------------------------------------------

// The module's four callbacks: the engine asks for a text (the argument is the std::string
// the answer goes into), tells that work begins, that the wait cursor is due, and that the
// work ended.
using TbeCallbackFunction = int32_t (*)(void* pObject, void* pArgument);
struct TbeCallback {
  void* pObject = nullptr;
  TbeCallbackFunction pFunction = nullptr;
};
enum TbeCallbackKind : uint16_t {
  TBE_CALLBACK_PROMPT = 0,
  TBE_CALLBACK_BUSY_START = 1,
  TBE_CALLBACK_WAIT = 2,
  TBE_CALLBACK_BUSY_END = 3,
};

// The engine itself: the registry of databases (kept in the profile TBELIB.INI of the
// Windows folder) and the databases open in this task.
class TbeEnvironment {
 public:
  TbeEnvironment();
  ~TbeEnvironment();
  TbeEnvironment(const TbeEnvironment&) = delete;
  TbeEnvironment& operator=(const TbeEnvironment&) = delete;

  TbeStatus& GetStatus() { return aStatus; }
  void SetCallback(uint16_t nKind, TbeCallback aCallback);
  int32_t Call(uint16_t nKind, void* pArgument);

  // The database of a file (a DOS path), opened once and shared, with a reference; null with
  // the status set. A database opened by a connection string alone has no file.
  TbeDatabase* GetDatabase(const std::string& rFile);
  TbeDatabase* OpenDatabase(const std::string& rConnectString);
  // Registration: the file is made when it is missing and keeps the title and connection.
  bool RegisterDatabase(const std::string& rFile, const std::string& rTitle,
                        const std::string& rConnectString);
  bool UnregisterDatabase(const std::string& rFile);
  bool MoveDatabase(const std::string& rOldFile, const std::string& rNewFile);
  bool SetDatabaseTitle(const std::string& rFile, const std::string& rTitle);
  std::string GetDatabaseSettings(const std::string& rFile);
  bool SetDatabaseSettings(const std::string& rFile, const std::string& rConnectString);
  // Registered titles and files, in registration order.
  std::vector<std::pair<std::string, std::string>> GetRegistered();

  // The data source kinds, ";"-separated, and what the browse button of a kind offers: "*"
  // (choose a file or folder), a ";"-separated list of names ("name (description)"), or empty;
  // status 13 when the kind cannot be asked.
  std::string GetKinds() const { return TBE_KINDS; }
  std::string Browse(const std::string& rKind);

  struct Impl;

 private:
  friend class TbeDatabase;
  TbeStatus aStatus;
  TbeCallback aCallbacks[4];
  std::unique_ptr<Impl> pImpl;
};

// ---- Database documents seen from outside -----------------------------------------------------

// The kind of a database document's data source (the "typ" of its connection string) and its
// title, read from the file (a DOS path) alone: opened read-only, without its data source, the
// registry or its saved password. False, with both empty, when the file is no database
// document.
[[nodiscard]] bool TbeReadDocumentInfo(const std::string& rFile, std::string& rKind,
                                       std::string& rTitle);
