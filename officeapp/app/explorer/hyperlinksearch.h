// HyperlinkSearch: the web address the hyperlink bar opens for a search text with one engine of
// the configuration group "SearchEngines". An engine's definition is a list of fields separated
// by '"': three groups of four (prefix, word separator, suffix, case), group A for a text with a
// blank, B for one with a "+" and no blank, C for any other; case "Upper" or "Lower" changes the
// text's letters, anything else leaves them.
//
// The text, trimmed of blanks and cased, is split on blanks (A), "+" (B) or "," (C, when there is
// one); each part is percent-encoded (everything but ASCII letters, digits and "-._~" as %XX of
// its byte), so that "&", "%" or "=" in a word stay search text. The address is the prefix, the
// parts joined with the separator, and the suffix, with every blank removed.
#pragma once

#include "kutils/string.h"

class HyperlinkSearch {
 public:
  static constexpr const char* kGroup = "SearchEngines";

  // Empty for an empty text.
  static String MakeUrl(const String& rDefinition, const String& rText);
  static String Encode(const String& rWord);
};
