// ConfigStore: the application's configuration: the values, entries and paths of its INI file
// (the GUI utilities' ConfigManager over TAVFRM.INI in the Windows folder), the defaults of the
// paths, and the store of the configuration items.
//
// An item is loaded from its file as it is registered (CFG13.DAT for item 13, in the folder of
// path 21); a missing file leaves the item as it is, a file that cannot be read puts its
// defaults back. Items are stored when the application's run ends and when asked, and only
// while they are registered: an item that ends withdraws itself and is never stored.
//
// Item file (little-endian): the tag "KNCF", the 16-bit item number, the 32-bit length of the
// record, then the record as the item's Store wrote it. A file whose tag or number is not the
// item's, or whose length is not exactly the bytes that follow, is refused whole, as is a
// record the item does not read within its bytes.
#pragma once

#include <cstdint>

#include "kotlib/configmanager.h"
#include "kutils/string.h"

class ConfigItem;
class Stream;

// The paths the framework knows by id.
constexpr uint16_t CONFIG_PATH_USER = 21;        // the user's own files, the items' files
constexpr uint16_t CONFIG_PATH_BOOKMARKS = 26;
constexpr uint16_t CONFIG_PATH_TEMPLATES = 27;
constexpr uint16_t CONFIG_PATH_LINGUISTIC = 29;
constexpr uint16_t CONFIG_PATH_SHARED = 30;      // the suite's shared templates
constexpr uint16_t CONFIG_PATH_AUTOCORRECT = 31;
constexpr uint16_t CONFIG_PATH_DICTIONARIES = 32;
constexpr uint16_t CONFIG_PATH_DATABASES = 42;
constexpr uint16_t CONFIG_PATH_ADDRESS_SOURCE = 130;

class ConfigStore : public ConfigManager {
 public:
  // Over the INI file of that DOS path, with the paths' defaults.
  explicit ConfigStore(const String& rFileName);
  ~ConfigStore() override;

  // The file of an item: path 21, "\CFG", the number, ".DAT".
  String GetItemFileName(uint16_t nNumber);
  void LoadItem(ConfigItem& rItem);
  // Writes the item's file (making path 21's folders when they are missing); false when the
  // item does not store itself or the file cannot be written.
  [[nodiscard]] bool StoreItem(ConfigItem& rItem);
  // Stores every registered item that changed; answers how many could not be stored.
  uint16_t StoreItems();

  // The item file's reader and writer.
  [[nodiscard]] static bool ReadItemFile(Stream& rFile, ConfigItem& rItem);
  [[nodiscard]] static bool WriteItemFile(Stream& rFile, ConfigItem& rItem);

 protected:
  void ItemRegistered(ConfigItem& rItem) override;
};
