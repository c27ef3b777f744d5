// KoxLanguageItem: the GUI-extension library's item of a language id (1031, 1033, ...), the
// value of the language slots; a macro gives it as a number.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

struct SlotItemType;

class KoxLanguageItem final : public ValueItem<KoxLanguageItem, uint16_t> {
 public:
  explicit KoxLanguageItem(uint16_t nNewWhich, uint16_t nLanguage = 0)
      : ValueItem(nNewWhich, nLanguage) {}
  ~KoxLanguageItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, uint16_t& rValue);
  static void Write(Stream& rStream, const uint16_t& rValue);
  static String Text(const uint16_t& rValue);

  // The item class as a slot value type carries it.
  static const SlotItemType& SlotType();
};
