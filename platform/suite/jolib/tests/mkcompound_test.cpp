// The tests' writer of compound files: what it is told goes into the file, and bad input is
// refused with a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "jotest.h"

namespace {

// Runs the tool beside the test program; answers its exit code and what it printed.
int RunTool(const std::string& rArguments, std::string& rOut) {
  // /proc/self/exe leads to the running test program, so the tool is found whatever the working
  // directory, provided both lie in the same folder.
  const std::filesystem::path aTool =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "jolib_mkcompound";
  // The shell splits rArguments, so callers put quotes around paths and texts themselves. Messages
  // on stderr land in rOut too.
  FILE* p = ::popen(("'" + aTool.string() + "' " + rArguments + " 2>&1").c_str(), "r");
  if (p == nullptr) return -1;
  char aBuffer[256];
  size_t n;
  while ((n = std::fread(aBuffer, 1, sizeof aBuffer, p)) > 0) rOut.append(aBuffer, n);
  // The value is a wait status, not an exit code: exit code 2 arrives as 0x0200 and must be
  // unpacked. A tool ended by a signal gives -1, which no case expects.
  const int nStatus = ::pclose(p);
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

class MkCompoundTest : public jotest::MachineTest {};

TEST_F(MkCompoundTest, WritesTheStreamsTextsAndTitleGiven) {
  jotest::WriteHostFile(Host("data/chart.bin"), std::string(3000, 'c'));
  std::string aOut;
  ASSERT_EQ(RunTool("'" + Host("data/out.cfb").string() + "' --version 4 --title 'M\xC3\xBCller' "
                        "--stream PlotwellDocument '" + Host("data/chart.bin").string() +
                        "' --text TabrixDocument 'DBF;Adressen \xE2\x82\xAC' --text Inner/Deep/X a",
                    aOut),
            0)
      << aOut;
  EXPECT_EQ(aOut, "");
  JoStorage aStorage("C:\\DATA\\OUT.CFB", JO_MODE_READ);
  ASSERT_FALSE(aStorage.HasError());
  // Shorter names sort first in a compound file's directory. The 46 characters end after
  // "PlotwellDocument:3000"; the summary stream is checked by itself below. 16 is a two-byte
  // length plus 14 characters, the euro sign being one byte in code page 1252.
  EXPECT_EQ(jotest::Elements(aStorage).substr(0, 46),
            "Inner/ TabrixDocument:16 PlotwellDocument:3000");
  EXPECT_TRUE(aStorage.IsStream(JO_SUMMARY_STREAM));
  EXPECT_EQ(jotest::StreamBytes(aStorage, "PlotwellDocument"), std::string(3000, 'c'));
  CountedRef<JoStream> pText = aStorage.OpenStream("TabrixDocument");
  String aText;
  ASSERT_TRUE(pText->ReadText(aText));
  EXPECT_EQ(aText, String("DBF;Adressen \x80"));
  CountedRef<JoStorage> pDeep = aStorage.OpenStorage("Inner")->OpenStorage("Deep");
  EXPECT_EQ(jotest::Elements(*pDeep), "X:3 ");
  JoDocumentInfo aInfo;
  ASSERT_TRUE(aInfo.Load(aStorage));
  EXPECT_EQ(aInfo.GetTitle(), String("M\xFCller"));
  EXPECT_EQ(jotest::ReadHostFile(Host("data/out.cfb")).size() % 4096, 0u) << "version 4 sectors";
}

TEST_F(MkCompoundTest, RefusesBadInput) {
  const std::string aFile = "'" + Host("data/bad.cfb").string() + "'";
  struct Case {
    std::string aArguments;
    int nCode;
  } aCases[] = {
      {"", 2},
      {aFile + " --version 5", 2},
      {aFile + " --stream A", 2},
      {aFile + " --frobnicate", 2},
      {aFile + " --stream A '" + Host("data/missing").string() + "'", 1},
      {aFile + " --text 'a:b' x", 1},
      {aFile + " --text A/ x", 1},
  };
  for (const Case& c : aCases) {
    std::string aOut;
    EXPECT_EQ(RunTool(c.aArguments, aOut), c.nCode) << c.aArguments;
    EXPECT_FALSE(aOut.empty()) << c.aArguments;
    // The tool builds the file inside its own machine and copies it out as its last step, so a
    // refusal at an earlier step leaves nothing at OUT.
    EXPECT_FALSE(std::filesystem::exists(Host("data/bad.cfb"))) << c.aArguments;
  }
}

}  // namespace
