/*
 * Runs the file helpers first on the host's own paths, then through a provider of 8.3 names
 * installed with SetFileSystem, and last checks temporary folders. The fixture supplies a new
 * folder for each test and deletes it with all it holds. The provider and the temporary folder are
 * settings that live outside the fixture, so a test that sets one must also put it back before its
 * own objects and folder are gone.
 */
#include "kutils/filesystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kutils/filestream.h"
#include "kutils/tempfile.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Folds a listing into one string, so that names, order and kind are compared at once: a file
// a.txt and a folder sub give "a.txt sub/ ". A failed listing gives "(none)", which differs from
// the empty string of a folder without matches.
std::string Names(const std::string& rFolder, const char* pPattern) {
  std::vector<DirEntry> aEntries;
  if (!ListDirectory(rFolder.c_str(), pPattern, aEntries)) return "(none)";
  std::string a;
  for (const DirEntry& r : aEntries) a += Str(r.aName) + (r.aStatus.bDirectory ? "/ " : " ");
  return a;
}

// Without a provider of the platform the helpers take the host's paths.
class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* pTmp = std::getenv("TMPDIR");
    maDir = std::string(pTmp && *pTmp ? pTmp : "/tmp") + "/kutils-files-XXXXXX";
    ASSERT_NE(mkdtemp(maDir.data()), nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(maDir); }
  String Path(const char* pLeaf) const { return String((maDir + "/" + pLeaf).c_str()); }
  std::string maDir;
};

TEST_F(HostFiles, FoldersAreMadeWithThoseAboveThem) {
  EXPECT_TRUE(MakeDirectories(Path("a/b/c")));
  EXPECT_TRUE(FileExists(Path("a/b")));
  EXPECT_TRUE(MakeDirectories(Path("a/b/c")));  // there already
  // A doubled separator and one at the end do not count as empty names.
  EXPECT_TRUE(MakeDirectories(Path("a//d/")));
  EXPECT_TRUE(FileExists(Path("a/d")));
  { FileStream aFile(Path("a/file"), STREAM_WRITE); }
  // A file in the way makes the call fail, both as the last part of the path and as a part above
  // it.
  EXPECT_FALSE(MakeDirectories(Path("a/file")));
  EXPECT_FALSE(MakeDirectories(Path("a/file/e")));
}

TEST_F(HostFiles, HelpersMakeListRenameAndRemove) {
  ASSERT_TRUE(MakeDirectory(Path("sub")));
  EXPECT_FALSE(MakeDirectory(Path("sub")));
  { FileStream a(Path("b.txt"), STREAM_WRITE); }
  // The unnamed stream is destroyed at the end of the statement, so its three bytes are in the
  // file before the size is asked for.
  FileStream(Path("a.txt"), STREAM_WRITE).Write("abc", 3);
  { FileStream a(Path("c.dat"), STREAM_WRITE); }
  // a.txt was made after b.txt yet comes first: the entries are ordered by name.
  EXPECT_EQ(Names(maDir, "*"), "a.txt b.txt c.dat sub/ ");
  EXPECT_EQ(Names(maDir, "?.txt"), "a.txt b.txt ");
  EXPECT_EQ(Names(maDir + "/none", "*"), "(none)");

  FileStatus aStatus;
  ASSERT_TRUE(GetFileStatus(Path("a.txt"), aStatus));
  EXPECT_EQ(aStatus.nSize, 3u);
  EXPECT_FALSE(aStatus.bDirectory);
  EXPECT_TRUE(aStatus.aDate.IsValid());
  EXPECT_TRUE(FileExists(Path("sub")));
  EXPECT_FALSE(FileExists(Path("none")));

  EXPECT_FALSE(RenameFile(Path("a.txt"), Path("b.txt"))) << "the new name is taken";
  EXPECT_TRUE(RenameFile(Path("a.txt"), Path("sub/d.txt")));
  ASSERT_TRUE(GetFileStatus(Path("sub/d.txt"), aStatus));
  EXPECT_EQ(aStatus.nSize, 3u);
  EXPECT_TRUE(RemoveFile(Path("sub/d.txt")));
  EXPECT_FALSE(RemoveFile(Path("sub/d.txt")));
  EXPECT_FALSE(RemoveFile(Path("sub"))) << "never a folder";
  EXPECT_EQ(Names(maDir, "*"), "b.txt c.dat sub/ ");
}

// A file system of short names over a host folder: it cuts each name to 8.3, as the
// platform's does, and counts the files it opens.
class ShortNames final : public FileSystemProvider {
 public:
  explicit ShortNames(std::string aFolder) : maFolder(std::move(aFolder)) {}
  // The mode is ignored: the file is opened for reading and writing and is not created, so it must
  // have been made by CreateNew or by other means before. rError is written only on failure.
  int Open(const String& rName, uint16_t, uint32_t& rError) override {
    ++mnOpens;
    const int nFd = ::open(Host(rName).c_str(), O_RDWR | O_CLOEXEC);
    if (nFd < 0) rError = ERRCODE_IO_NOTEXISTS;
    return nFd;
  }
  bool CreateNew(String& rName, bool& rExists) override {
    // O_EXCL makes the test for an existing file and the creation one step, so two callers cannot
    // both get the same name.
    const int nFd = ::open(Host(rName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // rExists separates a name that is taken, where another may be tried, from other failures.
    // errno is read before a further call can change it.
    rExists = nFd < 0 && errno == EEXIST;
    if (nFd < 0) return false;
    ::close(nFd);
    // The caller gets the cut name back, since that is the name the file has.
    rName = String(("T:\\" + Cut(rName)).c_str());
    return true;
  }
  bool GetStatus(const String&, FileStatus&) override { return false; }
  bool Remove(const String&) override { return false; }
  bool Rename(const String&, const String&) override { return false; }
  bool MakeDirectory(const String&) override { return false; }
  bool List(const String&, const String&, std::vector<DirEntry>&) override { return false; }
  String GetTempDirectory() override { return "T:"; }
  char GetSeparator() const override { return '\\'; }
  bool HasShortNames() const override { return true; }

  // The name of "T:\NAME.EXT" cut to 8.3.
  static std::string Cut(const String& rName) {
    // Drops the three characters "T:\"; a shorter name would make substr throw.
    const std::string a = Str(rName).substr(3);
    const size_t nDot = a.find('.');
    const std::string aExt = nDot == std::string::npos ? "" : a.substr(nDot + 1, 3);
    // "T:\ninechars.html" becomes "ninechar.htm". Without a dot, nDot is npos and the first substr
    // keeps the whole name.
    return a.substr(0, nDot).substr(0, 8) + (aExt.empty() ? "" : "." + aExt);
  }
  std::string Host(const String& rName) const { return maFolder + "/" + Cut(rName); }

  std::string maFolder;
  int mnOpens = 0;
};

TEST_F(HostFiles, StreamsAndTemporaryFilesGoThroughTheProvider) {
  ShortNames aFiles(maDir);
  SetFileSystem(&aFiles);
  EXPECT_EQ(Str(GetTempDirectory()), "T:");
  // The unique part takes the room the pattern leaves in the eight characters.
  const std::string aMail = Str(CreateTempFile("mail*.html"));
  // Three characters for "T:\", eight for the name and four for ".htm".
  ASSERT_EQ(aMail.size(), 3 + 8 + 4u) << aMail;
  EXPECT_EQ(aMail.substr(0, 7), "T:\\mail");
  EXPECT_EQ(aMail.substr(11), ".htm") << "the name the file got";
  EXPECT_TRUE(std::filesystem::exists(maDir + "/" + aMail.substr(3)));
  const std::string aPlain = Str(CreateTempFile());
  EXPECT_EQ(aPlain.size(), 3 + 8 + 4u) << aPlain;
  EXPECT_NE(aPlain, aMail);
  EXPECT_TRUE(CreateTempFile("ninechars*").IsEmpty()) << "no room for a unique part";
  EXPECT_TRUE(CreateTempFile("a\\b*").IsEmpty());

  FileStream a(aMail.c_str(), STREAM_READWRITE);
  EXPECT_TRUE(a.IsOpen());
  // CreateNew does not pass through Open, so the stream's own opening is the only one counted.
  EXPECT_EQ(aFiles.mnOpens, 1);
  // Must come before aFiles goes out of scope, as the provider is installed by its address.
  SetFileSystem(nullptr);
  EXPECT_NE(&GetFileSystem(), &aFiles);
}

}  // namespace

namespace {

TEST_F(HostFiles, TemporaryFoldersAreNewAndStayInTheirFolder) {
  SetTempDirectory(maDir.c_str());
  const std::string aFirst = Str(CreateTempDirectory("mail*"));
  const std::string aSecond = Str(CreateTempDirectory("mail*"));
  ASSERT_FALSE(aFirst.empty());
  EXPECT_NE(aFirst, aSecond);
  EXPECT_TRUE(std::filesystem::is_directory(aFirst));
  EXPECT_TRUE(std::filesystem::is_directory(aSecond));
  // rfind from position 0 can match only at the start, which makes this a test of the prefix.
  EXPECT_EQ(aFirst.rfind(maDir + "/mail", 0), 0u) << aFirst;
  EXPECT_TRUE(CreateTempDirectory("a/b*").IsEmpty());
  std::ofstream(aFirst + "/x") << "x";
  EXPECT_FALSE(RemoveDirectory(aFirst.c_str())) << "not empty";
  std::filesystem::remove(aFirst + "/x");
  EXPECT_TRUE(RemoveDirectory(aFirst.c_str()));
  EXPECT_FALSE(std::filesystem::exists(aFirst));
  // TearDown deletes maDir, so the setting must not go on naming it.
  SetTempDirectory(String());
}

}  // namespace
