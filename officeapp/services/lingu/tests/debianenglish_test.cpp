// The service on Debian's American English data (hunspell-en-us, hyphen-en-us), installed as
// the host installs it: it breaks where hyphen itself breaks and suggests what Hunspell does.
#include <hyphen.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lingucommand.h"
#include "lingutest.h"

namespace {

using lingutest::LinguTest;

// hyphen's own last break within two characters on either side, on the same patterns.
int HyphensLastBreak(HyphenDict* pDict, std::string aWord) {
  // The patterns are matched against lower-case letters, so "Hyphenation" has to be lowered to
  // find the breaks of "hyphenation".
  for (char& c : aWord) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The library asks for a buffer of the word's length plus five.
  std::vector<char> aHyphens(aWord.size() + 5);
  char** ppRep = nullptr;
  int* pPos = nullptr;
  int* pCut = nullptr;
  EXPECT_EQ(hnj_hyphen_hyphenate2(pDict, aWord.data(), static_cast<int>(aWord.size()),
                                  aHyphens.data(), nullptr, &ppRep, &pPos, &pCut),
            0);
  EXPECT_EQ(ppRep, nullptr) << "English breaks without changing the spelling";
  int nLast = -1;
  // An odd value marks a break after character i, counted from 0. The bounds keep two characters
  // on either side: for the 11 letters of "hyphenation" i runs from 1 to 8, and 8 leaves "on".
  for (int i = 1; i + 2 < static_cast<int>(aWord.size()); ++i)
    if ((aHyphens[static_cast<size_t>(i)] & 1) != 0) nLast = i;
  return nLast;
}

class DebianEnglish : public LinguTest {
 protected:
  void SetUp() override {
    std::string aMessage;
    ASSERT_TRUE(InstallLinguData(aMachine, aMessage)) << aMessage;
    // The data have to be in place before a language is activated; the tests below rely on English
    // being current.
    pService = std::make_unique<LinguService>(kLinguDataDirectory, kLinguDictionaryDirectory);
    ASSERT_TRUE(pService->ActivateLanguage(0x0409));
  }
  void TearDown() override {
    // Destroying the service closes its languages in the engine, so it goes before the base class
    // is torn down.
    pService.reset();
    LinguTest::TearDown();
  }
  std::unique_ptr<LinguService> pService;
};

TEST_F(DebianEnglish, HyphenationBreaksWhereHyphenDoes) {
  HyphenDict* pDict = hnj_hyphen_load("/usr/share/hyphen/hyph_en_US.dic");
  ASSERT_NE(pDict, nullptr);
  for (const char* pWord : {"hyphenation", "Hyphenation", "international", "dictionary", "computer",
                            "wrapping", "encyclopedia", "the", "strength"}) {
    SCOPED_TRACE(pWord);
    const int nExpected = HyphensLastBreak(pDict, pWord);
    const uint16_t nAnswer = pService->Hyphenate(pWord, 0);
    EXPECT_EQ(nAnswer, nExpected >= 0 ? LINGU_HYPHENATE_FOUND : LINGU_HYPHENATE_NOTHING);
    if (nAnswer == LINGU_HYPHENATE_FOUND) {
      EXPECT_EQ(pService->GetHyphenation().nPosition, nExpected);
    }
  }
  hnj_hyphen_free(pDict);
  // hy-phen-ation: the last break that leaves two characters is after "hyphen".
  ASSERT_EQ(pService->Hyphenate("hyphenation", 0), LINGU_HYPHENATE_FOUND);
  EXPECT_EQ(pService->GetHyphenation().nPosition, 5);
  // Six characters must now follow. The break at 5 leaves the five of "ation", so the earlier one
  // at 1 is taken, which leaves nine.
  ASSERT_EQ(pService->Hyphenate("hyphenation", 6), LINGU_HYPHENATE_FOUND);
  EXPECT_EQ(pService->GetHyphenation().nPosition, 1);
}

TEST_F(DebianEnglish, TehIsOfferedThe) {
  LanguageBlock& rBlock = *pService->GetCurrentBlock();
  rBlock.SetU16(LanguageBlock::OPERATION, LanguageBlock::OP_CHECK);
  EXPECT_EQ(pService->CallEngine(reinterpret_cast<intptr_t>("the"), rBlock), 0);
  // The failed check leaves its suggestions in the block. They have to be collected before another
  // check replaces them.
  EXPECT_EQ(pService->CallEngine(reinterpret_cast<intptr_t>("teh"), rBlock), 11);
  pService->CollectSuggestions();
  std::vector<std::string> aSuggestions;
  for (const String& r : pService->GetSuggestions()) aSuggestions.emplace_back(r.GetStr());
  EXPECT_NE(std::find(aSuggestions.begin(), aSuggestions.end(), "the"), aSuggestions.end())
      << testing::PrintToString(aSuggestions);
  EXPECT_LE(aSuggestions.size(), 20u);
}

}  // namespace
