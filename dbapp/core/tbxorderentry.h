// TbxOrderEntry: one item of an ORDER BY list as the sort-order dialog shows it.
#pragma once

#include "kutils/string.h"

struct TbxOrderEntry {
  String aTable;  // may be empty
  String aColumn;
  bool bDescending = false;
};
