// What a read, a write or a transfer of the library answers.
#pragma once

#include <cstdint>

enum class PelStatus : uint8_t {
  Ok,
  NoMemory,
  // Limits of what a reader takes.
  TooLarge,        // a message beyond 32 MiB
  HeaderTooLarge,  // a header block beyond 1 MiB
  TooManyFields,   // a header block of more than 1,000 fields
  TooDeep,         // parts nested more than 32 deep
  TooManyParts,    // more than 1,000 parts
  NotAMessage,     // no header the parser could read
  BadRecord,       // a mail record that is short, inconsistent or of an unknown version
  // What a writer refuses.
  BadAddress,   // an address list entry that is not one mailbox with an address
  BadHeader,    // a control character in an address, id or parameter header
  NoRecipient,  // nothing to send to
  // Transfers.
  ReadFailed,  // the stream or file failed
  WriteFailed,
};

// A short English text for a log or the host's messages.
const char* PelStatusText(PelStatus eStatus);
