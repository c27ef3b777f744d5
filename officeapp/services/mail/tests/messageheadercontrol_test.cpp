// The message header control: its lines and links, the pieces of a painted header, the names
// its context menu takes from an address, and adding them to the address book.
#include "services/mail/messageheadercontrol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addressbookfixture.h"
#include "app/mouseevent.h"
#include "app/pointer.h"
#include "foundation/resourcemanager.h"
#include "frameworkfixture.h"
#include "tavfrm/configstore.h"
#include "tavfrm/databasemanager.h"
#include "win16.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), Size(600, 300));
    Show();
  }
};

class HeaderControlTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    pOldResources = ResourceManager::GetResourceManager();
    pResources.reset(FrameworkApplication::CreateResourceManager("tlv"));
    ASSERT_NE(pResources, nullptr);
    ResourceManager::SetResourceManager(pResources.get());
    pRoot = std::make_unique<Root>();
    pHeader = std::make_unique<MessageHeaderControl>(pRoot.get(), 0, 1);
    pHeader->SetPositionAndSize(Point(0, 0), Size(600, 300));
    pHeader->Show();
  }
  void TearDown() override {
    pHeader.reset();
    pRoot.reset();
    ResourceManager::SetResourceManager(pOldResources);
    pResources.reset();
    FrameworkTest::TearDown();
  }
  // The URLs of the areas the last paint drew as links.
  std::vector<std::string> Links() {
    pHeader->Invalidate();
    Pump();
    std::vector<std::string> a;
    for (const HeaderLinkArea& r : pHeader->GetLinkAreas()) a.push_back(Str(r.aUrl));
    return a;
  }

  ResourceManager* pOldResources = nullptr;
  std::unique_ptr<ResourceManager> pResources;
  std::unique_ptr<Root> pRoot;
  std::unique_ptr<MessageHeaderControl> pHeader;
};

using Strings = std::vector<std::string>;

TEST(HeaderLinks, AddressPiecesGiveMailtoLinksEncoded) {
  struct Case {
    const char* pValue;
    const char* pLinks;
  };
  const Case aCases[] = {
      {"Ann Lee <ann@example.invalid>, bo@example.invalid, nobody",
       "mailto:ann@example.invalid,mailto:bo@example.invalid,,"},
      {"x@example.invalid (X)", "mailto:x@example.invalid,"},
      {"<a b?c#d/e%@example.invalid>", "mailto:a%20b%3Fc%23d%2Fe%25@example.invalid,"},
      {",", ",,"},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(Str(MessageHeaderControl::BuildAddressLinks(String(c.pValue))), c.pLinks) << c.pValue;
  EXPECT_EQ(Str(MessageHeaderControl::DisplayText("a\r\nb\x01")), "a??b?");
}

TEST(HeaderLinks, DisplayNamesSplitIntoFirstAndLastName) {
  struct Case {
    const char* pName;
    const char* pFirst;
    const char* pLast;
  };
  const Case aCases[] = {
      {"Doe, John", " John", "Doe"}, {"Mary Ann Lee", "Mary Ann", "Lee"},
      {"Plato", "", "Plato"},        {"", "", ""},
      {"a, b, c", "a, b,", "c"},
  };
  for (const Case& c : aCases) {
    String aFirst;
    String aLast;
    MessageHeaderControl::SplitName(String(c.pName), aFirst, aLast);
    EXPECT_EQ(Str(aFirst), c.pFirst) << c.pName;
    EXPECT_EQ(Str(aLast), c.pLast) << c.pName;
  }
}

TEST_F(HeaderControlTest, LinesTakeTheirLabelsAndPaintTheirLinks) {
  pHeader->SetLine(HEADER_LINE_SUBJECT, "Hello", false);
  pHeader->SetLine(HEADER_LINE_TO, "Ann <ann@example.invalid>, bo@example.invalid, nobody", true);
  ASSERT_EQ(pHeader->GetLines().size(), 2u);
  EXPECT_EQ(Str(pHeader->GetLines()[1].aLabel), "To");
  EXPECT_EQ(Links(), (Strings{"mailto:ann@example.invalid", "mailto:bo@example.invalid"}));
  EXPECT_EQ(Str(pHeader->GetLinkAreas()[0].aDisplayText), "Ann <ann@example.invalid>");
  EXPECT_GT(pHeader->LabelWidth(), 10);

  // Newsgroups link to the news server, and only while the control shows news.
  pHeader->Clear();
  pHeader->SetNewsServer("news.example.invalid");
  pHeader->SetLine(HEADER_LINE_NEWSGROUPS, "comp.lang,alt.a b", true);
  EXPECT_EQ(Links(), (Strings{"news://news.example.invalid/comp.lang",
                              "news://news.example.invalid/alt.a%20b"}));
  EXPECT_TRUE(pHeader->GetLinkAreas()[0].aDisplayText.IsEmpty());
  pHeader->SetNews(false);
  EXPECT_EQ(Links(), Strings{});
  // The account line of mail links to the mail server; a line without links has none.
  pHeader->Clear();
  pHeader->SetMailServer("joe@pop.example.invalid");
  pHeader->SetLine(HEADER_LINE_ACCOUNT, "17", true);
  pHeader->SetLine(HEADER_LINE_REPLY_TO, "r@example.invalid", true);
  pHeader->SetLine(8, "Acme", true);
  pHeader->SetLine(HEADER_LINE_CC, "c@example.invalid", false);
  EXPECT_EQ(Links(), (Strings{"pop3://joe@pop.example.invalid/17", "mailto:r@example.invalid"}));
  // The painted header sets the size the scroll bars cover.
  EXPECT_GT(pHeader->GetTotalSize().Height(), 4 * 10);

  // Over a link the pointer is the link's; a left click opens it through the open slot, later.
  MouseEvent aAt;
  aAt.aPos = pHeader->GetLinkAreas()[1].aRect.Center();
  pHeader->MouseMove(aAt);
  EXPECT_EQ(pHeader->GetPointer(), Pointer(15));
  aAt.aPos = Point(590, 290);
  pHeader->MouseMove(aAt);
  EXPECT_EQ(pHeader->GetPointer(), Pointer(POINTER_ARROW));
  aAt.aPos = pHeader->GetLinkAreas()[1].aRect.Center();
  aAt.nCode = MOUSE_LEFT;
  aAt.nClicks = 1;
  const uint16_t nLater = App().GetDispatcher().GetLaterCount();
  pHeader->MouseButtonUp(aAt);
  EXPECT_EQ(App().GetDispatcher().GetLaterCount(), nLater + 1);
  App().GetDispatcher().CancelLater();
}

TEST_F(HeaderControlTest, AnAddressIsAddedToTheAddressBookAfterTheDuplicateQuery) {
  DatabaseManager& rManager = *App().GetDatabaseManager();
  ASSERT_TRUE(mailtest::MakeAddressTable(
      rManager, "ADRESSEN", {"VORNAME", "NAME", "EMAIL"},
      "INSERT INTO ADRESSEN VALUES ('John', 'Doe', 'jd@example.invalid'), "
      "('Al', 'B_x', 'al@example.invalid')"));
  App().GetConfigManager()->WriteKey(CONFIG_PATH_ADDRESS_SOURCE, "Adressen;ADRESSEN");
  auto Count = [&] {
    CountedRef<DatabaseConnection> p = rManager.OpenConnection("Adressen", 1, 1);
    std::unique_ptr<DatabaseCursor> pCursor = p->OpenCursor("SELECT * FROM ADRESSEN");
    int n = 0;
    for (bool b = pCursor->IsOnRow(); b; b = pCursor->Next()) ++n;
    return n;
  };
  // A name the book does not have is added without asking.
  const size_t nAsked = win16::modal::Asked().size();
  EXPECT_TRUE(AddToAddressBook("Ann", "O'Lee", "ann@example.invalid", pRoot.get()));
  EXPECT_EQ(win16::modal::Asked().size(), nAsked);
  EXPECT_EQ(Count(), 3);
  // A name that is there asks first: No writes nothing, Yes adds the row.
  win16::modal::Reply(win16::IDNO);
  EXPECT_FALSE(AddToAddressBook("John", "Doe", "jd@example.invalid", pRoot.get()));
  EXPECT_EQ(win16::modal::Asked().size(), nAsked + 1);
  EXPECT_EQ(Count(), 3);
  win16::modal::Reply(win16::IDYES);
  EXPECT_TRUE(AddToAddressBook("John", "Doe", "jd@example.invalid", pRoot.get()));
  EXPECT_EQ(Count(), 4);
  // A wildcard in a name matches only itself: "B%" is not "B_x".
  EXPECT_TRUE(AddToAddressBook("Al", "B%", "al@example.invalid", pRoot.get()));
  EXPECT_EQ(win16::modal::Asked().size(), nAsked + 2);
  EXPECT_EQ(Count(), 5);

  // The context menu's names come from an address with one display name.
  HeaderLinkArea aArea;
  aArea.aDisplayText = "\"Doe, John\" <jd@example.invalid>";
  String aFirst;
  String aLast;
  String aAddress;
  ASSERT_TRUE(MessageHeaderControl::AddressOfArea(aArea, aFirst, aLast, aAddress));
  EXPECT_EQ(Str(aFirst), " John");
  EXPECT_EQ(Str(aLast), "Doe");
  EXPECT_EQ(Str(aAddress), "jd@example.invalid");
  aArea.aDisplayText = "bare@example.invalid";
  ASSERT_TRUE(MessageHeaderControl::AddressOfArea(aArea, aFirst, aLast, aAddress));
  EXPECT_TRUE(aLast.IsEmpty());
  aArea.aDisplayText = "nobody";
  EXPECT_FALSE(MessageHeaderControl::AddressOfArea(aArea, aFirst, aLast, aAddress));
}

}  // namespace
