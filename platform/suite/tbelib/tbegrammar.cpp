/*
 * Turns rule and token names into ids and back, using tables expanded from the header's macro
 * lists, so a table index and an enum value stay in step. Rules are found by a linear scan. Token
 * text goes through a case-folded hash table that is built on first use and then only read.
 */
#include "tbegrammar.h"

#include <cstring>

namespace {

// The empty entry at index 0 stands for TBE_RULE_NONE, so a rule id indexes this array directly.
const char* const kRuleNames[] = {"",
#define TBE_RULE_NAME(name) #name,
                                  TBE_RULES(TBE_RULE_NAME)
#undef TBE_RULE_NAME
};
constexpr uint16_t kRuleCount = TBE_RULE_END;
static_assert(sizeof kRuleNames / sizeof kRuleNames[0] == kRuleCount);

struct TokenEntry {
  const char* pText;
  TbeTokenClass eClass;
};

const TokenEntry kTokens[] = {
#define TBE_TOKEN_ENTRY(id, text, cls) {text, TBE_CLASS_##cls},
    TBE_TOKENS(TBE_TOKEN_ENTRY)
#undef TBE_TOKEN_ENTRY
};
constexpr uint16_t kTokenCount = TBE_TOKEN_END - TBE_TOKEN_FIRST;
static_assert(sizeof kTokens / sizeof kTokens[0] == kTokenCount);

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// pText needs no terminator, as nLen bounds it. The final check rejects mere prefixes: "OR"
// against "ORDER" matches two characters, then finds 'D' instead of the end.
bool EqualsFolded(const char* pText, uint32_t nLen, const char* pToken) {
  for (uint32_t i = 0; i < nLen; ++i)
    if (!pToken[i] || FoldCase(pText[i]) != FoldCase(pToken[i])) return false;
  return pToken[nLen] == 0;
}

uint32_t HashFolded(const char* pText, uint32_t nLen) {
  uint32_t nHash = 2166136261u;
  for (uint32_t i = 0; i < nLen; ++i)
    nHash = (nHash ^ static_cast<uint8_t>(FoldCase(pText[i]))) * 16777619u;
  return nHash;
}

// Every token text under its folded hash, open addressed; the lexer asks for each word.
constexpr uint32_t kSlots = 256;
// Keeps the table under half full, so probing always reaches an empty slot; without one, a lookup
// of an unknown word would loop forever.
static_assert(kSlots > 2 * kTokenCount);

const uint16_t* TokenSlots() {
  static const uint16_t* const pSlots = [] {
    static uint16_t aSlots[kSlots] = {};
    for (uint16_t i = 0; i < kTokenCount; ++i) {
      const char* pText = kTokens[i].pText;
      uint32_t n = HashFolded(pText, static_cast<uint32_t>(std::strlen(pText))) % kSlots;
      while (aSlots[n]) n = (n + 1) % kSlots;
      // Ids start at 500, so 0 can mark an empty slot. "AND", at index 1, is stored as 501.
      aSlots[n] = static_cast<uint16_t>(TBE_TOKEN_FIRST + i);
    }
    return aSlots;
  }();
  return pSlots;
}

// The token texts as library strings, made once; callers get references, never copies.
const String* TokenTexts() {
  static const String* const pTexts = [] {
    static String aTexts[kTokenCount];
    for (uint16_t i = 0; i < kTokenCount; ++i) aTexts[i] = kTokens[i].pText;
    return aTexts;
  }();
  return pTexts;
}

}  // namespace

uint16_t TbeGrammar::GetRuleId(const String& rName) {
  // Starts at 1 so that an empty name falls through to 0; the comparison is case-sensitive.
  for (uint16_t i = 1; i < kRuleCount; ++i)
    if (std::strcmp(kRuleNames[i], rName.GetStr()) == 0) return i;
  return 0;
}

const char* TbeGrammar::GetRuleName(uint16_t nRule) {
  return nRule < kRuleCount ? kRuleNames[nRule] : "";
}

uint16_t TbeGrammar::GetTokenId(const String& rText) {
  return GetTokenId(rText.GetStr(), rText.Len());
}

uint16_t TbeGrammar::GetTokenId(const char* pText, uint32_t nLen) {
  const uint16_t* pSlots = TokenSlots();
  for (uint32_t n = HashFolded(pText, nLen) % kSlots; pSlots[n]; n = (n + 1) % kSlots)
    if (EqualsFolded(pText, nLen, kTokens[pSlots[n] - TBE_TOKEN_FIRST].pText)) return pSlots[n];
  return 0;
}

const String& TbeGrammar::GetTokenText(uint16_t nToken) {
  static const String aNone;
  if (nToken < TBE_TOKEN_FIRST || nToken >= TBE_TOKEN_END) return aNone;
  return TokenTexts()[nToken - TBE_TOKEN_FIRST];
}

TbeTokenClass TbeGrammar::GetTokenClass(uint16_t nToken) {
  // Ids outside the token range, 0 included, also report as symbols.
  if (nToken < TBE_TOKEN_FIRST || nToken >= TBE_TOKEN_END) return TBE_CLASS_SYMBOL;
  return kTokens[nToken - TBE_TOKEN_FIRST].eClass;
}
