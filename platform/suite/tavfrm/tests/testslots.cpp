/*
 * Provides a slot table, its argument and value types, and the functions its records point to.
 * TestShell lays an interface over the table. A slot call reaches ExecuteTest, which records it
 * with the shell, or in ShellessCalls when there is none, then answers it and marks it done. State
 * questions reach StateTest, which reads the shell's flag, or StateAddress, which gives a fixed
 * text. The records hold addresses of the types and arguments, so these have static storage.
 */
#include "testslots.h"

#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/whichiterator.h"
#include "tavfrm/request.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotvaluetype.h"

namespace {

SlotValueType aTextType{&SlotItemType::Text(), 0};
SlotValueType aBoolType{&SlotItemType::Bool(), 0};
SlotValueType aGeneralType{&SlotItemType::General(), 0};
// The 14 appears as the template argument and as the count, and has to match the number of members
// listed.
SlotValueTypeWith<14> aAddressType{{&SlotItemType::Text(), 14},
                                   {{80, "City"},
                                    {81, "Company"},
                                    {82, "Country"},
                                    {83, "EMail"},
                                    {84, "Fax"},
                                    {85, "FirstName"},
                                    {86, "ID"},
                                    {87, "LastName"},
                                    {88, "Phone"},
                                    {89, "PhonePrivate"},
                                    {90, "Position"},
                                    {91, "Street"},
                                    {92, "Title"},
                                    {93, "ZIPCode"}}};

// One array serves all slots: a record names its first argument and a count. SLOT_ALPHA takes two
// from index 0, SLOT_DELETE_CONNECTION one from index 2, so the order here matters.
const SlotArgument aArguments[] = {
    {&aTextType, "Name", ARG_NAME},
    {&aBoolType, "Flag", ARG_FLAG},
    {&aTextType, "DBName", SLOT_DELETE_CONNECTION},
};

// A Name argument "x" alone gives "5001=x". A request without arguments gives an empty text.
std::string ArgText(const Request& r) {
  std::string aText;
  if (!r.GetArgs()) return aText;
  for (uint16_t n = 0; n < r.GetArgs()->Count(); ++n) {
    const PoolItem* p = r.GetArgs()->GetItemAt(n);
    if (!aText.empty()) aText += ",";
    aText += std::to_string(p->Which()) + "=" + p->GetValueText().GetStr();
  }
  return aText;
}

void Record(Shell* pShell, const Request& r) {
  // The arguments are kept as text, so the record does not depend on the request's items
  // afterwards.
  const SlotCall aCall{r.GetSlot(), pShell, r.GetMemberId(), ArgText(r), r.GetCallMode()};
  // The cast is unchecked: these functions may be called with a TestShell or with null, not with
  // another shell.
  auto* pTest = static_cast<TestShell*>(pShell);
  (pTest ? pTest->aCalls : ShellessCalls()).push_back(aCall);
}

void ExecuteTest(Shell* pShell, Request& r) {
  Record(pShell, r);
  if (r.GetSlot() == SLOT_ALPHA) {
    const auto* pName = r.GetArgOf<StringItem>(ARG_NAME);
    String aAnswer("alpha:");
    // A Name "x" answers "alpha:x"; without the argument the answer is just "alpha:".
    if (pName) aAnswer += pName->GetValue();
    (void)r.SetReturnValue(StringItem(SLOT_ALPHA, aAnswer));
  } else if (r.GetSlot() == SLOT_TOGGLE && pShell) {
    // A call without the flag item leaves the flag as it was, but still counts as done.
    if (const auto* pFlag = r.GetArgOf<BoolItem>(SLOT_TOGGLE))
      static_cast<TestShell*>(pShell)->bFlag = pFlag->GetValue();
  }
  r.Done();
}

void StateTest(Shell* pShell, ItemSet& rState) {
  auto* pTest = static_cast<TestShell*>(pShell);
  // Counts questions, not slots: one question about 5004 and 5005 together adds one.
  if (pTest) ++pTest->nStateCalls;
  WhichIterator aIter(rState);
  // An id of 0 ends the walk over the ids asked for.
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    // Disabled with or without a shell, while the toggle's state needs a shell to read the flag
    // from.
    if (nWhich == SLOT_BLOCKED)
      rState.DisableItem(nWhich);
    else if (nWhich == SLOT_TOGGLE && pTest)
      (void)rState.Put(BoolItem(nWhich, pTest->bFlag));
  }
}

void StateAddress(Shell*, ItemSet& rState) {
  (void)rState.Put(StringItem(SLOT_ADDRESS, "Main Street 1"));
}

}  // namespace

// id, group, help, flags, master, value, execute, state, type, name, second name, linked,
// next in group, arguments, count, reserved
const SlotRecord aTestSlots[] = {
    {SLOT_ALPHA, 1, SLOT_ALPHA, 0x11, SLOT_NO_MASTER, 0, &ExecuteTest, nullptr, &aGeneralType,
     ".Alpha", ".Alpha", nullptr, &aTestSlots[1], &aArguments[0], 2, 0},
    {SLOT_UNNAMED, 1, SLOT_UNNAMED, 0x11, SLOT_NO_MASTER, 0, &ExecuteTest, nullptr, &aGeneralType,
     nullptr, nullptr, nullptr, &aTestSlots[5], &aArguments[0], 0, 0},
    {SLOT_TOGGLE, 2, SLOT_TOGGLE, 0x11, SLOT_NO_MASTER, 0, &ExecuteTest, &StateTest, &aBoolType,
     ".Toggle", ".Toggle", nullptr, &aTestSlots[3], &aArguments[0], 0, 0},
    {SLOT_BLOCKED, 2, SLOT_BLOCKED, 0x11, SLOT_NO_MASTER, 0, &ExecuteTest, &StateTest,
     &aGeneralType, ".Blocked", ".Blocked", nullptr, &aTestSlots[2], &aArguments[0], 0, 0},
    {SLOT_FRAMEWORK, 2, SLOT_FRAMEWORK, 0x11, SLOT_NO_MASTER, 0, nullptr, nullptr, &aGeneralType,
     ".Framework", ".Framework", nullptr, &aTestSlots[4], &aArguments[0], 0, 0},
    {SLOT_DELETE_CONNECTION, 3, SLOT_DELETE_CONNECTION, 0x11, SLOT_NO_MASTER, 0, &ExecuteTest,
     nullptr, &aGeneralType, ".DeleteDatabaseConnection", ".DeleteDatabaseConnection", nullptr,
     &aTestSlots[0], &aArguments[2], 1, 0},
    {SLOT_ADDRESS, 0, SLOT_ADDRESS, 0x11, SLOT_NO_MASTER, 0, &ExecuteTest, &StateAddress,
     &aAddressType.aType, ".Address.", ".Address.", nullptr, &aTestSlots[6], &aArguments[0], 0,
     0},
};
// The group links in the table are indexes into it, so a record put in between shifts them. They
// form rings: 0, 1, 5 and back to 0; 2, 3 and back to 2; 4 and 6 each point to themselves.
const uint16_t nTestSlotCount = sizeof(aTestSlots) / sizeof(aTestSlots[0]);

TestShell::TestShell()
    : aInterface(nullptr, "TestShell", ResourceId(0), TEST_INTERFACE, nullptr, nullptr,
                 aTestSlots, nTestSlotCount) {
  (void)aInterface.Complete();
}

TestShell::~TestShell() = default;

// The list lives as long as the program, so a test that compares it has to clear it first.
std::vector<SlotCall>& ShellessCalls() {
  static std::vector<SlotCall> aCalls;
  return aCalls;
}
