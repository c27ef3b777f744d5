/*
 * Checks that the address parser turns each accepted form into name, tab, address.
 */
#include "kotlib/addressparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Parsed(const char* pText) {
  std::vector<std::string> aOut;
  for (const String& r : AddressParser::Parse(String(pText)))
    aOut.emplace_back(r.GetStr(), r.Len());
  return aOut;
}

TEST(AddressParser, EachFormGivesNameTabAddress) {
  using V = std::vector<std::string>;
  // The comma inside the quotes belongs to the name and does not split the list; the quotes are
  // dropped.
  EXPECT_EQ(Parsed("\"Doe, J\" <j@example.invalid>"), V{"Doe, J\tj@example.invalid"});
  EXPECT_EQ(Parsed("Ann Lee <a@example.invalid>, b@example.invalid (Bo, B)"),
            (V{"Ann Lee\ta@example.invalid", "Bo, B\tb@example.invalid"}));
  // A bare address serves as its own name, and the spaces around it are trimmed.
  EXPECT_EQ(Parsed(" c@example.invalid "), V{"c@example.invalid\tc@example.invalid"});
  // Pieces without an address, and an open angle bracket, give nothing.
  EXPECT_EQ(Parsed("nobody, <x@y"), V{});
  EXPECT_EQ(Parsed(""), V{});
}

}  // namespace
