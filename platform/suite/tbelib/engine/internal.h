// The engine's inner parts: the data source behind a database, the row cache of a cursor and
// the state behind the interface objects.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/textcodec.h"
#include "sqlite/sqliteconnection.h"
#include "tbeengine.h"

namespace tbe {

// The pairs of a connection string: "key=value;" or a key alone (a flag that is true).
class ConnectSettings {
 public:
  explicit ConnectSettings(const std::string& rText);
  std::string Get(const std::string& rKey) const;  // empty when absent
  bool Has(const std::string& rKey) const;
  bool Flag(const std::string& rKey, bool bDefault) const;
  std::string Compose(bool bWithPassword) const;
  void Set(const std::string& rKey, const std::string& rValue);
  void Remove(const std::string& rKey);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> aPairs_;
};

// One column of a result as the data source gives it. Names are UTF-8.
struct SourceColumn {
  EngineColumn aColumn;     // name and table in 1252
  std::string aBaseColumn;  // UTF-8 name in the base table, empty for expressions
  std::string aBaseTable;   // UTF-8
};

// Rows kept as they were read: one byte string for all of them, so that a million rows cost
// one growing buffer and an offset each. Texts stay UTF-8 until a row is decoded.
class RowArena {
 public:
  void BeginRow();
  void Null() { Put("\0", 1); }
  void Integer(int64_t n);
  void Real(double d);
  void Text(const char* p, size_t n) { Bytes('\3', p, n); }
  void Blob(const char* p, size_t n) { Bytes('\4', p, n); }
  // Drops the row being built (a read that failed half-way).
  void AbandonRow();
  size_t Count() const { return aStarts_.size(); }
  void Decode(size_t nRow, TbeRow& rRow) const;
  // The values of a row written in place of row n (the old bytes stay unused).
  void Replace(size_t nRow, const TbeRow& rRow);
  void Append(const TbeRow& rRow);
  void Erase(size_t nRow) { aStarts_.erase(aStarts_.begin() + static_cast<ptrdiff_t>(nRow)); }
  void Clear();

 private:
  // Rows live in blocks that never move, so that growing never copies what was read; a row
  // lies whole in one block.
  static constexpr size_t kBlock = size_t{1} << 20;
  struct Block {
    std::unique_ptr<char[]> pBytes;
    size_t nSize = 0;
    size_t nUsed = 0;
  };
  void Put(const char* p, size_t n);
  void Bytes(char tag, const char* p, size_t n);
  void Encode(const TbeRow& rRow);
  const char* RowBytes(size_t nRow) const {
    uint64_t s = aStarts_[nRow];
    return aBlocks_[static_cast<size_t>(s >> 40)].pBytes.get() + (s & ((uint64_t{1} << 40) - 1));
  }
  std::vector<Block> aBlocks_;
  std::vector<uint64_t> aStarts_;  // block << 40 | offset
  size_t nRowStart_ = 0;           // where the row being built began in the last block
};

// A statement's rows being read from the data source.
class SourceResult {
 public:
  virtual ~SourceResult() = default;
  // The data columns (without the bookmark); bHasBookmark when the first value read is one.
  virtual const std::vector<SourceColumn>& Columns() const = 0;
  // Appends one row to the arena (bookmark first, or the row number); 1 a row, 0 the end,
  // -1 an error.
  virtual int Next(RowArena& rArena, int64_t nRowNumber, std::string& rError) = 0;
};

// How rows of one table are found again for an update or a delete.
struct RowKey {
  bool bRowid = false;           // the bookmark is the row id
  std::vector<size_t> aColumns;  // else the values of these result columns (1-based)
};

struct IndexDef {
  std::string aName;  // UTF-8
  bool bUnique = false;
  std::vector<std::pair<std::string, bool>> aColumns;  // UTF-8 names, descending
};

// The data behind a database: SQLite over dBase or text files, or an ODBC connection.
class DataSource {
 public:
  virtual ~DataSource() = default;
  // Runs a statement for its rows. With bWantKey the source adds what it needs to find each
  // row again and says how (rKey), when the rows all come from one table (rTable, UTF-8).
  virtual std::unique_ptr<SourceResult> Run(const std::string& rSql,
                                            const std::vector<TbeValue>& rParams, bool bWantKey,
                                            RowKey& rKey, std::string& rTable,
                                            std::string& rError) = 0;
  virtual bool Describe(const std::string& rSql, std::vector<SourceColumn>& rColumns,
                        std::vector<std::string>& rParameters, std::string& rError) = 0;
  virtual bool Exec(const std::string& rSql, const std::vector<TbeValue>& rParams,
                    std::string& rError, int64_t* pNewRowid) = 0;

  virtual std::vector<std::string> Tables() = 0;  // UTF-8
  // The real spelling of a table (letter case ignored) and its columns; false when missing.
  virtual bool TableColumns(const std::string& rName, std::string& rRealName,
                            std::vector<SourceColumn>& rColumns) = 0;
  virtual bool CreateTable(const std::string& rName, const TbeColumnList& rColumns,
                           std::string& rError) = 0;
  virtual bool AlterTable(const std::string& rName, const TbeColumnList& rColumns,
                          std::string& rError) = 0;
  virtual bool DropTable(const std::string& rName, std::string& rError) = 0;
  virtual bool RenameTable(const std::string& rOld, const std::string& rNew,
                           std::string& rError) = 0;
  virtual bool Indexes(const std::string& rTable, std::vector<IndexDef>& rOut) = 0;
  virtual bool CreateIndex(const std::string& rTable, const IndexDef& rIndex,
                           std::string& rError) = 0;
  virtual bool DropIndex(const std::string& rTable, const std::string& rName,
                         std::string& rError) = 0;
  virtual void Refresh() {}

  virtual std::string Quote(const std::string& rName) const = 0;  // UTF-8 in and out
  virtual bool Capability(uint16_t nKey) const = 0;
  virtual int32_t Limit(uint16_t nKind) const = 0;
  virtual const std::vector<TypeInfo>& Types() const = 0;
  virtual bool DateEscapes() const { return false; }
};

enum class SourceKind { Dbase, Text, Odbc };
// The answer of a kind of data source to a capability key (the one table of them).
bool CapabilityOf(uint16_t nKey, SourceKind eKind);

std::unique_ptr<DataSource> MakeFileSource(const ConnectSettings& rSettings, bool bText,
                                           std::string& rError);
std::unique_ptr<DataSource> MakeOdbcSource(const ConnectSettings& rSettings, std::string& rError);

// The native type of a declared SQL type (SQLite's declared types, ODBC's SQL types).
void TypeOfDeclaration(const std::string& rDeclared, EngineColumn& rColumn);
uint16_t TypeOfOdbc(int16_t nSqlType);

}  // namespace tbe

struct TbeDatabase::Impl {
  TbeEnvironment* pEnvironment = nullptr;
  std::string aFile;  // DOS path, 1252; empty for a database of a connection string alone
  std::string aTitle;
  std::string aConnect;          // as stored (with the password only when it is saved)
  std::string aSessionPassword;  // the password of this session, never stored unless saved
  bool bReadOnly = false;
  TbeEngineStatus aStatus;
  tbe::SqliteConnection aStore;  // the database file
  std::unique_ptr<tbe::DataSource> pSource;
  std::unique_ptr<TbeConnection> pConnection;
  std::vector<std::string> aTableNames;  // 1252, for the enumerations
  size_t nTablePos = 0;
  std::vector<std::string> aQueryNames;
  size_t nQueryPos = 0;
  std::vector<std::string> aDocNames[4];
  size_t nDocPos[4] = {0, 0, 0, 0};
  struct OpenStorage {
    TbeStorage* pStorage = nullptr;
    bool bWrite = false;
  };
  OpenStorage aStorages[4];

  bool Fail(uint32_t nCode, const std::string& rMessage) {
    aStatus.SetError(nCode, rMessage);
    return false;
  }
  // SQLite's message of the database file (UTF-8) as a status.
  bool StoreFailed() { return Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(aStore.LastError())); }
};
