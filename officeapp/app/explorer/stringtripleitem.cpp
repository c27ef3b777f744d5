/*
 * Carries one hyperlink as a pool item that can be compared, cloned, streamed and reached by
 * macros. Store and Create form a pair that must agree on the order and width of what they stream,
 * and QueryValue and PutValue switch on the same member ids. The functions that make an item use
 * the non-throwing new, so a failed allocation of the item itself gives a null pointer.
 */
#include "app/explorer/stringtripleitem.h"

#include <new>

#include "kotlib/macrovalue.h"
#include "kutils/stream.h"

namespace {
// Only the address of this constant counts, as the identity of the type; its value is not used.
const char cStringTripleItemType = 0;
}  // namespace

StringTripleItem::StringTripleItem(uint16_t nNewWhich, const String& rName, const String& rUrl,
                                   const String& rTarget, int16_t nNewMode)
    : PoolItem(nNewWhich), aName(rName), aUrl(rUrl), aTarget(rTarget), nMode(nNewMode) {}

StringTripleItem::StringTripleItem(const StringTripleItem& rItem) = default;

StringTripleItem::~StringTripleItem() = default;

std::unique_ptr<PoolItem> StringTripleItem::CreateInstance() {
  return std::unique_ptr<PoolItem>(
      new (std::nothrow) StringTripleItem(SID_INSERT_HYPERLINK, String(), String(), String()));
}

TypeId StringTripleItem::StaticType() { return &cStringTripleItemType; }

bool StringTripleItem::IsA(TypeId aType) const {
  // The base class is asked too, so the item also answers to the types PoolItem accepts.
  return aType == StaticType() || PoolItem::IsA(aType);
}

bool StringTripleItem::Equals(const PoolItem& rItem) const {
  // This check must come before the cast, which is valid only for an item of this very type.
  if (rItem.GetType() != GetType()) return false;
  const auto& r = static_cast<const StringTripleItem&>(rItem);
  return aName == r.aName && aUrl == r.aUrl && aTarget == r.aTarget && nMode == r.nMode;
}

std::unique_ptr<PoolItem> StringTripleItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) StringTripleItem(*this));
}

std::unique_ptr<PoolItem> StringTripleItem::Create(Stream& rStream, uint16_t) const {
  String aReadName, aReadUrl, aReadTarget;
  int32_t nReadMode = 0;
  // The order is that of Store; swapping two texts here would exchange them without any error.
  rStream >> aReadName >> aReadUrl >> aReadTarget >> nReadMode;
  // A mode of -1 is stored as 0xFFFFFFFF; the mask leaves 0xFFFF and the cast makes it -1 again.
  return Checked(rStream, std::unique_ptr<PoolItem>(new (std::nothrow) StringTripleItem(
                              Which(), aReadName, aReadUrl, aReadTarget,
                              static_cast<int16_t>(nReadMode & 0xFFFF))));
}

void StringTripleItem::Store(Stream& rStream, uint16_t) const {
  // The mode is widened because Create reads 32 bits; writing the 16-bit member would shift
  // whatever follows in the stream.
  rStream << aName << aUrl << aTarget << int32_t{nMode};
}

bool StringTripleItem::QueryValue(MacroValue& rValue, uint8_t) const {
  switch (rValue.GetMemberId()) {
    case HYPERLINK_MEMBER_NAME: return rValue.PutString(aName);
    case HYPERLINK_MEMBER_URL: return rValue.PutString(aUrl);
    case HYPERLINK_MEMBER_TARGET: return rValue.PutString(aTarget);
    case HYPERLINK_MEMBER_MODE: return rValue.PutInteger(nMode);
    default: return false;
  }
}

uint32_t StringTripleItem::PutValue(const MacroValue& rValue, uint8_t) {
  switch (rValue.GetMemberId()) {
    case HYPERLINK_MEMBER_NAME: aName = rValue.GetString(); break;
    case HYPERLINK_MEMBER_URL: aUrl = rValue.GetString(); break;
    case HYPERLINK_MEMBER_TARGET: aTarget = rValue.GetString(); break;
    case HYPERLINK_MEMBER_MODE: nMode = rValue.GetInteger(); break;
    default: break;
  }
  return 0;
}
