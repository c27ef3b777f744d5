/*
 * Checks the profile calls against INI files that lie as host files under the machine's C drive.
 * Reading tests compare the returned count and the raw buffer bytes, including the closing zeros.
 * Writing tests run a series of changes and then compare the whole file, so a change to a line
 * that was not named shows up. The order of the writes matters, as each starts from the file the
 * last one left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kerneltest.h"

namespace {

using namespace win16;
using kerneltest::ReadFile;
using kerneltest::WriteFile;

// The padded value, the quoted value, the comment with an equals sign and the blank line each
// serve a case below.
constexpr const char* kIni =
    "[Windows]\r\n"
    "Device=Printer1,DRV1,LPT1:\r\n"
    "Beep = yes  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "; Hidden=comment\r\n"
    "Count=42\r\n"
    "\r\n"
    "[devices]\r\n"
    "Printer1=DRV1,LPT1:\r\n"
    "Printer2=DRV2,LPT2:\r\n";

class Profiles : public testing::Test {
 protected:
  void SetUp() override { WriteFile(file(), kIni); }
  // Calls name the file just "app.ini": a name without a folder means the Windows folder, in
  // whatever letter case.
  std::filesystem::path file() const { return m.Root() / "c" / "WINDOWS" / "APP.INI"; }
  Machine m;
};

TEST_F(Profiles, ReadingFollowsTheWindowsRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* fallback;
    INT size;
    INT result;
    std::string buffer;  // the bytes up to the result, and the zeros after it
  };
  using namespace std::string_literals;
  // The s suffix keeps the zeros inside the literals. A list counts the zero after each name but
  // not the closing one: 7 + 1 + 7 + 1 = 16. A cut list returns size - 2, so size 14 gives
  // "Printer1", a zero and "Pri", 12 in all; a cut value returns size - 1.
  const Case cases[] = {
      {"windows", "device", "", 64, 19, "Printer1,DRV1,LPT1:\0"s},
      {"WINDOWS", "BEEP", "", 64, 3, "yes\0"s},
      {"Windows", "Quoted", "", 64, 10, "  spaced  \0"s},
      {"Windows", "; Hidden", "x", 64, 1, "x\0"s},
      {"Windows", "missing", "dflt \t ", 64, 4, "dflt\0"s},
      {"nosuch", "key", nullptr, 64, 0, "\0"s},
      {"windows", "device", "", 5, 4, "Prin\0"s},
      {nullptr, nullptr, "", 64, 16, "Windows\0devices\0\0"s},
      {"DEVICES", nullptr, "", 64, 18, "Printer1\0Printer2\0\0"s},
      {"devices", nullptr, "", 10, 8, "Printer1\0\0"s},
      {"devices", nullptr, "", 14, 12, "Printer1\0Pri\0\0"s},
      {nullptr, nullptr, "", 2, 0, "\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + (c.key ? c.key : "(null)"));
    char buffer[64];
    // The fill makes a missing zero visible, as fresh stack memory might happen to hold one.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.fallback, buffer, c.size, "app.ini"),
              c.result);
    EXPECT_EQ(std::string(buffer, c.buffer.size()), c.buffer);
  }
  EXPECT_EQ(GetPrivateProfileInt("windows", "count", 7, "APP.INI"), 42);
  EXPECT_EQ(GetPrivateProfileInt("windows", "missing", 7, "APP.INI"), 7);
  // The fallback 7 stands in for a missing key or file, not for a value that is no number.
  EXPECT_EQ(GetPrivateProfileInt("windows", "beep", 7, "APP.INI"), 0) << "not a number";
  EXPECT_EQ(GetPrivateProfileInt("windows", "count", 7, "C:\\WINDOWS\\NONE.INI"), 7);
}

TEST_F(Profiles, WritingChangesOnlyWhatItNames) {
  // The key keeps the file's spelling, "Beep", while the blanks around the equals sign and after
  // the value are dropped.
  EXPECT_TRUE(WritePrivateProfileString("windows", "BEEP", "no", "APP.INI"));
  // A new key goes after the last filled line of its section, ahead of the blank line that
  // separates the next one.
  EXPECT_TRUE(WritePrivateProfileString("windows", "New", "1", "APP.INI"));
  EXPECT_TRUE(WritePrivateProfileString("Devices", "Printer3", "DRV3,LPT3:", "APP.INI"));
  // A null value deletes the key; a null key, as used for "devices" below, deletes the section
  // with all its keys, Printer3 included.
  EXPECT_TRUE(WritePrivateProfileString("windows", "count", nullptr, "APP.INI"));
  EXPECT_TRUE(WritePrivateProfileString("Extra", "k", "v", "APP.INI"));
  EXPECT_TRUE(WritePrivateProfileString("devices", nullptr, nullptr, "APP.INI"));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "APP.INI")) << "flush";
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "APP.INI"));
  EXPECT_EQ(ReadFile(file()),
            "[Windows]\r\n"
            "Device=Printer1,DRV1,LPT1:\r\n"
            "Beep=no\r\n"
            "Quoted=\"  spaced  \"\r\n"
            "; Hidden=comment\r\n"
            "New=1\r\n"
            "\r\n"
            "[Extra]\r\n"
            "k=v\r\n");
}

// A file of mixed line endings (as editors leave them) keeps each line's own; new lines take
// the first line's, and a last line without an ending gets one only when a line follows.
TEST_F(Profiles, LinesAChangeDoesNotNameKeepTheirBytes) {
  // The value of v is a single CR followed by a CR LF ending, which a reader that strips all
  // trailing CRs would lose.
  WriteFile(file(), "[a]\nk=1\r\nv=\r\r\n[b]\r\nlast=x");
  EXPECT_TRUE(WritePrivateProfileString("a", "k", "2", "APP.INI"));
  EXPECT_EQ(ReadFile(file()), "[a]\nk=2\r\nv=\r\r\n[b]\r\nlast=x");
  EXPECT_TRUE(WritePrivateProfileString("a", "new", "3", "APP.INI"));
  EXPECT_TRUE(WritePrivateProfileString("c", "k", "4", "APP.INI"));
  // The first line ends in a bare LF, so the new lines do too. "last=x" gains an ending because a
  // blank line and section c now follow it.
  EXPECT_EQ(ReadFile(file()), "[a]\nk=2\r\nv=\r\r\nnew=3\n[b]\r\nlast=x\n\n[c]\nk=4\n");
  EXPECT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, "APP.INI"));
  EXPECT_EQ(ReadFile(file()), "[a]\nk=2\r\nv=\r\r\nnew=3\n[c]\nk=4\n") << "with its blank line";
  // A CR at the very end ends no line: what follows starts a line of its own.
  WriteFile(file(), "[a]\r\nk=1\r");
  EXPECT_TRUE(WritePrivateProfileString("b", "k", "2", "APP.INI"));
  // The stray CR is completed to one CR LF, not followed by a second CR; then come the blank line
  // and the new section.
  EXPECT_EQ(ReadFile(file()), "[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\n");
  // A last line whose value is a CR keeps it.
  WriteFile(file(), "[a]\nv=\r\r");
  EXPECT_TRUE(WritePrivateProfileString("b", "k", "2", "APP.INI"));
  EXPECT_EQ(ReadFile(file()), "[a]\nv=\r\r\n\n[b]\nk=2\n");
  char value[8] = {};
  // Of the two CRs one belongs to the line's ending, so the value has length 1.
  EXPECT_EQ(GetPrivateProfileString("a", "v", "", value, 8, "APP.INI"), 1);
  EXPECT_STREQ(value, "\r");
}

TEST_F(Profiles, WinIniAndFilesInOtherFolders) {
  EXPECT_TRUE(WriteProfileString("windows", "device", "Printer1,DRV1,LPT1:"));
  char buffer[64];
  EXPECT_EQ(GetProfileString("Windows", "Device", "", buffer, sizeof buffer), 19);
  EXPECT_EQ(ReadFile(m.Root() / "c" / "WINDOWS" / "WIN.INI"),
            "[windows]\r\ndevice=Printer1,DRV1,LPT1:\r\n");
  // The result is an unsigned 16-bit number, so a fallback of -1 comes back as 0xFFFF.
  EXPECT_EQ(GetProfileInt("windows", "missing", -1), 0xFFFF);

  std::filesystem::create_directories(m.Root() / "c" / "apps");
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "C:\\APPS\\MY.INI"));
  // With no first line to copy from, a new file gets CR LF endings.
  EXPECT_EQ(ReadFile(m.Root() / "c" / "apps" / "MY.INI"), "[s]\r\nk=v\r\n");
  // Writing creates a missing file but not a missing folder.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "C:\\NOFOLDER\\MY.INI"));

  // A file written with bare line feeds keeps them.
  WriteFile(m.Root() / "c" / "WINDOWS" / "UNIX.INI", "[a]\nx=1\n");
  EXPECT_TRUE(WritePrivateProfileString("a", "y", "2", "unix.ini"));
  EXPECT_EQ(ReadFile(m.Root() / "c" / "WINDOWS" / "UNIX.INI"), "[a]\nx=1\ny=2\n");
}

}  // namespace
