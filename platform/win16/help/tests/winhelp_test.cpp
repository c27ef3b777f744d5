// WinHelp records what help was asked for, with the file and the data.
#include <gtest/gtest.h>

#include <cstring>

#include "win16.h"

namespace {

using namespace win16;

TEST(WinHelp, RecordsEachRequestWithItsFileAndData) {
  // WinHelp records into the current machine's state and returns FALSE without one, so the machine
  // must exist before the first request.
  Machine machine;
  const char keyword[] = "Printing";
  EXPECT_TRUE(WinHelp(0x0200, "C:\\KNSUITE\\PROGRAM.HLP", HELP_CONTEXT, 1234));
  EXPECT_TRUE(
      WinHelp(0x0200, "C:\\KNSUITE\\PROGRAM.HLP", HELP_KEY, reinterpret_cast<intptr_t>(keyword)));
  EXPECT_TRUE(WinHelp(0x0200, "PROGRAM.HLP>second", HELP_INDEX, 0));
  EXPECT_TRUE(WinHelp(0x0200, nullptr, HELP_QUIT, 0));
  // This refers to the live list, so the entries have to be checked before ClearCalls empties it.
  const std::vector<help::Call>& calls = help::Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].command, HELP_CONTEXT);
  EXPECT_EQ(calls[0].data, 1234);
  EXPECT_EQ(calls[0].file, "C:\\KNSUITE\\PROGRAM.HLP");
  EXPECT_EQ(calls[0].hwnd, 0x0200);
  EXPECT_EQ(calls[0].task, machine.CurrentTask());
  EXPECT_EQ(calls[1].text, "Printing") << "the text the data points to is kept";
  EXPECT_EQ(calls[2].file, "PROGRAM.HLP>second") << "a window name stays with the file";
  // A null file name leaves the recorded string empty.
  EXPECT_EQ(calls[3].file, "");
  EXPECT_EQ(calls[3].command, HELP_QUIT);
  help::ClearCalls();
  EXPECT_TRUE(help::Calls().empty());
}

TEST(WinHelp, MultikeyPhraseIsReadWithinItsSizeAndTheAnswerCanFail) {
  Machine machine;
  alignas(MULTIKEYHELP) char block[16] = {};
  auto* keys = reinterpret_cast<MULTIKEYHELP*>(block);
  keys->mkKeylist = 'K';
  std::memcpy(keys->szKeyphrase, "abcdefgh", 9);
  // The size covers the fields before the phrase plus four of its bytes, so reading stops at 4
  // although the terminating 0 comes only after 8.
  keys->mkSize = static_cast<UINT>(offsetof(MULTIKEYHELP, szKeyphrase) + 4);
  WinHelp(0, "A.HLP", HELP_MULTIKEY, reinterpret_cast<intptr_t>(keys));
  ASSERT_EQ(help::Calls().size(), 1u);
  EXPECT_EQ(help::Calls()[0].keyList, 'K');
  EXPECT_EQ(help::Calls()[0].text, "abcd") << "no further than the size says";
  // SetResult changes just the value returned; WinHelp appends the call before returning it, hence
  // two entries below.
  help::SetResult(FALSE);
  EXPECT_FALSE(WinHelp(0, "A.HLP", HELP_CONTENTS, 0));
  EXPECT_EQ(help::Calls().size(), 2u) << "a failed request is recorded too";
}

}  // namespace
