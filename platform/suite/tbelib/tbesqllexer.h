// TbeSqlLexer: splits a statement text into the tokens the parser reads. Internal to the
// engine.
#pragma once

#include <cstdint>

#include "kutils/string.h"

enum TbeLexClass : uint8_t {
  TBE_LEX_END,
  TBE_LEX_WORD,    // an unquoted identifier; nId is its keyword's token id, or 0
  TBE_LEX_QUOTED,  // "..."; the text is between the quotes, "" not yet undoubled
  TBE_LEX_STRING,  // '...'; likewise with ''
  TBE_LEX_INTEGER,
  TBE_LEX_DECIMAL,
  TBE_LEX_DATE,     // #...#; the text is between the #s
  TBE_LEX_NAMED,    // :name; the text is the name
  TBE_LEX_BRACKET,  // [name]; the text is between the brackets
  TBE_LEX_SYMBOL,   // nId is the symbol's token id
};

struct TbeLexToken {
  uint32_t nPos;  // of the token's first character, for error positions
  uint32_t nTextPos;
  uint32_t nTextLen;
  uint16_t nId;
  TbeLexClass eClass;
  bool bDoubled;  // the text holds doubled quotes to undouble
};

class TbeSqlLexer {
 public:
  TbeSqlLexer() = default;
  TbeSqlLexer(const TbeSqlLexer&) = delete;
  TbeSqlLexer& operator=(const TbeSqlLexer&) = delete;
  ~TbeSqlLexer();

  // The tokens of the text, ending with one TBE_LEX_END. False on a character or an unclosed
  // quote that no token can hold (GetErrorPos tells where) or when memory is short
  // (GetErrorPos is then -1).
  [[nodiscard]] bool Tokenize(const String& rText);
  uint32_t Count() const { return nCount; }
  const TbeLexToken& Get(uint32_t n) const { return pTokens[n < nCount ? n : nCount - 1]; }
  int32_t GetErrorPos() const { return nErrorPos; }
  const char* GetErrorText() const { return pErrorText; }

 private:
  bool Add(const TbeLexToken& rToken);
  bool Fail(uint32_t nPos, const char* pText);

  TbeLexToken* pTokens = nullptr;
  uint32_t nCount = 0;
  uint32_t nCapacity = 0;
  int32_t nErrorPos = -1;
  const char* pErrorText = "";
};
