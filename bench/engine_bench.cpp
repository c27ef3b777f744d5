// The database engine beside SQLite itself: an engine cursor stepping a million rows (forward,
// then page by page backward through its row cache) beside sqlite3_step over the same rows,
// and a scan of a dBase table through its virtual table beside the same rows in a native
// SQLite table. The counters "vs_sqlite" are the engine's time over SQLite's: the processor
// time of this thread (so that other work of a busy machine does not count), the median of
// each side's iterations.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dbase/dbffile.h"
#include "sqlite/sqliteconnection.h"
#include "tbelib.h"
#include "win16/machine.h"

namespace {

// The processor time this thread has used, in seconds.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};

double Seconds(Clock::time_point start) { return Clock::now() - start; }

// Takes its own copy to sort, so the caller's times keep their order. With an even count it gives
// the upper of the two middle values.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

// A machine whose C:\DATA holds a dBase table of n rows (NAME C(12), N N(9,0)).
class Fixture {
 public:
  // Each step runs only while bOk still holds, so the first failure stops the filling and Ok()
  // reports it; the error text itself is dropped.
  explicit Fixture(uint32_t rows) : pMachine(std::make_unique<win16::Machine>()) {
    // The folder c under the machine's root is its drive C:, so this file is the one the
    // benchmarks name as C:\DATA\T.DBF.
    std::filesystem::path folder = pMachine->Root() / "c" / "data";
    std::filesystem::create_directories(folder);
    std::string error;
    bOk = tbe::dbase::DbfFile::Create(folder / "t.dbf", {{"NAME", 'C', 12, 0}, {"N", 'N', 9, 0}},
                                      false, tbe::CodePage::Oem437, error);
    tbe::dbase::DbfFile file;
    bOk = bOk && file.Open(folder / "t.dbf", tbe::CodePage::Oem437, true, error);
    // One record buffer serves all rows. Both fields are encoded anew for each row, so nothing of
    // the row before is left in it. The longest name, "row 999999", takes 10 of the 12 characters.
    std::string record = file.BlankRecord();
    for (uint32_t i = 0; bOk && i < rows; ++i) {
      tbe::FieldValue name{tbe::FieldValue::Kind::Text, 0, 0, "row " + std::to_string(i)};
      tbe::FieldValue n{tbe::FieldValue::Kind::Integer, i, 0, {}};
      uint32_t recno = 0;
      bOk = file.Encode(name, 0, record, error) && file.Encode(n, 1, record, error) &&
            file.Append(record, recno, error);
    }
    bOk = bOk && file.Commit(error);
  }
  bool Ok() const { return bOk; }

 private:
  // Held as long as the fixture, since the table lies under this machine's root; a benchmark
  // therefore declares its fixture before whatever reads the table.
  std::unique_ptr<win16::Machine> pMachine;
  bool bOk = false;
};

// Runs the query once from preparing to finalizing, all of it inside the measured time. Both
// columns of each row are read and added to the caller's sum, so that reading the values is part
// of the work, as it is on the cursor's side.
double StepWithSqlite(sqlite3* db, const char* sql, int64_t& sum) {
  auto start = Clock::now();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    sum += sqlite3_column_int64(st, 1);
    sum += sqlite3_column_bytes(st, 0);
    benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  return Seconds(start);
}

// Each iteration makes three passes: SQLite's own stepping, the cursor forward, and the same
// cursor backward by pages. Only the two cursor passes count as the benchmark's reported time;
// SQLite's serves the ratios.
void CursorBesideSqliteStep(benchmark::State& state) {
  constexpr uint32_t kRows = 1000000;
  constexpr int32_t kPage = 100;
  Fixture fixture(kRows);
  if (!fixture.Ok()) {
    state.SkipWithError("the table could not be made");
    return;
  }
  TbeEnvironment env;
  TbeDatabase* pDb = env.OpenDatabase("typ=DBF;dsn=C:\\DATA;deleted;");
  tbe::SqliteConnection direct;
  std::string error;
  if (pDb == nullptr || !direct.Open("", true, false, error)) {
    state.SkipWithError("the database could not be opened");
    return;
  }
  {
    // The block ends this object's life once the virtual table is made, before any timed pass
    // begins.
    tbe::SqliteConnection::EngineWork work(direct);
    if (!direct.Exec("CREATE VIRTUAL TABLE t USING tbe_dbf('C:\\DATA\\T.DBF', 'IBMPC', 1)", error))
      state.SkipWithError("the virtual table could not be made");
  }
  std::vector<double> forward, backward, sqlite;
  for (auto _ : state) {
    int64_t sum = 0;
    sqlite.push_back(StepWithSqlite(direct.Handle(), "SELECT NAME, N FROM t", sum));
    // A fresh cursor for each iteration, so the forward pass starts without rows kept from the
    // last one. Making it is not timed, but opening the query is.
    std::unique_ptr<TbeCursor> pCursor(
        pDb->NewCursor(true, 1, TBE_CURSOR_PARSED | TBE_CURSOR_READONLY));
    auto start = Clock::now();
    pCursor->Open("SELECT NAME, N FROM t");
    // The first move lands on the first row, so the loop needs no separate step there and ends
    // when a move fails.
    while (pCursor->Move(TBE_MOVE_NEXT, 1)) {
      TbeRowRef row = pCursor->GetRow();
      // The cursor's values count from 1 where SQLite's columns count from 0: value 2 here is
      // column 1 there, the number N.
      sum += row->GetValue(2)->GetInteger();
      sum += static_cast<int64_t>(row->GetValue(1)->GetString().size());
    }
    double f = Seconds(start);
    forward.push_back(f);
    start = Clock::now();
    // Pages run from the end, each read forward inside. The offset counts from 0 and the cursor's
    // position from 1: the first page has offset 999900 and starts at row 999901, the last has
    // offset 0 and starts at row 1. The counter is signed so that it can drop to -100 and end the
    // loop.
    for (int32_t page = static_cast<int32_t>(kRows) - kPage; page >= 0; page -= kPage) {
      pCursor->Move(TBE_MOVE_ABSOLUTE, page + 1);
      for (int32_t i = 0; i < kPage; ++i) {
        TbeRowRef row = pCursor->GetRow();
        sum += row->GetValue(2)->GetInteger();
        // The page's last move steps one row beyond it, and its result is not needed: the next
        // page sets an absolute position anyway.
        pCursor->Move(TBE_MOVE_NEXT, 1);
      }
    }
    double b = Seconds(start);
    backward.push_back(b);
    state.SetIterationTime(f + b);
    benchmark::DoNotOptimize(sum);
  }
  // Both directions are divided by the same forward pass of SQLite, so the backward figure
  // compares paging back with plain stepping ahead.
  state.counters["forward_vs_sqlite"] = Median(forward) / Median(sqlite);
  state.counters["backward_vs_sqlite"] = Median(backward) / Median(sqlite);
  // Each cursor was destroyed at the end of its iteration, so none is left when the database is
  // released.
  pDb->Release();
}
BENCHMARK(CursorBesideSqliteStep)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// Both sides go through the same connection and the same stepping function, so the ratio shows
// what reading through the virtual table costs over native storage.
void DbaseScanBesideNativeTable(benchmark::State& state) {
  constexpr uint32_t kRows = 100000;
  Fixture fixture(kRows);
  tbe::SqliteConnection db;
  std::string error;
  if (!fixture.Ok() || !db.Open("", true, false, error)) {
    state.SkipWithError("the table could not be made");
    return;
  }
  {
    tbe::SqliteConnection::EngineWork work(db);
    // The order matters: the native table is filled from the virtual one, which gives both the
    // same rows.
    if (!db.Exec("CREATE VIRTUAL TABLE t USING tbe_dbf('C:\\DATA\\T.DBF', 'IBMPC', 1);"
                 "CREATE TABLE native(NAME TEXT, N INTEGER);"
                 "INSERT INTO native SELECT NAME, N FROM t;",
                 error))
      state.SkipWithError("the tables could not be made");
  }
  std::vector<double> dbase, native;
  for (auto _ : state) {
    int64_t sum = 0;
    native.push_back(StepWithSqlite(db.Handle(), "SELECT NAME, N FROM native", sum));
    double d = StepWithSqlite(db.Handle(), "SELECT NAME, N FROM t", sum);
    dbase.push_back(d);
    // Only the dBase scan is reported as the iteration's time; the native scan appears in the
    // ratio alone.
    state.SetIterationTime(d);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["vs_sqlite"] = Median(dbase) / Median(native);
}
BENCHMARK(DbaseScanBesideNativeTable)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
