// Reading texts as numbers: plain numbers and money in the settings' conventions, dates and
// times in the order of their codes. Nothing is read past a character that does not belong:
// such a text is no number.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "kotlib/numberformat/numberformatter.h"

namespace {

using Field = NumberFormatCode::Field;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) {
  // Bytes from 0xC0 up count as letters so that Split keeps a month name containing them in one
  // part. The cast is needed because char may be signed, and such bytes would then compare as
  // negative.
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0xC0;
}
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const String& rText) {
  std::string a(rText.GetStr(), rText.Len());
  const size_t nFirst = a.find_first_not_of(" \t");
  if (nFirst == std::string::npos) return std::string();
  return a.substr(nFirst, a.find_last_not_of(" \t") - nFirst + 1);
}

// Sign, whole digits (in groups of three after each thousands separator), decimals, exponent.
bool ReadPlainText(const std::string& rText, char cDecimal, char cThousands, double& rNumber) {
  size_t n = 0;
  // The number is rebuilt in the one spelling std::from_chars takes, without grouping and with "."
  // for the decimals. With "," for decimals and "." for thousands, "-1.234,5" becomes "-1234.5".
  std::string aCanonical;
  // The conversion takes a minus sign only.
  if (n < rText.size() && (rText[n] == '-' || rText[n] == '+'))
    if (rText[n++] == '-') aCanonical += '-';
  std::string aWhole, aFraction;
  // The first group may have one to three digits, each later one exactly three. In "1234,567" with
  // "," for thousands the separator comes after four digits, so the loop stops there and the text
  // is refused as not fully read.
  size_t nGroup = 0;  // digits since the last thousands separator
  bool bGrouped = false;
  for (; n < rText.size(); ++n) {
    const char c = rText[n];
    if (IsDigit(c)) {
      aWhole += c;
      ++nGroup;
    } else if (c == cThousands && c != cDecimal && !aWhole.empty() &&
               (bGrouped ? nGroup == 3 : nGroup <= 3)) {
      bGrouped = true;
      nGroup = 0;
    } else {
      break;
    }
  }
  // The loop checks a group when the next separator arrives, so the last group is checked here:
  // "1,23" is refused, "1,234" passes.
  if (bGrouped && nGroup != 3) return false;
  if (n < rText.size() && rText[n] == cDecimal) {
    for (++n; n < rText.size() && IsDigit(rText[n]); ++n) aFraction += rText[n];
  }
  // Digits on one side of the decimal separator are enough: ".5" and "5." are numbers, a lone "."
  // or "-" is not.
  if (aWhole.empty() && aFraction.empty()) return false;
  std::string aExponent;
  if (n < rText.size() && (rText[n] == 'E' || rText[n] == 'e')) {
    ++n;
    if (n < rText.size() && (rText[n] == '-' || rText[n] == '+')) aExponent += rText[n++];
    const size_t nStart = n;
    for (; n < rText.size() && IsDigit(rText[n]); ++n) aExponent += rText[n];
    // An exponent needs a digit, so "1E" and "1E+" are refused.
    if (n == nStart) return false;
  }
  if (n != rText.size()) return false;
  aCanonical += aWhole.empty() ? "0" : aWhole;
  if (!aFraction.empty()) aCanonical += "." + aFraction;
  if (!aExponent.empty()) aCanonical += "e" + aExponent;
  double f = 0;
  const std::from_chars_result r =
      std::from_chars(aCanonical.data(), aCanonical.data() + aCanonical.size(), f);
  if (r.ptr != aCanonical.data() + aCanonical.size()) return false;
  // This result stands for too large as well as too small and leaves f as it was, so the size of
  // the number has to be worked out from its digits.
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to be told from 0 is 0; too large is no number.
    const std::string aDigits = aWhole + aFraction;
    const size_t nFirst = aDigits.find_first_not_of('0');
    long nExponent = 0;
    const bool bNegativeExponent = !aExponent.empty() && aExponent[0] == '-';
    // The integer conversion takes no plus sign, so it is skipped. An exponent too long even for a
    // long leaves nExponent unset and is replaced by a large one of the same sign; without an
    // exponent it stays 0.
    if (std::from_chars(aExponent.data() + (!aExponent.empty() && aExponent[0] == '+'),
                        aExponent.data() + aExponent.size(), nExponent)
            .ec == std::errc::result_out_of_range)
      nExponent = bNegativeExponent ? -1000000 : 1000000;
    // The power of ten of the first digit that is not 0. "1e400" gives 1 - 0 - 1 + 400 = 400 and
    // is refused; "0.001e-400" gives 1 - 3 - 1 - 400 = -403 and reads as 0.
    const long nMagnitude =
        static_cast<long>(aWhole.size()) - static_cast<long>(nFirst) - 1 + nExponent;
    if (nMagnitude >= 0) return false;
    f = aCanonical[0] == '-' ? -0.0 : 0.0;
  } else if (r.ec != std::errc() || !std::isfinite(f)) {
    return false;
  }
  rNumber = f;
  return true;
}

bool StartsWithNoCase(const std::string& rText, const String& rWord, const International& r) {
  // An empty word matches nothing, so settings without a currency symbol do not count as having
  // found one.
  if (rWord.IsEmpty() || rText.size() < rWord.Len()) return false;
  return r.Upper(String(rText.c_str(), rWord.Len())) == r.Upper(rWord);
}

bool EndsWithNoCase(const std::string& rText, const String& rWord, const International& r) {
  if (rWord.IsEmpty() || rText.size() < rWord.Len()) return false;
  return r.Upper(String(rText.c_str() + rText.size() - rWord.Len(), rWord.Len())) == r.Upper(rWord);
}

void TrimBlanks(std::string& r) {
  while (!r.empty() && IsBlank(r.front())) r.erase(r.begin());
  while (!r.empty() && IsBlank(r.back())) r.pop_back();
}

// A date or time text as parts: runs of digits and runs of letters, each with the separator
// characters in front of it.
struct TextPart {
  std::string aText;
  std::string aSeparator;
  bool bNumber = false;
};

// Cuts the text wherever digits, letters and other characters change over. "12. Mar 2024" gives
// "12", then "Mar" with ". " in front, then "2024" with " " in front; "30pm" gives two parts, the
// second with an empty separator.
bool Split(const std::string& rText, std::vector<TextPart>& rTextParts) {
  std::string aSeparator;
  for (size_t n = 0; n < rText.size();) {
    const char c = rText[n];
    if (!IsDigit(c) && !IsLetter(c)) {
      aSeparator += c;
      ++n;
      continue;
    }
    TextPart aTextPart;
    aTextPart.bNumber = IsDigit(c);
    while (n < rText.size() && (aTextPart.bNumber ? IsDigit(rText[n]) : IsLetter(rText[n])))
      aTextPart.aText += rText[n++];
    aTextPart.aSeparator = std::move(aSeparator);
    // A moved-from string has no promised content, so it is emptied before the next separator is
    // gathered.
    aSeparator.clear();
    rTextParts.push_back(std::move(aTextPart));
  }
  // Nothing may stand before the first part or after the last.
  return !rTextParts.empty() && rTextParts.front().aSeparator.empty() && aSeparator.empty();
}

// A number part of at most nDigits digits, as a value.
bool TextPartValue(const TextPart& r, size_t nDigits, int32_t& rValue) {
  // The callers' limits of 2 and 4 digits also keep the value far from overflowing.
  if (!r.bNumber || r.aText.size() > nDigits) return false;
  rValue = 0;
  for (char c : r.aText) rValue = rValue * 10 + (c - '0');
  return true;
}

bool MonthOf(const TextPart& r, const International& rSettings, int32_t& rMonth) {
  // A month number is not checked against 12 here; 13 gets through and is refused when
  // ReadDateTime checks the whole date.
  if (r.bNumber) return TextPartValue(r, 2, rMonth);
  const String aWord = rSettings.Upper(String(r.aText.c_str()));
  for (uint16_t n = 1; n <= 12; ++n) {
    if (aWord == rSettings.Upper(rSettings.GetMonthText(n)) ||
        aWord == rSettings.Upper(rSettings.GetAbbrevMonthText(n))) {
      rMonth = n;
      return true;
    }
  }
  return false;
}

}  // namespace

bool NumberFormatter::ReadPlain(const String& rText, const International& rSettings,
                                double& rNumber) const {
  return ReadPlainText(Trimmed(rText), rSettings.GetNumDecimalSep(), rSettings.GetNumThousandSep(),
                       rNumber);
}

bool NumberFormatter::ReadCurrency(const String& rText, const International& rSettings,
                                   double& rNumber) const {
  std::string a = Trimmed(rText);
  bool bNegative = false;
  // Brackets around an amount mean a negative one, so "(5)" reads as -5.
  if (a.size() >= 2 && a.front() == '(' && a.back() == ')') {
    bNegative = true;
    a = a.substr(1, a.size() - 2);
    TrimBlanks(a);
  }
  // The symbol and a sign on either side, in any order, once each.
  const String& rSymbol = rSettings.GetCurrSymbol();
  bool bSymbol = false;
  // Each pass takes off one symbol or minus sign and trims what it uncovers, until nothing
  // changes. With the symbol "$", "5 $-" loses the sign, then the symbol, and leaves "5". The two
  // flags keep either from being taken twice.
  for (bool bChanged = true; bChanged;) {
    bChanged = false;
    if (!bSymbol && StartsWithNoCase(a, rSymbol, rSettings)) {
      a.erase(0, rSymbol.Len());
      bSymbol = bChanged = true;
    } else if (!bSymbol && EndsWithNoCase(a, rSymbol, rSettings)) {
      a.erase(a.size() - rSymbol.Len());
      bSymbol = bChanged = true;
    } else if (!bNegative && !a.empty() && (a.front() == '-' || a.back() == '-')) {
      a.erase(a.front() == '-' ? 0 : a.size() - 1, 1);
      bNegative = bChanged = true;
    }
    TrimBlanks(a);
  }
  // ReadPlainText accepts a sign itself, so one still in front after a negative mark has to be
  // refused here; otherwise "(-5)" would come out as 5.
  if (a.empty() || (bNegative && (a.front() == '-' || a.front() == '+'))) return false;
  double f = 0;
  if (!ReadPlainText(a, rSettings.GetNumDecimalSep(), rSettings.GetNumThousandSep(), f))
    return false;
  rNumber = bNegative ? -f : f;
  return true;
}

bool NumberFormatter::ReadDateTime(const String& rText, const NumberFormatCode& rCode,
                                   const International& rSettings, double& rNumber) const {
  std::vector<TextPart> aTextParts;
  if (!Split(Trimmed(rText), aTextParts)) return false;
  // The next part not yet used. The date takes its parts first, the time goes on from there, and a
  // part left over at the end makes the text no number.
  size_t nAt = 0;
  double fDay = 0;
  if (rCode.HasDate()) {
    // The order of the code's day, month and year; a first part of four digits is a year,
    // which puts the month and the day after it (as the database writes its dates).
    std::vector<Field> aOrder;
    // Literals are passed over, so the separators typed in a date need not be those of the code:
    // "5/3/2024" reads like "5.3.2024". A month counts once, whichever of its forms the code uses.
    for (const NumberFormatCode::Token& r : rCode.GetTokens()) {
      Field e =
          r.eField == Field::MonthAbbrev || r.eField == Field::MonthName ? Field::Month : r.eField;
      if ((e == Field::Day || e == Field::Month || e == Field::Year) &&
          std::find(aOrder.begin(), aOrder.end(), e) == aOrder.end())
        aOrder.push_back(e);
    }
    if (aTextParts[0].bNumber && aTextParts[0].aText.size() == 4 && aOrder.size() == 3 &&
        aOrder[0] != Field::Year)
      aOrder = {Field::Year, Field::Month, Field::Day};
    // A day or month the code does not have counts as 1, so "03.2024" for a code of month and year
    // is 1 March 2024. The year has no such default: 0 fails the check below.
    int32_t nDay = 1, nMonth = 1, nYear = 0;
    for (Field e : aOrder) {
      if (nAt >= aTextParts.size()) return false;
      const TextPart& r = aTextParts[nAt++];
      if (e == Field::Month) {
        if (!MonthOf(r, rSettings, nMonth)) return false;
      } else if (e == Field::Day) {
        if (!TextPartValue(r, 2, nDay)) return false;
      } else {
        // The digits typed, not the width in the code, decide about the century: "24" becomes
        // 2024, while "0024" stays the year 24.
        if (!TextPartValue(r, 4, nYear)) return false;
        // Two digits: 30 to 99 are the 1900s, 0 to 29 the 2000s.
        if (r.aText.size() <= 2) nYear += nYear < 30 ? 2000 : 1900;
      }
    }
    const Date aDate(static_cast<uint16_t>(nDay), static_cast<uint16_t>(nMonth),
                     static_cast<uint16_t>(nYear));
    if (nYear < 1 || nYear > 9999 || !aDate.IsValid()) return false;
    fDay = DateToNumber(aDate);
  }
  double fTime = 0;
  // After a date the time may be left out and is then midnight; a code for a time alone needs one.
  if (rCode.HasTime() && (nAt < aTextParts.size() || !rCode.HasDate())) {
    int32_t aClock[3] = {0, 0, 0};
    const int32_t aLimits[3] = {23, 59, 59};
    size_t nPart = 0;
    // Parts are taken as hours, minutes and seconds in that order, and missing ones stay 0, so
    // "12" is 12:00:00. A letter part ends the loop and is left over, which refuses "12:30pm".
    for (; nPart < 3 && nAt < aTextParts.size() && aTextParts[nAt].bNumber; ++nPart, ++nAt) {
      if (!TextPartValue(aTextParts[nAt], 2, aClock[nPart]) || aClock[nPart] > aLimits[nPart])
        return false;
    }
    if (nPart == 0) return false;
    double fFraction = 0;
    // Parts of a second after the seconds: "12:30:15.25".
    if (nPart == 3 && nAt < aTextParts.size() && aTextParts[nAt].bNumber &&
        (aTextParts[nAt].aSeparator == "." ||
         aTextParts[nAt].aSeparator == std::string(1, rSettings.GetTime100SecSep()))) {
      const std::string& rDigits = aTextParts[nAt++].aText;
      double fScale = 0.1;
      // Digits after the ninth are used up but do not count. "25" gives 2 * 0.1 + 5 * 0.01 = 0.25
      // seconds.
      for (size_t n = 0; n < rDigits.size() && n < 9; ++n, fScale /= 10)
        fFraction += (rDigits[n] - '0') * fScale;
    }
    fTime = (aClock[0] * 3600.0 + aClock[1] * 60.0 + aClock[2] + fFraction) / 86400.0;
  }
  if (nAt != aTextParts.size()) return false;
  // The time is added before day 0 as well: 29 December 1899, 18:00 is -1 + 0.75 = -0.25, the form
  // WriteDateTime takes apart again.
  rNumber = fDay + fTime;
  return true;
}

bool NumberFormatter::ParseNumber(const String& rText, uint32_t nKey, double& rNumber) const {
  // The key picks the way of reading and the settings; the decimals of a number code do not limit
  // the text, so "1.234" read with "0.00" keeps its third decimal. When reading fails, rNumber is
  // left as it was.
  const Resolved aFormat = Resolve(nKey);
  const International& rSettings = *aFormat.pSettings;
  switch (aFormat.aCode.GetKind()) {
    case NUMBERFORMAT_CURRENCY: return ReadCurrency(rText, rSettings, rNumber);
    case NUMBERFORMAT_DATE:
    case NUMBERFORMAT_TIME:
    case NUMBERFORMAT_DATETIME: return ReadDateTime(rText, aFormat.aCode, rSettings, rNumber);
    case NUMBERFORMAT_LOGICAL: {
      const String aWord = rSettings.Upper(String(Trimmed(rText).c_str()));
      if (aWord == String("TRUE") || aWord == String("FALSE")) {
        rNumber = aWord == String("TRUE") ? 1 : 0;
        return true;
      }
      // A truth value may also be typed as a number, which is kept as it is and not turned into 1.
      return ReadPlain(rText, rSettings, rNumber);
    }
    default: return ReadPlain(rText, rSettings, rNumber);
  }
}
