// MessageFolderIndex: the index of a folder of the message cache, kept in the folder's own
// directory beside the messages it received: the folder's location, the number the next
// message file gets, how far the server's articles were read, and per message its file
// number, its flags, the key by which a message already received is known again, and its
// header items.
//
// Layout (little-endian): the tag "KNMF", the 16-bit version (1), the location as a 16-bit
// length and its characters, the 32-bit next file number, the 32-bit high-water mark (the last
// article number read; 0 for a mailbox), the 32-bit record count, then per record the 32-bit
// file number, the 16-bit flags (1 read, 2 marked), the key as a 16-bit length and its
// characters, and the header items (506 to 559) in the item set stream form. A reader refuses
// the whole index for a tag or version it does not know, a count beyond the bytes left, a
// record that does not read, or two records of one file number.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kotlib/itemset.h"
#include "kutils/string.h"

class Stream;

constexpr uint16_t FOLDER_MESSAGE_READ = 0x0001;
constexpr uint16_t FOLDER_MESSAGE_MARKED = 0x0002;

struct FolderIndexRecord {
  uint32_t nNumber = 0;
  uint16_t nFlags = 0;
  String aKey;
  std::unique_ptr<ItemSet> pItems;
};

class MessageFolderIndex {
 public:
  String aLocation;
  uint32_t nNextNumber = 1;
  uint32_t nHighWater = 0;
  std::vector<FolderIndexRecord> aRecords;

  // A new record's items: an empty set of the stored items; null when memory runs out.
  static std::unique_ptr<ItemSet> NewItems();

  // From the stream's position; on a failure the stream's error is set
  // (ERRCODE_IO_WRONGFORMAT, ERRCODE_IO_NOMEMORY) and the index is left as it was.
  [[nodiscard]] bool Read(Stream& rStream);
  [[nodiscard]] bool Write(Stream& rStream) const;
};
