// A text typed into a cell or handed to a macro, read as a number with every standard key, in
// the settings of a decimal point and of a decimal comma. Invariants: what is read is a finite
// number; its text under the same key reads again; a general number reads back within its ten
// decimals, a date of the database's form as the same day.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzzhooks.h"
#include "kotlib/numberformat/numberformatter.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

const uint32_t kKeys[] = {
    NUMBERKEY_GENERAL,       NUMBERKEY_INTEGER,  NUMBERKEY_DECIMAL,  NUMBERKEY_THOUSANDS,
    NUMBERKEY_THOUSANDS_DEC, NUMBERKEY_CURRENCY, NUMBERKEY_DATE,     NUMBERKEY_ISO_DATE,
    NUMBERKEY_TIME,          NUMBERKEY_ISO_TIME, NUMBERKEY_DATETIME, NUMBERKEY_ISO_DATETIME,
    NUMBERKEY_LOGICAL,       NUMBERKEY_TEXT,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const NumberFormatter aUs(LANGUAGE_ENGLISH_US);
  static const NumberFormatter aGerman(LANGUAGE_GERMAN);
  const String aText(reinterpret_cast<const char*>(pData),
                     static_cast<uint16_t>(nSize < STRING_MAXLEN ? nSize : STRING_MAXLEN));
  for (const NumberFormatter* pFormatter : {&aUs, &aGerman}) {
    for (const uint32_t nKey : kKeys) {
      double f = 0;
      if (!pFormatter->ParseNumber(aText, nKey, f)) continue;
      Check(std::isfinite(f));
      String aOut;
      pFormatter->GetOutputString(f, nKey, aOut);
      double fAgain = 0;
      Check(pFormatter->ParseNumber(aOut, nKey, fAgain));
      if (nKey == NUMBERKEY_GENERAL)
        Check(std::fabs(fAgain - f) <= 1e-10 * std::fmax(1.0, std::fabs(f)));
      if (nKey == NUMBERKEY_ISO_DATE) Check(fAgain == f);
      pFormatter->GetInputLineString(f, nKey, aOut);
      Check(pFormatter->ParseNumber(aOut, nKey, fAgain));
    }
  }
  return 0;
}
