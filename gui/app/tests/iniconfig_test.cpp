/*
 * Runs IniConfig against profile files from two sides: through its own methods, and through the
 * win16 profile functions, which stand for another program changing the same file. The difference
 * between the two shows when a read is answered from the cache and when from the file. A locked
 * cache is trusted without a look at the file, while an unlocked one follows the file's time
 * stamp, which the tests therefore set themselves. The later tests cover the key list of a group,
 * deletions, and the buffer that holds long answers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/iniconfig.h"
#include "foundation/profilebuffer.h"
#include "libraryfixture.h"
#include "win16.h"

namespace {

constexpr const char* kFile = "C:\\WINDOWS\\TEST.INI";

win16::MachineConfig Writer() {
  win16::MachineConfig c;
  // The default file name is built from this name, which is why FileNames expects WRITER.INI.
  c.programName = "WRITER";
  return c;
}

class IniConfigTest : public LibraryTest {
 protected:
  IniConfigTest() : LibraryTest(Writer()) {}

  // What another program reads and writes.
  static std::string Profile(const char* pSection, const char* pKey) {
    char aBuf[256] = {};
    // The default "(none)" tells a missing key from one with an empty value.
    win16::GetPrivateProfileString(pSection, pKey, "(none)", aBuf, 256, kFile);
    return aBuf;
  }
  static void WriteProfile(const char* pSection, const char* pKey, const char* pValue) {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(win16::WritePrivateProfileString(pSection, pKey, pValue, kFile));
  }
  // The file gets a time stamp of its own, as a later change gives it.
  void Touch(int nHoursAgo) {
    // The file is looked for by name below the machine's root directory. Names are compared in
    // upper case, so the case used on the host's disk does not matter.
    for (const auto& r : std::filesystem::recursive_directory_iterator(Machine().Root())) {
      std::string aName = r.path().filename().string();
      for (char& c : aName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (aName == "TEST.INI")
        std::filesystem::last_write_time(r.path(), std::filesystem::file_time_type::clock::now() -
                                                       std::chrono::hours(nHoursAgo));
    }
  }
};

TEST_F(IniConfigTest, FileNames) {
  EXPECT_EQ(IniConfig().GetFileName(), String("C:\\WINDOWS\\WRITER.INI"));
  EXPECT_EQ(IniConfig::GetWindowsDir(), String("C:\\WINDOWS"));
  // An empty directory means the Windows directory; a trailing backslash, as in the last case, is
  // not doubled.
  EXPECT_EQ(IniConfig::MakeFileName("", "tbx"), String("C:\\WINDOWS\\tbx.ini"));
  EXPECT_EQ(IniConfig::MakeFileName("C:\\DATA", "tbx"), String("C:\\DATA\\tbx.ini"));
  EXPECT_EQ(IniConfig::MakeFileName("C:\\DATA\\", "tbx"), String("C:\\DATA\\tbx.ini"));
}

TEST_F(IniConfigTest, WhatEitherSideWritesTheOtherReads) {
  IniConfig aConfig(kFile);
  aConfig.SetGroup("Database");
  aConfig.WriteKey("Addressbook", "C:\\DATA\\ADDRESS.DBF");
  // Section and key are asked for in another case than they were written in.
  EXPECT_EQ(Profile("database", "ADDRESSBOOK"), "C:\\DATA\\ADDRESS.DBF");
  WriteProfile("Database", "Driver", "dbase");
  EXPECT_EQ(aConfig.ReadKey("Driver"), String("dbase"));
  EXPECT_EQ(aConfig.GetGroup(), String("Database"));

  // WIN.INI is a profile file like any other.
  ASSERT_TRUE(win16::WriteProfileString("windows", "device", "Printer1,DRV1,LPT1:"));
  // This names win.ini in the Windows directory, the file that WriteProfileString and
  // GetProfileString use without being given a name.
  IniConfig aWinIni(IniConfig::MakeFileName("", "win"));
  aWinIni.SetGroup("windows");
  EXPECT_EQ(aWinIni.ReadKey("device"), String("Printer1,DRV1,LPT1:"));
  aWinIni.WriteKey("beep", "yes");
  char aBuf[16] = {};
  win16::GetProfileString("windows", "beep", "", aBuf, 16);
  EXPECT_STREQ(aBuf, "yes");
}

TEST_F(IniConfigTest, AMissingKeyGivesEachReadItsOwnDefaultAndIsSeenOnceWritten) {
  IniConfig aConfig(kFile);
  aConfig.SetGroup("Options");
  EXPECT_EQ(aConfig.ReadKey("Zoom", "100"), String("100"));
  // The default of the first read is not kept as the key's value: a later read gets 75, and one
  // without a default gets an empty string.
  EXPECT_EQ(aConfig.ReadKey("Zoom", "75"), String("75"));
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String(""));
  WriteProfile("Options", "Zoom", "150");
  EXPECT_EQ(aConfig.ReadKey("Zoom", "100"), String("150")) << "the locked cache never held it";
  // A key that holds the sentinel values is still a key.
  WriteProfile("Options", "Odd", "\x01");
  EXPECT_EQ(aConfig.ReadKey("Odd", "x"), String("\x01"));
}

TEST_F(IniConfigTest, TheLockedCacheIsTrustedAndWritesUpdateItIgnoringCase) {
  WriteProfile("Options", "Zoom", "100");
  IniConfig aConfig(kFile);
  aConfig.SetGroup("Options");
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String("100"));
  WriteProfile("Options", "Zoom", "200");
  aConfig.SetGroup("OPTIONS");
  EXPECT_EQ(aConfig.ReadKey("ZOOM"), String("100")) << "cached, the group and key in any case";
  // The write reaches both the file and the cached entry, found although the key is spelled
  // differently; without the second, the next read would still give 100.
  aConfig.WriteKey("zoom", "300");
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String("300"));
  EXPECT_EQ(Profile("Options", "Zoom"), "300");

  // A key written before it was read is not taken into the cache.
  aConfig.WriteKey("Grid", "on");
  WriteProfile("Options", "Grid", "off");
  // Had the write been cached, this would give "on".
  EXPECT_EQ(aConfig.ReadKey("Grid"), String("off"));
}

TEST_F(IniConfigTest, TheUnlockedCacheSeesANewTimeStamp) {
  WriteProfile("Options", "Zoom", "100");
  // The file is dated three hours back before IniConfig first reads it, which leaves room for
  // later stamps.
  Touch(3);
  IniConfig aConfig(kFile);
  aConfig.UnlockCache();
  aConfig.SetGroup("Options");
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String("100"));
  WriteProfile("Options", "Zoom", "200");
  Touch(3);
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String("100")) << "the same time stamp: still trusted";
  Touch(2);
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String("200"));

  // Locking again checks once more; then the cache is trusted.
  WriteProfile("Options", "Zoom", "300");
  Touch(1);
  aConfig.LockCache();
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String("300"));
  WriteProfile("Options", "Zoom", "400");
  // The file has changed again, but the locked cache does not look and keeps 300.
  EXPECT_EQ(aConfig.ReadKey("Zoom"), String("300"));
}

TEST_F(IniConfigTest, KeysOfAGroupAndDeletions) {
  WriteProfile("Fonts", "Serif", "Times");
  WriteProfile("Fonts", "Sans", "Arial");
  WriteProfile("Fonts", "Mono", "Courier");
  IniConfig aConfig(kFile);
  aConfig.SetGroup("Fonts");
  ASSERT_EQ(aConfig.GetKeyCount(), 3);
  EXPECT_EQ(aConfig.GetKeyName(0), String("Serif"));
  EXPECT_EQ(aConfig.GetKeyName(2), String("Mono"));
  // Indexes run from 0 to 2 here; one past the end gives an empty string, for names and values
  // alike.
  EXPECT_EQ(aConfig.GetKeyName(3), String(""));
  EXPECT_EQ(aConfig.ReadKeyAt(1), String("Arial"));
  EXPECT_EQ(aConfig.ReadKeyAt(3), String(""));
  aConfig.WriteKey("Symbol", "Symbol");
  EXPECT_EQ(aConfig.GetKeyCount(), 4) << "a write reloads the list";

  aConfig.DeleteKey("Sans");
  EXPECT_EQ(Profile("Fonts", "Sans"), "(none)");
  EXPECT_EQ(aConfig.GetKeyCount(), 3);
  // The key was read by its index just before, so this also shows that no old value outlives the
  // deletion.
  EXPECT_EQ(aConfig.ReadKey("Sans", "-"), String("-"));
  aConfig.DeleteGroup("Fonts");
  EXPECT_EQ(aConfig.GetKeyCount(), 0);
  EXPECT_EQ(aConfig.ReadKey("Serif", "-"), String("-"));

  // A file that does not exist behaves like an empty one: no keys, and each read gives its
  // default.
  IniConfig aMissing("C:\\WINDOWS\\NONE.INI");
  aMissing.SetGroup("Fonts");
  EXPECT_EQ(aMissing.GetKeyCount(), 0);
  EXPECT_EQ(aMissing.ReadKey("Serif", "-"), String("-"));
}

TEST_F(IniConfigTest, LongAnswersGrowTheBufferAndNestedReadsTakeTheirOwn) {
  // 250 keys of 19 characters and a zero: 5000 bytes of names.
  for (int n = 0; n < 250; ++n) {
    // "Key" and 16 digits make the 19 characters; the fixed number of digits keeps all names
    // equally long.
    std::string aKey = "Key" + std::to_string(1000000000000000 + n);
    WriteProfile("Long", aKey.c_str(), "1");
  }
  ProfileBuffer aBuffer;
  // A null key asks for the names of all keys in the section. The result counts the zero after
  // each name: 250 times 20 is 5000.
  EXPECT_EQ(aBuffer.Read("Long", nullptr, "", kFile), 5000);
  // The answer did not fit the initial size, and one growth step was enough.
  EXPECT_EQ(aBuffer.GetSize(), PROFILE_BUFFER_SIZE + PROFILE_BUFFER_GROWTH) << "one retry";
  IniConfig aConfig(kFile);
  aConfig.SetGroup("Long");
  EXPECT_EQ(aConfig.GetKeyCount(), 250);
  EXPECT_EQ(aConfig.GetKeyName(249), String("Key1000000000000249"));

  ProfileBuffer aFirst;
  ProfileBuffer aNested;
  EXPECT_EQ(aFirst.Read("Long", "Key1000000000000000", "", kFile), 1);
  // aFirst is still alive and holds its answer, so the second read needs memory of its own; in a
  // shared buffer the names would overwrite the "1" checked below.
  EXPECT_EQ(aNested.Read("Long", nullptr, "", kFile), 5000);
  EXPECT_NE(aFirst.GetData(), aNested.GetData());
  EXPECT_EQ(std::string(aFirst.GetData()), "1");
}

}  // namespace
