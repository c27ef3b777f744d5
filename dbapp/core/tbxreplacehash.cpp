/*
 * Fills the argument into a message text; later "#" signs stay as they are.
 */
#include "core/tbxreplacehash.h"

String ReplaceHash(const String& rText, const String& rArgument) {
  String aText = rText;
  const uint16_t nHash = aText.Search('#');
  if (nHash != STRING_NOTFOUND) aText.Replace(nHash, 1, rArgument);
  return aText;
}
