// The add-table dialog over a data source of two tables and a fake query design.
#include <memory>
#include <string>
#include <vector>

#include "core/tests/tbxcontentfixture.h"
#include "views/dialogs/addtabledialog.h"
#include "views/dialogs/addtableowner.h"

namespace {

// Records what the dialog asks of its owner: each add as "qualifier|name|alias", and the number of
// close requests. For example, table T without qualifier or alias is recorded as "|T|".
class FakeDesign : public AddTableOwner {
 public:
  void AddTable(const String& rQualifier, const String& rName, const String& rAlias) override {
    aAdded.push_back(Str(rQualifier) + "|" + Str(rName) + "|" + Str(rAlias));
    ++nWindows;
  }
  // Each add raises nWindows, so the dialog sees a table window from the first add on, until a
  // test sets the count back to 0.
  bool HasTableWindow() const override { return nWindows > 0; }
  void CloseAddTableDialog() override { ++nClosed; }
  std::vector<std::string> aAdded;
  int nWindows = 0;
  int nClosed = 0;
};

// A source that allows one table per query.
class OneTableDialog : public AddTableDialog {
 public:
  using AddTableDialog::AddTableDialog;

 protected:
  bool AllowsSeveralTables() const override { return false; }
};

// Adds the table ORDERS with one numeric column to the fixture's source, so that the table list
// has two entries to choose from.
class AddTableTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    std::unique_ptr<TbeTableDescriptor> pTable(pShop->NewTableDescriptor());
    EngineColumn aNumber;
    aNumber.aName = "NR";
    aNumber.nType = TBE_TYPE_NUMERIC;
    aNumber.nSize = 4;
    ASSERT_TRUE(pTable->CreateDefinition("ORDERS"));
    pTable->GetColumns()->push_back(aNumber);
    ASSERT_TRUE(pTable->Apply());
  }
  FakeDesign aDesign;
};

TEST_F(AddTableTest, TheDialogListsTheTablesUnderItsOneQualifier) {
  AddTableDialog aDialog(&MainWindow(), aDesign, *pShop->GetConnection());
  ASSERT_EQ(aDialog.GetQualifierList().GetEntryCount(), 1);
  EXPECT_EQ(Str(aDialog.GetQualifierList().GetSelectEntry()), "<all>");
  // With "<all>" as the only entry there is nothing to choose, so the list is disabled.
  EXPECT_FALSE(aDialog.GetQualifierList().IsEnabled());
  ASSERT_EQ(aDialog.GetTableList().GetEntryCount(), 2);
  EXPECT_EQ(aDialog.GetTableList().GetSelectEntryPos(), 0);
  EXPECT_TRUE(aDialog.GetAddButton().IsEnabled());
  EXPECT_TRUE(aDialog.MayAdd());
  // The same table twice is two adds, without a qualifier where names carry none.
  const std::string aFirst = Str(aDialog.GetTableList().GetSelectEntry());
  aDialog.GetAddButton().Click();
  aDialog.GetAddButton().Click();
  EXPECT_EQ(aDesign.aAdded, (std::vector<std::string>{"|" + aFirst + "|", "|" + aFirst + "|"}));
  EXPECT_TRUE(aDialog.GetAddButton().IsEnabled());
  // A double click adds the selected entry just as the button does, which makes this the third
  // add.
  aDialog.GetTableList().SelectEntryPos(1);
  aDialog.GetTableList().DoubleClick();
  EXPECT_EQ(aDesign.aAdded.size(), 3u);
  aDialog.GetCloseButton().Click();
  EXPECT_EQ(aDesign.nClosed, 1);
  // OnClose() reports to the owner as the button does, so the count goes from 1 to 2.
  EXPECT_FALSE(aDialog.OnClose());
  EXPECT_EQ(aDesign.nClosed, 2);
}

// AllowsSeveralTables() is false here, so the first add, which raises nWindows to 1, blocks both
// the button and the double click.
TEST_F(AddTableTest, OneTablePerQueryDisablesAddWhileATableWindowExists) {
  OneTableDialog aDialog(&MainWindow(), aDesign, *pShop->GetConnection());
  EXPECT_TRUE(aDialog.GetAddButton().IsEnabled());
  aDialog.GetAddButton().Click();
  EXPECT_EQ(aDesign.aAdded.size(), 1u);
  EXPECT_FALSE(aDialog.GetAddButton().IsEnabled());
  EXPECT_FALSE(aDialog.MayAdd());
  // A double click adds nothing while adding is not allowed.
  aDialog.GetTableList().DoubleClick();
  EXPECT_EQ(aDesign.aAdded.size(), 1u);
  // The design closed its table window.
  aDesign.nWindows = 0;
  // Setting the design's count tells the dialog nothing, so the button has to be refreshed by this
  // call before it is enabled again.
  aDialog.UpdateAddButton();
  EXPECT_TRUE(aDialog.GetAddButton().IsEnabled());
  aDialog.GetTableList().DoubleClick();
  EXPECT_EQ(aDesign.aAdded.size(), 2u);
}

}  // namespace
