// The tests' configuration item: a record of a 16-bit version (written as 3; below 2 is
// refused), a 16-bit number (read from version 2 on), a text (from version 3 on; older records
// leave it at its default), as the items of the office module keep their settings.
#pragma once

#include <cstdint>

#include "kotlib/configitem.h"
#include "kutils/string.h"

class TestConfigItem final : public ConfigItem {
 public:
  explicit TestConfigItem(uint16_t nItem = 13);
  ~TestConfigItem() override;

  int Load(Stream& rStream) override;
  bool Store(Stream& rStream) override;
  String GetItemName() const override { return String("Test settings"); }
  void SetDefault() override;

  uint16_t nValue = 0;
  String aText;
  uint32_t nLoads = 0;
};
