// The text fields in a window driven by the machine's input script: selections and limits,
// Modify on each change and Update once the text rests, the combo box's entries with their
// exact search, sorted places and extent, and a choice from its list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/windowfactory.h"
#include "controls/edit.h"
#include "controls/numericfield.h"
#include "controltest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::Pump;
using controltest::Root;
using controltest::Style;

class EditTest : public restest::ResourceTest {
 protected:
  static void Feed(std::initializer_list<win16::input::Step> aSteps) {
    win16::input::Script(aSteps);
    while (win16::input::FeedNext()) Pump();
    Pump();
  }
};

// What the links hear, in order, with the text the field shows then.
struct Heard {
  int32_t Modified(Edit* p) { return Note("Modify", p); }
  int32_t Updated(Edit* p) { return Note("Update", p); }
  int32_t Selected(ComboBox* p) { return Note("Select", p); }
  int32_t Note(const char* pWhat, Edit* p) {
    aLog.push_back(std::string(pWhat) + ":" + p->GetText().GetStr());
    return 0;
  }
  std::vector<std::string> aLog;
};

TEST_F(EditTest, SelectionsAreOrderedAndKeptWithinTheText) {
  Root aRoot;
  Edit aEdit(&aRoot, 0);
  ComboBox aCombo(&aRoot, 0);
  struct Case {
    Selection aSet;
    Selection aGot;
  };
  // The text has 10 characters; a start beyond it is its end, an end beyond it the end.
  const Case aCases[] = {
      {{5, 2}, {2, 5}}, {{-3, 100}, {0, 10}}, {{20, 30}, {10, 10}},
      {{0, 0}, {0, 0}}, {{3, 3}, {3, 3}},     {{10, 4}, {4, 10}},
  };
  for (Edit* p : {&aEdit, static_cast<Edit*>(&aCombo)}) {
    p->SetText("0123456789");
    for (const Case& c : aCases) {
      p->SetSelection(c.aSet);
      const Selection aGot = p->GetSelection();
      EXPECT_EQ(aGot.nMin, c.aGot.nMin) << c.aSet.nMin << "," << c.aSet.nMax;
      EXPECT_EQ(aGot.nMax, c.aGot.nMax) << c.aSet.nMin << "," << c.aSet.nMax;
    }
    p->SetSelection({2, 5});
    EXPECT_STREQ(p->GetSelected().GetStr(), "234");
  }
  // Replacing and deleting act on the selection.
  aEdit.SetSelection({2, 5});
  aEdit.ReplaceSelected("ab");
  EXPECT_STREQ(aEdit.GetText().GetStr(), "01ab56789");
  aEdit.SetSelection({0, 2});
  aEdit.DeleteSelected();
  EXPECT_STREQ(aEdit.GetText().GetStr(), "ab56789");
  aCombo.SetSelection({0, 1});
  aCombo.ReplaceSelected("X");
  EXPECT_STREQ(aCombo.GetText().GetStr(), "X123456789");
}

TEST_F(EditTest, TheLimitCutsALongerTextAndBelowOneMeansNone) {
  Root aRoot;
  Edit aEdit(&aRoot, 0);
  aEdit.Show();
  EXPECT_EQ(aEdit.GetMaxTextLen(), -1);
  struct Case {
    int16_t nLen;
    const char* pBefore;
    const char* pAfter;
    uint32_t nNative;  // what the field then takes
  };
  const Case aCases[] = {
      {3, "abcdef", "abc", 3},    {6, "abcdef", "abcdef", 6},  {-1, "abcdef", "abcdef", 0},
      {0, "abcdef", "abcdef", 0}, {-5, "abcdef", "abcdef", 0}, {1, "", "", 1},
  };
  for (const Case& c : aCases) {
    aEdit.SetText(c.pBefore);
    aEdit.SetMaxTextLen(c.nLen);
    EXPECT_STREQ(aEdit.GetText().GetStr(), c.pAfter) << c.nLen;
    EXPECT_EQ(aEdit.GetMaxTextLen(), c.nLen);
    // Typing at the end stops at the limit.
    aEdit.GrabFocus();
    aEdit.SetSelection({100, 100});
    Feed({win16::input::Char('x'), win16::input::Char('y')});
    const size_t nHave = std::string(c.pAfter).size();
    const size_t nExpect = c.nNative ? std::max<size_t>(nHave, c.nNative) : nHave + 2;
    EXPECT_EQ(std::string(aEdit.GetText().GetStr()).size(), nExpect) << c.nLen;
  }
  // A resource length; 0 keeps none.
  SetProgramResources(
      "resource Edit 1 { word 0 word 0 0 0 long 0 word 4 }\n"
      "resource Edit 2 { word 0 word 0 0 0 long 0 word 0 }\n"
      "resource MultiLineEdit 3 { word 0 word 0 0 0x4000 long 0 word 2 }\n");
  Edit aFour(&aRoot, ResourceId(1));
  EXPECT_EQ(aFour.GetMaxTextLen(), 4);
  Edit aNone(&aRoot, ResourceId(2));
  EXPECT_EQ(aNone.GetMaxTextLen(), -1);
  MultiLineEdit aMulti(&aRoot, ResourceId(3));
  EXPECT_EQ(aMulti.GetMaxTextLen(), 2);
  EXPECT_TRUE(aMulti.IsTabMovingFocus());
  MultiLineEdit aPlain(&aRoot, 0);
  EXPECT_FALSE(aPlain.IsTabMovingFocus());
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(EditTest, TypingModifiesEachTimeAndUpdatesOnceTheTextRests) {
  Root aRoot;
  Edit aEdit(&aRoot, 0);
  aEdit.SetPositionAndSize(Point(5, 5), Size(100, 16));
  aEdit.Show();
  Heard aHeard;
  aEdit.SetModifyHdl(Link::Create<&Heard::Modified>(&aHeard));
  aEdit.SetUpdateHdl(Link::Create<&Heard::Updated>(&aHeard));
  aEdit.SetUpdateTimeout(500);
  aEdit.GrabFocus();
  Pump();
  Feed({win16::input::Char('a'), win16::input::Wait(100), win16::input::Char('b'),
        win16::input::Wait(100), win16::input::Char('c'), win16::input::Wait(400)});
  EXPECT_EQ(aHeard.aLog, (std::vector<std::string>{"Modify:a", "Modify:ab", "Modify:abc"}));
  EXPECT_TRUE(aEdit.IsModified());
  Feed({win16::input::Wait(150)});
  EXPECT_EQ(aHeard.aLog.size(), 4u);
  EXPECT_EQ(aHeard.aLog.back(), "Update:abc");
  aEdit.ClearModifyFlag();
  EXPECT_FALSE(aEdit.IsModified());
  // Without the timer there is no update.
  aEdit.SetUpdateTimeout(0);
  Feed({win16::input::Char('d'), win16::input::Wait(1000)});
  EXPECT_EQ(aHeard.aLog.back(), "Modify:abcd");
  // Read-only fields take no typing.
  aEdit.SetReadOnly(true);
  EXPECT_TRUE(aEdit.IsReadOnly());
  Feed({win16::input::Char('e')});
  EXPECT_STREQ(aEdit.GetText().GetStr(), "abcd");
}

TEST_F(EditTest, ComboEntriesAreFoundExactlyAndSortedBoxesPlaceThemselves) {
  Root aRoot;
  ComboBox aCombo(&aRoot, 0);
  EXPECT_EQ(aCombo.InsertEntry("abc"), 0);
  EXPECT_EQ(aCombo.InsertEntry("ABC"), 1);
  EXPECT_EQ(aCombo.GetEntryPos("ABC"), 1);
  EXPECT_EQ(aCombo.GetEntryPos("abc"), 0);
  EXPECT_EQ(aCombo.GetEntryPos("Abc"), COMBOBOX_ENTRY_NOTFOUND);
  EXPECT_EQ(aCombo.InsertEntry("first", 0), 0);
  EXPECT_STREQ(aCombo.GetEntry(0).GetStr(), "first");
  EXPECT_STREQ(aCombo.GetEntry(3).GetStr(), "");  // beyond the entries
  aCombo.RemoveEntry("abc");
  EXPECT_EQ(aCombo.GetEntryCount(), 2);
  EXPECT_STREQ(aCombo.GetEntry(1).GetStr(), "ABC");
  aCombo.Clear();
  EXPECT_EQ(aCombo.GetEntryCount(), 0);

  ComboBox aSorted(&aRoot, 0x0100);
  EXPECT_NE(Style(aSorted) & win16::CBS_SORT, 0u);
  aSorted.InsertEntry("b");
  aSorted.InsertEntry("d");
  EXPECT_EQ(aSorted.InsertEntry("c", 0), 1);
  EXPECT_STREQ(aSorted.GetEntry(0).GetStr(), "b");

  // The extent grows with the widest entry and goes back to 0 with the last one.
  ComboBox aWide(&aRoot, 0x4000);
  ASSERT_NE(aWide.GetListWindow(), 0);
  aWide.InsertEntry("i");
  const int32_t nNarrow = aWide.GetWidestEntry();
  EXPECT_GT(nNarrow, 4);
  aWide.InsertEntry("WWWWWWWW");
  const int32_t nWide = aWide.GetWidestEntry();
  EXPECT_GT(nWide, nNarrow);
  EXPECT_EQ(win16::SendMessage(aWide.GetListWindow(), win16::LB_GETHORIZONTALEXTENT, 0, 0), nWide);
  aWide.InsertEntry("ii");
  EXPECT_EQ(aWide.GetWidestEntry(), nWide);
  aWide.RemoveEntryAt(0);
  EXPECT_EQ(aWide.GetWidestEntry(), nWide);
  aWide.RemoveEntryAt(0);
  aWide.RemoveEntryAt(0);
  EXPECT_EQ(aWide.GetWidestEntry(), 0);
  EXPECT_EQ(win16::SendMessage(aWide.GetListWindow(), win16::LB_GETHORIZONTALEXTENT, 0, 0), 0);
}

TEST_F(EditTest, AChoiceFromTheListModifiesBeforeItSelectsAndBothSeeTheEntry) {
  SetProgramResources(
      "resource ComboBox 1 { word 0 word 0 0 0 long 0 word 0 word 3 string \"one\" \"two\" "
      "\"three\" }\n");
  Root aRoot;
  ComboBox aCombo(&aRoot, ResourceId(1));
  ASSERT_EQ(aCombo.GetEntryCount(), 3);
  EXPECT_STREQ(aCombo.GetEntry(2).GetStr(), "three");
  aCombo.SetPositionAndSize(Point(5, 5), Size(100, 80));
  aCombo.Show();
  Heard aHeard;
  aCombo.SetModifyHdl(Link::Create<&Heard::Modified>(&aHeard));
  aCombo.SetSelectHdl(Link::Create<&Heard::Selected>(&aHeard));
  aCombo.GrabFocus();
  Pump();
  Feed({win16::input::KeyDown(win16::VK_DOWN), win16::input::KeyUp(win16::VK_DOWN)});
  EXPECT_EQ(aHeard.aLog, (std::vector<std::string>{"Modify:one", "Select:one"}));
  EXPECT_TRUE(aCombo.IsModified());
  EXPECT_FALSE(ComboBox::IsKeyboardSelect());
  // A simple box is as high as its lines, its edit field and its frame.
  const int32_t nOne = aCombo.CalcWindowSizePixel(1);
  EXPECT_EQ(aCombo.CalcWindowSizePixel(3) - nOne, 2 * aCombo.GetTextSize(String()).Height());
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(EditTest, AWideDropDownListIsHalfAgainAsWideAsItsBox) {
  Root aRoot;
  ComboBox aDrop(&aRoot, 0x0800 | 0x0400);
  ASSERT_NE(aDrop.GetListWindow(), 0);
  // Wide from its creation on, before any change of its size.
  win16::RECT aMade{};
  win16::GetWindowRect(aDrop.GetListWindow(), &aMade);
  EXPECT_EQ(aMade.right - aMade.left, aDrop.GetSize().Width() * 3 / 2);
  aDrop.SetPositionAndSize(Point(5, 5), Size(80, 20));
  aDrop.Show();
  Pump();
  win16::RECT aList{};
  win16::GetWindowRect(aDrop.GetListWindow(), &aList);
  EXPECT_EQ(aList.right - aList.left, 120);
  ComboBox aNarrow(&aRoot, 0x0800);
  aNarrow.SetPositionAndSize(Point(5, 40), Size(80, 20));
  win16::GetWindowRect(aNarrow.GetListWindow(), &aList);
  EXPECT_NE(aList.right - aList.left, 120);
}

// A modify handler may delete its field: nothing of the field is touched after it, whether
// the change came from typing (the update timer), a choice from a combo box's list (its
// select operation), a formatted field that lost the focus with a changed text, or its step
// (the step link).
TEST_F(EditTest, AModifyHandlerMayDeleteItsField) {
  using namespace win16::input;
  for (const char* pKind : {"edit", "combo", "numeric", "step"}) {
    const std::string aKind = pKind;
    Root aRoot;
    Edit aOther(&aRoot, 0);
    aOther.SetPositionAndSize(Point(5, 100), Size(100, 16));
    aOther.Show();
    controltest::SelfDeleter aDeleter;
    Edit* pEdit = nullptr;
    if (aKind == "edit") {
      pEdit = new Edit(&aRoot, 0);
    } else if (aKind == "combo") {
      auto* pCombo = new ComboBox(&aRoot, 0);
      pCombo->InsertEntry("one");
      pCombo->InsertEntry("two");
      pCombo->SetSelectHdl(Link::Create<&controltest::SelfDeleter::Call<ComboBox>>(&aDeleter));
      pEdit = pCombo;
    } else {
      pEdit = new NumericField(&aRoot, 0);
      if (aKind == "numeric") aDeleter.nDeleteAt = 2;  // typed, then formatted on leaving
      static_cast<SpinField*>(pEdit)->SetUpHdl(
          Link::Create<&controltest::SelfDeleter::Call<SpinField>>(&aDeleter));
    }
    aDeleter.pWindow = pEdit;
    pEdit->SetModifyHdl(Link::Create<&controltest::SelfDeleter::Call<Edit>>(&aDeleter));
    pEdit->SetUpdateTimeout(500);
    pEdit->SetPositionAndSize(Point(5, 5), Size(100, 80));
    pEdit->Show();
    pEdit->GrabFocus();
    Pump();
    if (aKind == "combo")
      Feed({KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN)});
    else if (aKind == "step")
      Feed({KeyDown(win16::VK_UP), KeyUp(win16::VK_UP)});
    else
      Feed({Char('7')});
    if (aDeleter.pWindow) aOther.GrabFocus();
    Feed({Wait(1000)});
    EXPECT_EQ(aDeleter.pWindow, nullptr) << aKind;
    EXPECT_EQ(aDeleter.nCalls, aDeleter.nDeleteAt) << aKind;
    delete aDeleter.pWindow;
  }
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
