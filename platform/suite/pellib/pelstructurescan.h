// A linear look over a message's bytes before GMime parses them: the size of every header
// block, the count of its fields, and how deep the parts nest. GMime checks each line that
// starts with "--" against every boundary open around it, so a message nested a thousand deep
// costs it a thousand comparisons a line; this scan refuses such a message in one pass,
// keeping at most PEL_MAX_DEPTH boundaries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pelstatus.h"

class PelStructureScan {
 public:
  // Ok, HeaderTooLarge, TooManyFields or TooDeep.
  [[nodiscard]] static PelStatus Check(std::string_view aMessage);

  // The value of a parameter of a header text (quoted or not), for the scan's own use and the
  // article reader's; empty when it is not there.
  static std::string ParameterOf(std::string_view aHeaderValue, std::string_view aName);
};
