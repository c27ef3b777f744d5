// The mail record: its bytes written out from the layout, read and written back; every cut
// short or inconsistent record refused; attachments only from the record's own folder and the
// cache's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "allocationsweep.h"
#include "goldenbytes.h"
#include "kutils/memorystream.h"
#include "pelmailrecord.h"
#include "peltest.h"
#include "win16/machine.h"

namespace {

// Writes the byte length as 16 bits, then the bytes themselves. The returned buffer lets the
// caller chain the field that follows, such as the class after a recipient's address. A text over
// 65,535 bytes would get a wrapped length, so keep test texts short.
GoldenBytes& Text(GoldenBytes& r, const std::string& rText) {
  return r.U16(static_cast<uint16_t>(rText.size())).Str(rText);
}

// A full message with its own headers and subject "inner", so a test can tell it from the record's
// own subject, "Betreff".
const std::string kObject =
    "From: a@example.com\r\nSubject: inner\r\nDate: Tue, 05 Mar 2024 10:20:30 +0100\r\n"
    "Message-ID: <inner.1@example.com>\r\nMIME-Version: 1.0\r\n"
    "Content-Type: text/plain\r\n\r\nhello\r\n";

// The field order is version, flags, priority, sender, subject, body text, body object,
// recipients, attachments. The two bodies have 32-bit lengths and the two lists have 16-bit
// counts. A body object of length 0 means there is none.
GoldenBytes Golden(bool bWithObject) {
  GoldenBytes a;
  a.U16(1).U8(1).U16(3);
  Text(a, "J\xF6rg <j@example.com>");
  Text(a, "Betreff");
  // The length is 4 for "Text", 2 for CR LF, 2 for "ab" and 1 for the lone LF, 9 in all. The mixed
  // line ends have to come back unchanged.
  a.U32(9).Str("Text\r\nab\n");
  if (bWithObject)
    a.U32(static_cast<uint32_t>(kObject.size())).Str(kObject);
  else
    a.U32(0);
  a.U16(4);
  Text(a, "to@example.com").U8(0);
  Text(a, "cc@example.com").U8(1);
  Text(a, "bcc@example.com").U8(2);
  Text(a, "other@example.com").U8(3);
  // An attachment is a path followed by the name shown. The first path is complete; the second is
  // a bare file name that has to be found through the record's folder.
  a.U16(2);
  Text(a, "C:\\MAIL\\A.TXT");
  Text(a, "Bericht \xFC.txt");
  Text(a, "B.TXT");
  Text(a, "b.txt");
  return a;
}

// Reads the bytes as a record lying in C:\MAIL, which makes that the record's own folder for
// attachments. The stream is local, so its error code is copied out here if the caller wants it.
PelStatus ReadRecord(PelMailRecord& r, const std::vector<uint8_t>& rBytes,
                     uint32_t* pError = nullptr) {
  MemoryStream aIn(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  const PelStatus e = r.Read(aIn, "C:\\MAIL\\M.LTM");
  if (pError != nullptr) *pError = aIn.GetError();
  return e;
}

// Copies out the bytes up to the stream's end mark. A failed write is reported but does not stop
// the test, so the caller then compares whatever was written.
std::vector<uint8_t> Written(PelMailRecord& r) {
  MemoryStream aOut;
  EXPECT_EQ(r.Write(aOut), PelStatus::Ok);
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

TEST(MailRecord, GoldenBytesReadAndWrittenBack) {
  const GoldenBytes aGolden = Golden(false);
  PelMailRecord aRecord;
  ASSERT_EQ(ReadRecord(aRecord, aGolden.Get()), PelStatus::Ok);
  EXPECT_EQ(aRecord.GetFlags(), 1u);
  EXPECT_EQ(aRecord.GetPriority(), 3u);
  EXPECT_EQ(peltest::Std(aRecord.GetSender()), "J\xF6rg <j@example.com>");
  EXPECT_EQ(peltest::Std(aRecord.GetSubject()), "Betreff");
  EXPECT_EQ(aRecord.GetBodyText(), "Text\r\nab\n");
  EXPECT_EQ(aRecord.GetBody(), nullptr);
  ASSERT_EQ(aRecord.GetRecipientCount(), 4u);
  EXPECT_EQ(peltest::Std(aRecord.GetRecipient(2).aAddress), "bcc@example.com");
  EXPECT_EQ(aRecord.GetRecipient(3).nClass, 3u);
  ASSERT_EQ(aRecord.GetAttachmentCount(), 2u);
  EXPECT_EQ(peltest::Std(aRecord.GetAttachment(0).aName), "Bericht \xFC.txt");
  EXPECT_EQ(Written(aRecord), aGolden.Get());
}

// The body object is a whole message; the record written again reads as the same.
TEST(MailRecord, BodyObjectRoundTrip) {
  PelMailRecord aRecord;
  ASSERT_EQ(ReadRecord(aRecord, Golden(true).Get()), PelStatus::Ok);
  ASSERT_NE(aRecord.GetBody(), nullptr);
  EXPECT_EQ(peltest::Std(aRecord.GetBody()->GetField(PEL_SUBJECT)), "inner");
  // These bytes are not compared with the golden ones. They are the yardstick for the second
  // write, which must repeat them exactly after one more read.
  const std::vector<uint8_t> aAgain = Written(aRecord);
  PelMailRecord aBack;
  ASSERT_EQ(ReadRecord(aBack, aAgain), PelStatus::Ok);
  ASSERT_NE(aBack.GetBody(), nullptr);
  EXPECT_EQ(peltest::DumpTree(*aBack.GetBody()), peltest::DumpTree(*aRecord.GetBody()));
  EXPECT_EQ(Written(aBack), aAgain);
  // Taking the body hands it to the caller and leaves the record without one, so this has to
  // follow the comparisons above.
  std::unique_ptr<PelMessage> pBody = aBack.TakeBody();
  EXPECT_EQ(aBack.GetBody(), nullptr);
  EXPECT_NE(pBody, nullptr);
}

TEST(MailRecord, ShortAndInconsistentRecordsAreRefused) {
  const std::vector<uint8_t> aWhole = Golden(true).Get();
  // Cuts at each length from 0 to one byte short of the whole, and so inside fields as well as
  // between them.
  for (size_t n = 0; n < aWhole.size(); ++n) {
    PelMailRecord aRecord;
    uint32_t nError = 0;
    ASSERT_EQ(ReadRecord(aRecord,
                         std::vector<uint8_t>(aWhole.begin(),
                                              aWhole.begin() + static_cast<std::ptrdiff_t>(n)),
                         &nError),
              PelStatus::BadRecord)
        << n << " bytes";
    EXPECT_EQ(nError, ERRCODE_IO_WRONGFORMAT);
    // Longer cuts fail after the sender and recipients have been passed. Finding none here shows
    // that a refused record keeps nothing of what was already read.
    EXPECT_EQ(aRecord.GetRecipientCount(), 0u);
    EXPECT_TRUE(aRecord.GetSender().IsEmpty());
  }
  // The two version rows are otherwise complete, empty records. In the recipients row an empty
  // recipient takes 3 bytes, so 1001 need 3,003 of the 4,000 zeros: the bytes suffice and the
  // count itself must be refused. The last row claims a 100-byte object with 8 bytes left.
  struct Row {
    const char* pName;
    GoldenBytes aBytes;
  } const kRows[] = {
      {"version 2", GoldenBytes().U16(2).U8(0).U16(0).U16(0).U16(0).U32(0).U32(0).U16(0).U16(0)},
      {"version 0", GoldenBytes().U16(0).U8(0).U16(0).U16(0).U16(0).U32(0).U32(0).U16(0).U16(0)},
      {"a body text beyond the bytes",
       GoldenBytes().U16(1).U8(0).U16(0).U16(0).U16(0).U32(0x7FFFFFFF)},
      {"1001 recipients",
       GoldenBytes().U16(1).U8(0).U16(0).U16(0).U16(0).U32(0).U32(0).U16(1001).Zeros(4000)},
      {"a body object beyond the bytes", GoldenBytes()
                                             .U16(1)
                                             .U8(0)
                                             .U16(0)
                                             .U16(0)
                                             .U16(0)
                                             .U32(0)
                                             .U32(100)
                                             .Str("\r\n\r\n")
                                             .U16(0)
                                             .U16(0)},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.pName);
    PelMailRecord aRecord;
    EXPECT_EQ(ReadRecord(aRecord, r.aBytes.Get()), PelStatus::BadRecord);
  }
}

TEST(MailRecord, AllocationFailures) {
  const std::vector<uint8_t> aWhole = Golden(true).Get();
  auto pRecord = std::make_unique<PelMailRecord>();
  PelStatus eStatus = PelStatus::Ok;
  // A read under failing allocations may end in success or NoMemory. BadRecord would be wrong,
  // because the bytes are good.
  SweepAllocationFailures([&] { eStatus = ReadRecord(*pRecord, aWhole); },
                          [&] {
                            if (eStatus == PelStatus::Ok) {
                              EXPECT_EQ(Written(*pRecord), Written(*pRecord));
                              EXPECT_EQ(pRecord->GetAttachmentCount(), 2u);
                            } else {
                              EXPECT_EQ(eStatus, PelStatus::NoMemory);
                              EXPECT_EQ(pRecord->GetRecipientCount(), 0u);
                            }
                            // A fresh record for the next run, so that nothing left from this one
                            // can satisfy its checks.
                            pRecord = std::make_unique<PelMailRecord>();
                          });
}

// Attachment files come from the record's own folder or the cache's, never from elsewhere.
TEST(MailRecord, AttachmentsOnlyFromOwnAndCacheFolders) {
  win16::Machine aMachine;
  // The files are created in lower case while the record names them in upper case, so opening them
  // also depends on a lookup that ignores case.
  const std::filesystem::path aC = aMachine.Root() / "c";
  for (const char* pDir : {"mail", "cache", "other"})
    std::filesystem::create_directories(aC / pDir);
  for (const char* pFile : {"mail/a.txt", "mail/b.txt", "cache/c.txt", "other/d.txt"})
    std::ofstream(aC / pFile) << pFile;
  PelMailRecord aRecord;
  ASSERT_EQ(ReadRecord(aRecord, Golden(false).Get()), PelStatus::Ok);
  // These six follow the two attachments of the golden record and get indexes 2 to 7. Adding
  // succeeds for all of them; the folder check is expected at opening.
  for (const char* pPath : {"C:\\CACHE\\C.TXT", "C:\\OTHER\\D.TXT", "C:\\MAIL\\..\\OTHER\\D.TXT",
                            "..\\OTHER\\D.TXT", "C:\\MAIL\\MISSING.TXT", "C:\\MAIL"})
    ASSERT_TRUE(aRecord.AddAttachment(pPath, "x"));
  PelMailRecord::SetCacheFolder("C:\\CACHE");
  // Runs parallel to the attachments: the two from the record's folder and the cache file open,
  // the other five do not. A path added or moved above needs the same change here.
  const bool kOpens[] = {true, true, true, false, false, false, false, false};
  for (uint16_t i = 0; i < aRecord.GetAttachmentCount(); ++i) {
    SCOPED_TRACE(peltest::Std(aRecord.GetAttachment(i).aPath));
    std::unique_ptr<Stream> pFile = aRecord.OpenAttachment(i);
    EXPECT_EQ(pFile != nullptr, kOpens[i]);
    if (pFile) {
      // The zero fill and the byte held back from the read keep the text terminated.
      char aText[16] = {};
      pFile->Read(aText, sizeof aText - 1);
      EXPECT_NE(std::string(aText).find(".txt"), std::string::npos);
    }
  }
  // The cache folder is static and would outlast this record, so it is cleared. Attachment 2
  // opened a moment ago and now must not, which shows that the folder is consulted at opening.
  PelMailRecord::SetCacheFolder(String());
  EXPECT_EQ(aRecord.OpenAttachment(2), nullptr) << "without a cache folder";
}

}  // namespace
