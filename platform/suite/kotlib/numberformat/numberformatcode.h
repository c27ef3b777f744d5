// NumberFormatCode: one format code of the number formatter, read from its text into what the
// formatter needs to write and read values with it. Codes are written the same in every
// language ("." marks the decimals and "," the thousands); the settings of the key's language
// supply the separators, the currency and the month names when a value is written or read.
//
//   General           a number with as many decimals as it needs, at most 10 (numbers of 10^15
//                     and more in the form 1.5E+20)
//   0  0.00  #,##0.00 a number: each "0" of the whole part is a digit always shown, "#" one
//                     shown when needed, a "," anywhere in it groups the thousands; each "0"
//                     after the "." is a decimal (at most 15, and at most 15 whole digits)
//   [RED]...          in front of a number or currency code: negative numbers show in red
//   [CURR]#,##0.00    an amount of money: the number with the currency symbol and the sign
//                     placed as the settings say
//   D DD M MM MMM MMMM YY YYYY
//                     a date: day, month (number, padded number, short or long name), year of
//                     two or four digits; any other character is written as it is
//   H HH M MM S SS    a time: hours, minutes (an "M" after an hour is one), seconds
//   DD.MM.YYYY HH:MM:SS
//                     a date and a time (the date part first)
//   @                 a text, shown as it is
//   BOOLEAN           a truth value: TRUE for any number but 0, FALSE for 0
// Letters of codes may be written in either case.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/international.h"
#include "kutils/string.h"

// The kinds of formats, as the database module asks for their standard formats.
constexpr uint16_t NUMBERFORMAT_DATE = 2;
constexpr uint16_t NUMBERFORMAT_TIME = 4;
constexpr uint16_t NUMBERFORMAT_DATETIME = 6;
constexpr uint16_t NUMBERFORMAT_CURRENCY = 8;
constexpr uint16_t NUMBERFORMAT_NUMBER = 16;
constexpr uint16_t NUMBERFORMAT_TEXT = 256;
constexpr uint16_t NUMBERFORMAT_LOGICAL = 1024;

class NumberFormatCode {
 public:
  // The parts of a date or time code, in their order.
  enum class Field : uint8_t {
    Literal,
    Day,
    Month,
    MonthAbbrev,
    MonthName,
    Year,
    Hour,
    Minute,
    Second,
  };
  struct Token {
    Field eField = Field::Literal;
    uint8_t nWidth = 0;  // digits shown at least (Year: 2 or 4); a literal's character
    char cLiteral = 0;
  };

  NumberFormatCode() = default;

  // False for a text that is no code; the object is then unchanged.
  [[nodiscard]] bool Parse(const String& rCode);
  // The code in its canonical spelling.
  String GetCode() const;
  static String MakeNumberCode(bool bThousands, bool bRed, uint16_t nDecimals, uint16_t nLeading,
                               bool bCurrency = false);
  // The settings' short date and time of day.
  static String MakeDateCode(const International& rSettings);
  static String MakeTimeCode(const International& rSettings);

  uint16_t GetKind() const { return nKind; }
  bool IsGeneral() const { return bGeneral; }
  bool HasThousands() const { return bThousands; }
  bool IsRed() const { return bRed; }
  uint16_t GetDecimals() const { return nDecimals; }
  uint16_t GetLeading() const { return nLeading; }
  const std::vector<Token>& GetTokens() const { return aTokens; }
  bool HasDate() const;
  bool HasTime() const;
  // The same code with four-digit years.
  NumberFormatCode WithFullYear() const;

  friend bool operator==(const NumberFormatCode&, const NumberFormatCode&);

 private:
  [[nodiscard]] bool ParseNumber(const String& rCode, uint16_t nStart);
  [[nodiscard]] bool ParseDateTime(const String& rCode);

  uint16_t nKind = NUMBERFORMAT_NUMBER;
  bool bGeneral = true;
  bool bThousands = false;
  bool bRed = false;
  uint16_t nDecimals = 0;
  uint16_t nLeading = 1;
  std::vector<Token> aTokens;
};

bool operator==(const NumberFormatCode::Token& a, const NumberFormatCode::Token& b);
