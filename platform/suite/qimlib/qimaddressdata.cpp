/*
 * Answers numbered text fields from an address item that is filled from the configuration once, at
 * construction.
 */
#include "qimlib/qimaddressdata.h"

QimAddressData::QimAddressData(ConfigManager* pConfig)
    : QimObject("AddressData"), aAddress(0, pConfig) {}

QimAddressData::~QimAddressData() = default;

String QimAddressData::GetField(uint16_t nField) const {
  constexpr uint16_t kFirstName = QIM_ADDRESS_FIRST_MEMBER + 5;
  constexpr uint16_t kLastName = QIM_ADDRESS_FIRST_MEMBER + 7;
  constexpr uint16_t kCompany = QIM_ADDRESS_FIRST_MEMBER + 1;
  // Tested before the range check, as 10 is also a member's position. "Ann" and "Lee" give "Ann
  // Lee"; one name alone gets no space.
  if (nField == 10) {
    String aName = aAddress.GetMember(kFirstName);
    const String aLast = aAddress.GetMember(kLastName);
    if (!aName.IsEmpty() && !aLast.IsEmpty()) aName += ' ';
    aName += aLast;
    return aName.IsEmpty() ? aAddress.GetMember(kCompany) : aName;
  }
  return nField < QIM_ADDRESS_MEMBERS
             ? aAddress.GetMember(static_cast<uint16_t>(QIM_ADDRESS_FIRST_MEMBER + nField))
             : String();
}
