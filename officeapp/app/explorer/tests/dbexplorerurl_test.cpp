// The URLs of the database explorer's entries: each mark gives its kind, a database URL has
// none, texts from outside that the framework's patterns would not have matched are refused,
// a statement's text survives the round trip, and two URLs of one database match without
// regard to the letter case of its path.
#include <gtest/gtest.h>

#include <string>

#include "app/explorer/dbexplorerurl.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

TEST(DbExplorerUrlTest, EachMarkGivesItsKindAndNameAndTheTextComesBack) {
  struct Case {
    const char* pText;
    DbEntryKind eKind;
    const char* pName;
  };
  const Case aCases[] = {
      {"private:explorer/database/C:\\DATA\\SHOP.PMB", DbEntryKind::Database, ""},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Tables", DbEntryKind::Tables, ""},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Table:PEOPLE", DbEntryKind::Table, "PEOPLE"},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Queries", DbEntryKind::Queries, ""},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Query:Old ones", DbEntryKind::Query, "Old ones"},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Forms", DbEntryKind::Forms, ""},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Form:Order", DbEntryKind::Form, "Order"},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Reports", DbEntryKind::Reports, ""},
      {"private:explorer/database/C:\\DATA\\SHOP.PMB#Report:Sales", DbEntryKind::Report, "Sales"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pText);
    DbExplorerUrl aUrl;
    ASSERT_TRUE(DbExplorerUrl::Read(String(c.pText), aUrl));
    EXPECT_EQ(aUrl.eKind, c.eKind);
    EXPECT_EQ(Str(aUrl.aName), c.pName);
    EXPECT_EQ(Str(aUrl.aDatabase), "C:\\DATA\\SHOP.PMB");
    DbExplorerUrl aBack;
    ASSERT_TRUE(DbExplorerUrl::Read(aUrl.GetText(), aBack));
    EXPECT_EQ(aBack.eKind, c.eKind);
    EXPECT_EQ(Str(aBack.aName), c.pName);
  }
}

TEST(DbExplorerUrlTest, AStatementKeepsItsWholeTextAndItsNativeMark) {
  DbExplorerUrl aUrl;
  aUrl.eKind = DbEntryKind::Statement;
  aUrl.aDatabase = "C:\\DATA\\SHOP.PMB";
  aUrl.aName = "Adults";
  aUrl.aSql = "SELECT * FROM PEOPLE WHERE AGE >= 18 AND NAME LIKE 'A%#' ORDER BY NAME";
  aUrl.bNative = true;
  DbExplorerUrl aBack;
  ASSERT_TRUE(DbExplorerUrl::Read(aUrl.GetText(), aBack));
  EXPECT_EQ(aBack.eKind, DbEntryKind::Statement);
  EXPECT_EQ(Str(aBack.aName), "Adults");
  EXPECT_EQ(Str(aBack.aSql), Str(aUrl.aSql));
  EXPECT_TRUE(aBack.bNative);
}

TEST(DbExplorerUrlTest, TextsThatNoPatternWouldMatchAreRefused) {
  for (const char* p : {
           "private:explorer/data/C:\\DATA\\SHOP.PMB",           // another path
           "file:///C:\\DATA\\SHOP.PMB",                         // another scheme
           "private:explorer/database/SHOP.PMB",               // not absolute
           "private:explorer/database/C:\\DATA\\SHOP.DBF",       // no database document
           "private:explorer/database/C:\\DATA\\..\\SHOP.PMB",    // climbs out
           "private:explorer/database/C:\\DATA\\SHOP.PMB#PEOPLE",        // no mark's prefix
           "private:explorer/database/C:\\DATA\\SHOP.PMB#Tables:PEOPLE",  // a folder with a name
           "private:explorer/database/C:\\DATA\\SHOP.PMB#Statement:X",    // no native mark
           "private:explorer/database/C:\\DATA\\SHOP.PMB#Statement:X%092%09SELECT 1",
       }) {
    SCOPED_TRACE(p);
    DbExplorerUrl aUrl;
    aUrl.aName = "kept";
    EXPECT_FALSE(DbExplorerUrl::Read(String(p), aUrl));
    EXPECT_EQ(Str(aUrl.aName), "kept");
  }
}

TEST(DbExplorerUrlTest, TheDatabasePathMatchesWithoutRegardToCase) {
  EXPECT_TRUE(DbExplorerUrl::IsSameEntry(String("private:explorer/database/C:\\DATA\\SHOP.PMB#Tables"),
                                         String("private:explorer/database/c:\\data\\Shop.pmb#Tables")));
  EXPECT_FALSE(DbExplorerUrl::IsSameEntry(String("private:explorer/database/C:\\DATA\\SHOP.PMB#Tables"),
                                          String("private:explorer/database/C:\\DATA\\SHOP.PMB#Queries")));
  EXPECT_FALSE(DbExplorerUrl::IsSameEntry(String("private:explorer/database/C:\\DATA\\SHOP.PMB"),
                                          String("private:explorer/database/C:\\DATA\\OTHER.PMB")));
}

}  // namespace
