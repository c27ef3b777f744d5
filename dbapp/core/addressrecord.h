// AddressRecord: one address as the address book holds it, 18 texts in the order of the
// address cursor's SELECT (company, first name, name, street, country, postcode, city, title,
// position, salutation, initials, letter opening, private and business phone, fax, e-mail,
// home page, department). Two records are equal when every text is, letter case counting.
#pragma once

#include <array>
#include <cstdint>

#include "kutils/string.h"

constexpr uint16_t ADDRESS_TEXT_COUNT = 18;

// The texts by their index in the record.
constexpr uint16_t ADDRESS_FIRMA = 0;
constexpr uint16_t ADDRESS_VORNAME = 1;
constexpr uint16_t ADDRESS_NAME = 2;
constexpr uint16_t ADDRESS_ORT = 6;
constexpr uint16_t ADDRESS_ANREDE = 9;
constexpr uint16_t ADDRESS_EMAIL = 15;
constexpr uint16_t ADDRESS_URL = 16;
constexpr uint16_t ADDRESS_ABTEILUNG = 17;

class AddressRecord {
 public:
  // Empty past the last text.
  const String& GetText(uint16_t nIndex) const;
  // Nothing past the last text.
  void SetText(uint16_t nIndex, const String& rText);
  friend bool operator==(const AddressRecord& a, const AddressRecord& b) {
    return a.aTexts == b.aTexts;
  }

 private:
  std::array<String, ADDRESS_TEXT_COUNT> aTexts;
};
