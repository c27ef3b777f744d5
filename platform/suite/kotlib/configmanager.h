// ConfigManager: the configuration of an application, kept in one INI file of the machine.
//
// - Entries by key number (the paths among them: the bookmark folder 26, the address source
//   130, ...), each with an optional 16-bit index (-1: none), kept in the group "Entries" under
//   the key "N" or "N.INDEX". An entry the file lacks reads as the default set for it.
// - Values by name in numbered groups: group 0 is "Common", group N "GroupN"; and any named
//   group through ConfigGroup.
// - The configuration items registered with it (ConfigItem), which the store that owns the
//   manager loads and stores. A store derived from the manager hears of each item as it is
//   registered (ItemRegistered), to load it.
// - Entries that another manager keeps (an installation-wide setting, say): SetEntryManager
//   names it, GetEntryManager answers it, null when this manager keeps the entry itself.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/iniconfig.h"
#include "kutils/string.h"

class ConfigItem;

class ConfigManager {
 public:
  // Over the INI file of that DOS path.
  explicit ConfigManager(const String& rFileName);
  ConfigManager(const ConfigManager&) = delete;
  ConfigManager& operator=(const ConfigManager&) = delete;
  // The items still registered are let go (not stored, not deleted).
  virtual ~ConfigManager();

  // The configuration file object, for the groups of other parts.
  IniConfig& GetConfigFile() { return aFile; }
  const String& GetFileName() const { return aFile.GetFileName(); }

  String ReadKey(uint16_t nKey, int32_t nIndex = -1);
  void WriteKey(uint16_t nKey, const String& rValue, int32_t nIndex = -1);
  void DeleteKey(uint16_t nKey, int32_t nIndex = -1);
  // What ReadKey answers for an entry without an index that the file lacks.
  void SetDefault(uint16_t nKey, const String& rValue);
  // The entries that are paths, read and written the same way.
  String GetPath(uint16_t nId) { return ReadKey(nId); }
  void SetPath(uint16_t nId, const String& rPath) { WriteKey(nId, rPath); }

  String ReadValue(const String& rName, uint16_t nGroup = 0);
  void WriteValue(const String& rName, const String& rValue, uint16_t nGroup = 0);
  static String GetGroupName(uint16_t nGroup);

  void SetEntryManager(uint16_t nKey, ConfigManager* pManager);
  ConfigManager* GetEntryManager(uint16_t nKey) const;

  // An item is registered once; it withdraws itself when it ends.
  void RegisterItem(ConfigItem& rItem);
  void ReleaseItem(ConfigItem& rItem);
  uint16_t GetItemCount() const { return static_cast<uint16_t>(aItems.size()); }
  ConfigItem* GetItem(uint16_t nPos) const { return nPos < aItems.size() ? aItems[nPos] : nullptr; }
  // The registered item of that number; null when none.
  ConfigItem* FindItem(uint16_t nNumber) const;

 protected:
  // An item was registered now; the base does nothing.
  virtual void ItemRegistered(ConfigItem& rItem);

 private:
  static String EntryKey(uint16_t nKey, int32_t nIndex);

  IniConfig aFile;
  std::map<uint16_t, String> aDefaults;
  std::map<uint16_t, ConfigManager*> aEntryManagers;
  std::vector<ConfigItem*> aItems;
};
