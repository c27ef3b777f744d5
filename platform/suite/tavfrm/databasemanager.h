// DatabaseManager: the application's database manager as the mail windows ask it, over the
// database engine: the address book's data source and table (configuration entry 130,
// "SOURCE;TABLE"), connections to a data source by its registered title or its file, and the
// data beamer, the application's child window 6318, which shows a data source's statement
// with a filter. The calls are recorded in the call log given (steps "Connect", "Cursor",
// "Table", "Beamer", "HideBeamer"), with the source or statement as the text.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/databaseconnection.h"

class CallLog;
class ChildWindowSwitch;
class ConfigManager;
class FrameworkRegistry;
class TbeEnvironment;

constexpr uint16_t DATA_BEAMER_CHILD_WINDOW = 6318;

class DatabaseManager {
 public:
  // The configuration and the registry of data sources may be null (then there is no address
  // book, and only registered titles and files name sources).
  DatabaseManager(ConfigManager* pConfig, const FrameworkRegistry* pRegistry, CallLog* pLog);
  DatabaseManager(const DatabaseManager&) = delete;
  DatabaseManager& operator=(const DatabaseManager&) = delete;
  ~DatabaseManager();

  // The parts of entry 130; both empty when it holds fewer than two.
  String GetAddressSource() const;
  String GetAddressTable() const;

  // A connection to the data source; none when no registered database answers to the name,
  // or it does not open. nShare and nMode are recorded as passed.
  CountedRef<DatabaseConnection> OpenConnection(const String& rSource, uint16_t nShare,
                                                uint16_t nMode);

  // Shows the data source's statement with the filter in the data beamer (mode 0: as a
  // table); hiding it takes it away.
  void ShowInBeamer(const String& rSource, const String& rStatement, const String& rFilter,
                    uint16_t nMode);
  void HideBeamer();
  bool IsBeamerShown() const { return bBeamerShown; }
  const String& GetBeamerSource() const { return aBeamerSource; }
  const String& GetBeamerStatement() const { return aBeamerStatement; }
  const String& GetBeamerFilter() const { return aBeamerFilter; }
  // The frame that shows child windows (null: none; the beamer's content is kept all the same).
  void SetChildWindowSwitch(ChildWindowSwitch* pSwitch) { pChildWindows = pSwitch; }

  // The engine the connections go through, made on first use; null when memory runs out.
  TbeEnvironment* GetEngine();

  void Record(const char* pStep, const String& rText, uint32_t nValue) const;

 private:
  ConfigManager* pConfiguration;
  const FrameworkRegistry* pSources;
  CallLog* pCallLog;
  std::unique_ptr<TbeEnvironment> pEngine;
  ChildWindowSwitch* pChildWindows = nullptr;
  String aBeamerSource;
  String aBeamerStatement;
  String aBeamerFilter;
  bool bBeamerShown = false;
};
