// Message windows against servers the tests start on 127.0.0.1: a new mail written in its
// window and sent with .MailSend arrives at aiosmtpd and reads back with Python's email
// package; a follow-up is posted to an NNTP group; a message of a POP3 mailbox opens in a
// message window and is answered; a refused recipient keeps the message; a window that stays
// open after sending never sends twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kotlib/itemstate.h"
#include "kutils/filesystem.h"
#include "kutils/tempfile.h"
#include "mailfixture.h"
#include "messagetest.h"
#include "services/mail/messageattachmentwindow.h"
#include "services/mail/messagecomposewindow.h"
#include "services/mail/messageids.h"
#include "services/mail/messageregistration.h"
#include "services/mail/messagewindowopener.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/configstore.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"
#include "win16/modal.h"

namespace {

using peltest::ReadFile;
using peltest::RunScript;
using peltest::ServerProcess;
using peltest::WriteFile;

// A directory iterator promises no order, so the paths are sorted and the tests can pick a file by
// its index. The extension is compared with its dot.
std::vector<std::filesystem::path> Files(const std::filesystem::path& rFolder,
                                         const std::string& rExtension) {
  std::vector<std::filesystem::path> a;
  for (const auto& r : std::filesystem::directory_iterator(rFolder))
    if (r.path().extension() == rExtension) a.push_back(r.path());
  std::sort(a.begin(), a.end());
  return a;
}

// The script prints what Python's parser finds in the mail as lines of text, which the tests
// search with Has.
std::string Read(const std::filesystem::path& rFile) {
  const peltest::Run r = RunScript(MAIL_TEST_SCRIPTS "/mail_read.py", {rFile.string()});
  return r.aOutput;
}

// The newline ties the match to the end of a line but not to its start: "To a@b" is also found in
// a line "Reply-To a@b".
bool Has(const std::string& rText, const std::string& rLine) {
  return rText.find(rLine + "\n") != std::string::npos;
}

// Sets up what a message window needs without any server: the window classes, the pane handler, a
// temporary directory, a document type for the body and the user's address. The tests start the
// servers they need and name them in the configuration.
class MailWindowTest : public MailTest {
 protected:
  void SetUp() override {
    MailTest::SetUp();
    ASSERT_TRUE(aClasses.Register());
    App().GetRegistry().RegisterUrlHandler(
        std::make_unique<UrlHandler>(String("private:mail/*"), &CreateMessagePane));
    // The directory must exist before it is named as the place for temporary files; TearDown takes
    // the setting back.
    ASSERT_TRUE(MakeDirectories("C:\\TEMP"));
    SetTempDirectory("C:\\TEMP");
    // The word processor as the body's application, with its HTML and text filters.
    pBodyType = std::make_unique<TestDocumentType>(7);
    DocumentFactory& rFactory = pBodyType->Factory();
    rFactory.SetApplicationName("quillet");
    (void)rFactory.GetFilterCount();
    // Both filters work in both directions, so a body can be loaded into the test document as well
    // as stored from it, as HTML or as plain text.
    const uint16_t nFlags = FILTER_IMPORT | FILTER_EXPORT;
    (void)rFactory.AddFilter("quillet4: HTML (Quillet)", "*.htm", nFlags, 0, "HTML", "", 3,
                             "text/html", "");
    (void)rFactory.AddFilter("quillet4: Text", "*.txt", nFlags, 0, "TXT", "", 5, "text/plain", "");
    Config().WriteKey(CONFIG_MAIL_FORMATS, String("6"));
    Manager().GetAccounts().SetUserAddress(String("me@example.org"));
    std::filesystem::create_directory(aHost / "smtp");
  }
  void TearDown() override {
    // The windows close first, and Pump lets their pending work run while the body's document type
    // and the message classes still exist. Only then are those taken away, and the base fixture
    // goes last.
    App().GetDesktop().CloseAll();
    Pump();
    pBodyType.reset();
    SetTempDirectory(String());
    aClasses.Release();
    MailTest::TearDown();
  }

  // The SMTP server, and the account that entry 100 names (or the server itself).
  void StartSmtp(bool bServerInEntry = false) {
    pSmtp = std::make_unique<ServerProcess>(MailScript("smtp_capture.py"),
                                            std::vector<std::string>{(aHost / "smtp").string()});
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on without a configured server.
    ASSERT_NE(pSmtp->Port(), 0);
    if (bServerInEntry) {
      Config().WriteKey(CONFIG_MAIL_SERVER,
                        String(("127.0.0.1:" + std::to_string(pSmtp->Port())).c_str()));
      return;
    }
    AddAccount("office", MailProtocol::Smtp, pSmtp->Port());
    Config().WriteKey(CONFIG_MAIL_SERVER, String("office"));
  }
  std::vector<std::filesystem::path> Arrived() { return Files(aHost / "smtp", ".eml"); }

  // Null when the pane is missing or of another class, so callers check the result before they use
  // it.
  static MessageComposeWindow* Compose(OffMessageView_Impl& rView) {
    return dynamic_cast<MessageComposeWindow*>(rView.GetComposePane());
  }
  static MessageAttachmentWindow* Attach(OffMessageView_Impl& rView) {
    return dynamic_cast<MessageAttachmentWindow*>(rView.GetAttachPane());
  }
  // The body is a document of its own in a child frame of the message window. Null when that frame
  // is missing or shows something other than the test document.
  static TestDocument* Body(OffMessageView_Impl& rView) {
    ViewFrame* pBody = rView.GetFrame().FindChild(String(MESSAGE_FRAME_BODY));
    return pBody ? dynamic_cast<TestDocument*>(pBody->GetDocument()) : nullptr;
  }
  // The state of the slot on the window's dispatcher, and the slot run there.
  static uint16_t State(OffMessageView_Impl& rView, uint16_t nSlot) {
    // The query fills in a state item as well, which is dropped here: the tests look only at the
    // state returned.
    std::unique_ptr<PoolItem> pState;
    return rView.GetFrame().GetDispatcher().QueryState(nSlot, pState);
  }
  static void Run(OffMessageView_Impl& rView, uint16_t nSlot) {
    (void)rView.GetFrame().GetDispatcher().Execute(nSlot, CALLMODE_NOW);
  }
  // A new mail's window with a recipient, a subject and a body.
  OffMessageView_Impl* WriteMail(const char* pTo, const char* pSubject, const char* pBody) {
    // ASSERT macros need a function returning void, so the checks here are EXPECTs followed by a
    // return of null. A caller has to assert the result before it goes on.
    OffMessageView_Impl* pView = OpenMessageView(nullptr, OPEN_MESSAGE_NEW, nullptr);
    EXPECT_NE(pView, nullptr);
    if (!pView) return nullptr;
    // Work the opening has posted runs before the panes and the body are looked up.
    Pump();
    MessageComposeWindow* pCompose = Compose(*pView);
    TestDocument* pText = Body(*pView);
    EXPECT_TRUE(pCompose && pText && Attach(*pView));
    if (!pCompose || !pText || !Attach(*pView)) return nullptr;
    pView->AddRecipientAddress(String(pTo));
    pCompose->GetSubjectEdit().SetText(String(pSubject));
    // The text goes straight into the test document, without typing or a filter.
    pText->aText = pBody;
    return pView;
  }

  MessageClasses aClasses;
  std::unique_ptr<TestDocumentType> pBodyType;
  // Held by the fixture so that the server outlives StartSmtp and still runs while the windows
  // close in TearDown.
  std::unique_ptr<ServerProcess> pSmtp;
};

TEST_F(MailWindowTest, ANewMailWithAnHtmlBodyAndAnAttachmentArrivesAsItWasWritten) {
  StartSmtp();
  OffMessageView_Impl* pView =
      WriteMail("you@example.org", "Greetings", "<p>Hello <b>there</b></p>");
  ASSERT_NE(pView, nullptr);
  // The length 3 is given because the literal holds a zero byte, which would otherwise end it.
  // With "binary", a line end and a lone dot the file has 3 + 6 + 2 + 1 = 12 bytes, the 24 hex
  // digits expected below. The dot at the start of a line is one that SMTP has to escape on the
  // way.
  const std::string aBytes = std::string("\x00\x01\xFF", 3) + "binary\r\n.";
  ASSERT_TRUE(WriteMachineFile("C:\\DATA.BIN", aBytes));
  Attach(*pView)->AttachFile("C:\\DATA.BIN");
  EXPECT_EQ(State(*pView, SLOT_MAIL_SEND), ITEM_STATE_DEFAULT);
  // The frame is taken before the send, as the view may not be there to ask afterwards, and it is
  // examined before Pump runs.
  ViewFrame* pFrame = &pView->GetFrame();
  Run(*pView, SLOT_MAIL_SEND);
  // Sent, the window closed.
  EXPECT_TRUE(pFrame->IsClosed());
  Pump();
  // No message box came up on the way.
  EXPECT_EQ(win16::modal::Asked().size(), 0u);
  const std::vector<std::filesystem::path> aMail = Arrived();
  ASSERT_EQ(aMail.size(), 1u);
  const std::string aRead = Read(aMail[0]);
  EXPECT_TRUE(Has(aRead, "From me@example.org")) << aRead;
  EXPECT_TRUE(Has(aRead, "To you@example.org")) << aRead;
  EXPECT_TRUE(Has(aRead, "Subject Greetings")) << aRead;
  EXPECT_TRUE(Has(aRead, "multipart multipart/mixed")) << aRead;
  EXPECT_TRUE(Has(aRead, "line <p>Hello <b>there</b></p>")) << aRead;
  EXPECT_TRUE(Has(aRead, "part application/octet-stream DATA.BIN 0001ff62696e6172790d0a2e")) << aRead;
  EXPECT_EQ(aRead.find("DEFECT"), std::string::npos) << aRead;
  // The envelope has the one recipient.
  EXPECT_EQ(ReadFile(Files(aHost / "smtp", ".env")[0]), "from me@example.org\nto you@example.org\n");
}

TEST_F(MailWindowTest, ARecipientTheMessageLibraryCannotReadStopsTheSendAndKeepsTheMessage) {
  StartSmtp();
  // Two addresses with only a blank between them stay one recipient, since a comma is what
  // separates addresses.
  OffMessageView_Impl* pView = WriteMail("two@example.org three@example.org", "Odd", "<p>x</p>");
  ASSERT_NE(pView, nullptr);
  // The answer is queued before the send: the error box is modal and is answered while the slot is
  // still running.
  win16::modal::Reply(win16::IDOK);
  Run(*pView, SLOT_MAIL_SEND);
  Pump();
  ASSERT_EQ(win16::modal::Asked().size(), 1u);
  EXPECT_NE(win16::modal::Asked()[0].text.find("cannot be sent"), std::string::npos);
  EXPECT_FALSE(pView->GetFrame().IsClosed());
  ASSERT_NE(pView->GetMessageEntry(), nullptr) << "the message stays to be mended";
  EXPECT_FALSE(pView->GetMessageEntry()->IsSent());
  EXPECT_TRUE(Arrived().empty());
}

TEST_F(MailWindowTest, AWindowKeptOpenAfterSendingNeverSendsTwice) {
  // This test also covers the other form of the configuration, with the server itself in the entry
  // and no account.
  StartSmtp(true);
  OffMessageView_Impl* pView = WriteMail("you@example.org", "Once", "<p>once</p>");
  ASSERT_NE(pView, nullptr);
  // A framework frame's broadcast asked the window to stay.
  Attach(*pView)->SetNotifiedFrame(&pView->GetFrame());
  // Called directly and not through the slot, so that the result can be seen and the second call
  // below is not stopped by the disabled slot.
  EXPECT_TRUE(pView->SendMessage(true));
  Pump();
  EXPECT_FALSE(pView->GetFrame().IsClosed());
  EXPECT_EQ(pView->GetMessageEntry(), nullptr) << "handed over and let go";
  EXPECT_EQ(Attach(*pView)->GetNotifiedFrame(), nullptr);
  EXPECT_EQ(State(*pView, SLOT_MAIL_SEND), ITEM_STATE_DISABLED);
  // True does not mean that another mail went out: the count of arrived files stays at one.
  EXPECT_TRUE(pView->SendMessage(true));
  Pump();
  EXPECT_EQ(Arrived().size(), 1u);
}

TEST_F(MailWindowTest, AFollowUpIsPostedToTheGroupItAnswers) {
  std::filesystem::create_directory(aHost / "group");
  // The article is complete with its Message-ID, which the follow-up has to name in its
  // References.
  WriteFile(aHost / "group" / "0001.art",
            "From: Poster <poster@example.com>\r\nNewsgroups: comp.test\r\nSubject: Question\r\n"
            "Message-ID: <art.1@example.com>\r\n\r\nwhat is it?\r\n");
  ServerProcess aServer(PEL_TEST_SCRIPTS "/nntp_server.py", {(aHost / "group").string()});
  ASSERT_NE(aServer.Port(), 0);
  AddAccount("usenet", MailProtocol::Nntp, aServer.Port());
  Config().WriteKey(CONFIG_NEWS_SERVER, String("usenet"));
  CountedRef<MessageCacheEntry> pFolder = Manager().GetEntry("news://127.0.0.1/comp.test");
  ASSERT_TRUE(pFolder);
  // The fetch fills the folder from the server; before it there is no article to take with
  // GetMessage.
  ASSERT_TRUE(pFolder->Fetch()) << pFolder->GetLastResult().aNote;
  CountedRef<MessageCacheEntry> pArticle = pFolder->GetMessage(0);
  ASSERT_TRUE(pArticle);
  OffMessageView_Impl* pView = OpenMessageView(pArticle.Get(), OPEN_MESSAGE_FOLLOWUP, nullptr);
  ASSERT_NE(pView, nullptr);
  Pump();
  MessageComposeWindow* pCompose = Compose(*pView);
  ASSERT_NE(pCompose, nullptr);
  EXPECT_EQ(Std(pCompose->GetSubjectEdit().GetText()), "Re: Question");
  ASSERT_GT(pCompose->GetRecipientCount(), 0) << "the group of the article";
  ASSERT_NE(Body(*pView), nullptr);
  // This replaces whatever the window had put into the body, so the posted text is known exactly.
  Body(*pView)->aText = "it is this";
  Run(*pView, SLOT_MAIL_SEND);
  Pump();
  const std::vector<std::filesystem::path> aArticles = Files(aHost / "group", ".art");
  // The server keeps posted articles in the same folder. The one written above, 0001.art, sorts
  // first, so index 1 is the follow-up.
  ASSERT_EQ(aArticles.size(), 2u);
  const std::string aRead = Read(aArticles[1]);
  EXPECT_TRUE(Has(aRead, "From me@example.org")) << aRead;
  EXPECT_TRUE(Has(aRead, "Newsgroups comp.test")) << aRead;
  EXPECT_TRUE(Has(aRead, "Subject Re: Question")) << aRead;
  EXPECT_TRUE(Has(aRead, "References <art.1@example.com>")) << aRead;
  EXPECT_TRUE(Has(aRead, "line it is this")) << aRead;
  // The article answered stays as it came.
  EXPECT_EQ(Std(pArticle->GetItemSet().GetText(MESSAGE_ITEM_FROM)), "Poster <poster@example.com>");
  EXPECT_FALSE(pArticle->IsSent());
}

TEST_F(MailWindowTest, AMessageOfAMailboxOpensAndItsReplyQuotesAndAnswersIt) {
  StartSmtp();
  std::filesystem::create_directory(aHost / "box");
  // The second message names the first in its References, so the reply has a chain to carry on.
  WriteFile(aHost / "box" / "0001.eml",
            "From: Cy <cy@example.com>\r\nSubject: Earlier\r\nMessage-ID: <m0@example.com>\r\n"
            "\r\nfirst\r\n");
  WriteFile(aHost / "box" / "0002.eml",
            "From: Ann <ann@example.com>\r\nTo: bob@example.org\r\nSubject: Lunch\r\n"
            "Message-ID: <m1@example.com>\r\nReferences: <m0@example.com>\r\n\r\n"
            "At noon?\r\nOr later.\r\n");
  ServerProcess aServer(PEL_TEST_SCRIPTS "/pop3_server.py", {(aHost / "box").string()});
  ASSERT_NE(aServer.Port(), 0);
  AddAccount("home", MailProtocol::Pop3, aServer.Port(), "bob");
  std::string aError;
  // The password is distinctive so that the end of the test can search the log and the files for
  // it.
  ASSERT_TRUE(Manager().GetAccounts().SetPassword("home", "s3cret", aError)) << aError;
  CountedRef<MessageCacheEntry> pFolder = Manager().GetEntry("pop3://bob@127.0.0.1/");
  ASSERT_TRUE(pFolder);
  ASSERT_TRUE(pFolder->Fetch()) << pFolder->GetLastResult().aNote;
  // The shown window moves through this list, so the folder has to be set before the window opens;
  // its current message is then the first.
  Manager().GetMessageList().SetFolder(pFolder.Get());
  CountedRef<MessageCacheEntry> pFirst = Manager().GetMessageList().GetCurrent();
  ASSERT_TRUE(pFirst);

  // Shown: a received message, answers enabled, nothing to send; the next one of the folder
  // takes its place.
  OffMessageView_Impl* pShown = OpenMessageView(pFirst.Get(), OPEN_MESSAGE_SHOW, nullptr);
  ASSERT_NE(pShown, nullptr);
  Pump();
  // The first of two messages has none before it. After the move the second is current, and it is
  // SLOT_MAIL_NEXT that is disabled.
  EXPECT_EQ(State(*pShown, SLOT_MAIL_PREV), ITEM_STATE_DISABLED);
  Run(*pShown, SLOT_MAIL_NEXT);
  Pump();
  // A counted reference, so the entry stays valid for the reply opened below.
  CountedRef<MessageCacheEntry> pMessage(pShown->GetMessageEntry());
  ASSERT_TRUE(pMessage);
  EXPECT_EQ(Std(pMessage->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT)), "Lunch");
  EXPECT_EQ(Std(pShown->GetComposePane()->GetSubjectText()), "Lunch");
  EXPECT_EQ(State(*pShown, SLOT_MAIL_NEXT), ITEM_STATE_DISABLED);
  // Moving on changes the message but not the command the window was opened with, and GetState
  // still treats it as one that is not composing.
  EXPECT_EQ(pShown->GetOpeningRequest(), OPEN_MESSAGE_SHOW);
  EXPECT_EQ(pShown->GetMessageViewFlags() & MESSAGE_VIEW_RECEIVED, MESSAGE_VIEW_RECEIVED);
  EXPECT_EQ(State(*pShown, SLOT_MAIL_SEND), ITEM_STATE_DISABLED);
  EXPECT_EQ(State(*pShown, OPEN_MESSAGE_GROUP_REPLY), ITEM_STATE_DEFAULT);

  OffMessageView_Impl* pReply = OpenMessageView(pMessage.Get(), OPEN_MESSAGE_REPLY, nullptr);
  ASSERT_NE(pReply, nullptr);
  Pump();
  MessageComposeWindow* pCompose = Compose(*pReply);
  ASSERT_NE(pCompose, nullptr);
  EXPECT_EQ(Std(pCompose->GetSubjectEdit().GetText()), "Re: Lunch");
  ASSERT_EQ(pCompose->GetRecipientCount(), 1);
  // Only part of the line is compared, since it also carries the kind of recipient and may carry
  // the name.
  EXPECT_NE(Std(pCompose->GetRecipients().GetEntry(0)).find("ann@example.com"), std::string::npos);
  TestDocument* pBody = Body(*pReply);
  ASSERT_NE(pBody, nullptr);
  // The body is HTML, so the quoting mark ">" appears in its escaped form.
  EXPECT_NE(pBody->aText.find("&gt; At noon?"), std::string::npos) << pBody->aText;
  // The references of the answered message come first and its own Message-ID is added at the end:
  // m0, then m1.
  EXPECT_EQ(Std(pReply->GetTexts().aReferences), "<m0@example.com> <m1@example.com>");
  Run(*pReply, SLOT_MAIL_SEND);
  Pump();
  const std::vector<std::filesystem::path> aMail = Arrived();
  ASSERT_EQ(aMail.size(), 1u);
  const std::string aRead = Read(aMail[0]);
  EXPECT_TRUE(Has(aRead, "Subject Re: Lunch")) << aRead;
  // In-Reply-To names only the message answered, while References carries the whole chain.
  EXPECT_TRUE(Has(aRead, "In-Reply-To <m1@example.com>")) << aRead;
  EXPECT_TRUE(Has(aRead, "References <m0@example.com> <m1@example.com>")) << aRead;
  // The password went to the server only: never into the call log or a kept file.
  for (const LoggedCall& r : Log().GetCalls()) EXPECT_EQ(r.aText.find("s3cret"), std::string::npos);
  // The walk includes the subfolders, so the mail the SMTP server wrote is searched too.
  for (const auto& r : std::filesystem::recursive_directory_iterator(aHost.Path()))
    if (r.is_regular_file()) {
      EXPECT_EQ(ReadFile(r.path()).find("s3cret"), std::string::npos);
    }
}

}  // namespace
