// What the tests of the grid's columns, drags and slots share: a document grid that records
// the menus, dialogs, drags and questions it would show (and answers them as the test says),
// over a table of the dBase data source "Shop", opened either through its table object (whose
// format items the grid reads and writes) or as a statement of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../core/tests/tbxcontentfixture.h"
#include "app/dragserver.h"
#include "app/menu.h"
#include "app/messagedialog.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtableobject.h"
#include "kotlib/itemset.h"
#include "views/grid/browsememocellwindow.h"
#include "views/grid/documentbrowsecontrol.h"
#include "win16.h"

namespace docgridtest {

class TestDocGrid final : public DocumentBrowseControl {
 public:
  using DocumentBrowseControl::DocumentBrowseControl;

  uint16_t ExecuteMenu(PopupMenu& rMenu, const Point&) override {
    std::string a;
    for (uint16_t n = 0; n < rMenu.GetItemCount(); ++n) {
      const uint16_t nId = rMenu.GetItemId(n);
      a += (a.empty() ? "" : " ") + std::to_string(nId) + (rMenu.IsItemEnabled(nId) ? "" : "-");
    }
    aLog.push_back("menu " + a);
    return nMenuAnswer;
  }
  bool RunSizeDialog(bool bRowHeight, int32_t& rValue) override {
    aLog.push_back(std::string(bRowHeight ? "row height " : "column width ") +
                   std::to_string(rValue));
    if (nSizeAnswer < 0) return false;
    rValue = nSizeAnswer;
    return true;
  }
  std::unique_ptr<ItemSet> RunFormatDialog(const ItemSet& rSet, uint16_t nBits,
                                           bool bTable) override {
    aLog.push_back("format " + std::to_string(nBits) + (bTable ? " table" : ""));
    if (!aFormatAnswer) return nullptr;
    std::unique_ptr<ItemSet> p(new ItemSet(rSet.GetPool(), std::span<const WhichRange>(rSet.GetRanges())));
    aFormatAnswer(*p);
    return p;
  }
  uint16_t RunDrag(uint16_t nMove, uint16_t nCopy, uint16_t nLink, uint16_t nOptions) override {
    aLog.push_back("drag " + std::to_string(nMove) + " " + std::to_string(nCopy) + " " +
                   std::to_string(nLink) + " " + std::to_string(nOptions));
    return 0;
  }
  int16_t AskSave() override {
    aLog.push_back("ask save");
    return nAskAnswer;
  }
  void ShowMessage(uint16_t nResId, const String& rArgument) override {
    aLog.push_back("message " + std::to_string(nResId) + " " + Str(rArgument));
  }
  bool AskDelete() override { return true; }
  using DataBrowseControl::GetColumnInfos;

  std::vector<std::string> aLog;
  uint16_t nMenuAnswer = 0;
  int32_t nSizeAnswer = -1;
  std::function<void(ItemSet&)> aFormatAnswer;
  int16_t nAskAnswer = RET_YES;
};

class DocGridTest : public ContentTest {
 protected:
  void TearDown() override {
    pGrid.reset();
    xStatement = CountedRef<TbxStatementObject>();
    xTable = CountedRef<TbxTableObject>();
    Pump();
    ContentTest::TearDown();
  }

  // A table of Shop: ID (number), NAME (text 20), CITY (text 20, may be empty); CITY of
  // row n is the n-th city of the list (an empty text for null), the rest "Rome".
  void MakeTable(const char* pName, int32_t nRows, std::vector<std::string> aCities = {}) {
    std::unique_ptr<TbeTableDescriptor> pTable(pShop->NewTableDescriptor());
    ASSERT_TRUE(pTable->CreateDefinition(pName));
    for (const char* p : {"ID", "NAME", "CITY"}) {
      EngineColumn a;
      a.aName = p;
      a.nType = p[0] == 'I' ? TBE_TYPE_NUMERIC : TBE_TYPE_CHAR;
      a.nSize = p[0] == 'I' ? 6 : 20;
      a.nFlags = TBE_COLUMN_NULLABLE;
      pTable->GetColumns()->push_back(a);
    }
    ASSERT_TRUE(pTable->Apply());
    std::string aSql;
    for (int32_t n = 0; n < nRows; ++n) {
      const size_t i = static_cast<size_t>(n);
      const std::string aCity = i < aCities.size() ? aCities[i] : "Rome";
      aSql += aSql.empty() ? std::string("INSERT INTO ") + pName + " VALUES " : ",";
      aSql += "(" + std::to_string(n) + ",'N" + std::to_string(n) + "'," +
              (aCity.empty() ? "NULL" : "'" + aCity + "'") + ")";
      if (aSql.size() > 4000 || n + 1 == nRows) {
        ASSERT_TRUE(pShop->ExecuteNative(aSql));
        aSql.clear();
      }
    }
  }

  // The grid over the table object (its formats) or, with pSql, over a statement of its own.
  TestDocGrid& Open(const char* pTable, bool bEdit, const char* pSql = nullptr,
                    Window* pParent = nullptr, ToolBox* pToolBox = nullptr) {
    if (pSql) {
      xStatement = CountedRef<TbxStatementObject>(
          new TbxStatementObject(pShop, pSql, TBX_STATEMENT_SQL, pTable, false));
    } else {
      xTable = CountedRef<TbxTableObject>(static_cast<TbxTableObject*>(
          pModule->OpenContent(pShop, TBX_CONTENT_TABLE, pTable, false)));
      EXPECT_TRUE(xTable);
      xStatement = CountedRef<TbxStatementObject>(xTable->CreateStatement());
      xStatement->SetShowErrors(false);
    }
    xStatement->SetEditableMode(bEdit);
    pGrid = std::make_unique<TestDocGrid>(pParent ? pParent : &MainWindow(), xStatement.Get(),
                                          pToolBox);
    TestDocGrid& r = *pGrid;
    r.SetPositionAndSize(Point(0, 0), Size(500, 200));
    r.Show();
    r.GrabFocus();
    Pump();
    r.aLog.clear();
    return r;
  }

  // The bytes the drag server holds in the format's item 0.
  static std::string DragData(uint32_t nFormat) {
    const uint32_t nLen = DragServer::GetDataLength(0, nFormat);
    std::string a(nLen, '\0');
    if (nLen && !DragServer::GetData(0, a.data(), nLen, nFormat)) a.clear();
    return a;
  }

  CountedRef<TbxTableObject> xTable;
  CountedRef<TbxStatementObject> xStatement;
  std::unique_ptr<TestDocGrid> pGrid;
};

}  // namespace docgridtest
