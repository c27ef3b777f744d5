// The compose window's rules for texts of a message header: the subject of an answer or a
// forwarded message, and the address lists stored with URL prefixes ("mailto://ACCOUNT:smtp/",
// "news://SERVER:nntp/") turned back into plain addresses and groups. The display conversion
// of received messages uses them too.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class MessageComposeRules {
 public:
  // The subject of the answer (or, for OPEN_MESSAGE_FORWARD, the forwarded message) to a
  // message of that subject: "Re: S", a count raised ("Re[2]: S" answers as "Re[3]: S"), or
  // "[Fwd: S]".
  static String SubjectForAnswer(const String& rSubject, uint16_t nRequest);
  // With bMail the "mailto://" tokens, else the "news://" ones, lose everything up to the
  // first "/" after the prefix; tokens joined by ",", trailing commas removed.
  static void StripAddressPrefixes(String& rText, bool bMail);
};
