// The international settings of WIN.INI's [intl] section: read at the library's start, and
// again when WIN.INI is said to have changed in that section or in all of them.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "hostsession.h"
#include "kutils/international.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

using IntlSectionTest = WindowTest;

char DecimalSep() { return Application::GetInternational()->GetNumDecimalSep(); }

void SendChange(const RootWindow& rMain, const char* pSection) {
  win16::SendMessage(rMain.GetWindowHandle(), win16::WM_WININICHANGE, 0,
                     reinterpret_cast<intptr_t>(pSection));
}

TEST(IntlSectionStart, TheStartReadsTheSection) {
  HostSession aSession{win16::MachineConfig{}};
  win16::WriteProfileString("intl", "sDecimal", ",");
  win16::WriteProfileString("intl", "sCurrency", "Fr.");
  ASSERT_TRUE(aSession.Start());
  EXPECT_EQ(DecimalSep(), ',');
  EXPECT_EQ(std::string(Application::GetInternational()->GetCurrSymbol().GetStr()), "Fr.");
  aSession.End();
}

TEST_F(IntlSectionTest, AChangeOfTheSectionOrOfAllSectionsRenewsTheSettings) {
  RootWindow aMain(aLog, WB_APP | WB_MOVEABLE | WB_BORDER);
  ASSERT_EQ(DecimalSep(), '.');
  // A copy taken before follows the renewed settings too, as the formatted fields' do.
  const International aCopy(*Application::GetInternational());
  win16::WriteProfileString("intl", "sDecimal", ",");
  SendChange(aMain, "windows");
  EXPECT_EQ(DecimalSep(), '.') << "another section leaves the settings";
  SendChange(aMain, "intl");
  EXPECT_EQ(DecimalSep(), ',');
  EXPECT_EQ(aCopy.GetNumDecimalSep(), ',');
  win16::WriteProfileString("intl", "sDecimal", nullptr);
  SendChange(aMain, nullptr);
  EXPECT_EQ(DecimalSep(), '.') << "all sections: the key is gone, the language's comes back";
  // Settings the application chose itself stay its own.
  Application::SetInternational(International(LANGUAGE_GERMAN));
  win16::WriteProfileString("intl", "sDecimal", "'");
  SendChange(aMain, "Intl");
  EXPECT_EQ(DecimalSep(), ',');
}

}  // namespace
