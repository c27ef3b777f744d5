// The browse box's look and layout: the pictures of its titles and rows (the handle column, a
// selected row, the cell cursor, the grid lines), the title border dragged and double-clicked,
// the control area left of the horizontal scroll bar, the heights that follow the fonts, and
// the cells of an owner that paints in a map mode of its own.
#include <gtest/gtest.h>

#include "browsetest.h"
#include "controls/scrollbar.h"

namespace {

using browsetest::BrowseTest;
using browsetest::Log;
using controlstest::Feed;
using controlstest::Picture;

// A handle column of 5 pixels and two columns of 8, the first titled "I", rows 5 high.
class BrowseLookTest : public BrowseTest {
 protected:
  browsetest::RecordingBox& MakeSmall() {
    pBox = std::make_unique<browsetest::RecordingBox>(pRoot.get(), kMode);
    auto& r = *pBox;
    r.InsertHandleColumn(5);
    r.InsertDataColumn(1, "I", 8);
    r.InsertDataColumn(2, "", 8);
    r.SetDataRowHeight(5);
    r.RowInserted(0, 3);
    r.SetPositionAndSize(Point(0, 0), Size(200, 120));
    r.bMarkCells = true;
    r.Show();
    controlstest::Pump();
    return r;
  }
  ScrollBar* Bar(bool bHorizontal) {
    for (uint16_t n = 0; n < pBox->GetChildCount(); ++n)
      if (auto* p = dynamic_cast<ScrollBar*>(pBox->GetChild(n)))
        if (((p->GetStyle() & WB_HSCROLL) != 0) == bHorizontal) return p;
    return nullptr;
  }
};

TEST_F(BrowseLookTest, TheTitlesAreRaisedFacesWithTheirTextsAndTheRowsShowTheCursorAndSelection) {
  auto& r = MakeSmall();
  ASSERT_EQ(r.GetHeaderHeight(), 20) << "the test font's line of 16 and 4";
  r.SelectRow(1);
  ASSERT_TRUE(r.GoToRowColumnId(2, 2));
  r.Update();
  r.GetDataWindow().Update();

  // Each title: highlight (white) above and left, shadow below and right; "I" is a block of
  // the font.
  std::string aTitles;
  aTitles += "                     ..\n";
  for (int y = 1; y <= 18; ++y)
    aTitles += y >= 3 && y <= 13 ? " ...s ..####s ......s..\n" : " ...s ......s ......s..\n";
  aTitles += "sssssssssssssssssssss..\n";
  EXPECT_EQ(Picture(r, Rectangle(0, 0, 22, 19)), aTitles);

  // The rows: the handle cells on the face, the owner's marks (2 x 2) in each cell's corner,
  // the grid lines (grey) right of and below each cell, row 1 selected, the cursor's frame
  // on row 2 of column 2, and the empty window below the last row and right of the columns.
  EXPECT_EQ(Picture(r.GetDataWindow(), Rectangle(0, 0, 22, 19)),
            "##..s##     s##     s  \n"
            "##..s##     s##     s  \n"
            "....s       s       s  \n"
            "....s       s       s  \n"
            "sssssssssssssssssssss  \n"
            "##..s##HHHHHs##HHHHHs  \n"
            "##..s##HHHHHs##HHHHHs  \n"
            "....sHHHHHHHsHHHHHHHs  \n"
            "....sHHHHHHHsHHHHHHHs  \n"
            "sssssssssssssssssssss  \n"
            "##..s##     s#######s  \n"
            "##..s##     s##    #s  \n"
            "....s       s#     #s  \n"
            "....s       s#######s  \n"
            "sssssssssssssssssssss  \n"
            "                       \n"
            "                       \n"
            "                       \n"
            "                       \n"
            "                       \n");

  // A selected column's title is pressed in; the highlighted cursor row lights its cells.
  r.SelectColumnId(2);
  r.SetMode(static_cast<uint16_t>(kMode | BROWSE_HIGHLIGHTROW));
  r.Update();
  r.GetDataWindow().Update();
  EXPECT_EQ(Picture(r, Rectangle(13, 0, 20, 2)), "ssssssss\ns...... \ns...... \n");
  EXPECT_EQ(Picture(r.GetDataWindow(), Rectangle(0, 10, 22, 11)),
            "##..s##HHHHHs#######s  \n"
            "##..s##HHHHHs##HHHH#s  \n");
}

TEST_F(BrowseLookTest, HeightsFollowTheFontsAndARowHeightBelowOneTakesTheFonts) {
  auto& r = MakeSmall();
  const int32_t nFontRow = r.GetDataWindow().GetTextSize(String()).Height() + 2;
  r.SetDataRowHeight(0);
  EXPECT_EQ(r.GetDataRowHeight(), nFontRow);
  r.SetDataRowHeight(-7);
  EXPECT_EQ(r.GetDataRowHeight(), nFontRow);
  const Font aBig(String("Arial"), Size(0, 32));
  r.SetDataFont(aBig);
  EXPECT_EQ(r.GetDataRowHeight(), r.GetDataWindow().GetTextSize(String()).Height() + 2);
  EXPECT_GT(r.GetDataRowHeight(), nFontRow);
  r.SetHeaderFont(aBig);
  EXPECT_EQ(r.GetHeaderHeight(), r.GetTextSize(String()).Height() + 4);
  EXPECT_EQ(r.GetDataWindow().GetPosition().Y(), r.GetHeaderHeight());
}

TEST_F(BrowseTest, DraggingATitleBorderResizesTheColumnAndTellsTheOwner) {
  auto& r = Make(20);
  const int32_t nY = r.GetHeaderHeight() / 2;
  const int32_t nBorder = 12 + 40 + 40 - 1;  // the right edge of column 2
  const win16::POINT a = controlstest::At(r, nBorder, nY);
  Feed({win16::input::MouseMove(a.x, a.y)});
  EXPECT_EQ(r.GetPointer(), Pointer(6)) << "the sizing pointer over a border";
  Feed({win16::input::Down(a.x, a.y)});
  EXPECT_TRUE(r.IsInOwnMouseAction());
  Feed({win16::input::MouseMove(a.x + 10, a.y), win16::input::MouseMove(a.x + 20, a.y)});
  EXPECT_EQ(r.GetColumnWidth(2), 40) << "the width changes when the border is let go";
  Feed({win16::input::Up(a.x + 20, a.y)});
  EXPECT_FALSE(r.IsInOwnMouseAction());
  EXPECT_EQ(r.GetColumnWidth(2), 60);
  EXPECT_EQ(r.aLog, (Log{"resized 2 to 60"}));
  EXPECT_EQ(r.GetFieldRect(0, 3).Left(), 12 + 40 + 60);

  // Dragged past the column's left edge it keeps one pixel; Escape cancels a drag.
  r.aLog.clear();
  const win16::POINT b = controlstest::At(r, 12 + 40 - 1, nY);
  Feed({win16::input::Wait(1000), win16::input::Down(b.x, b.y),
        win16::input::MouseMove(b.x - 100, b.y), win16::input::Up(b.x - 100, b.y)});
  EXPECT_EQ(r.GetColumnWidth(1), 1);
  const win16::POINT c = controlstest::At(r, 12 + 1 + 60 - 1, nY);
  Feed({win16::input::Wait(1000), win16::input::Down(c.x, c.y),
        win16::input::MouseMove(c.x + 30, c.y), win16::input::KeyDown(win16::VK_ESCAPE),
        win16::input::KeyUp(win16::VK_ESCAPE), win16::input::Up(c.x + 30, c.y)});
  EXPECT_EQ(r.GetColumnWidth(2), 60);
  EXPECT_EQ(r.aLog, (Log{"resized 1 to 1"}));
}

TEST_F(BrowseTest, ADoubleClickOnATitleBorderAsksToFitThatColumnMadeCurrent) {
  auto& r = Make(20);
  const win16::POINT a = controlstest::At(r, 12 + 3 * 40 - 1, r.GetHeaderHeight() / 2);
  Feed({win16::input::Down(a.x, a.y), win16::input::Up(a.x, a.y), win16::input::Down(a.x, a.y),
        win16::input::Up(a.x, a.y)});
  EXPECT_EQ(r.Only({"moved", "fit", "resized"}), (Log{"moved -1:3", "fit 3"}));
  // Where the owner refuses the column, nothing is fitted.
  r.aLog.clear();
  r.bAllow = false;
  const win16::POINT b = controlstest::At(r, 12 + 40 - 1, r.GetHeaderHeight() / 2);
  Feed({win16::input::Wait(1000), win16::input::Down(b.x, b.y), win16::input::Up(b.x, b.y),
        win16::input::Down(b.x, b.y), win16::input::Up(b.x, b.y)});
  EXPECT_EQ(r.Only({"fit"}), Log{});
}

TEST_F(BrowseLookTest, TheControlAreaReserveMovesTheHorizontalScrollBarRight) {
  auto& r = MakeSmall();
  ScrollBar* pHorizontal = Bar(true);
  ScrollBar* pVertical = Bar(false);
  ASSERT_TRUE(pHorizontal && pVertical);
  const int32_t nBarHeight = pHorizontal->GetSize().Height();
  const int32_t nDataWidth = r.GetDataWindow().GetSize().Width();
  EXPECT_EQ(pHorizontal->GetPosition(), Point(0, 120 - nBarHeight));
  EXPECT_EQ(pHorizontal->GetSize().Width(), nDataWidth);
  EXPECT_EQ(r.GetControlArea(),
            Rectangle(Point(0, 120 - nBarHeight), Size(nDataWidth, nBarHeight)));
  r.SetControlAreaWidth(60);
  EXPECT_EQ(pHorizontal->GetPosition(), Point(60, 120 - nBarHeight));
  EXPECT_EQ(pHorizontal->GetSize().Width(), nDataWidth - 60);
  EXPECT_EQ(pVertical->GetPosition().X(), nDataWidth) << "the vertical bar stays";
  // Kept across a resize; wider than the room it leaves the bar no width.
  r.SetSize(Size(300, 120));
  EXPECT_EQ(pHorizontal->GetPosition().X(), 60);
  r.SetControlAreaWidth(5000);
  EXPECT_EQ(pHorizontal->GetSize().Width(), 0);
}

TEST_F(BrowseLookTest, AnOwnerWithAMapModeGetsItsCellsInItsUnits) {
  struct Twips : browsetest::RecordingBox {
    using RecordingBox::RecordingBox;
    void PaintField(OutputDevice& rDev, const Rectangle& rRect, uint16_t nId) override {
      if (nId == 2 && nSeekRow == 1) aLogic = rRect, aPixel = rDev.LogicToPixel(rRect);
    }
    Rectangle aLogic, aPixel;
  };
  auto pTwips = std::make_unique<Twips>(pRoot.get(), kMode);
  Twips& t = *pTwips;
  t.InsertHandleColumn(5);
  t.InsertDataColumn(1, "", 8);
  t.InsertDataColumn(2, "", 8);
  t.SetDataRowHeight(5);
  t.RowInserted(0, 3);
  t.SetPositionAndSize(Point(0, 0), Size(200, 120));
  t.GetDataWindow().SetMapMode(MapMode(MAP_TWIP));
  t.Show();
  controlstest::Pump();
  t.GetDataWindow().Update();
  EXPECT_EQ(t.aPixel, t.GetFieldRect(1, 2)) << "pixels " << t.aPixel.Left();
  EXPECT_EQ(t.aLogic.Left(), 13 * 15) << "twips: 15 a pixel at 96 dpi";
}

}  // namespace
