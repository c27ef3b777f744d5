/*
 * Cuts a statement text into an array of tokens in one pass from left to right. The tokens hold
 * offsets into the text and not its characters, so the text has to stay unchanged while they are
 * read. The first character picks the branch, the branch moves i past the token, and Add stores
 * it; blanks and comments leave nothing behind. A failure stops the pass with a position and a
 * reason, and a finished pass ends with one TBE_LEX_END.
 */
#include "tbesqllexer.h"

#include <cstdlib>

#include "tbegrammar.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of the Windows character set (and its other upper half characters) may start and
// continue names, as in the data sources' own dialects.
bool IsNameStart(char c) {
  // char may be signed, so the value goes through uint8_t; otherwise a character such as 0xE4
  // could compare as negative and miss the test for 0x80 and above.
  const auto n = static_cast<uint8_t>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || n >= 0x80;
}

bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

TbeSqlLexer::~TbeSqlLexer() { std::free(pTokens); }

bool TbeSqlLexer::Add(const TbeLexToken& rToken) {
  if (nCount == nCapacity) {
    const uint32_t nNew = nCapacity ? nCapacity * 2 : 64;
    // realloc leaves the old block alone when it fails, so pTokens is overwritten only after the
    // check and the destructor can still free it.
    auto* pNew = static_cast<TbeLexToken*>(std::realloc(pTokens, nNew * sizeof(TbeLexToken)));
    if (!pNew) {
      // No place in the text is to blame here; TbeSqlParser::Parse takes a negative position as
      // the sign of short memory.
      nErrorPos = -1;
      pErrorText = "out of memory";
      return false;
    }
    pTokens = pNew;
    nCapacity = nNew;
  }
  pTokens[nCount++] = rToken;
  return true;
}

bool TbeSqlLexer::Fail(uint32_t nPos, const char* pText) {
  nErrorPos = static_cast<int32_t>(nPos);
  pErrorText = pText;
  return false;
}

bool TbeSqlLexer::Tokenize(const String& rText) {
  nCount = 0;
  nErrorPos = -1;
  pErrorText = "";
  const char* p = rText.GetStr();
  const uint32_t nLen = rText.Len();
  uint32_t i = 0;
  while (i < nLen) {
    const char c = p[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    // Comments count as blanks.
    if (c == '-' && i + 1 < nLen && p[i + 1] == '-') {
      while (i < nLen && p[i] != '\n') ++i;
      // The line break is left for the blank test. 1--2 is therefore the number 1 and a comment.
      continue;
    }
    if (c == '/' && i + 1 < nLen && p[i + 1] == '*') {
      const uint32_t nStart = i;
      for (i += 2; i + 1 < nLen && !(p[i] == '*' && p[i + 1] == '/'); ++i) {
      }
      if (i + 1 >= nLen) return Fail(nStart, "unclosed comment");
      i += 2;
      continue;
    }
    TbeLexToken aToken{i, i, 0, 0, TBE_LEX_SYMBOL, false};
    if (IsNameStart(c)) {
      while (i < nLen && IsNamePart(p[i])) ++i;
      aToken.eClass = TBE_LEX_WORD;
      aToken.nTextLen = i - aToken.nPos;
      aToken.nId = TbeGrammar::GetTokenId(p + aToken.nPos, aToken.nTextLen);
    } else if (IsDigit(c) || (c == '.' && i + 1 < nLen && IsDigit(p[i + 1]))) {
      bool bDecimal = false;
      while (i < nLen && IsDigit(p[i])) ++i;
      // .5 comes here with no digit read yet, and 1. is a decimal too, since no digit has to
      // follow the point.
      if (i < nLen && p[i] == '.') {
        bDecimal = true;
        for (++i; i < nLen && IsDigit(p[i]);) ++i;
      }
      if (i < nLen && (p[i] == 'e' || p[i] == 'E')) {
        uint32_t j = i + 1;
        if (j < nLen && (p[j] == '+' || p[j] == '-')) ++j;
        if (j >= nLen || !IsDigit(p[j])) return Fail(aToken.nPos, "malformed number");
        while (j < nLen && IsDigit(p[j])) ++j;
        i = j;
        bDecimal = true;
      }
      // 12abc is no number and no name.
      if (i < nLen && IsNamePart(p[i])) return Fail(aToken.nPos, "malformed number");
      aToken.eClass = bDecimal ? TBE_LEX_DECIMAL : TBE_LEX_INTEGER;
      aToken.nTextLen = i - aToken.nPos;
    } else if (c == '\'' || c == '"') {
      aToken.eClass = c == '"' ? TBE_LEX_QUOTED : TBE_LEX_STRING;
      aToken.nTextPos = ++i;
      for (;;) {
        if (i >= nLen) return Fail(aToken.nPos, c == '"' ? "unclosed name" : "unclosed string");
        if (p[i] == c) {
          if (i + 1 < nLen && p[i + 1] == c) {
            // 'it''s' gives a text of five characters, both inner quotes among them;
            // Reader::TextLeaf makes them one.
            aToken.bDoubled = true;
            i += 2;
            continue;
          }
          break;
        }
        if (p[i] == 0) return Fail(i, "zero character");
        ++i;
      }
      aToken.nTextLen = i - aToken.nTextPos;
      ++i;
      if (c == '"' && aToken.nTextLen == 0) return Fail(aToken.nPos, "empty name");
    } else if (c == '#' || c == '[') {
      const char cEnd = c == '#' ? '#' : ']';
      aToken.eClass = c == '#' ? TBE_LEX_DATE : TBE_LEX_BRACKET;
      aToken.nTextPos = ++i;
      while (i < nLen && p[i] != cEnd && p[i] != '\n' && p[i] != 0 && p[i] != c) ++i;
      // The loop also stops at a line break, a zero character or a second opening mark, so only
      // the right end mark with some text before it passes.
      if (i >= nLen || p[i] != cEnd || i == aToken.nTextPos)
        return Fail(aToken.nPos, c == '#' ? "malformed date" : "malformed parameter");
      aToken.nTextLen = i - aToken.nTextPos;
      ++i;
    } else if (c == ':' && i + 1 < nLen && IsNameStart(p[i + 1])) {
      aToken.eClass = TBE_LEX_NAMED;
      aToken.nTextPos = ++i;
      while (i < nLen && IsNamePart(p[i])) ++i;
      aToken.nTextLen = i - aToken.nTextPos;
    } else {
      // Symbols of two characters first.
      const char d = i + 1 < nLen ? p[i + 1] : 0;
      uint16_t nId = 0;
      uint32_t nSymLen = 2;
      if (c == '<' && d == '>')
        nId = TBE_TOKEN_NOTEQUAL;
      else if (c == '!' && d == '=')
        nId = TBE_TOKEN_NOTEQUAL;
      else if (c == '<' && d == '=')
        nId = TBE_TOKEN_LESSEQUAL;
      else if (c == '>' && d == '=')
        nId = TBE_TOKEN_GREATEREQUAL;
      else if (c == '|' && d == '|')
        nId = TBE_TOKEN_CONCAT;
      else {
        // Tried after the pairs, or <= would come out as TBE_TOKEN_LESS and TBE_TOKEN_EQUAL.
        nSymLen = 1;
        switch (c) {
          case '(': nId = TBE_TOKEN_LPAREN; break;
          case ')': nId = TBE_TOKEN_RPAREN; break;
          case ',': nId = TBE_TOKEN_COMMA; break;
          case '.': nId = TBE_TOKEN_POINT; break;
          case '*': nId = TBE_TOKEN_STAR; break;
          case ';': nId = TBE_TOKEN_SEMICOLON; break;
          case '?': nId = TBE_TOKEN_QUESTION; break;
          case '{': nId = TBE_TOKEN_LBRACE; break;
          case '}': nId = TBE_TOKEN_RBRACE; break;
          case '=': nId = TBE_TOKEN_EQUAL; break;
          case '<': nId = TBE_TOKEN_LESS; break;
          case '>': nId = TBE_TOKEN_GREATER; break;
          case '+': nId = TBE_TOKEN_PLUS; break;
          case '-': nId = TBE_TOKEN_MINUS; break;
          case '/': nId = TBE_TOKEN_SLASH; break;
          default: return Fail(i, "unknown character");
        }
      }
      aToken.nId = nId;
      aToken.nTextLen = nSymLen;
      i += nSymLen;
    }
    if (!Add(aToken)) return false;
  }
  // Get answers the last token for an index past the end, so this is what the parser sees however
  // far it looks ahead.
  return Add(TbeLexToken{nLen, nLen, 0, 0, TBE_LEX_END, false});
}
