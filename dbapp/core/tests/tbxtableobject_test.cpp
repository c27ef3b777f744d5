// Tables of a dBase database: created from field descriptions, altered with their formats
// carried over and their data kept, renamed, dropped, the design's defaults, and the
// messages of failures.
#include <memory>
#include <string>
#include <vector>

#include "core/fieldtypeitem.h"
#include "core/tbxsizeitem.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtableobject.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint32item.h"
#include "tbxcontentfixture.h"

namespace {

template <class T>
using Ref = CountedRef<T>;

// The members not set here keep the defaults of FieldDescription.
FieldDescription Field(const char* pName, uint16_t nType, uint32_t nSize) {
  FieldDescription a;
  a.aName = pName;
  a.nType = nType;
  a.nSize = nSize;
  return a;
}

// The result -1 stands for a missing column as well as for one without a width item, so a test
// that expects -1 does not tell the two apart.
int Width(const ItemSet* p) {
  const auto* pWidth = p ? p->GetItemOf<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH, false) : nullptr;
  return pWidth ? pWidth->GetLogic() : -1;
}

class TableTest : public ContentTest {
 protected:
  Ref<TbxTableObject> OpenTable(const char* pName) {
    TbxDbObject* p = pModule->OpenContent(pShop, TBX_CONTENT_TABLE, pName, false);
    // The type is checked ahead of the static_cast. A failed expectation does not stop the test,
    // so a null result comes back as an empty reference and the callers assert on it.
    EXPECT_TRUE(p && p->IsA(TbxTableObject::StaticType()));
    return Ref<TbxTableObject>(static_cast<TbxTableObject*>(p));
  }
  // The rows of a statement, cells joined by "|".
  std::vector<std::string> Rows(const char* pSql) {
    std::unique_ptr<TbeCursor> p(pShop->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
    std::vector<std::string> a;
    // A failure becomes a single row with the engine's message in angle brackets, so it cannot
    // pass for an empty result.
    if (!p->Open(pSql)) return {"<" + Str(p->GetStatus().GetMessage()) + ">"};
    while (p->Move(TBE_MOVE_NEXT, 1) && !p->IsAfterLast()) {
      std::string aRow;
      TbeRowRef pRow = p->GetRow();
      // As the columns start at index 1, the loop leaves out the slot before them: a row of KIND
      // and LEGS gives "cat|4".
      for (size_t n = 1; n < pRow->Count(); ++n)
        aRow += (n > 1 ? "|" : "") + pRow->GetValue(n)->GetString();
      a.push_back(aRow);
    }
    return a;
  }
  // The people table with a width on NAME, stored.
  Ref<TbxTableObject> PeopleWithWidth() {
    Ref<TbxTableObject> p = OpenTable("PEOPLE");
    if (!p) return p;
    // The column's set is handed out as const, so a format is changed by cloning the set, editing
    // the copy and giving it back under the same column number.
    std::unique_ptr<ItemSet> pSet = p->GetColumn(1)->Clone();
    EXPECT_TRUE(pSet->Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, 2000)));
    p->SetColumnItem(*pSet, 1);
    // Saving stores the width with the table. Without it the format would live just in this
    // object.
    EXPECT_TRUE(p->Save());
    return p;
  }
};

TEST_F(TableTest, ANewTableIsMadeFromItsFieldsAndTakenNamesAreRefused) {
  EXPECT_EQ(pModule->NewTable(pShop, "PEOPLE", false), nullptr);
  // The dialog has to be expected before the call that shows it. The same refusal with false as
  // the last argument returns null without a dialog.
  aDialogs.Expect();
  EXPECT_EQ(pModule->NewTable(pShop, "PEOPLE", true), nullptr);
  EXPECT_EQ(aDialogs.aShown.size(), 1u);
  Ref<TbxTableObject> p(static_cast<TbxTableObject*>(pModule->NewTable(pShop, "PETS", false)));
  ASSERT_TRUE(p);
  // A new table counts as open although the database has no such table yet.
  EXPECT_TRUE(p->IsOpen());
  EXPECT_TRUE(p->Open());  // nothing to load yet
  // A table without fields is refused, and the object stays new, so the next call can still create
  // it.
  EXPECT_FALSE(p->SetFields({}));
  const std::vector<FieldDescription> aFields{Field("KIND", FIELD_TEXT, 12),
                                              Field("LEGS", FIELD_NUMBER, NUMERIC_INTEGER)};
  // For a new table, SetFields is the step that creates it in the database. Afterwards the object
  // is no longer new.
  ASSERT_TRUE(p->SetFields(aFields)) << Str(p->GetError()->GetEngineStatus().GetMessage());
  EXPECT_FALSE(p->IsNew());
  EXPECT_TRUE(pShop->HasTable("PETS"));
  ASSERT_TRUE(pShop->ExecuteNative("INSERT INTO PETS VALUES ('cat', 4)"));
  // A second object reads the fields back from the database, so the checks do not rest on what the
  // first one remembers.
  Ref<TbxTableObject> pAgain = OpenTable("PETS");
  ASSERT_TRUE(pAgain);
  ASSERT_EQ(pAgain->GetFieldDescriptions().size(), 2u);
  EXPECT_EQ(Str(pAgain->GetFieldDescriptions()[0]->aName), "KIND");
  EXPECT_EQ(pAgain->GetFieldDescriptions()[1]->nType, FIELD_NUMBER);
  EXPECT_EQ(Rows("SELECT KIND, LEGS FROM PETS"), std::vector<std::string>{"cat|4"});
}

TEST_F(TableTest, AlteringKeepsFormatsOfRenamedAndKeptColumnsAndTheData) {
  Ref<TbxTableObject> p = PeopleWithWidth();
  ASSERT_TRUE(p);
  // The pointer is kept for comparison: the same address after an unchanged field list shows that
  // the column's set was not rebuilt.
  const ItemSet* pAgeBefore = p->GetColumn(2);
  // An unchanged list does nothing.
  std::vector<FieldDescription> aFields;
  // The descriptions are copied by value, so the edits below do not touch the list the table
  // compares them with.
  for (const auto& r : p->GetFieldDescriptions()) aFields.push_back(*r);
  ASSERT_TRUE(p->SetFields(aFields));
  EXPECT_EQ(p->GetColumn(2), pAgeBefore);
  // NAME renamed in place: same type, same position.
  aFields[0].aName = "FULLNAME";
  ASSERT_TRUE(p->SetFields(aFields)) << Str(p->GetError()->GetEngineStatus().GetMessage());
  const ItemSet* pName = p->GetColumn(1);
  EXPECT_EQ(Width(pName), 2000);
  EXPECT_EQ(Str(pName->GetItemOf<StringItem>(TBX_ITEM_COLUMN_NAME)->GetValue()), "FULLNAME");
  // The hash is derived from the name, so it has to change with it. A stale hash would no longer
  // belong to the column.
  EXPECT_EQ(pName->GetItemOf<UInt32Item>(TBX_ITEM_COLUMN_HASH)->GetValue(),
            TbeNameHash("FULLNAME"));
  // The ages come out as 25, 31 and 47 as before: the rows survive the change of the table.
  EXPECT_EQ(Rows("SELECT FULLNAME, AGE FROM PEOPLE ORDER BY AGE"),
            (std::vector<std::string>{"Bob|25", "Ann|31", "Cy|47"}));
  // The formats were stored under the new name.
  p.Reset();
  // The first object is released before the table is opened again, so the width must come from
  // what was stored.
  Ref<TbxTableObject> pAgain = OpenTable("PEOPLE");
  ASSERT_TRUE(pAgain);
  EXPECT_EQ(Width(pAgain->FindColumn("FULLNAME", String())), 2000);
}

TEST_F(TableTest, ATypeChangeKeepsFormatsOnlyWhereTheOldTypeAtThatPlaceMatches) {
  Ref<TbxTableObject> p = PeopleWithWidth();
  ASSERT_TRUE(p);
  // AGE becomes text, and a text column takes NAME's place under another name: the first
  // gets defaults, the second keeps NAME's formats (the old column there was a text too).
  const std::vector<FieldDescription> aFields{Field("TITLE", FIELD_TEXT, 20),
                                              Field("AGE", FIELD_TEXT, 8)};
  // Position 1 was text and stays text, so TITLE inherits the width of 2000 from NAME. Position 2
  // was a number and becomes text, so AGE starts without a width although its name is unchanged.
  ASSERT_TRUE(p->SetFields(aFields)) << Str(p->GetError()->GetEngineStatus().GetMessage());
  EXPECT_EQ(Width(p->GetColumn(1)), 2000);
  EXPECT_EQ(Width(p->GetColumn(2)), -1);
  EXPECT_EQ(p->GetColumn(2)->GetItemOf<FieldTypeItem>(TBX_ITEM_FIELD_TYPE)->GetFieldType(),
            FIELD_TEXT);
  // A changed size alone is put into the kept set, also in a second change before reopening.
  const std::vector<FieldDescription> aWider{Field("TITLE", FIELD_TEXT, 30),
                                             Field("AGE", FIELD_TEXT, 8)};
  // The second change on the same object has to start from the fields the first one left, not from
  // those read at opening: the size goes from 20 to 30 and the width stays 2000.
  ASSERT_TRUE(p->SetFields(aWider));
  EXPECT_EQ(Width(p->GetColumn(1)), 2000);
  EXPECT_EQ(p->GetColumn(1)->GetItemOf<UInt32Item>(TBX_ITEM_FIELD_SIZE)->GetValue(), 30u);
}

TEST_F(TableTest, AFieldWithoutANativeTypeFailsBeforeTheTableIsTouched) {
  Ref<TbxTableObject> p = OpenTable("PEOPLE");
  ASSERT_TRUE(p);
  p->SetShowErrors(true);
  const std::vector<FieldDescription> aFields{Field("NAME", FIELD_TEXT, 20),
                                              Field("PHOTO", FIELD_BINARY, 0)};
  aDialogs.Expect();
  // NAME alone would be acceptable. The binary field has no type to map to, and the call must find
  // that out before it changes anything.
  EXPECT_FALSE(p->SetFields(aFields));
  EXPECT_EQ(aDialogs.aShown.size(), 1u);
  EXPECT_EQ(p->GetError()->GetMessageId(), TbxErrorRecord::MessageIdOfKind(TBX_ERRORKIND_WRITE));
  EXPECT_EQ(Rows("SELECT NAME, AGE FROM PEOPLE ORDER BY AGE"),
            (std::vector<std::string>{"Bob|25", "Ann|31", "Cy|47"}));
  EXPECT_EQ(p->GetFieldDescriptions().size(), 2u);
  // The busy state must also be taken back on the way out of a failure, or the application would
  // stay busy.
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
}

TEST_F(TableTest, RenameWorksClosedOpenAndNewAndDeleteDropsTheTable) {
  // CreateContent gives an object without opening it, unlike OpenContent, so this covers the
  // rename of a table whose contents were not loaded.
  Ref<TbxTableObject> pClosed(static_cast<TbxTableObject*>(
      pModule->CreateContent(pShop, TBX_CONTENT_TABLE, "PEOPLE", false)));
  ASSERT_TRUE(pClosed);
  // Renaming to the present name succeeds and changes nothing, although that name is taken.
  EXPECT_TRUE(pClosed->Rename("PEOPLE"));
  ASSERT_TRUE(pClosed->Rename("FOLKS"));
  EXPECT_EQ(Str(pClosed->GetName()), "FOLKS");
  EXPECT_FALSE(pClosed->IsOpen());
  EXPECT_TRUE(pShop->HasTable("FOLKS"));
  Ref<TbxTableObject> pOpen = OpenTable("FOLKS");
  ASSERT_TRUE(pOpen);
  ASSERT_TRUE(pOpen->Rename("CREW"));
  EXPECT_TRUE(pOpen->IsOpen());
  EXPECT_EQ(Rows("SELECT NAME FROM CREW ORDER BY NAME"),
            (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  Ref<TbxTableObject> pNew(static_cast<TbxTableObject*>(pModule->NewTable(pShop, "A", false)));
  ASSERT_TRUE(pNew);
  // A new table is renamed in memory alone: the object answers to B, and the database still has no
  // such table. Deleting it also succeeds without one.
  ASSERT_TRUE(pNew->Rename("B"));
  EXPECT_EQ(Str(pNew->GetName()), "B");
  EXPECT_FALSE(pShop->HasTable("B"));
  EXPECT_TRUE(pNew->Delete());
  // Failures show their kinds.
  EXPECT_FALSE(pClosed->Rename("CREW"));
  EXPECT_EQ(pClosed->GetError()->GetMessageId(), TbxErrorRecord::MessageIdOfKind(TBX_ERRORKIND_RENAME));
  ASSERT_TRUE(pOpen->Delete());
  EXPECT_FALSE(pShop->HasTable("CREW"));
  EXPECT_FALSE(pOpen->IsOpen());
  // The table FOLKS is gone, so this deletion fails in the database, unlike that of a new table
  // above.
  EXPECT_FALSE(pClosed->Delete());
  EXPECT_EQ(pClosed->GetError()->GetMessageId(), TbxErrorRecord::MessageIdOfKind(TBX_ERRORKIND_DELETE));
  EXPECT_EQ(pModule->OpenContent(pShop, TBX_CONTENT_TABLE, "CREW", false), nullptr);
  // OpenContent returns just null on failure. Constructing the object directly keeps it at hand,
  // so the kind of its error can be read.
  Ref<TbxTableObject> pMissing(new TbxTableObject(pShop, "CREW", false, false));
  EXPECT_FALSE(pMissing->Open());
  EXPECT_EQ(pMissing->GetError()->GetMessageId(), TbxErrorRecord::MessageIdOfKind(TBX_ERRORKIND_READ));
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
}

TEST_F(TableTest, TheDesignDefaultsAndTheStatementOfTheTable) {
  Ref<TbxTableObject> p = OpenTable("PEOPLE");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetLimit(1), 50u);  // dBase texts go to 254
  EXPECT_EQ(p->GetLimit(2), static_cast<uint32_t>(NUMERIC_INTEGER));
  // Columns are counted from 1 and PEOPLE has two, so 3 is out of range and gives 0 rather than an
  // error.
  EXPECT_EQ(p->GetLimit(3), 0u);
  EXPECT_TRUE(p->CheckAutoValue(FIELD_AUTOVALUE, 0));  // no per-type answer on dBase
  EXPECT_EQ(Str(p->GetURL()), "private:explorer/database/C:\\DATA\\SHOP.PMB#Table:PEOPLE");
  Ref<TbxStatementObject> pStatement(p->CreateStatement());
  ASSERT_TRUE(pStatement);
  EXPECT_EQ(pStatement->GetOwner(), p.Get());
  ASSERT_TRUE(pStatement->Open());
  EXPECT_TRUE(pStatement->GetIterator().IsSingleTable());
  // Indexes are not offered by dBase: the lists stay empty and saving a new one fails.
  EXPECT_TRUE(p->GetIndexes().empty());
  TbxTableObject::IndexEntry pIndex = p->NewIndex();
  ASSERT_TRUE(pIndex);
  pIndex->SetName("BYNAME");
  pIndex->AddColumn("NAME", false);
  // Changes are made in the work list, which is apart from the stored one. That is how
  // IsIndexListChanged notices the new entry.
  p->GetWorkIndexes().push_back(pIndex);
  EXPECT_TRUE(p->IsIndexListChanged());
  // The result is a position counted from 0, and -1 means not found, so a test for zero would be
  // wrong here.
  EXPECT_EQ(TbxTableObject::FindIndexEntry(p->GetWorkIndexes(), "BYNAME"), 0);
  EXPECT_EQ(TbxTableObject::FindIndexEntry(p->GetWorkIndexes(), "OTHER"), -1);
  EXPECT_FALSE(p->SaveIndexes());
  EXPECT_EQ(p->GetError()->GetMessageId(), TbxErrorRecord::MessageIdOfKind(TBX_ERRORKIND_WRITE));
  // The failed save left the new index in the work list; discarding brings that list back in line
  // with the stored one.
  p->DiscardIndexChanges();
  EXPECT_FALSE(p->IsIndexListChanged());
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
}

// The auto filter takes a date, time or date-time type from the owner's formats over the
// column's native type: a number column the formats call a date gets a quoted literal.
TEST_F(TableTest, TheAutoFilterTakesADateTypeFromTheOwnersFormats) {
  Ref<TbxTableObject> p = OpenTable("PEOPLE");
  ASSERT_TRUE(p);
  TbeValue aValue;
  aValue.SetString("31");
  // A fresh statement is made on each call, so it sees the formats the table has at that moment.
  // The value is the text "31" both times, and just the column's format differs.
  auto Filtered = [&]() {
    Ref<TbxStatementObject> pStatement(p->CreateStatement());
    EXPECT_TRUE(pStatement && pStatement->Prepare());
    EXPECT_TRUE(pStatement->BuildFilteredSelect("AGE", &aValue));
    return Str(pStatement->GetStatement());
  };
  EXPECT_EQ(Filtered(), "SELECT * FROM \"PEOPLE\" WHERE \"AGE\" = 31");
  std::unique_ptr<ItemSet> pSet = p->GetColumn(2)->Clone();
  ASSERT_TRUE(pSet->Put(FieldTypeItem(TBX_ITEM_FIELD_TYPE, FIELD_DATE)));
  // The format is set on the open table and not saved. The statement reaches it through its owner,
  // and the literal changes from 31 to '31' although the database column is still a number.
  p->SetColumnItem(*pSet, 2);
  EXPECT_EQ(Filtered(), "SELECT * FROM \"PEOPLE\" WHERE \"AGE\" = '31'");
}

}  // namespace
