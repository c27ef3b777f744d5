// The table design editor: the grid filled from a table, a typed name making a text row, the
// rules of the type, size and required cells, the checks of a save and its questions, row
// deletion, undo and redo of each kind of cell, and a saved design as the engine and SQLite
// read it back.
#include <string>
#include <vector>

#include "core/fieldtype.h"
#include "core/tbxtabledocsh.h"
#include "core/tbxservices.h"
#include "designtest.h"
#include "shelltest.h"
#include "tbelib.h"
#include "views/grid/listcellpopuplist.h"
#include "views/shells/tabledesigneditor.h"
#include "views/shells/tbxtabledesignviewsh.h"
#include "win16.h"

// For the whole program: the driver of the SQLite source is named by what it keeps.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this function by its exact name and C linkage and calls it for its
  // suppressions. Each line of the text is one pattern: a leak is left out of the report when a
  // module, function or source file in its stack matches.
  return "leak:libsqlite3odbc\nleak:libodbc.so\nleak:libodbcinst.so\n";
}

namespace {

using namespace designtest;
using Editor = Recording<TableDesignEditor>;

// Gives a row as one string so that a test compares all its parts at once: "NAME|Text|20" for a
// used row, "||" for an empty one, with "|req" added when the required flag is set. nRow must be
// an index within GetRows().
std::string Row(const TableDesignEditor& r, int32_t nRow) {
  std::string a;
  // The bar is left out for column 1, so this relies on the name column having id 1 and on name,
  // type and size having consecutive ids.
  for (uint16_t n = TABLEDESIGN_NAME; n <= TABLEDESIGN_SIZE; ++n)
    a += (n > 1 ? "|" : "") + Str(r.GetCellText(nRow, n));
  // The required flag is read from the row itself, not from its cell, so a change of the flag
  // alone still makes two results differ.
  const FieldDesignRow& rRow = *r.GetRows()[static_cast<size_t>(nRow)];
  return a + (rRow.bRequired ? "|req" : "");
}

// Built on ShellTest, not on DesignTest alone, because the last test shows a document in a frame
// and needs the registered views and the closing of frames in TearDown.
class TableDesignTest : public shelltest::ShellTest {};

TEST_F(TableDesignTest, TheGridShowsTheFieldsFilledTo50RowsWithTheOfferedTypes) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  Editor& e = Show<TableDesignEditor>(*pTable);
  ASSERT_EQ(e.GetRows().size(), DESIGN_ROW_COUNT);
  EXPECT_EQ(e.GetRowCount(), 50);
  EXPECT_TRUE(e.IsEditable());
  EXPECT_EQ(e.GetMode(), DESIGN_MODE_EDITABLE);
  EXPECT_EQ(Row(e, 0), "NAME|Text|20");
  // The first 11 characters are "AGE|Number|". The size cell of a number names a subtype, and that
  // part is left open here.
  EXPECT_EQ(Row(e, 1).substr(0, 11), "AGE|Number|");
  EXPECT_EQ(Row(e, 2), "||");
  EXPECT_EQ(e.GetColumnWidth(TABLEDESIGN_NAME), 150);
  EXPECT_EQ(e.GetColumnWidth(TABLEDESIGN_TYPE), 120);
  EXPECT_EQ(e.GetColumnWidth(TABLEDESIGN_SIZE), 100);
  EXPECT_EQ(Str(e.GetColumnTitle(TABLEDESIGN_REQUIRED)), Msg(15614));
  // Only the types the data source has are offered, each with its code.
  const ListBox& rTypes = e.GetTypeList()->GetListBox();
  // Without this an empty list would pass the loop below unchecked.
  ASSERT_GT(rTypes.GetEntryCount(), 1);
  for (uint16_t n = 0; n < rTypes.GetEntryCount(); ++n) {
    const auto nType = static_cast<uint16_t>(rTypes.GetEntryData(n));
    EXPECT_EQ(Str(rTypes.GetEntry(n)), Str(GetFieldTypeName(nType)));
    // A number is checked by the count of numeric types, since its size is a subtype and not a
    // length. Each other type must have a native type of its own.
    EXPECT_TRUE(nType == FIELD_NUMBER ? pTable->CountNumericTypes() > 0
                                      : pTable->ChooseNativeType(nType, 0) != nullptr);
  }
  // dBase has no indexes: no tool box items.
  EXPECT_EQ(e.GetDesignToolBox().GetItemCount(), 0);
}

TEST_F(TableDesignTest, ATypedNameMakesATextRowOfTheDefaultLength) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  Editor& e = Show<TableDesignEditor>(*pTable);
  Enter(e, 2, TABLEDESIGN_NAME, "CITY");
  ASSERT_TRUE(Leave(e));
  // The expected length comes from the table and not from a constant, so the test holds for
  // whatever the driver reports, as long as it lies between 1 and 50.
  const uint32_t nDefault = pTable->GetLimit(FIELD_TEXT);
  EXPECT_GT(nDefault, 0u);
  EXPECT_LE(nDefault, 50u);
  EXPECT_EQ(Row(e, 2), "CITY|Text|" + std::to_string(nDefault));
  // A name given to a used row changes only the name.
  Enter(e, 1, TABLEDESIGN_NAME, "YEARS");
  ASSERT_TRUE(Leave(e));
  // Compares "YEARS|Number|", 13 characters: the type is still Number, where an empty row would
  // have become Text.
  EXPECT_EQ(Row(e, 1).substr(0, 13), "YEARS|Number|");
}

TEST_F(TableDesignTest, ALengthIsADecimalNumberFromOneUp) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  Editor& e = Show<TableDesignEditor>(*pTable);
  struct Case {
    const char* pText;
    bool bTaken;
  };
  // One editor serves all the cases. The accepted "10" stands last because the cases before it
  // expect the stored size to be still 20.
  for (const Case& c : {Case{"abc", false}, Case{"0", false}, Case{"-5", false},
                        Case{"12x", false}, Case{"", false}, Case{"10", true}}) {
    // The list of beeps grows over the whole test, so each case counts from its own start.
    const size_t nBeeps = win16::input::Beeps().size();
    Enter(e, 0, TABLEDESIGN_SIZE, c.pText);
    EXPECT_EQ(e.SaveCell(), c.bTaken) << c.pText;
    // Counted before Leave, which tries the same text again and could add a beep of its own.
    EXPECT_EQ(win16::input::Beeps().size(), nBeeps + (c.bTaken ? 0 : 1)) << c.pText;
    EXPECT_EQ(Leave(e), c.bTaken) << c.pText << ": a refused length keeps the cell";
    // A refused text does not reach the row: the size stays at the 20 that the NAME field was
    // loaded with.
    EXPECT_EQ(e.GetRows()[0]->nSize, c.bTaken ? 10u : 20u) << c.pText;
    if (!c.bTaken) {
      // A save stops at the cell, with only the beep.
      EXPECT_FALSE(e.CommitRecord(false)) << c.pText;
      EXPECT_TRUE(e.aLog.empty()) << c.pText;
      // Put back, so that the cell can be left for the next case.
      Enter(e, 0, TABLEDESIGN_SIZE, "20");
      ASSERT_TRUE(Leave(e));
    }
  }
}

TEST_F(TableDesignTest, ATypeNotInTheListIsRefusedAndTheCellKept) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  Editor& e = Show<TableDesignEditor>(*pTable);
  Enter(e, 0, TABLEDESIGN_TYPE, "Nothing");
  EXPECT_FALSE(Leave(e));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"lookup"}));
  // The refused cell is still the current one, so the next Enter replaces the wrong text in place.
  EXPECT_EQ(e.GetCurColumnId(), TABLEDESIGN_TYPE);
  Enter(e, 0, TABLEDESIGN_TYPE, Str(GetFieldTypeName(FIELD_NUMBER)).c_str());
  ASSERT_TRUE(Leave(e));
  EXPECT_EQ(e.GetRows()[0]->nType, FIELD_NUMBER);
  // The new type brings its own size: the text length 20 is replaced by the default that the table
  // gives for numbers.
  EXPECT_EQ(e.GetRows()[0]->nSize, pTable->GetLimit(FIELD_NUMBER));
}

// Each case puts a row into a starting state, changes its type or size cell as a user would, and
// compares the required flag afterwards.
TEST_F(TableDesignTest, TheRequiredFlagFollowsTheTypeAndSubtypeRules) {
  // dBase offers no required option on any type; SQLite on every one. The rows are set as a
  // user could have left them (a counter is offered by neither source).
  struct Case {
    bool bSql;
    uint16_t nFrom;
    // A length for text, a NUMERIC_ subtype for a number, 0 for a counter.
    uint32_t nFromSize;
    bool bRequired;
    uint16_t nColumn;
    const char* pTo;
    bool bRequiredAfter;
  };
  // The first and third cases together show the counter rule on dBase: a counter that is not
  // required turns required as a Number even though the source offers no such option, while a
  // required one loses the flag as Text.
  const Case aCases[] = {
      // A counter that is not required becomes required with its new type.
      {false, FIELD_AUTOVALUE, 0, false, TABLEDESIGN_TYPE, "Number", true},
      {true, FIELD_AUTOVALUE, 0, false, TABLEDESIGN_TYPE, "Number", true},
      // A required counter keeps the flag only where the new type allows it.
      {false, FIELD_AUTOVALUE, 0, true, TABLEDESIGN_TYPE, "Text", false},
      {true, FIELD_AUTOVALUE, 0, true, TABLEDESIGN_TYPE, "Text", true},
      // Other types: the flag stays as it was where allowed.
      {true, FIELD_TEXT, 20, false, TABLEDESIGN_TYPE, "Date", false},
      {true, FIELD_TEXT, 20, true, TABLEDESIGN_TYPE, "Date", true},
      {false, FIELD_TEXT, 20, true, TABLEDESIGN_TYPE, "Date", false},
      // A new subtype that does not allow the flag clears it.
      {false, FIELD_NUMBER, NUMERIC_INTEGER, true, TABLEDESIGN_SIZE, "Double", false},
      {true, FIELD_NUMBER, NUMERIC_INTEGER, true, TABLEDESIGN_SIZE, "Double", true},
      {true, FIELD_NUMBER, NUMERIC_INTEGER, false, TABLEDESIGN_SIZE, "Double", false},
  };
  for (const Case& c : aCases) {
    // The SQLite table is not saved in this test, so the same name "T" can be used for each case.
    CountedRef<TbxTableObject> pTable = c.bSql ? NewTable(pSql, "T") : Table(pShop, "PEOPLE");
    ASSERT_TRUE(pTable);
    Editor& e = Show<TableDesignEditor>(*pTable);
    // Row 2 is the first empty row of PEOPLE, which has two fields. The reference is read again
    // after the edit, so the test relies on the editor changing this row object in place. Setting
    // the members directly runs none of the cell rules and lets a counter be set up.
    FieldDesignRow& r = *e.GetRows()[2];
    r.aName = "F";
    r.nType = c.nFrom;
    r.aTypeName = GetFieldTypeName(c.nFrom);
    r.nSize = c.nFromSize;
    r.bRequired = c.bRequired;
    Enter(e, 2, c.nColumn, c.pTo);
    ASSERT_TRUE(Leave(e)) << c.pTo;
    EXPECT_EQ(r.bRequired != 0, c.bRequiredAfter)
        << (c.bSql ? "sql " : "dbf ") << c.nFrom << " " << c.bRequired << " to " << c.pTo;
    // Shows that the new text was taken, so a flag that did not change is not merely the result of
    // a refused edit.
    EXPECT_EQ(Str(e.GetCellText(2, c.nColumn)), c.pTo);
  }
  // A name typed into an empty row: a text row that is not required on either source.
  for (TbeDatabase* pDb : {pShop, pSql}) {
    CountedRef<TbxTableObject> pTable = NewTable(pDb, "T");
    Editor& e = Show<TableDesignEditor>(*pTable);
    Enter(e, 0, TABLEDESIGN_NAME, "A");
    ASSERT_TRUE(Leave(e));
    EXPECT_EQ(e.GetRows()[0]->bRequired, 0);
    // Only where the type allows it does the required cell have a control.
    EXPECT_EQ(e.ControllerForCell(0, TABLEDESIGN_REQUIRED) != nullptr, pDb == pSql);
  }
}

// The names cover a leading digit, a space, a hyphen, a name that row 0 already has, and a row
// without a name.
TEST_F(TableDesignTest, ASaveRefusesBadNamesAndTellsWhy) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  // An editor for each name keeps the bad rows apart, so each log holds just the one error of its
  // own case.
  for (const char* pName : {"1abc", "a b", "x-y", "NAME", ""}) {
    Editor& e = Show<TableDesignEditor>(*pTable);
    if (*pName) {
      Enter(e, 2, TABLEDESIGN_NAME, pName);
    } else {
      // Choosing a type makes the row a used one while its name stays empty, which is what the
      // missing name check needs.
      Enter(e, 2, TABLEDESIGN_TYPE, Str(GetFieldTypeName(FIELD_DATE)).c_str());
    }
    // Leaving the cell succeeds even with a bad name: names are checked by the save, not by the
    // cell.
    ASSERT_TRUE(Leave(e));
    EXPECT_FALSE(e.CommitRecord(false)) << pName;
    std::string aWanted;
    if (!*pName) {
      aWanted = Msg(15650);
    } else if (std::string(pName) == "NAME") {
      aWanted = Msg(15651, "NAME");
    } else {
      aWanted = Msg(15659);
      // The '#' in message 15659 stands for the refused name and is filled in here to get the
      // expected text.
      aWanted.replace(aWanted.find('#'), 1, pName);
    }
    EXPECT_EQ(e.aLog, (std::vector<std::string>{"error " + aWanted})) << pName;
  }
}

TEST_F(TableDesignTest, ATextLongerThanTheDataSourceTakesIsRefusedAtSave) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  const int32_t nLimit = pTable->GetConnection()->GetLimit(TBE_LIMIT_TEXT_LENGTH);
  // The lengths typed below are the limit plus one and the limit itself, and neither would mean
  // anything if the source reported no positive limit.
  ASSERT_GT(nLimit, 0);
  Editor& e = Show<TableDesignEditor>(*pTable);
  Enter(e, 0, TABLEDESIGN_SIZE, std::to_string(nLimit + 1).c_str());
  ASSERT_TRUE(Leave(e)) << "the cell takes any length; the save checks the limit";
  EXPECT_FALSE(e.CommitRecord(false));
  std::string aWanted = Msg(15657);
  // In the message #1 is the limit and #2 the name of the field that breaks it.
  aWanted.replace(aWanted.find("#1"), 2, std::to_string(nLimit));
  aWanted.replace(aWanted.find("#2"), 2, "NAME");
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"error " + aWanted}));
  // At the limit the save goes on to its question.
  e.aLog.clear();
  Enter(e, 0, TABLEDESIGN_SIZE, std::to_string(nLimit).c_str());
  ASSERT_TRUE(Leave(e));
  // Cancel makes the save return false as an error would. The log tells them apart: a "warn" entry
  // means that the length check was passed and the question reached.
  e.nAnswer = RET_CANCEL;
  EXPECT_FALSE(e.CommitRecord(false));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"warn " + Msg(15636, "PEOPLE")}));
}

TEST_F(TableDesignTest, MoreFieldsThanTheDataSourceTakesAreRefusedAtSave) {
  // A dBase file of 256 one-letter fields, one more than the data source makes.
  const uint16_t nFields = 256;
  // Two bytes, low byte first, as dBase headers store 16-bit numbers. The header length here is 32
  // + 32 * 256 + 1 = 8225, or 0x2021, which gives the bytes 0x21 0x20.
  auto Le16 = [](uint32_t n) { return std::string{char(n & 0xFF), char(n >> 8 & 0xFF)}; };
  // The fixed part must come to 32 bytes: 4 + 4 + 2 + 2 + 20. The four zero bytes are a record
  // count of 0. A record is 257 bytes long, one for the deletion mark and one for each field.
  std::string aDbf = std::string("\x03\x7a\x01\x01", 4) + std::string(4, '\0') +
                     Le16(32 + 32 * nFields + 1) + Le16(1 + nFields) + std::string(20, '\0');
  for (uint16_t n = 0; n < nFields; ++n) {
    std::string aName = "F" + std::to_string(n);
    // A field descriptor is 32 bytes as well: the name padded with zeros to 11, the type letter, 4
    // zero bytes, the length 1 and 15 more zero bytes. Any other total would shift all the
    // descriptors after it.
    aName.resize(11, '\0');
    aDbf += aName + 'C' + std::string(4, '\0') + '\x01' + std::string(15, '\0');
  }
  // 0x0D ends the descriptors and is the extra 1 in the header length; 0x1A ends the file.
  aDbf += "\x0D\x1A";
  ASSERT_TRUE(WriteFile("C:\\DATA\\SHOP\\WIDE.DBF", aDbf));
  // The file was written past the database object, so its tables are read again before WIDE is
  // looked up.
  pShop->RefreshTables();
  CountedRef<TbxTableObject> pTable = Table(pShop, "WIDE");
  ASSERT_TRUE(pTable);
  const int32_t nLimit = pTable->GetConnection()->GetLimit(TBE_LIMIT_COLUMNS);
  // The exact value matters: the expected message and the single deletion at the end both count on
  // 255.
  ASSERT_EQ(nLimit, 255);
  Editor& e = Show<TableDesignEditor>(*pTable);
  // With more fields than DESIGN_ROW_COUNT there is one row for each field and no empty ones
  // added.
  ASSERT_EQ(e.GetRows().size(), size_t{nFields});
  std::vector<FieldDescription> aList;
  String aError;
  EXPECT_FALSE(e.BuildFieldList(aList, aError));
  // A refused build hands back no partial list.
  EXPECT_TRUE(aList.empty());
  std::string aWanted = Msg(15658);
  aWanted.replace(aWanted.find('#'), 1, "255");
  EXPECT_EQ(Str(aError), aWanted);
  EXPECT_FALSE(e.CommitRecord(false));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"error " + aWanted}));
  // One field fewer is within the limit.
  e.aLog.clear();
  // Rows count from 0, so this is row 255, the last field. Deleting it leaves 255 fields, exactly
  // the limit.
  e.SelectRow(nFields - 1);
  PressDelete(e);
  EXPECT_TRUE(e.BuildFieldList(aList, aError)) << Str(aError);
  EXPECT_EQ(aList.size(), size_t{nFields - 1});
}

TEST_F(TableDesignTest, AStoredTableAsksWhileAnUndoStepExistsEvenWhenEditedBack) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  Editor& e = Show<TableDesignEditor>(*pTable);
  EXPECT_TRUE(e.CommitRecord(false));
  EXPECT_TRUE(e.aLog.empty()) << "nothing changed: no question";
  Enter(e, 0, TABLEDESIGN_NAME, "FULLNAME");
  ASSERT_TRUE(Leave(e));
  Enter(e, 0, TABLEDESIGN_NAME, "NAME");
  ASSERT_TRUE(Leave(e));
  // The two edits cancel out in the text but remain two undo steps, and it is these that make the
  // save ask.
  EXPECT_EQ(e.GetUndoManager().GetUndoActionCount(), 2);
  e.nAnswer = RET_CANCEL;
  EXPECT_FALSE(e.CommitRecord(false));
  e.nAnswer = RET_NO;
  // No counts as success, so the caller may go on, whereas cancel above returns false and holds it
  // back.
  EXPECT_TRUE(e.CommitRecord(false));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"warn " + Msg(15636, "PEOPLE"),
                                              "warn " + Msg(15636, "PEOPLE")}));
  EXPECT_EQ(e.GetUndoManager().GetUndoActionCount(), 2) << "nothing was saved";
}

TEST_F(TableDesignTest, ClosingANewEmptyTableAsksAndYesShowsThatFieldsAreMissing) {
  CountedRef<TbxTableObject> pTable = NewTable(pShop, "FRESH");
  ASSERT_TRUE(pTable);
  Editor& e = Show<TableDesignEditor>(*pTable);
  EXPECT_EQ(e.GetRows().size(), DESIGN_ROW_COUNT);
  e.nAnswer = RET_NO;
  // The argument true means closing. The question comes although nothing was typed, because the
  // table itself is new.
  EXPECT_TRUE(e.CommitRecord(true));
  e.nAnswer = RET_YES;
  EXPECT_FALSE(e.CommitRecord(true));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"ask " + Msg(15635, "FRESH"),
                                              "ask " + Msg(15635, "FRESH"),
                                              "error " + Msg(15656)}));
  // An explicit save of a new table asks nothing and shows the error at once.
  e.aLog.clear();
  EXPECT_FALSE(e.CommitRecord(false));
  EXPECT_EQ(e.aLog, (std::vector<std::string>{"error " + Msg(15656)}));
}

// NAME, AGE and the emptied row 3 are deleted together, so CITY moves from row 2 to row 0.
TEST_F(TableDesignTest, DeletingSelectedRowsKeeps50RowsAndClearsUndoAndRedo) {
  CountedRef<TbxTableObject> pTable = Table(pShop, "PEOPLE");
  Editor& e = Show<TableDesignEditor>(*pTable);
  Enter(e, 2, TABLEDESIGN_NAME, "CITY");
  ASSERT_TRUE(Leave(e));
  Enter(e, 3, TABLEDESIGN_NAME, "ZIP");
  ASSERT_TRUE(Leave(e));
  // Taking back ZIP leaves CITY as an undo step and ZIP as a redo step, so there is something in
  // both lists for the deletion to clear.
  e.Undo();
  EXPECT_TRUE(e.GetUndoManager().HasRedoStep());
  EXPECT_EQ(Row(e, 3), "||");
  // The current row is put on an unselected row below the deleted ones. Three rows above it go, so
  // it must end at 4 - 3 = 1.
  ASSERT_TRUE(e.GoToRow(4));
  e.SelectRow(0);
  e.SelectRow(1);
  e.SelectRow(3);
  PressDelete(e);
  EXPECT_EQ(e.GetRows().size(), DESIGN_ROW_COUNT);
  EXPECT_EQ(e.GetRowCount(), 50);
  EXPECT_EQ(Row(e, 0), "CITY|Text|" + std::to_string(pTable->GetLimit(FIELD_TEXT)));
  EXPECT_EQ(Row(e, 1), "||");
  EXPECT_FALSE(e.GetUndoManager().HasUndoStep());
  EXPECT_FALSE(e.GetUndoManager().HasRedoStep());
  EXPECT_EQ(e.GetSelectRowCount(), 0);
  // The current row followed its record up.
  EXPECT_EQ(e.GetEditRecord(), e.GetRows()[1].Get());
}

// Uses SQLite because the required cell has a control there, which it lacks on dBase. Row 0
// becomes a text row and row 1 a number row.
TEST_F(TableDesignTest, UndoAndRedoOfEachKindOfCell) {
  CountedRef<TbxTableObject> pTable = NewTable(pSql, "T");
  ASSERT_TRUE(pTable);
  Editor& e = Show<TableDesignEditor>(*pTable);
  Enter(e, 0, TABLEDESIGN_NAME, "A");
  ASSERT_TRUE(Leave(e));
  Enter(e, 1, TABLEDESIGN_NAME, "B");
  ASSERT_TRUE(Leave(e));
  Enter(e, 1, TABLEDESIGN_TYPE, Str(GetFieldTypeName(FIELD_NUMBER)).c_str());
  ASSERT_TRUE(Leave(e));
  const std::string aB = Row(e, 1);
  struct Case {
    int32_t nRow;
    uint16_t nColumn;
    const char* pText;
  };
  // Each case ends with its change redone, so the next one starts from that state. The length of
  // row 0 is therefore changed before its type becomes Date.
  for (const Case& c : {Case{0, TABLEDESIGN_NAME, "AA"}, Case{0, TABLEDESIGN_SIZE, "33"},
                        Case{0, TABLEDESIGN_TYPE, "Date"},
                        Case{1, TABLEDESIGN_SIZE, "Double"}, Case{1, TABLEDESIGN_REQUIRED, ""}}) {
    const int32_t nRow = c.nRow;
    const std::string aBefore = Row(e, nRow);
    Enter(e, nRow, c.nColumn, c.pText);
    ASSERT_TRUE(Leave(e));
    const std::string aAfter = Row(e, nRow);
    // Without a visible change the undo check below would pass even if Undo did nothing. For the
    // required cell the change shows as "|req".
    EXPECT_NE(aAfter, aBefore) << c.pText;
    e.Undo();
    EXPECT_EQ(Row(e, nRow), aBefore) << c.pText;
    e.Redo();
    EXPECT_EQ(Row(e, nRow), aAfter) << c.pText;
    // Undone while the cell is still being edited: the typed value comes back with the redo.
    e.Undo();
    Enter(e, nRow, c.nColumn, c.pText);
    // This undo comes before Leave, with the typed value still in the cell's control.
    e.Undo();
    EXPECT_EQ(Row(e, nRow), aBefore) << c.pText;
    e.Redo();
    EXPECT_EQ(Row(e, nRow), aAfter) << c.pText;
    ASSERT_TRUE(Leave(e));
  }
  // Compares "B|Number|" only: the last redo steps leave the subtype at Double and the required
  // flag changed.
  EXPECT_EQ(Row(e, 1).substr(0, 9), aB.substr(0, 9));
}

TEST_F(TableDesignTest, ASavedDesignIsWhatTheEngineAndSqliteReadBack) {
  CountedRef<TbxTableObject> pTable = NewTable(pSql, "ITEMS");
  ASSERT_TRUE(pTable);
  // The new table's document in the design view of a frame, as the explorer opens it.
  pModule->GetServices()->OfferObject(pTable.Get());
  CountedRef<TbxTableDocSh> pDoc(new TbxTableDocSh(0));
  App().GetDesktop().AddDocument(*pDoc);
  ViewFrame* pFrame = App().GetDesktop().MakeTopFrame(String("design"));
  ASSERT_NE(pFrame, nullptr);
  ASSERT_TRUE(pFrame->SetDocument(pDoc.Get(), TBX_VIEW_TABLE_DESIGN));
  // The cast gives null when the frame shows another kind of view, and the check below then ends
  // the test before the editor is used.
  auto* pView = dynamic_cast<TbxTableDesignViewSh*>(pFrame->GetViewShell());
  ASSERT_TRUE(pView && pView->GetEditor());
  TableDesignEditor& e = *pView->GetEditor();
  // Show is not used here, so the test sets the focus itself and lets pending messages run before
  // the first cell is typed into.
  e.GrabFocus();
  Pump();
  // Indexes need a stored table, so this item is disabled now and must be enabled once the save
  // has gone through.
  EXPECT_FALSE(e.GetDesignToolBox().IsItemEnabled(DESIGN_ITEM_INDEXES));
  Enter(e, 0, TABLEDESIGN_NAME, "LABEL");
  ASSERT_TRUE(Leave(e));
  Enter(e, 0, TABLEDESIGN_SIZE, "30");
  ASSERT_TRUE(Leave(e));
  Enter(e, 1, TABLEDESIGN_NAME, "AMOUNT");
  ASSERT_TRUE(Leave(e));
  Enter(e, 1, TABLEDESIGN_TYPE, Str(GetFieldTypeName(FIELD_NUMBER)).c_str());
  ASSERT_TRUE(Leave(e));
  Enter(e, 1, TABLEDESIGN_SIZE, "Integer");
  ASSERT_TRUE(Leave(e));
  // The flags are noted as the editor holds them, not assumed, and later compared with what was
  // stored.
  const bool bLabelRequired = e.GetRows()[0]->bRequired != 0;
  if (e.ControllerForCell(1, TABLEDESIGN_REQUIRED)) {
    Enter(e, 1, TABLEDESIGN_REQUIRED, "");
    ASSERT_TRUE(Leave(e));
  }
  const bool bAmountRequired = e.GetRows()[1]->bRequired != 0;
  // This editor is not a Recording one and has no log, so questions are counted as the message
  // boxes really asked. The count runs on over the program, hence the difference.
  const size_t nAsked = win16::modal::Asked().size();
  ASSERT_TRUE(e.CommitRecord(false));
  EXPECT_EQ(win16::modal::Asked().size(), nAsked) << "a new table is saved without a question";
  EXPECT_FALSE(pTable->IsNew());
  EXPECT_FALSE(e.GetUndoManager().HasUndoStep());
  EXPECT_TRUE(e.GetDesignToolBox().IsItemEnabled(DESIGN_ITEM_INDEXES));
  EXPECT_FALSE(pDoc->IsAnnouncePending()) << "the document was stored";

  // A fresh descriptor loads the table from the database, so the checks see what was stored and
  // not what pTable remembers.
  std::unique_ptr<TbeTableDescriptor> pRead(pSql->NewTableDescriptor());
  ASSERT_TRUE(pRead->Load("ITEMS", std::string()));
  const TbeColumnList& rColumns = *pRead->GetColumns();
  // Two fields give three entries: the fields start at index 1, and entry 0 is not one of them.
  ASSERT_EQ(rColumns.size(), 3u);
  EXPECT_EQ(rColumns[1].aName, "LABEL");
  EXPECT_EQ(FieldTypeOfColumn(rColumns[1]), FIELD_TEXT);
  EXPECT_EQ(rColumns[1].nSize, 30u);
  // The column carries the opposite flag, nullable, so a required field is one where that bit is
  // clear.
  EXPECT_EQ((rColumns[1].nFlags & TBE_COLUMN_NULLABLE) == 0, bLabelRequired);
  EXPECT_EQ(rColumns[2].aName, "AMOUNT");
  EXPECT_EQ(FieldTypeOfColumn(rColumns[2]), FIELD_NUMBER);
  EXPECT_EQ(FieldSizeOfColumn(rColumns[2]), NUMERIC_INTEGER);
  EXPECT_EQ((rColumns[2].nFlags & TBE_COLUMN_NULLABLE) == 0, bAmountRequired);
  // cid|name|type|notnull|default|pk
  const std::vector<std::string> aInfo = NativeRows(*pSql, "PRAGMA table_info(ITEMS)");
  // SQLite's own listing has just the two fields and counts them from 0, unlike the column list
  // above.
  ASSERT_EQ(aInfo.size(), 2u) << (aInfo.empty() ? "" : aInfo[0]);
  EXPECT_EQ(aInfo[0].substr(0, 8), "0|LABEL|");
  EXPECT_NE(aInfo[0].find("(30)"), std::string::npos) << aInfo[0];
  EXPECT_EQ(aInfo[1].substr(0, 9), "1|AMOUNT|");
  // Steps past three bars to the notnull value. In "0|LABEL|VARCHAR(30)|1||0", for instance, the
  // bars are at 1, 7 and 19, so n ends at 20, where the '1' is. The text must contain at least
  // three bars.
  auto NotNull = [](const std::string& r) {
    size_t n = 0;
    for (int i = 0; i < 3; ++i) n = r.find('|', n) + 1;
    return r[n] == '1';
  };
  EXPECT_EQ(NotNull(aInfo[0]), bLabelRequired);
  EXPECT_EQ(NotNull(aInfo[1]), bAmountRequired);
}

}  // namespace
