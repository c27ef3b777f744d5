// AutoCorrectConfigItem: configuration item 14, which owns the autocorrect list (its table and
// word lists in "autocorr.dat" in the folder of configuration path 31) and stores the list's
// flags and two characters and four option bits the suite's modules read.
//
// Record (little-endian): u16 version 355, then eighteen bytes, a flag or option bit each as 0
// or 1 and the two characters as they are: flags 0x100, 0x080, 0x002, 0x001, 0x004, 0x008,
// 0x010, 0x020, 0x040, option bits 3, 0, 1, 2, character 1, character 2, then from version 343
// flags 0x200 and 0x400 and from 355 flag 0x800. A record cut short changes nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/configitem.h"
#include "koxlib/autocorrectlist.h"
#include "kutils/string.h"

constexpr uint16_t AUTOCORRECT_CONFIG_ITEM = 14;

class AutoCorrectConfigItem final : public ConfigItem {
 public:
  static constexpr uint16_t VERSION = 355;
  static constexpr uint16_t NAME_ID = 16542;
  // The flags SetDefault sets (0x001 to 0x400); the rest, 0x800 among them, it clears.
  static constexpr uint32_t DEFAULT_FLAGS = 0x7FF;

  // Over the list of "autocorr.dat" in the folder of the application's path 31.
  AutoCorrectConfigItem();
  // Over the list of that file.
  explicit AutoCorrectConfigItem(const String& rFileName);
  ~AutoCorrectConfigItem() override;

  int Load(Stream& rStream) override;
  bool Store(Stream& rStream) override;
  String GetItemName() const override;
  void SetDefault() override;

  // Null when it could not be made.
  AutoCorrectList* GetAutoCorrectList() const { return pList.get(); }
  // Takes the list (null, or the one it holds: nothing happens); a flag word other than the
  // old list's marks the item changed.
  void SetAutoCorrectList(AutoCorrectList* pNewList);
  uint8_t GetOptions() const { return nOptions; }
  void SetOptions(uint8_t nNew) { nOptions = nNew; }

  // The file of the list: path 31 of the application's configuration, "autocorr.dat".
  static String GetListFileName();

 private:
  std::unique_ptr<AutoCorrectList> pList;
  uint8_t nOptions = 0x08;
};
