// What the library writes, outside readers read as written: Python's email package (Debian's
// python3, default policy) and GMime's own parser find the same tree, bytes and names, with no
// defect; and our own reader gives the tree back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kutils/memorystream.h"
#include "pelmessage.h"
#include "peltest.h"

namespace {

using peltest::Sha1;

// Builds a part without children. The disposition and id fields are set only when given, and the
// part takes over the stream with its body.
std::unique_ptr<PelMessage> Part(const char* pType, const std::string& rBytes,
                                 const char* pDisposition = nullptr, const char* pId = nullptr) {
  auto p = std::make_unique<PelMessage>();
  p->SetField(PEL_CONTENT_TYPE, pType);
  if (pDisposition != nullptr) p->SetField(PEL_CONTENT_DISPOSITION, pDisposition);
  if (pId != nullptr) p->SetField(PEL_CONTENT_ID, pId);
  auto pStream = std::make_unique<MemoryStream>();
  pStream->Write(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  // Writing leaves the position at the end; going back to 0 lets a reader that starts from the
  // current position find the whole body.
  pStream->Seek(0);
  p->SetBodyStream(std::move(pStream));
  return p;
}

std::unique_ptr<PelMessage> Multipart(uint16_t nKind) {
  auto p = std::make_unique<PelMessage>();
  EXPECT_TRUE(p->SetMultipart(nKind));
  return p;
}

// The fields take Windows 1252 bytes. The subject literal is split after \xDF because a hex escape
// runs on through hex digits and would swallow the "e" that follows; other literals here are split
// for the same reason.
void Head(PelMessage& r) {
  r.SetField(PEL_FROM, "J\xF6rg M\xFCller <joerg@example.com>");
  r.SetField(PEL_TO, "Anna <anna@example.org>, bob@example.net");
  // An RFC 2047 subject with umlauts.
  r.SetField(PEL_SUBJECT,
             "Gr\xFC\xDF"
             "e aus K\xF6ln");
}

// What Head sets, as the dumps show it in UTF-8: subject, senders and recipients between bars. An
// address without a name starts at its angle bracket. Change this together with Head.
const char* const kHead =
    "message|Grüße aus Köln|Jörg "
    "Müller<joerg@example.com>|Anna<anna@example.org>;<bob@example.net>\n";

// 1252 text with the euro sign, umlauts and a 2,000-character line.
std::string LongText() {
  // The long line is about twice the 998 characters that ExpectWireForm allows, so the writer
  // cannot pass it through as it stands.
  return "Preis: 10 \x80 f\xFCr \xC4pfel\r\n" + std::string(2000, 'x') + "\r\nEnde\r\n";
}
const std::string kHtml = "<HTML><BODY><IMG SRC=\"cid:pic1.png.1@example.com\"></BODY></HTML>\r\n";
// After the 8 signature bytes come 3,000 bytes that run through 200 values from c. For 'a', which
// is 97, they go up to 255 and on from 0 to 40, so CR, LF, zero and 8-bit bytes all occur. Another
// c gives another digest, which tells the pictures apart.
std::string Picture(char c) {
  std::string a("\x89PNG\r\n\x1A\n", 8);
  for (int i = 0; i < 3000; ++i) a += static_cast<char>(c + i % 200);
  a += std::string(10, '\0');
  return a;
}
const char kPdfBytes[] = "%PDF-1.4\n\x00\x01\x02\xFF binary";
// The length is given because the bytes contain a zero: built from the pointer alone, the string
// would end after the first 9 bytes. The 1 taken off is the literal's terminator.
const std::string kPdf(kPdfBytes, sizeof kPdfBytes - 1);

// The text's digest as the dump gives it: LF line ends, none at the end.
std::string TextSha(const std::string& r) {
  // Drops all CRs, whereas the dump drops those before an LF. The two agree as long as the test
  // texts have no lone CR. The digest is taken over the 1252 bytes, not over UTF-8.
  std::string a;
  for (char c : r)
    if (c != '\r') a += c;
  while (!a.empty() && a.back() == '\n') a.pop_back();
  return Sha1(a);
}

// Pairs a message with the dump expected of it. Both are functions, so they run inside the test
// and not while the program's globals are being set up.
struct Case {
  const char* pName;
  std::unique_ptr<PelMessage> (*pBuild)();
  std::string (*pExpected)();
};

std::unique_ptr<PelMessage> Related() {
  auto m = Multipart(MULTIPART_RELATED);
  Head(*m);
  auto a = Multipart(MULTIPART_ALTERNATIVE);
  EXPECT_TRUE(a->AddPart(Part("text/plain; charset=ISO-8859-1", LongText())));
  EXPECT_TRUE(a->AddPart(Part("text/html", kHtml)));
  EXPECT_TRUE(m->AddPart(std::move(a)));
  auto pic1 =
      Part("image/png", Picture('a'), "inline;filename=\"pic1.png\"", "<pic1.png.1@example.com>");
  // The first picture has its disposition in both fields and the second picture in one. The
  // expected tree shows the same kind of line for both.
  pic1->SetField(PEL_SECOND_DISPOSITION, "inline;filename=\"pic1.png\"");
  EXPECT_TRUE(m->AddPart(std::move(pic1)));
  EXPECT_TRUE(m->AddPart(
      Part("image/gif", Picture('b'), "inline;filename=\"pic2.gif\"", "<pic2.gif.1@example.com>")));
  // As the composer writes it: no disposition type, the raw name in quotes.
  EXPECT_TRUE(m->AddPart(Part("application/pdf", kPdf,
                              "filename=\"\xDC"
                              "bersicht M\xE4rz.pdf\"")));
  return m;
}

// A line holds type, disposition, name and digest, indented by two spaces a level; a multipart
// leaves the last three empty. The PDF is expected as an attachment although its part was given a
// file name and no disposition type.
std::string RelatedTree() {
  return std::string(kHead) +
         "multipart/related|||\n  multipart/alternative|||\n    text/plain|||" +
         TextSha(LongText()) + "\n    text/html|||" + TextSha(kHtml) +
         "\n  image/png|inline|pic1.png|" + Sha1(Picture('a')) + "\n  image/gif|inline|pic2.gif|" +
         Sha1(Picture('b')) + "\n  application/pdf|attachment|Übersicht März.pdf|" + Sha1(kPdf) +
         "\n";
}

std::unique_ptr<PelMessage> Mixed() {
  auto m = Multipart(MULTIPART_MIXED);
  Head(*m);
  EXPECT_TRUE(m->AddPart(Part("text/plain; charset=ISO-8859-1",
                              "Anbei die \xDC"
                              "bersicht.\r\n")));
  // The name has an umlaut, a space and parentheses, all of which have to survive the header's
  // quoting and encoding.
  EXPECT_TRUE(m->AddPart(Part("application/zip", Picture('z'),
                              "filename=\"Pr\xFC"
                              "fung (2).zip\"")));
  return m;
}

std::string MixedTree() {
  return std::string(kHead) + "multipart/mixed|||\n  text/plain|||" +
         TextSha(
             "Anbei die \xDC"
             "bersicht.") +
         "\n  application/zip|attachment|Prüfung (2).zip|" + Sha1(Picture('z')) + "\n";
}

std::unique_ptr<PelMessage> Alternative() {
  auto m = Multipart(MULTIPART_ALTERNATIVE);
  Head(*m);
  EXPECT_TRUE(m->AddPart(Part("text/plain; charset=ISO-8859-1", "plain 7-bit text\r\n")));
  // No charset is given here, yet the quotes 0x93 and 0x94 are printable in Windows 1252 and
  // control codes in ISO-8859-1. The digests match only if the written charset lets the readers
  // recover them.
  EXPECT_TRUE(m->AddPart(Part("text/html", "<P>caf\xE9 \x93quoted\x94</P>\r\n")));
  return m;
}

std::string AlternativeTree() {
  return std::string(kHead) + "multipart/alternative|||\n  text/plain|||" +
         TextSha("plain 7-bit text") + "\n  text/html|||" +
         TextSha("<P>caf\xE9 \x93quoted\x94</P>") + "\n";
}

const Case kCases[] = {
    {"related", Related, RelatedTree},
    {"mixed", Mixed, MixedTree},
    {"alternative", Alternative, AlternativeTree},
};

// Every line of what we write is 7-bit, ends in CR LF and is at most 998 characters long.
void ExpectWireForm(const std::string& rBytes) {
  size_t nStart = 0;
  while (nStart < rBytes.size()) {
    // For "ab\r\n" at 0 the LF is at 3, the length 3 - 1 - 0 is 2, and the next line starts at 4.
    const size_t nEnd = rBytes.find('\n', nStart);
    ASSERT_NE(nEnd, std::string::npos) << "the last line has no line end";
    // Has to come before the look at nEnd - 1, which for an LF at the line's start would lie
    // outside the line.
    ASSERT_GT(nEnd, nStart) << "a bare LF at " << nEnd;
    EXPECT_EQ(rBytes[nEnd - 1], '\r') << "a bare LF at " << nEnd;
    EXPECT_LE(nEnd - 1 - nStart, 998u) << "a line longer than 998 at " << nStart;
    for (size_t i = nStart; i < nEnd; ++i)
      ASSERT_LT(static_cast<unsigned char>(rBytes[i]), 0x80) << "an 8-bit byte at " << i;
    nStart = nEnd + 1;
  }
}

TEST(OutsideReaders, ReadWhatWeWrite) {
  peltest::TempFolder aFolder;
  for (const Case& rCase : kCases) {
    SCOPED_TRACE(rCase.pName);
    std::unique_ptr<PelMessage> pMessage = rCase.pBuild();
    std::string aBytes;
    ASSERT_EQ(pMessage->Write(aBytes), PelStatus::Ok);
    // A fatal check in there ends the helper and not this test, so the readers still get the
    // bytes.
    ExpectWireForm(aBytes);
    const auto aFile = aFolder / (std::string(rCase.pName) + ".eml");
    peltest::WriteFile(aFile, aBytes);
    // One expected text judges all three readers, so they have to agree with each other as well as
    // with what was built.
    const std::string aExpected = rCase.pExpected();
    const peltest::Run aPython = peltest::RunScript("email_tree.py", {aFile.string()});
    EXPECT_EQ(aPython.nExit, 0);
    EXPECT_EQ(aPython.aOutput, aExpected) << aBytes.substr(0, 3000);
    EXPECT_EQ(peltest::DumpGMime(aBytes), aExpected);
    PelMessage aBack;
    ASSERT_EQ(aBack.ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                              static_cast<uint32_t>(aBytes.size())),
              PelStatus::Ok);
    EXPECT_EQ(peltest::DumpTree(aBack), aExpected);
  }
}

}  // namespace

namespace {

// What others write, we read: messages built with Python's EmailMessage come out part by
// part as Python itself reads them.
TEST(OutsideReaders, WeReadWhatTheyWrite) {
  peltest::TempFolder aFolder;
  const peltest::Run aBuild = peltest::RunScript("email_build.py", {aFolder.Path().string()});
  // The script's error output is part of aOutput, so a failed build shows its reason here.
  ASSERT_EQ(aBuild.aOutput, "ok\n");
  for (const char* pName : {"nested", "alternative"}) {
    SCOPED_TRACE(pName);
    const auto aFile = aFolder / (std::string(pName) + ".eml");
    const std::string aBytes = peltest::ReadFile(aFile);
    PelMessage aMessage;
    ASSERT_EQ(aMessage.ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                                 static_cast<uint32_t>(aBytes.size())),
              PelStatus::Ok);
    const peltest::Run aPython = peltest::RunScript("email_tree.py", {aFile.string()});
    // There is no fixed tree to compare with: Python's dump of the same file is the yardstick.
    EXPECT_EQ(peltest::DumpTree(aMessage), aPython.aOutput);
  }
}

// Text parts come out in the Windows set and say so; the date reads as the sender's clock.
TEST(OutsideReaders, TextsComeOutInTheWindowsSet) {
  peltest::TempFolder aFolder;
  ASSERT_EQ(peltest::RunScript("email_build.py", {aFolder.Path().string()}).aOutput, "ok\n");
  const std::string aBytes = peltest::ReadFile(aFolder / "nested.eml");
  PelMessage aMessage;
  ASSERT_EQ(aMessage.ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                               static_cast<uint32_t>(aBytes.size())),
            PelStatus::Ok);
  EXPECT_EQ(peltest::Std(aMessage.GetField(PEL_SUBJECT)),
            "Weitergeleitet: \xDC"
            "bersicht");
  EXPECT_EQ(peltest::Std(aMessage.GetField(PEL_MESSAGE_ID)), "built.1@example.com");
  Date aDate;
  Time aTime;
  ASSERT_TRUE(aMessage.GetDateTime(aDate, aTime));
  // The date is packed in decimal digits, year, month, day: 20240305 is 5 March 2024.
  EXPECT_EQ(aDate.GetDate(), 20240305u);
  EXPECT_EQ(aTime, Time(10, 20, 30));
  // Stops the test before the parts at 1 and 2 are used. Part 1 is an embedded message whose
  // single child carries both the inner message's fields and its text body.
  ASSERT_EQ(aMessage.GetPartCount(), 3u);
  PelMessage* pEmbedded = aMessage.GetPart(1);
  ASSERT_EQ(pEmbedded->GetPartCount(), 1u);
  PelMessage* pInner = pEmbedded->GetPart(0);
  EXPECT_EQ(peltest::Std(pInner->GetField(PEL_CONTENT_TYPE)),
            "text/plain; charset=\"windows-1252\"");
  std::string aText(64, '\0');
  Stream* pBody = pInner->GetBodyStream();
  ASSERT_NE(pBody, nullptr);
  pBody->Seek(0);
  // Shrinks the buffer to the bytes actually read. A body longer than 64 bytes would be cut, so
  // the expected text must stay below that.
  aText.resize(pBody->Read(aText.data(), 64));
  // ISO-8859-15 has the euro sign at 0xA4 and Windows 1252 at 0x80, so this checks that the bytes
  // were converted and not just labelled anew.
  EXPECT_EQ(aText, "Preis: 10 \x80 (ISO-8859-15)\n");
  EXPECT_EQ(peltest::Std(aMessage.GetPart(2)->GetField(PEL_CONTENT_DISPOSITION)),
            "attachment; filename=\"Pr\xFC"
            "fung M\xE4rz.bin\"");
  // Nothing a message says is a local file.
  EXPECT_TRUE(aMessage.GetPart(2)->GetFileLocation().IsEmpty());
}

}  // namespace
