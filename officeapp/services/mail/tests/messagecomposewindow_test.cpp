// The compose window: filled for a new mail and for a received message, stored back before
// sending, whether it can send, the completion from the address book, and its two layouts.
#include "services/mail/messagecomposewindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addressbookfixture.h"
#include "foundation/resourcemanager.h"
#include "kotlib/stringitem.h"
#include "messagetest.h"
#include "pellib.h"
#include "services/mail/messageids.h"
#include "services/mail/messageregistration.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/configstore.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/viewframe.h"

namespace {

// Builds the string from the length, so the comparison covers the full text even if it holds a
// zero byte.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

struct Root : Window {
  Root() : Window(WindowType::WorkWindow, nullptr, 0) {
    SetPositionAndSize(Point(0, 0), Size(480, 160));
    Show();
  }
};

// Adds to the mail fixture a root window, an item set standing for the header of the document, and
// one compose window at a time, which the tests make through Make.
class ComposeWindowTest : public MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    // The panes of the message windows, as the application's start registers them.
    App().GetRegistry().RegisterUrlHandler(
        std::make_unique<UrlHandler>(String("private:mail/*"), &CreateMessagePane));
    pRoot = std::make_unique<Root>();
    pSet = MessageItemSet::Create();
    // A fatal failure in SetUp keeps the test body from running, so the tests use pSet without a
    // check of their own.
    ASSERT_TRUE(pSet.Get() != nullptr);
  }
  void TearDown() override {
    // The compose window is a child of the root and goes first. The windows the tests opened are
    // closed and their events pumped before the base fixture takes the application down.
    pWindow.reset();
    pRoot.reset();
    pSet.Reset();
    App().GetDesktop().CloseAll();
    Pump();
    MessageTest::TearDown();
  }
  // The view of a message window of its own: a mail record opened, then the request set.
  OffMessageView_Impl* View(uint16_t nRequest) {
    // Returns null if the mail does not open, and the request is set only afterwards, so a compose
    // window made on the view finds the request in place.
    PelMailRecord aRecord;
    aRecord.SetSubject("Stored");
    OffMessageView_Impl* pView = OpenMail(aRecord, "A.LTM");
    if (pView) pView->SetOpeningRequest(nRequest);
    return pView;
  }
  // A null view gives a window that belongs to no message window. The new window is built before
  // the assignment destroys the old one, so a reference from an earlier call is dangling once this
  // returns.
  MessageComposeWindow& Make(OffMessageView_Impl* pView) {
    pWindow = std::make_unique<MessageComposeWindow>(pRoot.get(), nullptr, pView);
    pWindow->SetPositionAndSize(Point(0, 0), Size(480, 160));
    pWindow->Show();
    return *pWindow;
  }
  void Put(uint16_t nWhich, const char* pText) {
    (void)pSet->Put(StringItem(nWhich, String(pText)));
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> a;
    AddressListBox& r = pWindow->GetRecipients();
    for (uint16_t n = 0; n < r.GetEntryCount(); ++n) a.push_back(Str(r.GetEntry(n)));
    return a;
  }

  // Members are destroyed in reverse order, so the window still goes before its parent if TearDown
  // has not reset them.
  std::unique_ptr<Root> pRoot;
  CountedRef<MessageItemSet> pSet;
  std::unique_ptr<MessageComposeWindow> pWindow;
};

using Lines_ = std::vector<std::string>;

TEST_F(ComposeWindowTest, ANewMailFillsTheRecipientLinesOfEachKind) {
  Put(MESSAGE_ITEM_FROM, "\"Ann Lee\" <ann@example.invalid>");
  // Two recipients with the two stored forms of prefix, one with an account and one without. The
  // comma inside the quoted name must not split the second, so two To lines come out.
  Put(MESSAGE_ITEM_TO,
      "mailto://acc:smtp/to@example.invalid,mailto:///\"Doe, J\" <j@example.invalid>");
  Put(MESSAGE_ITEM_CC, "cc@example.invalid");
  Put(MESSAGE_ITEM_BCC, "mailto:///bcc@example.invalid");
  Put(MESSAGE_ITEM_NEWSGROUPS, "news://srv:nntp/comp.lang");
  Put(MESSAGE_ITEM_SUBJECT, "Plans");
  MessageComposeWindow& r = Make(nullptr);
  EXPECT_FALSE(r.IsComposing()) << "no item set: the header control";
  // The item set decides the layout here: until it is given, the window without a view is in the
  // reading layout.
  r.SetDocumentItemSet(pSet.Get());
  EXPECT_TRUE(r.IsComposing());
  EXPECT_TRUE(r.GetAddressEdit().IsVisible());
  EXPECT_FALSE(r.GetHeaderControl().IsVisible());
  EXPECT_EQ(Lines(), (Lines_{"To: to@example.invalid", "To: \"Doe, J\" <j@example.invalid>",
                             "Cc: cc@example.invalid", "Bcc: bcc@example.invalid",
                             "Newsgroups: comp.lang"}));
  // The label shows just the name part of the sender, without quotes or address.
  EXPECT_EQ(Str(r.GetSenderLabel().GetText()), "From: Ann Lee");
  EXPECT_EQ(Str(r.GetSubjectEdit().GetText()), "Plans");
  // The To text joins the To lines alone with a comma and a blank; Cc, Bcc and newsgroups stay out
  // of it.
  EXPECT_EQ(Str(r.GetToText()), "to@example.invalid, \"Doe, J\" <j@example.invalid>");
  // Filling from the item set does not count as a change by the user, while adding an address
  // does.
  EXPECT_FALSE(r.IsModified());
  EXPECT_TRUE(r.GetKinds().IsEntryPosSelected(0));
  r.AddToAddresses("x@example.invalid");
  EXPECT_TRUE(r.IsModified());
  r.ClearModified();
  EXPECT_FALSE(r.IsModified());
}

TEST_F(ComposeWindowTest, StoringPutsThePrefixesOfTheAccounts) {
  struct Case {
    const char* pMailAccount;
    const char* pNewsAccount;
    const char* pTo;
    const char* pNewsgroups;
  };
  const Case aCases[] = {
      {"", "", "mailto:///a@example.invalid,mailto:///\"B, C\" <b@example.invalid>",
       "news:///comp.lang,news://own.example.invalid:nntp/alt.test"},
      {"work", "feed",
       "mailto://work:smtp/a@example.invalid,mailto://work:smtp/\"B, C\" <b@example.invalid>",
       "news://feed:nntp/comp.lang,news://own.example.invalid:nntp/alt.test"},
  };
  OffMessageView_Impl* pView = View(OPEN_MESSAGE_REPLY);
  ASSERT_NE(pView, nullptr);
  for (const Case& c : aCases) {
    pView->GetTexts().aMailAccount = c.pMailAccount;
    pView->GetTexts().aNewsAccount = c.pNewsAccount;
    pView->GetTexts().aSender = "me@example.invalid";
    pView->GetTexts().aFurther = "extra";
    MessageComposeWindow& r = Make(pView);
    r.SetDocumentItemSet(pSet.Get());
    AddressListBox& rList = r.GetRecipients();
    // The set still holds what the row before stored, and SetDocumentItemSet fills the list from
    // it, so the list is emptied before this row's lines are added.
    rList.ClearLines();
    rList.SelectKind(ADDRESS_KIND_TO);
    // AddAddresses returns the position of the last line it added: two addresses in an empty list
    // give 1. Below, the same value serves as the index for the server of alt.test.
    ASSERT_EQ(rList.AddAddresses("a@example.invalid, \"B, C\" <b@example.invalid>"), 1);
    rList.SelectKind(ADDRESS_KIND_NEWSGROUPS);
    rList.AddAddresses("comp.lang");
    const int32_t nOwn = rList.AddAddresses("alt.test");
    rList.SetServerText(static_cast<uint16_t>(nOwn), "own.example.invalid");
    r.GetSubjectEdit().SetText("Re: Plans");
    r.StoreToItemSet(*pSet);
    EXPECT_EQ(Str(pSet->GetText(MESSAGE_ITEM_TO)), c.pTo);
    EXPECT_EQ(Str(pSet->GetText(MESSAGE_ITEM_NEWSGROUPS)), c.pNewsgroups);
    EXPECT_EQ(Str(pSet->GetText(MESSAGE_ITEM_CC)), "");
    EXPECT_EQ(Str(pSet->GetText(MESSAGE_ITEM_SUBJECT)), "Re: Plans");
    // Sender and further text come from the texts of the view and not from the item set, which
    // held neither at the start.
    EXPECT_EQ(Str(pSet->GetText(MESSAGE_ITEM_FROM)), "me@example.invalid");
    EXPECT_EQ(Str(pSet->GetText(MESSAGE_ITEM_FURTHER)), "extra");
    pWindow.reset();
  }
}

TEST_F(ComposeWindowTest, SendingNeedsAServerForEachKindOfLine) {
  OffMessageView_Impl* pView = View(OPEN_MESSAGE_NEW);
  ASSERT_NE(pView, nullptr);
  MessageComposeWindow& r = Make(pView);
  r.SetDocumentItemSet(pSet.Get());
  AddressListBox& rList = r.GetRecipients();
  ConfigStore& rConfig = *App().GetConfigManager();
  struct Case {
    const char* pLine;  // "kind:address", the kind 0 or 3
    const char* pServer;
    const char* pMailAccount;
    const char* pConfigMail;
    const char* pConfigNews;
    bool bCanSend;
  };
  // No line at all needs no server. A mail line is content with the mail account or the configured
  // mail server, a news line with its own server or the configured news server.
  const Case aCases[] = {
      {"", "", "", "", "", true},
      {"0:a@example.invalid", "", "", "", "", false},
      {"0:a@example.invalid", "", "acc", "", "", true},
      {"0:a@example.invalid", "", "", "smtp.example.invalid", "", true},
      {"3:comp.lang", "", "", "", "", false},
      {"3:comp.lang", "own.example.invalid", "", "", "", true},
      {"3:comp.lang", "", "", "", "news.example.invalid", true},
  };
  // The rows share one window and one configuration, so each row writes its settings anew, the
  // empty ones too. Otherwise the mail server of the fourth row would still be there for those
  // that follow.
  for (const Case& c : aCases) {
    rList.ClearLines();
    pView->GetTexts().aMailAccount = c.pMailAccount;
    rConfig.WriteKey(100, c.pConfigMail);
    rConfig.WriteKey(113, c.pConfigNews);
    const std::string aLine = c.pLine;
    if (!aLine.empty()) {
      // The first character is the kind as a digit and the address starts at offset 2:
      // "3:comp.lang" selects kind 3 and adds comp.lang.
      rList.SelectKind(static_cast<uint16_t>(aLine[0] - '0'));
      const int32_t n = rList.AddAddresses(String(aLine.c_str() + 2));
      rList.SetServerText(static_cast<uint16_t>(n), c.pServer);
    }
    EXPECT_EQ(r.CanSend(), c.bCanSend)
        << c.pLine << " " << c.pServer << c.pMailAccount << c.pConfigMail << c.pConfigNews;
  }
}

TEST_F(ComposeWindowTest, AReceivedMessageShowsItsHeaderWithLinks) {
  OffMessageView_Impl* pView = View(OPEN_MESSAGE_SHOW);
  ASSERT_NE(pView, nullptr);
  // The header frame's pane is a compose window of the message window's view.
  ViewFrame* pHeaderFrame = pView->GetFrame().GetOrMakeChild(String(MESSAGE_FRAME_HEADER));
  ASSERT_NE(pHeaderFrame, nullptr);
  std::unique_ptr<UrlPane> pPane(CreateMessagePane(pHeaderFrame, String(MESSAGE_URL_HEADER)));
  ASSERT_NE(pPane, nullptr);
  // The pane announces itself to the view as its compose pane when it is created and withdraws
  // when it is destroyed. The cast brings both pointers to the same type before they are compared.
  EXPECT_EQ(dynamic_cast<MessageHeaderPane*>(pPane.get()), pView->GetComposePane());
  EXPECT_EQ(CreateMessagePane(pHeaderFrame, String("private:mail/other")), nullptr);
  pPane.reset();
  EXPECT_EQ(pView->GetComposePane(), nullptr);
  Put(MESSAGE_ITEM_LOCATION, "pop3://joe@pop.example.invalid/17");
  Put(MESSAGE_ITEM_SUBJECT, "Hello");
  Put(MESSAGE_ITEM_FROM, "Ann <ann@example.invalid>");
  Put(MESSAGE_ITEM_TO, "mailto:///bo@example.invalid,cy@example.invalid");
  Put(MESSAGE_ITEM_CC, "");
  (void)pSet->Put(DateTimeItem(MESSAGE_ITEM_DATE, Date(3, 4, 1998), Time(10, 30, 0)));
  MessageComposeWindow& r = Make(pView);
  r.SetDocumentItemSet(pSet.Get());
  EXPECT_FALSE(r.IsComposing());
  EXPECT_TRUE(r.GetHeaderControl().IsVisible());
  EXPECT_FALSE(r.GetAddressEdit().IsVisible());
  EXPECT_TRUE(r.GetRecipients().IsLocked());
  const std::vector<HeaderLine>& rLines = r.GetHeaderControl().GetLines();
  ASSERT_EQ(rLines.size(), 5u);
  EXPECT_EQ(Str(rLines[0].aValue), "Hello");
  // Just the year is looked for, so the test does not depend on the order in which day and month
  // are written.
  EXPECT_NE(Str(rLines[1].aValue).find("1998"), std::string::npos);
  // The shown value loses the stored prefix, while the link text gives each address a mailto: of
  // its own and ends with a comma, even after the last.
  EXPECT_EQ(Str(rLines[3].aValue), "bo@example.invalid,cy@example.invalid");
  EXPECT_EQ(Str(rLines[3].aLinkText), "mailto:bo@example.invalid,mailto:cy@example.invalid,");
  EXPECT_FALSE(r.GetHeaderControl().IsNews());
  EXPECT_EQ(Str(r.GetSubjectText()), "Hello");
  EXPECT_EQ(Str(r.GetSenderText()), "Ann <ann@example.invalid>");
  Date aDate;
  Time aTime;
  r.GetSendTime(aDate, aTime);
  EXPECT_EQ(aDate.GetYear(), 1998);
  // A news location marks the header as news, its server that of the links.
  Put(MESSAGE_ITEM_LOCATION, "news://news.example.invalid/comp.lang/5");
  // The same window is filled again from the changed set, so the news mark has to follow the new
  // location rather than stay as it was.
  r.FillFromItemSet(*pSet);
  EXPECT_TRUE(r.GetHeaderControl().IsNews());
}

TEST_F(ComposeWindowTest, TypingCompletesFromTheAddressBook) {
  DatabaseManager& rManager = *App().GetDatabaseManager();
  // Three records, one of them without an address: NULL must not become a completion, which leaves
  // two.
  ASSERT_TRUE(mailtest::MakeAddressTable(
      rManager, "BOOK", {"NAME", "EMAIL"},
      "INSERT INTO BOOK VALUES ('Alt', 'anna@example.invalid'), ('B', NULL), "
      "('C', 'Cleo@example.invalid')"));
  App().GetConfigManager()->WriteKey(CONFIG_PATH_ADDRESS_SOURCE, "Adressen;BOOK");
  MessageComposeWindow& r = Make(nullptr);
  r.SetDocumentItemSet(pSet.Get());
  ASSERT_NE(r.GetCompletions(), nullptr);
  EXPECT_EQ(r.GetCompletions()->size(), 2u);
  AddressEdit& rEdit = r.GetAddressEdit();
  rEdit.SetText("cl");
  r.CompleteAddress();
  EXPECT_EQ(Str(rEdit.GetText()), "Cleo@example.invalid");
  // The typed "cl" matches without regard to case and takes the stored spelling. The completed
  // part, from 2 to the end at 20, is selected, so the next key typed replaces it.
  EXPECT_EQ(rEdit.GetSelection(), (Selection{2, 20}));
  rEdit.SetText("zz");
  r.CompleteAddress();
  EXPECT_EQ(Str(rEdit.GetText()), "zz");
}

}  // namespace

namespace {

// Whether a pixel of the window's output in the rectangle has the colour (as the screen
// keeps it, eight bits a component).
bool HasPixelOf(Window& rWindow, const Rectangle& rArea, const Color& rColor) {
  // Right and bottom belong to the rectangle, so both loops include them. Components are compared
  // by their upper eight bits, since the lower ones need not survive the way to the screen and
  // back.
  for (int32_t y = rArea.Top(); y <= rArea.Bottom(); ++y)
    for (int32_t x = rArea.Left(); x <= rArea.Right(); ++x)
      if (const Color c = rWindow.GetPixel(Point(x, y));
          c.GetRed() >> 8 == rColor.GetRed() >> 8 && c.GetGreen() >> 8 == rColor.GetGreen() >> 8 &&
          c.GetBlue() >> 8 == rColor.GetBlue() >> 8)
        return true;
  return false;
}

TEST_F(ComposeWindowTest, TheReadingLayoutDrawsItsLinksInTheLinkColour) {
  Put(MESSAGE_ITEM_FROM, "Ann <ann@example.invalid>");
  Put(MESSAGE_ITEM_SUBJECT, "Hello");
  MessageComposeWindow& r = Make(View(OPEN_MESSAGE_SHOW));
  r.SetDocumentItemSet(pSet.Get());
  // Over the message window the view opened.
  pRoot->ToTop(false);
  r.Invalidate();
  // Painting happens while events are handled, so pixels can be read only after this.
  Pump();
  MessageHeaderControl& rHeader = r.GetHeaderControl();
  EXPECT_EQ(rHeader.GetSize(), r.GetOutputSizePixel()) << "the header takes the whole window";
  // The set has a sender and a subject but no recipients, so the sender is the single link.
  ASSERT_EQ(rHeader.GetLinkAreas().size(), 1u);
  const Rectangle aLink = rHeader.GetLinkAreas()[0].aRect;
  EXPECT_TRUE(HasPixelOf(rHeader, aLink, Color(COL_BLUE)));
  // The subject is no link: no pixel of its row has the colour.
  const Rectangle aSubjectRow(Point(0, 0), Size(rHeader.GetSize().Width(), aLink.Top()));
  EXPECT_FALSE(HasPixelOf(rHeader, aSubjectRow, Color(COL_BLUE)));

  // Composing: the editing controls instead, the edits as wide as the window lets them.
  Make(View(OPEN_MESSAGE_NEW)).SetDocumentItemSet(pSet.Get());
  // Make has replaced the window, so r and rHeader above refer to a destroyed one; from here on
  // the window is reached through pWindow.
  Pump();
  EXPECT_FALSE(pWindow->GetHeaderControl().IsVisible());
  const int32_t nEdit = pWindow->GetAddressEdit().GetSize().Width();
  pWindow->SetSize(Size(560, 160));
  // The window grows from 480 to 560, and the whole 80 must go to the edits.
  EXPECT_EQ(pWindow->GetAddressEdit().GetSize().Width(), nEdit + 80);
  EXPECT_EQ(pWindow->GetSubjectEdit().GetSize().Width(), nEdit + 80);
}

}  // namespace
