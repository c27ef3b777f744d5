/*
 * Builds the task's data format table on the first call to GetDataFormatTable and answers the kept
 * one afterwards. The private format is registered first, then the built-in rows are appended in
 * order, names without a fixed Windows number being registered on the way. GlobalData receives the
 * table only when it is whole.
 */
#include <memory>
#include <new>

#include "app/dataformattable.h"
#include "app/globaldata.h"
#include "win16.h"

namespace {

struct BuiltIn {
  const char* pName;
  const char* pSecondName;
  uint32_t nId;
  uint16_t nSysFormat;  // 0: registered under the name
};

// In the library's order; no entry has id 58.
constexpr BuiltIn kBuiltIn[] = {
    {"Text", "Text", FORMAT_STRING, win16::CF_TEXT},
    {"Bitmap", "Bitmap", FORMAT_BITMAP, win16::CF_BITMAP},
    {"DIB", "Bitmap", FORMAT_BITMAP, win16::CF_DIB},
    {"GDIMetaFile", "MetaFile", FORMAT_GDIMETAFILE, win16::CF_METAFILEPICT},
    {"KNMetaFile", "KNMetaFile", FORMAT_GDIMETAFILE, 0},
    {"Private", "Private", FORMAT_PRIVATE, 0},
    {"FileName", "FileName", FORMAT_FILE, 0},
    {"Rich Text Format", "Rich Text Format", FORMAT_RTF, 0},
    {"FileFormatList", "FileFormatList", FORMAT_FILE_LIST, 0},
    {"DIF", "DIF", 55, win16::CF_DIF},
    {"SYLK", "SYLK", 54, win16::CF_SYLK},
    {"TIFF", "TIFF", 56, win16::CF_TIFF},
    {"OEM-Text", "OEM-Text", 57, win16::CF_OEMTEXT},
    {"Palette", "Palette", 59, win16::CF_PALETTE},
    {"PenData", "PenData", 60, win16::CF_PENDATA},
    {"Riff", "Riff", 61, win16::CF_RIFF},
    {"Wave", "Wave", 62, win16::CF_WAVE},
};

// The private format: the program's full file name, so that only instances of one program
// file share it.
uint16_t RegisterPrivateFormat(const GlobalData& r) {
  char aPath[257] = {};
  if (win16::GetModuleFileName(r.aFoundation.hInstance, aPath, 257) <= 0) return 0;
  return win16::RegisterClipboardFormat(aPath);
}

}  // namespace

DataFormatTable* GetDataFormatTable() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return nullptr;
  if (pData->pFormatTable) return pData->pFormatTable.get();
  std::unique_ptr<DataFormatTable> pTable(new (std::nothrow) DataFormatTable);
  if (!pTable) return nullptr;
  pData->nPrivateFormat = RegisterPrivateFormat(*pData);
  for (const BuiltIn& r : kBuiltIn) {
    uint16_t nSysFormat = r.nSysFormat;
    // The private row must be tested before the zero case: if its registration failed it keeps 0
    // and is not registered under the plain name "Private", which other programs could share.
    if (r.nId == FORMAT_PRIVATE)
      nSysFormat = pData->nPrivateFormat;
    else if (nSysFormat == 0)
      nSysFormat = win16::RegisterClipboardFormat(r.pName);
    // A failed append drops the partial table and the next call starts over; registering a name
    // again gives the same Windows number.
    if (!pTable->Append(r.pName, r.pSecondName, r.nId, nSysFormat)) return nullptr;
  }
  pData->pFormatTable = std::move(pTable);
  return pData->pFormatTable.get();
}

uint16_t GetKNMetaFileFormat() {
  const DataFormatTable* pTable = GetDataFormatTable();
  // Two rows carry FORMAT_GDIMETAFILE, and FindId would stop at the first, CF_METAFILEPICT, so
  // this one is looked up by name.
  const DataFormatEntry* pEntry = pTable ? pTable->FindName("KNMetaFile") : nullptr;
  return pEntry ? pEntry->nSysFormat : 0;
}
