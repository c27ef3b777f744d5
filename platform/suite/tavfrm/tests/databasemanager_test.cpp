// The database manager as the mail windows call it, against an address book of dBase files of
// the engine stand-in: the source and table of the configuration, a connection, the cursor of
// the address statement and its state, look-ups with bound parameters, appending a row, and
// the data beamer shown and hidden through the frame's child windows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frameworkfixture.h"
#include "kutils/filesystem.h"
#include "tavfrm/childwindowswitch.h"
#include "tavfrm/configstore.h"
#include "tavfrm/databasemanager.h"
#include "tbeengine.h"

namespace {

// Takes the place of the frame's child windows. It answers true to each request and keeps the
// requests in order, so a test can compare the whole sequence of showing and hiding.
class RecordingSwitch : public ChildWindowSwitch {
 public:
  bool ShowChildWindow(uint16_t nId, bool bShow) override {
    aCalls.emplace_back(nId, bShow);
    return true;
  }
  std::vector<std::pair<uint16_t, bool>> aCalls;
};

// The columns of the address table that the mail windows read.
constexpr const char* kColumns[] = {"FIRMA", "VORNAME", "NAME", "EMAIL"};

class DatabaseManagerTest : public FrameworkTest {
 protected:
  // Builds the address book anew for each test. A failed ASSERT here ends SetUp at once, and the
  // test framework then skips the test body, so the tests use pManager without checking it again.
  void SetUp() override {
    FrameworkTest::SetUp();
    pManager = App().GetDatabaseManager();
    ASSERT_NE(pManager, nullptr);
    TbeEnvironment* pEngine = pManager->GetEngine();
    ASSERT_NE(pEngine, nullptr);
    ASSERT_TRUE(MakeDirectory("C:\\ADDR"));
    // Registers the source under two names, the path of the file and the title "Adressen". The
    // tests open connections by either one.
    ASSERT_TRUE(pEngine->RegisterDatabase(
        "C:\\ADDR\\ADRESSEN.PMB", "Adressen",
        "typ=DBF;dsn=C:\\ADDR;charset=IBMPC;isdir;dbase4=false;deleted=false;"))
        << pEngine->GetStatus().GetMessage().GetStr();
    TbeDatabase* pDatabase = pEngine->GetDatabase("C:\\ADDR\\ADRESSEN.PMB");
    ASSERT_NE(pDatabase, nullptr);
    std::unique_ptr<TbeTableDescriptor> pTable(pDatabase->NewTableDescriptor());
    ASSERT_TRUE(pTable->CreateDefinition("ADRESSEN"));
    // The columns get the order of kColumns. The INSERT below names no columns, so its values
    // depend on this order: company, first name, last name, address.
    for (const char* pName : kColumns) {
      EngineColumn aColumn;
      aColumn.aName = pName;
      aColumn.nType = TBE_TYPE_CHAR;
      aColumn.nSize = 50;
      aColumn.nFlags = TBE_COLUMN_NULLABLE;
      pTable->GetColumns()->push_back(aColumn);
    }
    // Creates the table from the collected definition, which has to happen before the first row
    // can go in.
    ASSERT_TRUE(pTable->Apply()) << pTable->GetStatus().GetMessage().GetStr();
    // The doubled quote in 'O''Neil' is SQL's way to write one quote, so the stored name is
    // O'Neil. Bert has neither a company nor an address.
    ASSERT_TRUE(pDatabase->ExecuteNative(
        "INSERT INTO ADRESSEN VALUES ('Acme', 'Anna', 'Alt', 'anna@example.com'), "
        "('', 'Bert', 'Berg', NULL), ('Co', 'Cleo', 'O''Neil', 'cleo@example.com')"))
        << pDatabase->GetStatus().GetMessage().GetStr();
    // Gives back the database that GetDatabase handed out. From here on the tests reach it through
    // the manager's connections.
    pDatabase->Release();
    // The configuration holds source and table in one value, parted by a semicolon:
    // "Adressen;ADRESSEN" gives the source Adressen and the table ADRESSEN.
    App().GetConfigManager()->WriteKey(CONFIG_PATH_ADDRESS_SOURCE, "Adressen;ADRESSEN");
  }

  // The addresses of a cursor, one "EMAIL|VORNAME|NAME" a row.
  static std::vector<std::string> Rows(DatabaseCursor& rCursor) {
    std::vector<std::string> aRows;
    // A cursor with rows already stands on its first one, so that row is read before Next is
    // called. Without rows IsOnRow is false and the result is empty.
    for (bool bRow = rCursor.IsOnRow(); bRow; bRow = rCursor.Next()) {
      // One column is asked for in small letters to show that column names are matched in any
      // letter case.
      String aRow = rCursor.GetText("EMAIL") + "|" + rCursor.GetText("vorname") + "|" +
                    rCursor.GetText("NAME");
      aRows.emplace_back(aRow.GetStr(), aRow.Len());
    }
    return aRows;
  }

  DatabaseManager* pManager = nullptr;
};

TEST_F(DatabaseManagerTest, TheAddressBookIsShownInTheDataBeamer) {
  const String aSource = pManager->GetAddressSource();
  const String aTable = pManager->GetAddressTable();
  EXPECT_EQ(aSource, String("Adressen"));
  EXPECT_EQ(aTable, String("ADRESSEN"));
  CountedRef<DatabaseConnection> pConnection = pManager->OpenConnection(aSource, 1, 1);
  ASSERT_TRUE(pConnection);
  // The table name comes from the configuration, so the connection quotes it before it becomes
  // part of the statement. The same text later goes to the beamer.
  const String aStatement = "SELECT EMAIL, VORNAME, NAME, FIRMA FROM " +
                            pConnection->QuoteIdentifier(aTable) + " WHERE EMAIL IS NOT NULL";
  std::unique_ptr<DatabaseCursor> pCursor = pConnection->OpenCursor(aStatement);
  ASSERT_NE(pCursor, nullptr);
  ASSERT_EQ(pCursor->GetState(), DB_CURSOR_ROWS) << pCursor->GetStatus().GetMessage().GetStr();
  // A dBase text field keeps no null: Bert's blank address is an empty text.
  EXPECT_EQ(Rows(*pCursor), (std::vector<std::string>{"anna@example.com|Anna|Alt", "|Bert|Berg",
                                                      "cleo@example.com|Cleo|O'Neil"}));

  RecordingSwitch aSwitch;
  // The switch has to be in place before ShowInBeamer, because the manager shows and hides the
  // beamer's child window through it.
  pManager->SetChildWindowSwitch(&aSwitch);
  pManager->ShowInBeamer(aSource, aStatement, String(), 0);
  EXPECT_TRUE(pManager->IsBeamerShown());
  EXPECT_EQ(pManager->GetBeamerStatement(), aStatement);
  pManager->HideBeamer();
  EXPECT_FALSE(pManager->IsBeamerShown());
  // One call shows the child window 6318 and one hides it again, with no further calls in between.
  EXPECT_EQ(aSwitch.aCalls, (std::vector<std::pair<uint16_t, bool>>{{6318, true}, {6318, false}}));
  // The switch is a local of this test while the manager belongs to the application, so the
  // pointer is taken back before the switch ends.
  pManager->SetChildWindowSwitch(nullptr);

  std::vector<std::string> aSteps;
  // Picks four kinds of step out of the log, so other entries do not disturb the comparison while
  // the order of these four is still checked.
  for (const LoggedCall& r : Log().GetCalls())
    if (r.aStep == "Connect" || r.aStep == "Cursor" || r.aStep == "Beamer" || r.aStep == "HideBeamer")
      aSteps.push_back(r.aStep + " " + r.aText + " " + std::to_string(r.nValue));
  // 65537 is 1 * 65536 + 1, the two ones given to OpenConnection packed into one number. The
  // beamer's text joins source, statement and the empty third argument with tabs, hence the tab at
  // its end.
  EXPECT_EQ(aSteps, (std::vector<std::string>{
                        "Connect Adressen 65537", "Cursor " + std::string(aStatement.GetStr()) + " 10",
                        "Beamer Adressen\t" + std::string(aStatement.GetStr()) + "\t 0",
                        "HideBeamer Adressen 0"}));
}

// A look-up binds its values: a quote in a name finds the row, text that would change the
// statement finds nothing, and a look-up without a match reports no rows.
TEST_F(DatabaseManagerTest, LookUpsBindTheirValuesAsParameters) {
  CountedRef<DatabaseConnection> pConnection = pManager->OpenConnection("adressen", 1, 1);
  ASSERT_TRUE(pConnection) << "the title in any letter case";
  // The two question marks take the values by position, address first and name second. LIKE treats
  // % in a bound value as a wildcard too.
  const String aStatement = "SELECT EMAIL, VORNAME, NAME FROM " +
                            pConnection->QuoteIdentifier("ADRESSEN") +
                            " WHERE EMAIL LIKE ? AND NAME LIKE ?";
  struct Case {
    const char* pEmail;
    const char* pName;
    uint16_t nState;
    std::vector<std::string> aRows;
  };
  // Of Alt, Berg and O'Neil only Alt fits "A%". The third value is compared as one whole name and
  // fits none; pasted into the statement, its quotes would end the literal and its OR would let
  // every row through.
  const Case aCases[] = {
      {"cleo@example.com", "O'Neil", DB_CURSOR_ROWS, {"cleo@example.com|Cleo|O'Neil"}},
      {"%", "A%", DB_CURSOR_ROWS, {"anna@example.com|Anna|Alt"}},
      {"%", "x' OR '1'='1", DB_CURSOR_EMPTY, {}},
      {"nobody@example.com", "%", DB_CURSOR_EMPTY, {}},
  };
  for (const Case& c : aCases) {
    std::unique_ptr<DatabaseCursor> pCursor = pConnection->OpenCursor(aStatement, {c.pEmail, c.pName});
    ASSERT_NE(pCursor, nullptr);
    EXPECT_EQ(pCursor->GetState(), c.nState) << c.pName;
    EXPECT_EQ(Rows(*pCursor), c.aRows) << c.pName;
  }
  // A statement that does not parse, or the wrong count of values, opens nothing.
  EXPECT_EQ(pConnection->OpenCursor("SELECT FROM WHERE")->GetState(), DB_CURSOR_ERROR);
  // The statement has two question marks and gets one value. The failure comes back as a cursor in
  // the error state and not as a null pointer, so GetState can be called directly.
  EXPECT_EQ(pConnection->OpenCursor(aStatement, {"only one"})->GetState(), DB_CURSOR_ERROR);
}

TEST_F(DatabaseManagerTest, ARowIsAppendedToTheAddressTable) {
  CountedRef<DatabaseConnection> pConnection = pManager->OpenConnection("C:\\ADDR\\ADRESSEN.PMB", 1, 1);
  ASSERT_TRUE(pConnection) << "the file names the source too";
  // Opens the table itself and not a statement. The append mode is what lets StartNewRow succeed;
  // the table opened to read below refuses it.
  std::unique_ptr<DatabaseCursor> pTable = pConnection->OpenTable("ADRESSEN", 1, DB_TABLE_APPEND);
  ASSERT_NE(pTable, nullptr);
  ASSERT_NE(pTable->GetState(), DB_CURSOR_ERROR) << pTable->GetStatus().GetMessage().GetStr();
  EXPECT_TRUE(pTable->HasColumn("VORNAME"));
  EXPECT_FALSE(pTable->HasColumn("TELPRIV"));
  // StartNewRow comes before the SetText calls that fill the row, and InsertRow then writes it to
  // the table.
  ASSERT_TRUE(pTable->StartNewRow());
  EXPECT_TRUE(pTable->SetText("VORNAME", "Dora"));
  // The escape ends before the r, which is no hexadecimal digit, so the name holds the single byte
  // FC. It must come back unchanged although the source is registered with the character set
  // IBMPC.
  EXPECT_TRUE(pTable->SetText("NAME", "D\xFCrr"));
  EXPECT_TRUE(pTable->SetText("EMAIL", "dora@example.com"));
  // Setting a column the table lacks is refused, yet the row stays usable: the InsertRow that
  // follows still succeeds.
  EXPECT_FALSE(pTable->SetText("TELPRIV", "0"));
  ASSERT_TRUE(pTable->InsertRow()) << pTable->GetStatus().GetMessage().GetStr();
  pTable->Close();

  // Reads the row back with a new statement, so the check rests on what the table holds and not on
  // the cursor that wrote it.
  std::unique_ptr<DatabaseCursor> pCursor = pConnection->OpenCursor(
      "SELECT EMAIL, VORNAME, NAME FROM ADRESSEN WHERE EMAIL = ?", {"dora@example.com"});
  ASSERT_EQ(pCursor->GetState(), DB_CURSOR_ROWS);
  EXPECT_EQ(Rows(*pCursor), std::vector<std::string>{"dora@example.com|Dora|D\xFCrr"});
  // A table opened to read takes no rows.
  std::unique_ptr<DatabaseCursor> pRead = pConnection->OpenTable("ADRESSEN", 1, DB_TABLE_READ);
  ASSERT_EQ(pRead->GetState(), DB_CURSOR_ROWS);
  EXPECT_FALSE(pRead->StartNewRow());
  EXPECT_EQ(pConnection->OpenTable("MISSING", 1, DB_TABLE_APPEND)->GetState(), DB_CURSOR_ERROR);
}

TEST_F(DatabaseManagerTest, WithoutAnAddressSourceThereIsNothingToConnectTo) {
  // The first value is empty, the second has no semicolon and so no table, and the third has a
  // semicolon with nothing on either side. A source without a table counts as no source at all.
  for (const char* pValue : {"", "Adressen", ";"}) {
    App().GetConfigManager()->WriteKey(CONFIG_PATH_ADDRESS_SOURCE, pValue);
    EXPECT_EQ(pManager->GetAddressSource(), String()) << pValue;
    EXPECT_EQ(pManager->GetAddressTable(), String()) << pValue;
  }
  // An empty name, an unknown title and an unknown path each give an empty reference, so callers
  // have to test the connection before they use it.
  EXPECT_FALSE(pManager->OpenConnection(String(), 1, 1));
  EXPECT_FALSE(pManager->OpenConnection("Unregistered", 1, 1));
  EXPECT_FALSE(pManager->OpenConnection("C:\\ADDR\\NONE.PMB", 1, 1));
}

}  // namespace
