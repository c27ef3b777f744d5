// KoxGeneralItem: the GUI-extension library's item of the general options page (10060) of the
// dialogs library, a 16-bit value; the dialog that shows the page puts one made with its
// defaults into the page's set.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

class KoxGeneralItem final : public ValueItem<KoxGeneralItem, uint16_t> {
 public:
  // Its id in the library's pool (1000 to 1066).
  static constexpr uint16_t WHICH = 1060;

  explicit KoxGeneralItem(uint16_t nNewWhich = WHICH, uint16_t nValue = 0)
      : ValueItem(nNewWhich, nValue) {}
  ~KoxGeneralItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, uint16_t& rValue);
  static void Write(Stream& rStream, const uint16_t& rValue);
  static String Text(const uint16_t& rValue);
};
