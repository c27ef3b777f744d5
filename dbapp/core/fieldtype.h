// The logical field types that the user sees, the numeric subtypes of numbers and their names,
// and the classification of an engine column into a type and a size or subtype.
//
// Every field carries one 32-bit size-or-subtype value: for a number its numeric subtype, for
// every other type the length or precision the engine reports (for a text its maximum number
// of characters).
#pragma once

#include <cstdint>

#include "kutils/string.h"

struct EngineColumn;

enum FieldType : uint16_t {
  FIELD_NONE = 0,
  FIELD_TEXT = 1,
  FIELD_NUMBER = 2,
  FIELD_DATETIME = 3,
  FIELD_DATE = 4,
  FIELD_TIME = 5,
  FIELD_YESNO = 6,
  FIELD_CURRENCY = 7,
  FIELD_MEMO = 8,
  FIELD_AUTOVALUE = 9,
  FIELD_BINARY = 10,
};
constexpr uint16_t FIELD_TYPE_COUNT = 11;

enum NumericSubtype : uint32_t {
  NUMERIC_BYTE = 1,
  NUMERIC_SMALLINT = 2,
  NUMERIC_INTEGER = 3,
  NUMERIC_SINGLE = 4,
  NUMERIC_DOUBLE = 5,
};

// A stored type value beyond the known ones stands for no type.
inline FieldType ToFieldType(uint32_t nValue) {
  return nValue < FIELD_TYPE_COUNT ? static_cast<FieldType>(nValue) : FIELD_NONE;
}

FieldType FieldTypeOfColumn(const EngineColumn& rColumn);
uint32_t FieldSizeOfColumn(const EngineColumn& rColumn);
// The display name of a type from the module's list of type names (token n for type n); empty
// for no type and for values beyond the list.
String GetFieldTypeName(uint16_t nType);
// "Byte", "Smallint", "Integer", "Single", "Double"; empty for any other value.
String GetNumericTypeName(uint32_t nSubtype);
