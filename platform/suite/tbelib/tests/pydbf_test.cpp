// An outside dBase reader and writer (Debian's python3-dbf) agrees with ours both ways.
#include <gtest/gtest.h>

#include <cstdio>

#include "dbase/dbffile.h"
#include "sqlite/sqliteconnection.h"
#include "tbetest.h"

namespace {

// Runs the Debian Python with a script and answers its output.
std::string RunPython(const std::string& script, const std::filesystem::path& folder) {
  // In a file the script needs no shell quoting, so its quotes and line breaks reach Python
  // unchanged.
  std::filesystem::path file = folder / "script.py";
  tbetest::WriteFile(file, script);
  // Error output joins the normal output, so a Python traceback appears in the text that the tests
  // compare and print.
  std::string command = "/usr/bin/python3 " + file.string() + " 2>&1";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return "popen failed";
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The exit status is not used; callers notice a failed script by its text, which then lacks the
  // expected lines.
  pclose(p);
  return out;
}

// Gives each test an open connection and a Python known to import dbf. Both sides work on one file
// under two names: Python gets the host path of data/ours.dbf, the engine the DOS path
// C:\DATA\OURS.DBF.
class PythonDbfTest : public ::testing::Test, public tbetest::MachineTest {
 protected:
  // A failed assertion here keeps the test body from running, so a missing module shows up as that
  // and not as a wrong table.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(connection.Open("", true, false, error)) << error;
    ASSERT_EQ(RunPython("import dbf\nprint('ok')\n", Host("data")), "ok\n")
        << "python3-dbf is missing (scripts/deps.sh installs it)";
  }
  // Both arguments are pasted into the SQL, so the path must hold no apostrophe. A failed
  // assertion leaves only this function; the calling test goes on.
  void Attach(const std::string& table, const std::string& dos) {
    tbe::SqliteConnection::EngineWork work(connection);
    std::string error;
    ASSERT_TRUE(connection.Exec(
        "CREATE VIRTUAL TABLE " + table + " USING tbe_dbf('" + dos + "', 'IBMPC', 0)", error))
        << error;
  }
  tbe::SqliteConnection connection;
};

TEST_F(PythonDbfTest, ItReadsWhatWeWrite) {
  std::string error;
  ASSERT_TRUE(tbe::dbase::DbfFile::Create(Host("data/ours.dbf"),
                                          {{"NAME", 'C', 10, 0},
                                           {"AGE", 'N', 3, 0},
                                           {"PRICE", 'N', 8, 2},
                                           {"BORN", 'D', 8, 0},
                                           {"OK", 'L', 1, 0},
                                           {"NOTE", 'M', 10, 0}},
                                          false, tbe::CodePage::Oem437, error))
      << error;
  Attach("ours", "C:\\DATA\\OURS.DBF");
  // The three rows cover a name outside ASCII with a memo replaced by a longer one, a row of
  // NULLs, and a deleted row.
  ASSERT_TRUE(connection.Exec(
      "INSERT INTO ours VALUES ('M\xC3\xBCller', 42, 12.5, '1960-02-29', 1, 'first memo');"
      "INSERT INTO ours VALUES ('Zoe', NULL, NULL, NULL, 0, NULL);"
      "INSERT INTO ours VALUES ('Gone', 1, 1, NULL, 0, 'x');"
      "UPDATE ours SET note = 'a longer memo' WHERE name = 'M\xC3\xBCller';"
      "DELETE FROM ours WHERE name = 'Gone'",
      error))
      << error;
  std::string out = RunPython(
      "import dbf\n"
      "t = dbf.Table(r'" +
          Host("data/ours.dbf").string() +
          "')\n"
          "t.open()\n"
          "print(t.codepage.name if hasattr(t.codepage, 'name') else t.codepage)\n"
          "for r in t:\n"
          "    print(dbf.is_deleted(r), '|'.join('NULL' if v is None else str(v).strip() for v in "
          "r))\n"
          "t.close()\n",
      Host("data"));
  EXPECT_NE(out.find("437"), std::string::npos) << out;
  EXPECT_NE(out.find("False M\xC3\xBCller|42|12.5|1960-02-29|True|a longer memo\n"),
            std::string::npos)
      << out;
  // The NULL memo comes back as empty text, unlike the number and date fields, which come back as
  // None and print as NULL.
  EXPECT_NE(out.find("False Zoe|NULL|NULL|NULL|False|\n"), std::string::npos) << out;
  // Deleting only marks the record, so Python still finds it, with its deletion flag set and its
  // memo in place.
  EXPECT_NE(out.find("True Gone|1|1.0|NULL|False|x\n"), std::string::npos) << out;
}

TEST_F(PythonDbfTest, WeReadWhatItWrites) {
  std::string out = RunPython(
      "import dbf\n"
      "t = dbf.Table(r'" +
          Host("data/theirs.dbf").string() +
          "', 'name C(12); age N(3,0); born D; ok L; note M', dbf_type='db3', codepage='cp437')\n"
          "t.open(dbf.READ_WRITE)\n"
          "t.append(('K\\u00f6ln', 7, dbf.Date(1999, 12, 31), True, 'memo one'))\n"
          "t.append(('Paris', 8, None, False, 'memo ' * 200))\n"
          "t.append(('Rome', 9, None, None, ''))\n"
          "dbf.delete(t[2])\n"
          "t.close()\n"
          "print('done')\n",
      Host("data"));
  ASSERT_EQ(out, "done\n");
  Attach("theirs", "C:\\DATA\\THEIRS.DBF");
  // The length shows that the long memo is read to its end, including its last blank; eight
  // characters are enough to check its start.
  std::vector<std::string> rows =
      tbetest::Rows(connection.Handle(),
                    "SELECT name, age, born, ok, length(note), substr(note, 1, 8) FROM theirs");
  // Rome is marked deleted, so the engine must leave it out.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "K\xC3\xB6ln|7|1999-12-31|1|8|memo one");
  EXPECT_EQ(rows[1], "Paris|8|NULL|0|1000|memo mem");
}

}  // namespace
