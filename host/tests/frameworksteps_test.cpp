// The run job's url and slot steps with a framework application as the run's application: the
// URLs open through the framework's open slot in their target frames, the slot step reaches a
// slot by its macro name with the words as arguments, and the run's end closes the frames.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostrun.h"
#include "runjob.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/viewframe.h"

namespace {

std::vector<std::string> aOpened;
int nPanes = 0;

struct CountedPane final : UrlPane {
  CountedPane() { ++nPanes; }
  ~CountedPane() override { --nPanes; }
};

UrlPane* OpenGreeting(ViewFrame* pFrame, const String& rUrl) {
  aOpened.push_back(std::string(rUrl.GetStr()) + " in " +
                    (pFrame ? pFrame->GetFrameName().GetStr() : "no frame"));
  return new CountedPane;
}

TEST(FrameworkStepsTest, UrlsAndSlotsReachTheFrameworkOfTheRun) {
  hosttest::TempFolder aFolder;
  const char* pScript =
      "url private:greeting/one\n"
      "url private:greeting/two named\n"
      "slot .OpenUrl private:greeting/three other\n"
      "screenshot\n";
  hosttest::WriteBytes(aFolder.path / "s.txt",
                       std::vector<uint8_t>(pScript, pScript + std::strlen(pScript)));
  auto pApp = std::make_unique<FrameworkApplication>();
  pApp->GetRegistry().RegisterUrlHandler(
      std::make_unique<UrlHandler>("private:greeting/*", &OpenGreeting));
  RunCommand aCommand;
  aCommand.aScript = aFolder.path / "s.txt";
  aCommand.aOutputDir = aFolder.path;
  aCommand.bTestFont = true;
  aCommand.pApplication = pApp.get();
  std::string aReport, aMessage;
  ASSERT_TRUE(RunRunJob(aCommand, aReport, aMessage)) << aMessage;
  EXPECT_EQ(aOpened,
            (std::vector<std::string>{"private:greeting/one in ", "private:greeting/two in named",
                                      "private:greeting/three in other"}));
  EXPECT_EQ(nPanes, 0) << "the run's end closed the frames and their panes";

  // A slot the framework does not know, and a URL nothing opens, end the run naming them.
  struct Case {
    const char* pScript;
    const char* pMessage;
  };
  const Case aCases[] = {
      {"slot .NoSuchSlot 1\n", "step at line 1 (slot .NoSuchSlot 1): there is no slot"},
      {"url private:nothing/here\n", "\"private:nothing/here\" did not open"},
      {"open-file C:\\NONE.LTM\n",
       "step at line 1 (open-file C:\\NONE.LTM): \"C:\\NONE.LTM\" did not open"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pScript);
    hosttest::WriteBytes(aFolder.path / "s.txt",
                         std::vector<uint8_t>(r.pScript, r.pScript + std::strlen(r.pScript)));
    EXPECT_FALSE(RunRunJob(aCommand, aReport, aMessage));
    EXPECT_NE(aMessage.find(r.pMessage), std::string::npos) << aMessage;
  }
}

}  // namespace
