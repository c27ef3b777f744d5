// Text files as tables, with the settings of the text page.
#include <gtest/gtest.h>

#include "sqlite/sqliteconnection.h"
#include "tbelib.h"
#include "tbetest.h"
#include "textfile/textformat.h"

namespace {

using tbetest::ReadFile;
using tbetest::Rows;
using tbetest::WriteFile;

// Checks text files used as SQL tables: a test writes a file below the machine's C: folder, Attach
// maps it to a virtual table, and queries and the file's bytes are compared with what is expected.
// The machine is a base class and the connection a member, so the machine exists before the
// connection and outlives it. SetUp must open the connection before Attach can run. The last test
// opens its file through the engine's environment instead.
class TextFileTest : public ::testing::Test, public tbetest::MachineTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(connection.Open("", true, false, error)) << error;
  }
  // The options text follows the path literal directly, so it must start with a comma, and the
  // path must hold no single quote. A failed ASSERT leaves just this helper; the test goes on, and
  // its queries then report an error.
  void Attach(const std::string& table, const std::string& dos, const std::string& options) {
    tbe::SqliteConnection::EngineWork work(connection);
    std::string error;
    ASSERT_TRUE(connection.Exec(
        "CREATE VIRTUAL TABLE " + table + " USING tbe_text('" + dos + "'" + options + ")", error))
        << error;
  }
  tbe::SqliteConnection connection;
};

TEST_F(TextFileTest, DelimitedFieldsReadAsNumbersDatesAndTextsByTheSettings) {
  // Separator ";", text delimiter '"', decimal comma, thousands point, dates day.month.year,
  // code page 437 ("\x81" is u with diaeresis).
  WriteFile(Host("data/prices.txt"),
            "Name;Price;Count;Sold;At;Note\r\n"
            "\"M\x81sli; fine\";1.234,50;7;31.12.1999;12:30;\"say \"\"hi\"\"\"\r\n"
            "Tea;2,5;;1.2.05;8:05;\r\n"
            "\r\n"
            "Cake;0,75;3;;23:59:58;plain\r\n");
  // These separators are given as decimal character codes: 59 is the semicolon, 44 the comma.
  Attach("prices", "C:\\DATA\\PRICES.TXT",
         ", 'hdr', 'del=59', 'str=34', 'decdel=44', 'thodel=46', 'datedir=DMY', 'datesep=46', "
         "'timedel=58', 'charset=IBMPC'");
  // With the point dropped and the comma as decimal sign, 1.234,50 reads as 1234.5. Day first
  // makes 1.2.05 the first of February 2005. Empty fields are NULL, and the blank line yields no
  // row.
  EXPECT_EQ(
      Rows(connection.Handle(),
           "SELECT name, price, typeof(price), count, sold, at, note FROM prices"),
      (std::vector<std::string>{"M\xC3\xBCsli; fine|1234.5|real|7|1999-12-31|12:30:00|say \"hi\"",
                                "Tea|2.5|real|NULL|2005-02-01|08:05:00|NULL",
                                "Cake|0.75|real|3|NULL|23:59:58|plain"}));
  // Written back in the same forms.
  std::string error;
  ASSERT_TRUE(
      connection.Exec("UPDATE prices SET price = 9.25, sold = '2001-03-04' WHERE name = 'Tea';"
                      "INSERT INTO prices VALUES ('A;B', 10, 1, NULL, '07:00:00', NULL);"
                      "DELETE FROM prices WHERE name = 'Cake'",
                      error))
      << error;
  std::vector<std::string> after =
      Rows(connection.Handle(), "SELECT name, price, sold, at FROM prices");
  EXPECT_EQ(after,
            (std::vector<std::string>{"M\xC3\xBCsli; fine|1234.5|1999-12-31|12:30:00",
                                      "Tea|9.25|2001-03-04|08:05:00", "A;B|10.0|NULL|07:00:00"}));
  // Read from the host while the connection is still open, so the changes must have reached the
  // file by the time Exec returned.
  std::string text = ReadFile(Host("data/prices.txt"));
  // The date goes out without leading zeros and with a two-digit year, but the untouched time 8:05
  // comes back as 08:05:00.
  EXPECT_NE(text.find("Tea;9,25;;4.3.01;08:05:00;\r\n"), std::string::npos) << text;
  // The name is quoted because it contains the separator; both NULLs become empty fields.
  EXPECT_NE(text.find("\"A;B\";10;1;;07:00:00;\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Cake"), std::string::npos) << text;
}

TEST_F(TextFileTest, FixedColumnsAndFilesWithoutAHeader) {
  // "Nuts and so" fills its column up to QTY, so single blanks inside a field must not split it.
  WriteFile(Host("data/fixed.txt"),
            "CODE NAME       QTY\n"
            "A1   Bolts       12\n"
            "B22  Nuts and so  3\n");
  Attach("fixed", "C:\\DATA\\FIXED.TXT", ", 'fix', 'hdr'");
  EXPECT_EQ(Rows(connection.Handle(), "SELECT code, name, qty + 1 FROM fixed"),
            (std::vector<std::string>{"A1|Bolts|13", "B22|Nuts and so|4"}));

  WriteFile(Host("data/bare.csv"), "1,x\n2,\"y, z\"\n3\n");
  // Without a header the columns are called F1 and F2. Here the separator is the character itself,
  // not its code.
  Attach("bare", "C:\\DATA\\BARE.CSV", ", 'hdr=false', 'del=,', 'datefour'");
  EXPECT_EQ(Rows(connection.Handle(), "SELECT F1, F2 FROM bare"),
            (std::vector<std::string>{"1|x", "2|y, z", "3|NULL"}));
}

TEST_F(TextFileTest, BrokenQuotesAndOddBytesReadWithoutHarm) {
  // The text has 17 characters; length 18 takes in the literal's terminator, so the file ends in a
  // zero byte.
  WriteFile(Host("data/odd.txt"), std::string("a;b\n\"open;1\n\x01\x02;\xff\n", 18));
  Attach("odd", "C:\\DATA\\ODD.TXT", ", 'hdr'");
  std::vector<std::string> rows = Rows(connection.Handle(), "SELECT * FROM odd");
  ASSERT_EQ(rows.size(), 1u);  // the open quote runs to the end of the file
  EXPECT_EQ(rows[0].substr(0, 7), "open;1\n");
}

// Rows found by their place, the places a change cannot set, and a transaction rolled back.
TEST_F(TextFileTest, RowsAreFoundByTheirPlaceAndRollBack) {
  WriteFile(Host("data/ids.txt"), "N\n1\n2\n3\n");
  Attach("ids", "C:\\DATA\\IDS.TXT", ", 'hdr'");
  std::string error;
  ASSERT_TRUE(connection.Exec("DELETE FROM ids WHERE rowid = 2", error)) << error;
  struct Case {
    const char* sql;
    std::vector<std::string> rows;
  };
  // The header has no number, and row 3 keeps its place after row 2 is deleted. A rowid of 1.5
  // matches nothing instead of being cut to 1.
  for (const Case& c : {Case{"SELECT rowid, n FROM ids", {"1|1", "3|3"}},
                        Case{"SELECT n FROM ids WHERE rowid = 3", {"3"}},
                        Case{"SELECT n FROM ids WHERE rowid = 2", {}},  // deleted
                        Case{"SELECT n FROM ids WHERE rowid = 4", {}},
                        Case{"SELECT n FROM ids WHERE rowid = 0", {}},
                        Case{"SELECT n FROM ids WHERE rowid = 1.5", {}}})
    EXPECT_EQ(Rows(connection.Handle(), c.sql), c.rows) << c.sql;
  for (const char* sql :
       {"UPDATE ids SET rowid = 7 WHERE rowid = 1", "INSERT INTO ids(rowid, n) VALUES (9, 9)"}) {
    EXPECT_FALSE(connection.Exec(sql, error)) << sql;
    EXPECT_NE(error.find("numbered by their place"), std::string::npos) << error;
  }
  // Taken after the deletion and the refused statements, so the rollback must return to this
  // state, not to the file first written.
  const std::string before = ReadFile(Host("data/ids.txt"));
  ASSERT_TRUE(
      connection.Exec("BEGIN; INSERT INTO ids VALUES (4); UPDATE ids SET n = 5 WHERE rowid = 3;"
                      "DELETE FROM ids WHERE rowid = 1; ROLLBACK",
                      error))
      << error;
  EXPECT_EQ(Rows(connection.Handle(), "SELECT rowid, n FROM ids"),
            (std::vector<std::string>{"1|1", "3|3"}));
  EXPECT_EQ(ReadFile(Host("data/ids.txt")), before);
}

// The engine reads one text file as its only table when the data source names a file.
TEST_F(TextFileTest, OneFileIsADataSourceOfOneTable) {
  WriteFile(Host("data/one.txt"), "A;B\n1;2\n");
  WriteFile(Host("data/two.txt"), "C\n3\n");
  TbeEnvironment env;
  TbeDatabase* pDb = env.OpenDatabase("typ=TXT;dsn=C:\\DATA\\ONE.TXT;isdir=false;hdr;del=59;");
  ASSERT_NE(pDb, nullptr) << env.GetStatus().GetMessage();
  std::string name;
  // two.txt lies in the same folder and must not be listed.
  ASSERT_TRUE(pDb->EnumTables(true, name));
  EXPECT_EQ(name, "one");
  EXPECT_FALSE(pDb->EnumTables(false, name));
  // The lookup ignores case, and the size is one more than the file's two fields.
  EXPECT_EQ(pDb->GetConnection()->FindTable("ONE", "")->size(), 3u);
  pDb->Release();
  EXPECT_EQ(env.OpenDatabase("typ=TXT;dsn=C:\\DATA\\ONE.TXT;isdir;"), nullptr);
}

}  // namespace
