/*
 * Runs CreateTempFile against a real folder: mkdtemp makes a directory for each test,
 * SetTempDirectory points the library at it, and TearDown removes it with its contents. The tests
 * look at the files on disk as well as the returned names, and an empty name is how a failure
 * shows.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "kutils/tempfile.h"

namespace {

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

class TempFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X characters in place.
    char aTemplate[] = "/tmp/kutils_tempfile_XXXXXX";
    ASSERT_NE(mkdtemp(aTemplate), nullptr);
    aDir = aTemplate;
    SetTempDirectory(String(aDir.c_str()));
  }
  void TearDown() override {
    SetTempDirectory(String());
    std::filesystem::remove_all(aDir);
  }
  std::string aDir;
};

TEST_F(TempFile, NamesComeWithPrivateEmptyFiles) {
  // Even with a permissive umask the file is the owner's alone.
  mode_t nOldMask = umask(0);
  std::set<std::string> aNames;
  for (int i = 0; i < 20; ++i) {
    std::string aName = Str(CreateTempFile());
    ASSERT_FALSE(aName.empty());
    EXPECT_EQ(aName.rfind(aDir + "/", 0), 0u) << aName;
    EXPECT_TRUE(aNames.insert(aName).second) << "handed out twice: " << aName;
    struct stat st {};
    ASSERT_EQ(stat(aName.c_str(), &st), 0) << aName;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask 07777 drops the file type and keeps setuid, setgid and sticky, so those must be
    // clear too.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
  // The umask belongs to the whole process, so later tests would inherit 0.
  umask(nOldMask);
  EXPECT_EQ(Str(GetTempDirectory()), aDir);
}

TEST_F(TempFile, PatternsPlaceTheUniquePart) {
  std::string a = Str(CreateTempFile("mail*.htm"));
  ASSERT_FALSE(a.empty());
  std::string aFile = std::filesystem::path(a).filename().string();
  EXPECT_EQ(aFile.rfind("mail", 0), 0u) << aFile;
  EXPECT_EQ(aFile.substr(aFile.size() - 4), ".htm") << aFile;
  // "mail" and ".htm" make 8 characters; whatever goes beyond them is the unique part.
  EXPECT_GT(aFile.size(), 8u);
  std::string b = Str(CreateTempFile("swap"));
  EXPECT_EQ(std::filesystem::path(b).filename().string().rfind("swap", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(b));
  // A pattern cannot lead out of the folder.
  EXPECT_TRUE(CreateTempFile("../x*").IsEmpty());
}

TEST_F(TempFile, NoFolderNoName) {
  SetTempDirectory(String((aDir + "/missing").c_str()));
  EXPECT_TRUE(CreateTempFile().IsEmpty());
}

}  // namespace
