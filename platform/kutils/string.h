// String: 8-bit text (Windows set, code page 1252) of at most 0xFFFE characters, shared
// between copies and copied before a change.
//
// 0xFFFF is a sentinel, never a length: as a count it means "to the end", as a result of a
// search it means "not found". Operations that would make a text longer than 0xFFFE characters
// keep the first 0xFFFE. Every text is followed by a zero byte, so GetStr() is a C string (a
// text may hold zero bytes of its own; Len() counts them).
#pragma once

#include <cstdint>

#include "kutils/charset.h"

constexpr uint16_t STRING_LEN = 0xFFFF;       // count: to the end
constexpr uint16_t STRING_NOTFOUND = 0xFFFF;  // search result: none
constexpr uint16_t STRING_MAXLEN = 0xFFFE;

enum StringCompare : int16_t {
  COMPARE_LESS = -1,
  COMPARE_EQUAL = 0,
  COMPARE_GREATER = 1,
};

struct StringData;

class String {
 public:
  String();
  String(const char* pStr);  // NOLINT: texts convert implicitly, as literals are used as texts
  String(const char* pStr, uint16_t nLen);  // STRING_LEN: up to the zero byte
  String(const String& rStr, uint16_t nIndex, uint16_t nCount = STRING_LEN);
  explicit String(char c);
  explicit String(int32_t n);
  explicit String(uint32_t n);
  String(const String& rStr);
  String(String&& rStr) noexcept;
  ~String();

  String& operator=(const String& rStr);
  String& operator=(String&& rStr) noexcept;
  String& operator=(const char* pStr);
  String& operator=(char c);
  String& Assign(const char* pStr, uint16_t nLen);

  String& Append(const String& rStr);
  String& Append(const char* pStr);
  String& Append(const char* pStr, uint16_t nLen);
  String& Append(char c);
  String& operator+=(const String& rStr) { return Append(rStr); }
  String& operator+=(const char* pStr) { return Append(pStr); }
  String& operator+=(char c) { return Append(c); }

  // An index past the end inserts at the end.
  String& Insert(const String& rStr, uint16_t nIndex = STRING_LEN);
  String& Insert(char c, uint16_t nIndex = STRING_LEN);
  String& Erase(uint16_t nIndex = 0, uint16_t nCount = STRING_LEN);
  String& Replace(uint16_t nIndex, uint16_t nCount, const String& rStr);
  String Copy(uint16_t nIndex = 0, uint16_t nCount = STRING_LEN) const;

  // Leading or trailing runs of c.
  String& EraseLeadingChars(char c = ' ');
  String& EraseTrailingChars(char c = ' ');
  String& EraseAllChars(char c = ' ');

  uint16_t Len() const;
  bool IsEmpty() const { return Len() == 0; }
  const char* GetStr() const;
  // The character at nIndex; 0 past the end.
  char GetChar(uint16_t nIndex) const;
  char operator[](uint16_t nIndex) const { return GetChar(nIndex); }
  // Nothing happens past the end.
  void SetChar(uint16_t nIndex, char c);

  uint16_t Search(char c, uint16_t nIndex = 0) const;
  uint16_t Search(const String& rStr, uint16_t nIndex = 0) const;
  uint16_t SearchBackward(char c, uint16_t nIndex = STRING_LEN) const;
  // Replaces the first occurrence at or after nIndex; returns its index or STRING_NOTFOUND.
  uint16_t SearchAndReplace(const String& rFind, const String& rNew, uint16_t nIndex = 0);

  // Byte-wise comparison of at most nLen characters (0 when equal).
  StringCompare Compare(const String& rStr, uint16_t nLen = STRING_LEN) const;
  StringCompare CompareIgnoreCase(const String& rStr, uint16_t nLen = STRING_LEN) const;
  bool Equals(const String& rStr) const;
  bool EqualsIgnoreCase(const String& rStr) const;

  // Tokens are the pieces between separators; an empty text holds no token, any other text
  // holds one more than it has separators.
  uint16_t GetTokenCount(char cSep = ';') const;
  String GetToken(uint16_t nToken, char cSep = ';') const;
  // Token nToken counted from rIndex; rIndex moves behind its separator, or to STRING_NOTFOUND
  // when it was the last.
  String GetToken(uint16_t nToken, char cSep, uint16_t& rIndex) const;

  // Leading blanks, an optional sign, then decimal digits up to the first other character;
  // a value beyond the 32-bit range is clamped to it.
  int32_t ToInt32() const;
  uint32_t ToUInt32() const;

  String& Upper();
  String& Lower();
  String& Convert(CharSet eSource, CharSet eTarget);

  // A text of nLen characters (zero-filled) that the caller writes through the pointer.
  // Null when the memory cannot be had; the text is then unchanged.
  char* AllocBuffer(uint16_t nLen);
  // The characters of an unshared text for writing in place (Len() of them and the zero).
  char* GetBufferAccess();
  // Ends writing: the length becomes nLen, or the length up to the first zero byte.
  void ReleaseBufferAccess(uint16_t nLen = STRING_LEN);

  friend bool operator==(const String& a, const String& b) { return a.Equals(b); }
  friend bool operator!=(const String& a, const String& b) { return !a.Equals(b); }
  friend bool operator<(const String& a, const String& b) { return a.Compare(b) == COMPARE_LESS; }
  friend String operator+(const String& a, const String& b);

 private:
  explicit String(StringData* pNewData) : pData(pNewData) {}
  [[nodiscard]] bool MakeUnique(uint16_t nLen);
  void ReplaceData(StringData* pData);

  StringData* pData;
};
