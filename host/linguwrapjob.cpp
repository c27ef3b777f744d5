#include "linguwrapjob.h"

#include <vector>

#include "kutils/charset.h"
#include "services/lingu/linguservice.h"
#include "lingucommand.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words of each paragraph.
std::vector<std::vector<std::string>> Paragraphs(std::string_view aText) {
  std::vector<std::vector<std::string>> aParagraphs(1);
  size_t n = 0;
  while (n < aText.size()) {
    if (aText[n] == '\n') {
      // An empty line (blanks only) ends the paragraph.
      size_t k = n + 1;
      while (k < aText.size() && aText[k] != '\n' && IsBlank(aText[k])) ++k;
      if (k < aText.size() && aText[k] == '\n' && !aParagraphs.back().empty())
        aParagraphs.emplace_back();
      ++n;
      continue;
    }
    if (IsBlank(aText[n])) {
      ++n;
      continue;
    }
    const size_t nStart = n;
    while (n < aText.size() && !IsBlank(aText[n])) ++n;
    aParagraphs.back().emplace_back(aText.substr(nStart, n - nStart));
  }
  if (aParagraphs.back().empty()) aParagraphs.pop_back();
  return aParagraphs;
}

// Breaks the word so that its first part and a hyphen take at most nRoom characters: the
// first part goes to rHead, the rest stays in rWord. The letters in the middle of the word are
// what is hyphenated; what comes before and after them stays with its part.
bool BreakWord(LinguService& rService, std::string& rWord, size_t nRoom, std::string& rHead) {
  size_t nBegin = 0;
  size_t nEnd = rWord.size();
  while (nBegin < nEnd && !IsLetterChar(rWord[nBegin])) ++nBegin;
  while (nEnd > nBegin && !IsLetterChar(rWord[nEnd - 1])) --nEnd;
  const size_t nLetters = nEnd - nBegin;
  if (nLetters == 0 || nLetters > 63 || nRoom < nBegin + 2) return false;
  // At most nAvailable letters before the hyphen: the break must leave the rest behind it.
  const size_t nAvailable = nRoom - nBegin - 1;
  const uint16_t nTrailing =
      static_cast<uint16_t>(nLetters > nAvailable ? nLetters - nAvailable : 0);
  const String aLetters(rWord.data() + nBegin, static_cast<uint16_t>(nLetters));
  if (rService.Hyphenate(aLetters, nTrailing) != LINGU_HYPHENATE_FOUND) return false;
  const int16_t nPosition = rService.GetHyphenation().nPosition;
  if (nPosition < 0 || static_cast<size_t>(nPosition) >= nAvailable) return false;
  const size_t nCut = nBegin + static_cast<size_t>(nPosition) + 1;
  rHead = rWord.substr(0, nCut) + "-";
  rWord.erase(0, nCut);
  return true;
}

}  // namespace

std::string WrapText(LinguService& rService, std::string_view aText, uint16_t nWidth) {
  std::string aOut;
  bool bFirst = true;
  for (const std::vector<std::string>& rWords : Paragraphs(aText)) {
    if (!bFirst) aOut += '\n';
    bFirst = false;
    std::string aLine;
    const auto Emit = [&] {
      aOut += aLine;
      aOut += '\n';
      aLine.clear();
    };
    for (std::string aWord : rWords) {
      for (;;) {
        const size_t nUsed = aLine.empty() ? 0 : aLine.size() + 1;
        if (nUsed + aWord.size() <= nWidth) {
          if (!aLine.empty()) aLine += ' ';
          aLine += aWord;
          break;
        }
        std::string aHead;
        if (nWidth > nUsed && BreakWord(rService, aWord, nWidth - nUsed, aHead)) {
          if (!aLine.empty()) aLine += ' ';
          aLine += aHead;
          Emit();
          continue;
        }
        if (aLine.empty()) {  // too long for any line and not to be broken
          aLine = aWord;
          break;
        }
        Emit();
      }
    }
    if (!aLine.empty()) Emit();
  }
  return aOut;
}

int RunLinguWrapJob(int nArgs, const char* const* ppArgs) {
  return RunLinguJob(
      nArgs, ppArgs, true, "usage: knhost lingu wrap FILE --width N [--language 0x0409]",
      "  Prints the text of FILE wrapped at N columns, breaking the word that crosses the\n"
      "  edge with a hyphen where the language's hyphenation allows.\n",
      [](LinguService& rService, std::string_view aText,
         const LinguArguments& rArguments) -> std::string {
        return WrapText(rService, aText, static_cast<uint16_t>(rArguments.nWidth));
      });
}
