/*
 * Reads the address book's source and table from one configuration entry, turns a data source name
 * into an open connection, and remembers what the beamer shows. OpenConnection tries the engine's
 * registered databases before the framework registry's conversion, and the first non-empty name
 * makes the engine. The beamer's texts are stored whether or not a child window switch is set, and
 * both paths report to the same optional log.
 */
#include "tavfrm/databasemanager.h"

#include <new>

#include "kotlib/configmanager.h"
#include "tavfrm/calllog.h"
#include "tavfrm/childwindowswitch.h"
#include "tavfrm/configstore.h"
#include "tavfrm/frameworkregistry.h"
#include "tbeengine.h"

namespace {

// Copies by length, so the result does not depend on a terminating zero.
std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

}  // namespace

DatabaseManager::DatabaseManager(ConfigManager* pConfig, const FrameworkRegistry* pRegistry,
                                 CallLog* pLog)
    : pConfiguration(pConfig), pSources(pRegistry), pCallLog(pLog) {}

DatabaseManager::~DatabaseManager() = default;

void DatabaseManager::Record(const char* pStep, const String& rText, uint32_t nValue) const {
  if (pCallLog != nullptr) pCallLog->RecordText(pStep, Std(rText), nValue);
}

String DatabaseManager::GetAddressSource() const {
  const String aValue =
      pConfiguration ? pConfiguration->ReadKey(CONFIG_PATH_ADDRESS_SOURCE) : String();
  // Both getters demand two parts: "Book;People" gives "Book" here and "People" below, while
  // "Book" alone gives an empty string from each.
  return aValue.GetTokenCount(';') < 2 ? String() : aValue.GetToken(0, ';');
}

String DatabaseManager::GetAddressTable() const {
  const String aValue =
      pConfiguration ? pConfiguration->ReadKey(CONFIG_PATH_ADDRESS_SOURCE) : String();
  return aValue.GetTokenCount(';') < 2 ? String() : aValue.GetToken(1, ';');
}

TbeEnvironment* DatabaseManager::GetEngine() {
  // A failed allocation leaves the pointer empty, so the next call tries again.
  if (!pEngine) pEngine.reset(new (std::nothrow) TbeEnvironment);
  return pEngine.get();
}

CountedRef<DatabaseConnection> DatabaseManager::OpenConnection(const String& rSource,
                                                               uint16_t nShare, uint16_t nMode) {
  CountedRef<DatabaseConnection> pConnection;
  TbeEnvironment* pEnvironment = rSource.IsEmpty() ? nullptr : GetEngine();
  if (pEnvironment != nullptr) {
    // A registered title or file, in any letter case; then the framework's data sources.
    std::string aFile;
    for (const auto& [rTitle, rFile] : pEnvironment->GetRegistered()) {
      const String aTitle(rTitle.c_str()), aName(rFile.c_str());
      // The loop runs on after a hit, but the test on aFile keeps the first match.
      if (aFile.empty() && (aTitle.EqualsIgnoreCase(rSource) || aName.EqualsIgnoreCase(rSource)))
        aFile = rFile;
    }
    if (aFile.empty() && pSources != nullptr) {
      const String aConverted = pSources->ConvertDataSourceName(false, rSource, ';');
      // A name that comes back unchanged was not converted, so it is not tried as a file.
      if (aConverted != rSource) aFile = Std(aConverted);
    }
    TbeDatabase* pDatabase = aFile.empty() ? nullptr : pEnvironment->GetDatabase(aFile);
    if (pDatabase != nullptr) {
      auto* p = new (std::nothrow) DatabaseConnection(*this, rSource, pDatabase);
      // No connection object exists to take over the database, so it is released here.
      if (p == nullptr) pDatabase->Release();
      pConnection.Reset(p);
    }
  }
  // Failures are recorded too, with value 0; share 1 and mode 2 give 1 << 16 | 2 = 65538.
  Record("Connect", rSource, pConnection ? (static_cast<uint32_t>(nShare) << 16 | nMode) : 0);
  return pConnection;
}

void DatabaseManager::ShowInBeamer(const String& rSource, const String& rStatement,
                                   const String& rFilter, uint16_t nMode) {
  aBeamerSource = rSource;
  aBeamerStatement = rStatement;
  aBeamerFilter = rFilter;
  bBeamerShown = true;
  if (pChildWindows != nullptr) pChildWindows->ShowChildWindow(DATA_BEAMER_CHILD_WINDOW, true);
  Record("Beamer", rSource + "\t" + rStatement + "\t" + rFilter, nMode);
}

void DatabaseManager::HideBeamer() {
  bBeamerShown = false;
  if (pChildWindows != nullptr) pChildWindows->ShowChildWindow(DATA_BEAMER_CHILD_WINDOW, false);
  Record("HideBeamer", aBeamerSource, 0);
}
