#include "dbrunjob.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/tbxdataobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "kotlib/uint16item.h"
#include "dbbrowseview.h"
#include "dbregisterjob.h"
#include "dbsession.h"
#include "dbtablegrid.h"
#include "runjob.h"
#include "runscript.h"
#include "tavfrm/urlopener.h"
#include "tbelib.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kUsage =
    "usage: knhost db run SCRIPT [-o DIR] [--test-font] [--root ROOT]\n";
constexpr std::string_view kDatabaseUrl = "private:explorer/database/";

// The steps of the database module: registering a folder, opening a content URL as the
// explorer opens it (the object made and shown, which offers it to its document), writing the
// sample tables, showing a table in the data grid.
class DbRunSteps final : public RunModeSteps {
 public:
  explicit DbRunSteps(DbSession& rNewSession) : rSession(rNewSession) {}

  bool RegisterDatabase(const std::string& rName, const std::string& rDir,
                        std::string& rWhy) override {
    std::string aFile, aConnection;
    return RegisterDatabaseFolder(rSession, rDir, rName, aFile, aConnection, rWhy);
  }

  bool OpenObject(const std::string& rDatabase, bool bTable, const std::string& rName,
                  uint16_t nViewId, std::string& rWhy) override {
    return Open(rDatabase, bTable ? TBX_CONTENT_TABLE : TBX_CONTENT_QUERY, rName, nViewId, rWhy);
  }

  bool OpenStatement(const std::string& rDatabase, const std::string& rSql, uint16_t nViewId,
                     std::string& rWhy) override {
    // The statement form of an unnamed query: name, TAB, 0 (not native), TAB, the text.
    return Open(rDatabase, TBX_CONTENT_QUERY, "\t0\t" + rSql, nViewId, rWhy);
  }

  bool OpenContent(const std::string& rUrl, std::string& rWhy) override {
    const size_t nMark = rUrl.find('#');
    if (rUrl.compare(0, kDatabaseUrl.size(), kDatabaseUrl) != 0 || nMark == std::string::npos) {
      rWhy = "\"" + rUrl + "\" is no URL " + std::string(kDatabaseUrl) + "NAME#Query:Q (or Table:T)";
      return false;
    }
    const std::string aDatabase = rUrl.substr(kDatabaseUrl.size(), nMark - kDatabaseUrl.size());
    const std::string aMark = rUrl.substr(nMark + 1);
    uint16_t nKind = TBX_CONTENT_QUERY;
    std::string aName;
    if (aMark.rfind(TBX_MARK_QUERY, 0) == 0) {
      aName = aMark.substr(std::string_view(TBX_MARK_QUERY).size());
    } else if (aMark.rfind(TBX_MARK_TABLE, 0) == 0) {
      nKind = TBX_CONTENT_TABLE;
      aName = aMark.substr(std::string_view(TBX_MARK_TABLE).size());
    }
    if (aName.empty()) {
      rWhy = "\"" + rUrl + "\" names no query (#Query:Q) or table (#Table:T)";
      return false;
    }
    return Open(aDatabase, nKind, aName, 0, rWhy);
  }

 private:
  // Shows the table or query of the database as the explorer does, in the view of that id (0:
  // its document's first view).
  bool Open(const std::string& aDatabase, uint16_t nKind, const std::string& aName,
            uint16_t nViewId, std::string& rWhy) {
    TbxModule& rModule = rSession.GetModule();
    // The services' table, as the office module reaches the loaded module.
    TbxServices* pServices = rModule.GetServices();
    if (!pServices) {
      rWhy = "the database module has no services";
      return false;
    }
    TbeDatabase* pDatabase = rModule.GetDatabase(String(aDatabase.c_str()), false);
    if (!pDatabase) {
      rWhy = "no database is registered as \"" + aDatabase + "\"";
      return false;
    }
    const String aObjectName(aName.c_str());
    // Made without a reference: the one held here ends it unless its document took it.
    CountedRef<TbxDbObject> pObject(pServices->OpenContent(pDatabase, nKind, aObjectName, false));
    // A query the database does not have yet is a new one, stored on its first save.
    if (!pObject && nKind == TBX_CONTENT_QUERY)
      pObject = CountedRef<TbxDbObject>(pServices->NewQuery(pDatabase, aObjectName, false));
    pDatabase->Release();
    if (!pObject) {
      rWhy = "the database \"" + aDatabase + "\" has no " +
             (nKind == TBX_CONTENT_QUERY ? "query" : "table") + " \"" + aName + "\"";
      return false;
    }
    // The object is offered to the document the framework makes, which takes it over.
    const UInt16Item aView(ITEM_VIEW_ID, nViewId);
    const bool bShown =
        static_cast<TbxDataObject*>(pObject.Get())->Show(false, {nViewId ? &aView : nullptr});
    if (!bShown) rWhy = "\"" + aName + "\" of \"" + aDatabase + "\" could not be shown";
    return bShown;
  }

  bool WriteSample(const std::string& rDir, std::string& rWhy) override {
    return WriteSampleTables(rSession, rDir, rWhy);
  }

  std::unique_ptr<Window> MakeTableGrid(Window* pDocument, const std::string& rDatabase,
                                        const std::string& rTable, bool bEdit,
                                        std::string& rWhy) override {
    return TableGridView::Make(pDocument, rSession.GetModule(), rDatabase, rTable, bEdit, rWhy);
  }

  std::unique_ptr<Window> MakeQueryBrowse(Window* pDocument, const std::string& rDatabase,
                                          const std::string& rQuery, std::string& rWhy) override {
    return QueryBrowseView::Make(pDocument, rSession.GetModule(), rDatabase, rQuery, rWhy);
  }

 private:
  DbSession& rSession;
};

// The steps in a session of the module on the root's machine (empty: a fresh one).
bool RunInDbSession(RunCommand aRun, const RunScript& rScript, const std::string& rRoot,
                    std::string& rReport, std::string& rMessage) {
  if (rScript.bMDIMode) {
    rMessage = "the database module's documents show in frames of their own (no \"mdi\")";
    return false;
  }
  // The virtual clock: the script's waits move it, so that its pictures are the same each run.
  DbSession aSession(rRoot, true, !aRun.bTestFont);
  if (!aSession.Start(rMessage)) return false;
  DbRunSteps aSteps(aSession);
  aRun.pModeSteps = &aSteps;
  return RunScriptSteps(aRun, rScript, rReport, rMessage);
}

}  // namespace

bool RunDatabaseScript(const RunCommand& rCommand, const RunScript& rScript, std::string& rReport,
                       std::string& rMessage) {
  return RunInDbSession(rCommand, rScript, std::string(), rReport, rMessage);
}

int RunDbRunJob(int nArgs, const char* const* ppArgs) {
  std::string aRoot;
  std::vector<const char*> aRest;
  for (int n = 0; n < nArgs; ++n) {
    if (std::string(ppArgs[n]) == "--root") {
      if (n + 1 >= nArgs || ppArgs[n + 1][0] == '\0') {
        std::fprintf(stderr, "knhost: --root needs a value\n%s", kUsage);
        return kExitUsage;
      }
      aRoot = ppArgs[++n];
    } else {
      aRest.push_back(ppArgs[n]);
    }
  }
  RunCommand aRun;
  std::string aMessage;
  if (!ParseRunCommand(static_cast<int>(aRest.size()), aRest.data(), aRun, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n%s", aMessage.c_str(), kUsage);
    return kExitUsage;
  }
  RunScript aScript;
  if (!PrepareRunJob(aRun, aScript, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::string aReport;
  if (!RunInDbSession(aRun, aScript, aRoot, aReport, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::printf("knhost: wrote %s\n", aReport.c_str());
  return 0;
}
