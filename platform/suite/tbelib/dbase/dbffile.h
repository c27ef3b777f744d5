// A dBase table: the .dbf file of records and, for memo fields, its .dbt file of blocks.
//
// dBase III and dBase IV layouts are both read and written: a 32-byte header (version, date of
// the last change, record count, header and record sizes, dBase IV's language byte), 32-byte
// field descriptors up to the 0x0D mark, then the records, each a delete mark (' ' or '*') and
// the fields' characters. Memo fields hold a block number into the .dbt file; dBase III memos
// end with 0x1A, dBase IV memos carry a length in an 8-byte block header.
//
// Changes are kept in memory until Commit writes them (records in place or appended, memos at
// the end of the .dbt, the header last), and Rollback drops them, so that a failing statement
// leaves the files as they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/fieldvalue.h"
#include "base/textcodec.h"

namespace tbe::dbase {

struct DbfField {
  std::string aName;  // up to 10 characters, as the file has it
  char cType = 'C';   // C, N, F, D, L, M
  uint8_t nLength = 0;
  uint8_t nDecimals = 0;
  uint32_t nOffset = 0;  // within the record, after the delete mark
};

using DbfValue = FieldValue;

class DbfFile {
 public:
  DbfFile() = default;
  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  // Reads the header and the field list. The language byte names the code page when it is a
  // known one; `cp` serves otherwise. False with a message when the file is missing, short or
  // inconsistent.
  [[nodiscard]] bool Open(const std::filesystem::path& dbf, CodePage cp, bool writable,
                          std::string& error);
  void Close();
  // Writes an empty table of these fields (a .dbt too when one is a memo field).
  [[nodiscard]] static bool Create(const std::filesystem::path& dbf, std::vector<DbfField> fields,
                                   bool dBase4, CodePage cp, std::string& error);
  // Checks names, types and sizes and fills in the offsets; false with a message.
  [[nodiscard]] static bool CheckFields(std::vector<DbfField>& fields, std::string& error);

  const std::vector<DbfField>& Fields() const { return aFields; }
  bool IsDBase4() const { return bDBase4; }
  CodePage GetCodePage() const { return eCodePage; }
  // Records, appended ones included; record numbers count from 1.
  uint32_t RecordCount() const;
  // Takes in changes that another writer made to the file since the last look (only while no
  // change of ours is pending).
  void Refresh();

  // The record's bytes (delete mark first), or null past the end or on a read error.
  const char* Record(uint32_t recno);
  static bool IsDeleted(const char* pRecord) { return pRecord[0] == '*'; }
  [[nodiscard]] bool Decode(const char* pRecord, size_t field, DbfValue& value);

  // Changes (kept until Commit). Values are encoded by the field's type; a value that does not
  // fit (a number too wide, a date not of the form YYYY-MM-DD) fails with a message.
  [[nodiscard]] bool Encode(const DbfValue& value, size_t field, std::string& record,
                            std::string& error);
  std::string BlankRecord() const;
  [[nodiscard]] bool Write(uint32_t recno, const std::string& record, std::string& error);
  [[nodiscard]] bool Append(const std::string& record, uint32_t& recno, std::string& error);
  [[nodiscard]] bool MarkDeleted(uint32_t recno, std::string& error);
  [[nodiscard]] bool Commit(std::string& error);
  void Rollback();
  bool HasChanges() const { return !aChanged.empty() || !aAppended.empty(); }

 private:
  bool ReadHeader(std::string& error);
  bool ReadMemo(uint32_t block, std::string& text);
  bool WriteMemo(const std::string& bytes, uint32_t& block, std::string& error);
  bool ReadAt(int fd, uint64_t pos, void* data, size_t size);
  bool WriteAt(int fd, uint64_t pos, const void* data, size_t size);

  std::filesystem::path aPath;
  int nFd = -1;
  int nMemoFd = -1;
  bool bWritable = false;
  bool bDBase4 = false;
  CodePage eCodePage = CodePage::Oem437;
  std::vector<DbfField> aFields;
  uint32_t nHeaderLength = 0;
  uint32_t nRecordLength = 0;
  uint32_t nFileRecords = 0;  // records in the file itself
  uint64_t nFileSize = 0;
  int64_t nFileTime = 0;
  // A window of records read together, so that a scan reads the file in large pieces.
  std::vector<char> aWindow;
  uint32_t nWindowFirst = 0;
  uint32_t nWindowCount = 0;
  // Pending changes.
  std::map<uint32_t, std::string> aChanged;
  std::vector<std::string> aAppended;
  struct PendingMemo {
    uint32_t nBlock;
    std::string aBytes;
  };
  std::vector<PendingMemo> aMemos;
  uint32_t nMemoBlockSize = 512;
  uint32_t nMemoNextFile = 0;  // next free block as the .dbt says
  uint32_t nMemoNext = 0;      // next free block with the pending memos
};

}  // namespace tbe::dbase
