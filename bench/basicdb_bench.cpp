// A macro reading a dBase table of 10 000 rows record by record (.DataNextRecord, then
// .DataColumn of the record's NAME) through the macro runner, the framework's slot dispatch
// and the macro database context, beside the same walk over the engine's cursor alone (move
// next, read the value). Both run in one process on one machine; the counter "vs_engine" is
// the macro's time over the engine loop's, each side's median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dbasetable.h"
#include "hostsession.h"
#include "mqlib/mqscript.h"
#include "officeapplication.h"
#include "tbeengine.h"
#include "win16.h"

namespace {

constexpr unsigned kRows = 10000;
using Clock = std::chrono::steady_clock;

constexpr const char* kMacro =
    ".AddDatabaseConnection \"C:\\DATA\\BENCH.PMB\" \"typ=DBF;dsn=C:\\DATA;isdir\"\n"
    ".OpenDatabaseConnection \"C:\\DATA\\BENCH.PMB\"\n"
    ".OpenTableConnection \"T\"\n"
    ".DataFirstRecord\n"
    "print \"start\"\n"
    "while .DataNextRecord\n"
    "  set aName = .DataColumn \"NAME\"\n"
    "end\n"
    "print \"end\"\n"
    "print aName\n";

// The macro's walk, timed from its "start" line to its "end" line; 0 when it failed.
double MacroSeconds() {
  HostSession aSession;
  const std::filesystem::path aRoot = aSession.GetMachine().Root();
  std::filesystem::create_directories(aRoot / "c" / "DATA");
  std::filesystem::create_directories(aRoot / "c" / "KNSUITE" / "USER" / "BOOKMARK");
  WriteBenchTable(aRoot / "c" / "DATA" / "T.DBF", kRows);
  MqScript aScript;
  String aWhy;
  if (!aScript.Read(kMacro, std::char_traits<char>::length(kMacro), aWhy)) return 0;
  Clock::time_point aStart;
  double fSeconds = 0;
  std::string aLast;
  HostOfficeApplication aApp(0x40, &aScript, std::string(), [&](const std::string& rLine) {
    if (rLine == "start") aStart = Clock::now();
    if (rLine == "end") fSeconds = std::chrono::duration<double>(Clock::now() - aStart).count();
    aLast = rLine;
  });
  if (!aSession.Start(HostTask{0, false, &aApp})) return 0;
  aApp.Main(0, 1);
  aSession.End();
  // The walk read every record up to the last.
  return aApp.HasFailed() || aLast != BenchRowName(kRows - 1) ? 0 : fSeconds;
}

// The same walk over the engine's cursor; 0 when it failed.
double EngineSeconds() {
  HostSession aSession;
  const std::filesystem::path aRoot = aSession.GetMachine().Root();
  std::filesystem::create_directories(aRoot / "c" / "DATA");
  WriteBenchTable(aRoot / "c" / "DATA" / "T.DBF", kRows);
  TbeEnvironment aEngine;
  if (!aEngine.RegisterDatabase("C:\\DATA\\BENCH.PMB", "Bench", "typ=DBF;dsn=C:\\DATA;isdir"))
    return 0;
  TbeDatabase* pDatabase = aEngine.GetDatabase("C:\\DATA\\BENCH.PMB");
  if (!pDatabase) return 0;
  std::unique_ptr<TbeCursor> pCursor(pDatabase->NewCursor(false, 1, 0));
  std::string aLast;
  double fSeconds = 0;
  if (pCursor && pCursor->Open("T") && pCursor->Move(TBE_MOVE_FIRST, 1)) {
    const Clock::time_point aStart = Clock::now();
    while (pCursor->Move(TBE_MOVE_NEXT, 1) && !pCursor->IsAfterLast()) {
      const TbeRowRef pRow = pCursor->GetRow();
      aLast = pRow ? pRow->GetValue(1)->GetString() : std::string();
    }
    fSeconds = std::chrono::duration<double>(Clock::now() - aStart).count();
  }
  pCursor.reset();
  pDatabase->Release();
  return aLast == BenchRowName(kRows - 1) ? fSeconds : 0;
}

double Median(std::vector<double> a) {
  std::sort(a.begin(), a.end());
  return a.empty() ? 0 : a[a.size() / 2];
}

void BM_MacroRecordWalkBesideTheEngine(benchmark::State& state) {
  std::vector<double> aMacro;
  std::vector<double> aEngine;
  for (auto _ : state) {
    aMacro.push_back(MacroSeconds());
    aEngine.push_back(EngineSeconds());
    if (aMacro.back() <= 0 || aEngine.back() <= 0) {
      state.SkipWithError("a walk did not read every record");
      return;
    }
  }
  const double fEngine = Median(aEngine);
  state.counters["macro_ms"] = Median(aMacro) * 1e3;
  state.counters["engine_ms"] = fEngine * 1e3;
  state.counters["vs_engine"] = fEngine > 0 ? Median(aMacro) / fEngine : 0;
}
BENCHMARK(BM_MacroRecordWalkBesideTheEngine)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
