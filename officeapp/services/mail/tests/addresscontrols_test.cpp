// The address edit and the recipient list of the compose window: adding typed and dropped
// addresses, the kinds, the keys, and the drops of URLs, texts and the database browser's
// formats over an address table of the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addressbookfixture.h"
#include "app/dragserver.h"
#include "frameworkfixture.h"
#include "kotlib/urldragitem.h"
#include "services/mail/addressedit.h"
#include "services/mail/addresslistbox.h"
#include "services/mail/dbdragformats.h"
#include "services/mail/readdroppedemailaddresses.h"
#include "tavfrm/databasemanager.h"
#include "win16.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), Size(400, 300));
    Show();
  }
};

class AddressControlsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    pRoot = std::make_unique<Root>();
    pKinds = std::make_unique<ListBox>(pRoot.get(), 0);
    const char* aLabels[] = {"To", "Cc", "Bcc", "Newsgroups"};
    for (uint16_t n = 0; n < 4; ++n) {
      pKinds->InsertEntry(String(aLabels[n]));
      pKinds->SetEntryData(n, n);
    }
    pKinds->SelectEntryPos(0);
    pList = std::make_unique<AddressListBox>(pRoot.get(), 0, 0);
    pList->SetKindList(pKinds.get());
    pList->SetPositionAndSize(Point(10, 40), Size(300, 100));
    pList->Show();
    pEdit = std::make_unique<AddressEdit>(pRoot.get(), 0, ADDRESS_EDIT_ADDRESS);
    pEdit->SetRecipientList(pList.get());
    pEdit->SetPositionAndSize(Point(10, 10), Size(300, 20));
    pEdit->Show();
    Pump();
  }
  void TearDown() override {
    DragServer::Clear();
    pEdit.reset();
    pList.reset();
    pKinds.reset();
    pRoot.reset();
    FrameworkTest::TearDown();
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> a;
    for (uint16_t n = 0; n < pList->GetEntryCount(); ++n) a.push_back(Str(pList->GetEntry(n)));
    return a;
  }
  // Delivers a drop of what the drag server holds: the query's answer, then the drop.
  static bool Drop(Window& rTarget) {
    DropEvent aEvent;
    aEvent.nAction = DROP_COPY;
    if (!DeliverDropEvent(rTarget, aEvent, false)) return false;
    DropEvent aDrop;
    aDrop.nAction = aEvent.nAction;
    (void)DeliverDropEvent(rTarget, aDrop, true);
    return true;
  }
  static void DragText(uint32_t nFormat, const std::string& rText) {
    DragServer::NewItem();
    ASSERT_TRUE(
        DragServer::AddData(rText.c_str(), static_cast<uint32_t>(rText.size() + 1), nFormat));
  }

  // The table ADRESSEN with two addresses and a row without, and FIRMEN without "EMAIL".
  void MakeAddressBook() {
    DatabaseManager& rManager = *App().GetDatabaseManager();
    ASSERT_TRUE(mailtest::MakeAddressTable(
        rManager, "ADRESSEN", {"NAME", "EMAIL"},
        "INSERT INTO ADRESSEN VALUES ('Alt', 'anna@example.invalid'), ('Berg', NULL), "
        "('Cleo', 'cleo@example.invalid')"));
    ASSERT_TRUE(mailtest::MakeAddressTable(rManager, "FIRMEN", {"NAME"},
                                           "INSERT INTO FIRMEN VALUES ('Acme')"));
  }

  std::unique_ptr<Root> pRoot;
  std::unique_ptr<ListBox> pKinds;
  std::unique_ptr<AddressListBox> pList;
  std::unique_ptr<AddressEdit> pEdit;
};

using Lines_ = std::vector<std::string>;

TEST_F(AddressControlsTest, AddedAddressesBecomeLinesOfTheSelectedKind) {
  struct Case {
    const char* pText;
    uint16_t nKind;
    Lines_ aLines;
    int32_t nResult;
  };
  const Case aCases[] = {
      // A quoted comma and a comma in a comment do not split.
      {"\"Doe, J\" <j@example.invalid>, (Bo, B) b@example.invalid",
       ADDRESS_KIND_CC,
       {"Cc: \"Doe, J\" <j@example.invalid>", "Cc: (Bo, B) b@example.invalid"},
       1},
      {"news:comp.lang", ADDRESS_KIND_TO, {"Newsgroups: comp.lang"}, 0},
      {"a@example.invalid\r\nb@example.invalid\x01",
       ADDRESS_KIND_TO,
       {"To: a@example.invalid", "To: b@example.invalid"},
       1},
      {"  ,  , ", ADDRESS_KIND_TO, {}, -1},
      {"", ADDRESS_KIND_TO, {}, -1},
  };
  for (const Case& c : aCases) {
    pList->ClearLines();
    pList->SetChangeFlags(0);
    pList->SelectKind(c.nKind);
    EXPECT_EQ(pList->AddAddresses(String(c.pText)), c.nResult) << c.pText;
    EXPECT_EQ(Lines(), c.aLines) << c.pText;
    // The kind chosen stays, also after a "news:" text.
    EXPECT_TRUE(pList->IsKind(c.nKind)) << c.pText;
    EXPECT_EQ(pList->GetChangeFlags(), c.aLines.empty() ? 0 : ADDRESS_LIST_CHANGED) << c.pText;
  }
  // A line that is there already is not added again.
  pList->ClearLines();
  EXPECT_EQ(pList->AddAddresses("a@example.invalid"), 0);
  EXPECT_EQ(pList->AddAddresses("a@example.invalid"), -1);
  EXPECT_EQ(Lines(), Lines_{"To: a@example.invalid"});
}

TEST_F(AddressControlsTest, ReturnHandsTheTypedAddressOverAndDeleteRemovesALine) {
  pEdit->GrabFocus();
  pEdit->SetText("a@example.invalid, b@example.invalid");
  pEdit->SetModifyFlag();
  win16::input::Script(
      {win16::input::KeyDown(win16::VK_RETURN), win16::input::KeyUp(win16::VK_RETURN)});
  while (win16::input::FeedNext()) Pump();
  EXPECT_EQ(Lines(), (Lines_{"To: a@example.invalid", "To: b@example.invalid"}));
  EXPECT_FALSE(pEdit->IsModified());
  EXPECT_EQ(pEdit->GetSelection(), (Selection{0, 36}));
  // Leaving the field after a change adds what was typed and selects its line.
  pEdit->SetText("c@example.invalid");
  pEdit->SetModifyFlag();
  pList->GrabFocus();
  Pump();
  EXPECT_EQ(Lines().size(), 3u);
  EXPECT_EQ(pList->GetSelectEntryPos(), 2);
  // Delete takes the selected line; the one now at its place, or the last, is selected.
  pList->SelectEntryPos(1);
  win16::input::Script(
      {win16::input::KeyDown(win16::VK_DELETE), win16::input::KeyUp(win16::VK_DELETE)});
  while (win16::input::FeedNext()) Pump();
  EXPECT_EQ(Lines(), (Lines_{"To: a@example.invalid", "To: c@example.invalid"}));
  EXPECT_EQ(pList->GetSelectEntryPos(), 1);
  pList->SetLocked(true);
  win16::input::Script(
      {win16::input::KeyDown(win16::VK_DELETE), win16::input::KeyUp(win16::VK_DELETE)});
  while (win16::input::FeedNext()) Pump();
  EXPECT_EQ(Lines().size(), 2u) << "a locked list keeps its lines";
  // Escape empties the edit.
  pEdit->GrabFocus();
  pEdit->SetText("x");
  win16::input::Script(
      {win16::input::KeyDown(win16::VK_ESCAPE), win16::input::KeyUp(win16::VK_ESCAPE)});
  while (win16::input::FeedNext()) Pump();
  EXPECT_TRUE(pEdit->GetText().IsEmpty());
}

TEST_F(AddressControlsTest, UrlAndTextDropsAddRecipients) {
  // A newsgroup with its server selects the Newsgroups kind and keeps the server by its line.
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(UrlDragItem::Add("news://news.example.invalid/comp.lang", "comp.lang"));
  ASSERT_TRUE(Drop(*pList));
  EXPECT_EQ(Lines(), Lines_{"Newsgroups: comp.lang"});
  EXPECT_EQ(Str(pList->GetServerText(0)), "news.example.invalid");
  // A mail address goes back to To; the cache's prefix is passed over.
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(UrlDragItem::Add(".cache:mailto:a@example.invalid", "Anna"));
  ASSERT_TRUE(Drop(*pList));
  EXPECT_EQ(Lines().back(), "To: a@example.invalid");
  // A text; a field of four fields takes its cell, one of five is passed over.
  DragServer::Clear();
  DragServer::NewItem();
  DragServer::AddString("t@example.invalid");
  ASSERT_TRUE(Drop(*pList));
  EXPECT_EQ(Lines().back(), "To: t@example.invalid");
  DragServer::Clear();
  DragText(DbDragFormats::FieldDataFormat(), "Adressen\vADRESSEN\vEMAIL\vf@example.invalid");
  ASSERT_TRUE(Drop(*pList));
  EXPECT_EQ(Lines().back(), "To: f@example.invalid");
  const size_t nBefore = Lines().size();
  DragServer::Clear();
  DragText(DbDragFormats::FieldDataFormat(), "Adressen\vADRESSEN\vEMAIL\vg@example.invalid\vx");
  ASSERT_TRUE(Drop(*pList));
  EXPECT_EQ(Lines().size(), nBefore);
  // The edit takes a URL as its text with its server pending, for the line Return makes.
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(UrlDragItem::Add("news://srv.example.invalid/alt.test", "alt.test"));
  ASSERT_TRUE(Drop(*pEdit));
  EXPECT_EQ(Str(pEdit->GetText()), "alt.test");
  EXPECT_EQ(Str(pEdit->GetPendingServer()), "srv.example.invalid");
  EXPECT_TRUE(pEdit->IsModified());
  // Neither a locked list nor the subject field takes drops; a URL of another kind is none.
  pList->SetLocked(true);
  EXPECT_FALSE(Drop(*pList));
  AddressEdit aSubject(pRoot.get(), 0, ADDRESS_EDIT_SUBJECT);
  EXPECT_FALSE(Drop(aSubject));
  pList->SetLocked(false);
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(UrlDragItem::Add("http://www.example.invalid/", "web"));
  EXPECT_FALSE(Drop(*pList));
}

TEST_F(AddressControlsTest, RowsOfAnAddressTableGiveTheirEmailValues) {
  MakeAddressBook();
  DatabaseManager& rManager = *App().GetDatabaseManager();
  struct Case {
    const char* pData;
    const char* pResult;
  };
  const Case aCases[] = {
      {"Adressen\vADRESSEN\v\v3\v1", "cleo@example.invalid,anna@example.invalid"},
      {"Adressen\vADRESSEN\vSELECT * FROM ADRESSEN", "anna@example.invalid,,cleo@example.invalid"},
      {"Adressen\vFIRMEN\v\v1", ""},              // no EMAIL column
      {"Adressen\vADRESSEN\v\v1\v9", ""},         // a row that is not there
      {"Adressen\vADRESSEN\v\v0", ""},            // not a row number
      {"Adressen\vADRESSEN\v\v12345678901", ""},  // nor this
      {"Nowhere\vADRESSEN\v\v1", ""},
      {"Adressen;x\vADRESSEN\v\v1", ""},
      // No table of that name: one SELECT statement is opened, anything else is not run.
      {"Adressen\vQuery1\vSELECT EMAIL FROM ADRESSEN WHERE NAME = 'Cleo'\v1",
       "cleo@example.invalid"},
      {"Adressen\vQuery1\vDELETE FROM ADRESSEN\v1", ""},
      {"Adressen\vQuery1\vSELECT EMAIL FROM ADRESSEN; DELETE FROM ADRESSEN\v1", ""},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(Str(ReadEmailAddressesOf(String(c.pData), rManager)), c.pResult) << c.pData;
  // The statements given were never run: every row is still there.
  EXPECT_EQ(Str(ReadEmailAddressesOf("Adressen\vADRESSEN", rManager)),
            "anna@example.invalid,,cleo@example.invalid");
  bool bDeleteRun = false;
  for (const LoggedCall& r : Log().GetCalls())
    if (r.aText.find("DELETE") != std::string::npos) bDeleteRun = true;
  EXPECT_FALSE(bDeleteRun);

  // Dropped on the list: the two rows' addresses become two lines.
  DragServer::Clear();
  DragText(DbDragFormats::DataFormat(), "Adressen\vADRESSEN\vSELECT * FROM ADRESSEN\v1\v3");
  ASSERT_TRUE(Drop(*pList));
  EXPECT_EQ(Lines(), (Lines_{"To: anna@example.invalid", "To: cleo@example.invalid"}));
  EXPECT_EQ(Str(ReadDroppedEmailAddresses(0)), "anna@example.invalid,cleo@example.invalid");
}

}  // namespace
