// Fills and copies on a 1024 x 768 virtual device, each beside the memset or memcpy of the
// same bytes. The counter "vs_memory" is the device's time over the plain memory operation's:
// how much the device's way through GDI costs over touching the bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "benchsession.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "output/virtualdevice.h"
#include "size.h"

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
  rState.SetBytesProcessed(static_cast<int64_t>(rState.iterations()) * static_cast<int64_t>(kBytes));
  rState.counters["vs_memory"] = fMemory > 0 ? fDevice / fMemory : 0;
}

void BM_EraseDevice(benchmark::State& rState) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  VirtualDevice aDevice;
  aDevice.SetBackgroundBrush(Brush(Color(COL_LIGHTBLUE), BRUSH_SOLID));
  if (!aDevice.SetOutputSizePixel(Size(kWidth, kHeight))) {
    rState.SkipWithError("no 1024 x 768 device");
    return;
  }
  std::vector<uint8_t> aMemory(kBytes);
  uint8_t nValue = 0;
  RunBeside(
      rState, [&] { aDevice.Erase(); },
      [&] {
        std::memset(aMemory.data(), ++nValue, aMemory.size());
        benchmark::DoNotOptimize(aMemory.data());
      });
}
BENCHMARK(BM_EraseDevice)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
