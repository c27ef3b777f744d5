// SpellFlagsConfigItem: configuration item 16, three option bits of spelling kept for the
// suite's modules that read them. Record (little-endian), version 2: u16 2, then the bits 1, 2
// and 0 as a byte each. A record of version 1 (a u16 follows) leaves the bits clear, as does
// one of any other version. The application reads and sets the bits through its view.
#pragma once

#include <cstdint>

#include "app/tlvlingusettings.h"
#include "kotlib/configitem.h"
#include "kutils/string.h"

constexpr uint16_t SPELL_FLAGS_CONFIG_ITEM = 16;

class SpellFlagsConfigItem final : public ConfigItem, public TlvSpellFlags {
 public:
  static constexpr uint16_t VERSION = 2;
  static constexpr uint16_t NAME_ID = 16545;

  SpellFlagsConfigItem() : ConfigItem(SPELL_FLAGS_CONFIG_ITEM) {}

  int Load(Stream& rStream) override;
  bool Store(Stream& rStream) override;
  String GetItemName() const override;
  void SetDefault() override;

  bool GetBit(uint16_t nBit) const { return nBit < 3 && (nFlags & (1u << nBit)) != 0; }
  void SetBit0(bool b) { SetBit(0, b); }
  void SetBit1(bool b) { SetBit(1, b); }
  void SetBit2(bool b) { SetBit(2, b); }
  uint8_t GetFlags() const { return nFlags; }
  // The application's view of the bits.
  bool GetFlag(uint16_t nBit) const override { return GetBit(nBit); }
  void SetFlag(uint16_t nBit, bool b) override {
    if (nBit < 3) SetBit(nBit, b);
  }

 private:
  void SetBit(uint16_t nBit, bool b);

  uint8_t nFlags = 0;
};
