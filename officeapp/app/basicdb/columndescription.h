// The column types and numeric sub-types of the macro database access with their names, the
// description of one column, and the entry of an index key column that .CreateIndex builds.
#pragma once

#include <cstdint>

#include "kutils/string.h"

enum ColumnType : uint16_t {
  COLUMN_NONE = 0,  // a type name that is not in the list
  COLUMN_TEXT = 1,
  COLUMN_NUMERIC = 2,
  COLUMN_DATETIME = 3,
  COLUMN_DATE = 4,
  COLUMN_TIME = 5,
  COLUMN_BOOL = 6,
  COLUMN_CURRENCY = 7,
  COLUMN_MEMO = 8,
  COLUMN_COUNTER = 9,
  COLUMN_IMAGE = 10,
};

enum NumericSubType : uint32_t {
  SUBTYPE_BYTE = 1,
  SUBTYPE_INTEGER = 2,
  SUBTYPE_LONG = 3,
  SUBTYPE_SINGLE = 4,
  SUBTYPE_DOUBLE = 5,
};

struct ColumnDescription {
  String aName;
  uint16_t nType = COLUMN_NONE;
  uint32_t nSize = 0;  // TEXT: the length; NUMERIC: the sub-type
  uint8_t bRequired = 0;
  uint32_t nFormatKey = 0;
};

// "TEXT" to "IMAGE"; empty for COLUMN_NONE and unknown codes.
const char* ColumnTypeName(uint16_t nType);
// The code of a type name (compared in upper case); COLUMN_NONE for any other.
uint16_t ColumnTypeOf(const String& rName);
// "BYTE" to "DOUBLE"; empty for other values.
const char* NumericSubTypeName(uint32_t nSubType);
// The sub-type of a name (in upper case); 0 for any other.
uint32_t NumericSubTypeOf(const String& rName);

// The third part of a column's description text: the size of a TEXT column, the sub-type
// name of a NUMERIC one, empty for the others.
String ColumnThirdPart(const ColumnDescription& rColumn);
// name,TYPE[,third part],TRUE or FALSE (as .GetTableColumns lists a column).
String ColumnDescriptionText(const ColumnDescription& rColumn);
// A column from a definition text of .CreateTable: name,TYPE[,size or sub-type],required.
ColumnDescription ParseColumnDefinition(const String& rDefinition);

// One key column of an index as .CreateIndex adds it to the table's key-column list.
struct IndexColumnEntry {
  String aName;
  uint32_t nHash = 0;  // h = 2h + upper-case character (signed 8-bit), over the name
  uint32_t nFirst = 0x00020000;
  uint32_t nSecond = 0;
  uint8_t nByte = 0;
  uint8_t nFlags = 0;  // 0x08: descending
  String aText;

  IndexColumnEntry(const String& rName, bool bDescending);
  bool IsDescending() const { return (nFlags & 0x08) != 0; }
};
