// WIN.INI's [intl] section as the utility library reads it: the input is the section's lines
// ("key=value"), the settings made of them write dates, times, numbers and amounts.
// Invariant: where the separators are no digits, the digits of a number's text are the
// number's own, with as many decimals as asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "kutils/date.h"
#include "kutils/international.h"
#include "kutils/time.h"

namespace {

std::map<std::string, std::string> Lines(const uint8_t* pData, size_t nSize) {
  std::map<std::string, std::string> aKeys;
  const std::string aText(reinterpret_cast<const char*>(pData), nSize);
  for (size_t nAt = 0; nAt < aText.size();) {
    size_t nEnd = aText.find('\n', nAt);
    if (nEnd == std::string::npos) nEnd = aText.size();
    const std::string aLine = aText.substr(nAt, nEnd - nAt);
    const size_t nEquals = aLine.find('=');
    if (nEquals != std::string::npos) aKeys[aLine.substr(0, nEquals)] = aLine.substr(nEquals + 1);
    nAt = nEnd + 1;
  }
  return aKeys;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a text, leading zeros dropped.
std::string DigitsOf(const String& r) {
  std::string a;
  for (uint16_t i = 0; i < r.Len(); ++i)
    if (IsDigit(r.GetChar(i))) a += r.GetChar(i);
  const size_t nFirst = a.find_first_not_of('0');
  return nFirst == std::string::npos ? "0" : a.substr(nFirst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::map<std::string, std::string> aKeys = Lines(pData, nSize);
  const International aIntn =
      International::FromIntlSection([&aKeys](const char* pKey, String& rValue) {
        const auto it = aKeys.find(pKey);
        if (it == aKeys.end()) return false;
        rValue = String(it->second.c_str(), static_cast<uint16_t>(it->second.size() & 0x7FFF));
        return true;
      });
  const Date aDate(29, 2, 1996);
  aIntn.GetDate(aDate);
  aIntn.GetLongDate(aDate);
  aIntn.GetTime(Time(13, 5, 9, 7), true, true);
  aIntn.GetDuration(Time(-1020304), true, true);
  const bool bPlainSeparators = !IsDigit(aIntn.GetNumDecimalSep()) &&
                                !IsDigit(aIntn.GetNumThousandSep());
  for (const int32_t n : {0, 7, -1234567, INT32_MIN}) {
    for (const uint16_t nDigits : {uint16_t{0}, uint16_t{2}, uint16_t{19}, aIntn.GetNumDigits()}) {
      // Far beyond any edit field's text; the settings may ask for it all the same.
      if (nDigits > 1000) continue;
      const String aNum = aIntn.GetNum(n, nDigits);
      aIntn.GetCurr(n, nDigits);
      const std::string aExpected = std::to_string(n < 0 ? -static_cast<int64_t>(n) : n);
      if (bPlainSeparators && DigitsOf(aNum) != aExpected) std::abort();
    }
  }
  return 0;
}
