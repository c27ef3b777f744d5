// The database explorer inside the office application's life: the registration of its kinds,
// file type and URL patterns, entries made from URLs over the real database module on a dBase
// folder, the folders kept up to date by the macro database context's hints, the allowed
// operations and new names, and the database entry's title, commit and bookmark files.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/basicdb/basicdatacontext.h"
#include "app/basicdb/dbcontenthint.h"
#include "app/explorer/dbexplorerdatabase.h"
#include "app/explorer/dbexplorerentry.h"
#include "app/explorer/dbexplorerform.h"
#include "app/explorer/dbexplorerforms.h"
#include "app/explorer/dbexplorerkinds.h"
#include "app/explorer/dbexplorerqueries.h"
#include "app/explorer/dbexplorerquery.h"
#include "app/explorer/dbexplorerreport.h"
#include "app/explorer/dbexplorerreports.h"
#include "app/explorer/dbexplorerstatement.h"
#include "app/explorer/dbexplorertable.h"
#include "app/explorer/dbexplorertables.h"
#include "app/explorer/dbexplorerurl.h"
#include "app/iniconfig.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "jostorage.h"
#include "jostream.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "officefixture.h"
#include "tavfrm/configstore.h"
#include "tavfrm/explorer/explorerfolder.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/request.h"
#include "tavfrm/idhint.h"
#include "tavfrm/stringhint.h"
#include "tbeengine.h"
#include "win16/modal.h"

namespace {

std::string S(const String& r) { return std::string(r.GetStr()); }

String Join(const String& rDir, const String& rName) {
  String a = rDir;
  a += "\\";
  a += rName;
  return a;
}

constexpr const char* pShop = "C:\\DATA\\SHOP.PMB";

// A module that counts the openings of the address source.
class CountingModule final : public TbxModule {
 public:
  CountingModule() : TbxModule(nullptr, nullptr) {}
  TbeDatabase* OpenAddressSource(bool bCreate, bool bAsk) override {
    aOpened.push_back(std::to_string(bCreate) + "," + std::to_string(bAsk));
    return nullptr;
  }
  std::vector<std::string> aOpened;
};

class DbExplorerTest : public OfficeTest {
 protected:
  explicit DbExplorerTest(uint32_t nFeatures = TLV_FEATURE_DATABASE) : OfficeTest(nFeatures) {}

  // Runs the body with the database module handed out by the application, the database
  // "C:\DATA\SHOP.PMB" registered over a dBase folder and opened for the macros.
  void Run(const std::function<void(BasicDataContext&)>& rBody) {
    RunMain([&](TestOfficeApplication& rApp) {
      ASSERT_TRUE(MakeDirectories(String("C:\\KNSUITE\\USER\\BOOKMARK")));
      ASSERT_TRUE(MakeDirectories(String("C:\\DATA\\SHOP")));
      auto pModule = std::make_unique<CountingModule>();
      TbxModuleBase* pStub = TbxModuleBase::GetSlotModule();
      TbxModuleBase::SetSlotModule(pModule.get());
      rApp.pEngine = pModule.get();
      pCounting = pModule.get();
      BasicDataContext* pContext = BasicDataContext::Get(rApp);
      ASSERT_TRUE(pContext);
      {
        ASSERT_TRUE(pContext->RegisterSource(String(pShop), String("typ=DBF;dsn=C:\\DATA\\SHOP;isdir")));
        auto pSet = std::make_unique<ItemSet>(rApp.GetItemPool(),
                                              std::initializer_list<WhichRange>{{10466, 10466}});
        ASSERT_TRUE(pSet->Put(StringItem(10466, String(pShop))));
        Request aRequest(10466, 0, std::move(pSet));
        (void)pContext->Execute(aRequest);
        rBody(*pContext);
      }
      rApp.pEngine = nullptr;
      TbxModuleBase::SetSlotModule(pStub);
    });
  }
  static bool Table(BasicDataContext& c, const char* pName) {
    return c.CreateTable(String(pName), {String("NAME,TEXT,30,FALSE")});
  }
  // The database entry of SHOP.PMB, initialised, with its four folders.
  static CountedRef<DbExplorerDatabase> Database() {
    CountedRef<DbExplorerDatabase> p(new DbExplorerDatabase());
    p->SetFileObject(new ExplorerFileObject(String(pShop)));
    p->SetName(String("Shop"));
    p->SetInitialised();
    p->FillChildren(0);
    return p;
  }
  static DbExplorerEntry* Folder(DbExplorerDatabase& r, uint16_t nPos) {
    return static_cast<DbExplorerEntry*>(r.GetChild(nPos));
  }
  static std::vector<std::string> Names(const ExplorerEntry& r) {
    std::vector<std::string> a;
    for (uint16_t n = 0; n < r.GetChildCount(); ++n) a.push_back(S(r.GetChild(n)->GetName()));
    return a;
  }
  CountingModule* pCounting = nullptr;
};

class DbExplorerWithoutDatabaseTest : public DbExplorerTest {
 protected:
  DbExplorerWithoutDatabaseTest() : DbExplorerTest(0) {}
};

TEST_F(DbExplorerTest, TheTenKindsFileTypeChildKindsAndPatternsAreRegisteredInTheirOrders) {
  Run([&](BasicDataContext&) {
    TlvApplication& rApp = App();
    FrameworkExplorer* pExplorer = rApp.RegisterExplorer();
    ASSERT_TRUE(pExplorer);
    struct Kind {
      const char* pName;
      const char* pTitle;
      uint16_t nCommand;
      ExplorerCreateFunc pCreate;
      int nFormat;  // the layout's one column; -1: no layout
      uint16_t nImage, nIcon;
    };
    const Kind aKinds[] = {
        {"EXPDB", "Database", 6338, &DbExplorerDatabase::Create, 2, 3129, 16534},
        {"EXPDB_TABS", "Tables", 0, &DbExplorerTables::Create, 0, 3187, 16530},
        {"EXPDB_TABLE", "Table", 10560, &DbExplorerTable::Create, -1, 3188, 0},
        {"EXPDB_QRYS", "Queries", 0, &DbExplorerQueries::Create, 0, 3201, 16531},
        {"EXPDB_QUERY", "Query", 10561, &DbExplorerQuery::Create, -1, 3202, 0},
        {"EXPDB_FORMS", "Forms", 0, &DbExplorerForms::Create, 0, 3204, 16532},
        {"EXPDB_FORM", "Form", 10562, &DbExplorerForm::Create, -1, 3203, 0},
        {"EXPDB_REPORTS", "Reports", 0, &DbExplorerReports::Create, 0, 3206, 16533},
        {"EXPDB_REPORT", "Report", 10563, &DbExplorerReport::Create, -1, 3205, 0},
        {"EXPDB_STATEMENT", "###Internal Statement", 0, &DbExplorerStatement::Create, -1, 3202, 0},
    };
    ASSERT_EQ(pExplorer->GetKindCount(), 10);
    for (uint16_t n = 0; n < 10; ++n) {
      const Kind& k = aKinds[n];
      const ExplorerKind* p = pExplorer->GetKind(n);
      EXPECT_EQ(S(p->aName), k.pName);
      EXPECT_EQ(S(p->aTitle), k.pTitle) << k.pName;
      EXPECT_EQ(p->nCommand, k.nCommand) << k.pName;
      EXPECT_EQ(p->pCreate, k.pCreate) << k.pName;
      const ExplorerLayout* pLayout = pExplorer->GetLayout(k.pCreate);
      if (k.nFormat < 0) {
        EXPECT_FALSE(pLayout) << k.pName;
      } else {
        ASSERT_TRUE(pLayout) << k.pName;
        ASSERT_EQ(pLayout->GetColumnCount(), 1);
        EXPECT_EQ(pLayout->GetColumn(0)->nWidth, 150);
        EXPECT_EQ(pLayout->GetColumn(0)->nFormat, k.nFormat) << k.pName;
        EXPECT_EQ(pLayout->GetKind(), k.pCreate);
      }
      // The entry the kind makes: its image in both display modes, its icon, its identity.
      CountedRef<ExplorerEntry> pEntry(k.pCreate());
      EXPECT_EQ(pEntry->GetKind(), k.pCreate);
      EXPECT_EQ(pEntry->GetImage(1).nId, k.nImage) << k.pName;
      EXPECT_EQ(pEntry->GetImage(1).nFlags, 0x1000);
      EXPECT_EQ(pEntry->GetImage(2).nFlags, 0x1001);
      EXPECT_EQ(pEntry->GetIcon(), k.nIcon) << k.pName;
    }
    EXPECT_EQ(S(pExplorer->GetLayout(&DbExplorerDatabase::Create)->GetColumn(0)->aText), "Name");
    // Which kinds hold which; the database entry makes its folders itself.
    EXPECT_EQ(pExplorer->GetChildKinds(&ExplorerFolder::Create),
              std::vector<ExplorerCreateFunc>{&DbExplorerDatabase::Create});
    EXPECT_EQ(pExplorer->GetChildKinds(&DbExplorerQueries::Create),
              std::vector<ExplorerCreateFunc>{&DbExplorerQuery::Create});
    EXPECT_TRUE(pExplorer->GetChildKinds(&DbExplorerDatabase::Create).empty());
    EXPECT_EQ(pExplorer->GetChildKindCount(), 5);
    EXPECT_EQ(pExplorer->FindFileType(String("PMB")), &DbExplorerDatabase::Create);
    // The patterns, the statement's after the query's.
    const FrameworkRegistry& rRegistry = rApp.GetRegistry();
    const char* aMarks[] = {"",       "#Tables",     "#Table:*", "#Queries", "#Query:*",
                            "#Statement:*", "#Forms", "#Form:*", "#Reports", "#Report:*"};
    const uint16_t nFirst = static_cast<uint16_t>(rRegistry.GetUrlPatternCount() - 10);
    for (uint16_t n = 0; n < 10; ++n)
      EXPECT_EQ(S(rRegistry.GetUrlPattern(static_cast<uint16_t>(nFirst + n))->aPattern),
                std::string("private:explorer/database/*.pmb") + aMarks[n]);
    // Each mark finds its kind.
    const auto KindOf = [&](const char* pUrl) {
      const UrlPattern* p = rRegistry.FindUrlPattern(String(pUrl));
      return p ? p->pCreate : nullptr;
    };
    EXPECT_EQ(KindOf("private:explorer/database/C:\\DATA\\SHOP.PMB"), &DbExplorerDatabase::Create);
    EXPECT_EQ(KindOf("private:explorer/database/C:\\DATA\\SHOP.PMB#Queries"),
              &DbExplorerQueries::Create);
    EXPECT_EQ(KindOf("private:explorer/database/C:\\DATA\\SHOP.PMB#Query:Q1"),
              &DbExplorerQuery::Create);
    EXPECT_EQ(KindOf("private:explorer/database/C:\\DATA\\SHOP.PMB#Statement:S\t0\tSELECT 1"),
              &DbExplorerStatement::Create);
    EXPECT_TRUE(pCounting->aOpened.empty());
  });
}

TEST_F(DbExplorerWithoutDatabaseTest, NothingIsRegisteredWithoutTheDatabaseFeature) {
  RunMain([&](TestOfficeApplication& rApp) {
    const uint16_t nPatterns = rApp.GetRegistry().GetUrlPatternCount();
    FrameworkExplorer* pExplorer = rApp.RegisterExplorer();
    ASSERT_TRUE(pExplorer);
    EXPECT_EQ(pExplorer->GetKindCount(), 0);
    EXPECT_EQ(pExplorer->GetChildKindCount(), 0);
    EXPECT_FALSE(pExplorer->FindFileType(String("pmb")));
    EXPECT_EQ(rApp.GetRegistry().GetUrlPatternCount(), nPatterns);
  });
}

TEST_F(DbExplorerTest, OnlyTheValueUpdateOpensTheAddressSourceAtTheStart) {
  std::vector<std::vector<std::string>> aOpened;
  Run([&](BasicDataContext&) {
    for (const char* p : {"", "C:\\DATA\\SHOP.PMB;PEOPLE", "Update", "UPDATE", "Update2"}) {
      App().GetConfigManager()->WriteKey(CONFIG_PATH_ADDRESS_SOURCE, String(p));
      pCounting->aOpened.clear();
      RegisterDbExplorerEntries(App().GetExplorer());
      aOpened.push_back(pCounting->aOpened);
    }
  });
  const std::vector<std::string> aNone;
  EXPECT_EQ(aOpened, (std::vector<std::vector<std::string>>{
                         aNone, aNone, {"1,0"}, aNone, aNone}));
}

TEST_F(DbExplorerTest, UrlsMakeTheEntriesTheyNameAndNothingElse) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    ASSERT_TRUE(c.CreateQuery(String("Q1"), String("SELECT NAME FROM PEOPLE"), false));
    struct Case {
      ExplorerCreateFunc pCreate;
      const char* pUrl;
      bool bMade;
      const char* pName;  // the entry's name after
    };
    const std::string aDb = "private:explorer/database/C:\\DATA\\SHOP.PMB";
    const Case aCases[] = {
        {&DbExplorerTables::Create, "#Tables", true, "Tables"},
        {&DbExplorerQueries::Create, "#Queries", true, "Queries"},
        {&DbExplorerForms::Create, "#Forms", true, "Forms"},
        {&DbExplorerTable::Create, "#Table:PEOPLE", true, "PEOPLE"},
        {&DbExplorerQuery::Create, "#Query:Q1", true, "Q1"},
        // A name the database lacks.
        {&DbExplorerTable::Create, "#Table:NOBODY", false, nullptr},
        // Marks without their prefix, a path that is not the explorer's.
        {&DbExplorerTable::Create, "#PEOPLE", false, nullptr},
        {&DbExplorerQuery::Create, "#Table:PEOPLE", false, nullptr},
        // Statements carried in a URL are not run from it.
        {&DbExplorerStatement::Create, "#Statement:S\t0\tDELETE FROM PEOPLE", false, nullptr},
        {&DbExplorerStatement::Create, "#Statement:S\t1\tDROP TABLE PEOPLE", false, nullptr},
    };
    for (const Case& r : aCases) {
      CountedRef<ExplorerEntry> p(r.pCreate());
      EXPECT_EQ(p->InitFromUrl(String((aDb + r.pUrl).c_str())), r.bMade) << r.pUrl;
      if (r.pName) {
        EXPECT_EQ(S(p->GetName()), r.pName) << r.pUrl;
      }
    }
    win16::modal::Reply(win16::IDOK);
    for (const char* pUrl : {"private:explorer/databasX/C:\\DATA\\SHOP.PMB#Tables",
                             "private:explorer/database/DATA\\SHOP.PMB#Tables",
                             "private:explorer/database/C:\\DATA\\SHOP.DBF#Tables",
                             "private:explorer/database/C:\\DATA\\NONE.PMB#Tables"}) {
      CountedRef<ExplorerEntry> p(DbExplorerTables::Create());
      EXPECT_FALSE(p->InitFromUrl(String(pUrl))) << pUrl;
    }
    // Only the unknown database was asked for, with its error shown.
    ASSERT_EQ(win16::modal::Asked().size(), 1u);
    EXPECT_NE(win16::modal::Asked()[0].text.find("NONE.PMB"), std::string::npos);
    // The DELETE did not run.
    TbeDatabase* pDb = pCounting->GetDatabase(String(pShop), false);
    ASSERT_TRUE(pDb);
    EXPECT_TRUE(pDb->HasTable("PEOPLE"));
    pDb->Release();
    // A statement that reads is made, and its URL gives the same mark.
    const std::string aSelect = aDb + "#Statement:S\t0\tSELECT NAME FROM PEOPLE";
    CountedRef<ExplorerEntry> pStatement(DbExplorerStatement::Create());
    ASSERT_TRUE(pStatement->InitFromUrl(String(aSelect.c_str())));
    EXPECT_EQ(S(pStatement->GetName()), "S");
    EXPECT_TRUE(DbExplorerUrl::IsSameEntry(pStatement->GetUrl(), String(aSelect.c_str())))
        << S(pStatement->GetUrl());
    // An object entry's URL is its content object's; a folder's is built on the database's.
    CountedRef<ExplorerEntry> pQuery(DbExplorerQuery::Create());
    ASSERT_TRUE(pQuery->InitFromUrl(String((aDb + "#Query:Q1").c_str())));
    EXPECT_TRUE(DbExplorerUrl::IsSameEntry(pQuery->GetUrl(), String((aDb + "#Query:Q1").c_str())))
        << S(pQuery->GetUrl());
    CountedRef<ExplorerEntry> pForms(DbExplorerForms::Create());
    ASSERT_TRUE(pForms->InitFromUrl(String((aDb + "#Forms").c_str())));
    EXPECT_TRUE(DbExplorerUrl::IsSameEntry(pForms->GetUrl(), String((aDb + "#Forms").c_str())));
  });
}

TEST_F(DbExplorerTest, FoldersFollowTheCreatedAndRemovedHintsOfTheirDatabaseAndKind) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    CountedRef<DbExplorerDatabase> pDb = Database();
    ASSERT_EQ(pDb->GetChildCount(), 4);
    DbExplorerEntry* pTables = Folder(*pDb, 0);
    DbExplorerEntry* pQueries = Folder(*pDb, 1);
    ASSERT_TRUE(pTables->IsKind(&DbExplorerTables::Create));
    EXPECT_TRUE(Folder(*pDb, 2)->IsKind(&DbExplorerReports::Create));
    EXPECT_TRUE(Folder(*pDb, 3)->IsKind(&DbExplorerForms::Create));
    ASSERT_TRUE(pTables->GetDatabase());
    ASSERT_TRUE(pQueries->GetDatabase());
    FrameworkExplorer& rExplorer = *App().GetExplorer();
    rExplorer.AddRoot(pDb.Get());
    // Never expanded: the folder fills itself, the new table included, and is shown.
    ASSERT_TRUE(Table(c, "ORDERS"));
    std::vector<std::string> aTables = Names(*pTables);
    std::sort(aTables.begin(), aTables.end());
    EXPECT_EQ(aTables, (std::vector<std::string>{"ORDERS", "PEOPLE"}));
    EXPECT_EQ(rExplorer.GetShown(), pTables);
    // Expanded: one child at the end.
    ASSERT_TRUE(Table(c, "ITEMS"));
    ASSERT_EQ(pTables->GetChildCount(), 3);
    EXPECT_EQ(S(pTables->GetChild(2)->GetName()), "ITEMS");
    EXPECT_TRUE(pTables->GetChild(2)->IsKind(&DbExplorerObjectEntry::CreateBase));
    EXPECT_FALSE(static_cast<DbExplorerObjectEntry*>(pTables->GetChild(2))->IsNew());
    // Another kind, another database, a name the folder lacks: nothing changes.
    ASSERT_TRUE(c.CreateQuery(String("Q1"), String("SELECT NAME FROM PEOPLE"), false));
    c.Broadcast(DbObjectCreatedHint(0, String("ELSEWHERE"), String("C:\\DATA\\OTHER.PMB")));
    c.Broadcast(DbObjectRemovedHint(0, String("NOBODY"), String(pShop)));
    EXPECT_EQ(pTables->GetChildCount(), 3);
    EXPECT_EQ(Names(*pQueries), std::vector<std::string>{"Q1"});
    // The database's name compares as a DOS path.
    c.Broadcast(DbObjectCreatedHint(0, String("LOWER"), String("c:\\data\\shop.pmb")));
    EXPECT_EQ(pTables->GetChildCount(), 4);
    // Removed: the child goes.
    ASSERT_TRUE(c.DeleteTable(String("ORDERS")));
    EXPECT_FALSE(pTables->FindChild(String("ORDERS")));
    EXPECT_EQ(pTables->GetChildCount(), 3);
    EXPECT_EQ(pTables->CountChildren(String("ITEMS")), 1);
    // A table saved in its document shows up in the open folder, once; a query in its folder.
    ASSERT_TRUE(c.CreateTable(String("SAVED"), {String("NAME,TEXT,30,FALSE")}));
    const uint16_t nBefore = pTables->GetChildCount();
    (void)pTables->FindChild(String("SAVED"))->Delete();
    App().Broadcast(StringHint(FRAMEWORK_HINT_OBJECT_SAVED, String("c:\\data\\shop.pmb;SAVED")));
    App().Broadcast(StringHint(FRAMEWORK_HINT_OBJECT_SAVED, String("C:\\DATA\\SHOP.PMB;SAVED")));
    App().Broadcast(StringHint(FRAMEWORK_HINT_OBJECT_SAVED, String("C:\\DATA\\SHOP.PMB;NOBODY")));
    App().Broadcast(StringHint(FRAMEWORK_HINT_OBJECT_SAVED, String("C:\\DATA\\OTHER.PMB;SAVED")));
    EXPECT_EQ(pTables->GetChildCount(), nBefore);
    EXPECT_EQ(S(pTables->GetChild(static_cast<uint16_t>(nBefore - 1))->GetName()), "SAVED");
    EXPECT_EQ(Names(*pQueries), std::vector<std::string>{"Q1"});
  });
}

TEST_F(DbExplorerTest, OperationsAllowedAndNewNamesPerClass) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "Table2"));
    ASSERT_TRUE(c.CreateQuery(String("Query1"), String("SELECT NAME FROM Table2"), false));
    CountedRef<DbExplorerDatabase> pDb = Database();
    DbExplorerEntry* pTables = Folder(*pDb, 0);
    DbExplorerEntry* pQueries = Folder(*pDb, 1);
    DbExplorerEntry* pForms = Folder(*pDb, 3);
    // Tables and queries ask the database (a query Query1, a table Table2) and the children.
    EXPECT_EQ(S(pQueries->GetNewName()), "Query2");
    pTables->FillChildren(0);
    EXPECT_EQ(S(pTables->GetNewName()), "Table1");
    c.Broadcast(DbObjectCreatedHint(0, String("Table1"), String(pShop)));
    EXPECT_EQ(S(pTables->GetNewName()), "Table3");
    // Forms ask only their children: between Form1 and Form3, Form2.
    pForms->InsertChild(new DbExplorerForm(String("Form1"), nullptr), 0, -1, -1, 0);
    pForms->InsertChild(new DbExplorerForm(String("Form3"), nullptr), 0, -1, -1, 0);
    EXPECT_EQ(S(pForms->GetNewName()), "Form2");

    const auto Allowed = [](ExplorerEntry& r) {
      std::string a;
      for (uint16_t n = 0; n <= 13; ++n)
        if (r.IsAllowed(n)) a += std::to_string(n) + " ";
      return a;
    };
    EXPECT_EQ(Allowed(*pTables), "2 8 9 10 11 ");
    EXPECT_EQ(Allowed(*pDb), "1 2 5 6 8 9 10 ");
    // A stored table has its content object; a new entry is allowed 1 but not 12.
    DbExplorerObjectEntry* pTable = static_cast<DbExplorerObjectEntry*>(pTables->FindChild(String("Table2")));
    ASSERT_TRUE(pTable);
    EXPECT_EQ(Allowed(*pTable), "1 2 6 7 8 9 12 ");
    CountedRef<ExplorerEntry> pNew(DbExplorerQuery::Create());
    ASSERT_TRUE(pNew->InitAsNew(pQueries));
    EXPECT_EQ(S(pNew->GetName()), "Query2");
    EXPECT_EQ(Allowed(*pNew), "1 2 6 7 8 9 ");
    CountedRef<ExplorerEntry> pForm(DbExplorerForm::Create());
    EXPECT_EQ(Allowed(*pForm), "6 ");
    CountedRef<ExplorerEntry> pStatement(DbExplorerStatement::Create());
    EXPECT_EQ(Allowed(*pStatement), "7 12 ");
    EXPECT_TRUE(pStatement->IsKind(&DbExplorerQuery::Create));
    EXPECT_TRUE(pStatement->IsKind(&DbExplorerObjectEntry::CreateBase));
    EXPECT_FALSE(pStatement->IsKind(&DbExplorerEntry::CreateBase));
    // A folder cannot be made by the user; an entry without a folder cannot either.
    CountedRef<ExplorerEntry> pFolder(DbExplorerTables::Create());
    EXPECT_FALSE(pFolder->InitAsNew(pDb.Get()));
    CountedRef<ExplorerEntry> pLost(DbExplorerTable::Create());
    EXPECT_FALSE(pLost->InitAsNew(pDb.Get()));
  });
}

TEST_F(DbExplorerTest, TheDatabaseEntryReadsItsTitleAndShowsTheAddressSource) {
  RunMain([&](TestOfficeApplication& rApp) {
    ASSERT_TRUE(MakeDirectories(String("C:\\DATA")));
    {
      JoStorage aStorage(String("C:\\DATA\\BOOK.PMB"), 0x0803);
      CountedRef<JoStream> pStream = aStorage.OpenStream(String("TabrixDocument"), 0x0803);
      pStream->WriteByteString(String("DBF;Book of Names"));
      EXPECT_TRUE(pStream->Commit());
      EXPECT_TRUE(aStorage.Commit());
    }
    CountedRef<ExplorerEntry> p(DbExplorerDatabase::Create());
    EXPECT_FALSE(p->InitFromUrl(String("private:explorer/database/C:\\DATA\\NONE.PMB")));
    ASSERT_TRUE(p->InitFromUrl(String("private:explorer/database/C:\\DATA\\BOOK.PMB")));
    EXPECT_EQ(S(p->GetName()), "Book of Names");
    EXPECT_EQ(S(p->GetUrl()), "private:explorer/database/C:\\DATA\\BOOK.PMB");
    uint16_t nCode = 9;
    for (const char* pValue : {"c:\\data\\book.pmb;PEOPLE", "C:\\DATA\\SHOP.PMB;PEOPLE", ""}) {
      rApp.GetConfigManager()->WriteKey(CONFIG_PATH_ADDRESS_SOURCE, String(pValue));
      p->GetStateImage(nCode);
      EXPECT_EQ(nCode, pValue[0] == 'c' ? 5 : 0) << pValue;
    }
  });
}

// The bookmark files of the folder whose URL names the path, and whether each carries the title.
int CountBookmarks(const String& rDir, const char* pPath, const char* pTitle) {
  std::vector<DirEntry> aFiles;
  EXPECT_TRUE(GetFileSystem().List(rDir, String("*.url"), aFiles));
  int nCount = 0;
  for (const DirEntry& r : aFiles) {
    IniConfig aFile(Join(rDir, r.aName));
    aFile.SetGroup(String("InternetShortcut"));
    if (S(aFile.ReadKey(String("URL"))) != std::string("private:explorer/database/") + pPath)
      continue;
    ++nCount;
    if (pTitle) {
      EXPECT_EQ(S(aFile.ReadKey(String("Title"))), pTitle) << S(r.aName);
    }
  }
  return nCount;
}

void WriteBookmark(const String& rFile, const char* pUrl) {
  IniConfig aFile(rFile);
  aFile.SetGroup(String("InternetShortcut"));
  aFile.WriteKey(String("Title"), String("Other"));
  if (pUrl) aFile.WriteKey(String("URL"), String(pUrl));
}

TEST_F(DbExplorerTest, CommitNeverRemovesAFileAndRenamesMoveTheBookmarks) {
  Run([&](BasicDataContext&) {
    CountedRef<ExplorerFolder> pFolder(static_cast<ExplorerFolder*>(ExplorerFolder::Create()));
    pFolder->SetFileObject(new ExplorerFileObject(String("C:\\DATA")));
    const auto NewDatabase = [&](const char* pName) {
      CountedRef<DbExplorerDatabase> p(static_cast<DbExplorerDatabase*>(DbExplorerDatabase::Create()));
      p->SetParent(pFolder.Get());
      p->SetName(String(pName));
      p->SetConnection(String("typ=DBF;dsn=C:\\DATA\\SHOP;isdir"));
      return p;
    };
    // A new database whose file would be an existing file is refused; that file stays.
    String aKeep("C:\\DATA\\KEEP.PMB");
    bool bExists = false;
    ASSERT_TRUE(GetFileSystem().CreateNew(aKeep, bExists));
    CountedRef<DbExplorerDatabase> pKeep = NewDatabase("Keep");
    EXPECT_FALSE(pKeep->Commit());
    EXPECT_FALSE(pKeep->IsInitialised());
    EXPECT_TRUE(FileExists(String("C:\\DATA\\KEEP.PMB")));
    // The file's stem keeps the name's letters and digits only.
    CountedRef<DbExplorerDatabase> pNew = NewDatabase("..\\My Shop");
    ASSERT_TRUE(pNew->Commit());
    EXPECT_EQ(S(pNew->GetFilePath()), "C:\\DATA\\___My_Sh.pmb");
    EXPECT_TRUE(pNew->IsInitialised());
    // One bookmark file for two shortcuts; a file without URL and another database's stay.
    const String aDir = App().GetConfigManager()->ReadKey(CONFIG_PATH_BOOKMARKS);
    ASSERT_FALSE(aDir.IsEmpty());
    const int nShop = CountBookmarks(aDir, "C:\\DATA\\SHOP.PMB", nullptr);
    WriteBookmark(Join(aDir, String("EMPTY.url")), nullptr);
    WriteBookmark(Join(aDir, String("OTHER.url")), "private:explorer/database/C:\\DATA\\SHOP.PMB");
    pNew->SetName(String("My Shop"));
    pNew->AddShortcut(nullptr);
    pNew->AddShortcut(nullptr);
    EXPECT_EQ(CountBookmarks(aDir, "C:\\DATA\\___My_Sh.pmb", nullptr), 1);
    EXPECT_EQ(pNew->GetShortcutCount(), 2);
    // A rename of the letter case only keeps the file and renames the title.
    const String aPath = pNew->GetFilePath();
    pNew->SetName(String("___MY_SH"));
    EXPECT_TRUE(pNew->Commit());
    EXPECT_EQ(S(pNew->GetFilePath()), S(aPath));
    EXPECT_TRUE(FileExists(aPath));
    // Another name moves the registration and the bookmarks that named the old path.
    pNew->SetName(String("Market"));
    ASSERT_TRUE(pNew->Commit());
    EXPECT_EQ(S(pNew->GetFilePath()), "C:\\DATA\\Market.pmb");
    EXPECT_EQ(CountBookmarks(aDir, "C:\\DATA\\Market.pmb", "Market"), 1);
    EXPECT_EQ(CountBookmarks(aDir, "C:\\DATA\\___My_Sh.pmb", ""), 0);
    EXPECT_EQ(CountBookmarks(aDir, "C:\\DATA\\SHOP.PMB", nullptr), nShop + 1);
    IniConfig aOther(Join(aDir, String("OTHER.url")));
    aOther.SetGroup(String("InternetShortcut"));
    EXPECT_EQ(S(aOther.ReadKey(String("Title"))), "Other");
    IniConfig aEmpty(Join(aDir, String("EMPTY.url")));
    aEmpty.SetGroup(String("InternetShortcut"));
    EXPECT_EQ(S(aEmpty.ReadKey(String("Title"))), "Other");
    // Renaming onto another database's document is refused.
    pNew->SetName(String("Keep"));
    EXPECT_FALSE(pNew->Commit());
    EXPECT_TRUE(FileExists(String("C:\\DATA\\KEEP.PMB")));
  });
}

}  // namespace
