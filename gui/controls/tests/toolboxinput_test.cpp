// The tool box's mouse input and events, and the customize drags of the tool box manager: the
// events in order for presses, releases, double clicks, disabled buttons, the highlight mode,
// the scroll and arrow buttons; item drags into another tool box, the edge drag of the line
// count, window resizes and the insert positions.
//
// Text buttons "abcd" are 41 x 23 and overlap by a pixel: they start at 0, 40, 80, ...
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globaldata.h"
#include "app/help.h"
#include "app/keycode.h"
#include "app/menu.h"
#include "controls/toolbox.h"
#include "controls/toolboxmanager.h"
#include "controltest.h"
#include "libraryfixture.h"

namespace {

using controltest::Root;

class LoggingBox : public ToolBox {
 public:
  LoggingBox(Window* pOwner, uint16_t nBoxStyle) : ToolBox(pOwner, nBoxStyle) {
    SetButtonType(TOOLBOX_BUTTON_TEXT);
  }
  int32_t Click() override {
    Note("Click");
    // A handler that opens a menu under its button, as a tool box's menu buttons do.
    if (pMenu && GetCurItemId() == 1)
      (void)pMenu->ExecuteInRect(Rectangle(OutputToScreen(Point(0, 0)), Size(40, 22)));
    return 0;
  }
  int32_t DoubleClick() override { return Note("DoubleClick"); }
  int32_t Activate() override { return Note("Activate"); }
  void Deactivate() override {
    Note("Deactivate");
    ToolBox::Deactivate();
  }
  void Highlight() override { Note("Highlight"); }
  int32_t Select() override { return Note("Select"); }
  int32_t ArrowButtonClick() override { return Note("ArrowButtonClick"); }
  void Customize(const ToolBoxDropInfo& r) override { aDrops.push_back(r); }
  void Texts(uint16_t nFirst, uint16_t nCount) {
    for (uint16_t n = 0; n < nCount; ++n) InsertItem(static_cast<uint16_t>(nFirst + n), "abcd");
  }
  std::vector<std::string> aLog;
  std::vector<ToolBoxDropInfo> aDrops;
  PopupMenu* pMenu = nullptr;

 private:
  int32_t Note(const char* p) {
    aLog.push_back(std::string(p) + " " + std::to_string(GetCurItemId()));
    return 0;
  }
};

MouseEvent Mouse(int32_t nX, int32_t nY, uint16_t nCode = MOUSE_LEFT, uint16_t nClicks = 1) {
  MouseEvent a;
  a.aPos = Point(nX, nY);
  a.nCode = nCode;
  a.nClicks = nClicks;
  a.nMode = MOUSE_SIMPLECLICK;
  return a;
}

MouseEvent Move(int32_t nX, int32_t nY) {
  MouseEvent a;
  a.aPos = Point(nX, nY);
  a.nMode = MOUSE_SIMPLEMOVE;
  return a;
}

using Log = std::vector<std::string>;

class ToolBoxInputTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<Root>();
  }
  void TearDown() override {
    pRoot.reset();
    LibraryTest::TearDown();
  }
  std::unique_ptr<LoggingBox> Make(uint16_t nStyle = 0) {
    auto p = std::make_unique<LoggingBox>(pRoot.get(), nStyle);
    return p;
  }
  static void Show(ToolBox& r) {
    r.Show();
    controltest::Pump();
    r.Update();
  }
  std::unique_ptr<Root> pRoot;
};

// A menu run by the press's handler takes the mouse and the release: once it returns the
// button is up and the tool box holds no mouse, so the next click elsewhere is its own. The
// press was the button's: it is not passed on to the parent, where a docking bar would start
// dragging itself from it.
TEST_F(ToolBoxInputTest, AMenuRunByThePressEndsThePress) {
  struct Parent : Root {
    int32_t Notify(NotifyEvent& rEvent) override {
      if (rEvent.nCode == NOTIFY_MOUSEBUTTONDOWN) ++nDowns;
      return Root::Notify(rEvent);
    }
    int nDowns = 0;
  } aParent;
  auto pBox = std::make_unique<LoggingBox>(&aParent, uint16_t{0});
  pBox->Texts(1, 2);
  pBox->SetOutputSize(pBox->CalcWindowSize(1));
  Show(*pBox);
  PopupMenu aMenu;
  aMenu.InsertItem(11, "One");
  aMenu.InsertItem(12, "Two");
  pBox->pMenu = &aMenu;
  const win16::POINT aFirst = controltest::At(*pBox, 20, 11);
  const win16::POINT aSecond = controltest::At(*pBox, 60, 11);
  using namespace win16::input;
  controltest::Feed({Down(aFirst.x, aFirst.y), KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN),
                     KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN), KeyDown(win16::VK_RETURN),
                     KeyUp(win16::VK_RETURN)});
  EXPECT_FALSE(pBox->IsMouseCaptured());
  EXPECT_EQ(pBox->aLog, (Log{"Activate 0", "Highlight 1", "Click 1", "Deactivate 1"}));
  EXPECT_EQ(pBox->GetCurItemId(), 0);
  EXPECT_EQ(aParent.nDowns, 0);
  pBox->aLog.clear();
  controltest::Feed({Down(aSecond.x, aSecond.y), Up(aSecond.x, aSecond.y)});
  EXPECT_EQ(pBox->aLog,
            (Log{"Activate 0", "Highlight 2", "Click 2", "Deactivate 2", "Select 2"}));
  EXPECT_FALSE(pBox->IsMouseCaptured());
}

TEST_F(ToolBoxInputTest, PressAndReleaseAButton) {
  auto pBox = Make();
  pBox->InsertItem(1, "abcd", TIB_AUTOCHECK);
  pBox->Texts(2, 2);
  pBox->EnableItem(3, false);
  pBox->SetOutputSize(pBox->CalcWindowSize(1));
  Show(*pBox);

  // Released inside: the auto-check button changes its state before Select.
  pBox->MouseButtonDown(Mouse(20, 11));
  EXPECT_TRUE(pBox->IsMouseCaptured());
  pBox->MouseButtonUp(Mouse(20, 11));
  EXPECT_EQ(pBox->aLog, (Log{"Activate 0", "Highlight 1", "Click 1", "Deactivate 1", "Select 1"}));
  EXPECT_EQ(pBox->GetItemState(1), TOOLBOXSTATE_CHECK);
  EXPECT_FALSE(pBox->IsMouseCaptured());
  EXPECT_EQ(pBox->GetCurItemId(), 0);

  // Left while held and released outside: no Select, no change of state.
  pBox->aLog.clear();
  pBox->MouseButtonDown(Mouse(20, 11));
  pBox->MouseMove(Move(20, 40));
  pBox->MouseButtonUp(Mouse(20, 40));
  EXPECT_EQ(pBox->aLog,
            (Log{"Activate 0", "Highlight 1", "Click 1", "Highlight 0", "Deactivate 0"}));
  EXPECT_EQ(pBox->GetItemState(1), TOOLBOXSTATE_CHECK);

  // A double click calls DoubleClick and not Click.
  pBox->aLog.clear();
  pBox->MouseButtonDown(Mouse(60, 11, MOUSE_LEFT, 2));
  pBox->MouseButtonUp(Mouse(60, 11));
  EXPECT_EQ(pBox->aLog,
            (Log{"Activate 0", "DoubleClick 2", "Highlight 2", "Deactivate 2", "Select 2"}));

  // A disabled button: activated and deactivated only.
  pBox->aLog.clear();
  pBox->MouseButtonDown(Mouse(100, 11));
  pBox->MouseButtonUp(Mouse(100, 11));
  EXPECT_EQ(pBox->aLog, (Log{"Activate 0", "Deactivate 0"}));

  // A double click beside the buttons: DoubleClick with no item.
  pBox->aLog.clear();
  pBox->SetOutputSize(Size(200, 23));
  pBox->MouseButtonDown(Mouse(180, 11, MOUSE_LEFT, 2));
  EXPECT_EQ(pBox->aLog, (Log{"Activate 0", "Deactivate 0", "DoubleClick 0"}));
}

TEST_F(ToolBoxInputTest, TheHighlightModeSelectsOnRelease) {
  auto pBox = Make();
  pBox->Texts(1, 3);
  pBox->EnableItem(2, false);
  pBox->SetOutputSize(pBox->CalcWindowSize(1));
  Show(*pBox);
  pBox->StartSelection();
  EXPECT_TRUE(pBox->IsInSelection());
  pBox->MouseMove(Move(20, 11));
  pBox->MouseMove(Move(60, 11));  // disabled: the current one stays
  pBox->MouseMove(Move(100, 11));
  pBox->MouseMove(Move(20, 60));  // beside every button: none
  pBox->MouseMove(Move(100, 11));
  pBox->MouseButtonUp(Mouse(100, 11));
  EXPECT_EQ(pBox->aLog, (Log{"Activate 0", "Highlight 1", "Highlight 3", "Highlight 0",
                             "Highlight 3", "Deactivate 3", "Select 3"}));
  EXPECT_FALSE(pBox->IsInSelection());
}

TEST_F(ToolBoxInputTest, ScrollButtonsMoveByALineAndTheArrowButtonCallsOnRelease) {
  auto pBox = Make(TB_WRAP);
  pBox->Texts(1, 2);
  pBox->InsertSeparator();
  pBox->Texts(3, 4);
  pBox->SetOutputSize(Size(130, 22));
  Show(*pBox);
  ASSERT_EQ(pBox->GetTotalLines(), 3);
  // On the first line the upper button does nothing.
  pBox->MouseButtonDown(Mouse(120, 3));
  EXPECT_FALSE(pBox->IsMouseCaptured());
  pBox->MouseButtonUp(Mouse(120, 3));
  EXPECT_EQ(pBox->GetFirstLine(), 1);
  // The lower one moves down a line; released outside it does nothing.
  pBox->MouseButtonDown(Mouse(120, 15));
  EXPECT_TRUE(pBox->IsMouseCaptured());
  pBox->MouseButtonUp(Mouse(120, 15));
  EXPECT_EQ(pBox->GetFirstLine(), 2);
  pBox->MouseButtonDown(Mouse(120, 15));
  pBox->MouseMove(Move(20, 15));
  pBox->MouseButtonUp(Mouse(20, 15));
  EXPECT_EQ(pBox->GetFirstLine(), 2);
  pBox->MouseButtonDown(Mouse(120, 15));
  pBox->MouseButtonUp(Mouse(120, 15));
  EXPECT_EQ(pBox->GetFirstLine(), 3);
  // On the last line the lower one does nothing.
  pBox->MouseButtonDown(Mouse(120, 15));
  EXPECT_FALSE(pBox->IsMouseCaptured());
  pBox->MouseButtonUp(Mouse(120, 15));
  EXPECT_EQ(pBox->GetFirstLine(), 3);
  pBox->MouseButtonDown(Mouse(120, 3));
  pBox->MouseButtonUp(Mouse(120, 3));
  EXPECT_EQ(pBox->GetFirstLine(), 2);

  // The arrow button calls its handler on release wherever the pointer is.
  pBox->SetArrowButtonText("More");
  pBox->SetOutputSize(Size(130, 22));
  pBox->GetItemRect(1);
  const Rectangle aArrow = pBox->GetArrowButtonRect();
  ASSERT_FALSE(aArrow.IsEmpty());
  pBox->aLog.clear();
  pBox->MouseButtonDown(Mouse(aArrow.Left() + 2, 5));
  pBox->MouseMove(Move(5, 5));
  pBox->MouseButtonUp(Mouse(5, 5));
  EXPECT_EQ(pBox->aLog, (Log{"Activate 0", "Deactivate 0", "ArrowButtonClick 0"}));
}

TEST_F(ToolBoxInputTest, TheRightButtonTurnsBalloonHelpOnWhileHeld) {
  auto pBox = Make();
  pBox->Texts(1, 1);
  pBox->SetOutputSize(pBox->CalcWindowSize(1));
  Show(*pBox);
  ASSERT_FALSE(Help::IsBalloonHelpOn());
  pBox->MouseButtonDown(Mouse(20, 11, MOUSE_RIGHT));
  EXPECT_TRUE(Help::IsBalloonHelpOn());
  EXPECT_TRUE(pBox->IsMouseCaptured());
  pBox->MouseButtonUp(Mouse(20, 11, MOUSE_RIGHT));
  EXPECT_FALSE(Help::IsBalloonHelpOn());
  EXPECT_FALSE(pBox->IsMouseCaptured());
}

TEST_F(ToolBoxInputTest, HotTrackingFollowsThePointer) {
  auto pBox = Make();
  pBox->SetLookBits(TOOLBOX_LOOK_HOTTRACK);
  pBox->Texts(1, 2);
  pBox->EnableItem(2, false);
  pBox->SetOutputSize(pBox->CalcWindowSize(1));
  Show(*pBox);
  pBox->MouseMove(Move(20, 11));
  EXPECT_EQ(pBox->GetHotItemId(), 1);
  pBox->MouseMove(Move(60, 11));  // disabled
  EXPECT_EQ(pBox->GetHotItemId(), 0);
  pBox->MouseMove(Move(20, 11));
  MouseEvent aLeave = Move(20, 11);
  aLeave.nMode = MOUSE_LEAVEWINDOW;
  pBox->MouseMove(aLeave);
  EXPECT_EQ(pBox->GetHotItemId(), 0);
}

TEST_F(ToolBoxInputTest, InsertPositionsInAWrappedTarget) {
  auto pBox = Make(TB_WRAP);
  pBox->Texts(1, 5);
  pBox->SetOutputSize(Size(130, 66));
  Show(*pBox);
  // Lines: 1 2 3 | 4 5 (positions 0 to 4); the lines overlap by a pixel as the buttons do.
  ASSERT_EQ(pBox->GetItemRect(4).Top(), 22);
  EXPECT_EQ(pBox->FindInsertPos(Point(50, 10)), 2);   // over the second button: after it
  EXPECT_EQ(pBox->FindInsertPos(Point(125, 10)), 3);  // right of the line: before 4
  EXPECT_EQ(pBox->FindInsertPos(Point(0, 30)), 4);    // over 4: after it
  EXPECT_EQ(pBox->FindInsertPos(Point(125, 50)), 5);  // below everything: at the end
}

TEST_F(ToolBoxInputTest, ADockingDragChoosesTheSideByThePointer) {
  auto pBox = Make();
  pBox->Texts(1, 3);
  pBox->SetOutputSize(pBox->CalcWindowSize(1));
  Show(*pBox);
  // Docked at the top: 41 wide in a column, 23 high in a row. The middle of the area, less
  // half of those at every side but the top, floats.
  pBox->SetDockingArea(Rectangle(0, 0, 400, 300), Rectangle(0, 0, 400, 300));
  pBox->StartDocking();
  struct Case {
    int32_t nX, nY;
    bool bFloat;
    uint16_t nSide;
    Size aSize;
  };
  const Size aAny;
  for (const Case c : {Case{5, 100, false, TOOLBOX_ALIGN_LEFT, Size(41, 301)},
                       Case{200, 295, false, TOOLBOX_ALIGN_BOTTOM, Size(401, 23)},
                       Case{395, 50, false, TOOLBOX_ALIGN_RIGHT, Size(41, 301)},
                       Case{200, 150, true, TOOLBOX_ALIGN_TOP, aAny},
                       Case{500, 50, true, TOOLBOX_ALIGN_TOP, aAny}}) {
    Rectangle aRect(Point(0, 0), Size(121, 23));
    EXPECT_EQ(pBox->Docking(Point(c.nX, c.nY), aRect), c.bFloat) << c.nX << "," << c.nY;
    EXPECT_EQ(pBox->GetDragAlign(), c.nSide) << c.nX << "," << c.nY;
    if (!c.bFloat) {
      EXPECT_EQ(aRect.GetSize(), c.aSize) << c.nX << "," << c.nY;
    }
    // The rectangle stays under the pointer.
    EXPECT_TRUE(aRect.IsInside(Point(c.nX, c.nY))) << c.nX << "," << c.nY;
  }
  // Ended on the right side: the tool box stands in a column.
  Rectangle aRect(Point(0, 0), Size(121, 23));
  ASSERT_FALSE(pBox->Docking(Point(395, 50), aRect));
  pBox->EndDocking(aRect, false);
  EXPECT_EQ(pBox->GetAlign(), TOOLBOX_ALIGN_RIGHT);
  EXPECT_FALSE(pBox->IsHorizontal());
}

// A tool box whose handler of one event ends it.
class DyingBox : public ToolBox {
 public:
  DyingBox(Window* pOwner, std::string aNewWhen) : ToolBox(pOwner, 0), aWhen(std::move(aNewWhen)) {
    InsertItem(1, "abcd", TIB_AUTOCHECK);
    SetOutputSize(CalcWindowSize(1));
  }
  int32_t Activate() override { return End("Activate"); }
  int32_t Click() override { return End("Click"); }
  int32_t DoubleClick() override { return End("DoubleClick"); }
  void Deactivate() override {
    if (!End("Deactivate")) ToolBox::Deactivate();
  }
  int32_t Select() override { return End("Select"); }

 private:
  int32_t End(const char* p) {
    if (aWhen != p) return 0;
    delete this;
    return 1;
  }
  std::string aWhen;
};

TEST_F(ToolBoxInputTest, AHandlerMayEndTheToolBox) {
  for (const char* p : {"Activate", "Click", "DoubleClick", "Deactivate", "Select"}) {
    auto* pBox = new DyingBox(pRoot.get(), p);
    pBox->Show();
    controltest::Pump();
    const uint16_t hWnd = pBox->GetWindowHandle();
    const uint16_t nClicks = std::string(p) == "DoubleClick" ? 2 : 1;
    pBox->MouseButtonDown(Mouse(20, 11, MOUSE_LEFT, nClicks));
    if (win16::IsWindow(hWnd)) pBox->MouseButtonUp(Mouse(20, 11));
    EXPECT_FALSE(win16::IsWindow(hWnd)) << p;
  }
}

class ToolBoxManagerTest : public ToolBoxInputTest {};

TEST_F(ToolBoxManagerTest, AnAltDragMovesAnItemIntoAnotherToolBox) {
  auto pSource = Make();
  auto pTarget = Make();
  pSource->Texts(1, 3);
  pTarget->Texts(10, 3);
  for (LoggingBox* p : {pSource.get(), pTarget.get()}) {
    p->SetCustomizable(true);
    p->SetOutputSize(p->CalcWindowSize(1));
  }
  pTarget->SetPosition(Point(0, 50));
  Show(*pSource);
  Show(*pTarget);
  ToolBoxManager* pManager = ToolBoxManager::Find();
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->GetToolBoxes().size(), 2u);

  // Grabbed in the middle of button 2 (40..80) and dropped 50 down and 10 right: the insert
  // point 2 before the rectangle's left lies over the target's second button.
  pSource->MouseButtonDown(Mouse(60, 11, MOUSE_LEFT | KEY_ALT));
  EXPECT_EQ(pManager->GetDragToolBox(), pSource.get());
  pSource->MouseMove(Move(70, 61));
  EXPECT_EQ(pManager->GetDragRect().TopLeft(), Point(50, 50));
  pSource->MouseButtonUp(Mouse(70, 61));
  ASSERT_EQ(pSource->aDrops.size(), 1u);
  EXPECT_EQ(pSource->aDrops[0].pTarget, pTarget.get());
  EXPECT_EQ(pSource->aDrops[0].nItemId, 2);
  EXPECT_EQ(pSource->aDrops[0].nPos, 2);
  EXPECT_EQ(pManager->GetDragToolBox(), nullptr);
  // The manager moves nothing itself.
  EXPECT_EQ(pSource->GetItemCount(), 3);

  // A drag that ends where it started drops nothing; one over no tool box drops nowhere.
  pSource->MouseButtonDown(Mouse(60, 11, MOUSE_LEFT | KEY_ALT));
  pSource->MouseButtonUp(Mouse(60, 11));
  EXPECT_EQ(pSource->aDrops.size(), 1u);
  pSource->MouseButtonDown(Mouse(60, 11, MOUSE_LEFT | KEY_ALT));
  pSource->MouseMove(Move(60, 150));
  pSource->MouseButtonUp(Mouse(60, 150));
  ASSERT_EQ(pSource->aDrops.size(), 2u);
  EXPECT_EQ(pSource->aDrops[1].pTarget, nullptr);
  EXPECT_EQ(pSource->aDrops[1].nPos, 0);

  // Not customizable: Alt makes a plain press.
  pTarget->SetCustomizable(false);
  pTarget->MouseButtonDown(Mouse(20, 11, MOUSE_LEFT | KEY_ALT));
  EXPECT_EQ(pManager->GetDragToolBox(), nullptr);
  pTarget->MouseButtonUp(Mouse(20, 11));
}

TEST_F(ToolBoxManagerTest, FloatingToolBoxesAreTargetedBeforeDockedOnes) {
  auto pDocked = Make();
  auto pFloating = Make();
  pDocked->Texts(1, 2);
  pFloating->Texts(5, 2);
  pDocked->SetCustomizable(true);
  pFloating->SetCustomizable(true);
  pDocked->SetOutputSize(pDocked->CalcWindowSize(1));
  Show(*pDocked);
  Show(*pFloating);
  // Its floating window lies over the docked tool box.
  pFloating->SetFloatingPos(pDocked->OutputToScreen(Point(0, 0)));
  pFloating->SetFloatingMode(true);
  const Rectangle aOver(pDocked->OutputToScreen(Point(5, 5)), Size(10, 10));
  EXPECT_EQ(ToolBoxManager::Find()->FindToolBox(aOver), pFloating.get());
  // Its floating window counts: moved away, the docked one is found.
  pFloating->SetFloatingPos(pDocked->OutputToScreen(Point(0, 100)));
  EXPECT_EQ(ToolBoxManager::Find()->FindToolBox(aOver), pDocked.get());
}

TEST_F(ToolBoxManagerTest, TheInnerEdgeChangesTheLineCountAndEscapeRestoresIt) {
  auto pBox = Make(TB_LINESIZEABLE | TB_WRAP | 0x0010);
  pBox->Texts(1, 2);
  pBox->InsertSeparator();
  pBox->Texts(3, 4);
  pBox->SetOutputSize(Size(130, 22));
  pBox->SetDockingArea(Rectangle(0, 0, 299, 199), Rectangle(0, 0, 299, 199));
  Show(*pBox);
  EXPECT_EQ(pBox->HitTestResizeEdge(Point(50, 20)), 0x2002);
  EXPECT_EQ(pBox->HitTestResizeEdge(Point(50, 19)), 0);
  // Pulled 38 down: the wanted 60 pixels ask for 3 lines (23, 45, 67 high).
  // Beside the items of the first line (they end at 88, the scroll buttons start at 117).
  pBox->MouseButtonDown(Mouse(100, 21));
  ToolBoxManager* pManager = ToolBoxManager::Find();
  ASSERT_NE(pManager, nullptr);
  pBox->MouseMove(Move(100, 60));
  EXPECT_EQ(pBox->GetDragLineCount(), 3);
  EXPECT_EQ(pManager->GetDragRect().Bottom(), 66);
  pManager->EndDrag(false);
  EXPECT_EQ(pBox->GetLineCount(), 1);
  EXPECT_EQ(pBox->GetOutputSizePixel(), Size(130, 22));
  // Released: the new line count and the height for it.
  pBox->MouseButtonDown(Mouse(100, 21));
  pBox->MouseMove(Move(100, 40));
  pBox->MouseButtonUp(Mouse(100, 40));
  EXPECT_EQ(pBox->GetLineCount(), 2);
  EXPECT_EQ(pBox->GetOutputSizePixel(), Size(130, 45));
  EXPECT_EQ(pManager->GetDragToolBox(), nullptr);
}

TEST_F(ToolBoxManagerTest, AWindowResizeKeepsTwentyPixels) {
  auto pBox = Make();
  Window aField(pBox.get(), 0);
  aField.SetSize(Size(60, 20));
  pBox->Texts(1, 1);
  pBox->InsertWindow(2, &aField);
  pBox->SetCustomizable(true);
  pBox->SetOutputSize(Size(200, 23));
  Show(*pBox);
  const Rectangle aRect = pBox->GetItemRect(2);
  ASSERT_EQ(aRect.GetWidth(), 60);
  ToolBox::StartCustomizeMode();
  EXPECT_TRUE(ToolBox::IsCustomizeMode());
  EXPECT_TRUE(pBox->IsCustomizeLook());
  EXPECT_FALSE(aField.IsVisible());
  // Grabbed at its right edge and pulled far left: 20 pixels are left.
  pBox->MouseButtonDown(Mouse(aRect.Right() - 1, 10));
  ToolBoxManager* pManager = ToolBoxManager::Find();
  ASSERT_TRUE(pManager->IsWindowResize());
  pBox->MouseMove(Move(aRect.Right() - 200, 10));
  pBox->MouseButtonUp(Mouse(aRect.Right() - 200, 10));
  ASSERT_EQ(pBox->aDrops.size(), 1u);
  EXPECT_EQ(pBox->aDrops[0].pTarget, pBox.get());
  EXPECT_EQ(pBox->aDrops[0].nPos, TOOLBOX_DROP_RESIZE);
  EXPECT_EQ(pBox->aDrops[0].nItemId, 2);
  EXPECT_EQ(aField.GetSize().Width(), 20);
  ToolBox::EndCustomizeMode();
  EXPECT_FALSE(pBox->IsCustomizeLook());
  EXPECT_TRUE(aField.IsVisible());
}

TEST_F(ToolBoxManagerTest, TheManagerGoesWithTheLastToolBox) {
  {
    auto pBox = Make();
    pBox->SetCustomizable(true);
    EXPECT_NE(GetGlobalData()->pToolBoxManager, nullptr);
  }
  EXPECT_EQ(GetGlobalData()->pToolBoxManager, nullptr);
}

}  // namespace
