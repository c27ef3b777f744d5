// The linguistic engine reading outside bytes: an input is a manifest (both the spelling and
// the hyphenation manifest of a language being opened) and, line by line, words to check and
// hyphenate in two open languages. Invariants: an open answers 0 with a session or 8 with a
// detail; a check answers known or unknown with its suggestions inside their area; a
// hyphenation answers "found" exactly when a break is set, and only between the word's letters.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "hmmwfuzz.h"

namespace {

using namespace win16::hmmw;

void Check(bool bCondition) {
  if (!bCondition) std::abort();
}

bool AnyBitFrom(const uint8_t* pBlock, size_t nOffset, size_t nFirst) {
  for (size_t k = nFirst; k < 64; ++k)
    if ((ReadU32(pBlock, nOffset + 4 * (k / 32)) >> (31 - k % 32)) & 1u) return true;
  return false;
}

void OpenWithManifest(hmmwfuzz::Engine& r, std::string_view aBytes) {
  hmmwtest::WriteDosFile(r.machine, "LINGU\\IN_SPL.DAT", aBytes);
  hmmwtest::WriteDosFile(r.machine, "LINGU\\IN_HYP.DAT", aBytes);
  std::vector<uint8_t> a = hmmwfuzz::Engine::OpenBlock("IN_SPL.DAT", "IN_HYP.DAT");
  const uint16_t nResult = r.language(1, a.data());
  if (nResult == RESULT_ERROR) {
    const uint16_t nDetail = ReadU16(a.data(), LANG_ERROR_DETAIL);
    Check(nDetail >= DETAIL_BAD_FIELD && nDetail <= DETAIL_UNKNOWN_OPERATION);
    Check(ReadU16(a.data(), LANG_SESSION) == 0);
    return;
  }
  Check(nResult == RESULT_OK && ReadU16(a.data(), LANG_SESSION) != 0);
  WriteU16(a.data(), LANG_OPERATION, OP_CLOSE);
  Check(r.language(1, a.data()) == RESULT_OK);
}

void OnWord(hmmwfuzz::Engine& r, std::vector<uint8_t>& rBlock, const std::string& rWord) {
  uint8_t* p = rBlock.data();
  WriteU16(p, LANG_OPERATION, OP_CHECK);
  const auto nWord = reinterpret_cast<intptr_t>(rWord.c_str());
  const uint16_t nChecked = r.language(nWord, p);
  Check(nChecked == RESULT_OK || nChecked == RESULT_UNKNOWN_WORD);
  const uint16_t nCount = ReadU16(p, LANG_SUGGESTION_COUNT);
  Check(nCount <= kMaxSuggestions && (nChecked == RESULT_UNKNOWN_WORD || nCount == 0));
  for (uint16_t i = 0; i < nCount; ++i) {
    const uint16_t nOffset = ReadU16(p, LANG_SUGGESTION_OFFSETS + 2u * i);
    std::string aText;
    Check(nOffset < LANG_SUGGESTIONS_WIDTH &&
          ReadText(p, LANG_SUGGESTIONS + nOffset, LANG_SUGGESTIONS_WIDTH - nOffset, aText) &&
          !aText.empty());
  }
  Check(((p[LANG_SPELL_FLAGS] & LANG_SINGLE_REPLACEMENT) != 0) == (nCount == 1));

  WriteU16(p, LANG_OPERATION, OP_HYPHENATE);
  const uint16_t nHyphenated = r.language(nWord, p);
  Check(nHyphenated == RESULT_OK || nHyphenated == RESULT_HYPHENATED);
  std::string aLeft, aAlternative;
  Check(ReadText(p, LANG_HYPHENATED_WORD, LANG_HYPHENATED_WORD_WIDTH, aLeft) && aLeft.empty());
  Check(ReadText(p, LANG_ALTERNATIVE, LANG_ALTERNATIVE_WIDTH, aAlternative));
  const bool bAlternative = (p[LANG_HYPHEN_FLAGS] & LANG_HYPHEN_ALTERNATIVE) != 0;
  Check(bAlternative == !aAlternative.empty());
  const bool bBreak = AnyBitFrom(p, LANG_MASK, 0) || AnyBitFrom(p, LANG_ALTERNATIVE_MASK, 0);
  Check((nHyphenated == RESULT_HYPHENATED) == (bBreak || bAlternative));
  // No break after the last character, nor beyond it.
  Check(!AnyBitFrom(p, LANG_MASK, rWord.empty() ? 0 : rWord.size() - 1));
  Check(!AnyBitFrom(p, LANG_ALTERNATIVE_MASK, aAlternative.empty() ? 0 : aAlternative.size() - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  hmmwfuzz::Engine& r = hmmwfuzz::Get();
  Check(r.language != nullptr);
  const std::string_view aBytes(reinterpret_cast<const char*>(pData), nSize);
  OpenWithManifest(r, aBytes);
  // Words: the lines of the input, each cut to the longest word the engine takes.
  size_t nStart = 0;
  while (nStart <= aBytes.size()) {
    size_t nEnd = aBytes.find('\n', nStart);
    if (nEnd == std::string_view::npos) nEnd = aBytes.size();
    std::string aWord(aBytes.substr(nStart, nEnd - nStart));
    aWord = aWord.substr(0, strnlen(aWord.c_str(), kMaxWord));
    OnWord(r, r.latin1, aWord);
    OnWord(r, r.utf8, aWord);
    nStart = nEnd + 1;
  }
  return 0;
}
