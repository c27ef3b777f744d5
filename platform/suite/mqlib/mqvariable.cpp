/*
 * Holds one macro value under a type number and converts it to text, number, truth and pool item.
 * The static makers set the type together with the one field that belongs to it, and the readers
 * switch on the type to choose that field. MqParseNumber decides what counts as a whole number,
 * both for texts here and for the words of a script. MakeItem and FromItem are the way out to a
 * call and back.
 */
#include "mqlib/mqvariable.h"

#include <cstdio>
#include <new>

#include "kotlib/boolitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/int32item.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/macroshellobject.h"

// rValue is written only on success. Only spaces are skipped around the number, and at least one
// digit is needed, so "+" alone is none.
bool MqParseNumber(const String& rText, int32_t& rValue) {
  const uint16_t nLen = rText.Len();
  uint16_t n = 0;
  while (n < nLen && rText.GetChar(n) == ' ') ++n;
  bool bNegative = false;
  if (n < nLen && (rText.GetChar(n) == '-' || rText.GetChar(n) == '+'))
    bNegative = rText.GetChar(n++) == '-';
  int64_t nValue = 0;
  uint16_t nDigits = 0;
  for (; n < nLen && rText.GetChar(n) >= '0' && rText.GetChar(n) <= '9'; ++n, ++nDigits) {
    nValue = nValue * 10 + (rText.GetChar(n) - '0');
    // The test after each digit keeps nValue far from overflowing. It lets 2147483648 through
    // because "-2147483648" is valid; without the minus sign the check further down refuses it.
    if (nValue > int64_t{INT32_MAX} + 1) return false;
  }
  while (n < nLen && rText.GetChar(n) == ' ') ++n;
  if (!nDigits || n != nLen) return false;
  if (bNegative) nValue = -nValue;
  if (nValue > INT32_MAX) return false;
  rValue = static_cast<int32_t>(nValue);
  return true;
}

MqVariable MqVariable::Text(const String& rText) {
  MqVariable a;
  a.nType = MQ_TYPE_TEXT;
  a.aText = rText;
  return a;
}

MqVariable MqVariable::Long(int32_t nValue) {
  MqVariable a;
  a.nType = MQ_TYPE_LONG;
  a.nLong = nValue;
  return a;
}

MqVariable MqVariable::Bool(bool bValue) {
  MqVariable a;
  a.nType = MQ_TYPE_BOOL;
  a.nLong = bValue ? 1 : 0;
  return a;
}

MqVariable MqVariable::Double(double fValue) {
  MqVariable a;
  a.nType = MQ_TYPE_DOUBLE;
  a.fDouble = fValue;
  return a;
}

MqVariable MqVariable::Object(std::shared_ptr<MacroShellObject> pObject) {
  MqVariable a;
  // A null pointer gives an empty variable, so one made here with the object type has an object,
  // which GetText relies on.
  if (!pObject) return a;
  a.nType = MQ_TYPE_OBJECT;
  a.pObjectValue = std::move(pObject);
  return a;
}

String MqVariable::GetText() const {
  switch (nType) {
    case MQ_TYPE_INTEGER:
    case MQ_TYPE_LONG: return String(nLong);
    case MQ_TYPE_BOOL: return String(nLong ? "TRUE" : "FALSE");
    case MQ_TYPE_DOUBLE: {
      char aBuffer[32];
      // Fifteen digits hide the rounding of binary fractions: 0.1 + 0.2 prints as 0.3. The longest
      // result, with sign, point and exponent, fits the buffer.
      std::snprintf(aBuffer, sizeof aBuffer, "%.15g", fDouble);
      return String(aBuffer);
    }
    case MQ_TYPE_TEXT: return aText;
    case MQ_TYPE_OBJECT: return pObjectValue->GetClassName();
    default: return String();
  }
}

int32_t MqVariable::GetLong() const {
  int32_t nValue = 0;
  return ReadsAsNumber(nValue) ? nValue : 0;
}

bool MqVariable::ReadsAsNumber(int32_t& rValue) const {
  switch (nType) {
    case MQ_TYPE_INTEGER:
    case MQ_TYPE_LONG:
    case MQ_TYPE_BOOL: rValue = nLong; return true;
    case MQ_TYPE_DOUBLE:
      // Written as a negated range so that NaN is refused too; casting a value out of range would
      // be undefined. The cast drops the fraction, so -2.9 gives -2.
      if (!(fDouble >= INT32_MIN && fDouble <= INT32_MAX)) return false;
      rValue = static_cast<int32_t>(fDouble);
      return true;
    case MQ_TYPE_TEXT: return MqParseNumber(aText, rValue);
    default: return false;
  }
}

bool MqVariable::IsTrue() const {
  switch (nType) {
    case MQ_TYPE_INTEGER:
    case MQ_TYPE_LONG:
    case MQ_TYPE_BOOL: return nLong != 0;
    case MQ_TYPE_DOUBLE: return fDouble != 0;
    case MQ_TYPE_TEXT: {
      int32_t nValue = 0;
      if (MqParseNumber(aText, nValue)) return nValue != 0;
      // Only whole numbers count as numbers here, so the text "0.0" is true, and so is a text of
      // blanks.
      return !aText.IsEmpty() && !aText.EqualsIgnoreCase(String("FALSE"));
    }
    case MQ_TYPE_OBJECT: return true;
    default: return false;
  }
}

namespace {
// One maker serves the whole process, and a later call of the setter replaces it.
MqObjectItemMaker pObjectItemMaker = nullptr;
}  // namespace

void MqSetObjectItemMaker(MqObjectItemMaker pMaker) { pObjectItemMaker = pMaker; }

std::unique_ptr<PoolItem> MqVariable::MakeItem(uint16_t nWhich) const {
  // When the maker answers null, the object falls through to the default case and goes as its
  // class name.
  if (nType == MQ_TYPE_OBJECT && pObjectItemMaker && pObjectValue)
    if (std::unique_ptr<PoolItem> pItem = pObjectItemMaker(nWhich, *pObjectValue)) return pItem;
  switch (nType) {
    case MQ_TYPE_INTEGER:
    case MQ_TYPE_LONG: return std::unique_ptr<PoolItem>(new (std::nothrow) GeneralItem(nWhich, nLong));
    case MQ_TYPE_BOOL:
      // The comparison passes a bool instead of the stored int32_t, so a flag stays a flag and
      // does not turn into the number 1.
      return std::unique_ptr<PoolItem>(new (std::nothrow) GeneralItem(nWhich, nLong != 0));
    case MQ_TYPE_DOUBLE:
      return std::unique_ptr<PoolItem>(new (std::nothrow) GeneralItem(nWhich, fDouble));
    case MQ_TYPE_EMPTY: return std::unique_ptr<PoolItem>(new (std::nothrow) GeneralItem(nWhich));
    default: return std::unique_ptr<PoolItem>(new (std::nothrow) GeneralItem(nWhich, GetText()));
  }
}

// The result is never an object: an item of a kind not named here comes back as its text.
MqVariable MqVariable::FromItem(const PoolItem* pItem) {
  if (!pItem) return MqVariable();
  if (pItem->IsA(BoolItem::StaticType()))
    return Bool(static_cast<const BoolItem*>(pItem)->GetValue());
  if (pItem->IsA(StringItem::StaticType()))
    return Text(static_cast<const StringItem*>(pItem)->GetValue());
  if (pItem->IsA(GeneralItem::StaticType())) {
    const auto* p = static_cast<const GeneralItem*>(pItem);
    switch (p->GetKind()) {
      case GeneralKind::None: return MqVariable();
      case GeneralKind::Bool: return Bool(p->GetBool());
      case GeneralKind::Long: return Long(p->GetLong());
      case GeneralKind::Double: return Double(p->GetDouble());
      case GeneralKind::Text: return Text(p->GetText());
    }
  }
  if (pItem->IsA(UInt16Item::StaticType()) || pItem->IsA(Int32Item::StaticType())) {
    int32_t nValue = 0;
    // Both integer items are read through their text, which spares a cast for each; if it does not
    // parse, the text itself is kept.
    if (MqParseNumber(pItem->GetValueText(), nValue)) return Long(nValue);
  }
  return Text(pItem->GetValueText());
}
