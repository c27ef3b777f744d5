// Recording, writing, reading and playing a metafile of 100,000 mixed actions; each step's
// rate is reported as actions per second ("actions").
#include "benchsession.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "kutils/memorystream.h"
#include "kutils/string.h"
#include "mixedscene.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "output/virtualdevice.h"

namespace {

void Record(GDIMetaFile& rMtf) {
  VirtualDevice aDev;
  aDev.EnableOutput(false);
  rMtf.Record(aDev);
  bench::DrawMixed(aDev);
  rMtf.Stop();
}

void SetRate(benchmark::State& rState) {
  rState.counters["actions"] =
      benchmark::Counter(bench::kActions, benchmark::Counter::kIsIterationInvariantRate);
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
    if (aRead.GetActionCount() != bench::kActions)
      rState.SkipWithError("the metafile did not read back");
  }
  SetRate(rState);
}

void BM_Play(benchmark::State& rState) {
  Recorded aRecorded(rState);
  VirtualDevice aDev;
  if (!aDev.SetOutputSizePixel(Size(bench::kSceneWidth, bench::kSceneHeight)))
    rState.SkipWithError("no device bitmap");
  for (auto _ : rState) aRecorded.aMtf.Play(aDev, ACTION_ALL);
  SetRate(rState);
}

// Playing the metafile onto a device beside drawing the same calls on another directly, in
// turns: "play_vs_direct" is the play's time over the drawing's.
void BM_PlayBesideDrawing(benchmark::State& rState) {
  Recorded aRecorded(rState);
  VirtualDevice aPlayed;
  VirtualDevice aDrawn;
  const Size aSize(bench::kSceneWidth, bench::kSceneHeight);
  if (!aPlayed.SetOutputSizePixel(aSize) || !aDrawn.SetOutputSizePixel(aSize)) {
    rState.SkipWithError("no device bitmap");
    return;
  }
  bench::RunBeside(
      rState, "play_vs_direct", [&] { aRecorded.aMtf.Play(aPlayed, ACTION_ALL); },
      [&] { bench::DrawMixed(aDrawn); });
  SetRate(rState);
}

BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Play)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayBesideDrawing)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
