// TbxColumnEntry: one column of a table an analysed statement reads from: its name (after
// the table's alias and "." when the statement has more than one table) and its native type.
#pragma once

#include <cstdint>

#include "kutils/string.h"

struct TbxColumnEntry {
  String aName;
  uint16_t nType = 0;
};
