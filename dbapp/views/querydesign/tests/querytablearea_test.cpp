// The table area with its table windows on the screen: aliases and placement, the field lists
// and where join lines meet them, joins from drops, closing a table, tracking a window, and
// the pixels of a join line and of the tracking rectangle.
#include <memory>
#include <string>
#include <vector>

#include "app/dragserver.h"
#include "app/mouseevent.h"
#include "app/systemwindow.h"
#include "kotlib/inetbookmark.h"
#include "querydesigntest.h"
#include "views/querydesign/querystatementwriter.h"
#include "views/querydesign/querytablearea.h"
#include "views/querydesign/querytablewindow.h"
#include "win16.h"

namespace {

// A design whose table area is a window on the main window; messages recorded, tables from the
// test's catalogue.
class WindowDesign : public QueryDesign {
 public:
  WindowDesign(Window* pParent, TbeConnection* pNewConnection)
      : pConnection(pNewConnection), aArea(pParent, *this), aGrid(*this) {
    aCatalogue = TestCatalogue();
    aArea.SetPositionAndSize(Point(0, 0), Size(400, 220));
    aArea.Show();
  }
  TbeConnection* GetConnection() const override { return pConnection; }
  QueryAreaModel& GetArea() override { return aArea; }
  QueryGridModel& GetGrid() override { return aGrid; }
  void ShowMessage(uint16_t nId, QueryMessageKind, const String& rArgument) override {
    aMessages.push_back(std::to_string(nId) + " " + Str(rArgument));
  }
  void AddTable(const String& rQualifier, const String& rTableName, const String& rAlias) override {
    aArea.AddTableWindow(rQualifier, rTableName, rAlias);
  }
  void NotifyModified() override { ++nModified; }
  String GetDatabaseFile() const override { return aFile; }
  QueryTableModel::FieldSource LoadFields(QueryTableModel& rTable) override {
    return LoadFromCatalogue(aCatalogue, rTable);
  }

  TbeConnection* pConnection;
  QueryTableArea aArea;
  QueryGridModel aGrid;
  std::map<std::string, CatalogueDesign::Columns> aCatalogue;
  std::vector<std::string> aMessages;
  int nModified = 0;
  String aFile;
};

class AreaTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    pDesign = std::make_unique<WindowDesign>(&MainWindow(), pShop->GetConnection());
  }
  void TearDown() override {
    pDesign.reset();
    Pump();
    ContentTest::TearDown();
  }
  QueryTableArea& Area() { return pDesign->aArea; }
  std::vector<std::string> Aliases() {
    std::vector<std::string> a;
    for (size_t n = 0; n < Area().GetTableCount(); ++n)
      a.push_back(Str(Area().GetTable(n).GetAlias()));
    return a;
  }
  // The join between two windows' entries, as a drop of the first onto the second makes it.
  void Drop(QueryTableWindow& rFrom, int32_t nFrom, QueryTableWindow& rTo, int32_t nTo) {
    TbxTabDragInfo a;
    TbxTabDragInfo b;
    ASSERT_TRUE(rFrom.DescribeField(nFrom, a));
    ASSERT_TRUE(rTo.DescribeField(nTo, b));
    TbxTabDragInfo::Block aBlock;
    ASSERT_TRUE(a.WriteBlock(rFrom.GetReference(), aBlock));
    TbxTabDragInfo aRead;
    ASSERT_TRUE(Area().ReadDroppedField(aBlock.data(), aBlock.size(), aRead));
    Area().AddJoin(QueryConnection::Between(aRead, b));
  }
  static MouseEvent At(int32_t x, int32_t y) {
    MouseEvent a;
    a.aPos = Point(x, y);
    return a;
  }
  std::unique_ptr<WindowDesign> pDesign;
};

TEST_F(AreaTest, AliasesPlacesAndFieldsOfNewTableWindows) {
  for (int n = 0; n < 3; ++n) ASSERT_NE(Area().AddTableWindow("", "A", ""), nullptr);
  EXPECT_EQ(Aliases(), (std::vector<std::string>{"A", "A_1", "A_2"}));
  // Each right of the one before: one past its last pixel column, and 17 more.
  EXPECT_EQ(Area().GetTableWindow(0).GetPosition(), Point(17, 17));
  EXPECT_EQ(Area().GetTableWindow(1).GetPosition(), Point(17 + 120 - 1 + 17, 17));
  EXPECT_EQ(Area().GetTableWindow(0).GetSize(), Size(120, 120));
  EXPECT_TRUE(Area().GetTableWindow(2).IsActive());
  EXPECT_FALSE(Area().GetTableWindow(0).IsActive());
  ASSERT_TRUE(Area().RemoveTableWindow("A_1"));
  EXPECT_TRUE(Area().GetTableWindow(0).IsActive());
  ASSERT_NE(Area().AddTableWindow("", "A", ""), nullptr);
  EXPECT_EQ(Aliases(), (std::vector<std::string>{"A", "A_2", "A_3"}));
  // Quotes go from an alias; a table the source does not know gives an empty window.
  ASSERT_NE(Area().AddTableWindow("", "NO\"PE", ""), nullptr);
  EXPECT_EQ(Aliases().back(), "NOPE");
  EXPECT_EQ(pDesign->aMessages, (std::vector<std::string>{"15604 NO\"PE"}));
  EXPECT_EQ(Area().GetTableWindow(3).GetFieldList().GetEntryCount(), 0u);
  QueryTableWindow& rA = Area().GetTableWindow(0);
  ASSERT_EQ(rA.GetFieldList().GetEntryCount(), 4u);
  EXPECT_EQ(Str(rA.GetFieldList().GetEntry(0)->GetText()), "*");
  EXPECT_EQ(Str(rA.GetFieldList().GetEntry(3)->GetText()), "X");
}

TEST_F(AreaTest, JoinsFromDropsAndWhatClosingATableTakesWithIt) {
  QueryTableWindow& rA = *Area().AddTableWindow("", "A", "");
  QueryTableWindow& rB = *Area().AddTableWindow("", "B", "");
  Drop(rA, 1, rB, 2);
  Drop(rA, 1, rB, 2);
  ASSERT_EQ(Area().GetJoins().size(), 1u);
  EXPECT_TRUE(Area().HasJoins(rA));
  for (auto [pWindow, pField] : {std::pair{&rB, "Z"}, std::pair{&rA, "ID"}}) {
    TbxTabDragInfo a;
    ASSERT_TRUE(pWindow->FindField(pField, a));
    (void)pDesign->aGrid.InsertField(false, true, -1, a);
  }
  // The windows' design writes its statement as any other.
  EXPECT_EQ(Str(QueryStatementWriter(*pDesign).GenerateStatement()),
            "SELECT \"B\".\"Z\",\"A\".\"ID\" FROM \"A\" \"A\",\"B\" \"B\" WHERE (\"A\".\"ID\" = "
            "\"B\".\"AID\")");
  ASSERT_TRUE(Area().RemoveTableWindow("A"));
  EXPECT_TRUE(Area().GetJoins().empty());
  EXPECT_EQ(Str(pDesign->aGrid.GetField(1)->aFieldName), "Z");
  EXPECT_TRUE(pDesign->aGrid.GetField(2)->aFieldName.IsEmpty());
  EXPECT_EQ(pDesign->aGrid.GetColumnCount(), 2);
  EXPECT_FALSE(Area().RemoveTableWindow("A"));
}

TEST_F(AreaTest, AFieldDraggedByTheMouseOntoAnotherWindowsFieldJoinsThem) {
  QueryTableWindow& rA = *Area().AddTableWindow("", "A", "");
  QueryTableWindow& rB = *Area().AddTableWindow("", "B", "");
  Pump();
  // Pressed on A's ID, moved in steps past the drag distance, released on B's AID.
  const auto Entry = [](QueryTableWindow& rTable, uint32_t nPosition) {
    TableFieldListBox& rList = rTable.GetFieldList();
    const Point aCenter = rList.GetEntryRect(rList.GetEntry(nPosition)).Center();
    win16::POINT a{static_cast<win16::INT>(aCenter.X()), static_cast<win16::INT>(aCenter.Y())};
    win16::ClientToScreen(rList.GetWindowHandle(), &a);
    return a;
  };
  const win16::POINT aFrom = Entry(rA, 1);
  const win16::POINT aTo = Entry(rB, 2);
  namespace input = win16::input;
  input::Script({input::Down(aFrom.x, aFrom.y)});
  const auto Step = [](win16::INT a, win16::INT b, int n) {
    return static_cast<win16::INT>(a + (b - a) * n / 4);
  };
  for (int n = 1; n <= 4; ++n)
    input::Script({input::MouseMove(Step(aFrom.x, aTo.x, n), Step(aFrom.y, aTo.y, n))});
  input::Script({input::Up(aTo.x, aTo.y)});
  while (input::FeedNext()) Pump();
  Pump();
  ASSERT_EQ(Area().GetJoins().size(), 1u);
  const QueryConnection& r = Area().GetJoins().front();
  EXPECT_EQ(r.pFromWindow, &rA);
  EXPECT_EQ(r.nFromPosition, 1);
  EXPECT_EQ(r.pToWindow, &rB);
  EXPECT_EQ(r.nToPosition, 2);
}

TEST_F(AreaTest, JoinLinesMeetEntriesScrolledAwayAtTheListsEdges) {
  QueryTableWindow& rB = *Area().AddTableWindow("", "B", "");
  TableFieldListBox& rList = rB.GetFieldList();
  const int32_t nTop = rB.GetPosition().Y() + rList.GetPosition().Y();
  const int32_t nHalf = rList.GetEntryHeight() / 2;
  EXPECT_EQ(rB.GetEntryY(0), nTop + nHalf);
  EXPECT_EQ(rB.GetEntryY(2), nTop + 2 * rList.GetEntryHeight() + nHalf);
  EXPECT_EQ(rB.GetEntryY(9), 0);
  // Made so low that its last entries lie below the list.
  rB.SetSize(Size(120, rList.GetPosition().Y() + 2 * rList.GetEntryHeight() + 4));
  EXPECT_EQ(rB.GetEntryY(4), nTop + rList.GetSize().Height());
  rList.SetTopEntryPos(3);
  EXPECT_EQ(rB.GetEntryY(0), nTop - nHalf);
}

TEST_F(AreaTest, TrackingMovesAndSizesAWindowWithinItsLimits) {
  QueryTableWindow& rA = *Area().AddTableWindow("", "A", "");
  // Dragged above and left of the origin: it lands at 0.
  Area().StartMove(rA, Point(30, 20));
  Area().MouseMove(At(0, 0));
  Area().MouseButtonUp(At(0, 0));
  EXPECT_EQ(rA.GetPosition(), Point(0, 0));
  EXPECT_EQ(rA.GetSize(), Size(120, 120));
  // The right edge dragged past the left one stops a pixel short of it.
  Area().StartResize(rA, 8, Point(119, 50));
  Area().MouseMove(At(-100, 50));
  Area().MouseButtonUp(At(-100, 50));
  EXPECT_EQ(rA.GetSize(), Size(1, 120));
  Area().StartResize(rA, 2 | 8, Point(0, 119));
  Area().MouseMove(At(60, 200));
  Area().MouseButtonUp(At(60, 200));
  EXPECT_EQ(rA.GetSize(), Size(61, 201));
  EXPECT_EQ(rA.GetBorderBits(Point(1, 1)), 1 | 4);
  EXPECT_EQ(rA.GetBorderBits(Point(30, 30)), 0);
}

// Black '#', the button face '.', white ' ', '?' any other.
char Shade(win16::COLORREF n) { return n == 0 ? '#' : n == 0xC0C0C0 ? '.' : n == 0xFFFFFF ? ' ' : '?'; }

std::string Picture(const Window& rWindow, const Rectangle& rRect) {
  return PixelPicture(rWindow, rRect, &Shade);
}

TEST_F(AreaTest, AJoinLineWithItsEndBoxesAndATrackingRectangleThatLeavesNoTrace) {
  QueryTableWindow& rA = *Area().AddTableWindow("", "A", "");
  QueryTableWindow& rB = *Area().AddTableWindow("", "B", "");
  rB.SetPosition(Point(240, 17));
  Area().UpdateJoinRegion();
  Drop(rA, 1, rB, 1);
  Pump();
  const int32_t y = rA.GetEntryY(1);
  ASSERT_EQ(y, rB.GetEntryY(1));
  // From A's right edge (136) 14 pixels out, across to 14 pixels before B (240), in; the end
  // boxes reach 3 pixels round each end, where the windows do not cover them.
  EXPECT_EQ(Picture(Area(), Rectangle(132, y - 4, 150, y + 4)),
            "?????..............\n"
            "?????###...........\n"
            "?????..#...........\n"
            "?????..#...........\n"
            "?????##############\n"
            "?????..#...........\n"
            "?????..#...........\n"
            "?????###...........\n"
            "?????..............\n");
  EXPECT_EQ(Picture(Area(), Rectangle(224, y - 4, 241, y + 4)),
            "................??\n"
            ".............###??\n"
            ".............#..??\n"
            ".............#..??\n"
            "################??\n"
            ".............#..??\n"
            ".............#..??\n"
            ".............###??\n"
            "................??\n");
  // The tracking rectangle shows where the window would go (its window hides where it is) and
  // leaves nothing when it ends.
  const Rectangle aAll(0, 0, 399, 219);
  const std::string aBefore = Picture(Area(), aAll);
  Area().StartMove(rA, Point(30, 20));
  Area().MouseMove(At(40, 25));
  // Its right edge, 10 pixels right of the window's (136), not-xor on the button face.
  EXPECT_EQ(Picture(Area(), Rectangle(145, 60, 147, 60)), ".?.\n");
  Area().MouseMove(At(30, 20));
  Area().MouseButtonUp(At(30, 20));
  Pump();
  EXPECT_EQ(Picture(Area(), aAll), aBefore);
}

TEST_F(AreaTest, ADoubleClickAtAJoinLinesEndDescribesItAndOneMidLineNothing) {
  QueryTableWindow& rA = *Area().AddTableWindow("", "A", "");
  QueryTableWindow& rB = *Area().AddTableWindow("", "B", "Bee");
  rB.SetPosition(Point(240, 17));
  Drop(rA, 1, rB, 2);
  const std::array<Point, 4> aLine = Area().GetJoinPolyline(Area().GetJoins()[0]);
  MouseEvent aClick = At((aLine[1].X() + aLine[2].X()) / 2, (aLine[1].Y() + aLine[2].Y()) / 2);
  aClick.nClicks = 2;
  const size_t nAsked = win16::modal::Asked().size();
  Area().MouseButtonDown(aClick);
  EXPECT_EQ(win16::modal::Asked().size(), nAsked);
  aClick.aPos = Point(aLine[0].X() - 5, aLine[0].Y() + 4);
  win16::modal::Reply(win16::IDOK);
  Area().MouseButtonDown(aClick);
  ASSERT_EQ(win16::modal::Asked().size(), nAsked + 1);
  EXPECT_EQ(win16::modal::Asked().back().text,
            "Join:\nfrom: table A field ID\nto: table Bee field AID");
}

TEST_F(AreaTest, OnlyATableBookmarkOfTheDocumentsOwnDatabaseAddsATableWindow) {
  pDesign->aFile = String(pShop->GetName().c_str());
  auto Dragged = [](const std::string& rUrl) {
    DragServer::Clear();
    DragServer::NewItem();
    EXPECT_TRUE(InetBookmark(String(rUrl.c_str()), "T").CopyDragServer());
  };
  const std::string aShop = "private:explorer/database/" + pShop->GetName();
  const std::string aOther = "private:explorer/database/" + pOther->GetName();
  DropEvent aEvent;
  aEvent.nAction = DROP_COPY;
  const size_t nBeeps = win16::input::Beeps().size();
  // A query's bookmark, and a table of another database, name no table of this one.
  for (const std::string& rUrl :
       {aShop + "#Query:PEOPLE", aOther + "#Table:PEOPLE", aShop + "#Table:NOPE"}) {
    Dragged(rUrl);
    EXPECT_TRUE(Area().QueryDrop(&aEvent)) << rUrl;
    EXPECT_FALSE(Area().ExecuteDrop(&aEvent)) << rUrl;
  }
  EXPECT_EQ(win16::input::Beeps().size(), nBeeps + 3);
  EXPECT_EQ(Area().GetTableCount(), 0u);
  Dragged(aShop + "#Table:PEOPLE");
  aEvent.nAction = DROP_MOVE;
  EXPECT_FALSE(Area().QueryDrop(&aEvent));
  aEvent.nAction = DROP_COPY;
  ASSERT_TRUE(Area().ExecuteDrop(&aEvent));
  ASSERT_EQ(Area().GetTableCount(), 1u);
  EXPECT_EQ(Str(Area().GetTable(0).GetAlias()), "PEOPLE");
  DragServer::Clear();
  EXPECT_FALSE(Area().QueryDrop(&aEvent));
}

}  // namespace
