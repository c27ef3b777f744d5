/*
 * Turns a status into a fixed phrase with static storage, which the caller must not free. The
 * limits are written out in the texts, so changing one means changing its phrase too.
 */
#include "pelstatus.h"

const char* PelStatusText(PelStatus eStatus) {
  switch (eStatus) {
    case PelStatus::Ok: return "done";
    case PelStatus::NoMemory: return "out of memory";
    case PelStatus::TooLarge: return "the message is larger than 32 MiB";
    case PelStatus::HeaderTooLarge: return "a header is larger than 1 MiB";
    case PelStatus::TooManyFields: return "a header has more than 1,000 fields";
    case PelStatus::TooDeep: return "parts are nested more than 32 deep";
    case PelStatus::TooManyParts: return "the message has more than 1,000 parts";
    case PelStatus::NotAMessage: return "not a message";
    case PelStatus::BadRecord: return "not a readable mail record";
    case PelStatus::BadAddress: return "an address is not one mailbox with an address";
    case PelStatus::BadHeader: return "a header holds a control character";
    case PelStatus::NoRecipient: return "the message has no recipient";
    case PelStatus::ReadFailed: return "the data cannot be read";
    case PelStatus::WriteFailed: return "the data cannot be written";
  }
  // Reached by a value outside the enumerators; a new enumerator without a case would land here
  // too.
  return "unknown";
}
