// GeneralItem: the item of slots whose value may be of any kind: nothing, a flag, a 32-bit
// number, a floating-point number or a text. Written as a kind byte and the value (numbers
// little-endian as the stream gives them, the double as its 64-bit pattern, low word first).
#pragma once

#include <cstdint>

#include "kotlib/poolitem.h"

enum class GeneralKind : uint8_t { None = 0, Bool = 1, Long = 2, Double = 3, Text = 4 };

class GeneralItem final : public PoolItem {
 public:
  explicit GeneralItem(uint16_t nNewWhich) : PoolItem(nNewWhich) {}
  GeneralItem(uint16_t nNewWhich, bool bValue);
  GeneralItem(uint16_t nNewWhich, int32_t nValue);
  GeneralItem(uint16_t nNewWhich, double fValue);
  GeneralItem(uint16_t nNewWhich, const String& rValue);
  // A literal is a text, not a flag.
  GeneralItem(uint16_t nNewWhich, const char* pValue) : GeneralItem(nNewWhich, String(pValue)) {}
  ~GeneralItem() override;

  GeneralKind GetKind() const { return eKind; }
  // The value in the kind asked for: a flag is 0 or 1, a number's text its decimal form;
  // a text is no number (0).
  bool GetBool() const;
  int32_t GetLong() const;
  double GetDouble() const;
  String GetText() const;

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;
  String GetValueText() const override { return GetText(); }

 private:
  GeneralKind eKind = GeneralKind::None;
  int32_t nLong = 0;  // the flag as 0 or 1, or the number
  double fDouble = 0;
  String aText;
};
