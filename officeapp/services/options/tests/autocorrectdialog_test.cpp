// The autocorrect dialog run as slot 10424 runs it: the replacement table page as the user
// types and chooses, formatted entries of a plain list hidden and kept, a formatted entry
// changed to text, the selection's formatted text for a matched line, the word lists' fields,
// the character labels and the character choice by scripted answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/keyevent.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "koxlib/richautocorrectlist.h"
#include "kutils/filesystem.h"
#include "modalsteps.h"
#include "officefixture.h"
#include "qimlib/qimcharacterdialog.h"
#include "services/options/autocorrectconfigitem.h"
#include "services/options/autocorrectdialog.h"
#include "services/options/autocorrectpage.h"
#include "services/options/replacementtablepage.h"
#include "services/options/wordlistspage.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "testdocument.h"
#include "win16.h"
#include "win16/modal.h"

namespace {

// Runs the autocorrect dialog modally inside a test application and checks what its pages show and
// what the list holds once the dialog has closed. A test first fills the list of the application's
// autocorrect item, then hands Run the steps to take on one page; Run puts them between showing
// that page and clicking OK or Cancel. The steps call the page's handlers directly or script keys,
// and copy what they see into locals of the test, as the pages end with the dialog. The list is
// compared after Run returns, since that is when the confirmed entries have been written.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The code may carry modifiers, as in KEY_RETURN | KEY_SHIFT; the character stays 0 for keys that
// type nothing.
KeyEvent Key(uint16_t nCode, uint8_t c = 0) {
  KeyEvent a;
  a.aKeyCode = KeyCode(nCode);
  a.cChar = c;
  return a;
}

// The helpers are static because the lambdas given to RunMain capture nothing and so have no
// fixture object to call them on.
class AutoCorrectDialogTest : public OfficeTest {
 protected:
  // The list of item 14, or a rich one put in its place; with the entries given.
  static AutoCorrectList& List(TestOfficeApplication& rApp, bool bRich) {
    // The cast is unchecked and relies on the application making item 14 as an
    // AutoCorrectConfigItem.
    auto* pItem = static_cast<AutoCorrectConfigItem*>(rApp.GetAutoCorrectConfig());
    // The new list gets the file name of the one it replaces, read while that one is still the
    // item's list, so both work over the same file.
    if (bRich)
      pItem->SetAutoCorrectList(new RichAutoCorrectList(pItem->GetAutoCorrectList()->GetFileName()));
    // Asked of the item again, since the list may just have been exchanged. A caller that puts in
    // another list later must fetch its reference anew.
    return *pItem->GetAutoCorrectList();
  }
  // Runs the dialog with the steps on its page (made and shown first); OK or Cancel last.
  template <class Page>
  static int16_t Run(std::vector<std::function<void(Page&)>> aSteps, bool bOk = true) {
    // One range whose first and last id are both 10424, so the set covers that single id.
    const ItemSet aSet(*GetPool(), {{10424, 10424}});
    AutoCorrectDialog aDialog(nullptr, aSet);
    std::vector<std::function<void()>> aRun;
    // This has to be the first step, because the later ones dereference what GetTabPage returns
    // for this id.
    aRun.push_back([&aDialog] { aDialog.SetCurPageId(Page::RESOURCE_ID); });
    for (auto& rStep : aSteps)
      aRun.push_back([&aDialog, rStep] {
        // The page is looked up anew for each step. The cast is unchecked, so Page must be the
        // very class the dialog makes for Page::RESOURCE_ID.
        rStep(static_cast<Page&>(*aDialog.GetTabPage(Page::RESOURCE_ID)));
      });
    // The closing click is a step like the others and has to come last: it is what ends Execute,
    // and steps after it would have no dialog to work on.
    aRun.push_back([&aDialog, bOk] {
      if (bOk)
        aDialog.GetOKButtonControl().Click();
      else
        aDialog.GetCancelButtonControl().Click();
    });
    // Must be in place before Execute, which does not return until the dialog is closed.
    ModalSteps aModal(std::move(aRun));
    return aDialog.Execute();
  }
  static ItemPool* GetPool() { return &TlvApplication::Get()->GetItemPool(); }
  // Stands for typing: the text is set as a whole and the page's handler is then called by hand.
  // The page therefore sees one change from the old text to the new, not one for each letter.
  static void Type(Edit& rField, const char* pText, ReplacementTablePage& rPage) {
    rField.SetText(pText);
    rPage.ModifyHdl(&rField);
  }
};

// Follows the page through four states: a word that has an entry, a word that has none, that word
// with a replacement typed, and the line just added. Each state is recorded in the step and
// compared after the dialog has closed.
TEST_F(AutoCorrectDialogTest, TypingAWordFindsItsEntryOrLetsItGo) {
  RunMain([](TestOfficeApplication& rApp) {
    AutoCorrectList& rList = List(rApp, false);
    ASSERT_TRUE(rList.PutText("adn", "and"));
    ASSERT_TRUE(rList.PutText("teh", "the"));
    // Holds copies, not references to controls, because it is read after the dialog and its page
    // are gone.
    struct Seen {
      std::string aSelected, aButton, aReplacement;
      bool bDelete, bNew;
    };
    std::vector<Seen> aSeen;
    auto Look = [&aSeen](ReplacementTablePage& r) {
      // With no line chosen the position is LISTBOX_ENTRY_NOTFOUND, which must not be used as an
      // index; it is recorded as an empty string instead.
      const uint16_t nSel = r.GetList().GetSelectEntryPos();
      aSeen.push_back({nSel == LISTBOX_ENTRY_NOTFOUND ? "" : Str(r.GetList().GetEntry(nSel)),
                       Str(r.GetNewButton().GetText()), Str(r.GetReplacementField().GetText()),
                       r.GetDeleteButton().IsEnabled(), r.GetNewButton().IsEnabled()});
    };
    const int16_t nResult = Run<ReplacementTablePage>({[&](ReplacementTablePage& r) {
      // Only the word is typed here; the replacement "the" seen afterwards was filled in by the
      // page from the entry it found.
      Type(r.GetWordField(), "teh", r);
      Look(r);
      // One letter more and no entry matches: the selection goes, the button turns from replace to
      // new, and delete has nothing to act on.
      Type(r.GetWordField(), "tehx", r);
      Look(r);
      // With a word and a replacement that are not in the list yet, the button can be used.
      Type(r.GetReplacementField(), "thex", r);
      Look(r);
      // A new line, placed by its word, then deleted again.
      r.NewDelHdl(&r.GetNewButton());
      // The added line is now the chosen one, so the button reads "~Replace" again.
      Look(r);
    }});
    // OK ends the dialog with 1.
    EXPECT_EQ(nResult, 1);
    ASSERT_EQ(aSeen.size(), 4u);
    EXPECT_EQ(aSeen[0].aSelected, "teh\tthe");
    EXPECT_EQ(aSeen[0].aButton, "~Replace");
    EXPECT_EQ(aSeen[0].aReplacement, "the");
    EXPECT_TRUE(aSeen[0].bDelete);
    // Word and replacement equal the chosen entry, so there is nothing to replace.
    EXPECT_FALSE(aSeen[0].bNew);
    EXPECT_EQ(aSeen[1].aSelected, "");
    EXPECT_EQ(aSeen[1].aButton, "~New");
    EXPECT_FALSE(aSeen[1].bDelete);
    EXPECT_TRUE(aSeen[2].bNew);
    EXPECT_EQ(aSeen[3].aSelected, "tehx\tthex");
    EXPECT_EQ(aSeen[3].aButton, "~Replace");
    ASSERT_NE(rList.Find("tehx"), nullptr);
    EXPECT_EQ(Str(rList.Find("tehx")->aReplacement), "thex");
    // A typed replacement is stored as plain text.
    EXPECT_TRUE(rList.Find("tehx")->bTextOnly);
    // The two entries put in at the start and "tehx": typing on from "teh" made a new entry and
    // left the old one in place.
    EXPECT_EQ(rList.GetEntries().size(), 3u);
  });
}

// Lets a rich list write a formatted entry, swaps in a plain list over the same file, and tries to
// overwrite the hidden entry through the page. The entry must come through OK with its text and
// its mark unchanged.
TEST_F(AutoCorrectDialogTest, APlainListHidesItsFormattedEntriesAndKeepsThem) {
  RunMain([](TestOfficeApplication& rApp) {
    AutoCorrectList& rRich = List(rApp, true);
    ASSERT_TRUE(rRich.PutText("adn", "and"));
    // A formatted entry written by a richer list, read by the plain one.
    auto* pItem = static_cast<AutoCorrectConfigItem*>(rApp.GetAutoCorrectConfig());
    TestDocumentType aType;
    // The text of this file becomes the replacement stored under "sig".
    ASSERT_TRUE(WriteMachineFile("C:\\SEL.TXT", "Best regards"));
    const StringItem aUrl(ITEM_URL, "C:\\SEL.TXT");
    // Opening the file gives the current view frame a document, which PutFormatted is handed next.
    // Without this step there would be no formatted source.
    ASSERT_NE(rApp.GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl}), nullptr);
    ASSERT_TRUE(rRich.PutFormatted("sig", ViewFrame::Current()->GetDocument()));
    // The file name is taken from the rich list before the exchange; from here on only rPlain is
    // used, as rRich is no longer the item's list.
    pItem->SetAutoCorrectList(new AutoCorrectList(rRich.GetFileName()));
    AutoCorrectList& rPlain = *pItem->GetAutoCorrectList();
    // Makes sure of the starting point: the plain list does know the entry and knows it as
    // formatted, so its absence from the page is the page's doing.
    ASSERT_NE(rPlain.Find("sig"), nullptr);
    EXPECT_FALSE(rPlain.Find("sig")->bTextOnly);
    std::vector<std::string> aLines;
    bool bNewForSig = true;
    Run<ReplacementTablePage>({[&](ReplacementTablePage& r) {
      for (uint16_t n = 0; n < r.GetList().GetEntryCount(); ++n)
        aLines.push_back(Str(r.GetList().GetEntry(n)));
      // The word left out of the list box is remembered here, which lets the page recognise it
      // when it is typed.
      EXPECT_TRUE(r.GetSideList().Contains("sig"));
      EXPECT_FALSE(r.GetPageFlags() & ReplacementTablePage::FormattedPossible);
      Type(r.GetWordField(), "sig", r);
      // For another new word a typed replacement would enable the button, as "tehx" shows in the
      // test above; for a word of the side list it stays disabled.
      Type(r.GetReplacementField(), "Plain", r);
      bNewForSig = r.GetNewButton().IsEnabled();
      // Return in a field reaches the same handler with the field as its source. That way does not
      // pass through the disabled button, so the handler itself has to refuse the word.
      r.NewDelHdl(&r.GetWordField());
    }});
    // Only the text entry is shown, as word, tab and replacement.
    EXPECT_EQ(aLines, std::vector<std::string>{"adn\tand"});
    EXPECT_FALSE(bNewForSig);
    ASSERT_NE(rPlain.Find("sig"), nullptr);
    // OK writes the page's entries back without dropping the one it never showed.
    EXPECT_EQ(Str(rPlain.Find("sig")->aReplacement), "Best regards");
    EXPECT_FALSE(rPlain.Find("sig")->bTextOnly);
  });
}

// Moves entries both ways between text and formatted: "kr" starts as text and takes the document's
// selection, "sig" starts formatted and takes a typed text. "adn" is left alone and shows that the
// other entries survive.
TEST_F(AutoCorrectDialogTest, FormattedEntriesOfARichList) {
  RunMain([](TestOfficeApplication& rApp) {
    AutoCorrectList& rList = List(rApp, true);
    TestDocumentType aType;
    ASSERT_TRUE(WriteMachineFile("C:\\SEL.TXT", "Kind regards"));
    const StringItem aUrl(ITEM_URL, "C:\\SEL.TXT");
    ASSERT_NE(rApp.GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl}), nullptr);
    // Needs the document opened just before. The same document is still current when the dialog
    // runs and supplies the selection the page offers.
    ASSERT_TRUE(rList.PutFormatted("sig", ViewFrame::Current()->GetDocument()));
    ASSERT_TRUE(rList.PutText("kr", "kind"));
    ASSERT_TRUE(rList.PutText("adn", "and"));
    Run<ReplacementTablePage>({[&](ReplacementTablePage& r) {
      // The flag follows from the rich list; with the plain list of the test above it is clear.
      EXPECT_TRUE(r.GetPageFlags() & ReplacementTablePage::FormattedPossible);
      // The selection waits in the replacement field, as a formatted text.
      EXPECT_EQ(Str(r.GetReplacementField().GetText()), "Kind regards");
      EXPECT_FALSE(r.GetTextOnlyBox().IsChecked());
      // "kr" takes the selection's formatted text: its line matches the text entry.
      Type(r.GetWordField(), "kr", r);
      r.NewDelHdl(&r.GetNewButton());
      // The loaded formatted "sig" is chosen, given a typed text and replaced: text now.
      r.GetList().SelectEntryPos(r.GetList().FindFirstColumn("sig"));
      // The handler is called by hand after the line is chosen, in the same way as Type does for a
      // field.
      r.SelectHdl(&r.GetList());
      // Typing over the replacement is what turns the formatted entry into a text one; the stored
      // entry has bTextOnly set afterwards.
      Type(r.GetReplacementField(), "Bye", r);
      r.NewDelHdl(&r.GetNewButton());
    }});
    ASSERT_NE(rList.Find("kr"), nullptr);
    // Checked after OK, since the formatted replacement is taken from the document only when the
    // dialog is confirmed.
    EXPECT_FALSE(rList.Find("kr")->bTextOnly);
    EXPECT_EQ(Str(rList.Find("kr")->aReplacement), "Kind regards");
    ASSERT_NE(rList.Find("sig"), nullptr);
    EXPECT_TRUE(rList.Find("sig")->bTextOnly);
    EXPECT_EQ(Str(rList.Find("sig")->aReplacement), "Bye");
    ASSERT_NE(rList.Find("adn"), nullptr);
    EXPECT_EQ(Str(rList.Find("adn")->aReplacement), "and");
  });
}

// Visits two pages within one dialog, so the closing OK applies to both. It compares which fields
// accept spaces and what repeated Return does to the list box and to the stored words.
TEST_F(AutoCorrectDialogTest, FieldsTakeSpacesOnlyWhereAllowedAndReturnAddsOnce) {
  RunMain([](TestOfficeApplication& rApp) {
    AutoCorrectList& rList = List(rApp, false);
    // Gives the list box one line to start with, the 1 in the counts below.
    rList.ChangeWordList(1)->Insert("etc.");
    std::vector<uint16_t> aCounts;
    // Each flag starts as the opposite of what is expected, so a step that did not run would make
    // the test fail.
    bool bSpaces17 = true, bSpaces31 = false, bSpaces32 = false;
    AutoCorrectDialog* pDialog = nullptr;
    Run<WordListsPage>({[&](WordListsPage& r) {
      WordListsPage::Group& g = r.GetGroup(1);
      // Joined with "or", so one group that allowed spaces would be enough to fail the check.
      bSpaces17 = g.aField.IsSpacesAllowed() || r.GetGroup(2).aField.IsSpacesAllowed();
      aCounts.push_back(g.aList.GetEntryCount());
      g.aField.SetText("Mr.");
      // The field still holds "Mr." for the second Return, which is handled as well.
      g.aField.KeyInput(Key(KEY_RETURN));
      g.aField.KeyInput(Key(KEY_RETURN));
      // Return with Shift is dropped.
      g.aField.KeyInput(Key(KEY_RETURN | KEY_SHIFT));
      // The list box has gone from 1 line to 3: one for each plain Return and none for the one
      // with Shift.
      aCounts.push_back(g.aList.GetEntryCount());
      pDialog = static_cast<AutoCorrectDialog*>(r.GetTabDialog());
      pDialog->SetCurPageId(ReplacementTablePage::RESOURCE_ID);
      auto& rTable = static_cast<ReplacementTablePage&>(
          *pDialog->GetTabPage(ReplacementTablePage::RESOURCE_ID));
      bSpaces31 = rTable.GetWordField().IsSpacesAllowed();
      bSpaces32 = rTable.GetReplacementField().IsSpacesAllowed();
    }});
    EXPECT_FALSE(bSpaces17);
    EXPECT_TRUE(bSpaces31);
    EXPECT_TRUE(bSpaces32);
    EXPECT_EQ(aCounts, (std::vector<uint16_t>{1, 3}));
    const AutoCorrectWordList* pWords = rList.GetWordList(1);
    ASSERT_NE(pWords, nullptr);
    // The box had two lines for "Mr.", but the stored list holds the word once, beside "etc.".
    EXPECT_EQ(pWords->Count(), 2u);
    EXPECT_TRUE(pWords->Contains("Mr."));
    EXPECT_TRUE(pWords->Contains("etc."));
  });
}

// A space typed into a field: what it holds afterwards.
TEST_F(AutoCorrectDialogTest, TheSpaceBarIsDroppedInTheWordListsFields) {
  // Both runs end with Cancel, so the list is left out of it and only the fields' own handling of
  // characters is compared.
  RunMain([](TestOfficeApplication&) {
    std::string a17, a31;
    Run<WordListsPage>({[&](WordListsPage& r) {
                          // The scripted characters go to the control with the focus. The text is
                          // read in a step of its own, so that they can reach the field in
                          // between.
                          r.GetGroup(1).aField.GrabFocus();
                          win16::input::Script({win16::input::Char(' '), win16::input::Char('A')});
                        },
                        [&](WordListsPage& r) { a17 = Str(r.GetGroup(1).aField.GetText()); }},
                       false);
    Run<ReplacementTablePage>({[&](ReplacementTablePage& r) {
                                 r.GetWordField().GrabFocus();
                                 // The same blank is kept here, between two letters, as a word of
                                 // the replacement table may contain spaces.
                                 win16::input::Script({win16::input::Char('B'), win16::input::Char(' '),
                                                       win16::input::Char('C')});
                               },
                               [&](ReplacementTablePage& r) {
                                 a31 = Str(r.GetWordField().GetText());
                               }},
                              false);
    EXPECT_EQ(a17, "A");
    EXPECT_EQ(a31, "B C");
  });
}

// Checks the label text on its own first, then the page: one character is chosen, one choice is
// cancelled, one box is checked, and the list is compared after OK.
TEST_F(AutoCorrectDialogTest, CharacterLabelsAndTheirChoice) {
  // Each call starts from the label the one before it made, so the old character and number must
  // be found and exchanged. The length stays at 16 here: "(171)" fills the place that "(65)" fills
  // with a blank after it.
  EXPECT_EQ(Str(AutoCorrectPage::LabelFor("Opening:  (000) ", 171)), "Opening: \xAB (171)");
  EXPECT_EQ(Str(AutoCorrectPage::LabelFor("Opening: \xAB (171)", 65)), "Opening: A (65) ");
  EXPECT_EQ(Str(AutoCorrectPage::LabelFor("Opening: A (65) ", 66)), "Opening: B (66) ");
  RunMain([](TestOfficeApplication& rApp) {
    AutoCorrectList& rList = List(rApp, false);
    rList.SetChar(1, 171);
    rList.SetChar(2, 187);
    // 0x081 is 0x080 and 0x001, which show up as boxes 0 and 2 checked and box 1 not.
    rList.SetFlagWord(0x081);
    auto* pItem = rApp.GetAutoCorrectConfig();
    // The setters above may have marked the item; cleared here, the mark seen at the end comes
    // from the dialog.
    pItem->ClearChanged();
    std::string aLabel1, aLabel2;
    bool bBox2 = false, bBox4 = false, bBox3 = true;
    // The answers are used in order. The first confirms with "A"; the second cancels with 2, so
    // its "Z" must not be taken.
    win16::modal::Script({{QimCharacterDialog::QUESTION_KIND, 1, false, "A"},
                          {QimCharacterDialog::QUESTION_KIND, 2, false, "Z"}});
    Run<AutoCorrectPage>({[&](AutoCorrectPage& r) {
      bBox2 = r.GetFlagBox(0).IsChecked();
      bBox3 = r.GetFlagBox(1).IsChecked();
      bBox4 = r.GetFlagBox(2).IsChecked();
      r.GetCharButton(1).Click();
      r.GetCharButton(2).Click();
      aLabel1 = Str(r.GetCharLabel(1).GetText());
      aLabel2 = Str(r.GetCharLabel(2).GetText());
      // Adds 0x800 to the flags: 0x081 becomes 0x881.
      r.GetFlagBox(9).Check(true);
    }});
    EXPECT_TRUE(bBox2);
    EXPECT_FALSE(bBox3);
    EXPECT_TRUE(bBox4);
    EXPECT_EQ(aLabel1, "Opening quotation mark: A (65) ");
    // The cancelled choice leaves the label at 187, which is 0xBB.
    EXPECT_EQ(aLabel2, "Closing quotation mark: \xBB (187)");
    EXPECT_EQ(rList.GetChar(1), 'A');
    EXPECT_EQ(rList.GetChar(2), 187);
    EXPECT_EQ(rList.GetFlags(), 0x881u);
    EXPECT_TRUE(pItem->IsChanged());
    const auto& rAsked = win16::modal::Asked();
    ASSERT_GE(rAsked.size(), 2u);
    // Counted from the end, as questions asked earlier may stand before these two; the last but
    // one belongs to the first button.
    EXPECT_EQ(rAsked[rAsked.size() - 2].title, "Opening quotation mark");
    // The character dialog was opened with the current character, 171 or 0xAB.
    EXPECT_EQ(rAsked[rAsked.size() - 2].text, "\xAB");
  });
}

}  // namespace
