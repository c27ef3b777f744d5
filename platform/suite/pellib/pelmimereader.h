// PelMimeReader: a message's bytes, parsed by GMime, into a tree of message objects, within
// the library's limits (pellimits.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "pelstatus.h"

class PelMessage;

class PelMimeReader {
 public:
  // Fills rTarget (which the caller has emptied) from a whole message.
  [[nodiscard]] static PelStatus Read(std::string_view aBytes, PelMessage& rTarget);
  // A news article's header alone: the header block without the blank line that ends it.
  [[nodiscard]] static PelStatus ReadHeader(std::string_view aHeader, PelMessage& rTarget);
};
