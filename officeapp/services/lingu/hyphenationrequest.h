// HyphenationRequest: a word to be hyphenated, the limits it is hyphenated by and where the
// break was found, owned by the linguistic service.
#pragma once

#include <cstdint>

#include "kutils/string.h"

// The request's flags.
constexpr uint8_t HYPHENATION_ASKED = 0x01;        // a hyphenation is asked for
constexpr uint8_t HYPHENATION_ALTERNATIVE = 0x02;  // the result has an alternative spelling
constexpr uint8_t HYPHENATION_OPTION = 0x04;       // stored with the settings
constexpr uint8_t HYPHENATION_INITIAL = 0x08;      // set from the start

struct HyphenationRequest {
  String aWord;
  uint16_t nTrailingMin = 0;  // the one in effect for the last word
  uint16_t nConfiguredTrailingMin = 2;
  uint16_t nLeadingMin = 2;
  // The character after which the word breaks, -1 for none.
  int16_t nPosition = -1;
  int16_t nAlternativePosition = -1;
  uint8_t nFlags = HYPHENATION_INITIAL;
};
