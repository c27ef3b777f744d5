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
#include <tuple>
#include <vector>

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

void Put16(std::string& r, unsigned n) {
  r += static_cast<char>(n & 0xFF);
  r += static_cast<char>((n >> 8) & 0xFF);
}

// A dBase III table T (NAME C(12), N N(9,0)) of kRows rows.
void WriteTable(const std::filesystem::path& rFile) {
  std::string a;
  a += '\x03';
  a += "\x62\x01\x01";
  Put16(a, kRows & 0xFFFF);
  Put16(a, kRows >> 16);
  Put16(a, 32 + 32 * 2 + 1);
  Put16(a, 1 + 12 + 9);
  a.append(20, '\0');
  for (auto [pName, cType, nLength] : {std::tuple{"NAME", 'C', 12}, std::tuple{"N", 'N', 9}}) {
    std::string d(32, '\0');
    d.replace(0, std::string(pName).size(), pName);
    d[11] = cType;
    d[16] = static_cast<char>(nLength);
    a += d;
  }
  a += '\x0D';
  for (unsigned n = 0; n < kRows; ++n) {
    std::string aName = "name" + std::to_string(n % 977);
    std::string aNumber = std::to_string(n * 7 % 100000);
    a += ' ' + aName + std::string(12 - aName.size(), ' ') +
         std::string(9 - aNumber.size(), ' ') + aNumber;
  }
  a += '\x1A';
  std::ofstream(rFile, std::ios::binary) << a;
}

struct Setup {
  std::filesystem::path aDir;
  bool bOk = false;
  Setup() {
    aDir = std::filesystem::temp_directory_path() / "kn-dbquery-bench";
    std::filesystem::remove_all(aDir);
    std::filesystem::create_directories(aDir / "data");
    WriteTable(aDir / "data" / "t.dbf");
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
