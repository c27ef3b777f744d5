// The engine's binding: loaded by name on first need and tried again after a failure, its
// entries bound by name into their slots, calls through an empty slot answered without a call.
#include "services/lingu/linguengine.h"

#include <cstring>
#include <string>

#include "lingutest.h"

namespace {

using lingutest::HostFolder;
using lingutest::LinguTest;

// A machine whose module folder holds no engine.
win16::MachineConfig WithoutModules(const HostFolder& rFolder) {
  win16::MachineConfig c;
  c.moduleDir = rFolder.aPath;
  return c;
}

class NoEngine : public LinguTest {
 protected:
  NoEngine() : LinguTest(WithoutModules(aModules)) {}
  // Static because the constructor hands it to the base class, which is built before any ordinary
  // member of this one.
  static inline HostFolder aModules;
};

TEST_F(NoEngine, EveryCallAnswersEightAndEveryCallTriesTheLoadAgain) {
  LinguEngine aEngine;
  // A failed load is not remembered: this call and the REmemory below each try again, which makes
  // the two loads counted.
  EXPECT_EQ(aEngine.ICspl(LINGU_APPLICATION_VALUE, nullptr), LINGU_RESULT_ERROR);
  EXPECT_FALSE(aEngine.IsBound());
  uint16_t hThesaurus = 0;
  EXPECT_EQ(aEngine.REmemory(&hThesaurus, LINGU_THESAURUS_GET), LINGU_RESULT_ERROR);
  EXPECT_EQ(EngineLoads(true), 2u);
  for (uint16_t n = 1; n <= LINGU_SLOT_COUNT; ++n) EXPECT_EQ(aEngine.GetSlot(n), nullptr) << n;
  // Without the engine a word is still cut and copied.
  EXPECT_STREQ(aEngine.ConvertWordChars(std::string(70, 'w').c_str(), LINGU_TO_ENGINE),
               std::string(64, 'w').c_str());
}

TEST_F(NoEngine, TwoActivationsWithTheirDataTryTheLoadTwiceAndFail) {
  // With the data files present, both activations get as far as needing the engine.
  WriteLanguage("gr");
  WriteLanguage("fr");
  auto pService = NewService();
  EXPECT_FALSE(pService->ActivateLanguage(0x0407));
  EXPECT_FALSE(pService->ActivateLanguage(0x040C));
  EXPECT_EQ(EngineLoads(true), 2u);
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_FAILED);
}

// A stand-in of the engine that records which of its entries were called.
std::string aCalled;
// Appends the entry's name and a space to aCalled, so one comparison checks both which entries ran
// and in what order. The 0 it returns becomes the answer of the call.
uint16_t Record(const char* pName) {
  aCalled += pName;
  aCalled += ' ';
  return 0;
}
uint16_t FakeICspl(intptr_t, void*) { return Record("ICspl"); }
uint16_t FakeIPusr(intptr_t, uint16_t, uint8_t, void*) { return Record("IPusr"); }
uint16_t FakeIPINSERT(char*, void*, uint8_t) { return Record("IPINSERT"); }
uint16_t FakeConvert(char* pSource, uint16_t nLength, char*, uint16_t, uint16_t) {
  // Flipping 0x20 changes the case of an ASCII letter, 'a' to 'A', and the result is written back
  // into the source, which is where the caller has to look for it.
  for (uint16_t n = 0; n < nLength; ++n) pSource[n] = static_cast<char>(pSource[n] ^ 0x20);
  return Record("_SLfchcnv");
}
// Hands out 7 as the thesaurus handle, a value the test can recognise.
uint16_t FakeREmemory(uint16_t* p, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {
  *p = 7;
  return Record("REmemory");
}
uint16_t FakeREapp(intptr_t, uint16_t, uint16_t) { return Record("REapp"); }
// Serves the entries that the test binds but does not call, so its missing parameters do not
// matter.
uint16_t FakeOther() { return Record("other"); }

using win16::ExportAddress;
// The strip entry is left out on purpose, to leave one slot unbound while the others work.
const win16::ModuleExport kWithoutStrip[] = {
    {"ICSPL", 1, ExportAddress(&FakeICspl)},  // names are found with their case ignored
    {"IPusr", 2, ExportAddress(&FakeIPusr)},       {"IPINSERT", 3, ExportAddress(&FakeIPINSERT)},
    {"_SLfchcnv", 5, ExportAddress(&FakeConvert)}, {"REapp", 6, ExportAddress(&FakeREapp)},
    {"REdb", 7, ExportAddress(&FakeOther)},        {"REidxlst", 8, ExportAddress(&FakeOther)},
    {"REentlst", 9, ExportAddress(&FakeOther)},    {"REentry", 10, ExportAddress(&FakeOther)},
    {"REsyn", 11, ExportAddress(&FakeOther)},  // a further entry: slot 11 still stays empty
    {"REstrtab", 12, ExportAddress(&FakeOther)},   {"REetpar1", 13, ExportAddress(&FakeOther)},
    {"REetpar2", 14, ExportAddress(&FakeOther)},   {"REmemory", 15, ExportAddress(&FakeREmemory)},
};
const win16::ExportTable kFakeEngine{kWithoutStrip};

TEST_F(LinguTest, EntriesAreBoundByNameAndAMissingOneFailsOnlyItsSlot) {
  // Registered before the engine is made, so that loading HMMW by name finds this table.
  aMachine.RegisterModule("HMMW", &kFakeEngine);
  aCalled.clear();
  {
    // The inner scope destroys the engine before the module's handle is asked for at the end.
    LinguEngine aEngine;
    ASSERT_TRUE(BindLinguEngine(aEngine));
    EXPECT_TRUE(BindLinguEngine(aEngine)) << "bound already";
    EXPECT_EQ(EngineLoads(false), 1u);
    EXPECT_EQ(aEngine.GetSlot(LINGU_SLOT_ICSPL), ExportAddress(&FakeICspl));
    EXPECT_EQ(aEngine.GetSlot(LINGU_SLOT_IPSTRIP), nullptr);
    EXPECT_EQ(aEngine.GetSlot(LINGU_SLOT_NONE), nullptr);
    EXPECT_EQ(aEngine.GetSlot(LINGU_SLOT_REETPAR2), ExportAddress(&FakeOther));
    EXPECT_EQ(aEngine.GetSlot(LINGU_SLOT_REMEMORY), ExportAddress(&FakeREmemory));
    char aWord[] = "word";
    // The empty slot answers with an error and calls nothing, so the list compared below has no
    // entry for it.
    EXPECT_EQ(aEngine.IPStrip(aWord, nullptr, 0), LINGU_RESULT_ERROR);
    EXPECT_EQ(aEngine.IPInsert(aWord, nullptr, 0), 0);
    EXPECT_EQ(aEngine.ICspl(LINGU_APPLICATION_VALUE, nullptr), 0);
    EXPECT_EQ(aEngine.IPusr(LINGU_APPLICATION_VALUE, 0, 0, nullptr), 0);
    uint16_t h = 0;
    EXPECT_EQ(aEngine.REmemory(&h, LINGU_THESAURUS_GET), 0);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(aEngine.REapp(h, LINGU_THESAURUS_GET), 0);
    EXPECT_EQ(aCalled, "IPINSERT ICspl IPusr REmemory REapp ");
    // The conversion works on a copy of at most 64 characters, in place.
    aCalled.clear();
    // Of 70 letters 64 come back, in capitals: the cut is made before the entry is called, and the
    // caller's string stays as it is.
    const std::string aLong(70, 'a');
    EXPECT_STREQ(aEngine.ConvertWordChars(aLong.c_str(), LINGU_TO_ENGINE),
                 std::string(64, 'A').c_str());
    EXPECT_EQ(aCalled, "_SLfchcnv ");
    EXPECT_EQ(EngineLoads(false), 1u);
  }
  EXPECT_EQ(win16::GetModuleHandle("hmmw.dll"), 0) << "the engine goes with its record";
}

TEST_F(LinguTest, TheEngineConvertsTheFirstSixtyFourCharactersOfALongWord) {
  LinguEngine aEngine;
  const size_t nMark = Mark();
  // The six characters past the 64th differ from the rest, so a cut in the wrong place would be
  // seen.
  const std::string aWord = std::string(64, 'x') + "tail!!";
  EXPECT_STREQ(aEngine.ConvertWordChars(aWord.c_str(), LINGU_TO_ENGINE),
               std::string(64, 'x').c_str());
  const auto aCalls = Calls(nMark, "_SLfchcnv");
  ASSERT_EQ(aCalls.size(), 1u);
  EXPECT_EQ(aCalls[0].operation, LINGU_TO_ENGINE) << "the direction";
  EXPECT_EQ(aCalls[0].values[0], 64) << "the length";
  EXPECT_EQ(aCalls[0].word, std::string(64, 'x'));
}

TEST_F(LinguTest, TheThesaurusHandleIsTakenOpenedAndGivenBack) {
  size_t nMark = 0;
  {
    // The scope ends the shared data's life, which gives the handle back. nMark is declared
    // outside because the calls are read afterwards.
    LinguShared aShared;
    nMark = Mark();
    ASSERT_TRUE(aShared.AcquireThesaurus());
    EXPECT_NE(aShared.GetThesaurus(), 0);
    EXPECT_TRUE(aShared.AcquireThesaurus()) << "once";
  }
  const auto aMemory = Calls(nMark, "REmemory");
  const auto aApp = Calls(nMark, "REapp");
  // One get and one release, although the handle was acquired twice.
  ASSERT_EQ(aMemory.size(), 2u);
  EXPECT_EQ(aMemory[0].operation, LINGU_THESAURUS_GET);
  EXPECT_EQ(aMemory[0].values, (std::vector<intptr_t>{0, 0, 510, 0}));
  EXPECT_EQ(aMemory[1].operation, LINGU_THESAURUS_RELEASE);
  EXPECT_EQ(aMemory[1].result, 0);
  ASSERT_EQ(aApp.size(), 2u);
  EXPECT_EQ(aApp[0].operation, LINGU_THESAURUS_GET);
  EXPECT_EQ(aApp[0].values, std::vector<intptr_t>{100});
  EXPECT_EQ(aApp[1].operation, LINGU_THESAURUS_RELEASE);
  // The same handle is opened and released.
  EXPECT_EQ(aApp[0].first, aApp[1].first);
}

}  // namespace
