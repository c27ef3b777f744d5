// The application's shared objects and helpers as the suite calls them: the configuration items
// made once and registered once, a failed one tried again, the linguistic service's items 15
// and 16 as the library's load leaves them, the exchange formats, and the text dialog of the
// dialogs library with typed input.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/tlvapplication.h"
#include "app/tlvservicehooks.h"
#include "kotlib/configitem.h"
#include "kotlib/poolitem.h"
#include "kutils/globalname.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/configstore.h"
#include "officefixture.h"
#include "win16.h"

namespace {

namespace input = win16::input;

// Queues one character event per byte. The cast keeps bytes above 127 from turning negative where
// char is signed, and an empty text queues nothing.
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
      // The text and the closing key are queued before the dialog opens, because RunTextDialog
      // gives its result only after the dialog has closed and nothing here could type meanwhile.
      Type(c.pTyped);
      Press(c.nKey);
      aResults.push_back(rApp.RunTextDialog(aText, 7, &aTitle, &aPrompt));
      aTexts.push_back(aText.GetStr());
    }
    // Null title and prompt are allowed. Escape still returns 0 and leaves the text as it was.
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
  // Each dialog must have consumed its own keys; a leftover would have gone to the next dialog.
  EXPECT_EQ(input::Pending(), 0u);
  const std::vector<LoggedCall> aMade = Log().GetCalls("new qim.TextDialog");
  // Three cases and the call without title or prompt make four dialogs. The first one was given
  // kind 7.
  ASSERT_EQ(aMade.size(), 4u);
  EXPECT_EQ(aMade[0].nId, 7u) << "the kind byte reaches the dialog";
  EXPECT_EQ(Log().GetCalls("delete qim.TextDialog").size(), 4u) << "each dialog is deleted";
}


// A configuration item of the number the hook makes; the hooks count their calls and fail
// while told to.
class NumberedItem final : public ConfigItem {
 public:
  explicit NumberedItem(uint16_t nItem) : ConfigItem(nItem) {}
  int Load(Stream&) override { return 1; }
  bool Store(Stream&) override { return true; }
  String GetItemName() const override { return String("Numbered"); }
};
std::array<int, 4> aMade{};
bool bFail = false;
// The item number and the counter's index are template arguments, so each instance is a plain
// function that needs no captured state. The call is counted before bFail is looked at, so failed
// attempts count too.
template <uint16_t nItem, size_t nIndex>
ConfigItem* MakeItem() {
  ++aMade[nIndex];
  return bFail ? nullptr : new NumberedItem(nItem);
}

TEST_F(OfficeTest, EachConfigurationItemIsMadeOnceRegisteredOnceAndAFailureTriedAgain) {
  TlvServiceHooks& rHooks = GetTlvServiceHooks();
  const TlvServiceHooks aSaved = rHooks;
  // The counters are globals and are cleared here, so the totals at the end belong to this test
  // alone.
  aMade = {};
  rHooks.pCreateHtmlOptions = &MakeItem<13, 0>;
  rHooks.pCreateAutoCorrect = &MakeItem<14, 1>;
  rHooks.pCreateLingu = [](const String&, const String&) { return MakeItem<15, 2>(); };
  rHooks.pCreateSpellFlags = &MakeItem<16, 3>;
  struct Case {
    const char* pName;
    ConfigItem* (TlvApplication::*pGet)();
    uint16_t nNumber;
  };
  const Case aCases[] = {{"html", &TlvApplication::GetHtmlOptions, 13},
                         {"autocorrect", &TlvApplication::GetAutoCorrectConfig, 14},
                         {"lingu", &TlvApplication::GetLinguConfig, 15},
                         {"spell flags", &TlvApplication::GetSpellFlags, 16}};
  RunMain([&](TestOfficeApplication& rApp) {
    ConfigStore* pStore = rApp.GetConfigManager();
    ASSERT_NE(pStore, nullptr);
    // The store may already hold items from the start, so the final check is relative to this
    // count.
    const uint16_t nBefore = pStore->GetItemCount();
    for (const Case& c : aCases) {
      SCOPED_TRACE(c.pName);
      // Each getter is called three times: the first call fails and returns null, the second makes
      // the item, and the third must return the same pointer without calling the hook. That gives
      // two hook calls per item, hence {2, 2, 2, 2} at the end.
      bFail = true;
      EXPECT_EQ((rApp.*c.pGet)(), nullptr);
      bFail = false;
      ConfigItem* pFirst = (rApp.*c.pGet)();
      ASSERT_NE(pFirst, nullptr) << "a failure is tried again";
      EXPECT_EQ(pFirst->GetNumber(), c.nNumber);
      EXPECT_EQ((rApp.*c.pGet)(), pFirst);
      EXPECT_EQ(pStore->FindItem(c.nNumber), pFirst);
    }
    EXPECT_EQ(pStore->GetItemCount(), nBefore + 4) << "each registered once";
    EXPECT_EQ(TlvApplication::GetTbxDataFormat(), TlvApplication::GetTbxDataFormat());
    EXPECT_NE(TlvApplication::GetTbxDataFormat(), TlvApplication::GetTbxFieldFormat());
    EXPECT_NE(TlvApplication::GetTbxFieldFormat(), 0u);
  });
  // A failed ASSERT inside the lambda returns from the lambda only, so the shared hooks are still
  // put back here.
  rHooks = aSaved;
  EXPECT_EQ(aMade, (std::array<int, 4>{2, 2, 2, 2}));
}


TEST_F(OfficeTest, TheLinguisticItemsAreTheServicesWithTheirNamesFromTheModulesResources) {
  RunMain([&](TestOfficeApplication& rApp) {
    // No hook is replaced in this test, so both items come from the hooks already installed.
    ConfigItem* pLingu = rApp.GetLinguConfig();
    ConfigItem* pFlags = rApp.GetSpellFlags();
    ASSERT_NE(pLingu, nullptr);
    ASSERT_NE(pFlags, nullptr);
    EXPECT_EQ(pLingu->GetNumber(), 15);
    EXPECT_EQ(pFlags->GetNumber(), 16);
    EXPECT_STREQ(pLingu->GetItemName().GetStr(), "Linguistics");
    EXPECT_STREQ(pFlags->GetItemName().GetStr(), "Spelling Options");
    EXPECT_EQ(rApp.GetConfigManager()->FindItem(15), pLingu);
    EXPECT_EQ(rApp.GetConfigManager()->FindItem(16), pFlags);
  });
}

}  // namespace

TEST_F(OfficeTest, TheStartRegistersTheHyperlinkBarAndTheHyperlinkItemsFactory) {
  RunMain([](TestOfficeApplication& rApp) {
    const ChildWindowRegistration* pBar = rApp.GetRegistry().FindChildWindow(10360);
    ASSERT_NE(pBar, nullptr);
    EXPECT_NE(pBar->pCreate, nullptr);
    const GlobalName aItem(0xAB491740, 0xD5BF, 0x11CF, 0x94, 0xB9, 0x00, 0xA0, 0x24, 0x0B, 0x2A,
                           0xDC);
    ObjectFactoryFunc pCreate = rApp.GetRegistry().FindObjectFactory(aItem);
    ASSERT_NE(pCreate, nullptr);
    // The factory's result is owned here and deleted with the pointer. It is typed only as
    // TypedObject, so the type check comes before the static_cast to PoolItem that reads its
    // number, 10362.
    std::unique_ptr<TypedObject> pMade(pCreate());
    ASSERT_NE(pMade, nullptr);
    EXPECT_TRUE(pMade->IsA(PoolItem::StaticType()));
    EXPECT_EQ(static_cast<PoolItem*>(pMade.get())->Which(), 10362);
  });
}
