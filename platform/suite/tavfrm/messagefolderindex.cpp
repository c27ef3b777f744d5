/*
 * Reads and writes a folder's index as one stream of header and records. Read collects everything
 * in locals and hands it to the members only after the last record has loaded, which is what keeps
 * the old index intact on failure. Read and Write must keep the same field order, so a change to
 * one needs the same change in the other.
 */
#include "tavfrm/messagefolderindex.h"

#include <cstring>
#include <new>
#include <unordered_set>

#include "kutils/stream.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagepool.h"

namespace {

constexpr uint8_t kTag[4] = {'K', 'N', 'M', 'F'};
constexpr uint16_t kVersion = 1;
// Number, flags, an empty key and an empty item set.
constexpr uint32_t kSmallestRecord = 4 + 2 + 2 + 6;
constexpr WhichRange kStored[] = {{MESSAGE_ITEM_STORED_FIRST, MESSAGE_ITEM_STORED_LAST}};

}  // namespace

std::unique_ptr<ItemSet> MessageFolderIndex::NewItems() {
  return std::unique_ptr<ItemSet>(new (std::nothrow) ItemSet(GetMessagePool(), kStored));
}

bool MessageFolderIndex::Read(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  uint8_t aTag[4] = {};
  uint16_t nVersion = 0;
  String aReadLocation;
  uint32_t nNext = 0, nHigh = 0, nCount = 0;
  rStream.Read(aTag, 4);
  rStream >> nVersion;
  rStream.ReadByteString(aReadLocation);
  rStream >> nNext >> nHigh >> nCount;
  // The count is bounded before anything is reserved for it: a record takes at least 14 bytes, so
  // 140 remaining bytes allow at most 10 records.
  if (rStream.IsEof() || std::memcmp(aTag, kTag, 4) != 0 || nVersion != kVersion ||
      nCount > rStream.Remaining() / kSmallestRecord) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  std::vector<FolderIndexRecord> aRead;
  aRead.reserve(nCount);
  std::unordered_set<uint32_t> aNumbers;
  for (uint32_t n = 0; n < nCount; ++n) {
    FolderIndexRecord aRecord;
    rStream >> aRecord.nNumber >> aRecord.nFlags;
    rStream.ReadByteString(aRecord.aKey);
    // The insertion fails for a number already seen; two such records would claim the same message
    // file.
    if (rStream.IsEof() || !aNumbers.insert(aRecord.nNumber).second) {
      rStream.SetError(ERRCODE_IO_WRONGFORMAT);
      return false;
    }
    aRecord.pItems = NewItems();
    if (!aRecord.pItems) {
      rStream.SetError(ERRCODE_IO_NOMEMORY);
      return false;
    }
    if (!aRecord.pItems->Load(rStream)) return false;
    aRead.push_back(std::move(aRecord));
  }
  aLocation = aReadLocation;
  nNextNumber = nNext;
  nHighWater = nHigh;
  aRecords = std::move(aRead);
  return true;
}

bool MessageFolderIndex::Write(Stream& rStream) const {
  StreamFormatSaver aFormat(rStream);
  rStream.Write(kTag, 4);
  rStream << kVersion;
  rStream.WriteByteString(aLocation);
  rStream << nNextNumber << nHighWater << static_cast<uint32_t>(aRecords.size());
  for (const FolderIndexRecord& r : aRecords) {
    rStream << r.nNumber << r.nFlags;
    rStream.WriteByteString(r.aKey);
    // Bytes written before the refusal stay in the stream, so the caller must discard the target,
    // as MessageFiles::Replace does when its writer returns false.
    if (!r.pItems || !r.pItems->Store(rStream)) {
      rStream.SetError(ERRCODE_IO_CANTWRITE);
      return false;
    }
  }
  return !rStream.HasError();
}
