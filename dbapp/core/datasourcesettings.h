// DataSourceSettings: the settings of one data source while the user edits them. It reads a
// connection string ("typ=TXT;dsn=C:\DATA;hdr;del=59;") into typed items of a pool of its own,
// runs the data source dialog over them and writes the edited items back into a string. It
// lives for one edit (TbxModule::EditDataSource).
//
// A value that would not read back as one value (it holds ";", "=", a brace, or blanks at its
// ends) is written in braces; every other value as it stands. The password is written only
// when the user asked to keep it ("pwdsave"); a password not kept lives only for the edit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/datasourcekey.h"
#include "core/tbxsettings.h"
#include "kutils/string.h"

class ItemPool;
class ItemSet;

struct DataSourceKeyName {
  String aKey;
  uint16_t nKey;
};

class DataSourceSettings : public TbxSettings {
 public:
  DataSourceSettings(const String& rFile, bool bReadOnly, const String& rName,
                     const String& rConnect);
  ~DataSourceSettings();
  DataSourceSettings(const DataSourceSettings&) = delete;
  DataSourceSettings& operator=(const DataSourceSettings&) = delete;

  String GetConnectString() const { return aConnect; }
  String GetName() const { return aName; }
  // The pool of the settings; null when memory ran out while it was built.
  const ItemPool* GetPool() const { return pPool.get(); }

  // The type of a "typ" value, letter case aside; DST_NONE for any other.
  static uint16_t GetDataSourceType(const String& rCode);
  static bool IsKeyAllowed(uint16_t nType, uint16_t nId);

  // Puts the settings of the connection string into a set over the pool; false when memory
  // ran out (the set then holds part of them).
  [[nodiscard]] bool ParseConnectString(ItemSet& rSet) const;
  String ComposeConnectString(const ItemSet& rSet) const;

  // Runs the data source dialog; true when the user confirmed it, and the name and the
  // connection string are then the edited ones.
  bool Execute();

 private:
  String aConnect;
  String aName;
  String aFile;
  std::unique_ptr<ItemPool> pPool;
  std::vector<DataSourceKeyName> aKeys;
};
