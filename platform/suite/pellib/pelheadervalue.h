// The texts of parameter headers (Content-Type, Content-Disposition): a value and its
// parameters. Callers write them loosely (a disposition without its type, a file name put in
// quotes as it stands); the library renders them one way only: the value, then
// `; name="value"` for each parameter.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel {

struct HeaderValue {
  std::string aValue;  // "text/plain", "attachment"; empty when the text starts with a parameter
  std::vector<std::pair<std::string, std::string>> aParameters;

  // The parameter's value (names compared without regard to case), or null.
  const std::string* Find(std::string_view aName) const;
  void Set(std::string_view aName, std::string_view aText);
  void Remove(std::string_view aName);
};

// Reads a caller's text. A quoted value ends at the first quote followed by nothing but
// blanks before a ";" or the end, so that a name holding quotes or semicolons stays whole.
HeaderValue ParseHeaderValue(std::string_view aText);

// The one rendering. A parameter value never holds a quote or a semicolon (each becomes "_"),
// so that a reader taking a value up to its closing quote, or a text apart at semicolons,
// gets it whole.
std::string RenderHeaderValue(const HeaderValue& rValue);

// A parameter name as RFC 2231 allows it: ASCII letters, digits and the token characters
// other than "*", "'" and "%"; at most 40 of them (GMime's folding of an encoded value runs
// away behind a name of some 70, and real names are short).
bool IsParameterName(std::string_view aName);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsNoCase(std::string_view aText, std::string_view aPrefix);
std::string Lower(std::string_view a);
std::string_view Trim(std::string_view a);

}  // namespace pel
