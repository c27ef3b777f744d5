// The slots the application hands on: the message reply's kind chosen from its items, the
// macro dialog and development window of the dialogs library, and the other modules' slots,
// which go to the module in their application data slot once it loads.
#include <memory>
#include <string>
#include <vector>

#include "app/tlvservicehooks.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kutils/taskdata.h"
#include "officefixture.h"
#include "tavfrm/callmode.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messagerefitem.h"
#include "tavfrm/module.h"
#include "tavfrm/request.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"

namespace {

struct Composed {
  uint16_t nKind;
  MessageCacheEntry* pMessage;
};
std::vector<Composed> aComposed;

class MessageSlotsTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    aSaved = GetTlvServiceHooks();
    aComposed.clear();
    GetTlvServiceHooks().pCompose = [](TlvApplication&, const ItemSet*, uint16_t nKind,
                                       MessageCacheEntry* pMessage) {
      aComposed.push_back({nKind, pMessage});
      return true;
    };
  }
  void TearDown() override {
    GetTlvServiceHooks() = aSaved;
    OfficeTest::TearDown();
  }
  TlvServiceHooks aSaved;
};

TEST_F(MessageSlotsTest, TheReplysKindIsTheLastItemPresentInItsOrder) {
  CountedRef<MessageCacheEntry> pHeld;
  MessageCacheEntry* pMessage = nullptr;
  struct Case {
    std::vector<uint16_t> aItems;
    bool bMessage;
    uint16_t nKind;  // 0: nothing composed
  };
  const Case aCases[] = {
      {{}, false, 0},
      {{9104}, false, 5329},
      {{5339}, false, 5500},
      {{5339}, true, 5339},
      {{9104, 5339}, false, 5500},
      {{9104, 5361}, false, 5361},
      {{5362, 5383}, true, 5362},
      {{5363, 5383, 5361}, false, 5363},
  };
  std::vector<std::string> aResults;
  RunMain([&](TestOfficeApplication& rApp) {
    // The message travels as a counted reference to its cache entry.
    pHeld = rApp.GetMessageManager()->NewEntry();
    pMessage = pHeld.Get();
    ASSERT_NE(pMessage, nullptr);
    for (const Case& c : aCases) {
      ItemSet aSet(rApp.GetItemPool(), {{5000, 12999}});
      for (const uint16_t n : c.aItems) EXPECT_TRUE(aSet.Put(BoolItem(n, true)));
      if (c.bMessage) {
        EXPECT_TRUE(aSet.Put(MessageRefItem(5380, pMessage)));
      }
      const std::unique_ptr<PoolItem> pResult =
          rApp.GetDispatcher().Execute(5380, CALLMODE_NOW, &aSet);
      aResults.push_back(pResult ? pResult->GetValueText().GetStr() : "none");
    }
  });
  pHeld = nullptr;
  size_t nComposed = 0;
  for (size_t n = 0; n < std::size(aCases); ++n) {
    const Case& c = aCases[n];
    SCOPED_TRACE(n);
    EXPECT_EQ(aResults[n], c.nKind ? "TRUE" : "FALSE");
    if (!c.nKind) continue;
    ASSERT_LT(nComposed, aComposed.size());
    EXPECT_EQ(aComposed[nComposed].nKind, c.nKind);
    EXPECT_EQ(aComposed[nComposed].pMessage, c.bMessage ? pMessage : nullptr);
    ++nComposed;
  }
  EXPECT_EQ(nComposed, aComposed.size());
}

TEST_F(OfficeTest, TheMacroDialogAndTheDevelopmentWindowComeFromTheDialogsLibrary) {
  RunMain([](TestOfficeApplication& rApp) {
    rApp.GetDispatcher().Execute(5959, CALLMODE_NOW, {});
    rApp.GetDispatcher().Execute(30783, CALLMODE_NOW, {});
    rApp.GetDispatcher().Execute(30783, CALLMODE_NOW, {});
  });
  EXPECT_EQ(Log().GetCalls("qim.MacroDialog"),
            (std::vector<LoggedCall>{{"qim.MacroDialog", 1, 0}}));
  EXPECT_EQ(Log().GetCalls("new qim.DialogObject").size(), 1u) << "made once, kept";
  EXPECT_EQ(Log().GetCalls("qim.CreateIde").size(), 2u);
  EXPECT_EQ(Log().GetCalls("qim.ShowIde").size(), 2u);
  EXPECT_EQ(Log().GetCalls("delete qim.DialogObject").size(), 1u);
}

// A module of another library with the slots the application hands on: it counts its loads
// and its ends of use, and records the slots it ran.
class OtherModule final : public Module {
 public:
  explicit OtherModule(bool bLoads) : Module(nullptr, 0), bLoadable(bLoads) {
    SetInterface(&aInterface);
    EXPECT_TRUE(aInterface.Complete());
  }
  Module* Load() override {
    ++nLoads;
    return bLoadable ? this : nullptr;
  }
  void EndUse() override { ++nEnds; }
  static void Run(Shell* pShell, Request& rRequest) {
    static_cast<OtherModule*>(pShell)->aRan.push_back(rRequest.GetSlot());
    rRequest.Done();
  }
  static SlotValueType aType;
  static const SlotArgument aArgs[1];
  static const SlotRecord aSlots[3];
  SlotInterface aInterface{nullptr, "Other", ResourceId(0), 902, nullptr, nullptr, aSlots, 3};
  bool bLoadable;
  int nLoads = 0;
  int nEnds = 0;
  std::vector<uint16_t> aRan;
};
SlotValueType OtherModule::aType{nullptr, 0};
const SlotArgument OtherModule::aArgs[1] = {{&OtherModule::aType, "Param", 10431}};
#define OTHER_SLOT(nId, nNext)                                                          \
  {nId,     0,       nId,     0,       SLOT_NO_MASTER, 0, &OtherModule::Run, nullptr, \
   &OtherModule::aType, nullptr, nullptr, nullptr, &OtherModule::aSlots[nNext],       \
   &OtherModule::aArgs[0], 0, 0}
const SlotRecord OtherModule::aSlots[3] = {OTHER_SLOT(10425, 1), OTHER_SLOT(10431, 2),
                                           OTHER_SLOT(10436, 0)};
#undef OTHER_SLOT

TEST_F(OfficeTest, ModuleSlotsGoToTheLoadedModuleOfTheirDataSlot) {
  OtherModule aDraw(true);
  OtherModule aWriter(false);
  OtherModule aFormula(false);
  RunMain([&](TestOfficeApplication& rApp) {
    *GetAppData(APPDATA_DRAW) = static_cast<Module*>(&aDraw);
    *GetAppData(APPDATA_WRITER) = static_cast<Module*>(&aWriter);
    *GetAppData(APPDATA_FORMULA) = static_cast<Module*>(&aFormula);
    for (const uint16_t nSlot : std::initializer_list<uint16_t>{10425, 10431, 10436, 10435, 10438})
      rApp.GetDispatcher().Execute(nSlot, CALLMODE_NOW, {});
    for (const uint16_t nSlot : {APPDATA_DRAW, APPDATA_WRITER, APPDATA_FORMULA})
      *GetAppData(nSlot) = nullptr;
  });
  // The drawing module loads and runs its slot, then is told the use ended.
  EXPECT_EQ(aDraw.aRan, std::vector<uint16_t>{10425});
  EXPECT_EQ(aDraw.nLoads, 1);
  EXPECT_EQ(aDraw.nEnds, 1);
  // The word processor gets its slot without being loaded.
  EXPECT_EQ(aWriter.aRan, std::vector<uint16_t>{10431});
  EXPECT_EQ(aWriter.nLoads, 0);
  // A module that does not load runs nothing and is not told an end.
  EXPECT_TRUE(aFormula.aRan.empty());
  EXPECT_EQ(aFormula.nLoads, 1);
  EXPECT_EQ(aFormula.nEnds, 0);
}

}  // namespace
