// The engine's parser and renderer beside SQLite's own statement compiler, over the statement
// table of the engine's tests: each pass parses every statement and renders it in SQLite's
// dialect, then has SQLite prepare (and finalize) each rendering. "ratio" is the engine's time
// over SQLite's, measured in the same run; below 1 the engine is faster.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "sqlitedb.h"
#include "statementtable.h"
#include "tbesqlparser.h"
#include "tbesqlrenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point aStart) {
  return std::chrono::duration<double>(Clock::now() - aStart).count();
}

void BM_ParseAndRenderBesidePrepare(benchmark::State& rState) {
  SqliteDb aDb;
  if (!aDb.IsReady()) {
    rState.SkipWithError("SQLite did not take the schema");
    return;
  }
  std::vector<String> aStatements;
  std::vector<std::string> aRendered;
  TbeSqlParser aParser;
  for (const TbeStatementRow& rRow : kTbeStatements) {
    if (!rRow.bSqlite) continue;
    String aNative;
    const TbeParseNode::Ptr pTree = aParser.Parse(rRow.pSql);
    if (!pTree || !TbeSqlRenderer::Render(*pTree, TbeSqlDialect::Sqlite(), aNative)) {
      rState.SkipWithError(rRow.pSql);
      return;
    }
    aStatements.push_back(rRow.pSql);
    aRendered.emplace_back(aNative.GetStr(), aNative.Len());
  }
  double fEngine = 0;
  double fSqlite = 0;
  std::vector<TbeSqlParameter> aParameters;
  for (auto _ : rState) {
    Clock::time_point aStart = Clock::now();
    for (const String& rStatement : aStatements) {
      const TbeParseNode::Ptr pTree = aParser.Parse(rStatement);
      String aNative;
      aParameters.clear();
      const bool bDone =
          TbeSqlRenderer::Render(*pTree, TbeSqlDialect::Sqlite(), aNative, &aParameters);
      benchmark::DoNotOptimize(bDone);
    }
    fEngine += Since(aStart);
    aStart = Clock::now();
    for (const std::string& rSql : aRendered) {
      sqlite3_stmt* pStmt = nullptr;
      benchmark::DoNotOptimize(sqlite3_prepare_v2(aDb.Get(), rSql.c_str(),
                                                  static_cast<int>(rSql.size()), &pStmt, nullptr));
      sqlite3_finalize(pStmt);
    }
    fSqlite += Since(aStart);
  }
  const double fCount =
      static_cast<double>(rState.iterations()) * static_cast<double>(aStatements.size());
  rState.counters["statements"] = static_cast<double>(aStatements.size());
  rState.counters["engine_us"] = fEngine / fCount * 1e6;
  rState.counters["sqlite_us"] = fSqlite / fCount * 1e6;
  rState.counters["ratio"] = fEngine / fSqlite;
}
BENCHMARK(BM_ParseAndRenderBesidePrepare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
