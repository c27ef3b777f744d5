#include "kutils/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "kutils/string.h"

namespace {

std::string Text(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Pairs of the same character in both sets, from the published code-page charts.
struct Pair {
  uint8_t nAnsi;
  uint8_t nOem;
};
constexpr Pair aSameCharacter[] = {
    {0xC7, 0x80},  // C cedilla
    {0xFC, 0x81},  // u diaeresis
    {0xE9, 0x82},  // e acute
    {0xC4, 0x8E},  // A diaeresis
    {0xC5, 0x8F},  // A ring
    {0xC9, 0x90},  // E acute
    {0xE6, 0x91},  // ae
    {0xD6, 0x99},  // O diaeresis
    {0xDC, 0x9A},  // U diaeresis
    {0xA3, 0x9C},  // pound sign
    {0xA5, 0x9D},  // yen sign
    {0x83, 0x9F},  // f hook
    {0xF1, 0xA4},  // n tilde
    {0xD1, 0xA5},  // N tilde
    {0xBF, 0xA8},  // inverted question mark
    {0xBD, 0xAB},  // one half
    {0xDF, 0xE1},  // sharp s
    {0xB5, 0xE6},  // micro sign
    {0xB1, 0xF1},  // plus-minus
    {0xF7, 0xF6},  // division sign
    {0xB0, 0xF8},  // degree sign
    {0xB7, 0xFA},  // middle dot
    {0xB2, 0xFD},  // superscript two
    {0xA0, 0xFF},  // no-break space
    {0xB6, 0x14},  // pilcrow, at its OEM control position
    {0xA7, 0x15},  // section sign, likewise
};

TEST(CharSet, CharactersOfBothSetsConvertBothWays) {
  for (const Pair& r : aSameCharacter) {
    EXPECT_EQ(static_cast<uint8_t>(
                  ConvertChar(static_cast<char>(r.nAnsi), CHARSET_ANSI, CHARSET_IBMPC_437)),
              r.nOem)
        << std::hex << int{r.nAnsi};
    EXPECT_EQ(static_cast<uint8_t>(
                  ConvertChar(static_cast<char>(r.nOem), CHARSET_IBMPC_437, CHARSET_ANSI)),
              r.nAnsi)
        << std::hex << int{r.nOem};
  }
}

TEST(CharSet, AsciiIsTheSameInBoth) {
  for (int c = 0; c < 0x80; ++c) {
    if (c == 0x14 || c == 0x15) continue;
    EXPECT_EQ(ConvertChar(static_cast<char>(c), CHARSET_ANSI, CHARSET_IBMPC_437),
              static_cast<char>(c));
    EXPECT_EQ(ConvertChar(static_cast<char>(c), CHARSET_IBMPC_437, CHARSET_ANSI),
              static_cast<char>(c));
  }
}

TEST(CharSet, MissingCharactersBecomeLookAlikes) {
  // Windows letters without an OEM counterpart lose their accent; frame characters become
  // ASCII lines and crossings.
  EXPECT_EQ(
      Text(String("\xC0\xC1\xC8\xD5\xF8\x93\x94\x96\x80").Convert(CHARSET_ANSI, CHARSET_IBMPC_437)),
      "AAEOo\"\"-E");
  EXPECT_EQ(
      Text(String("\xC9\xCD\xBB\xBA\xB3\xC4\xC5\xE3\xDB").Convert(CHARSET_IBMPC_437, CHARSET_ANSI)),
      "+=+||-+p#");
  // Undefined Windows positions have nothing to become.
  EXPECT_EQ(ConvertChar('\x81', CHARSET_ANSI, CHARSET_IBMPC_437), '?');
}

TEST(CharSet, TheSystemSetIsTheWindowsSet) {
  EXPECT_EQ(GetSystemCharSet(), CHARSET_ANSI);
  EXPECT_EQ(ConvertChar('\xE9', CHARSET_SYSTEM, CHARSET_IBMPC_437), '\x82');
  EXPECT_EQ(ConvertChar('\x82', CHARSET_IBMPC_437, CHARSET_SYSTEM), '\xE9');
  // Sets without tables leave the text alone.
  EXPECT_EQ(ConvertChar('\xE9', CHARSET_ANSI, CHARSET_SYMBOL), '\xE9');
  EXPECT_EQ(ConvertChar('\xE9', CHARSET_ANSI, CHARSET_ANSI), '\xE9');
  EXPECT_EQ(ConvertChar('\x82', CHARSET_IBMPC_850, CHARSET_ANSI), '\x82');
}

TEST(CharSet, StringConversionKeepsOtherCopies) {
  const String aAnsi(
      "Gr\xFC\xDF"
      "e");
  String aOem(aAnsi);
  aOem.Convert(CHARSET_ANSI, CHARSET_IBMPC_437);
  EXPECT_EQ(Text(aOem),
            "Gr\x81\xE1"
            "e");
  EXPECT_EQ(Text(aAnsi),
            "Gr\xFC\xDF"
            "e");
  aOem.Convert(CHARSET_IBMPC_437, CHARSET_ANSI);
  EXPECT_EQ(aOem, aAnsi);
}

TEST(CharSet, LettersAndDigits) {
  EXPECT_TRUE(IsLetterChar('q'));
  EXPECT_TRUE(IsLetterChar('\xE9'));
  EXPECT_TRUE(IsLetterChar('\xDF'));
  EXPECT_TRUE(IsLetterChar('\x8A'));
  EXPECT_FALSE(IsLetterChar('\xD7'));
  EXPECT_FALSE(IsLetterChar('1'));
  EXPECT_FALSE(IsLetterChar('\xA9'));
  EXPECT_TRUE(IsDigitChar('7'));
  EXPECT_FALSE(IsDigitChar('\xB2'));
}

}  // namespace
