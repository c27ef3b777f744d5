// QueryCriterion: a criterion as the user types it into the design grid, stored in the form the
// statement writer glues to its column: the operator first ("= 5", "> 10", "LIKE 'a%'"). A
// lone value is compared for equality, a bare word being a text in a text column and a name in
// a numeric one; what the engine cannot read in either form is kept as typed.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class TbeConnection;

class QueryCriterion {
 public:
  // rField: the column's name; nType its engine data type. Without a connection the text stays.
  static String Normalise(TbeConnection* pConnection, const String& rTyped, const String& rField,
                          uint16_t nType);
};
