#include "dbsession.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/tbxmodule.h"
#include "hostsession.h"
#include "kutils/filesystem.h"
#include "pelcharset.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/frameworkimages.h"
#include "tbelib.h"
#include "tbxmodulestub.h"
#include "win16.h"

class DbHostApplication final : public FrameworkApplication {
 public:
  void Exception(uint16_t nCode) override {
    std::fprintf(stderr, "knhost: the library cannot go on (exception 0x%04X)\n", nCode);
  }
};

namespace {

win16::MachineConfig DbMachineConfig(const std::string& rRoot, bool bVirtualClock,
                                     bool bHostFonts) {
  win16::MachineConfig aConfig;
  aConfig.hostFonts = bHostFonts;
  aConfig.programName = "KNHOST";
  aConfig.realClock = !bVirtualClock;
  // The machine maps its drives below the root by absolute paths: a relative one is taken
  // from the current folder once, here.
  std::error_code ec;
  aConfig.root = rRoot.empty() ? rRoot : std::filesystem::absolute(rRoot, ec).string();
  return aConfig;
}

}  // namespace

DbSession::DbSession(const std::string& rRoot, bool bVirtualClock, bool bHostFonts) {
  if (!rRoot.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(rRoot, ec);
  }
  pSession = std::make_unique<HostSession>(DbMachineConfig(rRoot, bVirtualClock, bHostFonts));
  pApp = std::make_unique<DbHostApplication>();
}

DbSession::~DbSession() {
  // The module goes before the factories it added its views to, and both before the library.
  TbxModuleStub::Uninstall();
  pQuery.reset();
  pTable.reset();
  // The framework's images are bitmaps of the library: they go while it runs.
  if (pApp) pApp->GetDesktop().GetImages().Release();
  pSession->End();
  pApp.reset();
}

bool DbSession::Start(std::string& rMessage) {
  if (!pSession->Start(HostTask{0, false, pApp.get()})) {
    rMessage = "the GUI library did not start";
    return false;
  }
  pApp->SetName(String("knhost"));
  pQuery = std::make_unique<DocumentFactory>(String("Query"));
  pTable = std::make_unique<DocumentFactory>(String("Table"));
  TbxModuleStub::SetUpFactories(*pQuery, *pTable);
  TbxModuleStub* pStub = TbxModuleStub::Install(pQuery.get(), pTable.get());
  // What the placeholder's Load answers is the loaded module, the one module that answers
  // itself. (Its type identity is the library's: a program that loads the library and links
  // none of it has its own copy of the identities of the headers' classes.)
  Module* pLoaded = pStub ? pStub->Load() : nullptr;
  if (!pLoaded) {
    rMessage = "the database module TBXAPP could not be loaded";
    return false;
  }
  pModule = static_cast<TbxModule*>(pLoaded);
  if (!pModule->GetEnvironment()) {
    rMessage = "the database engine could not start";
    return false;
  }
  return true;
}

std::string DbSession::GetEngineMessage() const {
  if (!pModule || !pModule->GetEnvironment()) return "the database engine is not there";
  return pel::AnsiToUtf8(pModule->GetEnvironment()->GetStatus().GetMessage());
}

bool DbSession::MakeFolders(const std::string& rFolder) {
  return MakeDirectories(String(rFolder.c_str()));
}

std::string DbSession::DescribeDatabases() {
  std::string aOut;
  const String aNames = pModule->GetDatabaseNames();
  for (uint16_t n = 0; n < aNames.GetTokenCount(';'); ++n) {
    const String aName = aNames.GetToken(n, ';');
    aOut += pel::AnsiToUtf8(aName) + "\t" + pel::AnsiToUtf8(pModule->GetDatabaseFile(aName)) + "\n";
  }
  return aOut;
}

TbeDatabase* DbSession::StartWithDatabase(const std::string& rName) {
  std::string aMessage;
  if (!Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return nullptr;
  }
  TbeDatabase* pDatabase = pModule->GetDatabase(String(rName.c_str()), false);
  if (!pDatabase)
    std::fprintf(stderr, "knhost: no database is registered as \"%s\"\n", rName.c_str());
  return pDatabase;
}
