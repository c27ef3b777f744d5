// The engine as its callers reach it: loaded by name, its blocks filled and read at their
// offsets, its log read as data.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "hmmwdata.h"
#include "modules/hmmw/blockfields.h"
#include "modules/hmmw/hmmw.h"
#include "win16.h"

namespace {

using namespace win16::hmmw;
using hmmwtest::LanguageFiles;

// Loads the engine anew for each test and looks its entries up by name. The helpers fill language
// and word-list blocks, call the engine with them and decode what it wrote; a block carries its
// session from one call to the next, so a test keeps using the one it opened.
class Engine : public testing::Test {
 protected:
  // Nothing is checked here, because gtest's ASSERT macros cannot be used in a constructor; SetUp
  // does it.
  Engine() {
    hModule = win16::LoadLibrary("hmmw.dll");
    pLanguage = Entry<ICsplEntry>("ICspl");
    pWordList = Entry<IPusrEntry>("IPusr");
    pCallLog = Entry<CallLogEntry>("HMMWCALLLOG");
  }
  ~Engine() override { win16::FreeLibrary(hModule); }
  void SetUp() override {
    // LoadLibrary of 16-bit Windows answers a value below 32 for a failure. A fatal failure in
    // SetUp keeps the test body from running, so no test calls through a null entry.
    ASSERT_GE(hModule, 32) << "libhmmw.so beside the test program";
    ASSERT_NE(pLanguage, nullptr);
    ASSERT_NE(pWordList, nullptr);
    ASSERT_NE(pCallLog, nullptr);
  }

  template <class F>
  F* Entry(const char* pName) {
    // Nothing compares F with the real signature of the export, so the type named by the caller
    // has to match it.
    return reinterpret_cast<F*>(win16::GetProcAddress(hModule, pName));
  }

  // A language block asking to open the data of rFiles.
  static std::vector<uint8_t> OpenBlock(const LanguageFiles& rFiles = {}) {
    // Starting from zeros leaves the session at 0 and the dictionary list null; a test that wants
    // lists stores the pointer itself.
    std::vector<uint8_t> a(LANG_BLOCK_SIZE, 0);
    WriteU16(a.data(), LANG_OPERATION, OP_OPEN);
    a[LANG_LANGUAGE] = 16;
    WriteU16(a.data(), LANG_DIALECT, 0x80);
    WriteU16(a.data(), LANG_DIALECT_AGAIN, 0x80);
    // The trailing separator is needed because the engine joins directory and file name without
    // adding one.
    const std::string aDir = "C:\\" + rFiles.aDirectory + "\\";
    // The spelling manifest is looked for in the first directory and the hyphenation manifest in
    // the second, so both must be filled.
    EXPECT_TRUE(WriteText(a.data(), LANG_DIRECTORY, LANG_DIRECTORY_WIDTH, aDir));
    EXPECT_TRUE(WriteText(a.data(), LANG_DIRECTORY_AGAIN, LANG_DIRECTORY_WIDTH, aDir));
    EXPECT_TRUE(WriteText(a.data(), LANG_SPELLING_FILE, LANG_FILE_WIDTH, rFiles.aSpelling));
    EXPECT_TRUE(WriteText(a.data(), LANG_HYPHENATION_FILE, LANG_FILE_WIDTH, rFiles.aHyphenation));
    WriteU16(a.data(), LANG_OPEN_MODE, 0x4000);
    return a;
  }

  // Opens the tiny language; the block stays open for the test.
  std::vector<uint8_t> OpenTiny(std::string_view aPatterns = hmmwtest::kUtf8Patterns) {
    // The patterns are a parameter so that a test can run the same words through both character
    // sets. The open is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    LanguageFiles aFiles;
    aFiles.aPatterns = aPatterns;
    hmmwtest::WriteLanguage(aMachine, aFiles);
    std::vector<uint8_t> a = OpenBlock(aFiles);
    EXPECT_EQ(pLanguage(1, a.data()), RESULT_OK);
    return a;
  }

  uint16_t OnWord(std::vector<uint8_t>& rBlock, uint16_t nOperation, const std::string& rWord) {
    // Only the operation changes; the session number from the open stays in the block. The word
    // travels as an address in the first argument and ends at its first zero.
    WriteU16(rBlock.data(), LANG_OPERATION, nOperation);
    return pLanguage(reinterpret_cast<intptr_t>(rWord.c_str()), rBlock.data());
  }

  // The breaks of the mask at nOffset, as the characters they follow.
  static std::vector<int> Breaks(const std::vector<uint8_t>& rBlock, size_t nOffset) {
    std::vector<int> a;
    // Character k is bit 31 - k % 32 of word k / 32: k = 1 is bit 30 of the first word, k = 33 is
    // bit 30 of the second.
    for (int k = 0; k < 64; ++k)
      if ((ReadU32(rBlock.data(), nOffset + 4 * size_t(k / 32)) >> (31 - k % 32)) & 1u)
        a.push_back(k);
    return a;
  }

  static std::vector<std::string> Suggestions(const std::vector<uint8_t>& rBlock) {
    std::vector<std::string> a;
    for (uint16_t i = 0; i < ReadU16(rBlock.data(), LANG_SUGGESTION_COUNT); ++i) {
      // Offsets count from the start of the suggestions area, not of the block. After "the" and
      // its zero the next suggestion is at 4.
      const uint16_t nOffset = ReadU16(rBlock.data(), LANG_SUGGESTION_OFFSETS + 2u * i);
      std::string aText;
      EXPECT_LT(nOffset, LANG_SUGGESTIONS_WIDTH);
      // The width passed is what remains of the area after the offset, so the read ends with the
      // area.
      EXPECT_TRUE(ReadText(rBlock.data(), LANG_SUGGESTIONS + nOffset,
                           LANG_SUGGESTIONS_WIDTH - nOffset, aText));
      a.push_back(aText);
    }
    return a;
  }

  // A user's word list opened in the engine, with the given words.
  std::vector<uint8_t> WordList(std::initializer_list<const char*> aWords, bool bNegative = false,
                                uint8_t nLanguage = 0) {
    // A language block's dictionary list points at this block, so the returned vector must outlive
    // every check or hyphenation that uses the list.
    std::vector<uint8_t> a(DICT_BLOCK_SIZE, 0);
    WriteU16(a.data(), DICT_OPERATION, DICT_OP_OPEN);
    EXPECT_EQ(pWordList(1, 0, 0, a.data()), RESULT_OK);
    WriteU16(a.data(), DICT_OPERATION, DICT_OP_ADD);
    // The add operation reads the flag from the block, so it has to be set before the first word
    // goes in.
    WriteU16(a.data(), DICT_NEGATIVE, bNegative ? 1 : 0);
    for (const char* p : aWords)
      EXPECT_EQ(
          pWordList(reinterpret_cast<intptr_t>(p), uint16_t(std::strlen(p)), nLanguage, a.data()),
          RESULT_OK);
    return a;
  }

  // The reference points into the engine's own log. A test that needs the entry after further
  // calls copies it.
  const EngineCall& LastCall() { return pCallLog()->back(); }

  // As a member it is built before the constructor's body loads the library and destroyed after
  // the destructor's body has freed it.
  win16::Machine aMachine;
  win16::HINSTANCE hModule = 0;
  ICsplEntry* pLanguage = nullptr;
  IPusrEntry* pWordList = nullptr;
  CallLogEntry* pCallLog = nullptr;
};

TEST_F(Engine, OpenReadsTheBlockItsSessionGoesIntoBytesTwoAndThreeAndCloseEndsIt) {
  hmmwtest::WriteLanguage(aMachine, {});
  std::vector<uint8_t> a = OpenBlock();
  // This and the next two values differ from those of OpenBlock, and the two dialects from each
  // other, so a field read at a wrong offset shows in the log.
  WriteU16(a.data(), LANG_DIALECT_AGAIN, 0x40);
  a[LANG_LANGUAGE] = 6;
  WriteU16(a.data(), LANG_OPEN_MODE, 0x1000);
  std::array<void*, kDictionaryListSlots> aList{};
  void* pList = aList.data();
  // What goes into the block is the address of the array, byte by byte, so the offset need not be
  // aligned for a pointer. Its slots are all null, which makes an empty list.
  std::memcpy(a.data() + LANG_DICTIONARY_LIST, &pList, sizeof pList);
  ASSERT_EQ(pLanguage(1, a.data()), RESULT_OK);
  const uint16_t nSession = ReadU16(a.data(), LANG_SESSION);
  EXPECT_NE(nSession, 0);
  // A copy, since the calls below add to the log.
  const EngineCall aOpen = LastCall();
  EXPECT_EQ(aOpen.entry, "ICspl");
  EXPECT_EQ(aOpen.operation, OP_OPEN);
  EXPECT_EQ(aOpen.first, 1);
  EXPECT_EQ(aOpen.language, 6);
  EXPECT_EQ(aOpen.dialect, 0x80);
  EXPECT_EQ(aOpen.dialectAgain, 0x40);
  EXPECT_EQ(aOpen.directory, "C:\\LINGU\\");
  EXPECT_EQ(aOpen.directoryAgain, "C:\\LINGU\\");
  EXPECT_EQ(aOpen.spellingFile, "EN_SPL.DAT");
  EXPECT_EQ(aOpen.hyphenationFile, "EN_HYP.DAT");
  EXPECT_EQ(aOpen.openMode, 0x1000);
  EXPECT_EQ(aOpen.dictionaryList, pList);
  EXPECT_EQ(aOpen.session, nSession);

  // A second open of the same data is a session of its own.
  std::vector<uint8_t> b = OpenBlock();
  ASSERT_EQ(pLanguage(1, b.data()), RESULT_OK);
  EXPECT_NE(ReadU16(b.data(), LANG_SESSION), nSession);

  // Closing sets the session field to 0. The old number is then put back, so the errors that
  // follow come from a closed session and not from the zero.
  WriteU16(a.data(), LANG_OPERATION, OP_CLOSE);
  EXPECT_EQ(pLanguage(1, a.data()), RESULT_OK);
  EXPECT_EQ(ReadU16(a.data(), LANG_SESSION), 0);
  WriteU16(a.data(), LANG_SESSION, nSession);
  EXPECT_EQ(pLanguage(1, a.data()), RESULT_ERROR) << "closed already";
  EXPECT_EQ(OnWord(a, OP_HYPHENATE, "hyphenation"), RESULT_ERROR) << "no such session";
  // The session of b is still open, so only the operation can be at fault. The close further down
  // shows that the refused calls left that session alone.
  WriteU16(b.data(), LANG_OPERATION, 9);
  EXPECT_EQ(pLanguage(1, b.data()), RESULT_ERROR) << "no such operation";
  EXPECT_EQ(pLanguage(1, nullptr), RESULT_ERROR);
  WriteU16(b.data(), LANG_OPERATION, OP_CLOSE);
  EXPECT_EQ(pLanguage(1, b.data()), RESULT_OK);
}

// Each case starts from a good language and a good block and spoils one thing, either a file or a
// field, before the open.
TEST_F(Engine, AFailedOpenAnswersEightWithItsDetail) {
  struct Case {
    const char* pWhat;
    uint16_t nDetail;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*pBreak)(win16::Machine&, std::vector<uint8_t>&);
  };
  using hmmwtest::WriteDosFile;
  const Case kCases[] = {
      {"no spelling manifest", DETAIL_NO_MANIFEST,
       [](win16::Machine&, std::vector<uint8_t>& a) {
         // The directory is right but holds no file of this name, so the open ends at its first
         // manifest.
         WriteText(a.data(), LANG_SPELLING_FILE, LANG_FILE_WIDTH, "XX_SPL.DAT");
       }},
      {"no hyphenation manifest", DETAIL_NO_MANIFEST,
       [](win16::Machine&, std::vector<uint8_t>& a) {
         // Only the second directory changes. The spelling manifest is still found, which shows
         // that each manifest is looked for in its own directory.
         WriteText(a.data(), LANG_DIRECTORY_AGAIN, LANG_DIRECTORY_WIDTH, "C:\\ELSEWHERE\\");
       }},
      {"a manifest line without its key", DETAIL_BAD_MANIFEST,
       [](win16::Machine& m, std::vector<uint8_t>&) {
         WriteDosFile(m, "LINGU\\EN_HYP.DAT", "TINY.PAT\r\n");
       }},
      {"a manifest naming a file elsewhere", DETAIL_BAD_MANIFEST,
       [](win16::Machine& m, std::vector<uint8_t>&) {
         // The value begins with a dot, so the part before the first dot is empty and the name is
         // refused before a file is looked for.
         WriteDosFile(m, "LINGU\\EN_SPL.DAT", "aff=..\\TINY.AFF\r\ndic=TINY.DIC\r\n");
       }},
      {"a manifest naming a missing file", DETAIL_NO_DATA_FILE,
       [](win16::Machine& m, std::vector<uint8_t>&) {
         // Both keys are present and well formed, so the manifest itself passes; the lookup of the
         // second file fails.
         WriteDosFile(m, "LINGU\\EN_SPL.DAT", "aff=TINY.AFF\r\ndic=NONE.DIC\r\n");
       }},
      {"a directory without its zero", DETAIL_BAD_FIELD,
       [](win16::Machine&, std::vector<uint8_t>& a) {
         // Fills the field to its last byte, so no zero ends the text.
         std::memset(a.data() + LANG_DIRECTORY, 'A', LANG_DIRECTORY_WIDTH);
       }},
      {"a file name with a folder", DETAIL_BAD_FIELD,
       [](win16::Machine&, std::vector<uint8_t>& a) {
         // Ten characters stand before the dot, one of them a backslash. Session::Open tests both
         // file names before it reads either manifest.
         WriteText(a.data(), LANG_HYPHENATION_FILE, LANG_FILE_WIDTH, "SUB\\EN_HYP.DAT");
       }},
      {"patterns in another set", DETAIL_UNKNOWN_CHARSET,
       [](win16::Machine& m, std::vector<uint8_t>&) {
         // The first line of a pattern file names its character set. The dictionary is already
         // loaded at this point, so this reaches the second of the two character set tests.
         WriteDosFile(m, "LINGU\\TINY.PAT", "ISO8859-2\n1b\n");
       }},
      {"a dictionary in another set", DETAIL_UNKNOWN_CHARSET,
       [](win16::Machine& m, std::vector<uint8_t>&) {
         // SET gives the encoding Hunspell reports for the dictionary, and only UTF-8 and ISO
         // 8859-1 are accepted.
         WriteDosFile(m, "LINGU\\TINY.AFF", "SET KOI8-R\n");
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pWhat);
    // Writes the files again for every case, so what an earlier one spoiled does not carry over.
    hmmwtest::WriteLanguage(aMachine, {});
    std::vector<uint8_t> a = OpenBlock();
    c.pBreak(aMachine, a);
    EXPECT_EQ(pLanguage(1, a.data()), RESULT_ERROR);
    EXPECT_EQ(ReadU16(a.data(), LANG_ERROR_DETAIL), c.nDetail);
    // A failed open must not leave a number that a later call could take for a session.
    EXPECT_EQ(ReadU16(a.data(), LANG_SESSION), 0);
    EXPECT_EQ(LastCall().result, RESULT_ERROR);
  }
}

TEST_F(Engine, HyphenationSetsTheMaskOfTheBreaksInBothCharacterSets) {
  for (std::string_view aPatterns : {hmmwtest::kLatin1Patterns, hmmwtest::kUtf8Patterns}) {
    SCOPED_TRACE(aPatterns.substr(0, 9));
    std::vector<uint8_t> a = OpenTiny(aPatterns);
    struct Case {
      const char* pWord;
      uint16_t nResult;
      std::vector<int> aBreaks;
    };
    // hyphen itself keeps two characters on either side of a break.
    const Case kCases[] = {
        {"abbabba", RESULT_HYPHENATED, {1, 3, 4}},
        {"ABBABBA", RESULT_HYPHENATED, {1, 3, 4}},       // the patterns see small letters
        {"g\xFC\xFCg\xFCg", RESULT_HYPHENATED, {1, 2}},  // one break per u-umlaut
        {"the", RESULT_OK, {}},
        {"", RESULT_OK, {}},
    };
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.pWord);
      // Puts something in the field first, so the zero expected below must have been written by
      // this call.
      a[LANG_HYPHENATED_WORD] = 'x';
      EXPECT_EQ(OnWord(a, OP_HYPHENATE, c.pWord), c.nResult);
      // For "abbabba" the breaks read ab-ba-b-ba, which makes the first mask word 0x58000000. The
      // block is shared by all cases, so the empty lists also show that the mask of the word
      // before is cleared.
      EXPECT_EQ(Breaks(a, LANG_MASK), c.aBreaks);
      EXPECT_EQ(a[LANG_HYPHENATED_WORD], 0) << "every break is in the mask";
      EXPECT_EQ(a[LANG_HYPHEN_FLAGS] & LANG_HYPHEN_ALTERNATIVE, 0);
      EXPECT_EQ(LastCall().word, c.pWord);
    }
    // The mask has one bit for each of 64 characters, so 64 is the longest word taken.
    EXPECT_EQ(OnWord(a, OP_HYPHENATE, std::string(65, 'b')), RESULT_ERROR) << "too long";
    EXPECT_EQ(OnWord(a, OP_HYPHENATE, std::string(64, 'b')), RESULT_HYPHENATED);
    // Characters 62 and 63 are the two that must stay together at the end.
    EXPECT_EQ(Breaks(a, LANG_MASK).back(), 61) << "the last break counted is after character 61";
  }
}

TEST_F(Engine, ABreakThatChangesTheSpellingGivesTheAlternative) {
  for (std::string_view aPatterns : {hmmwtest::kLatin1Patterns, hmmwtest::kUtf8Patterns}) {
    SCOPED_TRACE(aPatterns.substr(0, 9));
    std::vector<uint8_t> a = OpenTiny(aPatterns);
    ASSERT_EQ(OnWord(a, OP_HYPHENATE, "Schiffahrt"), RESULT_HYPHENATED);
    // Hyphenate leaves a break with a replacement out of the ordinary mask. The word still counts
    // as hyphenated because the alternative alone is enough for that result.
    EXPECT_EQ(Breaks(a, LANG_MASK), std::vector<int>{}) << "no break in this spelling";
    EXPECT_NE(a[LANG_HYPHEN_FLAGS] & LANG_HYPHEN_ALTERNATIVE, 0);
    std::string aAlternative;
    ASSERT_TRUE(ReadText(a.data(), LANG_ALTERNATIVE, LANG_ALTERNATIVE_WIDTH, aAlternative));
    EXPECT_EQ(aAlternative, "Schifffahrt");
    // The "=" of the replacement adds no character; it marks a break after the last one written.
    // "Schiff" has six, so the break is after character 5.
    EXPECT_EQ(Breaks(a, LANG_ALTERNATIVE_MASK), std::vector<int>{5}) << "Schiff-fahrt";
    // Standard breaks of the word show in both spellings.
    ASSERT_EQ(OnWord(a, OP_HYPHENATE, "abbaffahrt"), RESULT_HYPHENATED);
    EXPECT_EQ(Breaks(a, LANG_MASK), std::vector<int>{1});
    ASSERT_TRUE(ReadText(a.data(), LANG_ALTERNATIVE, LANG_ALTERNATIVE_WIDTH, aAlternative));
    EXPECT_EQ(aAlternative, "abbafffahrt");
    // The alternative reads ab-baff-fahrt. Its first break lies before the change and so keeps its
    // number; the second follows the sixth character.
    EXPECT_EQ(Breaks(a, LANG_ALTERNATIVE_MASK), (std::vector<int>{1, 5}));
    // Characters beyond ASCII before the change count as one each.
    ASSERT_EQ(OnWord(a, OP_HYPHENATE,
                     "\xFC"
                     "ffahrt"),
              RESULT_HYPHENATED);
    ASSERT_TRUE(ReadText(a.data(), LANG_ALTERNATIVE, LANG_ALTERNATIVE_WIDTH, aAlternative));
    EXPECT_EQ(aAlternative,
              "\xFC"
              "fffahrt");
    // The umlaut takes two bytes in UTF-8. Counted in bytes the break would be after 3, counted in
    // characters it is after 2.
    EXPECT_EQ(Breaks(a, LANG_ALTERNATIVE_MASK), std::vector<int>{2});
    // The next word clears what the last one left.
    ASSERT_EQ(OnWord(a, OP_HYPHENATE, "the"), RESULT_OK);
    EXPECT_EQ(a[LANG_HYPHEN_FLAGS] & LANG_HYPHEN_ALTERNATIVE, 0);
    EXPECT_EQ(a[LANG_ALTERNATIVE], 0);
    EXPECT_EQ(Breaks(a, LANG_ALTERNATIVE_MASK), std::vector<int>{});
  }
}

TEST_F(Engine, CheckingAnswersKnownOrUnknownWithSuggestionsInsideTheirArea) {
  std::vector<uint8_t> a = OpenTiny();
  EXPECT_EQ(OnWord(a, OP_CHECK, "the"), RESULT_OK);
  EXPECT_EQ(ReadU16(a.data(), LANG_SUGGESTION_COUNT), 0);
  EXPECT_EQ(OnWord(a, OP_CHECK, "M\xFCller"), RESULT_OK) << "1252 against a UTF-8 dictionary";
  EXPECT_EQ(OnWord(a, OP_CHECK, "teh"), RESULT_UNKNOWN_WORD);
  EXPECT_EQ(Suggestions(a), std::vector<std::string>{"the"});
  EXPECT_NE(a[LANG_SPELL_FLAGS] & LANG_SINGLE_REPLACEMENT, 0) << "exactly one suggestion";
  EXPECT_EQ(OnWord(a, OP_CHECK, "M\xFCllr"), RESULT_UNKNOWN_WORD);
  // The suggestion leaves a UTF-8 dictionary and comes back in code page 1252, with the umlaut as
  // one byte.
  EXPECT_EQ(Suggestions(a), std::vector<std::string>{"M\xFCller"});
  EXPECT_EQ(OnWord(a, OP_CHECK, "zzzzzzz"), RESULT_UNKNOWN_WORD);
  // An unknown word without suggestions is still answered as unknown. The single-replacement flag
  // set by the word before must be gone, which Check sees to before it looks the word up.
  EXPECT_EQ(Suggestions(a), std::vector<std::string>{});
  EXPECT_EQ(a[LANG_SPELL_FLAGS] & LANG_SINGLE_REPLACEMENT, 0);
}

TEST_F(Engine, SuggestionsThatDoNotFitTheirAreaAreLeftOut) {
  // Every one-letter change of a word is a word: of N letters, 240 / (N + 1) fit.
  for (size_t nLetters : {22, 60}) {
    SCOPED_TRACE(nLetters);
    // A Hunspell word list begins with its number of entries, here 26 letters in 4 positions. The
    // four entries for the letter a are the same word.
    std::string aWords = "104\n";
    for (char c = 'a'; c <= 'z'; ++c)
      for (size_t k = 0; k < 4; ++k) {
        std::string w(nLetters, 'a');
        w[k] = c;
        aWords += w + "\n";
      }
    LanguageFiles aFiles;
    aFiles.aWords = aWords;
    // TRY lists the letters Hunspell puts in when it looks for words one change away.
    aFiles.aAffix = "SET UTF-8\nTRY abcdefghijklmnopqrstuvwxyz\n";
    hmmwtest::WriteLanguage(aMachine, aFiles);
    std::vector<uint8_t> a = OpenBlock(aFiles);
    ASSERT_EQ(pLanguage(1, a.data()), RESULT_OK);
    // The listed words differ from a run of a's only in their first four letters, so none ends in
    // b and this one is unknown. Changing its last letter to a gives a listed word.
    ASSERT_EQ(OnWord(a, OP_CHECK, "b" + std::string(nLetters - 2, 'a') + "b"), RESULT_UNKNOWN_WORD);
    const size_t nShown = Suggestions(a).size();
    // With its zero a word of 22 letters takes 23 bytes, so ten would fit. One of 60 takes 61:
    // three fill 183 bytes, and the 57 left are too few for a fourth.
    if (nLetters == 22)
      EXPECT_GT(nShown, 3u) << "all that Hunspell offers";
    else
      EXPECT_EQ(nShown, 3u) << "three of 61 bytes fit in 240";
  }
}

TEST_F(Engine, TheUsersListsAcceptRejectAndBreakTheirWords) {
  std::vector<uint8_t> a = OpenTiny();
  // The marks are not part of the word: "ab=ba=ba" is found as "abbaba".
  std::vector<uint8_t> aKnown = WordList({"qwertz", "ab=ba=ba", "abbab"});
  std::vector<uint8_t> aWrong = WordList({"the"}, true);
  std::vector<uint8_t> aOtherLanguage = WordList({"asdf"}, false, 6);
  std::array<void*, kDictionaryListSlots> aList{aKnown.data(), aWrong.data(),
                                                aOtherLanguage.data()};
  // The engine follows this pointer at each call, so the change to aList further down takes effect
  // without the block being written again.
  void* pList = aList.data();
  std::memcpy(a.data() + LANG_DICTIONARY_LIST, &pList, sizeof pList);
  EXPECT_EQ(OnWord(a, OP_CHECK, "qwertz"), RESULT_OK);
  EXPECT_EQ(OnWord(a, OP_CHECK, "Qwertz"), RESULT_OK);
  // The dictionary knows "the", but a rejection by a list outweighs both the dictionary and an
  // accepting list.
  EXPECT_EQ(OnWord(a, OP_CHECK, "the"), RESULT_UNKNOWN_WORD) << "a negative list rejects";
  // The list was filled for language 6 and the session is open for 16. The words of the other two
  // lists were added with 0 and are found.
  EXPECT_EQ(OnWord(a, OP_CHECK, "asdf"), RESULT_UNKNOWN_WORD) << "for another language";
  // Its marks break a word of the lists; a word without marks is not broken at all.
  EXPECT_EQ(OnWord(a, OP_HYPHENATE, "abbaba"), RESULT_HYPHENATED);
  // The marks come after two and four characters, which gives breaks after characters 1 and 3.
  EXPECT_EQ(Breaks(a, LANG_MASK), (std::vector<int>{1, 3}));
  // A match in a list ends the search for breaks even without marks, so the patterns are not
  // asked.
  EXPECT_EQ(OnWord(a, OP_HYPHENATE, "abbab"), RESULT_OK);
  EXPECT_EQ(Breaks(a, LANG_MASK), std::vector<int>{});
  // The list ends at its first empty slot.
  aList[0] = nullptr;
  // With the first slot empty the negative list behind it is no longer reached, and the
  // dictionary's answer stands again.
  EXPECT_EQ(OnWord(a, OP_CHECK, "the"), RESULT_OK);
  // Now the patterns break the word, so the earlier answer without breaks did come from the list.
  EXPECT_EQ(OnWord(a, OP_HYPHENATE, "abbab"), RESULT_HYPHENATED);
}

TEST_F(Engine, AListIsListedRemovedFromAndClosed) {
  std::vector<uint8_t> b = WordList({"eins", "zw=ei"});
  // Operations that need no word pass a null address and length 0. The block b carries the list
  // from call to call.
  const auto Call = [&](uint16_t nOperation, const char* pWord = nullptr) {
    WriteU16(b.data(), DICT_OPERATION, nOperation);
    return pWordList(reinterpret_cast<intptr_t>(pWord),
                     pWord == nullptr ? 0 : uint16_t(std::strlen(pWord)), 0, b.data());
  };
  // Runs one whole listing: start, next word until the engine refuses, end.
  const auto Listed = [&] {
    std::vector<std::string> a;
    EXPECT_EQ(Call(DICT_OP_START_LISTING), RESULT_OK);
    while (Call(DICT_OP_NEXT_WORD) == RESULT_OK) {
      std::string aWord;
      EXPECT_TRUE(ReadText(b.data(), DICT_WORD, DICT_WORD_WIDTH, aWord));
      a.push_back(aWord);
    }
    // The loop stops at any error, so the detail has to show that it was the end of the list and
    // not another failure.
    EXPECT_EQ(ReadU16(b.data(), DICT_ERROR_DETAIL), DETAIL_END_OF_LIST);
    EXPECT_EQ(b[DICT_WORD], 0);
    EXPECT_EQ(Call(DICT_OP_END_LISTING), RESULT_OK);
    return a;
  };
  // Words come back in the order they were added, with their marks.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"eins", "zw=ei"}));
  // "Zwei" matches "zw=ei" although case and marks differ, and the new spelling takes the place of
  // the old one.
  EXPECT_EQ(Call(DICT_OP_ADD, "Zwei"), RESULT_OK) << "replaces the word it matches";
  EXPECT_EQ(Call(DICT_OP_ADD, "drei"), RESULT_OK);
  // Removal ignores letter case as well.
  EXPECT_EQ(Call(DICT_OP_REMOVE, "EINS"), RESULT_OK);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Zwei", "drei"}));
  EXPECT_EQ(Call(DICT_OP_REMOVE, "vier"), RESULT_ERROR);
  EXPECT_EQ(ReadU16(b.data(), DICT_ERROR_DETAIL), DETAIL_NOT_IN_LIST);
  EXPECT_EQ(Call(DICT_OP_ADD, std::string(201, 'w').c_str()), RESULT_ERROR);
  EXPECT_EQ(ReadU16(b.data(), DICT_ERROR_DETAIL), DETAIL_BAD_WORD);
  EXPECT_EQ(Call(DICT_OP_ADD, ""), RESULT_ERROR);
  EXPECT_EQ(Call(9), RESULT_ERROR);
  EXPECT_EQ(ReadU16(b.data(), DICT_ERROR_DETAIL), DETAIL_UNKNOWN_OPERATION);
  EXPECT_EQ(Call(DICT_OP_CLOSE), RESULT_OK);
  // The block still exists, but the list it stood for is closed, so even a good word is refused.
  EXPECT_EQ(Call(DICT_OP_ADD, "vier"), RESULT_ERROR);
  EXPECT_EQ(ReadU16(b.data(), DICT_ERROR_DETAIL), DETAIL_UNKNOWN_SESSION);
}

TEST_F(Engine, ThesaurusHandlesAreKeptAndTheLookupsAnswerEight) {
  auto* pMemory = Entry<REmemoryEntry>("REmemory");
  auto* pApp = Entry<REappEntry>("REapp");
  ASSERT_NE(pMemory, nullptr);
  ASSERT_NE(pApp, nullptr);
  uint16_t hThesaurus = 0;
  // The handle is written through the first argument. In these calls 470 hands one out, and 480
  // further down takes it back and sets the variable to 0.
  ASSERT_EQ(pMemory(&hThesaurus, 0, 0, 510, 470, 0), RESULT_OK);
  EXPECT_NE(hThesaurus, 0);
  EXPECT_EQ(LastCall().values, (std::vector<intptr_t>{0, 0, 510, 0}));
  EXPECT_EQ(pApp(hThesaurus, 100, 470), RESULT_OK);
  EXPECT_EQ(pApp(hThesaurus, 100, 480), RESULT_OK);
  // The neighbouring number is refused, so the engine compares with the handles it gave out and
  // does not accept just any nonzero value.
  EXPECT_EQ(pApp(hThesaurus + 1, 100, 470), RESULT_ERROR) << "not a handle given out";
  // Kept apart because the release clears the variable, and the old value is needed to show that
  // it no longer works.
  const uint16_t hKept = hThesaurus;
  ASSERT_EQ(pMemory(&hThesaurus, 0, 0, 510, 480, 0), RESULT_OK);
  EXPECT_EQ(hThesaurus, 0);
  EXPECT_EQ(pApp(hKept, 100, 470), RESULT_ERROR) << "released";
  EXPECT_EQ(pMemory(&hThesaurus, 0, 0, 510, 480, 0), RESULT_ERROR);
  for (const char* pName :
       {"REdb", "REidxlst", "REentlst", "REentry", "REstrtab", "REetpar1", "REetpar2"}) {
    SCOPED_TRACE(pName);
    auto* pUnused = Entry<REunusedEntry>(pName);
    ASSERT_NE(pUnused, nullptr);
    // These entries take no arguments and only answer an error, yet each call is logged under its
    // own name.
    EXPECT_EQ(pUnused(), RESULT_ERROR);
    EXPECT_EQ(LastCall().entry, pName);
  }
}

TEST_F(Engine, CharacterConversionCopiesAndStripAndInsertKeepTheWord) {
  auto* pConvert = Entry<SLfchcnvEntry>("_SLfchcnv");
  auto* pStrip = Entry<IPwordEntry>("IPSTRIP");
  auto* pInsert = Entry<IPwordEntry>("IPINSERT");
  ASSERT_NE(pConvert, nullptr);
  ASSERT_NE(pStrip, nullptr);
  ASSERT_NE(pInsert, nullptr);
  // The literal is split because a hex escape runs on as long as hex digits follow, and the "e"
  // would be taken into it.
  char aWord[] =
      "Gr\xFC\xDF"
      "e";
  // Source and target are the same buffer here, and the text must come through unchanged.
  EXPECT_EQ(pConvert(aWord, 5, aWord, 1, 0), RESULT_OK);
  EXPECT_STREQ(aWord,
               "Gr\xFC\xDF"
               "e");
  char aOther[6] = {};
  // Six bytes are the five characters and the closing zero.
  EXPECT_EQ(pConvert(aWord, 6, aOther, 0, 0), RESULT_OK);
  EXPECT_STREQ(aOther, aWord);
  // Both entries must cope with a null second argument and leave the word as it was.
  EXPECT_EQ(pStrip(aWord, nullptr, 0), RESULT_OK);
  EXPECT_EQ(pInsert(aWord, nullptr, 0), RESULT_OK);
  EXPECT_STREQ(aWord,
               "Gr\xFC\xDF"
               "e");
}

}  // namespace
