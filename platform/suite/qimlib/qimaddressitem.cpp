/*
 * Holds the user's address as an array of texts and moves it between the configuration, a stream
 * and a display text. One position, the member id less the first id, selects the text, its name
 * and its configuration key alike. The two Store overloads differ in target: one writes keyed
 * values to the configuration, the other writes the bare texts to a stream in array order, which
 * Create reads back.
 */
#include "qimlib/qimaddressitem.h"

#include <new>

#include "kotlib/configmanager.h"
#include "kotlib/stringitem.h"
#include "kutils/stream.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/suitelog.h"

namespace {

// Only the address of this constant is used, as the type's identity; its value means nothing.
const char cAddressItemType = 0;

// Position 0 is id 80 and position 13 is id 93. Streams carry no names, so a new order here would
// shift the texts of addresses already written.
const char* const aMemberNames[QIM_ADDRESS_MEMBERS] = {
    "City",  "Company", "Country",      "EMail",    "Fax",    "FirstName", "ID",
    "LastName", "Phone", "PhonePrivate", "Position", "Street", "Title",     "ZIPCode"};

String KeyOf(uint16_t nPos) { return String("Address") + String(aMemberNames[nPos]); }

std::unique_ptr<PoolItem> MakeAddress(uint16_t, const PoolItem&) { return nullptr; }

const SlotItemType aAddressSlotType{&QimAddressItem::StaticType, &MakeAddress};

}  // namespace

QimAddressItem::QimAddressItem(uint16_t nNewWhich, ConfigManager* pConfig) : PoolItem(nNewWhich) {
  if (!pConfig) return;
  for (uint16_t n = 0; n < QIM_ADDRESS_MEMBERS; ++n) aMembers[n] = pConfig->ReadValue(KeyOf(n));
}

QimAddressItem::~QimAddressItem() = default;

const char* QimAddressItem::GetMemberName(uint16_t nMember) {
  const int nPos = nMember - QIM_ADDRESS_FIRST_MEMBER;
  return nPos >= 0 && nPos < QIM_ADDRESS_MEMBERS ? aMemberNames[nPos] : "";
}

String QimAddressItem::GetMember(uint16_t nMember) const {
  // The difference is kept signed, so that id 79 gives -1 and fails the range test.
  const int nPos = nMember - QIM_ADDRESS_FIRST_MEMBER;
  return nPos >= 0 && nPos < QIM_ADDRESS_MEMBERS ? aMembers[static_cast<size_t>(nPos)] : String();
}

void QimAddressItem::SetMember(uint16_t nMember, const String& rText) {
  const int nPos = nMember - QIM_ADDRESS_FIRST_MEMBER;
  if (nPos >= 0 && nPos < QIM_ADDRESS_MEMBERS) aMembers[static_cast<size_t>(nPos)] = rText;
}

void QimAddressItem::Store(ConfigManager* pConfig) const {
  LogSuiteCall("qim.Address.Store", Which());
  if (!pConfig) return;
  for (uint16_t n = 0; n < QIM_ADDRESS_MEMBERS; ++n) pConfig->WriteValue(KeyOf(n), aMembers[n]);
}

TypeId QimAddressItem::StaticType() { return &cAddressItemType; }

bool QimAddressItem::IsA(TypeId aType) const {
  return aType == StaticType() || PoolItem::IsA(aType);
}

bool QimAddressItem::Equals(const PoolItem& rItem) const {
  // The type test has to come first, since it makes the cast valid. The items' ids are not
  // compared here.
  return rItem.GetType() == GetType() &&
         static_cast<const QimAddressItem&>(rItem).aMembers == aMembers;
}

std::unique_ptr<PoolItem> QimAddressItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) QimAddressItem(*this));
}

std::unique_ptr<PoolItem> QimAddressItem::Create(Stream& rStream, uint16_t) const {
  std::unique_ptr<QimAddressItem> p(new (std::nothrow) QimAddressItem(Which()));
  for (uint16_t n = 0; n < QIM_ADDRESS_MEMBERS; ++n) {
    String aText;
    StringItem::Read(rStream, aText);
    // The texts are read even when the allocation failed, so the stream still moves past the whole
    // item.
    if (p) p->aMembers[n] = aText;
  }
  return Checked(rStream, std::move(p));
}

void QimAddressItem::Store(Stream& rStream, uint16_t) const {
  for (const String& r : aMembers) StringItem::Write(rStream, r);
}

String QimAddressItem::GetValueText() const {
  String aText;
  for (uint16_t n = 0; n < QIM_ADDRESS_MEMBERS; ++n) {
    // Empty members keep their separator, so an empty address gives thirteen semicolons.
    if (n) aText += ';';
    aText += aMembers[n];
  }
  return aText;
}

const SlotItemType& QimAddressItem::SlotType() { return aAddressSlotType; }
