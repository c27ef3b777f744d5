/*
 * Checks FileStream against what really lies on disk: the tests write through the stream and then
 * read the file back with plain stdio, so the stream's own buffer cannot hide a write that never
 * happened. The fixture gives each test a fresh folder, and Name both builds a path there and
 * records it for removal. Contents sees only what has left the buffer, so apart from one
 * deliberate early look the streams are flushed, closed or destroyed before the comparison.
 */
#include "kutils/filestream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A private folder, so that no test depends on the current directory.
class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* pTmp = std::getenv("TMPDIR");
    aDir = std::string(pTmp && *pTmp ? pTmp : "/tmp") + "/kutils-fs-XXXXXX";
    // mkdtemp writes the unique letters over the six X in place, so aDir holds the real path from
    // here on.
    ASSERT_NE(mkdtemp(aDir.data()), nullptr);
  }
  void TearDown() override {
    for (const std::string& r : aFiles) std::remove(r.c_str());
    // rmdir takes only an empty folder, so a file whose path did not come from Name would keep the
    // folder alive.
    rmdir(aDir.c_str());
  }
  String Name(const char* pLeaf) {
    aFiles.push_back(aDir + "/" + pLeaf);
    return String(aFiles.back().c_str());
  }
  static std::vector<uint8_t> Contents(const String& rName) {
    std::vector<uint8_t> a;
    // A file that cannot be opened gives the same empty vector as an empty file.
    if (FILE* f = std::fopen(rName.GetStr(), "rb")) {
      // An int, because fgetc must tell the byte 0xFF from EOF.
      int c;
      while ((c = std::fgetc(f)) != EOF) a.push_back(static_cast<uint8_t>(c));
      std::fclose(f);
    }
    return a;
  }

  std::string aDir;
  std::vector<std::string> aFiles;
};

TEST_F(FileStreamTest, WritesReachTheFileOnFlush) {
  const String aName = Name("a.bin");
  FileStream a(aName, STREAM_READWRITE | STREAM_TRUNC);
  ASSERT_TRUE(a.IsOpen());
  a.SetBufferSize(8);
  a << uint16_t{0x0102};
  EXPECT_TRUE(Contents(aName).empty());  // still in the buffer
  EXPECT_EQ(a.GetEndPos(), 2u);
  a.Flush();
  EXPECT_EQ(Contents(aName), (std::vector<uint8_t>{0x02, 0x01}));
  a.Close();
  EXPECT_FALSE(a.IsOpen());
}

TEST_F(FileStreamTest, MixedReadsWritesAndSeeksAcrossTheBuffer) {
  const String aName = Name("b.bin");
  // 0, 1 and 3 are smaller than one four-byte number, 16 holds four of them, and 8192 holds the
  // whole file.
  for (uint32_t nBuffer : {0u, 1u, 3u, 16u, 8192u}) {
    FileStream a(aName, STREAM_READWRITE | STREAM_TRUNC);
    a.SetBufferSize(nBuffer);
    for (uint32_t i = 0; i < 100; ++i) a << i;
    // Offset 40 is the start of number 10, as each takes four bytes.
    a.Seek(40);
    uint32_t n = 0;
    a >> n;
    EXPECT_EQ(n, 10u) << nBuffer;
    a.Seek(8);
    a << uint32_t{0xDEADBEEF};  // patched behind the read position
    a.Seek(8);
    a >> n;
    EXPECT_EQ(n, 0xDEADBEEFu) << nBuffer;
    a.Seek(STREAM_SEEK_TO_END);
    EXPECT_EQ(a.Tell(), 400u) << nBuffer;
    a << uint8_t{0x55};
    a.Seek(0);
    a >> n;
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(a.GetError(), ERRCODE_NONE) << nBuffer;
    a.Close();
    const std::vector<uint8_t> aBytes = Contents(aName);
    ASSERT_EQ(aBytes.size(), 401u) << nBuffer;
    EXPECT_EQ(aBytes[8], 0xEF);
    EXPECT_EQ(aBytes[11], 0xDE);
    EXPECT_EQ(aBytes[396], 99);
    EXPECT_EQ(aBytes[400], 0x55);
  }
}

TEST_F(FileStreamTest, SeekingBeyondTheEndExtendsOnWrite) {
  const String aName = Name("c.bin");
  FileStream a(aName, STREAM_WRITE | STREAM_TRUNC);
  // The position may lie past the end; the later write fills bytes 0 to 3 with zeros.
  EXPECT_EQ(a.Seek(4), 4u);
  a << uint8_t{7};
  a.Close();
  EXPECT_EQ(Contents(aName), (std::vector<uint8_t>{0, 0, 0, 0, 7}));
}

TEST_F(FileStreamTest, ReadingShortOrWithoutAFileFails) {
  const String aName = Name("d.bin");
  {
    FileStream a(aName, STREAM_WRITE);
    a << uint8_t{1};
  }
  FileStream a(aName, STREAM_READ);
  // The preset shows that the missing high byte is read as zero: 0xFFFF becomes 0x0001.
  uint16_t n = 0xFFFF;
  a >> n;
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(a.IsEof());
  EXPECT_FALSE(a.HasError());
  // Opened for reading only: writing fails.
  a.ResetError();
  a << uint8_t{2};
  EXPECT_EQ(a.GetError(), ERRCODE_IO_CANTWRITE);
  a.Close();
  EXPECT_EQ(Contents(aName), (std::vector<uint8_t>{1}));

  FileStream aMissing(Name("missing.bin"), STREAM_READ);
  EXPECT_FALSE(aMissing.IsOpen());
  EXPECT_EQ(aMissing.GetError(), ERRCODE_IO_NOTEXISTS);
  // The failed read must not replace the error that tells why opening failed.
  aMissing >> n;
  EXPECT_EQ(aMissing.GetError(), ERRCODE_IO_NOTEXISTS);

  FileStream aUnopened;
  aUnopened << uint8_t{1};
  EXPECT_EQ(aUnopened.GetError(), ERRCODE_IO_CANTWRITE);
}

TEST_F(FileStreamTest, OpeningKeepsTheContentsUnlessTruncated) {
  const String aName = Name("e.bin");
  {
    FileStream a(aName, STREAM_WRITE);
    a << uint32_t{0x11223344};
  }
  {
    FileStream a(aName, STREAM_READWRITE);
    EXPECT_EQ(a.GetEndPos(), 4u);
    // Without truncation writing starts at offset 0, so only the low byte 0x44 is replaced.
    a << uint8_t{0x99};
  }
  EXPECT_EQ(Contents(aName), (std::vector<uint8_t>{0x99, 0x33, 0x22, 0x11}));
  { FileStream a(aName, STREAM_WRITE | STREAM_TRUNC); }
  EXPECT_TRUE(Contents(aName).empty());
}

}  // namespace
