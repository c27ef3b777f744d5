// The engine through unixODBC, against SQLite's ODBC driver and a PostgreSQL server, with a
// private driver manager configuration (ODBCSYSINI) made for the test program.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <glob.h>
#include <cstdlib>

#include "base/textcodec.h"
#include "odbc/odbcdriver.h"
#include "tbelib.h"
#include "tbetest.h"

// The drivers keep some memory until the process ends; that is theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer calls this hook by its fixed name and drops a leak when a frame of its stack
  // matches one of these patterns, one to a line. The patterns match parts of names, so a file
  // name with a version after it also matches.
  return "leak:psqlodbca.so\nleak:libsqlite3odbc\nleak:libodbc.so\nleak:libodbcinst.so\n";
}

namespace {

namespace fs = std::filesystem;

// Gives the last match, not the first: glob sorts paths as text, so of .../15/bin and .../16/bin
// it returns the one with 16. No match gives an empty string.
std::string FirstMatch(const char* pattern) {
  glob_t g{};
  std::string out;
  if (glob(pattern, 0, nullptr, &g) == 0 && g.gl_pathc > 0) out = g.gl_pathv[g.gl_pathc - 1];
  globfree(&g);
  return out;
}

// The command goes through the shell, which the redirections in the callers need. The result is
// the raw status of system(), so callers only compare it with 0.
int Run(const std::string& command) { return std::system(command.c_str()); }

// A throw-away PostgreSQL cluster on a Unix socket in a folder of its own. The server will not
// run as root, so as root it runs as "nobody".
class PgCluster {
 public:
  // Makes the folder, fills it with initdb, then starts the server. When one of the two commands
  // fails, its log is copied into error, because the destructor removes the folder and the log
  // with it.
  bool Start(std::string& error) {
    std::string bin = FirstMatch("/usr/lib/postgresql/*/bin");
    if (bin.empty()) {
      error = "PostgreSQL is not installed (scripts/deps.sh installs it)";
      return false;
    }
    std::string pattern = (fs::temp_directory_path() / "tbe-pg-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a string it can write to. The
    // folder it makes is open to its owner only.
    if (mkdtemp(pattern.data()) == nullptr) return false;
    // Set as soon as the folder exists, so that the destructor removes it whichever later step
    // fails.
    aDir = pattern;
    std::string as;
    if (geteuid() == 0) {
      passwd* pw = getpwnam("nobody");
      // Without the change of owner, initdb running as nobody could not enter a folder made by
      // root.
      if (pw == nullptr || chown(aDir.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        error = "the cluster folder cannot be given to nobody";
        return false;
      }
      as = "runuser -u nobody -- ";
    }
    // Holds the user prefix and the data folder, so that start here and stop in the destructor run
    // as the same user on the same cluster.
    aPgCtl = as + bin + "/pg_ctl -D " + (aDir / "data").string();
    std::string log = (aDir / "server.log").string();
    // Trust authentication lets the user tbe log in without a password, which is why the data
    // source names none. The fixed locale and encoding keep sorting and text independent of the
    // machine's settings.
    if (Run(as + bin + "/initdb -D " + (aDir / "data").string() +
            " -U tbe -A trust --locale=C -E UTF8 > " + (aDir / "initdb.log").string() + " 2>&1") !=
        0) {
      error = "initdb failed: " + tbetest::ReadFile(aDir / "initdb.log");
      return false;
    }
    // With -w the command returns only when the server is ready or 60 seconds have passed, so
    // success means that a connection can be opened. An empty listen_addresses turns TCP off; port
    // 5432 then only names the socket file in aDir and cannot clash with another server. The data
    // is thrown away, so fsync is not needed.
    if (Run(aPgCtl + " -w -t 60 -l " + log + " -o \"-k " + aDir.string() +
            " -c listen_addresses='' -p 5432 -c fsync=off\" start > /dev/null 2>&1") != 0) {
      error = "the server did not start: " + tbetest::ReadFile(log);
      return false;
    }
    bStarted = true;
    return true;
  }
  ~PgCluster() {
    // The server is stopped before its folder goes. Immediate mode skips the orderly shutdown,
    // which is no loss as the data is deleted next.
    if (bStarted) Run(aPgCtl + " -m immediate stop > /dev/null 2>&1");
    std::error_code ec;
    if (!aDir.empty()) fs::remove_all(aDir, ec);
  }
  const fs::path& Folder() const { return aDir; }

 private:
  fs::path aDir;
  std::string aPgCtl;
  bool bStarted = false;
};

// The driver manager's configuration of this test program: two drivers, two data sources.
class OdbcConfig {
 public:
  // Built on the first call and kept until the program ends. Tests call it before they touch ODBC,
  // because the driver manager has to find the environment variables already set.
  static OdbcConfig& Get() {
    static OdbcConfig config;
    return config;
  }
  // Runs after the cluster has started, as only then is the socket folder known. libpq takes a
  // server name that begins with a slash as a folder of Unix sockets, and the port picks the
  // socket file in it.
  void AddPostgres(const fs::path& socketFolder) {
    std::string ini = tbetest::ReadFile(aDir / "odbc.ini");
    ini += "[tbe_pg]\nDescription=PostgreSQL test server\nDriver=TBE PostgreSQL\nServername=" +
           socketFolder.string() + "\nPort=5432\nDatabase=postgres\nUsername=tbe\n\n";
    tbetest::WriteFile(aDir / "odbc.ini", ini);
  }
  ~OdbcConfig() {
    std::error_code ec;
    fs::remove_all(aDir, ec);
  }

 private:
  OdbcConfig() {
    std::string pattern = (fs::temp_directory_path() / "tbe-odbc-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) aDir = pattern;
    // The section names written here are what the Driver= lines of odbc.ini refer to, so the two
    // must stay the same.
    tbetest::WriteFile(
        aDir / "odbcinst.ini",
        "[TBE SQLite3]\nDriver=" + FirstMatch("/usr/lib/*/odbc/libsqlite3odbc.so") +
            "\n\n[TBE PostgreSQL]\nDriver=" + FirstMatch("/usr/lib/*/odbc/psqlodbca.so") + "\n\n");
    // The database file lies in the private folder and so disappears with it.
    tbetest::WriteFile(aDir / "odbc.ini",
                       "[tbe_sqlite]\nDescription=SQLite test source\n"
                       "Driver=TBE SQLite3\nDatabase=" +
                           (aDir / "test.db").string() + "\n\n");
    // The driver manager unloads a driver with its last connection; kept loaded, what the
    // drivers leave at the end is still theirs by name for the leak suppressions above.
    for (const char* pLibrary :
         {"/usr/lib/*/odbc/libsqlite3odbc.so", "/usr/lib/*/odbc/psqlodbca.so"})
      dlopen(FirstMatch(pLibrary).c_str(), RTLD_NOW | RTLD_NODELETE);
    // ODBCSYSINI names the folder that holds odbcinst.ini, ODBCINI the file of the user's data
    // sources. Both are set, replacing earlier values, so that the sources of the machine or of
    // the user's home do not mix in.
    setenv("ODBCSYSINI", aDir.c_str(), 1);
    setenv("ODBCINI", (aDir / "odbc.ini").c_str(), 1);
  }
  fs::path aDir;
};

// One run of the suite: name becomes the end of the test's name, dsn is the section in odbc.ini.
struct Source {
  const char* name;
  const char* dsn;
};

// Each TEST_P below runs once for each Source. The connection is new for every test, but the
// SQLite file and the PostgreSQL cluster are shared, so tables outlive the test that made them.
class OdbcTest : public ::testing::TestWithParam<Source>, public tbetest::MachineTest {
 protected:
  static void SetUpTestSuite() { OdbcConfig::Get(); }
  static void TearDownTestSuite() { pCluster.reset(); }

  void SetUp() override {
    // The server is started by the first test that needs it, so a run limited to SQLite does
    // without PostgreSQL. The data source must be written before OpenDatabase below looks for it.
    if (std::string(GetParam().dsn) == "tbe_pg" && !pCluster) {
      pCluster = std::make_unique<PgCluster>();
      std::string error;
      ASSERT_TRUE(pCluster->Start(error)) << error;
      OdbcConfig::Get().AddPostgres(pCluster->Folder());
    }
    pDb = env.OpenDatabase(std::string("typ=ODBC;dsn=") + GetParam().dsn + ";");
    ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
    // Clears what an earlier test left, including one that stopped halfway: RENAMED remains if a
    // test ends between its Rename and its Drop.
    for (const char* t : {"PEOPLE", "MADE", "RENAMED"}) {
      if (pDb->HasTable(t)) {
        ASSERT_TRUE(pDb->ExecuteNative(std::string("DROP TABLE ") + t));
      }
    }
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when pDb may still be null.
    if (pDb != nullptr) pDb->Release();
  }

  std::string RowText(const TbeCursor& cursor) { return tbetest::RowText(cursor); }

  // A table PEOPLE (ID, NAME) keyed by ID, with the rows 1 "n1" to 5 "n5".
  void MakePeople() {
    // A failed ASSERT leaves only this helper, not the test that called it; a test that must stop
    // then checks HasFatalFailure itself.
    ASSERT_TRUE(
        pDb->ExecuteNative("CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))"))
        << pDb->GetStatus().GetMessage();
    for (int i = 1; i <= 5; ++i)
      ASSERT_TRUE(pDb->ExecuteNative("INSERT INTO PEOPLE VALUES (" + std::to_string(i) + ", 'n" +
                                     std::to_string(i) + "')"));
  }

  TbeEnvironment env;
  TbeDatabase* pDb = nullptr;
  // Static, because the fixture object is made anew for each test while the server has to last for
  // the suite.
  static std::unique_ptr<PgCluster> pCluster;
};

std::unique_ptr<PgCluster> OdbcTest::pCluster;

// Takes one table through its whole life by way of the descriptor: create, index, add a column,
// rename, drop. After the steps, the catalogue is asked again to see what the data source really
// holds.
TEST_P(OdbcTest, TheDriversTypesTablesAndIndexesAreTheEnginesCatalogue) {
  TbeConnection& c = *pDb->GetConnection();
  EXPECT_EQ(c.QuoteIdentifier("a\"b"), "\"a\"\"b\"");
  const auto& types = c.GetTypeList();
  EXPECT_TRUE(std::any_of(types.begin(), types.end(),
                          [](const TypeInfo& t) { return t.nType == TBE_TYPE_INTEGER; }));
  EXPECT_TRUE(std::any_of(types.begin(), types.end(),
                          [](const TypeInfo& t) { return t.nType == TBE_TYPE_VARCHAR; }));
  EXPECT_TRUE(c.HasCapability(TBE_CAN_INDEX));
  EXPECT_TRUE(c.HasCapability(TBE_CAN_MOVE_BACK));

  std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
  ASSERT_TRUE(pTable->CreateDefinition("MADE"));
  EngineColumn id;
  id.aName = "ID";
  id.nType = TBE_TYPE_INTEGER;
  EngineColumn name;
  name.aName = "NAME";
  name.nType = TBE_TYPE_VARCHAR;
  name.nSize = 30;
  name.nFlags = TBE_COLUMN_NULLABLE;
  pTable->GetColumns()->push_back(id);
  pTable->GetColumns()->push_back(name);
  ASSERT_TRUE(pTable->Apply()) << pTable->GetStatus().GetMessage();
  // The list has one entry ahead of the table's own columns, so two columns give a size of 3, with
  // ID at position 1 and NAME at 2.
  ASSERT_EQ(pTable->GetColumns()->size(), 3u);
  EXPECT_EQ((*pTable->GetColumns())[1].nType, TBE_TYPE_INTEGER);
  EXPECT_EQ((*pTable->GetColumns())[1].nFlags & TBE_COLUMN_NULLABLE, 0);
  EXPECT_EQ((*pTable->GetColumns())[2].nType, TBE_TYPE_VARCHAR);

  std::unique_ptr<TbeIndex> pIndex(pTable->NewIndex());
  pIndex->SetName("MADE_NAME");
  pIndex->SetFlags(TBE_INDEX_UNIQUE);
  pIndex->AddColumn("NAME", false);
  ASSERT_TRUE(pIndex->Create()) << pIndex->GetStatus().GetMessage();
  std::string indexName;
  // Passing true starts the listing again, false goes on to the next name; the call returns false
  // when there is none left. This table has no primary key, so after the Drop below even the first
  // call finds nothing.
  ASSERT_TRUE(pTable->EnumIndexes(true, indexName));
  // The server may fold the name to lower case, so case is ignored here and the index is opened by
  // the spelling that came back.
  EXPECT_TRUE(tbe::EqualNoCase(indexName, "MADE_NAME")) << indexName;
  std::unique_ptr<TbeIndex> pOpened(pTable->OpenIndex(indexName));
  ASSERT_TRUE(pOpened->IsOpen());
  EXPECT_EQ(pOpened->GetFlags(), TBE_INDEX_UNIQUE);
  EXPECT_TRUE(pOpened->HasEqualColumns(*pIndex));
  ASSERT_TRUE(pOpened->Drop()) << pOpened->GetStatus().GetMessage();
  EXPECT_FALSE(pTable->EnumIndexes(true, indexName));

  EngineColumn extra = name;
  extra.aName = "EXTRA";
  ASSERT_TRUE(pTable->AddColumns({extra})) << pTable->GetStatus().GetMessage();
  EXPECT_EQ(pTable->GetColumns()->size(), 4u);
  // The descriptor follows the table to its new name: the Drop below goes through the same object
  // and removes RENAMED.
  ASSERT_TRUE(pTable->Rename("RENAMED")) << pTable->GetStatus().GetMessage();
  EXPECT_TRUE(pDb->HasTable("RENAMED"));
  ASSERT_TRUE(pTable->Drop()) << pTable->GetStatus().GetMessage();
  EXPECT_FALSE(pDb->HasTable("RENAMED"));
}

TEST_P(OdbcTest, ATransactionKeepsOrUndoesTheIndexChangesMadeInIt) {
  MakePeople();
  std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
  ASSERT_TRUE(pTable->Load("PEOPLE", std::string()));
  ASSERT_EQ(pTable->GetColumns()->size(), 3u);
  // The data source's spelling of the column.
  const std::string aColumn = (*pTable->GetColumns())[2].aName;
  // Uses EXPECT and returns a bool, since ASSERT can only stand in a function that returns void;
  // the callers assert on the result.
  auto MakeIndex = [&](const char* pName) {
    std::unique_ptr<TbeIndex> p(pTable->NewIndex());
    p->SetName(pName);
    p->AddColumn(aColumn, false);
    const bool bMade = p->Create();
    EXPECT_TRUE(bMade) << pName << ": " << p->GetStatus().GetMessage();
    return bMade;
  };
  // Returns how many index names contain BY_ in either case. The filter leaves out other indexes,
  // such as one that the server makes for the primary key.
  auto Names = [&] {
    std::vector<std::string> a;
    std::string name;
    for (bool first = true; pTable->EnumIndexes(first, name); first = false)
      if (name.find("BY_") != std::string::npos || name.find("by_") != std::string::npos)
        a.push_back(name);
    return a.size();
  };
  ASSERT_TRUE(MakeIndex("BY_NAME"));
  ASSERT_EQ(Names(), 1u);
  // Dropped and another made, then undone: the first index is back, the other gone.
  ASSERT_TRUE(pDb->BeginTransaction()) << pDb->GetStatus().GetMessage();
  std::string name;
  std::unique_ptr<TbeIndex> pOld;
  for (bool first = true; pTable->EnumIndexes(first, name); first = false)
    if (tbe::EqualNoCase(name, "BY_NAME")) pOld.reset(pTable->OpenIndex(name));
  ASSERT_TRUE(pOld && pOld->Drop()) << (pOld ? pOld->GetStatus().GetMessage() : "");
  ASSERT_TRUE(MakeIndex("BY_OTHER"));
  // False undoes the transaction, true further down keeps it.
  ASSERT_TRUE(pDb->EndTransaction(false)) << pDb->GetStatus().GetMessage();
  std::vector<std::string> aAfter;
  for (bool first = true; pTable->EnumIndexes(first, name); first = false) aAfter.push_back(name);
  EXPECT_TRUE(std::any_of(aAfter.begin(), aAfter.end(),
                          [](const std::string& r) { return tbe::EqualNoCase(r, "BY_NAME"); }));
  EXPECT_FALSE(std::any_of(aAfter.begin(), aAfter.end(),
                           [](const std::string& r) { return tbe::EqualNoCase(r, "BY_OTHER"); }));
  // Kept with a commit; statements after the end commit on their own again.
  ASSERT_TRUE(pDb->BeginTransaction());
  ASSERT_TRUE(MakeIndex("BY_OTHER"));
  ASSERT_TRUE(pDb->EndTransaction(true)) << pDb->GetStatus().GetMessage();
  // Two: BY_NAME, brought back by the undo, and BY_OTHER, just committed.
  EXPECT_EQ(Names(), 2u);
  ASSERT_TRUE(pDb->ExecuteNative("INSERT INTO PEOPLE VALUES (6, 'n6')"));
  // A second environment has a connection of its own, so it finds row 6 only if the INSERT was
  // really committed and not left in an open transaction.
  TbeEnvironment other;
  TbeDatabase* pOther = other.OpenDatabase(std::string("typ=ODBC;dsn=") + GetParam().dsn + ";");
  ASSERT_NE(pOther, nullptr);
  std::unique_ptr<TbeCursor> pCursor(pOther->NewCursor(true, 0, TBE_CURSOR_NATIVE));
  ASSERT_TRUE(pCursor->Open("SELECT NAME FROM PEOPLE WHERE ID = 6"));
  EXPECT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1) && !pCursor->IsAfterLast());
  // The cursor belongs to pOther, so it goes before the database is released.
  pCursor.reset();
  pOther->Release();
}

TEST_P(OdbcTest, AlteringRenamesAColumnInPlaceAndKeepsItsValues) {
  MakePeople();
  std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
  ASSERT_TRUE(pTable->Load("PEOPLE", ""));
  // A copy is edited, so the descriptor's own list stays as loaded until SetColumns. Reading "n2"
  // back under the new name shows that the column was not dropped and added again.
  auto columns = std::make_shared<TbeColumnList>(*pTable->GetColumns());
  ASSERT_EQ(columns->size(), 3u);
  (*columns)[2].aName = "title";  // as PostgreSQL folds unquoted names
  pTable->SetColumns(columns);
  ASSERT_TRUE(pTable->Apply()) << pTable->GetStatus().GetMessage();
  std::unique_ptr<TbeCursor> pCursor(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCursor->Open("SELECT ID, TITLE FROM PEOPLE WHERE ID = 2"));
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_NEXT, 1));
  EXPECT_EQ(RowText(*pCursor), "2|n2");
}

TEST_P(OdbcTest, CursorsScrollThroughTheRowCacheAndUpdateByKey) {
  MakePeople();
  if (HasFatalFailure()) return;
  std::unique_ptr<TbeCursor> pCursor(pDb->NewCursor(false, 1, TBE_CURSOR_PARSED));
  ASSERT_TRUE(pCursor->Open("people")) << pCursor->GetStatus().GetMessage();
  ASSERT_TRUE(pCursor->IsUpdatable());
  // From row 5, a relative move of -3 lands on row 2, which is then changed; the insert and the
  // delete of the first row follow on the same cursor.
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_LAST, 1));
  EXPECT_EQ(RowText(*pCursor), "5|n5");
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_RELATIVE, -3));
  EXPECT_EQ(RowText(*pCursor), "2|n2");
  ASSERT_TRUE(pCursor->BeginUpdate());
  pCursor->GetRow()->GetValue(2)->SetString("two");
  ASSERT_TRUE(pCursor->Write()) << pCursor->GetStatus().GetMessage();
  ASSERT_TRUE(pCursor->BeginInsert());
  pCursor->GetRow()->GetValue(1)->SetInt32(6);
  pCursor->GetRow()->GetValue(2)->SetString("six");
  ASSERT_TRUE(pCursor->Write()) << pCursor->GetStatus().GetMessage();
  ASSERT_TRUE(pCursor->Move(TBE_MOVE_FIRST, 1));
  ASSERT_TRUE(pCursor->Delete()) << pCursor->GetStatus().GetMessage();

  std::unique_ptr<TbeCursor> pCheck(
      pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
  ASSERT_TRUE(pCheck->Prepare("SELECT ID, NAME FROM PEOPLE WHERE ID > ? ORDER BY ID"));
  ASSERT_TRUE(pCheck->GetParameterRow());
  pCheck->GetParameterRow()->GetValue(1)->SetString("1");
  ASSERT_TRUE(pCheck->Execute()) << pCheck->GetStatus().GetMessage();
  std::vector<std::string> rows;
  while (pCheck->Move(TBE_MOVE_NEXT, 1)) rows.push_back(RowText(*pCheck));
  // Row 1 was deleted and is also outside ID > 1, row 2 was renamed and row 6 inserted. The
  // parameter was given as the text "1" and still compares as a number.
  EXPECT_EQ(rows, (std::vector<std::string>{"2|two", "3|n3", "4|n4", "5|n5", "6|six"}));
  // The loop has run past the end, so this moves back. Absolute positions count from 1, and the
  // second row of the result is ID 3.
  ASSERT_TRUE(pCheck->Move(TBE_MOVE_ABSOLUTE, 2));
  EXPECT_EQ(RowText(*pCheck), "3|n3");
}

// Statements of the engine's SQL reach the driver in its words: names written without quotes
// folded as the server folds them, dates in the driver's form, a marker for each parameter
// place with the value of its name bound to each.
TEST_P(OdbcTest, ParsedStatementsAreWrittenInTheDriversWords) {
  MakePeople();
  if (HasFatalFailure()) return;
  std::unique_ptr<TbeCursor> pCursor(pDb->NewCursor(true, 1, TBE_CURSOR_PARSED));
  ASSERT_TRUE(
      pCursor->Prepare("select Id, name from People where (ID >= :low and id <= :high or "
                       "ID = :LOW) and #2024-01-31# > #1/1/2000# order by 1 desc"))
      << pCursor->GetStatus().GetMessage();
  // :low and :LOW are one name, so there are two values to set for three places. With 3 and 4 the
  // condition keeps rows 3 and 4, and the descending order puts 4 first. The comparison of dates
  // is true for each row and is there to have date literals written.
  EXPECT_EQ(pCursor->GetParameterNames(), (std::vector<std::string>{"low", "high"}));
  pCursor->GetParameterRow()->GetValue(1)->SetString("3");
  pCursor->GetParameterRow()->GetValue(2)->SetString("4");
  ASSERT_TRUE(pCursor->Execute()) << pCursor->GetStatus().GetMessage();
  EXPECT_TRUE(pCursor->IsUpdatable());
  std::vector<std::string> rows;
  while (pCursor->Move(TBE_MOVE_NEXT, 1)) rows.push_back(RowText(*pCursor));
  EXPECT_EQ(rows, (std::vector<std::string>{"4|n4", "3|n3"}));
  // With DISTINCT a row of the result may stand for several rows of the table, so there is no
  // single one to write back to.
  ASSERT_TRUE(pCursor->Open("SELECT DISTINCT NAME FROM PEOPLE"));
  EXPECT_FALSE(pCursor->IsUpdatable());
  // A quoted name keeps its letters: the server that folds unquoted names to lower case has no
  // column "ID".
  EXPECT_EQ(pCursor->Open("SELECT \"ID\" FROM PEOPLE"), std::string(GetParam().dsn) != "tbe_pg");
}

INSTANTIATE_TEST_SUITE_P(Drivers, OdbcTest,
                         ::testing::Values(Source{"SQLite", "tbe_sqlite"},
                                           Source{"PostgreSQL", "tbe_pg"}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

// The connection string is built by the engine: the data source must be listed, and options
// that name a driver, a file or a login are refused; the password is never in a message.
TEST(OdbcRules, TheConnectionStringTakesListedSourcesAndAllowedOptionsOnly) {
  OdbcConfig::Get();
  std::vector<tbe::odbc::DataSourceName> known;
  ASSERT_TRUE(tbe::odbc::ListDataSources(known));
  ASSERT_FALSE(known.empty());
  std::string out, error;
  struct Case {
    tbe::odbc::Login login;
    const char* refusal;  // null: accepted
  };
  // The second case shows that source names match without regard to case. The fifth and sixth show
  // that an option is refused in any position and in lower case, while the message gives it in
  // capitals.
  const Case cases[] = {
      {{"tbe_sqlite", "me", "se;cret", "Timeout=100"}, nullptr},
      {{"TBE_SQLITE", "", "", ""}, nullptr},
      {{"elsewhere", "", "", ""}, "not one the driver manager lists"},
      {{"", "", "", ""}, "not one the driver manager lists"},
      {{"tbe_sqlite", "", "", "DRIVER=/tmp/evil.so"}, "DRIVER is not allowed"},
      {{"tbe_sqlite", "", "", "Timeout=1; filedsn=/etc/x"}, "FILEDSN is not allowed"},
      {{"tbe_sqlite", "", "", "SAVEFILE=/tmp/y"}, "SAVEFILE is not allowed"},
      {{"tbe_sqlite", "", "", "Database=/etc/passwd"}, "DATABASE is not allowed"},
      {{"tbe_sqlite", "", "", "PWD=other"}, "PWD is not allowed"},
  };
  for (const Case& c : cases) {
    bool ok = tbe::odbc::BuildConnectString(c.login, known, out, error);
    EXPECT_EQ(ok, c.refusal == nullptr) << c.login.aOptions << " " << error;
    if (c.refusal != nullptr) {
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      // out is shared by the rounds and still holds the string of an accepted case when the first
      // refusal comes, so a refusal has to empty it.
      EXPECT_TRUE(out.empty());
    }
  }
  ASSERT_TRUE(tbe::odbc::BuildConnectString(cases[0].login, known, out, error));
  // The braces keep the semicolon of the password from ending its value; option names come out in
  // capitals.
  EXPECT_EQ(out, "DSN=tbe_sqlite;UID=me;PWD={se;cret};TIMEOUT=100;");

  // The same through the engine: a DRIVER= pair of the settings opens nothing.
  tbetest::MachineTest machine;
  TbeEnvironment env;
  // A driver is named once inside options and once as a pair of its own; the third string has an
  // unlisted source and a password that must not turn up in the message.
  for (const char* connect :
       {"typ=ODBC;dsn=tbe_sqlite;options=DRIVER=/tmp/evil.so;",
        "typ=ODBC;dsn=tbe_sqlite;DRIVER=/tmp/evil.so;", "typ=ODBC;dsn=nowhere;pwd=topsecret;"}) {
    EXPECT_EQ(env.OpenDatabase(connect), nullptr) << connect;
    EXPECT_EQ(env.GetStatus().GetType(), TBE_STATUS_ERROR);
    EXPECT_EQ(env.GetStatus().GetMessage().Search("topsecret"), STRING_NOTFOUND);
  }
  std::string names = env.Browse("ODBC");
  // Each name comes with the driver that serves it.
  EXPECT_NE(names.find("tbe_sqlite (TBE SQLite3)"), std::string::npos) << names;
}

// A user without a saved password is asked for one through the module's text prompt; the
// answer serves the session and is not stored.
TEST(OdbcRules, AMissingPasswordIsAskedForAndNotKept) {
  OdbcConfig::Get();
  tbetest::MachineTest machine;
  TbeEnvironment env;
  // The callback is a plain function with an object pointer, so the count lives in prompt and
  // reaches Answer through pObject. The answer is written into the string behind pArgument.
  struct Prompt {
    int nCalls = 0;
    static int32_t Answer(void* pObject, void* pArgument) {
      ++static_cast<Prompt*>(pObject)->nCalls;
      *static_cast<std::string*>(pArgument) = "asked";
      return 0;
    }
  } prompt;
  env.SetCallback(TBE_CALLBACK_PROMPT, {&prompt, &Prompt::Answer});
  // The settings have a uid but no pwd, which is what makes GetDatabase ask.
  ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\O.PMB", "O", "typ=ODBC;dsn=tbe_sqlite;uid=me;"));
  TbeDatabase* pDb = env.GetDatabase("C:\\DATA\\O.PMB");
  ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
  EXPECT_EQ(prompt.nCalls, 1);
  // The connection string and the registered settings are the two places looked at for a stored
  // answer.
  EXPECT_EQ(pDb->GetConnectString().find("asked"), std::string::npos);
  EXPECT_EQ(env.GetDatabaseSettings("C:\\DATA\\O.PMB").find("asked"), std::string::npos);
  pDb->Release();
}

}  // namespace
