// The texts of numbers: numbers and money by their codes, dates and times from day numbers.
#include <charconv>
#include <cmath>
#include <string>

#include "foundation/color.h"
#include "kotlib/numberformat/numberformatter.h"

namespace {

using Field = NumberFormatCode::Field;

constexpr uint16_t kGeneralDecimals = 10;
constexpr double kGeneralFixedLimit = 1e15;

// The decimal digits of |fNumber| rounded to nDecimals, half away from zero, as read from the
// shortest text that reads back as the number (so 2.675 rounds to 2.68, as it reads).
struct Digits {
  std::string aWhole;  // without leading zeros; "0" for none
  std::string aFraction;
};

Digits Round(double fNumber, uint16_t nDecimals) {
  // Room for the largest double with its 309 whole digits, and for the smallest ones, whose digits
  // reach some 324 places behind the point.
  char aBuffer[512];
  const std::to_chars_result r = std::to_chars(aBuffer, aBuffer + sizeof(aBuffer),
                                               std::fabs(fNumber), std::chars_format::fixed);
  const std::string aText(aBuffer, r.ptr);
  const size_t nPoint = aText.find('.');
  std::string aWhole = aText.substr(0, nPoint);
  std::string aFraction = nPoint == std::string::npos ? std::string() : aText.substr(nPoint + 1);
  // The first digit dropped decides alone. The sign was taken off before, so rounding up here
  // means away from zero.
  bool bUp = aFraction.size() > nDecimals && aFraction[nDecimals] >= '5';
  aFraction.resize(nDecimals, '0');
  std::string aAll = aWhole + aFraction;
  // Carries through the whole and decimal digits as one string. 9.995 with two decimals has "999"
  // left and rounds up to "000"; the carry still open puts a "1" in front, and "1000" is split
  // into "10" and "00".
  for (size_t n = aAll.size(); bUp && n-- > 0;) {
    if (aAll[n] == '9') {
      aAll[n] = '0';
    } else {
      ++aAll[n];
      bUp = false;
    }
  }
  if (bUp) aAll.insert(aAll.begin(), '1');
  Digits aDigits{aAll.substr(0, aAll.size() - nDecimals), aAll.substr(aAll.size() - nDecimals)};
  const size_t nFirst = aDigits.aWhole.find_first_not_of('0');
  aDigits.aWhole = nFirst == std::string::npos ? "0" : aDigits.aWhole.substr(nFirst);
  return aDigits;
}

// Asks about the rounded digits rather than the number, so that -0.004 shown with two decimals is
// "0.00" without a sign or red colour.
bool IsZero(const Digits& r) {
  return r.aWhole == "0" && r.aFraction.find_first_not_of('0') == std::string::npos;
}

std::string Group(const std::string& rWhole, char cSep) {
  std::string aOut;
  for (size_t n = 0; n < rWhole.size(); ++n) {
    // A separator goes in where the digits still to come are a multiple of three: in "1234567"
    // before the "2" (six left) and the "5" (three left).
    if (n > 0 && (rWhole.size() - n) % 3 == 0) aOut += cSep;
    aOut += rWhole[n];
  }
  return aOut;
}

// The number without its sign, as a number code shows it.
std::string Amount(const Digits& r, const NumberFormatCode& rCode, const International& rSettings) {
  // A code without a "0" in its whole part leaves out a lone zero, so 0.5 with two decimals
  // becomes ".50".
  std::string aWhole = r.aWhole == "0" && rCode.GetLeading() == 0 ? std::string() : r.aWhole;
  // The zeros are filled in before grouping so that they are grouped too: 12 with five whole
  // digits is "00012", then "00,012".
  if (aWhole.size() < rCode.GetLeading()) aWhole.insert(0, rCode.GetLeading() - aWhole.size(), '0');
  if (rCode.HasThousands()) aWhole = Group(aWhole, rSettings.GetNumThousandSep());
  if (r.aFraction.empty()) return aWhole;
  return aWhole + rSettings.GetNumDecimalSep() + r.aFraction;
}

// The currency symbol and the sign placed as the settings say ("$" the symbol, "n" the amount).
const char* const kPositiveCurrency[] = {"$n", "n$", "$ n", "n $"};
// The position in the table is the settings' value, so the order must not change: 8 stands for "-n
// $" and writes "-5.00 $". A value beyond the table uses the first pattern.
const char* const kNegativeCurrency[] = {"($n)", "-$n", "$-n",  "$n-",  "(n$)", "-n$",
                                         "n-$",  "n$-", "-n $", "-$ n", "n $-"};

std::string PlaceCurrency(const std::string& rAmount, bool bNegative,
                          const International& rSettings) {
  const uint16_t nPositive = rSettings.GetCurrPositiveFormat();
  const uint16_t nNegative = rSettings.GetCurrNegativeFormat();
  const char* pPattern = bNegative ? kNegativeCurrency[nNegative < 11 ? nNegative : 0]
                                   : kPositiveCurrency[nPositive < 4 ? nPositive : 0];
  const String& rSymbol = rSettings.GetCurrSymbol();
  std::string aOut;
  // The pattern is walked, not the text put in, so a symbol that itself contains an "n" is written
  // unchanged.
  for (const char* p = pPattern; *p; ++p) {
    if (*p == '$')
      aOut.append(rSymbol.GetStr(), rSymbol.Len());
    else if (*p == 'n')
      aOut += rAmount;
    else
      aOut += *p;
  }
  return aOut;
}

String ToString(const std::string& r) {
  // The length has to fit 16 bits, so a longer text is cut at STRING_MAXLEN.
  return String(r.c_str(),
                static_cast<uint16_t>(r.size() < STRING_MAXLEN ? r.size() : STRING_MAXLEN));
}

// As many decimals as needed, at most kGeneralDecimals; the settings' decimal separator.
std::string General(double fNumber, const International& rSettings) {
  if (!std::isfinite(fNumber)) {
    char aBuffer[16];
    return std::string(aBuffer, std::to_chars(aBuffer, aBuffer + sizeof(aBuffer), fNumber).ptr);
  }
  if (std::fabs(fNumber) >= kGeneralFixedLimit) {
    char aBuffer[64];
    const std::to_chars_result r = std::to_chars(aBuffer, aBuffer + sizeof(aBuffer), fNumber,
                                                 std::chars_format::scientific, kGeneralDecimals);
    std::string aText(aBuffer, r.ptr);
    const size_t nE = aText.find('e');
    std::string aMantissa = aText.substr(0, nE);
    std::string aExponent = aText.substr(nE + 1);
    // Ten decimals were asked for, so there is a point and the zeros taken off stand behind it:
    // "1.5000000000" becomes "1.5". For "2.0000000000" the point is left at the end and goes in
    // the next step.
    aMantissa.erase(aMantissa.find_last_not_of('0') + 1);
    if (aMantissa.back() == '.') aMantissa.pop_back();
    const size_t nPoint = aMantissa.find('.');
    if (nPoint != std::string::npos) aMantissa[nPoint] = rSettings.GetNumDecimalSep();
    return aMantissa + "E" + aExponent;
  }
  Digits aDigits = Round(fNumber, kGeneralDecimals);
  // For a fraction of zeros alone the search gives npos, and npos + 1 wraps to 0, so the whole
  // fraction is erased and 5 is written without a separator.
  aDigits.aFraction.erase(aDigits.aFraction.find_last_not_of('0') + 1);
  // A number that rounds to zero at ten decimals loses its sign: -1e-12 is "0".
  std::string aText = IsZero(aDigits) || !std::signbit(fNumber) ? "" : "-";
  aText += aDigits.aWhole;
  if (!aDigits.aFraction.empty()) aText += rSettings.GetNumDecimalSep() + aDigits.aFraction;
  return aText;
}

std::string Padded(int64_t n, uint16_t nWidth) {
  std::string a = std::to_string(n);
  if (a.size() < nWidth) a.insert(0, nWidth - a.size(), '0');
  return a;
}

const Color& Red() {
  // Static because GetOutputString hands out its address, which has to outlive the call.
  static const Color aRed(COL_LIGHTRED);
  return aRed;
}

}  // namespace

String NumberFormatter::WriteNumber(double fNumber, const NumberFormatCode& rCode,
                                    const International& rSettings) const {
  // Infinities and NaN have no digits for Round to work on, so General writes them whatever the
  // code is.
  if (rCode.IsGeneral() || !std::isfinite(fNumber)) return ToString(General(fNumber, rSettings));
  const Digits aDigits = Round(fNumber, rCode.GetDecimals());
  const bool bNegative = fNumber < 0 && !IsZero(aDigits);
  const std::string aAmount = Amount(aDigits, rCode, rSettings);
  if (rCode.GetKind() == NUMBERFORMAT_CURRENCY)
    return ToString(PlaceCurrency(aAmount, bNegative, rSettings));
  return ToString(bNegative ? "-" + aAmount : aAmount);
}

String NumberFormatter::WriteDateTime(double fNumber, const NumberFormatCode& rCode,
                                      const International& rSettings) const {
  const bool bTime = rCode.HasTime();
  // Times are shown to the second: what rounds up to the next day belongs to it.
  double fDay = std::floor(fNumber);
  int64_t nSeconds = 0;
  if (bTime && std::isfinite(fNumber)) {
    // Rounding the whole number before splitting it carries into the day: 1.999999 is 172799.9
    // seconds, rounds to 172800 and shows as day 2, 00:00:00. Taking the floor keeps the seconds
    // from 0 to 86399 for negative numbers too: -0.25 is -21600 seconds, so day -1 and 64800
    // seconds, 18:00.
    const double fTotal = std::round(fNumber * 86400.0);
    fDay = std::floor(fTotal / 86400.0);
    nSeconds = static_cast<int64_t>(fTotal - fDay * 86400.0);
  }
  Date aDate;
  // A number outside the years 1 to 9999 is shown as a plain number, also with a code that has a
  // time alone.
  if (!NumberToDate(fDay, aDate)) return ToString(General(fNumber, rSettings));
  std::string aText;
  for (const NumberFormatCode::Token& r : rCode.GetTokens()) {
    switch (r.eField) {
      case Field::Literal: aText += r.cLiteral; break;
      case Field::Day: aText += Padded(aDate.GetDay(), r.nWidth); break;
      case Field::Month: aText += Padded(aDate.GetMonth(), r.nWidth); break;
      case Field::MonthAbbrev: {
        const String& rName = rSettings.GetAbbrevMonthText(aDate.GetMonth());
        aText.append(rName.GetStr(), rName.Len());
        break;
      }
      case Field::MonthName: {
        const String& rName = rSettings.GetMonthText(aDate.GetMonth());
        aText.append(rName.GetStr(), rName.Len());
        break;
      }
      case Field::Year:
        // Early years are filled up to four digits, "0024", which ReadDateTime reads back as the
        // year 24 and not as 2024.
        aText += r.nWidth == 2 ? Padded(aDate.GetYear() % 100, 2) : Padded(aDate.GetYear(), 4);
        break;
      case Field::Hour: aText += Padded(nSeconds / 3600, r.nWidth); break;
      case Field::Minute: aText += Padded(nSeconds / 60 % 60, r.nWidth); break;
      case Field::Second: aText += Padded(nSeconds % 60, r.nWidth); break;
    }
  }
  return ToString(aText);
}

void NumberFormatter::GetOutputString(double fNumber, uint32_t nKey, String& rOut,
                                      const Color** ppColor) const {
  // Set before the kinds branch off, so that the early returns also leave the usual colour.
  if (ppColor) *ppColor = nullptr;
  const Resolved aFormat = Resolve(nKey);
  const NumberFormatCode& rCode = aFormat.aCode;
  switch (rCode.GetKind()) {
    case NUMBERFORMAT_DATE:
    case NUMBERFORMAT_TIME:
    case NUMBERFORMAT_DATETIME: rOut = WriteDateTime(fNumber, rCode, *aFormat.pSettings); return;
    case NUMBERFORMAT_LOGICAL: rOut = fNumber != 0 ? "TRUE" : "FALSE"; return;
    case NUMBERFORMAT_TEXT: rOut = ToString(General(fNumber, *aFormat.pSettings)); return;
    default: break;
  }
  rOut = WriteNumber(fNumber, rCode, *aFormat.pSettings);
  // Rounds as WriteNumber does, so a text that shows zero without a sign is not red either.
  if (ppColor && rCode.IsRed() && fNumber < 0 && !IsZero(Round(fNumber, rCode.GetDecimals())))
    *ppColor = &Red();
}

void NumberFormatter::GetOutputString(const String& rText, uint32_t, String& rOut,
                                      const Color** ppColor) const {
  if (ppColor) *ppColor = nullptr;
  rOut = rText;
}

void NumberFormatter::GetInputLineString(double fNumber, uint32_t nKey, String& rOut) const {
  const Resolved aFormat = Resolve(nKey);
  const NumberFormatCode& rCode = aFormat.aCode;
  const International& rSettings = *aFormat.pSettings;
  switch (rCode.GetKind()) {
    case NUMBERFORMAT_LOGICAL: rOut = fNumber != 0 ? "TRUE" : "FALSE"; return;
    case NUMBERFORMAT_DATE:
    case NUMBERFORMAT_TIME:
    case NUMBERFORMAT_DATETIME:
      // The key's own order, with the whole year, so that an edit keeps the century.
      rOut = WriteDateTime(fNumber, rCode.WithFullYear(), rSettings);
      return;
    default: break;
  }
  // The decimals of the code are not applied here, so 1234.5678 with "#,##0.00" is edited as
  // "1234.5678" and the edit does not lose what the display hides.
  std::string aText = General(fNumber, rSettings);
  // From 10^15 on the text has an exponent, and zeros appended to it would change the number.
  if (rCode.GetKind() == NUMBERFORMAT_CURRENCY && std::isfinite(fNumber) &&
      std::fabs(fNumber) < kGeneralFixedLimit && rCode.GetDecimals() > 0) {
    // At least the currency's decimals.
    size_t nPoint = aText.find(rSettings.GetNumDecimalSep());
    // 5 with two decimals gets the separator and then both zeros, "5.00"; 5.5 gets one zero,
    // "5.50"; 5.125 stays as it is.
    if (nPoint == std::string::npos) {
      nPoint = aText.size();
      aText += rSettings.GetNumDecimalSep();
    }
    const size_t nHave = aText.size() - nPoint - 1;
    if (nHave < rCode.GetDecimals()) aText.append(rCode.GetDecimals() - nHave, '0');
  }
  rOut = ToString(aText);
}
