// The dBase reader: a .dbf file and its .dbt file of memos, read alone (every field of every
// record, deleted ones too) and as the engine's virtual table.
//
// An input is byte 0, the options (bit 0: code page 1252 where the file names none, bit 1:
// deleted records shown), bytes 1 and 2, the size of the .dbf part (little endian, cut to what
// follows), then the .dbf bytes and, for the rest, the .dbt bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dbase/dbffile.h"
#include "tbefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 3) return 0;
  const uint8_t nOptions = pData[0];
  const size_t nRest = nSize - 3;
  const size_t nDbf = std::min<size_t>(static_cast<size_t>(pData[1] | pData[2] << 8), nRest);
  const char* pFiles = reinterpret_cast<const char*>(pData + 3);
  tbefuzz::FileTables& rTables = tbefuzz::FileTables::Get();
  rTables.Write("t.dbf", std::string_view(pFiles, nDbf));
  rTables.Write("t.dbt", std::string_view(pFiles + nDbf, nRest - nDbf));

  const tbe::CodePage eCodePage =
      (nOptions & 1) != 0 ? tbe::CodePage::Ansi1252 : tbe::CodePage::Oem437;
  tbe::dbase::DbfFile aFile;
  std::string aError;
  if (aFile.Open(rTables.Folder() / "t.dbf", eCodePage, false, aError)) {
    for (uint32_t nRecord = 1; nRecord <= aFile.RecordCount(); ++nRecord) {
      const char* pRecord = aFile.Record(nRecord);
      if (pRecord == nullptr) break;
      for (size_t nField = 0; nField < aFile.Fields().size(); ++nField) {
        tbe::dbase::DbfValue aValue;
        if (!aFile.Decode(pRecord, nField, aValue)) break;
      }
    }
  } else if (aError.empty()) {
    std::abort();  // a refusal always says why
  }
  rTables.Read(std::string("tbe_dbf('C:\\FUZZ\\T.DBF', ") +
               ((nOptions & 1) != 0 ? "'ANSI'" : "'IBMPC'") +
               ((nOptions & 2) != 0 ? ", 1)" : ", 0)"));
  return 0;
}
