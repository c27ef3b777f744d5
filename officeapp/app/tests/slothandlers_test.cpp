// The application's slot handlers as macros call them: ".FileDialog" and its flags,
// ".AutoBrowse" over a fake address book, ".GeneralOptions" with the linguistic item, the wait
// cursor, the address book's state, slot 10441, the autocorrect and Internet options dialogs,
// the new mail and the spelling toggles.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/longvalueitem.h"
#include "app/tlvhandleregistry.h"
#include "app/tlvlingusettings.h"
#include "app/tlvservicehooks.h"
#include "app/tlvsharedobjects.h"
#include "core/tbxmodule.h"
#include "kotlib/boolitem.h"
#include "kotlib/configitem.h"
#include "kotlib/generalitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/whichrange.h"
#include "officefixture.h"
#include "kotlib/whichiterator.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/macroshellobject.h"
#include "tavfrm/request.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "win16.h"

namespace {

using win16::modal::Answer;

// Calls a slot of the current shell chain as a macro does; the result's text, or "error N".
std::string CallSlot(const char* pName, std::vector<std::string> aTexts = {}) {
  // aItems owns the arguments and aArgs only points at them, so aItems has to live until the call
  // returns. Growing aItems moves the owning pointers, not the items, so the addresses in aArgs
  // stay valid.
  std::vector<std::unique_ptr<PoolItem>> aItems;
  std::vector<const PoolItem*> aArgs;
  for (const std::string& r : aTexts) {
    aItems.push_back(std::make_unique<GeneralItem>(0, String(r.c_str())));
    aArgs.push_back(aItems.back().get());
  }
  MacroShellObject aChain(nullptr);
  std::unique_ptr<PoolItem> pResult;
  const uint32_t nError = aChain.Call(String(pName), aArgs, pResult);
  // An error hides any result. A call that succeeds without a result gives \"\", the same as an
  // empty text.
  if (nError) return "error " + std::to_string(nError);
  return pResult ? pResult->GetValueText().GetStr() : "";
}

// ---- .FileDialog ---------------------------------------------------------------------------

TEST_F(OfficeTest, TheFileDialogsFlagsChooseItsKindAndACancelGivesAnEmptyPath) {
  // The cases that open a file answer with A.TXT, so it is made on the machine's drive C first;
  // NEW.TXT, used for saving, is not.
  std::ofstream(Machine().Root() / "c" / "A.TXT") << "x";
  struct Case {
    const char* pFlags;
    const char* pKind;  // the common dialog asked
    win16::INT nAnswer;
    const char* pResult;
    int nQimStyle;  // the dialogs library's dialog's style, -1: the GUI library's dialog
  };
  // An \"o\" in either case asks for the open dialog and its absence for the save dialog. A \"g\"
  // in either case also makes the dialogs library's dialog, with style 0x3000 for \"gos\" and 0
  // for \"G\". A cancel gives an empty path whichever dialog was asked.
  const Case aCases[] = {
      {"o", win16::kOpenFileDialog, win16::IDOK, "C:\\A.TXT", -1},
      {"OS", win16::kOpenFileDialog, win16::IDOK, "C:\\A.TXT", -1},
      {"", win16::kSaveFileDialog, win16::IDOK, "C:\\NEW.TXT", -1},
      {"s", win16::kSaveFileDialog, win16::IDCANCEL, "", -1},
      {"os", win16::kOpenFileDialog, win16::IDCANCEL, "", -1},
      {"gos", win16::kOpenFileDialog, win16::IDOK, "C:\\A.TXT", 0x3000},
      {"G", win16::kSaveFileDialog, win16::IDCANCEL, "", 0},
  };
  std::vector<std::string> aResults;
  std::vector<std::string> aKinds;
  RunMain([&](TestOfficeApplication&) {
    for (const Case& c : aCases) {
      const bool bSave = std::string(c.pKind) == win16::kSaveFileDialog;
      // The answer has to be waiting before the slot is called, since the call returns only once
      // the dialog has been answered.
      win16::modal::Script({Answer{c.pKind, c.nAnswer, false, bSave ? "NEW.TXT" : "A.TXT"}});
      aResults.push_back(CallSlot(".FileDialog", {c.pFlags, "Choose", "C:\\"}));
      // Read straight after each call, while the last dialog asked is still the one of this case.
      aKinds.push_back(win16::modal::Asked().back().kind);
    }
  });
  std::vector<LoggedCall> aQim = Log().GetCalls("new qim.FileDialog");
  // Steps through the logged dialogs and moves on only for cases that expect one. If it ends at
  // the log's size, no other case made such a dialog.
  size_t nQim = 0;
  for (size_t n = 0; n < std::size(aCases); ++n) {
    const Case& c = aCases[n];
    SCOPED_TRACE(c.pFlags);
    EXPECT_EQ(aResults[n], c.pResult);
    EXPECT_EQ(aKinds[n], c.pKind);
    if (c.nQimStyle >= 0) {
      ASSERT_LT(nQim, aQim.size());
      EXPECT_EQ(aQim[nQim++].nId, static_cast<uint32_t>(c.nQimStyle));
    }
  }
  EXPECT_EQ(nQim, aQim.size()) << "only \"g\" makes the dialogs library's dialog";
}

// ---- .AutoBrowse ---------------------------------------------------------------------------

// An address book of a few names: how many entries match, and the web address of one.
class FakeDatabase final : public TbxModule {
 public:
  FakeDatabase() : TbxModule(nullptr, nullptr) {}
  // Returns the number of matches and writes rResult only for exactly one. \"Kari\" gives 1 and
  // her address, \"Ola\" gives 1 and an empty address, \"Hansen\" gives 3 with rResult untouched,
  // and an unknown name gives 0. rVariant is set to 5 even without a match; the same 5 stands in
  // the expected search calls.
  uint32_t LookupAddress(const String& rName, String& rResult, uint16_t nField,
                         uint16_t& rVariant) override {
    aCalls.push_back("lookup " + std::string(rName.GetStr()) + " " + std::to_string(nField));
    rVariant = 5;
    const auto it = aBook.find(rName.GetStr());
    if (it == aBook.end()) return 0;
    if (it->second.first == 1) rResult = String(it->second.second.c_str());
    return it->second.first;
  }
  bool OpenAddressBook(bool, bool) override {
    aCalls.push_back("open book");
    return true;
  }
  void SearchAddress(const String& rText, uint16_t nArgument) override {
    aCalls.push_back("search " + std::string(rText.GetStr()) + " " + std::to_string(nArgument));
  }
  void NewAddress(const String& rText, uint16_t nArgument) override {
    aCalls.push_back("new " + std::string(rText.GetStr()) + " " + std::to_string(nArgument));
  }
  std::map<std::string, std::pair<uint32_t, std::string>> aBook = {
      {"Kari", {1, "http://kari.example.no/"}}, {"Ola", {1, ""}}, {"Hansen", {3, ""}}};
  std::vector<std::string> aCalls;
};

// A shell of slot 5596, which opens what it is given.
class OpenShell final : public Shell {
 public:
  OpenShell()
      : aInterface(nullptr, "Opener", ResourceId(0), 901, nullptr, nullptr, aSlots, 1) {
    EXPECT_TRUE(aInterface.Complete());
  }
  const SlotInterface* GetInterface() const override { return &aInterface; }
  // The cast holds because this handler stands only in OpenShell's own slot table. The request is
  // marked done even without a 5507 argument, and then nothing is recorded.
  static void Open(Shell* pShell, Request& rRequest) {
    if (const auto* p = rRequest.GetArgOf<StringItem>(5507))
      static_cast<OpenShell*>(pShell)->aOpened.push_back(p->GetValue().GetStr());
    rRequest.Done();
  }
  static const SlotRecord aSlots[1];
  static const SlotArgument aNoArguments[1];
  static SlotValueType aType;
  SlotInterface aInterface;
  std::vector<std::string> aOpened;
};
SlotValueType OpenShell::aType{nullptr, 0};
const SlotArgument OpenShell::aNoArguments[1] = {{&OpenShell::aType, "Url", 5507}};
// The record's link to the next slot points back at itself, which closes a ring of one.
const SlotRecord OpenShell::aSlots[1] = {{5596, 0, 5596, 0, SLOT_NO_MASTER, 0, &OpenShell::Open,
                                          nullptr, &OpenShell::aType, nullptr, nullptr, nullptr,
                                          &OpenShell::aSlots[0], &OpenShell::aNoArguments[0], 0,
                                          0}};

struct BrowseCase {
  const char* pAddress;
  const char* pName;
  bool bDatabase;
  int nAnswer;             // of the one box, 0: no box
  const char* pOpened;     // "": nothing
  const char* pBookCalls;  // what the address book was asked besides the lookup
};

void PrintTo(const BrowseCase& r, std::ostream* pOut) { *pOut << "\"" << r.pName << "\""; }

class AutoBrowseTest : public OfficeTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(AutoBrowseTest, OpensOnlyWebAddressesFromTheAddressBookOrTheName) {
  const BrowseCase& c = GetParam();
  // Stays null for the cases without an address book. It is declared outside the run so that its
  // recorded calls can still be read afterwards.
  auto pDatabase = c.bDatabase ? std::make_unique<FakeDatabase>() : nullptr;
  std::vector<std::string> aOpened;
  size_t nBoxes = 0;
  RunMain([&](TestOfficeApplication& rApp) {
    OpenShell aOpener;
    // The opener goes on the dispatcher so that slot 5596 finds it. It is a local of the lambda,
    // so it must be popped before the lambda ends.
    rApp.GetDispatcher().Push(aOpener);
    TbxModuleBase::SetSlotModule(pDatabase.get());
    // An answer is queued only when a box is expected, so a box that appears unexpectedly finds no
    // reply and also fails the count below.
    if (c.nAnswer) win16::modal::Reply(static_cast<win16::INT>(c.nAnswer));
    CallSlot(".AutoBrowse", {c.pAddress, c.pName});
    // Requests the slot left in the queue run here, before the opened addresses and the boxes are
    // collected.
    Pump();
    aOpened = aOpener.aOpened;
    nBoxes = win16::modal::Asked().size();
    // The slot holds a plain pointer to the fake, so it is cleared before the fake is destroyed at
    // the end of the test.
    TbxModuleBase::SetSlotModule(nullptr);
    rApp.GetDispatcher().Pop(aOpener);
  });
  EXPECT_EQ(aOpened, *c.pOpened ? std::vector<std::string>{c.pOpened} : std::vector<std::string>{});
  EXPECT_EQ(nBoxes, c.nAnswer ? 1u : 0u);
  std::string aCalls;
  // Leaves the lookups out and joins the rest with \"|\". For \"Hansen\" answered with Yes, the
  // calls after the lookup become \"open book|search Hansen* 5\".
  if (pDatabase)
    for (const std::string& r : pDatabase->aCalls)
      if (r.rfind("lookup", 0) != 0) aCalls += (aCalls.empty() ? "" : "|") + r;
  EXPECT_EQ(aCalls, c.pBookCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AutoBrowseTest,
    ::testing::Values(
        BrowseCase{"http://direct.example/", "Kari", true, 0, "http://direct.example/", ""},
        BrowseCase{"", "Kari", true, 0, "http://kari.example.no/", ""},
        BrowseCase{"", "Ola", true, win16::IDYES, "", "open book|search Ola 5"},
        BrowseCase{"", "Ola", true, win16::IDNO, "", ""},
        BrowseCase{"", "Hansen", true, win16::IDYES, "", "open book|search Hansen* 5"},
        BrowseCase{"", "  www.example.com ", true, 0, "http://www.example.com", ""},
        BrowseCase{"", "www", true, 0, "http://www", ""},
        BrowseCase{"", "two words.no", true, win16::IDYES, "", "open book|new two words.no 2"},
        BrowseCase{"", "Nobody", true, win16::IDNO, "", ""},
        // Only the web is opened: another protocol is a name that is not found.
        BrowseCase{"", "ftp://files.example.com", true, win16::IDNO, "", ""},
        BrowseCase{"", "Kari", false, win16::IDNO, "", ""},
        BrowseCase{"", "kari.example.no", false, 0, "http://kari.example.no", ""}));

// ---- Wait cursor, address, address book, 10441 ------------------------------------------

TEST_F(OfficeTest, TheWaitCursorCountsEnterAndLeaveAndTheAddressLeavesIt) {
  struct Case {
    std::vector<const char*> aCalls;
    const char* pIsWait;
  };
  // The fifth case shows the lower bound: if .LeaveWait could take the count to -1, the .EnterWait
  // after it would only reach 0 and the answer would be FALSE. The last two show that .Address.
  // changes the cursor in neither state.
  const Case aCases[] = {
      {{}, "FALSE"},
      {{".EnterWait"}, "TRUE"},
      {{".EnterWait", ".LeaveWait"}, "FALSE"},
      {{".EnterWait", ".EnterWait", ".LeaveWait"}, "TRUE"},
      {{".LeaveWait", ".EnterWait"}, "TRUE"},  // no count below 0
      {{".EnterWait", ".Address."}, "TRUE"},
      {{".Address."}, "FALSE"},
  };
  std::vector<std::string> aSeen;
  RunMain([&](TestOfficeApplication&) {
    for (const Case& c : aCases) {
      for (const char* p : c.aCalls) CallSlot(p);
      // The state is read before the loop below ends every wait still open. Without that loop an
      // unbalanced case, such as two enters and one leave, would carry over into the next.
      aSeen.push_back(CallSlot(".IsWait"));
      while (Application::IsWaitCursor()) Application::EndWaitCursor();
    }
  });
  for (size_t n = 0; n < std::size(aCases); ++n) EXPECT_EQ(aSeen[n], aCases[n].pIsWait) << n;
}

// A stand-in in slot 23 that counts how often it is asked to load; it loads nothing.
class CountingStub final : public TbxModuleBase {
 public:
  // Load always returns null, so an attempt to open the address book can't succeed and each
  // attempt shows up in nLoads.
  CountingStub() : TbxModuleBase(nullptr, nullptr, nullptr) {}
  Module* Load() override {
    ++nLoads;
    return nullptr;
  }
  int nLoads = 0;
};

TEST_F(OfficeTest, TheAddressBooksStateLoadsNothingAndItsToggleAsksAgainEachTime) {
  CountingStub aStub;
  std::vector<std::string> aSeen;
  RunMain([&](TestOfficeApplication& rApp) {
    TbxModuleBase::SetSlotModule(&aStub);
    MacroShellObject aChain(nullptr);
    std::unique_ptr<PoolItem> pValue;
    // Asking for the state must not load the module, so the count noted just after it is still 0.
    EXPECT_EQ(aChain.GetValue(String(".AddressBook"), pValue), 0u);
    aSeen.push_back(pValue ? pValue->GetValueText().GetStr() : "none");
    aSeen.push_back(std::to_string(aStub.nLoads));
    // Two calls give two loads: the first failure is not remembered, and the second call asks
    // again.
    CallSlot(".AddressBook");
    CallSlot(".AddressBook");
    aSeen.push_back(std::to_string(aStub.nLoads));
    EXPECT_FALSE(rApp.IsAddressBookOpen());
    // aStub is a local of the test, so the slot must not keep pointing at it.
    TbxModuleBase::SetSlotModule(nullptr);
  });
  EXPECT_EQ(aSeen, (std::vector<std::string>{"FALSE", "0", "2"}));
}

TEST_F(OfficeTest, Slot10441GivesTheHandleOfThePathListIn32Bits) {
  void* pGiven = nullptr;
  void* pList = nullptr;
  RunMain([&](TestOfficeApplication& rApp) {
    MacroShellObject aChain(nullptr);
    std::unique_ptr<PoolItem> pResult;
    EXPECT_EQ(aChain.Call(uint16_t{10441}, {}, pResult), 0u);
    // The && binds tighter than the ?:, so the cast is made only for a result that exists and is a
    // LongValueItem. Otherwise p is null and pGiven stays null.
    if (const auto* p = pResult && pResult->IsA(LongValueItem::StaticType())
                            ? static_cast<const LongValueItem*>(pResult.get())
                            : nullptr)
      pGiven = TlvHandleRegistry::ObjectOf(p->GetValue());
    pList = rApp.GetPathList();
  });
  // Checked first because two null pointers would pass the comparison that follows.
  EXPECT_NE(pList, nullptr);
  EXPECT_EQ(pGiven, pList);
  EXPECT_EQ(Log().GetCalls("kox.PathList.Sizes"), (std::vector<LoggedCall>{{"kox.PathList.Sizes", 16, 16}}));
}

// ---- .GeneralOptions ---------------------------------------------------------------------

// The linguistic item 15 as the services would make it, with its view.
class FakeLingu final : public ConfigItem, public TlvLinguSettings {
 public:
  FakeLingu() : ConfigItem(15) {}
  int Load(Stream&) override { return 1; }
  bool Store(Stream&) override { return true; }
  String GetItemName() const override { return String("Lingu"); }
  bool IsOnlineSpelling() const override { return bOnline; }
  void SetOnlineSpelling(bool bOn) override { bOnline = bOn; }
  bool IsHideMarks() const override { return bHide; }
  void SetHideMarks(bool bOn) override { bHide = bOn; }
  uint16_t GetDefaultLanguage() const override { return nLanguage; }
  void SetDefaultLanguage(uint16_t n) override { nLanguage = n; }
  void GetSubRecord(uint8_t& r1, uint8_t& r2) const override { r1 = n1, r2 = n2; }
  void SetSubRecord(uint8_t a, uint8_t b) override { n1 = a, n2 = b; }
  // Gives the address of the whole FakeLingu as void*, so a caller has to cast it back to
  // FakeLingu* and not to one of the bases.
  void* GetService() override { return this; }
  bool bOnline = false;
  bool bHide = false;
  // None of the languages expected later is 1033, so a first call that stored nothing would be
  // noticed.
  uint16_t nLanguage = 1033;
  uint8_t n1 = 1;
  uint8_t n2 = 2;
};

// Refers to the item without owning it; no test deletes it. It is null until the hook has made
// one, and SetUp clears it so that no pointer from an earlier test is used.
FakeLingu* pMadeLingu = nullptr;
// What the language options return: the language given, the online spelling switched on.
uint16_t nChosenLanguage = 0;
std::vector<uint16_t> aShownIds;

// A test that sets service hooks: they are back as they were when it ends.
class HookedTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    // Saved before any hook is changed. A derived fixture therefore calls this SetUp first and
    // sets its own hooks afterwards, or its changes would be saved and put back as the originals.
    aSaved = GetTlvServiceHooks();
    pMadeLingu = nullptr;
  }
  void TearDown() override {
    // The hooks are shared by all tests in the process, so they go back before the base class ends
    // the session and deletes the application.
    GetTlvServiceHooks() = aSaved;
    OfficeTest::TearDown();
  }
  // The linguistic item 15 is a FakeLingu, kept in pMadeLingu once made.
  static void HookFakeLingu() {
    TlvServiceHooks& r = GetTlvServiceHooks();
    r.pCreateLingu = [](const String&, const String&) -> ConfigItem* {
      return pMadeLingu = new FakeLingu;
    };
    // The static_cast goes down to FakeLingu first, and the return then converts up to its other
    // base, TlvLinguSettings. That adjusts the address; reinterpreting the ConfigItem pointer
    // would give a wrong one.
    r.pGetLinguSettings = [](ConfigItem& rItem) -> TlvLinguSettings* {
      return static_cast<FakeLingu*>(&rItem);
    };
  }
  TlvServiceHooks aSaved;
};

class GeneralOptionsTest : public HookedTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    HookedTest::SetUp();
    TlvServiceHooks& r = GetTlvServiceHooks();
    aShownIds.clear();
    // Stands in for the dialog: it notes which of the listed items it was given, in the order of
    // this list, and answers with a fresh set holding the chosen language in 12007 and online
    // spelling on in 12021.
    r.pRunLanguageDialog = [](Window*, ItemSet& rSet, std::unique_ptr<ItemSet>& rpOut) -> int16_t {
      for (const uint16_t n : std::initializer_list<uint16_t>{12006, 12009, 12012, 12021, 12022, 5320, 5324})
        if (rSet.GetItem(n, false)) aShownIds.push_back(n);
      // The ranges have to cover the items put below; 12007 and 12021 both lie within 12000 to
      // 12069.
      rpOut = std::make_unique<ItemSet>(rSet.GetPool(), std::initializer_list<WhichRange>{
                                                            {12000, 12069}, {5320, 5324}});
      EXPECT_TRUE(rpOut->Put(UInt16Item(12007, nChosenLanguage)));
      EXPECT_TRUE(rpOut->Put(BoolItem(12021, true)));
      return 1;
    };
    // With the parameter false the fake is not installed, and pMadeLingu stays null for the whole
    // test.
    if (GetParam()) HookFakeLingu();
  }
};

TEST_P(GeneralOptionsTest, TheLanguageComesBackAsStoredAndZeroOrUnknownAs1031) {
  const bool bLingu = GetParam();
  struct Case {
    uint16_t nChosen;
    uint16_t nStored;
  };
  std::vector<uint16_t> aStored;
  std::vector<bool> aOnline;
  RunMain([&](TestOfficeApplication&) {
    // 0 and 7000 are both stored as 1031, while 1044 and 6153 are stored unchanged.
    for (const Case c : {Case{0, 1031}, Case{7000, 1031}, Case{1044, 1044}, Case{6153, 6153}}) {
      nChosenLanguage = c.nChosen;
      CallSlot(".GeneralOptions");
      // Null in the run without the fake item; that run checks only what was shown and what was
      // queued.
      if (pMadeLingu) {
        aStored.push_back(pMadeLingu->nLanguage);
        aOnline.push_back(pMadeLingu->bOnline);
        EXPECT_EQ(c.nStored, pMadeLingu->nLanguage) << c.nChosen;
        // Switched off again so that the next call has to switch it on itself; otherwise one
        // success would make all later cases look right.
        pMadeLingu->bOnline = false;
      }
    }
  });
  // aShownIds grows over all four calls, so only its beginning, which belongs to the first call,
  // is compared.
  if (bLingu) {
    EXPECT_EQ(aStored, (std::vector<uint16_t>{1031, 1031, 1044, 6153}));
    EXPECT_EQ(aOnline, (std::vector<bool>{true, true, true, true}));
    // The dialog saw the address, the linguistic items and the toggles.
    EXPECT_EQ(std::vector<uint16_t>(aShownIds.begin(), aShownIds.begin() + 5),
              (std::vector<uint16_t>{12006, 12009, 12012, 12021, 12022}));
  } else {
    // Without the linguistic item: only the address is shown, nothing linguistic is read.
    EXPECT_EQ(std::vector<uint16_t>(aShownIds.begin(), aShownIds.begin() + 1),
              (std::vector<uint16_t>{12006}));
    EXPECT_EQ(std::count(aShownIds.begin(), aShownIds.end(), uint16_t{12009}), 0);
  }
  // The language and the toggle go on to their slots later, as the dialog leaves.
  std::vector<uint32_t> aQueued;
  // Four calls of the slot queue each of the two slots once per call, so both counts are 4 whether
  // or not the linguistic item exists.
  for (const LoggedCall& r : Log().GetCalls("Queued")) aQueued.push_back(r.nId);
  EXPECT_EQ(std::count(aQueued.begin(), aQueued.end(), 12007u), 4);
  EXPECT_EQ(std::count(aQueued.begin(), aQueued.end(), 12021u), 4);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutLingu, GeneralOptionsTest, ::testing::Bool());


// ---- Slots handed to the services ------------------------------------------------------------

// The options dialogs, the new mail and the linguistic toggles over hooks that record their
// calls.
struct DialogCall {
  uint16_t nDialog;  // 10424 autocorrect, 10416 Internet options
  std::vector<uint16_t> aWhich;
  bool bMainParent;
};
std::vector<DialogCall> aDialogCalls;
int16_t nInternetAnswer = 0;
bool bInternetOutput = false;
std::vector<std::pair<uint16_t, bool>> aNewMails;  // kind, the request's item reached it

// Lists the ids the iterator visits, in its order. An id of 0 marks the end.
std::vector<uint16_t> WhichIds(const ItemSet& rSet) {
  std::vector<uint16_t> a;
  WhichIterator aIter(rSet);
  for (uint16_t n = aIter.FirstWhich(); n; n = aIter.NextWhich()) a.push_back(n);
  return a;
}

class ServiceSlotsTest : public HookedTest {
 protected:
  void SetUp() override {
    HookedTest::SetUp();
    TlvServiceHooks& r = GetTlvServiceHooks();
    aDialogCalls.clear();
    aNewMails.clear();
    r.pRunAutoCorrectDialog = [](Window* pParent, ItemSet& rSet) -> int16_t {
      aDialogCalls.push_back({10424, WhichIds(rSet), pParent == Application::GetMainWindow()});
      return 1;
    };
    r.pRunInternetDialog = [](Window* pParent, ItemSet& rSet,
                              std::unique_ptr<ItemSet>& rpOut) -> int16_t {
      // The set is reduced to its ids at once, because the reference is good only during the call,
      // while the record is read after the run.
      aDialogCalls.push_back({10416, WhichIds(rSet), pParent == Application::GetMainWindow()});
      // The output is made whatever the answer is, so the cases can pair a changed 12030 with an
      // answer that must not apply it.
      if (bInternetOutput) {
        rpOut = std::make_unique<ItemSet>(rSet.GetPool(),
                                          std::initializer_list<WhichRange>{{12000, 12069}});
        EXPECT_TRUE(rpOut->Put(UInt16Item(12030, 77)));
      }
      return nInternetAnswer;
    };
    r.pCompose = [](TlvApplication&, const ItemSet* pArgs, uint16_t nKind,
                    MessageCacheEntry* pMessage) {
      EXPECT_EQ(pMessage, nullptr);
      // Null arguments are recorded as false, the same as arguments without item 9104.
      aNewMails.push_back({nKind, pArgs && pArgs->GetItem(9104, false)});
      return true;
    };
    HookFakeLingu();
  }
};

TEST_F(ServiceSlotsTest, TheOptionsDialogsGetTheirRangesAndOnlyAConfirmedOutputIsApplied) {
  struct Case {
    int16_t nAnswer;
    bool bOutput;
    bool bApplied;
  };
  // Only answer 1 together with an output set is applied. Answers 0 and 2 bring an output that
  // must be dropped, and the third case confirms without any output.
  const Case aCases[] = {{1, true, true}, {0, true, false}, {1, false, false}, {2, true, false}};
  std::vector<bool> aApplied;
  RunMain([&](TestOfficeApplication& rApp) {
    (void)rApp.GetDispatcher().Execute(10424, CALLMODE_NOW);
    for (const Case& c : aCases) {
      nInternetAnswer = c.nAnswer;
      bInternetOutput = c.bOutput;
      // Sets option 12030 back to 1 before each case. Otherwise the 77 applied by the first case
      // would remain, and the later ones would seem applied too.
      const UInt16Item aOld(12030, 1);
      ItemSet aReset(rApp.GetItemPool(), {{12030, 12030}});
      EXPECT_TRUE(aReset.Put(aOld));
      rApp.SetOptions(aReset);
      (void)rApp.GetDispatcher().Execute(10416, CALLMODE_NOW);
      // A missing option, or one of another type, gives null here and counts as not applied.
      const auto* p = dynamic_cast<const UInt16Item*>(rApp.GetOption(12030));
      aApplied.push_back(p && p->GetValue() == 77);
    }
  });
  // One autocorrect call and one Internet call per case, five in all. The ASSERT also guards the
  // indexing that follows.
  ASSERT_EQ(aDialogCalls.size(), 1 + std::size(aCases));
  EXPECT_EQ(aDialogCalls[0].nDialog, 10424);
  EXPECT_EQ(aDialogCalls[0].aWhich, std::vector<uint16_t>{10424});
  EXPECT_TRUE(aDialogCalls[0].bMainParent);
  const std::vector<uint16_t>& rInternet = aDialogCalls[1].aWhich;
  EXPECT_EQ(aDialogCalls[1].nDialog, 10416);
  EXPECT_TRUE(aDialogCalls[1].bMainParent);
  // 12000 to 12069 is 70 ids, and 5964 makes 71. 12066 lies inside the range and must not be
  // counted twice.
  EXPECT_EQ(rInternet.size(), 71u) << "12000 to 12069 (12066 among them) and 5964";
  EXPECT_EQ(std::count(rInternet.begin(), rInternet.end(), uint16_t{5964}), 1);
  EXPECT_EQ(std::count(rInternet.begin(), rInternet.end(), uint16_t{12066}), 1);
  EXPECT_EQ(std::count(rInternet.begin(), rInternet.end(), uint16_t{12070}), 0);
  for (size_t n = 0; n < std::size(aCases); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(aApplied[n], aCases[n].bApplied);
  }
}

// The first request has no arguments and the second carries item 9104, so the recorded flag shows
// whether the request's own items reach the hook.
TEST_F(ServiceSlotsTest, ANewMailIsComposedOfKind5339WithTheRequestsArguments) {
  RunMain([&](TestOfficeApplication& rApp) {
    (void)rApp.GetDispatcher().Execute(5339, CALLMODE_NOW);
    const BoolItem aArg(9104, true);
    (void)rApp.GetDispatcher().Execute(5339, CALLMODE_NOW, {&aArg});
  });
  EXPECT_EQ(aNewMails, (std::vector<std::pair<uint16_t, bool>>{{5339, false}, {5339, true}}));
}

TEST_F(ServiceSlotsTest, TheSpellingTogglesStoreTheirValueOnlyWhenGivenOneAndTheStateFollows) {
  struct Step {
    uint16_t nSlot;
    int nValue;  // -1: no value
    bool bOnline;
    bool bHide;
    bool bChanged;  // the item was marked changed by this step
  };
  // Each step builds on the flags the one before it left. The steps without a value, the first and
  // the fourth, change neither flag and don't mark the item; the last gives 0 and switches online
  // spelling off while the marks stay hidden.
  const Step aSteps[] = {
      {12021, -1, false, false, false}, {12021, 1, true, false, true},
      {12022, 1, true, true, true},     {12022, -1, true, true, false},
      {12021, 0, false, true, true},
  };
  std::vector<bool> aOnline, aHide, aChanged, aOnlineState, aHideState;
  RunMain([&](TestOfficeApplication& rApp) {
    // Makes the item through the hook, so pMadeLingu is set before the loop uses it.
    ASSERT_NE(rApp.GetLinguConfig(), nullptr);
    for (const Step& s : aSteps) {
      // Cleared before each step so that the mark read afterwards comes from this step alone.
      pMadeLingu->ClearChanged();
      if (s.nValue < 0) {
        (void)rApp.GetDispatcher().Execute(s.nSlot, CALLMODE_NOW);
      } else {
        // The value travels as an item that bears the slot's own number.
        const BoolItem aValue(s.nSlot, s.nValue != 0);
        (void)rApp.GetDispatcher().Execute(s.nSlot, CALLMODE_NOW, {&aValue});
      }
      aOnline.push_back(pMadeLingu->bOnline);
      aHide.push_back(pMadeLingu->bHide);
      aChanged.push_back(pMadeLingu->IsChanged());
      // Both states are asked after every step, so a toggle that altered the other one's flag
      // would show. A missing state or one of another type is recorded as false.
      for (const uint16_t nSlot : {uint16_t{12021}, uint16_t{12022}}) {
        std::unique_ptr<PoolItem> pState;
        EXPECT_EQ(rApp.GetDispatcher().QueryState(nSlot, pState), 48);
        const auto* pBool = dynamic_cast<const BoolItem*>(pState.get());
        (nSlot == 12021 ? aOnlineState : aHideState).push_back(pBool && pBool->GetValue());
      }
    }
  });
  for (size_t n = 0; n < std::size(aSteps); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(aOnline[n], aSteps[n].bOnline);
    EXPECT_EQ(aHide[n], aSteps[n].bHide);
    EXPECT_EQ(aChanged[n], aSteps[n].bChanged);
    // The states are held to the same columns as the item's flags, so a state that lagged behind
    // the stored value would fail here.
    EXPECT_EQ(aOnlineState[n], aSteps[n].bOnline);
    EXPECT_EQ(aHideState[n], aSteps[n].bHide);
  }
}

}  // namespace
