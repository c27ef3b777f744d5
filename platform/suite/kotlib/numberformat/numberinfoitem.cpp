/*
 * Gives the number formatter item its class identity, comparison and stream behaviour. Store
 * writes nothing and Create takes nothing from the stream, so the two must change together or the
 * bytes after the item are misread.
 */
#include "kotlib/numberformat/numberinfoitem.h"

#include <new>

#include "kutils/stream.h"

namespace {
const char cNumberInfoItemType = 0;
}  // namespace

NumberInfoItem::~NumberInfoItem() = default;

TypeId NumberInfoItem::StaticType() { return &cNumberInfoItemType; }

bool NumberInfoItem::IsA(TypeId aType) const {
  return aType == StaticType() || PoolItem::IsA(aType);
}

bool NumberInfoItem::Equals(const PoolItem& rItem) const {
  if (rItem.GetType() != GetType()) return false;
  const auto& r = static_cast<const NumberInfoItem&>(rItem);
  // Formatters are compared by address, not by their settings. The number counts only for
  // ValueKind::Number, where 1.5 and 2.5 make two items differ.
  return r.pFormatter == pFormatter && r.eKind == eKind && r.aText == aText &&
         (r.fNumber == fNumber || eKind != ValueKind::Number);
}

std::unique_ptr<PoolItem> NumberInfoItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) NumberInfoItem(*this));
}

std::unique_ptr<PoolItem> NumberInfoItem::Create(Stream& rStream, uint16_t) const {
  return Checked(rStream,
                 std::unique_ptr<PoolItem>(new (std::nothrow) NumberInfoItem(Which(), pFormatter)));
}

void NumberInfoItem::Store(Stream&, uint16_t) const {}
