/*
 * Fills in the default paths and moves configuration items between memory and their own files.
 * Registration leads to LoadItem, which has ReadItemFile check the header and hand the item a
 * stream over its record alone. StoreItems picks the changed items, and StoreItem builds the whole
 * file in memory through WriteItemFile before it touches the disk. The item's changed flag is
 * cleared only after a successful load or store.
 */
#include "tavfrm/configstore.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "kotlib/configitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/stream.h"

namespace {

constexpr uint8_t kTag[4] = {'K', 'N', 'C', 'F'};

struct PathDefault {
  uint16_t nId;
  const char* pPath;
};
constexpr PathDefault kPaths[] = {
    {CONFIG_PATH_USER, "C:\\KNSUITE\\USER"},
    {CONFIG_PATH_BOOKMARKS, "C:\\KNSUITE\\USER\\BOOKMARK"},
    {CONFIG_PATH_TEMPLATES, "C:\\KNSUITE\\USER\\TEMPLATE"},
    {CONFIG_PATH_LINGUISTIC, "C:\\KNSUITE\\LINGU"},
    {CONFIG_PATH_SHARED, "C:\\KNSUITE\\SHARE"},
    {CONFIG_PATH_AUTOCORRECT, "C:\\KNSUITE\\USER"},
    {CONFIG_PATH_DICTIONARIES, "C:\\KNSUITE\\USER\\WORDBOOK"},
    {CONFIG_PATH_DATABASES, "C:\\KNSUITE\\USER\\DATABASE"},
    {CONFIG_PATH_ADDRESS_SOURCE, ""},
};

// Makes the folder and those above it that are missing.
void MakeFolders(const String& rFolder) {
  // Each backslash ends a folder above, except a leading one and the one after the drive's colon.
  // For "C:\KNSUITE\USER" the backslash at 2 is skipped, the one at 10 yields "C:\KNSUITE", and
  // the full path follows after the loop.
  for (uint16_t n = 0; n < rFolder.Len(); ++n) {
    if (rFolder.GetChar(n) != '\\' || n == 0 || rFolder.GetChar(n - 1) == ':') continue;
    const String aAbove = rFolder.Copy(0, n);
    if (!FileExists(aAbove)) MakeDirectory(aAbove);
  }
  if (!FileExists(rFolder)) MakeDirectory(rFolder);
}

}  // namespace

ConfigStore::ConfigStore(const String& rFileName) : ConfigManager(rFileName) {
  for (const PathDefault& r : kPaths) SetDefault(r.nId, r.pPath);
}

ConfigStore::~ConfigStore() = default;

String ConfigStore::GetItemFileName(uint16_t nNumber) {
  String aName = GetPath(CONFIG_PATH_USER);
  // A path that already ends in a backslash gets no second one; an empty path leaves the bare file
  // name, for which StoreItem makes no folders.
  if (!aName.IsEmpty() && aName.GetChar(aName.Len() - 1) != '\\') aName += '\\';
  aName += "CFG";
  aName += String(static_cast<uint32_t>(nNumber));
  aName += ".DAT";
  return aName;
}

bool ConfigStore::ReadItemFile(Stream& rFile, ConfigItem& rItem) {
  StreamFormatSaver aFormat(rFile);
  uint8_t aTag[4] = {};
  uint16_t nNumber = 0;
  uint32_t nLength = 0;
  rFile.Read(aTag, 4);
  rFile >> nNumber >> nLength;
  // The length is compared with the bytes really left before memory is asked for, so a damaged
  // length cannot cause a huge allocation. An item with a 20-byte record needs a file of exactly
  // 30 bytes: 4 of tag, 2 of number, 4 of length and the record.
  if (rFile.IsEof() || rFile.HasError() || std::memcmp(aTag, kTag, 4) != 0 ||
      nNumber != rItem.GetNumber() || nLength != rFile.Remaining()) {
    rFile.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  // The item reads from its record alone, so that it cannot read past it.
  std::unique_ptr<uint8_t[]> pRecord(new (std::nothrow) uint8_t[nLength ? nLength : 1]);
  if (!pRecord) {
    rFile.SetError(ERRCODE_IO_NOMEMORY);
    return false;
  }
  if (rFile.Read(pRecord.get(), nLength) != nLength) {
    rFile.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  MemoryStream aRecord(pRecord.get(), nLength);
  const int nResult = rItem.Load(aRecord);
  // Reading past the record is a failure even when Load answers 0. Bytes the item leaves unread
  // are not checked.
  if (nResult != 0 || aRecord.IsEof() || aRecord.HasError()) {
    rFile.SetError(aRecord.HasError() ? aRecord.GetError() : ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  return true;
}

bool ConfigStore::WriteItemFile(Stream& rFile, ConfigItem& rItem) {
  // The record is stored apart first because its length has to be written ahead of it.
  MemoryStream aRecord;
  if (!rItem.Store(aRecord) || aRecord.HasError()) return false;
  StreamFormatSaver aFormat(rFile);
  rFile.Write(kTag, 4);
  rFile << rItem.GetNumber() << aRecord.GetEnd();
  if (aRecord.GetEnd() != 0) rFile.Write(aRecord.GetBuffer(), aRecord.GetEnd());
  return !rFile.HasError();
}

// A file that does not open is treated like a missing one. After a failed read the defaults are
// set, since Load may have changed part of the item already.
void ConfigStore::LoadItem(ConfigItem& rItem) {
  const String aName = GetItemFileName(rItem.GetNumber());
  if (!FileExists(aName)) return;
  FileStream aItemFile(aName, STREAM_READ);
  if (aItemFile.HasError()) return;
  if (ReadItemFile(aItemFile, rItem))
    rItem.ClearChanged();
  else
    rItem.SetDefault();
}

bool ConfigStore::StoreItem(ConfigItem& rItem) {
  // Opening with STREAM_TRUNC empties the old file, so an item that fails to store itself must be
  // found out before that.
  MemoryStream aBytes;
  if (!WriteItemFile(aBytes, rItem)) return false;
  const String aName = GetItemFileName(rItem.GetNumber());
  const uint16_t nFolderEnd = aName.SearchBackward('\\');
  if (nFolderEnd != STRING_NOTFOUND && nFolderEnd > 0) MakeFolders(aName.Copy(0, nFolderEnd));
  FileStream aItemFile(aName, STREAM_WRITE | STREAM_TRUNC);
  aItemFile.Write(aBytes.GetBuffer(), aBytes.GetEnd());
  aItemFile.Flush();
  if (aItemFile.HasError()) return false;
  rItem.ClearChanged();
  return true;
}

uint16_t ConfigStore::StoreItems() {
  uint16_t nFailed = 0;
  for (uint16_t n = 0; n < GetItemCount(); ++n) {
    ConfigItem* p = GetItem(n);
    // An item that fails stays marked as changed, so the next call tries it again.
    if (p && p->IsChanged() && !StoreItem(*p)) ++nFailed;
  }
  return nFailed;
}

void ConfigStore::ItemRegistered(ConfigItem& rItem) { LoadItem(rItem); }
