/*
 * Holds the engine's typed values and rows, packs rows into memory blocks, and reads connect
 * settings. A value keeps its text either in aText or as a view of bytes held elsewhere; copying a
 * value or passing its row to RowArena::Own turns a view into owned text. Encode appends a row to
 * the arena, and Replace redirects an existing row number to newly encoded bytes. Connect settings
 * are parsed once, in the constructor, and then looked up by upper-case key.
 */
#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/internal.h"

// Doubles the hash and adds each byte, with ASCII letters in upper case, so "ab" and "AB" both
// give 65 * 2 + 66 = 196. Bytes above 127 count as negative numbers, and the sum wraps at 32 bits.
uint32_t TbeNameHash(const std::string& rName) {
  uint32_t hash = 0;
  for (char c : rName) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    auto s = static_cast<int32_t>(static_cast<signed char>(c));
    hash = hash * 2u + static_cast<uint32_t>(s);
  }
  return hash;
}

TbeColumnListRef TbeNewColumnList() { return std::make_shared<TbeColumnList>(1); }

TbeValue::TbeValue(const TbeValue& r)
    : nState(r.nState),
      bChanged(r.bChanged),
      nInteger(r.nInteger),
      fDouble(r.fDouble),
      aText(r.Text()) {}

// The text is copied into aText and the view dropped, so the target does not depend on the memory
// r looks at.
TbeValue& TbeValue::operator=(const TbeValue& r) {
  if (this == &r) return *this;
  nState = r.nState;
  bChanged = r.bChanged;
  nInteger = r.nInteger;
  fDouble = r.fDouble;
  aText.assign(r.Text());
  pView = nullptr;
  nView = 0;
  return *this;
}

std::string TbeValue::GetString() const {
  if (nState == TBE_VALUE_STRING) return std::string(Text());
  switch (nState) {
    case TBE_VALUE_INTEGER: return std::to_string(nInteger);
    case TBE_VALUE_BOOLEAN: return nInteger != 0 ? "1" : "0";
    case TBE_VALUE_DOUBLE: {
      char buf[32];
      // Writes the shortest digits that read back as the same double, whatever the locale: 0.1
      // gives "0.1".
      auto r = std::to_chars(buf, buf + sizeof buf, fDouble);
      return std::string(buf, r.ptr);
    }
    case TBE_VALUE_STRING:
    case TBE_VALUE_BINARY: return std::string(Text());
    default: return {};
  }
}

// Text is read up to the first character that does not fit, so " 12abc" gives 12. The spaces are
// skipped by hand because from_chars does not do it. Text without a leading number, null and
// binary give 0.
double TbeValue::GetDouble() const {
  switch (nState) {
    case TBE_VALUE_INTEGER:
    case TBE_VALUE_BOOLEAN: return static_cast<double>(nInteger);
    case TBE_VALUE_DOUBLE: return fDouble;
    case TBE_VALUE_STRING: {
      double d = 0;
      const std::string_view text = Text();
      const char* p = text.data();
      while (p < text.data() + text.size() && *p == ' ') ++p;
      std::from_chars(p, text.data() + text.size(), d);
      return d;
    }
    default: return 0;
  }
}

// Whole numbers do not pass through double, which would lose digits beyond 2^53. Other values are
// cut towards zero: "3.9" gives 3.
int64_t TbeValue::GetInteger() const {
  if (nState == TBE_VALUE_INTEGER || nState == TBE_VALUE_BOOLEAN) return nInteger;
  return static_cast<int64_t>(GetDouble());
}

int32_t TbeValue::GetInt32() const { return static_cast<int32_t>(GetInteger()); }

// Text is judged by its first character alone: "Yes" and "10" are true, "0" and "2" are false,
// though the number 2 is true.
bool TbeValue::GetBool() const {
  if (nState == TBE_VALUE_STRING)
    return !Text().empty() && std::strchr("1TtYy", Text()[0]) != nullptr;
  return GetDouble() != 0;
}

void TbeValue::SetNull() {
  nState = TBE_VALUE_NULL;
  aText.clear();
  pView = nullptr;
  bChanged = true;
}

void TbeValue::SetInteger(int64_t n) {
  nState = TBE_VALUE_INTEGER;
  nInteger = n;
  bChanged = true;
}

void TbeValue::SetDouble(double d) {
  nState = TBE_VALUE_DOUBLE;
  fDouble = d;
  bChanged = true;
}

void TbeValue::SetBool(bool b) {
  nState = TBE_VALUE_BOOLEAN;
  nInteger = b ? 1 : 0;
  bChanged = true;
}

void TbeValue::SetString(const std::string& rText) {
  nState = TBE_VALUE_STRING;
  aText = rText;
  pView = nullptr;
  bChanged = true;
}

void TbeValue::SetBinary(const std::string& rBytes) {
  nState = TBE_VALUE_BINARY;
  aText = rBytes;
  pView = nullptr;
  bChanged = true;
}

// Two nulls are equal, unlike in SQL. If either side is text or binary, both are compared as
// strings: the double 1 equals "1" but not "1.0".
bool TbeValue::operator==(const TbeValue& r) const {
  if (IsNull() || r.IsNull()) return IsNull() == r.IsNull();
  if (nState == TBE_VALUE_STRING || r.nState == TBE_VALUE_STRING || nState == TBE_VALUE_BINARY ||
      r.nState == TBE_VALUE_BINARY)
    return GetString() == r.GetString();
  return GetDouble() == r.GetDouble();
}

// Entry 0 is left out, so a change there does not make the row modified.
bool TbeRow::IsModified() const {
  for (size_t i = 1; i < aValues.size(); ++i)
    if (aValues[i].IsChanged()) return true;
  return false;
}

void TbeRow::ResetModified() {
  for (TbeValue& v : aValues) v.ResetChanged();
}

namespace tbe {

// Moves the nPart bytes of a row begun at pStart to a new block with room for n more. With 300 and
// 100 bytes the block has 800, or kBlock if that is larger. Older blocks stay where they are, so
// finished rows keep their addresses.
char* RowArena::MoveRow(const char* pStart, size_t nPart, size_t n) {
  const size_t nSize = std::max(kBlock, 2 * (nPart + n));
  Block aNext{std::make_unique_for_overwrite<char[]>(nSize), nSize, 0};
  if (nPart != 0) std::memcpy(aNext.pBytes.get(), pStart, nPart);
  aBlocks.push_back(std::move(aNext));
  return aBlocks.back().pBytes.get();
}

// Frees the blocks, so a value whose pView points into them must go through Own first.
void RowArena::Clear() {
  aBlocks.clear();
  aStarts.clear();
  aStarts.shrink_to_fit();
}

void RowArena::Encode(const TbeRow& rRow) {
  const size_t nFirst = bNumbered ? 1 : 0;
  Row aRow = BeginRow();
  for (size_t i = nFirst; i < rRow.Count(); ++i) {
    const TbeValue& v = *rRow.GetValue(i);
    switch (v.GetState()) {
      case TBE_VALUE_INTEGER:
      case TBE_VALUE_BOOLEAN: aRow.Integer(v.nInteger); break;
      case TBE_VALUE_DOUBLE: aRow.Real(v.fDouble); break;
      case TBE_VALUE_STRING: aRow.Text(v.Text().data(), v.Text().size()); break;
      case TBE_VALUE_BINARY: aRow.Blob(v.Text().data(), v.Text().size()); break;
      default: aRow.Null(); break;
    }
  }
  EndRow(aRow);
}

void RowArena::Own(TbeRow& rRow) {
  for (TbeValue& v : rRow.aValues)
    if (v.pView != nullptr) {
      v.aText.assign(v.pView, v.nView);
      v.pView = nullptr;
    }
}

// The new bytes go to the end and their start takes the place of the old one: starts a, b, c
// become a, d, c for nRow 1. Other row numbers stay the same, and the old bytes remain until
// Clear. nRow must exist.
void RowArena::Replace(size_t nRow, const TbeRow& rRow) {
  Encode(rRow);
  aStarts[nRow] = aStarts.back();
  aStarts.pop_back();
}

void RowArena::Append(const TbeRow& rRow) { Encode(rRow); }

ConnectSettings::ConnectSettings(const std::string& rText) {
  const String aText = ToString(rText);
  if (aText.Len() != std::min<size_t>(rText.size(), STRING_MAXLEN)) return;
  const TbeConnectString aReader(aText);
  if (!aReader.IsComplete()) return;
  for (const TbeConnectString::Item& r : aReader.GetItems())
    aItems.push_back(
        {UpperAscii(FromString(r.aKey)), FromString(r.aValue), FromString(r.aRaw), r.bFlag});
  bComplete = true;
}

// The first of several equal keys wins. The pointer leads into aItems.
const ConnectSettings::Item* ConnectSettings::Find(const std::string& rKey) const {
  const std::string aKey = UpperAscii(rKey);
  for (const Item& r : aItems)
    if (r.aKey == aKey) return &r;
  return nullptr;
}

// A missing key and an empty value look alike here; Has tells them apart.
std::string ConnectSettings::Get(const std::string& rKey) const {
  const Item* p = Find(rKey);
  return p ? p->aValue : std::string();
}

bool ConnectSettings::Has(const std::string& rKey) const { return Find(rKey) != nullptr; }

// A key marked bFlag is true. Otherwise the value must be one of the known yes or no words, in any
// case; an unknown word gives the default, as a missing key does.
bool ConnectSettings::Flag(const std::string& rKey, bool bDefault) const {
  const Item* p = Find(rKey);
  if (!p) return bDefault;
  if (p->bFlag) return true;
  const std::string aValue = UpperAscii(p->aValue);
  for (const char* pYes : TbeConnectString::kYes)
    if (aValue == UpperAscii(pYes)) return true;
  for (const char* pNo : TbeConnectString::kNo)
    if (aValue == UpperAscii(pNo)) return false;
  return bDefault;
}

std::string ConnectSettings::Without(const std::string& rKeys) const {
  // The semicolons at both ends make whole keys match: in ";PWD;UID;" the key ID is not found.
  std::string aKnown = ";" + UpperAscii(rKeys) + ";";
  std::string aOut;
  for (const Item& r : aItems) {
    if (aKnown.find(";" + r.aKey + ";") != std::string::npos) continue;
    if (!aOut.empty()) aOut += ';';
    aOut += r.aRaw;
  }
  return aOut;
}

bool Fail(TbeStatus& rStatus, uint32_t nCode, std::string_view message) {
  rStatus.SetError(nCode, ToString(message));
  return false;
}

String ToString(std::string_view text) {
  // The length is limited before it is narrowed to 16 bits; otherwise 65540 characters would turn
  // into 4.
  return String(text.data(), static_cast<uint16_t>(std::min<size_t>(text.size(), STRING_MAXLEN)));
}

}  // namespace tbe
