// Committing: the file is written whole or not at all, transacted storages and streams keep
// their changes until they commit, and readers keep what they saw.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "file/replacefile.h"
#include "jotest.h"

namespace {

using jotest::Elements;
using jotest::PutStream;
using jotest::ReadHostFile;
using jotest::StreamBytes;

class CommitTest : public jotest::MachineTest {
 protected:
  // Each test starts from one committed file with a single stream; aOld keeps its exact bytes, so
  // that a test can tell an untouched file from one written again.
  void SetUp() override {
    JoStorage aNew("C:\\DATA\\DOC.CFB", 0x0803);
    ASSERT_TRUE(PutStream(aNew, "Old", std::string(3000, 'o')));
    ASSERT_TRUE(aNew.Commit());
    aOld = ReadHostFile(Host("data/DOC.CFB"));
    ASSERT_FALSE(aOld.empty());
  }
  // The write limit is not part of the fixture and would outlast the test. This runs even when an
  // ASSERT leaves a test early, so no later test inherits the limit.
  void TearDown() override { jo::FailWritesAfter(jo::kNoWriteFailure); }

  std::string aOld;
};

TEST_F(CommitTest, AWriteThatFailsHalfwayLeavesTheOldFile) {
  ::chmod(Host("data/DOC.CFB").c_str(), 0640);
  JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE);
  ASSERT_TRUE(PutStream(aStorage, "New", std::string(5000, 'n')));
  // The two streams alone come to 8000 bytes, so each limit strikes before the new file is
  // complete: at once, after 512 bytes, and about halfway.
  for (uint64_t nAfter : {uint64_t{0}, uint64_t{512}, uint64_t{4000}}) {
    SCOPED_TRACE(nAfter);
    jo::FailWritesAfter(nAfter);
    EXPECT_FALSE(aStorage.Commit());
    EXPECT_EQ(aStorage.GetError(), ERRCODE_IO_CANTWRITE);
    EXPECT_EQ(ReadHostFile(Host("data/DOC.CFB")), aOld);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"DOC.CFB"})) << "the new file is removed";
    // The error stays set until it is reset; without this the next round could pass on the code
    // left by the last one.
    aStorage.ResetError();
  }
  // Once the disk takes it, the same storage commits, and the file keeps its permissions.
  jo::FailWritesAfter(jo::kNoWriteFailure);
  ASSERT_TRUE(aStorage.Commit());
  EXPECT_EQ(DataFiles(), (std::vector<std::string>{"DOC.CFB"}));
  struct stat aStat;
  ASSERT_EQ(::stat(Host("data/DOC.CFB").c_str(), &aStat), 0);
  EXPECT_EQ(aStat.st_mode & 0777, 0640u);
  JoStorage aRead("C:\\DATA\\DOC.CFB", JO_MODE_READ);
  // Compound files sort names by length first and then by character, so New comes before Old here,
  // and Old before the longer Kept in the next test.
  EXPECT_EQ(Elements(aRead), "New:5000 Old:3000 ");
  EXPECT_EQ(StreamBytes(aRead, "Old"), std::string(3000, 'o'));
}

TEST_F(CommitTest, OnlyStoragesThatAreNotTransactedCommitAsTheyGo) {
  {
    // The last argument makes the storage transacted. The block ends without a commit, so the
    // stream handed to it must not reach the file.
    JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE, JO_VERSION_3, true);
    ASSERT_TRUE(PutStream(aStorage, "Dropped", "x"));
  }
  EXPECT_EQ(ReadHostFile(Host("data/DOC.CFB")), aOld) << "no commit, no change";
  {
    JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE, JO_VERSION_3, false);
    ASSERT_TRUE(PutStream(aStorage, "Kept", "x"));
  }
  JoStorage aRead("C:\\DATA\\DOC.CFB", JO_MODE_READ);
  EXPECT_EQ(Elements(aRead), "Old:3000 Kept:1 ");
}

TEST_F(CommitTest, StreamsHandOverAsTheirModeSays) {
  JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE);
  // Opened before any of the writes below and read only after all of them, to show that replacing
  // the element's bytes leaves this stream's own alone.
  CountedRef<JoStream> pReader = aStorage.OpenStream("Old");
  {
    // A transacted stream hands over on its commit only.
    CountedRef<JoStream> pTransacted =
        aStorage.OpenStream("Old", JO_MODE_READ | JO_MODE_WRITE | JO_MODE_TRUNC, true);
    pTransacted->Write("first", 5);
    pTransacted->Flush();
    EXPECT_EQ(StreamBytes(aStorage, "Old"), std::string(3000, 'o'));
    ASSERT_TRUE(pTransacted->Commit());
    EXPECT_EQ(StreamBytes(aStorage, "Old"), "first");
    // Handed over to nobody: the stream goes at the end of the block without a second commit.
    pTransacted->Write("!", 1);
  }
  EXPECT_EQ(StreamBytes(aStorage, "Old"), "first") << "what came after the commit is dropped";
  {
    // Any other stream hands over as it is flushed and when it goes.
    CountedRef<JoStream> pDirect = aStorage.OpenStream("Old", JO_MODE_READ | JO_MODE_WRITE);
    // A newly opened stream stands at its start, so without this seek the text would overwrite
    // "first" instead of following it.
    pDirect->Seek(STREAM_SEEK_TO_END);
    pDirect->Write(" second", 7);
    pDirect->Flush();
    EXPECT_EQ(StreamBytes(aStorage, "Old"), "first second");
    // No flush follows, so only the stream's end can deliver these bytes.
    pDirect->Write(" third", 6);
  }
  EXPECT_EQ(StreamBytes(aStorage, "Old"), "first second third");
  // A reader keeps the bytes it was opened on.
  std::string aSeen(10, '\0');
  EXPECT_EQ(pReader->Read(aSeen.data(), 10), 10u);
  EXPECT_EQ(aSeen, std::string(10, 'o'));
  EXPECT_EQ(pReader->GetEndPos(), 3000u);
  // A stream of a read-only storage writes nothing.
  JoStorage aRead("C:\\DATA\\DOC.CFB", JO_MODE_READ);
  CountedRef<JoStream> pRead = aRead.OpenStream("Old");
  EXPECT_EQ(pRead->Write("x", 1), 0u);
  EXPECT_EQ(pRead->GetError(), ERRCODE_IO_CANTWRITE);
}

TEST_F(CommitTest, EitherVersionIsWrittenAndRead) {
  for (uint16_t nVersion : {JO_VERSION_3, JO_VERSION_4}) {
    SCOPED_TRACE(nVersion);
    {
      JoStorage aStorage("C:\\DATA\\V.CFB", 0x0803, nVersion);
      ASSERT_TRUE(PutStream(aStorage, "Small", "abc"));
      // The sizes lie on both sides of the format's 4096-byte cutoff: Small goes into the mini
      // stream, Large into sectors of its own.
      ASSERT_TRUE(PutStream(aStorage, "Large", std::string(70000, 'L')));
      ASSERT_TRUE(aStorage.Commit());
    }
    const std::string aBytes = ReadHostFile(Host("data/V.CFB"));
    // Guards the two reads below, which go up to offset 30.
    ASSERT_GE(aBytes.size(), 32u);
    // The header's major version and sector shift.
    EXPECT_EQ(static_cast<uint8_t>(aBytes[26]), nVersion);
    // The shift is the power of two of the sector size: 12 gives 4096 bytes, 9 gives 512.
    EXPECT_EQ(static_cast<uint8_t>(aBytes[30]), nVersion == JO_VERSION_4 ? 12 : 9);
    JoStorage aRead("C:\\DATA\\V.CFB", JO_MODE_READ);
    EXPECT_EQ(Elements(aRead), "Large:70000 Small:3 ");
    EXPECT_EQ(StreamBytes(aRead, "Large"), std::string(70000, 'L'));
  }
}

}  // namespace
