// AttributeItem: the part that the formatting items holding one small number or flag share:
// the value is written as it is (a 16-bit number as two bytes, a flag as one byte that reads
// as true unless it is 0) and shown as its number. The kind D gives its class identity.
#pragma once

#include <cstdint>
#include <type_traits>

#include "kotlib/valueitem.h"
#include "kutils/stream.h"

template <class D, class T>
class AttributeItem : public ValueItem<D, T> {
  static_assert(std::is_same_v<T, uint16_t> || std::is_same_v<T, bool>);

 public:
  AttributeItem(uint16_t nNewWhich, T aNewValue) : ValueItem<D, T>(nNewWhich, aNewValue) {}

  static void Read(Stream& rStream, T& rValue) {
    if constexpr (std::is_same_v<T, bool>) {
      uint8_t n = 0;
      rStream >> n;
      rValue = n != 0;
    } else {
      rStream >> rValue;
    }
  }
  static void Write(Stream& rStream, const T& rValue) {
    if constexpr (std::is_same_v<T, bool>) {
      rStream << static_cast<uint8_t>(rValue ? 1 : 0);
    } else {
      rStream << rValue;
    }
  }
  static String Text(const T& rValue) { return String(static_cast<uint32_t>(rValue)); }
};
