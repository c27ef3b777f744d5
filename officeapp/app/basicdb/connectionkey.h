// ConnectionKey: the text that names a connection of the macro database access: the data
// source, the byte 0xFF, the table or query (may be empty), and optionally ";" and a select
// statement. Keys are compared on the upper-case form of their source part (the text before
// the first ";"), so that names match without regard to case.
#pragma once

#include "kutils/string.h"

constexpr char CONNECTION_KEY_SEPARATOR = '\xFF';

// The utility library's upper-case form of a copy.
String Upper(String aText);

namespace connectionkey {

// The text before the first ";" (data source, 0xFF, object).
String SourcePart(const String& rKey);
// The text after the first ";"; empty when there is none.
String Statement(const String& rKey);
// The data source: the text before the first 0xFF (and before any ";").
String DataSource(const String& rKey);
// The object: the text between the first 0xFF and the first ";" after it; empty without 0xFF.
String Object(const String& rKey);
// data source, 0xFF, object.
String Make(const String& rDataSource, const String& rObject);
// Whether the upper-case source parts of both are the same.
bool SameSource(const String& rKey, const String& rOther);

}  // namespace connectionkey
