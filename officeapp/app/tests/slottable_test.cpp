// The slot table of "OfficeApplication" as data: its 104 records in ascending id order with
// the names, groups, flags, value types and formal arguments the interface has, the constant
// fields of every record, the state groups as closed rings, the 14 members of ".Address.",
// and the two type-library records.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/tlvapplication.h"
#include "kotlib/generalitem.h"
#include "koxlib/languageitem.h"
#include "officefixture.h"
#include "qimlib/qimaddressitem.h"
#include "tavfrm/macroshellobject.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/typelibraryrecord.h"

namespace {

// One row per slot record, matched to the table by position and not looked up by id. nType and the
// last number of each argument in pArgs are indexes into the array in TypeNumber, and pArgs has
// the exact text that ArgumentsOf builds. A null pName stands for a record without a name.
struct Expected {
  uint16_t nId;
  const char* pName;
  uint16_t nGroup;
  uint32_t nFlags;
  int nType;
  const char* pArgs;  // "Name:id:type" of each argument, joined by ";"
};

// Rows must keep the table's ascending id order, because the test compares row n with record n:
// one row put in the wrong place makes all those between it and its right place fail. For 5304 the
// argument text reads as three arguments, Flags, Title and Path, under the ids 5306 to 5308, each
// of value type 0, which is text. An empty text means a slot without arguments.
const Expected aExpected[] = {
    {5304, ".FileDialog", 0, 0x00204411, 5, "Flags:5306:0;Title:5307:0;Path:5308:0"},
    {5329, nullptr, 32721, 0x003E3421, 2, ""},
    {5339, ".NewMail", 32721, 0x003A4421, 5, ""},
    {5372, nullptr, 32721, 0x003E3421, 2, ""},
    {5380, nullptr, 32721, 0x00304411, 5, ""},
    {5959, ".MacroDialog", 32701, 0x006EC491, 5, ""},
    {6304, ".AutoBrowse", 32718, 0x002E4411, 5, "BrowseAddress:12217:0;Name:6304:0"},
    {6305, ".AutoMail", 32718, 0x002E4411, 5, "MailAddress:12216:0;Name:6305:0"},
    {10163, ".ShowBrowser", 32702, 0x006E3419, 2, ""},
    {10360, ".InsertHyperlink", 32709, 0x002E4419, 5, ""},
    {10366, ".Navigator", 32701, 0x002E3419, 2, ""},
    {10416, ".InternetDialog", 32706, 0x002EC491, 5, ""},
    {10424, ".AutoCorrectDlg", 32704, 0x002E4491, 5, ""},
    {10425, ".AutoPilot", 32701, 0x00724411, 5, ""},
    {10426, ".AutoPilotAgenda", 32701, 0x006EC491, 5, ""},
    {10427, ".AutoPilotFax", 32701, 0x006EC491, 5, ""},
    {10428, ".AutoPilotLetter", 32701, 0x006EC491, 5, ""},
    {10429, ".AutoPilotMemo", 32701, 0x006EC491, 5, ""},
    {10431, ".GetDocManPath", 32701, 0x0020C411, 5, "Param:10431:0"},
    {10432, ".GeneralOptions", 32701, 0x007EC491, 5, ""},
    {10433, ".QuEditOptions", 32701, 0x007EC491, 5, ""},
    {10434, ".PmEditOptions", 32701, 0x007EC491, 5, ""},
    {10435, ".LgEditOptions", 32701, 0x007EC491, 5, ""},
    {10436, ".EqEditOptions", 32701, 0x007EC491, 5, ""},
    {10438, ".RstEditOptions", 32701, 0x007EC491, 5, ""},
    {10439, ".OnlineOptions", 32701, 0x007EC491, 5, ""},
    {10441, nullptr, 32704, 0x002A4411, 5, ""},
    {10466, ".OpenDatabaseConnection", 32717, 0x0020C411, 5, "DBName:10466:0"},
    {10467, ".OpenTableConnection", 32717, 0x0020C411, 5, "TableName:10467:0"},
    {10468, ".DataSelect", 32717, 0x0020C411, 5, "Select:10468:0"},
    {10469, ".DataSwitch", 32717, 0x0020C411, 5, "DBName:10469:0;TableName:21160:0"},
    {10470, ".DataFirstRecord", 32717, 0x0020C411, 5, ""},
    {10471, ".DataNextRecord", 32717, 0x0020C411, 5, ""},
    {10472, ".DataRecord", 32717, 0x0020C411, 5, "RecordNumber:10472:1"},
    {10473, ".DataRecordID", 32717, 0x0020C411, 5, "GetUserRecordId:10473:2"},
    {10474, ".DataPhysicalRecordID", 32717, 0x0020C411, 5, "GetUserRecordId:10474:2"},
    {10475, ".DataDefinedDatabaseNumber", 32717, 0x0020C411, 5, ""},
    {10476, ".DataDefinedDatabase", 32717, 0x0020C411, 5, "DefinedDatabaseNumber:10476:3"},
    {10477, ".DataTableNumber", 32717, 0x0020C411, 5, "DatabaseName:10477:0"},
    {10478, ".DataGetTableName", 32717, 0x0020C411, 5, "DatabaseName:10478:0;TableNumber:21160:3"},
    {10479, ".DataColumnNumber", 32717, 0x0020C411, 5, ""},
    {10480, ".DataColumnName", 32717, 0x0020C411, 5, "ColumnNumber:10480:3"},
    {10481, ".DataColumn", 32717, 0x0020C411, 5, "ColumnNumber:10481:0"},
    {10482, ".DataColumnSubType", 32717, 0x0020C411, 5, "ColumnNumber:10482:0"},
    {10483, ".DataAppendRecord", 32717, 0x0020C411, 5, "NewRecord:10483:0"},
    {10484, ".DataUpdateRecord", 32717, 0x0020C411, 5, "Columnname:10484:0;Value:21160:0"},
    {10485, ".DataDeleteRecord", 32717, 0x0020C411, 5, ""},
    {10486, ".AddDatabaseConnection", 32717, 0x0020C411, 5, "DBName:10486:0;DBParams:21160:0"},
    {10487, ".DeleteDatabaseConnection", 32717, 0x0020C411, 5, "DBName:10487:0"},
    {10491, ".CloseDatabaseConnection", 32717, 0x0020C411, 5, "DBName:10491:0"},
    {10492, ".GetActiveDatabaseConnection", 32717, 0x0020C411, 5, ""},
    {10493, ".CreateTable", 32717, 0x0020C411, 5, "TableName:10493:0;Columns:21160:4"},
    {10494, ".ModifyTable", 32717, 0x0020C411, 5, "TableName:10494:0;Columns:21160:4"},
    {10495, ".GetTableColumns", 32717, 0x0020C411, 5, "TableName:10495:0"},
    {10496, ".DeleteTable", 32717, 0x0020C411, 5, "TableName:10496:0"},
    {10497, ".CloseTableConnection", 32717, 0x0020C411, 5, "TableName:10497:0"},
    {10498, ".OpenTable", 32717, 0x0020C411, 5, "TableName:10498:0;ReadOnly:21160:2"},
    {10499, ".GetActiveTableConnection", 32717, 0x0020C411, 5, ""},
    {10510, ".CreateIndex", 32717, 0x0020C411, 5, "TableName:10510:0;IndexName:21160:0;Columns:21161:4"},
    {10511, ".DeleteIndex", 32717, 0x0020C411, 5, "IndexName:10511:0"},
    {10512, ".CreateQuery", 32717, 0x0020C411, 5, "QueryName:10512:0;SQL_Statement:21160:0;Native:21161:2"},
    {10513, ".GetQueryNames", 32717, 0x0020C411, 5, ""},
    {10514, ".GetSQL_Statement", 32717, 0x0020C411, 5, "QueryName:10514:0"},
    {10515, ".IsQueryNative", 32717, 0x0020C411, 5, "QueryName:10515:0"},
    {10516, ".IsQueryReadOnly", 32717, 0x0020C411, 5, "QueryName:10516:0"},
    {10517, ".DeleteQuery", 32717, 0x0020C411, 5, "QueryName:10517:0"},
    {10518, ".OpenQueryConnection", 32717, 0x0020C411, 5, "QueryName:10518:0"},
    {10519, ".GetQueryColumns", 32717, 0x0020C411, 5, "QueryName:10519:0"},
    {10520, ".ModifyQueryColumnFormats", 32717, 0x0020C411, 5, "QueryName:10520:0;Columns:21160:4"},
    {10521, ".CloseQueryConnection", 32717, 0x0020C411, 5, "QueryName:10521:0"},
    {10522, ".OpenQuery", 32717, 0x0020C411, 5, "QueryName:10522:0;ReadOnly:21160:2"},
    {10523, ".GetFormNames", 32717, 0x0020C411, 5, ""},
    {10524, ".CreateForm", 32717, 0x0020C411, 5, "FormName:10524:0;URL:21160:0"},
    {10525, ".DeleteForm", 32717, 0x0020C411, 5, "FormName:10525:0"},
    {10526, ".OpenForm", 32717, 0x0020C411, 5, "FormName:10526:0;ReadOnly:21160:2"},
    {10527, ".GetReportNames", 32717, 0x0020C411, 5, ""},
    {10528, ".CreateReport", 32717, 0x0020C411, 5, "ReportName:10528:0;URL:21160:0"},
    {10529, ".DeleteReport", 32717, 0x0020C411, 5, "ReportName:10529:0"},
    {10530, ".OpenReport", 32717, 0x0020C411, 5, "ReportName:10530:0;ReadOnly:21160:2"},
    {10531, ".DataPreviousRecord", 32717, 0x0020C411, 5, ""},
    {10532, ".DataLastRecord", 32717, 0x0020C411, 5, ""},
    {10533, ".IsFirstRecord", 32717, 0x0020C411, 5, ""},
    {10534, ".IsLastRecord", 32717, 0x0020C411, 5, ""},
    {10535, ".DataUpdate", 32717, 0x0020C411, 5, ""},
    {10538, ".ShowAddress", 32718, 0x002E4411, 5, "Name:10538:0"},
    {10539, ".DataColumnType", 32717, 0x0020C411, 5, "ColumnNumber:10539:0"},
    {10542, ".FormatColumnValue", 32717, 0x0020C411, 5, "Value:10542:0;Column:21160:0;Format:21161:2"},
    {10543, ".GetDataRecordCount", 32717, 0x0020C411, 5, ""},
    {10544, ".DataUpdateWholeRecord", 32717, 0x0020C411, 5, "ColumnNames:10544:4;Content:21160:4"},
    {10547, ".ShowStatement", 32717, 0x0020C411, 5, "StatementName:10547:0"},
    {10548, ".DataAppendWholeRecord", 32717, 0x0020C411, 5, "ColumnNames:10548:4;Content:21160:4"},
    {10549, ".ShowQuery", 32717, 0x0020C411, 5, "QueryName:10549:0"},
    {10550, ".EnterWait", 32701, 0x0020C411, 5, ""},
    {10551, ".LeaveWait", 32701, 0x0000C411, 5, ""},
    {10552, ".IsWait", 32701, 0x0000C411, 5, ""},
    {10553, ".GetDatabaseLimits", 32717, 0x0020C411, 5, "Type:10553:3"},
    {10564, ".IsTableReadOnly", 32717, 0x0020C411, 5, "TableName:10564:0"},
    {10565, ".QuoteIdentifier", 32717, 0x0020C411, 5, "TableName:10565:0"},
    {12006, ".Address.", 0, 0x00203411, 6, ""},
    {12007, nullptr, 32704, 0x002A3411, 7, ""},
    {12021, ".SpellOnline", 32703, 0x002E341D, 2, ""},
    {12022, ".HideSpellMark", 32703, 0x002E341D, 2, ""},
    {12212, ".AddressBook", 32701, 0x002E4411, 5, "Switch:12212:2"},
    {30783, ".BasicIDEAppear", 32705, 0x007EC411, 5, ""},
};

// The value type's number by the item class it carries.
int TypeNumber(const SlotValueType* pType) {
  // The position in this array is the number used in aExpected, from 0 for text to 7 for the
  // language type. Changing the order or inserting a type in the middle would change the meaning
  // of nType and of the type digits in pArgs, so a new type goes at the end, with the array size
  // and the loop bound raised to match.
  const SlotItemType* aTypes[8] = {&SlotItemType::Text(),   &SlotItemType::Int32(),
                                   &SlotItemType::Bool(),   &SlotItemType::UInt16(),
                                   &GetTlvStringListType(), &SlotItemType::General(),
                                   &QimAddressItem::SlotType(), &GetTlvLanguageType()};
  // Types are matched by the address of the item type object, so a second object with the same
  // content would not count as the same type.
  for (int n = 0; n < 8; ++n)
    if (pType && pType->pItemType == aTypes[n]) return n;
  // A null value type and a type that is not in the array both give -1. No row expects -1, so
  // either case shows up as a failed comparison.
  return -1;
}

// Turns a record's arguments into one line of text, so that a single comparison covers number,
// order, names, ids and types, and a failure prints both lists in full. For 10469 the result is
// "DBName:10469:0;TableName:21160:0".
std::string ArgumentsOf(const SlotRecord& r) {
  std::string a;
  // The count alone bounds the loop. The argument pointer is set even for a slot without
  // arguments, so it can't serve as the sign that there are some; with a count of 0 it is not read
  // and the text stays empty.
  for (uint16_t n = 0; n < r.nArgumentCount; ++n) {
    const SlotArgument& rArg = r.pFirstArgument[n];
    // The separator goes before all arguments but the first, so the text has no trailing semicolon
    // to differ from the expected one.
    if (n) a += ";";
    a += std::string(rArg.pName) + ":" + std::to_string(rArg.nArgumentId) + ":" +
         std::to_string(TypeNumber(rArg.pType));
  }
  return a;
}

// Walks the table and the expected rows side by side, first the fields that differ from record to
// record, then the constants that all records share, then the rules for the database group.
TEST(TlvSlotTable, TheRecordsAreTheInterfacesSlotsInAscendingOrder) {
  // No application runs in this test, so it has to make the call itself that RegisterInterface
  // makes before it hands the table to the interface.
  SetUpTlvSlotTypes();
  // This has to be an ASSERT: the loop indexes aExpected up to TLV_SLOT_COUNT and would read past
  // its end if the table had more records than there are rows.
  ASSERT_EQ(std::size(aExpected), size_t{TLV_SLOT_COUNT});
  // Holds the execution function of the first database record met, which the later ones are
  // compared with. The test thus needs no name for that function.
  SlotExecFunc pDatabaseExec = nullptr;
  for (uint16_t n = 0; n < TLV_SLOT_COUNT; ++n) {
    const SlotRecord& r = aTlvSlots[n];
    const Expected& e = aExpected[n];
    // Adds the slot id to the message of a failure in this pass of the loop, since the bare
    // expectations below don't say which record they were looking at.
    SCOPED_TRACE(r.nSlotId);
    if (n) {
      // The comparison is strict, so a duplicate id fails as well as one out of order. The first
      // record has no predecessor and is left out.
      EXPECT_LT(aTlvSlots[n - 1].nSlotId, r.nSlotId);
    }
    EXPECT_EQ(r.nSlotId, e.nId);
    // Building a std::string from a null pointer is undefined, so a missing name is replaced by
    // "(none)" on both sides. This also keeps a missing name apart from an empty one.
    EXPECT_EQ(std::string(r.pName ? r.pName : "(none)"), std::string(e.pName ? e.pName : "(none)"));
    // For C strings EXPECT_EQ compares addresses, so both name fields must hold the same pointer,
    // or both be null for a record without a name.
    EXPECT_EQ(r.pSecondName, r.pName);
    EXPECT_EQ(r.nGroupId, e.nGroup);
    EXPECT_EQ(r.nFlags, e.nFlags);
    // Compared as numbers, so a failure prints two small indexes into the array of TypeNumber and
    // not two addresses.
    EXPECT_EQ(TypeNumber(r.pType), e.nType);
    EXPECT_EQ(ArgumentsOf(r), e.pArgs);
    EXPECT_EQ(r.nHelpId, r.nSlotId);
    EXPECT_EQ(r.nMasterId, SLOT_NO_MASTER);
    EXPECT_EQ(r.nValue, 0);
    EXPECT_EQ(r.pLinkedSlot, nullptr);
    EXPECT_EQ(r.nReserved, 0u);
    EXPECT_NE(r.pFirstArgument, nullptr) << "a slot without arguments points into the array";
    // Only 12007 leaves its execution to the framework.
    EXPECT_EQ(r.pExecFunc == nullptr, r.nSlotId == 12007);
    // The database slots: first argument under the slot's own id, the others 21160, 21161.
    if (r.nGroupId == 32717) {
      // For 10510, with three arguments, the expected ids are 10510 for a = 0, 21160 + 1 - 1 =
      // 21160 for a = 1 and 21160 + 2 - 1 = 21161 for a = 2. The rule holds for this group alone:
      // the arguments of 5304 have the ids 5306 to 5308.
      for (uint16_t a = 0; a < r.nArgumentCount; ++a)
        EXPECT_EQ(r.pFirstArgument[a].nArgumentId, a == 0 ? r.nSlotId : 21160 + a - 1);
      // The first database record in table order is 10466, so its function becomes the reference.
      if (!pDatabaseExec) pDatabaseExec = r.pExecFunc;
      EXPECT_EQ(r.pExecFunc, pDatabaseExec) << "one dispatcher for all";
      // The database slots share a ring with 5304 in the next test, which wants one state function
      // for a whole ring. Together the two tests mean that 5304, 10441, 10538 and 10550 to 10552
      // have no state function either.
      EXPECT_EQ(r.pStateFunc, nullptr);
    }
  }
}

// Starts at the first member of a group and follows pNextSlot until it is back there, then
// compares the set of visited ids with the expected one. This checks the links themselves, which
// the test by position does not look at.
TEST(TlvSlotTable, EachStateGroupIsAClosedRingVisitingItsMembersOnce) {
  // The groups by their first member, as the interface has them.
  const std::map<uint16_t, std::set<uint16_t>> aGroups = {
      {5304, {5304, 10441, 10538, 10550, 10551, 10552}},
      {5329, {5329, 5339, 5372, 5380, 10424, 12007, 12021, 12022, 12212}},
      {5959, {5959, 10416, 10432, 30783}},
      {6304, {6304}},
      {6305, {6305}},
      {10163, {10163, 10360, 10366}},
      {10425, {10425, 10426, 10427, 10428, 10429, 10431, 10433, 10434, 10435, 10436, 10438, 10439}},
      {12006, {12006}},
  };
  // The database slots are collected by their group id instead of being written out a second time.
  // The count below keeps this from passing when the group ids themselves are wrong.
  std::set<uint16_t> aDatabase;
  for (const SlotRecord& r : aTlvSlots)
    if (r.nGroupId == 32717) aDatabase.insert(r.nSlotId);
  // The groups listed above have 6 + 9 + 4 + 1 + 1 + 3 + 12 + 1 = 37 members, and 104 - 37 leaves
  // 67 for the database.
  ASSERT_EQ(aDatabase.size(), 67u);
  std::set<uint16_t> aCovered;
  // The pair is taken by value on purpose: the set of 5304 is extended in the loop, and the map is
  // const.
  for (auto [nFirst, aMembers] : aGroups) {
    // The ring of 5304 has its 6 listed members and the 67 database slots, 73 in all.
    if (nFirst == 5304) aMembers.insert(aDatabase.begin(), aDatabase.end());
    const SlotRecord* pStart = nullptr;
    for (const SlotRecord& r : aTlvSlots)
      if (r.nSlotId == nFirst) pStart = &r;
    // The walk below reads through this pointer, so a missing first member has to end the test
    // here.
    ASSERT_NE(pStart, nullptr);
    std::set<uint16_t> aVisited;
    const SlotRecord* p = pStart;
    // The body must run once before the end is tested, because the walk starts at the record it
    // also ends at. A ring of one, such as 6304, links to itself and is done after a single pass.
    do {
      // insert reports false in its second value when the id is there already, which is how a
      // repeated visit is noticed.
      EXPECT_TRUE(aVisited.insert(p->nSlotId).second) << "visited twice: " << p->nSlotId;
      // Members of a ring must have the same state function, so a slot given a different one has
      // to move to another ring too.
      EXPECT_EQ(p->pStateFunc, pStart->pStateFunc) << p->nSlotId;
      const SlotRecord* pNext = p->pNextSlot;
      // The link is checked against the bounds of the table before it is followed. A null or stray
      // pointer ends the test here instead of being read.
      ASSERT_TRUE(pNext >= aTlvSlots && pNext < aTlvSlots + TLV_SLOT_COUNT);
      // In table order, the last back to the first.
      if (pNext != pStart) {
        // Ids must rise along the ring. The one link exempt from this is the last, which leads
        // back to the start and would compare the other way round.
        EXPECT_GT(pNext->nSlotId, p->nSlotId);
      }
      p = pNext;
    } while (p != pStart && aVisited.size() <= TLV_SLOT_COUNT);
    // Comparing whole sets finds both a member that the ring leaves out and one that belongs to
    // another group.
    EXPECT_EQ(aVisited, aMembers) << "group of " << nFirst;
    aCovered.insert(aVisited.begin(), aVisited.end());
  }
  // The expected sizes add up to 73 + 9 + 4 + 1 + 1 + 3 + 12 + 1 = 104. A union that also has 104
  // ids therefore has no record missing and none in two groups. A new slot must be entered in one
  // of the groups above or this fails.
  EXPECT_EQ(aCovered.size(), size_t{TLV_SLOT_COUNT}) << "every record is in one group";
}

TEST(TlvSlotTable, TheAddressTypeHasItsFourteenMembersAndTheTypeLibrariesTheirIds) {
  // The type is reached through the slot that uses it, 12006, so the test also covers that the
  // record carries the type with the members.
  const SlotValueType* pAddress = nullptr;
  for (const SlotRecord& r : aTlvSlots)
    if (r.nSlotId == 12006) pAddress = r.pType;
  ASSERT_NE(pAddress, nullptr);
  // An ASSERT, because the loop below reads 14 entries of the member array whatever the count
  // says.
  ASSERT_EQ(pAddress->nMemberCount, 14);
  // The names are in alphabetical order, and the place in this order fixes the member id. A name
  // added in the middle would shift the ids of those after it.
  const char* aNames[14] = {"City",     "Company",      "Country",  "EMail",  "Fax",
                            "FirstName", "ID",          "LastName", "Phone",  "PhonePrivate",
                            "Position", "Street",       "Title",    "ZIPCode"};
  for (uint16_t n = 0; n < 14; ++n) {
    // Member ids run on from 80 without a gap: City at index 0 has 80, and ZIPCode at index 13 has
    // 93.
    EXPECT_EQ(pAddress->GetMembers()[n].nMemberId, 80 + n);
    EXPECT_STREQ(pAddress->GetMembers()[n].pName, aNames[n]);
  }
  // Both records name the same library, file and version; what tells them apart is the class id
  // checked after the loop.
  for (const TypeLibraryRecord& r : aTlvTypeLibraries) {
    EXPECT_STREQ(r.pLibraryId, "359757C1-6E9F-11CF-b45a-00a0243d303b");
    EXPECT_STREQ(r.pFileName, "tlvslots.tlb");
    EXPECT_EQ(r.nVersion, 1u);
  }
  // The index matters: InitMacroObjects takes record 0 for the "Address" macro object, and
  // RegisterInterface takes record 1 for "OfficeApplication". Swapping the records would give each
  // of them the other's class id.
  EXPECT_STREQ(aTlvTypeLibraries[0].pClassId, "FCE6EA00-1234-101D-b8ed-3273768855a7");
  EXPECT_STREQ(aTlvTypeLibraries[1].pClassId, "2C569F40-3E29-11D0-89ca-008029e4b0b1");
}

// The registered interface as macros reach it: by name, by member, by id only for slots
// without a name, and arguments under their ids.
TEST_F(OfficeTest, MacrosReachTheInterfaceByNameMemberAndId) {
  // The body notes here what it sees during the run, and the checks follow once RunMain has
  // returned. The defaults fail those checks, so a body that leaves early or is not run can't pass
  // unnoticed.
  struct Seen {
    bool bComplete = false;
    uint16_t nTitle = 0;
    bool bParent = false;
    uint16_t nChildWindows = 0;
    const SlotRecord* pCity = nullptr;
    uint16_t nCityMember = 0;
    std::vector<uint32_t> aErrors;
  } s;
  RunMain([&s](TestOfficeApplication& rApp) {
    const SlotInterface* p = rApp.FindInterface(TLV_INTERFACE_ID);
    // Without the interface the rest has nothing to ask. Leaving bComplete at false is enough to
    // make the test fail.
    if (!p) return;
    s.bComplete = p->IsComplete();
    s.nTitle = p->GetTitleId();
    // The qualified call is needed: TlvApplication's own GetInterface returns the office interface
    // once it is registered, and that is not its own parent.
    s.bParent = p->GetParent() == rApp.FrameworkApplication::GetInterface();
    // The two expected are the ones that RegisterChildWindowIds adds, 10360 and 10163.
    s.nChildWindows = static_cast<uint16_t>(p->GetChildWindows().size());
    const SlotValueMember* pMember = nullptr;
    // The slot's name ends in a dot, ".Address.", so slot name and member name together give
    // ".Address.City". The record comes back as the result, and the member through pMember.
    s.pCity = p->FindMacroSlot(String(".Address.City"), pMember);
    // 0 stands for no member found. It can't be mistaken for a real one, since the member ids
    // begin at 80.
    s.nCityMember = pMember ? pMember->nMemberId : 0;
    MacroShellObject aChain(nullptr);
    std::unique_ptr<PoolItem> pResult;
    // The item itself carries id 0, while the slot's one argument, DBName, is declared under
    // 10487.
    const GeneralItem aName(0, "Addresses");
    const std::vector<const PoolItem*> aOne{&aName};
    s.aErrors.push_back(aChain.Call(String(".DeleteDatabaseConnection"), aOne, pResult));
    // The braces make the argument a uint16_t, so this is a call by id and not by name. 10441 has
    // no name in the table, and its id is the way to reach it.
    s.aErrors.push_back(aChain.Call(uint16_t{10441}, {}, pResult));
    // An id written as text does not work as a name, with or without the leading dot, although
    // 5329 and 5372 are both in the table as slots without a name.
    for (const char* pUnnamed : {"5329", ".5372", ""})
      s.aErrors.push_back(aChain.Call(String(pUnnamed), {}, pResult));
  });
  EXPECT_TRUE(s.bComplete);
  EXPECT_EQ(s.nTitle, 16509);
  EXPECT_TRUE(s.bParent);
  EXPECT_EQ(s.nChildWindows, 2);
  ASSERT_NE(s.pCity, nullptr);
  EXPECT_EQ(s.pCity->nSlotId, 12006);
  EXPECT_EQ(s.nCityMember, 80);
  // The numbers are in call order: the call by name and the one by id succeed with 0, and the
  // three names that match no slot give the same error.
  EXPECT_EQ(s.aErrors, (std::vector<uint32_t>{0, 0, 21786, 21786, 21786}));
  // One entry means that the call of 10487 reached the database dispatcher, and that neither 10441
  // nor the failed names did.
  EXPECT_EQ(Log().GetCalls("tlv.DatabaseSlot"),
            (std::vector<LoggedCall>{{"tlv.DatabaseSlot", 10487, 0}}));
}

}  // namespace
