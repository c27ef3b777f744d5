// The search address made from an engine's definition and a search text.
#include <gtest/gtest.h>

#include "app/explorer/hyperlinksearch.h"

namespace {

// Group A (a blank), B (a "+"), C (neither): prefix, separator, suffix, case each.
constexpr const char* kEngine =
    "http://a.example/?q=\"+\"&a=1\"\""
    "http://b.example/?q=\"%20\"&b=1\"Upper\""
    "http://c.example/?q=\"\"&c=1\"Lower";

TEST(HyperlinkSearch, Table) {
  struct Case {
    const char* pDefinition;
    const char* pText;
    const char* pWant;
  } const aCases[] = {
      // Group C, no comma: one part, lower case.
      {kEngine, "SHOES", "http://c.example/?q=shoes&c=1"},
      // Group A: split on blanks, joined with "+", letters kept.
      {kEngine, "Red Shoes", "http://a.example/?q=Red+Shoes&a=1"},
      // Leading and trailing blanks do not choose group A.
      {kEngine, "  Red  ", "http://c.example/?q=red&c=1"},
      // Group B: split on "+", upper case.
      {kEngine, "red+shoes", "http://b.example/?q=RED%20SHOES&b=1"},
      // Group C split on commas with an empty separator.
      {kEngine, "a,b,c", "http://c.example/?q=abc&c=1"},
      // Words are encoded before they are joined: "&" and "%" stay search text.
      {kEngine, "AT&T", "http://c.example/?q=at%26t&c=1"},
      {kEngine, "50% off", "http://a.example/?q=50%25+off&a=1"},
      {kEngine,
       "M\xFC"
       "ller-Bau_2.0~",
       "http://c.example/?q=m%FCller-bau_2.0~&c=1"},
      // Blanks of the configuration are removed from the address.
      {"http://x.example/ ?q= \" + \"  &end\"\"", "a b", "http://x.example/?q=a+b&end"},
      // A definition with fewer fields: the missing ones are empty.
      {"http://short.example/?q=", "a,b", "ab"},
      {"", "word", "word"},
      // Empty or blank text: no address.
      {kEngine, "", ""},
      {kEngine, "   ", ""},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(HyperlinkSearch::MakeUrl(c.pDefinition, c.pText), String(c.pWant)) << c.pText;
}

}  // namespace
