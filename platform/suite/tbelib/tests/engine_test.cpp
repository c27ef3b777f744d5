// The engine over its file data sources: databases, cursors, edits, descriptors and storages.
#include <gtest/gtest.h>

#include "dbase/dbffile.h"
#include "tbeengine.h"
#include "tbetest.h"

namespace {

using tbetest::ReadFile;
using tbetest::WriteFile;

// One data source kind per run of the tests below.
struct Kind {
  const char* name;
  const char* connect;
};

class EngineTest : public ::testing::TestWithParam<Kind>, public tbetest::MachineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\TEST.PMB", "Test", GetParam().connect))
        << env.GetStatus().GetMessage();
    pDb = env.GetDatabase("C:\\DATA\\TEST.PMB");
    ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
  }
  void TearDown() override {
    if (pDb != nullptr) pDb->Release();
  }

  // A table PEOPLE of the given rows, made through a table descriptor.
  void MakePeople(const std::vector<std::pair<std::string, int>>& rows) {
    std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
    ASSERT_TRUE(pTable->CreateDefinition("PEOPLE"));
    EngineColumn name;
    name.aName = "NAME";
    name.nType = TBE_TYPE_CHAR;
    name.nSize = 20;
    name.nFlags = TBE_COLUMN_NULLABLE;
    EngineColumn age = name;
    age.aName = "AGE";
    age.nType = pDb->GetConnection()->GetTypeList().front().nType == TBE_TYPE_CHAR
                    ? TBE_TYPE_NUMERIC
                    : TBE_TYPE_INTEGER;
    age.nSize = 4;
    pTable->GetColumns()->push_back(name);
    pTable->GetColumns()->push_back(age);
    ASSERT_TRUE(pTable->Apply()) << pTable->GetStatus().GetMessage();
    ASSERT_EQ(pTable->GetColumns()->size(), 3u);
    for (const auto& [n, a] : rows) {
      std::string quoted;
      for (char c : n) quoted += c == '\'' ? std::string("''") : std::string(1, c);
      ASSERT_TRUE(pDb->ExecuteNative("INSERT INTO PEOPLE VALUES ('" + quoted + "', " +
                                     std::to_string(a) + ")"))
          << pDb->GetStatus().GetMessage();
    }
  }

  std::string RowText(const TbeCursor& cursor) { return tbetest::RowText(cursor); }

  TbeEnvironment env;
  TbeDatabase* pDb = nullptr;
};

TEST_P(EngineTest, CursorsMoveEveryWayThroughTheRowCache) {
  MakePeople({{"Anna", 30}, {"Bert", 41}, {"Cleo", 25}, {"Dora", 62}, {"Emil", 19}});
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT NAME, AGE FROM PEOPLE ORDER BY NAME"))
      << pCursor->GetStatus().GetMessage();
  EXPECT_FALSE(pCursor->IsUpdatable());
  EXPECT_FALSE(pCursor->IsCountFinal());
  EXPECT_TRUE(pCursor->IsBeforeFirst());
  struct Step {
    uint16_t orientation;
    int32_t offset;
    bool moved;
    const char* row;
  };
  const Step steps[] = {
      {TBE_MOVE_NEXT, 1, true, "Anna|30"},   {TBE_MOVE_RELATIVE, 2, true, "Cleo|25"},
      {TBE_MOVE_PRIOR, 1, true, "Bert|41"},  {TBE_MOVE_ABSOLUTE, 5, true, "Emil|19"},
      {TBE_MOVE_NEXT, 1, false, "none"},     {TBE_MOVE_PRIOR, 1, true, "Emil|19"},
      {TBE_MOVE_FIRST, 1, true, "Anna|30"},  {TBE_MOVE_PRIOR, 1, false, "none"},
      {TBE_MOVE_LAST, 1, true, "Emil|19"},   {TBE_MOVE_RELATIVE, -3, true, "Bert|41"},
      {TBE_MOVE_ABSOLUTE, 9, false, "none"}, {TBE_MOVE_RELATIVE, -1, true, "Emil|19"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(pCursor->Move(s.orientation, s.offset), s.moved) << s.orientation << " " << s.offset;
    EXPECT_EQ(RowText(*pCursor), s.row) << s.orientation << " " << s.offset;
    EXPECT_TRUE(pCursor->GetStatus().IsSuccess());
  }
  EXPECT_TRUE(pCursor->IsCountFinal());
  EXPECT_EQ(pCursor->GetRecordCount(), 5);
}

// Rows are read a row block at a time: the count grows by blocks until the end is seen.
TEST_P(EngineTest, TheRecordCountGrowsByRowBlocks) {
  std::vector<std::pair<std::string, int>> rows;
  for (int i = 0; i < 250; ++i) rows.emplace_back("r" + std::to_string(i), i);
  MakePeople(rows);
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  pCursor->SetCacheSize(100);
  ASSERT_TRUE(pCursor->Open("SELECT AGE FROM PEOPLE"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(pCursor->GetRecordCount(), 100);
  EXPECT_FALSE(pCursor->IsCountFinal());
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_ABSOLUTE, 150));
  EXPECT_EQ(RowText(*pCursor), "149");
  EXPECT_EQ(pCursor->GetRecordCount(), 200);
  ASSERT_TRUE(pCursor->CountAll());
  EXPECT_TRUE(pCursor->IsCountFinal());
  EXPECT_EQ(pCursor->GetRecordCount(), 250);
  EXPECT_EQ(RowText(*pCursor), "149");  // counting does not move
}

TEST_P(EngineTest, StatementsTakeTheirParametersBound) {
  MakePeople({{"O'Neil", 30}, {"Bert", 41}});
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Prepare("SELECT AGE FROM PEOPLE WHERE NAME = ?"))
      << pCursor->GetStatus().GetMessage();
  TbeRowRef params = pCursor->GetParameterRow();
  ASSERT_TRUE(params);
  ASSERT_EQ(params->Count(), 2u);  // entry 0 is no parameter
  // A quote in the value stays part of the value: nothing is pasted into the text.
  params->GetValue(1)->SetString("O'Neil");
  ASSERT_TRUE(pCursor->Execute()) << pCursor->GetStatus().GetMessage();
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "30");
  params->GetValue(1)->SetString("x' OR '1'='1");
  ASSERT_TRUE(pCursor->Execute());
  EXPECT_FALSE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_TRUE(pCursor->CountAll());
  EXPECT_EQ(pCursor->GetRecordCount(), 0);
}

TEST_P(EngineTest, EditsAreWrittenAndReadBack) {
  MakePeople({{"Anna", 30}, {"Bert", 41}, {"Cleo", 25}});
  std::unique_ptr<TbeCursor> pCursor(pDb->NewCursor(false, 1, TBE_CURSOR_PARSED));
  ASSERT_TRUE(pCursor->Open("people")) << pCursor->GetStatus().GetMessage();
  EXPECT_EQ(pCursor->GetStatement(), "SELECT * FROM \"PEOPLE\"");
  ASSERT_TRUE(pCursor->IsUpdatable());
  // Update the second row, insert one, delete the first.
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_ABSOLUTE, 2));
  ASSERT_TRUE(pCursor->BeginUpdate());
  pCursor->GetRow()->GetValue(1)->SetString("Berta");
  ASSERT_TRUE(pCursor->Write()) << pCursor->GetStatus().GetMessage();
  EXPECT_EQ(RowText(*pCursor), "Berta|41");
  ASSERT_TRUE(pCursor->BeginInsert());
  pCursor->GetRow()->GetValue(1)->SetString("Dora");
  pCursor->GetRow()->GetValue(2)->SetInt32(62);
  ASSERT_TRUE(pCursor->Write()) << pCursor->GetStatus().GetMessage();
  EXPECT_EQ(pCursor->GetRecordCount(), 4);
  EXPECT_EQ(pCursor->GetPosition(), 3);
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_FIRST, 1));
  ASSERT_TRUE(pCursor->Delete()) << pCursor->GetStatus().GetMessage();
  EXPECT_TRUE(pCursor->GetRow()->IsDeleted());
  EXPECT_EQ(pCursor->GetRecordCount(), 3);
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_RELATIVE, 1));
  EXPECT_EQ(RowText(*pCursor), "Berta|41");
  // A cancelled edit writes nothing.
  ASSERT_TRUE(pCursor->BeginUpdate());
  pCursor->GetRow()->GetValue(2)->SetInt32(99);
  pCursor->Cancel();
  EXPECT_EQ(RowText(*pCursor), "Berta|41");

  std::unique_ptr<TbeCursor> pCheck(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCheck->Open("SELECT NAME, AGE FROM PEOPLE ORDER BY NAME"));
  std::vector<std::string> rows;
  while (pCheck->Move(TBE_MOVE_NEXT, 1)) rows.push_back(RowText(*pCheck));
  EXPECT_EQ(rows, (std::vector<std::string>{"Berta|41", "Cleo|25", "Dora|62"}));
}

TEST_P(EngineTest, TablesAreCreatedAlteredRenamedAndDropped) {
  MakePeople({{"Anna", 30}});
  EXPECT_TRUE(pDb->HasTable("people"));
  std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
  ASSERT_TRUE(pTable->Load("PEOPLE", ""));
  EngineColumn city;
  city.aName = "CITY";
  city.nType = pDb->GetConnection()->GetTypeList().front().nType;
  city.nSize = 12;
  city.nFlags = TBE_COLUMN_NULLABLE;
  ASSERT_TRUE(pTable->AddColumns({city})) << pTable->GetStatus().GetMessage();
  ASSERT_EQ(pTable->GetColumns()->size(), 4u);
  EXPECT_EQ((*pTable->GetColumns())[3].aName, "CITY");
  ASSERT_TRUE(pDb->ExecuteNative("UPDATE PEOPLE SET CITY = 'Bonn'"))
      << pDb->GetStatus().GetMessage();
  ASSERT_TRUE(pTable->Rename("FOLKS")) << pTable->GetStatus().GetMessage();
  EXPECT_FALSE(pDb->HasTable("PEOPLE"));
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT NAME, CITY FROM FOLKS"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "Anna|Bonn");
  pCursor.reset();
  ASSERT_TRUE(pTable->Drop()) << pTable->GetStatus().GetMessage();
  EXPECT_FALSE(pDb->HasTable("FOLKS"));
  std::string name;
  EXPECT_FALSE(pDb->EnumTables(true, name));
  // Indexes are a capability of the data source.
  EXPECT_EQ(pDb->GetConnection()->HasCapability(TBE_CAN_INDEX), false);
}

TEST_P(EngineTest, StoredQueriesAndDocumentsStayInTheDatabaseFile) {
  {
    std::unique_ptr<TbeQueryDescriptor> pQuery(pDb->NewQueryDescriptor());
    ASSERT_TRUE(pQuery->Create("Old", "SELECT 1", false));
    EXPECT_FALSE(pQuery->Create("old", "SELECT 2", false));
    EXPECT_EQ(pQuery->GetStatus().GetCode(), TBE_ERROR_NAME_EXISTS);
    ASSERT_TRUE(pQuery->Load("Old"));
    ASSERT_TRUE(pQuery->Store("SELECT 2 AS two", true));
    ASSERT_TRUE(pQuery->Rename("Young"));
    TbeColumnListRef columns = pQuery->GetColumns();
    ASSERT_TRUE(columns);
    EXPECT_EQ((*columns)[1].aName, "two");
  }
  // A form written with commit and a report whose storage is closed without commit.
  TbeStorage* pForms = pDb->OpenStorage(TBE_KIND_FORM, true);
  ASSERT_NE(pForms, nullptr);
  {
    std::unique_ptr<TbeStream> pDoc(pForms->OpenDocument("Entry", TBE_MODE_DOCUMENT_CREATE));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->Write("layout", 6), 6u);
  }
  pForms->Release();
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_FORM, true));
  TbeStorage* pReports = pDb->OpenStorage(TBE_KIND_REPORT, true);
  ASSERT_NE(pReports, nullptr);
  {
    std::unique_ptr<TbeStream> pDoc(pReports->OpenDocument("Draft", TBE_MODE_DOCUMENT_CREATE));
    ASSERT_NE(pDoc, nullptr);
    pDoc->Write("x", 1);
  }
  pReports->Release();
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_REPORT, false));
  pDb->Release();

  pDb = env.GetDatabase("C:\\DATA\\TEST.PMB");
  ASSERT_NE(pDb, nullptr);
  EXPECT_TRUE(pDb->HasQuery("YOUNG"));
  EXPECT_FALSE(pDb->HasQuery("Old"));
  EXPECT_TRUE(pDb->HasDocument(TBE_KIND_FORM, "Entry"));
  EXPECT_FALSE(pDb->HasDocument(TBE_KIND_REPORT, "Draft"));
  TbeStorage* pRead = pDb->OpenStorage(TBE_KIND_FORM, false);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->OpenDocument("Entry", TBE_MODE_DOCUMENT_WRITE), nullptr);  // read only
  std::unique_ptr<TbeStream> pDoc(pRead->OpenDocument("Entry", TBE_MODE_DOCUMENT_READ));
  ASSERT_NE(pDoc, nullptr);
  char buf[16] = {};
  EXPECT_EQ(pDoc->Read(buf, sizeof buf), 6u);
  EXPECT_STREQ(buf, "layout");
  pDoc.reset();
  EXPECT_EQ(pRead->OpenDocument("Missing", TBE_MODE_DOCUMENT_READ), nullptr);
  pRead->Release();
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_FORM, false));
  ASSERT_TRUE(pDb->RenameDocument(TBE_KIND_FORM, "Entry", "Input"));
  ASSERT_TRUE(pDb->DeleteDocument(TBE_KIND_FORM, "Input"));
  EXPECT_FALSE(pDb->HasDocument(TBE_KIND_FORM, "Input"));
  EXPECT_FALSE(pDb->DeleteDocument(TBE_KIND_FORM, "Input"));
}

INSTANTIATE_TEST_SUITE_P(
    FileKinds, EngineTest,
    ::testing::Values(
        Kind{"dBase", "typ=DBF;dsn=C:\\DATA;charset=IBMPC;isdir;dbase4=false;deleted=false;"},
        Kind{"text", "typ=TXT;dsn=C:\\DATA;hdr;del=59;str=34;charset=System;isdir;ext=txt;"}),
    [](const auto& rInfo) { return std::string(rInfo.param.name) == "dBase" ? "dBase" : "Text"; });

class EngineRulesTest : public ::testing::Test, public tbetest::MachineTest {
 protected:
  TbeEnvironment env;
};

TEST_F(EngineRulesTest, NativeSqlCannotAttachDetachOrWritePragmasOrMakeVirtualTables) {
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\T.PMB", "T", "typ=DBF;dsn=C:\\DATA;"));
  TbeDatabase* pDb = env.GetDatabase("C:\\DATA\\T.PMB");
  ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
  for (const char* sql :
       {"ATTACH 'C:\\DATA\\T.PMB' AS other", "DETACH main", "PRAGMA writable_schema = 1",
        "PRAGMA journal_mode = off", "CREATE VIRTUAL TABLE x USING tbe_dbf('C:\\DATA\\X.DBF')",
        "CREATE VIRTUAL TABLE y USING fts4(a)"}) {
    EXPECT_FALSE(pDb->ExecuteNative(sql)) << sql;
    EXPECT_EQ(pDb->GetStatus().GetType(), TBE_STATUS_ERROR) << sql;
  }
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_NATIVE | TBE_CURSOR_READONLY));
  EXPECT_TRUE(pCursor->Open("PRAGMA table_info(missing)")) << pCursor->GetStatus().GetMessage();
  EXPECT_FALSE(pCursor->Open("SELECT * FROM pragma_journal_mode('off')"));
  pDb->Release();
}

TEST_F(EngineRulesTest, NoPathLeadsOutOfTheMachinesRoot) {
  // A link inside the root that points outside is not followed.
  std::filesystem::create_directory_symlink("/etc", Host("data/etc"));
  struct Case {
    const char* file;
    const char* connect;
  };
  for (const Case& c : {Case{"C:\\DATA\\A.PMB", "typ=DBF;dsn=C:\\DATA\\ETC;"},
                        Case{"C:\\DATA\\B.PMB", "typ=TXT;dsn=C:\\..\\..\\..\\etc;"},
                        Case{"C:\\DATA\\C.PMB", "typ=TXT;dsn=/etc;isdir"}}) {
    ASSERT_TRUE(env.RegisterDatabase(c.file, "x", c.connect)) << c.connect;
    TbeDatabase* pDb = env.GetDatabase(c.file);
    if (pDb != nullptr) {
      // "/etc" is read as C:\ETC, inside the root, where nothing lies.
      std::string name;
      EXPECT_FALSE(pDb->EnumTables(true, name)) << c.connect << " " << name;
      pDb->Release();
    }
  }
  EXPECT_FALSE(env.RegisterDatabase("C:\\DATA\\ETC\\PASSWD", "x", "typ=DBF;dsn=C:\\DATA;"));
  EXPECT_EQ(env.GetStatus().GetCode(), TBE_ERROR_REFUSED);
  EXPECT_EQ(env.GetDatabase("C:\\DATA\\ETC\\PASSWD"), nullptr);
}

TEST_F(EngineRulesTest, PasswordsAreKeptOnlyWhenTheyAreToBeSaved) {
  ASSERT_TRUE(
      env.RegisterDatabase("C:\\DATA\\A.PMB", "A", "typ=DBF;dsn=C:\\DATA;uid=me;pwd=secret;"));
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\B.PMB", "B",
                                   "typ=DBF;dsn=C:\\DATA;uid=me;pwd=secret;pwdsave;"));
  EXPECT_EQ(env.GetDatabaseSettings("C:\\DATA\\A.PMB").find("secret"), std::string::npos);
  EXPECT_EQ(ReadFile(Host("data/a.pmb")).find("secret"), std::string::npos);
  EXPECT_NE(env.GetDatabaseSettings("C:\\DATA\\B.PMB").find("pwd=secret"), std::string::npos);
}

TEST_F(EngineRulesTest, TheRegistryKeepsTitlesAndTheKindsAnswerTheBrowseButton) {
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\A.PMB", "First", "typ=DBF;dsn=C:\\DATA;"));
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\B.PMB", "Second", "typ=TXT;dsn=C:\\DATA;"));
  EXPECT_EQ(env.GetRegistered(), (std::vector<std::pair<std::string, std::string>>{
                                     {"First", "C:\\DATA\\A.PMB"}, {"Second", "C:\\DATA\\B.PMB"}}));
  ASSERT_TRUE(env.MoveDatabase("C:\\DATA\\B.PMB", "C:\\DATA\\C.PMB"));
  ASSERT_TRUE(env.SetDatabaseTitle("C:\\DATA\\C.PMB", "Third"));
  ASSERT_TRUE(env.UnregisterDatabase("C:\\DATA\\A.PMB"));
  EXPECT_EQ(env.GetRegistered(),
            (std::vector<std::pair<std::string, std::string>>{{"Third", "C:\\DATA\\C.PMB"}}));
  TbeDatabase* pDb = env.GetDatabase("C:\\DATA\\C.PMB");
  ASSERT_NE(pDb, nullptr);
  EXPECT_EQ(pDb->GetTitle(), "Third");
  EXPECT_EQ(pDb->GetName(), "C:\\DATA\\C.PMB");
  pDb->Release();
  EXPECT_EQ(env.GetKinds(), "ODBC;DBF;TXT");
  EXPECT_EQ(env.Browse("DBF"), "*");
  EXPECT_EQ(env.Browse("DB2"), "");
  EXPECT_EQ(env.GetStatus().GetType(), TBE_STATUS_ERROR);
  EXPECT_EQ(env.OpenDatabase("typ=FMK;dsn=x;"), nullptr);
  EXPECT_EQ(env.GetStatus().GetType(), TBE_STATUS_ERROR);
}

}  // namespace
