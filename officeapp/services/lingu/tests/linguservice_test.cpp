// The linguistic service: opening languages in the engine, its status and notifier, and
// hyphenation within the request's limits.
#include "services/lingu/linguservice.h"

#include <cstring>
#include <string>
#include <vector>

#include "lingutest.h"

namespace {

using lingutest::LinguTest;
using win16::hmmw::EngineCall;

// Records the languages the notifier is called with. The service passes the registered pointer
// back as p, so it must point to a Told that outlives the calls.
struct Told {
  std::vector<uint16_t> aLanguages;
  static void Notify(void* p, uint16_t nLanguage, uint16_t nZero) {
    EXPECT_EQ(nZero, 0);
    static_cast<Told*>(p)->aLanguages.push_back(nLanguage);
  }
};

TEST_F(LinguTest, ALanguageOutsideTheTableFailsWithoutTheEngine) {
  auto pService = NewService();
  Told aTold;
  pService->SetNotifier(&Told::Notify, &aTold);
  // Activating no language succeeds, as there is nothing to open.
  EXPECT_TRUE(pService->ActivateLanguage(LINGU_LANGUAGE_NONE));
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_DONE);
  EXPECT_FALSE(pService->ActivateLanguage(0x0411));  // Japanese
  // Repeated to show that a second failure of the same language is not told again.
  EXPECT_FALSE(pService->ActivateLanguage(0x0411));
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_FAILED);
  EXPECT_EQ(pService->GetErrorDetail(), 0xFFFF);
  EXPECT_EQ(aTold.aLanguages, std::vector<uint16_t>{0x0411}) << "told once";
  EXPECT_EQ(EngineLoads(false), 0u);
  EXPECT_EQ(pService->GetCurrentLanguage(), LINGU_LANGUAGE_NONE);
}

// The two languages share their data files but differ in the dialect, so each needs its own block
// and engine session. Three activations make two opens, because the last finds German open and
// just makes it current.
TEST_F(LinguTest, GermanyAndSwitzerlandAreOpenedApartOnTheSameData) {
  WriteLanguage("gr");
  auto pService = NewService();
  const size_t nMark = Mark();
  ASSERT_TRUE(pService->ActivateLanguage(0x0407));
  ASSERT_TRUE(pService->ActivateLanguage(0x0807));
  EXPECT_TRUE(pService->ActivateLanguage(0x0407)) << "open already: made current again";
  EXPECT_EQ(pService->GetCurrentLanguage(), 0x0407);
  const auto aOpens = Calls(nMark, "ICspl", LanguageBlock::OP_OPEN);
  ASSERT_EQ(aOpens.size(), 2u);
  EXPECT_EQ(aOpens[0].dialect, 0x80);
  EXPECT_EQ(aOpens[1].dialect, 0x40);
  EXPECT_EQ(aOpens[0].spellingFile, aOpens[1].spellingFile);
  EXPECT_NE(aOpens[0].session, aOpens[1].session);
  // 1 and 2 are the indexes of the two languages.
  EXPECT_NE(pService->GetShared().GetBlock(1), pService->GetShared().GetBlock(2));
}

// Opens English, German and French in that order and reads the mode each open was given. The first
// two get one, and French, the second language besides the default, gets 0.
TEST_F(LinguTest, TheDefaultLanguageAndTheFirstOtherOneGetAnOpenMode) {
  WriteLanguage("en");
  WriteLanguage("gr");
  WriteLanguage("fr");
  for (bool bAlternative : {false, true}) {
    SCOPED_TRACE(bAlternative);
    // A new service for each pass, since the modes depend on which languages were opened before.
    auto pService = NewService();
    if (bAlternative) pService->SetFlags(LINGU_ALTERNATIVE_MODES);
    const size_t nMark = Mark();
    for (uint16_t nLanguage : {uint16_t{0x0409}, uint16_t{0x0407}, uint16_t{0x040C}})
      ASSERT_TRUE(pService->ActivateLanguage(nLanguage));
    std::vector<uint16_t> aModes;
    for (const EngineCall& r : Calls(nMark, "ICspl", LanguageBlock::OP_OPEN))
      aModes.push_back(r.openMode);
    // With the alternative flag the two modes differ, 0x2000 for English and 0x1000 for German;
    // without it both are 0x4000.
    EXPECT_EQ(aModes, bAlternative ? (std::vector<uint16_t>{0x2000, 0x1000, 0})
                                   : (std::vector<uint16_t>{0x4000, 0x4000, 0}));
    EXPECT_NE(pService->GetFlags() & LINGU_OTHER_LANGUAGE_OPENED, 0);
  }
}

TEST_F(LinguTest, AMissingDataFileFailsTheLanguageAndTellsOnce) {
  WriteLanguage("en");
  WriteLanguage("gr");
  // The spelling file stays, so half of the pair is enough to fail the language.
  std::filesystem::remove(aMachine.Root() / "c" / "LINGU" / "gr_hyp.dat");
  auto pService = NewService();
  Told aTold;
  pService->SetNotifier(&Told::Notify, &aTold);
  ASSERT_TRUE(pService->ActivateLanguage(0x0409));
  // Marked after English was opened, so the empty list below speaks of German alone: the missing
  // file is noticed before the engine is called.
  const size_t nMark = Mark();
  EXPECT_FALSE(pService->ActivateLanguage(0x0407));
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_FAILED);
  EXPECT_FALSE(pService->ActivateLanguage(0x0407));
  EXPECT_EQ(aTold.aLanguages, std::vector<uint16_t>{0x0407});
  EXPECT_EQ(pService->GetCurrentLanguage(), 0x0409) << "the previous language stays current";
  EXPECT_TRUE(Calls(nMark, "ICspl").empty());
  // Another language failing in between is told again.
  EXPECT_FALSE(pService->ActivateLanguage(0x040C));
  EXPECT_FALSE(pService->ActivateLanguage(0x0407));
  // The service compares a failure with the last one told. French in between replaces German
  // there, so German's next failure counts as new.
  EXPECT_EQ(aTold.aLanguages, (std::vector<uint16_t>{0x0407, 0x040C, 0x0407}));
}

TEST_F(LinguTest, ALanguageTheEngineRefusedStaysRefusedUntilItIsClosed) {
  WriteLanguage("fr");
  // The file exists, so the service finds its data complete and the refusal comes from the engine,
  // which rejects the contents.
  hmmwtest::WriteDosFile(aMachine, "LINGU\\fr_hyp.dat", "patterns=..\\fr.PAT\r\n");
  auto pService = NewService();
  Told aTold;
  pService->SetNotifier(&Told::Notify, &aTold);
  const size_t nMark = Mark();
  EXPECT_FALSE(pService->ActivateLanguage(0x040C));
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_FAILED);
  EXPECT_EQ(pService->GetErrorDetail(), win16::hmmw::DETAIL_BAD_MANIFEST) << "the engine's detail";
  EXPECT_EQ(aTold.aLanguages, std::vector<uint16_t>{0x040C});
  EXPECT_EQ(Calls(nMark, "ICspl").size(), 1u);
  // Mended data do not count while the refused block is kept.
  WriteLanguage("fr");
  EXPECT_FALSE(pService->ActivateLanguage(0x040C));
  EXPECT_EQ(Calls(nMark, "ICspl").size(), 1u) << "the engine is not asked again";
  EXPECT_EQ(aTold.aLanguages.size(), 1u) << "nor the notifier";
  EXPECT_EQ(pService->GetCurrentLanguage(), LINGU_LANGUAGE_NONE);
  // The refused block is kept under the language's index, and closing that index is what allows
  // another try.
  const uint16_t nIndex = LinguLanguageTable::LanguageIndex(0x040C);
  EXPECT_TRUE(pService->CloseLanguage(nIndex));
  EXPECT_EQ(pService->GetShared().GetBlock(nIndex), nullptr);
  EXPECT_EQ(Calls(nMark, "ICspl").size(), 1u) << "nothing to close in the engine";
  EXPECT_TRUE(pService->ActivateLanguage(0x040C));
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_DONE);
}

// Opens two languages, closes one by hand and leaves the other to the service's destructor. The
// scope is there so that the second close can be looked for after it.
TEST_F(LinguTest, ClosingEndsTheSessionAndTheServiceClosesWhatIsOpen) {
  WriteLanguage("en");
  WriteLanguage("it");
  size_t nMark = 0;
  {
    auto pService = NewService();
    nMark = Mark();
    ASSERT_TRUE(pService->ActivateLanguage(0x0409));
    ASSERT_TRUE(pService->ActivateLanguage(0x0410));
    EXPECT_TRUE(pService->CloseLanguage(LinguLanguageTable::LanguageIndex(0x0409)));
    EXPECT_EQ(pService->GetShared().GetBlock(3), nullptr);
    EXPECT_TRUE(pService->CloseLanguage(3)) << "closed already";
    // Two requests, one close in the engine: the second found no block.
    EXPECT_EQ(Calls(nMark, "ICspl", LanguageBlock::OP_CLOSE).size(), 1u);
  }
  // Counted from the same mark, so the first of the two is English and the second Italian.
  const auto aCloses = Calls(nMark, "ICspl", LanguageBlock::OP_CLOSE);
  ASSERT_EQ(aCloses.size(), 2u) << "Italian closed with the service";
  EXPECT_EQ(aCloses[1].result, 0);
  EXPECT_EQ(aCloses[1].first, LINGU_APPLICATION_VALUE);
}

// A service with the tiny language open as English.
class Hyphenation : public LinguTest {
 protected:
  void SetUp() override {
    WriteLanguage("en", aPatterns);
    pService = NewService();
    // Leaves English current, so the tests can use GetCurrentBlock without a check for null.
    ASSERT_TRUE(pService->ActivateLanguage(0x0409));
  }
  void TearDown() override {
    pService.reset();
    LinguTest::TearDown();
  }
  HyphenationRequest& Request() { return pService->GetHyphenation(); }
  // A derived fixture may change this in its constructor, which runs before SetUp writes the data
  // with it.
  std::string_view aPatterns = hmmwtest::kUtf8Patterns;
  std::unique_ptr<LinguService> pService;
};

class HyphenationInBothSets : public Hyphenation,
                              public testing::WithParamInterface<std::string_view> {
 protected:
  HyphenationInBothSets() { aPatterns = GetParam(); }
};

TEST_P(HyphenationInBothSets, TheLastBreakWithinTheMinimumsIsChosen) {
  // "abababab" breaks after characters 2 and 4; "g" + umlauts after each u-umlaut.
  struct Case {
    const char* pWord;
    uint16_t nLeading;
    uint16_t nTrailingArgument;
    uint16_t nAnswer;
    int16_t nPosition;
  };
  // FOUND says that the engine broke the word, not that a break may be used: the position is -1
  // when none meets the minimums. Positions count from 0 and name the character before the break.
  // In "abababab" 4 leaves three characters, so a trailing minimum of 4 falls back to 2, which
  // leaves five, and a minimum of 6 rules out both.
  const Case kCases[] = {
      {"abababab", 2, 0, LINGU_HYPHENATE_FOUND, 4},
      {"abababab", 2, 4, LINGU_HYPHENATE_FOUND, 2},  // four must follow: "aba-babab"
      {"abababab", 2, 6, LINGU_HYPHENATE_FOUND, -1},
      {"abababab", 4, 0, LINGU_HYPHENATE_FOUND, 4},
      {"abababab", 6, 0, LINGU_HYPHENATE_FOUND, -1},    // its breaks leave at most five before
      {"abababab", 6, 3, LINGU_HYPHENATE_NOTHING, -1},  // shorter than both minimums
      {"ab", 0, 0, LINGU_HYPHENATE_NOTHING, -1},        // two letters: never
      {"gab", 0, 0, LINGU_HYPHENATE_NOTHING, -1},
      {"g\xFC\xFC\xFC\xFCg", 2, 0, LINGU_HYPHENATE_FOUND, 3},
      {"thethe", 2, 0, LINGU_HYPHENATE_NOTHING, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.pWord << " " << c.nLeading << " " << c.nTrailingArgument);
    // Set anew for each case, because Hyphenate raises a smaller value to 2 in the request itself.
    Request().nLeadingMin = c.nLeading;
    const size_t nMark = Mark();
    EXPECT_EQ(pService->Hyphenate(c.pWord, c.nTrailingArgument), c.nAnswer);
    EXPECT_EQ(Request().nPosition, c.nPosition);
    EXPECT_GE(Request().nLeadingMin, 2) << "at least two";
    // The lengths decide before the engine does: "abababab" has 8 characters, fewer than 6 + 3,
    // and "gab" has 3, fewer than 2 + 2.
    if (std::strlen(c.pWord) < Request().nLeadingMin + Request().nTrailingMin) {
      EXPECT_TRUE(Calls(nMark, "ICspl").empty()) << "too short to ask the engine";
    }
  }
}

// The answers must not depend on the encoding the patterns are written in; the word with umlauts
// is the one that would show it.
INSTANTIATE_TEST_SUITE_P(Patterns, HyphenationInBothSets,
                         testing::Values(hmmwtest::kLatin1Patterns, hmmwtest::kUtf8Patterns));

// 70 letters are cut to 63, numbered 0 to 62. With two to follow the last position is 60, and with
// five it is 57. The trailing minimum is the larger of the configured value and the argument, here
// 5 over 3.
TEST_F(Hyphenation, TheWordIsCutToSixtyThreeAndTheLastPositionCounts) {
  EXPECT_EQ(pService->Hyphenate(std::string(70, 'b').c_str(), 0), LINGU_HYPHENATE_FOUND);
  EXPECT_EQ(Request().aWord.Len(), 63);
  EXPECT_EQ(Request().nPosition, 60) << "two characters follow the last break";
  Request().nConfiguredTrailingMin = 5;
  EXPECT_EQ(pService->Hyphenate(std::string(70, 'b').c_str(), 3), LINGU_HYPHENATE_FOUND);
  EXPECT_EQ(Request().nTrailingMin, 5) << "the larger of the two";
  EXPECT_EQ(Request().nPosition, 57);
}

TEST_F(Hyphenation, AChangingBreakGivesTheAlternativePosition) {
  // Broken here, the word gains a third f, so the plain position cannot express the break. The
  // alternative position counts in the same way from 0: 5 is the second f, after which the hyphen
  // and the added f follow.
  ASSERT_EQ(pService->Hyphenate("Schiffahrt", 0), LINGU_HYPHENATE_FOUND);
  EXPECT_NE(Request().nFlags & HYPHENATION_ALTERNATIVE, 0);
  EXPECT_EQ(Request().nPosition, -1) << "no break in this spelling";
  EXPECT_EQ(Request().nAlternativePosition, 5) << "Schiff-fahrt";
  // An ordinary word afterwards shows that the flag and the alternative position are reset by the
  // next request.
  ASSERT_EQ(pService->Hyphenate("abababab", 0), LINGU_HYPHENATE_FOUND);
  EXPECT_EQ(Request().nFlags & HYPHENATION_ALTERNATIVE, 0);
  EXPECT_EQ(Request().nAlternativePosition, -1);
}

// The first request is made with the user's dictionaries visible and finds no break; the second
// hides them and gets the patterns' break. The list must be put back afterwards, or later calls
// would miss the user's words.
TEST_F(Hyphenation, WithoutABreakTheWordIsTriedAgainWithoutTheUsersWords) {
  // A word of the user's that carries no marks keeps the engine from breaking it.
  LinguEngine& rEngine = *pService->GetShared().GetEngine();
  // The first byte of this block selects the operation: zero in the first call, then add and
  // finally close.
  std::vector<uint8_t> aDictionary(win16::hmmw::DICT_BLOCK_SIZE, 0);
  ASSERT_EQ(rEngine.IPusr(LINGU_APPLICATION_VALUE, 0, 0, aDictionary.data()), 0);
  aDictionary[0] = win16::hmmw::DICT_OP_ADD;
  char aWord[] = "abababab";
  // 8 is the length of the word handed over.
  ASSERT_EQ(rEngine.IPusr(reinterpret_cast<intptr_t>(aWord), 8, 0, aDictionary.data()), 0);
  EngineDictionaryList& rList = pService->GetShared().GetDictionaryList();
  ASSERT_TRUE(rList.Append(aDictionary.data()));

  const size_t nMark = Mark();
  EXPECT_EQ(pService->Hyphenate("abababab", 0), LINGU_HYPHENATE_FOUND);
  EXPECT_EQ(Request().nPosition, 4) << "the patterns' break";
  const auto aCalls = Calls(nMark, "ICspl", LanguageBlock::OP_HYPHENATE);
  // One request gives two engine calls: 0 with the user's word in sight, a hyphenation without it.
  ASSERT_EQ(aCalls.size(), 2u);
  EXPECT_EQ(aCalls[0].result, 0);
  EXPECT_EQ(aCalls[1].result, LINGU_RESULT_HYPHENATED);
  EXPECT_EQ(rList.GetEntry(0), aDictionary.data()) << "the list is shown again";
  // A word the patterns do not break either is tried twice and answers nothing.
  EXPECT_EQ(pService->Hyphenate("thethe", 0), LINGU_HYPHENATE_NOTHING);
  // The count runs on from the mark: two calls for the first word and two for this one.
  EXPECT_EQ(Calls(nMark, "ICspl", LanguageBlock::OP_HYPHENATE).size(), 4u);
  // The list refers to aDictionary's own memory, so it is emptied before the dictionary is closed
  // and the vector goes out of scope.
  rList.Clear();
  EXPECT_EQ(pService->Hyphenate("thethe", 0), LINGU_HYPHENATE_NOTHING);
  EXPECT_EQ(Calls(nMark, "ICspl", LanguageBlock::OP_HYPHENATE).size(), 5u)
      << "no second call without a list to hide";
  aDictionary[0] = win16::hmmw::DICT_OP_CLOSE;
  EXPECT_EQ(rEngine.IPusr(LINGU_APPLICATION_VALUE, 0, 0, aDictionary.data()), 0);
}

TEST_F(Hyphenation, AnAskedHyphenationThatFindsNothingSaysSo) {
  // The flag covers a single request. It turns a plain NOTHING into NOT_FOUND and is cleared, so
  // the same word asked again answers NOTHING.
  Request().nFlags |= HYPHENATION_ASKED;
  EXPECT_EQ(pService->Hyphenate("thethe", 0), LINGU_HYPHENATE_NOT_FOUND);
  EXPECT_EQ(Request().nFlags & HYPHENATION_ASKED, 0) << "the request is done";
  EXPECT_EQ(pService->Hyphenate("thethe", 0), LINGU_HYPHENATE_NOTHING);
  Request().nFlags |= HYPHENATION_ASKED;
  EXPECT_EQ(pService->Hyphenate("abababab", 0), LINGU_HYPHENATE_FOUND);
}

TEST_F(Hyphenation, IsRefusedWithoutALanguageOrWhileTheBlockForbidsIt) {
  LanguageBlock& rBlock = *pService->GetCurrentBlock();
  // The field in the block is looked at before the engine is called, hence no call is recorded
  // after the mark.
  rBlock.SetU16(LanguageBlock::HYPHENATION_ALLOWED, 0);
  const size_t nMark = Mark();
  EXPECT_EQ(pService->Hyphenate("abababab", 0), LINGU_HYPHENATE_NOTHING);
  EXPECT_TRUE(Calls(nMark, "ICspl").empty());
  rBlock.SetU16(LanguageBlock::HYPHENATION_ALLOWED, 1);
  EXPECT_TRUE(pService->CloseLanguage(3));
  // A new service has no current block, which is refused like a forbidden one.
  auto pFresh = NewService();
  EXPECT_EQ(pFresh->Hyphenate("abababab", 0), LINGU_HYPHENATE_NOTHING) << "no language";
}

TEST_F(Hyphenation, AnotherLanguageFailingDoesNotStopTheCurrentOne) {
  // The failed activation leaves English current but sets the status to failed; the hyphenation
  // that follows sets it back to done.
  EXPECT_FALSE(pService->ActivateLanguage(0x0413));  // Dutch: no data
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_FAILED);
  EXPECT_EQ(pService->Hyphenate("abababab", 0), LINGU_HYPHENATE_FOUND);
  EXPECT_EQ(pService->LinguStatus(), LINGU_STATUS_DONE);
}

// The two words form one mask of 64 bits read from the top: bit 31 of nHigh is character 0, its
// bit 0 is character 31, and nLow goes on from 32 to 63. The answer is the last marked character
// that satisfies both minimums, plus nStart, or -1.
TEST(LastHyphenPosition, CountsFromTheStartWithinBothMinimums) {
  struct Case {
    uint32_t nHigh;
    uint32_t nLow;
    uint16_t nStart, nLength, nLeading, nTrailing;
    int16_t nExpected;
  };
  // 0x50000000 marks characters 1 and 3, and 0x80000000 in the low word marks 32. With length 40
  // the last, 32, wins; with length 34 it leaves one character, so the answer is 3. When nStart is
  // 3 the leading minimum still counts from the start of the mask: bit 31 has one character there,
  // which satisfies 1 but not 2, although the position in the word would be 3.
  const Case kCases[] = {
      {0x80000000u, 0, 0, 10, 1, 1, 0},   // bit 31: after character 0
      {0x80000000u, 0, 0, 10, 2, 2, -1},  // before the leading minimum
      {0x40000000u, 0, 0, 10, 2, 2, 1},
      {0x00000040u, 0, 0, 30, 2, 2, 25},
      {0x00000040u, 0, 0, 27, 2, 2, -1},  // 25 leaves one character only
      {0, 0x00000001u, 0, 70, 2, 2, 63},  // bit 0 of the second word: after 63
      {0, 0x80000000u, 0, 40, 2, 2, 32},
      {0x50000000u, 0x80000000u, 0, 40, 2, 2, 32},  // the last one counts
      {0x50000000u, 0x80000000u, 0, 34, 2, 2, 3},
      {0x80000000u, 0, 3, 10, 1, 2, 3},  // the mask starts after the part before it
      {0x80000000u, 0, 3, 10, 2, 2, -1},
      {0, 0, 0, 60, 2, 2, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nHigh << " " << c.nLow << std::dec << " "
                                    << c.nStart << " " << c.nLength);
    EXPECT_EQ(LinguService::LastHyphenPosition(c.nHigh, c.nLow, c.nStart, c.nLength, c.nLeading,
                                               c.nTrailing),
              c.nExpected);
  }
}

// The word is split into what is taken off in front, the core and what is taken off behind. The
// scans stop at the first character that belongs to the word, so a bracket inside it stays.
TEST(PrepareWord, TakesOffBracketsAndControlCharacters) {
  struct Case {
    const char* pWord;
    const char* pLeading;
    const char* pCore;
    const char* pTrailing;
  };
  // For "{}" the front part takes the opening bracket and the closing one goes to the back, which
  // leaves an empty core.
  const Case kCases[] = {
      {"word", "", "word", ""},
      {"{[word]}", "{[", "word", "]}"},
      {"\x7F\x90word\x9F\xFF", "\x7F\x90", "word", "\x9F\xFF"},
      {"\xFFword", "", "\xFFword", ""},  // 255 only at the end
      {"(word)", "", "(word)", ""},      // other punctuation stays
      {"wo[rd", "", "wo[rd", ""},
      {"{}", "{", "", "}"},
      {"", "", "", ""},
      {"\xA0word\xA0", "", "\xA0word\xA0", ""},  // 160 is a character of the word
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pWord);
    String aLeading, aTrailing;
    EXPECT_STREQ(LinguService::PrepareWord(c.pWord, aLeading, aTrailing).GetStr(), c.pCore);
    EXPECT_STREQ(aLeading.GetStr(), c.pLeading);
    EXPECT_STREQ(aTrailing.GetStr(), c.pTrailing);
  }
  String aLeading, aTrailing;
  // The brackets come off before the cut to 63 characters; the other way round the closing one
  // would be lost with the tail.
  const String aLong(("[" + std::string(70, 'x') + "]").c_str());
  EXPECT_EQ(LinguService::PrepareWord(aLong, aLeading, aTrailing).Len(), 63);
  EXPECT_STREQ(aTrailing.GetStr(), "]");
}

// Checking a word through the current block, as the suite's other modules do.
uint16_t Check(LinguService& r, const char* pWord) {
  // The block must exist, so a language has to be active. The operation is written before each
  // call because the same block also serves opening, closing and hyphenation.
  LanguageBlock& rBlock = *r.GetCurrentBlock();
  rBlock.SetU16(LanguageBlock::OPERATION, LanguageBlock::OP_CHECK);
  return r.CallEngine(reinterpret_cast<intptr_t>(pWord), rBlock);
}

// CollectSuggestions reads what the last check left in the block and replaces the former list.
TEST_F(Hyphenation, SuggestionsComeFromTheBlockAsAListOrASingleReplacement) {
  EXPECT_EQ(Check(*pService, "teh"), 11);
  pService->CollectSuggestions();
  EXPECT_EQ(pService->GetResultWord(), LINGU_RESULT_SUGGESTIONS);
  ASSERT_EQ(pService->GetSuggestions().size(), 1u);
  EXPECT_STREQ(pService->GetSuggestions()[0].GetStr(), "the");
  // No new check is made: the option changes how the same block is reported, as one replacement in
  // place of a list.
  pService->SetOptionSet(LINGU_OPTION_SINGLE_REPLACEMENT);
  pService->CollectSuggestions();
  EXPECT_EQ(pService->GetResultWord(), LINGU_RESULT_REPLACEMENT);
  ASSERT_EQ(pService->GetSuggestions().size(), 1u) << "filled anew";
  EXPECT_STREQ(pService->GetSuggestions()[0].GetStr(), "the");
  // A correct word leaves no suggestions in the block, and collecting then empties the list.
  EXPECT_EQ(Check(*pService, "the"), 0);
  pService->CollectSuggestions();
  EXPECT_TRUE(pService->GetSuggestions().empty());
}

TEST_F(Hyphenation, SuggestionsOutsideTheirAreaAreLeftOut) {
  LanguageBlock& rBlock = *pService->GetCurrentBlock();
  uint8_t* pBytes = static_cast<uint8_t*>(rBlock.GetData());
  // Filled with a letter, the area has no terminator beyond those of the two words copied in next.
  std::memset(pBytes + LanguageBlock::SUGGESTIONS, 'z', LanguageBlock::SUGGESTIONS_WIDTH);
  std::memcpy(pBytes + LanguageBlock::SUGGESTIONS, "one\0two", 8);
  // 0 and 4 are the starts of "one" and "two". 240 and 4000 lie outside the area, and 9 falls
  // among the filler, where no null follows before the area ends. The repeated 4 shows that
  // duplicates are kept.
  const uint16_t kOffsets[] = {0, 4, 240, 9, 4000, 4};
  for (uint16_t n = 0; n < 20; ++n)
    rBlock.SetU16(static_cast<uint16_t>(LanguageBlock::SUGGESTION_OFFSETS + 2 * n),
                  n < 6 ? kOffsets[n] : uint16_t{0});
  // The texts' area ends the offsets: what follows it is not an offset.
  rBlock.SetU16(LanguageBlock::SUGGESTION_COUNT, 6);
  pService->CollectSuggestions();
  std::vector<std::string> aGot;
  for (const String& r : pService->GetSuggestions()) aGot.emplace_back(r.GetStr());
  EXPECT_EQ(aGot, (std::vector<std::string>{"one", "two", "two"}))
      << "offset 240 and beyond, and a text without its end, are skipped";
  // The count is limited to the 20 offsets there are. The 14 left at 0 each give "one", which with
  // the three good ones of the first six makes 17.
  rBlock.SetU16(LanguageBlock::SUGGESTION_COUNT, 500);
  pService->CollectSuggestions();
  EXPECT_EQ(pService->GetSuggestions().size(), 17u) << "at most 20 read, 3 of them skipped";
}

// The word lists need neither the engine nor an active language, so a bare service will do.
TEST(LinguWordLists, ALookUpAnswersAndMakesAPairCurrent) {
  LinguService aService(lingutest::kDataDirectory, lingutest::kDictionaryDirectory);
  LinguWordList& rWords = aService.GetWordList();
  rWords.Add("eins");
  rWords.Add("eins");
  EXPECT_EQ(rWords.GetCount(), 1u);
  EXPECT_TRUE(rWords.Contains("eins"));
  // The comparison heeds case, so a capital makes another word.
  EXPECT_FALSE(rWords.Contains("Eins"));
  LinguWordPairList& rPairs = aService.GetWordPairs();
  rPairs.Add("teh", "the");
  rPairs.Add("adn", "and");
  EXPECT_EQ(rPairs.GetCurrent(), LinguWordPairList::NONE);
  EXPECT_TRUE(rPairs.Lookup("adn"));
  // "adn" was added second, so its index is 1.
  EXPECT_EQ(rPairs.GetCurrent(), 1);
  EXPECT_STREQ(rPairs.GetCurrentOther().GetStr(), "and");
  // "the" occurs as a second word, and those are not searched.
  EXPECT_FALSE(rPairs.Lookup("the"));
  EXPECT_EQ(rPairs.GetCurrent(), 1) << "a miss leaves the current pair";
}

}  // namespace
