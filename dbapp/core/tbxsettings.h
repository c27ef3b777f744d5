// TbxSettings: the module's two values in the application's configuration, read and written
// by key number: the bookmark folder of the registry of databases (key 26) and the address
// source of the address book (key 130: the database, ";" and the table; empty when unset).
// Made on the stack by whoever needs a value.
#pragma once

#include "kutils/string.h"

class ConfigManager;

constexpr uint16_t TBX_KEY_BOOKMARK_DIR = 26;
constexpr uint16_t TBX_KEY_ADDRESS_SOURCE = 130;

class TbxSettings {
 public:
  // Over the application's configuration (none without a framework application).
  TbxSettings();
  explicit TbxSettings(ConfigManager* pNewConfig) : pConfig(pNewConfig) {}

  String GetBookmarkDir() const;
  // Stores the folder as a full DOS path without a trailing backslash; a name that is no DOS
  // path is stored as it was given.
  void SetBookmarkDir(const String& rPath);
  // Token 0 and token 1 of the address source; both empty when it has fewer than two.
  String GetAddressDatabase() const;
  String GetAddressTable() const;
  // Stores database ";" table when both are given, else an empty value.
  void SetAddressSource(const String& rDatabase, const String& rTable);

 private:
  String ReadAddressToken(uint16_t nToken) const;

  ConfigManager* pConfig;
};
