/*
 * Matches a whole URL against a pattern in which '*' stands for any run of characters, even an
 * empty one, and '?' for exactly one.
 */
#include "tavfrm/urlpattern.h"

#include <cstdint>

namespace {

// Folds ASCII letters only; other characters must match exactly.
char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool MatchesUrlPattern(const String& rPattern, const String& rUrl) {
  // The greedy walk with one back-up point: linear in practice, never exponential.
  uint16_t nPattern = 0, nUrl = 0;
  uint16_t nStar = STRING_NOTFOUND, nStarUrl = 0;
  const uint16_t nPatternLen = rPattern.Len(), nUrlLen = rUrl.Len();
  while (nUrl < nUrlLen) {
    const char c = nPattern < nPatternLen ? rPattern.GetChar(nPattern) : '\0';
    if (nPattern < nPatternLen && c == '*') {
      nStar = nPattern++;
      nStarUrl = nUrl;
    } else if (nPattern < nPatternLen &&
               (c == '?' || Folded(c) == Folded(rUrl.GetChar(nUrl)))) {
      ++nPattern;
      ++nUrl;
    } else if (nStar != STRING_NOTFOUND) {
      // Lets the last star take one more character and retries. With "a*bc" and "abbc", 'c' fails
      // at index 2, so the star takes the first 'b' and "bc" matches the rest.
      nPattern = static_cast<uint16_t>(nStar + 1);
      nUrl = ++nStarUrl;
    } else {
      return false;
    }
  }
  while (nPattern < nPatternLen && rPattern.GetChar(nPattern) == '*') ++nPattern;
  return nPattern == nPatternLen;
}
