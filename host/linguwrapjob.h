// knhost lingu wrap FILE --width N [--language L]: the text wrapped at N columns, a word that
// crosses the edge broken where the language's hyphenation allows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LinguService;

// Answers the exit code (0 done, 1 bad input, 2 usage).
int RunLinguWrapJob(int nArgs, const char* const* ppArgs);

// The text (1252) in lines of at most nWidth characters, each ended by "\n"; paragraphs
// (parted by an empty line) stay apart. A word longer than a line that cannot be broken
// stands on a line of its own.
std::string WrapText(LinguService& rService, std::string_view aText, uint16_t nWidth);
