// The data format table: the library's data format ids (which do not follow Windows'
// numbering) by name, with the Windows clipboard format of each. Built on first use in the
// library's order, which decides (lookups take the first match); names the application
// modules register are appended. The clipboard, drag and drop and OLE 2 exchange share it.
#pragma once

#include <cstdint>

#include "kutils/list.h"
#include "kutils/string.h"

// The library's data format ids. Any other id is a Windows clipboard format number.
constexpr uint32_t FORMAT_STRING = 1;
constexpr uint32_t FORMAT_BITMAP = 2;
constexpr uint32_t FORMAT_GDIMETAFILE = 3;
constexpr uint32_t FORMAT_PRIVATE = 4;
constexpr uint32_t FORMAT_FILE = 5;
constexpr uint32_t FORMAT_FILE_LIST = 6;
constexpr uint32_t FORMAT_RTF = 10;

struct DataFormatEntry {
  String aName;
  String aSecondName;  // kept with the entry; nothing reads it
  uint32_t nId;
  uint16_t nSysFormat;
};

class DataFormatTable {
 public:
  DataFormatTable() = default;
  DataFormatTable(const DataFormatTable&) = delete;
  DataFormatTable& operator=(const DataFormatTable&) = delete;
  ~DataFormatTable();

  // False without memory (nothing is appended then).
  [[nodiscard]] bool Append(const String& rName, const String& rSecondName, uint32_t nId,
                            uint16_t nSysFormat);
  // The first entry by exact name, by id, by Windows format; null when none matches.
  const DataFormatEntry* FindName(const String& rName) const;
  const DataFormatEntry* FindId(uint32_t nId) const;
  const DataFormatEntry* FindSysFormat(uint16_t nSysFormat) const;
  uint32_t Count() const { return aEntries.Count(); }

 private:
  const DataFormatEntry* At(uint32_t n) const {
    return static_cast<const DataFormatEntry*>(aEntries.GetObject(n));
  }

  List aEntries{16, 16};
};

// The task's table, built on first use; null when it could not be built (the lookups then
// fall back to the plain numbers). Building registers the library's names and the private
// format (the program's full file name) with Windows.
DataFormatTable* GetDataFormatTable();
// The Windows format of the library's "KNMetaFile" stream (0 without a table).
uint16_t GetKNMetaFileFormat();
