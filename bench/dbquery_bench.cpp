// One query over a dBase table of 100 000 rows written out as CSV: through knhost db query
// (the database module's statement object over the engine) beside Debian's python3-dbf
// reading the same file. Each side is a program of its own; the counter "vs_python" is
// knhost's processor time over python3-dbf's (the children's user and system time, so that
// other work of a busy machine does not count), the median of each side's iterations.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbasetable.h"

namespace {

constexpr unsigned kRows = 100000;

double ChildSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

struct Setup {
  std::filesystem::path aDir;
  bool bOk = false;
  Setup() {
    aDir = std::filesystem::temp_directory_path() / "kn-dbquery-bench";
    std::filesystem::remove_all(aDir);
    std::filesystem::create_directories(aDir / "data");
    WriteBenchTable(aDir / "data" / "t.dbf", kRows);
    std::ofstream(aDir / "rows.py") << "import dbf, sys\n"
                                        "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)\n"
                                        "out = open(sys.argv[2], 'w')\n"
                                        "out.write('NAME,N\\n')\n"
                                        "for r in t:\n"
                                        "  out.write(','.join(str(v).strip() for v in r) + '\\n')\n";
    bOk = Run(std::string(KNHOST_PROGRAM) + " db register " + (aDir / "data").string() +
              " --name Big --root " + (aDir / "machine").string() + " > /dev/null");
  }
  ~Setup() { std::filesystem::remove_all(aDir); }
  static bool Run(const std::string& rCommand) { return std::system(rCommand.c_str()) == 0; }
  std::string Knhost() const {
    return std::string(KNHOST_PROGRAM) + " db query Big \"SELECT * FROM T\" --csv " +
           (aDir / "ours.csv").string() + " --root " + (aDir / "machine").string();
  }
  std::string Python() const {
    return "/usr/bin/python3 " + (aDir / "rows.py").string() + " " +
           (aDir / "data" / "t.dbf").string() + " " + (aDir / "theirs.csv").string();
  }
};

void BM_QueryBesidePythonDbf(benchmark::State& state) {
  Setup aSetup;
  if (!aSetup.bOk) {
    state.SkipWithError("knhost db register failed");
    return;
  }
  std::vector<double> aOurs;
  std::vector<double> aTheirs;
  for (auto _ : state) {
    double t = ChildSeconds();
    if (!Setup::Run(aSetup.Knhost())) state.SkipWithError("knhost db query failed");
    aOurs.push_back(ChildSeconds() - t);
    t = ChildSeconds();
    if (!Setup::Run(aSetup.Python())) state.SkipWithError("python3-dbf failed");
    aTheirs.push_back(ChildSeconds() - t);
  }
  const double fTheirs = Median(aTheirs);
  state.counters["vs_python"] = fTheirs > 0 ? Median(aOurs) / fTheirs : 0;
}
BENCHMARK(BM_QueryBesidePythonDbf)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
