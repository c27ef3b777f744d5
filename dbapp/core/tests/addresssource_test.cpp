// The address source: made on first use (its document, its dBase table as an outside dBase
// reader sees it, its setting), asked for before it is made, an older table brought up to the
// present layout after a backup, a lost document taken back, and the quick lookups.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "addressfixture.h"
#include "core/tbxsettings.h"
#include "kutils/filesystem.h"

namespace {

using namespace addresstest;
namespace modal = win16::modal;

// Runs the Debian Python on a script and answers what it printed.
std::string RunPython(const std::string& rScript, const std::filesystem::path& rFolder) {
  const std::filesystem::path aFile = rFolder / "script.py";
  // The stream is a temporary, closed at the end of this statement, so the whole script is on disk
  // before Python starts.
  std::ofstream(aFile) << rScript;
  // Error output is merged into the answer, so a Python failure shows up in the text that the test
  // compares.
  FILE* p = popen(("/usr/bin/python3 " + aFile.string() + " 2>&1").c_str(), "r");
  if (!p) return "popen failed";
  std::string aOut;
  char aBuffer[512];
  size_t n;
  while ((n = fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aOut.append(aBuffer, n);
  pclose(p);
  return aOut;
}

// The columns of a dBase file as python3-dbf reads them: "NAME C SIZE" a line each.
std::string DbfColumns(const std::string& rBytes, const std::filesystem::path& rFolder) {
  // Python needs a path on the host, while the table lies on the tests' C: drive. Its bytes are
  // therefore copied out first.
  const std::filesystem::path aCopy = rFolder / "table.dbf";
  std::ofstream(aCopy, std::ios::binary) << rBytes;
  return RunPython(
      "import dbf\n"
      "t = dbf.Table('" +
          aCopy.string() +
          "')\n"
          "t.open()\n"
          "for name in t.field_names:\n"
          "    info = t.field_info(name)\n"
          "    print(name.upper(), chr(info.field_type), info.length)\n"
          "t.close()\n",
      rFolder);
}

// Adds what the upgrade tests need to the common fixture: an older table to start from, and a way
// to list a table's columns through the engine. The dBase files can also be checked independently
// of the engine, by Python.
class AddressSourceTest : public AddressTest {
 protected:
  // The setting as stored, "document;table", or empty while no source has been made.
  String Key130() { return Config().ReadKey(TBX_KEY_ADDRESS_SOURCE); }
  // A dBase folder C:\OLD holding the table ADDR of the 16 older columns (the last one named
  // otherwise when asked); the address source setting names it.
  void MakeOldTable(const char* pLastColumn) {
    ASSERT_TRUE(MakeFolders("C:\\OLD"));
    // With isdir=true the folder is the database and its dBase files are the tables, so ADDR
    // becomes C:\OLD\ADDR.DBF.
    TbeDatabase* pOld = pModule->OpenEngineObject("typ=DBF;dsn=C:\\OLD;isdir=true", false);
    ASSERT_NE(pOld, nullptr);
    std::unique_ptr<TbeTableDescriptor> pTable{pOld->NewTableDescriptor()};
    ASSERT_TRUE(pTable->CreateDefinition("ADDR"));
    for (const char* pName : {"FIRMA", "VORNAME", "NAME", "STRASSE", "LAND", "PLZ", "ORT", "TITEL",
                              "POSITION", "ANREDE", "KUERZEL", "BRIEFANRED", "TELPRIV", "TELGESCH",
                              "FAX", pLastColumn ? pLastColumn : "EMAIL"}) {
      EngineColumn c;
      c.aName = pName;
      c.nType = TBE_TYPE_CHAR;
      // Every old column is 20 wide, so the columns an upgrade adds, 50 and 128 wide, can be told
      // apart from them.
      c.nSize = 20;
      pTable->GetColumns()->push_back(c);
    }
    // The definition becomes a table only here; the insert below depends on it.
    ASSERT_TRUE(pTable->Apply());
    ASSERT_TRUE(pOld->ExecuteNative("INSERT INTO ADDR (FIRMA, NAME) VALUES ('Acme', 'Berg')"));
    // The descriptor came from the database and is freed before the database is released.
    pTable.reset();
    pOld->Release();
    // UpgradeAddressTable is handed only a connection string, so the table's name has to come from
    // this setting.
    Config().WriteKey(TBX_KEY_ADDRESS_SOURCE, "C:\\OLD.PMB;ADDR");
  }
  // Gives "NAME:SIZE" for each column in table order. A failed connection or an unknown table
  // gives an empty list, which then fails the callers' size checks.
  std::vector<std::string> ColumnsOf(const char* pConnection, const char* pTable) {
    std::vector<std::string> aNames;
    TbeDatabase* p = pModule->OpenEngineObject(pConnection, false);
    if (!p) return aNames;
    std::unique_ptr<TbeTableDescriptor> pDef{p->NewTableDescriptor()};
    // The loop starts at 1 because entry 0 is not one of the table's columns: 19 entries give 18
    // names.
    if (pDef->Load(pTable, ""))
      for (size_t n = 1; n < pDef->GetColumns()->size(); ++n)
        aNames.push_back((*pDef->GetColumns())[n].aName + ":" +
                         std::to_string((*pDef->GetColumns())[n].nSize));
    pDef.reset();
    p->Release();
    return aNames;
  }
  TbxTestDir aHostDir;
};

TEST_F(AddressSourceTest, FirstUseMakesTheDocumentTheTableAndTheSetting) {
  TbeDatabase* pDatabase = CreateSource();
  ASSERT_NE(pDatabase, nullptr);
  EXPECT_EQ(modal::Asked().size(), 2u) << "the source, then its table";
  // The engine's path and table name may differ in letter case, so the setting is compared without
  // regard to it.
  EXPECT_TRUE(Key130().EqualsIgnoreCase(String(kDocument) + String(";Adressen"))) << Str(Key130());
  EXPECT_EQ(pDatabase->GetTitle(), "Address Book");
  EXPECT_EQ(pDatabase->GetConnectString(),
            "typ=DBF;dsn=C:\\KNSUITE\\USER\\BOOKMARK\\*.dbf;charset=IBMPC;isdir=true;"
            "dbase4=false;deleted=false;");
  EXPECT_TRUE(FileExists(kDocument));
  EXPECT_TRUE(pModule->GetDatabaseFile("Address Book").EqualsIgnoreCase(kDocument)) << "registered";
  pDatabase->Release();

  // A new table has ABTEILUNG as its second column, though the cursor selects it last. Code that
  // reads the table must go by column name, not by position.
  EXPECT_EQ(DbfColumns(ReadFile(kTableFile), aHostDir.Path()),
            "FIRMA C 50\nABTEILUNG C 50\nVORNAME C 50\nNAME C 50\nSTRASSE C 50\nLAND C 50\n"
            "PLZ C 15\nORT C 50\nTITEL C 50\nPOSITION C 100\nANREDE C 25\nKUERZEL C 10\n"
            "BRIEFANRED C 50\nTELPRIV C 25\nTELGESCH C 25\nFAX C 25\nEMAIL C 50\nURL C 128\n");

  // Found again without a question; the backup of a dBase table is made on every opening.
  pDatabase = pModule->OpenAddressSource(false, false);
  ASSERT_NE(pDatabase, nullptr);
  pDatabase->Release();
  EXPECT_EQ(modal::Asked().size(), 2u);
  EXPECT_TRUE(FileExists("C:\\KNSUITE\\USER\\BOOKMARK\\ADRESSEN.BAK"));
}

TEST_F(AddressSourceTest, NothingIsMadeWithoutLeaveOrAgreement) {
  // The second argument is true in both calls, so the first alone decides whether the question
  // comes up.
  EXPECT_EQ(pModule->OpenAddressSource(false, true), nullptr);
  EXPECT_TRUE(modal::Asked().empty()) << "without leave to create nothing is asked";
  // A single No is enough: the refusal ends the creation before the question about the table, and
  // neither document nor setting is written.
  modal::Reply(win16::IDNO);
  EXPECT_EQ(pModule->OpenAddressSource(true, true), nullptr);
  ASSERT_EQ(modal::Asked().size(), 1u);
  EXPECT_EQ(modal::Asked()[0].text, "There is no address book yet. Do you want to create it now?");
  EXPECT_FALSE(FileExists(kDocument));
  EXPECT_TRUE(Key130().IsEmpty());
}

TEST_F(AddressSourceTest, ASettingWithoutTableCountsAsUnsetAndAsksFirst) {
  // The setting names a document but has no ";table" part. The one question that follows shows
  // that it is treated like an empty setting.
  Config().WriteKey(TBX_KEY_ADDRESS_SOURCE, kDocument);
  modal::Reply(win16::IDNO);
  EXPECT_EQ(pModule->OpenAddressSource(true, true), nullptr);
  EXPECT_EQ(modal::Asked().size(), 1u);
  EXPECT_FALSE(FileExists(kDocument));
}

TEST_F(AddressSourceTest, ALostDocumentIsRegisteredAsItIsNotDeleted) {
  // A document of the default name that the registry no longer knows, with a stored query.
  TbeEnvironment& rEngine = *pModule->GetEnvironment();
  ASSERT_TRUE(MakeFolders("C:\\LOST"));
  // The folder differs from the default one, so the connection string later tells whether this
  // document or a new one is in use.
  ASSERT_TRUE(rEngine.RegisterDatabase(kDocument, "Old", "typ=DBF;dsn=C:\\LOST;isdir=true"));
  TbeDatabase* pOld = rEngine.GetDatabase(kDocument);
  ASSERT_NE(pOld, nullptr);
  {
    // The inner block frees the query descriptor before its database is released.
    std::unique_ptr<TbeQueryDescriptor> pQuery{pOld->NewQueryDescriptor()};
    ASSERT_TRUE(pQuery->Create("Kept", "SELECT 1", true));
  }
  pOld->Release();
  // Unregistering removes only the registry's entry. The document file stays, as the stored query
  // found below proves.
  ASSERT_TRUE(rEngine.UnregisterDatabase(kDocument));

  TbeDatabase* pDatabase = CreateSource();
  ASSERT_NE(pDatabase, nullptr);
  EXPECT_TRUE(pDatabase->HasQuery("Kept"));
  EXPECT_EQ(pDatabase->GetConnectString(), "typ=DBF;dsn=C:\\LOST;isdir=true;")
      << "its own data source stays";
  // The title is the one thing replaced, "Old" becoming "Address Book". The new table goes into
  // the document's own folder, not into the bookmarks folder.
  EXPECT_EQ(pDatabase->GetTitle(), "Address Book");
  EXPECT_TRUE(FileExists("C:\\LOST\\ADRESSEN.DBF"));
  pDatabase->Release();
}

TEST_F(AddressSourceTest, AnOlderTableGetsTheTwoColumnsAfterABackup) {
  MakeOldTable(nullptr);
  EXPECT_TRUE(pModule->UpgradeAddressTable("typ=DBF;dsn=C:\\OLD;isdir=true"));
  EXPECT_TRUE(FileExists("C:\\OLD\\ADDR.BAK"));
  const std::vector<std::string> aColumns = ColumnsOf("typ=DBF;dsn=C:\\OLD;isdir=true", "ADDR");
  // 16 old columns and two new ones. They are added at the end, at 16 and 17, so an upgraded table
  // has another column order than a new one.
  ASSERT_EQ(aColumns.size(), 18u);
  EXPECT_EQ(aColumns[16], "ABTEILUNG:50");
  EXPECT_EQ(aColumns[17], "URL:128");
  // The rows stay; the backup is the table as it was.
  TbeDatabase* p = pModule->OpenEngineObject("typ=DBF;dsn=C:\\OLD;isdir=true", false);
  ASSERT_NE(p, nullptr);
  std::unique_ptr<TbeCursor> pCursor{p->NewCursor(true, 1, 0)};
  ASSERT_TRUE(pCursor->Open("SELECT NAME FROM ADDR"));
  // The cursor has no current row until it is moved. Values count from 1, so GetValue(1) is the
  // NAME column.
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_FIRST, 1));
  EXPECT_EQ(pCursor->GetRow()->GetValue(1)->GetString(), "Berg");
  pCursor.reset();
  p->Release();
  // The first line, "FIRMA C 20" with its line break, is 11 characters long. It shows that the
  // backup is a readable dBase table with the old width.
  EXPECT_EQ(DbfColumns(ReadFile("C:\\OLD\\ADDR.BAK"), aHostDir.Path()).substr(0, 11),
            "FIRMA C 20\n");
}

TEST_F(AddressSourceTest, ATableThatHasTheColumnAlreadyIsOnlyBackedUp) {
  MakeOldTable("Url");  // 16 data columns, one of them named as an upgrade column
  // This connection names the file itself, not its folder. "Url" matches URL despite the letter
  // case, and one match is enough to leave out ABTEILUNG as well, so 16 columns remain.
  EXPECT_TRUE(pModule->UpgradeAddressTable("typ=DBF;dsn=C:\\OLD\\ADDR.DBF;isdir=false"));
  EXPECT_TRUE(FileExists("C:\\OLD\\ADDR.BAK"));
  EXPECT_EQ(ColumnsOf("typ=DBF;dsn=C:\\OLD;isdir=true", "ADDR").size(), 16u);
}

TEST_F(AddressSourceTest, ATableNameThatLeavesTheFolderIsNeitherCopiedNorChanged) {
  MakeOldTable(nullptr);
  ASSERT_TRUE(MakeFolders("C:\\OLD\\SUB"));
  Config().WriteKey(TBX_KEY_ADDRESS_SOURCE, "C:\\OLD.PMB;..\\OLD\\ADDR");
  // True is also the answer when nothing was done, so the result doesn't tell an upgrade from a
  // skip; only the files and columns do.
  EXPECT_TRUE(pModule->UpgradeAddressTable("typ=DBF;dsn=C:\\OLD\\SUB;isdir=true"));
  EXPECT_FALSE(FileExists("C:\\OLD\\ADDR.BAK"));
  EXPECT_EQ(ColumnsOf("typ=DBF;dsn=C:\\OLD;isdir=true", "ADDR").size(), 16u);
  // Other kinds of data source are left alone.
  EXPECT_TRUE(pModule->UpgradeAddressTable("typ=TXT;dsn=C:\\OLD;isdir=true"));
}

// ---- Lookups ------------------------------------------------------------------------------

struct LookupCase {
  const char* pText;
  // What is wanted: 1 for the e-mail address, 2 for the home page.
  uint16_t nKind;
  uint32_t nCount;
  // Where the text was found: 1 in the names, 2 in the companies, 0 nowhere.
  uint16_t nMatched;
  // Filled only when exactly one row matched. It is also empty when that row has no such entry, as
  // with "100%".
  const char* pValue;
};

TEST_F(AddressSourceTest, LookupsTryNamesThenCompaniesThenPrefixes) {
  CreateSourceWith(
      {{"Fjord Shipping", "Kari", "Nordmann", "Oslo", "kari@fjord.example",
        "http://fjord.example/"},
       {"Acme", "Ola", "Hansen", "Bergen", "ola@acme.example", "http://acme.example/"},
       {"Acme", "Per", "Hansen", "Bergen", "per@acme.example", ""},
       {"O'Brien & Co", "Sean", "O'Brien", "Cork", "sean@obrien.example", "http://obrien.example/"},
       {"100% Natur", "Eva", "Gr_n", "Graz", "eva@natur.example", ""}});
  // Exact matches go before prefixes: "O'Brien" equals a name and also begins a company, and the
  // name wins, so nMatched is 1. "%" finds nothing because no name or company begins with that
  // character; taken as a wildcard it would match all five rows.
  const LookupCase aCases[] = {
      {"Nordmann", 1, 1, 1, "kari@fjord.example"},
      {"Fjord", 2, 1, 2, "http://fjord.example/"},  // one company begins so
      {"Hansen", 1, 2, 1, ""},                      // two equal names: no prefix try
      {"Hans", 1, 2, 1, ""},
      {"O'Brien", 1, 1, 1, "sean@obrien.example"},  // the quote is doubled
      {"O'Brien & Co", 2, 1, 2, "http://obrien.example/"},
      {"%", 1, 0, 0, ""},  // a wildcard only matches itself
      {"_", 2, 0, 0, ""},
      {"100%", 2, 1, 2, ""},
      {"Gr_", 1, 1, 1, "eva@natur.example"},
      {"Nobody", 1, 0, 0, ""},
  };
  for (const LookupCase& c : aCases) {
    // The stale text and the 9 show that both outputs are written even when nothing is found.
    String aValue("stale");
    uint16_t nMatched = 9;
    EXPECT_EQ(pModule->LookupAddress(c.pText, aValue, c.nKind, nMatched), c.nCount) << c.pText;
    EXPECT_EQ(nMatched, c.nMatched) << c.pText;
    EXPECT_EQ(Str(aValue), c.pValue) << c.pText;
  }
  // The two boxes come from making the source. A quote left undoubled would break the SQL and
  // bring up a third.
  EXPECT_EQ(modal::Asked().size(), 2u) << "no engine error was shown";
}

TEST_F(AddressSourceTest, ALookupWithoutASourceFindsNothing) {
  // The queued No declines the creation of a source; the lookup then ends with a count of 0 and
  // clears both outputs.
  modal::Reply(win16::IDNO);
  String aValue("stale");
  uint16_t nMatched = 9;
  EXPECT_EQ(pModule->LookupAddress("Kari", aValue, 1, nMatched), 0u);
  EXPECT_TRUE(aValue.IsEmpty());
  EXPECT_EQ(nMatched, 0);
}

}  // namespace
