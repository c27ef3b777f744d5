/*
 * Maps the engine's column types to the logical types the user sees, and gives both types and
 * numeric subtypes their names. FieldTypeOfColumn and FieldSizeOfColumn switch on the same engine
 * codes and must be changed together, since the size is a subtype exactly where the type is a
 * number or an autovalue.
 */
#include "core/fieldtype.h"

#include "core/tbxresid.h"
#include "foundation/resourcestring.h"
#include "tbeengine.h"

namespace {
// The list of type names: token n names type n.
constexpr uint16_t kTypeNames = 15714;
}  // namespace

FieldType FieldTypeOfColumn(const EngineColumn& rColumn) {
  switch (rColumn.nType) {
    case 2:
    // A size of 255 is still a text; 256 makes it a memo.
    case 3: return rColumn.nSize <= 255 ? FIELD_TEXT : FIELD_MEMO;
    case 4: return FIELD_MEMO;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
      return (rColumn.nFlags & TBE_COLUMN_AUTOINCREMENT) != 0 ? FIELD_AUTOVALUE : FIELD_NUMBER;
    case 16: return FIELD_BINARY;
    case 17: return FIELD_DATE;
    case 18: return FIELD_TIME;
    case 19: return FIELD_DATETIME;
    case 20: return FIELD_CURRENCY;
    case 21: return FIELD_YESNO;
    default: return FIELD_TEXT;
  }
}

uint32_t FieldSizeOfColumn(const EngineColumn& rColumn) {
  switch (rColumn.nType) {
    case 5:
    case 6:
      // Any scale needs fractions, so it gives a double. Otherwise the size is taken as decimal
      // digits: 4 digits (9999) fit 16 bits, 9 digits (999999999) fit 32 bits, and more may not.
      if (rColumn.nScale != 0) return NUMERIC_DOUBLE;
      if (rColumn.nSize <= 4) return NUMERIC_SMALLINT;
      if (rColumn.nSize <= 9) return NUMERIC_INTEGER;
      return NUMERIC_DOUBLE;
    case 7: return NUMERIC_BYTE;
    case 8: return NUMERIC_SMALLINT;
    case 9: return NUMERIC_INTEGER;
    case 11: return NUMERIC_SINGLE;
    case 12:
    case 13: return NUMERIC_DOUBLE;
    default: return rColumn.nSize;
  }
}

String GetFieldTypeName(uint16_t nType) {
  if (nType == FIELD_NONE || nType >= FIELD_TYPE_COUNT) return String();
  return ResourceString(TbxResId(kTypeNames)).GetToken(nType);
}

String GetNumericTypeName(uint32_t nSubtype) {
  static const char* const aNames[] = {"Byte", "Smallint", "Integer", "Single", "Double"};
  // Subtypes start at 1 and the array at 0, so NUMERIC_INTEGER (3) reads aNames[2]. The check
  // keeps the index within 0 to 4.
  if (nSubtype < NUMERIC_BYTE || nSubtype > NUMERIC_DOUBLE) return String();
  return String(aNames[nSubtype - 1]);
}
