// EnumItemBase: the base of items whose value is one of a fixed list of choices. The list has
// a count; each position has a text and a value (by default the position itself). The item
// holds one unsigned 16-bit value and is written as it. A kind gives the list, its class
// (GetType, IsA), Clone and Create (with ReadValue).
#pragma once

#include <cstdint>

#include "kotlib/poolitem.h"

class EnumItemBase : public PoolItem {
 public:
  EnumItemBase(uint16_t nNewWhich, uint16_t nNewValue) : PoolItem(nNewWhich), nValue(nNewValue) {}
  ~EnumItemBase() override;

  uint16_t GetValue() const { return nValue; }
  void SetValue(uint16_t nNewValue) { nValue = nNewValue; }

  virtual uint16_t GetValueCount() const = 0;
  virtual String GetValueTextByPos(uint16_t nPos) const = 0;
  virtual uint16_t GetValueByPos(uint16_t nPos) const;
  // The position whose value is the one given; GetValueCount() when none has it.
  uint16_t GetPosByValue(uint16_t nFind) const;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;
  // The text of the position that holds the value; empty when none does.
  String GetValueText() const override;

 protected:
  // For a kind's Create: the stored value.
  static uint16_t ReadValue(Stream& rStream);

 private:
  uint16_t nValue;
};
