/*
 * Turns the items a macro passes into items of the class a slot expects. MakeItem clones a value
 * that already has the class; otherwise it calls the record's conversion function. The plain
 * conversions first reduce the source to a PlainValue, a kind with a number or a text, and then
 * check that it fits the target. A null result means that the value does not fit or that memory
 * ran out; callers cannot tell the two apart.
 */
#include "tavfrm/slotitemtype.h"

#include <cmath>
#include <limits>
#include <new>

#include "kotlib/boolitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/int32item.h"
#include "kotlib/stringitem.h"
#include "kotlib/stringlistitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"

namespace {

// What a macro's value holds, whatever item carried it.
struct PlainValue {
  GeneralKind eKind = GeneralKind::None;
  double fNumber = 0;  // flags as 0 and 1
  String aText;
};

// False for an item class outside those tested here, which makes the conversions built on it
// answer null.
bool ReadPlain(const PoolItem& r, PlainValue& rValue) {
  if (const auto* p = r.IsA(GeneralItem::StaticType()) ? static_cast<const GeneralItem*>(&r)
                                                       : nullptr) {
    rValue.eKind = p->GetKind();
    if (rValue.eKind == GeneralKind::Text)
      rValue.aText = p->GetText();
    else
      rValue.fNumber = p->GetDouble();
    return true;
  }
  if (r.IsA(StringItem::StaticType())) {
    rValue.eKind = GeneralKind::Text;
    rValue.aText = static_cast<const StringItem&>(r).GetValue();
  } else if (r.IsA(BoolItem::StaticType())) {
    rValue.eKind = GeneralKind::Bool;
    rValue.fNumber = static_cast<const BoolItem&>(r).GetValue() ? 1 : 0;
  } else if (r.IsA(UInt16Item::StaticType())) {
    rValue.eKind = GeneralKind::Long;
    rValue.fNumber = static_cast<const UInt16Item&>(r).GetValue();
  } else if (r.IsA(Int32Item::StaticType())) {
    rValue.eKind = GeneralKind::Long;
    rValue.fNumber = static_cast<const Int32Item&>(r).GetValue();
  } else if (r.IsA(UInt32Item::StaticType())) {
    // A double holds 32-bit whole numbers exactly, so one number field serves the integer items
    // without loss.
    rValue.eKind = GeneralKind::Long;
    rValue.fNumber = static_cast<const UInt32Item&>(r).GetValue();
  } else {
    return false;
  }
  return true;
}

// A text that is a whole decimal number (blanks around it allowed).
bool TextNumber(const String& rText, double& rNumber) {
  String aText(rText);
  aText.EraseLeadingChars().EraseTrailingChars();
  uint16_t n = 0;
  if (aText.GetChar(0) == '-' || aText.GetChar(0) == '+') n = 1;
  // An empty text or a lone sign has no digits and is no number.
  if (n >= aText.Len()) return false;
  for (uint16_t i = n; i < aText.Len(); ++i)
    if (aText.GetChar(i) < '0' || aText.GetChar(i) > '9') return false;
  rNumber = 0;
  // Summing in a double means that long texts grow towards infinity instead of wrapping round;
  // WholeNumber's range test then refuses them. " -42 " is trimmed, gives 4, then 42, and the sign
  // makes it -42.
  for (uint16_t i = n; i < aText.Len(); ++i) rNumber = rNumber * 10 + (aText.GetChar(i) - '0');
  if (aText.GetChar(0) == '-') rNumber = -rNumber;
  return true;
}

// The value as a whole number within [fMin, fMax].
bool WholeNumber(const PoolItem& r, double fMin, double fMax, double& rNumber) {
  PlainValue aValue;
  if (!ReadPlain(r, aValue)) return false;
  switch (aValue.eKind) {
    // A flag counts as a number here, so true becomes 1 in an integer item.
    case GeneralKind::Bool:
    case GeneralKind::Long:
    case GeneralKind::Double:
      rNumber = aValue.fNumber;
      break;
    case GeneralKind::Text:
      if (!TextNumber(aValue.aText, rNumber)) return false;
      break;
    case GeneralKind::None:
      return false;
  }
  // The test comes before the callers' casts, because converting a double beyond the integer
  // type's range is undefined. For uint16_t, 65535 passes, while 65536, -1 and 2.5 are refused
  // rather than wrapped or rounded.
  return std::isfinite(rNumber) && rNumber == std::floor(rNumber) && rNumber >= fMin &&
         rNumber <= fMax;
}

// Takes ownership of what a nothrow new answers; a failed allocation arrives as null and stays
// null.
template <class T>
std::unique_ptr<PoolItem> Made(T* p) {
  return std::unique_ptr<PoolItem>(p);
}

std::unique_ptr<PoolItem> MakeText(uint16_t nWhich, const PoolItem& r) {
  PlainValue aValue;
  if (!ReadPlain(r, aValue) || aValue.eKind == GeneralKind::None) return nullptr;
  // Numbers and flags take the wording of the source item itself, not one made from the double in
  // aValue.
  String aText = aValue.eKind == GeneralKind::Text ? aValue.aText : r.GetValueText();
  return Made(new (std::nothrow) StringItem(nWhich, aText));
}

std::unique_ptr<PoolItem> MakeBool(uint16_t nWhich, const PoolItem& r) {
  PlainValue aValue;
  if (!ReadPlain(r, aValue)) return nullptr;
  bool bValue = false;
  if (aValue.eKind == GeneralKind::Text) {
    double fNumber = 0;
    // The words are tried first, in any letter case, then whole numbers: "TRUE" and "2" give true,
    // "0" gives false, and "yes" or "1.5" give null.
    if (aValue.aText.EqualsIgnoreCase("true"))
      bValue = true;
    else if (aValue.aText.EqualsIgnoreCase("false"))
      bValue = false;
    else if (TextNumber(aValue.aText, fNumber))
      bValue = fNumber != 0;
    else
      return nullptr;
  } else if (aValue.eKind == GeneralKind::None) {
    // No value is not the same as false, so it is refused.
    return nullptr;
  } else {
    bValue = aValue.fNumber != 0;
  }
  return Made(new (std::nothrow) BoolItem(nWhich, bValue));
}

std::unique_ptr<PoolItem> MakeUInt16(uint16_t nWhich, const PoolItem& r) {
  double f = 0;
  if (!WholeNumber(r, 0, std::numeric_limits<uint16_t>::max(), f)) return nullptr;
  return Made(new (std::nothrow) UInt16Item(nWhich, static_cast<uint16_t>(f)));
}

std::unique_ptr<PoolItem> MakeInt32(uint16_t nWhich, const PoolItem& r) {
  double f = 0;
  if (!WholeNumber(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), f))
    return nullptr;
  return Made(new (std::nothrow) Int32Item(nWhich, static_cast<int32_t>(f)));
}

std::unique_ptr<PoolItem> MakeUInt32(uint16_t nWhich, const PoolItem& r) {
  double f = 0;
  if (!WholeNumber(r, 0, std::numeric_limits<uint32_t>::max(), f)) return nullptr;
  return Made(new (std::nothrow) UInt32Item(nWhich, static_cast<uint32_t>(f)));
}

std::unique_ptr<PoolItem> MakeGeneral(uint16_t nWhich, const PoolItem& r) {
  PlainValue aValue;
  if (!ReadPlain(r, aValue)) return nullptr;
  switch (aValue.eKind) {
    // Unlike the other conversions, this one accepts no value and passes it on as an empty item.
    case GeneralKind::None:
      return Made(new (std::nothrow) GeneralItem(nWhich));
    case GeneralKind::Bool:
      return Made(new (std::nothrow) GeneralItem(nWhich, aValue.fNumber != 0));
    case GeneralKind::Long:
      // Long values can come from a UInt32Item: 3000000000 is above the int32_t limit of
      // 2147483647, so it is kept as a double instead of being cut.
      if (aValue.fNumber >= std::numeric_limits<int32_t>::min() &&
          aValue.fNumber <= std::numeric_limits<int32_t>::max())
        return Made(new (std::nothrow) GeneralItem(nWhich, static_cast<int32_t>(aValue.fNumber)));
      return Made(new (std::nothrow) GeneralItem(nWhich, aValue.fNumber));
    case GeneralKind::Double:
      return Made(new (std::nothrow) GeneralItem(nWhich, aValue.fNumber));
    case GeneralKind::Text:
      return Made(new (std::nothrow) GeneralItem(nWhich, aValue.aText));
  }
  return nullptr;
}

// Nothing plain is converted to a list, so a single text gives null.
std::unique_ptr<PoolItem> MakeStringList(uint16_t nWhich, const PoolItem& r) {
  if (!r.IsA(StringListItem::StaticType())) return nullptr;
  return Made(new (std::nothrow) StringListItem(nWhich, static_cast<const StringListItem&>(r).GetList()));
}

}  // namespace

std::unique_ptr<PoolItem> SlotItemType::MakeItem(uint16_t nWhich, const PoolItem& rValue) const {
  // Tried before the conversion, so an item of the class is copied whole and not reduced to a
  // plain value. If the clone fails, the answer is null and no conversion is tried.
  if (pStaticType && rValue.IsA(pStaticType())) {
    std::unique_ptr<PoolItem> p = rValue.Clone();
    // Only the copy gets the argument's id; the macro's own item is left unchanged.
    if (p) p->SetWhich(nWhich);
    return p;
  }
  // A record without a conversion function accepts only items of its own class.
  return pMake ? pMake(nWhich, rValue) : nullptr;
}

const SlotItemType& SlotItemType::Text() {
  // Built on the first call and kept until the program ends, so the reference can be stored in
  // slot value types. The other records below work the same way.
  static const SlotItemType aType{&StringItem::StaticType, &MakeText};
  return aType;
}

const SlotItemType& SlotItemType::Bool() {
  static const SlotItemType aType{&BoolItem::StaticType, &MakeBool};
  return aType;
}

const SlotItemType& SlotItemType::UInt16() {
  static const SlotItemType aType{&UInt16Item::StaticType, &MakeUInt16};
  return aType;
}

const SlotItemType& SlotItemType::Int32() {
  static const SlotItemType aType{&Int32Item::StaticType, &MakeInt32};
  return aType;
}

const SlotItemType& SlotItemType::UInt32() {
  static const SlotItemType aType{&UInt32Item::StaticType, &MakeUInt32};
  return aType;
}

const SlotItemType& SlotItemType::General() {
  static const SlotItemType aType{&GeneralItem::StaticType, &MakeGeneral};
  return aType;
}

const SlotItemType& SlotItemType::StringList() {
  static const SlotItemType aType{&StringListItem::StaticType, &MakeStringList};
  return aType;
}
