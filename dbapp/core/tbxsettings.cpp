/*
 * Reads and writes two string values through a configuration pointer that is fetched once, at
 * construction, and not owned. When that pointer is null, reads give an empty string and writes do
 * nothing.
 */
#include "core/tbxsettings.h"

#include "core/tbxfullpath.h"
#include "kotlib/configmanager.h"
#include "tavfrm/configstore.h"
#include "tavfrm/frameworkapplication.h"

namespace {

// Every value of the module is an entry without an index.
constexpr int32_t kNoIndex = -1;

ConfigManager* ApplicationConfig() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? pApp->GetConfigManager() : nullptr;
}

}  // namespace

TbxSettings::TbxSettings() : pConfig(ApplicationConfig()) {}

String TbxSettings::GetBookmarkDir() const {
  return pConfig ? pConfig->ReadKey(TBX_KEY_BOOKMARK_DIR, kNoIndex) : String();
}

void TbxSettings::SetBookmarkDir(const String& rPath) {
  if (!pConfig) return;
  const String aFull = TbxGetFullPath(rPath);
  pConfig->WriteKey(TBX_KEY_BOOKMARK_DIR, aFull.IsEmpty() ? rPath : aFull, kNoIndex);
}

// With "Addr;People" token 0 is "Addr" and token 1 is "People"; "Addr" alone counts as one token,
// so both getters give an empty string.
String TbxSettings::ReadAddressToken(uint16_t nToken) const {
  if (!pConfig) return String();
  const String aSource = pConfig->ReadKey(TBX_KEY_ADDRESS_SOURCE, kNoIndex);
  if (aSource.GetTokenCount(';') < 2) return String();
  return aSource.GetToken(nToken, ';');
}

String TbxSettings::GetAddressDatabase() const { return ReadAddressToken(0); }
String TbxSettings::GetAddressTable() const { return ReadAddressToken(1); }

void TbxSettings::SetAddressSource(const String& rDatabase, const String& rTable) {
  if (!pConfig) return;
  String aSource;
  // If either part is empty the write still takes place, with an empty value, and so clears a
  // source stored earlier.
  if (!rDatabase.IsEmpty() && !rTable.IsEmpty()) {
    aSource = rDatabase;
    aSource += ';';
    aSource += rTable;
  }
  pConfig->WriteKey(TBX_KEY_ADDRESS_SOURCE, aSource, kNoIndex);
}
