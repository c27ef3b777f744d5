/*
 * Takes apart and rebuilds header values made of a main value and name="text" parameters.
 * ParseHeaderValue cuts the text at the ends TokenEnd finds and stores the parameters through Find
 * and Set; RenderHeaderValue writes them back in stored order. Names compare without regard to
 * ASCII case throughout.
 */
#include "pelheadervalue.h"

#include <algorithm>
#include <cstdint>

namespace pel {

namespace {

// Folds only A to Z, independent of the locale, so bytes from 0x80 up stay as they are.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the token that starts at nPos ends: at the next ";" outside a quoted value.
size_t TokenEnd(std::string_view a, size_t nPos) {
  size_t i = nPos;
  while (i < a.size() && a[i] != ';' && a[i] != '=') ++i;
  if (i >= a.size() || a[i] == ';') return i;
  size_t j = i + 1;
  while (j < a.size() && (a[j] == ' ' || a[j] == '\t')) ++j;
  // For an unquoted value min turns npos, when no ";" follows, into the end of the text.
  if (j >= a.size() || a[j] != '"') return std::min(a.find(';', i), a.size());
  // A quoted value: its closing quote is one followed by blanks and then ";" or the end.
  for (size_t k = j + 1; k < a.size(); ++k) {
    // Stray quotes inside a value are tolerated: in name="a"b"; x=1 the quote after a is followed
    // by b, so the value runs on to the one before ";".
    if (a[k] != '"') continue;
    size_t m = k + 1;
    while (m < a.size() && (a[m] == ' ' || a[m] == '\t')) ++m;
    if (m >= a.size() || a[m] == ';') return m;
  }
  return a.size();
}

}  // namespace

bool IsParameterName(std::string_view aName) {
  if (aName.empty() || aName.size() > 40) return false;
  for (char c : aName) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127 ||
        std::string_view("()<>@,;:\\\"/[]?=*'%").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

bool StartsNoCase(std::string_view aText, std::string_view aPrefix) {
  return aText.size() >= aPrefix.size() && EqualsNoCase(aText.substr(0, aPrefix.size()), aPrefix);
}

std::string Lower(std::string_view a) {
  std::string aOut(a);
  for (char& c : aOut) c = LowerChar(c);
  return aOut;
}

std::string_view Trim(std::string_view a) {
  while (!a.empty() && (a.front() == ' ' || a.front() == '\t')) a.remove_prefix(1);
  while (!a.empty() && (a.back() == ' ' || a.back() == '\t')) a.remove_suffix(1);
  return a;
}

// The pointer leads into the parameter list, so adding or removing parameters can make it invalid.
const std::string* HeaderValue::Find(std::string_view aName) const {
  for (const auto& r : aParameters)
    if (EqualsNoCase(r.first, aName)) return &r.second;
  return nullptr;
}

void HeaderValue::Set(std::string_view aName, std::string_view aText) {
  for (auto& r : aParameters)
    if (EqualsNoCase(r.first, aName)) {
      r.second.assign(aText);
      return;
    }
  aParameters.emplace_back(std::string(aName), std::string(aText));
}

void HeaderValue::Remove(std::string_view aName) {
  std::erase_if(aParameters, [&](const auto& r) { return EqualsNoCase(r.first, aName); });
}

HeaderValue ParseHeaderValue(std::string_view aText) {
  HeaderValue aOut;
  size_t nPos = 0;
  bool bFirst = true;
  // A position equal to the size is still allowed: it yields one empty token, for an empty text or
  // after a final ";". At the end nEnd + 1 passes the size and stops the loop.
  while (nPos <= aText.size()) {
    const size_t nEnd = TokenEnd(aText, nPos);
    const std::string_view aToken = Trim(aText.substr(nPos, nEnd - nPos));
    nPos = nEnd + 1;
    const size_t nEq = aToken.find('=');
    if (nEq == std::string_view::npos) {
      // Only the first token can be the main value; a later one without "=" is dropped.
      if (bFirst) aOut.aValue.assign(aToken);
      bFirst = false;
      continue;
    }
    bFirst = false;
    const std::string_view aName = Trim(aToken.substr(0, nEq));
    std::string_view aValue = Trim(aToken.substr(nEq + 1));
    // The length test keeps a lone quote from counting as both opening and closing one.
    // Backslashes are left as written.
    if (aValue.size() >= 2 && aValue.front() == '"' && aValue.back() == '"')
      aValue = aValue.substr(1, aValue.size() - 2);
    else if (!aValue.empty() && aValue.front() == '"')
      aValue.remove_prefix(1);
    // The first of two equal names wins; Set alone would let the last one overwrite it.
    if (!aName.empty() && aOut.Find(aName) == nullptr) aOut.Set(aName, aValue);
  }
  return aOut;
}

std::string RenderHeaderValue(const HeaderValue& rValue) {
  std::string aOut = rValue.aValue;
  for (const auto& [rName, rText] : rValue.aParameters) {
    if (!aOut.empty()) aOut += "; ";
    aOut += rName;
    aOut += "=\"";
    // Both characters could end the value early when it is parsed again, so a"b;c is written as
    // a_b_c.
    for (char c : rText) aOut += c == '"' || c == ';' ? '_' : c;
    aOut += '"';
  }
  return aOut;
}

}  // namespace pel
