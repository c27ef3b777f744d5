/*
 * Implements a text as a pointer to a counted block that copies share. Changes build a complete
 * new block through NewData and only then let go of the old one in ReplaceData, so a source may
 * overlap the text being changed and a failed allocation leaves the text as it was. Insert, Erase
 * and nearly all appending come down to Replace, which holds the length limit in one place.
 * Writing in place is left to SetChar and the buffer calls, which first make sure that the block
 * has a single holder. Constructors have no old text to keep and fall back to the static empty
 * one, so pData is never null.
 */
#include "kutils/string.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kutils/allocation.h"

// The characters follow the header in one block. A count of 0 marks the static empty text,
// which copies share without counting and which is never freed or changed.
struct StringData {
  // Number of String objects holding the block; it must be 1 before the characters are written in
  // place.
  uint32_t nRefCount;
  // Length without the closing zero byte, at most STRING_MAXLEN.
  uint16_t nLen;
  char aStr[1];
};

namespace {

StringData aEmptyData = {0, 0, {0}};

// Gives a block with a count of 1 that the caller owns, its characters not yet set, or null on
// failure. Length 0 is answered before the failure switch is asked, so getting the empty text
// cannot fail.
StringData* NewData(uint16_t nLen) {
  if (nLen == 0) return &aEmptyData;
  if (TakeAllocationFailure()) return nullptr;
  // The characters start at the offset of aStr, and the extra byte is for the closing zero: a text
  // of 5 takes that offset plus 6.
  auto* pData = static_cast<StringData*>(std::malloc(offsetof(StringData, aStr) + nLen + 1u));
  if (!pData) return nullptr;
  pData->nRefCount = 1;
  pData->nLen = nLen;
  pData->aStr[nLen] = 0;
  return pData;
}

StringData* NewData(const char* pStr, uint16_t nLen) {
  StringData* pData = NewData(nLen);
  if (pData && nLen) std::memcpy(pData->aStr, pStr, nLen);
  return pData;
}

void Acquire(StringData* pData) {
  // The static empty text stays at 0; counting it up would make a later Release free memory that
  // malloc never gave.
  if (pData->nRefCount) ++pData->nRefCount;
}

void Release(StringData* pData) {
  if (pData->nRefCount && --pData->nRefCount == 0) std::free(pData);
}

// Cutting at 0xFFFE keeps a real length from being taken for the sentinel 0xFFFF: 70000 characters
// count as 65534.
uint16_t ClampLen(size_t n) { return n > STRING_MAXLEN ? STRING_MAXLEN : static_cast<uint16_t>(n); }

uint16_t CStrLen(const char* pStr) { return pStr ? ClampLen(std::strlen(pStr)) : 0; }

// The count of characters from nIndex that a count nCount (STRING_LEN: all) covers.
uint16_t CountFrom(uint16_t nLen, uint16_t nIndex, uint16_t nCount) {
  // STRING_LEN needs no case of its own, as it exceeds any rest: in a text of 10, index 7 with
  // count 5 or STRING_LEN gives 3.
  if (nIndex >= nLen) return 0;
  const uint16_t nRest = static_cast<uint16_t>(nLen - nIndex);
  return nCount > nRest ? nRest : nCount;
}

// Compares bytes with a known length rather than as C strings, since both texts may hold zero
// bytes.
const char* FindBytes(const char* pHay, size_t nHay, const char* pNeedle, size_t nNeedle) {
  if (nNeedle > nHay) return nullptr;
  for (size_t i = 0; i + nNeedle <= nHay; ++i)
    if (std::memcmp(pHay + i, pNeedle, nNeedle) == 0) return pHay + i;
  return nullptr;
}

}  // namespace

String::String() : pData(&aEmptyData) {}

String::String(const char* pStr) : String(pStr, CStrLen(pStr)) {}

String::String(const char* pStr, uint16_t nLen) {
  // An explicit length is taken as it is, zero bytes included; only the sentinel measures the C
  // string.
  if (nLen == STRING_LEN) nLen = CStrLen(pStr);
  if (!pStr) nLen = 0;
  pData = NewData(pStr, nLen);
  if (!pData) pData = &aEmptyData;
}

// The index is limited to Len() so that the pointer stays within the block; an index past the end
// then gives an empty text.
String::String(const String& rStr, uint16_t nIndex, uint16_t nCount)
    : String(rStr.GetStr() + (nIndex < rStr.Len() ? nIndex : rStr.Len()),
             CountFrom(rStr.Len(), nIndex, nCount)) {}

String::String(char c) : String(&c, 1) {}

String::String(int32_t n) {
  // The longest result, -2147483648, has 11 characters and fits with its zero byte.
  char aBuf[16];
  const int nLen = std::snprintf(aBuf, sizeof aBuf, "%ld", static_cast<long>(n));
  pData = NewData(aBuf, static_cast<uint16_t>(nLen));
  if (!pData) pData = &aEmptyData;
}

String::String(uint32_t n) {
  char aBuf[16];
  const int nLen = std::snprintf(aBuf, sizeof aBuf, "%lu", static_cast<unsigned long>(n));
  pData = NewData(aBuf, static_cast<uint16_t>(nLen));
  if (!pData) pData = &aEmptyData;
}

String::String(const String& rStr) : pData(rStr.pData) { Acquire(pData); }

// The count moves along with the pointer, so it does not change; the source is left as a usable
// empty text.
String::String(String&& rStr) noexcept : pData(rStr.pData) { rStr.pData = &aEmptyData; }

String::~String() { Release(pData); }

// Takes over one count of pNewData that the caller already holds, through NewData, Acquire or a
// move. Pointers into the old block may dangle afterwards.
void String::ReplaceData(StringData* pNewData) {
  Release(pData);
  pData = pNewData;
}

String& String::operator=(const String& rStr) {
  // Comparing blocks rather than objects covers self-assignment as well as two copies that already
  // share.
  if (pData != rStr.pData) {
    Acquire(rStr.pData);
    ReplaceData(rStr.pData);
  }
  return *this;
}

String& String::operator=(String&& rStr) noexcept {
  // Moving a text onto itself would otherwise release its own block and then leave it empty.
  if (this != &rStr) {
    ReplaceData(rStr.pData);
    rStr.pData = &aEmptyData;
  }
  return *this;
}

String& String::operator=(const char* pStr) { return Assign(pStr, CStrLen(pStr)); }

String& String::operator=(char c) { return Assign(&c, 1); }

String& String::Assign(const char* pStr, uint16_t nLen) {
  if (nLen == STRING_LEN) nLen = CStrLen(pStr);
  if (!pStr) nLen = 0;
  // The source may lie inside this text: copy before letting go of it.
  if (StringData* pNewData = NewData(pStr, nLen)) ReplaceData(pNewData);
  return *this;
}

uint16_t String::Len() const { return pData->nLen; }

const char* String::GetStr() const { return pData->aStr; }

char String::GetChar(uint16_t nIndex) const { return nIndex < Len() ? pData->aStr[nIndex] : 0; }

// Leaves this text as the only holder of a block of nLen characters, copying what fits and
// zero-filling the rest. False means no memory, with the text unchanged. Length 0 gives the shared
// empty text, which has nothing to write.
bool String::MakeUnique(uint16_t nLen) {
  if (pData->nRefCount == 1 && pData->nLen == nLen) return true;
  StringData* pNewData = NewData(nLen);
  if (!pNewData) return false;
  if (nLen) {
    const uint16_t nCopy = nLen < Len() ? nLen : Len();
    std::memcpy(pNewData->aStr, GetStr(), nCopy);
    std::memset(pNewData->aStr + nCopy, 0, nLen - nCopy);
  }
  ReplaceData(pNewData);
  return true;
}

void String::SetChar(uint16_t nIndex, char c) {
  // Writing the character that is already there must not cost a shared text its sharing.
  if (nIndex >= Len() || pData->aStr[nIndex] == c) return;
  if (MakeUnique(Len())) pData->aStr[nIndex] = c;
}

// Puts rStr in place of nCount characters at nIndex. In "abcdef", Replace(2, 3, "XY") keeps 2
// characters in front, inserts 2 and keeps a tail of 1, giving "abXYf". rStr may be this very
// text, because both are read until the new block is complete.
String& String::Replace(uint16_t nIndex, uint16_t nCount, const String& rStr) {
  const uint16_t nLen = Len();
  if (nIndex > nLen) nIndex = nLen;
  nCount = CountFrom(nLen, nIndex, nCount);
  if (nCount == 0 && rStr.IsEmpty()) return *this;
  // The whole result, cut after its first STRING_MAXLEN characters.
  const size_t nTail = static_cast<size_t>(nLen) - nIndex - nCount;
  // Summed as size_t because the total may pass 16 bits. Inserting 20 characters at index 10 of
  // 65530 gives 65550; the result is cut to 65534, so the insert fits whole and the tail keeps
  // 65504 of its 65520.
  const size_t nFull = static_cast<size_t>(nIndex) + rStr.Len() + nTail;
  const uint16_t nNewLen = ClampLen(nFull);
  const size_t nInsert = std::min<size_t>(rStr.Len(), nNewLen - nIndex);
  const size_t nKeptTail = nNewLen - nIndex - nInsert;
  StringData* pNewData = NewData(nNewLen);
  if (!pNewData) return *this;
  // For length 0 the block is the static empty text, which must not be written.
  if (nNewLen) {
    std::memcpy(pNewData->aStr, GetStr(), nIndex);
    std::memcpy(pNewData->aStr + nIndex, rStr.GetStr(), nInsert);
    std::memcpy(pNewData->aStr + nIndex + nInsert, GetStr() + nIndex + nCount, nKeptTail);
  }
  ReplaceData(pNewData);
  return *this;
}

String& String::Append(const String& rStr) {
  // Appending to an empty text shares the other's block instead of copying it.
  if (IsEmpty()) return *this = rStr;
  return Replace(Len(), 0, rStr);
}

String& String::Append(const char* pStr) { return Append(pStr, CStrLen(pStr)); }

String& String::Append(const char* pStr, uint16_t nLen) {
  if (nLen == STRING_LEN) nLen = CStrLen(pStr);
  // The temporary String copies the characters first, so pStr may point into this text. Should
  // that copy fail, it is empty and Replace changes nothing.
  return pStr ? Replace(Len(), 0, String(pStr, nLen)) : *this;
}

String& String::Append(char c) { return Replace(Len(), 0, String(c)); }

String& String::Insert(const String& rStr, uint16_t nIndex) { return Replace(nIndex, 0, rStr); }

String& String::Insert(char c, uint16_t nIndex) { return Replace(nIndex, 0, String(c)); }

String& String::Erase(uint16_t nIndex, uint16_t nCount) {
  return Replace(nIndex, nCount, String());
}

String String::Copy(uint16_t nIndex, uint16_t nCount) const {
  if (nIndex == 0 && CountFrom(Len(), 0, nCount) == Len()) return *this;
  return String(*this, nIndex, nCount);
}

String& String::EraseLeadingChars(char c) {
  uint16_t n = 0;
  while (n < Len() && pData->aStr[n] == c) ++n;
  return Erase(0, n);
}

String& String::EraseTrailingChars(char c) {
  uint16_t n = Len();
  while (n > 0 && pData->aStr[n - 1] == c) --n;
  // With nothing to strip, n equals the length and Erase returns without a new block.
  return Erase(n);
}

String& String::EraseAllChars(char c) {
  uint16_t nKept = 0;
  // A first pass counts the survivors so that the new block gets its exact size, and an unaffected
  // text stays shared.
  for (uint16_t i = 0; i < Len(); ++i) nKept = static_cast<uint16_t>(nKept + (pData->aStr[i] != c));
  if (nKept == Len()) return *this;
  StringData* pNewData = NewData(nKept);
  if (!pNewData) return *this;
  uint16_t nOut = 0;
  for (uint16_t i = 0; i < Len(); ++i)
    if (pData->aStr[i] != c) pNewData->aStr[nOut++] = pData->aStr[i];
  ReplaceData(pNewData);
  return *this;
}

uint16_t String::Search(char c, uint16_t nIndex) const {
  for (uint16_t i = nIndex; i < Len(); ++i)
    if (pData->aStr[i] == c) return i;
  return STRING_NOTFOUND;
}

uint16_t String::Search(const String& rStr, uint16_t nIndex) const {
  // An empty search text is never found, not even at nIndex.
  if (nIndex >= Len() || rStr.IsEmpty()) return STRING_NOTFOUND;
  const char* pFound = FindBytes(GetStr() + nIndex, Len() - nIndex, rStr.GetStr(), rStr.Len());
  return pFound ? static_cast<uint16_t>(pFound - GetStr()) : STRING_NOTFOUND;
}

uint16_t String::SearchBackward(char c, uint16_t nIndex) const {
  // The search includes nIndex itself; an index past the end, such as the default, starts at the
  // last character.
  uint16_t i = nIndex < Len() ? static_cast<uint16_t>(nIndex + 1) : Len();
  while (i > 0) {
    --i;
    if (pData->aStr[i] == c) return i;
  }
  return STRING_NOTFOUND;
}

uint16_t String::SearchAndReplace(const String& rFind, const String& rNew, uint16_t nIndex) {
  const uint16_t nFound = Search(rFind, nIndex);
  if (nFound != STRING_NOTFOUND) Replace(nFound, rFind.Len(), rNew);
  return nFound;
}

namespace {

template <typename Map>
StringCompare CompareBytes(const String& a, const String& b, uint16_t nLen, Map map) {
  // Both lengths are capped at nLen, so "abc" and "abd" are equal for nLen 2. When one text is the
  // start of the other, the shorter is less.
  const uint16_t nA = a.Len() < nLen ? a.Len() : nLen;
  const uint16_t nB = b.Len() < nLen ? b.Len() : nLen;
  const uint16_t nCommon = nA < nB ? nA : nB;
  for (uint16_t i = 0; i < nCommon; ++i) {
    // Bytes are compared unsigned, so characters from 0x80 up sort after ASCII whether or not char
    // is signed.
    const uint8_t cA = map(static_cast<uint8_t>(a.GetStr()[i]));
    const uint8_t cB = map(static_cast<uint8_t>(b.GetStr()[i]));
    if (cA != cB) return cA < cB ? COMPARE_LESS : COMPARE_GREATER;
  }
  if (nA == nB) return COMPARE_EQUAL;
  return nA < nB ? COMPARE_LESS : COMPARE_GREATER;
}

uint8_t SameByte(uint8_t c) { return c; }
uint8_t UpperByte(uint8_t c) { return static_cast<uint8_t>(ToUpperChar(static_cast<char>(c))); }

}  // namespace

StringCompare String::Compare(const String& rStr, uint16_t nLen) const {
  // Copies that share a block are equal without a look at the characters, whatever nLen is.
  if (pData == rStr.pData) return COMPARE_EQUAL;
  return CompareBytes(*this, rStr, nLen, SameByte);
}

StringCompare String::CompareIgnoreCase(const String& rStr, uint16_t nLen) const {
  return CompareBytes(*this, rStr, nLen, UpperByte);
}

bool String::Equals(const String& rStr) const {
  return pData == rStr.pData ||
         (Len() == rStr.Len() && std::memcmp(GetStr(), rStr.GetStr(), Len()) == 0);
}

bool String::EqualsIgnoreCase(const String& rStr) const {
  return Len() == rStr.Len() && CompareIgnoreCase(rStr) == COMPARE_EQUAL;
}

uint16_t String::GetTokenCount(char cSep) const {
  if (IsEmpty()) return 0;
  // A text of 65534 separators has 65535 tokens, which still fits the 16-bit result.
  uint32_t nCount = 1;
  for (uint16_t i = 0; i < Len(); ++i) nCount += (pData->aStr[i] == cSep);
  return static_cast<uint16_t>(nCount);
}

String String::GetToken(uint16_t nToken, char cSep) const {
  uint16_t nIndex = 0;
  return GetToken(nToken, cSep, nIndex);
}

// Skips nToken separators from rIndex, then cuts up to the next one. In "a;bc;d", token 1 from
// index 0 is "bc" and rIndex becomes 5; token 0 from there is "d" and rIndex becomes
// STRING_NOTFOUND. Passing token 0 repeatedly thus walks the text without searching from the front
// each time.
String String::GetToken(uint16_t nToken, char cSep, uint16_t& rIndex) const {
  // Also catches STRING_NOTFOUND from an earlier call. An index equal to Len() is valid: it is the
  // empty token after a closing separator, as in "a;".
  if (rIndex > Len()) {
    rIndex = STRING_NOTFOUND;
    return String();
  }
  uint16_t nStart = rIndex;
  for (uint16_t nSkipped = 0; nSkipped < nToken; ++nSkipped) {
    const uint16_t nSep = Search(cSep, nStart);
    if (nSep == STRING_NOTFOUND) {
      rIndex = STRING_NOTFOUND;
      return String();
    }
    nStart = static_cast<uint16_t>(nSep + 1);
  }
  const uint16_t nEnd = Search(cSep, nStart);
  if (nEnd == STRING_NOTFOUND) {
    rIndex = STRING_NOTFOUND;
    return String(*this, nStart);
  }
  rIndex = static_cast<uint16_t>(nEnd + 1);
  return String(*this, nStart, static_cast<uint16_t>(nEnd - nStart));
}

namespace {

// Parses blanks, sign and digits; the magnitude saturates far beyond 32 bits.
int64_t ParseNumber(const char* p, uint16_t nLen) {
  uint16_t i = 0;
  while (i < nLen && (p[i] == ' ' || p[i] == '\t')) ++i;
  bool bNegative = false;
  if (i < nLen && (p[i] == '-' || p[i] == '+')) bNegative = p[i++] == '-';
  // Digits stop counting once the value reaches 2^40, so it stays far within 64 bits yet beyond
  // the 32-bit range, and the callers still see that they must clamp. "  -12ab" gives -12, and a
  // text without digits gives 0.
  int64_t nValue = 0;
  for (; i < nLen && IsDigitChar(p[i]); ++i)
    if (nValue < (int64_t{1} << 40)) nValue = nValue * 10 + (p[i] - '0');
  return bNegative ? -nValue : nValue;
}

}  // namespace

int32_t String::ToInt32() const {
  const int64_t n = ParseNumber(GetStr(), Len());
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

uint32_t String::ToUInt32() const {
  const int64_t n = ParseNumber(GetStr(), Len());
  // A negative number becomes 0 rather than wrapping to a large one.
  if (n < 0) return 0;
  if (n > UINT32_MAX) return UINT32_MAX;
  return static_cast<uint32_t>(n);
}

namespace {

template <typename Map>
void MapChars(String& rStr, Map map) {
  // Copy only when some character changes.
  for (uint16_t i = 0; i < rStr.Len(); ++i) {
    if (map(rStr.GetStr()[i]) != rStr.GetStr()[i]) {
      // Gives an unshared block, so other holders of the old one keep their characters. Those
      // before i map to themselves and need no second pass; on null the text stays as it was.
      char* p = rStr.GetBufferAccess();
      if (!p) return;
      for (uint16_t j = i; j < rStr.Len(); ++j) p[j] = map(p[j]);
      return;
    }
  }
}

}  // namespace

String& String::Upper() {
  MapChars(*this, ToUpperChar);
  return *this;
}

String& String::Lower() {
  MapChars(*this, ToLowerChar);
  return *this;
}

String& String::Convert(CharSet eSource, CharSet eTarget) {
  MapChars(*this, [=](char c) { return ConvertChar(c, eSource, eTarget); });
  return *this;
}

// The old characters are dropped, not carried over. The pointer is valid until the text next
// changes its block; ReleaseBufferAccess then sets the real length.
char* String::AllocBuffer(uint16_t nLen) {
  if (nLen > STRING_MAXLEN) nLen = STRING_MAXLEN;
  StringData* pNewData = NewData(nLen);
  if (!pNewData) return nullptr;
  std::memset(pNewData->aStr, 0, nLen);
  ReplaceData(pNewData);
  // The shared empty text is never written: its one zero byte is all there is.
  return pData->aStr;
}

char* String::GetBufferAccess() {
  // A shared block is copied first, so that writing through the pointer changes this text alone.
  if (pData->nRefCount != 1 && !MakeUnique(Len())) return nullptr;
  return pData->aStr;
}

void String::ReleaseBufferAccess(uint16_t nLen) {
  if (pData->nRefCount != 1) return;  // the empty text; nothing was written into it
  // A length beyond the block cannot be taken, so it is treated like STRING_LEN. After
  // AllocBuffer(100) and writing "abc", the zero fill ends the text at 3; the bound keeps the scan
  // within the text if no zero byte is found.
  if (nLen == STRING_LEN || nLen > pData->nLen)
    nLen = static_cast<uint16_t>(strnlen(pData->aStr, pData->nLen));
  if (nLen == pData->nLen) return;
  // An empty text goes back to the static block, as everywhere else here, and its own block is
  // freed.
  if (nLen == 0) {
    ReplaceData(&aEmptyData);
    return;
  }
  // Shrinking keeps the block; the bytes past the new end are never read.
  pData->nLen = nLen;
  pData->aStr[nLen] = 0;
}

// The copy only shares a's block; Append then builds the joined text, leaving a untouched. Without
// memory for it the result is a alone.
String operator+(const String& a, const String& b) {
  String aResult(a);
  aResult.Append(b);
  return aResult;
}
