// ConfigItem: the base of a configuration item, a block of settings that a configuration store
// loads and stores as a whole under the item's number. The item marks itself changed whenever
// one of its values changes (or a load begins), so that the store knows to write it; SetDefault
// puts the defaults back (a kind sets its own values, then calls the base's).
#pragma once

#include <cstdint>

#include "kutils/string.h"

class ConfigManager;
class Stream;

class ConfigItem {
 public:
  explicit ConfigItem(uint16_t nNewNumber) : nNumber(nNewNumber) {}
  ConfigItem(const ConfigItem&) = delete;
  ConfigItem& operator=(const ConfigItem&) = delete;
  // Withdraws from the configuration it is registered with.
  virtual ~ConfigItem();

  uint16_t GetNumber() const { return nNumber; }
  ConfigManager* GetManager() const { return pManager; }

  // 0 when the item read its record, 1 when it read nothing (and kept its values).
  virtual int Load(Stream& rStream) = 0;
  // True when the stream reports no error afterwards.
  virtual bool Store(Stream& rStream) = 0;
  virtual String GetItemName() const = 0;
  // The base marks the item as holding its defaults, and changed.
  virtual void SetDefault();

  void MarkChanged();
  bool IsChanged() const { return bChanged; }
  bool IsDefault() const { return bDefault; }
  // For the store, once it wrote (or read) the item.
  void ClearChanged() { bChanged = false; }

 private:
  friend class ConfigManager;

  uint16_t nNumber;
  bool bChanged = false;
  bool bDefault = false;
  ConfigManager* pManager = nullptr;
};
