// The transport clients against servers the tests start on 127.0.0.1 with a free port: SMTP
// against aiosmtpd (its Maildir read back with Python's mailbox), POP3 and NNTP against small
// servers of Python's standard library, each first checked in the same run by poplib and
// nntplib; dot-stuffing, a refused recipient, a silent server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "kutils/memorystream.h"
#include "pelmessage.h"
#include "pelnntpclient.h"
#include "pelpop3client.h"
#include "pelsmtpclient.h"
#include "peltest.h"

namespace {

// Ample for servers that do answer; the silent server's test puts 50 in the same place.
constexpr uint32_t kTimeout = 10000;

// Sets no recipient and no newsgroup: each test adds the ones it needs, and may replace the
// subject.
std::unique_ptr<PelMessage> TextMessage(const std::string& rBody) {
  auto p = std::make_unique<PelMessage>();
  p->SetField(PEL_FROM, "Me <me@example.com>");
  p->SetField(PEL_SUBJECT, "Dots");
  p->SetField(PEL_CONTENT_TYPE, "text/plain");
  auto pBody = std::make_unique<MemoryStream>();
  pBody->Write(rBody.data(), static_cast<uint32_t>(rBody.size()));
  p->SetBodyStream(std::move(pBody));
  return p;
}

// Matches an entire log line, including its "> " mark for what the client sent.
bool Logged(const PelTransportLog& rLog, const std::string& rLine) {
  return std::find(rLog.begin(), rLog.end(), rLine) != rLog.end();
}

// Matches a piece of text anywhere in a line, which suits the checks that something was not logged
// at all.
bool LogHas(const PelTransportLog& rLog, const std::string& rText) {
  return std::any_of(rLog.begin(), rLog.end(),
                     [&](const std::string& r) { return r.find(rText) != std::string::npos; });
}

TEST(Transport, SmtpSubmissionToAiosmtpd) {
  peltest::TempFolder aFolder;
  const std::string aMaildir = (aFolder / "Maildir").string();
  peltest::ServerProcess aServer("smtp_server.py", {aMaildir});
  ASSERT_NE(aServer.Port(), 0) << "python3-aiosmtpd is missing (scripts/deps.sh installs it)";
  const PelServer aTarget{"127.0.0.1", aServer.Port(), kTimeout};

  // Three of these lines begin with a dot and travel with one more: "." as "..", ".hidden" as
  // "..hidden", "..two" as "...two". Without that, the second line would end the message early.
  // The Maildir read at the end must show the lines as they stand here.
  auto pMessage = TextMessage("first\r\n.\r\n.hidden\r\n..two\r\nlast\r\n");
  // The envelope is the parsed bare address, whatever the display name says.
  pMessage->SetField(PEL_TO, "\"evil@attacker.example\" <you@example.org>");
  pMessage->SetField(PEL_CC, "cc@example.org");
  // This recipient must appear in the envelope but not in the delivered header, hence "bcc None"
  // in the Maildir output below.
  pMessage->SetField(PEL_BCC, "hidden@example.net");
  PelSmtpClient aClient(aTarget);
  ASSERT_EQ(aClient.Send(*pMessage), PelTransportStatus::Ok) << aClient.GetReply();
  const PelTransportLog& rLog = aClient.GetLog();
  EXPECT_TRUE(Logged(rLog, "> MAIL FROM:<me@example.com>"));
  EXPECT_TRUE(Logged(rLog, "> RCPT TO:<you@example.org>"));
  EXPECT_TRUE(Logged(rLog, "> RCPT TO:<cc@example.org>"));
  EXPECT_TRUE(Logged(rLog, "> RCPT TO:<hidden@example.net>"));
  EXPECT_FALSE(LogHas(rLog, "RCPT TO:<evil"));

  // A refused recipient: nothing is sent, and the client says who and why.
  auto pRefused = TextMessage("never\r\n");
  // The first address is accepted and only the second refused, so the client must give up the
  // whole message even though one recipient was already taken.
  pRefused->SetField(PEL_TO, "you@example.org, nobody@example.org");
  PelSmtpClient aSecond(aTarget);
  EXPECT_EQ(aSecond.Send(*pRefused), PelTransportStatus::Refused);
  EXPECT_EQ(aSecond.GetRefusedRecipient(), "nobody@example.org");
  EXPECT_EQ(aSecond.GetReply().substr(0, 3), "550");
  // The refusal comes before the DATA command, so no message text has reached the server.
  EXPECT_FALSE(LogHas(aSecond.GetLog(), "DATA"));

  // Read after both attempts: the output holds only the first message, which shows that the
  // refused one left nothing in the mailbox.
  const peltest::Run aRead = peltest::RunScript("maildir_read.py", {aMaildir});
  EXPECT_EQ(aRead.aOutput,
            "from me@example.com\n"
            "to you@example.org, cc@example.org, hidden@example.net\n"
            "bcc None\n"
            "subject Dots\n"
            "line 'first'\nline '.'\nline '.hidden'\nline '..two'\nline 'last'\n");
}

// A message the writer refuses is not sent at all.
TEST(Transport, SmtpRefusesAnUnwritableMessageUnsent) {
  auto pMessage = TextMessage("x\r\n");
  // The line break would end the To line and turn the rest of the value into a line of its own, so
  // the writer rejects the field.
  pMessage->SetField(PEL_TO, "you@example.org\r\nRCPT TO:<evil@example.net>");
  // No server is started for this test. The message has to be written out and checked before any
  // connection is attempted.
  PelSmtpClient aClient(PelServer{"127.0.0.1", 9, kTimeout});
  EXPECT_EQ(aClient.Send(*pMessage), PelTransportStatus::BadArgument);
  // The transport status says only that the argument was bad; the message status keeps the
  // writer's own reason.
  EXPECT_EQ(aClient.GetMessageStatus(), PelStatus::BadHeader);
  EXPECT_TRUE(aClient.GetLog().empty()) << "nothing was contacted";
}

TEST(Transport, Pop3MailboxCheckedByPoplib) {
  peltest::TempFolder aFolder;
  // The body starts with a dot, so the server has to double it on the way out and the client has
  // to take the extra one off again.
  const std::string aFirst =
      "From: a@example.com\r\nSubject: one\r\n\r\n.starts with a dot\r\nsecond line\r\n";
  const std::string aSecond = "From: b@example.com\r\nSubject: two\r\n\r\nbody\r\n";
  std::filesystem::create_directory(aFolder / "box");
  peltest::WriteFile(aFolder / "box" / "0001.eml", aFirst);
  peltest::WriteFile(aFolder / "box" / "0002.eml", aSecond);
  peltest::ServerProcess aServer("pop3_server.py", {(aFolder / "box").string()});
  ASSERT_NE(aServer.Port(), 0);
  const std::string aPort = std::to_string(aServer.Port());

  // The server, first checked by Python's own client.
  const peltest::Run aCheck = peltest::RunScript("pop3_check.py", {aPort});
  // The total is the sum of the file sizes, so the dots added for transport are not counted.
  EXPECT_NE(aCheck.aOutput.find("stat (2, " + std::to_string(aFirst.size() + aSecond.size()) + ")"),
            std::string::npos)
      << aCheck.aOutput;
  // poplib takes the server's stuffed line back to the one dot.
  EXPECT_NE(aCheck.aOutput.find("b'.starts with a dot'"), std::string::npos) << aCheck.aOutput;
  EXPECT_NE(aCheck.aOutput.find("refused b'-ERR wrong login'"), std::string::npos);

  PelPop3Client aClient(PelAccount{{"127.0.0.1", aServer.Port(), kTimeout}, "bob", "s3cret"});
  ASSERT_EQ(aClient.Open(), PelTransportStatus::Ok) << aClient.GetReply();
  std::vector<PelPop3Entry> aEntries;
  ASSERT_EQ(aClient.List(aEntries), PelTransportStatus::Ok);
  ASSERT_EQ(aEntries.size(), 2u);
  EXPECT_EQ(aEntries[0].nNumber, 1u);
  EXPECT_EQ(aEntries[0].nSize, aFirst.size());
  EXPECT_EQ(aEntries[1].nSize, aSecond.size());
  std::string aBytes;
  ASSERT_EQ(aClient.Retrieve(1, aBytes), PelTransportStatus::Ok);
  // Byte for byte the stored file, with the doubled dot removed and the closing dot line left out.
  EXPECT_EQ(aBytes, aFirst);
  // In POP3 a deletion only marks the message until the session ends with QUIT, which is why the
  // files are looked at after Close.
  EXPECT_EQ(aClient.Delete(2), PelTransportStatus::Ok);
  // The mailbox has two messages, so 7 doesn't exist. The refusal must leave the session usable,
  // since Close is still expected to succeed.
  EXPECT_EQ(aClient.Retrieve(7, aBytes), PelTransportStatus::Refused);
  EXPECT_EQ(aClient.Close(), PelTransportStatus::Ok);
  EXPECT_TRUE(std::filesystem::exists(aFolder / "box" / "0001.eml"));
  EXPECT_FALSE(std::filesystem::exists(aFolder / "box" / "0002.eml"));
  // The password is sent, never logged.
  EXPECT_TRUE(Logged(aClient.GetLog(), "> PASS ****"));
  EXPECT_FALSE(LogHas(aClient.GetLog(), "s3cret"));

  // A refused login must keep the password out of the log just as an accepted one does.
  PelPop3Client aWrong(PelAccount{{"127.0.0.1", aServer.Port(), kTimeout}, "bob", "guess"});
  EXPECT_EQ(aWrong.Open(), PelTransportStatus::Refused);
  EXPECT_FALSE(LogHas(aWrong.GetLog(), "guess"));
}

// Without TLS a login goes to the loopback network only: another host is not even contacted.
TEST(Transport, Pop3LoginOffTheLoopbackIsRefused) {
  // The address comes from a range reserved for documentation. The status, together with the empty
  // log, shows that the host was judged before any connection was tried.
  PelPop3Client aClient(PelAccount{{"192.0.2.1", 110, kTimeout}, "bob", "s3cret"});
  EXPECT_EQ(aClient.Open(), PelTransportStatus::NotLoopback);
  EXPECT_TRUE(aClient.GetLog().empty());
  EXPECT_TRUE(PelConnection::IsLoopbackHost("127.0.0.1"));
  // The whole 127 network counts as loopback, not just its first address.
  EXPECT_TRUE(PelConnection::IsLoopbackHost("127.1.2.3"));
  EXPECT_TRUE(PelConnection::IsLoopbackHost("::1"));
  EXPECT_FALSE(PelConnection::IsLoopbackHost("192.0.2.1"));
  // An IPv4 address written in IPv6 form is judged by the IPv4 address inside it.
  EXPECT_FALSE(PelConnection::IsLoopbackHost("::ffff:192.0.2.1"));
  EXPECT_FALSE(PelConnection::IsLoopbackHost(""));
}

TEST(Transport, NntpReaderCheckedByNntplib) {
  peltest::TempFolder aFolder;
  std::filesystem::create_directory(aFolder / "group");
  const std::string aArticle =
      "From: Poster <poster@example.com>\r\nNewsgroups: comp.test\r\nSubject: Bilder\r\n"
      "Message-ID: <art.1@example.com>\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"zz\"\r\n\r\n"
      "--zz\r\nContent-Type: text/plain\r\n\r\n.a line with a dot\r\n"
      "--zz\r\nContent-Type: image/gif\r\nContent-Transfer-Encoding: base64\r\n\r\nR0lGODlh\r\n"
      "--zz--\r\n";
  peltest::WriteFile(aFolder / "group" / "0001.art", aArticle);
  peltest::ServerProcess aServer("nntp_server.py", {(aFolder / "group").string()});
  ASSERT_NE(aServer.Port(), 0);

  // The check doesn't only read: it also posts an article, which the server keeps as number 2.
  // That is why the group below has two articles and the client's own post ends up in 0003.art.
  // The 17 is the article's line count, with header, empty line and body together.
  const peltest::Run aCheck = peltest::RunScript("nntp_check.py", {std::to_string(aServer.Port())});
  EXPECT_EQ(aCheck.aOutput,
            "group 1 1 1 comp.test\narticle 1 17 From: Poster <poster@example.com>\nposted\n");

  PelNntpClient aClient(PelServer{"127.0.0.1", aServer.Port(), kTimeout});
  ASSERT_EQ(aClient.Open(), PelTransportStatus::Ok);
  EXPECT_TRUE(aClient.CanPost());
  PelNntpGroup aGroup;
  ASSERT_EQ(aClient.Group("comp.test", aGroup), PelTransportStatus::Ok);
  EXPECT_EQ(aGroup.nCount, 2u);
  EXPECT_EQ(aGroup.nFirst, 1u);
  EXPECT_EQ(aGroup.nLast, 2u);
  EXPECT_EQ(aClient.Group("no.such", aGroup), PelTransportStatus::Refused);
  // A line break in the group name would make a second command of the rest, so the client refuses
  // it before sending.
  EXPECT_EQ(aClient.Group("comp.test\r\nPOST", aGroup), PelTransportStatus::BadArgument);
  // This has to come before the real Post further down, which would put the word into the same
  // log.
  EXPECT_FALSE(LogHas(aClient.GetLog(), "POST"));
  // Selects the group anew after the two failed attempts, so that article 1 is certain to mean the
  // one in comp.test.
  ASSERT_EQ(aClient.Group("comp.test", aGroup), PelTransportStatus::Ok);
  std::string aBytes;
  ASSERT_EQ(aClient.Article(1, aBytes), PelTransportStatus::Ok);
  EXPECT_EQ(aBytes, aArticle);
  // The article as the message document reads it: its header, then its parts from the body.
  MemoryStream aIn(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  PelMessage aMessage;
  ASSERT_EQ(aMessage.ReadNewsHeader(aIn), PelStatus::Ok);
  auto pBody = std::make_unique<MemoryStream>(512, 64);
  pBody->Write(aBytes.data() + aIn.Tell(), aIn.Remaining());
  aMessage.SetBodyStream(std::move(pBody));
  EXPECT_EQ(aMessage.GetPartCount(), 2u);

  // The first body line is a lone dot, which would end the post at once if it were sent without
  // doubling.
  auto pPost = TextMessage(".\r\nafter the dot\r\n");
  pPost->SetField(PEL_NEWSGROUPS, "comp.test");
  pPost->SetField(PEL_SUBJECT, "Posted");
  ASSERT_EQ(aClient.Post(*pPost), PelTransportStatus::Ok) << aClient.GetReply();
  EXPECT_EQ(aClient.Close(), PelTransportStatus::Ok);
  // Looked at after Close, from the server's side, so it shows what arrived and not what the
  // client believes it sent.
  const std::string aPosted = peltest::ReadFile(aFolder / "group" / "0003.art");
  EXPECT_NE(aPosted.find("Subject: Posted\r\n"), std::string::npos) << aPosted;
  EXPECT_NE(aPosted.find("\r\n\r\n.\r\nafter the dot\r\n"), std::string::npos) << aPosted;
}

// A server that takes the connection and says nothing: each client gives up after its time-out.
TEST(Transport, ASilentServerTimesOut) {
  // The test never calls accept. The system completes connections to a listening socket by itself,
  // so each client connects and then waits for a greeting that doesn't come.
  const int nListen = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(nListen, 0);
  // The port stays 0, which lets the system choose a free one; getsockname then tells which it
  // was.
  sockaddr_in aAddress{};
  aAddress.sin_family = AF_INET;
  aAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLen = sizeof aAddress;
  ASSERT_EQ(bind(nListen, reinterpret_cast<sockaddr*>(&aAddress), nLen), 0);
  ASSERT_EQ(listen(nListen, 4), 0);
  ASSERT_EQ(getsockname(nListen, reinterpret_cast<sockaddr*>(&aAddress), &nLen), 0);
  // Kept short, since each of the three clients has to wait it out in full.
  const PelServer aSilent{"127.0.0.1", ntohs(aAddress.sin_port), 50};
  PelNntpClient aNews(aSilent);
  EXPECT_EQ(aNews.Open(), PelTransportStatus::TimedOut);
  PelSmtpClient aMail(aSilent);
  auto pMessage = TextMessage("x\r\n");
  // With a recipient given, the message is complete and the result can only come from the server's
  // silence.
  pMessage->SetField(PEL_TO, "you@example.org");
  EXPECT_EQ(aMail.Send(*pMessage), PelTransportStatus::TimedOut);
  // The server is on the loopback network, so the login rule lets the client connect and the
  // result is a time-out, not NotLoopback.
  PelPop3Client aBox(PelAccount{aSilent, "bob", "s3cret"});
  EXPECT_EQ(aBox.Open(), PelTransportStatus::TimedOut);
  // Closed only after the last client: until then the listen queue of 4 has to hold their three
  // connections.
  close(nListen);
}

}  // namespace
