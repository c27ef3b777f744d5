// The slot table formats as modules declare them, and what an interface makes of a table:
// lookups by id and name through its parents, members after a name, and completion refusing
// tables the dispatch could not walk.
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>
#include <vector>

#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/typelibraryrecord.h"
#include "testslots.h"

namespace {

// Place and size of one struct member, so that one check can serve structs of different types.
struct Field {
  size_t nOffset;
  size_t nSize;
};

// Each field lies after the one before it, without another field between them.
void ExpectInOrder(const std::vector<Field>& rFields, size_t nStructSize) {
  // Starts at 1 because each field is compared with the one before. A gap below a pointer's
  // alignment counts as padding: a 2-byte field ending at 82 and a 4-byte one at 84 leave 2 bytes
  // and pass, while with 8-byte pointers a gap of 8 could hide another pointer and fails.
  for (size_t n = 1; n < rFields.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_GE(rFields[n].nOffset, rFields[n - 1].nOffset + rFields[n - 1].nSize);
    EXPECT_LT(rFields[n].nOffset, rFields[n - 1].nOffset + rFields[n - 1].nSize + alignof(void*));
  }
  // The list must not be empty, as back() needs an element. The last field has no successor, so
  // its end is held against the size of the struct.
  EXPECT_LE(rFields.back().nOffset + rFields.back().nSize, nStructSize);
}

// A macro because a member's name cannot be passed to a function. Neither offsetof nor sizeof
// evaluates anything, so no object of T is needed.
#define FIELD(T, m) Field{offsetof(T, m), sizeof(T::m)}

TEST(SlotTableFormat, RecordsKeepTheTablesFieldOrderAndWidths) {
  // Standard layout is what makes offsetof well defined for the fields below.
  static_assert(std::is_standard_layout_v<SlotRecord> && std::is_trivially_copyable_v<SlotRecord>);
  const std::vector<Field> aRecord = {
      FIELD(SlotRecord, nSlotId),        FIELD(SlotRecord, nGroupId),
      FIELD(SlotRecord, nHelpId),        FIELD(SlotRecord, nFlags),
      FIELD(SlotRecord, nMasterId),      FIELD(SlotRecord, nValue),
      FIELD(SlotRecord, pExecFunc),      FIELD(SlotRecord, pStateFunc),
      FIELD(SlotRecord, pType),          FIELD(SlotRecord, pName),
      FIELD(SlotRecord, pSecondName),    FIELD(SlotRecord, pLinkedSlot),
      FIELD(SlotRecord, pNextSlot),      FIELD(SlotRecord, pFirstArgument),
      FIELD(SlotRecord, nArgumentCount), FIELD(SlotRecord, nReserved)};
  // In the order of aRecord. The first six add up to 2 + 2 + 4 + 4 + 2 + 2 = 16, the offset of
  // pExecFunc checked below. Adding a field to the record means extending both lists at the same
  // position.
  const std::vector<size_t> aWidths = {2, 2, 4, 4, 2, 2, sizeof(void*), sizeof(void*),
                                       sizeof(void*), sizeof(void*), sizeof(void*), sizeof(void*),
                                       sizeof(void*), sizeof(void*), 2, 4};
  // Has to stop the test on a mismatch, since the loop indexes aRecord by the length of aWidths.
  ASSERT_EQ(aRecord.size(), aWidths.size());
  for (size_t n = 0; n < aWidths.size(); ++n) EXPECT_EQ(aRecord[n].nSize, aWidths[n]) << n;
  ExpectInOrder(aRecord, sizeof(SlotRecord));
  // The non-pointer head is packed as the table format has it: 16 bytes before the first
  // function.
  EXPECT_EQ(offsetof(SlotRecord, pExecFunc), 16u);

  const std::vector<Field> aArgument = {FIELD(SlotArgument, pType), FIELD(SlotArgument, pName),
                                        FIELD(SlotArgument, nArgumentId)};
  EXPECT_EQ(aArgument[2].nSize, 2u);
  ExpectInOrder(aArgument, sizeof(SlotArgument));

  const std::vector<Field> aType = {FIELD(SlotValueType, pItemType),
                                    FIELD(SlotValueType, nMemberCount)};
  EXPECT_EQ(aType[1].nSize, 2u);
  ExpectInOrder(aType, sizeof(SlotValueType));
  const std::vector<Field> aMember = {FIELD(SlotValueMember, nMemberId),
                                      FIELD(SlotValueMember, pName)};
  ExpectInOrder(aMember, sizeof(SlotValueMember));
  // The first member begins exactly where the plain type ends, without padding, so the members can
  // be reached from the address of the type alone.
  EXPECT_EQ((offsetof(SlotValueTypeWith<3>, aMembers)), sizeof(SlotValueType));

  const std::vector<Field> aLibrary = {
      FIELD(TypeLibraryRecord, pLibraryId), FIELD(TypeLibraryRecord, pFileName),
      FIELD(TypeLibraryRecord, nVersion), FIELD(TypeLibraryRecord, pClassId)};
  EXPECT_EQ(aLibrary[2].nSize, 4u);
  ExpectInOrder(aLibrary, sizeof(TypeLibraryRecord));
}

TEST(SlotTableFormat, TheMembersFollowTheirStructuredType) {
  const SlotRecord* pAddress = nullptr;
  // Looked up by id rather than by a fixed index, so rows can be added to the test table without
  // breaking this test.
  for (uint16_t n = 0; n < nTestSlotCount; ++n)
    if (aTestSlots[n].nSlotId == SLOT_ADDRESS) pAddress = &aTestSlots[n];
  ASSERT_NE(pAddress, nullptr);
  const SlotValueType& rType = *pAddress->pType;
  ASSERT_EQ(rType.nMemberCount, 14);
  EXPECT_EQ(rType.GetMembers()[0].nMemberId, 80);
  EXPECT_STREQ(rType.GetMembers()[13].pName, "ZIPCode");
  // Names match without regard to case.
  EXPECT_EQ(rType.FindMember("city")->nMemberId, 80);
  EXPECT_EQ(rType.FindMember("PhonePrivate")->nMemberId, 89);
  // The whole name has to match: "Phone" gives 88 and is not taken for the start of
  // "PhonePrivate", which is 89.
  EXPECT_EQ(rType.FindMember("Phone")->nMemberId, 88);
  EXPECT_EQ(rType.FindMember("Town"), nullptr);
  // A type without members answers null rather than a pointer past its own end.
  EXPECT_EQ(aTestSlots[0].pType->GetMembers(), nullptr);
}

TEST(SlotInterfaceLookup, IdsNamesAndMembersAreFoundHereOrInTheParents) {
  // Declared before aChild, which keeps its interface as parent, and so destroyed after it.
  TestShell aShell;
  const SlotInterface& rTest = aShell.aInterface;
  ASSERT_TRUE(rTest.IsComplete());
  const SlotRecord aChildSlots[] = {
      {7000, 0, 7000, 0, SLOT_NO_MASTER, 0, nullptr, nullptr, nullptr, ".Child", ".Child",
       nullptr, nullptr, nullptr, 0, 0},
      // The child's own record of a parent's id comes first.
      {SLOT_UNNAMED, 0, SLOT_UNNAMED, 0, SLOT_NO_MASTER, 0, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr, nullptr, 0, 0}};
  SlotInterface aChild(nullptr, "Child", ResourceId(0), 901, &rTest, nullptr, aChildSlots, 2);
  // The same lookups run before and after completion and must give the same answers. The order
  // false, true matters because completion is not undone.
  for (bool bComplete : {false, true}) {
    SCOPED_TRACE(bComplete ? "complete" : "not complete");
    if (bComplete) {
      ASSERT_TRUE(aChild.Complete());
    }
    EXPECT_EQ(aChild.GetSlot(7000), &aChildSlots[0]);
    EXPECT_EQ(aChild.GetSlot(SLOT_UNNAMED), &aChildSlots[1]);
    EXPECT_EQ(aChild.GetSlot(SLOT_ALPHA), &aTestSlots[0]);
    // GetSlot above went on to the parent for this id; GetOwnSlot stops at the child's own table.
    EXPECT_EQ(aChild.GetOwnSlot(SLOT_ALPHA), nullptr);
    EXPECT_EQ(aChild.GetSlot(4999), nullptr);
    EXPECT_EQ(aChild.GetSlot(0), nullptr);
    // Set by FindMacroSlot: the member named after the slot, or null when the name stands for the
    // whole slot.
    const SlotValueMember* pMember = nullptr;
    EXPECT_EQ(aChild.FindMacroSlot(".ALPHA", pMember), &aTestSlots[0]);
    EXPECT_EQ(pMember, nullptr);
    const SlotRecord* pAddress = aChild.FindMacroSlot(".Address.ZIPCode", pMember);
    ASSERT_NE(pAddress, nullptr);
    EXPECT_EQ(pAddress->nSlotId, SLOT_ADDRESS);
    ASSERT_NE(pMember, nullptr);
    EXPECT_EQ(pMember->nMemberId, 93);
    // Nothing follows the last dot, so the slot is found without a member. pMember still held
    // ZIPCode from the call before, so the null below shows that the lookup clears it.
    EXPECT_EQ(aChild.FindMacroSlot(".Address.", pMember)->nSlotId, SLOT_ADDRESS);
    EXPECT_EQ(pMember, nullptr);
    // A member name is no slot of its own, and a slot of a plain type has no members.
    EXPECT_EQ(aChild.FindMacroSlot(".Address.Town", pMember), nullptr);
    // The text begins like the slot found as ".ALPHA" above, but a matching beginning is not
    // enough.
    EXPECT_EQ(aChild.FindMacroSlot(".AlphaCity", pMember), nullptr);
    EXPECT_EQ(aChild.FindMacroSlot("", pMember), nullptr);
  }
  // Its object bars: one resource a position, the last registered.
  aChild.RegisterObjectBar(0, ResourceId(16512));
  aChild.RegisterObjectBar(1, ResourceId(16513));
  aChild.RegisterObjectBar(0, ResourceId(16514));
  // Three calls but two positions: 16514 replaced 16512 at position 0.
  ASSERT_EQ(aChild.GetObjectBars().size(), 2u);
  EXPECT_EQ(aChild.GetObjectBars()[0].aResId.GetId(), 16514);
  EXPECT_EQ(aChild.GetObjectBars()[1].nPos, 1);
}

TEST(SlotInterfaceLookup, CompletionRefusesTablesTheDispatchCannotWalk) {
  // The interface is built in the caller's place and refers to the array it is given, so each
  // block below declares its rows first.
  auto Make = [](SlotRecord* p, uint16_t n) {
    return SlotInterface(nullptr, "T", ResourceId(0), 1, nullptr, nullptr, p, n);
  };
  // A row starts with no next slot, name or arguments; each block then sets only what its case is
  // about.
  auto Row = [](uint16_t nId, SlotStateFunc pState) {
    return SlotRecord{nId,    0,       nId,     0,       SLOT_NO_MASTER, 0, nullptr, pState,
                      nullptr, nullptr, nullptr, nullptr, nullptr,        nullptr, 0, 0};
  };
  SlotStateFunc pOther = [](Shell*, ItemSet&) {};
  {
    SlotRecord a[] = {Row(3, nullptr), Row(1, nullptr), Row(2, nullptr)};
    a[0].pNextSlot = &a[1];
    a[1].pNextSlot = &a[2];
    a[2].pNextSlot = &a[0];
    SlotInterface aTable = Make(a, 3);
    EXPECT_TRUE(aTable.Complete()) << "ids in any order, a closed ring";
    // Id 2 is still the third row, although the ids run 3, 1, 2: completion does not move the
    // records, which would break the pointers of the ring.
    EXPECT_EQ(aTable.GetSlot(2), &a[2]);
  }
  {
    SlotRecord a[] = {Row(1, nullptr), Row(2, nullptr), Row(3, nullptr)};
    a[0].pNextSlot = &a[1];
    a[1].pNextSlot = &a[2];
    // From 1 the walk goes 2, 3, 2, 3 and so on; a loop that stops on reaching its first record
    // would never end.
    a[2].pNextSlot = &a[1];  // 1 is never come back to
    EXPECT_FALSE(Make(a, 3).Complete());
  }
  {
    SlotRecord a[] = {Row(1, nullptr), Row(2, pOther)};
    a[0].pNextSlot = &a[1];
    // The ring itself is closed; it is refused because the first row has no state function and the
    // second has pOther.
    a[1].pNextSlot = &a[0];  // one ring, two state functions
    EXPECT_FALSE(Make(a, 2).Complete());
  }
  {
    SlotRecord aOutside = Row(9, nullptr);
    SlotRecord a[] = {Row(1, nullptr)};
    a[0].pNextSlot = &aOutside;
    aOutside.pNextSlot = &a[0];
    EXPECT_FALSE(Make(a, 1).Complete()) << "a ring through a record of another table";
  }
  {
    // Unlike an id repeated between child and parent, where the child's comes first, a repeat
    // within one table is refused. The missing next pointers are not the reason: the child table
    // above completes without them.
    SlotRecord a[] = {Row(1, nullptr), Row(1, nullptr)};
    EXPECT_FALSE(Make(a, 2).Complete()) << "an id twice";
  }
  {
    SlotRecord a[] = {Row(1, nullptr)};
    a[0].nArgumentCount = 1;  // arguments counted, none given
    EXPECT_FALSE(Make(a, 1).Complete());
  }
  {
    // Id 0 marks the row as empty. It does not stop completion, and looking up 0 does not find it.
    SlotRecord a[] = {Row(0, nullptr)};  // one empty entry, as tables without slots have
    SlotInterface aEmpty = Make(a, 1);
    EXPECT_TRUE(aEmpty.Complete());
    EXPECT_EQ(aEmpty.GetSlot(0), nullptr);
  }
}

}  // namespace
