/*
 * Builds a search address in one pass: the text's separators choose the group of fields, the text
 * is cased, and its parts are escaped one by one before the definition's pieces go around them.
 */
#include "app/explorer/hyperlinksearch.h"

#include <cstdint>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

String HyperlinkSearch::Encode(const String& rWord) {
  String aOut;
  for (uint16_t n = 0; n < rWord.Len(); ++n) {
    // Where char is signed, a byte above 0x7F would be negative without this cast and would index
    // outside kHex. "&" is 0x26 and becomes "%26".
    const auto c = static_cast<unsigned char>(rWord.GetChar(n));
    if (IsUnreserved(c)) {
      aOut += static_cast<char>(c);
    } else {
      aOut += '%';
      aOut += kHex[c >> 4];
      aOut += kHex[c & 0x0F];
    }
  }
  return aOut;
}

String HyperlinkSearch::MakeUrl(const String& rDefinition, const String& rText) {
  String aText(rText);
  aText.EraseLeadingChars(' ').EraseTrailingChars(' ');
  if (aText.IsEmpty()) return String();

  uint16_t nGroup = 2;
  char cSplit = ',';
  // The blank is tested first, so "a+b c" is split on the blank and its plus is encoded as "%2B".
  if (aText.Search(' ') != STRING_NOTFOUND) {
    nGroup = 0;
    cSplit = ' ';
  } else if (aText.Search('+') != STRING_NOTFOUND) {
    nGroup = 1;
    cSplit = '+';
  }
  const auto Field = [&](uint16_t nField) {
    // The groups lie end to end, so the suffix (2) of group 1 is token 1 * 4 + 2 = 6.
    return rDefinition.GetToken(static_cast<uint16_t>(nGroup * 4 + nField), '"');
  };
  const String aCase = Field(3);
  if (aCase.Equals("Upper"))
    aText.Upper();
  else if (aCase.Equals("Lower"))
    aText.Lower();

  String aUrl = Field(0);
  const uint16_t nParts = aText.GetTokenCount(cSplit);
  if (nParts < 2) {
    aUrl += Encode(aText);
  } else {
    const String aSeparator = Field(1);
    uint16_t nIndex = 0;
    for (uint16_t n = 0; n < nParts; ++n) {
      if (n > 0) aUrl += aSeparator;
      aUrl += Encode(aText.GetToken(0, cSplit, nIndex));
    }
  }
  aUrl += Field(2);
  // Blanks of the text are gone by now, split on or encoded, so this removes only those of the
  // definition.
  aUrl.EraseAllChars(' ');
  return aUrl;
}
