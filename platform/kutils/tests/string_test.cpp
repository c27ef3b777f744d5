/*
 * Tests a shared byte text whose lengths and positions are 16-bit numbers, with one value set
 * aside to mean "to the end" or "not found". Copies point at the same characters until one is
 * changed, so several tests check both the new text and the copies left behind. Tables drive the
 * edge cases of cutting, comparing, splitting and number parsing; other tests cover the length
 * limit, letter case by the Windows set and writing straight into the buffer.
 */
#include "kutils/string.h"
#include "kutilsprinters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Text(const String& r) { return std::string(r.GetStr(), r.Len()); }

TEST(String, CopiesShareUntilOneChanges) {
  String a("shared");
  String b(a);
  String c;
  c = b;
  // Equal addresses, not just equal characters, show that the text is shared.
  EXPECT_EQ(a.GetStr(), b.GetStr());
  EXPECT_EQ(a.GetStr(), c.GetStr());

  b.SetChar(0, 'S');
  EXPECT_NE(a.GetStr(), b.GetStr());
  EXPECT_EQ(Text(a), "shared");
  EXPECT_EQ(Text(b), "Shared");
  EXPECT_EQ(Text(c), "shared");
  EXPECT_EQ(a.GetStr(), c.GetStr());

  // A change that changes nothing copies nothing.
  c.SetChar(0, 's');
  c.Lower();
  c.Convert(CHARSET_ANSI, CHARSET_IBMPC_437);
  EXPECT_EQ(a.GetStr(), c.GetStr());

  // Writing through the buffer detaches too.
  char* p = c.GetBufferAccess();
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p, a.GetStr());
  p[0] = 'X';
  EXPECT_EQ(Text(a), "shared");
  EXPECT_EQ(Text(c), "Xhared");
}

TEST(String, SharedTextSurvivesTheLastOtherCopy) {
  String* pA = new String("abc");
  String b(*pA);
  delete pA;
  EXPECT_EQ(Text(b), "abc");
  // The text is its own argument: it becomes abcabc, then that goes in after the first a, giving a
  // + abcabc + bcabc.
  b.Append(b).Insert(b, 1);
  EXPECT_EQ(Text(b), "aabcabcbcabc");
}

TEST(String, FromNumbersAndCharacters) {
  // The lowest value has no positive counterpart in 32 bits, so its digits cannot be had by plain
  // negation.
  EXPECT_EQ(Text(String(int32_t{-2147483647 - 1})), "-2147483648");
  EXPECT_EQ(Text(String(uint32_t{4294967295u})), "4294967295");
  EXPECT_EQ(Text(String(int32_t{0})), "0");
  EXPECT_EQ(Text(String('x')), "x");
  EXPECT_EQ(String('\0').Len(), 1);
  EXPECT_EQ(Text(String("abcdef", 3)), "abc");
  EXPECT_EQ(Text(String("abcdef", STRING_LEN)), "abcdef");
  EXPECT_EQ(String(static_cast<const char*>(nullptr)).Len(), 0);
}

TEST(String, EraseAndCopyTakeTheSentinelAsToTheEnd) {
  struct Case {
    uint16_t nIndex;
    uint16_t nCount;
    const char* pErased;
    const char* pCopied;
  };
  const Case aCases[] = {
      {0, STRING_LEN, "", "abcdef"},
      {2, STRING_LEN, "ab", "cdef"},
      {2, 2, "abef", "cd"},
      {4, 100, "abcd", "ef"},
      {6, 1, "abcdef", ""},
      {7, STRING_LEN, "abcdef", ""},
      {STRING_LEN, STRING_LEN, "abcdef", ""},
      {0, 0, "abcdef", ""},
  };
  for (const Case& r : aCases) {
    String a("abcdef");
    // Erase changes the text it is called on, so it gets a copy that shares with a; the last check
    // shows that a was not touched.
    EXPECT_EQ(Text(String(a).Erase(r.nIndex, r.nCount)), r.pErased) << r.nIndex << "," << r.nCount;
    EXPECT_EQ(Text(a.Copy(r.nIndex, r.nCount)), r.pCopied) << r.nIndex << "," << r.nCount;
    EXPECT_EQ(Text(a), "abcdef");
  }
}

TEST(String, InsertAppendReplace) {
  String a("held");
  a.Insert(String("ello w"), 1);
  EXPECT_EQ(Text(a), "hello weld");
  a.Insert('!');
  a.Insert('>', 0);
  a.Insert(String("+"), 60000);  // past the end: at the end
  EXPECT_EQ(Text(a), ">hello weld!+");
  a.Replace(7, 4, String("world"));
  EXPECT_EQ(Text(a), ">hello world!+");
  a += 'x';
  a += "yz";
  EXPECT_EQ(Text(a), ">hello world!+xyz");
  EXPECT_EQ(Text(String("a") + String("b")), "ab");
}

TEST(String, LengthStopsBelowTheSentinel) {
  String a;
  ASSERT_NE(a.AllocBuffer(STRING_MAXLEN), nullptr);
  EXPECT_EQ(a.Len(), STRING_MAXLEN);
  a.Append("more");
  EXPECT_EQ(a.Len(), STRING_MAXLEN);
  // One character in front pushes the last one out, as the text is already full.
  a.Insert(String("x"), 0);
  EXPECT_EQ(a.Len(), STRING_MAXLEN);
  // The result is cut after its first 0xFFFE characters.
  EXPECT_EQ(a.GetChar(0), 'x');
  EXPECT_EQ(a.GetChar(1), 0);
  EXPECT_EQ(a.GetStr()[STRING_MAXLEN], 0);
  // Two places are left from 65532 on, so a and b fit and c and d are cut.
  a.Replace(STRING_MAXLEN - 2, 1, String("abcd"));
  EXPECT_EQ(a.Len(), STRING_MAXLEN);
  EXPECT_EQ(a.GetChar(STRING_MAXLEN - 2), 'a');
  EXPECT_EQ(a.GetChar(STRING_MAXLEN - 1), 'b');
  // 0xFFFF is never a length: a buffer asked for that size gets the largest there is.
  String b;
  ASSERT_NE(b.AllocBuffer(0xFFFF), nullptr);
  EXPECT_EQ(b.Len(), STRING_MAXLEN);
}

TEST(String, SearchAnswersTheSentinelWhenAbsent) {
  const String a("one;two;three");
  EXPECT_EQ(a.Search(';'), 3);
  EXPECT_EQ(a.Search(';', 4), 7);
  EXPECT_EQ(a.Search(';', 8), STRING_NOTFOUND);
  EXPECT_EQ(a.Search('x'), STRING_NOTFOUND);
  EXPECT_EQ(a.Search(String("three")), 8);
  EXPECT_EQ(a.Search(String("threes")), STRING_NOTFOUND);
  EXPECT_EQ(a.Search(String("")), STRING_NOTFOUND);
  EXPECT_EQ(a.Search(String("o"), 60000), STRING_NOTFOUND);
  // Without a start the search begins at the end; a given start is itself looked at, as the o at 0
  // shows.
  EXPECT_EQ(a.SearchBackward(';'), 7);
  EXPECT_EQ(a.SearchBackward(';', 6), 3);
  EXPECT_EQ(a.SearchBackward('o', 0), 0);
  EXPECT_EQ(a.GetChar(13), 0);
  EXPECT_EQ(a[STRING_LEN], 0);

  String b("a-b-c");
  EXPECT_EQ(b.SearchAndReplace(String("-"), String("::")), 1);
  // The first replacement made "a::b-c", so the next dash is at 4; each call replaces one match
  // and returns where it was.
  EXPECT_EQ(b.SearchAndReplace(String("-"), String("::"), 4), 4);
  EXPECT_EQ(b.SearchAndReplace(String("-"), String("::")), STRING_NOTFOUND);
  EXPECT_EQ(Text(b), "a::b::c");
}

TEST(String, CompareIsZeroWhenEqual) {
  struct Case {
    const char* pA;
    const char* pB;
    uint16_t nLen;
    StringCompare eExact;
    StringCompare eNoCase;
  };
  const Case aCases[] = {
      {"abc", "abc", STRING_LEN, COMPARE_EQUAL, COMPARE_EQUAL},
      {"abc", "abd", STRING_LEN, COMPARE_LESS, COMPARE_LESS},
      {"ab", "abc", STRING_LEN, COMPARE_LESS, COMPARE_LESS},
      {"abc", "ab", STRING_LEN, COMPARE_GREATER, COMPARE_GREATER},
      {"abc", "ABC", STRING_LEN, COMPARE_GREATER, COMPARE_EQUAL},
      {"EMBEDDINGX", "embedding", 9, COMPARE_LESS, COMPARE_EQUAL},
      {"", "", STRING_LEN, COMPARE_EQUAL, COMPARE_EQUAL},
      // bytes compare unsigned: the Windows letters sort after ASCII
      {"\xE9", "z", STRING_LEN, COMPARE_GREATER, COMPARE_GREATER},
      {"\xE9t\xE9", "\xC9T\xC9", STRING_LEN, COMPARE_GREATER, COMPARE_EQUAL},
  };
  for (const Case& r : aCases) {
    EXPECT_EQ(String(r.pA).Compare(String(r.pB), r.nLen), r.eExact) << r.pA << " " << r.pB;
    EXPECT_EQ(String(r.pA).CompareIgnoreCase(String(r.pB), r.nLen), r.eNoCase)
        << r.pA << " " << r.pB;
  }
  // A zero inside the text is a character like others; a comparison that stopped at it would call
  // these equal.
  EXPECT_NE(String("a\0b", 3), String("a\0c", 3));
  EXPECT_TRUE(String("abc").EqualsIgnoreCase(String("aBC")));
  EXPECT_FALSE(String("abc").EqualsIgnoreCase(String("aBCd")));
}

TEST(String, Tokens) {
  struct Case {
    const char* pText;
    uint16_t nCount;
    uint16_t nToken;
    const char* pToken;
  };
  const Case aCases[] = {
      {"", 0, 0, ""},       {"a", 1, 0, "a"},    {"a;b;c", 3, 1, "b"},
      {"a;b;c", 3, 2, "c"}, {"a;b;c", 3, 3, ""}, {";", 2, 1, ""},
      {"a;;c", 3, 1, ""},   {"a;;c", 3, 2, "c"}, {";ASC;DESC", 3, 2, "DESC"},
  };
  // The count is the separators plus one, so ";" has two empty tokens, but an empty text has none.
  for (const Case& r : aCases) {
    const String a(r.pText);
    EXPECT_EQ(a.GetTokenCount(), r.nCount) << r.pText;
    EXPECT_EQ(Text(a.GetToken(r.nToken)), r.pToken) << r.pText << " #" << r.nToken;
  }
  EXPECT_EQ(Text(String("x\ty\tz").GetToken(2, '\t')), "z");

  // Walking with an index.
  const String a("10,20,30");
  uint16_t nIndex = 0;
  // The index goes in as the place to start and comes out behind the token's separator. From 3 on,
  // 20 is token 0 and 30 is token 1; after the last token it holds the sentinel, which ends the
  // walk.
  EXPECT_EQ(Text(a.GetToken(0, ',', nIndex)), "10");
  EXPECT_EQ(nIndex, 3);
  EXPECT_EQ(Text(a.GetToken(1, ',', nIndex)), "30");
  EXPECT_EQ(nIndex, STRING_NOTFOUND);
  EXPECT_EQ(Text(a.GetToken(0, ',', nIndex)), "");
}

TEST(String, ToNumber) {
  // Leading blanks and a sign are taken, and parsing stops at the first character that is no
  // digit. Values out of range stop at the nearest limit, so a negative number gives 0 when read
  // unsigned.
  struct Case {
    const char* pText;
    int32_t nSigned;
    uint32_t nUnsigned;
  };
  const Case aCases[] = {
      {"42", 42, 42},
      {"  -17xyz", -17, 0},
      {"+8", 8, 8},
      {"", 0, 0},
      {"abc", 0, 0},
      {"2147483647", 2147483647, 2147483647u},
      {"2147483648", 2147483647, 2147483648u},
      {"-2147483648", -2147483647 - 1, 0},
      {"99999999999999999999999", 2147483647, 4294967295u},
      {"-99999999999999999999999", -2147483647 - 1, 0},
      {"4294967295", 2147483647, 4294967295u},
  };
  for (const Case& r : aCases) {
    EXPECT_EQ(String(r.pText).ToInt32(), r.nSigned) << r.pText;
    EXPECT_EQ(String(r.pText).ToUInt32(), r.nUnsigned) << r.pText;
  }
}

TEST(String, CaseFollowsTheWindowsSet) {
  // ASCII, Latin-1 letters, and the letters of 0x80..0x9F; times and divide signs, sharp s
  // and the ordinals have no partner.
  String a("az\xE0\xFE\x9A\x9C\x9E\xFF\xF7\xDF\xAA-");
  // Partners lie at different distances: 0xE0 to 0xC0 is 0x20, 0x9A to 0x8A is 0x10, 0xFF to 0x9F
  // is 0x60. A blanket step of 0x20 would turn the divide sign 0xF7 into the times sign 0xD7.
  a.Upper();
  EXPECT_EQ(Text(a), "AZ\xC0\xDE\x8A\x8C\x8E\x9F\xF7\xDF\xAA-");
  a.Lower();
  EXPECT_EQ(Text(a), "az\xE0\xFE\x9A\x9C\x9E\xFF\xF7\xDF\xAA-");
  EXPECT_EQ(Text(String("\xD7").Lower()), "\xD7");
}

TEST(String, TrimmingRuns) {
  EXPECT_EQ(Text(String("  a b  ").EraseLeadingChars()), "a b  ");
  EXPECT_EQ(Text(String("  a b  ").EraseTrailingChars()), "  a b");
  EXPECT_EQ(Text(String("  a b  ").EraseAllChars()), "ab");
  EXPECT_EQ(Text(String("xxxx").EraseLeadingChars('x')), "");
}

TEST(String, BufferOfNCharacters) {
  String a("old");
  String aOther(a);
  char* p = a.AllocBuffer(5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(a.Len(), 5);
  // Six bytes are compared for five characters, to take in the closing zero.
  EXPECT_EQ(std::memcmp(p, "\0\0\0\0\0", 6), 0);
  std::memcpy(p, "hi", 2);
  a.ReleaseBufferAccess();  // length up to the first zero
  EXPECT_EQ(Text(a), "hi");
  EXPECT_EQ(Text(aOther), "old");

  p = a.GetBufferAccess();
  p[1] = 0;
  a.ReleaseBufferAccess(2);  // an explicit length keeps the zero
  EXPECT_EQ(a.Len(), 2);
  EXPECT_EQ(Text(a), std::string("h\0", 2));
  // Without a length the end is looked for again, so the zero kept at index 1 now cuts the text to
  // h.
  a.ReleaseBufferAccess();
  EXPECT_EQ(Text(a), "h");
  a.ReleaseBufferAccess(0);
  EXPECT_TRUE(a.IsEmpty());
}

TEST(String, AssignFromItself) {
  String a("abcdef");
  // The source lies inside the text being replaced, so its characters must be taken before the old
  // ones are overwritten or given up.
  a.Assign(a.GetStr() + 2, 3);
  EXPECT_EQ(Text(a), "cde");
  a = a;
  EXPECT_EQ(Text(a), "cde");
  String b(std::move(a));
  EXPECT_EQ(Text(b), "cde");
  EXPECT_TRUE(a.IsEmpty());  // NOLINT: a moved-from text is empty
}

}  // namespace
