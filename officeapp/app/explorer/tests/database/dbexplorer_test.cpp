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
#include "app/explorer/tlvhyperlinklookup.h"
#include "app/iniconfig.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "jostorage.h"
#include "jostream.h"
#include "app/application.h"
#include "app/explorer/dbnewobjectdialog.h"
#include "app/timer.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/uint16item.h"
#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "officefixture.h"
#include "tavfrm/configstore.h"
#include "tavfrm/explorer/explorerfolder.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/entrymenu.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/request.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/idhint.h"
#include "tavfrm/stringhint.h"
#include "tbeengine.h"
#include "tavfrm/frameitem.h"
#include "win16/dialog.h"
#include "win16/user.h"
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
    // The folder has not seen it yet (the table stays in the database).
    ASSERT_TRUE(pTables->RemoveChild(*pTables->FindChild(String("SAVED"))));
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


// What the framework's open slot was asked: the URL, read-only flag, view, target and whether
// a frame came with it.
struct OpenCall {
  std::string aUrl;
  bool bReadOnly = false;
  int nView = 0;
  std::string aTarget;
  bool bFrame = false;
  bool operator==(const OpenCall&) const = default;
};
void PrintTo(const OpenCall& r, std::ostream* pOut) {
  *pOut << r.aUrl << " ro=" << r.bReadOnly << " view=" << r.nView << " target=" << r.aTarget
        << " frame=" << r.bFrame;
}
std::vector<OpenCall>& OpenCalls() {
  static std::vector<OpenCall> a;
  return a;
}
void ExecuteOpen(Shell*, Request& r) {
  const auto* pUrl = r.GetArgOf<StringItem>(5507);
  const auto* pReadOnly = r.GetArgOf<BoolItem>(5590);
  const auto* pView = r.GetArgOf<UInt16Item>(5523);
  const auto* pTarget = r.GetArgOf<StringItem>(5560);
  OpenCalls().push_back(OpenCall{pUrl ? S(pUrl->GetValue()) : "", pReadOnly && pReadOnly->GetValue(),
                                 pView ? pView->GetValue() : 0,
                                 pTarget ? S(pTarget->GetValue()) : "",
                                 r.GetArgOf<FrameItem>(5598) != nullptr});
  r.Done();
}
const SlotRecord aOpenSlot[] = {{5501, 0, 5501, 0, SLOT_NO_MASTER, 0, &ExecuteOpen, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0}};
// Takes the framework's open requests while it is on the dispatcher.
struct OpenShell : Shell {
  OpenShell() : aInterface(nullptr, "Open", ResourceId(0), 9003, nullptr, nullptr, aOpenSlot, 1) {
    EXPECT_TRUE(aInterface.Complete());
    SetInterface(&aInterface);
    OpenCalls().clear();
    FrameworkApplication::Get()->GetDispatcher().Push(*this);
  }
  ~OpenShell() override { FrameworkApplication::Get()->GetDispatcher().Pop(*this); }
  SlotInterface aInterface;
};

class DbExplorerObjectTest : public DbExplorerTest {
 protected:
  // The open requests made since the last call, once the message loop ran them.
  static std::vector<OpenCall> Opened() {
    Pump();
    std::vector<OpenCall> a;
    a.swap(OpenCalls());
    return a;
  }
  static DbExplorerObjectEntry* Child(DbExplorerEntry& r, const char* pName) {
    return static_cast<DbExplorerObjectEntry*>(r.FindChild(String(pName)));
  }
};

TEST_F(DbExplorerObjectTest, ObjectsOpenInTheirViewsWithTheTargetAndFrameItems) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    ASSERT_TRUE(c.CreateQuery(String("Q1"), String("SELECT NAME FROM PEOPLE"), false));
    CountedRef<DbExplorerDatabase> pDb = Database();
    DbExplorerEntry& rTables = *Folder(*pDb, 0);
    DbExplorerEntry& rQueries = *Folder(*pDb, 1);
    rTables.FillChildren(0);
    rQueries.FillChildren(0);
    DbExplorerObjectEntry* pTable = Child(rTables, "PEOPLE");
    DbExplorerObjectEntry* pQuery = Child(rQueries, "Q1");
    ASSERT_TRUE(pTable && pQuery);
    const std::string aTable = S(pTable->GetUrl()), aQuery = S(pQuery->GetUrl());
    OpenShell aShell;
    // The data views, read-only, in "_top" for "_smartself" and "_document"; "_null" without
    // a frame or target.
    EXPECT_TRUE(pTable->Open(String("_smartself")));
    EXPECT_TRUE(pQuery->Open(String("_document")));
    EXPECT_TRUE(pTable->Open(String("_null")));
    EXPECT_TRUE(pQuery->Open(String("MyFrame")));
    EXPECT_EQ(Opened(), (std::vector<OpenCall>{{aTable, true, 12235, "_top", true},
                                                    {aQuery, true, 12220, "_top", true},
                                                    {aTable, true, 12235, "", false},
                                                    {aQuery, true, 12220, "MyFrame", true}}));
    // The menu items: the table's and query's design, the query's SQL, each for editing.
    for (DbExplorerObjectEntry* p : {pTable, pQuery}) {
      EntryMenu aMenu;
      p->FillMenu(aMenu);
      for (uint16_t nId : {uint16_t{10554}, uint16_t{10556}, uint16_t{10557}}) {
        if (aMenu.GetItemPos(nId) != MENU_ITEM_NOTFOUND) {
          EXPECT_EQ(aMenu.Select(nId), 1) << nId;
        }
      }
    }
    EXPECT_EQ(Opened(), (std::vector<OpenCall>{{aTable, false, 12236, "_top", false},
                                                    {aQuery, false, 12228, "", false},
                                                    {aQuery, false, 12229, "", false}}));
    // The explorer shows no object itself: "_explorer" opens the entry in "_browser", once.
    Log().Clear();
    EXPECT_TRUE(pTable->Open(String("_explorer")));
    ViewFrame* pBrowser = FrameworkApplication::Get()->GetDesktop().FindFrame(String("_browser"));
    ASSERT_TRUE(pBrowser);
    EXPECT_EQ(pBrowser->GetEntry(), pTable);
    EXPECT_FALSE(pTable->Open(String("_browser")));
    EXPECT_TRUE(Opened().empty());
  });
}

TEST_F(DbExplorerObjectTest, TheMenusOfTablesQueriesFormsAndReports) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    ASSERT_TRUE(Table(c, "ORDERS"));
    ASSERT_TRUE(c.CreateQuery(String("Q1"), String("SELECT NAME FROM PEOPLE"), false));
    ASSERT_TRUE(c.CreateQuery(String("N1"), String("SELECT NAME FROM PEOPLE"), true));
    CountedRef<DbExplorerDatabase> pDb = Database();
    for (uint16_t n = 0; n < 4; ++n) Folder(*pDb, n)->FillChildren(0);
    App().GetConfigManager()->WriteKey(CONFIG_PATH_ADDRESS_SOURCE, String("C:\\DATA\\SHOP.PMB;PEOPLE"));
    struct Case {
      DbExplorerObjectEntry* pEntry;
      std::vector<uint16_t> aIds;  // the items in their order
      std::vector<uint16_t> aDisabled;
    };
    CountedRef<ExplorerEntry> pNewTable(DbExplorerTable::Create());
    CountedRef<ExplorerEntry> pForm(new DbExplorerForm(String("F1"), Folder(*pDb, 0)->GetDatabase()));
    const Case aCases[] = {
        {Child(*Folder(*pDb, 0), "PEOPLE"), {6323, 10554, 6322, 6326, 0, 10555}, {}},
        {Child(*Folder(*pDb, 1), "Q1"), {6323, 10556, 10557, 6322, 6326}, {}},
        // The design view is no use for native SQL.
        {Child(*Folder(*pDb, 1), "N1"), {6323, 10556, 10557, 6322, 6326}, {10556}},
        // A new table has no address-book item nor label handler, and nothing to delete.
        {static_cast<DbExplorerObjectEntry*>(pNewTable.Get()), {6323, 10554, 6322, 6326}, {6323, 6322}},
        // A form the database lacks: nothing to delete.
        {static_cast<DbExplorerObjectEntry*>(pForm.Get()), {6323, 10558, 6322, 6326}, {6322}},
    };
    for (const Case& r : aCases) {
      ASSERT_TRUE(r.pEntry);
      EntryMenu aMenu;
      r.pEntry->FillMenu(aMenu);
      std::vector<uint16_t> aIds, aDisabled;
      for (uint16_t n = 0; n < aMenu.GetItemCount(); ++n) {
        const uint16_t nId = aMenu.GetItemId(n);
        aIds.push_back(nId);
        if (nId && !aMenu.IsItemEnabled(nId)) aDisabled.push_back(nId);
      }
      EXPECT_EQ(aIds, r.aIds) << S(r.pEntry->GetName());
      EXPECT_EQ(aDisabled, r.aDisabled) << S(r.pEntry->GetName());
    }
    // The address-book item is checked for the configured table only, and choosing it there
    // asks nothing; another table asks, and a "no" changes nothing.
    const auto AddressItem = [&](const char* pName, bool& rbChecked) {
      EntryMenu aMenu;
      Child(*Folder(*pDb, 0), pName)->FillMenu(aMenu);
      rbChecked = aMenu.GetItemState(10555) == ENTRYMENU_STATE_CHECKED;
      (void)aMenu.Select(10555);
    };
    bool bChecked = false;
    AddressItem("PEOPLE", bChecked);
    EXPECT_TRUE(bChecked);
    EXPECT_TRUE(win16::modal::Asked().empty());
    win16::modal::Reply(win16::IDNO);
    AddressItem("ORDERS", bChecked);
    EXPECT_FALSE(bChecked);
    ASSERT_EQ(win16::modal::Asked().size(), 1u);
    EXPECT_EQ(S(App().GetConfigManager()->ReadKey(CONFIG_PATH_ADDRESS_SOURCE)), "C:\\DATA\\SHOP.PMB;PEOPLE");
    // A "yes" makes it the address source.
    win16::modal::Reply(win16::IDYES);
    AddressItem("ORDERS", bChecked);
    EXPECT_EQ(win16::modal::Asked().size(), 2u);
    EXPECT_TRUE(S(App().GetConfigManager()->ReadKey(CONFIG_PATH_ADDRESS_SOURCE)).ends_with(";ORDERS"))
        << S(App().GetConfigManager()->ReadKey(CONFIG_PATH_ADDRESS_SOURCE));
  });
}

TEST_F(DbExplorerObjectTest, LabelsShowThePlainTableNameWhileEdited) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    CountedRef<DbExplorerDatabase> pDb = Database();
    DbExplorerEntry& rTables = *Folder(*pDb, 0);
    rTables.FillChildren(0);
    DbExplorerObjectEntry* pTable = Child(rTables, "PEOPLE");
    ASSERT_TRUE(pTable);
    // The framework's rename handler sees the label's text; the name comes back after.
    std::string aSeen;
    struct Seen {
      DbExplorerObjectEntry* pEntry;
      std::string* pText;
      int32_t Call(EntryMenu*) {
        *pText = S(pEntry->GetName());
        return 7;
      }
    } aRecorder{pTable, &aSeen};
    for (const auto& [pName, pShown] : {std::pair{"PEOPLE", "PEOPLE"}, std::pair{"OWNER.PEOPLE", "PEOPLE"},
                                        std::pair{"CAT.OWNER.PEOPLE", "PEOPLE"}, std::pair{"A.B.C.D", "A.B.C.D"}}) {
      pTable->SetName(String(pName));
      EntryMenu aMenu;
      aMenu.InsertItem(ENTRY_CMD_RENAME, String("Rename"), Link::Create<&Seen::Call>(&aRecorder));
      pTable->FillMenu(aMenu);
      EXPECT_EQ(aMenu.Select(ENTRY_CMD_RENAME), 0);
      EXPECT_EQ(aSeen, pShown) << pName;
      EXPECT_EQ(S(pTable->GetName()), "PEOPLE");
    }
  });
}

TEST_F(DbExplorerObjectTest, RenamesAndDeletesGoThroughTheContentObjects) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    ASSERT_TRUE(Table(c, "ORDERS"));
    ASSERT_TRUE(c.CreateQuery(String("Q1"), String("SELECT NAME FROM PEOPLE"), false));
    ASSERT_TRUE(c.CreateQuery(String("Q2"), String("SELECT NAME FROM ORDERS"), false));
    CountedRef<DbExplorerDatabase> pDb = Database();
    DbExplorerEntry& rTables = *Folder(*pDb, 0);
    DbExplorerEntry& rQueries = *Folder(*pDb, 1);
    rTables.FillChildren(0);
    rQueries.FillChildren(0);
    TbeDatabase* pEngine = rTables.GetDatabase();
    // Another query's name is refused; a query's own name is accepted.
    DbExplorerObjectEntry* pQuery = Child(rQueries, "Q1");
    EXPECT_FALSE(pQuery->Rename(String("Q2")));
    EXPECT_TRUE(pEngine->HasQuery("Q1"));
    EXPECT_TRUE(pQuery->Rename(String("Q3")));
    EXPECT_TRUE(pEngine->HasQuery("Q3"));
    EXPECT_FALSE(pEngine->HasQuery("Q1"));
    // Deleting an entry removes its table from the database.
    CountedRef<ExplorerEntry> pOrders(Child(rTables, "ORDERS"));
    ASSERT_TRUE(pOrders->Delete());
    EXPECT_FALSE(pEngine->HasTable("ORDERS"));
    EXPECT_FALSE(rTables.FindChild(String("ORDERS")));
  });
}

// Acts on the new-object dialog while it runs, then presses the key (Return: OK).
class WhileAsked : public Timer {
 public:
  WhileAsked(std::function<void(DbNewObjectDialog&)> fNewAct, uint8_t nKey) : fAct(std::move(fNewAct)) {
    SetTimeout(20);
    win16::input::Script({win16::input::Wait(60), win16::input::KeyDown(nKey), win16::input::KeyUp(nKey)});
    Start();
  }
  int32_t OnTimeout() override {
    Window* pFocus = Application::GetFocusWindow();
    auto* pDialog = pFocus ? dynamic_cast<DbNewObjectDialog*>(pFocus->GetParent()) : nullptr;
    EXPECT_TRUE(pDialog);
    if (pDialog) {
      aTitle = S(pDialog->GetText());
      aName = S(pDialog->GetNameEdit().GetText());
      fAct(*pDialog);
    }
    return 0;
  }
  std::string aTitle, aName;

 private:
  std::function<void(DbNewObjectDialog&)> fAct;
};

TEST_F(DbExplorerObjectTest, TheNewObjectDialogMakesTheObjectOrSchedulesTheWizard) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "Table1"));
    CountedRef<DbExplorerDatabase> pDb = Database();
    DbExplorerEntry& rTables = *Folder(*pDb, 0);
    DbExplorerEntry& rQueries = *Folder(*pDb, 1);
    OpenShell aShell;
    // Now, under the name typed: a name the database has already is refused, with the error
    // shown, and the dialog stays; the new table opens in its design view; the entry goes.
    {
      bool bStayed = false, bNone = false;
      WhileAsked aUser([&](DbNewObjectDialog& r) {
        // The module's error dialog takes the Return queued first.
        r.GetNameEdit().SetText(String("Table1"));
        (void)r.GetOKButton().Click();
        bStayed = r.IsInExecute();
        bNone = r.GetResult() == nullptr;
        r.GetNameEdit().SetText(String("Parts"));
        win16::input::Script({win16::input::Wait(20), win16::input::KeyDown(0x0D), win16::input::KeyUp(0x0D)});
      }, 0x0D);
      CountedRef<ExplorerEntry> pNew(DbExplorerTable::Create());
      EXPECT_FALSE(pNew->InitAsNew(&rTables));
      EXPECT_EQ(aUser.aTitle, "New Table");
      EXPECT_EQ(aUser.aName, "Table2");
      EXPECT_TRUE(bStayed);
      EXPECT_TRUE(bNone);
      const std::vector<OpenCall> aOpened = Opened();
      ASSERT_EQ(aOpened.size(), 1u);
      EXPECT_EQ(aOpened[0].nView, 12236);
      EXPECT_FALSE(aOpened[0].bReadOnly);
      EXPECT_NE(aOpened[0].aUrl.find("#Table:Parts"), std::string::npos) << aOpened[0].aUrl;
      EXPECT_FALSE(rTables.HasPendingNewObject());
    }
    // The wizard: the name edit is off, nothing is made, the folder's wizard is scheduled.
    {
      bool bNameEnabled = true;
      WhileAsked aUser([&](DbNewObjectDialog& r) {
        r.GetWizardButton().Check(true);
        (void)r.GetWizardButton().Click();
        bNameEnabled = r.GetNameEdit().IsEnabled();
      }, 0x0D);
      CountedRef<ExplorerEntry> pNew(DbExplorerQuery::Create());
      EXPECT_FALSE(pNew->InitAsNew(&rQueries));
      EXPECT_EQ(aUser.aTitle, "New Query");
      EXPECT_EQ(aUser.aName, "Query1");
      EXPECT_FALSE(bNameEnabled);
      EXPECT_TRUE(rQueries.HasPendingNewObject());
      EXPECT_TRUE(Opened().empty());
      EXPECT_FALSE(rQueries.HasPendingNewObject());  // ran (without a wizard library: nothing)
    }
    // Cancelled: nothing.
    {
      WhileAsked aUser([](DbNewObjectDialog&) {}, 0x1B);
      CountedRef<ExplorerEntry> pNew(DbExplorerQuery::Create());
      EXPECT_FALSE(pNew->InitAsNew(&rQueries));
      EXPECT_FALSE(rQueries.HasPendingNewObject());
      EXPECT_TRUE(Opened().empty());
    }
  });
}

// The engine's database document is a file of its own kind, which the storage library opens
// for reading only, as a storage whose one stream holds the data source's kind and the title:
// the entry reads the title the engine keeps, and the file stays the engine's.
TEST_F(DbExplorerTest, AnEngineDatabaseGivesTheTitleTheEngineKeeps) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    TbeDatabase* pEngine = pCounting->GetDatabase(String(pShop), false);
    ASSERT_TRUE(pEngine);
    const std::string aTitle = pEngine->GetTitle();
    pEngine->Release();
    ASSERT_FALSE(aTitle.empty());
    CountedRef<DbExplorerDatabase> p(static_cast<DbExplorerDatabase*>(DbExplorerDatabase::Create()));
    p->SetName(String("SHOP"));
    ASSERT_TRUE(p->InitFromUrl(String("private:explorer/database/C:\\DATA\\SHOP.PMB")));
    EXPECT_EQ(S(p->GetName()), aTitle);
    p->SetName(String("SHOP"));
    p->AddShortcut(nullptr);
    EXPECT_EQ(S(p->GetName()), aTitle);
    p->FillChildren(0);
    EXPECT_TRUE(Folder(*p, 0)->GetDatabase() && Folder(*p, 0)->GetDatabase()->HasTable("PEOPLE"));
  });
}

// The hyperlink bar's explorer lookup finds the table of that name in the explorer's tree.
TEST_F(DbExplorerTest, TheHyperlinkLookupGivesTheUrlOfTheEntryOfTheName) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    CountedRef<DbExplorerDatabase> pDb = Database();
    Folder(*pDb, 0)->FillChildren(0);
    App().GetExplorer()->AddRoot(pDb.Get());
    TlvHyperlinkLookup aLookup;
    std::vector<std::string> aFound;
    aLookup.StartExplorerLookup(String("people"), [&](const String& r) { aFound.push_back(S(r)); });
    ASSERT_EQ(aFound.size(), 1u);
    EXPECT_TRUE(DbExplorerUrl::IsSameEntry(String(aFound[0].c_str()),
                                           String("private:explorer/database/C:\\DATA\\SHOP.PMB#Table:PEOPLE")))
        << aFound[0];
    aLookup.StartExplorerLookup(String("NOBODY"), [&](const String& r) { aFound.push_back(S(r)); });
    EXPECT_EQ(aFound.size(), 1u);
  });
}

// Renaming a database whose tables were listed goes through the open engine database: the
// document moves, the engine keeps the new title in it, and the tables still open.
TEST_F(DbExplorerTest, ARenameThroughTheOpenDatabaseKeepsTheEntryOnItsDocument) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(Table(c, "PEOPLE"));
    CountedRef<ExplorerFolder> pFolder(static_cast<ExplorerFolder*>(ExplorerFolder::Create()));
    pFolder->SetFileObject(new ExplorerFileObject(String("C:\\DATA")));
    CountedRef<DbExplorerDatabase> pDb = Database();
    pDb->SetParent(pFolder.Get());
    Folder(*pDb, 0)->FillChildren(0);
    TbeDatabase* pEngine = pDb->FindOpenDatabase();
    ASSERT_TRUE(pEngine);
    pDb->SetName(String("Market"));
    EXPECT_TRUE(pDb->Commit()) << S(pEngine->GetStatus().GetMessage());
    EXPECT_EQ(S(pDb->GetFilePath()), "C:\\DATA\\Market.pmb");
    EXPECT_TRUE(FileExists(pDb->GetFilePath()));
    EXPECT_FALSE(FileExists(String(pShop)));
    EXPECT_EQ(S(pDb->GetName()), "Market");
    EXPECT_EQ(pEngine->GetTitle(), "Market");
    std::unique_ptr<TbeCursor> pCursor(pEngine->NewCursor(false, 1, TBE_CURSOR_READONLY));
    EXPECT_TRUE(pCursor->Open("PEOPLE")) << S(pCursor->GetStatus().GetMessage());
    pDb->SetParent(nullptr);
  });
}

TEST_F(DbExplorerObjectTest, FormsAndReportsOpenTheirDocumentsAndABusyReportKeepsItsName) {
  Run([&](BasicDataContext& c) {
    {
      FileStream aFile(String("C:\\DATA\\ORDER.HTM"), STREAM_WRITE);
      ASSERT_TRUE(aFile.IsOpen());
      EXPECT_EQ(aFile.Write("<html></html>", 13), 13u);
    }
    ASSERT_TRUE(c.CreateForm(String("F1"), String("C:\\DATA\\ORDER.HTM")));
    ASSERT_TRUE(c.CreateReport(String("R1"), String("C:\\DATA\\ORDER.HTM")));
    CountedRef<DbExplorerDatabase> pDb = Database();
    DbExplorerEntry& rReports = *Folder(*pDb, 2);
    DbExplorerEntry& rForms = *Folder(*pDb, 3);
    rReports.FillChildren(0);
    rForms.FillChildren(0);
    DbExplorerObjectEntry* pForm = Child(rForms, "F1");
    DbExplorerObjectEntry* pReport = Child(rReports, "R1");
    ASSERT_TRUE(pForm && pReport);
    OpenShell aShell;
    // No view item; "_smartself" opens in "_top", "_browser" not at all; the menu's item edits.
    EXPECT_FALSE(pForm->Open(String("_browser")));
    EXPECT_TRUE(pForm->Open(String("_smartself")));
    EntryMenu aMenu;
    pReport->FillMenu(aMenu);
    EXPECT_EQ(aMenu.Select(10559), 1);
    std::vector<OpenCall> aOpened = Opened();
    ASSERT_EQ(aOpened.size(), 2u);
    EXPECT_TRUE(aOpened[0].bReadOnly);
    EXPECT_EQ(aOpened[0].nView, 0);
    EXPECT_EQ(aOpened[0].aTarget, "_top");
    EXPECT_TRUE(aOpened[0].bFrame);
    EXPECT_FALSE(aOpened[1].bReadOnly);
    EXPECT_EQ(aOpened[1].aTarget, "");
    // The report's document is in use now: no rename; the form renames all the same.
    TbeDatabase* pEngine = rReports.GetDatabase();
    EXPECT_FALSE(pReport->Rename(String("R2")));
    EXPECT_TRUE(pEngine->HasDocument(DBOBJECT_REPORT, "R1"));
    EXPECT_TRUE(pForm->Rename(String("F2")));
    EXPECT_TRUE(pEngine->HasDocument(DBOBJECT_FORM, "F2"));
  });
}

}  // namespace
