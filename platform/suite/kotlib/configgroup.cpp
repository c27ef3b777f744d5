/*
 * Passes reads, writes and deletions on to the file object of the configuration manager, selecting
 * this group right before each access. A read-only group refuses before File is called, so a
 * refused write does not even change the selected group.
 */
#include "kotlib/configgroup.h"

#include "kotlib/configmanager.h"

ConfigGroup::ConfigGroup(ConfigManager& rManager, const String& rName, bool bUser, bool bReadOnly)
    : rConfig(rManager), aName(DeriveName(rName, bUser)), bWritable(!bReadOnly) {}

String ConfigGroup::DeriveName(const String& rName, bool bUser) {
  return bUser ? String("User.") + rName : rName;
}

IniConfig& ConfigGroup::File() {
  // The file object serves every group of the configuration: this one is selected each time.
  IniConfig& rFile = rConfig.GetConfigFile();
  rFile.SetGroup(aName);
  return rFile;
}

String ConfigGroup::ReadKey(const String& rKey, const String& rDefault) {
  return File().ReadKey(rKey, rDefault);
}

bool ConfigGroup::WriteKey(const String& rKey, const String& rValue) {
  if (!bWritable) return false;
  File().WriteKey(rKey, rValue);
  return true;
}

bool ConfigGroup::DeleteKey(const String& rKey) {
  if (!bWritable) return false;
  File().DeleteKey(rKey);
  return true;
}

// Counts and positions refer to this group alone, because File selects it first.
uint16_t ConfigGroup::GetKeyCount() { return File().GetKeyCount(); }

String ConfigGroup::GetKeyName(uint16_t n) { return File().GetKeyName(n); }

String ConfigGroup::ReadKeyAt(uint16_t n) { return File().ReadKeyAt(n); }
