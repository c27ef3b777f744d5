// NumberInfoItem: the item through which a dialog page for number formats reaches the number
// formatter (not owned; it outlives the item), with the value the page may show as a sample: a
// number, a text, or none. Copies refer to the same formatter. The item has no bytes of its
// own in a stream: it is read back as the pool default's formatter without a value.
#pragma once

#include <cstdint>

#include "kotlib/poolitem.h"

class NumberFormatter;

// The which id of the item in the database module's services.
constexpr uint16_t NUMBERINFO_ITEM_ID = 10086;

class NumberInfoItem final : public PoolItem {
 public:
  enum class ValueKind : uint8_t { None, Number, Text };

  NumberInfoItem(uint16_t nNewWhich, NumberFormatter* pNewFormatter)
      : PoolItem(nNewWhich), pFormatter(pNewFormatter) {}
  NumberInfoItem(uint16_t nNewWhich, NumberFormatter* pNewFormatter, double fNewNumber)
      : PoolItem(nNewWhich),
        pFormatter(pNewFormatter),
        eKind(ValueKind::Number),
        fNumber(fNewNumber) {}
  NumberInfoItem(uint16_t nNewWhich, NumberFormatter* pNewFormatter, const String& rNewText)
      : PoolItem(nNewWhich), pFormatter(pNewFormatter), eKind(ValueKind::Text), aText(rNewText) {}
  ~NumberInfoItem() override;

  NumberFormatter* GetFormatter() const { return pFormatter; }
  ValueKind GetValueKind() const { return eKind; }
  double GetNumber() const { return fNumber; }
  const String& GetText() const { return aText; }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;

 private:
  NumberFormatter* pFormatter;
  ValueKind eKind = ValueKind::None;
  double fNumber = 0;
  String aText;
};
