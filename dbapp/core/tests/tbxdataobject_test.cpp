// The column formats of tables and queries over a database file: building the columns from
// the engine's list and from field descriptions, storing and loading them in the stored
// definition, the nesting of its opens, failed stores, and the texts of cells.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "core/fieldtypeitem.h"
#include "core/tbxdataobject.h"
#include "core/tbxmodule.h"
#include "core/tbxsizeitem.h"
#include "foundation/color.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/numberformat/numberformatter.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "tbelib.h"
#include "tbxfixture.h"

namespace {

// Passing the length copies the whole text even if it holds a zero byte, and gives the checks a
// type they can compare and print.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The smallest object that can be created from the abstract base. Open loads nothing and just
// reports success, so the tests call LoadColumns themselves and choose whether to pass an engine
// list.
class TestObject final : public TbxDataObject {
 public:
  TestObject(TbeDatabase* pDb, const String& rName, uint16_t nKind, bool bNewObject)
      : TbxDataObject(pDb, rName, nKind, bNewObject, false) {}
  bool Open() override { return true; }
  bool Rename(const String&) override { return false; }
  bool Delete() override { return false; }
  TbxStatementObject* CreateStatement() override { return nullptr; }

 private:
  // Being private, the destructor keeps tests from placing the object on the stack or deleting it;
  // it has to end through Release.
  ~TestObject() override = default;
};

// The order of the fields matters, since the lists below fill them by place: {"Id", 9, 10, 0, 1}
// is type 9, size 10, no flags, position 1.
struct ColumnSpec {
  const char* pName;
  uint16_t nType;
  uint32_t nSize;
  uint8_t nFlags;
  uint16_t nPosition;
};

TbeColumnList Columns(std::initializer_list<ColumnSpec> aSpecs) {
  // Entry 0 is taken by the bookmark, so the first real column lands at index 1, in step with the
  // column numbers from 1 that GetColumn takes.
  TbeColumnList a(1);  // the bookmark entry
  for (const ColumnSpec& r : aSpecs) {
    EngineColumn c;
    c.aName = r.pName;
    c.nType = r.nType;
    c.nSize = r.nSize;
    c.nFlags = r.nFlags;
    c.nPosition = r.nPosition;
    a.push_back(c);
  }
  return a;
}

// The names come in the order in which the object holds its columns, so comparing the result
// checks the order as well as the content.
std::vector<std::string> Names(const TbxDataObject& r) {
  std::vector<std::string> a;
  for (const auto& p : r.GetColumns())
    a.push_back(Str(p->GetItemOf<StringItem>(TBX_ITEM_COLUMN_NAME)->GetValue()));
  return a;
}

// Gives -1 both for a missing set and for a set without a width of its own. A test can thus tell
// an untouched column from one whose width was stored.
int Width(const ItemSet* p) {
  const auto* pWidth = p ? p->GetItemOf<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH, false) : nullptr;
  return pWidth ? pWidth->GetLogic() : -1;
}

uint32_t Key(const ItemSet* p) { return p->GetItemOf<UInt32Item>(TBX_ITEM_FORMAT_KEY)->GetValue(); }

// Each test gets a module with one database "Shop" over a folder of files. Objects made through
// Make belong to the fixture, and Stored and Elements look at the saved result from two sides:
// through a fresh object, and directly in the storage.
class DataObjectTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    ASSERT_TRUE(MakeFolders("C:\\KNSUITE\\USER\\BOOKMARK"));
    ASSERT_TRUE(MakeFolders("C:\\DATA\\SHOP"));
    pModule = new TbxModule(nullptr, nullptr);
    TbxModuleBase::SetSlotModule(pModule);
    ASSERT_TRUE(pModule->AddDatabase("C:\\DATA\\SHOP.PMB", "Shop",
                                     "typ=DBF;dsn=C:\\DATA\\SHOP;isdir", false));
    // GetDatabase hands over a reference, which TearDown gives back.
    pDb = pModule->GetDatabase("Shop", false);
    ASSERT_NE(pDb, nullptr);
  }
  void TearDown() override {
    // The objects go first because they work on the database, then the database reference, and the
    // base fixture is taken down last.
    for (TestObject* p : aObjects) p->Release();
    if (pDb) pDb->Release();
    TbxTest::TearDown();
  }
  TestObject& Make(const char* pName, uint16_t nKind = TBE_KIND_TABLE, bool bNewObject = false) {
    auto* p = new TestObject(pDb, pName, nKind, bNewObject);
    // The reference taken here belongs to aObjects, so the returned object stays valid until
    // TearDown, however many more are made. A test must not release it itself.
    p->AddRef();
    aObjects.push_back(p);
    return *p;
  }
  // A fresh object of the name with what is stored; empty when nothing loads.
  std::vector<std::string> Stored(const char* pName, uint16_t nKind = TBE_KIND_TABLE) {
    TestObject& r = Make(pName, nKind);
    // Passing no engine list makes the stored definition the only source of columns. The text
    // "(fails)" keeps a refused load apart from a definition that loads but has no columns.
    return r.LoadColumns(nullptr) ? Names(r) : std::vector<std::string>{"(fails)"};
  }
  // Reads the storage without going through a TbxDataObject, so elements left behind by a store
  // show up even if loading would ignore them. An unknown name gives an empty list.
  std::vector<std::string> Elements(const char* pName, uint16_t nKind = TBE_KIND_TABLE) {
    std::vector<std::string> a;
    TbeStorage* pStorage = pDb->OpenStorage(nKind, false);
    if (!pStorage) return {"(no storage)"};
    if (TbeStorage* pElement = pStorage->OpenElement(pName, TBE_MODE_ELEMENT_READ)) {
      a = pElement->ListElements();
      // What was opened is let go from the inside out: the element, then the storage, and then the
      // database closes its storage without a commit.
      pElement->Release();
    }
    pStorage->Release();
    EXPECT_TRUE(pDb->CloseStorage(nKind, false));
    // The storage promises no order that matches the columns, so the names are sorted to make the
    // comparison stable.
    std::sort(a.begin(), a.end());
    return a;
  }
  void SetWidth(TbxDataObject& r, uint16_t nColumn, int16_t nWidth) {
    // The set holds nothing but the width, so SetColumnItem leaves the other items of the column
    // alone. nColumn counts from 1.
    ItemSet aSet(*r.GetPool(), kColumnRanges);
    ASSERT_TRUE(aSet.Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, nWidth)));
    r.SetColumnItem(aSet, nColumn);
  }

  TbxModule* pModule = nullptr;
  TbeDatabase* pDb = nullptr;
  std::vector<TestObject*> aObjects;
};

// A required column, as it lacks the nullable flag, followed by three nullable ones. The first
// test checks what they become: a whole number, text, currency and a number with decimals.
const TbeColumnList kOrders = Columns({{"Id", 9, 10, 0, 1},
                                       {"Name", 3, 40, TBE_COLUMN_NULLABLE, 2},
                                       {"Price", 20, 19, TBE_COLUMN_NULLABLE, 3},
                                       {"Weight", 13, 15, TBE_COLUMN_NULLABLE, 4}});

TEST_F(DataObjectTest, StoredFormatsLoadBackWithTheirColumnsAndTheTable) {
  TestObject& rOrders = Make("Orders");
  // Never stored: the engine's columns with the defaults of their types.
  ASSERT_TRUE(rOrders.LoadColumns(&kOrders));
  EXPECT_EQ(Names(rOrders), (std::vector<std::string>{"Id", "Name", "Price", "Weight"}));
  // Columns built from the engine's list with default formats are not a change; only the two
  // settings below make the object worth saving.
  EXPECT_FALSE(rOrders.IsModified());
  SetWidth(rOrders, 2, 300);
  ItemSet aTable(*rOrders.GetPool(), kTableRanges);
  ASSERT_TRUE(aTable.Put(TbxSizeItem(TBX_ITEM_ROW_HEIGHT, int16_t{50})));
  rOrders.SetTableItem(aTable);
  EXPECT_TRUE(rOrders.IsModified());
  EXPECT_TRUE(rOrders.GetColumn(2)->GetItemOf<BoolItem>(TBX_ITEM_COLUMN_CHANGED)->GetValue());
  // Save opens the definition, stores, commits and closes it again, which the checks below confirm
  // by the closed definition and the busy count of 0.
  ASSERT_TRUE(rOrders.Save());
  EXPECT_FALSE(rOrders.IsModified());
  EXPECT_FALSE(rOrders.IsDefinitionOpen());
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
  // Each column is an element under its own name. The row height of the table adds no element to
  // this list.
  EXPECT_EQ(Elements("Orders"), (std::vector<std::string>{"Id", "Name", "Price", "Weight"}));

  TestObject& rLoaded = Make("Orders");
  ASSERT_TRUE(rLoaded.LoadColumns(nullptr));
  EXPECT_EQ(Names(rLoaded), (std::vector<std::string>{"Id", "Name", "Price", "Weight"}));
  EXPECT_EQ(Width(rLoaded.GetColumn(2)), 300);
  // Id never had a width set, so none may appear after loading. Storing must not turn a default
  // into a fixed value.
  EXPECT_EQ(Width(rLoaded.GetColumn(1)), -1);
  // The change mark belongs to the session: it was true for this column before the save, and a
  // freshly loaded column starts without it.
  EXPECT_FALSE(rLoaded.GetColumn(2)->GetItemOf<BoolItem>(TBX_ITEM_COLUMN_CHANGED)->GetValue());
  const auto* pRow = rLoaded.GetTableFormats()->GetItemOf<TbxSizeItem>(TBX_ITEM_ROW_HEIGHT, false);
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->GetLogic(), 50);
  // The field descriptions follow the columns.
  const auto& rFields = rLoaded.GetFieldDescriptions();
  ASSERT_EQ(rFields.size(), 4u);
  EXPECT_EQ(rFields[0]->nType, FIELD_NUMBER);
  EXPECT_EQ(rFields[0]->nSize, NUMERIC_INTEGER);
  // bRequired is the opposite of the nullable flag: Id has flags 0 and gives 1, Name is nullable
  // and gives 0.
  EXPECT_EQ(rFields[0]->bRequired, 1);
  EXPECT_EQ(rFields[1]->nType, FIELD_TEXT);
  EXPECT_EQ(rFields[1]->nSize, 40u);
  EXPECT_EQ(rFields[1]->bRequired, 0);
  EXPECT_EQ(rFields[2]->nType, FIELD_CURRENCY);
  EXPECT_EQ(rFields[2]->nFormatKey, NUMBERKEY_CURRENCY);
  EXPECT_TRUE(rLoaded.IsOpen());
  // Numbers get a generated code by their subtype, and numeric types are right-aligned.
  NumberFormatter& rFormatter = *TbxDataObject::GetNumberFormatter();
  EXPECT_EQ(Str(rFormatter.GetFormatCode(Key(rLoaded.GetColumn(1)))), "0");
  EXPECT_EQ(Str(rFormatter.GetFormatCode(Key(rLoaded.GetColumn(4)))), "0.00");
  EXPECT_EQ(Key(rLoaded.GetColumn(2)), NumberFormatter::GetStandardFormat(NUMBERFORMAT_TEXT));
  EXPECT_EQ(rLoaded.GetColumn(1)->GetItemState(TBX_ITEM_ALIGNMENT), ITEM_STATE_SET);
  EXPECT_EQ(rLoaded.GetColumn(2)->GetItemState(TBX_ITEM_ALIGNMENT), ITEM_STATE_DEFAULT);
}

TEST_F(DataObjectTest, StoredPositionsOrderTheColumnsUpToTheFirstGap) {
  TestObject& rQuery = Make("Sales", TBE_KIND_QUERY, true);
  // The list order is A, B, C, but the positions to be stored are 2, 1 and 4, leaving no column at
  // 3.
  const TbeColumnList aStored =
      Columns({{"A", 3, 10, 1, 2}, {"B", 3, 10, 1, 1}, {"C", 3, 10, 1, 4}});
  ASSERT_TRUE(rQuery.LoadColumns(&aStored));
  // Column 3 is counted by its place in the list, so this is C, although its position is 4.
  SetWidth(rQuery, 3, 77);
  ASSERT_TRUE(rQuery.StoreColumnFormats());
  // Without an engine list the set of position 4 is dropped.
  EXPECT_EQ(Stored("Sales", TBE_KIND_QUERY), (std::vector<std::string>{"B", "A"}));
  // With one, it is still there for the column of its name.
  TestObject& rWithList = Make("Sales", TBE_KIND_QUERY);
  const TbeColumnList aList = Columns({{"C", 3, 10, 1, 1}, {"B", 3, 10, 1, 2}});
  ASSERT_TRUE(rWithList.LoadColumns(&aList));
  // The engine's list now sets the order, and the stored positions no longer count. A is not in
  // the list and is left out.
  EXPECT_EQ(Names(rWithList), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(Width(rWithList.GetColumn(1)), 77);
  // C was stored at position 4 and is now the first column, so its position item has to be
  // renumbered to 1.
  EXPECT_EQ(rWithList.GetColumn(1)->GetItemOf<UInt16Item>(TBX_ITEM_POSITION)->GetValue(), 1);
}

TEST_F(DataObjectTest, TheEngineListDecidesWhichStoredColumnsStay) {
  TestObject& rOrders = Make("Orders");
  ASSERT_TRUE(rOrders.LoadColumns(&kOrders));
  // One width goes to Id, which stays, and one to Price, which the changed table no longer has.
  SetWidth(rOrders, 1, 111);
  SetWidth(rOrders, 3, 333);
  ASSERT_TRUE(rOrders.StoreColumnFormats());

  TestObject& rAltered = Make("Orders");
  const TbeColumnList aAltered = Columns({{"Id", 9, 10, 0, 1}, {"Shipped", 17, 10, 1, 2}});
  ASSERT_TRUE(rAltered.LoadColumns(&aAltered));
  EXPECT_EQ(Names(rAltered), (std::vector<std::string>{"Id", "Shipped"}));
  // Stored formats are matched by name: Id gets its 111 back. Shipped has nothing stored, so it
  // has no width and takes the default date format of its type.
  EXPECT_EQ(Width(rAltered.GetColumn(1)), 111);
  EXPECT_EQ(Width(rAltered.GetColumn(2)), -1);
  EXPECT_EQ(Key(rAltered.GetColumn(2)), NumberFormatter::GetStandardFormat(NUMBERFORMAT_DATE));
  EXPECT_EQ(rAltered.GetFieldDescriptions().size(), 2u);
  // Storing removes the elements of the columns gone.
  ASSERT_TRUE(rAltered.Save());
  // The elements of Name, Price and Weight are gone, and with them the width of 333. Without this
  // clean-up a load without an engine list would bring them back.
  EXPECT_EQ(Elements("Orders"), (std::vector<std::string>{"Id", "Shipped"}));
  EXPECT_EQ(Stored("Orders"), (std::vector<std::string>{"Id", "Shipped"}));
}

TEST_F(DataObjectTest, DescriptionsBuildColumnsWithTheirKeysAndPlaces) {
  TestObject& r = Make("Orders", TBE_KIND_TABLE, true);
  for (uint16_t nType : {FIELD_TEXT, FIELD_MEMO, FIELD_YESNO}) {
    auto* p = new FieldDescription;
    // The type number serves as the name, which is why the memo column is looked up as "8" further
    // down.
    p->aName = String(static_cast<uint32_t>(nType));
    p->nType = nType;
    // 0 means that no key was given, so the column takes the standard format of its type; only the
    // memo brings a key of its own.
    p->nFormatKey = nType == FIELD_MEMO ? 77 : 0;
    r.GetFieldDescriptions().emplace_back(p);
  }
  ASSERT_TRUE(r.BuildColumnsFromDescriptions());
  ASSERT_EQ(r.GetColumns().size(), 3u);
  EXPECT_EQ(Key(r.GetColumn(1)), NumberFormatter::GetStandardFormat(NUMBERFORMAT_TEXT));
  EXPECT_EQ(Key(r.GetColumn(2)), 77u);  // a key given is kept
  EXPECT_EQ(Key(r.GetColumn(3)), NumberFormatter::GetStandardFormat(NUMBERFORMAT_LOGICAL));
  // The positions follow the order of the descriptions and start at 1.
  for (uint16_t n = 1; n <= 3; ++n)
    EXPECT_EQ(r.GetColumn(n)->GetItemOf<UInt16Item>(TBX_ITEM_POSITION)->GetValue(), n);
  // A column is found by name, unless its hash is set, and by source table when asked.
  EXPECT_EQ(r.FindColumn("8", ""), r.GetColumn(2));
  ASSERT_TRUE(r.GetColumn(2)->Put(StringItem(TBX_ITEM_SOURCE_TABLE, "T")));
  // An empty table name in the search matches a column from any source, while a given one must be
  // equal: "T" finds the column and "U" does not.
  EXPECT_EQ(r.FindColumn("8", "T"), r.GetColumn(2));
  EXPECT_EQ(r.FindColumn("8", "U"), nullptr);
  // With a hash set, the name alone no longer identifies the column, so the same search that
  // worked above now finds nothing.
  ASSERT_TRUE(r.GetColumn(2)->Put(UInt32Item(TBX_ITEM_COLUMN_HASH, 5)));
  EXPECT_EQ(r.FindColumn("8", ""), nullptr);
  // A column's own set changes nothing but still marks it.
  r.SetColumnItem(*r.GetColumn(3), 3);
  EXPECT_TRUE(r.IsModified());
  EXPECT_TRUE(r.GetColumn(3)->GetItemOf<BoolItem>(TBX_ITEM_COLUMN_CHANGED)->GetValue());
  EXPECT_EQ(Key(r.GetColumn(3)), NumberFormatter::GetStandardFormat(NUMBERFORMAT_LOGICAL));
}

TEST_F(DataObjectTest, ANewObjectWithEngineColumnsNeverTouchesTheStorage) {
  // Without a database any use of the stored definition fails.
  auto* pNew = new TestObject(nullptr, "Fresh", TBE_KIND_TABLE, true);
  // Made by hand and not through Make, which would pass the fixture's database. The test therefore
  // has to release the object itself.
  pNew->AddRef();
  EXPECT_TRUE(pNew->LoadColumns(&kOrders));
  EXPECT_EQ(Names(*pNew).size(), 4u);
  EXPECT_TRUE(pNew->IsOpen());
  // Without an engine list even a new object needs the stored definition, so this fails. The
  // failed load also removes the four columns of the successful one before it.
  EXPECT_FALSE(pNew->LoadColumns(nullptr));
  EXPECT_TRUE(pNew->GetColumns().empty());
  pNew->Release();
  auto* pStored = new TestObject(nullptr, "Fresh", TBE_KIND_TABLE, false);
  pStored->AddRef();
  EXPECT_FALSE(pStored->IsOpen());
  // The same call as for the new object, but this one claims to exist already, so its stored
  // formats are looked for first and the missing database makes it fail.
  EXPECT_FALSE(pStored->LoadColumns(&kOrders));
  pStored->Release();
  // An object without a name saves nothing and succeeds.
  TestObject& rNameless = Make("");
  ASSERT_TRUE(rNameless.LoadColumns(&kOrders));
  EXPECT_TRUE(rNameless.Save());
  // Save reported success for the nameless object, and this shows that it left no element under
  // the empty name.
  EXPECT_EQ(Elements(""), std::vector<std::string>{});
}

TEST_F(DataObjectTest, AnElementWithoutFormatsGivesTheEngineColumns) {
  // An element made but never written: its stream is empty, and it has no columns.
  TbeStorage* pStorage = pDb->OpenStorage(TBE_KIND_TABLE, true);
  ASSERT_NE(pStorage, nullptr);
  TbeStorage* pElement = pStorage->OpenElement("Orders", TBE_MODE_DOCUMENT_CREATE);
  ASSERT_NE(pElement, nullptr);
  pElement->Release();
  pStorage->Release();
  // The commit is needed for the empty element to be there when the object opens the storage
  // afterwards.
  ASSERT_TRUE(pDb->CloseStorage(TBE_KIND_TABLE, true));
  TestObject& r = Make("Orders");
  ASSERT_TRUE(r.LoadColumns(&kOrders));
  EXPECT_EQ(Names(r), (std::vector<std::string>{"Id", "Name", "Price", "Weight"}));
  // The result is an empty list and not "(fails)": an empty stream counts as a definition without
  // columns, so the load succeeds. Only an engine list can supply columns here.
  EXPECT_EQ(Stored("Orders"), std::vector<std::string>{});
}

TEST_F(DataObjectTest, NestedOpensKeepTheDefinitionUntilTheOutermostClose) {
  TestObject& r = Make("Orders");
  // Closing without a matching open is refused, so the nesting count cannot drop below 0.
  EXPECT_FALSE(r.CloseDefinition(false));
  ASSERT_TRUE(r.LoadColumns(&kOrders));
  ASSERT_TRUE(r.OpenDefinition(true));
  ASSERT_TRUE(r.OpenDefinition(true));
  // The store opens and closes the definition for itself as a third level, so the definition must
  // still be open afterwards.
  ASSERT_TRUE(r.StoreColumnFormats());
  EXPECT_TRUE(r.IsDefinitionOpen());
  // Success here only means that one level was closed. The commit asked for by this inner close
  // does not write anything yet.
  EXPECT_TRUE(r.CloseDefinition(true));
  EXPECT_TRUE(r.IsDefinitionOpen());
  // The outermost close decides: without commit the store inside is gone.
  EXPECT_TRUE(r.CloseDefinition(false));
  EXPECT_FALSE(r.IsDefinitionOpen());
  EXPECT_EQ(Elements("Orders"), std::vector<std::string>{});
  // The same store with a single open and a committing close, to show that it was the missing
  // commit that lost the columns above.
  ASSERT_TRUE(r.OpenDefinition(true));
  ASSERT_TRUE(r.StoreColumnFormats());
  EXPECT_TRUE(r.CloseDefinition(true));
  EXPECT_EQ(Stored("Orders"), (std::vector<std::string>{"Id", "Name", "Price", "Weight"}));
  // A reader elsewhere keeps the storage read-only: opening it to write fails and says so.
  TbeStorage* pReader = pDb->OpenStorage(TBE_KIND_TABLE, false);
  ASSERT_NE(pReader, nullptr);
  EXPECT_FALSE(r.StoreColumnFormats());
  // The failure is left in the error record, waiting to be shown, and the busy bracket is closed
  // on this path too.
  EXPECT_EQ(r.GetError()->GetState(), TBX_ERROR_TO_SHOW);
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
  pReader->Release();
  EXPECT_TRUE(pDb->CloseStorage(TBE_KIND_TABLE, false));
}

TEST_F(DataObjectTest, AFailedStoreLeavesTheStoredFormatsAsTheyWere) {
  // The two lists differ in the second column, B against C, and the widths differ as well.
  // Whatever is found after a failed store can thus be recognised as old, new or mixed.
  const TbeColumnList aBefore = Columns({{"A", 3, 10, 1, 1}, {"B", 3, 10, 1, 2}});
  const TbeColumnList aAfter = Columns({{"A", 3, 10, 1, 1}, {"C", 3, 10, 1, 2}});
  auto StoreBefore = [&] {
    TestObject& r = Make("T");
    ASSERT_TRUE(r.LoadColumns(&aBefore));
    SetWidth(r, 1, 100);
    ASSERT_TRUE(r.StoreColumnFormats());
  };
  StoreBefore();
  bool bStored = false;
  // Holds the width that column 1 really had when the store began, 200 or the old 100, because
  // setting it can fail without stopping the run.
  int nHeldWidth = 0;
  const String aName("T");  // made before the sweep: a name that fails is another object
  // This object only lends its pool, so that the set with the new width is complete before the
  // sweep starts.
  TestObject& rSource = Make("Source");
  ItemSet aWidth(*rSource.GetPool(), kColumnRanges);
  ASSERT_TRUE(aWidth.Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, int16_t{200})));
  const uint32_t nFailures = SweepAllocationFailures(
      [&] {
        // Not made through Make: the object has to end with its run, and its own allocation should
        // be among those that fail.
        auto* p = new (std::nothrow) TestObject(pDb, aName, TBE_KIND_TABLE, false);
        if (!p) return;
        p->AddRef();
        // Cleared again for each object, so that a run that stops before the store is not judged
        // by the success of an earlier one.
        bStored = false;
        if (p->IsUsable() && p->LoadColumns(&aAfter)) {
          // A width that could not be put leaves the old one: the store writes what is held.
          p->SetColumnItem(aWidth, 1);
          nHeldWidth = Width(p->GetColumn(1));
          bStored = p->StoreColumnFormats();
        }
        p->Release();
      },
      [&] {
        EXPECT_EQ(pModule->GetBusyCount(), 0u);
        TestObject& rCheck = Make("T");
        ASSERT_TRUE(rCheck.LoadColumns(nullptr));
        // There are only two allowed outcomes: a reported success with A and C, or the complete
        // old state with A, B and the width of 100. A mixture of both fails in either branch.
        if (bStored) {
          EXPECT_EQ(Names(rCheck), (std::vector<std::string>{"A", "C"}));
          EXPECT_EQ(Width(rCheck.GetColumn(1)), nHeldWidth);
        } else {
          EXPECT_EQ(Names(rCheck), (std::vector<std::string>{"A", "B"}));
          EXPECT_EQ(Width(rCheck.GetColumn(1)), 100);
        }
        // A run that succeeded has replaced B by C, so the old state is written again to give the
        // next run the same start.
        StoreBefore();
      });
  // More than three failures show that the sweep got beyond the making of the object and into the
  // load and the store.
  EXPECT_GT(nFailures, 3u);
}

TEST_F(DataObjectTest, ALoadThatRunsOutOfMemoryLeavesNoColumns) {
  TestObject& rOrders = Make("Orders");
  ASSERT_TRUE(rOrders.LoadColumns(&kOrders));
  SetWidth(rOrders, 2, 300);
  ItemSet aTable(*rOrders.GetPool(), kTableRanges);
  ASSERT_TRUE(aTable.Put(TbxSizeItem(TBX_ITEM_ROW_HEIGHT, int16_t{50})));
  rOrders.SetTableItem(aTable);
  ASSERT_TRUE(rOrders.StoreColumnFormats());
  // One object is used for all runs, so a failed load must also clear the columns and descriptions
  // that an earlier successful one left in it.
  TestObject& r = Make("Orders");
  bool bLoaded = false;
  const uint32_t nFailures = SweepAllocationFailures(
      [&] { bLoaded = r.LoadColumns(nullptr); },
      [&] {
        EXPECT_EQ(pModule->GetBusyCount(), 0u);
        EXPECT_FALSE(r.IsDefinitionOpen());
        // A load that reports success must be complete, down to the width of column 2 and the row
        // height of the table. Otherwise nothing may remain; half a set of columns could be stored
        // back over the good one.
        if (bLoaded) {
          EXPECT_EQ(Names(r), (std::vector<std::string>{"Id", "Name", "Price", "Weight"}));
          EXPECT_EQ(Width(r.GetColumn(2)), 300);
          EXPECT_EQ(r.GetFieldDescriptions().size(), 4u);
          const auto* pRow =
              r.GetTableFormats()->GetItemOf<TbxSizeItem>(TBX_ITEM_ROW_HEIGHT, false);
          EXPECT_TRUE(pRow && pRow->GetLogic() == 50);
        } else {
          EXPECT_TRUE(r.GetColumns().empty());
          EXPECT_TRUE(r.GetFieldDescriptions().empty());
        }
      });
  EXPECT_GT(nFailures, 3u);
}

TEST_F(DataObjectTest, CellTextsFollowTheColumnsTypeAndFormat) {
  TestObject& r = Make("Cells", TBE_KIND_QUERY, true);
  // Amount and Rate have the same type and size on purpose. Only Amount is given a text format
  // below, so the same 2.5 shows as "2.5" in the one and as "2.50" in the other.
  const TbeColumnList aColumns = Columns({{"Auto", 9, 10, TBE_COLUMN_AUTOINCREMENT, 1},
                                          {"Blob", 16, 0, 1, 2},
                                          {"Money", 20, 19, 1, 3},
                                          {"Amount", 13, 15, 1, 4},
                                          {"Day", 17, 10, 1, 5},
                                          {"Word", 3, 20, 1, 6},
                                          {"Note", 4, 1000, 1, 7},
                                          {"Rate", 13, 15, 1, 8}});
  ASSERT_TRUE(r.LoadColumns(&aColumns));
  // A number column shown in a text format.
  ItemSet aTextKey(*r.GetPool(), kColumnRanges);
  ASSERT_TRUE(aTextKey.Put(UInt32Item(TBX_ITEM_FORMAT_KEY, NUMBERKEY_TEXT)));
  r.SetColumnItem(aTextKey, 4);

  NumberFormatter& rFormatter = *TbxDataObject::GetNumberFormatter();
  // Lets a value be made and filled in one expression, so that the values below can be const.
  auto Value = [](auto aSet) {
    TbeValue v;
    aSet(v);
    return v;
  };
  const TbeValue aNull = Value([](TbeValue& v) { v.SetNull(); });
  const TbeValue aBinary = Value([](TbeValue& v) { v.SetBinary("\x01\x02"); });
  const TbeValue aMoney = Value([](TbeValue& v) { v.SetDouble(1234.5); });
  const TbeValue aDay = Value([](TbeValue& v) { v.SetString("1998-01-02"); });
  const TbeValue aText = Value([](TbeValue& v) { v.SetString("abc"); });
  const TbeValue aNumber = Value([](TbeValue& v) { v.SetDouble(2.5); });

  // The expected texts come from the formatter itself, so the test does not depend on the currency
  // sign or the date order in use.
  String aMoneyShown, aMoneyEdited, aDayShown;
  rFormatter.GetOutputString(1234.5, NUMBERKEY_CURRENCY, aMoneyShown);
  rFormatter.GetInputLineString(1234.5, NUMBERKEY_CURRENCY, aMoneyEdited);
  rFormatter.GetOutputString(NumberFormatter::DateToNumber(Date(2, 1, 1998)), NUMBERKEY_DATE,
                             aDayShown);
  // If both texts were equal, the cases for money shown and money edited could not tell whether
  // bDisplay is followed.
  ASSERT_NE(Str(aMoneyShown), Str(aMoneyEdited));

  // A null is empty except in an auto-increment column, which shows a placeholder. Binary data
  // shows as an object even in a text column, while text in the binary column gives nothing.
  // Column 9 lies past the last of the eight and gives an empty text, not a failure.
  const struct {
    const char* pName;
    const TbeValue* pValue;
    uint16_t nColumn;
    bool bDisplay;
    std::string aText;
  } aCases[] = {
      {"no value", nullptr, 3, true, ""},
      {"null auto value", &aNull, 1, true, "(AutoValue)"},
      {"null money", &aNull, 3, true, ""},
      {"binary object", &aBinary, 2, true, "<OBJECT>"},
      {"an object in a text column", &aBinary, 6, true, "<OBJECT>"},
      {"binary text", &aText, 2, true, ""},
      {"money shown", &aMoney, 3, true, Str(aMoneyShown)},
      {"money edited", &aMoney, 3, false, Str(aMoneyEdited)},
      {"number in its generated format", &aNumber, 8, true, "2.50"},
      {"number edited", &aNumber, 8, false, "2.50"},
      {"number in a text format", &aNumber, 4, true, "2.5"},
      {"date from its text", &aDay, 5, true, Str(aDayShown)},
      {"text", &aText, 6, true, "abc"},
      {"text edited", &aText, 6, false, "abc"},
      {"memo", &aText, 7, true, "abc"},
      {"text key shown", &aText, 4, true, "abc"},
      {"text key edited", &aText, 4, false, "abc"},
      {"no such column", &aText, 9, true, ""},
  };
  const Color aRed(COL_LIGHTRED);
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.pName);
    // Starts out pointing at a colour, so that the null found afterwards proves that GetCellText
    // wrote it.
    const Color* pColor = &aRed;
    EXPECT_EQ(Str(r.GetCellText(c.pValue, c.nColumn, &pColor, c.bDisplay)), c.aText);
    EXPECT_EQ(pColor, nullptr);  // the usual colour
  }
}

}  // namespace
