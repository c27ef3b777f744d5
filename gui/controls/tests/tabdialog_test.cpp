// The tab control as the window layer sees it (its output is the page area, its size follows
// from the page area's, the current page follows a move or resize, the mouse goes through the
// page area), and a tab dialog with tabs in several rows run from the machine's script: pages
// switched by clicks and arrow keys, with the page shown, the focus, the tabs' rectangles as
// tables and the raised current tab in pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/timer.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/tabcontrol.h"
#include "controls/tabdialog.h"
#include "controltest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

namespace input = win16::input;

using TabWindowTest = restest::ResourceTest;

const char* const kTexts[] = {"General", "View", "Print", "Colours", "Fonts", "Paths"};

void AddPages(TabControl& rTabs, uint16_t nCount) {
  for (uint16_t n = 0; n < nCount; ++n)
    rTabs.InsertPage(static_cast<uint16_t>(n + 1), String(kTexts[n]));
}

// The tabs' rectangles, one "left,top,right,bottom" a tab.
std::vector<std::string> Table(TabControl& rTabs) {
  std::vector<std::string> a;
  for (uint16_t n = 0; n < rTabs.GetPageCount(); ++n) {
    const Rectangle r = rTabs.GetTabRect(n);
    a.push_back(std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," +
                std::to_string(r.Right()) + "," + std::to_string(r.Bottom()));
  }
  return a;
}

// The whole control as the screen shows it, one row a string.
std::vector<std::string> Pixels(Window& rControl) {
  const uint16_t hWnd = rControl.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  std::vector<std::string> a = PixelMask(hDC, rControl.GetSize().Width(),
                                         rControl.GetSize().Height(), controltest::FaceChar);
  win16::ReleaseDC(hWnd, hDC);
  return a;
}

TEST_F(TabWindowTest, TheOutputSizeIsThePageAreaAndTheControlIsSizedAroundIt) {
  controltest::Root aRoot;
  struct Case {
    uint16_t nPages;
    Size aArea;
  } aCases[] = {
      {0, Size(120, 80)},  // no tabs: the frame alone
      {3, Size(240, 90)},  // one row
      {6, Size(150, 60)},  // several rows
      {6, Size(60, 40)},   // a row a tab, some shortened
  };
  for (const Case& c : aCases) {
    TabControl aTabs(&aRoot, 0);
    AddPages(aTabs, c.nPages);
    aTabs.SetOutputSize(c.aArea);
    const Rectangle aArea = aTabs.GetTabRect(TAB_PAGE_AREA);
    EXPECT_EQ(aTabs.GetOutputSizePixel(), c.aArea) << c.nPages << " " << c.aArea.Width();
    EXPECT_EQ(aTabs.GetSize(), Size(c.aArea.Width() + 6, c.aArea.Height() + aArea.Top() + 3))
        << c.nPages << " " << c.aArea.Width();
    EXPECT_EQ(aArea.Left(), 3);
    EXPECT_EQ(aArea.GetSize(), c.aArea);
  }
  // Below 4 pixels either way there is no page area.
  TabControl aTiny(&aRoot, 0);
  AddPages(aTiny, 2);
  aTiny.SetSize(Size(3, 50));
  EXPECT_EQ(aTiny.GetOutputSizePixel(), Size(0, 0));
  aTiny.SetSize(Size(50, 3));
  EXPECT_EQ(aTiny.GetOutputSizePixel(), Size(0, 0));
  // A page given to a control that was never sized sizes its page area; later pages do not.
  TabControl aFresh(&aRoot, 0);
  AddPages(aFresh, 2);
  TabPage aPage(&aRoot, 0), aLarger(&aRoot, 0);
  aPage.SetSize(Size(160, 70));
  aLarger.SetSize(Size(300, 200));
  aFresh.SetTabPage(1, &aPage);
  EXPECT_EQ(aFresh.GetOutputSizePixel(), Size(160, 70));
  aFresh.SetTabPage(2, &aLarger);
  EXPECT_EQ(aFresh.GetOutputSizePixel(), Size(160, 70));
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(TabWindowTest, AnOutputSizeFromTheResourceIsTheSizeOfThePageAreaUnderItsTabs) {
  // Window part with the output-size option, then two page items.
  SetProgramResources(
      "resource TabControl 1 { word 0 word 0x0036 2 0 long 0 long 5 long 5 long 200 long 120\n"
      "  word 0x0001 word 2\n"
      "  embed TabPageItem 0 { word 0x0003 word 4 string \"First\" }\n"
      "  embed TabPageItem 0 { word 0x0003 word 5 string \"Second\" }\n"
      "}\n");
  controltest::Root aRoot;
  TabControl aTabs(&aRoot, ResourceId(1));
  ASSERT_EQ(aTabs.GetPageCount(), 2);
  EXPECT_EQ(aTabs.GetPosition(), Point(5, 5));
  EXPECT_EQ(aTabs.GetOutputSizePixel(), Size(200, 120));
  EXPECT_EQ(aTabs.GetSize(), Size(206, 120 + aTabs.GetTabRect(0).Bottom() + 6));
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(TabWindowTest, TheCurrentPageFollowsTheControlAndTheMouseGoesThroughThePageArea) {
  controltest::Root aRoot;
  TabControl aTabs(&aRoot, 0);
  AddPages(aTabs, 6);
  aTabs.SetPositionAndSize(Point(10, 10), Size(250, 120));
  aTabs.Show();
  // One page beside the control (in its parent) and one inside it.
  TabPage aBeside(&aRoot, 0), aInside(&aTabs, 0);
  aBeside.SetSize(Size(50, 30));
  aInside.SetSize(Size(50, 30));
  aTabs.SetTabPage(1, &aBeside);
  aTabs.SetTabPage(2, &aInside);
  auto Area = [&] { return aTabs.GetTabRect(TAB_PAGE_AREA); };
  EXPECT_TRUE(aBeside.IsVisible());
  EXPECT_EQ(aBeside.GetPosition(), Point(10 + 3, 10 + Area().Top()));
  aTabs.SetPosition(Point(30, 20));
  controltest::Pump();
  EXPECT_EQ(aBeside.GetPosition(), Point(30 + 3, 20 + Area().Top()));
  // Narrower, the tabs take more rows and the page area moves down.
  const int32_t nOneRowTop = Area().Top();
  aTabs.SetSize(Size(110, 160));
  controltest::Pump();
  EXPECT_GT(Area().Top(), nOneRowTop);
  EXPECT_EQ(aBeside.GetPosition(), Point(30 + 3, 20 + Area().Top()));
  aTabs.SetCurPageId(2);
  EXPECT_TRUE(aInside.IsVisible());
  EXPECT_FALSE(aBeside.IsVisible());
  EXPECT_EQ(aInside.GetPosition(), Area().TopLeft());
  aTabs.SetSize(Size(300, 160));
  controltest::Pump();
  EXPECT_EQ(aInside.GetPosition(), Area().TopLeft());
  // Over the tabs the control takes the mouse; from the page area's top on it lets it through.
  auto Hit = [&](int32_t y) {
    const win16::POINT a = controltest::At(aTabs, 20, y);
    return win16::SendMessage(
        aTabs.GetWindowHandle(), win16::WM_NCHITTEST, 0,
        win16::MAKELPARAM(static_cast<win16::WORD>(a.x), static_cast<win16::WORD>(a.y)));
  };
  EXPECT_EQ(Hit(Area().Top() - 1), win16::HTCLIENT);
  EXPECT_EQ(Hit(Area().Top()), win16::HTTRANSPARENT);
  EXPECT_EQ(Hit(Area().Bottom()), win16::HTTRANSPARENT);
  EXPECT_TRUE(Exceptions().empty());
}

// A page of the dialog: a field to take the focus, inside the tab control.
struct FieldPage : TabPage {
  explicit FieldPage(Window* pTabs) : TabPage(pTabs, 0), aField(this, WB_BORDER | WB_TABSTOP) {
    SetSize(Size(130, 50));
    aField.SetPositionAndSize(Point(5, 5), Size(80, 16));
    aField.Show();
  }
  Edit aField;
};

// Steps of a modal run: each runs on the virtual clock once the input before it was handled,
// checks what it sees and queues the next input; the last one ends the dialog.
struct Stages : Timer {
  Stages(ModalDialog& rNewDialog, std::vector<std::function<void()>> aNewSteps)
      : rDialog(rNewDialog), aSteps(std::move(aNewSteps)) {
    SetTimeout(20);
    Start();
    input::Script({input::Wait(40)});
  }
  int32_t OnTimeout() override {
    if (nNext < aSteps.size()) aSteps[nNext++]();
    if (nNext < aSteps.size()) {
      input::Script({input::Wait(40)});
      Start();
    } else {
      rDialog.EndDialog(1);
    }
    return 0;
  }
  ModalDialog& rDialog;
  std::vector<std::function<void()>> aSteps;
  size_t nNext = 0;
};

TEST_F(TabWindowTest, ATabDialogSwitchesPagesInSeveralRowsByTheMouseAndTheArrowKeys) {
  controltest::Root aRoot;
  TabDialog aDialog(&aRoot, WB_MOVEABLE);
  TabControl aTabs(&aDialog, 0);
  AddPages(aTabs, 6);
  std::vector<std::unique_ptr<FieldPage>> aPages;
  for (uint16_t n = 1; n <= 6; ++n) {
    aPages.push_back(std::make_unique<FieldPage>(&aTabs));
    aPages.back()->Hide();
  }
  // The first page sizes the page area: 136 pixels wide, so the six tabs take three rows.
  for (uint16_t n = 1; n <= 6; ++n) aTabs.SetTabPage(n, aPages[n - 1].get());
  aTabs.Show();
  OKButton aOK(&aDialog, WB_DEFBUTTON);
  aOK.SetText(String("OK"));
  aOK.Show();

  auto Shown = [&] {
    std::string s;
    for (uint16_t n = 0; n < 6; ++n) s += aPages[n]->IsVisible() ? static_cast<char>('1' + n) : '-';
    return s;
  };
  auto Focus = [&]() -> std::string {
    const uint16_t h = win16::GetFocus();
    if (h == aTabs.GetWindowHandle()) return "tabs";
    if (h == aOK.GetWindowHandle()) return "ok";
    for (uint16_t n = 0; n < 6; ++n)
      if (h == aPages[n]->aField.GetWindowHandle()) return "field " + std::to_string(n + 1);
    return "other";
  };
  auto Click = [&](Window& rWindow, const Point& rAt) {
    const win16::POINT a = controltest::At(rWindow, rAt.X(), rAt.Y());
    input::Script({input::Down(a.x, a.y), input::Up(a.x, a.y)});
  };
  auto Key = [&](uint8_t nKey) { input::Script({input::KeyDown(nKey), input::KeyUp(nKey)}); };
  auto Center = [&](uint16_t nPos) { return aTabs.GetTabRect(nPos).Center(); };

  // The rows as laid out for the 136 pixels of the control: General and View (60 and 45
  // wide), Print and Colours (41 and 60), Fonts and Paths; rows of 21 pixels (the first tab's
  // bottom less 2), each spread over 135 pixels (the width less 1) from x = 2, the current
  // page's row at the bottom and the rows after it on top.
  const std::vector<std::string> aFirstRows = {"2,42,76,63",  "77,42,136,63", "2,0,59,21",
                                               "60,0,136,21", "2,21,69,42",   "70,21,136,42"};
  const std::vector<std::string> aPrintRows = {"2,21,76,42",   "77,21,136,42", "2,42,59,63",
                                               "60,42,136,63", "2,0,69,21",    "70,0,136,21"};
  std::vector<std::string> aAtStart, aAfterClick;
  std::vector<std::string> aPicture, aSwitched;
  std::string aLog;
  Stages aRun(
      aDialog,
      {
          [&] {
            aAtStart = Table(aTabs);
            aPicture = Pixels(aTabs);
            aLog += Shown() + " " + Focus() + ";";
            // A switch keeps the focus on the tab control; one from a page's control, or from
            // outside, brings it to the new page's first control.
            win16::SetFocus(aTabs.GetWindowHandle());
            aTabs.SetCurPageId(4);
            aLog += Shown() + " " + Focus() + ";";
            win16::SetFocus(aPages[3]->aField.GetWindowHandle());
            aTabs.SetCurPageId(1);
            aLog += Shown() + " " + Focus() + ";";
            // A tab in the top row: its row moves down, next to the page.
            win16::SetFocus(aOK.GetWindowHandle());
            Click(aTabs, Center(2));
          },
          [&] {
            aAfterClick = Table(aTabs);
            aSwitched = Pixels(aTabs);
            aLog += std::to_string(aTabs.GetCurPageId()) + " " + Shown() + " " + Focus() + ";";
            // A click on the page's field reaches it through the tab control.
            win16::SetFocus(aOK.GetWindowHandle());
            Click(*aPages[2], Point(20, 12));
          },
          [&] {
            aLog += Focus() + ";";
            // The arrows switch from the tab control, which keeps the focus, and wrap.
            win16::SetFocus(aTabs.GetWindowHandle());
            Key(win16::VK_RIGHT);
            Key(win16::VK_RIGHT);
            Key(win16::VK_RIGHT);
            Key(win16::VK_RIGHT);
          },
          [&] {
            aLog += std::to_string(aTabs.GetCurPageId()) + " " + Shown() + " " + Focus() + ";";
            Key(win16::VK_LEFT);
          },
          [&] {
            aLog += std::to_string(aTabs.GetCurPageId()) + " " + Shown() + " " + Focus() + ";";
          },
      });
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(aLog,
            "1----- field 1;---4-- tabs;1----- field 1;3 --3--- field 3;field 3;"
            "1 1----- tabs;6 -----6 tabs;");
  EXPECT_EQ(aAtStart, aFirstRows);
  EXPECT_EQ(aAfterClick, aPrintRows);
  EXPECT_EQ(input::ExhaustedCount(), 0);

  // The pixels (the dialog has the flat look: black lines on white): the current tab stands
  // 2 pixels higher than the others, and the frame's line under it is erased, so that it
  // opens into the page.
  ASSERT_FALSE(aTabs.Is3DLook());
  ASSERT_EQ(aPicture.size(), static_cast<size_t>(aTabs.GetSize().Height()));
  auto At = [](const std::vector<std::string>& r, int32_t x, int32_t y) {
    return r.at(static_cast<size_t>(y)).at(static_cast<size_t>(x));
  };
  // At the start General (2,42,76,63) is current, View (77,42,136,63) beside it is not.
  const struct {
    int32_t x, y;
    char c;
  } aStart[] = {
      {40, 40, '#'},   // General's top line, at t - 2
      {40, 42, 'W'},   // the level of the others' top lines
      {0, 50, '#'},    // its left line, at l - 2
      {1, 41, '#'},    // the corner pixel
      {75, 50, '#'},   // its right line, at r - 1
      {40, 63, 'W'},   // the frame line under it, erased from l - 1 ...
      {1, 63, 'W'},    //
      {74, 63, 'W'},   // ... to r - 2
      {75, 63, '#'},   // and there again after it
      {110, 40, 'W'},  // View's top line lies 2 lower
      {110, 42, '#'},  //
      {77, 50, '#'},   // its left line, at l
      {135, 50, '#'},  // its right line, at r - 1
      {110, 63, '#'},  // the frame line under View stays
      {0, 70, '#'},    // the frame's left and right
      {135, 70, '#'},  //
  };
  for (const auto& p : aStart) EXPECT_EQ(At(aPicture, p.x, p.y), p.c) << p.x << "," << p.y;
  // After the click Print (2,42,59,63) is current at the bottom, General's row (now flat) above.
  const struct {
    int32_t x, y;
    char c;
  } aAfter[] = {
      {30, 40, '#'},  // Print's raised top line
      {30, 63, 'W'},  // open into the page
      {57, 63, 'W'},  // to r - 2
      {58, 63, '#'},  //
      {40, 21, '#'},  // General's top line, not raised, in the middle row
      {40, 19, 'W'},  //
      {40, 0, '#'},   // Fonts on top
  };
  for (const auto& p : aAfter) EXPECT_EQ(At(aSwitched, p.x, p.y), p.c) << p.x << "," << p.y;
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(TabWindowTest, AFocusOnTheOldPageGoesToTheTabControlWhenTheNewPageHasNoControl) {
  controltest::Root aRoot;
  ModelessDialog aDialog(&aRoot, WB_MOVEABLE);
  aDialog.SetSize(Size(300, 250));
  TabControl aTabs(&aDialog, 0);
  aTabs.SetPositionAndSize(Point(5, 5), Size(220, 150));
  AddPages(aTabs, 2);
  aTabs.Show();
  FieldPage aWithField(&aTabs);
  TabPage aEmpty(&aTabs, 0);
  aEmpty.SetSize(Size(100, 40));
  aTabs.SetTabPage(1, &aWithField);
  aTabs.SetTabPage(2, &aEmpty);
  aDialog.Show();
  controltest::Pump();
  win16::SetFocus(aWithField.aField.GetWindowHandle());
  aTabs.SetCurPageId(2);
  EXPECT_EQ(win16::GetFocus(), aTabs.GetWindowHandle());
  EXPECT_TRUE(aEmpty.IsVisible());
  EXPECT_FALSE(aWithField.IsVisible());
  // Back to the page with the field: the focus stays on the tab control.
  aTabs.SetCurPageId(1);
  EXPECT_EQ(win16::GetFocus(), aTabs.GetWindowHandle());
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
