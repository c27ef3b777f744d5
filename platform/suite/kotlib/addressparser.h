// AddressParser: the addresses of a header text as a list of entries, each the display name,
// the character 9 and the address. The forms read: "Name" <addr>, Name <addr>, addr (Name)
// and a bare addr, whose name is the address itself. Commas inside quotes, angle brackets or
// parentheses do not separate; a piece without an address (no "@" and no angle brackets) is
// left out.
#pragma once

#include <vector>

#include "kutils/string.h"

class AddressParser {
 public:
  static std::vector<String> Parse(const String& rText);
};
