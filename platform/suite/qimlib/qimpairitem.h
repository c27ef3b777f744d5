// QimPairItem: the dialogs library's item of two byte values (the two settings of the
// linguistic sub-record that the language options show).
#pragma once

#include <cstdint>
#include <utility>

#include "kotlib/valueitem.h"

using QimPair = std::pair<uint8_t, uint8_t>;

class QimPairItem final : public ValueItem<QimPairItem, QimPair> {
 public:
  QimPairItem(uint16_t nNewWhich, uint8_t nFirst, uint8_t nSecond)
      : ValueItem(nNewWhich, QimPair(nFirst, nSecond)) {}
  QimPairItem(uint16_t nNewWhich, QimPair aPair) : ValueItem(nNewWhich, aPair) {}
  ~QimPairItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, QimPair& rValue);
  static void Write(Stream& rStream, const QimPair& rValue);
  static String Text(const QimPair& rValue);
};
