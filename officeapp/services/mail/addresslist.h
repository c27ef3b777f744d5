// The address lists of a message header as the user writes them: addresses separated by
// commas, where a comma inside a quoted display name or inside a comment in parentheses does
// not separate. A recipient line holds one address, so line breaks separate too, and other
// control characters are dropped: no line of a header can carry a CR or LF that a mail server
// would read as the start of another header field.
#pragma once

#include <vector>

#include "kutils/string.h"

class AddressList {
 public:
  // The addresses of the text in order, without blanks at both ends; empty ones left out.
  static std::vector<String> Split(const String& rText);
};
