// HtmlOptionsConfigItem: configuration item 13, the HTML options the suite's modules read: a
// point size for each of the seven HTML font sizes, a mode (0 to 3) and the option bits 0x01,
// 0x08 and 0x10. Record (little-endian 16-bit words, 20 bytes): version 3, the bits, the mode,
// the seven sizes. A record older than version 2 is refused, one of version 2 gets bit 0x10;
// loaded values are kept as stored (the modules that read them judge them).
#pragma once

#include <cstdint>

#include "kotlib/configitem.h"
#include "kutils/string.h"

constexpr uint16_t HTML_OPTIONS_CONFIG_ITEM = 13;

class HtmlOptionsConfigItem final : public ConfigItem {
 public:
  static constexpr uint16_t VERSION = 3;
  static constexpr uint16_t OLDEST_VERSION = 2;
  static constexpr uint16_t NAME_ID = 16540;
  static constexpr uint16_t SIZE_COUNT = 7;

  HtmlOptionsConfigItem();
  ~HtmlOptionsConfigItem() override;

  int Load(Stream& rStream) override;
  bool Store(Stream& rStream) override;
  String GetItemName() const override;
  void SetDefault() override;

  // The size of HTML font size nIndex + 1; 0 for an index above 6.
  uint16_t GetFontSize(uint16_t nIndex) const;
  void SetFontSize(uint16_t nIndex, uint16_t nSize);
  uint16_t GetMode() const { return aRecord.nMode; }
  // Modes above 3 are ignored.
  void SetMode(uint16_t nMode);
  bool GetFlag01() const { return (aRecord.nFlags & 0x01) != 0; }
  void SetFlag01(bool b) { SetFlag(0x01, b); }
  bool GetFlag08() const { return (aRecord.nFlags & 0x08) != 0; }
  void SetFlag08(bool b) { SetFlag(0x08, b); }
  bool GetFlag10() const { return (aRecord.nFlags & 0x10) != 0; }
  void SetFlag10(bool b) { SetFlag(0x10, b); }
  uint16_t GetFlags() const { return aRecord.nFlags; }

 private:
  struct Record {
    uint16_t nFlags;
    uint16_t nMode;
    uint16_t aFontSizes[SIZE_COUNT];
  };
  void SetFlag(uint16_t nBit, bool b);

  Record aRecord{};
};
