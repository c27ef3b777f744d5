// TbxCriterion: one condition of a filter as the sort-order and filter dialogs show it: a
// column, an operator (TBE_OPERATOR_*, 97 to 106) and a value, and how it joins the one
// before it.
//
// aValueKind says what aValue is: empty for a literal; "?" for a text written as it stands;
// ":" for a named parameter; "[" for a name in square brackets; any other text is the name of
// a second column, whose table is then aValue.
#pragma once

#include <cstdint>

#include "kutils/string.h"

constexpr uint16_t TBX_CONNECTOR_FIRST = 255;
constexpr uint16_t TBX_CONNECTOR_OR = 1;
constexpr uint16_t TBX_CONNECTOR_AND = 0;

struct TbxCriterion {
  String aTable;  // empty when the statement has one table
  String aColumn;
  uint16_t nOperator = 0;
  String aValue;
  String aValueKind;
  uint16_t nType = 0;  // the native type of the column, 0 when not known
  uint16_t nConnector = TBX_CONNECTOR_FIRST;
};
