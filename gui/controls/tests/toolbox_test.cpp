// The tool box: items from resources and through the item interface, the layout in rows,
// columns, several lines and floating (item rectangles as tables), and the drawing of the
// border, the button faces in their states, the contents and the shared face cache.
//
// The test font is 8 pixels a character and 16 high, so a text button "abcd" is 34 + 7 wide
// and 16 + 7 high.
#include "controls/toolbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globaldata.h"
#include "app/windowfactory.h"
#include "controls/nativelook.h"
#include "controls/spinbutton.h"
#include "controltest.h"
#include "foundation/brush.h"
#include "foundation/winversion.h"
#include "output/outputdevice.h"
#include "output/virtualdevice.h"
#include "resourcefixture.h"

namespace {

using controltest::Root;

win16::MachineConfig Version(win16::BYTE nMinor) {
  win16::MachineConfig aConfig;
  aConfig.winMinor = nMinor;
  return aConfig;
}

struct Rect {
  int32_t l, t, r, b;
};
bool operator==(const Rect& a, const Rectangle& b) {
  return a.l == b.Left() && a.t == b.Top() && a.r == b.Right() && a.b == b.Bottom();
}
std::string Show(const Rectangle& r) {
  return std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," +
         std::to_string(r.Right()) + "," + std::to_string(r.Bottom());
}

constexpr Rect kNone{0, 0, RECT_EMPTY, RECT_EMPTY};

// The rectangles of the items with the ids, in order.
void ExpectRects(ToolBox& rBox, const std::vector<uint16_t>& rIds, const std::vector<Rect>& rWant) {
  ASSERT_EQ(rIds.size(), rWant.size());
  for (size_t n = 0; n < rIds.size(); ++n)
    EXPECT_TRUE(rWant[n] == rBox.GetItemRect(rIds[n]))
        << "item " << rIds[n] << ": " << Show(rBox.GetItemRect(rIds[n]));
}

// Buttons "abcd" (41 x 23 as text buttons) with ids from 1; a separator has id 0, so the tests
// give separators a button of their own to be found by.
void Texts(ToolBox& rBox, uint16_t nFirst, uint16_t nCount) {
  for (uint16_t n = 0; n < nCount; ++n) rBox.InsertItem(static_cast<uint16_t>(nFirst + n), "abcd");
}

class ToolBoxLayoutTest : public LibraryTest {};
class ToolBoxNewLookTest : public LibraryTest {
 protected:
  ToolBoxNewLookTest() : LibraryTest(Version(95)) {}
};

TEST_F(ToolBoxLayoutTest, RowsAndColumnsOverlapByOnePixelInTheOldLook) {
  ASSERT_FALSE(IsNewLook());
  Root aRoot;
  ToolBox aBox(&aRoot, 0);
  aBox.SetButtonType(TOOLBOX_BUTTON_TEXT);
  aBox.InsertItem(1, "ab");
  aBox.InsertItem(2, "abcd");
  aBox.InsertSeparator();
  aBox.InsertItem(3, "x");
  // The widest text sets the common size; each button starts one pixel before the last ends.
  ExpectRects(aBox, {1, 2, 3}, {{0, 0, 40, 22}, {40, 0, 80, 22}, {88, 0, 128, 22}});
  EXPECT_EQ(aBox.GetButtonSize(), Size(41, 23));
  EXPECT_EQ(aBox.CalcWindowSize(1), Size(129, 23));
  // Two lines: one line step less the overlap more.
  EXPECT_EQ(aBox.CalcWindowSize(2), Size(129, 45));

  // Docked left the same buttons stand in a column, the separator 8 high.
  aBox.SetAlign(TOOLBOX_ALIGN_LEFT);
  EXPECT_FALSE(aBox.IsHorizontal());
  ExpectRects(aBox, {1, 2, 3}, {{0, 0, 40, 22}, {0, 22, 40, 44}, {0, 52, 40, 74}});
  EXPECT_EQ(aBox.CalcWindowSize(1), Size(41, 75));
  EXPECT_EQ(aBox.CalcSize(1, TOOLBOX_SIZE_HORZ), Size(129, 23));
  EXPECT_EQ(aBox.CalcSize(1, TOOLBOX_SIZE_VERT), Size(41, 75));
}

TEST_F(ToolBoxNewLookTest, ButtonsTouchInTheNewLookAndSpacedLinesLieThreeApart) {
  ASSERT_TRUE(IsNewLook());
  Root aRoot;
  ToolBox aBox(&aRoot, TB_SPACED);
  aBox.SetButtonType(TOOLBOX_BUTTON_TEXT);
  Texts(aBox, 1, 2);
  aBox.InsertSeparator();
  aBox.InsertBreak();
  Texts(aBox, 3, 1);
  aBox.SetLineCount(2);
  ExpectRects(aBox, {1, 2, 3}, {{0, 0, 40, 22}, {41, 0, 81, 22}, {0, 26, 40, 48}});
  // Without wrapping only the break item starts a line.
  EXPECT_EQ(aBox.GetTotalLines(), 2);
}

TEST_F(ToolBoxLayoutTest, AWrappedLineBreaksAfterTheLastSeparatorAndScrollButtonsAppear) {
  Root aRoot;
  ToolBox aBox(&aRoot, TB_WRAP);
  aBox.SetButtonType(TOOLBOX_BUTTON_TEXT);
  Texts(aBox, 1, 2);
  aBox.InsertSeparator();
  Texts(aBox, 3, 4);
  aBox.SetOutputSize(Size(130, 66));
  aBox.Show();
  // 1, 2 and the separator fill 88 pixels; 3 still fits but 4 does not: the line breaks before
  // 3, after the separator, not at 4. Without such a place the line breaks at the button (6).
  ExpectRects(aBox, {1, 2, 3, 4, 5, 6},
              {{0, 0, 40, 22},
               {40, 0, 80, 22},
               {0, 22, 40, 44},
               {40, 22, 80, 44},
               {80, 22, 120, 44},
               {0, 44, 40, 66}});
  EXPECT_EQ(aBox.GetTotalLines(), 3);
  EXPECT_EQ(aBox.GetVisibleLines(), 3);
  EXPECT_TRUE(aBox.GetUpperScrollRect().IsEmpty());

  // One line high: the lines no longer fit, so two 12-pixel scroll buttons take 15 pixels of
  // the line, at its end, sharing its height.
  aBox.SetOutputSize(Size(130, 22));
  ExpectRects(aBox, {1, 2, 3, 4, 5, 6},
              {{0, 0, 40, 22}, {40, 0, 80, 22}, kNone, kNone, kNone, kNone});
  EXPECT_EQ(aBox.GetTotalLines(), 3);
  EXPECT_EQ(aBox.GetVisibleLines(), 1);
  EXPECT_TRUE((Rect{117, 0, 128, 9}) == aBox.GetUpperScrollRect())
      << Show(aBox.GetUpperScrollRect());
  EXPECT_TRUE((Rect{117, 9, 128, 19}) == aBox.GetLowerScrollRect())
      << Show(aBox.GetLowerScrollRect());

  // Scrolled to the last line, then made two lines high: the first line is pulled back so
  // that no empty line shows.
  aBox.SetFirstLine(3);
  ExpectRects(aBox, {1, 4, 5, 6}, {kNone, kNone, {0, 0, 40, 22}, {40, 0, 80, 22}});
  aBox.SetOutputSize(Size(130, 44));
  EXPECT_EQ(aBox.GetFirstLine(), 2);
  ExpectRects(aBox, {1, 3, 4, 5, 6},
              {kNone, {0, 0, 40, 22}, {40, 0, 80, 22}, {0, 22, 40, 44}, {40, 22, 80, 44}});

  // Too narrow for anything: every rectangle is empty and one line is left.
  aBox.SetOutputSize(Size(0, 44));
  ExpectRects(aBox, {1, 5}, {kNone, kNone});
  EXPECT_EQ(aBox.GetTotalLines(), 1);
}

TEST_F(ToolBoxLayoutTest, FloatingSizesByLineCountAndTheFloatingLayout) {
  Root aRoot;
  ToolBox aBox(&aRoot, 0);
  aBox.SetButtonType(TOOLBOX_BUTTON_TEXT);
  Texts(aBox, 1, 2);
  aBox.InsertSeparator();
  Texts(aBox, 3, 3);
  aBox.SetFloatingLines(4);
  aBox.SetFloatingMode(true);
  // From the most lines down: each wider by a button until the lines come down.
  struct Want {
    int32_t nWidth, nHeight;
    uint16_t nLines;
  };
  const std::vector<Want> aWant = {{49, 133, 6}, {89, 67, 3}, {129, 45, 2}, {217, 23, 1}};
  const auto& rTable = aBox.GetFloatingSizes();
  ASSERT_EQ(rTable.size(), aWant.size());
  for (size_t n = 0; n < aWant.size(); ++n) {
    EXPECT_EQ(rTable[n].nWidth, aWant[n].nWidth) << n;
    EXPECT_EQ(rTable[n].nHeight, aWant[n].nHeight) << n;
    EXPECT_EQ(rTable[n].nLines, aWant[n].nLines) << n;
  }
  // Four lines lie between two entries: the one with fewer lines.
  uint16_t nLines = 4;
  EXPECT_EQ(aBox.CalcFloatingSize(nLines), Size(89, 67));
  EXPECT_EQ(nLines, 3);
  EXPECT_EQ(aBox.GetOutputSizePixel(), Size(89, 67));
  ExpectRects(
      aBox, {1, 2, 3, 4, 5},
      {{0, 0, 40, 22}, {40, 0, 80, 22}, {0, 22, 40, 44}, {40, 22, 80, 44}, {0, 44, 40, 66}});

  // Resizing the floating window snaps to the table: a new width keeps as few lines as fit,
  // a new height takes the lines it holds.
  auto Snap = [&aBox](Size aSize) {
    aBox.Resizing(aSize);
    return aSize;
  };
  EXPECT_EQ(Snap(Size(100, 67)), Size(89, 67));
  EXPECT_EQ(Snap(Size(130, 67)), Size(129, 45));
  EXPECT_EQ(Snap(Size(300, 45)), Size(217, 23));
  EXPECT_EQ(Snap(Size(50, 140)), Size(49, 133));

  // Docked again the items run in one row.
  aBox.SetFloatingMode(false);
  ExpectRects(aBox, {1, 5}, {{0, 0, 40, 22}, {168, 0, 208, 22}});
}

TEST_F(ToolBoxLayoutTest, BorderInsetsShiftTheItemsAndTheBorderLinesAreDrawn) {
  Root aRoot;
  ToolBox aBox(&aRoot, TB_BORDER);
  aBox.SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  aBox.SetButtonType(TOOLBOX_BUTTON_TEXT);
  Texts(aBox, 1, 1);
  // Old look, docked top: insets 0, 1, 0, 2; the items start 4 in and 2 down from them.
  EXPECT_EQ(aBox.CalcWindowSize(1), Size(41 + 8, 23 + 3 + 4));
  aBox.SetOutputSize(aBox.CalcWindowSize(1));
  aBox.Show();
  controltest::Pump();
  aBox.Update();
  ExpectRects(aBox, {1}, {{4, 3, 44, 25}});
  // Light top row, shadow and black rows at the bottom, at a column beside the button.
  const std::string aColumn = [&] {
    std::string a;
    const win16::HDC hDC = win16::GetDC(aBox.GetWindowHandle());
    for (int32_t y = 0; y < 30; ++y) {
      const win16::COLORREF n = win16::GetPixel(hDC, 46, static_cast<win16::INT>(y));
      a += n == 0xFFFFFF ? 'W' : n == 0x808080 ? 'S' : n == 0 ? '#' : '.';
    }
    win16::ReleaseDC(aBox.GetWindowHandle(), hDC);
    return a;
  }();
  EXPECT_EQ(aColumn, "W" + std::string(27, '.') + "S#");
}

TEST_F(ToolBoxLayoutTest, WindowItemsTakeTheirFrameSizeUnlessTheLineIsTooShort) {
  Root aRoot;
  ToolBox aBox(&aRoot, TB_WRAP);
  Window aWide(&aBox, 0);
  aWide.SetSize(Size(60, 30));
  Window aEmptyOne(&aBox, 0);
  aEmptyOne.SetSize(Size(200, 10));
  Texts(aBox, 1, 1);
  aBox.InsertWindow(2, &aWide);
  aBox.SetItemText(2, "abcd");
  aBox.InsertWindow(3, &aEmptyOne);
  aBox.SetOutputSize(Size(150, 200));
  aBox.Show();
  // Text-only buttons take their own width. The tall window raises the line to 28 and is
  // centred in it; the window of 200 does not fit a line of 150: an item without text or
  // image disappears.
  ExpectRects(aBox, {1, 2, 3}, {{0, 2, 40, 24}, {40, -1, 99, 28}, kNone});
  EXPECT_TRUE(aWide.IsVisible());
  EXPECT_FALSE(aEmptyOne.IsVisible());
  // Narrower than the window: it goes, and its button shows a face again.
  aBox.SetOutputSize(Size(50, 200));
  EXPECT_FALSE(aWide.IsVisible());
  const Rectangle aFace = aBox.GetItemRect(2);
  EXPECT_EQ(aFace.GetSize(), Size(41, 23)) << Show(aFace);
}

class ToolBoxResourceTest : public restest::ResourceTest {};

TEST_F(ToolBoxResourceTest, TheResourceFieldsAndItemsInTheirOrder) {
  SetProgramResources(R"(
bitmap 5 { colors 0x000000 0xC0C0C0 rows "0101" "1010" "0101" }
bitmap 6 { colors 0x000000 0xFFFFFF rows "0011" "0011" }
resource ToolBox 1 { word 0 word 0 0 0 long 0  word 0
  word 0x00EF word 2 word 3 word 2 word 1 word 3
  embed ImageList 0 { word 0x0009 embed Bitmap 0 { word 0 word 6 string "" } word 2 word 20 word 22 }
  word 6
  embed ToolBoxItem 0 { word 0x0011 word 7 string "~Open..." }
  embed ToolBoxItem 0 { word 0x0010 string "Plain" }
  embed ToolBoxItem 0 { word 0x0003 word 5 word 3 }
  embed ToolBoxItem 0 { word 0x032D word 9 word 4 long 0x00010002 string "Help" word 1 word 1 }
  embed ToolBoxItem 0 { word 0x0401 word 20 word 1 }
  embed ToolBoxItem 0 { word 0x0041 word 21 embed Bitmap 0 { word 0 word 5 string "" } }
}
)");
  Root aRoot;
  ToolBox aBox(&aRoot, ResourceId(1));
  EXPECT_EQ(aBox.GetButtonType(), TOOLBOX_BUTTON_SYMBOLTEXT);
  EXPECT_EQ(aBox.GetAlign(), TOOLBOX_ALIGN_BOTTOM);
  EXPECT_TRUE(aBox.IsHorizontal());
  EXPECT_EQ(aBox.GetLineCount(), 2);
  EXPECT_EQ(aBox.GetFloatingLines(), 3);
  EXPECT_TRUE(aBox.IsVisible());
  ASSERT_EQ(aBox.GetItemCount(), 6);
  // Texts lose their marker and trailing points; an item without an id is 1, a separator 0.
  EXPECT_EQ(aBox.GetItemId(0), 7);
  EXPECT_EQ(aBox.GetItemText(7), String("Open"));
  EXPECT_EQ(aBox.GetItemId(1), 1);
  EXPECT_EQ(aBox.GetItemText(1), String("Plain"));
  EXPECT_EQ(aBox.GetItemType(2), TOOLBOXITEM_SEPARATOR);
  EXPECT_EQ(aBox.GetItemId(2), 0);
  EXPECT_EQ(aBox.GetItemBits(9), TIB_AUTOCHECK);
  EXPECT_EQ(aBox.GetHelpId(9), 0x00010002u);
  EXPECT_EQ(aBox.GetHelpText(9), String("Help"));
  EXPECT_FALSE(aBox.IsItemEnabled(9));
  EXPECT_EQ(aBox.GetItemState(9), TOOLBOXSTATE_CHECK);
  EXPECT_FALSE(aBox.IsItemVisible(20));
  EXPECT_TRUE(aBox.IsItemVisible(21));
  // Without an image of its own an item takes the image list's image of its id.
  EXPECT_EQ(aBox.GetItemImage(20).GetSizePixel(), Size(2, 2));
  EXPECT_TRUE(aBox.GetItemImage(7).IsEmpty());
  // A bitmap item gets light grey as its mask colour.
  const Image aMasked = aBox.GetItemImage(21);
  ASSERT_EQ(aMasked.GetKind(), IMAGE_KIND_MASKED);
  EXPECT_EQ(aMasked.GetSizePixel(), Size(4, 3));
  EXPECT_EQ(aMasked.GetMaskedBitmap()->aMaskColor.GetRed(), 0xC000);

  // The factory builds tool boxes for dialogs.
  std::unique_ptr<Window> pMade(
      CreateChildFromResource(&aRoot, WindowType::ToolBox, ResourceId(1)));
  ASSERT_NE(dynamic_cast<ToolBox*>(pMade.get()), nullptr);
  EXPECT_EQ(static_cast<ToolBox*>(pMade.get())->GetItemCount(), 6);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(ToolBoxResourceTest, ADockingPartThatFloatsPutsTheToolBoxInItsFloatingWindow) {
  // The docking part: the floating position in millimetres, floating; then two text buttons.
  SetProgramResources(R"(
resource ToolBox 1 { word 0 word 0 0 0x4020 long 0  word 0x000F word 2 word 20 word 10 word 1
  word 0x0081 word 1 word 2
  embed ToolBoxItem 0 { word 0x0011 word 7 string "Open" }
  embed ToolBoxItem 0 { word 0x0011 word 8 string "Save" }
}
)");
  Root aRoot;
  ToolBox aBox(&aRoot, ResourceId(1));
  ASSERT_TRUE(aBox.IsFloatingMode());
  const Window* pFloating = aBox.GetFloatingWindow();
  const Size aMm = MapUnitToScreenPixel(Size(20, 10), MAP_MM);
  EXPECT_EQ(pFloating->GetPosition(), Point(aMm.Width(), aMm.Height()));
  // Laid out in a wrapping row, the floating window sized by the floating size of one line.
  EXPECT_TRUE(aBox.IsHorizontal());
  EXPECT_EQ(aBox.GetParent(), pFloating);
  const ToolBoxFloatingSize& rOne = aBox.GetFloatingSizes().back();
  EXPECT_EQ(rOne.nLines, 1);
  EXPECT_EQ(pFloating->GetOutputSizePixel(), Size(rOne.nWidth, rOne.nHeight));
  EXPECT_EQ(aBox.GetSize(), Size(rOne.nWidth, rOne.nHeight));
  EXPECT_TRUE(aBox.IsVisible());
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(ToolBoxLayoutTest, TheItemInterface) {
  Root aRoot;
  ToolBox aBox(&aRoot, 0);
  for (uint16_t n = 1; n <= 6; ++n) aBox.InsertItem(n, "x", TIB_AUTOCHECK | TIB_RADIOCHECK);
  // 2 to position 5 ends at position 4.
  aBox.MoveItem(3, 5);
  EXPECT_EQ(aBox.GetItemPos(3), 4);
  aBox.MoveItem(3, 4);
  EXPECT_EQ(aBox.GetItemPos(3), 4);
  aBox.MoveItem(99, 0);
  EXPECT_EQ(aBox.GetItemCount(), 6);

  // The radio group runs to the first item without the radio bit on either side.
  aBox.InsertItem(7, "y", 0, 1);  // 1 7 2 4 5 3 6
  aBox.SetItemState(1, TOOLBOXSTATE_CHECK);
  aBox.SetItemState(2, TOOLBOXSTATE_CHECK);
  aBox.SetItemState(6, TOOLBOXSTATE_CHECK);
  aBox.SetItemState(4, TOOLBOXSTATE_CHECK);
  EXPECT_EQ(aBox.GetItemState(1), TOOLBOXSTATE_CHECK);  // beyond item 7
  EXPECT_EQ(aBox.GetItemState(2), TOOLBOXSTATE_NOCHECK);
  EXPECT_EQ(aBox.GetItemState(6), TOOLBOXSTATE_NOCHECK);
  EXPECT_EQ(aBox.GetItemState(4), TOOLBOXSTATE_CHECK);

  // Separators keep 8 for a size of 0; line counts are at least 1.
  aBox.InsertSeparator(0, 0);
  aBox.InsertSeparator(0, 12);
  aBox.InsertItem(30, "z", 0, 0);
  aBox.SetLineCount(0);
  EXPECT_EQ(aBox.GetLineCount(), 1);
  const Rectangle aFirst = aBox.GetItemRect(30);
  const Rectangle aNext = aBox.GetItemRect(1);
  EXPECT_EQ(aNext.Left() - aFirst.Right() - 1, 12 + 8 - 1);

  // Absent ids and positions past the end change nothing and answer nothing.
  aBox.RemoveItem(200);
  EXPECT_EQ(aBox.GetItemCount(), 10);
  EXPECT_TRUE(aBox.GetItemRect(99).IsEmpty());
  EXPECT_EQ(aBox.GetItemPos(99), TOOLBOX_ITEM_NOTFOUND);
  EXPECT_EQ(aBox.GetItemText(99), String());
  EXPECT_EQ(aBox.GetItemId(Point(-5, -5)), 0);
  EXPECT_EQ(aBox.GetItemId(Point(aFirst.Left() + 1, aFirst.Top() + 1)), 30);

  // Copies never take the window along.
  Window aChild(&aBox, 0);
  aBox.InsertWindow(40, &aChild);
  ToolBox aOther(&aRoot, 0);
  aOther.CopyItem(aBox, 40);
  EXPECT_EQ(aOther.GetItemCount(), 1);
  EXPECT_EQ(aOther.GetItemWindow(40), nullptr);
  aOther.CopyItems(aBox);
  EXPECT_EQ(aOther.GetItemCount(), aBox.GetItemCount());
  EXPECT_EQ(aOther.GetItemWindow(40), nullptr);
  EXPECT_EQ(aBox.GetItemWindow(40), &aChild);
  aOther.Clear();
  EXPECT_EQ(aOther.GetItemCount(), 0);
}

// Pixels: the face colours by letter.
char FaceChar(win16::COLORREF n) {
  switch (n) {
    case 0x000000: return '#';
    case 0xFFFFFF: return 'W';
    case 0x808080: return 'S';
    case 0xC0C0C0: return '.';
    case 0x00FF00: return 'g';
    case 0xFF0000: return 'b';
    default: return '?';
  }
}

std::string Pixels(Window& rWindow, const Rectangle& r, PixelChar pChar = FaceChar) {
  const win16::HDC hDC = win16::GetDC(rWindow.GetWindowHandle());
  std::string a;
  for (int32_t y = r.Top(); y <= r.Bottom(); ++y) {
    for (int32_t x = r.Left(); x <= r.Right(); ++x)
      a += pChar(win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    a += '\n';
  }
  win16::ReleaseDC(rWindow.GetWindowHandle(), hDC);
  return a;
}

std::string Rows(const std::vector<std::string>& r) { return JoinRows(r); }

class ToolBoxDrawTest : public restest::ResourceTest {
 protected:
  // A shown tool box on a button-face background.
  std::unique_ptr<ToolBox> Make(uint16_t nStyle = 0) {
    auto p = std::make_unique<ToolBox>(pRoot.get(), nStyle);
    p->SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
    return p;
  }
  void SetUp() override {
    ResourceTest::SetUp();
    pRoot = std::make_unique<Root>();
  }
  // The windows go before the library ends.
  void TearDown() override {
    pRoot.reset();
    ResourceTest::TearDown();
  }
  std::unique_ptr<Root> pRoot;
};

TEST_F(ToolBoxDrawTest, FlatFacesNormalAndPressed) {
  auto pBox = Make();
  pBox->SetLookBits(TOOLBOX_LOOK_FLATFACE);
  pBox->InsertItem(1, String());  // an empty button: 16 x 15 and 6
  pBox->SetOutputSize(Size(40, 30));
  pBox->Show();
  controltest::Pump();
  ASSERT_EQ(pBox->GetButtonSize(), Size(22, 21));
  const Rectangle aRect = pBox->GetItemRect(1);
  pBox->Update();
  // The frame ends 4 before the far edges; its drop shadow is 3 wide, from 4 in.
  const std::string aNormal = Rows({
      "WWWWWWWWWWWWWWWWWWW...", "W.................S...", "W.................S...",
      "W.................S...", "W.................SSSS", "W.................SSSS",
      "W.................SSSS", "W.................SSSS", "W.................SSSS",
      "W.................SSSS", "W.................SSSS", "W.................SSSS",
      "W.................SSSS", "W.................SSSS", "W.................SSSS",
      "W.................SSSS", "W.................SSSS", "WSSSSSSSSSSSSSSSSSSSSS",
      "....SSSSSSSSSSSSSSSSSS", "....SSSSSSSSSSSSSSSSSS", "....SSSSSSSSSSSSSSSSSS",
  });
  EXPECT_EQ(Pixels(*pBox, aRect), aNormal);
  // Pressed: one pixel right and down, the shadow 2 wide.
  pBox->DrawItem(0, 1);
  const std::string aPressed = Rows({
      "......................", ".WWWWWWWWWWWWWWWWWWW..", ".W.................S..",
      ".W.................S..", ".W.................S..", ".W.................SSS",
      ".W.................SSS", ".W.................SSS", ".W.................SSS",
      ".W.................SSS", ".W.................SSS", ".W.................SSS",
      ".W.................SSS", ".W.................SSS", ".W.................SSS",
      ".W.................SSS", ".W.................SSS", ".W.................SSS",
      ".WSSSSSSSSSSSSSSSSSSSS", ".....SSSSSSSSSSSSSSSSS", ".....SSSSSSSSSSSSSSSSS",
  });
  EXPECT_EQ(Pixels(*pBox, aRect), aPressed);
}

// A device to draw the reference faces on.
std::string FaceOf(ToolBox& rBox, const Size& rSize, uint16_t nStyle) {
  VirtualDevice aDev(rBox);
  aDev.SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  EXPECT_TRUE(aDev.SetOutputSizePixel(rSize));
  DrawButton(aDev, Rectangle(Point(0, 0), rSize), nStyle);
  return JoinRows(PixelMask(aDev.GetDC(), rSize.Width(), rSize.Height(), FaceChar));
}

TEST_F(ToolBoxDrawTest, ButtonFacesInEveryStateComeFromTheSharedFaces) {
  SetProgramResources(R"(bitmap 5 { colors 0x000000 rows "0000" "0000" "0000" "0000" })"
                      "\nresource Bitmap 1 { word 0 word 5 string \"\" }\n");
  auto pBox = Make();
  // Masked (by a colour it does not use), so that it has a disabled look.
  const Image aBlack(Bitmap(ResourceId(1)), Color(COL_WHITE));
  ASSERT_EQ(aBlack.GetSizePixel(), Size(4, 4));
  pBox->InsertItem(1, aBlack);
  pBox->SetOutputSize(Size(40, 30));
  pBox->Show();
  controltest::Pump();
  pBox->Update();
  const Size aButton = pBox->GetButtonSize();
  ASSERT_EQ(aButton, Size(15, 15));  // at least 8 x 8 and 7
  const Rectangle aRect = pBox->GetItemRect(1);
  // The pixel of the image at (x, y) of it in a picture of the button.
  auto ImagePixel = [&](const std::string& rPicture, int32_t nAt, int32_t x, int32_t y) {
    return rPicture[static_cast<size_t>((nAt + y) * (aButton.Width() + 1) + nAt + x)];
  };
  auto ImageHasBlack = [&](const std::string& rPicture, int32_t nAt) {
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 4; ++x)
        if (ImagePixel(rPicture, nAt, x, y) == '#') return true;
    return false;
  };
  struct Case {
    uint16_t nState, nLook, nStyle;
    int32_t nImageAt;  // the image's offset inside the button
  };
  const uint16_t nBase = BUTTON_DRAW_THINHIGHLIGHT;
  for (const Case c : {Case{0, 0, nBase, 5}, Case{0, 1, nBase | BUTTON_DRAW_PRESSED, 7},
                       Case{1, 0, nBase | BUTTON_DRAW_CHECKED, 6},
                       Case{1, 1, nBase | BUTTON_DRAW_CHECKED | BUTTON_DRAW_PRESSED, 7}}) {
    pBox->SetItemState(1, c.nState);
    pBox->DrawItem(0, c.nLook);
    std::string aWant = FaceOf(*pBox, aButton, c.nStyle);
    // The image's 4 x 4 black pixels on top of the face.
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 4; ++x)
        aWant[static_cast<size_t>((c.nImageAt + y) * (aButton.Width() + 1) + c.nImageAt + x)] = '#';
    EXPECT_EQ(Pixels(*pBox, aRect), aWant) << "state " << c.nState << " look " << c.nLook;
  }
  // In the third state the face is the don't-know face and the image has its disabled look;
  // a disabled item shows the disabled look too.
  pBox->SetItemState(1, TOOLBOXSTATE_DONTKNOW);
  pBox->DrawItem(0, 0);
  const std::string aDontKnow = Pixels(*pBox, aRect);
  const std::string aDontKnowFace = FaceOf(*pBox, aButton, nBase | BUTTON_DRAW_DONTKNOW);
  EXPECT_EQ(aDontKnow.substr(0, 4 * 16), aDontKnowFace.substr(0, 4 * 16));
  EXPECT_FALSE(ImageHasBlack(aDontKnow, 5));
  pBox->SetItemState(1, TOOLBOXSTATE_NOCHECK);
  pBox->DrawItem(0, 0);
  EXPECT_TRUE(ImageHasBlack(Pixels(*pBox, aRect), 5));
  pBox->EnableItem(1, false);
  pBox->DrawItem(0, 0);
  EXPECT_FALSE(ImageHasBlack(Pixels(*pBox, aRect), 5));
}

TEST_F(ToolBoxDrawTest, DropDownArrowAndHotTrackingSeparators) {
  auto pBox = Make();
  pBox->SetLookBits(TOOLBOX_LOOK_HOTTRACK);
  pBox->InsertSeparator();
  pBox->InsertItem(1, String(), TIB_DROPDOWN);
  pBox->InsertSeparator();
  pBox->InsertItem(2, String());
  pBox->SetOutputSize(Size(80, 30));
  pBox->Show();
  controltest::Pump();
  pBox->Update();
  const Rectangle aButton = pBox->GetItemRect(1);
  ASSERT_EQ(aButton.GetSize(), Size(23, 22));
  // The arrow points down (docked at the top): black bars, green inside, at the content's
  // right less 6 and its top.
  const int32_t nX = aButton.Left() + 3 + 16 - 6, nY = aButton.Top() + 3;
  EXPECT_EQ(Pixels(*pBox, Rectangle(nX, nY, nX + 6, nY + 3)),
            Rows({"#######", ".#ggg#.", "..#g#..", "...#..."}));
  // A groove only where both neighbours are buttons: not at the first position.
  // The second separator starts where button 1 ends (they overlap by a pixel); its groove is
  // shadow and light at its middle.
  const int32_t nSep2 = aButton.Right();
  EXPECT_EQ(Pixels(*pBox, Rectangle(nSep2 + 2, 5, nSep2 + 5, 5)), ".SW.\n");
  EXPECT_EQ(Pixels(*pBox, Rectangle(0, 5, 7, 5)), "........\n");
}

TEST_F(ToolBoxDrawTest, ScrollButtonsAndTheArrowButton) {
  auto pBox = Make(TB_WRAP);
  pBox->SetButtonType(TOOLBOX_BUTTON_TEXT);
  Texts(*pBox, 1, 4);
  pBox->SetArrowButtonText("More");
  pBox->SetOutputSize(Size(100, 23));
  pBox->Show();
  controltest::Pump();
  pBox->Update();
  // The arrow button takes 11 of the line and lies 2 beyond it; the scroll buttons 15 more.
  const Rectangle aArrow = pBox->GetArrowButtonRect();
  EXPECT_TRUE((Rect{91, 0, 102, 20}) == aArrow) << Show(aArrow);
  const Rectangle aUpper = pBox->GetUpperScrollRect(), aLower = pBox->GetLowerScrollRect();
  EXPECT_TRUE((Rect{76, 0, 87, 10}) == aUpper) << Show(aUpper);
  EXPECT_TRUE((Rect{76, 10, 87, 20}) == aLower) << Show(aLower);
  // The arrow points left, black with a blue inside, 3 in, 1 further along and centred across.
  EXPECT_EQ(Pixels(*pBox, Rectangle(95, 7, 98, 13)),
            Rows({"...#", "..##", ".#b#", "#bb#", ".#b#", "..##", "...#"}));
  // The scroll buttons are spin buttons one above the other: on the first line only the lower
  // one is enabled.
  VirtualDevice aDev(*pBox);
  aDev.SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  ASSERT_TRUE(aDev.SetOutputSizePixel(Size(100, 23)));
  DrawSpinButtons(aDev, aUpper, aLower, false, false, false, true, false);
  const Rectangle aBoth(aUpper.Left(), aUpper.Top(), aLower.Right(), aLower.Bottom());
  std::string aWant;
  for (int32_t y = aBoth.Top(); y <= aBoth.Bottom(); ++y) {
    for (int32_t x = aBoth.Left(); x <= aBoth.Right(); ++x)
      aWant += FaceChar(
          win16::GetPixel(aDev.GetDC(), static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    aWant += '\n';
  }
  EXPECT_EQ(Pixels(*pBox, aBoth), aWant);
}

TEST_F(ToolBoxDrawTest, FacesAreSharedByEqualToolBoxesAndGoWithTheLast) {
  auto pFirst = Make();
  auto pSecond = Make();
  auto pLarger = Make();
  pFirst->InsertItem(1, "ab");
  pSecond->InsertItem(1, "cd");
  pLarger->SetLookBits(TOOLBOX_LOOK_FLATFACE);
  pLarger->InsertItem(1, "abcdef");
  for (ToolBox* p : {pFirst.get(), pSecond.get(), pLarger.get()}) p->GetItemRect(1);
  EXPECT_EQ(pFirst->GetFaceDevice(), pSecond->GetFaceDevice());
  EXPECT_NE(pFirst->GetFaceDevice(), pLarger->GetFaceDevice());
  EXPECT_EQ(GetButtonFaceCount(), 2);
  pFirst.reset();
  EXPECT_EQ(GetButtonFaceCount(), 2);
  ASSERT_NE(pSecond->GetFaceDevice(), nullptr);
  // The one left still draws from its faces.
  pSecond->SetOutputSize(Size(40, 30));
  pSecond->Show();
  controltest::Pump();
  pSecond->Update();
  EXPECT_NE(Pixels(*pSecond, pSecond->GetItemRect(1)).find('W'), std::string::npos);
  pSecond.reset();
  pLarger.reset();
  EXPECT_EQ(GetButtonFaceCount(), 0);
  EXPECT_EQ(GetGlobalData()->pToolBoxFaces, nullptr);
}

TEST_F(ToolBoxDrawTest, TextOnlyButtonsDockedLeftShowTheirTextTurned) {
  auto pBox = Make();
  pBox->SetAlign(TOOLBOX_ALIGN_LEFT);
  pBox->InsertItem(1, "abc");  // symbol type: a text-only button gets its own width
  pBox->SetOutputSize(Size(40, 60));
  pBox->Show();
  controltest::Pump();
  pBox->Update();
  const Rectangle aRect = pBox->GetItemRect(1);
  // Along the column the button is as long as the text and 9.
  EXPECT_EQ(aRect.GetHeight(), 24 + 2 + 7) << Show(aRect);
  // The ink is taller than wide: the text runs up the button.
  const std::string aPixels = Pixels(
      *pBox, Rectangle(aRect.Left() + 3, aRect.Top() + 3, aRect.Right() - 3, aRect.Bottom() - 3));
  int32_t nTop = 1000, nBottom = -1, nLeft = 1000, nRight = -1, nRow = 0, nCol = 0;
  for (const char c : aPixels) {
    if (c == '\n') {
      ++nRow;
      nCol = 0;
      continue;
    }
    if (c == '#') {
      nTop = std::min(nTop, nRow);
      nBottom = std::max(nBottom, nRow);
      nLeft = std::min(nLeft, nCol);
      nRight = std::max(nRight, nCol);
    }
    ++nCol;
  }
  ASSERT_GE(nBottom, 0) << aPixels;
  EXPECT_GT(nBottom - nTop, nRight - nLeft);
}

}  // namespace
