// TypedUrl: a location as a user types it, made into an absolute URL (relative to nothing):
// a text that starts with a scheme ("http:", "file:", "private:", "mailto:") stays as it is; a
// DOS path ("C:\DOCS\A.TXT", "C:/DOCS/A.TXT") becomes its file URL; "www." and "ftp." names get
// the scheme they stand for; blanks around the text go. Any other text stays as typed.
#pragma once

#include "kutils/string.h"

class TypedUrl {
 public:
  static String ToAbsolute(const String& rTyped);
};
