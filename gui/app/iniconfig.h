// A configuration file: one Windows profile file of [sections] with key=value lines, read and
// written through the profile functions, with a cache of what was read. While the cache is
// locked it is trusted; while it is unlocked every read first looks at the file's time stamp
// and drops the whole cache when the file changed. The cache starts locked. Groups (sections)
// and keys are compared ignoring case, as the profile functions compare them.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"

class IniConfig {
 public:
  // The program's own file: its module name with the extension INI, in the Windows folder.
  IniConfig();
  explicit IniConfig(const String& rFileName);
  ~IniConfig();
  IniConfig(const IniConfig&) = delete;
  IniConfig& operator=(const IniConfig&) = delete;

  static String GetWindowsDir();
  // The folder (the Windows folder when empty), a backslash, the name and ".ini".
  static String MakeFileName(const String& rDir, const String& rName);

  const String& GetFileName() const { return aFileName; }

  void SetGroup(const String& rGroup);
  const String& GetGroup() const;
  void DeleteGroup(const String& rGroup);

  // The key's value in the current group, else the default. A key the file lacks is not
  // cached, so every read of it asks the file and gets its own default.
  String ReadKey(const String& rKey);
  String ReadKey(const String& rKey, const String& rDefault);
  void WriteKey(const String& rKey, const String& rValue);
  void DeleteKey(const String& rKey);

  // The keys of the current group, in the file's order; "" past the end.
  uint16_t GetKeyCount();
  String GetKeyName(uint16_t n);
  String ReadKeyAt(uint16_t n);

  void LockCache();
  void UnlockCache();
  // Takes two 16-bit values and does nothing.
  void SetOption(uint16_t, uint16_t) {}


 private:
  struct Cache;
  struct Group;

  // The program's module file name with the extension INI, in the Windows folder.
  static String GetDefaultFileName();
  // The folder, a backslash when it has none at its end, and the name.
  static String InFolder(const String& rDir, const String& rName);
  void CheckFile();
  Group& CurrentGroup();
  void LoadKeyList(Group& rGroup);
  // The file's DOS time and date, 0 and 0 when it is not there.
  void GetFileTime(uint32_t& rTime, uint32_t& rDate) const;

  // The profile functions on this file.
  String ReadProfile(const String& rGroup, const char* pKey, const String& rDefault) const;
  bool HasProfileKey(const String& rGroup, const String& rKey, String& rValue) const;
  void WriteProfile(const char* pGroup, const char* pKey, const char* pValue) const;

  String aFileName;
  std::unique_ptr<Cache> pCache;
  uint16_t nLockCount = 1;
};
