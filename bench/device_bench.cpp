// Fills and copies on a 1024 x 768 virtual device, each beside the memset or memcpy of the
// same bytes. The counter "vs_memory" is the device's time over the plain memory operation's:
// how much the device's way through GDI costs over touching the bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "benchsession.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "output/virtualdevice.h"

namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
// The screen's 24 bits per pixel, which the device's bitmap is compatible with.
constexpr size_t kBytes = static_cast<size_t>(kWidth) * kHeight * 3;

// Times the device operation for the benchmark and the memory operation beside it, and
// reports the ratio of the two.
template <class DeviceStep, class MemoryStep>
void RunBeside(benchmark::State& rState, DeviceStep aDevice, MemoryStep aMemory) {
  double fDevice = 0;
  double fMemory = 0;
  for (auto _ : rState) {
    auto aStart = bench::Clock::now();
    aDevice();
    double fStep = bench::Seconds(aStart);
    rState.SetIterationTime(fStep);
    fDevice += fStep;
    aStart = bench::Clock::now();
    aMemory();
    fMemory += bench::Seconds(aStart);
  }
  rState.SetBytesProcessed(static_cast<int64_t>(rState.iterations()) *
                           static_cast<int64_t>(kBytes));
  rState.counters["vs_memory"] = fMemory > 0 ? fDevice / fMemory : 0;
}

bool SizeOrSkip(VirtualDevice& rDevice, benchmark::State& rState) {
  if (rDevice.SetOutputSizePixel(Size(kWidth, kHeight))) return true;
  rState.SkipWithError("no 1024 x 768 device");
  return false;
}

// The memset the device's fills are measured against.
struct MemoryFill {
  std::vector<uint8_t> aMemory = std::vector<uint8_t>(kBytes);
  uint8_t nValue = 0;
  void operator()() {
    std::memset(aMemory.data(), ++nValue, aMemory.size());
    benchmark::DoNotOptimize(aMemory.data());
  }
};

void BM_EraseDevice(benchmark::State& rState) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  VirtualDevice aDevice;
  aDevice.SetBackgroundBrush(Brush(Color(COL_LIGHTBLUE), BRUSH_SOLID));
  if (!SizeOrSkip(aDevice, rState)) return;
  RunBeside(
      rState, [&] { aDevice.Erase(); }, MemoryFill());
}
BENCHMARK(BM_EraseDevice)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A rectangle over the whole device in a solid fill brush, without a border.
void BM_FillRectDevice(benchmark::State& rState) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  VirtualDevice aDevice;
  if (!SizeOrSkip(aDevice, rState)) return;
  aDevice.SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
  aDevice.SetFillBrush(Brush(Color(COL_LIGHTGREEN), BRUSH_SOLID));
  const Rectangle aAll(Point(0, 0), Point(kWidth - 1, kHeight - 1));
  RunBeside(
      rState, [&] { aDevice.DrawRect(aAll); }, MemoryFill());
}
BENCHMARK(BM_FillRectDevice)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole picture of one device copied onto another, beside memcpy of the same bytes.
void BM_CopyAreaDevice(benchmark::State& rState) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  VirtualDevice aSource;
  VirtualDevice aTarget;
  if (!SizeOrSkip(aSource, rState) || !SizeOrSkip(aTarget, rState)) return;
  aSource.SetFillBrush(Brush(Color(COL_YELLOW), BRUSH_SOLID));
  aSource.DrawEllipse(Rectangle(Point(0, 0), Point(kWidth - 1, kHeight - 1)));
  const Size aAll(kWidth, kHeight);
  std::vector<uint8_t> aFrom(kBytes, 0x5A);
  std::vector<uint8_t> aTo(kBytes);
  RunBeside(
      rState, [&] { aTarget.CopyArea(Point(0, 0), aAll, Point(0, 0), aAll, aSource); },
      [&] {
        std::memcpy(aTo.data(), aFrom.data(), aTo.size());
        benchmark::DoNotOptimize(aTo.data());
      });
}
BENCHMARK(BM_CopyAreaDevice)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
