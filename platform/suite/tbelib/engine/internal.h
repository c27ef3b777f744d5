// The engine's inner parts: the data source behind a database, the row cache of a cursor and
// the state behind the interface objects.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/textcodec.h"
#include "sqlite/sqliteconnection.h"
#include "tbeconnectstring.h"
#include "tbeengine.h"
#include "tbesqlrenderer.h"

namespace tbe {

// The pairs of a connection string, read once by the engine's connection-string reader and
// kept as the engine's own texts, so that no later question can lose a key or a value to a
// failed allocation. Keys are compared without regard to letter case.
class ConnectSettings {
 public:
  explicit ConnectSettings(const std::string& rText);
  // False when the reader could not have the memory for the whole text: nothing else is then
  // to be asked.
  bool IsComplete() const { return bComplete; }
  std::string Get(const std::string& rKey) const;  // empty when absent
  bool Has(const std::string& rKey) const;
  bool Flag(const std::string& rKey, bool bDefault) const;
  // The pairs, as written, whose keys are not among the ";"-separated keys.
  std::string Without(const std::string& rKeys) const;

 private:
  struct Item {
    std::string aKey;  // in upper case
    std::string aValue;
    std::string aRaw;
    bool bFlag;
  };
  const Item* Find(const std::string& rKey) const;

  std::vector<Item> aItems;
  bool bComplete = false;
};

inline constexpr const char* kNoMemory = "there is not enough memory";

// The status record of an error with a message of the engine (code page 1252); false.
bool Fail(TbeStatus& rStatus, uint32_t nCode, std::string_view message);
// The object made, or null with the error of memory that could not be had in the status.
template <class T>
T* Made(T* pObject, TbeStatus& rStatus) {
  if (pObject == nullptr) Fail(rStatus, TBE_ERROR_NO_MEMORY, kNoMemory);
  return pObject;
}
// A text of the engine as a string of the utility library (cut to what one holds) and back.
String ToString(std::string_view text);
inline std::string FromString(const String& rText) {
  return std::string(rText.GetStr(), rText.Len());
}

// One column of a result as the data source gives it. Names are UTF-8.
struct SourceColumn {
  EngineColumn aColumn;     // name and table in 1252
  std::string aBaseColumn;  // UTF-8 name in the base table, empty for expressions
  std::string aBaseTable;   // UTF-8
};

// Copies a text of at most 16 bytes that is all ASCII with a few wide moves; false, with
// nothing said of what was written, for any other.
inline bool CopyShortAscii(const char* p, size_t n, char* pOut) {
  constexpr uint64_t kHigh = 0x8080808080808080u;
  if (n >= 8 && n <= 16) {
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 8, 8);
    if (((a | b) & kHigh) != 0) return false;
    std::memcpy(pOut, &a, 8);
    std::memcpy(pOut + n - 8, &b, 8);
    return true;
  }
  if (n >= 4 && n < 8) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    if (((a | b) & static_cast<uint32_t>(kHigh)) != 0) return false;
    std::memcpy(pOut, &a, 4);
    std::memcpy(pOut + n - 4, &b, 4);
    return true;
  }
  if (n >= 4) return false;
  for (size_t i = 0; i < n; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0x80) != 0) return false;
    pOut[i] = p[i];
  }
  return true;
}

// Rows kept as they were read: one byte string for all of them, so that a million rows cost
// one growing buffer and an offset each. A value is a tag byte and its bytes: an integer or a
// real in 8, a text (code page 1252, converted once as it is read) or a blob in a 4-byte length
// and its bytes. A row is written value by value straight into its block, each value with one
// check of room.
class RowArena {
 public:
  enum Tag : char { kNull = 0, kInteger = 1, kReal = 2, kText = 3, kBlob = 4 };

  // The values of one row, put one after another.
  class Row {
   public:
    void Null() {
      Room(1);
      *pPos++ = kNull;
    }
    void Integer(int64_t n) { Fixed(kInteger, &n); }
    void Real(double d) { Fixed(kReal, &d); }
    void Text(const char* p, size_t n) { Bytes(kText, p, n); }
    // A UTF-8 text, kept in code page 1252 (it never grows). Short ASCII texts, the most
    // common, are moved as they are.
    void Utf8Text(const char* p, size_t n) {
      Room(5 + n);
      auto len = static_cast<uint32_t>(n);
      if (!CopyShortAscii(p, n, pPos + 5))
        len =
            static_cast<uint32_t>(FromUtf8To(std::string_view(p, n), CodePage::Ansi1252, pPos + 5));
      *pPos = kText;
      std::memcpy(pPos + 1, &len, 4);
      pPos += 5 + len;
    }
    void Blob(const char* p, size_t n) { Bytes(kBlob, p, n); }

   private:
    friend class RowArena;
    explicit Row(RowArena& rNewArena) : rArena(rNewArena) {}
    void Room(size_t n) {
      if (static_cast<size_t>(pEnd - pPos) >= n) return;
      const auto nPart = static_cast<size_t>(pPos - pStart);
      pStart = rArena.MoveRow(pStart, nPart, n);
      pPos = pStart + nPart;
      pEnd = rArena.BlockEnd();
    }
    void Fixed(Tag tag, const void* p8) {
      Room(9);
      *pPos = tag;
      std::memcpy(pPos + 1, p8, 8);
      pPos += 9;
    }
    void Bytes(Tag tag, const char* p, size_t n) {
      Room(5 + n);
      *pPos = tag;
      auto len = static_cast<uint32_t>(n);
      std::memcpy(pPos + 1, &len, 4);
      if (n != 0) std::memcpy(pPos + 5, p, n);
      pPos += 5 + n;
    }
    RowArena& rArena;
    char* pStart = nullptr;
    char* pPos = nullptr;
    char* pEnd = nullptr;
  };

  // Rows of a numbered arena hold no bookmark: row n's is n + 1. Such rows never move (none
  // is erased), as the rows of a cursor that cannot be edited.
  void SetNumbered(bool bNewNumbered) { bNumbered = bNewNumbered; }
  bool IsNumbered() const { return bNumbered; }
  // A row is begun, its values put, and kept by EndRow (a row not ended is dropped).
  Row BeginRow() {
    Row aRow(*this);
    if (!aBlocks.empty()) {
      Block& rBlock = aBlocks.back();
      aRow.pStart = aRow.pPos = rBlock.pBytes.get() + rBlock.nUsed;
      aRow.pEnd = rBlock.pBytes.get() + rBlock.nSize;
    }
    return aRow;
  }
  void EndRow(const Row& rRow) {
    Block& rBlock = aBlocks.back();
    aStarts.push_back(static_cast<uint64_t>(aBlocks.size() - 1) << 40 |
                      static_cast<uint64_t>(rRow.pStart - rBlock.pBytes.get()));
    rBlock.nUsed = static_cast<size_t>(rRow.pPos - rBlock.pBytes.get());
  }
  size_t Count() const { return aStarts.size(); }
  // The values of row n in a row buffer; its texts show the arena's bytes, until Own copies
  // them into the buffer (which must be done before the arena is cleared or goes).
  void Decode(size_t nRow, TbeRow& rRow) const;
  static void Own(TbeRow& rRow);
  // Asks the processor for a row's bytes ahead of its decoding (a forward reader's next row).
  void Prefetch(size_t nRow) const {
    if (nRow < aStarts.size()) __builtin_prefetch(RowBytes(nRow));
  }
  // The values of a row written in place of row n (the old bytes stay unused).
  void Replace(size_t nRow, const TbeRow& rRow);
  void Append(const TbeRow& rRow);
  void Erase(size_t nRow) { aStarts.erase(aStarts.begin() + static_cast<ptrdiff_t>(nRow)); }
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
  // The row being written (its first nPart bytes) moves whole to a new block with room for n
  // bytes more; answers where it starts now.
  char* MoveRow(const char* pStart, size_t nPart, size_t n);
  char* BlockEnd() const { return aBlocks.back().pBytes.get() + aBlocks.back().nSize; }
  void Encode(const TbeRow& rRow);
  const char* RowBytes(size_t nRow) const {
    uint64_t s = aStarts[nRow];
    return aBlocks[static_cast<size_t>(s >> 40)].pBytes.get() + (s & ((uint64_t{1} << 40) - 1));
  }
  std::vector<Block> aBlocks;
  std::vector<uint64_t> aStarts;  // block << 40 | offset
  bool bNumbered = false;
};

inline void RowArena::Decode(size_t nRow, TbeRow& rRow) const {
  const char* pRow = RowBytes(nRow);
  TbeValue* pValue = rRow.aValues.data();
  TbeValue* const pEnd = pValue + rRow.aValues.size();
  if (bNumbered && pValue != pEnd) {
    pValue->bChanged = false;
    pValue->nState = TBE_VALUE_INTEGER;
    pValue->nInteger = static_cast<int64_t>(nRow) + 1;
    ++pValue;
  }
  for (; pValue != pEnd; ++pValue) {
    TbeValue& v = *pValue;
    v.bChanged = false;
    const char tag = *pRow++;
    switch (tag) {
      case kInteger:
        std::memcpy(&v.nInteger, pRow, 8);
        pRow += 8;
        v.nState = TBE_VALUE_INTEGER;
        break;
      case kReal:
        std::memcpy(&v.fDouble, pRow, 8);
        pRow += 8;
        v.nState = TBE_VALUE_DOUBLE;
        break;
      case kText:
      case kBlob: {
        uint32_t n;
        std::memcpy(&n, pRow, 4);
        v.pView = pRow + 4;
        v.nView = n;
        v.nState = tag == kText ? TBE_VALUE_STRING : TBE_VALUE_BINARY;
        pRow += 4 + n;
        break;
      }
      default:
        v.nState = TBE_VALUE_NULL;
        v.pView = nullptr;
        break;
    }
  }
}

// A statement's rows being read from the data source.
class SourceResult {
 public:
  virtual ~SourceResult() = default;
  // The data columns (without the bookmark).
  virtual const std::vector<SourceColumn>& Columns() const = 0;
  // Rows come with their bookmark first; without, a row's bookmark is its number.
  virtual bool HasBookmark() const = 0;
  // Appends up to nMax rows to the arena, the first of the number given; answers how many,
  // or -1 for an error. Fewer than nMax: the rows ended (rEnd).
  virtual int64_t Read(RowArena& rArena, int64_t nFirstNumber, int64_t nMax, bool& rEnd,
                       std::string& rError) = 0;
};

// How rows of one table are found again for an update or a delete.
struct RowKey {
  std::string aRowid;            // the bookmark is the row id of this name (SQLite's), or
  std::vector<size_t> aColumns;  // else the values of these result columns (1-based)
  bool IsKeyed() const { return !aRowid.empty() || !aColumns.empty(); }
};

// A statement as the data source runs it.
struct SourceStatement {
  std::string aSql;  // the data source's dialect, code page 1252
  // The parameters (names, empty for "?"), value n of the parameter row for entry n - 1, and
  // for each marker of the text in order the entry whose value it takes.
  std::vector<std::string> aParameters;
  std::vector<size_t> aMarkers;
  // For rows of one table, its name (code page 1252) and, for a source that finds rows by
  // their row ids, the statement with the row id as its first column.
  std::string aTable;
  std::string aKeyedSql;
  std::string aRowid;  // the row id's name in it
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
  // Runs a statement for its rows, a value per marker. With bWantKey, for rows of one table,
  // the source adds what it needs to find each row again and says how (rKey) and which table
  // that is (rTable, UTF-8).
  virtual std::unique_ptr<SourceResult> Run(const SourceStatement& rStatement,
                                            const std::vector<TbeValue>& rValues, bool bWantKey,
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
  // A transaction over the next changes; the base has none.
  virtual bool BeginWork(std::string& rError) {
    rError = "the data source has no transactions";
    return false;
  }
  virtual bool EndWork(bool, std::string& rError) {
    rError = "the data source has no transactions";
    return false;
  }

  virtual std::string Quote(const std::string& rName) const = 0;  // UTF-8 in and out
  virtual bool Capability(uint16_t nKey) const = 0;
  virtual int32_t Limit(uint16_t nKind) const = 0;
  virtual const std::vector<TypeInfo>& Types() const = 0;
  // How statements of the engine are written for the data source.
  virtual TbeSqlDialect Dialect() const = 0;
  // The name under which a table's rows give their row ids, for a source that finds rows so;
  // empty for the others (and when the table's columns take every such name).
  virtual std::string RowidName(const std::string&) { return {}; }
};

// A statement for the data source: an engine statement parsed and written in the source's
// dialect (bNative false), or a native one as it stands; a table's rows. False with the
// status (the parser's, for a statement that does not parse).
bool PrepareStatement(DataSource& rSource, const std::string& rText, bool bNative,
                      SourceStatement& rOut, std::vector<SourceColumn>& rColumns,
                      TbeStatus& rStatus);
bool PrepareTable(DataSource& rSource, const std::string& rName, SourceStatement& rOut,
                  TbeStatus& rStatus);

// The old column whose values the new column i (1-based) keeps when a table is altered: the
// one of the same name, else the one at the same position with the same type whose name no
// new column has (a column renamed in place); null when none.
const SourceColumn* FindKeptColumn(const std::vector<SourceColumn>& rOld,
                                   const TbeColumnList& rNew, size_t i);

enum class SourceKind { Dbase, Text, Odbc };
// The answer of a kind of data source to a capability key (the one table of them).
bool CapabilityOf(uint16_t nKey, SourceKind eKind);

std::unique_ptr<DataSource> MakeFileSource(const ConnectSettings& rSettings, bool bText,
                                           std::string& rError);
// The password goes to the driver alone, never into a message.
std::unique_ptr<DataSource> MakeOdbcSource(const ConnectSettings& rSettings,
                                           const std::string& rPassword, std::string& rError);

// The native type of a declared SQL type (SQLite's declared types, ODBC's SQL types).
void TypeOfDeclaration(const std::string& rDeclared, EngineColumn& rColumn);
uint16_t TypeOfOdbc(int16_t nSqlType);

}  // namespace tbe

struct TbeDatabase::Impl {
  TbeEnvironment* pEnvironment = nullptr;
  std::string aFile;  // DOS path, 1252; empty for a database of a connection string alone
  std::string aTitle;
  std::string aConnect;          // as stored: never with the password
  std::string aSessionPassword;  // the password of this session
  bool bPasswordSaved = false;   // it is the saved one (and so part of the settings)
  bool bReadOnly = false;
  TbeStatus aStatus;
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
    return tbe::Fail(aStatus, nCode, rMessage);
  }
  // SQLite's message of the database file (UTF-8) as a status.
  bool StoreFailed() { return Fail(TBE_ERROR_GENERAL, tbe::Utf8ToAnsi(aStore.LastError())); }
};
