// The native types of a data object's data source: which one a logical type is made with, and
// the engine column that creates or alters a field.
#include <new>

#include "core/tbxdataobject.h"
#include "core/tbxtext.h"

namespace {

// These codes are compared with TypeInfo::nType; the code of the type that is finally chosen, not
// the one asked for, goes into the engine column.
constexpr uint16_t kCodeText = 2;
constexpr uint16_t kCodeVarText = 3;
constexpr uint16_t kCodeMemo = 4;
constexpr uint16_t kCodeDecimal = 5;
constexpr uint16_t kCodeInteger = 9;
constexpr uint16_t kCodeDouble = 13;
constexpr uint16_t kCodeBinary = 16;
constexpr uint16_t kCodeDate = 17;
constexpr uint16_t kCodeTime = 18;
constexpr uint16_t kCodeDateTime = 19;
constexpr uint16_t kCodeCurrency = 20;
constexpr uint16_t kCodeYesNo = 21;

// The precision and scale a decimal type must allow to hold a date and time, and money.
constexpr uint32_t kDateTimePrecision = 17;
constexpr uint8_t kDateTimeScale = 10;
constexpr uint32_t kCurrencyPrecision = 19;
constexpr uint8_t kCurrencyScale = 4;

// A decimal type is taken for a type with its precision and scale only when it allows both:
// one that allows only one of them would silently lose the time or the cents.
const TypeInfo* FindDecimal(std::span<const TypeInfo> aTypes, uint32_t nPrecision, uint8_t nScale) {
  // For a decimal type nMaxSize is read as its precision. Only the first decimal type of the list
  // is looked at, so the order of the list matters.
  const TypeInfo* p = TbxDataObject::FindTypeInfo(aTypes, kCodeDecimal, false);
  return p && p->nMaxSize >= nPrecision && p->nMaxScale >= nScale ? p : nullptr;
}

// Falls back from a date-time type to a decimal with room for 17 digits, 10 of them after the
// point, and last to kCodeText. Null means that the data source offers none of the three.
const TypeInfo* ChooseDateTime(std::span<const TypeInfo> aTypes) {
  if (const TypeInfo* p = TbxDataObject::FindTypeInfo(aTypes, kCodeDateTime, false)) return p;
  if (const TypeInfo* p = FindDecimal(aTypes, kDateTimePrecision, kDateTimeScale)) return p;
  return TbxDataObject::FindTypeInfo(aTypes, kCodeText, false);
}

const TypeInfo* ChooseNumber(std::span<const TypeInfo> aTypes, uint32_t nSubtype) {
  // Each subtype's own code first, then every wider one, then the decimal type.
  static constexpr uint16_t aCodes[] = {7, 8, 9, 11, 13, kCodeDecimal};
  // CreateEngineColumn relies on this check: a subtype outside the range gets no type, and so
  // never becomes an index into its table of sizes.
  if (nSubtype < NUMERIC_BYTE || nSubtype > NUMERIC_DOUBLE) return nullptr;
  // The subtype less one is the index of its own code: subtype 3 starts at index 2 with code 9,
  // then tries 11, 13 and the decimal type. Narrower types are never taken.
  for (size_t n = nSubtype - 1; n < std::size(aCodes); ++n)
    if (const TypeInfo* p = TbxDataObject::FindTypeInfo(aTypes, aCodes[n], false)) return p;
  return nullptr;
}

}  // namespace

// The first match in list order wins, and the result points into the caller's list, so it lives no
// longer than that list. With bAutoIncrement false, auto-increment types are not excluded; the
// flag only narrows the search when set.
const TypeInfo* TbxDataObject::FindTypeInfo(std::span<const TypeInfo> aTypes, uint16_t nCode,
                                            bool bAutoIncrement) {
  for (const TypeInfo& r : aTypes) {
    if (bAutoIncrement && r.bAutoIncrement == 0) continue;
    // A money type answers the currency code whatever its own code is: a type with code 5 and
    // bMoney set is found for code 20, and its column is then made with code 5.
    if (r.nType == nCode || (nCode == kCodeCurrency && r.bMoney != 0)) return &r;
  }
  return nullptr;
}

// nSize matters for FIELD_NUMBER alone, where it is the numeric subtype and not a length. Null
// means the field cannot be made on this data source.
const TypeInfo* TbxDataObject::ChooseNativeType(std::span<const TypeInfo> aTypes, uint16_t nType,
                                                uint32_t nSize) {
  auto Find = [&](uint16_t nCode) { return FindTypeInfo(aTypes, nCode, false); };
  switch (nType) {
    case FIELD_TEXT: {
      const TypeInfo* p = Find(kCodeVarText);
      return p ? p : Find(kCodeText);
    }
    case FIELD_NUMBER: return ChooseNumber(aTypes, nSize);
    case FIELD_DATETIME: return ChooseDateTime(aTypes);
    case FIELD_DATE: {
      const TypeInfo* p = Find(kCodeDate);
      return p ? p : ChooseDateTime(aTypes);
    }
    case FIELD_TIME: {
      const TypeInfo* p = Find(kCodeTime);
      return p ? p : ChooseDateTime(aTypes);
    }
    case FIELD_YESNO: return Find(kCodeYesNo);
    // Money goes to a currency type, then to a decimal that allows 19 digits with 4 after the
    // point, and only then to a double.
    case FIELD_CURRENCY: {
      if (const TypeInfo* p = Find(kCodeCurrency)) return p;
      if (const TypeInfo* p = FindDecimal(aTypes, kCurrencyPrecision, kCurrencyScale)) return p;
      return Find(kCodeDouble);
    }
    case FIELD_MEMO: return Find(kCodeMemo);
    case FIELD_AUTOVALUE: return FindTypeInfo(aTypes, kCodeInteger, true);
    case FIELD_BINARY: return Find(kCodeBinary);
    default: return nullptr;
  }
}

// The caller owns the column. Null stands both for a field without a native type and for a failed
// allocation, so the two cannot be told apart here.
std::unique_ptr<EngineColumn> TbxDataObject::CreateEngineColumn(std::span<const TypeInfo> aTypes,
                                                                const FieldDescription& rField,
                                                                uint16_t nPosition) {
  const TypeInfo* pType = ChooseNativeType(aTypes, rField.nType, rField.nSize);
  if (!pType) return nullptr;
  std::unique_ptr<EngineColumn> pColumn(new (std::nothrow) EngineColumn);
  if (!pColumn) return nullptr;
  EngineColumn& r = *pColumn;
  r.aName = TbxStd(rField.aName);
  // The hash is taken from the converted name, so the name has to be set first.
  r.nNameHash = TbeNameHash(r.aName);
  r.nType = pType->nType;
  const bool bDecimal = pType->nType == kCodeDecimal;
  switch (rField.nType) {
    case FIELD_TEXT:
    case FIELD_YESNO: r.nSize = rField.nSize; break;
    case FIELD_NUMBER: {
      static constexpr uint32_t aSizes[] = {3, 5, 10, 15, 15};
      // For subtype 3 the size is aSizes[2], which is 10. The index stays inside the table because
      // ChooseNativeType has already returned null for other subtypes.
      r.nSize = aSizes[rField.nSize - 1];
      r.nScale = rField.nSize >= NUMERIC_SINGLE ? 5 : 0;
      break;
    }
    case FIELD_DATETIME:
    case FIELD_DATE:
    case FIELD_TIME:
      // A type other than decimal takes its own greatest size. In a decimal a date gets size 6 and
      // no scale is set, a time gets 12 with scale 10, leaving two digits before the point, and a
      // date with time gets 17 with scale 10, leaving seven.
      if (!bDecimal) {
        r.nSize = pType->nMaxSize;
      } else if (rField.nType == FIELD_DATE) {
        r.nSize = 6;
      } else {
        r.nSize = rField.nType == FIELD_TIME ? 12 : kDateTimePrecision;
        r.nScale = kDateTimeScale;
      }
      break;
    case FIELD_CURRENCY:
      r.nSize = kCurrencyPrecision;
      r.nScale = kCurrencyScale;
      break;
    // This assignment replaces the flags, so it must stay ahead of the line that adds
    // TBE_COLUMN_NULLABLE.
    case FIELD_AUTOVALUE: r.nFlags = TBE_COLUMN_AUTOINCREMENT; break;
    default: break;  // memo and binary: no size
  }
  r.nPosition = nPosition;
  if (rField.bRequired == 0) r.nFlags |= TBE_COLUMN_NULLABLE;
  return pColumn;
}

namespace {
// Without a connection the list is empty, so the searches built on it find nothing and need no
// null check of their own.
std::span<const TypeInfo> TypesOf(const TbeConnection* pConnection) {
  if (!pConnection) return {};
  return pConnection->GetTypeList();
}
}  // namespace

const TypeInfo* TbxDataObject::FindTypeInfo(uint16_t nCode, bool bAutoIncrement) const {
  return FindTypeInfo(TypesOf(GetConnection()), nCode, bAutoIncrement);
}

const TypeInfo* TbxDataObject::ChooseNativeType(uint16_t nType, uint32_t nSize) const {
  return ChooseNativeType(TypesOf(GetConnection()), nType, nSize);
}

// Reads bAutoValue, a different flag from the bAutoIncrement that FindTypeInfo filters by. A type
// that cannot be found counts as not supporting it.
bool TbxDataObject::TypeSupportsAutoValue(uint16_t nType, uint32_t nSize) const {
  const TypeInfo* p = ChooseNativeType(nType, nSize);
  return p && p->bAutoValue != 0;
}

bool TbxDataObject::TypeAllowsRequired(uint16_t nType, uint32_t nSize) const {
  const TypeInfo* p = ChooseNativeType(nType, nSize);
  return p && p->bRequiredOption != 0;
}

// Counts the subtypes that can be made, not the distinct native types: with a decimal type alone,
// each subtype falls back on it and is counted.
uint16_t TbxDataObject::CountNumericTypes() const {
  uint16_t nCount = 0;
  for (uint32_t n = NUMERIC_BYTE; n <= NUMERIC_DOUBLE; ++n)
    if (ChooseNativeType(FIELD_NUMBER, n)) ++nCount;
  return nCount;
}

std::unique_ptr<EngineColumn> TbxDataObject::CreateEngineColumn(const FieldDescription& rField,
                                                                uint16_t nPosition) const {
  return CreateEngineColumn(TypesOf(GetConnection()), rField, nPosition);
}
