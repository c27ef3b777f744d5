// The dBase reader and writer, alone and as a virtual table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "dbase/dbffile.h"
#include "sqlite/sqliteconnection.h"
#include "tbetest.h"

namespace {

using tbe::CodePage;
using tbe::dbase::DbfField;
using tbe::dbase::DbfFile;
using tbe::dbase::DbfValue;
using tbetest::ReadFile;
using tbetest::Rows;
using tbetest::WriteFile;

// Low byte first, as dBase stores its numbers: 225 gives E1 00. Values above 65535 do not fit.
std::string Le16(unsigned n) { return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }
std::string Le32(uint32_t n) { return Le16(n & 0xFFFF) + Le16(n >> 16); }
// One 32-byte field descriptor: the name from byte 0 padded with zeros, the type at 11, the width
// at 16, the decimals at 17. The other bytes stay zero, so comparing a whole descriptor also
// checks that the file has zeros there. A name longer than 10 characters would run into the type.
std::string Descriptor(const std::string& name, char type, int length, int decimals) {
  std::string d(32, '\0');
  d.replace(0, name.size(), name);
  d[11] = type;
  d[16] = static_cast<char>(length);
  d[17] = static_cast<char>(decimals);
  return d;
}

class DbaseTest : public ::testing::Test, public tbetest::MachineTest {
 protected:
  // Comes before Attach, which needs the open connection. A failed ASSERT here leaves only this
  // helper; the test itself goes on.
  void OpenSql() {
    std::string error;
    ASSERT_TRUE(connection.Open("", true, false, error)) << error;
  }
  // Puts a virtual table over an existing file, so the file must be made first. One file may be
  // attached under several names with different settings for deleted records. The 'IBMPC' argument
  // does not override the file's language byte: the cities table below is still read in 1252.
  void Attach(const std::string& table, const std::string& dos, bool showDeleted = true) {
    tbe::SqliteConnection::EngineWork work(connection);
    std::string error;
    ASSERT_TRUE(connection.Exec("CREATE VIRTUAL TABLE temp." + table + " USING tbe_dbf('" + dos +
                                    "', 'IBMPC', " + (showDeleted ? "1" : "0") + ")",
                                error))
        << error;
  }
  tbe::SqliteConnection connection;
};

// A dBase III table with every field type, written by us, byte for byte.
TEST_F(DbaseTest, CreatesTheDBase3LayoutAndWritesRecordsInCodePage437) {
  // "name" is given in small letters on purpose: its descriptor is expected as "NAME".
  std::vector<DbfField> fields = {{"name", 'C', 10, 0}, {"AGE", 'N', 3, 0}, {"PRICE", 'N', 7, 2},
                                  {"BORN", 'D', 8, 0},  {"OK", 'L', 1, 0},  {"NOTE", 'M', 10, 0}};
  std::string error;
  ASSERT_TRUE(DbfFile::Create(Host("data/people.dbf"), fields, false, CodePage::Oem437, error))
      << error;
  std::string head = ReadFile(Host("data/people.dbf"));
  // Header, six descriptors, the end mark 0D and the end-of-file byte 1A: 226 bytes with no
  // records yet.
  ASSERT_EQ(head.size(), 32u + 6 * 32 + 1 + 1);
  EXPECT_EQ(head[0], '\x83');  // dBase III with memo
  EXPECT_EQ(head.substr(4, 4), Le32(0));
  // The header length counts the end mark but not the 1A behind it: 32 + 6 * 32 + 1 = 225, which
  // is also the offset of the first record.
  EXPECT_EQ(head.substr(8, 2), Le16(225));
  // The record length is the deletion mark and the field widths: 1 + 10 + 3 + 7 + 8 + 1 + 10 = 40.
  EXPECT_EQ(head.substr(10, 2), Le16(40));
  EXPECT_EQ(head[29], '\x01');  // code page 437
  EXPECT_EQ(head.substr(32, 32), Descriptor("NAME", 'C', 10, 0));
  EXPECT_EQ(head.substr(64, 32), Descriptor("AGE", 'N', 3, 0));
  EXPECT_EQ(head.substr(96, 32), Descriptor("PRICE", 'N', 7, 2));
  EXPECT_EQ(head[224], '\x0d');
  EXPECT_EQ(head[225], '\x1a');
  std::string memo = ReadFile(Host("data/people.dbt"));
  ASSERT_EQ(memo.size(), 512u);
  // The memo file starts with the number of its next free block. Block 0 is this header, so the
  // first memo goes to block 1.
  EXPECT_EQ(memo.substr(0, 4), Le32(1));

  OpenSql();
  Attach("people", "C:\\DATA\\PEOPLE.DBF");
  // Texts reach SQLite as UTF-8; the file keeps them in 437 ("ü" is 0x81).
  ASSERT_TRUE(
      connection.Exec("INSERT INTO people VALUES ('M\xC3\xBCller', 42, 3.5, "
                      "'1960-02-29', 1, 'first memo')",
                      error))
      << error;
  std::string bytes = ReadFile(Host("data/people.dbf"));
  // The record takes the place of the old 1A at offset 225, and a new 1A follows it.
  ASSERT_EQ(bytes.size(), 225u + 40 + 1);
  EXPECT_EQ(bytes.substr(4, 4), Le32(1));
  // The leading blank means not deleted. Texts are padded on the right and numbers on the left;
  // 3.5 becomes "   3.50" for width 7 with 2 decimals, the date loses its dashes, and the last ten
  // characters hold the memo's block number, 1.
  EXPECT_EQ(bytes.substr(225, 40), std::string(" M\x81ller     42   3.5019600229T         1", 40));
  EXPECT_EQ(bytes.back(), '\x1a');
  memo = ReadFile(Host("data/people.dbt"));
  EXPECT_EQ(memo.substr(0, 4), Le32(2));
  // Block 1 starts at byte 512. In this format two 1A bytes end the text, as no length is stored.
  EXPECT_EQ(memo.substr(512, 12), std::string("first memo\x1a\x1a"));
  EXPECT_EQ(Rows(connection.Handle(), "SELECT * FROM people"),
            std::vector<std::string>{"M\xC3\xBCller|42|3.5|1960-02-29|1|first memo"});
}

// A dBase IV table written elsewhere: its memo blocks carry their length.
TEST_F(DbaseTest, ReadsDBase4MemosAndTheLanguageByte) {
  // The 17 zeros fill bytes 12 to 28, which puts the language byte 03 at offset 29. A record is
  // the mark, 6 characters of city and a 10-character block number: 17 bytes.
  std::string header = std::string("\x8b\x5f\x01\x01", 4) + Le32(2) + Le16(32 + 64 + 1) +
                       Le16(1 + 6 + 10) + std::string(17, '\0') + '\x03' + std::string(2, '\0');
  std::string dbf = header + Descriptor("CITY", 'C', 6, 0) + Descriptor("TEXT", 'M', 10, 0) +
                    "\x0d" + " K\xF6ln  " + "         1" + "*Paris " + "         2" + "\x1a";
  WriteFile(Host("data/cities.dbf"), dbf);
  // Next free block 3, then the block size 512 at offset 20; the zeros fill the header up to one
  // block.
  std::string dbt = Le32(3) + std::string(16, '\0') + Le16(512) + std::string(490, '\0');
  // The stored length includes the 8 bytes of the block header, so "Rhine" has 13. With 499 zeros
  // the block comes to 512 bytes.
  dbt += std::string("\xff\xff\x08\x00", 4) + Le32(8 + 5) + "Rhine" + std::string(499, '\0');
  dbt += std::string("\xff\xff\x08\x00", 4) + Le32(8 + 5) + "Seine" + std::string(499, '\0');
  WriteFile(Host("data/cities.dbt"), dbt);

  OpenSql();
  Attach("cities", "C:\\DATA\\CITIES.DBF", false);
  // Language byte 3 is code page 1252: "ö" is 0xF6. The deleted record stays hidden.
  EXPECT_EQ(Rows(connection.Handle(), "SELECT city, text FROM cities"),
            std::vector<std::string>{"K\xC3\xB6ln|Rhine"});
  // The same file again, now with deleted records. The rowid is the record number.
  Attach("allcities", "C:\\DATA\\CITIES.DBF", true);
  EXPECT_EQ(Rows(connection.Handle(), "SELECT rowid, city FROM allcities"),
            (std::vector<std::string>{"1|K\xC3\xB6ln", "2|Paris"}));

  // A memo written to a dBase IV table gets the block header with its length.
  std::string error;
  ASSERT_TRUE(connection.Exec("UPDATE allcities SET text = 'Main' WHERE rowid = 1", error))
      << error;
  dbt = ReadFile(Host("data/cities.dbt"));
  // Blocks 0 to 2 are taken, so the new memo starts at 3 * 512 = 1536. Only a least size is asked
  // for, as the padding after the text is not what is tested.
  ASSERT_GE(dbt.size(), 3u * 512 + 12);
  EXPECT_EQ(dbt.substr(3 * 512, 12), std::string("\xff\xff\x08\x00", 4) + Le32(12) + "Main");
  EXPECT_EQ(dbt.substr(0, 4), Le32(4));
  // The other table on this file sees the change too.
  EXPECT_EQ(Rows(connection.Handle(), "SELECT text FROM cities"), std::vector<std::string>{"Main"});
}

TEST_F(DbaseTest, DeleteSetsTheMarkAndTheDeletedSettingDecidesWhatShows) {
  std::string error;
  ASSERT_TRUE(
      DbfFile::Create(Host("data/t.dbf"), {{"N", 'N', 4, 0}}, false, CodePage::Oem437, error));
  OpenSql();
  Attach("shown", "C:\\DATA\\T.DBF", true);
  Attach("hidden", "C:\\DATA\\T.DBF", false);
  ASSERT_TRUE(
      connection.Exec("INSERT INTO shown VALUES (1); INSERT INTO shown VALUES (2);"
                      "INSERT INTO shown VALUES (3); DELETE FROM shown WHERE n = 2",
                      error))
      << error;
  std::string bytes = ReadFile(Host("data/t.dbf"));
  ASSERT_EQ(bytes.size(), 32u + 32 + 1 + 3 * 5 + 1);
  // Three records of 5 bytes from offset 65. Deleting changes only the first byte to "*"; the
  // value 2 stays in the file.
  EXPECT_EQ(bytes.substr(65, 15), "    1*   2    3");
  // Record numbers do not close up over a deleted record: the third keeps rowid 3.
  EXPECT_EQ(Rows(connection.Handle(), "SELECT rowid, n FROM hidden"),
            (std::vector<std::string>{"1|1", "3|3"}));
  EXPECT_EQ(Rows(connection.Handle(), "SELECT count(*) FROM shown"), std::vector<std::string>{"3"});
}

// A record found by its number shows as a scan would show it; a change cannot set a number.
TEST_F(DbaseTest, RecordNumbersFindRecordsAndCannotBeSet) {
  std::string error;
  ASSERT_TRUE(
      DbfFile::Create(Host("data/t.dbf"), {{"N", 'N', 4, 0}}, false, CodePage::Oem437, error));
  OpenSql();
  Attach("hidden", "C:\\DATA\\T.DBF", false);
  ASSERT_TRUE(connection.Exec(
      "INSERT INTO hidden VALUES (1), (2), (3); DELETE FROM hidden WHERE rowid = 2", error))
      << error;
  // In the second loop below, rows holds a part of the expected error message instead of rows.
  struct Case {
    const char* sql;
    std::vector<std::string> rows;
  };
  // Record 4 is past the end and 0 before the first. 1.5 must find nothing: cut to 1 it would
  // wrongly show the first record.
  for (const Case& c : {Case{"SELECT n FROM hidden WHERE rowid = 3", {"3"}},
                        Case{"SELECT n FROM hidden WHERE rowid = 2", {}},  // marked deleted
                        Case{"SELECT n FROM hidden WHERE rowid = 4", {}},
                        Case{"SELECT n FROM hidden WHERE rowid = 0", {}},
                        Case{"SELECT n FROM hidden WHERE rowid = 1.5", {}}})
    EXPECT_EQ(Rows(connection.Handle(), c.sql), c.rows) << c.sql;
  for (const Case& c : {Case{"UPDATE hidden SET rowid = 7 WHERE rowid = 1", {"cannot change"}},
                        Case{"INSERT INTO hidden(rowid, n) VALUES (9, 9)", {"next record"}}}) {
    EXPECT_FALSE(connection.Exec(c.sql, error)) << c.sql;
    EXPECT_NE(error.find(c.rows[0]), std::string::npos) << error;
  }
  EXPECT_EQ(Rows(connection.Handle(), "SELECT rowid, n FROM hidden"),
            (std::vector<std::string>{"1|1", "3|3"}));
}

// A statement that fails half-way leaves the files as they were.
TEST_F(DbaseTest, AFailingStatementWritesNothing) {
  std::string error;
  ASSERT_TRUE(DbfFile::Create(Host("data/t.dbf"), {{"N", 'N', 2, 0}, {"D", 'D', 8, 0}}, false,
                              CodePage::Oem437, error));
  OpenSql();
  Attach("t", "C:\\DATA\\T.DBF");
  ASSERT_TRUE(connection.Exec("INSERT INTO t VALUES (10, '2000-01-01')", error)) << error;
  // Taken after one good insert, so the comparisons below also cover the record count in the
  // header.
  std::string before = ReadFile(Host("data/t.dbf"));
  struct Case {
    const char* sql;
    const char* message;
  };
  // In the first case the row with 5 is valid and comes before 123, which does not fit width 2; it
  // must not stay behind. "tomorrow" has eight characters, just the width of a date field, so its
  // form has to be checked and not only its length.
  for (const Case& c : {Case{"INSERT INTO t VALUES (5, NULL), (123, NULL)", "too wide"},
                        Case{"UPDATE t SET d = 'tomorrow'", "YYYY-MM-DD"},
                        Case{"INSERT INTO t VALUES ('x', NULL)", "numbers only"}}) {
    EXPECT_FALSE(connection.Exec(c.sql, error)) << c.sql;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(ReadFile(Host("data/t.dbf")), before) << c.sql;
  }
  EXPECT_EQ(Rows(connection.Handle(), "SELECT * FROM t"),
            std::vector<std::string>{"10|2000-01-01"});
}

TEST_F(DbaseTest, RefusesFilesThatAreShortOrInconsistent) {
  // A sound file of 68 bytes to damage: header and one descriptor with the end mark are 65, the
  // record is the mark and two characters. It has no 1A at its end.
  std::string good = std::string("\x03\x5f\x01\x01", 4) + Le32(1) + Le16(65) + Le16(3) +
                     std::string(20, '\0') + Descriptor("A", 'C', 2, 0) + "\x0d" + " ab";
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case spoils one thing and keeps the rest: 5000 lies far past the 68 bytes, and a record
  // length of 9 disagrees with the 3 that the mark and the field need.
  std::vector<Case> cases = {
      {"short header", good.substr(0, 20)},
      {"no end mark", good.substr(0, 64) + " ab"},
      {"header length past the end", good.substr(0, 8) + Le16(5000) + good.substr(10)},
      {"fields do not fill the record", good.substr(0, 10) + Le16(9) + good.substr(12)},
      {"not a dBase file", "\x30" + good.substr(1)}};
  for (const Case& c : cases) {
    WriteFile(Host("data/bad.dbf"), c.bytes);
    DbfFile file;
    std::string error;
    EXPECT_FALSE(file.Open(Host("data/bad.dbf"), CodePage::Oem437, false, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A record count beyond the file's records is cut to what is there.
  WriteFile(Host("data/bad.dbf"), good.substr(0, 4) + Le32(1000) + good.substr(8));
  DbfFile file;
  std::string error;
  ASSERT_TRUE(file.Open(Host("data/bad.dbf"), CodePage::Oem437, false, error)) << error;
  // From offset 65 the file has 3 bytes, room for one record of 3, whatever the header's 1000
  // says.
  EXPECT_EQ(file.RecordCount(), 1u);
  DbfValue v;
  // Records count from 1, fields from 0.
  ASSERT_TRUE(file.Decode(file.Record(1), 0, v));
  EXPECT_EQ(v.aText, "ab");
  EXPECT_EQ(file.Record(2), nullptr);
}

}  // namespace
