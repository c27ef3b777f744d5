// Files written by us, read by outside readers: Debian's python3-olefile and libgsf-bin's gsf
// tool. Each test is skipped, saying so, when its reader is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "jotest.h"

namespace {

// The output of a command and its exit code.
struct CommandRun {
  std::string aOut;
  // Stays -1 when the command cannot be started. Otherwise it is the raw wait status, so comparing
  // it with 0 is sound, but other values are not exit codes.
  int nStatus = -1;
};

CommandRun RunCommand(const std::string& rCommand) {
  CommandRun aRun;
  FILE* p = ::popen((rCommand + " 2>&1").c_str(), "r");
  if (p == nullptr) return aRun;
  char aBuffer[512];
  size_t n;
  while ((n = std::fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aRun.aOut.append(aBuffer, n);
  aRun.nStatus = ::pclose(p);
  return aRun;
}

// Single quotes keep blanks and "$" from the shell; the path itself must hold no single quote.
std::string Quoted(const std::filesystem::path& rPath) { return "'" + rPath.string() + "'"; }

class OutsideReaderTest : public jotest::MachineTest {
 protected:
  // A document of ours: the streams "PlotwellDocument" and "TabrixDocument" (one text) and a
  // title, in the format version given.
  std::filesystem::path Write(uint16_t nVersion) {
    // One file name per version, so that a test writing both never reads the other's file.
    const String aName = nVersion == JO_VERSION_4 ? "C:\\DATA\\V4.CFB" : "C:\\DATA\\V3.CFB";
    JoStorage aStorage(aName, 0x0803, nVersion);
    // 5000 bytes is above the format's limit of 4096 for small streams, so this stream lies in
    // ordinary sectors, while the 12-byte text lies in the mini stream. Readers must follow both
    // ways. Each byte is 0x42, which Python prints as 66.
    EXPECT_TRUE(jotest::PutStream(aStorage, "PlotwellDocument", std::string(5000, '\x42')));
    CountedRef<JoStream> pStream = aStorage.OpenStream("TabrixDocument", 0x0803);
    // Writes a two-byte length, low byte first, and then the text: 0A 00 and 10 characters, 12
    // bytes in all.
    pStream->WriteByteString("DBF;M\xFCller");
    EXPECT_TRUE(pStream->Commit());
    JoDocumentInfo aInfo;
    aInfo.SetTitle("Quarterly figures of M\xFCller");
    EXPECT_TRUE(aInfo.Save(aStorage));
    // The storage's commit comes last, after the streams and the title are in it; until then
    // nothing is on the disk for an outside reader.
    EXPECT_TRUE(aStorage.Commit()) << aStorage.GetError();
    return Host(nVersion == JO_VERSION_4 ? "data/V4.CFB" : "data/V3.CFB");
  }
};

TEST_F(OutsideReaderTest, OlefileListsAndReadsIt) {
  // Importing the module is the probe: the status is not 0 both when Python is missing and when
  // only olefile is.
  if (RunCommand("/usr/bin/python3 -c 'import olefile'").nStatus != 0)
    GTEST_SKIP() << "python3-olefile is not installed (scripts/deps.sh installs it)";
  for (uint16_t nVersion : {JO_VERSION_3, JO_VERSION_4}) {
    SCOPED_TRACE(nVersion);
    const std::filesystem::path aFile = Write(nVersion);
    const std::filesystem::path aScript = Host("data/read.py");
    jotest::WriteHostFile(
        aScript,
        "import sys, olefile\n"
        "o = olefile.OleFileIO(sys.argv[1])\n"
        "print(o.listdir())\n"
        "p = o.openstream('PlotwellDocument').read()\n"
        "print(len(p), set(p))\n"
        "print(o.openstream('TabrixDocument').read())\n"
        "m = o.get_metadata()\n"
        "print(m.title, m.codepage)\n");
    const CommandRun aRun = RunCommand("/usr/bin/python3 " + Quoted(aScript) + " " + Quoted(aFile));
    EXPECT_EQ(aRun.nStatus, 0) << aRun.aOut;
    // Text and title are printed as raw bytes, so "\xfc" shows that the file holds code page 1252,
    // and the 1252 at the end that the summary information says so.
    EXPECT_EQ(aRun.aOut,
              "[['\\x05SummaryInformation'], ['PlotwellDocument'], ['TabrixDocument']]\n"
              "5000 {66}\n"
              "b'\\n\\x00DBF;M\\xfcller'\n"
              "b'Quarterly figures of M\\xfcller' 1252\n");
  }
}

TEST_F(OutsideReaderTest, GsfListsAndCatsIt) {
  if (RunCommand("gsf --version").nStatus != 0)
    GTEST_SKIP() << "libgsf-bin's gsf is not installed (scripts/deps.sh installs it)";
  const std::filesystem::path aFile = Write(JO_VERSION_3);
  const CommandRun aList = RunCommand("gsf list " + Quoted(aFile));
  EXPECT_EQ(aList.nStatus, 0) << aList.aOut;
  // The blanks are part of what is compared: gsf pads the size to a fixed column.
  EXPECT_NE(aList.aOut.find("f                             5000 PlotwellDocument\n"),
            std::string::npos)
      << aList.aOut;
  EXPECT_NE(aList.aOut.find("f                               12 TabrixDocument\n"),
            std::string::npos)
      << aList.aOut;
  EXPECT_NE(aList.aOut.find("\x05SummaryInformation\n"), std::string::npos) << aList.aOut;
  const CommandRun aCat = RunCommand("gsf cat " + Quoted(aFile) + " TabrixDocument");
  EXPECT_EQ(aCat.nStatus, 0);
  // The length 2 is needed: without it the string would end at the zero byte and lose the upper
  // half of the text's length.
  EXPECT_EQ(aCat.aOut, std::string("\x0A\x00", 2) + "DBF;M\xFCller");
  const CommandRun aTitle = RunCommand("gsf props " + Quoted(aFile) + " dc:title");
  // gsf turns the title into UTF-8 and prints bytes outside ASCII in octal: 0xFC becomes C3 BC,
  // shown as \303\274. This works only if the code page stored with the title is right.
  EXPECT_EQ(aTitle.aOut, "\t= \"Quarterly figures of M\\303\\274ller\"\n");
}

}  // namespace
