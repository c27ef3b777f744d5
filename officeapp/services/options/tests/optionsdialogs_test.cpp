// The Internet and the language options dialogs: the HTML page over item 13, the language
// page's configuration entries, office languages and items, the spelling flags page, and what
// the dialogs library's general page is given.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tlvhandleregistry.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/uint16item.h"
#include "koxlib/koxgeneralitem.h"
#include "modalsteps.h"
#include "officefixture.h"
#include "qimlib/qimoptionspage.h"
#include "services/options/htmloptionsconfigitem.h"
#include "services/options/htmloptionspage.h"
#include "services/options/internetoptionsdialog.h"
#include "services/options/languageflagspage.h"
#include "services/options/languageoptionsdialog.h"
#include "services/options/languagepage.h"
#include "tavfrm/configstore.h"

namespace {

// Takes the length from the String instead of looking for a terminating zero, and gives a type
// that gtest can compare and print.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Runs the dialog: shows the page, runs the step on it, then OK (or Cancel).
template <class Dialog, class Page>
int16_t RunPage(Dialog& rDialog, uint16_t nPage, std::function<void(Page&)> aStep, bool bOk = true) {
  // The steps are set up before Execute because that call comes back only when one of the two
  // buttons has ended the dialog. The page is made current first, so that GetTabPage has a page to
  // give to the second step. The cast is unchecked: Page must be the class that belongs to nPage.
  ModalSteps aModal({[&] { rDialog.SetCurPageId(nPage); },
                     [&] { aStep(static_cast<Page&>(*rDialog.GetTabPage(nPage))); },
                     [&] {
                       if (bOk)
                         rDialog.GetOKButtonControl().Click();
                       else
                         rDialog.GetCancelButtonControl().Click();
                     }});
  // The dialog's own result, which the HTML page test expects to be 1 after OK.
  return rDialog.Execute();
}

using OptionsDialogsTest = OfficeTest;

// Runs the page twice over the same item: a plain OK must leave the item unmarked, while an OK
// after edits must mark it and carry the edits into it.
TEST_F(OptionsDialogsTest, HtmlPageWritesOnlyWhatChanged) {
  RunMain([](TestOfficeApplication& rApp) {
    auto* pItem = dynamic_cast<HtmlOptionsConfigItem*>(rApp.GetHtmlOptions());
    // ASSERT_NE leaves only this lambda, not the test body around it; it keeps a null pointer from
    // being used below.
    ASSERT_NE(pItem, nullptr);
    pItem->SetMode(3);
    // Cleared after SetMode, which may have marked the item itself, so that a mark found later
    // comes from the dialogs.
    pItem->ClearChanged();
    const ItemSet aSet(rApp.GetItemPool(), {{12000, 12069}});
    std::string aShown;
    bool bMode3 = false;
    {
      InternetOptionsDialog aDialog(nullptr, aSet);
      EXPECT_EQ(aDialog.GetPageCount(), 12);
      EXPECT_EQ((RunPage<InternetOptionsDialog, HtmlOptionsPage>(
                    aDialog, HtmlOptionsPage::RESOURCE_ID,
                    [&](HtmlOptionsPage& r) {
                      // Copied out while the page exists, since the dialog and its controls are
                      // gone when the values are checked.
                      aShown = Str(r.GetSizeField(2).GetText());
                      bMode3 = r.GetModeButton(3).IsChecked();
                    })),
                1);
    }
    EXPECT_EQ(aShown, "10");
    EXPECT_TRUE(bMode3);
    EXPECT_FALSE(pItem->IsChanged());
    {
      InternetOptionsDialog aDialog(nullptr, aSet);
      RunPage<InternetOptionsDialog, HtmlOptionsPage>(aDialog, HtmlOptionsPage::RESOURCE_ID,
                                                 [](HtmlOptionsPage& r) {
                                                   // Field 2 stands for font size index 1: the 11 typed
                                                   // here comes back from GetFontSize(1), while index 0
                                                   // keeps its 7.
                                                   r.GetSizeField(2).SetText("11");
                                                   r.GetFlag10Box().Check(false);
                                                   // Button 3 is unchecked by hand before 1 is checked,
                                                   // so that only one of the two is on, whatever Check
                                                   // does to its neighbours.
                                                   r.GetModeButton(3).Check(false);
                                                   r.GetModeButton(1).Check(true);
                                                 });
    }
    EXPECT_TRUE(pItem->IsChanged());
    EXPECT_EQ(pItem->GetFontSize(1), 11);
    EXPECT_EQ(pItem->GetFontSize(0), 7);
    EXPECT_FALSE(pItem->GetFlag10());
    EXPECT_EQ(pItem->GetMode(), 1);
  });
}

// Entry 2 starts as "1" in each case and must show as radio button 6. OK then stores the value of
// the checked button, for example "0" for 7, and leaves "1" when nothing is touched.
TEST_F(OptionsDialogsTest, LanguagePageChoiceOfEntry2) {
  RunMain([](TestOfficeApplication& rApp) {
    ConfigStore& rStore = *rApp.GetConfigManager();
    const ItemSet aSet(rApp.GetItemPool(), {{12062, 12068}});
    struct Case {
      uint16_t nChoose;  // the radio button checked; 0 none
      const char* pStored;
    };
    const Case aCases[] = {{8, ""}, {0, "1"}, {7, "0"}};
    for (const Case& c : aCases) {
      // Written anew each round, because the case before may have stored another value.
      rStore.WriteKey(2, "1");
      bool b6 = false;
      LanguageOptionsDialog aDialog(nullptr, aSet);
      RunPage<LanguageOptionsDialog, LanguagePage>(aDialog, LanguagePage::RESOURCE_ID,
                                               [&](LanguagePage& r) {
                                                 // Read before the buttons are changed, so it shows
                                                 // what the page made of the stored entry.
                                                 b6 = r.GetRadio(6).IsChecked();
                                                 if (!c.nChoose) return;
                                                 // Sets all three buttons so that exactly the wanted
                                                 // one is on: for 7 the calls pass false, true,
                                                 // false.
                                                 for (const uint16_t n : {uint16_t{6}, uint16_t{7}, uint16_t{8}})
                                                   r.GetRadio(n).Check(n == c.nChoose);
                                               });
      EXPECT_TRUE(b6);
      EXPECT_EQ(Str(rStore.ReadKey(2)), c.pStored) << c.nChoose;
    }
  });
}

TEST_F(OptionsDialogsTest, LanguagePageListsTheOfficeLanguagesAndPutsItsItems) {
  RunMain([](TestOfficeApplication& rApp) {
    ConfigStore& rStore = *rApp.GetConfigManager();
    IniConfig& rFile = rStore.GetConfigFile();
    // WriteKey names no group, so the group has to be chosen before the three keys are written.
    rFile.SetGroup("OfficeLanguages");
    rFile.WriteKey("LANGUAGE_GERMAN", "1");
    rFile.WriteKey("LANGUAGE_ENGLISH_US", "1");
    rFile.WriteKey("LANGUAGE_FRENCH", "");
    ItemSet aSet(rApp.GetItemPool(), {{12062, 12068}});
    ASSERT_TRUE(aSet.Put(BoolItem(12062, true)));
    ASSERT_TRUE(aSet.Put(BoolItem(12063, false)));
    std::vector<std::string> aShown;
    // Starts as the opposite of the expected value, so the check below fails if the step never
    // ran.
    bool b14 = true;
    LanguageOptionsDialog aDialog(nullptr, aSet);
    RunPage<LanguageOptionsDialog, LanguagePage>(aDialog, LanguagePage::RESOURCE_ID,
                                             [&](LanguagePage& r) {
                                               ListBox& rList = r.GetLanguageList();
                                               // Joins each entry's text with its data, the Windows
                                               // language identifier: 1031 (0x407) for German, 1033
                                               // (0x409) for US English.
                                               for (uint16_t n = 0; n < rList.GetEntryCount(); ++n)
                                                 aShown.push_back(Str(rList.GetEntry(n)) + "=" +
                                                                  std::to_string(rList.GetEntryData(n)));
                                               b14 = r.GetBox(14).IsChecked();
                                               r.GetBox(15).Check(true);
                                               r.GetBox(19).Check(true);
                                               // Entry 0 is the German one, so its number 1031 is
                                               // what key 54 must hold after OK.
                                               rList.SelectEntryPos(0);
                                             });
    EXPECT_EQ(aShown, (std::vector<std::string>{"German=1031", "English (USA)=1033"}));
    EXPECT_FALSE(b14);
    const ItemSet* pOut = aDialog.GetOutputSet();
    ASSERT_NE(pOut, nullptr);
    // 12062 still matches its box; 12063 changed; 12068 asked for.
    EXPECT_EQ(pOut->GetItemOf<BoolItem>(12062, false), nullptr);
    ASSERT_NE(pOut->GetItemOf<BoolItem>(12063, false), nullptr);
    EXPECT_TRUE(pOut->GetItemOf<BoolItem>(12063, false)->GetValue());
    // Only the presence of 12068 is checked here, not its value.
    ASSERT_NE(pOut->GetItemOf<BoolItem>(12068, false), nullptr);
    EXPECT_EQ(Str(rStore.ReadKey(54)), "1031");
  });
}

// The value 0x10 arrives with box 3 on, and checking box 4 adds 0x08. The output must hold the
// whole value, 0x10 | 0x08 = 0x18, not just the bit that changed.
TEST_F(OptionsDialogsTest, FlagsPagePutsBothBitsWhenOneChanged) {
  RunMain([](TestOfficeApplication& rApp) {
    ItemSet aSet(rApp.GetItemPool(), {{5320, 5320}, {5324, 5324}});
    ASSERT_TRUE(aSet.Put(BoolItem(5320, false)));
    ASSERT_TRUE(aSet.Put(UInt16Item(5324, 0x10)));
    LanguageOptionsDialog aDialog(nullptr, aSet);
    RunPage<LanguageOptionsDialog, LanguageFlagsPage>(aDialog, LanguageFlagsPage::RESOURCE_ID,
                                                  [](LanguageFlagsPage& r) {
                                                    EXPECT_TRUE(r.GetBox(3).IsChecked());
                                                    r.GetBox(4).Check(true);
                                                  });
    const ItemSet* pOut = aDialog.GetOutputSet();
    ASSERT_NE(pOut, nullptr);
    // The flag item was not touched, so it must stay out of the output set.
    EXPECT_EQ(pOut->GetItemOf<BoolItem>(5320, false), nullptr);
    ASSERT_NE(pOut->GetItemOf<UInt16Item>(5324, false), nullptr);
    EXPECT_EQ(pOut->GetItemOf<UInt16Item>(5324, false)->GetValue(), 0x18);
  });
}

TEST_F(OptionsDialogsTest, GeneralPageGetsTheSixValuesAndThePathListsHandle) {
  RunMain([](TestOfficeApplication& rApp) {
    const ItemSet aSet(rApp.GetItemPool(), {{12062, 12068}});
    LanguageOptionsDialog aDialog(nullptr, aSet);
    // Filled inside the step but read after the dialog has ended; its pointers into the dialog
    // still hold then, because aDialog lives to the end of the lambda.
    QimGeneralValues aGot;
    bool bItem = false;
    uint16_t nResets = 0;
    RunPage<LanguageOptionsDialog, QimOptionsPage>(
        aDialog, LanguageOptionsDialog::GENERAL_PAGE, [&](QimOptionsPage& r) {
          aGot = r.GetGeneralValues();
          bItem = r.GetItemSet().GetItemOf<KoxGeneralItem>(KoxGeneralItem::WHICH, false) != nullptr;
          nResets = r.GetResetCount();
          // Changes the page from within the step, so that page 12001 has been shown before OK is
          // clicked and can be examined below.
          aDialog.SetCurPageId(12001);
        });
    EXPECT_EQ(TlvHandleRegistry::ObjectOf(aGot.nPathList), rApp.GetPathList());
    // Rules out that the comparison above held only because there was no handle and no path list.
    EXPECT_NE(aGot.nPathList, 0u);
    // Addresses are compared, not values: the page must be given the dialog's own members, not
    // copies of them.
    EXPECT_EQ(aGot.pValue1, &aDialog.nValue1);
    EXPECT_EQ(aGot.pValue2, &aDialog.nValue2);
    EXPECT_EQ(aGot.pValue3, &aDialog.bValue3);
    EXPECT_EQ(aGot.pValue4, &aDialog.nValue4);
    EXPECT_EQ(aGot.pValue5, &aDialog.nValue5);
    EXPECT_EQ(aGot.pValue6, &aDialog.bValue6);
    EXPECT_EQ(*aGot.pValue1, 5);
    EXPECT_TRUE(bItem);
    // A lower bound, so further resets of the page do not fail the test.
    EXPECT_GE(nResets, 2);
    auto* p12001 = dynamic_cast<QimOptionsPage*>(aDialog.GetTabPage(12001));
    ASSERT_NE(p12001, nullptr);
    EXPECT_TRUE(p12001->IsPrepared());
    EXPECT_EQ(p12001->GetPreparedValue(), 0u);
  });
}

}  // namespace
