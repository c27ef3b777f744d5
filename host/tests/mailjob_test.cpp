// knhost mail tree and mail send as a user runs them: the tree of an .eml file, a stored mail
// record and a news article; a send to an SMTP server on the loopback address; the exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hostrun.h"
#include "kutils/memorystream.h"
#include "pellib.h"

namespace {

using hosttest::RunHost;
using hosttest::TempFolder;

const std::string kMessage =
    "From: =?iso-8859-1?q?J=F6rg?= <j@example.com>\r\nTo: a@example.org\r\nSubject: Hallo\r\n"
    "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
    "--b\r\nContent-Type: text/plain\r\n\r\nhello\r\n"
    "--b\r\nContent-Type: image/gif\r\nContent-Disposition: attachment; filename=\"p.gif\"\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\nR0lGODlh\r\n--b--\r\n";

void Write(const std::filesystem::path& rPath, const std::string& rBytes) {
  hosttest::WriteBytes(rPath, std::vector<uint8_t>(rBytes.begin(), rBytes.end()));
}

TEST(MailJobTest, TreeOfAnEml) {
  TempFolder aFolder;
  Write(aFolder.path / "m.eml", kMessage);
  const auto aRun = RunHost(aFolder, {"mail", "tree", "m.eml"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut,
            "message\n"
            "  subject: Hallo\n"
            "  from: Jörg <j@example.com>\n"
            "  to: a@example.org\n"
            "  multipart/mixed\n"
            "    text/plain; charset=\"windows-1252\" | 5 bytes\n"
            "    image/gif | attachment; filename=\"p.gif\" | 6 bytes\n");
}

// A stored message file: its tag, a value, a counted text, then the mail record.
TEST(MailJobTest, TreeOfAStoredMailRecordAndANewsFile) {
  TempFolder aFolder;
  PelMailRecord aRecord;
  aRecord.SetSender("me@example.com");
  aRecord.SetSubject("Entwurf");
  aRecord.SetBodyText("text");
  ASSERT_TRUE(aRecord.AddRecipient("a@example.org", PEL_RECIPIENT_CC));
  ASSERT_TRUE(aRecord.AddAttachment("C:\\MAIL\\A.TXT", "a.txt"));
  MemoryStream aOut;
  aOut.Write("mail", 4);
  aOut << uint32_t{7} << String("title");
  ASSERT_EQ(aRecord.Write(aOut), PelStatus::Ok);
  Write(aFolder.path / "draft.ltm",
        std::string(reinterpret_cast<const char*>(aOut.GetBuffer()), aOut.GetEnd()));
  auto aRun = RunHost(aFolder, {"mail", "tree", "draft.ltm"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut,
            "mail record\n  sender: me@example.com\n  subject: Entwurf\n  priority: 0, flags 0\n"
            "  cc: a@example.org\n  body text: 4 bytes\n  attachment: a.txt | C:\\MAIL\\A.TXT\n");

  MemoryStream aNews;
  aNews.Write("news", 4);
  aNews << uint32_t{1} << String("");
  const std::string aArticle = "Newsgroups: comp.test\r\n" + kMessage;
  aNews.Write(aArticle.data(), static_cast<uint32_t>(aArticle.size()));
  Write(aFolder.path / "art.ltm",
        std::string(reinterpret_cast<const char*>(aNews.GetBuffer()), aNews.GetEnd()));
  aRun = RunHost(aFolder, {"mail", "tree", "art.ltm"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("news article\n"), std::string::npos) << aRun.aOut;
  EXPECT_NE(aRun.aOut.find("  newsgroups: comp.test\n"), std::string::npos);
  EXPECT_NE(aRun.aOut.find("    image/gif | attachment; filename=\"p.gif\" | 6 bytes\n"),
            std::string::npos);
}

TEST(MailJobTest, ExitCodes) {
  TempFolder aFolder;
  Write(aFolder.path / "deep.eml", [] {
    std::string a = "From: a@example.com\r\n";
    for (int i = 0; i < 40; ++i)
      a += "Content-Type: multipart/mixed; boundary=\"b" + std::to_string(i) + "\"\r\n\r\n--b" +
           std::to_string(i) + "\r\n";
    return a;
  }());
  struct Row {
    std::vector<std::string> aArgs;
    int nExit;
    const char* pMessage;
  } const kRows[] = {
      {{"mail", "--help"}, 0, ""},
      {{"mail", "tree", "--help"}, 0, ""},
      {{"mail", "send", "--help"}, 0, ""},
      {{"mail"}, 2, "usage"},
      {{"mail", "post"}, 2, "unknown mail job \"post\""},
      {{"mail", "tree"}, 2, "usage"},
      {{"mail", "tree", "a", "b"}, 2, "usage"},
      {{"mail", "send", "m.eml"}, 2, "--smtp"},
      {{"mail", "send", "m.eml", "--smtp", "localhost"}, 2, "HOST:PORT"},
      {{"mail", "send", "m.eml", "--smtp", "localhost:99999"}, 2, "HOST:PORT"},
      {{"mail", "tree", "missing.eml"}, 1, "missing.eml"},
      {{"mail", "tree", "deep.eml"}, 1, "nested more than 32 deep"},
      {{"mail", "send", "missing.eml", "--smtp", "127.0.0.1:25"}, 1, "missing.eml"},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.aArgs.back());
    const auto aRun = RunHost(aFolder, r.aArgs);
    EXPECT_EQ(aRun.nExit, r.nExit) << aRun.aErr;
    EXPECT_NE((r.nExit == 0 ? aRun.aOut : aRun.aErr).find(r.pMessage), std::string::npos)
        << aRun.aErr;
  }
}

// Sent to the peer the README names, aiosmtpd, started here on the loopback address.
TEST(MailJobTest, SendToAnSmtpServer) {
  TempFolder aFolder;
  Write(aFolder.path / "m.eml", kMessage);
  // The server prints its port and ends when its standard input closes.
  int aIn[2];
  int aOut[2];
  ASSERT_EQ(pipe(aIn), 0);
  ASSERT_EQ(pipe(aOut), 0);
  const std::string aScript =
      KNHOST_EXAMPLES "/../../platform/suite/pellib/tests/scripts/smtp_server.py";
  const std::string aMaildir = (aFolder.path / "Maildir").string();
  const pid_t nServer = fork();
  if (nServer == 0) {
    dup2(aIn[0], 0);
    dup2(aOut[1], 1);
    close(aIn[1]);
    close(aOut[0]);
    execl("/usr/bin/python3", "python3", "-B", "-W", "ignore", aScript.c_str(), aMaildir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(aIn[0]);
  close(aOut[1]);
  std::string aPort;
  char c = 0;
  while (read(aOut[0], &c, 1) == 1 && c != '\n') aPort += c;
  close(aOut[0]);
  ASSERT_FALSE(aPort.empty()) << "python3-aiosmtpd is missing";
  const std::string aTarget = "127.0.0.1:" + aPort;
  auto aRun = RunHost(aFolder, {"mail", "send", "m.eml", "--smtp", aTarget, "--timeout", "10000"});
  EXPECT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(aRun.aOut, "knhost: sent \"m.eml\" to 1 recipient through " + aTarget + "\n");
  Write(aFolder.path / "refused.eml",
        "From: a@example.com\r\nTo: nobody@example.org\r\nSubject: x\r\n\r\nx\r\n");
  aRun = RunHost(aFolder, {"mail", "send", "refused.eml", "--smtp", aTarget});
  EXPECT_EQ(aRun.nExit, 1);
  EXPECT_NE(aRun.aErr.find("the recipient nobody@example.org (550"), std::string::npos)
      << aRun.aErr;
  close(aIn[1]);
  waitpid(nServer, nullptr, 0);
  size_t nMessages = 0;
  for (const auto& r : std::filesystem::directory_iterator(aFolder.path / "Maildir" / "new"))
    nMessages += r.is_regular_file();
  EXPECT_EQ(nMessages, 1u);
}

}  // namespace

namespace {

// A stored news article: its tag, the value 0, the title, then the article as a server sends it.
std::string NewsFile() {
  const std::string aTitle = "Plans";
  const std::string aArticle =
      "From: Ann Lee <ann@example.invalid>\r\nTo: Bo <bo@example.invalid>\r\n"
      "Subject: Plans\r\nDate: Fri, 3 Apr 1998 10:30:00 +0000\r\n\r\nHello\r\n";
  std::string aFile = "news";
  aFile += std::string(4, '\0');
  aFile += static_cast<char>(aTitle.size());
  aFile += '\0';
  return aFile + aTitle + aArticle;
}

TEST(MailJobTest, ShowOpensAStoredMessageInItsWindow) {
  TempFolder aFolder;
  Write(aFolder.path / "plans.ltm", NewsFile());
  const auto aRun = RunHost(aFolder, {"mail", "show", "plans.ltm", "-o", "shots"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_NE(aRun.aOut.find("526: Plans\n"), std::string::npos) << aRun.aOut;
  EXPECT_NE(aRun.aOut.find("525: Ann Lee <ann@example.invalid>\n"), std::string::npos);
  const hosttest::Picture aShot = hosttest::ReadPng(aFolder.path / "shots" / "001.png");
  ASSERT_GT(aShot.nWidth, 400u);
  // An article stored without its place in the cache, and not kept as it came, is reopened for
  // editing as a new mail: the editing fields stand at the top left, where a received message's
  // header draws its addresses as links (in the link colour), and the body shows the text.
  auto Links = [&](uint32_t nTop, uint32_t nBottom) {
    int n = 0;
    for (uint32_t y = nTop; y < nBottom; ++y)
      for (uint32_t x = 0; x < 280; ++x) n += aShot.At(x, y) == 0x000080;
    return n;
  };
  EXPECT_EQ(Links(24, 150), 0);
  int nText = 0;
  for (uint32_t y = 180; y < 260; ++y)
    for (uint32_t x = 20; x < 300; ++x) nText += hosttest::IsDark(aShot.At(x, y));
  EXPECT_GT(nText, 20) << "the body";
  // The three frames' borders: across the window below the band of header and attachments
  // (its height follows the font), and between those two, 400 pixels in from the client's
  // left edge at x 4; each a raised bar (light, face, face, shadow).
  uint32_t nBand = 0;
  for (uint32_t y = 30; y + 2 < aShot.nHeight && !nBand; ++y)
    if (aShot.At(200, y) == 0xC0C0C0 && aShot.At(200, y + 1) == 0xC0C0C0 &&
        aShot.At(200, y + 2) == 0x808080)
      nBand = y;
  ASSERT_GT(nBand, 100u) << "no border below the band";
  // (The attachment pane's own controls start at x 408.)
  EXPECT_EQ(hosttest::PixelMask(aShot, 400, nBand - 3, 8, 8),
            (std::vector<std::string>{"WWWWWggd", "WWWWWggd", "WWWWWWWW", "gggggggg",
                                      "gggggggg", "dddddddd", "WWWWWWWW", "WWWWWWWW"}));
  int nAcross = 0, nBetween = 0;
  for (uint32_t x = 4; x < 636; ++x) nAcross += aShot.At(x, nBand + 2) == 0x808080;
  for (uint32_t y = 23; y + 1 < nBand; ++y) nBetween += aShot.At(407, y) == 0x808080;
  EXPECT_EQ(nAcross, 632) << "the border spans the window";
  EXPECT_EQ(nBetween, static_cast<int>(nBand - 24)) << "the band's border runs its height";
  for (uint32_t y = nBand + 3; y + 2 < 470; ++y)
    EXPECT_NE(aShot.At(200, y), 0x808080u) << "a single border across, at " << nBand;
  // Without a file there is nothing to show.
  EXPECT_EQ(RunHost(aFolder, {"mail", "show", "none.ltm", "-o", "shots"}).nExit, 1);
  EXPECT_EQ(RunHost(aFolder, {"mail", "show"}).nExit, 2);
}

}  // namespace
