// PelMimeWriter: a tree of message objects into the bytes of one RFC 5322/MIME message, built
// as a GMime tree (never glued from texts) after every header value has been checked.
#pragma once

#include <string>

#include "pelfield.h"
#include "pelmessage.h"
#include "pelstatus.h"

class PelMimeWriter {
 public:
  // On a refusal nothing is written and rBadField (when given) names the field.
  [[nodiscard]] static PelStatus Write(PelMessage& rMessage, const PelWriteOptions& rOptions,
                                       std::string& rBytes, PelField* pBadField);
  // The body stream's bytes from position 0, the stream's position kept; false when it fails.
  [[nodiscard]] static bool ReadAll(Stream& rStream, std::string& rBytes);
};
