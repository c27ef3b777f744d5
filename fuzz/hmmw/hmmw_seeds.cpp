// Seeds of the hmmw target: manifests as the engine's data directories hold them, and words
// that reach the dictionaries, the suggestions and the patterns' breaks.
#include "fuzzhooks.h"

namespace {

KnFuzzSeed Seed(const char* pName, std::string aText) {
  return KnFuzzSeed{pName, std::vector<uint8_t>(aText.begin(), aText.end())};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      Seed("spelling-manifest", "aff=L1.AFF\r\ndic=L1.DIC\r\n"),
      Seed("pattern-manifest", "patterns=U8.PAT\r\n"),
      Seed("words", "the\nteh\nhyphenation\nSchiffahrt\nabbaffahrt\nM\xFCller\ng\xFC\xFCg\n"),
      Seed("long-words", std::string(64, 'b') + "\n" + std::string(70, 'f') + "\n"),
  };
}
