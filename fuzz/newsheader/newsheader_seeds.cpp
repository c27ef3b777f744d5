// Seeds of the news reader: an article the library writes, and a plain one.
#include "pelfuzz.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      pelfuzz::Seed("written.art", pelfuzz::SampleMessage()),
      pelfuzz::Seed(
          "plain.art",
          "Path: news!not-for-mail\nFrom: p@example.com\nNewsgroups: a.b,c.d\n"
          "Followup-To: poster\nSubject: s\nXref: news a.b:12 c.d:34\nLines: 1\n\n.text\n"),
  };
}
