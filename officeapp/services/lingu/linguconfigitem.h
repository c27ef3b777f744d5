// LinguConfigItem: configuration item 15, the office module's linguistic settings. It holds the
// linguistic service (over configuration paths 29, the data directory, and 32, the dictionary
// directory) and stores its options, the hyphenation limits, the active user dictionaries and
// the default language, with two option bytes of its own.
//
// Record (little-endian), version 348: u16 version; byte: the hyphenation option (bit 2 of the
// request's flags); u16 option set; u16 the second option value; u16 leading minimum; u16
// trailing minimum; u16 count (at most 1,000); count times the dictionary's name (a byte
// string), language (u16), word count (u16) and flags (byte, bit 0 negative); u16 default
// language; from version 348 on the two option bytes. Versions from 343 on are read.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/configitem.h"
#include "kutils/string.h"
#include "services/lingu/linguservice.h"

class ConfigManager;

constexpr uint16_t LINGU_CONFIG_ITEM = 15;
constexpr uint16_t LINGU_CONFIG_PATH_DATA = 29;
constexpr uint16_t LINGU_CONFIG_PATH_DICTIONARIES = 32;

class LinguConfigItem final : public ConfigItem {
 public:
  static constexpr uint16_t VERSION = 348;
  static constexpr uint16_t OLDEST_VERSION = 343;
  static constexpr uint16_t MAX_DICTIONARIES = 1000;
  static constexpr uint16_t NAME_ID = 16543;

  // Over the folders of paths 29 and 32 of the configuration.
  explicit LinguConfigItem(ConfigManager& rConfig);
  LinguConfigItem(const String& rDataDirectory, const String& rDictionaryDirectory);
  // The service goes with the item, saving what changed in the user's dictionaries.
  ~LinguConfigItem() override;

  int Load(Stream& rStream) override;
  bool Store(Stream& rStream) override;
  String GetItemName() const override;
  void SetDefault() override;

  LinguService& GetService() { return aService; }
  uint8_t GetOption(uint16_t nWhich) const { return aOptions[nWhich & 1]; }
  void SetOption(uint16_t nWhich, uint8_t n);

 private:
  LinguService aService;
  uint8_t aOptions[2] = {0, 0};
};
