/*
 * Finds the words of a text that the dictionary does not know and lists each with its suggestions.
 * SpellText walks the text with NextWord, passes over words already in the service's shared cache
 * and has the engine check the rest. The command itself only hands SpellText to RunLinguJob, which
 * does the reading, converting and printing.
 */
#include "linguspelljob.h"

#include "kutils/charset.h"
#include "services/lingu/linguservice.h"
#include "lingucommand.h"

namespace {

// The next word at or after rPos; empty at the end.
std::string_view NextWord(std::string_view aText, size_t& rPos) {
  while (rPos < aText.size() && !IsLetterChar(aText[rPos])) ++rPos;
  const size_t nStart = rPos;
  // An apostrophe belongs to the word only when a letter follows it: "don't" is one word, while
  // "dogs'" gives "dogs".
  while (rPos < aText.size() &&
         (IsLetterChar(aText[rPos]) || (aText[rPos] == '\'' && rPos + 1 < aText.size() &&
                                        IsLetterChar(aText[rPos + 1]) && rPos > nStart)))
    ++rPos;
  return aText.substr(nStart, rPos - nStart);
}

}  // namespace

std::string SpellText(LinguService& rService, std::string_view aText) {
  std::string aOut;
  LanguageBlock* pBlock = rService.GetCurrentBlock();
  LinguEngine* pEngine = rService.GetShared().GetEngine();
  // Without a current language block or an engine nothing can be checked, and the result is empty.
  if (pBlock == nullptr || pEngine == nullptr) return aOut;
  WordCache& rSeen = rService.GetShared().GetWordCache();
  const uint16_t nLanguage = rService.GetCurrentLanguage();
  size_t nPos = 0;
  for (std::string_view aWord = NextWord(aText, nPos); !aWord.empty();
       aWord = NextWord(aText, nPos)) {
    // Longer words are no words of a dictionary; the engine takes 64 characters at most.
    if (aWord.size() > LinguEngine::MAX_WORD) continue;
    const String aChecked(aWord.data(), static_cast<uint16_t>(aWord.size()));
    if (rSeen.Lookup(aChecked, nLanguage)) continue;
    // Entered before the check, so a misspelt word is also reported just once.
    rSeen.Insert(aChecked, nLanguage);
    // The block carries the operation to the engine, so it is set before each call.
    pBlock->SetU16(LanguageBlock::OPERATION, LanguageBlock::OP_CHECK);
    const char* pWord = pEngine->ConvertWordChars(aChecked.GetStr(), LINGU_TO_ENGINE);
    // Zero means that the engine has nothing to report, so the word gets no line.
    if (rService.CallEngine(reinterpret_cast<intptr_t>(pWord), *pBlock) == 0) continue;
    // Collected straight after the failed check, before another word is put to the engine.
    rService.CollectSuggestions();
    aOut.append(aWord);
    aOut += ':';
    const char* pSeparator = " ";
    for (const String& r : rService.GetSuggestions()) {
      aOut += pSeparator;
      aOut.append(r.GetStr(), r.Len());
      pSeparator = ", ";
    }
    if (rService.GetSuggestions().empty()) aOut += " (no suggestions)";
    aOut += '\n';
  }
  return aOut;
}

int RunLinguSpellJob(int nArgs, const char* const* ppArgs) {
  return RunLinguJob(
      nArgs, ppArgs, false, "usage: knhost lingu spell FILE [--language 0x0409]",
      "  Prints each word of FILE that the dictionary does not know, once, with the words\n"
      "  it suggests instead.\n",
      [](LinguService& rService, std::string_view aText, const LinguArguments&) -> std::string {
        return SpellText(rService, aText);
      });
}
