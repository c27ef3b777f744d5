// The reader's limits, news articles whose parts are read when first asked for, copies, files
// the library writes itself, and the type table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <gmime/gmime.h>

#include "allocationsweep.h"
#include "kutils/memorystream.h"
#include "kutils/tempfile.h"
#include "pellimits.h"
#include "pelmessage.h"
#include "pelmimetypes.h"
#include "peltest.h"

namespace {

// The length goes along with the pointer, so a NUL byte in the text doesn't end it. The count is
// narrowed to 32 bits, which every input here fits: the largest is a little over 32 MiB.
PelStatus ReadText(PelMessage& r, const std::string& rBytes) {
  return r.ReadBytes(reinterpret_cast<const uint8_t*>(rBytes.data()),
                     static_cast<uint32_t>(rBytes.size()));
}

// Reads the whole body from the start, whatever position an earlier reader left behind, and cuts
// the result to the count Read returns. A message without a body stream gives "(none)", so a
// comparison fails with readable text instead of a crash and an empty body stays distinct from a
// missing one.
std::string Body(PelMessage& r) {
  Stream* p = r.GetBodyStream();
  if (p == nullptr) return "(none)";
  std::string a(p->GetEndPos(), '\0');
  p->Seek(0);
  a.resize(p->Read(a.data(), static_cast<uint32_t>(a.size())));
  return a;
}

// Ends after its last field without the empty line that closes a header. Callers add further
// fields first and must then supply the "\r\n" themselves.
const char* const kHead = "From: a@example.com\r\nSubject: s\r\nMIME-Version: 1.0\r\n";

// nDepth multiparts, each the only part of the one around it.
std::string Nested(uint32_t nDepth) {
  // With nDepth 2 this gives the head, a multipart with boundary b0, the line "--b0", a multipart
  // with boundary b1, the line "--b1" and the text part. No boundary is ever closed, so the reader
  // also has to accept multiparts that simply stop at the end of the input.
  std::string a = kHead;
  // Each round continues a header left open by the step before: its empty line closes that header,
  // and its "--bN" line opens the header of the next part. The number in the boundary keeps the
  // levels apart.
  for (uint32_t i = 0; i < nDepth; ++i)
    a += "Content-Type: multipart/mixed; boundary=\"b" + std::to_string(i) + "\"\r\n\r\n--b" +
         std::to_string(i) + "\r\n";
  return a + "Content-Type: text/plain\r\n\r\ndeep\r\n";
}

// Each part's body reads back as "x" alone, because the line end after it counts as part of the
// next boundary line.
std::string ManyParts(uint32_t nParts) {
  std::string a = std::string(kHead) + "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n";
  for (uint32_t i = 0; i < nParts; ++i) a += "--b\r\nContent-Type: text/plain\r\n\r\nx\r\n";
  return a + "--b--\r\n";
}

// Starts from an empty string and not from kHead, whose three fields would be counted too and
// shift the bound the limit test aims at.
std::string ManyFields(uint32_t nFields) {
  std::string a;
  for (uint32_t i = 0; i < nFields; ++i) a += "X-F" + std::to_string(i) + ": v\r\n";
  return a + "\r\nbody\r\n";
}

// A subject folded over lines of 1,000 characters, about nSize bytes in all.
std::string FoldedSubject(uint32_t nSize) {
  // Everything belongs to one field, so the size limit is met and not the field limit. A
  // continuation line takes 1 + 999 + 2 = 1,002 bytes, and the loop stops before nSize is reached.
  // With a limit of 1,048,576, asking for 1,000 more gives 1,049,106 bytes and asking for 1,000
  // less gives 1,047,102, one on each side.
  std::string a = "Subject: x\r\n";
  while (a.size() + 1002 < nSize) a += " " + std::string(999, 'z') + "\r\n";
  return a + "\r\nbody";
}

// Each limit holds at its bound and refuses one beyond it.
TEST(Reader, Limits) {
  // The nested rows show that the innermost text part doesn't count as a level: 32 multiparts with
  // a text part inside still pass. In the last row the x's alone fill PEL_MAX_MESSAGE, so the
  // message is over by only the 52 bytes of kHead and the empty line.
  struct Row {
    const char* pName;
    std::string aBytes;
    PelStatus eStatus;
  } const kRows[] = {
      {"32 nested", Nested(PEL_MAX_DEPTH), PelStatus::Ok},
      {"33 nested", Nested(PEL_MAX_DEPTH + 1), PelStatus::TooDeep},
      {"1000 parts", ManyParts(PEL_MAX_PARTS), PelStatus::Ok},
      {"1001 parts", ManyParts(PEL_MAX_PARTS + 1), PelStatus::TooManyParts},
      {"1000 fields", ManyFields(PEL_MAX_FIELDS), PelStatus::Ok},
      {"1001 fields", ManyFields(PEL_MAX_FIELDS + 1), PelStatus::TooManyFields},
      {"a header of 1 MiB", FoldedSubject(PEL_MAX_HEADER - 1000), PelStatus::Ok},
      {"a header beyond 1 MiB", FoldedSubject(PEL_MAX_HEADER + 1000), PelStatus::HeaderTooLarge},
      {"a message beyond 32 MiB", std::string(kHead) + "\r\n" + std::string(PEL_MAX_MESSAGE, 'x'),
       PelStatus::TooLarge},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.pName);
    // A new message for each row, so the part count checked after a refusal can't come from the
    // row before.
    PelMessage aMessage;
    EXPECT_EQ(ReadText(aMessage, r.aBytes), r.eStatus);
    if (r.eStatus != PelStatus::Ok) {
      EXPECT_EQ(aMessage.GetPartCount(), 0u) << "a refused read keeps nothing";
    }
  }
}

// GMime by itself does not recurse without bound: it stops nesting near 1,024 (run under the
// sanitizers, a stack overflow would show). It does check each "--" line against every
// boundary open around it, so the library's own scan refuses deep input before GMime sees it.
TEST(Reader, HundredThousandNestedMultipartsAreRefused) {
  // GMime is called directly here, before this test uses the library, so the test sets it up
  // itself.
  g_mime_init();
  const std::string aDeep = Nested(100000);
  GMimeStream* pStream = g_mime_stream_mem_new_with_buffer(aDeep.data(), aDeep.size());
  GMimeParser* pParser = g_mime_parser_new_with_stream(pStream);
  GMimeMessage* pParsed = g_mime_parser_construct_message(pParser, nullptr);
  ASSERT_NE(pParsed, nullptr);
  // Follows the first child down from the outermost part, which is enough because Nested gives
  // each multipart a single part. The count is tested before part 0 is asked for, since the
  // innermost multipart GMime built may be empty.
  int nDepth = 0;
  for (GMimeObject* p = g_mime_message_get_mime_part(pParsed);
       p != nullptr && GMIME_IS_MULTIPART(p) && g_mime_multipart_get_count(GMIME_MULTIPART(p)) > 0;
       p = g_mime_multipart_get_part(GMIME_MULTIPART(p), 0))
    ++nDepth;
  // A range and not an exact figure, because the stopping point is GMime's own and not a rule of
  // this library.
  EXPECT_GT(nDepth, 1000);
  EXPECT_LT(nDepth, 1100);
  // The parts walked above are borrowed from the parsed message, so it is released only after the
  // depth has been counted.
  g_object_unref(pParsed);
  g_object_unref(pParser);
  g_object_unref(pStream);

  PelMessage aMessage;
  EXPECT_EQ(ReadText(aMessage, Nested(100000)), PelStatus::TooDeep);
  // Embedded messages nest without any boundary line, so a scan that counted only open boundaries
  // would miss them. Each repeat is a complete header of one field whose body is the next message.
  std::string aMessages = kHead;
  for (int i = 0; i < 100000; ++i) aMessages += "Content-Type: message/rfc822\r\n\r\n";
  EXPECT_EQ(ReadText(aMessage, aMessages), PelStatus::TooDeep);
}

// A news article: the reader takes the header and leaves the stream at the body; the parts of
// a MIME article are read from the body when first asked for.
TEST(Reader, NewsArticleListsItsParts) {
  // The header stops before its empty line, which is added when the article is put together; that
  // is why the stream is later expected at the header's size plus 2.
  const std::string aHeader =
      "Path: news.example!not-for-mail\r\nFrom: Poster <poster@example.com>\r\n"
      "Newsgroups: comp.test,de.test\r\nFollowup-To: poster\r\nSubject: Bilder\r\n"
      "Message-ID: <art.1@example.com>\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"zz\"\r\n";
  // The text part is UTF-8 and is expected back in the Windows set: C3 BC becomes FC and C3 9F
  // becomes DF. The literal is split before the "e" because a hex escape takes in every hex digit
  // that follows, and "\x9Fe" would be read as one number.
  const std::string aBody =
      "--zz\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
      "Gr\xC3\xBC\xC3\x9F"
      "e\r\n--zz\r\nContent-Type: image/gif\r\nContent-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment; filename=\"a.gif\"\r\n\r\nR0lGODlh\r\n--zz--\r\n";
  const std::string aArticle = aHeader + "\r\n" + aBody;
  MemoryStream aIn(aArticle.data(), static_cast<uint32_t>(aArticle.size()));
  PelMessage aMessage;
  ASSERT_EQ(aMessage.ReadNewsHeader(aIn), PelStatus::Ok);
  EXPECT_EQ(aIn.Tell(), aHeader.size() + 2);
  EXPECT_EQ(peltest::Std(aMessage.GetField(PEL_NEWSGROUPS)), "comp.test,de.test");
  EXPECT_EQ(peltest::Std(aMessage.GetField(PEL_FOLLOWUP_TO)), "poster");
  EXPECT_EQ(peltest::Std(aMessage.GetLineKindText(15)), "news.example!not-for-mail");
  // ReadNewsHeader takes no body, so the caller copies the rest of the article, from the position
  // the reader left, into a stream the message then owns.
  auto pBody = std::make_unique<MemoryStream>(512, 64);
  pBody->Write(aArticle.data() + aIn.Tell(), aIn.Remaining());
  aMessage.SetBodyStream(std::move(pBody));
  // This call sets off the reading of the parts, so the body must be in place before it and
  // GetBodyStatus has a result to report only after it.
  ASSERT_EQ(aMessage.GetPartCount(), 2u);
  EXPECT_EQ(aMessage.GetBodyStatus(), PelStatus::Ok);
  // The line end before a boundary belongs to the boundary.
  EXPECT_EQ(Body(*aMessage.GetPart(0)),
            "Gr\xFC\xDF"
            "e");
  EXPECT_EQ(peltest::Std(aMessage.GetPart(1)->GetField(PEL_CONTENT_DISPOSITION)),
            "attachment; filename=\"a.gif\"");
  // The eight base64 characters decode to six bytes.
  EXPECT_EQ(Body(*aMessage.GetPart(1)), "GIF89a");
  // Reading the parts later leaves the article's own header fields as they were.
  EXPECT_EQ(peltest::Std(aMessage.GetField(PEL_SUBJECT)), "Bilder");
}

// A plain article keeps its body as it came; a header without end beyond 1 MiB is refused.
TEST(Reader, PlainArticlesAndLongHeaders) {
  // Line ends are bare LF here, so the reader has to find the end of the header at "\n\n" as well
  // as at the CRLF form.
  const std::string aArticle = "From: p@example.com\nNewsgroups: a.b\nSubject: s\n\nline 1\n";
  MemoryStream aIn(aArticle.data(), static_cast<uint32_t>(aArticle.size()));
  PelMessage aMessage;
  ASSERT_EQ(aMessage.ReadNewsHeader(aIn), PelStatus::Ok);
  EXPECT_EQ(aIn.Tell(), aArticle.find("line"));
  auto pBody = std::make_unique<MemoryStream>(512, 64);
  pBody->Write("line 1\n", 7);
  aMessage.SetBodyStream(std::move(pBody));
  EXPECT_EQ(aMessage.GetPartCount(), 0u);
  EXPECT_EQ(Body(aMessage), "line 1\n");

  // No empty line ever comes, so the reader can't wait for the end of the header and has to stop
  // at the limit.
  std::string aLong = "Subject: x\r\n";
  while (aLong.size() <= PEL_MAX_HEADER + 10) aLong += " more and more of the subject\r\n";
  MemoryStream aLongIn(aLong.data(), static_cast<uint32_t>(aLong.size()));
  EXPECT_EQ(aMessage.ReadNewsHeader(aLongIn), PelStatus::HeaderTooLarge);
}

// A copy is deep: a change of the copy leaves the original as it was; received bodies are
// shared, being read-only.
TEST(Reader, CopiesAreDeep) {
  PelMessage aMessage;
  ASSERT_EQ(ReadText(aMessage, ManyParts(2)), PelStatus::Ok);
  std::unique_ptr<PelMessage> pCopy = aMessage.Copy();
  ASSERT_TRUE(pCopy);
  // One change at the top and one in a part, so a copy that duplicated only the outer message
  // would be noticed.
  pCopy->SetField(PEL_SUBJECT, "changed");
  pCopy->GetPart(0)->SetField(PEL_CONTENT_TYPE, "text/html");
  EXPECT_EQ(peltest::Std(aMessage.GetField(PEL_SUBJECT)), "s");
  // The part arrived as plain "text/plain"; the reader added the charset, since text bodies are
  // held in the Windows set.
  EXPECT_EQ(peltest::Std(aMessage.GetPart(0)->GetField(PEL_CONTENT_TYPE)),
            "text/plain; charset=\"windows-1252\"");
  EXPECT_EQ(Body(*pCopy->GetPart(1)), "x");
  // The copy is destroyed before the original's body is read again, so a shared body must live as
  // long as either message uses it.
  pCopy.reset();
  EXPECT_EQ(Body(*aMessage.GetPart(1)), "x") << "the original's body outlives the copy";
}

// The file location is set only for a file the library wrote itself.
TEST(Reader, FileLocationOnlyForOwnFiles) {
  peltest::TempFolder aFolder;
  // This setting lies outside the message and outlasts it, so it is taken back at the end, before
  // the folder is removed.
  SetTempDirectory(aFolder.Path().c_str());
  PelMessage aMessage;
  // Both fields name a local file, and neither may show up as the file location, since they come
  // from the message and not from the library.
  ASSERT_EQ(
      ReadText(aMessage, std::string(kHead) +
                             "Content-Type: text/plain\r\nContent-Location: file:///etc/passwd\r\n"
                             "X-File: /etc/passwd\r\n\r\nhello\r\n"),
      PelStatus::Ok);
  EXPECT_TRUE(aMessage.GetFileLocation().IsEmpty());
  ASSERT_TRUE(aMessage.StoreBodyInFile("mail*.txt"));
  const std::string aLocation = peltest::Std(aMessage.GetFileLocation());
  // Searching backwards from position 0 can match only at the very start, so this is a test of the
  // prefix.
  EXPECT_EQ(aLocation.rfind("file://" + aFolder.Path().string() + "/mail", 0), 0u) << aLocation;
  EXPECT_EQ(peltest::ReadFile(aLocation.substr(7)), "hello\r\n");
  EXPECT_EQ(Body(aMessage), "hello\r\n");
  SetTempDirectory(String());
}

// A message accepts parts only once it is a container, either through SetMultipart or through a
// content type of message/rfc822. The limit on parts that holds for reading holds for building
// too.
TEST(Reader, MultipartKindsAndParts) {
  PelMessage aMessage;
  EXPECT_FALSE(aMessage.AddPart(std::make_unique<PelMessage>())) << "not a container";
  EXPECT_FALSE(aMessage.SetMultipart(3));
  ASSERT_TRUE(aMessage.SetMultipart(MULTIPART_RELATED));
  EXPECT_EQ(peltest::Std(aMessage.GetField(PEL_CONTENT_TYPE)), "multipart/related");
  EXPECT_FALSE(aMessage.AddPart(nullptr));
  for (uint32_t i = 0; i < PEL_MAX_PARTS; ++i)
    ASSERT_TRUE(aMessage.AddPart(std::make_unique<PelMessage>()));
  EXPECT_FALSE(aMessage.AddPart(std::make_unique<PelMessage>()));
  PelMessage aEmbedding;
  aEmbedding.SetField(PEL_CONTENT_TYPE, "message/rfc822");
  EXPECT_TRUE(aEmbedding.AddPart(std::make_unique<PelMessage>()));
  EXPECT_FALSE(aEmbedding.AddPart(std::make_unique<PelMessage>())) << "one message only";
}

// Each row is checked in both directions, so its extension must be the one preferred for its type.
// Other spellings that lead to the same type belong in the checks below the loop, where only one
// direction holds.
TEST(Reader, TypeTableBothWays) {
  struct Row {
    const char* pExtension;
    const char* pType;
  } const kRows[] = {
      {"txt", "text/plain"},
      {"htm", "text/html"},
      {"rtf", "application/rtf"},
      {"pmw", "application/x-quillet"},
      {"pmc", "application/x-ledgra"},
      {"pmd", "application/x-vistrel"},
      {"eqf", "application/x-equorn"},
      {"pms", "application/x-plotwell"},
      {"tvs", "application/x-rastova"},
      {"ltm", "application/x-pmmail"},
      {"bmp", "image/x-MS-bmp"},
      {"gif", "image/gif"},
      {"jpg", "image/jpeg"},
      {"png", "image/png"},
      {"zip", "application/zip"},
      {"exe", "application/x-msdos-program"},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.pExtension);
    EXPECT_EQ(peltest::Std(MimeTypeForExtension(r.pExtension)), r.pType);
    EXPECT_EQ(peltest::Std(ExtensionForMimeType(r.pType)), r.pExtension);
  }
  // A leading dot and the case of the letters make no difference.
  EXPECT_EQ(peltest::Std(MimeTypeForExtension(".HTM")), "text/html");
  // One way only: "html" finds the type, but the type gives back "htm".
  EXPECT_EQ(peltest::Std(MimeTypeForExtension("html")), "text/html");
  // Parameters after the semicolon are ignored, as is case.
  EXPECT_EQ(peltest::Std(ExtensionForMimeType("TEXT/HTML; charset=\"windows-1252\"")), "htm");
  // A bare subtype without "application/" is found as well.
  EXPECT_EQ(peltest::Std(ExtensionForMimeType("x-pmmail")), "ltm");
  // A second name for the same type: "bmp" itself maps to image/x-MS-bmp.
  EXPECT_EQ(peltest::Std(ExtensionForMimeType("image/bmp")), "bmp");
  EXPECT_EQ(peltest::Std(MimeTypeForExtension("xyz")), "application/octet-stream");
  EXPECT_EQ(peltest::Std(MimeTypeForExtension("")), "application/octet-stream");
  EXPECT_EQ(peltest::Std(ExtensionForMimeType("application/x-unknown")), "tmp");
}

// The same pattern is asked for twice and has to give two names. Because each name comes with a
// file already created, a later call can't hand it out again.
TEST(Reader, UniqueNamesReplaceTheStar) {
  peltest::TempFolder aFolder;
  SetTempDirectory(aFolder.Path().c_str());
  const std::string a = peltest::Std(UniqueName("mail*.htm"));
  const std::string b = peltest::Std(UniqueName("mail*.htm"));
  SetTempDirectory(String());
  EXPECT_NE(a, b);
  for (const std::string& r : {a, b}) {
    EXPECT_EQ(r.rfind(aFolder.Path().string() + "/mail", 0), 0u) << r;
    EXPECT_EQ(r.substr(r.size() - 4), ".htm");
    EXPECT_TRUE(std::filesystem::exists(r)) << "the name comes with its file";
  }
}

}  // namespace

namespace {

// Every allocation of the library's own that fails gives a clean failure: nothing kept,
// nothing leaked (GMime's own allocator aborts instead, and is not swept).
TEST(Reader, AllocationFailures) {
  const std::string aBytes = ManyParts(3);
  PelMessage aWhole;
  ASSERT_EQ(ReadText(aWhole, aBytes), PelStatus::Ok);
  const std::string aExpected = peltest::DumpTree(aWhole);
  // Held by pointer so the check can replace it after each round; the next round then starts from
  // an empty message.
  auto pMessage = std::make_unique<PelMessage>();
  PelStatus eStatus = PelStatus::Ok;
  const uint32_t nFailed =
      SweepAllocationFailures([&] { eStatus = ReadText(*pMessage, aBytes); },
                              [&] {
                                if (eStatus == PelStatus::Ok) {
                                  EXPECT_EQ(peltest::DumpTree(*pMessage), aExpected);
                                } else {
                                  // A failed allocation must be reported as such and not pass for
                                  // a damaged message or a shorter one.
                                  EXPECT_EQ(eStatus, PelStatus::NoMemory);
                                  EXPECT_EQ(pMessage->GetPartCount(), 0u);
                                  EXPECT_TRUE(pMessage->GetField(PEL_FROM).IsEmpty());
                                }
                                pMessage = std::make_unique<PelMessage>();
                              });
  // Guards against a sweep that passes because hardly any allocation was made to fail.
  EXPECT_GT(nFailed, 10u);
  // The news reader and the parts it reads from the body when asked.
  const std::string aArticle = aBytes;
  // The first empty line ends the article's own header; the 4 steps over its two line ends to the
  // first byte of the body.
  const size_t nBody = aArticle.find("\r\n\r\n") + 4;
  uint32_t nParts = 0;
  SweepAllocationFailures(
      [&] {
        MemoryStream aIn(aArticle.data(), static_cast<uint32_t>(aArticle.size()));
        eStatus = pMessage->ReadNewsHeader(aIn);
        if (eStatus != PelStatus::Ok) return;
        // The test's own allocation may be the one that fails, so it must give null here instead
        // of throwing out of the sweep.
        std::unique_ptr<MemoryStream> pBody(new (std::nothrow) MemoryStream(512, 64));
        if (!pBody) return;
        pBody->Write(aArticle.data() + nBody, static_cast<uint32_t>(aArticle.size() - nBody));
        pMessage->SetBodyStream(std::move(pBody));
        nParts = pMessage->GetPartCount();
        eStatus = pMessage->GetBodyStatus();
      },
      [&] {
        if (eStatus == PelStatus::Ok && nParts > 0) {
          EXPECT_EQ(peltest::DumpTree(*pMessage), aExpected);
        }
        pMessage = std::make_unique<PelMessage>();
      });
  // Copy reports a failure by a null pointer, so a copy that does exist must be complete. It is
  // released after each round, before the next begins.
  std::unique_ptr<PelMessage> pCopy;
  SweepAllocationFailures([&] { pCopy = aWhole.Copy(); },
                          [&] {
                            if (pCopy) {
                              EXPECT_EQ(peltest::DumpTree(*pCopy), aExpected);
                            }
                            pCopy.reset();
                          });
}

}  // namespace
