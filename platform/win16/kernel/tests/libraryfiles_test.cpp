// The utility library's files on the machine: file streams, the file helpers and temporary
// files take DOS paths and stay inside the root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kerneltest.h"
#include "kutils/tempfile.h"

namespace {

using namespace win16;
using kerneltest::ReadFile;
using kerneltest::WriteFile;

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Lists a folder as one line of text with a slash after each folder. "(none)" means the listing
// itself failed, which keeps it apart from a folder without matches, where the text is empty.
std::string Names(const char* folder, const char* pattern) {
  std::vector<DirEntry> entries;
  if (!ListDirectory(folder, pattern, entries)) return "(none)";
  std::string out;
  for (const DirEntry& e : entries) out += Str(e.aName) + (e.aStatus.bDirectory ? "/ " : " ");
  return out;
}

// While the machine lives, the library's file functions take DOS paths; the last test shows the
// host's rules coming back when it ends. The fixture therefore keeps one alive for the whole test.
class LibraryFiles : public testing::Test {
 protected:
  std::filesystem::path c() const { return m.Root() / "c"; }
  Machine m;
};

TEST_F(LibraryFiles, StreamsAndHelpersWorkOnDosPathsInTheRoot) {
  ASSERT_TRUE(MakeDirectory("C:\\Docs"));
  EXPECT_FALSE(MakeDirectory("c:\\docs")) << "it is there already";
  // A missing parent folder is not made on the way.
  EXPECT_FALSE(MakeDirectory("C:\\NOPE\\SUB"));
  {
    // The inner block closes the stream, so the bytes are in the host file before it is read back.
    FileStream file("C:\\DOCS\\LETTER.TXT", STREAM_READWRITE | STREAM_TRUNC);
    ASSERT_TRUE(file.IsOpen());
    file.Write("dear sir", 8);
  }
  EXPECT_EQ(ReadFile(c() / "Docs" / "LETTER.TXT"), "dear sir");
  {
    FileStream file("c:/docs/letter.txt", STREAM_READ);
    // The ninth byte stays zero and ends the text after the eight that are read.
    char text[9] = {};
    EXPECT_EQ(file.Read(text, 8), 8u);
    EXPECT_STREQ(text, "dear sir");
  }
  // A long name is cut to 8.3 as every DOS path is.
  { FileStream file("C:\\DOCS\\LONGLETTER.TEXT", STREAM_WRITE); }
  EXPECT_TRUE(std::filesystem::exists(c() / "Docs" / "LONGLETT.TEX"));
  FileStream missing("C:\\DOCS\\NONE.TXT", STREAM_READ);
  EXPECT_EQ(missing.GetError(), ERRCODE_IO_NOTEXISTS);
  // A folder is there but cannot be opened as a stream, so the error is access denied and not a
  // missing file.
  FileStream folder("C:\\DOCS", STREAM_READ);
  EXPECT_EQ(folder.GetError(), ERRCODE_IO_ACCESSDENIED);

  // 2001-02-03 04:05:07 UTC: DOS keeps the seconds in steps of two.
  struct timespec times[2] = {{0, UTIME_OMIT}, {981173107, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (c() / "Docs" / "LETTER.TXT").c_str(), times, 0), 0);
  FileStatus status;
  ASSERT_TRUE(GetFileStatus("C:\\DOCS\\LETTER.TXT", status));
  EXPECT_EQ(status.nSize, 8u);
  EXPECT_FALSE(status.bDirectory);
  EXPECT_EQ(status.aDate, Date(3, 2, 2001));
  // The odd second was set on purpose: 7 is halved to 3 and read back as 6.
  EXPECT_EQ(status.aTime, Time(4, 5, 6));
  ASSERT_TRUE(GetFileStatus("C:\\DOCS", status));
  EXPECT_TRUE(status.bDirectory);
  EXPECT_TRUE(FileExists("\\docs\\letter.txt"));
  EXPECT_FALSE(FileExists("C:\\DOCS\\NONE.TXT"));

  std::filesystem::create_directory(c() / "Docs" / "Old");
  EXPECT_EQ(Names("C:\\DOCS", "*.*"), "LETTER.TXT LONGLETT.TEX OLD/ ");
  EXPECT_EQ(Names("C:\\DOCS", "*.TXT"), "LETTER.TXT ");
  EXPECT_EQ(Names("C:\\NOPE", "*.*"), "(none)");

  // Source and target lie in different folders, so renaming also moves the file.
  EXPECT_TRUE(RenameFile("C:\\DOCS\\LETTER.TXT", "C:\\DOCS\\OLD\\LETTER1.TXT"));
  EXPECT_EQ(ReadFile(c() / "Docs" / "Old" / "LETTER1.TXT"), "dear sir");
  EXPECT_FALSE(RenameFile("C:\\DOCS\\LONGLETT.TEX", "C:\\DOCS\\OLD\\LETTER1.TXT"))
      << "the new name is taken";
  EXPECT_FALSE(RenameFile("C:\\DOCS\\NONE.TXT", "C:\\DOCS\\OTHER.TXT"));
  // The root of a drive cannot be renamed. The check after it shows that the refused renames left
  // the source where it was.
  EXPECT_FALSE(RenameFile("C:\\", "C:\\DOCS\\ROOT"));
  EXPECT_TRUE(std::filesystem::exists(c() / "Docs" / "LONGLETT.TEX"));

  EXPECT_TRUE(RemoveFile("C:\\DOCS\\OLD\\LETTER1.TXT"));
  EXPECT_FALSE(std::filesystem::exists(c() / "Docs" / "Old" / "LETTER1.TXT"));
  EXPECT_FALSE(RemoveFile("C:\\DOCS\\OLD")) << "never a folder";
  EXPECT_FALSE(RemoveFile("C:\\DOCS\\OLD\\LETTER1.TXT"));
  // Taking the owner's write permission away on the host shows up as the DOS read-only attribute.
  // Removing and writing are then refused, while reading still works.
  std::filesystem::permissions(c() / "Docs" / "LONGLETT.TEX", std::filesystem::perms::owner_read);
  EXPECT_FALSE(RemoveFile("C:\\DOCS\\LONGLETT.TEX")) << "nor a read-only file";
  FileStream readOnly("C:\\DOCS\\LONGLETT.TEX", STREAM_WRITE);
  EXPECT_EQ(readOnly.GetError(), ERRCODE_IO_ACCESSDENIED);
  ASSERT_TRUE(GetFileStatus("C:\\DOCS\\LONGLETT.TEX", status));
  EXPECT_TRUE(status.bReadOnly);
  EXPECT_TRUE(FileStream("C:\\DOCS\\LONGLETT.TEX", STREAM_READ).IsOpen());
}

// Two places must stay out of reach: a separate host folder, and the machine's own root beside the
// folder "c". Names with "..", host paths and links are tried against each library call, and at
// the end both places are checked for changes.
TEST_F(LibraryFiles, NothingLeadsOutOfTheRoot) {
  kerneltest::TempFolder outside;
  const std::filesystem::path secret = outside.path / "secret.txt";
  WriteFile(secret, "outside");
  WriteFile(m.Root() / "root.txt", "beside the drives");
  std::filesystem::create_symlink(secret, c() / "link.txt");
  std::filesystem::create_directory_symlink(outside.path, c() / "linkdir");
  const std::string hostFile = secret.string();
  const std::string hostFolder = outside.path.string();

  // The third name first enters a linked folder and then climbs out with "..", so it would get
  // through if links were followed before the dots are resolved. The plain host path is tried
  // because the library normally takes such paths when no machine is alive.
  for (const std::string& name :
       {std::string("C:\\..\\ROOT.TXT"), std::string("..\\ROOT.TXT"),
        std::string("C:\\LINKDIR\\..\\..\\ROOT.TXT"), hostFile, std::string("C:\\LINK.TXT"),
        std::string("C:\\LINKDIR\\SECRET.TXT")}) {
    SCOPED_TRACE(name);
    const String text(name.c_str());
    FileStream reading(text, STREAM_READ);
    EXPECT_FALSE(reading.IsOpen());
    // STREAM_TRUNC would empty the target if the open got through, which the later reads of both
    // files would show.
    FileStream writing(text, STREAM_WRITE | STREAM_TRUNC);
    EXPECT_FALSE(writing.IsOpen());
    EXPECT_FALSE(FileExists(text));
    EXPECT_FALSE(RemoveFile(text));
    // Each name is tried as the source of a rename and then as the target.
    EXPECT_FALSE(RenameFile(text, "C:\\TAKEN.TXT"));
    EXPECT_FALSE(RenameFile("C:\\LINK.TXT", text));
  }
  for (const std::string& folder :
       {hostFolder, std::string("C:\\LINKDIR"), std::string("C:\\.."), std::string("..")}) {
    SCOPED_TRACE(folder);
    std::vector<DirEntry> entries;
    EXPECT_FALSE(ListDirectory(folder.c_str(), "*.*", entries));
    EXPECT_FALSE(MakeDirectory((folder + "\\NEW").c_str()));
  }
  EXPECT_EQ(Names("C:\\", "*.*"), "KNSUITE/ TEMP/ WINDOWS/ ") << "links are not listed";
  EXPECT_EQ(ReadFile(secret), "outside");
  EXPECT_EQ(ReadFile(m.Root() / "root.txt"), "beside the drives");
  // Only secret.txt may be in the outside folder, so any file or folder made through a link would
  // change the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path), {}), 1);
  EXPECT_FALSE(std::filesystem::exists(c() / "TAKEN.TXT"));
}

TEST_F(LibraryFiles, TemporaryFilesAreMadeExclusivelyInTheMachinesTempFolder) {
  EXPECT_EQ(Str(GetTempDirectory()), "C:\\TEMP");
  // With no umask the permission bits checked below come from the creating code alone. The old
  // mask is put back after the loop because it belongs to the whole process.
  const mode_t oldMask = umask(0);
  std::set<std::string> names;
  for (int i = 0; i < 5; ++i) {
    const std::string name = Str(CreateTempFile());
    ASSERT_EQ(name.rfind("C:\\TEMP\\", 0), 0u) << name;
    // "C:\TEMP" has 7 characters, the separator 1, the name 8 and the extension with its dot 4, 20
    // in all.
    EXPECT_EQ(name.size(), 7 + 1 + 8 + 4u) << "8.3: " << name;
    EXPECT_TRUE(names.insert(name).second) << "handed out twice: " << name;
    EXPECT_TRUE(FileExists(name.c_str()));
  }
  // Even with a permissive umask each file is the owner's alone.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(c() / "TEMP")) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link in the folder would fail the test for a
    // regular file.
    ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u) << entry.path();
    EXPECT_EQ(st.st_size, 0);
    ++count;
  }
  EXPECT_EQ(count, 5);
  umask(oldMask);

  const std::string mail = Str(CreateTempFile("mail*.html"));
  // The star stands for the unique part, which fills the name up to eight characters: MAIL leaves
  // room for four.
  ASSERT_EQ(mail.size(), 7 + 1 + 8 + 4u) << mail;
  // Eight characters of folder and four of MAIL make 12. The unique digits then take positions 12
  // to 15, and the extension starts at 16.
  EXPECT_EQ(mail.substr(0, 12), "C:\\TEMP\\MAIL");
  EXPECT_EQ(mail.substr(16), ".HTM") << "the extension is cut to three";
  // The next name is taken already: it is left alone and the one after it is made.
  const auto serial = static_cast<unsigned>(std::stoul(mail.substr(12, 4), nullptr, 16));
  char next[16];
  // The digits are read as hexadecimal and the next number is kept to 16 bits, so FFFF would be
  // followed by 0000. The name is built in advance so the test can occupy it before the library
  // gets there.
  std::snprintf(next, sizeof next, "MAIL%04X.HTM", (serial + 1) & 0xFFFF);
  WriteFile(c() / "TEMP" / next, "taken");
  const std::string after = Str(CreateTempFile("mail*.html"));
  EXPECT_NE(after, std::string("C:\\TEMP\\") + next);
  EXPECT_EQ(after.substr(0, 12), "C:\\TEMP\\MAIL");
  EXPECT_EQ(ReadFile(c() / "TEMP" / next), "taken");

  // The eight letters before the star already fill the name.
  EXPECT_TRUE(CreateTempFile("verylong*").IsEmpty()) << "no room for a unique part";
  // A pattern gives only a file name, so one that climbs to another folder is refused with an
  // empty result.
  EXPECT_TRUE(CreateTempFile("..\\x*").IsEmpty());

  SetTempDirectory("C:\\WINDOWS");
  // The setting takes effect for the next file made, without a new machine.
  EXPECT_EQ(Str(CreateTempFile("ab*.tmp")).rfind("C:\\WINDOWS\\AB", 0), 0u);
  kerneltest::TempFolder outside;
  SetTempDirectory(outside.path.c_str());
  EXPECT_TRUE(CreateTempFile().IsEmpty()) << "a host folder is no DOS folder";
  SetTempDirectory(String());
}

// Makes its own machine instead of using the fixture, because the temp folder must be set before
// construction and the machine has to end before the last check.
TEST(LibraryFilesOfAMachine, FollowTheTempSettingAndEndWithTheMachine) {
  MachineConfig config;
  config.tempDir = "C:\\SCRATCH";
  {
    Machine m(config);
    // The configured folder did not exist in the new root, so the machine has made it.
    EXPECT_TRUE(std::filesystem::is_directory(m.Root() / "c" / "SCRATCH"));
    const std::string name = Str(CreateTempFile());
    EXPECT_EQ(name.rfind("C:\\SCRATCH\\", 0), 0u) << name;
    EXPECT_EQ(GetFileSystem().GetSeparator(), '\\');
  }
  EXPECT_EQ(GetFileSystem().GetSeparator(), '/') << "the host's paths are back";
}

}  // namespace
