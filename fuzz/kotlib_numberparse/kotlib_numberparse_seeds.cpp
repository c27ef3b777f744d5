// Seeds of the number-reading target: the texts the formatter writes for sample values with
// every standard key in both settings, and a few typed ones.
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "kotlib/numberformat/numberformatter.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  auto Add = [&aSeeds](const String& rText) {
    const auto* p = reinterpret_cast<const uint8_t*>(rText.GetStr());
    aSeeds.push_back(KnFuzzSeed{"text-" + std::to_string(aSeeds.size() + 1) + ".txt",
                                std::vector<uint8_t>(p, p + rText.Len())});
  };
  const uint32_t aKeys[] = {NUMBERKEY_GENERAL, NUMBERKEY_THOUSANDS_DEC, NUMBERKEY_CURRENCY,
                            NUMBERKEY_DATE,    NUMBERKEY_DATETIME,      NUMBERKEY_ISO_DATETIME,
                            NUMBERKEY_LOGICAL};
  const double aValues[] = {-1234567.891, 45351.37852, 1.5e20, 0};
  for (const LanguageType eLanguage : {LANGUAGE_ENGLISH_US, LANGUAGE_GERMAN}) {
    const NumberFormatter aFormatter(eLanguage);
    for (const uint32_t nKey : aKeys)
      for (const double f : aValues) {
        String aOut;
        aFormatter.GetOutputString(f, nKey, aOut);
        Add(aOut);
      }
  }
  for (const char* p : {" -1.5e-3 ", "(DM 12,50)", "29 Feb 2024", "2024-02-29 09:05:03.25", "true"})
    Add(p);
  return aSeeds;
}
