// The machine and the libraries of a database job: the machine (its drive in the folder given,
// kept between runs, or in a fresh one removed at the end), the GUI library started with a
// framework application, the office module's placeholder of the database module with the
// "Query" and "Table" document factories, and the database module loaded through it, as the
// office module loads it: the host never links the module's library.
#pragma once

#include <memory>
#include <string>

#include "tavfrm/documentfactory.h"

class HostSession;
class TbeDatabase;
class TbxModule;
class DbHostApplication;

class DbSession {
 public:
  // rRoot: the host folder of the machine's drives (made when missing); empty for a fresh one.
  // bVirtualClock: the clock moves with the input script's waits (a dialog's scripted run);
  // bHostFonts: text in the installed fonts instead of the built-in test font.
  explicit DbSession(const std::string& rRoot, bool bVirtualClock = false,
                     bool bHostFonts = false);
  ~DbSession();
  DbSession(const DbSession&) = delete;
  DbSession& operator=(const DbSession&) = delete;

  // Starts everything up to the loaded module; false with a message for the user.
  [[nodiscard]] bool Start(std::string& rMessage);
  TbxModule& GetModule() { return *pModule; }
  // Starts and answers the registered database of the name, with a reference; null (the
  // reason told on standard error) when either cannot be had.
  TbeDatabase* StartWithDatabase(const std::string& rName);
  // What the engine said last, for the user.
  std::string GetEngineMessage() const;
  // Makes a DOS folder and those above it that are missing; false when it cannot.
  static bool MakeFolders(const std::string& rFolder);
  // The registered names, one a line, each with its file.
  std::string DescribeDatabases();

 private:
  std::unique_ptr<HostSession> pSession;
  std::unique_ptr<DbHostApplication> pApp;
  std::unique_ptr<DocumentFactory> pQuery;
  std::unique_ptr<DocumentFactory> pTable;
  TbxModule* pModule = nullptr;
};
