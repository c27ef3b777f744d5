/*
 * Opens and closes languages in the outside engine, hyphenates words through it and reads its
 * suggestions. Each language has a block, kept in the shared state under its table index. A
 * request writes its operation into the block, CallEngine hands the block over and stores the
 * result, and the answer is read from the same block. A language must therefore be activated
 * before its block can be used. CollectSuggestions calls no check itself and reads what the last
 * one left.
 */
#include "services/lingu/linguservice.h"

#include <algorithm>
#include <cstring>

#include "kutils/filesystem.h"
#include "kutils/international.h"

namespace {

constexpr uint16_t kMaxWord = 63;

// Either slash counts as a separator already there. An empty directory becomes the separator
// alone.
String WithSeparator(const String& rDirectory) {
  const char cSeparator = GetFileSystem().GetSeparator();
  String a(rDirectory);
  const char cLast = a.IsEmpty() ? '\0' : a.GetChar(a.Len() - 1);
  if (cLast != cSeparator && cLast != '\\' && cLast != '/') a += cSeparator;
  return a;
}

bool IsControl(char c) {
  // Where char is signed, bytes from 128 up are negative, so the range is tested on the unsigned
  // value.
  const auto n = static_cast<uint8_t>(c);
  return n >= 127 && n <= 159;
}

}  // namespace

LinguService::LinguService(const String& rDataDirectory, const String& rDictionaryDirectory)
    : aDictionaryDirectory(rDictionaryDirectory),
      aDataDirectory(rDataDirectory),
      nDefaultLanguage(International().GetRealLanguage()) {}

// The engine and the dictionary list belong to aShared, which is destroyed only after this body,
// so the closing calls can still use them.
LinguService::~LinguService() {
  for (uint16_t n = 0; n < LinguLanguageTable::COUNT; ++n) (void)CloseLanguage(n);
}

void LinguService::SetNotifier(LinguLanguageNotifier pNotify, void* pUserData) {
  pNotifier = pNotify;
  pNotifierData = pUserData;
}

// Failures found before the engine is called store the same error result and so show here too.
uint16_t LinguService::LinguStatus() const {
  return nLastResult == LINGU_RESULT_ERROR ? LINGU_STATUS_FAILED : LINGU_STATUS_DONE;
}

LanguageBlock* LinguService::GetCurrentBlock() const {
  return aShared.GetBlock(aShared.GetCurrentIndex());
}

// A missing engine counts as a failed call, so callers have one error to test. The first argument
// depends on the operation: the application value for open and close, the word's address for
// hyphenation.
uint16_t LinguService::CallEngine(intptr_t nFirst, LanguageBlock& rBlock) {
  LinguEngine* pEngine = aShared.GetEngine();
  nLastResult = pEngine == nullptr ? LINGU_RESULT_ERROR : pEngine->ICspl(nFirst, rBlock.GetData());
  return nLastResult;
}

// For failures without an engine answer: 0xFFFF takes the place of the detail the engine would
// have left in the block.
void LinguService::ReportLanguageFailure(uint16_t nLanguage) {
  nLastResult = LINGU_RESULT_ERROR;
  nErrorDetail = 0xFFFF;
  NotifyFailure(nLanguage);
}

// Failures of 0x0410, 0x0410, 0x0407 and 0x0410 make three calls, the second being dropped. A
// language is remembered only when a notifier was really called.
void LinguService::NotifyFailure(uint16_t nLanguage) {
  if (nLanguage != nLastReported && pNotifier != nullptr) {
    pNotifier(pNotifierData, nLanguage, 0);
    nLastReported = nLanguage;
  }
}

// Without alternative modes the default language and the first other one get 0x4000; with them
// they get 0x2000 and 0x1000. Later languages get 0. Asking for another language sets the flag, so
// call this once per opening.
uint16_t LinguService::OpenMode(uint16_t nLanguage) {
  const bool bAlternative = (nFlags & LINGU_ALTERNATIVE_MODES) != 0;
  uint16_t nMode = bAlternative ? LINGU_MODE_FIRST_ALTERNATIVE : LINGU_MODE_FIRST;
  if (nLanguage == nDefaultLanguage) return nMode;
  // The first language besides the default one gets a mode of its own, later ones none.
  if ((nFlags & LINGU_OTHER_LANGUAGE_OPENED) != 0) return 0;
  if (bAlternative) nMode = LINGU_MODE_OTHER_ALTERNATIVE;
  nFlags |= LINGU_OTHER_LANGUAGE_OPENED;
  return nMode;
}

bool LinguService::FillOpenBlock(LanguageBlock& rBlock, const LinguLanguage& rRecord,
                                 uint16_t nMode) {
  // File names are joined directly to this text, so it must end in a separator.
  const String aDirectory = WithSeparator(aDataDirectory);
  if (!rBlock.SetText(LanguageBlock::DIRECTORY, LanguageBlock::DIRECTORY_WIDTH, aDirectory) ||
      !rBlock.SetText(LanguageBlock::DIRECTORY_AGAIN, LanguageBlock::DIRECTORY_WIDTH, aDirectory) ||
      !rBlock.SetText(LanguageBlock::SPELLING_FILE, LanguageBlock::FILE_WIDTH,
                      rRecord.pSpellingFile) ||
      !rBlock.SetText(LanguageBlock::HYPHENATION_FILE, LanguageBlock::FILE_WIDTH,
                      rRecord.pHyphenationFile))
    return false;
  rBlock.SetU16(LanguageBlock::OPERATION, LanguageBlock::OP_OPEN);
  rBlock.SetByte(LanguageBlock::LANGUAGE, static_cast<uint8_t>(rRecord.nEngineNumber));
  rBlock.SetU16(LanguageBlock::DIALECT, rRecord.nDialect);
  rBlock.SetU16(LanguageBlock::DIALECT_AGAIN, rRecord.nDialect);
  rBlock.SetU16(LanguageBlock::HYPHENATION_ALLOWED, 1);
  rBlock.SetU16(LanguageBlock::OPENED, 1);
  // The block gets the address of the shared list's slots, not a copy, so the list must outlive
  // the block.
  rBlock.SetPointer(LanguageBlock::DICTIONARY_LIST, aShared.GetDictionaryList().GetSlots());
  rBlock.SetU16(LanguageBlock::OPEN_MODE, nMode);
  return true;
}

bool LinguService::ActivateLanguage(uint16_t nLanguage) {
  // The current language and index stay as they were.
  if (nLanguage == LINGU_LANGUAGE_NONE) return true;
  // An unknown language gives index 0, where this method stores no block, so the search goes on to
  // FindRecord, which rejects it.
  const uint16_t nIndex = LinguLanguageTable::LanguageIndex(nLanguage);
  if (const LanguageBlock* pOpen = aShared.GetBlock(nIndex)) {
    // A language the engine refused stays refused until it is closed.
    if (pOpen->IsOpenFailed()) {
      nLastResult = LINGU_RESULT_ERROR;
      return false;
    }
    nCurrentLanguage = nLanguage;
    aShared.SetCurrentIndex(nIndex);
    return true;
  }
  const LinguLanguage* pRecord = LinguLanguageTable::FindRecord(nLanguage);
  if (pRecord == nullptr) {
    ReportLanguageFailure(nLanguage);
    return false;
  }
  const String aDirectory = WithSeparator(aDataDirectory);
  // Tested before OpenMode, so that a language with missing files does not use up the mode kept
  // for the first other language.
  if (!FileExists(aDirectory + pRecord->pSpellingFile) ||
      !FileExists(aDirectory + pRecord->pHyphenationFile)) {
    ReportLanguageFailure(nLanguage);
    return false;
  }
  const uint16_t nMode = OpenMode(nLanguage);
  std::unique_ptr<LanguageBlock> pBlock = LanguageBlock::Create();
  if (pBlock == nullptr || !FillOpenBlock(*pBlock, *pRecord, nMode)) {
    ReportLanguageFailure(nLanguage);
    return false;
  }
  if (CallEngine(LINGU_APPLICATION_VALUE, *pBlock) == LINGU_RESULT_ERROR) {
    // The detail must be read before the block is moved into the shared state. Keeping the refused
    // block spares the engine a second attempt; the current language is unchanged.
    nErrorDetail = pBlock->GetU16(LanguageBlock::ERROR_DETAIL);
    pBlock->SetOpenFailed();
    aShared.SetBlock(nIndex, std::move(pBlock));
    NotifyFailure(nLanguage);
    return false;
  }
  aShared.SetBlock(nIndex, std::move(pBlock));
  nCurrentLanguage = nLanguage;
  aShared.SetCurrentIndex(nIndex);
  return true;
}

// The block goes even when the engine fails the close. The current language is not reset, so the
// next Hyphenate opens it again through ActivateLanguage.
bool LinguService::CloseLanguage(uint16_t nIndex) {
  LanguageBlock* pBlock = aShared.GetBlock(nIndex);
  if (pBlock == nullptr) return true;
  if (pBlock->IsOpenFailed()) {
    // The engine never opened it: there is nothing to close there.
    (void)aShared.TakeBlock(nIndex);
    return true;
  }
  pBlock->SetU16(LanguageBlock::OPERATION, LanguageBlock::OP_CLOSE);
  const uint16_t nResult = CallEngine(LINGU_APPLICATION_VALUE, *pBlock);
  (void)aShared.TakeBlock(nIndex);
  return nResult != LINGU_RESULT_ERROR;
}

// With start 0, length 10 and both minimums 2, nFirst is 1 and nEnd is 8. A first mask word of
// 0x50800000 marks positions 1, 3 and 8; 8 is out of range, so the answer is 3. A trailing minimum
// longer than the word makes nEnd negative and gives -1.
int16_t LinguService::LastHyphenPosition(uint32_t nMaskHigh, uint32_t nMaskLow, uint16_t nStart,
                                         uint16_t nLength, uint16_t nLeading, uint16_t nTrailing) {
  const int32_t nFirst = int32_t{nStart} + nLeading - 1;
  const int32_t nEnd = int32_t{nLength} - nTrailing;
  int32_t nLast = -1;
  for (int32_t k = 0; k < 64; ++k) {
    const uint32_t nWord = k < 32 ? nMaskHigh : nMaskLow;
    const int32_t p = nStart + k;
    if (((nWord >> (31 - k % 32)) & 1u) != 0 && p >= nFirst && p < nEnd) nLast = p;
  }
  return static_cast<int16_t>(nLast);
}

uint16_t LinguService::Hyphenate(const String& rWord, uint16_t nTrailingMin) {
  HyphenationRequest& r = aHyphenation;
  r.aWord = rWord.Copy(0, kMaxWord);
  if (!ActivateLanguage(nCurrentLanguage)) return LINGU_HYPHENATE_NOTHING;
  LanguageBlock* pBlock = GetCurrentBlock();
  if (pBlock == nullptr || pBlock->GetU16(LanguageBlock::HYPHENATION_ALLOWED) == 0)
    return LINGU_HYPHENATE_NOTHING;
  // Both limits are written back to the request: the leading one is raised to at least 2, the
  // trailing one is worked out anew for each word.
  r.nLeadingMin = std::max<uint16_t>(r.nLeadingMin, 2);
  r.nTrailingMin = std::max(r.nConfiguredTrailingMin, nTrailingMin);
  const uint16_t nLength = r.aWord.Len();
  // With minimums of 2 and 3, a word under five characters has no place for a break, and the
  // engine is not asked.
  if (nLength < r.nLeadingMin + r.nTrailingMin) return LINGU_HYPHENATE_NOTHING;

  pBlock->SetU16(LanguageBlock::OPERATION, LanguageBlock::OP_HYPHENATE);
  pBlock->SetU16(LanguageBlock::HYPHENATION_ALLOWED, 1);
  r.nPosition = -1;
  r.nAlternativePosition = -1;
  uint16_t nAnswer =
      (r.nFlags & HYPHENATION_ASKED) != 0 ? LINGU_HYPHENATE_NOT_FOUND : LINGU_HYPHENATE_NOTHING;
  LinguEngine* pEngine = aShared.GetEngine();
  // Without an engine the empty word only fills the argument, as CallEngine then answers with an
  // error.
  const char* pWord =
      pEngine == nullptr ? "" : pEngine->ConvertWordChars(r.aWord.GetStr(), LINGU_TO_ENGINE);
  const auto nFirst = reinterpret_cast<intptr_t>(pWord);
  uint16_t nResult = CallEngine(nFirst, *pBlock);
  // An alternative hyphenation counts as a find even when both mask words are zero.
  const auto FoundNothing = [pBlock] {
    return pBlock->GetU32(LanguageBlock::MASK) == 0 &&
           pBlock->GetU32(LanguageBlock::MASK + 4) == 0 &&
           (pBlock->GetByte(LanguageBlock::HYPHEN_FLAGS) & LanguageBlock::HYPHEN_ALTERNATIVE) == 0;
  };
  // Without a break the word is tried once more on the engine's own data alone.
  EngineDictionaryList& rList = aShared.GetDictionaryList();
  if (nResult != LINGU_RESULT_ERROR && FoundNothing() && rList.GetEntry(0) != nullptr) {
    rList.Hide();
    nResult = CallEngine(nFirst, *pBlock);
    // The list is shared by later calls, so it must be shown again whatever the second call
    // answered.
    rList.Show();
  }
  if (nResult == LINGU_RESULT_HYPHENATED) {
    nAnswer = LINGU_HYPHENATE_FOUND;
    const uint16_t nStart =
        pBlock->GetText(LanguageBlock::HYPHENATED_WORD, LanguageBlock::HYPHENATED_WORD_WIDTH).Len();
    r.nPosition = LastHyphenPosition(pBlock->GetU32(LanguageBlock::MASK),
                                     pBlock->GetU32(LanguageBlock::MASK + 4), nStart, nLength,
                                     r.nLeadingMin, r.nTrailingMin);
    if ((pBlock->GetByte(LanguageBlock::HYPHEN_FLAGS) & LanguageBlock::HYPHEN_ALTERNATIVE) != 0) {
      r.nFlags |= HYPHENATION_ALTERNATIVE;
      const uint16_t nAlternativeLength =
          pBlock->GetText(LanguageBlock::ALTERNATIVE, LanguageBlock::ALTERNATIVE_WIDTH).Len();
      r.nAlternativePosition =
          LastHyphenPosition(pBlock->GetU32(LanguageBlock::ALTERNATIVE_MASK),
                             pBlock->GetU32(LanguageBlock::ALTERNATIVE_MASK + 4), nStart,
                             nAlternativeLength, r.nLeadingMin, r.nTrailingMin);
    } else {
      // Clears what an earlier word may have left in the request.
      r.nFlags &= static_cast<uint8_t>(~HYPHENATION_ALTERNATIVE);
    }
  }
  // The asking flag serves one call that gets this far; it must be set again for the next.
  r.nFlags &= static_cast<uint8_t>(~HYPHENATION_ASKED);
  return nAnswer;
}

// "{[word]}" gives "word", with "{[" and "]}" taken off. Characters cut beyond the 63rd go to
// neither part. The output strings must not be rWord itself, which is still read after rLeading is
// set.
String LinguService::PrepareWord(const String& rWord, String& rLeading, String& rTrailing) {
  uint16_t nBegin = 0;
  uint16_t nEnd = rWord.Len();
  while (nBegin < nEnd) {
    const char c = rWord.GetChar(nBegin);
    if (c != '{' && c != '[' && !IsControl(c)) break;
    ++nBegin;
  }
  // Stopping at nBegin sends a word made only of opening marks whole to rLeading and leaves the
  // rest empty.
  while (nEnd > nBegin) {
    const char c = rWord.GetChar(nEnd - 1);
    if (c != '}' && c != ']' && static_cast<uint8_t>(c) != 255 && !IsControl(c)) break;
    --nEnd;
  }
  rLeading = rWord.Copy(0, nBegin);
  rTrailing = rWord.Copy(nEnd);
  return rWord.Copy(nBegin, std::min<uint16_t>(nEnd - nBegin, kMaxWord));
}

void LinguService::CollectSuggestions() {
  // Cleared first, so that without a block or an engine no suggestions of an earlier word remain.
  aSuggestions.clear();
  LanguageBlock* pBlock = GetCurrentBlock();
  LinguEngine* pEngine = aShared.GetEngine();
  if (pBlock == nullptr || pEngine == nullptr) return;
  const auto Converted = [pEngine](const String& rText) {
    return String(pEngine->ConvertWordChars(rText.GetStr(), LINGU_TO_APPLICATION));
  };
  // Both the caller's option and the engine's flag are needed; the replacement then stands at the
  // start of the text area, and count and offsets are not read.
  if ((nOptionSet & LINGU_OPTION_SINGLE_REPLACEMENT) != 0 &&
      (pBlock->GetByte(LanguageBlock::SPELL_FLAGS) & LanguageBlock::SINGLE_REPLACEMENT) != 0) {
    aSuggestions.push_back(
        Converted(pBlock->GetText(LanguageBlock::SUGGESTIONS, LanguageBlock::SUGGESTIONS_WIDTH)));
    nResultWord = LINGU_RESULT_REPLACEMENT;
    return;
  }
  // The engine's count and offsets are not trusted beyond the block's area of texts.
  const uint16_t nCount =
      std::min(pBlock->GetU16(LanguageBlock::SUGGESTION_COUNT), LanguageBlock::MAX_SUGGESTIONS);
  for (uint16_t n = 0; n < nCount; ++n) {
    // Offsets are 16-bit values two bytes apart, counted from the start of the text area.
    const uint16_t nOffset =
        pBlock->GetU16(static_cast<uint16_t>(LanguageBlock::SUGGESTION_OFFSETS + 2 * n));
    if (nOffset >= LanguageBlock::SUGGESTIONS_WIDTH) continue;
    const uint16_t nRoom = LanguageBlock::SUGGESTIONS_WIDTH - nOffset;
    const String aText = pBlock->GetText(LanguageBlock::SUGGESTIONS + nOffset, nRoom);
    // A text filling all its room has no end inside the area and is dropped: with room for 10,
    // nine characters are kept and ten are not.
    if (aText.Len() < nRoom) aSuggestions.push_back(Converted(aText));
  }
  nResultWord = LINGU_RESULT_SUGGESTIONS;
}
