// Recording, writing, reading and playing a metafile of 100,000 mixed actions; each step's
// rate is reported as actions per second ("actions").
#include "benchsession.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "kutils/memorystream.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "output/virtualdevice.h"

namespace {

constexpr uint32_t kActions = 100000;

// Ten kinds in turn: attributes, lines, shapes, a polygon and text.
void DrawMixed(OutputDevice& rDev) {
  const Polygon aTriangle(Rectangle(Point(0, 0), Point(20, 20)));
  const String aText("mixed");
  for (uint32_t i = 0; i < kActions / 10; ++i) {
    int32_t n = static_cast<int32_t>(i % 500);
    rDev.SetPen(Pen(Color(static_cast<ColorName>(i % 16))));
    rDev.SetFillBrush(Brush(Color(static_cast<ColorName>((i + 3) % 16)), BRUSH_SOLID));
    rDev.DrawLine(Point(n, 0), Point(0, n));
    rDev.DrawRect(Rectangle(Point(n, n), Point(n + 30, n + 20)), 0, 0);
    rDev.DrawEllipse(Rectangle(Point(n, 10), Point(n + 40, 50)));
    rDev.DrawPixel(Point(n, n), Color(COL_RED));
    rDev.DrawPolygon(aTriangle);
    rDev.DrawText(Point(n, 100), aText, 0, 0xFFFF);
    rDev.InvertRect(Rectangle(Point(n, 200), Point(n + 10, 210)));
    rDev.DrawPoint(Point(n, 300));
  }
}

void Record(GDIMetaFile& rMtf) {
  VirtualDevice aDev;
  aDev.EnableOutput(false);
  rMtf.Record(aDev);
  DrawMixed(aDev);
  rMtf.Stop();
}

void SetRate(benchmark::State& rState) {
  rState.counters["actions"] =
      benchmark::Counter(kActions, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Record(benchmark::State& rState) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  for (auto _ : rState) {
    GDIMetaFile aMtf;
    Record(aMtf);
    benchmark::DoNotOptimize(aMtf.GetActionCount());
  }
  SetRate(rState);
}

// The library started and the mixed metafile recorded once, for the steps after recording.
struct Recorded {
  HostSession aSession;
  GDIMetaFile aMtf;
  explicit Recorded(benchmark::State& rState) {
    bench::StartOrSkip(aSession, rState);
    Record(aMtf);
  }
};

void BM_Write(benchmark::State& rState) {
  Recorded aRecorded(rState);
  for (auto _ : rState) {
    MemoryStream aStream;
    WriteMetaFile(aStream, aRecorded.aMtf);
    benchmark::DoNotOptimize(aStream.Tell());
  }
  SetRate(rState);
}

void BM_Read(benchmark::State& rState) {
  Recorded aRecorded(rState);
  MemoryStream aStream;
  WriteMetaFile(aStream, aRecorded.aMtf);
  for (auto _ : rState) {
    aStream.Seek(0);
    GDIMetaFile aRead;
    ReadMetaFile(aStream, aRead);
    if (aRead.GetActionCount() != kActions) rState.SkipWithError("the metafile did not read back");
  }
  SetRate(rState);
}

void BM_Play(benchmark::State& rState) {
  Recorded aRecorded(rState);
  VirtualDevice aDev;
  if (!aDev.SetOutputSizePixel(Size(1024, 768))) rState.SkipWithError("no device bitmap");
  for (auto _ : rState) aRecorded.aMtf.Play(aDev, ACTION_ALL);
  SetRate(rState);
}

BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Play)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
