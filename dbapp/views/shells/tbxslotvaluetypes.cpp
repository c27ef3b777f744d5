/*
 * Provides the value types that slot records point at. The objects start with null item types,
 * which SetUpTbxSlotTypes fills in place. Their addresses never change, so slot tables can store
 * them before the set-up has run, but the item types are usable only after it.
 */
#include "views/shells/tbxslotvaluetypes.h"

#include "koxlib/languageitem.h"
#include "qimlib/qimaddressitem.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotvaluetype.h"

namespace {

SlotValueType aType0{nullptr, 0};
SlotValueType aType1{nullptr, 0};
SlotValueType aType2{nullptr, 0};
SlotValueType aType3{nullptr, 0};
SlotValueType aType4{nullptr, 0};
SlotValueType aType5{nullptr, 0};
SlotValueTypeWith<14> aAddressType{
    {nullptr, 14},
    {{80, "City"}, {81, "Company"}, {82, "Country"}, {83, "EMail"}, {84, "Fax"},
     {85, "FirstName"}, {86, "ID"}, {87, "LastName"}, {88, "Phone"}, {89, "PhonePrivate"},
     {90, "Position"}, {91, "Street"}, {92, "Title"}, {93, "ZIPCode"}}};
SlotValueType aType7{nullptr, 0};

// The position is the type number, so the order must stay. Entry 6 points at the aType part of the
// address type, whose member list lies in the same object.
const SlotValueType* const aTypes[TBX_VALUE_TYPE_COUNT] = {
    &aType0, &aType1, &aType2, &aType3, &aType4, &aType5, &aAddressType.aType, &aType7};

const SlotArgument aUnread{&aType5, nullptr, 0};

}  // namespace

const SlotValueType* GetTbxSlotType(uint16_t n) {
  return n < TBX_VALUE_TYPE_COUNT ? aTypes[n] : nullptr;
}

const SlotArgument* GetTbxUnreadArgument() { return &aUnread; }

void SetUpTbxSlotTypes() {
  aType0.pItemType = &SlotItemType::Text();
  aType1.pItemType = &SlotItemType::Int32();
  aType2.pItemType = &SlotItemType::Bool();
  aType3.pItemType = &SlotItemType::UInt16();
  aType4.pItemType = &SlotItemType::StringList();
  aType5.pItemType = &SlotItemType::General();
  aAddressType.aType.pItemType = &QimAddressItem::SlotType();
  aType7.pItemType = &LanguageItem::SlotType();
}
