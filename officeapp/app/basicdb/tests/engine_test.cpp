// The macro database access over the real database module and engine, on a dBase folder and
// on SQLite (through the driver manager, with a private configuration made for the program):
// registering a data source, creating tables from column definitions and listing their
// descriptions, appending and updating records, column types, indexes, queries, and the hints
// that creating and removing send.
#include <dlfcn.h>
#include <glob.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/basicdb/basicdatacontext.h"
#include "app/basicdb/connectionkey.h"
#include "app/basicdb/dataconnection.h"
#include "app/basicdb/dbcontenthint.h"
#include "app/basicdb/tbxdataengine.h"
#include "core/tbxmodule.h"
#include "fakeengine.h"
#include "kotlib/listener.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "tavfrm/request.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "officefixture.h"
#include "tbeengine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The driver keeps memory of its own until the process ends, and the driver manager unloads it
// (so that the leak report can no longer name it) when a test runs alone: what is allocated
// while the driver-managed source is used is not counted. The same paths run on dBase with
// every allocation counted.
class DriverLeaksIgnored {
 public:
  explicit DriverLeaksIgnored(bool bOn) : bIgnoring(bOn) {
#if defined(__SANITIZE_ADDRESS__)
    if (bIgnoring) __lsan_disable();
#endif
  }
  ~DriverLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    if (bIgnoring) __lsan_enable();
#endif
  }
  DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
  DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;

 private:
  bool bIgnoring;
};

namespace {

namespace fs = std::filesystem;

// The driver manager's configuration of the program: one SQLite data source "basicdb_sqlite"
// in a file of a fresh folder, gone when the program ends.
class OdbcConfig {
 public:
  static OdbcConfig& Get() {
    static OdbcConfig aConfig;
    return aConfig;
  }
  // A fresh database file for the next test.
  void Reset() {
    std::error_code ec;
    fs::remove(aDir / "test.db", ec);
  }
  ~OdbcConfig() {
    std::error_code ec;
    fs::remove_all(aDir, ec);
  }

 private:
  OdbcConfig() {
    std::string aPattern = (fs::temp_directory_path() / "basicdb-odbc-XXXXXX").string();
    if (mkdtemp(aPattern.data()) != nullptr) aDir = aPattern;
    glob_t g{};
    std::string aDriver;
    if (glob("/usr/lib/*/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
      aDriver = g.gl_pathv[0];
    globfree(&g);
    std::ofstream(aDir / "odbcinst.ini") << "[BASICDB SQLite3]\nDriver=" << aDriver << "\n\n";
    std::ofstream(aDir / "odbc.ini") << "[basicdb_sqlite]\nDriver=BASICDB SQLite3\nDatabase="
                                     << (aDir / "test.db").string() << "\n\n";
    // Kept loaded, so that what the driver leaves at the end is still its own by name.
    dlopen(aDriver.c_str(), RTLD_NOW | RTLD_NODELETE);
    setenv("ODBCSYSINI", aDir.c_str(), 1);
    setenv("ODBCINI", (aDir / "odbc.ini").c_str(), 1);
  }
  fs::path aDir;
};

struct SourceKind {
  const char* pName;
  const char* pSettings;
  bool bIndexes;  // tables have indexes and counters
};

void PrintTo(const SourceKind& r, std::ostream* pOut) { *pOut << r.pName; }

std::vector<std::string> Strs(const std::vector<String>& r) {
  std::vector<std::string> a;
  for (const String& s : r) a.push_back(Str(s));
  return a;
}

std::vector<String> Texts(std::initializer_list<const char*> a) {
  std::vector<String> r;
  for (const char* p : a) r.push_back(String(p));
  return r;
}

// Records the hints of the context: "+kind name" for a created object, "-kind name" for a
// removed one.
class HintLog final : public Listener {
 public:
  void Notify(Broadcaster&, const Hint& rHint) override {
    if (!rHint.IsA(DbContentHint::StaticType())) return;
    const auto& r = static_cast<const DbContentHint&>(rHint);
    aHints.push_back(std::string(rHint.IsA(DbObjectCreatedHint::StaticType()) ? "+" : "-") +
                     std::to_string(r.nKind) + " " + Str(r.aName) + " in " + Str(r.aDatabase));
  }
  std::vector<std::string> aHints;
};

class EngineTest : public OfficeTest, public ::testing::WithParamInterface<SourceKind> {
 protected:
  // Runs the body with the database module in slot 23, the data source "Shop" registered over
  // an empty dBase folder and made the macro family's current one.
  void Run(const std::function<void(BasicDataContext&)>& rBody) {
    const DriverLeaksIgnored aIgnored(GetParam().bIndexes);
    RunMain([&](TestOfficeApplication& rApp) {
      ASSERT_TRUE(MakeDirectories(String("C:\\KNSUITE\\USER\\BOOKMARK")));
      ASSERT_TRUE(MakeDirectories(String("C:\\DATA\\SHOP")));
      OdbcConfig::Get().Reset();
      auto* pModule = new TbxModule(nullptr, nullptr);
      TbxModuleBase::SetSlotModule(pModule);
      {
        BasicDataContext aContext(rApp, TbxDataEngine::Create(*pModule));
        aHints.StartListening(aContext);
        ASSERT_TRUE(aContext.RegisterSource(String("C:\\DATA\\SHOP.PMB"),
                                            String(GetParam().pSettings)));
        aSource = Str(aContext.GetEngine()->GetDatabaseNames());
        OpenDatabase(aContext);
        rBody(aContext);
        aHints.EndListeningAll();
      }
      TbxModuleBase::SetSlotModule(nullptr);
      delete pModule;
    });
  }
  // .OpenDatabaseConnection of the registered source.
  void OpenDatabase(BasicDataContext& c) {
    Request aRequest(10466, 0, Args(c, 10466, {aSource}));
    (void)c.Execute(aRequest);
  }
  // .OpenTableConnection: the table's connection is the macro family's current one.
  bool OpenTable(BasicDataContext& c, const char* pTable) {
    Request aRequest(10467, 0, Args(c, 10467, {pTable}));
    (void)c.Execute(aRequest);
    return aRequest.GetReturnValue() && Str(aRequest.GetReturnValue()->GetValueText()) == "TRUE";
  }
  std::unique_ptr<ItemSet> Args(BasicDataContext& c, uint16_t nSlot,
                                std::initializer_list<std::string> aTexts);
  HintLog aHints;
  std::string aSource;
};

// A table of the driver-managed source is updatable only with a key, which the column
// definitions of a macro cannot give: records are edited on dBase.
class DbaseEngineTest : public EngineTest {};

std::unique_ptr<ItemSet> EngineTest::Args(BasicDataContext& c, uint16_t nSlot,
                                          std::initializer_list<std::string> aTexts) {
  auto pSet = std::make_unique<ItemSet>(c.GetApplication().GetItemPool(),
                                        std::initializer_list<WhichRange>{{10466, 21161}});
  uint16_t nWhich = nSlot;
  for (const std::string& r : aTexts) {
    EXPECT_TRUE(pSet->Put(StringItem(nWhich, String(r.c_str()))));
    nWhich = nWhich == nSlot ? 21160 : static_cast<uint16_t>(nWhich + 1);
  }
  return pSet;
}

TEST_P(EngineTest, TablesMadeFromDefinitionsListTheirDescriptions) {
  Run([&](BasicDataContext& c) {
    EXPECT_EQ(aSource, "C:\\DATA\\SHOP.PMB");
    ASSERT_TRUE(c.CreateTable(String("PEOPLE"), Texts({"NAME,TEXT,30,TRUE", "AGE,NUMERIC,INTEGER,FALSE",
                                                       "NOTE,MEMO,FALSE"})));
    std::vector<String> aColumns;
    c.TableColumns(String("PEOPLE"), aColumns);
    EXPECT_EQ(Strs(aColumns), (std::vector<std::string>{"NAME,TEXT,30,TRUE",
                                                        "AGE,NUMERIC,INTEGER,FALSE",
                                                        "NOTE,MEMO,FALSE"}));
    // Type names in any case; only an upper-case TRUE makes a column required.
    ASSERT_TRUE(c.CreateTable(String("LOWER"), Texts({"ID,text,10,TRUE", "NAME,Text,,true",
                                                      "N,numeric,double,FALSE"})));
    aColumns.clear();
    c.TableColumns(String("LOWER"), aColumns);
    EXPECT_EQ(Strs(aColumns), (std::vector<std::string>{"ID,TEXT,10,TRUE", "NAME,TEXT,50,FALSE",
                                                        "N,NUMERIC,DOUBLE,FALSE"}));
    // A table of that name exists already: nothing is made, and no hint goes out.
    EXPECT_FALSE(c.CreateTable(String("PEOPLE"), Texts({"X,TEXT,5,FALSE"})));
    std::vector<String> aNone;
    c.TableColumns(String("NOWHERE"), aNone);
    EXPECT_TRUE(aNone.empty());
    EXPECT_EQ(c.TableCount(String(aSource.c_str())), 2);
    // In the order the engine enumerates them.
    const std::string aTables = Str(c.TableName(String(aSource.c_str()), 1)) + "," +
                                Str(c.TableName(String(aSource.c_str()), 2));
    EXPECT_TRUE(aTables == "PEOPLE,LOWER" || aTables == "LOWER,PEOPLE") << aTables;
    EXPECT_EQ(Str(c.TableName(String(aSource.c_str()), 3)), "");
    EXPECT_EQ(Str(c.TableName(String(aSource.c_str()), 0)), "");
    EXPECT_TRUE(c.DeleteTable(String("LOWER")));
    EXPECT_FALSE(c.DeleteTable(String("LOWER")));
  });
  EXPECT_EQ(aHints.aHints,
            (std::vector<std::string>{"+0 PEOPLE in C:\\DATA\\SHOP.PMB", "+0 LOWER in C:\\DATA\\SHOP.PMB",
                                      "-0 LOWER in C:\\DATA\\SHOP.PMB"}));
}

TEST_P(DbaseEngineTest, RecordsAreAppendedAndUpdatedByColumnValues) {
  std::vector<std::string> aRows;
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(c.CreateTable(String("PEOPLE"), Texts({"NAME,TEXT,30,TRUE", "AGE,NUMERIC,INTEGER,FALSE",
                                                       "NOTE,MEMO,FALSE"})));
    ASSERT_TRUE(OpenTable(c, "PEOPLE"));
    EXPECT_TRUE(c.AppendRecord(FAMILY_MACRO, String("Smith,,")));
    EXPECT_TRUE(c.AppendRecord(FAMILY_MACRO, String(",12")));
    EXPECT_TRUE(c.AppendRecord(FAMILY_MACRO, String("Jones,40,tall,extra,parts")));
    EXPECT_EQ(Str(c.ColumnTypeText(FAMILY_MACRO, 2, false)), "NUMERIC");
    EXPECT_EQ(Str(c.ColumnTypeText(FAMILY_MACRO, 2, true)), "INTEGER");
    EXPECT_EQ(Str(c.ColumnTypeText(FAMILY_MACRO, 1, false)), "TEXT");
    EXPECT_EQ(Str(c.ColumnTypeText(FAMILY_MACRO, 1, true)), "30");
    EXPECT_EQ(Str(c.ColumnTypeText(FAMILY_MACRO, 4, false)), "");
    EXPECT_EQ(c.ColumnCount(FAMILY_MACRO), 3);
    EXPECT_EQ(c.ColumnIndex(FAMILY_MACRO, String("age")), 2);
    // The appended records, read back through a statement.
    ASSERT_TRUE(c.OpenCursor(FAMILY_MACRO, String("SELECT NAME, AGE, NOTE FROM PEOPLE")));
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    const auto Row = [&] {
      bool bFound = false;
      return Str(c.ColumnValue(FAMILY_MACRO, 1)) + "|" + Str(c.ColumnValue(FAMILY_MACRO, 2)) + "|" +
             Str(c.ColumnValueByName(FAMILY_MACRO, String("note"), c.CurrentIndex(FAMILY_MACRO),
                                     bFound));
    };
    do aRows.push_back(Row());
    while (c.NextRecord(FAMILY_MACRO));
    EXPECT_EQ(c.RecordCount(FAMILY_MACRO), 3u);
    // One column of the first record; the unknown column leaves no edit behind.
    ASSERT_TRUE(OpenTable(c, "PEOPLE"));
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    const std::vector<String> aAge = Texts({"AGE"});
    const std::vector<String> aThree = Texts({"3"});
    EXPECT_TRUE(c.UpdateWholeRecord(FAMILY_MACRO, &aAge, &aThree));
    const std::vector<String> aTwo = Texts({"NAME", "AGE"});
    EXPECT_FALSE(c.UpdateWholeRecord(FAMILY_MACRO, &aTwo, &aThree));
    EXPECT_FALSE(c.UpdateColumn(FAMILY_MACRO, String("HEIGHT"), String("2")));
    EXPECT_TRUE(c.UpdateColumn(FAMILY_MACRO, String("note"), String("short")));
    EXPECT_EQ(Str(c.ColumnValue(FAMILY_MACRO, 2)) + "|" + Str(c.ColumnValue(FAMILY_MACRO, 3)), "3|short");
    EXPECT_EQ(Str(c.FormatColumnValue(FAMILY_MACRO, String("x"), 2, false, nullptr)), "0");
    double fNumber = DATA_NO_NUMBER;
    EXPECT_EQ(Str(c.FormatColumnValue(FAMILY_MACRO, String("7"), 2, false, &fNumber)), "7");
    EXPECT_EQ(fNumber, 7.0);
    EXPECT_TRUE(c.NextRecord(FAMILY_MACRO));
    EXPECT_TRUE(c.DeleteRecord(FAMILY_MACRO));
  });
  EXPECT_EQ(aRows, (std::vector<std::string>{"Smith||", "|12|", "Jones|40|tall"}));
}

TEST_P(EngineTest, IndexesQueriesAndTheRulingsOnLimits) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(c.CreateTable(String("PEOPLE"), Texts({"NAME,TEXT,30,TRUE", "AGE,NUMERIC,INTEGER,FALSE"})));
    const bool bIndexes = GetParam().bIndexes;
    EXPECT_EQ(c.CreateIndex(String("PEOPLE"), String("BYAGE"), Texts({"AGE,FALSE,TRUE"})), bIndexes);
    EXPECT_FALSE(c.CreateIndex(String("PEOPLE"), String("BYAGE"), Texts({"NAME,TRUE,FALSE"})));
    std::vector<String> aIndexes;
    c.IndexNames(String("PEOPLE"), aIndexes);
    EXPECT_EQ(Strs(aIndexes), bIndexes ? std::vector<std::string>{"BYAGE"} : std::vector<std::string>{});
    ASSERT_TRUE(OpenTable(c, "PEOPLE"));
    // The stored key names the table as well: the limits are the data source's.
    EXPECT_GT(c.SourceLimit(c.GetMacroKey(), 1), 0);
    EXPECT_GE(c.SourceLimit(c.GetMacroKey(), 3), 0);
    EXPECT_EQ(c.SourceLimit(c.GetMacroKey(), 4), -1);
    EXPECT_EQ(c.DeleteIndex(String("BYAGE")), bIndexes);
    ASSERT_TRUE(c.CreateQuery(String("OLD"), String("SELECT NAME FROM PEOPLE WHERE AGE > 60"), false));
    EXPECT_EQ(Str(c.QueryStatement(String("OLD"))), "SELECT NAME FROM PEOPLE WHERE AGE > 60");
    EXPECT_FALSE(c.IsQueryNative(String("OLD")));
    EXPECT_TRUE(c.IsQueryReadOnly(String("NOWHERE")));
    std::vector<String> aQueries;
    c.QueryNames(aQueries);
    EXPECT_EQ(Strs(aQueries), (std::vector<std::string>{"OLD"}));
    std::vector<String> aColumns;
    c.QueryColumns(String("OLD"), aColumns);
    EXPECT_EQ(Strs(aColumns), (std::vector<std::string>{"NAME,TEXT,30,TRUE"}));
    EXPECT_FALSE(c.IsTableReadOnly(String("PEOPLE")));
    EXPECT_TRUE(c.DeleteQuery(String("OLD")));
    EXPECT_FALSE(c.DeleteQuery(String("OLD")));
    EXPECT_EQ(Str(c.QuoteIdentifier(String("PEOPLE"))).find("PEOPLE") != std::string::npos, true);
  });
  EXPECT_EQ(aHints.aHints,
            (std::vector<std::string>{"+0 PEOPLE in C:\\DATA\\SHOP.PMB", "+1 OLD in C:\\DATA\\SHOP.PMB",
                                      "-1 OLD in C:\\DATA\\SHOP.PMB"}));
}

TEST_P(EngineTest, FormsAndReportsTakeACopyOfTheirDocument) {
  std::vector<std::string> aForms;
  bool bKept = false;
  Run([&](BasicDataContext& c) {
    {
      FileStream aFile(String("C:\\DATA\\ORDER.HTM"), STREAM_WRITE | STREAM_TRUNC);
      aFile.Write("<html><body>order</body></html>", 31);
    }
    EXPECT_TRUE(c.CreateForm(String("ORDER"), String("C:\\DATA\\ORDER.HTM")));
    EXPECT_TRUE(c.CreateReport(String("SALES"), String("C:\\DATA\\ORDER.HTM")));
    // The macro's file stays where it was.
    bKept = FileExists(String("C:\\DATA\\ORDER.HTM"));
    EXPECT_FALSE(c.CreateForm(String("ORDER"), String("C:\\DATA\\ORDER.HTM")));
    EXPECT_FALSE(c.CreateForm(String("NONE"), String("C:\\DATA\\MISSING.HTM")));
    std::vector<String> aNames;
    c.FormNames(aNames);
    c.ReportNames(aNames);
    aForms = Strs(aNames);
    EXPECT_TRUE(c.DeleteForm(String("ORDER")));
    EXPECT_FALSE(c.DeleteForm(String("ORDER")));
    EXPECT_TRUE(c.DeleteReport(String("SALES")));
  });
  EXPECT_TRUE(bKept);
  EXPECT_EQ(aForms, (std::vector<std::string>{"ORDER", "SALES"}));
  EXPECT_EQ(aHints.aHints,
            (std::vector<std::string>{"+2 ORDER in C:\\DATA\\SHOP.PMB", "+3 SALES in C:\\DATA\\SHOP.PMB",
                                      "-2 ORDER in C:\\DATA\\SHOP.PMB", "-3 SALES in C:\\DATA\\SHOP.PMB"}));
}

INSTANTIATE_TEST_SUITE_P(Sources, DbaseEngineTest,
                         ::testing::Values(SourceKind{"dBase", "typ=DBF;dsn=C:\\DATA\\SHOP;isdir", false}),
                         [](const ::testing::TestParamInfo<SourceKind>& r) { return std::string(r.param.pName); });
INSTANTIATE_TEST_SUITE_P(Sources, EngineTest,
                         ::testing::Values(SourceKind{"dBase", "typ=DBF;dsn=C:\\DATA\\SHOP;isdir", false},
                                           SourceKind{"SQLite", "typ=ODBC;dsn=basicdb_sqlite;", true}),
                         [](const ::testing::TestParamInfo<SourceKind>& r) { return std::string(r.param.pName); });

}  // namespace
