// The cache's transport against servers the tests start on 127.0.0.1: a message made in the
// outbox, filled, committed and sent reaches aiosmtpd byte for byte as the message library
// wrote it; news is posted to and read from a small NNTP server of Python's standard library,
// a mailbox filled from a POP3 one, each first checked by Python's own client; servers that
// refuse, drop the connection or answer garbage leave the message unsent and intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kotlib/configgroup.h"
#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "mailfixture.h"
#include "tavfrm/configstore.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/messagefiles.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagelist.h"
#include "tavfrm/messagemanager.h"

namespace {

using peltest::ReadFile;
using peltest::RunScript;
using peltest::ServerProcess;
using peltest::WriteFile;

size_t CountFiles(const std::filesystem::path& rFolder, const std::string& rExtension) {
  size_t n = 0;
  for (const auto& r : std::filesystem::directory_iterator(rFolder))
    if (r.path().extension() == rExtension) ++n;
  return n;
}

const DateTime kDate{Date(14, 3, 1996), Time(10, 30, 5)};

class MailTransportTest : public MailTest {
 protected:
  // A message to two recipients, one of them with a comma in its quoted name, and a blind copy.
  CountedRef<MessageCacheEntry> MakeMail(const char* pAccount) {
    CountedRef<MessageCacheEntry> pEntry = NewOutboxMessage();
    EXPECT_TRUE(pEntry);
    if (!pEntry) return pEntry;
    const std::string aPrefix = std::string("mailto://") + pAccount + ":smtp/";
    Fill(*pEntry,
         {{MESSAGE_ITEM_FROM, "Bob <bob@example.com>"},
          {MESSAGE_ITEM_TO,
           aPrefix + "you@example.org, " + aPrefix + "\"Doe, Jane\" <jane@example.org>"},
          {MESSAGE_ITEM_BCC, aPrefix + "hidden@example.net"},
          {MESSAGE_ITEM_SUBJECT, "Greetings"},
          {MESSAGE_ITEM_REFERENCES, "<a@example.com> <b@example.com>"},
          {MESSAGE_ITEM_ANSWERED_ID, "<b@example.com>"}},
         "Hello\r\n.a line with a dot\r\n");
    EXPECT_NE(pEntry->GetItemSet().Put(DateTimeItem(MESSAGE_ITEM_DATE, kDate)), nullptr);
    return pEntry;
  }
};

TEST_F(MailTransportTest, AnOutboxMessageReachesTheSmtpServerAsItWasWritten) {
  std::filesystem::create_directory(aHost / "got");
  ServerProcess aServer(MailScript("smtp_capture.py"), {(aHost / "got").string()});
  ASSERT_NE(aServer.Port(), 0) << "python3-aiosmtpd is missing (scripts/deps.sh installs it)";
  AddAccount("work", MailProtocol::Smtp, aServer.Port());

  CountedRef<MessageCacheEntry> pEntry = MakeMail("work");
  ASSERT_TRUE(pEntry);
  EXPECT_EQ(pEntry->GetUrl(), String("out:///1"));
  EXPECT_EQ(pEntry->GetItemSet().GetText(MESSAGE_ITEM_LOCATION), String("out:///1"));
  ASSERT_EQ(pEntry->GetItemSet().Commit(), 0u);
  const String aRecord = Manager().GetOutboxDirectory() + "\\00000001.MSG";
  EXPECT_TRUE(DosFileExists(aRecord));

  ASSERT_TRUE(Send(*pEntry)) << pEntry->GetLastResult().aNote << pEntry->GetLastResult().aReply;
  EXPECT_TRUE(pEntry->IsSent());
  EXPECT_TRUE(pEntry->GetLastResult().bStored);
  EXPECT_FALSE(DosFileExists(aRecord)) << "a sent message leaves the outbox";

  // The server got exactly the bytes the cache kept as sent: what the library wrote once.
  const std::string aGot = ReadFile(aHost / "got" / "0001.eml");
  const std::string aKept = ReadDosFile(Manager().GetSentDirectory() + "\\00000001.EML");
  ASSERT_FALSE(aGot.empty());
  EXPECT_EQ(aGot, aKept);
  EXPECT_EQ(ReadFile(aHost / "got" / "0001.env"),
            "from bob@example.com\nto you@example.org\nto jane@example.org\n"
            "to hidden@example.net\n");
  const peltest::Run aRead =
      RunScript(MailScript("email_fields.py"), {(aHost / "got" / "0001.eml").string()});
  EXPECT_EQ(aRead.aOutput,
            "From Bob <bob@example.com>\n"
            "To you@example.org, \"Doe, Jane\" <jane@example.org>\n"
            "Subject Greetings\n"
            "Message-ID " +
                Std(pEntry->GetItemSet().GetText(MESSAGE_ITEM_ID)) +
                "\n"
                "In-Reply-To <b@example.com>\n"
                "References <a@example.com> <b@example.com>\n"
                "part text/plain\n"
                "line Hello\n"
                "line .a line with a dot\n");
  EXPECT_NE(aGot.find("Date: Thu, 14 Mar 1996 10:30:05 -0000\r\n"), std::string::npos);

  // Handed over once: sending again sends nothing.
  EXPECT_TRUE(Send(*pEntry));
  EXPECT_EQ(CountFiles(aHost / "got", ".eml"), 1u);
  EXPECT_EQ(Recorded("Send"), std::vector<std::string>{"Send smtp:work 0"});
}

TEST_F(MailTransportTest, ARecordReadBackKeepsTheMessageAndWhereItWasSent) {
  CountedRef<MessageCacheEntry> pEntry = MakeMail("work");
  ASSERT_TRUE(pEntry);
  ASSERT_EQ(pEntry->GetItemSet().Commit(), 0u);
  pEntry.Reset();
  CountedRef<MessageCacheEntry> pAgain = Manager().GetEntry("out:///1");
  ASSERT_TRUE(pAgain);
  EXPECT_EQ(pAgain->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT), String("Greetings"));
  ASSERT_NE(pAgain->GetItemSet().GetMessage(), nullptr);
  EXPECT_EQ(pAgain->GetItemSet().GetItemOf<DateTimeItem>(MESSAGE_ITEM_DATE)->GetValue(), kDate);
  EXPECT_FALSE(Manager().GetEntry("out:///2")) << "no such message";
  // The next new message takes the next number.
  CountedRef<MessageCacheEntry> pNext = NewOutboxMessage();
  ASSERT_TRUE(pNext);
  EXPECT_EQ(pNext->GetUrl(), String("out:///2"));
}

// Posting, then reading the group back into a folder whose messages the list walks.
TEST_F(MailTransportTest, NewsIsPostedAndAGroupFillsAFolder) {
  std::filesystem::create_directory(aHost / "group");
  WriteFile(aHost / "group" / "0001.art",
            "From: Poster <poster@example.com>\r\nNewsgroups: comp.test\r\nSubject: First\r\n"
            "Message-ID: <art.1@example.com>\r\n\r\nbody one\r\n");
  ServerProcess aServer("nntp_server.py", {(aHost / "group").string()});
  ASSERT_NE(aServer.Port(), 0);
  const peltest::Run aCheck = RunScript("nntp_check.py", {std::to_string(aServer.Port())});
  ASSERT_EQ(aCheck.nExit, 0) << aCheck.aOutput;
  AddAccount("usenet", MailProtocol::Nntp, aServer.Port());
  ASSERT_EQ(CountFiles(aHost / "group", ".art"), 2u) << "nntplib posted one";

  CountedRef<MessageCacheEntry> pEntry = NewOutboxMessage();
  ASSERT_TRUE(pEntry);
  Fill(*pEntry,
       {{MESSAGE_ITEM_FROM, "Bob <bob@example.com>"},
        {MESSAGE_ITEM_NEWSGROUPS, "news://usenet:nntp/comp.test"},
        {MESSAGE_ITEM_SUBJECT, "Follow-up"},
        {MESSAGE_ITEM_REFERENCES, "<art.1@example.com>"}},
       "an answer\r\n");
  ASSERT_TRUE(Send(*pEntry)) << pEntry->GetLastResult().aNote << pEntry->GetLastResult().aReply;
  ASSERT_EQ(CountFiles(aHost / "group", ".art"), 3u);
  const peltest::Run aPosted =
      RunScript(MailScript("email_fields.py"), {(aHost / "group" / "0003.art").string()});
  EXPECT_NE(aPosted.aOutput.find("Newsgroups comp.test\n"), std::string::npos) << aPosted.aOutput;
  EXPECT_NE(aPosted.aOutput.find("line an answer\n"), std::string::npos) << aPosted.aOutput;

  CountedRef<MessageCacheEntry> pFolder = Manager().GetEntry("news://127.0.0.1/comp.test");
  ASSERT_TRUE(pFolder);
  ASSERT_TRUE(pFolder->Fetch()) << pFolder->GetLastResult().aNote
                                << pFolder->GetLastResult().aReply;
  ASSERT_EQ(pFolder->GetMessageCount(), 3u);
  EXPECT_EQ(pFolder->GetLastResult().nAdded, 3u);
  MessageList& rList = Manager().GetMessageList();
  rList.SetFolder(pFolder.Get());
  ASSERT_TRUE(rList.IsAvailable());
  CountedRef<MessageCacheEntry> pFirst = rList.GetCurrent();
  ASSERT_TRUE(pFirst);
  EXPECT_EQ(pFirst->GetUrl(), String("news://127.0.0.1/comp.test/1"));
  EXPECT_EQ(pFirst->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT), String("First"));
  EXPECT_EQ(pFirst->GetItemSet().GetText(MESSAGE_ITEM_LOCATION), pFirst->GetUrl());
  ASSERT_NE(pFirst->GetItemSet().GetMessage(), nullptr) << "the message object comes with it";
  EXPECT_FALSE(rList.IsCurrentDeletable()) << "the server keeps a group's articles";
  ASSERT_TRUE(rList.GoToNext());
  ASSERT_TRUE(rList.GoToNext());
  EXPECT_EQ(rList.GetCurrent()->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT), String("Follow-up"));
  EXPECT_EQ(rList.GetCurrent()->GetFolderChain().GetLastText(FOLDER_ITEM_ACCOUNT),
            String("usenet"));
  EXPECT_FALSE(rList.HasNext());

  // A second fill asks for nothing it has.
  ASSERT_TRUE(pFolder->Fetch());
  EXPECT_EQ(pFolder->GetLastResult().nAdded, 0u);
  EXPECT_EQ(pFolder->GetMessageCount(), 3u);
}

TEST_F(MailTransportTest, AMailboxFillsOverPop3WithItsSealedPassword) {
  std::filesystem::create_directory(aHost / "box");
  WriteFile(aHost / "box" / "0001.eml",
            "From: a@example.com\r\nSubject: one\r\nMessage-ID: <t1@example.com>\r\n\r\n"
            ".starts with a dot\r\n");
  WriteFile(aHost / "box" / "0002.eml",
            "From: b@example.com\r\nSubject: Re: one\r\nReferences: <t1@example.com>\r\n"
            "Message-ID: <t2@example.com>\r\n\r\nbody\r\n");
  ServerProcess aServer("pop3_server.py", {(aHost / "box").string()});
  ASSERT_NE(aServer.Port(), 0);
  const peltest::Run aCheck = RunScript("pop3_check.py", {std::to_string(aServer.Port())});
  ASSERT_NE(aCheck.aOutput.find("stat (2, "), std::string::npos) << aCheck.aOutput;
  AddAccount("home", MailProtocol::Pop3, aServer.Port(), "bob");
  std::string aError;
  ASSERT_TRUE(Manager().GetAccounts().SetPassword("home", "s3cret", aError)) << aError;
  // The configuration keeps only the sealed text.
  ConfigGroup aGroup(Config(), "MailAccount.home", false, true);
  const String aSealed = aGroup.ReadKey("Password");
  EXPECT_EQ(aSealed.Copy(0, 3), String("s1:"));
  EXPECT_EQ(aSealed.Search("s3cret"), STRING_NOTFOUND);

  CountedRef<MessageCacheEntry> pFolder = Manager().GetEntry("pop3://bob@127.0.0.1/");
  ASSERT_TRUE(pFolder);
  EXPECT_TRUE(pFolder->GetFolderChain().GetLast() != nullptr);
  ASSERT_TRUE(pFolder->Fetch()) << pFolder->GetLastResult().aNote
                                << pFolder->GetLastResult().aReply;
  ASSERT_EQ(pFolder->GetMessageCount(), 2u);
  CountedRef<MessageCacheEntry> pFirst = pFolder->GetMessage(0);
  ASSERT_TRUE(pFirst);
  EXPECT_EQ(pFirst->GetUrl(), String("pop3://bob@127.0.0.1/1"));
  // Kept as the bytes came; the message object read from them.
  EXPECT_EQ(
      ReadDosFile(MessageFiles::NumberedPath(pFolder->GetDirectory(), 1, MessageFiles::kReceived)),
      ReadFile(aHost / "box" / "0001.eml"));
  ASSERT_NE(pFirst->GetItemSet().GetMessage(), nullptr);

  // The list of the mailbox: a thread of two, read and marked flags kept in the folder.
  MessageList& rList = Manager().GetMessageList();
  rList.SetFolder(pFolder.Get());
  EXPECT_TRUE(rList.IsCurrentDeletable());
  EXPECT_TRUE(rList.CurrentHasThread());
  EXPECT_FALSE(rList.IsCurrentRead());
  rList.MarkThreadRead();
  EXPECT_TRUE(rList.IsCurrentRead());
  EXPECT_TRUE(pFolder->GetMessage(1)->IsRead());
  rList.SetCurrentMarked(true);

  // The messages are on the server still; a second fill knows them again.
  ASSERT_TRUE(pFolder->Fetch());
  EXPECT_EQ(pFolder->GetLastResult().nAdded, 0u);

  // What was received and flagged is there for another manager over the same folder.
  CountedRef<MessageManager> pOther(new MessageManager(Manager().GetCacheFolder(), &Config()));
  CountedRef<MessageCacheEntry> pSame = pOther->GetEntry("pop3://bob@127.0.0.1/2");
  ASSERT_TRUE(pSame);
  EXPECT_EQ(pSame->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT), String("Re: one"));
  EXPECT_TRUE(pSame->IsRead());
  EXPECT_FALSE(pSame->IsMarked());
  EXPECT_TRUE(pOther->GetEntry("pop3://bob@127.0.0.1/1")->IsMarked());

  // The password went to the server, never into a record.
  for (const LoggedCall& r : Log().GetCalls()) EXPECT_EQ(r.aText.find("s3cret"), std::string::npos);
}

// A server that refuses, drops the connection or answers garbage: the message stays in the
// outbox unsent and as it was, the folder as it was, and the failure is reported.
TEST_F(MailTransportTest, AFailingServerLeavesEverythingAsItWas) {
  struct Case {
    const char* pProtocol;
    const char* pMode;
    PelTransportStatus eWanted;
  };
  const Case aCases[] = {{"smtp", "refuse", PelTransportStatus::Refused},
                         {"smtp", "drop", PelTransportStatus::Closed},
                         {"smtp", "garbage", PelTransportStatus::Protocol},
                         {"pop3", "refuse", PelTransportStatus::Refused},
                         {"pop3", "drop", PelTransportStatus::Closed},
                         // POP3 answers "+OK" or not: a greeting of garbage is a refusal.
                         {"pop3", "garbage", PelTransportStatus::Refused},
                         {"nntp", "refuse", PelTransportStatus::Refused},
                         {"nntp", "drop", PelTransportStatus::Closed},
                         {"nntp", "garbage", PelTransportStatus::Protocol}};
  int nCase = 0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::string(c.pProtocol) + " " + c.pMode);
    const std::filesystem::path aFolder = aHost / std::to_string(++nCase);
    std::filesystem::create_directory(aFolder);
    ServerProcess aServer(MailScript("bad_server.py"), {c.pProtocol, c.pMode, aFolder.string()});
    ASSERT_NE(aServer.Port(), 0);
    const std::string aName = std::string("bad") + std::to_string(nCase);
    const std::string aProtocol = c.pProtocol;
    AddAccount(aName.c_str(),
               aProtocol == "smtp"   ? MailProtocol::Smtp
               : aProtocol == "pop3" ? MailProtocol::Pop3
                                     : MailProtocol::Nntp,
               aServer.Port(), aName.c_str());
    std::string aError;
    ASSERT_TRUE(Manager().GetAccounts().SetPassword(aName.c_str(), "pw", aError));

    // Sending (SMTP, NNTP).
    if (aProtocol != "pop3") {
      CountedRef<MessageCacheEntry> pEntry = NewOutboxMessage();
      ASSERT_TRUE(pEntry);
      const std::string aTo = aProtocol == "smtp" ? "mailto://" + aName + ":smtp/you@example.org"
                                                  : "news://" + aName + ":nntp/comp.test";
      Fill(*pEntry,
           {{MESSAGE_ITEM_FROM, "bob@example.com"},
            {aProtocol == "smtp" ? MESSAGE_ITEM_TO : MESSAGE_ITEM_NEWSGROUPS, aTo},
            {MESSAGE_ITEM_SUBJECT, "Kept"}},
           "text\r\n");
      ASSERT_EQ(pEntry->GetItemSet().Commit(), 0u);
      const String aRecord =
          MessageFiles::NumberedPath(Manager().GetOutboxDirectory(),
                                     pEntry->GetUrl().Copy(7).ToUInt32(), MessageFiles::kRecord);
      EXPECT_FALSE(Send(*pEntry));
      EXPECT_EQ(pEntry->GetLastResult().eStatus, c.eWanted);
      EXPECT_FALSE(pEntry->IsSent());
      EXPECT_FALSE(pEntry->GetItemSet().HasItem(MESSAGE_ITEM_SEND));
      EXPECT_EQ(pEntry->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT), String("Kept"));
      EXPECT_NE(pEntry->GetItemSet().GetMessage(), nullptr);
      EXPECT_FALSE(ReadDosFile(aRecord).empty()) << "the message stays in the outbox";
    }
    // Filling (POP3, NNTP).
    if (aProtocol != "smtp") {
      const std::string aUrl = aProtocol == "pop3" ? "pop3://" + aName + "@127.0.0.1/"
                                                   : "news://" + aName + "/comp.test";
      CountedRef<MessageCacheEntry> pFolder = Manager().GetEntry(aUrl.c_str());
      ASSERT_TRUE(pFolder);
      EXPECT_FALSE(pFolder->Fetch());
      EXPECT_EQ(pFolder->GetLastResult().eStatus, c.eWanted);
      EXPECT_EQ(pFolder->GetMessageCount(), 0u);
    }
    // The password never reached a record; it reached the server only as the login asks.
    for (const LoggedCall& r : Log().GetCalls()) EXPECT_EQ(r.aText.find("pw"), std::string::npos);
  }
}

// Nothing is contacted for a message whose header values hold a line break, or whose
// recipients no configured server serves.
TEST_F(MailTransportTest, RefusedMessagesContactNoServer) {
  std::filesystem::create_directory(aHost / "got");
  ServerProcess aServer(MailScript("smtp_capture.py"), {(aHost / "got").string()});
  ASSERT_NE(aServer.Port(), 0);
  AddAccount("work", MailProtocol::Smtp, aServer.Port());
  AddAccount("other", MailProtocol::Smtp, aServer.Port());
  struct Case {
    uint16_t nWhich;
    const char* pText;
    const char* pNote;
  };
  const Case aCases[] = {
      {MESSAGE_ITEM_SUBJECT, "Hi\r\nBcc: evil@example.net", "a line break in item 526"},
      {MESSAGE_ITEM_FROM, "bob@example.com\nRCPT TO:<evil@example.net>",
       "a line break in item 525"},
      {MESSAGE_ITEM_TO, "mailto://nowhere:smtp/you@example.org",
       "no configured mail server for nowhere"},
      {MESSAGE_ITEM_TO, "mailto://work:smtp/a@example.org, mailto://other:smtp/b@example.org",
       "the mail recipients name two mail servers"},
      {MESSAGE_ITEM_TO, "you@example.org", "no configured mail server for "},
      {MESSAGE_ITEM_NEWSGROUPS, "news://nowhere:nntp/comp.test",
       "no configured news server for news://nowhere:nntp/comp.test"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pText);
    CountedRef<MessageCacheEntry> pEntry = NewOutboxMessage();
    ASSERT_TRUE(pEntry);
    Fill(*pEntry, {{MESSAGE_ITEM_FROM, "bob@example.com"}, {MESSAGE_ITEM_SUBJECT, "Hi"}}, "x\r\n");
    if (c.nWhich != MESSAGE_ITEM_TO) {
      ASSERT_NE(pEntry->GetItemSet().Put(
                    StringItem(MESSAGE_ITEM_TO, "mailto://work:smtp/you@example.org")),
                nullptr);
    }
    ASSERT_NE(pEntry->GetItemSet().Put(StringItem(c.nWhich, c.pText)), nullptr);
    EXPECT_FALSE(Send(*pEntry));
    EXPECT_EQ(pEntry->GetLastResult().eStatus, PelTransportStatus::BadArgument);
    EXPECT_EQ(pEntry->GetLastResult().aNote, c.pNote);
  }
  EXPECT_EQ(CountFiles(aHost / "got", ".eml"), 0u);
  EXPECT_TRUE(Recorded("Sent").empty());
  // A mailbox of no configured account is no folder at all.
  EXPECT_FALSE(Manager().GetEntry("pop3://mallory@127.0.0.1/"));
}

// Mail and news to two servers, the news server refusing: the mail goes once, and a second
// send, after the news server was set right, only posts.
TEST_F(MailTransportTest, ATargetThatTookTheMessageIsNeverGivenItAgain) {
  std::filesystem::create_directory(aHost / "got");
  std::filesystem::create_directory(aHost / "bad");
  std::filesystem::create_directory(aHost / "group");
  ServerProcess aMail(MailScript("smtp_capture.py"), {(aHost / "got").string()});
  ServerProcess aRefusing(MailScript("bad_server.py"),
                          {"nntp", "refuse", (aHost / "bad").string()});
  ServerProcess aNews("nntp_server.py", {(aHost / "group").string()});
  ASSERT_TRUE(aMail.Port() && aRefusing.Port() && aNews.Port());
  AddAccount("work", MailProtocol::Smtp, aMail.Port());
  AddAccount("usenet", MailProtocol::Nntp, aRefusing.Port());

  CountedRef<MessageCacheEntry> pEntry = NewOutboxMessage();
  ASSERT_TRUE(pEntry);
  Fill(*pEntry,
       {{MESSAGE_ITEM_FROM, "bob@example.com"},
        {MESSAGE_ITEM_TO, "mailto://work:smtp/you@example.org"},
        {MESSAGE_ITEM_NEWSGROUPS, "news://usenet:nntp/comp.test"},
        {MESSAGE_ITEM_SUBJECT, "Both"}},
       "text\r\n");
  EXPECT_FALSE(Send(*pEntry));
  EXPECT_EQ(pEntry->GetLastResult().aTarget, String("usenet"));
  EXPECT_EQ(CountFiles(aHost / "got", ".eml"), 1u);

  AddAccount("usenet", MailProtocol::Nntp, aNews.Port());
  ASSERT_TRUE(Send(*pEntry)) << pEntry->GetLastResult().aReply;
  EXPECT_EQ(CountFiles(aHost / "got", ".eml"), 1u) << "the mail went once";
  EXPECT_EQ(CountFiles(aHost / "group", ".art"), 1u);
  EXPECT_EQ(Recorded("Send"), (std::vector<std::string>{"Send smtp:work 0", "Send nntp:usenet 4",
                                                        "Send nntp:usenet 0"}));
  // Mail and article carry the same message: one identifier, one date.
  const std::string aMailBytes = ReadFile(aHost / "got" / "0001.eml");
  const std::string aId = "Message-Id: " + Std(pEntry->GetItemSet().GetText(MESSAGE_ITEM_ID));
  EXPECT_NE(aMailBytes.find(aId), std::string::npos);
  EXPECT_NE(ReadFile(aHost / "group" / "0001.art").find(aId), std::string::npos);
}

// A send that the server accepted is reported sent although its copy cannot be kept; the
// outbox record then keeps it, marked sent, so that it is not sent again.
TEST_F(MailTransportTest, ASentMessageWhoseCopyCannotBeKeptIsSentAllTheSame) {
  std::filesystem::create_directory(aHost / "got");
  ServerProcess aServer(MailScript("smtp_capture.py"), {(aHost / "got").string()});
  ASSERT_NE(aServer.Port(), 0);
  AddAccount("work", MailProtocol::Smtp, aServer.Port());
  ASSERT_TRUE(MessageManager::MakeDirectories(Manager().GetCacheFolder()));
  // A file where the directory of copies should be.
  {
    FileStream aBlock(Manager().GetSentDirectory(), STREAM_WRITE);
    ASSERT_FALSE(aBlock.HasError());
  }
  CountedRef<MessageCacheEntry> pEntry = MakeMail("work");
  ASSERT_TRUE(pEntry);
  ASSERT_TRUE(Send(*pEntry));
  EXPECT_FALSE(pEntry->GetLastResult().bStored);
  EXPECT_EQ(pEntry->GetLastResult().aNote, "sent, but the copy could not be kept");
  pEntry.Reset();
  CountedRef<MessageCacheEntry> pAgain = Manager().GetEntry("out:///1");
  ASSERT_TRUE(pAgain);
  EXPECT_TRUE(pAgain->IsSent());
  EXPECT_TRUE(Send(*pAgain));
  EXPECT_EQ(CountFiles(aHost / "got", ".eml"), 1u);
}

}  // namespace
