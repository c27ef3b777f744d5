// The library's start and end in a task of the host's machine (real clock, installed fonts),
// and a whole `knhost render` of a one-record metafile, each beside the process start of a
// program linked the same way that does nothing (startbare). Each reports the ratio of the
// medians ("vs_process") and the medians themselves in milliseconds: what the library adds
// to a program's start is the difference.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "benchsession.h"

extern char** environ;

namespace {

// The folder of this program, where the build puts knhost and startbare as well.
std::string ProgramDir() {
  std::vector<char> aPath(4096);
  const ssize_t n = readlink("/proc/self/exe", aPath.data(), aPath.size() - 1);
  if (n <= 0) return ".";
  std::string s(aPath.data(), static_cast<size_t>(n));
  const size_t nSlash = s.rfind('/');
  return nSlash == std::string::npos ? "." : s.substr(0, nSlash);
}

// Runs the program to its end; false when it could not start or did not end with 0.
bool Run(const std::vector<std::string>& rArgs) {
  std::vector<char*> aArgv;
  for (const std::string& s : rArgs) aArgv.push_back(const_cast<char*>(s.c_str()));
  aArgv.push_back(nullptr);
  // What the program says goes nowhere, as the bare program says nothing.
  posix_spawn_file_actions_t aActions;
  if (posix_spawn_file_actions_init(&aActions) != 0) return false;
  posix_spawn_file_actions_addopen(&aActions, 1, "/dev/null", O_WRONLY, 0);
  pid_t nPid = 0;
  const int nError = posix_spawn(&nPid, aArgv[0], &aActions, nullptr, aArgv.data(), environ);
  posix_spawn_file_actions_destroy(&aActions);
  if (nError != 0) return false;
  int nStatus = 0;
  if (waitpid(nPid, &nStatus, 0) != nPid) return false;
  return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

// Times aStep beside the bare program's start, in turns, and reports both medians.
template <class Step>
void BesideBareStart(benchmark::State& rState, Step aStep) {
  const std::vector<std::string> aBare{ProgramDir() + "/startbare"};
  std::vector<double> aSteps;
  std::vector<double> aBares;
  for (auto _ : rState) {
    auto aStart = bench::Clock::now();
    if (!aStep()) {
      rState.SkipWithError("the step failed");
      return;
    }
    const double fStep = bench::Seconds(aStart);
    rState.SetIterationTime(fStep);
    aSteps.push_back(fStep);
    aStart = bench::Clock::now();
    if (!Run(aBare)) {
      rState.SkipWithError("the bare program did not run");
      return;
    }
    aBares.push_back(bench::Seconds(aStart));
  }
  const double fStep = bench::Median(aSteps);
  const double fBare = bench::Median(aBares);
  rState.counters["vs_process"] = fBare > 0 ? fStep / fBare : 0;
  rState.counters["step_ms"] = fStep * 1e3;
  rState.counters["process_ms"] = fBare * 1e3;
}

void BM_LibraryStartEnd(benchmark::State& rState) {
  BesideBareStart(rState, [] {
    HostSession aSession;
    if (!aSession.Start()) return false;
    aSession.End();
    return true;
  });
}
BENCHMARK(BM_LibraryStartEnd)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// A plain Windows metafile of one record, a line, after the header and before the end.
bool WriteOneRecordMetafile(const std::string& rPath) {
  // The header: 17 words in all, no objects, the longest record 5 words.
  // clang-format off
  const uint16_t aWords[] = {1, 9, 0x0300, 17, 0, 0, 5, 0, 0,
                             5, 0, 0x0213, 12, 12,  // LineTo(12, 12)
                             3, 0, 0x0000};         // the end
  // clang-format on
  std::FILE* pFile = std::fopen(rPath.c_str(), "wb");
  if (!pFile) return false;
  const bool bOk = std::fwrite(aWords, sizeof aWords, 1, pFile) == 1;
  return std::fclose(pFile) == 0 && bOk;
}

void BM_RenderOneRecord(benchmark::State& rState) {
  char aDir[] = "/tmp/start_bench.XXXXXX";
  if (!mkdtemp(aDir)) {
    rState.SkipWithError("no folder for the metafile");
    return;
  }
  const std::string sDir = aDir;
  const std::string sWmf = sDir + "/line.wmf";
  const std::string sPng = sDir + "/line.png";
  if (!WriteOneRecordMetafile(sWmf)) {
    rState.SkipWithError("the metafile could not be written");
    return;
  }
  const std::vector<std::string> aRender{
      ProgramDir() + "/knhost", "render", sWmf, "-o", sPng, "--size", "16,16"};
  BesideBareStart(rState, [&] { return Run(aRender); });
  std::remove(sPng.c_str());
  std::remove(sWmf.c_str());
  rmdir(aDir);
}
BENCHMARK(BM_RenderOneRecord)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
