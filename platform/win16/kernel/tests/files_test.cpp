/*
 * Checks how DOS path names and file calls act on a host folder that stands in for the drives.
 * Each test gets a new machine whose root holds drive C as the folder "c", prepares files there
 * through the host's file system, and then calls OpenFile, the _l functions or the DosFind
 * functions with DOS names. Results are checked from both sides: the returned handles, error codes
 * and cut path names, and the bytes or names that the host sees afterwards. Handles opened along
 * the way are closed before a later step needs the same file unshared.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <cstring>

#include "kerneltest.h"

namespace {

using namespace win16;
using kerneltest::ReadFile;
using kerneltest::WriteFile;

// The machine is a member, so it exists before SetUp writes into its root, and no test sees the
// files of another.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(c() / "Data" / "Report.TXT", "report");
    WriteFile(m.Root() / "secret.txt", "outside the drives");
  }
  std::filesystem::path c() const { return m.Root() / "c"; }
  Machine m;
};

TEST_F(Files, DosPathsMapIntoTheRootIgnoringCase) {
  struct Case {
    const char* path;
    bool exists;
    const char* full;  // null: the path is refused
  };
  // The third row has no drive and so starts at the current one; ".." takes back "Data", "." is
  // dropped and the rest is put in capitals. A missing last part still gives a full name, as
  // NEW.TXT does, but a missing folder, a wildcard or a file used as a folder is refused.
  const Case cases[] = {
      {"C:\\DATA\\REPORT.TXT", true, "C:\\DATA\\REPORT.TXT"},
      {"c:/data/report.txt", true, "C:\\DATA\\REPORT.TXT"},
      {"\\Data\\..\\DATA\\.\\report.TXT", true, "C:\\DATA\\REPORT.TXT"},
      {"DATA\\REPORT.TXT", true, "C:\\DATA\\REPORT.TXT"},
      {"C:\\DATA\\NEW.TXT", false, "C:\\DATA\\NEW.TXT"},
      // A drive's root has no parent.
      {"C:\\..\\..\\DATA\\REPORT.TXT", false, nullptr},
      {"C:\\..\\SECRET.TXT", false, nullptr},
      {"..\\SECRET.TXT", false, nullptr},
      {"C:\\NOPE\\X.TXT", false, nullptr},
      {"C:\\DATA\\RE*.TXT", false, nullptr},
      {"C:\\DATA\\REPORT.TXT\\X", false, nullptr},
      {"D:\\X.TXT", false, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    OFSTRUCT ofs;
    HFILE parsed = OpenFile(k.path, &ofs, OF_PARSE);
    // A refused path has no full name to compare and nothing to look for, so the other checks are
    // skipped.
    if (k.full == nullptr) {
      EXPECT_EQ(parsed, HFILE_ERROR);
      EXPECT_EQ(ofs.nErrCode, DOSERR_PATH_NOT_FOUND);
      continue;
    }
    EXPECT_EQ(parsed, 0);
    EXPECT_STREQ(ofs.szPathName, k.full);
    // Parsing only builds the name; OF_EXIST also looks for the file. It leaves no file open, so
    // no handle has to be closed here.
    HFILE h = OpenFile(k.path, &ofs, OF_EXIST);
    EXPECT_EQ(h != HFILE_ERROR, k.exists);
    EXPECT_EQ(ofs.nErrCode, k.exists ? 0u : DOSERR_FILE_NOT_FOUND);
  }
}

// Three kinds of link are tried: to a host folder, to a file above the drive, and to a folder
// inside the drive itself. The last is refused too, so the rule is about links as such and not
// about where they lead.
TEST_F(Files, SymbolicLinksLeadNowhere) {
  std::filesystem::create_directory_symlink("/etc", c() / "etc");
  std::filesystem::create_symlink(m.Root() / "secret.txt", c() / "secret.txt");
  std::filesystem::create_directory_symlink(c() / "Data", c() / "alias");
  OFSTRUCT ofs;
  EXPECT_EQ(OpenFile("C:\\ETC\\PASSWD", &ofs, OF_READ), HFILE_ERROR);
  EXPECT_EQ(OpenFile("C:\\SECRET.TXT", &ofs, OF_READ), HFILE_ERROR);
  EXPECT_EQ(OpenFile("C:\\ALIAS\\REPORT.TXT", &ofs, OF_READ), HFILE_ERROR);
  // Creating a file would empty an existing one, so following the link here would destroy its
  // target. The next check reads the target to show that its bytes are untouched.
  EXPECT_EQ(_lcreat("C:\\SECRET.TXT", 0), HFILE_ERROR) << "not even to write through it";
  EXPECT_EQ(ReadFile(m.Root() / "secret.txt"), "outside the drives");
  // The real path to the file still works, so the failure through ALIAS comes from the link and
  // not from the file.
  EXPECT_EQ(OpenFile("C:\\DATA\\REPORT.TXT", &ofs, OF_EXIST) != HFILE_ERROR, true);
}

TEST_F(Files, ReadWriteSeekAndCut) {
  HFILE h = _lcreat("C:\\DATA\\OUT.BIN", 0);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(_lwrite(h, "hello world", 11), 11);
  // The seek decides where the cut falls: the file is 11 bytes long, and writing nothing at
  // position 5 leaves "hello". The later seek to the end therefore answers 5.
  EXPECT_EQ(_llseek(h, 5, FILE_BEGIN), 5);
  EXPECT_EQ(_lwrite(h, "", 0), 0) << "writing nothing cuts the file here";
  EXPECT_EQ(_llseek(h, 0, FILE_END), 5);
  // Ten back from position 5 would be -5, before the start of the file, and is refused.
  EXPECT_EQ(_llseek(h, -10, FILE_CURRENT), HFILE_ERROR);
  EXPECT_EQ(_lclose(h), 0);
  EXPECT_EQ(_lclose(h), HFILE_ERROR);
  EXPECT_EQ(ReadFile(c() / "Data" / "OUT.BIN"), "hello");

  h = _lopen("c:\\data\\out.bin", READ);
  ASSERT_NE(h, HFILE_ERROR);
  char buffer[16] = {};
  // Sixteen bytes are asked for and five are there, so the count is short but no error. The buffer
  // was zeroed, which ends the text for the string comparison.
  EXPECT_EQ(_lread(h, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "hello");
  // At the end of the file the answer is 0, not HFILE_ERROR.
  EXPECT_EQ(_lread(h, buffer, sizeof buffer), 0);
  // _lwrite returns an unsigned count, so the signed error value is converted before the
  // comparison.
  EXPECT_EQ(_lwrite(h, "x", 1), static_cast<UINT>(HFILE_ERROR)) << "opened for reading";
  _lclose(h);
}

TEST_F(Files, OpenFileModesSharingAndSearch) {
  OFSTRUCT ofs;
  HFILE h = OpenFile("C:\\DATA\\NEW.TXT", &ofs, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_STREQ(ofs.szPathName, "C:\\DATA\\NEW.TXT");
  // The second open gets its own structure, so its error code does not overwrite the details kept
  // for the first.
  OFSTRUCT second;
  EXPECT_EQ(OpenFile("C:\\DATA\\NEW.TXT", &second, OF_READ), HFILE_ERROR);
  EXPECT_EQ(second.nErrCode, DOSERR_SHARING_VIOLATION);
  _lclose(h);

  HFILE reader = OpenFile("C:\\DATA\\NEW.TXT", &ofs, OF_READ | OF_SHARE_DENY_WRITE);
  ASSERT_NE(reader, HFILE_ERROR);
  // OF_SHARE_DENY_WRITE keeps writers out for as long as the reader is open, while a second reader
  // that denies nothing gets in.
  EXPECT_EQ(OpenFile("C:\\DATA\\NEW.TXT", &second, OF_WRITE), HFILE_ERROR);
  HFILE other = OpenFile("C:\\DATA\\NEW.TXT", &second, OF_READ | OF_SHARE_DENY_NONE);
  EXPECT_NE(other, HFILE_ERROR) << "another reader is let in";
  _lclose(other);
  _lclose(reader);

  // A bare name is searched for: here in the Windows folder.
  WriteFile(c() / "WINDOWS" / "Setup.Ini", "[x]");
  h = OpenFile("SETUP.INI", &ofs, OF_READ);
  EXPECT_NE(h, HFILE_ERROR);
  EXPECT_STREQ(ofs.szPathName, "C:\\WINDOWS\\SETUP.INI");
  _lclose(h);
  // A bare name that the search does not find counts as a missing file, not as a missing path.
  EXPECT_EQ(OpenFile("NOWHERE.INI", &ofs, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(ofs.nErrCode, DOSERR_FILE_NOT_FOUND);

  // OF_VERIFY: the date and time kept in the structure must still be the file's.
  EXPECT_NE(OpenFile("C:\\DATA\\REPORT.TXT", &ofs, OF_EXIST), HFILE_ERROR);
  // OF_REOPEN takes the path from the structure, which is why the name may be null. The call
  // before it must have succeeded, since it filled in that path and the date and time to compare.
  EXPECT_NE(OpenFile(nullptr, &ofs, OF_REOPEN | OF_EXIST | OF_VERIFY), HFILE_ERROR);
  // The first entry leaves the access time alone and the second moves the modification time far
  // back, so it no longer matches the structure.
  struct timespec times[2] = {{0, UTIME_OMIT}, {946684800, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (c() / "Data" / "Report.TXT").c_str(), times, 0), 0);
  EXPECT_EQ(OpenFile(nullptr, &ofs, OF_REOPEN | OF_EXIST | OF_VERIFY), HFILE_ERROR);

  // OF_DELETE answers 1 for success, which is not a handle and must not be closed.
  EXPECT_EQ(OpenFile("C:\\DATA\\NEW.TXT", &ofs, OF_DELETE), 1);
  EXPECT_FALSE(std::filesystem::exists(c() / "Data" / "NEW.TXT"));
  EXPECT_EQ(OpenFile("C:\\DATA\\NEW.TXT", &ofs, OF_DELETE), HFILE_ERROR);
}

TEST_F(Files, CurrentFolderIsWhereRelativePathsStart) {
  EXPECT_TRUE(SetCurrentDosDirectory("c:\\data"));
  char buffer[64];
  GetCurrentDosDirectory(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "C:\\DATA");
  OFSTRUCT ofs;
  EXPECT_NE(OpenFile("report.txt", &ofs, OF_EXIST), HFILE_ERROR);
  // From C:\DATA the ".." goes up to the root and DATA leads down again. The same kind of step
  // from the root is refused, so the result depends on the current folder set above.
  EXPECT_EQ(OpenFile("..\\DATA\\REPORT.TXT", &ofs, OF_PARSE), 0);
  EXPECT_STREQ(ofs.szPathName, "C:\\DATA\\REPORT.TXT");
  EXPECT_FALSE(SetCurrentDosDirectory("C:\\DATA\\REPORT.TXT"));
  EXPECT_FALSE(SetCurrentDosDirectory("C:\\MISSING"));
}

TEST_F(Files, FindFirstAndNextWithAttributesAndDosTimes) {
  WriteFile(c() / "Data" / "b.txt", "bb");
  // The name does not fit 8.3, so none of the listings below may show it.
  WriteFile(c() / "Data" / "LongFileName.txt", "not 8.3");
  WriteFile(c() / "Data" / "NOEXT", "");
  std::filesystem::create_directory(c() / "Data" / "Sub");
  // 2001-02-03 04:05:06 UTC
  struct timespec times[2] = {{0, UTIME_OMIT}, {981173106, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (c() / "Data" / "b.txt").c_str(), times, 0), 0);

  // Joins the names found, in the order they come, and marks folders with a slash. The loop ends
  // on the first nonzero result, so a failed search gives an empty text.
  auto names = [](const char* pattern, UINT attributes) {
    std::string out;
    DOSFIND f;
    for (UINT r = DosFindFirst(pattern, attributes, &f); r == 0; r = DosFindNext(&f))
      out += std::string(f.name) + ((f.attrib & _A_SUBDIR) ? "/ " : " ");
    return out;
  };
  EXPECT_EQ(names("C:\\DATA\\*.TXT", _A_NORMAL), "B.TXT REPORT.TXT ");
  // _A_SUBDIR adds folders to the ordinary files; it does not limit the search to folders.
  EXPECT_EQ(names("c:\\data\\*.*", _A_SUBDIR), "./ ../ B.TXT NOEXT REPORT.TXT SUB/ ");
  EXPECT_EQ(names("C:\\DATA\\*", _A_NORMAL), "NOEXT ") << "'*' alone matches no extension";
  EXPECT_EQ(names("C:\\DATA\\?.TXT", _A_NORMAL), "B.TXT ");
  // Only DATA comes from the test; the other three folders are made by the machine.
  EXPECT_EQ(names("C:\\*.*", _A_SUBDIR), "DATA/ KNSUITE/ TEMP/ WINDOWS/ ") << "no dots at the root";

  DOSFIND f;
  ASSERT_EQ(DosFindFirst("C:\\DATA\\B.TXT", 0, &f), 0u);
  EXPECT_EQ(f.size, 2u);
  EXPECT_EQ(f.attrib, _A_ARCH);
  // The year is counted from 1980, so 2001 is stored as 21 above the month and the day.
  EXPECT_EQ(f.wr_date, (21 << 9) | (2 << 5) | 3);
  // Seconds are stored halved: 6 becomes 3 in the low five bits, below the minutes and the hours.
  EXPECT_EQ(f.wr_time, (4 << 11) | (5 << 5) | 3);
  EXPECT_EQ(DosFindNext(&f), DOSERR_NO_MORE_FILES);
  EXPECT_EQ(DosFindFirst("C:\\DATA\\*.XYZ", 0, &f), DOSERR_NO_MORE_FILES);
  // A folder without a match and a folder that is not there give different errors.
  EXPECT_EQ(DosFindFirst("C:\\NOPE\\*.*", 0, &f), DOSERR_PATH_NOT_FOUND);
}

// DOS keeps eight characters of each name in a path and three of its extension and ignores
// the rest, whichever call the path comes through; OF_PARSE and szPathName show the cut path.
TEST_F(Files, LongNamesAreCutTo83InEveryPart) {
  WriteFile(c() / "Data" / "LongFileName.txt", "a long host name DOS cannot reach");
  // The name has exactly eight letters, so DATABASEFILES is cut to it and leads into this folder.
  std::filesystem::create_directory(c() / "Database");

  OFSTRUCT ofs;
  // The name is cut to LONGFILE and TEX but keeps the case it was typed in on the host, so the
  // file is read back below as LongFile.Tex.
  HFILE h = OpenFile("C:\\Data\\LongFileName.Text", &ofs, OF_CREATE | OF_WRITE);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_STREQ(ofs.szPathName, "C:\\DATA\\LONGFILE.TEX");
  EXPECT_EQ(_lwrite(h, "cut", 3), 3u);
  _lclose(h);
  EXPECT_EQ(ReadFile(c() / "Data" / "LongFile.Tex"), "cut");
  EXPECT_EQ(ReadFile(c() / "Data" / "LongFileName.txt"), "a long host name DOS cannot reach");

  DOSFIND f;
  ASSERT_EQ(DosFindFirst("C:\\DATA\\*.TEX", _A_NORMAL, &f), 0u);
  EXPECT_STREQ(f.name, "LONGFILE.TEX");
  ASSERT_EQ(DosFindFirst("C:\\DATA\\LONGFILENAME.TEXT", _A_NORMAL, &f), 0u)
      << "a pattern is cut as well";
  EXPECT_STREQ(f.name, "LONGFILE.TEX");

  struct Case {
    const char* path;
    const char* parsed;  // null: refused
  };
  // A dot with nothing behind it is dropped, and a name of exactly eight letters stays whole. Two
  // dots in one part, or an extension without a name before it, are refused instead of being cut.
  const Case cases[] = {
      {"C:\\DATABASEFILES\\ADDRESSES.DBASE", "C:\\DATABASE\\ADDRESSE.DBA"},
      {"C:\\DATA\\LONGFILENAME.TXT", "C:\\DATA\\LONGFILE.TXT"},
      {"C:\\DATA\\NAME.", "C:\\DATA\\NAME"},
      {"C:\\DATA\\EXACTLY8.EXT", "C:\\DATA\\EXACTLY8.EXT"},
      {"C:\\DATA\\A.B.C", nullptr},
      {"C:\\DATA\\.TXT", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    HFILE parsed = OpenFile(k.path, &ofs, OF_PARSE);
    if (k.parsed == nullptr) {
      EXPECT_EQ(parsed, HFILE_ERROR);
      continue;
    }
    EXPECT_EQ(parsed, 0);
    EXPECT_STREQ(ofs.szPathName, k.parsed);
  }
  // The file a cut name makes is the one its full name and its cut name open.
  EXPECT_EQ(OpenFile("C:\\DATA\\LONGFILENAME.TXT", &ofs, OF_EXIST), HFILE_ERROR)
      << "the long host file is not LONGFILE.TXT";
  // Folder and file name are both cut, so the new file lands in the existing Database folder as
  // ADDRESSE.DBA.
  h = _lcreat("C:\\DATABASEFILES\\ADDRESSES.DBASE", 0);
  ASSERT_NE(h, HFILE_ERROR);
  _lclose(h);
  EXPECT_TRUE(std::filesystem::exists(c() / "Database" / "ADDRESSE.DBA"));
  h = _lopen("C:\\DATABASE\\ADDRESSE.DBA", OF_READ);
  EXPECT_NE(h, HFILE_ERROR);
  _lclose(h);
  // The profile functions cut names too: SETTINGSFILE becomes SETTINGS.
  EXPECT_TRUE(WritePrivateProfileString("Section", "Key", "1", "C:\\DATA\\SETTINGSFILE.INI"));
  EXPECT_TRUE(std::filesystem::exists(c() / "Data" / "SETTINGS.INI"));
}

}  // namespace
