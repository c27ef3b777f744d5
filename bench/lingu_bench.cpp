// The linguistic service's hyphenation beside hyphen alone, in one run: 100,000 words of
// Debian's American English dictionary through LinguService::Hyphenate (the service, the
// engine module and its block, the conversion and the minimums) and the same words straight
// through hnj_hyphen_hyphenate2 on the same patterns. "vs_hyphen" is the service's time over
// hyphen's: the processor time of this thread, the median of each side's iterations.
#include <benchmark/benchmark.h>
#include <hyphen.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostsession.h"
#include "services/lingu/linguservice.h"
#include "lingucommand.h"
#include "threadtime.h"

namespace {

constexpr size_t kWords = 100000;

// The dictionary's words of small letters alone, as often over as 100,000 need.
std::vector<std::string> Words() {
  std::vector<std::string> aAll;
  std::ifstream aFile("/usr/share/hunspell/en_US.dic");
  std::string aLine;
  std::getline(aFile, aLine);  // the count
  while (std::getline(aFile, aLine)) {
    aLine = aLine.substr(0, aLine.find('/'));
    if (aLine.empty() || aLine.size() > 63 ||
        !std::all_of(aLine.begin(), aLine.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    aAll.push_back(aLine);
  }
  std::vector<std::string> aWords;
  for (size_t n = 0; !aAll.empty() && aWords.size() < kWords; ++n)
    aWords.push_back(aAll[n % aAll.size()]);
  return aWords;
}

void BM_HyphenateBesideHyphen(benchmark::State& rState) {
  const std::vector<std::string> aWords = Words();
  HostSession aSession;
  std::string aMessage;
  std::unique_ptr<LinguService> pService;
  HyphenDict* pDict = hnj_hyphen_load("/usr/share/hyphen/hyph_en_US.dic");
  if (aWords.size() < kWords || pDict == nullptr ||
      !OpenLinguService(aSession, 0x0409, pService, aMessage)) {
    rState.SkipWithError("Debian's hunspell-en-us and hyphen-en-us are needed");
    if (pDict != nullptr) hnj_hyphen_free(pDict);
    return;
  }
  std::vector<String> aTexts;
  for (const std::string& r : aWords) aTexts.emplace_back(r.c_str());
  std::vector<char> aHyphens(128);
  std::vector<double> aOurs, aPeer;
  size_t nFound = 0;
  for (auto _ : rState) {
    double fStart = ThreadSeconds();
    for (const String& r : aTexts)
      if (pService->Hyphenate(r, 0) == LINGU_HYPHENATE_FOUND) ++nFound;
    aOurs.push_back(ThreadSeconds() - fStart);

    fStart = ThreadSeconds();
    for (const std::string& r : aWords) {
      char** ppRep = nullptr;
      int* pPos = nullptr;
      int* pCut = nullptr;
      hnj_hyphen_hyphenate2(pDict, r.data(), static_cast<int>(r.size()), aHyphens.data(), nullptr,
                            &ppRep, &pPos, &pCut);
      if (ppRep != nullptr) {
        for (size_t i = 0; i < r.size(); ++i) std::free(ppRep[i]);
        std::free(ppRep);
        std::free(pPos);
        std::free(pCut);
      }
      benchmark::DoNotOptimize(aHyphens.data());
    }
    aPeer.push_back(ThreadSeconds() - fStart);
  }
  hnj_hyphen_free(pDict);
  rState.counters["found"] = static_cast<double>(nFound) / static_cast<double>(rState.iterations());
  rState.counters["vs_hyphen"] = Median(aOurs) / Median(aPeer);
}
BENCHMARK(BM_HyphenateBesideHyphen)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
