// Seeds of the address target: recipients as users type and drop them, stored lists with
// their prefixes, and subjects of answers.
#include <string>
#include <vector>

#include "fuzzhooks.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      KnFuzzTextSeed("quoted.txt", "\"Doe, J\" <j@example.invalid>, (Bo, B) b@example.invalid"),
      KnFuzzTextSeed("lines.txt", "a@example.invalid\r\nnews:comp.lang\x01"),
      KnFuzzTextSeed("stored.txt",
                     "mailto://acc:smtp/a@example.invalid,news://srv:nntp/comp.lang,,"),
      KnFuzzTextSeed("subject.txt", "Re[123456789]: Re(4) plans"),
      KnFuzzTextSeed("names.txt", "Doe, John <jd@example.invalid> (x"),
  };
}
