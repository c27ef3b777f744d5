// knhost db: a dBase folder of two tables registered, listed and removed on a machine whose
// drive is kept between the runs, and the exit codes of bad input and bad usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::ReadText;
using hosttest::RunHost;
using hosttest::TempFolder;

// One column of a test table. The name goes to the start of a 32-byte descriptor whose type byte
// is at 11, so a longer name would be overwritten there.
struct DbfField {
  const char* pName;
  // 'C' is padded on the right, any other type on the left.
  char cType;
  // The width in bytes that every value of the column takes up in a record.
  uint8_t nLength;
  // Only noted in the descriptor: values are written as given, so a row has to spell out its
  // decimals itself, as "12.50" does.
  uint8_t nDecimals;
};

// Low byte first, as dBase stores its numbers: a header size of 97 becomes the bytes 61 00 in hex.
// Anything above 65535 loses its upper bits.
void Put16(std::string& r, unsigned n) {
  r += static_cast<char>(n & 0xFF);
  r += static_cast<char>(n >> 8);
}

// A dBase III table: the header, a descriptor a field, the records (a blank for "not deleted",
// then each field, texts left-aligned, numbers right-aligned), the end mark.
std::string DbfTable(const std::vector<DbfField>& rFields,
                     const std::vector<std::vector<std::string>>& rRows) {
  // Starts at 1 for the deletion mark in front of each record; the customer table comes to 1 + 4 +
  // 20 = 25.
  unsigned nRecordSize = 1;
  for (const DbfField& f : rFields) nRecordSize += f.nLength;
  std::string a;
  a += '\x03';
  a += "\x62\x01\x01";  // 1998-01-01
  // The record count is a 32-bit field: this is its lower half and the zero after it the upper
  // one, so the helper can hold up to 65535 rows.
  Put16(a, static_cast<unsigned>(rRows.size()));
  Put16(a, 0);
  // The main header, a descriptor for each field and the one byte that ends them: two fields give
  // 32 + 64 + 1 = 97.
  Put16(a, static_cast<unsigned>(32 + 32 * rFields.size() + 1));
  Put16(a, nRecordSize);
  // Twelve bytes are written so far; these fill the main header up to 32.
  a.append(20, '\0');
  for (const DbfField& f : rFields) {
    std::string d(32, '\0');
    // Replaces as many bytes as the name has, so the descriptor stays 32 long and the rest of the
    // name's room stays zero.
    d.replace(0, std::string(f.pName).size(), f.pName);
    d[11] = f.cType;
    d[16] = static_cast<char>(f.nLength);
    d[17] = static_cast<char>(f.nDecimals);
    a += d;
  }
  // Ends the list of descriptors; this is the extra 1 in the header size.
  a += '\x0D';
  for (const std::vector<std::string>& rRow : rRows) {
    a += ' ';
    for (size_t n = 0; n < rFields.size(); ++n) {
      const std::string& v = rRow[n];
      // A row needs a value for every field, none longer than the field: the subtraction is
      // unsigned, and a longer value would wrap it round to a huge count of blanks.
      const std::string aPad(rFields[n].nLength - v.size(), ' ');
      // In a field of 4 the number 1 becomes three blanks and "1"; in a field of 20 "Jon" is
      // followed by 17 blanks.
      a += rFields[n].cType == 'C' ? v + aPad : aPad + v;
    }
  }
  a += '\x1A';
  return a;
}

// Takes the length from the string and not from a terminator, so the zero bytes of a table are
// written as well.
void Write(const std::filesystem::path& rFile, const std::string& rBytes) {
  hosttest::WriteBytes(rFile, std::vector<uint8_t>(rBytes.begin(), rBytes.end()));
}

// Gives each test a temporary folder with two small tables and the path of a machine. A test that
// passes aRoot as --root to several runs finds in the later ones what the earlier ones registered.
class DbJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test's body, so no run starts
    // without a folder.
    ASSERT_FALSE(aFolder.path.empty());
    aData = aFolder.path / "shopdata";
    aRoot = aFolder.path / "machine";
    std::filesystem::create_directories(aData);
    // The data is chosen to be told apart easily: sorted by name in descending order, Maria comes
    // before Jon, and the one order belongs to customer 1.
    Write(aData / "customer.dbf",
          DbfTable({{"ID", 'N', 4, 0}, {"NAME", 'C', 20, 0}}, {{"1", "Maria"}, {"2", "Jon"}}));
    Write(aData / "orders.dbf",
          DbfTable({{"ID", 'N', 4, 0}, {"CUST", 'N', 4, 0}, {"TOTAL", 'N', 8, 2}},
                   {{"10", "1", "12.50"}}));
  }
  // Puts the job's group in front, so that a test lists only the words after "db". The root is not
  // added here; each test names it where it matters.
  hosttest::RunResult Db(std::vector<std::string> aArgs) {
    aArgs.insert(aArgs.begin(), "db");
    return RunHost(aFolder, aArgs);
  }
  TempFolder aFolder;
  std::filesystem::path aData;
  // Not created here, only handed to the runs.
  std::filesystem::path aRoot;
};

// Follows a registration through its whole life, checking the printed lines and, for the bookmark,
// the file in the machine's drive.
TEST_F(DbJobTest, ADbaseFolderIsRegisteredListedAndRemoved) {
  const hosttest::RunResult aRegister =
      Db({"register", aData.string(), "--name", "Shop", "--root", aRoot.string()});
  ASSERT_EQ(aRegister.nExit, 0) << aRegister.aErr;
  // The folder appears on the machine under the database's name: shopdata is reached as
  // C:\DATA\SHOP. File names are the upper-case form of the name.
  EXPECT_EQ(aRegister.aOut,
            "registered Shop: C:\\KNSUITE\\USER\\DATABASE\\SHOP.PMB "
            "(typ=DBF;dsn=C:\\DATA\\SHOP;isdir)\n"
            "tables: CUSTOMER, ORDERS\n"
            "databases: Shop\n"
            "bookmark: C:\\KNSUITE\\USER\\BOOKMARK\\SHOP.URL\n");
  // The bookmark lies in the machine's drive, which stays after the run.
  const std::filesystem::path aBookmark = aRoot / "c/KNSUITE/USER/BOOKMARK/SHOP.URL";
  ASSERT_TRUE(std::filesystem::exists(aBookmark));
  const std::string aText = ReadText(aBookmark);
  EXPECT_NE(aText.find("[InternetShortcut]"), std::string::npos) << aText;
  EXPECT_NE(aText.find("URL=private:explorer/database/C:\\KNSUITE\\USER\\DATABASE\\SHOP.PMB"),
            std::string::npos)
      << aText;
  EXPECT_NE(aText.find("Title=Shop"), std::string::npos) << aText;

  // The same folder may be registered again under a second name, and both are listed, the
  // databases first and then the bookmarks.
  ASSERT_EQ(Db({"register", aData.string(), "--name", "Store", "--root", aRoot.string()}).nExit, 0);
  const hosttest::RunResult aList = Db({"list", "--root", aRoot.string()});
  ASSERT_EQ(aList.nExit, 0) << aList.aErr;
  EXPECT_EQ(aList.aOut,
            "Shop\tC:\\KNSUITE\\USER\\DATABASE\\SHOP.PMB\n"
            "Store\tC:\\KNSUITE\\USER\\DATABASE\\STORE.PMB\n"
            "bookmark C:\\KNSUITE\\USER\\BOOKMARK\\SHOP.URL\tShop\n"
            "bookmark C:\\KNSUITE\\USER\\BOOKMARK\\STORE.URL\tStore\n");

  const hosttest::RunResult aRemove = Db({"remove", "Shop", "--root", aRoot.string()});
  ASSERT_EQ(aRemove.nExit, 0) << aRemove.aErr;
  // Removing prints what remains. The bookmark's file goes with the database, as the next check
  // shows.
  EXPECT_EQ(aRemove.aOut, "removed Shop\nStore\tC:\\KNSUITE\\USER\\DATABASE\\STORE.PMB\n");
  EXPECT_FALSE(std::filesystem::exists(aBookmark));
  // A second removal finds nothing: exit code 1, with the name in the message.
  const hosttest::RunResult aAgain = Db({"remove", "Shop", "--root", aRoot.string()});
  EXPECT_EQ(aAgain.nExit, 1);
  EXPECT_NE(aAgain.aErr.find("\"Shop\""), std::string::npos) << aAgain.aErr;
}

// Covers two jobs: the parts a statement is split into, and the frameset file written for a form.
TEST_F(DbJobTest, AStatementIsAnalysedAndAFormShownAsItsFrameset) {
  ASSERT_EQ(Db({"register", aData.string(), "--name", "Shop", "--root", aRoot.string()}).nExit, 0);
  const hosttest::RunResult aStatement =
      Db({"statement", "Shop",
          "SELECT c.NAME, o.TOTAL FROM CUSTOMER c, ORDERS o WHERE c.ID = o.CUST AND o.TOTAL > 5 "
          "ORDER BY c.NAME DESC",
          "--root", aRoot.string()});
  ASSERT_EQ(aStatement.nExit, 0) << aStatement.aErr;
  // Only one record is expected, since the single order of 12.50 passes the limit of 5 and joins
  // with customer 1.
  EXPECT_EQ(aStatement.aOut,
            "tables: CUSTOMER c, ORDERS o\n"
            "columns: c.NAME, o.TOTAL\n"
            "criterion: c.ID = o.CUST (type 5)\n"
            "criterion: AND o.TOTAL > 5 (type 5)\n"
            "order: c.NAME DESC\n"
            "records: 1\n");
  const hosttest::RunResult aBad = Db({"statement", "Shop", "SELECT FROM", "--root", aRoot.string()});
  EXPECT_EQ(aBad.nExit, 1);
  EXPECT_NE(aBad.aErr.find("does not open"), std::string::npos) << aBad.aErr;

  // Any bytes do as the form's file here; the test looks only at the frameset built around it.
  Write(aFolder.path / "entry.pmw", "layout");
  const std::filesystem::path aOut = aFolder.path / "out";
  const hosttest::RunResult aForm =
      Db({"form", "Shop", "Entry", "-o", aOut.string(), "--name",
          (aFolder.path / "entry.pmw").string(), "--root", aRoot.string()});
  ASSERT_EQ(aForm.nExit, 0) << aForm.aErr;
  const std::string aFrameset = ReadText(aOut / "frameset.htm");
  // The output is the path of the written file followed by its text.
  EXPECT_EQ(aForm.aOut, (aOut / "frameset.htm").string() + "\n" + aFrameset + "\n");
  // Searching backwards from position 0 can only match at the very start, so this tests a prefix.
  // It stops within the temporary file's name and leaves the rest of that name open.
  EXPECT_EQ(aFrameset.rfind("<HTML><FRAMESET ROWS=\"50%,35\" FRAMEBORDER=YES><FRAME NAME=\"Layout\" "
                            "SRC=\"file:///C:/TEMP/ENTR",
                            0),
            0u)
      << aFrameset;
  // A form that is not there is an input error, 1; leaving out the output folder is a usage error,
  // 2.
  EXPECT_EQ(Db({"form", "Shop", "Missing", "-o", aOut.string(), "--root", aRoot.string()}).nExit, 1);
  EXPECT_EQ(Db({"form", "Shop", "Entry", "--root", aRoot.string()}).nExit, 2);
}

// The rows go to the standard output or a file, and the statement as finally run goes to the error
// output, so the CSV stays free of it.
TEST_F(DbJobTest, AQueryWritesItsRowsAsCsvAfterTheRewritesAsked) {
  ASSERT_EQ(Db({"register", aData.string(), "--name", "Shop", "--root", aRoot.string()}).nExit, 0);
  const hosttest::RunResult aSorted =
      Db({"query", "Shop", "SELECT ID, NAME FROM CUSTOMER", "--sort", "NAME,desc", "--root",
          aRoot.string()});
  ASSERT_EQ(aSorted.nExit, 0) << aSorted.aErr;
  EXPECT_EQ(aSorted.aOut, "ID,NAME\n1,Maria\n2,Jon\n");
  EXPECT_EQ(aSorted.aErr, "SELECT \"ID\", \"NAME\" FROM \"CUSTOMER\" ORDER BY \"NAME\" DESC\n");
  const std::filesystem::path aCsv = aFolder.path / "out.csv";
  const hosttest::RunResult aFiltered =
      Db({"query", "Shop", "SELECT * FROM CUSTOMER WHERE ID > 0", "--filter", "NAME=Jon", "--csv",
          aCsv.string(), "--root", aRoot.string()});
  ASSERT_EQ(aFiltered.nExit, 0) << aFiltered.aErr;
  EXPECT_EQ(ReadText(aCsv), "ID,NAME\n2,Jon\n");
  // The statement's own condition is put in brackets before the filter is joined with AND; an OR
  // inside it would otherwise bind differently.
  EXPECT_EQ(aFiltered.aErr,
            "SELECT * FROM \"CUSTOMER\" WHERE (ID > 0) AND \"NAME\" = 'Jon'\n");
  const hosttest::RunResult aNative =
      Db({"query", "Shop", "SELECT COUNT(*) AS N FROM ORDERS", "--native", "--root",
          aRoot.string()});
  ASSERT_EQ(aNative.nExit, 0) << aNative.aErr;
  EXPECT_EQ(aNative.aOut, "N\n1\n");
  // Cells are written as their column's format shows them.
  const hosttest::RunResult aTotal =
      Db({"query", "Shop", "SELECT TOTAL FROM ORDERS", "--root", aRoot.string()});
  ASSERT_EQ(aTotal.nExit, 0) << aTotal.aErr;
  EXPECT_EQ(aTotal.aOut, "TOTAL\n12.50\n");
  const hosttest::RunResult aTables = Db({"tables", "Shop", "--root", aRoot.string()});
  ASSERT_EQ(aTables.nExit, 0) << aTables.aErr;
  EXPECT_EQ(aTables.aOut, "table CUSTOMER\ntable ORDERS\n");
  // The filter "x" has no value to compare with and fails as input, 1; a query without a statement
  // fails as usage, 2.
  EXPECT_EQ(Db({"query", "Shop", "SELECT 1", "--filter", "x", "--root", aRoot.string()}).nExit, 1);
  EXPECT_EQ(Db({"query", "Shop", "--root", aRoot.string()}).nExit, 2);
}

// The rows of a table as Debian's python3-dbf reads them from the same file, as CSV lines;
// numbers with as many decimals as their field has, as a dBase reader shows them.
std::vector<std::string> PythonRows(const std::filesystem::path& rTable,
                                    const std::filesystem::path& rOut) {
  // Numbers in a field with decimals are printed with exactly that many, so 12.5 becomes "12.50"
  // as in the host's output; everything else is turned into text and stripped of its padding.
  const std::string aScript =
      "import dbf, sys\n"
      "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)\n"
      "out = open(sys.argv[2], 'w')\n"
      "def cell(n, v):\n"
      "  d = t.field_info(n)[2]\n"
      "  return '%.*f' % (d, v) if d and isinstance(v, (int, float)) else str(v).strip()\n"
      "for r in t:\n"
      "  out.write(','.join(cell(n, v) for n, v in zip(t.field_names, r)) + '\\n')\n";
  // The script is put next to the output file, so the output's folder must exist already.
  const std::filesystem::path aFile = rOut.parent_path() / "rows.py";
  Write(aFile, aScript);
  // When the reader cannot run, a single marker row comes back. It equals no row of the tables, so
  // the comparing test fails instead of passing unnoticed.
  if (std::system(("/usr/bin/python3 " + aFile.string() + " " + rTable.string() + " " +
                   rOut.string())
                      .c_str()) != 0)
    return {"<python3-dbf failed>"};
  std::vector<std::string> aRows;
  std::istringstream aIn(ReadText(rOut));
  for (std::string aLine; std::getline(aIn, aLine);) aRows.push_back(aLine);
  // Sorted here and in the test, so the comparison does not depend on the order in which either
  // side reads the records.
  std::sort(aRows.begin(), aRows.end());
  return aRows;
}

// Checks the host's reading against an independent reader on the very same files, so a mistake
// shared by the table writer and the host would still show up.
TEST_F(DbJobTest, AQueryReadsTheRowsAnOutsideDbaseReaderReads) {
  ASSERT_EQ(Db({"register", aData.string(), "--name", "Shop", "--root", aRoot.string()}).nExit, 0);
  for (const char* pTable : {"customer", "orders"}) {
    const hosttest::RunResult r =
        Db({"query", "Shop", std::string("SELECT * FROM ") + pTable, "--root", aRoot.string()});
    ASSERT_EQ(r.nExit, 0) << r.aErr;
    std::vector<std::string> aOurs;
    std::istringstream aIn(r.aOut);
    std::string aLine;
    std::getline(aIn, aLine);  // the column names
    while (std::getline(aIn, aLine)) aOurs.push_back(aLine);
    std::sort(aOurs.begin(), aOurs.end());
    EXPECT_EQ(aOurs, PythonRows(aData / (std::string(pTable) + ".dbf"),
                                aFolder.path / (std::string(pTable) + ".csv")))
        << pTable;
  }
}

// Exit code 1 stands for input that cannot be used and 2 for a wrong command line. Each case also
// needs its message to name the culprit.
TEST_F(DbJobTest, BadInputAndBadUsage) {
  Write(aFolder.path / "plain.txt", "x");
  // "customers" has nine letters, one more than a DOS file name can hold, which is why registering
  // this folder is expected to fail.
  std::filesystem::create_directories(aFolder.path / "long");
  Write(aFolder.path / "long" / "customers.dbf", "x");
  struct Case {
    std::vector<std::string> aArgs;
    int nExit;
    const char* pSays;  // in the messages
  };
  const std::string aPlain = (aFolder.path / "plain.txt").string();
  const std::string aLong = (aFolder.path / "long").string();
  // The last case has no words at all and expects the usage text.
  const Case aCases[] = {
      {{"register", aPlain, "--name", "X"}, 1, "is no folder"},
      {{"register", aData.string(), "--name", "Much too long"}, 1, "\"Much too long\""},
      {{"register", aData.string(), "--name", "a\\b"}, 1, "\"a\\b\""},
      {{"register", aLong, "--name", "Long"}, 1, "\"customers.dbf\""},
      {{"register", aData.string()}, 2, "--name"},
      {{"register", "--name", "X"}, 2, "one DIR"},
      {{"register", aData.string(), "--name"}, 2, "--name needs a value"},
      {{"list", "--frob"}, 2, "unknown option \"--frob\""},
      {{"list", "more"}, 2, "takes no words"},
      {{"remove"}, 2, "one NAME"},
      {{"remove", "Nowhere"}, 1, "\"Nowhere\""},
      {{"frob"}, 2, "unknown db job \"frob\""},
      {{}, 2, "usage: knhost db register"},
  };
  for (const Case& c : aCases) {
    const hosttest::RunResult r = Db(c.aArgs);
    // The words of the case are joined only for the failure message, as the loop would not
    // otherwise tell which case failed.
    std::string aLine;
    for (const std::string& a : c.aArgs) aLine += a + " ";
    EXPECT_EQ(r.nExit, c.nExit) << aLine << r.aErr;
    EXPECT_NE(r.aErr.find(c.pSays), std::string::npos) << aLine << r.aErr;
  }
  // Help that was asked for goes to the standard output with exit code 0, unlike the usage text of
  // a wrong call, which is looked for in the error output above.
  for (const char* pHelp : {"--help", "-h"}) {
    const hosttest::RunResult r = Db({pHelp});
    EXPECT_EQ(r.nExit, 0);
    EXPECT_NE(r.aOut.find("usage: knhost db remove NAME"), std::string::npos) << r.aOut;
  }
  EXPECT_EQ(Db({"register", "--help"}).nExit, 0);
}

}  // namespace

namespace {

// The data source dialog of a registered database and of a new one: the pages' screenshots,
// a script's steps, and the confirmed connection string.
TEST_F(DbJobTest, TheDataSourceDialogShowsItsPagesAndGivesTheConnectionString) {
  // The dialog is opened on a registered database, so its pages have something to show.
  ASSERT_EQ(Db({"register", aData.string(), "--name", "Shop", "--root", aRoot.string()}).nExit, 0);
  const std::filesystem::path aShots = aFolder.path / "shots";
  const hosttest::RunResult aPages =
      Db({"source", "Shop", "-o", aShots.string(), "--root", aRoot.string()});
  ASSERT_EQ(aPages.nExit, 0) << aPages.aErr;
  // Without a script one picture is taken of each page, and without --ok the dialog ends as
  // cancelled.
  EXPECT_EQ(aPages.aOut, "3 screenshots in " + aShots.string() + "\ncancelled\n");
  for (const char* p : {"001.png", "002.png", "003.png"}) {
    const hosttest::Picture aPicture = hosttest::ReadPng(aShots / p);
    EXPECT_GT(aPicture.nWidth, 0u) << p;
  }
  // The general and the type page differ.
  EXPECT_NE(ReadText(aShots / "001.png"), ReadText(aShots / "002.png"));

  // A script: the name typed over ("'" never reaches it), a screenshot, confirmed.
  const std::filesystem::path aScript = aFolder.path / "name.txt";
  // Ctrl+A selects the old name, so the typed text replaces it instead of being added to it.
  Write(aScript, "key ctrl+a\ntype \"My 'Shop\"\nscreenshot\n");
  const hosttest::RunResult aNamed = Db({"source", "Shop", "--script", aScript.string(), "--ok",
                                         "-o", aShots.string(), "--root", aRoot.string()});
  ASSERT_EQ(aNamed.nExit, 0) << aNamed.aErr;
  // The apostrophe is missing from the name. The connection string now carries dbase4 and deleted,
  // which the registered one did not have.
  EXPECT_EQ(aNamed.aOut, "1 screenshot in " + aShots.string() +
                             "\nname: My Shop\nconnection: typ=DBF;dsn=C:\\DATA\\SHOP;"
                             "isdir;dbase4=false;deleted;\n");

  // A script that cannot be read is an input error; the call after it, without an output folder,
  // is a usage error.
  const hosttest::RunResult aBad = Db({"source", "-o", aShots.string(), "--script",
                                       (aFolder.path / "none.txt").string()});
  EXPECT_EQ(aBad.nExit, 1);
  EXPECT_EQ(Db({"source", "Shop"}).nExit, 2);
}

// The statement is chosen so that each part of a design is met: a join, a hidden sort column, two
// alternatives for one column, and something the design cannot hold.
TEST_F(DbJobTest, AStatementIsReadIntoAQueryDesignAndWrittenBack) {
  ASSERT_EQ(Db({"register", aData.string(), "--name", "Shop", "--root", aRoot.string()}).nExit, 0);
  const hosttest::RunResult aDesign =
      Db({"design", "Shop",
          "SELECT DISTINCT c.NAME FROM CUSTOMER c, ORDERS o WHERE c.ID = o.CUST AND "
          "(o.TOTAL > 5 OR o.TOTAL < 1) ORDER BY o.TOTAL DESC",
          "--root", aRoot.string()});
  ASSERT_EQ(aDesign.nExit, 0) << aDesign.aErr;
  // Each field count is one above the table's own columns, 2 and 3. The two sides of the OR become
  // rows 1 and 2 of the column o.TOTAL, which is not marked visible as it is not selected.
  // DISTINCT is the part left out: it is missing from the statement written back.
  EXPECT_EQ(aDesign.aOut,
            "table c = CUSTOMER (3 fields)\n"
            "table o = ORDERS (4 fields)\n"
            "join c.ID = o.CUST\n"
            "column 1: c.NAME visible\n"
            "column 2: o.TOTAL sort desc row 1: > 5 row 2: < 1\n"
            "message 15605: A part of the statement cannot be shown in the design and is left "
            "out.\n"
            "sql: SELECT \"c\".\"NAME\" FROM \"CUSTOMER\" \"c\",\"ORDERS\" \"o\" WHERE (\"c\".\"ID\" "
            "= \"o\".\"CUST\") AND ((\"o\".\"TOTAL\"> 5) OR (\"o\".\"TOTAL\"< 1)) ORDER BY "
            "\"o\".\"TOTAL\" DESC\n");
  const hosttest::RunResult aBad = Db({"design", "Shop", "SELECT FROM", "--root", aRoot.string()});
  EXPECT_EQ(aBad.nExit, 1);
  EXPECT_NE(aBad.aErr.find("does not parse"), std::string::npos) << aBad.aErr;
  EXPECT_EQ(Db({"design", "Shop", "--root", aRoot.string()}).nExit, 2);
  // An unknown database fails as input even though the statement itself is fine.
  EXPECT_EQ(Db({"design", "Nope", "SELECT * FROM CUSTOMER", "--root", aRoot.string()}).nExit, 1);
}

}  // namespace

namespace {

// The black dots of the picture's column of x from 2 to 30 below the title row.
size_t HandleInk(const hosttest::Picture& rPicture) {
  // Both loops also stop at the picture's edge, so a small picture gives a lower count and no
  // reading outside it.
  size_t n = 0;
  for (uint32_t y = 40; y < rPicture.nHeight && y < 460; ++y)
    for (uint32_t x = 2; x <= 30 && x < rPicture.nWidth; ++x)
      if (rPicture.At(x, y) == 0) ++n;
  return n;
}

// Makes the sample tables and compares pictures of one of them in both modes. The browse job is
// given the folder itself here, so nothing is registered first.
TEST_F(DbJobTest, TheSampleTablesShowInTheGridInBrowseAndEditMode) {
  const std::filesystem::path aSample = aFolder.path / "sample";
  const hosttest::RunResult aMade = Db({"sample", aSample.string()});
  ASSERT_EQ(aMade.nExit, 0) << aMade.aErr;
  EXPECT_TRUE(std::filesystem::exists(aSample / "CUSTOMER.DBF"));
  EXPECT_TRUE(std::filesystem::exists(aSample / "ORDERS.DBF"));
  const hosttest::RunResult aBrowse =
      Db({"browse", aSample.string(), "CUSTOMER", "-o", (aFolder.path / "browse.png").string()});
  ASSERT_EQ(aBrowse.nExit, 0) << aBrowse.aErr;
  const hosttest::RunResult aEdit = Db({"browse", aSample.string(), "CUSTOMER", "--edit", "-o",
                                        (aFolder.path / "edit.png").string()});
  ASSERT_EQ(aEdit.nExit, 0) << aEdit.aErr;
  const hosttest::Picture aBrowsed = hosttest::ReadPng(aFolder.path / "browse.png");
  const hosttest::Picture aEdited = hosttest::ReadPng(aFolder.path / "edit.png");
  ASSERT_GT(aBrowsed.nWidth, 0u);
  // Equal widths show that the two pictures have the same layout, so that counting ink in the same
  // strip compares like with like.
  ASSERT_EQ(aEdited.nWidth, aBrowsed.nWidth);
  // Edit mode adds the append row, whose handle shows its mark.
  EXPECT_GT(HandleInk(aEdited), HandleInk(aBrowsed));
  // A table that does not exist is an input error, 1, while leaving the table's name out is a
  // usage error, 2.
  EXPECT_EQ(Db({"browse", aSample.string(), "MISSING", "-o", "x.png"}).nExit, 1);
  EXPECT_EQ(Db({"browse", aSample.string()}).nExit, 2);
}

}  // namespace
