// The framework's tab dialog: pages made when first shown, reset and activated, left, and
// written into the output set when the dialog is confirmed; a cancelled run gives nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "frameworkfixture.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "modalsteps.h"
#include "tavfrm/frameworktabdialog.h"
#include "win16.h"

namespace {

namespace input = win16::input;

constexpr uint16_t kName = 6001;  // the item the pages show and write
// One log for the pages and the dialog, so a test can compare the order of calls across both. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string> aEvents;

// A page that shows item 6001 and, once the test changes it, writes its own item (6000 + its
// page id) and, on leaving, refuses when told to.
class TestPage final : public FrameworkTabPage {
 public:
  TestPage(Window* pNewParent, const ItemSet& rSet, uint16_t nNewId)
      : FrameworkTabPage(pNewParent, 0, rSet), nId(nNewId) {
    SetSize(Size(160, 80));
  }
  bool FillItemSet(ItemSet& rOutput) override {
    // Logged before the check below, so a page that writes nothing still shows up as asked.
    aEvents.push_back("fill " + std::to_string(nId));
    if (aChanged.empty()) return false;
    // Page 2 writes item 6002, and page 1 writes 6001, the very item the pages show. Both ids lie
    // in the range 6000 to 6010 that SetUp gives the set.
    return rOutput.Put(StringItem(static_cast<uint16_t>(6000 + nId), aChanged.c_str()));
  }
  void Reset(const ItemSet& rInput) override {
    const auto* p = rInput.GetItemOf<StringItem>(kName);
    // A set without the item shows as an empty text, so the event then ends in a blank.
    aShown = p ? p->GetValue().GetStr() : "";
    aEvents.push_back("reset " + std::to_string(nId) + " " + aShown);
  }
  // Page 1 is green, the others blue, so that the screen tells which one shows.
  void Paint(const Rectangle&) override {
    const Color aColor = nId == 1 ? ColorFromBytes(0, 0xFF, 0) : ColorFromBytes(0, 0, 0xFF);
    SetFillBrush(Brush(aColor, BRUSH_SOLID));
    SetPen(Pen(aColor));
    const Size aSize = GetOutputSizePixel();
    // The corners are the first and last pixel: a page 160 wide is filled from 0 to 159.
    DrawRect(Rectangle(Point(0, 0), Point(aSize.Width() - 1, aSize.Height() - 1)));
  }
  void ActivatePage(const ItemSet&) override {
    aEvents.push_back("activate " + std::to_string(nId));
  }
  int16_t DeactivatePage(ItemSet* pOutput) override {
    // The suffix " out" records that the dialog handed over a set to write to, not merely that the
    // page was left.
    aEvents.push_back("deactivate " + std::to_string(nId) + (pOutput ? " out" : ""));
    return bKeep ? TABPAGE_KEEP : TABPAGE_LEAVE;
  }

  uint16_t nId;
  std::string aShown;
  std::string aChanged;
  bool bKeep = false;
};

// The dialog takes a plain function that gets just a parent and a set, so the page id has to be
// part of the function itself: MakePage<2> makes page 2.
template <uint16_t nId>
FrameworkTabPage* MakePage(Window* pParent, const ItemSet& rSet) {
  return new TestPage(pParent, rSet, nId);
}

// A dialog that says which pages it made, and supplies the set of an items-on-demand page.
class TestDialog final : public FrameworkTabDialog {
 public:
  using FrameworkTabDialog::FrameworkTabDialog;
  // Use it just for pages already made. GetTabPage gives null for a page that was never shown, and
  // the cast is not checked.
  TestPage& Page(uint16_t nId) { return static_cast<TestPage&>(*GetTabPage(nId)); }

 protected:
  void PageCreated(uint16_t nId, FrameworkTabPage& rPage) override {
    aEvents.push_back("created " + std::to_string(nId));
    // The page must already know its dialog when the hook runs; the expected events show that
    // Reset and ActivatePage follow it.
    EXPECT_EQ(rPage.GetTabDialog(), this);
  }
  std::unique_ptr<ItemSet> CreateInputItemSet(uint16_t nId) override {
    aEvents.push_back("own set " + std::to_string(nId));
    // The set covers item 6001 alone and belongs to the caller. It uses the pool that FindPool
    // gives for that item.
    auto p = std::make_unique<ItemSet>(*GetInputSet()->GetPool().FindPool(kName),
                                       std::initializer_list<WhichRange>{{kName, kName}});
    (void)p->Put(StringItem(kName, "on demand"));
    return p;
  }
};

using Steps = ModalSteps;

class TabDialogTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The events of the test before would otherwise stand in front of this one's.
    aEvents.clear();
    pSet = std::make_unique<ItemSet>(App().GetItemPool(),
                                     std::initializer_list<WhichRange>{{6000, 6010}});
    ASSERT_TRUE(pSet->Put(StringItem(kName, "Demo")));
    // The dialog gets a bare pointer to the set, so pSet has to outlive it. TearDown drops the
    // dialog first, and the order of the two members below would do the same.
    pDialog = std::make_unique<TestDialog>(nullptr, WB_MOVEABLE | WB_CLOSEABLE, pSet.get());
    pDialog->SetText("Options");
    pDialog->AddTabPage(1, "General", &MakePage<1>);
    pDialog->AddTabPage(2, "Type", &MakePage<2>);
    // The last argument marks page 3 as one with items on demand: it is reset from the set of
    // CreateInputItemSet, "on demand", and not from the dialog's "Demo".
    pDialog->AddTabPage(3, "More", &MakePage<3>, true);
  }
  void TearDown() override {
    // The dialog goes while the framework it runs in is still up.
    pDialog.reset();
    FrameworkTest::TearDown();
  }
  std::unique_ptr<ItemSet> pSet;
  std::unique_ptr<TestDialog> pDialog;
};

TEST_F(TabDialogTest, PagesAreMadeWhenShownAndWriteTheOutputSetWhenConfirmed) {
  std::vector<std::string> aAtStart, aAfterSwitch;
  // Execute returns when the dialog has ended, so whatever needs the open dialog is put into steps
  // beforehand. They capture by reference, so the vectors they fill are declared before them.
  Steps aRun({
      [&] {
        // Copied before the clear below, so that each phase can be compared on its own after the
        // run.
        aAtStart = aEvents;
        EXPECT_EQ(pDialog->GetTabPage(2), nullptr) << "not shown yet";
        aEvents.clear();
        pDialog->SetCurPageId(2);
      },
      [&] {
        aAfterSwitch = aEvents;
        EXPECT_TRUE(pDialog->Page(2).IsVisible());
        EXPECT_FALSE(pDialog->Page(1).IsVisible());
        aEvents.clear();
        // Page 1 is hidden by now but still exists, so its change must reach the output set as
        // well.
        pDialog->Page(1).aChanged = "first";
        pDialog->Page(2).aChanged = "second";
        pDialog->GetOKButtonControl().Click();
      },
  });
  // Execute answers 1 for a confirmed run and 0 for a cancelled one.
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aAtStart, (std::vector<std::string>{"created 1", "reset 1 Demo", "activate 1"}));
  EXPECT_EQ(aAfterSwitch, (std::vector<std::string>{"deactivate 1 out", "created 2", "reset 2 Demo",
                                                    "activate 2"}));
  // Confirming leaves the page shown, then every page made writes, in the tabs' order.
  EXPECT_EQ(aEvents, (std::vector<std::string>{"deactivate 2 out", "fill 1", "fill 2"}));
  EXPECT_EQ(pDialog->GetTabPage(3), nullptr) << "never shown, never made";
  const ItemSet* pOut = pDialog->GetOutputSet();
  ASSERT_NE(pOut, nullptr);
  // The items are 6001 and 6002. Page 3 was never made, so there is no 6003.
  EXPECT_EQ(pOut->Count(), 2);
  EXPECT_EQ(pOut->GetItemOf<StringItem>(6001, false)->GetValue(), String("first"));
  EXPECT_EQ(pOut->GetItemOf<StringItem>(6002, false)->GetValue(), String("second"));
  EXPECT_EQ(pOut->GetRanges(), pSet->GetRanges());
  EXPECT_EQ(Log().GetCalls("FillItemSet"),
            (std::vector<LoggedCall>{{"FillItemSet", 1, 0}, {"FillItemSet", 2, 0}}));
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(TabDialogTest, ACancelledRunGivesNoOutput) {
  Steps aRun({
      [&] {
        // The page has something to write, so the missing output comes from cancelling and not
        // from an unchanged page.
        pDialog->Page(1).aChanged = "typed";
        pDialog->GetCancelButtonControl().Click();
      },
  });
  EXPECT_EQ(pDialog->Execute(), 0);
  EXPECT_EQ(pDialog->GetOutputSet(), nullptr);
  for (const std::string& r : aEvents) EXPECT_EQ(r.find("fill"), std::string::npos) << r;
}

// One run goes through a refused switch, a refused confirmation, a page with its own set, the
// removal of the shown page and a confirmation that succeeds.
TEST_F(TabDialogTest, APageThatKeepsTheUserStopsTheSwitchAndTheConfirmation) {
  Steps aRun({
      [&] {
        pDialog->Page(1).bKeep = true;
        pDialog->SetCurPageId(2);
      },
      [&] {
        EXPECT_EQ(pDialog->GetCurPageId(), 1);
        // The old page is asked before the new one is made, so a refusal leaves page 2 unmade.
        EXPECT_EQ(pDialog->GetTabPage(2), nullptr);
        pDialog->GetOKButtonControl().Click();
      },
      [&] {
        EXPECT_TRUE(pDialog->IsInExecute()) << "the page kept the dialog open";
        pDialog->Page(1).bKeep = false;
        // A page added with items on demand gets the set the dialog makes for it.
        pDialog->SetCurPageId(3);
      },
      [&] {
        EXPECT_EQ(pDialog->Page(3).aShown, "on demand");
        // Compares addresses: the page works on a set of its own, not on the one the dialog was
        // given.
        EXPECT_EQ(&pDialog->Page(3).GetItemSet() == pSet.get(), false);
        // Removing the page shown shows its neighbour, made for it.
        pDialog->RemoveTabPage(3);
      },
      [&] {
        EXPECT_EQ(pDialog->GetCurPageId(), 2);
        EXPECT_NE(pDialog->GetTabPage(2), nullptr);
        // Pages 1 and 2 remain. Page 2 had not been made until the removal showed it.
        EXPECT_EQ(pDialog->GetPageCount(), 2);
        pDialog->GetOKButtonControl().Click();
      },
  });
  EXPECT_EQ(pDialog->Execute(), 1);
  std::vector<std::string> aFills;
  for (const std::string& r : aEvents)
    if (r.rfind("fill", 0) == 0) aFills.push_back(r);
  // Page 3 is gone and is not asked. Neither remaining page was changed, so both calls return
  // false, and the run still counts as confirmed.
  EXPECT_EQ(aFills, (std::vector<std::string>{"fill 1", "fill 2"}));
  EXPECT_NE(std::find(aEvents.begin(), aEvents.end(), "own set 3"), aEvents.end());
}

// The dialog's output area on the screen in blocks of 8 pixels: 'G' where a block's middle is
// green, 'B' blue, '.' else.
std::vector<std::string> ScreenBlocks(const Window& rWindow) {
  // Pixels are read from the screen below, so the dialog's origin is needed in screen coordinates.
  const Point aAt = rWindow.OutputToScreen(Point(0, 0));
  const Size aSize = rWindow.GetOutputSizePixel();
  // A null window gives the device context of the whole screen; it has to be released once the
  // rows are read.
  const win16::HDC hScreen = win16::GetDC(0);
  std::vector<std::string> aRows;
  // Samples start in the middle of the first block. A height of 100 gives y = 4, 12, ... 92, which
  // is 12 rows; the last 4 pixels are not sampled.
  for (int32_t y = 4; y < aSize.Height(); y += 8) {
    std::string aRow;
    for (int32_t x = 4; x < aSize.Width(); x += 8) {
      const win16::COLORREF n = win16::GetPixel(hScreen, static_cast<win16::INT>(aAt.X() + x),
                                                static_cast<win16::INT>(aAt.Y() + y));
      // A COLORREF holds blue, green and red from high to low byte, so 0x0000FF00 is green and
      // 0x00FF0000 is blue.
      aRow += n == 0x0000FF00 ? 'G' : n == 0x00FF0000 ? 'B' : '.';
    }
    aRows.push_back(aRow);
  }
  win16::ReleaseDC(0, hScreen);
  return aRows;
}

// What ScreenBlocks shows when only the page paints in its colour.
std::vector<std::string> PageBlocks(const Window& rDialog, const Window& rPage, char cColor) {
  const Point aAt = rDialog.OutputToScreen(Point(0, 0));
  const Point aPage = rPage.OutputToScreen(Point(0, 0));
  const Size aSize = rDialog.GetOutputSizePixel(), aPageSize = rPage.GetOutputSizePixel();
  std::vector<std::string> aRows;
  for (int32_t y = 4; y < aSize.Height(); y += 8) {
    std::string aRow;
    for (int32_t x = 4; x < aSize.Width(); x += 8) {
      // Moves the sample from dialog to page coordinates through the screen. With the dialog at
      // 100 and the page at 110, x = 4 gives -6, outside, and x = 12 gives 2, inside.
      const int32_t nX = aAt.X() + x - aPage.X(), nY = aAt.Y() + y - aPage.Y();
      const bool bInside = nX >= 0 && nY >= 0 && nX < aPageSize.Width() && nY < aPageSize.Height();
      aRow += bInside ? cColor : '.';
    }
    aRows.push_back(aRow);
  }
  return aRows;
}

// Puts one row on each line, for readable failure messages and for searching all rows at once.
std::string Joined(const std::vector<std::string>& r) {
  std::string a;
  for (const std::string& s : r) a += s + "\n";
  return a;
}

TEST_F(TabDialogTest, TheScreenShowsThePageOfTheChosenTabInsideTheDialog) {
  pDialog->RemoveTabPage(3);
  std::vector<std::string> aFirst, aFirstPage, aSecond, aSecondPage;
  Steps aRun({
      [&] {
        aFirst = ScreenBlocks(*pDialog);
        // Worked out while the dialog is open, since the positions are read from the live windows.
        aFirstPage = PageBlocks(*pDialog, pDialog->Page(1), 'G');
        pDialog->SetCurPageId(2);
      },
      [&] {
        aSecond = ScreenBlocks(*pDialog);
        aSecondPage = PageBlocks(*pDialog, pDialog->Page(2), 'B');
        pDialog->GetCancelButtonControl().Click();
      },
  });
  EXPECT_EQ(pDialog->Execute(), 0);
  // Comparing whole maps shows both that the page is painted all over and that its colour appears
  // nowhere else in the dialog.
  EXPECT_EQ(aFirst, aFirstPage) << Joined(aFirst);
  EXPECT_EQ(aSecond, aSecondPage) << Joined(aSecond);
  // The page lies within the dialog, below its tabs, with room for the buttons.
  ASSERT_GE(aFirst.size(), 4u);
  EXPECT_EQ(aFirst[0].find('G'), std::string::npos) << "the tabs' row";
  // Two maps of nothing but dots would also be equal, so some green must be there.
  EXPECT_NE(Joined(aFirst).find('G'), std::string::npos);
}

}  // namespace
