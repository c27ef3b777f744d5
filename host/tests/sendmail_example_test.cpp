// knhost run: the send-mail example writes a new mail in the office application and sends it
// to an SMTP server on the loopback address, which the test starts on a free port.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hostrun.h"

namespace {

std::string RunDriver(const hosttest::TempFolder& rFolder) {
  const std::string aCommand =
      std::string("/usr/bin/python3 -B '") + KNHOST_EXAMPLES + "/../tests/scripts/send_mail_example.py' '" +
      KNHOST_PROGRAM + "' '" + KNHOST_EXAMPLES + "/send-mail.txt' '" + KNHOST_EXAMPLES +
      "/../../platform/suite/tavfrm/tests/scripts/smtp_capture.py' '" + rFolder.path.string() +
      "' 2>&1";
  return hosttest::CommandOutput(aCommand);
}

TEST(SendMailExampleTest, TheTypedMailArrivesAtTheServerOfEntry100) {
  hosttest::TempFolder aFolder;
  const std::string aOutput = RunDriver(aFolder);
  EXPECT_NE(aOutput.find("exit 0\n"), std::string::npos) << aOutput;
  EXPECT_NE(aOutput.find("2 screenshots"), std::string::npos) << aOutput;
  EXPECT_NE(aOutput.find("message you@example.org | Greetings\n"), std::string::npos) << aOutput;
  // The written window: the To line and the subject are drawn in the header pane.
  const auto aShot = hosttest::ReadPng(aFolder.path / "shots" / "001.png");
  int nDark = 0;
  for (uint32_t y = 74; y < 92; ++y)
    for (uint32_t x = 128; x < 300; ++x) nDark += hosttest::IsDark(aShot.At(x, y));
  EXPECT_GT(nDark, 40) << "the To line";
}

}  // namespace
