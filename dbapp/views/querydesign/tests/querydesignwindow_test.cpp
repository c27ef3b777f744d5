// The design window over a query document: a statement read in without a modification notice
// and written back, the notice of a change made afterwards, its message boxes, the add-table
// dialog opened once, and its layout at the split position.
#include <memory>
#include <string>

#include "app/systemwindow.h"
#include "querydesigntest.h"
#include "views/dialogs/addtabledialog.h"
#include "views/querydesign/querydesignwindow.h"
#include "win16.h"

namespace {

class DesignWindowTest : public DesignWindowFixture<QueryDesignWindow> {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    OpenWindow(Size(400, 300));
    CountModifications();
  }
};

TEST_F(DesignWindowTest, AStatementIsReadInSilentlyWrittenBackAndAChangeIsNoticed) {
  const char* pSql =
      "SELECT \"P\".\"NAME\" FROM \"PEOPLE\" \"P\",\"PEOPLE\" \"Q\" WHERE (\"P\".\"AGE\" = "
      "\"Q\".\"AGE\") AND ((\"P\".\"NAME\" LIKE 'A%') OR (\"Q\".\"AGE\"> 30)) ORDER BY "
      "\"P\".\"NAME\" DESC";
  aDocument.SetStatement(pSql);
  pWindow->LoadFromStatement();
  EXPECT_EQ(nModified, 0);
  EXPECT_EQ(pWindow->GetTableArea().GetTableCount(), 2u);
  EXPECT_EQ(pWindow->GetGrid().GetColumnCount(), 20);
  EXPECT_EQ(Str(pWindow->GenerateStatement()), pSql);
  TbxTabDragInfo aAge;
  ASSERT_TRUE(pWindow->GetTableArea().GetTable(0).FindField("AGE", aAge));
  pWindow->InsertField(true, true, aAge);
  EXPECT_EQ(nModified, 1);
  // A statement the design cannot show is said in the design's own box.
  aDocument.SetStatement("DELETE FROM PEOPLE");
  win16::modal::Reply(win16::IDOK);
  pWindow->LoadFromStatement();
  EXPECT_EQ(win16::modal::Asked().back().text,
            "Only a SELECT statement can be shown in the design.");
  EXPECT_EQ(pWindow->GetTableArea().GetTableCount(), 0u);
}

TEST_F(DesignWindowTest, TheAddTableDialogOpensOnceAndOnlyWithAConnection) {
  pWindow->OpenAddTableDialog();
  AddTableDialog* pDialog = pWindow->GetAddTableDialog();
  ASSERT_NE(pDialog, nullptr);
  pWindow->OpenAddTableDialog();
  EXPECT_EQ(pWindow->GetAddTableDialog(), pDialog);
  pDialog->GetTableList().SelectEntryPos(0);
  pDialog->GetAddButton().Click();
  EXPECT_EQ(pWindow->GetTableArea().GetTableCount(), 1u);
  pWindow->CloseAddTableDialog();
  EXPECT_EQ(pWindow->GetAddTableDialog(), nullptr);
  aDocument.pConnection = nullptr;
  pWindow->OpenAddTableDialog();
  EXPECT_EQ(pWindow->GetAddTableDialog(), nullptr);
}

TEST_F(DesignWindowTest, TheSplitterStartsAtHalfTheHeight) {
  pWindow->Arrange(-1);
  EXPECT_EQ(pWindow->GetSplitter().GetPosition(), Point(0, 150));
  EXPECT_EQ(pWindow->GetSplitter().GetSize(), Size(400, 4));
  pWindow->Arrange(100);
  EXPECT_EQ(pWindow->GetSplitter().GetPosition().Y(), 100);
  const Size aArea = pWindow->GetTableArea().GetSize();
  EXPECT_EQ(aArea.Height(), 100 - (400 - aArea.Width()));
}

}  // namespace
