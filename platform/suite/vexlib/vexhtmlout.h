// VexHtmlOut: HTML written to a stream, in the Windows set (code page 1252). Texts and
// attribute values are escaped alike: & < > and the double quote become entities, so that an
// escaped text may stand inside a quoted attribute as well as between tags.
#pragma once

#include <cstdint>

#include "kutils/stream.h"
#include "kutils/string.h"

class VexHtmlOut {
 public:
  // <TAG>
  static Stream& StartTag(Stream& rStream, const char* pTag);
  // <TAG ATTRIBUTE="value">, the value escaped.
  static Stream& StartTag(Stream& rStream, const char* pTag, const char* pAttribute,
                          const String& rValue);
  // </TAG>
  static Stream& EndTag(Stream& rStream, const char* pTag);
  // The text escaped.
  static Stream& Text(Stream& rStream, const String& rText);
  static Stream& Text(Stream& rStream, const char* pText, uint32_t nLen);
};

// True when, after blanks (space, tab, CR, LF, form feed), the text starts with "<" and then
// "!DOCTYPE HTML", "HTML", "HEAD", "BODY", "TITLE" or "META" (letter case ignored), the name
// ending there (a blank, ">", "/" or the end follows). pText is zero-terminated; null is no
// HTML.
bool StartsLikeHtml(const char* pText);
