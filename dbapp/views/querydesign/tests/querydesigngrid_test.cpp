// The design grid under the table area: fields into columns by double click and by a drop,
// its cells written back (the free field entry, entries with a dot, aliases that no table has,
// criteria), columns removed by the Delete key, the title press that switches to column
// selection, the view switch, and the pixels of its ten row labels.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/commandevent.h"
#include "app/dragserver.h"
#include "app/keyevent.h"
#include "app/mouseevent.h"
#include "app/systemwindow.h"
#include "controls/edit.h"
#include "controls/toolbox.h"
#include "querydesigntest.h"
#include "tavfrm/frameworkapplication.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/editlistcellwindow.h"
#include "views/grid/listcellpopuplist.h"
#include "views/querydesign/querydesignwindow.h"
#include "views/querydesign/querytablearea.h"
#include "views/querydesign/querytablewindow.h"
#include "win16.h"

namespace {

// The design window with its tables from the test's catalogue: A (ID, X, Y), B (Z, NUM) and
// C (W, "a.b").
class CatalogueWindow : public QueryDesignWindow {
 public:
  using QueryDesignWindow::QueryDesignWindow;
  QueryTableModel::FieldSource LoadFields(QueryTableModel& rTable) override {
    static const std::map<std::string, TestColumns> aTables = {
        {"A", {{"ID", TBE_TYPE_INTEGER}, {"X", TBE_TYPE_VARCHAR}, {"Y", TBE_TYPE_VARCHAR}}},
        {"B", {{"Z", TBE_TYPE_VARCHAR}, {"NUM", TBE_TYPE_INTEGER}}},
        {"C", {{"W", TBE_TYPE_VARCHAR}, {"a.b", TBE_TYPE_VARCHAR}}}};
    return LoadFromCatalogue(aTables, rTable);
  }
};

class DesignGridTest : public DesignWindowFixture<CatalogueWindow> {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    OpenEmptyDesign();
    CountModifications();
    for (const char* p : {"A", "B", "C"}) (void)Area().AddTableWindow("", p, "");
    Pump();
  }
  QueryTableArea& Area() { return pWindow->GetTableArea(); }
  QueryDesignGrid& Grid() { return pWindow->GetDesignGrid(); }
  TbxTabDragInfo Field(const char* pAlias, const char* pName) {
    TbxTabDragInfo aInfo;
    if (QueryTableModel* p = Area().FindTableWindow(pAlias)) (void)p->FindField(pName, aInfo);
    return aInfo;
  }
  // The double click on a table window's entry.
  void Pick(const char* pAlias, const char* pName) {
    pWindow->InsertField(true, true, Field(pAlias, pName));
  }
  std::vector<std::string> Names(uint16_t nCount) {
    std::vector<std::string> a;
    for (uint16_t n = 1; n <= nCount; ++n) {
      const QueryFieldDesc* p = Grid().GetField(n);
      a.push_back(p ? Str(p->aAlias) + "." + Str(p->aFieldName) : "-");
    }
    return a;
  }
  // A cell's centre in the grid's pixels.
  Point CellAt(int32_t nRow, uint16_t nColumn) {
    const Rectangle aCell = Grid().GetFieldRect(nRow, nColumn);
    const Point aData = Grid().GetDataWindow().GetPosition();
    return Point(aData.X() + (aCell.Left() + aCell.Right()) / 2,
                 aData.Y() + (aCell.Top() + aCell.Bottom()) / 2);
  }
  // A field block as a table window puts it on the drag server.
  void OfferBlock(const TbxTabDragInfo& rInfo, uint32_t nReference, size_t nSize) {
    TbxTabDragInfo::Block aBlock;
    ASSERT_TRUE(rInfo.WriteBlock(nReference, aBlock));
    DragServer::Clear();
    DragServer::NewItem();
    ASSERT_TRUE(DragServer::AddData(aBlock.data(), static_cast<uint32_t>(nSize),
                                    TbxTabDragInfo::Format()));
  }
  bool DropAt(const Point& rAt) {
    DropEvent aEvent;
    aEvent.nX = rAt.X();
    aEvent.nY = rAt.Y();
    return Grid().QueryDrop(&aEvent) && Grid().ExecuteDrop(&aEvent);
  }
  // Types into the edited cell's window and leaves the cell downwards (criteria: to the
  // right, the last row having none below).
  bool Type(int32_t nRow, uint16_t nColumn, const char* pText) {
    if (!Grid().GoToRowColumnId(nRow, nColumn)) return false;
    Pump();
    if (nRow == QGRID_ROW_FIELD || nRow == QGRID_ROW_TABLE || nRow == QGRID_ROW_SORT) {
      EditListCellWindow& rCell = nRow == QGRID_ROW_FIELD   ? Grid().GetFieldCell()
                                  : nRow == QGRID_ROW_TABLE ? Grid().GetTableCell()
                                                            : Grid().GetSortCell();
      rCell.SetCellText(pText);
    } else {
      Edit& rEdit = Grid().GetCriterionEdit();
      rEdit.SetText(pText);
      rEdit.SetModifyFlag();
      rEdit.GetModifyHdl().Call(&rEdit);
    }
    return Grid().GoToRowColumnId(nRow, static_cast<uint16_t>(nColumn + 1));
  }

};

TEST_F(DesignGridTest, FieldsFillColumnsInOrderADropInsertsAndAForgedBlockIsRefused) {
  ASSERT_EQ(Grid().QueryGridModel::GetColumnCount(), 20);
  Pick("A", "X");
  Pick("A", "Y");
  Pick("B", "Z");
  EXPECT_EQ(Names(4), (std::vector<std::string>{"A.X", "A.Y", "B.Z", "."}));
  EXPECT_EQ(Grid().GetCurrentColumn(), 3);
  EXPECT_EQ(Grid().GetCurColumnId(), 3);
  // A field's column is as wide as its longer name and 30 pixels; a free one twenty digits.
  EXPECT_EQ(Grid().GetColumnWidth(1), Grid().FieldColumnWidth(*Grid().GetField(1)));
  EXPECT_EQ(Grid().GetColumnWidth(4), Grid().EmptyColumnWidth());

  const int32_t nWidthOfY = Grid().GetColumnWidth(2);
  QueryTableModel* pC = Area().FindTableWindow("C");
  ASSERT_NE(pC, nullptr);
  OfferBlock(Field("C", "W"), pC->GetReference(), TbxTabDragInfo::kBlockSize);
  ASSERT_TRUE(DropAt(CellAt(QGRID_ROW_CRITERIA, 2)));
  EXPECT_EQ(Names(5), (std::vector<std::string>{"A.X", "C.W", "A.Y", "B.Z", "."}));
  EXPECT_EQ(Grid().QueryGridModel::GetColumnCount(), 21);
  EXPECT_EQ(Grid().GetColumnWidth(3), nWidthOfY);
  EXPECT_EQ(Grid().GetCurColumnId(), 2);
  EXPECT_TRUE(Grid().GetField(2)->bVisible);
  EXPECT_EQ(nModified, 4);

  // A block of another size, or naming a window this area does not have, is no field.
  OfferBlock(Field("C", "W"), pC->GetReference(), TbxTabDragInfo::kBlockSize - 1);
  EXPECT_FALSE(DropAt(CellAt(0, 1)));
  OfferBlock(Field("C", "W"), pC->GetReference() + 1000, TbxTabDragInfo::kBlockSize);
  EXPECT_FALSE(DropAt(CellAt(0, 1)));
  // Nothing is taken over the row labels.
  OfferBlock(Field("C", "W"), pC->GetReference(), TbxTabDragInfo::kBlockSize);
  EXPECT_FALSE(DropAt(CellAt(0, 0)));
  EXPECT_EQ(Grid().QueryGridModel::GetColumnCount(), 21);
}

TEST_F(DesignGridTest, CellsAreWrittenBackAsTheRowsSay) {
  Pick("A", "X");
  Pick("C", "W");
  Pick("B", "NUM");
  // The list of the field row: all columns first, then the table's.
  ASSERT_TRUE(Grid().GoToRowColumnId(QGRID_ROW_FIELD, 2));
  ListBox& rFields = Grid().GetFieldCell().GetListBox();
  ASSERT_EQ(rFields.GetEntryCount(), 3);
  EXPECT_EQ(Str(rFields.GetEntry(0)), "C.*");
  EXPECT_EQ(Str(Grid().GetFieldCell().GetCellText()), "W");
  // An entry with a dot stays as it is; the entry for all columns is "*"; typed with the
  // alias a name loses it; the empty entry frees the column.
  ASSERT_TRUE(Type(QGRID_ROW_FIELD, 2, "a.b"));
  EXPECT_EQ(Str(Grid().GetField(2)->aFieldName), "a.b");
  ASSERT_TRUE(Type(QGRID_ROW_FIELD, 2, "C.*"));
  EXPECT_EQ(Str(Grid().GetField(2)->aFieldName), "*");
  EXPECT_EQ(Str(Grid().GetCellText(QGRID_ROW_FIELD, 2)), "C.*");
  ASSERT_TRUE(Type(QGRID_ROW_FIELD, 2, "C.W"));
  EXPECT_EQ(Str(Grid().GetField(2)->aFieldName), "W");
  ASSERT_TRUE(Type(QGRID_ROW_FIELD, 2, ""));
  EXPECT_TRUE(Grid().GetField(2)->aFieldName.IsEmpty());
  EXPECT_TRUE(Grid().GetField(2)->aAlias.IsEmpty());

  // The table row takes the aliases of the table windows only; another one is refused with
  // its box and the cell stays.
  ASSERT_TRUE(Type(QGRID_ROW_TABLE, 1, "C"));
  EXPECT_EQ(Str(Grid().GetField(1)->aTableName), "C");
  win16::modal::Reply(win16::IDOK);
  EXPECT_FALSE(Type(QGRID_ROW_TABLE, 1, "NOWHERE"));
  EXPECT_EQ(win16::modal::Asked().back().text, "The entry is not one of the list's values.");
  EXPECT_EQ(Grid().GetCurColumnId(), 1);
  EXPECT_EQ(Str(Grid().GetField(1)->aAlias), "C");
  Grid().GetTableCell().SetCellText("A");
  ASSERT_TRUE(Grid().GoToRowColumnId(QGRID_ROW_SORT, 1));

  // The sort entry's position is the sort; the check box the visible flag.
  ASSERT_TRUE(Type(QGRID_ROW_SORT, 1, "descending"));
  EXPECT_EQ(Grid().GetField(1)->nSort, QUERY_SORT_DESCENDING);
  EXPECT_EQ(Str(Grid().GetCellText(QGRID_ROW_SORT, 1)), "descending");
  ASSERT_TRUE(Grid().GoToRowColumnId(QGRID_ROW_VISIBLE, 1));
  Grid().GetVisibleBox().SetState(false);
  Grid().GetVisibleBox().GetChangeLink().Call(&Grid().GetVisibleBox());
  ASSERT_TRUE(Grid().GoToRowColumnId(QGRID_ROW_VISIBLE, 3));
  EXPECT_FALSE(Grid().GetField(1)->bVisible);

  // Criteria in the engine's form: a value compared for equality, a bare word a text in a
  // text column and a name in a numeric one, what cannot be read as typed.
  struct Case {
    int32_t nRow;
    uint16_t nColumn;
    const char* pTyped;
    const char* pStored;
  };
  for (const Case& c : {Case{4, 1, "5", "= 5"}, Case{5, 1, "abc", "= 'abc'"},
                        Case{4, 3, "abc", "= abc"}, Case{6, 1, "> 10", "> 10"},
                        Case{9, 3, "= = (", "= = ("}}) {
    ASSERT_TRUE(Type(c.nRow, c.nColumn, c.pTyped)) << c.pTyped;
    EXPECT_EQ(Str(Grid().GetField(c.nColumn)->GetCriterion(c.nRow - QGRID_ROW_CRITERIA)),
              c.pStored)
        << c.pTyped;
  }
  EXPECT_GT(nModified, 3);
}

TEST_F(DesignGridTest, OneClickOnACriterionCellGivesItTheKeysTyped) {
  Pick("A", "ID");
  Pump();
  const Point aCell = CellAt(QGRID_ROW_CRITERIA, 1);
  win16::POINT aAt{static_cast<win16::INT>(aCell.X()), static_cast<win16::INT>(aCell.Y())};
  win16::ClientToScreen(Grid().GetWindowHandle(), &aAt);
  namespace input = win16::input;
  input::Script({input::Down(aAt.x, aAt.y), input::Up(aAt.x, aAt.y)});
  for (char c : std::string("> 5")) input::Script({input::Char(static_cast<uint8_t>(c))});
  while (input::FeedNext()) Pump();
  Pump();
  EXPECT_TRUE(Grid().GetCriterionEdit().HasFocus());
  EXPECT_EQ(Str(Grid().GetCriterionEdit().GetText()), "> 5");
}

TEST_F(DesignGridTest, DeleteRemovesASelectedColumnAndATitlePressSelectsColumns) {
  Pick("A", "X");
  Pick("A", "Y");
  Pick("B", "Z");
  EXPECT_EQ(Grid().GetMode(), QGRID_MODE);
  // A press on the second column's title: column selection instead of the row's highlight.
  const Point aTitle(CellAt(0, 2).X(), Grid().GetHeaderHeight() / 2);
  MouseEvent aPress;
  aPress.aPos = aTitle;
  aPress.nClicks = 1;
  aPress.nCode = MOUSE_LEFT;
  Grid().MouseButtonDown(aPress);
  Grid().MouseButtonUp(aPress);
  EXPECT_EQ(Grid().GetMode(), (QGRID_MODE & ~BROWSE_HIGHLIGHTROW) | BROWSE_COLUMNSELECTION);
  EXPECT_TRUE(Grid().IsColumnSelected(2));
  KeyEvent aDelete;
  aDelete.aKeyCode = KeyCode(KEY_DELETE);
  Grid().KeyInput(aDelete);
  EXPECT_EQ(Names(3), (std::vector<std::string>{"A.X", "B.Z", "."}));
  EXPECT_EQ(Grid().QueryGridModel::GetColumnCount(), 20);
  // A press in a cell gives the highlight back.
  aPress.aPos = CellAt(4, 1);
  Grid().MouseButtonDown(aPress);
  Grid().MouseButtonUp(aPress);
  EXPECT_EQ(Grid().GetMode(), QGRID_MODE);
  // The column's menu on a title: its one entry removes the column; the label column has none.
  CommandEvent aMenu;
  aMenu.nCommand = COMMAND_CONTEXTMENU;
  aMenu.bMouseEvent = 1;
  aMenu.aPos = Point(CellAt(0, 1).X(), Grid().GetHeaderHeight() / 2);
  namespace input = win16::input;
  input::Script({input::KeyDown(win16::VK_DOWN), input::KeyUp(win16::VK_DOWN),
                 input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  Grid().Command(aMenu);
  EXPECT_EQ(Names(2), (std::vector<std::string>{"B.Z", "."}));
  EXPECT_EQ(Grid().QueryGridModel::GetColumnCount(), 20);
  Pick("A", "X");
  // Closing a table takes its columns; the count stays.
  ASSERT_TRUE(Area().RemoveTableWindow("A"));
  EXPECT_EQ(Names(2), (std::vector<std::string>{"B.Z", "."}));
  EXPECT_EQ(Grid().QueryGridModel::GetColumnCount(), 20);
}

TEST_F(DesignGridTest, TheViewSwitchAsksTheTextViewFirst) {
  FrameworkApplication* pFramework = FrameworkApplication::Get();
  ASSERT_NE(pFramework, nullptr);
  const uint16_t nLater = pFramework->GetDispatcher().GetLaterCount();
  ToolBox& rBox = Grid().GetToolBox();
  EXPECT_EQ(rBox.GetItemState(QGRID_VIEW_DESIGN), TOOLBOXSTATE_CHECK);
  aDocument.bUpdateOk = false;
  rBox.SetItemState(QGRID_VIEW_TEXT, TOOLBOXSTATE_CHECK);
  Grid().SwitchView(QGRID_VIEW_TEXT);
  EXPECT_EQ(aDocument.nUpdates, 1);
  EXPECT_EQ(rBox.GetItemState(QGRID_VIEW_DESIGN), TOOLBOXSTATE_CHECK);
  EXPECT_EQ(pFramework->GetDispatcher().GetLaterCount(), nLater);
  aDocument.bUpdateOk = true;
  Grid().SwitchView(QGRID_VIEW_TEXT);
  EXPECT_EQ(pFramework->GetDispatcher().GetLaterCount(), nLater + 1);
  pFramework->GetDispatcher().CancelLater();
}

// Dark pixels '#', others '.'.
char Darkness(win16::COLORREF n) {
  return (n & 0xFF) + ((n >> 8) & 0xFF) + ((n >> 16) & 0xFF) < 200 ? '#' : '.';
}

TEST_F(DesignGridTest, TheTenRowLabelsAreDrawnRowsFiveToNineAlike) {
  std::vector<std::string> aLabels;
  for (int32_t n = 0; n < QGRID_ROWS; ++n) aLabels.push_back(Str(Grid().RowLabel(n)));
  EXPECT_EQ(aLabels, (std::vector<std::string>{"Field:", "Table:", "Sort:", "Visible:",
                                               "Criterion:", "or:", "or:", "or:", "or:", "or:"}));
  Pick("A", "X");
  Pick("B", "NUM");
  Grid().GetDataWindow().Update();
  Pump();
  std::vector<std::string> aCells;
  for (int32_t n = 0; n < QGRID_ROWS; ++n) {
    const Rectangle aCell = Grid().GetFieldRect(n, 0);
    ASSERT_FALSE(aCell.IsEmpty());
    aCells.push_back(PixelPicture(Grid().GetDataWindow(), aCell, &Darkness));
    EXPECT_NE(aCells.back().find('#'), std::string::npos) << "row " << n;
  }
  // Six labels, each its own; rows 5 to 9 show the sixth.
  EXPECT_EQ(std::set<std::string>(aCells.begin(), aCells.end()).size(), 6u);
  for (int32_t n = 6; n < QGRID_ROWS; ++n) EXPECT_EQ(aCells[static_cast<size_t>(n)], aCells[5]);
}

// The design window on the Shop database's own catalogue.
class ShopGridTest : public DesignWindowFixture<QueryDesignWindow> {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    OpenEmptyDesign();
    Pump();
  }
};

TEST_F(ShopGridTest, ADesignMadeInTheWindowsRunsOnTheEngine) {
  QueryTableArea& rArea = pWindow->GetTableArea();
  QueryDesignGrid& rGrid = pWindow->GetDesignGrid();
  QueryTableWindow* pP = rArea.AddTableWindow("", "PEOPLE", "");
  QueryTableWindow* pQ = rArea.AddTableWindow("", "PEOPLE", "");
  ASSERT_TRUE(pP && pQ);
  Pump();
  // The join: P's NAME dropped on Q's, as the field list hands the block over.
  TbxTabDragInfo aFrom;
  TbxTabDragInfo aTo;
  ASSERT_TRUE(pP->FindField("NAME", aFrom));
  ASSERT_TRUE(pQ->FindField("NAME", aTo));
  TbxTabDragInfo::Block aBlock;
  ASSERT_TRUE(aFrom.WriteBlock(pP->GetReference(), aBlock));
  TbxTabDragInfo aRead;
  ASSERT_TRUE(rArea.ReadDroppedField(aBlock.data(), aBlock.size(), aRead));
  rArea.AddJoin(QueryConnection::Between(aRead, aTo));
  // Q's AGE dropped on the first column, P's NAME double-clicked into the next free one.
  TbxTabDragInfo aAge;
  ASSERT_TRUE(pQ->FindField("AGE", aAge));
  ASSERT_TRUE(aAge.WriteBlock(pQ->GetReference(), aBlock));
  DragServer::Clear();
  DragServer::NewItem();
  ASSERT_TRUE(DragServer::AddData(aBlock.data(), static_cast<uint32_t>(aBlock.size()),
                                  TbxTabDragInfo::Format()));
  const Rectangle aCell = rGrid.GetFieldRect(0, 1);
  const Point aData = rGrid.GetDataWindow().GetPosition();
  DropEvent aDrop;
  aDrop.nX = aData.X() + aCell.Left() + 2;
  aDrop.nY = aData.Y() + aCell.Top() + 2;
  ASSERT_TRUE(rGrid.QueryDrop(&aDrop));
  ASSERT_TRUE(rGrid.ExecuteDrop(&aDrop));
  pWindow->InsertField(true, true, aFrom);
  // A criterion typed on AGE, NAME sorted descending.
  ASSERT_TRUE(rGrid.GoToRowColumnId(QGRID_ROW_CRITERIA, 1));
  Edit& rEdit = rGrid.GetCriterionEdit();
  rEdit.SetText("> 26");
  rEdit.SetModifyFlag();
  ASSERT_TRUE(rGrid.GoToRowColumnId(QGRID_ROW_SORT, 2));
  rGrid.GetSortCell().SetCellText("descending");
  ASSERT_TRUE(rGrid.GoToRowColumnId(QGRID_ROW_VISIBLE, 2));
  const String aSql = pWindow->GenerateStatement();
  EXPECT_EQ(Str(aSql),
            "SELECT \"PEOPLE_1\".\"AGE\",\"PEOPLE\".\"NAME\" FROM \"PEOPLE\" \"PEOPLE\",\"PEOPLE\" "
            "\"PEOPLE_1\" WHERE (\"PEOPLE\".\"NAME\" = \"PEOPLE_1\".\"NAME\") AND "
            "((\"PEOPLE_1\".\"AGE\"> 26)) ORDER BY \"PEOPLE\".\"NAME\" DESC");
  EXPECT_EQ(StatementRows(pShop, aSql, TBX_STATEMENT_SQL), (std::vector<std::string>{"47|Cy", "31|Ann"}));
}

}  // namespace
