// The registry of databases as bookmark files: adding, listing, finding and removing them, the
// names the files get, and the files as an outside INI reader (Python's configparser) reads them.
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tbxbookmarks.h"
#include "kutils/filesystem.h"
#include "tbxfixture.h"
#include "win16.h"

namespace {

constexpr const char* kFolder = "C:\\BOOKMARK";

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

class BookmarkTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    ASSERT_TRUE(MakeFolders(kFolder));
    ASSERT_TRUE(MakeFolders("C:\\DATA"));
  }
  // The bookmark files, by name.
  static std::vector<std::string> Files() {
    std::vector<DirEntry> aEntries;
    std::vector<std::string> aNames;
    if (ListDirectory(kFolder, "*.*", aEntries))
      for (const DirEntry& r : aEntries) aNames.push_back(Str(r.aName));
    return aNames;
  }
  // A database file that exists.
  static void Touch(const char* pFile) { ASSERT_TRUE(WriteFile(pFile, "db")); }
  // The host's path of a file of the bookmark folder.
  std::filesystem::path HostFile(const std::string& rName) {
    const auto Find = [](const std::filesystem::path& rDir, const std::string& rEntry) {
      for (const auto& r : std::filesystem::directory_iterator(rDir))
        if (strcasecmp(r.path().filename().c_str(), rEntry.c_str()) == 0) return r.path();
      return std::filesystem::path();
    };
    const std::filesystem::path aDir = Find(Machine().Root() / "c", "BOOKMARK");
    return aDir.empty() ? aDir : Find(aDir, rName);
  }
  // What Python's configparser reads from a bookmark file: "URL|Title", or its error.
  std::string ReadWithPython(const std::string& rName) {
    const std::filesystem::path aFile = HostFile(rName);
    if (aFile.empty()) return "<no file>";
    const std::string aCommand =
        "python3 -c \"import configparser,sys\n"
        "c = configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform = str\n"
        "c.read(sys.argv[1], encoding='cp1252')\n"
        "s = c['InternetShortcut']\n"
        "sys.stdout.buffer.write((s['URL'] + '|' + s['Title'] + '|' + ','.join(s.keys()))"
        ".encode('cp1252'))\" '" +
        aFile.string() + "' 2>&1";
    std::string aOut;
    if (FILE* p = popen(aCommand.c_str(), "r")) {
      char aBuffer[512];
      size_t n;
      while ((n = fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aOut.append(aBuffer, n);
      pclose(p);
    }
    return aOut;
  }
  TbxBookmarks aMarks{kFolder};
};

TEST_F(BookmarkTest, OneDatabaseTwiceUnderOneNameIsOneBookmarkUnderTwoNamesTwo) {
  Touch("C:\\DATA\\SHOP.PMB");
  EXPECT_TRUE(aMarks.GetDatabaseNames().IsEmpty());
  aMarks.Add("C:\\DATA\\SHOP.PMB", "Shop");
  EXPECT_EQ(Str(aMarks.GetDatabaseNames()), "Shop");  // one title, no ";"
  aMarks.Add("C:\\DATA\\SHOP.PMB", "Shop");
  aMarks.Add("c:\\data\\shop.pmb", "Shop");  // the same file, written otherwise
  EXPECT_EQ(Files(), (std::vector<std::string>{"SHOP.URL"}));
  aMarks.Add("C:\\DATA\\SHOP.PMB", "Store");
  EXPECT_EQ(Files(), (std::vector<std::string>{"SHOP.URL", "STORE.URL"}));
  EXPECT_EQ(Str(aMarks.GetDatabaseNames()), "Shop;Store");
  EXPECT_EQ(Str(aMarks.GetDatabaseFile("Store")), "C:\\DATA\\SHOP.PMB");
  EXPECT_TRUE(aMarks.GetDatabaseFile("store").IsEmpty());  // titles count letter case
  // Removal takes every bookmark of the database, whatever its title.
  aMarks.Remove("C:\\DATA\\SHOP.PMB");
  EXPECT_TRUE(Files().empty());
}

TEST_F(BookmarkTest, BookmarksOfOtherThingsAreListedByNoneButRemovedWithTheirDatabase) {
  Touch("C:\\DATA\\SHOP.PMB");
  Touch("C:\\DATA\\SHOP.DB");
  aMarks.Add("C:\\DATA\\SHOP.PMB", "Shop");
  aMarks.Add("C:\\DATA\\SHOP.DB", "Other");  // another extension
  ASSERT_TRUE(WriteFile("C:\\BOOKMARK\\FILE.URL",
                        "[InternetShortcut]\r\nURL=file:///C:/DATA/SHOP.PMB\r\nTitle=File\r\n"));
  ASSERT_TRUE(WriteFile("C:\\BOOKMARK\\EMPTY.URL", "[InternetShortcut]\r\nTitle=Empty\r\n"));
  ASSERT_TRUE(WriteFile("C:\\BOOKMARK\\JUNK.URL", "\x01\x02 not an ini file at all"));
  EXPECT_EQ(Str(aMarks.GetDatabaseNames()), "Shop");
  EXPECT_TRUE(aMarks.GetDatabaseFile("Other").IsEmpty());
  EXPECT_TRUE(aMarks.GetDatabaseFile("File").IsEmpty());
  EXPECT_TRUE(aMarks.GetDatabaseFile("Empty").IsEmpty());
  aMarks.Remove("C:\\DATA\\SHOP.DB");
  EXPECT_EQ(Files(), (std::vector<std::string>{"EMPTY.URL", "FILE.URL", "JUNK.URL", "SHOP.URL"}));
}

TEST_F(BookmarkTest, AGoneDatabaseIsNotListedButItsFileIsStillFound) {
  Touch("C:\\DATA\\SHOP.PMB");
  aMarks.Add("C:\\DATA\\SHOP.PMB", "Shop");
  aMarks.Add("C:\\DATA\\GONE.PMB", "Gone");
  EXPECT_EQ(Str(aMarks.GetDatabaseNames()), "Shop");
  EXPECT_EQ(Str(aMarks.GetDatabaseFile("Gone")), "C:\\DATA\\GONE.PMB");
  // Without the folder nothing is written and nothing found.
  TbxBookmarks aNowhere("C:\\NOWHERE");
  aNowhere.Add("C:\\DATA\\SHOP.PMB", "Shop");
  EXPECT_TRUE(aNowhere.GetDatabaseNames().IsEmpty());
  EXPECT_TRUE(aNowhere.GetDatabaseFile("Shop").IsEmpty());
  EXPECT_FALSE(FileExists("C:\\NOWHERE"));
}

TEST_F(BookmarkTest, TitlesSharingTheirFirstLettersKeepEveryBookmark) {
  Touch("C:\\DATA\\ORD98.PMB");
  Touch("C:\\DATA\\ORD99.PMB");
  Touch("C:\\DATA\\OTHER.PMB");
  // A bookmark of another database has the name first: it is never written over.
  aMarks.Add("C:\\DATA\\OTHER.PMB", "Customer");
  aMarks.Add("C:\\DATA\\ORD98.PMB", "Customer orders 1998");
  aMarks.Add("C:\\DATA\\ORD99.PMB", "Customer orders 1999");
  EXPECT_EQ(Files(), (std::vector<std::string>{"CUSTOMER.URL", "CUSTOM~1.URL", "CUSTOM~2.URL"}));
  EXPECT_EQ(Str(aMarks.GetDatabaseFile("Customer")), "C:\\DATA\\OTHER.PMB");
  EXPECT_EQ(Str(aMarks.GetDatabaseFile("Customer orders 1998")), "C:\\DATA\\ORD98.PMB");
  EXPECT_EQ(Str(aMarks.GetDatabaseFile("Customer orders 1999")), "C:\\DATA\\ORD99.PMB");
  // Listed in the order of the file names.
  EXPECT_EQ(Str(aMarks.GetDatabaseNames()), "Customer;Customer orders 1998;Customer orders 1999");
}

TEST_F(BookmarkTest, TheFilesReadBackWithAnOutsideReader) {
  Touch("C:\\DATA\\SHOP.PMB");
  aMarks.Add("C:\\DATA\\SHOP.PMB", "Shop");
  EXPECT_EQ(ReadWithPython("SHOP.URL"),
            "private:explorer/database/C:\\DATA\\SHOP.PMB|Shop|URL,Title");
  // A title of characters above 127, one that names folders and one with a line break (which
  // must not start a key of its own).
  aMarks.Add("C:\\DATA\\SHOP.PMB", "M\xFCller & S\xF6hne 100%");
  EXPECT_EQ(ReadWithPython("MLLERSHN.URL"),
            "private:explorer/database/C:\\DATA\\SHOP.PMB|M\xFCller & S\xF6hne 100%|URL,Title");
  aMarks.Add("C:\\DATA\\SHOP.PMB", "..\\..\\WINDOWS\\WIN");
  EXPECT_EQ(ReadWithPython("WINDOWSW.URL"),
            "private:explorer/database/C:\\DATA\\SHOP.PMB|..\\..\\WINDOWS\\WIN|URL,Title");
  aMarks.Add("C:\\DATA\\SHOP.PMB", "Two\r\nURL=file:///C:/EVIL.PMB");
  EXPECT_EQ(ReadWithPython("TWOURLFI.URL"),
            "private:explorer/database/C:\\DATA\\SHOP.PMB|Two  URL=file:///C:/EVIL.PMB|URL,Title");
  EXPECT_EQ(Str(aMarks.GetDatabaseNames()),
            "M\xFCller & S\xF6hne 100%;Shop;Two  URL=file:///C:/EVIL.PMB;..\\..\\WINDOWS\\WIN");
  // A database file whose name the URL must write as "%" and two digits reads back as well.
  Touch("C:\\DATA\\100%.PMB");
  aMarks.Add("C:\\DATA\\100%.PMB", "Percent");
  EXPECT_EQ(ReadWithPython("PERCENT.URL"),
            "private:explorer/database/C:\\DATA\\100%25.PMB|Percent|URL,Title");
  EXPECT_EQ(Str(aMarks.GetDatabaseFile("Percent")), "C:\\DATA\\100%.PMB");
}

TEST_F(BookmarkTest, DatabaseUrlsAreTheSameForEveryWritingOfTheirFile) {
  const Url aShop = TbxBookmarks::GetDatabaseUrl("C:\\DATA\\SHOP.PMB");
  EXPECT_EQ(Str(aShop.GetText()), "private:explorer/database/C:\\DATA\\SHOP.PMB");
  EXPECT_TRUE(TbxBookmarks::IsSameUrl(aShop, TbxBookmarks::GetDatabaseUrl("c:\\data\\shop.pmb")));
  EXPECT_TRUE(
      TbxBookmarks::IsSameUrl(aShop, TbxBookmarks::GetDatabaseUrl("C:\\DATA\\..\\DATA\\SHOP.PMB")));
  EXPECT_FALSE(TbxBookmarks::IsSameUrl(aShop, TbxBookmarks::GetDatabaseUrl("C:\\DATA\\SHOP2.PMB")));
  EXPECT_FALSE(TbxBookmarks::IsSameUrl(aShop, Url(URL_PROTOCOL_FILE, "C:\\DATA\\SHOP.PMB")));
  Url aMarked = aShop;
  aMarked.SetMark("Query:q");
  EXPECT_FALSE(TbxBookmarks::IsSameUrl(aShop, aMarked));
}

}  // namespace
