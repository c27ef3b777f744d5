// SlotItemType: the item class that carries a slot value (SlotValueType::pItemType), as the
// macro-facing dispatch needs it: the class's type, and how an item of it is made from what a
// macro passes. A macro passes items: a GeneralItem for a plain value (nothing, a flag, a number,
// a text), a value item of the kinds below, or an item of the class itself (an object value);
// Make converts, or answers null when the value does not fit the class (a text that is no
// number for a number, a number beyond the class's range).
//
// The framework offers the GUI utilities' plain item classes; a library with item classes of
// its own (a list of texts, an address) makes its own records.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/typedobject.h"

class PoolItem;

struct SlotItemType {
  TypeId (*pStaticType)();
  std::unique_ptr<PoolItem> (*pMake)(uint16_t nWhich, const PoolItem& rValue);

  // A copy of the value under nWhich when it is of this class, else Make's conversion.
  std::unique_ptr<PoolItem> MakeItem(uint16_t nWhich, const PoolItem& rValue) const;

  static const SlotItemType& Text();     // StringItem
  static const SlotItemType& Bool();     // BoolItem
  static const SlotItemType& UInt16();   // UInt16Item
  static const SlotItemType& Int32();    // Int32Item
  static const SlotItemType& UInt32();   // UInt32Item
  static const SlotItemType& General();  // GeneralItem
  // StringListItem: a list item only (a macro's list object reaches a slot through the macro
  // runtime, which makes the item), under the argument's id.
  static const SlotItemType& StringList();
};
