// knhost mail FILE -o DIR and mail compose as a user runs them: what the display conversion
// makes of a received message (its body, entries and header lines, the window), the message a
// new window builds from a body and attachments (read back by Python's email package), and
// the two pages of the attachment pane.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::RunHost;
using hosttest::TempFolder;

void Write(const std::filesystem::path& rPath, const std::string& rBytes) {
  hosttest::WriteBytes(rPath, std::vector<uint8_t>(rBytes.begin(), rBytes.end()));
}

// What the Python program prints of the message file (the program finds it as m).
std::string Python(const std::filesystem::path& rFile, const char* pProgram) {
  const std::string aCommand =
      std::string("/usr/bin/python3 -B -c 'import email, re, sys\n"
                  "m = email.message_from_bytes(open(sys.argv[1], \"rb\").read())\n") +
      pProgram + "' '" + rFile.string() + "' 2>&1";
  return hosttest::CommandOutput(aCommand);
}

const char* const kTree =
    "def tree(m):\n"
    "    t = m.get_content_type()\n"
    "    return t + (\"(\" + \" \".join(tree(p) for p in m.get_payload()) + \")\" "
    "if m.is_multipart() else \"\")\n"
    "print(tree(m), end=\"\")\n";

const std::string kReceived =
    "From: Ann Lee <ann@example.invalid>\r\nTo: bo@example.invalid\r\nSubject: Plans\r\n"
    "Message-ID: <plans1@example.invalid>\r\nMIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
    "--b\r\nContent-Type: multipart/related; boundary=\"r\"\r\n\r\n"
    "--r\r\nContent-Type: text/html\r\n\r\n<p>See <a href=\"http://example.org/plan\">the plan"
    "</a><img src=\"cid:map@x\"></p>\r\n"
    "--r\r\nContent-Type: image/gif\r\nContent-ID: <map@x>\r\n\r\nGIF89a\r\n--r--\r\n"
    "--b\r\nContent-Type: text/csv\r\nContent-Disposition: attachment; filename=\"data.csv\"\r\n"
    "\r\na,b\r\n--b--\r\n";

TEST(MailComposeTest, AReceivedMessageIsShownAndItsConversionWritten) {
  TempFolder aFolder;
  Write(aFolder.path / "plans.eml", kReceived);
  const auto aRun = RunHost(aFolder, {"mail", "plans.eml", "-o", "out"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  const std::filesystem::path aOut = aFolder.path / "out";
  EXPECT_EQ(hosttest::ReadText(aOut / "parts.txt"),
            "Message\ttext/html\tprivate:msgid/plans1@example.invalid/part1.htm\tlisted\n"
            "data.csv\ttext/csv\tprivate:msgid/plans1@example.invalid/part2.csv\tlisted\n"
            "\timage/gif\tcid:map@x\tcached\n");
  const std::string aHeader = hosttest::ReadText(aOut / "header.txt");
  EXPECT_NE(aHeader.find("Subject\tPlans\n"), std::string::npos) << aHeader;
  EXPECT_NE(aHeader.find("From\tAnn Lee <ann@example.invalid>\n"), std::string::npos);
  EXPECT_NE(hosttest::ReadText(aOut / "body.htm").find("<img src=\"cid:map@x\">"),
            std::string::npos);
  EXPECT_GT(hosttest::ReadPng(aOut / "window.png").nWidth, 400u);
  // Nothing to show (no file, or bytes that are no message), and the usage.
  EXPECT_EQ(RunHost(aFolder, {"mail", "none.eml", "-o", "out"}).nExit, 1);
  Write(aFolder.path / "empty.eml", "");
  const auto aEmpty = RunHost(aFolder, {"mail", "empty.eml", "-o", "out"});
  EXPECT_EQ(aEmpty.nExit, 1);
  EXPECT_NE(aEmpty.aErr.find("empty.eml: it does not read as a message"), std::string::npos)
      << aEmpty.aErr;
  EXPECT_EQ(RunHost(aFolder, {"mail", "plans.eml", "-o"}).nExit, 2);
}

TEST(MailComposeTest, ANewWindowBuildsTheMessageOfItsBodyAndAttachments) {
  TempFolder aFolder;
  Write(aFolder.path / "body.htm",
        "<p>Dear all,</p><p>the <a href=\"http://example.org/\">plan</a> is attached.</p>");
  Write(aFolder.path / "notes.txt", "line one\nline two\n");
  auto aRun = RunHost(aFolder, {"mail", "compose", "--html", "body.htm", "--text", "notes.txt",
                                "--attach", "notes.txt", "-o", "out.eml"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(Python(aFolder.path / "out.eml", kTree),
            "multipart/mixed(multipart/alternative(text/plain text/html) text/plain)");
  EXPECT_EQ(Python(aFolder.path / "out.eml",
                   "p = list(m.walk())\n"
                   "print(p[2].get_payload(decode=True).split(b\"\\r\\n\")[:2], "
                   "re.findall(b\"HREF=.([^\\x22]*)\", p[3].get_payload(decode=True)), "
                   "p[4].get_filename(), p[4].get_payload(decode=True), end=\"\")\n"),
            "[b'Dear all,', b'the plan is attached.'] [b'http://example.org/'] NOTES.TXT "
            "b'line one\\r\\nline two\\r\\n'");
  // Text alone: a single part.
  aRun = RunHost(aFolder, {"mail", "compose", "--text", "notes.txt", "-o", "text.eml"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(Python(aFolder.path / "text.eml", kTree), "text/plain");
  EXPECT_EQ(RunHost(aFolder, {"mail", "compose", "--html", "none.htm", "-o", "x.eml"}).nExit, 1);
  EXPECT_EQ(RunHost(aFolder, {"mail", "compose", "--html"}).nExit, 2);
}

// The dark pixels of a region of a screenshot, row by row ('#' dark, '.' not).
std::vector<std::string> Mask(const hosttest::Picture& r, uint32_t x0, uint32_t y0, uint32_t nW,
                              uint32_t nH) {
  std::vector<std::string> aRows;
  for (uint32_t y = y0; y < y0 + nH; ++y) {
    std::string aRow;
    for (uint32_t x = x0; x < x0 + nW; ++x) aRow += hosttest::IsDark(r.At(x, y)) ? '#' : '.';
    aRows.push_back(aRow);
  }
  return aRows;
}

TEST(MailComposeTest, TheAttachmentPaneShowsItsListAndItsFormatBoxes) {
  TempFolder aFolder;
  Write(aFolder.path / "notes.txt", "notes\n");
  const auto aRun = RunHost(aFolder, {"mail", "compose", "--html", "notes.txt", "--attach",
                                      "notes.txt", "--shots", "shots", "-o", "out.eml"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  const hosttest::Picture aList = hosttest::ReadPng(aFolder.path / "shots" / "list.png");
  const hosttest::Picture aFormats = hosttest::ReadPng(aFolder.path / "shots" / "formats.png");
  ASSERT_GT(aList.nWidth, 640u);
  ASSERT_GT(aFormats.nWidth, 640u);
  // The pane stands right of the header pane, below the caption; its boxes are 13 pixels
  // square, 22 apart, 6 in from its left edge.
  const auto Box = [](const hosttest::Picture& r, uint32_t nBox) {
    const std::vector<std::string> aMask = Mask(r, 414, 31 + 22 * nBox, 13, 13);
    bool bFrame = true;
    int nInk = 0;
    for (size_t y = 0; y < 13; ++y)
      for (size_t x = 0; x < 13; ++x) {
        const bool bEdge = x == 0 || y == 0 || x == 12 || y == 12;
        if (bEdge) bFrame = bFrame && aMask[y][x] == '#';
        else nInk += aMask[y][x] == '#';
      }
    // A ticked box has its two diagonals inside the frame.
    return !bFrame ? "none" : nInk == 0 ? "empty" : nInk == 2 * 11 - 1 ? "ticked" : "other";
  };
  EXPECT_STREQ(Box(aFormats, 0), "empty") << "text";
  EXPECT_STREQ(Box(aFormats, 1), "ticked") << "HTML";
  EXPECT_STREQ(Box(aFormats, 2), "empty") << "rich text";
  for (uint32_t n = 0; n < 3; ++n) EXPECT_STREQ(Box(aList, n), "none") << n;
  // The list page has its first entry, the body, selected; the formats page hides the list.
  const auto Selected = [](const hosttest::Picture& r) {
    int n = 0;
    for (uint32_t y = 22; y < 100; ++y)
      for (uint32_t x = 408; x < 508; ++x) n += r.At(x, y) == 0x000080;
    return n;
  };
  EXPECT_GT(Selected(aList), 200);
  EXPECT_EQ(Selected(aFormats), 0);
}

}  // namespace
