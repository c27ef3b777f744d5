// knhost lingu spell FILE [--language L]: the words of a text the language's dictionary does
// not know, each once, with the words suggested instead.
#pragma once

#include <string>
#include <string_view>

class LinguService;

// Answers the exit code (0 done, 1 bad input, 2 usage).
int RunLinguSpellJob(int nArgs, const char* const* ppArgs);

// One line a word (1252): "word: first, second" or "word: (no suggestions)", in the order the
// words first come in the text. Words are runs of letters with apostrophes inside them.
std::string SpellText(LinguService& rService, std::string_view aText);
