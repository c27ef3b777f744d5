// Address lists as RFC 5322 mailbox lists: each entry one mailbox (a display name and an
// angle address, or a bare address alone), entries separated by commas. Groups, routes and
// entries without an address are refused; an address is 7-bit (local part and domain) and
// at most 254 characters long, display names may use the whole Windows set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pelstatus.h"

namespace pel {

struct Mailbox {
  std::string aName;     // the display name (or the comment of an old-style entry), Windows set
  std::string aAddress;  // local-part "@" domain, as written (a quoted local part stays quoted)
};

// Ok, BadHeader (a control character other than TAB) or BadAddress. Empty entries (",,") and
// a list of blanks give no mailbox.
PelStatus ParseMailboxList(std::string_view aText, std::vector<Mailbox>& rOut);

// True when the text has a character below 32 other than TAB, or DEL.
bool HasControlChars(std::string_view aText);

}  // namespace pel
