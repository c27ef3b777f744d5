// Paging through a dBase table of 100 000 rows in the data grid, one page down after another
// from the first row to the last (the grid's rows fetched from the engine, their cell texts
// formatted by the table's column formats and painted on the screen), beside the engine's
// cursor alone reading the same rows and turning each value into its text. Both run in one
// process on one machine, the database module loaded as the host loads it; the counter
// "vs_cursor" is the grid's processor time over the cursor's, each side's median.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/systemwindow.h"
#include "core/tbxmodule.h"
#include "dbregisterjob.h"
#include "dbsession.h"
#include "dbtablegrid.h"
#include "tbelib.h"
#include "threadtime.h"
#include "win16.h"

namespace {

constexpr int kRows = 100000;
constexpr int kBatch = 500;
// More page downs than the table has pages of the grid's 45 or so rows: the last ones find
// the grid at its end.
constexpr int kPageDowns = kRows / 40;

// Handles what the machine has, feeding the input script, until both run out.
void Pump() {
  for (;;) {
    if (Application::AnyInput(0xFFFF))
      Application::ProcessPendingMessage();
    else if (!win16::input::FeedNext())
      return;
  }
}

// The table T (ID, NAME, CITY, AMOUNT) written through the engine.
bool WriteBigTable(TbeDatabase& rDb) {
  std::vector<std::string> aRows;
  std::string aBatch;
  for (int n = 0; n < kRows; ++n) {
    aBatch += (aBatch.empty() ? "(" : ",(") + std::to_string(n) + ", 'name" +
              std::to_string(n % 977) + "', 'city" + std::to_string(n % 31) + "', " +
              std::to_string(n * 7 % 100000) + "." + std::to_string(n % 100) + ")";
    if ((n + 1) % kBatch == 0) {
      aRows.push_back(aBatch);
      aBatch.clear();
    }
  }
  return MakeSampleTable(rDb, "T",
                         {{"ID", TBE_TYPE_NUMERIC, 9, 0}, {"NAME", TBE_TYPE_CHAR, 20, 0},
                          {"CITY", TBE_TYPE_CHAR, 20, 0}, {"AMOUNT", TBE_TYPE_NUMERIC, 10, 2}},
                         aRows);
}

// One pass of the grid: a fresh grid over the table, paged down to its last row.
void PageThroughTheGrid(TbxModule& rModule, WorkWindow& rFrame, benchmark::State& rState) {
  std::string aWhy;
  std::unique_ptr<TableGridView> pView =
      TableGridView::Make(&rFrame, rModule, "Big", "T", false, aWhy);
  if (!pView) {
    rState.SkipWithError(aWhy.c_str());
    return;
  }
  pView->SetPositionAndSize(Point(0, 0), rFrame.GetOutputSizePixel());
  pView->Show();
  pView->GrabFocus();
  Pump();
  namespace input = win16::input;
  for (int n = 0; n < kPageDowns; ++n) {
    input::Script({input::KeyDown(win16::VK_NEXT), input::KeyUp(win16::VK_NEXT)});
    Pump();
  }
  pView.reset();
  Pump();
}

// One pass of the engine: a fresh read-only cursor over the same rows, each value as text.
size_t ReadThroughTheCursor(TbeDatabase& rDb) {
  std::unique_ptr<TbeCursor> pCursor(rDb.NewCursor(true, 0, TBE_CURSOR_READONLY));
  size_t nChars = 0;
  if (!pCursor || !pCursor->Open("SELECT * FROM T")) return 0;
  while (pCursor->Move(TBE_MOVE_NEXT, 1)) {
    const TbeRowRef xRow = pCursor->GetRow();
    for (size_t n = 1; n <= 4; ++n) nChars += xRow->GetValue(n)->GetString().size();
  }
  return nChars;
}

void BM_GridPagingBesideTheCursor(benchmark::State& state) {
  std::error_code ec;
  const std::filesystem::path aTemp =
      std::filesystem::temp_directory_path(ec) / ("kn-grid-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(aTemp / "empty", ec);
  {
    // The virtual clock: no real time passes between the keys.
    DbSession aSession((aTemp / "machine").string(), true, false);
    std::string aWhy, aFile, aConnection;
    TbeDatabase* pDb = nullptr;
    if (!aSession.Start(aWhy) ||
        !RegisterDatabaseFolder(aSession, aTemp / "empty", "Big", aFile, aConnection, aWhy) ||
        !(pDb = aSession.GetModule().GetDatabase("Big", false)) || !WriteBigTable(*pDb)) {
      state.SkipWithError(aWhy.empty() ? "the table cannot be written" : aWhy.c_str());
    } else {
      WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE | WB_CLOSEABLE);
      aFrame.SetPositionAndSize(Point(0, 0), Size(1024, 768));
      aFrame.Show();
      Pump();
      std::vector<double> aGrid;
      std::vector<double> aCursor;
      for (auto _ : state) {
        double t = ThreadSeconds();
        PageThroughTheGrid(aSession.GetModule(), aFrame, state);
        aGrid.push_back(ThreadSeconds() - t);
        t = ThreadSeconds();
        benchmark::DoNotOptimize(ReadThroughTheCursor(*pDb));
        aCursor.push_back(ThreadSeconds() - t);
      }
      const double fCursor = Median(aCursor);
      state.counters["vs_cursor"] = fCursor > 0 ? Median(aGrid) / fCursor : 0;
      state.counters["grid_ms"] = Median(aGrid) * 1000;
      state.counters["cursor_ms"] = fCursor * 1000;
    }
    if (pDb) pDb->Release();
  }
  std::filesystem::remove_all(aTemp, ec);
}
BENCHMARK(BM_GridPagingBesideTheCursor)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
