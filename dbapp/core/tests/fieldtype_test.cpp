// Column types: the native type chosen for each logical type on data sources with different
// type lists, the engine column made from a field, the classification of engine columns back
// into types and sizes, field descriptions, the name hash and the type names.
#include <string>
#include <vector>

#include "core/fielddescription.h"
#include "core/fieldtype.h"
#include "core/fieldtypeitem.h"
#include "core/tbxdataobject.h"
#include "core/tbxmodule.h"
#include "tbeengine.h"
#include "tbxfixture.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The defaults describe a plain type without scale, money or automatic values, so a table row
// names only what matters to it.
TypeInfo Type(uint16_t nCode, uint32_t nMaxSize = 255, uint8_t nMaxScale = 0, uint8_t bMoney = 0,
              uint8_t bAuto = 0, uint8_t bAutoValue = 0) {
  TypeInfo a;
  a.nType = nCode;
  a.nMaxSize = nMaxSize;
  a.nMaxScale = nMaxScale;
  a.bMoney = bMoney;
  a.bAutoIncrement = bAuto;
  a.bAutoValue = bAutoValue;
  return a;
}

// Expected results refer to these entries by position, so a new one belongs at the end. Code 9
// occurs twice: position 6 is the plain integer and position 15 the one that fills itself.
const std::vector<TypeInfo> kFull = {
    Type(2, 254), Type(3, 255),       Type(4, 65535), Type(5, 28, 28),
    Type(7, 3),   Type(8, 5),         Type(9, 10),    Type(11, 7),
    Type(13, 15), Type(16, 65535),    Type(17, 10),   Type(18, 8),
    Type(19, 23), Type(20, 19, 4, 1), Type(21, 1),    Type(9, 10, 0, 0, 1, 1),
};

// Fields are optional unless bRequired is given, which is why most expected columns carry the
// nullable flag.
FieldDescription Field(uint16_t nType, uint32_t nSize, uint8_t bRequired = 0) {
  FieldDescription a;
  a.aName = "Col";
  a.nType = nType;
  a.nSize = nSize;
  a.bRequired = bRequired;
  return a;
}

// The size, scale and flags are those of the column made from the field; they are not looked at
// when nChosen is -1.
struct ChoiceCase {
  const char* pName;
  std::vector<TypeInfo> aTypes;
  FieldDescription aField;
  int nChosen;  // index into aTypes, -1 for none
  uint32_t nSize;
  uint8_t nScale;
  uint8_t nFlags;
};

TEST(ColumnTypes, NativeTypesAreChosenAndColumnsMadeByTheTypeList) {
  // The choice follows a preference among codes, not the order of the list: currency takes the
  // decimal (19, 4) although code 13 stands before it. A date and time needs 17 digits with 10
  // after the point, so (17, 10) will do, while (16, 10) and (28, 2) fall back to text of the full
  // 254 characters. Currency needs 4 decimals, so (28, 2) gives way to code 13.
  const std::vector<ChoiceCase> aCases = {
      {"text takes code 3", kFull, Field(FIELD_TEXT, 40), 1, 40, 0, TBE_COLUMN_NULLABLE},
      {"text without 3 takes 2", {Type(2, 254)}, Field(FIELD_TEXT, 40, 1), 0, 40, 0, 0},
      {"text without 2 and 3", {Type(4), Type(5)}, Field(FIELD_TEXT, 40), -1, 0, 0, 0},
      {"byte on 9 and 5 only", {Type(5, 28, 28), Type(9, 10)}, Field(FIELD_NUMBER, 1), 1, 3, 0, 1},
      {"smallint", kFull, Field(FIELD_NUMBER, NUMERIC_SMALLINT), 5, 5, 0, 1},
      {"single", kFull, Field(FIELD_NUMBER, NUMERIC_SINGLE), 7, 15, 5, 1},
      {"double on 5 alone", {Type(5, 28, 28)}, Field(FIELD_NUMBER, NUMERIC_DOUBLE), 0, 15, 5, 1},
      {"unknown subtype", kFull, Field(FIELD_NUMBER, 6), -1, 0, 0, 0},
      {"date time", kFull, Field(FIELD_DATETIME, 0), 12, 23, 0, 1},
      {"date", kFull, Field(FIELD_DATE, 0), 10, 10, 0, 1},
      {"time", kFull, Field(FIELD_TIME, 0), 11, 8, 0, 1},
      {"date on a wide decimal", {Type(2, 254), Type(5, 18, 10)}, Field(FIELD_DATE, 0), 1, 6, 0, 1},
      {"date on a narrow decimal",
       {Type(5, 10, 2), Type(2, 254)},
       Field(FIELD_DATE, 0),
       1,
       254,
       0,
       1},
      // A decimal type must hold both the digits and the scale, or the time is lost.
      {"date time, scale too small",
       {Type(5, 28, 2), Type(2, 254)},
       Field(FIELD_DATETIME, 0),
       1,
       254,
       0,
       1},
      {"date time, digits too few",
       {Type(5, 16, 10), Type(2, 254)},
       Field(FIELD_DATETIME, 0),
       1,
       254,
       0,
       1},
      {"date time on a decimal", {Type(5, 17, 10)}, Field(FIELD_DATETIME, 0), 0, 17, 10, 1},
      {"time on a decimal", {Type(5, 18, 10)}, Field(FIELD_TIME, 0), 0, 12, 10, 1},
      {"no date type at all", {Type(3), Type(4)}, Field(FIELD_DATE, 0), -1, 0, 0, 0},
      {"yes/no", kFull, Field(FIELD_YESNO, 1), 14, 1, 0, 1},
      {"currency on 20", kFull, Field(FIELD_CURRENCY, 0), 13, 19, 4, 1},
      {"currency on a money type",
       {Type(5, 28, 28), Type(6, 19, 4, 1)},
       Field(FIELD_CURRENCY, 0),
       1,
       19,
       4,
       1},
      {"currency on a decimal", {Type(13), Type(5, 19, 4)}, Field(FIELD_CURRENCY, 0), 1, 19, 4, 1},
      {"currency, cents lost on the decimal",
       {Type(5, 28, 2), Type(13)},
       Field(FIELD_CURRENCY, 0),
       1,
       19,
       4,
       1},
      {"memo", kFull, Field(FIELD_MEMO, 0), 2, 0, 0, 1},
      {"binary", kFull, Field(FIELD_BINARY, 0), 9, 0, 0, 1},
      {"auto value skips a plain 9", kFull, Field(FIELD_AUTOVALUE, 0), 15, 0, 0,
       TBE_COLUMN_AUTOINCREMENT | TBE_COLUMN_NULLABLE},
      {"required auto value", kFull, Field(FIELD_AUTOVALUE, 0, 1), 15, 0, 0,
       TBE_COLUMN_AUTOINCREMENT},
      {"auto value without one", {Type(9, 10)}, Field(FIELD_AUTOVALUE, 0), -1, 0, 0, 0},
      {"no type", kFull, Field(FIELD_NONE, 0), -1, 0, 0, 0},
      {"beyond the types", kFull, Field(11, 0), -1, 0, 0, 0},
  };
  for (const ChoiceCase& r : aCases) {
    // The row's name is added to each failure message, which would otherwise not tell which case
    // failed.
    SCOPED_TRACE(r.pName);
    // Both functions get the same list and field, so the column made must agree with the type
    // chosen.
    const TypeInfo* pChosen =
        TbxDataObject::ChooseNativeType(r.aTypes, r.aField.nType, r.aField.nSize);
    const auto pColumn = TbxDataObject::CreateEngineColumn(r.aTypes, r.aField, 3);
    if (r.nChosen < 0) {
      EXPECT_EQ(pChosen, nullptr);
      EXPECT_EQ(pColumn, nullptr);
      // The index is -1 here, and the cast to size_t below would turn it into a huge position.
      continue;
    }
    // Addresses are compared, not codes, because only they tell the two entries of code 9 apart.
    // The result points into the caller's list and is good only as long as that list is.
    EXPECT_EQ(pChosen, &r.aTypes[static_cast<size_t>(r.nChosen)]);
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(pColumn->nType, r.aTypes[static_cast<size_t>(r.nChosen)].nType);
    EXPECT_EQ(pColumn->nSize, r.nSize);
    EXPECT_EQ(pColumn->nScale, r.nScale);
    EXPECT_EQ(pColumn->nFlags, r.nFlags);
    // The position is the 3 passed in above, taken over unchanged.
    EXPECT_EQ(pColumn->nPosition, 3);
    EXPECT_EQ(pColumn->aName, "Col");
    EXPECT_EQ(pColumn->nNameHash, TbeNameHash("Col"));
    EXPECT_TRUE(pColumn->aTable.empty());
  }
}

TEST(ColumnTypes, AutoIncrementIsAskedOnlyWhenWanted) {
  // The two entries differ only in bAutoIncrement. bAutoValue is 0 in both, so it cannot be what
  // FindTypeInfo() goes by.
  const std::vector<TypeInfo> aTypes = {Type(9, 10), Type(9, 10, 0, 0, 1)};
  EXPECT_EQ(TbxDataObject::FindTypeInfo(aTypes, 9, false), &aTypes[0]);
  // The plain entry comes first in the list and has to be skipped.
  EXPECT_EQ(TbxDataObject::FindTypeInfo(aTypes, 9, true), &aTypes[1]);
  EXPECT_EQ(TbxDataObject::FindTypeInfo(aTypes, 20, false), nullptr);
}

// Without flags the column takes no nulls, so a field description made from it is a required one.
EngineColumn Column(uint16_t nCode, uint32_t nSize, uint8_t nScale = 0, uint8_t nFlags = 0) {
  EngineColumn a;
  a.aName = "C";
  a.nType = nCode;
  a.nSize = nSize;
  a.nScale = nScale;
  a.nFlags = nFlags;
  return a;
}

TEST(ColumnTypes, EveryCodeIsClassifiedIntoATypeAndASize) {
  // For numbers nSize is one of the NUMERIC_ subtypes; for other types it is the column's own
  // size, 40 here. Codes without a type of their own, 22 among them, count as text.
  struct Case {
    uint16_t nCode;
    FieldType eType;
    uint32_t nSize;
  };
  // Columns of size 40 and scale 0.
  const Case aCases[] = {
      {0, FIELD_TEXT, 40},
      {1, FIELD_TEXT, 40},
      {2, FIELD_TEXT, 40},
      {3, FIELD_TEXT, 40},
      {4, FIELD_MEMO, 40},
      {5, FIELD_NUMBER, NUMERIC_DOUBLE},
      {6, FIELD_NUMBER, NUMERIC_DOUBLE},
      {7, FIELD_NUMBER, NUMERIC_BYTE},
      {8, FIELD_NUMBER, NUMERIC_SMALLINT},
      {9, FIELD_NUMBER, NUMERIC_INTEGER},
      {10, FIELD_TEXT, 40},
      {11, FIELD_NUMBER, NUMERIC_SINGLE},
      {12, FIELD_NUMBER, NUMERIC_DOUBLE},
      {13, FIELD_NUMBER, NUMERIC_DOUBLE},
      {14, FIELD_TEXT, 40},
      {15, FIELD_TEXT, 40},
      {16, FIELD_BINARY, 40},
      {17, FIELD_DATE, 40},
      {18, FIELD_TIME, 40},
      {19, FIELD_DATETIME, 40},
      {20, FIELD_CURRENCY, 40},
      {21, FIELD_YESNO, 40},
      {22, FIELD_TEXT, 40},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.nCode);
    EXPECT_EQ(FieldTypeOfColumn(Column(r.nCode, 40)), r.eType);
    EXPECT_EQ(FieldSizeOfColumn(Column(r.nCode, 40)), r.nSize);
  }
  // Texts become memos past 255 characters.
  EXPECT_EQ(FieldTypeOfColumn(Column(3, 255)), FIELD_TEXT);
  // The limit is inclusive: 255 is still text and 256 is the first memo.
  EXPECT_EQ(FieldTypeOfColumn(Column(3, 256)), FIELD_MEMO);
  EXPECT_EQ(FieldTypeOfColumn(Column(2, 256)), FIELD_MEMO);
  // Decimals by their digits and scale.
  EXPECT_EQ(FieldSizeOfColumn(Column(5, 4)), NUMERIC_SMALLINT);
  // Nine digits always fit a 32-bit integer, as 999,999,999 is below 2,147,483,647. Ten digits may
  // not, so the next line expects a double.
  EXPECT_EQ(FieldSizeOfColumn(Column(5, 9)), NUMERIC_INTEGER);
  EXPECT_EQ(FieldSizeOfColumn(Column(5, 10)), NUMERIC_DOUBLE);
  // Four digits alone would be a smallint, but with two of them after the point no whole number
  // type can hold the value.
  EXPECT_EQ(FieldSizeOfColumn(Column(5, 4, 2)), NUMERIC_DOUBLE);
  // A number filled by the data source is an auto value; its size still follows the number.
  EXPECT_EQ(FieldTypeOfColumn(Column(5, 9, 0, TBE_COLUMN_AUTOINCREMENT)), FIELD_AUTOVALUE);
  EXPECT_EQ(FieldSizeOfColumn(Column(5, 9, 0, TBE_COLUMN_AUTOINCREMENT)), NUMERIC_INTEGER);
  // The flag counts only on numbers; a text column that carries it stays text.
  EXPECT_EQ(FieldTypeOfColumn(Column(3, 9, 0, TBE_COLUMN_AUTOINCREMENT)), FIELD_TEXT);
}

TEST(ColumnTypes, FieldDescriptionsCompareWithoutTheirFormatKeys) {
  FieldDescription a = Field(FIELD_TEXT, 40);
  FieldDescription b = Field(FIELD_TEXT, 40);
  // The keys differ on purpose and the descriptions must still compare equal.
  a.nFormatKey = 60;
  b.nFormatKey = 20;
  EXPECT_TRUE(a == b);
  b.aName = "col";  // names compare exactly
  EXPECT_FALSE(a == b);
  b = a;
  // Assignment does carry the format key over, although the comparison ignores it.
  EXPECT_EQ(b.nFormatKey, 60u);
  EXPECT_EQ(Str(b.aName), "Col");
  // The plus sign turns each lambda into a plain function pointer. Lambdas have a type each, and
  // the braced list needs a single one.
  for (auto aChange : {+[](FieldDescription& r) { r.nType = FIELD_MEMO; },
                       +[](FieldDescription& r) { r.nSize = 41; },
                       +[](FieldDescription& r) { r.bRequired = 1; }}) {
    // Each change starts from a fresh copy, so exactly one member differs in every comparison.
    FieldDescription c = a;
    aChange(c);
    EXPECT_FALSE(a == c);
  }
  // From an engine column: required when it takes no nulls, no key yet.
  EngineColumn aColumn = Column(8, 5);
  aColumn.aName = "Qty";
  const FieldDescription d(aColumn);
  EXPECT_EQ(Str(d.aName), "Qty");
  EXPECT_EQ(d.nType, FIELD_NUMBER);
  EXPECT_EQ(d.nSize, NUMERIC_SMALLINT);
  // The column has no flags yet, so it takes no nulls and the field is required; the nullable flag
  // set below reverses that.
  EXPECT_EQ(d.bRequired, 1);
  EXPECT_EQ(d.nFormatKey, 0u);
  aColumn.nFlags = TBE_COLUMN_NULLABLE;
  EXPECT_EQ(FieldDescription(aColumn).bRequired, 0);
}

TEST(ColumnTypes, TheNameHashOfMadeColumnsIsTheEnginesOwn) {
  // Twice the hash plus each character, a to z in upper case, characters above 127 counted
  // as negative numbers and left as they are.
  const struct {
    // For "ab" the sum is 65 * 2 + 66 = 196, the same as for "AB". The character 0xE4 counts as
    // -28, which is 0xFFFFFFE4 in 32 bits; two of them give -28 * 2 - 28 = -84, or 0xFFFFFFAC.
    const char* pName;
    uint32_t nHash;
  } aCases[] = {
      {"", 0},
      {"ab", 65 * 2 + 66},
      {"AB", 65 * 2 + 66},
      {"\xE4", 0xFFFFFFE4u},                        // 228 - 256
      {"a\xFC", 65u * 2 - 4},                       // 252 - 256
      {"\xE4\xE4", 0xFFFFFFE4u * 2 + 0xFFFFFFE4u},  // wraps around
  };
  for (const auto& r : aCases) {
    SCOPED_TRACE(r.pName);
    EXPECT_EQ(TbeNameHash(r.pName), r.nHash);
    FieldDescription a = Field(FIELD_MEMO, 0);
    a.aName = r.pName;
    // The hash is checked on a made column as well. A memo serves because kFull has a type for it
    // and its size plays no part.
    const auto pColumn = TbxDataObject::CreateEngineColumn(kFull, a, 1);
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(pColumn->nNameHash, r.nHash);
  }
  // Long names wrap in 32 bits.
  const std::string aLong(40, 'z');
  uint32_t nHash = 0;
  // Each step doubles what came before, so a character is shifted out once 32 more have followed
  // it. Forty times "Z", code 90, leaves 90 * (2^40 - 1), which wraps to -90 or 0xFFFFFFA6.
  for (size_t n = 0; n < aLong.size(); ++n) nHash = nHash * 2 + 'Z';
  EXPECT_EQ(TbeNameHash(aLong), nHash);
}

class ColumnTypeNames : public TbxTest {
 protected:
  // The ColumnTypes tests above do without a fixture. Here the base class is set up first, and
  // then a module is put in place before any name is asked for.
  void SetUp() override {
    TbxTest::SetUp();
    TbxModuleBase::SetSlotModule(new TbxModule(nullptr, nullptr));
  }
};

TEST_F(ColumnTypeNames, TypesAndSubtypesHaveTheirNames) {
  EXPECT_EQ(Str(GetFieldTypeName(FIELD_NONE)), "");
  EXPECT_EQ(Str(GetFieldTypeName(FIELD_TEXT)), "Text");
  EXPECT_EQ(Str(GetFieldTypeName(FIELD_DATETIME)), "Date/Time");
  EXPECT_EQ(Str(GetFieldTypeName(FIELD_BINARY)), "Binary");
  EXPECT_EQ(Str(GetFieldTypeName(11)), "");
  const char* aSubtypes[] = {"", "Byte", "Smallint", "Integer", "Single", "Double", ""};
  // Only 1 to 5 are subtypes; 0 and 6, just outside on either side, must give an empty name.
  for (uint32_t n = 0; n < 7; ++n) EXPECT_EQ(Str(GetNumericTypeName(n)), aSubtypes[n]) << n;
  // The pool's field type item reads the same list from type 0 on.
  EXPECT_EQ(Str(FieldTypeItem(247, FIELD_NONE).GetValueText()), "none");
  EXPECT_EQ(Str(FieldTypeItem(247, FIELD_TEXT).GetValueText()), "Text");
  EXPECT_EQ(Str(FieldTypeItem(247, FIELD_BINARY).GetValueText()), "Binary");
  const FieldTypeItem aItem(247);
  // There are eleven values, types 0 to 10, which is why 11 serves as the first number beyond the
  // types in these tests.
  EXPECT_EQ(aItem.GetValueCount(), 11);
  for (uint16_t n = 0; n < aItem.GetValueCount(); ++n) {
    // The list starts at type 0 without gaps, so position and value are the same number.
    EXPECT_EQ(aItem.GetValueByPos(n), n);
    // Only type 0 differs between the two sources of names: the item says "none" where
    // GetFieldTypeName() gives an empty text.
    EXPECT_EQ(Str(aItem.GetValueTextByPos(n)), Str(n == 0 ? String("none") : GetFieldTypeName(n)));
  }
  // A stored value beyond the types is kept but is no type and has no text.
  const FieldTypeItem aStrange(247, 40);
  EXPECT_EQ(aStrange.GetValue(), 40);
  EXPECT_EQ(aStrange.GetFieldType(), FIELD_NONE);
  // The text is empty and not "none", so a strange value can still be told from a real FIELD_NONE,
  // although GetFieldType() gives the same for both.
  EXPECT_EQ(Str(aStrange.GetValueText()), "");
}

}  // namespace
