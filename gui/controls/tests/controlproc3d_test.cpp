// The library's procedure on native controls in the 3D look of the old look: a paint runs the
// control's own Paint inside it and the look only where Paint left it to the default, a style
// change without redraw paints nothing, a focus change is shown before the control hears of
// it; and files dropped on a native control reach the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dragserver.h"
#include "app/look3d.h"
#include "controls/button.h"
#include "controls/listbox.h"
#include "controltest.h"
#include "libraryfixture.h"
#include "win16.h"

namespace {

using controltest::Pump;
using controltest::Root;

win16::MachineConfig OldLook() {
  win16::MachineConfig aConfig;
  aConfig.winMinor = 10;
  return aConfig;
}

class ControlProc3DTest : public LibraryTest {
 protected:
  ControlProc3DTest() : LibraryTest(OldLook()) {}
  void SetUp() override {
    LibraryTest::SetUp();
    Enable3DLook(false);
  }
  void TearDown() override {
    Disable3DLook();
    LibraryTest::TearDown();
  }
};

using Picture = std::vector<win16::COLORREF>;
Picture PixelsOf(uint16_t hWnd) {
  win16::RECT aRect{};
  win16::GetClientRect(hWnd, &aRect);
  Picture a;
  const uint16_t hDC = win16::GetDC(hWnd);
  for (win16::INT y = 0; y < aRect.bottom; ++y)
    for (win16::INT x = 0; x < aRect.right; ++x) a.push_back(win16::GetPixel(hDC, x, y));
  win16::ReleaseDC(hWnd, hDC);
  return a;
}

// What the 3D look paints for the button as it stands.
Picture LookOf(uint16_t hWnd) {
  const uint16_t hDC = win16::GetDC(hWnd);
  Draw3DButtonControl(hWnd, hDC, LOOK3D_BUTTON, false, true, true);
  win16::ReleaseDC(hWnd, hDC);
  return PixelsOf(hWnd);
}

void Blank(uint16_t hWnd, win16::COLORREF nColor) {
  const uint16_t hDC = win16::GetDC(hWnd);
  win16::RECT aRect{};
  win16::GetClientRect(hWnd, &aRect);
  const win16::HBRUSH hBrush = win16::CreateSolidBrush(nColor);
  win16::FillRect(hDC, &aRect, hBrush);
  win16::DeleteObject(hBrush);
  win16::ReleaseDC(hWnd, hDC);
}

constexpr win16::COLORREF kMark = 0x000080;  // COL_RED

// A check box that marks its paints and may leave them to the default.
struct MarkingBox : CheckBox {
  explicit MarkingBox(Window* pOwner) : CheckBox(pOwner, 0) {
    nLookBits |= WL_3D;
    SetPositionAndSize(Point(10, 10), Size(80, 20));
    SetText("Check");
    Show();
  }
  void Paint(const Rectangle& rRect) override {
    ++nPaints;
    aLast = rRect;
    DrawPixel(Point(1, 1), Color(COL_RED));
    if (bDefault) CheckBox::Paint(rRect);
  }
  void GetFocus() override {
    aAtFocus = PixelsOf(GetWindowHandle());
    CheckBox::GetFocus();
  }
  int nPaints = 0;
  bool bDefault = false;
  Rectangle aLast;
  Picture aAtFocus;
};

TEST_F(ControlProc3DTest, APaintRunsTheControlsPaintInsideAndTheLookOnlyForTheDefault) {
  ASSERT_TRUE(Is3DLookInstalled());
  Root aRoot;
  MarkingBox aBox(&aRoot);
  const uint16_t hBox = aBox.GetWindowHandle();
  for (const bool bDefault : {false, true}) {
    aBox.bDefault = bDefault;
    aBox.nPaints = 0;
    Blank(hBox, 0x00FF00);
    aBox.Invalidate();
    aBox.Update();
    EXPECT_EQ(aBox.nPaints, 1) << bDefault;  // once, within the paint
    EXPECT_EQ(aBox.aLast, Rectangle(Point(0, 0), Point(80, 20))) << bDefault;
    const Picture aShown = PixelsOf(hBox);
    if (bDefault) {
      EXPECT_EQ(aShown, LookOf(hBox));
    } else {
      // Only what Paint drew, over the erased background: no look, no native paint.
      EXPECT_EQ(aShown[1 * 80 + 1], kMark);
      EXPECT_NE(aShown, LookOf(hBox));
    }
  }
}

TEST_F(ControlProc3DTest, AStyleChangeWithoutRedrawPaintsNothingAndFocusIsShownFirst) {
  Root aRoot;
  MarkingBox aBox(&aRoot);
  aBox.bDefault = true;
  const uint16_t hBox = aBox.GetWindowHandle();
  aBox.Update();
  Blank(hBox, 0x00FF00);
  const Picture aBlank = PixelsOf(hBox);
  win16::SendMessage(hBox, win16::BM_SETSTYLE, win16::BS_AUTOCHECKBOX, 0);
  EXPECT_EQ(PixelsOf(hBox), aBlank);
  win16::SendMessage(hBox, win16::BM_SETSTYLE, win16::BS_AUTOCHECKBOX, 1);
  EXPECT_EQ(PixelsOf(hBox), LookOf(hBox));
  // When the control hears of the focus, the look already shows it.
  aBox.GrabFocus();
  Pump();
  ASSERT_FALSE(aBox.aAtFocus.empty());
  EXPECT_EQ(aBox.aAtFocus, PixelsOf(hBox));
  EXPECT_EQ(aBox.aAtFocus, LookOf(hBox));
}

// A native list that takes dropped files.
struct DropList : ListBox {
  explicit DropList(Window* pOwner) : ListBox(pOwner, 0) {
    SetPositionAndSize(Point(20, 20), Size(100, 80));
    Show();
    EnableDrop(true);
  }
  bool QueryDrop(void*) override {
    ++nQueries;
    return true;
  }
  bool ExecuteDrop(void*) override {
    for (uint16_t n = 0; n < DragServer::GetItemCount(); ++n)
      aFiles.push_back(DragServer::GetFileName(n).GetStr());
    return true;
  }
  int nQueries = 0;
  std::vector<std::string> aFiles;
};

TEST_F(ControlProc3DTest, FilesDroppedOnANativeControlReachTheControl) {
  Root aRoot;
  DropList aList(&aRoot);
  win16::POINT aAt{50, 40};
  win16::ClientToScreen(aList.GetWindowHandle(), &aAt);
  win16::input::Script({win16::input::MouseMove(aAt.x, aAt.y), win16::input::Up(aAt.x, aAt.y)});
  EXPECT_EQ(win16::shell::FileManagerDrag({"C:\\ONE.TXT", "C:\\TWO.TXT"}), aList.GetWindowHandle());
  Pump();
  EXPECT_GT(aList.nQueries, 0);
  EXPECT_EQ(aList.aFiles, (std::vector<std::string>{"C:\\ONE.TXT", "C:\\TWO.TXT"}));
}

}  // namespace
