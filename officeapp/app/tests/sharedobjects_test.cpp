// The application's shared objects and helpers as the suite calls them: the text dialog of the
// dialogs library with typed input.
#include <string>
#include <vector>

#include "app/tlvapplication.h"
#include "officefixture.h"
#include "win16.h"

namespace {

namespace input = win16::input;

void Type(const char* pText) {
  for (const char* p = pText; *p; ++p) input::Script({input::Char(static_cast<uint8_t>(*p))});
}

void Press(uint8_t nKey) { input::Script({input::KeyDown(nKey), input::KeyUp(nKey)}); }

TEST_F(OfficeTest, TheTextDialogFillsTheTextOnOKAndLeavesItOnCancel) {
  struct Case {
    const char* pTyped;
    uint8_t nKey;
    int16_t nResult;
    const char* pText;  // the caller's text after the dialog
  };
  const Case aCases[] = {
      {"Minutes", win16::VK_RETURN, 1, "Minutes"},
      {"dropped", win16::VK_ESCAPE, 0, "before"},
      {"", win16::VK_RETURN, 1, ""},
  };
  std::vector<int16_t> aResults;
  std::vector<std::string> aTexts;
  RunMain([&](TestOfficeApplication& rApp) {
    const String aTitle("Name");
    const String aPrompt("New name");
    for (const Case& c : aCases) {
      String aText("before");
      Type(c.pTyped);
      Press(c.nKey);
      aResults.push_back(rApp.RunTextDialog(aText, 7, &aTitle, &aPrompt));
      aTexts.push_back(aText.GetStr());
    }
    String aText("kept");
    Press(win16::VK_ESCAPE);
    EXPECT_EQ(rApp.RunTextDialog(aText, 0, nullptr, nullptr), 0) << "no title nor prompt";
    EXPECT_STREQ(aText.GetStr(), "kept");
  });
  for (size_t n = 0; n < std::size(aCases); ++n) {
    SCOPED_TRACE(aCases[n].pTyped);
    EXPECT_EQ(aResults[n], aCases[n].nResult);
    EXPECT_EQ(aTexts[n], aCases[n].pText);
  }
  EXPECT_EQ(input::Pending(), 0u);
  const std::vector<LoggedCall> aMade = Log().GetCalls("new qim.TextDialog");
  ASSERT_EQ(aMade.size(), 4u);
  EXPECT_EQ(aMade[0].nId, 7u) << "the kind byte reaches the dialog";
  EXPECT_EQ(Log().GetCalls("delete qim.TextDialog").size(), 4u) << "each dialog is deleted";
}

}  // namespace
