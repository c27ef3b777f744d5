// URL patterns: texts with '*' for any run of characters and '?' for one, matched against a
// whole URL with letter case ignored (schemes and DOS paths know no case). UrlPattern is a
// registration of the application: the creation function of the objects (explorer entries) that
// the URLs of its pattern stand for.
#pragma once

#include "kutils/string.h"

class ExplorerEntry;

// Makes a new, empty entry, which the opener then initialises from the URL; null when it
// cannot. The function is also the kind's identity.
using UrlEntryCreateFunc = ExplorerEntry* (*)();

struct UrlPattern {
  UrlEntryCreateFunc pCreate;
  String aPattern;
};

bool MatchesUrlPattern(const String& rPattern, const String& rUrl);
