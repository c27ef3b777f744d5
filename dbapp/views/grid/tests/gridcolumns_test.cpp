// The grid's drag texts byte for byte, its column widths and row height kept in the table
// object's format items, its context menus with the format dialogs they open, and the table
// format's font on the screen.
#include <string>
#include <vector>

#include "app/clipboard.h"
#include "app/commandevent.h"
#include "core/tableformatpool.h"
#include "core/tbxsizeitem.h"
#include "docgridtest.h"
#include "koxlib/weightitem.h"
#include "views/grid/datadragformats.h"

namespace {

using namespace docgridtest;

const std::string kVt(1, '\x0B');

TEST(DataDragFormatsTest, TheTextsByteForByte) {
  struct Case {
    const char* pKind;
    std::vector<std::string> aFields;  // source, object, command or column, [cell]
    std::vector<int32_t> aRows;
    std::string aBytes;  // empty: no text
  };
  const std::string z(1, '\0');
  const Case aCases[] = {
      {"data", {"Contacts", "Customers", "SELECT * FROM Customers"}, {1, 3},
       "Contacts" + kVt + "Customers" + kVt + "SELECT * FROM Customers" + kVt + "1" + kVt + "3" + z},
      {"data", {"Contacts", "Customers", "SELECT * FROM Customers"}, {},
       "Contacts" + kVt + "Customers" + kVt + "SELECT * FROM Customers" + z},
      {"data", {"Contacts", "Customers", ""}, {2}, "Contacts" + kVt + "Customers" + kVt + kVt + "2" + z},
      {"data", {"Contacts", "Customers", ""}, {}, "Contacts" + kVt + "Customers" + z},
      {"field", {"Contacts", "Customers", "City"}, {}, "Contacts" + kVt + "Customers" + kVt + "City" + z},
      {"cell", {"Contacts", "Customers", "City", "Berlin"}, {},
       "Contacts" + kVt + "Customers" + kVt + "City" + kVt + "Berlin" + z},
      {"cell", {"Contacts", "Customers", "City", ""}, {},
       "Contacts" + kVt + "Customers" + kVt + "City" + kVt + z},
      // A field holding the separator gives no text at all.
      {"data", {"Contacts", "Customers", "SELECT 1" + kVt + "2"}, {1}, ""},
      {"field", {"Con" + kVt + "tacts", "Customers", "City"}, {}, ""},
      {"cell", {"Contacts", "Customers", "City", "a" + kVt + "b"}, {}, ""},
  };
  for (const Case& c : aCases) {
    std::vector<String> a;
    for (const std::string& r : c.aFields) a.emplace_back(r.c_str());
    std::string aBytes = "old";
    bool bMade = false;
    if (std::string(c.pKind) == "data")
      bMade = DataDragFormats::MakeDataText(a[0], a[1], a[2], c.aRows, aBytes);
    else if (std::string(c.pKind) == "field")
      bMade = DataDragFormats::MakeFieldText(a[0], a[1], a[2], aBytes);
    else
      bMade = DataDragFormats::MakeFieldDataText(a[0], a[1], a[2], a[3], aBytes);
    EXPECT_EQ(bMade, !c.aBytes.empty()) << c.aBytes;
    EXPECT_EQ(aBytes, c.aBytes);
  }
}

TEST_F(DocGridTest, FormatIdsStayAndEqualASecondRegistrationOfTheName) {
  const uint32_t nData = DataDragFormats::GetDataFormatId();
  const uint32_t nField = DataDragFormats::GetFieldFormatId();
  const uint32_t nCell = DataDragFormats::GetFieldDataFormatId();
  EXPECT_NE(nData, 0u);
  EXPECT_NE(nData, nField);
  EXPECT_NE(nField, nCell);
  EXPECT_EQ(DataDragFormats::GetDataFormatId(), nData);
  EXPECT_EQ(Clipboard::RegisterFormat("TBX-DATAFORMAT"), nData);
  EXPECT_EQ(Clipboard::RegisterFormat("TBX-FIELDFORMAT"), nField);
  EXPECT_EQ(Clipboard::RegisterFormat("TBX-FIELDDATAFORMAT"), nCell);
}

TEST_F(DocGridTest, TheGridDragsRowsAColumnOrACellAsTheirTexts) {
  // (dBase names a table by its file: eight letters at most.)
  MakeTable("CUSTOMER", 4, {"Berlin", "", "Oslo" + kVt + "Nord"});
  TestDocGrid& r = Open("Customers", false, "SELECT * FROM CUSTOMER");
  const std::string aHead = "Shop" + kVt + "Customers" + kVt + "SELECT * FROM CUSTOMER";
  const std::string z(1, '\0');
  // Rows 1 and 3 selected; a drag from the handle column is posted and runs from the loop.
  r.SelectRow(0);
  r.SelectRow(2);
  CommandEvent aDrag;
  aDrag.nCommand = COMMAND_STARTDRAG;
  aDrag.bMouseEvent = 1;
  aDrag.aPos = Point(2, r.GetHeaderHeight() + 2);
  r.Command(aDrag);
  EXPECT_TRUE(r.aLog.empty());
  Pump();
  EXPECT_EQ(r.aLog, (std::vector<std::string>{"drag 28 28 29 6"}));
  EXPECT_EQ(DragData(DataDragFormats::GetDataFormatId()), aHead + kVt + "1" + kVt + "3" + z);
  r.SelectAll();
  ASSERT_TRUE(r.ExecuteDataDrag(DATADRAG_ROWS));
  EXPECT_EQ(DragData(DataDragFormats::GetDataFormatId()), aHead + z);
  // The column and single cells.
  r.aLog.clear();
  r.SetPressCell(-1, 3);
  ASSERT_TRUE(r.ExecuteDataDrag(DATADRAG_FIELD));
  EXPECT_EQ(DragData(DataDragFormats::GetFieldFormatId()),
            "Shop" + kVt + "Customers" + kVt + "CITY" + z);
  r.SetPressCell(0, 3);
  ASSERT_TRUE(r.ExecuteDataDrag(DATADRAG_FIELDDATA));
  EXPECT_EQ(DragData(DataDragFormats::GetFieldDataFormatId()),
            "Shop" + kVt + "Customers" + kVt + "CITY" + kVt + "Berlin" + z);
  r.SetPressCell(1, 3);
  ASSERT_TRUE(r.ExecuteDataDrag(DATADRAG_FIELDDATA));
  EXPECT_EQ(DragData(DataDragFormats::GetFieldDataFormatId()),
            "Shop" + kVt + "Customers" + kVt + "CITY" + kVt + z);
  EXPECT_EQ(r.aLog, (std::vector<std::string>{"drag 27 28 28 2", "drag 27 28 28 2",
                                              "drag 27 28 28 2"}));
  // A cell holding the separator, the handle column and a row past the last start nothing.
  r.aLog.clear();
  for (const auto& [nRow, nColumn] : {std::pair{2, 3}, std::pair{0, 0}, std::pair{9, 1}}) {
    r.SetPressCell(nRow, static_cast<uint16_t>(nColumn));
    EXPECT_FALSE(r.ExecuteDataDrag(DATADRAG_FIELDDATA)) << nRow << ":" << nColumn;
  }
  EXPECT_TRUE(r.aLog.empty());
}

int32_t ZeroWidth(TestDocGrid& r) { return r.GetTextSize(String("0")).Width(); }

int16_t StoredWidth(const TbxTableObject& rTable, uint16_t nColumn) {
  const auto* p = rTable.GetColumn(nColumn)->GetItemOf<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH);
  return p ? p->GetPixel() : -1;
}

TEST_F(DocGridTest, ColumnWidthsComeFromAndGoToTheColumnItems) {
  MakeTable("T", 3);
  TestDocGrid& r = Open("T", false);
  const int32_t nZero = ZeroWidth(r);
  EXPECT_EQ(r.GetColumnWidth(0), 4 * nZero);
  EXPECT_EQ(Str(r.GetColumnTitle(2)), "NAME");
  EXPECT_EQ(r.GetColumnWidth(2), r.GetTextSize(String("NAME")).Width() + 4 * nZero);
  // A width the user drags is stored and found by a new grid over the same object.
  ASSERT_TRUE(r.SetColumnWidth(2, 123));
  EXPECT_EQ(StoredWidth(*xTable, 2), 123);
  EXPECT_TRUE(xTable->IsModified());
  pGrid = std::make_unique<TestDocGrid>(&MainWindow(), xStatement.Get(), nullptr);
  pGrid->SetPositionAndSize(Point(0, 0), Size(500, 200));
  pGrid->Show();
  Pump();
  EXPECT_EQ(pGrid->GetColumnWidth(2), 123);
  // The fit request stores its width too.
  ASSERT_TRUE(pGrid->GoToColumnId(3));
  pGrid->FitColumnRequested();
  EXPECT_EQ(StoredWidth(*xTable, 3), pGrid->GetColumnWidth(3));
  EXPECT_NE(pGrid->GetColumnWidth(3), 123);
}

TEST_F(DocGridTest, TheContextMenusOpenTheirDialogsAndWriteWhatOkGives) {
  MakeTable("T", 3);
  TestDocGrid& r = Open("T", true);
  const Point aHandle(2, r.GetHeaderHeight() + 2);
  const Rectangle aTitle = r.GetFieldRect(0, 2);
  const Point aNameTitle(aTitle.Center().X(), 2);
  // The delete entry needs rows selected in edit mode.
  ASSERT_TRUE(r.ShowContextMenu(aHandle));
  r.SelectRow(1);
  ASSERT_TRUE(r.ShowContextMenu(aHandle));
  EXPECT_EQ(r.aLog, (std::vector<std::string>{"menu 12132 12134 12135-", "menu 12132 12134 12135"}));
  // Row height: 1.00 cm becomes the item's logic value and the rows' pixel height.
  r.aLog.clear();
  r.nMenuAnswer = DATAGRID_ENTRY_ROW_HEIGHT;
  r.nSizeAnswer = 100;
  ASSERT_TRUE(r.ShowContextMenu(aHandle));
  const auto* pRow = xTable->GetTableFormats()->GetItemOf<TbxSizeItem>(TBX_ITEM_ROW_HEIGHT);
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->GetLogic(), 100);
  EXPECT_EQ(r.GetDataRowHeight(), pRow->GetPixel());
  EXPECT_GT(pRow->GetPixel(), 20);
  // The column's width dialog: 0 stores the default and shows the title's width.
  r.nMenuAnswer = DATAGRID_ENTRY_COLUMN_WIDTH;
  r.nSizeAnswer = 0;
  ASSERT_TRUE(r.SetColumnWidth(2, 150));
  ASSERT_TRUE(r.ShowContextMenu(aNameTitle));
  EXPECT_EQ(StoredWidth(*xTable, 2), 0);
  EXPECT_EQ(r.GetColumnWidth(2), r.GetTextSize(String("NAME")).Width() + 4 * ZeroWidth(r));
  // The column format: pages 2 and 4 for a text column; OK puts the output into the column.
  r.nMenuAnswer = DATAGRID_ENTRY_FORMAT;
  r.aFormatAnswer = [](ItemSet& rOut) { ASSERT_TRUE(rOut.Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, 10, 5))); };
  ASSERT_TRUE(r.ShowContextMenu(aNameTitle));
  EXPECT_EQ(StoredWidth(*xTable, 2), 10);
  // Cancel leaves the column as it is; a point right of the last column has no menu.
  r.aFormatAnswer = nullptr;
  ASSERT_TRUE(r.ShowContextMenu(aNameTitle));
  EXPECT_EQ(StoredWidth(*xTable, 2), 10);
  EXPECT_FALSE(r.ShowContextMenu(Point(495, 2)));
  EXPECT_EQ(r.aLog,
            (std::vector<std::string>{"menu 12132 12134 12135", "row height 0", "menu 12132 12133",
                                      "column width 397", "menu 12132 12133", "format 6",
                                      "menu 12132 12133", "format 6"}));
}

// The black pixels of the row's first data cell as the screen shows it.
int32_t InkOfCell(TestDocGrid& r, int32_t nRow) {
  const Rectangle a = r.GetFieldRect(nRow, 2);
  const uint16_t hWnd = r.GetDataWindow().GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  int32_t nInk = 0;
  for (int32_t y = a.Top(); y <= a.Bottom(); ++y)
    for (int32_t x = a.Left(); x <= a.Right(); ++x)
      if (win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)) == 0)
        ++nInk;
  win16::ReleaseDC(hWnd, hDC);
  return nInk;
}

TEST_F(DocGridTest, TheTableFormatSetsTheFontOfTheCellsAndOfTheCellEditor) {
  MakeTable("T", 3);
  TestDocGrid& r = Open("T", true);
  ASSERT_TRUE(r.IsEditMode());
  ASSERT_TRUE(r.GoToColumnId(2));
  Pump();
  const int32_t nPlain = InkOfCell(r, 1);
  ASSERT_GT(nPlain, 0);
  r.nMenuAnswer = DATAGRID_ENTRY_FORMAT;
  r.aFormatAnswer = [](ItemSet& rOut) { ASSERT_TRUE(rOut.Put(WeightItem(TBX_ITEM_WEIGHT, 8))); };
  ASSERT_TRUE(r.ShowContextMenu(Point(2, r.GetHeaderHeight() + 2)));
  Pump();
  EXPECT_EQ(r.aLog, (std::vector<std::string>{"menu 12132 12134 12135-", "format 1 table"}));
  EXPECT_EQ(r.GetDataFont().GetWeight(), 8);
  EXPECT_EQ(r.GetCells().GetMemo().GetFont().GetWeight(), 8);
  EXPECT_GT(InkOfCell(r, 1), nPlain);
}

}  // namespace

namespace {

using namespace docgridtest;

TEST_F(DocGridTest, TheNavigationBarLiesInTheAreaLeftOfTheScrollBar) {
  MakeTable("T", 3);
  TestDocGrid& r = Open("T", false);
  r.SetSize(Size(520, 200));
  const Rectangle aArea = r.GetControlArea();
  EXPECT_GT(aArea.Top(), r.GetHeaderHeight());
  for (uint16_t nPart : {DATANAV_FIRST, DATANAV_LAST, DATANAV_NEW})
    EXPECT_EQ(r.GetNavButton(nPart).GetPosition().Y(), aArea.Top()) << nPart;
  EXPECT_EQ(r.GetPositionField().GetPosition().Y(), aArea.Top());
  EXPECT_EQ(r.GetNavButton(DATANAV_FIRST).GetPosition().X(), aArea.Left());
}

}  // namespace
