/*
 * Translates between number format codes as text and their parsed form. Parse recognises the fixed
 * words first, then flags with a number pattern, then date and time fields, which it keeps as
 * tokens. GetCode goes the other way, through MakeNumberCode for numbers and currency and through
 * the tokens for dates and times. MakeDateCode and MakeTimeCode build codes from the international
 * settings in the same notation that Parse reads.
 */
#include "kotlib/numberformat/numberformatcode.h"

namespace {

constexpr uint16_t kMostDigits = 15;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the code goes on at nPos with the word (letters in either case).
bool HasWord(const String& rCode, uint16_t nPos, const char* pWord) {
  for (uint16_t n = 0; pWord[n] != 0; ++n)
    if (UpperAscii(rCode.GetChar(static_cast<uint16_t>(nPos + n))) != pWord[n]) return false;
  return true;
}

bool IsWholeWord(const String& rCode, const char* pWord) {
  return HasWord(rCode, 0, pWord) && rCode.Len() == String(pWord).Len();
}

}  // namespace

bool operator==(const NumberFormatCode::Token& a, const NumberFormatCode::Token& b) {
  return a.eField == b.eField && a.nWidth == b.nWidth && a.cLiteral == b.cLiteral;
}

bool operator==(const NumberFormatCode& a, const NumberFormatCode& b) {
  return a.nKind == b.nKind && a.bGeneral == b.bGeneral && a.bThousands == b.bThousands &&
         a.bRed == b.bRed && a.nDecimals == b.nDecimals && a.nLeading == b.nLeading &&
         a.aTokens == b.aTokens;
}

// The comparisons here and in HasTime rest on the order of Field's values: the date fields stand
// together from Day to Year, and the time fields from Hour on. A new field has to be placed
// accordingly.
bool NumberFormatCode::HasDate() const {
  for (const Token& r : aTokens)
    if (r.eField >= Field::Day && r.eField <= Field::Year) return true;
  return false;
}

bool NumberFormatCode::HasTime() const {
  for (const Token& r : aTokens)
    if (r.eField >= Field::Hour) return true;
  return false;
}

NumberFormatCode NumberFormatCode::WithFullYear() const {
  NumberFormatCode aCode = *this;
  for (Token& r : aCode.aTokens)
    if (r.eField == Field::Year) r.nWidth = 4;
  return aCode;
}

// Everything is read into aRead and assigned at the end, so a code that is refused leaves this
// object as it was.
bool NumberFormatCode::Parse(const String& rCode) {
  NumberFormatCode aRead;
  aRead.bGeneral = false;
  bool bDone = false;
  if (IsWholeWord(rCode, "GENERAL")) {
    aRead.bGeneral = true;
    bDone = true;
  } else if (rCode == String("@")) {
    aRead.nKind = NUMBERFORMAT_TEXT;
    bDone = true;
  } else if (IsWholeWord(rCode, "BOOLEAN")) {
    aRead.nKind = NUMBERFORMAT_LOGICAL;
    bDone = true;
  } else {
    // The flags in front, in either order, once each.
    uint16_t nPos = 0;
    bool bCurrency = false;
    // A flag given twice ends the loop, and its "[" is then refused by ParseNumber. The steps of 5
    // and 6 are the lengths of "[RED]" and "[CURR]".
    for (;;) {
      if (!aRead.bRed && HasWord(rCode, nPos, "[RED]")) {
        aRead.bRed = true;
        nPos = static_cast<uint16_t>(nPos + 5);
      } else if (!bCurrency && HasWord(rCode, nPos, "[CURR]")) {
        bCurrency = true;
        nPos = static_cast<uint16_t>(nPos + 6);
      } else {
        break;
      }
    }
    // A code that starts with a letter and has no flags cannot be a number pattern and goes
    // straight to the date fields. After a flag only a number may follow, so "[RED]DD" is refused.
    if (bCurrency || aRead.bRed || !IsLetter(rCode.GetChar(0))) {
      bDone = aRead.ParseNumber(rCode, nPos);
      // This has to come after ParseNumber, which sets the kind to a plain number.
      if (bCurrency) aRead.nKind = NUMBERFORMAT_CURRENCY;
    }
    if (!bDone && nPos == 0) bDone = aRead.ParseDateTime(rCode);
  }
  if (!bDone) return false;
  *this = aRead;
  return true;
}

// Counts the digits: "#,##0.00" gives one leading zero, two decimals and thousands separators. The
// number of "#"s is not kept, and a comma anywhere in the whole part turns the separators on.
bool NumberFormatCode::ParseNumber(const String& rCode, uint16_t nStart) {
  uint16_t nWhole = 0, nZeros = 0, nDecimalCount = 0;
  bool bPoint = false;
  for (uint16_t n = nStart; n < rCode.Len(); ++n) {
    const char c = rCode.GetChar(n);
    if (bPoint) {
      if (c != '0') return false;
      ++nDecimalCount;
    } else if (c == '0') {
      ++nWhole;
      ++nZeros;
    } else if (c == '#') {
      // A "#" after a "0" would be a digit shown only when needed before one always shown.
      if (nZeros > 0) return false;
      ++nWhole;
    } else if (c == ',') {
      bThousands = true;
    } else if (c == '.') {
      bPoint = true;
    } else {
      return false;
    }
  }
  // At least one digit is needed in front of the point, so ".00" is refused.
  if (nWhole == 0 || nZeros > kMostDigits || nDecimalCount > kMostDigits) return false;
  nKind = NUMBERFORMAT_NUMBER;
  nLeading = nZeros;
  nDecimals = nDecimalCount;
  return true;
}

// Splits the code into runs of one letter, in either case, and single other characters, which
// become literals. "D.MMM" gives a day of width 1, the literal "." and an abbreviated month.
bool NumberFormatCode::ParseDateTime(const String& rCode) {
  std::vector<Token> aRead;
  for (uint16_t n = 0; n < rCode.Len();) {
    const char c = UpperAscii(rCode.GetChar(n));
    if (!IsLetter(c)) {
      aRead.push_back(Token{Field::Literal, 0, rCode.GetChar(n)});
      ++n;
      continue;
    }
    uint16_t nRun = 1;
    while (UpperAscii(rCode.GetChar(static_cast<uint16_t>(n + nRun))) == c) ++nRun;
    n = static_cast<uint16_t>(n + nRun);
    Token aToken{Field::Literal, static_cast<uint8_t>(nRun), 0};
    switch (c) {
      case 'D': aToken.eField = Field::Day; break;
      case 'M':
        aToken.eField = nRun == 3   ? Field::MonthAbbrev
                        : nRun == 4 ? Field::MonthName
                                    : Field::Month;
        break;
      case 'Y': aToken.eField = Field::Year; break;
      case 'H': aToken.eField = Field::Hour; break;
      case 'S': aToken.eField = Field::Second; break;
      default: return false;
    }
    // Years take two or four letters, months up to four, the other fields up to two; "YYY" and
    // "HHH" are refused.
    const bool bWidthOk = aToken.eField == Field::Year ? (nRun == 2 || nRun == 4)
                          : aToken.eField == Field::Month || aToken.eField == Field::MonthAbbrev ||
                                  aToken.eField == Field::MonthName
                              ? nRun <= 4
                              : nRun <= 2;
    if (!bWidthOk) return false;
    // The field alone tells these two month forms apart, so no width is kept; GetCode puts back
    // the 3 or 4 letters.
    if (aToken.eField == Field::MonthAbbrev || aToken.eField == Field::MonthName) aToken.nWidth = 0;
    aRead.push_back(aToken);
  }
  // An "M" next to an hour or a second stands for the minutes.
  for (size_t n = 0; n < aRead.size(); ++n) {
    if (aRead[n].eField != Field::Month) continue;
    Field ePrevious = Field::Literal, eNext = Field::Literal;
    for (size_t k = n; k-- > 0;)
      if (aRead[k].eField != Field::Literal) {
        ePrevious = aRead[k].eField;
        break;
      }
    for (size_t k = n + 1; k < aRead.size(); ++k)
      if (aRead[k].eField != Field::Literal) {
        eNext = aRead[k].eField;
        break;
      }
    if (ePrevious == Field::Hour || eNext == Field::Second) aRead[n].eField = Field::Minute;
  }
  // The tokens must be in place before HasDate and HasTime are asked, as both look through
  // aTokens.
  aTokens = std::move(aRead);
  const bool bDate = HasDate(), bTime = HasTime();
  if (!bDate && !bTime) return false;
  nKind = bDate && bTime ? NUMBERFORMAT_DATETIME : bDate ? NUMBERFORMAT_DATE : NUMBERFORMAT_TIME;
  return true;
}

String NumberFormatCode::MakeNumberCode(bool bThousands, bool bRed, uint16_t nDecimals,
                                        uint16_t nLeading, bool bCurrency) {
  // The same limit that ParseNumber sets, so that the digit counts written here can be read back.
  if (nDecimals > kMostDigits) nDecimals = kMostDigits;
  if (nLeading > kMostDigits) nLeading = kMostDigits;
  // The whole part: the digits always shown, after "#"s up to one digit, or up to a group of
  // four with its separator ("#,##0").
  String aWhole;
  const uint16_t nWidth = bThousands ? 4 : 1;
  for (uint16_t n = nLeading; n < nWidth; ++n) aWhole += '#';
  for (uint16_t n = 0; n < nLeading; ++n) aWhole += '0';
  // The separator goes in behind the first character: one leading zero gives "###0", which becomes
  // "#,##0".
  if (bThousands) aWhole.Insert(',', 1);
  String aCode;
  if (bRed) aCode += "[RED]";
  if (bCurrency) aCode += "[CURR]";
  aCode += aWhole;
  if (nDecimals > 0) {
    aCode += '.';
    for (uint16_t n = 0; n < nDecimals; ++n) aCode += '0';
  }
  return aCode;
}

// Codes come back in one spelling, not as they were typed: "hh:mm" returns as "HH:MM", and
// "[CURR][RED]0" as "[RED][CURR]0".
String NumberFormatCode::GetCode() const {
  if (bGeneral) return String("General");
  switch (nKind) {
    case NUMBERFORMAT_TEXT: return String("@");
    case NUMBERFORMAT_LOGICAL: return String("BOOLEAN");
    case NUMBERFORMAT_NUMBER:
    case NUMBERFORMAT_CURRENCY:
      return MakeNumberCode(bThousands, bRed, nDecimals, nLeading, nKind == NUMBERFORMAT_CURRENCY);
    default: break;
  }
  String aCode;
  for (const Token& r : aTokens) {
    char c = 0;
    uint16_t nRun = r.nWidth;
    switch (r.eField) {
      case Field::Literal: aCode += r.cLiteral; continue;
      case Field::Day: c = 'D'; break;
      case Field::Month:
      // Months and minutes share the letter; ParseDateTime tells them apart again by their
      // neighbours.
      case Field::Minute: c = 'M'; break;
      case Field::MonthAbbrev: c = 'M', nRun = 3; break;
      case Field::MonthName: c = 'M', nRun = 4; break;
      case Field::Year: c = 'Y'; break;
      case Field::Hour: c = 'H'; break;
      case Field::Second: c = 'S'; break;
    }
    for (uint16_t n = 0; n < nRun; ++n) aCode += c;
  }
  return aCode;
}

// With day before month, leading zeros, century and "." as separator this gives "DD.MM.YYYY".
// Formats other than DMY and YMD put the month first.
String NumberFormatCode::MakeDateCode(const International& rSettings) {
  const String aDay(rSettings.IsDateDayLeadingZero() ? "DD" : "D");
  const String aMonth(rSettings.IsDateMonthLeadingZero() ? "MM" : "M");
  const String aYear(rSettings.IsDateCentury() ? "YYYY" : "YY");
  const String aSep(rSettings.GetDateSep());
  switch (rSettings.GetDateFormat()) {
    case DMY: return aDay + aSep + aMonth + aSep + aYear;
    case YMD: return aYear + aSep + aMonth + aSep + aDay;
    default: return aMonth + aSep + aDay + aSep + aYear;
  }
}

String NumberFormatCode::MakeTimeCode(const International& rSettings) {
  const String aSep(rSettings.GetTimeSep());
  // Only the hour follows the leading zero setting. "MM" comes right after the hour, so
  // ParseDateTime reads it as minutes.
  return String(rSettings.IsTimeLeadingZero() ? "HH" : "H") + aSep + "MM" + aSep + "SS";
}
