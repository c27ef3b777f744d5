// QimAddressData: the user's address as the dialogs library's data object, built over the
// configuration; its text fields are numbered, field 10 being the name to show for the user
// (first and last name, or the company when both are empty).
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "qimlib/qimaddressitem.h"
#include "qimlib/qimobject.h"

class QimAddressData final : public QimObject {
 public:
  explicit QimAddressData(ConfigManager* pConfig);
  ~QimAddressData() override;

  // Fields 0 to 13 are the members in their order; 10 is the user's name; others are empty.
  String GetField(uint16_t nField) const;

 private:
  QimAddressItem aAddress;
};
