/*
 * Translates between column descriptions and the comma-separated texts macros use, and builds
 * index key entries. Two name tables serve both directions: a code is the position of its name.
 * The third part exists only for TEXT and NUMERIC columns, which moves the required flag by one
 * place in reading and writing alike.
 */
#include "columndescription.h"

#include <cctype>
#include <iterator>

#include "connectionkey.h"

namespace {

// The order must follow ColumnType, since the code is used as the index; the empty first entry
// stands for COLUMN_NONE.
constexpr const char* kTypeNames[] = {"",         "TEXT",  "NUMERIC", "DATE/TIME",
                                      "DATE",     "TIME",  "BOOL",    "CURRENCY",
                                      "MEMO",     "COUNTER", "IMAGE"};
constexpr const char* kSubTypeNames[] = {"", "BYTE", "INTEGER", "LONG", "SINGLE", "DOUBLE"};

}  // namespace

const char* ColumnTypeName(uint16_t nType) {
  return nType < std::size(kTypeNames) ? kTypeNames[nType] : "";
}

uint16_t ColumnTypeOf(const String& rName) {
  const String aUpper = Upper(rName);
  // Starts at 1 so that an empty name does not match the empty entry. "text" gives 1.
  for (uint16_t n = 1; n < std::size(kTypeNames); ++n)
    if (aUpper == String(kTypeNames[n])) return n;
  return COLUMN_NONE;
}

const char* NumericSubTypeName(uint32_t nSubType) {
  return nSubType < std::size(kSubTypeNames) ? kSubTypeNames[nSubType] : "";
}

uint32_t NumericSubTypeOf(const String& rName) {
  const String aUpper = Upper(rName);
  for (uint32_t n = 1; n < std::size(kSubTypeNames); ++n)
    if (aUpper == String(kSubTypeNames[n])) return n;
  return 0;
}

String ColumnThirdPart(const ColumnDescription& rColumn) {
  if (rColumn.nType == COLUMN_TEXT) return String(rColumn.nSize);
  if (rColumn.nType == COLUMN_NUMERIC) return String(NumericSubTypeName(rColumn.nSize));
  return String();
}

String ColumnDescriptionText(const ColumnDescription& rColumn) {
  String aText = rColumn.aName + "," + ColumnTypeName(rColumn.nType);
  const String aThird = ColumnThirdPart(rColumn);
  // An empty third part is left out with its comma: "Born,DATE,FALSE" against
  // "Price,NUMERIC,DOUBLE,TRUE".
  if (!aThird.IsEmpty()) aText += String(",") + aThird;
  aText += rColumn.bRequired ? ",TRUE" : ",FALSE";
  return aText;
}

ColumnDescription ParseColumnDefinition(const String& rDefinition) {
  ColumnDescription c;
  c.aName = rDefinition.GetToken(0, ',');
  c.nType = ColumnTypeOf(rDefinition.GetToken(1, ','));
  uint16_t nFlagPart = 2;
  if (c.nType == COLUMN_TEXT) {
    const String aSize = rDefinition.GetToken(2, ',');
    // "Name,TEXT,,TRUE" has an empty size and gets 50; its flag is still token 3.
    c.nSize = aSize.IsEmpty() ? 50 : aSize.ToUInt32();
    nFlagPart = 3;
  } else if (c.nType == COLUMN_NUMERIC) {
    c.nSize = NumericSubTypeOf(rDefinition.GetToken(2, ','));
    // "N,NUMERIC,TRUE" reads TRUE as a sub-type, falls back to INTEGER, and finds no flag in token
    // 3.
    if (c.nSize == 0) c.nSize = SUBTYPE_INTEGER;
    nFlagPart = 3;
  }
  // Only the exact upper-case word makes the column required.
  c.bRequired = rDefinition.GetToken(nFlagPart, ',') == String("TRUE") ? 1 : 0;
  return c;
}

IndexColumnEntry::IndexColumnEntry(const String& rName, bool bDescending)
    : aName(rName), nFlags(bDescending ? 0x08 : 0) {
  for (uint16_t i = 0; i < rName.Len(); ++i) {
    const auto c = static_cast<unsigned char>(rName.GetChar(i));
    // toupper needs a non-negative value, hence the unsigned character before it; the result is
    // then taken as signed, so bytes from 0x80 up subtract. "Ab" gives 65, then 2 * 65 + 66 = 196.
    const auto cUpper = static_cast<int8_t>(static_cast<unsigned char>(std::toupper(c)));
    nHash = 2 * nHash + static_cast<uint32_t>(static_cast<int32_t>(cUpper));
  }
}
