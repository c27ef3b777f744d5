// ConfigGroup: one named group of a configuration's values, as a part of the application asks
// for it by its own name. The group kept per user is the name after "User." ("User.Database");
// a read-only group refuses to write.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class ConfigManager;
class IniConfig;

class ConfigGroup {
 public:
  ConfigGroup(ConfigManager& rManager, const String& rName, bool bUser, bool bReadOnly);

  // The group's name in the file.
  const String& GetName() const { return aName; }
  static String DeriveName(const String& rName, bool bUser);

  String ReadKey(const String& rKey, const String& rDefault = String());
  // False for a read-only group.
  bool WriteKey(const String& rKey, const String& rValue);
  bool DeleteKey(const String& rKey);
  // The keys in the file's order; empty past the end.
  uint16_t GetKeyCount();
  String GetKeyName(uint16_t n);
  String ReadKeyAt(uint16_t n);

 private:
  IniConfig& File();

  ConfigManager& rConfig;
  String aName;
  bool bWritable;
};
