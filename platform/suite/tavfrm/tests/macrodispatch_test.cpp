// Macros reaching slots: by name and by id through the shell chain, members after a name,
// arguments under their ids in their value types' items, values read through state functions,
// errors for what is not there, and the macro manager's runtime, bracket and global objects.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "frameworkfixture.h"
#include "kotlib/boolitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/macroruntime.h"
#include "tavfrm/macroshellobject.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/typelibraryrecord.h"
#include "testslots.h"

namespace {

// The tests share one shell, pushed onto the dispatcher, so that calls through the chain find its
// slots. As a fixture member it lives until after TearDown has deleted the application that was
// given it.
class MacroDispatchTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    App().GetDispatcher().Push(aShell);
    // This list is kept outside the fixture, so calls from an earlier test would otherwise be
    // counted in this one.
    ShellessCalls().clear();
  }
  // Calls through the object that stands for the current shell chain.
  uint32_t Call(const char* pName, std::vector<const PoolItem*> aArgs = {}) {
    MacroShellObject aChain(nullptr);
    return aChain.Call(pName, aArgs, pResult);
  }
  TestShell aShell;
  std::unique_ptr<PoolItem> pResult;
};

TEST_F(MacroDispatchTest, SlotsAreFoundByNameOrIdAndUnnamedOnesByIdOnly) {
  const GeneralItem aName(0, "text");
  EXPECT_EQ(Call(".alpha", {&aName}), MACRO_ERROR_NONE);
  ASSERT_NE(pResult, nullptr);
  EXPECT_EQ(pResult->GetValueText(), String("alpha:text"));
  // An ASSERT, not an EXPECT, because the next lines index the vector.
  ASSERT_EQ(aShell.aCalls.size(), 1u);
  EXPECT_EQ(aShell.aCalls[0].pShell, &aShell);
  EXPECT_EQ(aShell.aCalls[0].nCallMode, CALLMODE_NOW | CALLMODE_API) << "a program's call";

  MacroShellObject aChain(nullptr);
  EXPECT_EQ(aChain.Call(SLOT_UNNAMED, {}, pResult), MACRO_ERROR_NONE);
  EXPECT_EQ(aShell.aCalls.back().nSlot, SLOT_UNNAMED);
  // No name reaches the unnamed slot: not its id as a text, not an empty name.
  for (const char* pName : {"5003", "", ".", ".Unknown", "Alpha"}) {
    SCOPED_TRACE(pName);
    // "Alpha" fails only for want of its leading dot, as ".alpha" was found above.
    EXPECT_EQ(Call(pName), MACRO_ERROR_NOT_FOUND);
  }
  EXPECT_EQ(aChain.Call(4321, {}, pResult), MACRO_ERROR_NOT_FOUND);
  // Still the two calls that succeeded: a failed lookup runs no slot.
  EXPECT_EQ(aShell.aCalls.size(), 2u);
  // A slot that only the framework runs is no macro's.
  EXPECT_EQ(Call(".Framework"), MACRO_ERROR_NOT_CALLABLE);
}

TEST_F(MacroDispatchTest, AMemberAfterTheNameReachesTheSlotWithTheMembersId) {
  // Slot and member names are matched without regard to case. City gives member 80 and zipcode 93,
  // while a dot with nothing after it gives 0, the slot as a whole.
  EXPECT_EQ(Call(".Address.City"), MACRO_ERROR_NONE);
  EXPECT_EQ(Call(".ADDRESS.zipcode"), MACRO_ERROR_NONE);
  EXPECT_EQ(Call(".Address."), MACRO_ERROR_NONE);
  ASSERT_EQ(aShell.aCalls.size(), 3u);
  EXPECT_EQ(aShell.aCalls[0].nSlot, SLOT_ADDRESS);
  EXPECT_EQ(aShell.aCalls[0].nMember, 80);
  EXPECT_EQ(aShell.aCalls[1].nMember, 93);
  EXPECT_EQ(aShell.aCalls[2].nMember, 0);
  // An unknown member is an error and does not fall back to the whole slot.
  EXPECT_EQ(Call(".Address.Town"), MACRO_ERROR_NOT_FOUND);
  // The value is what the state function puts under the slot's id.
  MacroShellObject aChain(nullptr);
  // Reading goes through the slot's state function, which is told the member too: the log entry
  // holds the slot's id and 80.
  EXPECT_EQ(aChain.GetValue(".Address.City", pResult), MACRO_ERROR_NONE);
  ASSERT_NE(pResult, nullptr);
  EXPECT_EQ(pResult->GetValueText(), String("Main Street 1"));
  EXPECT_EQ(Log().GetCalls("MacroState"),
            (std::vector<LoggedCall>{{"MacroState", SLOT_ADDRESS, 80}}));
}

TEST_F(MacroDispatchTest, ArgumentsGoUnderTheirIdsAsItemsOfTheirTypes) {
  // The arguments are shared pointers because a braced list copies its elements, which unique
  // pointers do not allow.
  struct Case {
    const char* pName;
    std::vector<std::shared_ptr<PoolItem>> aArgs;
    uint32_t nError;
    const char* pSeen;  // the arguments the slot found
  };
  auto G = [](auto v) { return std::make_shared<GeneralItem>(0, v); };
  // The position of an argument decides its id, not the id the item brings: the StringItem made
  // with 77 arrives under 5001. ".Alpha" takes two arguments, 5001 as a text and 5002 as a truth
  // value, so a third one is refused, as is an empty value.
  const std::vector<Case> aCases = {
      {".DeleteDatabaseConnection", {G("Addresses")}, MACRO_ERROR_NONE, "10487=Addresses"},
      {".Alpha", {G("n"), G(true)}, MACRO_ERROR_NONE, "5001=n,5002=TRUE"},
      {".Alpha", {G("n"), G(int32_t{0})}, MACRO_ERROR_NONE, "5001=n,5002=FALSE"},
      {".Alpha", {G("n"), G("true")}, MACRO_ERROR_NONE, "5001=n,5002=TRUE"},
      {".Alpha", {G(int32_t{42})}, MACRO_ERROR_NONE, "5001=42"},  // a number as a text
      {".Alpha", {std::make_shared<StringItem>(77, "s")}, MACRO_ERROR_NONE, "5001=s"},
      {".Alpha", {nullptr, G(true)}, MACRO_ERROR_NONE, "5002=TRUE"},  // the first left out
      {".Alpha", {G("n"), G("perhaps")}, MACRO_ERROR_BAD_ARGUMENT, nullptr},
      {".Alpha", {std::make_shared<GeneralItem>(0)}, MACRO_ERROR_BAD_ARGUMENT, nullptr},
      {".Alpha", {G("a"), G(true), G("c")}, MACRO_ERROR_BAD_ARGUMENT, nullptr},
      // A slot without formal arguments takes its value under its own id, as a property.
      {".Toggle", {G(int32_t{1})}, MACRO_ERROR_NONE, "5004=TRUE"},
      {".Toggle", {G(true), G(true)}, MACRO_ERROR_BAD_ARGUMENT, nullptr},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(std::string(r.pName) + " " + std::to_string(r.aArgs.size()));
    // Cleared for each case, so that the count below is that of this call alone.
    aShell.aCalls.clear();
    std::vector<const PoolItem*> aArgs;
    // A null entry stays null here, which is how an argument is left out without moving the later
    // ones. The pointers are borrowed from aCases, which outlives the call.
    for (const auto& p : r.aArgs) aArgs.push_back(p.get());
    EXPECT_EQ(Call(r.pName, aArgs), r.nError);
    if (r.pSeen) {
      ASSERT_EQ(aShell.aCalls.size(), 1u);
      EXPECT_EQ(aShell.aCalls[0].aArgs, r.pSeen);
    } else {
      EXPECT_TRUE(aShell.aCalls.empty()) << "a refused call runs nothing";
    }
  }
  // Only the case with the number 1 got through to ".Toggle", so the flag comes from that call.
  EXPECT_TRUE(aShell.bFlag) << "the property was set";
}

TEST_F(MacroDispatchTest, AnInterfaceWithoutItsShellReachesTheSlotsWithANullShell) {
  // The chain holds aShell, yet an object made from the bare interface does not look there for a
  // shell: the slot functions run with a null one and record themselves in ShellessCalls.
  MacroShellObject aObject(aShell.aInterface, nullptr);
  EXPECT_EQ(aObject.Call(".Toggle", std::vector<const PoolItem*>{}, pResult), MACRO_ERROR_NONE);
  EXPECT_EQ(aObject.Call(SLOT_UNNAMED, {}, pResult), MACRO_ERROR_NONE);
  EXPECT_TRUE(aShell.aCalls.empty());
  ASSERT_EQ(ShellessCalls().size(), 2u);
  EXPECT_EQ(ShellessCalls()[0].pShell, nullptr);
  EXPECT_EQ(ShellessCalls()[0].nSlot, SLOT_TOGGLE);
  // An object of one shell reaches that shell whatever the chain holds.
  TestShell aOther;
  // aOther was never pushed, so only the pointer given here can lead to it.
  MacroShellObject aOfOther(&aOther);
  EXPECT_EQ(aOfOther.Call(".Alpha", std::vector<const PoolItem*>{}, pResult), MACRO_ERROR_NONE);
  ASSERT_EQ(aOther.aCalls.size(), 1u);
  EXPECT_TRUE(aShell.aCalls.empty());
}

// A plain TEST, since the conversions need neither a running application nor a shell.
TEST(SlotItemTypes, MacroValuesConvertToTheItemClassesOrAreRefused) {
  struct Case {
    const SlotItemType& rType;
    std::shared_ptr<PoolItem> pValue;
    const char* pText;  // null: refused
  };
  auto G = [](auto v) { return std::make_shared<GeneralItem>(0, v); };
  // Values out of range are refused, not wrapped: 65535 is the largest UInt16, so 65536 and -1
  // give null. 3e9 is above the Int32 limit of 2147483647 but fits UInt32. In a text, blanks
  // around the number are accepted and trailing letters are not; a fraction such as 2.5 is refused
  // for a whole number.
  const std::vector<Case> aCases = {
      {SlotItemType::UInt16(), G(int32_t{65535}), "65535"},
      {SlotItemType::UInt16(), G(int32_t{65536}), nullptr},
      {SlotItemType::UInt16(), G(int32_t{-1}), nullptr},
      {SlotItemType::UInt16(), G(" 12 "), "12"},
      {SlotItemType::UInt16(), G("12a"), nullptr},
      {SlotItemType::UInt16(), G(2.5), nullptr},
      {SlotItemType::UInt16(), std::make_shared<BoolItem>(0, true), "1"},
      {SlotItemType::Int32(), G("-2147483648"), "-2147483648"},
      {SlotItemType::Int32(), G(3e9), nullptr},
      {SlotItemType::UInt32(), G(3e9), "3000000000"},
      {SlotItemType::Bool(), G("FALSE"), "FALSE"},
      {SlotItemType::Bool(), G(2.0), "TRUE"},
      {SlotItemType::Text(), G(true), "1"},
      {SlotItemType::Text(), std::make_shared<UInt16Item>(0, 7), "7"},
      {SlotItemType::General(), std::make_shared<StringItem>(0, "s"), "s"},
      {SlotItemType::General(), std::make_shared<GeneralItem>(0), ""},
  };
  for (size_t n = 0; n < aCases.size(); ++n) {
    SCOPED_TRACE(n);
    std::unique_ptr<PoolItem> p = aCases[n].rType.MakeItem(42, *aCases[n].pValue);
    if (!aCases[n].pText) {
      EXPECT_EQ(p, nullptr);
      // The checks below dereference the item, which a refused value does not have.
      continue;
    }
    ASSERT_NE(p, nullptr);
    // The new item carries the id asked for, whatever id the value had.
    EXPECT_EQ(p->Which(), 42);
    // The text alone would not prove a conversion: a UInt16Item of 7 reads "7" before and after it
    // becomes a text item.
    EXPECT_TRUE(p->IsA(aCases[n].rType.pStaticType()));
    EXPECT_EQ(p->GetValueText(), String(aCases[n].pText));
  }
}

// Records the macros it is asked to run and what it saw of the bracket.
class TestRuntime final : public MacroRuntime {
 public:
  explicit TestRuntime(FrameworkApplication& rApp) : rApplication(rApp) {}
  uint32_t RunMacro(const String& rName, std::span<const PoolItem* const> aArgs,
                    std::unique_ptr<PoolItem>& rpResult) override {
    // An entry reads name/argument count/bracket level, as in "Wizard.Wizard.Main/1/1". It is
    // written before the name is checked, so a macro that is not found is recorded too.
    aRun.push_back(std::string(rName.GetStr()) + "/" + std::to_string(aArgs.size()) + "/" +
                   std::to_string(rApplication.GetMacroManager().GetBracketLevel()));
    if (rName == String("Missing.Module.Sub")) return MACRO_ERROR_NOT_FOUND;
    // The first argument's text comes back as the result, which lets the test follow a value in
    // and out again.
    rpResult = std::make_unique<StringItem>(0, aArgs.empty() ? "" : aArgs[0]->GetValueText());
    return MACRO_ERROR_NONE;
  }
  FrameworkApplication& rApplication;
  std::vector<std::string> aRun;
};

TEST_F(MacroDispatchTest, MacrosRunByNameInsideTheBracketThroughTheInstalledRuntime) {
  std::unique_ptr<PoolItem> pOut;
  const StringItem aTitle(0, "Addresses");
  const std::vector<const PoolItem*> aArgs{&aTitle};
  // Without a runtime the call fails with an error of its own, distinct from a macro that is not
  // found.
  EXPECT_EQ(App().CallMacro(0, "Wizard.Wizard.Main", nullptr, aArgs, &pOut),
            MACRO_ERROR_NO_RUNTIME);
  TestRuntime aRuntime(App());
  App().GetMacroManager().SetRuntime(&aRuntime);
  // One entry, so both runs below record level 1.
  App().EnterMacroBracket();
  EXPECT_EQ(App().CallMacro(0, "Wizard.Wizard.Main", &App().GetMacroManager(), aArgs, &pOut),
            MACRO_ERROR_NONE);
  // A caller that wants no result passes null; pOut keeps the first macro's answer, which is
  // checked further down.
  EXPECT_EQ(App().CallMacro(0, "Missing.Module.Sub", nullptr, {}, nullptr),
            MACRO_ERROR_NOT_FOUND);
  EXPECT_TRUE(App().GetBindings().IsInUpdate()) << "the bracket holds the bindings' updates";
  App().LeaveMacroBracket();
  App().LeaveMacroBracket();  // one too many changes nothing
  EXPECT_FALSE(App().GetBindings().IsInUpdate());
  ASSERT_NE(pOut, nullptr);
  EXPECT_EQ(pOut->GetValueText(), String("Addresses"));
  EXPECT_EQ(aRuntime.aRun,
            (std::vector<std::string>{"Wizard.Wizard.Main/1/1", "Missing.Module.Sub/0/1"}));
  // The manager holds a bare pointer, and aRuntime dies at the end of this test, before TearDown
  // dispatches the last messages.
  App().GetMacroManager().SetRuntime(nullptr);
}

TEST_F(MacroDispatchTest, MacroObjectsAreSetUpOnceAndGlobalObjectsFoundByName) {
  // Static because the manager keeps the record's address, not a copy, and the application
  // outlives the test's body.
  static const TypeLibraryRecord aLibrary{"359757C1-6E9F-11CF-b45a-00a0243d303b", "tlvslots.tlb",
                                          1, "FCE6EA00-1234-101D-b8ed-3273768855a7"};
  // The set-up as the office module asks for it: registered only the first time.
  auto InitMacroObjects = [&] {
    // Asked before the set-up call, so that the answer tells the state on entry.
    const bool bDone = App().HasMacroObjects();
    MacroManager* pManager = App().SetUpMacroObjects();
    if (!bDone) App().RegisterMacroObject("Address", &aLibrary, "Address");
    return pManager;
  };
  EXPECT_EQ(InitMacroObjects(), &App().GetMacroManager());
  EXPECT_EQ(InitMacroObjects(), &App().GetMacroManager());
  // Two set-ups leave one object, as the second skipped the registration.
  EXPECT_EQ(App().GetMacroManager().GetGlobalObjectCount(), 1);
  // The lookup ignores case, and a name that was not registered gives null.
  const MacroGlobalObject* p = App().GetMacroManager().FindGlobalObject("address");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pTypeLibrary, &aLibrary);
  EXPECT_EQ(App().GetMacroManager().FindGlobalObject("Strings"), nullptr);
}

}  // namespace
