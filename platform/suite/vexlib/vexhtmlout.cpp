/*
 * Writes HTML tags and escaped text to a stream, and tells whether a text begins like an HTML
 * document. Tag and attribute names go out as given, while attribute values and texts pass through
 * the one escaping loop in Text. The check skips blanks and then compares the name after "<" using
 * Word, which moves its pointer only on a match.
 */
#include "vexhtmlout.h"

#include <cstring>
#include <initializer_list>

namespace {

void Put(Stream& rStream, const char* p) {
  rStream.Write(p, static_cast<uint32_t>(std::strlen(p)));
}

// Changes ASCII letters alone, whatever the locale; high bytes pass unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The word at p, letter case ignored, and nothing of a longer name after it; p moves past it.
bool Word(const char*& p, const char* pWord) {
  const char* q = p;
  // pWord must be in capitals. The text's closing zero differs from any letter, so the loop stops
  // there.
  for (; *pWord != 0; ++pWord, ++q)
    if (Upper(*q) != *pWord) return false;
  if (*q != 0 && !IsBlank(*q) && *q != '>' && *q != '/') return false;
  p = q;
  return true;
}

}  // namespace

Stream& VexHtmlOut::StartTag(Stream& rStream, const char* pTag) {
  Put(rStream, "<");
  Put(rStream, pTag);
  Put(rStream, ">");
  return rStream;
}

Stream& VexHtmlOut::StartTag(Stream& rStream, const char* pTag, const char* pAttribute,
                             const String& rValue) {
  Put(rStream, "<");
  Put(rStream, pTag);
  Put(rStream, " ");
  Put(rStream, pAttribute);
  Put(rStream, "=\"");
  Text(rStream, rValue);
  Put(rStream, "\">");
  return rStream;
}

Stream& VexHtmlOut::EndTag(Stream& rStream, const char* pTag) {
  Put(rStream, "</");
  Put(rStream, pTag);
  Put(rStream, ">");
  return rStream;
}

Stream& VexHtmlOut::Text(Stream& rStream, const String& rText) {
  return Text(rStream, rText.GetStr(), rText.Len());
}

Stream& VexHtmlOut::Text(Stream& rStream, const char* pText, uint32_t nLen) {
  uint32_t nRun = 0;  // characters written as they are, collected into one write
  for (uint32_t i = 0; i < nLen; ++i) {
    const char* pEntity = nullptr;
    switch (pText[i]) {
      case '&': pEntity = "&amp;"; break;
      case '<': pEntity = "&lt;"; break;
      case '>': pEntity = "&gt;"; break;
      case '"': pEntity = "&quot;"; break;
      // Goes on with the for loop, leaving the character in the run. For "a<b" the run "a" is
      // written at i = 1, then "&lt;", and nRun = 2 leaves "b" for the last write.
      default: continue;
    }
    rStream.Write(pText + nRun, i - nRun);
    Put(rStream, pEntity);
    nRun = i + 1;
  }
  rStream.Write(pText + nRun, nLen - nRun);
  return rStream;
}

bool StartsLikeHtml(const char* pText) {
  if (pText == nullptr) return false;
  const char* p = pText;
  while (IsBlank(*p)) ++p;
  if (*p++ != '<') return false;
  if (*p == '!') {
    ++p;
    // Word also accepts ">" or "/" after the name, so the blank is asked for separately.
    if (!Word(p, "DOCTYPE") || !IsBlank(*p)) return false;
    while (IsBlank(*p)) ++p;
    return Word(p, "HTML");
  }
  for (const char* pName : {"HTML", "HEAD", "BODY", "TITLE", "META"}) {
    const char* q = p;
    if (Word(q, pName)) return true;
  }
  return false;
}
