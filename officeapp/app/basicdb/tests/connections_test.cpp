// Connections of the macro database context: keys matched without regard to case, the two
// families apart, the default key from the configuration and the database document, opening
// a key once, record selections and their first run, copies of a connection, and a cursor
// whose status is an error.
#include <memory>
#include <string>
#include <vector>

#include "app/basicdb/basicdatacontext.h"
#include "app/basicdb/connectionkey.h"
#include "app/basicdb/dataconnection.h"
#include "fakeengine.h"
#include "jostorage.h"
#include "kotlib/configgroup.h"
#include "kutils/filesystem.h"
#include "officefixture.h"
#include "tavfrm/configstore.h"
#include "win16.h"

namespace {

String Key(const char* pSource, const char* pObject) {
  return connectionkey::Make(String(pSource), String(pObject));
}

std::string Shown(const String& rKey) {
  std::string a = Str(rKey);
  for (char& c : a)
    if (c == CONNECTION_KEY_SEPARATOR) c = '|';
  return a;
}

class ConnectionTest : public OfficeTest {
 protected:
  // Runs the body with a context over the fake engine.
  void Run(const std::function<void(BasicDataContext&)>& rBody) {
    RunMain([&](TestOfficeApplication& rApp) {
      BasicDataContext aContext(rApp, std::make_unique<FakeEngine>(aLog));
      rBody(aContext);
    });
  }
  FakeLog aLog;
};

TEST_F(ConnectionTest, KeysMatchWithoutCaseAndTheFamiliesKeepConnectionsApart) {
  Run([&](BasicDataContext& c) {
    DataConnection& rFirst = c.GetConnection(FAMILY_MACRO, Key("Fake", "People"));
    EXPECT_EQ(&c.GetConnection(FAMILY_MACRO, Key("FAKE", "people")), &rFirst);
    // The statement after ";" is no part of the match.
    EXPECT_EQ(&c.GetConnection(FAMILY_MACRO, Key("fake", "PEOPLE") + ";SELECT 1"), &rFirst);
    DataConnection& rUser = c.GetConnection(FAMILY_USER, Key("Fake", "People"));
    EXPECT_NE(&rUser, &rFirst);
    EXPECT_EQ(c.GetConnectionCount(), 2);
    EXPECT_EQ(rFirst.nStatementMode, 0);  // a table without a statement
    EXPECT_EQ(&c.GetConnection(FAMILY_MACRO), &rFirst);  // the family's current key
    // A key with a statement selects through it.
    DataConnection& rStatement = c.GetConnection(FAMILY_MACRO, Key("Fake", "") + ";SELECT 2");
    EXPECT_EQ(Str(rStatement.aStatement), "SELECT 2");
    EXPECT_EQ(rStatement.nStatementMode, 1);
  });
  EXPECT_TRUE(aLog.aCalls.empty());
}

TEST_F(ConnectionTest, OpeningTheOpenKeyAgainDoesNotReopenTheDatabase) {
  Run([&](BasicDataContext& c) {
    EXPECT_TRUE(c.OpenSource(FAMILY_MACRO, Key("Fake", "T"), false));
    EXPECT_TRUE(c.OpenSource(FAMILY_MACRO, Key("FAKE", "t"), false));
    EXPECT_FALSE(c.OpenSource(FAMILY_MACRO, Key("Nowhere", "T"), false));
    EXPECT_FALSE(c.OpenSource(FAMILY_MACRO, String(), false));
  });
  EXPECT_EQ(aLog.aCalls, (std::vector<std::string>{"open Fake", "absolute?", "open Nowhere"}));
}

TEST_F(ConnectionTest, TheDefaultKeyNamesTheConfiguredTableAndTheDocumentsDataSource) {
  struct Case {
    const char* pValue;     // "Addressbook" of the group "Database"; null: none
    const char* pDocument;  // the text of the document's stream; null: no document
    const char* pKey;
  };
  const Case aCases[] = {
      {nullptr, nullptr, "Address|ADRESSEN"},
      {"C:\\DATA\\NONE.PMB;people", nullptr, "Address|PEOPLE"},
      {"C:\\DATA\\BOOK.PMB;people", "DBF", "Address|PEOPLE"},
      {"C:\\DATA\\BOOK.PMB;people", "DBF;Book;more", "Address|PEOPLE"},
      {"C:\\DATA\\BOOK.PMB;people", "DBF;Book", "Book|PEOPLE"},
      {"C:\\DATA\\BOOK.PMB", "DBF;Book", "Address|ADRESSEN"},
      {";people", nullptr, "Address|PEOPLE"},
  };
  std::vector<std::string> aKeys;
  RunMain([&](TestOfficeApplication& rApp) {
    ASSERT_TRUE(MakeDirectories(String("C:\\DATA")));
    for (const Case& r : aCases) {
      ConfigGroup aGroup(*rApp.GetConfigManager(), String("Database"), true, false);
      if (r.pValue)
        EXPECT_TRUE(aGroup.WriteKey(String("Addressbook"), String(r.pValue)));
      else
        (void)aGroup.DeleteKey(String("Addressbook"));
      if (r.pDocument) {
        JoStorage aStorage(String("C:\\DATA\\BOOK.PMB"), 0x0803);
        CountedRef<JoStream> pStream = aStorage.OpenStream(String("TabrixDocument"), 0x0803);
        pStream->WriteByteString(String(r.pDocument));
        EXPECT_TRUE(pStream->Commit());
        EXPECT_TRUE(aStorage.Commit());
      }
      BasicDataContext aContext(rApp, std::make_unique<FakeEngine>(aLog));
      aKeys.push_back(Shown(aContext.DefaultSourceKey()));
      // Without a key of its own a family works on the default key.
      EXPECT_EQ(Shown(aContext.GetConnection(FAMILY_USER).aSourceKey), aKeys.back());
    }
  });
  for (size_t n = 0; n < std::size(aCases); ++n) EXPECT_EQ(aKeys[n], aCases[n].pKey) << n;
}

TEST_F(ConnectionTest, SelectionsHoldTheSpanAndTheRangeIsItsFirstRun) {
  Run([&](BasicDataContext& c) {
    const String aKey = Key("Fake", "T");
    c.SetRecordSelection(aKey, 7, 3);
    // Looked at without a use, which would reopen it.
    DataConnection& r = *c.FirstConnection(FAMILY_USER);
    const auto Records = [&] { return r.pSelection->aRecords; };
    EXPECT_EQ(Records(), (std::vector<uint32_t>{3, 4, 5, 6, 7}));
    EXPECT_TRUE(r.nConnFlags & CONNECTION_REOPEN);
    c.SetRecordSelection(aKey, 0, 5);
    EXPECT_TRUE(Records().empty());
    // A span up to the largest record number would ask for gigabytes: it selects all.
    c.SetRecordSelection(aKey, 1, 0x7FFFFFFF);
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(r.nConnFlags & CONNECTION_REOPEN);
    int32_t nFirst = 0;
    int32_t nLast = 77;
    c.GetSelectionRange(aKey, nFirst, nLast);
    EXPECT_EQ(nFirst, -1);
    EXPECT_EQ(nLast, 77);
    r.pSelection->aRecords = {2, 3, 4, 9};
    c.GetSelectionRange(aKey, nFirst, nLast);
    EXPECT_EQ(nFirst, 2);
    EXPECT_EQ(nLast, 4);
    r.pSelection->aRecords = {5, 6};
    c.GetSelectionRange(aKey, nFirst, nLast);
    EXPECT_EQ(nLast, 6);
  });
}

TEST_F(ConnectionTest, AnErrorStatusShowsOneBoxAndLeavesNoCursor) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(c.OpenSource(FAMILY_MACRO, Key("Fake", "T"), false));
    auto& rSource = static_cast<FakeSource&>(*c.GetConnection(FAMILY_MACRO).pSource);
    rSource.nCursorStatus = TBE_STATUS_ERROR;
    win16::modal::Reply(1);
    EXPECT_FALSE(c.OpenCursor(FAMILY_MACRO, String()));
    EXPECT_EQ(win16::modal::Asked().size(), 1u);
    EXPECT_EQ(c.GetConnection(FAMILY_MACRO).pCursor, nullptr);
    rSource.nCursorStatus = TBE_STATUS_SUCCESS_INFO;
    EXPECT_TRUE(c.OpenCursor(FAMILY_MACRO, String()));
    EXPECT_NE(c.GetConnection(FAMILY_MACRO).pCursor, nullptr);
    EXPECT_EQ(win16::modal::Asked().size(), 1u);
  });
  // The last cursor closes with the context.
  EXPECT_EQ(aLog.aCalls, (std::vector<std::string>{"open Fake", "absolute?", "table T", "close",
                                                   "table T", "close"}));
}

TEST_F(ConnectionTest, ACopySharesTheSourceButOpensACursorOfItsOwn) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(c.OpenSource(FAMILY_MACRO, Key("Fake", "T"), false));
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    ASSERT_TRUE(c.NextRecord(FAMILY_MACRO));
    DataConnection& r = c.GetConnection(FAMILY_MACRO);
    DataConnection aCopy;
    aCopy.Assign(r);
    EXPECT_EQ(aCopy.pSource, r.pSource);
    EXPECT_EQ(aCopy.pSelection, r.pSelection);
    EXPECT_EQ(aCopy.pCursor, nullptr);
    EXPECT_EQ(aCopy.nPosition, 0u);
    EXPECT_EQ(Str(aCopy.aSourceKey), Str(r.aSourceKey));
    // Closing the original's source leaves the copy whole.
    c.CloseSource(FAMILY_MACRO);
    EXPECT_NE(aCopy.pSource, nullptr);
  });
}

TEST_F(ConnectionTest, ClosingTheFamilysCursorsKeepsKeysAndTheOtherFamily) {
  Run([&](BasicDataContext& c) {
    ASSERT_TRUE(c.OpenSource(FAMILY_MACRO, Key("Fake", "T"), false));
    ASSERT_TRUE(c.OpenSource(FAMILY_USER, Key("Fake", "T"), false));
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    ASSERT_TRUE(c.FirstRecord(FAMILY_USER));
    c.CloseFamilyCursors(FAMILY_USER);
    EXPECT_EQ(c.GetConnection(FAMILY_USER).pCursor, nullptr);
    EXPECT_FALSE(c.GetConnection(FAMILY_USER).IsSourceOpen());
    EXPECT_NE(c.GetConnection(FAMILY_MACRO).pCursor, nullptr);
    EXPECT_EQ(Shown(c.GetUserKey()), "Fake|T");
    // The iteration yields the family's connections only.
    EXPECT_EQ(c.FirstConnection(FAMILY_USER), &c.GetConnection(FAMILY_USER));
    EXPECT_EQ(c.NextConnection(), nullptr);
    // A reopen mark opens the source again on the next use, on the first record.
    c.MarkForReopen(FAMILY_USER, true);
    DataConnection& r = c.GetConnection(FAMILY_USER);
    EXPECT_TRUE(r.IsSourceOpen());
    EXPECT_EQ(r.nPosition, 1u);
  });
}

}  // namespace
