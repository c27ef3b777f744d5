/*
 * Maps numbered entries and named values onto groups of one INI file, and keeps the list of
 * registered items. The file object remembers a selected group that ConfigGroup changes too, so
 * each access here selects its own group first. An item and its manager point at each other, and
 * registering, releasing and both destructors keep the two sides in step.
 */
#include "kotlib/configmanager.h"

#include <algorithm>

#include "kotlib/configitem.h"

namespace {

const char kEntryGroup[] = "Entries";

}  // namespace

ConfigManager::ConfigManager(const String& rFileName) : aFile(rFileName) {
  // Other managers and the GUI library's INI access may write the same file: each read looks
  // at the file again.
  aFile.UnlockCache();
}

ConfigManager::~ConfigManager() {
  // Items may outlive the manager; without this their destructors would call ReleaseItem on a dead
  // object.
  for (ConfigItem* p : aItems) p->pManager = nullptr;
}

String ConfigManager::EntryKey(uint16_t nKey, int32_t nIndex) {
  String aKey(static_cast<uint32_t>(nKey));
  if (nIndex >= 0) {
    aKey += '.';
    // The index is cut to 16 bits: key 26 with index 3 gives "26.3", and index 65537 gives "26.1".
    aKey += String(static_cast<uint32_t>(nIndex & 0xFFFF));
  }
  return aKey;
}

String ConfigManager::ReadKey(uint16_t nKey, int32_t nIndex) {
  String aDefault;
  // Defaults are kept by key alone, so an indexed entry that the file lacks reads as empty.
  if (nIndex < 0) {
    auto it = aDefaults.find(nKey);
    if (it != aDefaults.end()) aDefault = it->second;
  }
  aFile.SetGroup(kEntryGroup);
  return aFile.ReadKey(EntryKey(nKey, nIndex), aDefault);
}

void ConfigManager::WriteKey(uint16_t nKey, const String& rValue, int32_t nIndex) {
  aFile.SetGroup(kEntryGroup);
  aFile.WriteKey(EntryKey(nKey, nIndex), rValue);
}

void ConfigManager::DeleteKey(uint16_t nKey, int32_t nIndex) {
  aFile.SetGroup(kEntryGroup);
  aFile.DeleteKey(EntryKey(nKey, nIndex));
}

void ConfigManager::SetDefault(uint16_t nKey, const String& rValue) { aDefaults[nKey] = rValue; }

String ConfigManager::GetGroupName(uint16_t nGroup) {
  if (nGroup == 0) return String("Common");
  String aName("Group");
  aName += String(static_cast<uint32_t>(nGroup));
  return aName;
}

String ConfigManager::ReadValue(const String& rName, uint16_t nGroup) {
  aFile.SetGroup(GetGroupName(nGroup));
  return aFile.ReadKey(rName);
}

void ConfigManager::WriteValue(const String& rName, const String& rValue, uint16_t nGroup) {
  aFile.SetGroup(GetGroupName(nGroup));
  aFile.WriteKey(rName, rValue);
}

void ConfigManager::SetEntryManager(uint16_t nKey, ConfigManager* pManager) {
  // Naming this manager itself counts as naming none, so GetEntryManager never answers this.
  if (pManager && pManager != this)
    aEntryManagers[nKey] = pManager;
  else
    aEntryManagers.erase(nKey);
}

ConfigManager* ConfigManager::GetEntryManager(uint16_t nKey) const {
  auto it = aEntryManagers.find(nKey);
  return it == aEntryManagers.end() ? nullptr : it->second;
}

void ConfigManager::RegisterItem(ConfigItem& rItem) {
  if (rItem.pManager == this) return;
  // Leaving the former manager first keeps the item out of two lists at once.
  if (rItem.pManager) rItem.pManager->ReleaseItem(rItem);
  aItems.push_back(&rItem);
  rItem.pManager = this;
  // The hook comes last, so that a derived store finds the item fully registered when it loads it.
  ItemRegistered(rItem);
}

void ConfigManager::ItemRegistered(ConfigItem&) {}

void ConfigManager::ReleaseItem(ConfigItem& rItem) {
  if (rItem.pManager != this) return;
  std::erase(aItems, &rItem);
  rItem.pManager = nullptr;
}

ConfigItem* ConfigManager::FindItem(uint16_t nNumber) const {
  for (ConfigItem* p : aItems)
    if (p->GetNumber() == nNumber) return p;
  return nullptr;
}
