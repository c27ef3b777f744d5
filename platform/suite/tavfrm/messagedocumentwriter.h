// MessageDocumentWriter: a message's items written out as a stored message file, which the
// message document reads back: the tag "anch" (four ASCII letters), the 32-bit value of item
// 548 (1 shown as stored, 0 not), the subject (item 526) as a stream text (16-bit length and
// its characters), then the stored reference to the message (tavfrm/storedmessagereference.h):
// the location, and the stored items with the message object. Numbers little-endian.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class MessageItemSet;
class Stream;

class MessageDocumentWriter {
 public:
  // The location is the message's place in the cache (empty: its item 545, if any). 0, or the
  // error code the stream reports (an item the writer refuses: ERRCODE_IO_CANTWRITE).
  static uint32_t Write(Stream& rTarget, const MessageItemSet& rItems,
                        const String& rLocation = String());
};
