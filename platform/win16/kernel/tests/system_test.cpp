/*
 * Checks small system services: version numbers, clock, folders, program starts, fatal exits and
 * atoms. The Win16 calls take no machine argument and answer for the Machine alive at that moment,
 * so each test builds its own and steers it through its methods.
 */
#include <gtest/gtest.h>

#include <string>

#include "kerneltest.h"

namespace {

using namespace win16;

// The low word has the Windows major version in its low byte and the minor in its high byte; the
// high word holds DOS 5.0 the other way round. 3.10 gives 0x0A03 and 3.95 gives 0x5F03.
TEST(Version, PacksWindowsAndDosVersions) {
  struct Case {
    BYTE major, minor;
    DWORD expected;
  };
  for (Case c : {Case{3, 10, 0x05000A03u}, Case{3, 95, 0x05005F03u}}) {
    MachineConfig config;
    config.winMajor = c.major;
    config.winMinor = c.minor;
    Machine m(config);
    DWORD v = GetVersion();
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(LOBYTE(LOWORD(v)) * 100 + HIBYTE(LOWORD(v)), c.major * 100 + c.minor);
  }
}

TEST(SystemFacts, ClockFlagsFoldersAndTask) {
  Machine m;
  // The clock moves by what Advance is told, so the ticks can be compared exactly.
  m.Advance(1234);
  EXPECT_EQ(GetTickCount(), 1234u);
  EXPECT_EQ(GetCurrentTime(), 1234u);
  DWORD flags = GetWinFlags();
  EXPECT_TRUE(flags & WF_PMODE);
  EXPECT_TRUE(flags & WF_ENHANCED);
  EXPECT_TRUE(flags & WF_CPU386);
  EXPECT_EQ(GetCurrentTask(), m.CurrentTask());
  char buffer[64];
  // The length leaves out the closing zero; a buffer of 4 therefore holds 3 characters.
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17);
  EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(GetWindowsDirectory(buffer, 4), 3) << "cut to the buffer";
  EXPECT_STREQ(buffer, "C:\\");
}

TEST(WinExec, RecordsTheCommandAndAnswersAsTold) {
  Machine m;
  EXPECT_GT(WinExec("UPDATE.EXE /silent", 1), 31);
  // From here on WinExec returns 2, a failure as it is below 32, yet the command is still logged.
  m.SetExecResult(2);
  EXPECT_EQ(WinExec("MISSING.EXE", 5), 2);
  ASSERT_EQ(m.ExecLog().size(), 2u);
  EXPECT_EQ(m.ExecLog()[0].cmdLine, "UPDATE.EXE /silent");
  EXPECT_EQ(m.ExecLog()[0].nCmdShow, 1);
  EXPECT_EQ(m.ExecLog()[1].cmdLine, "MISSING.EXE");
}

TEST(FatalAppExit, GoesToTheHandlerOrEndsTheProcess) {
  {
    Machine m;
    std::string seen;
    // With a handler installed, FatalAppExit returns to its caller, so the test can go on.
    m.SetFatalExitHandler([&seen](const char* message) { seen = message; });
    FatalAppExit(0, "out of resources");
    EXPECT_EQ(seen, "out of resources");
  }
  // The statement runs in a child process, which must end with code 3 and print the message to
  // standard error.
  EXPECT_EXIT(
      {
        Machine m;
        FatalAppExit(0, "gone");
      },
      testing::ExitedWithCode(3), "FatalAppExit: gone");
}

TEST(Atoms, CountedNamesIgnoringCaseAndIntegerAtoms) {
  Machine m;
  ATOM a = AddAtom("KNWork");
  // Named atoms start at MAXINTATOM (0xC000), which keeps them apart from integer atoms.
  EXPECT_GE(a, MAXINTATOM);
  EXPECT_EQ(AddAtom("knwork"), a);
  EXPECT_EQ(FindAtom("KNWORK"), a);
  char name[32];
  EXPECT_EQ(GetAtomName(a, name, sizeof name), 6u);
  EXPECT_STREQ(name, "KNWork") << "the first spelling is kept";
  EXPECT_EQ(DeleteAtom(a), 0);
  EXPECT_EQ(FindAtom("KNWork"), a) << "added twice, deleted once";
  EXPECT_EQ(DeleteAtom(a), 0);
  EXPECT_EQ(FindAtom("KNWork"), 0);
  // DeleteAtom answers 0 for success and the atom itself for failure.
  EXPECT_EQ(DeleteAtom(a), a) << "an unknown atom is not deleted";

  EXPECT_EQ(AddAtom("#123"), 123);
  EXPECT_EQ(AddAtom(MAKEINTATOM(77)), 77);
  EXPECT_EQ(GetAtomName(123, name, sizeof name), 4u);
  EXPECT_STREQ(name, "#123");
  // 49152 is 0xC000, the first value past the integer atoms.
  EXPECT_EQ(AddAtom("#49152"), 0) << "integer atoms stop below 0xC000";
  EXPECT_EQ(AddAtom(""), 0);
  EXPECT_EQ(AddAtom(std::string(256, 'x').c_str()), 0);

  // The local table is the task's, the global one everybody's.
  ATOM g = GlobalAddAtom("Shared");
  AddAtom("Local");
  HTASK other = m.StartTask("OTHER");
  m.SwitchTask(other);
  EXPECT_EQ(FindAtom("Local"), 0);
  EXPECT_EQ(GlobalFindAtom("SHARED"), g);
  EXPECT_EQ(GlobalGetAtomName(g, name, 4), 3u);
  EXPECT_STREQ(name, "Sha");
  // Added once by the first task, the global atom can be deleted by another.
  EXPECT_EQ(GlobalDeleteAtom(g), 0);
  EXPECT_EQ(GlobalFindAtom("Shared"), 0);
}

}  // namespace
