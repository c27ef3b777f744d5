// Seeds of the intl target: the sections of the USA and of Germany as Windows writes them,
// and one with every key out of its range.
#include <string>
#include <vector>

#include "fuzzhooks.h"

namespace {

KnFuzzSeed Seed(std::string aName, const std::string& rText) {
  return KnFuzzSeed{std::move(aName), std::vector<uint8_t>(rText.begin(), rText.end())};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      Seed("usa",
           "sCountry=United States\niCountry=1\nsLanguage=enu\nsDecimal=.\nsThousand=,\n"
           "sList=,\nsCurrency=$\niCurrency=0\niNegCurr=0\niCurrDigits=2\niDigits=2\n"
           "iDate=0\nsDate=/\nsShortDate=M/d/yy\nsLongDate=dddd, MMMM dd, yyyy\niTime=0\n"
           "sTime=:\ns1159=AM\ns2359=PM\niTLZero=0\niLzero=0\niMeasure=1\n"),
      Seed("germany",
           "sCountry=Deutschland\niCountry=49\nsLanguage=deu\nsDecimal=,\nsThousand=.\n"
           "sList=;\nsCurrency=DM\niCurrency=3\niNegCurr=8\niCurrDigits=2\niDigits=2\n"
           "iDate=1\nsDate=.\nsShortDate=dd.MM.yyyy\nsLongDate=dddd, d. MMMM yyyy\niTime=1\n"
           "sTime=:\ns1159=\ns2359=\niTLZero=1\niLzero=1\niMeasure=0\n"),
      Seed("ranges",
           "iCountry=99999\niCurrency=4\niNegCurr=11\niCurrDigits=x\niDigits=-1\niDate=3\n"
           "sShortDate='d'yMdMy\nsLongDate='unclosed\niTime=2\niTLZero=9\niLzero=2\n"
           "iMeasure=2\nsDecimal=\nsThousand=\n"),
  };
}
