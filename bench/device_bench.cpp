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

// Times the device operation beside the memory operation of the same bytes.
template <class DeviceStep, class MemoryStep>
void RunBeside(benchmark::State& rState, DeviceStep aDevice, MemoryStep aMemory) {
  bench::RunBeside(rState, "vs_memory", aDevice, aMemory);
  rState.SetBytesProcessed(static_cast<int64_t>(rState.iterations()) *
                           static_cast<int64_t>(kBytes));
}

bool SizeOrSkip(VirtualDevice& rDevice, benchmark::State& rState) {
  if (rDevice.SetOutputSizePixel(Size(kWidth, kHeight))) return true;
  rState.SkipWithError("no 1024 x 768 device");
  return false;
}

void BM_EraseDevice(benchmark::State& rState) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  VirtualDevice aDevice;
  aDevice.SetBackgroundBrush(Brush(Color(COL_LIGHTBLUE), BRUSH_SOLID));
  if (!SizeOrSkip(aDevice, rState)) return;
  RunBeside(
      rState, [&] { aDevice.Erase(); }, bench::MemoryFill(kBytes));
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
      rState, [&] { aDevice.DrawRect(aAll); }, bench::MemoryFill(kBytes));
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
  RunBeside(
      rState, [&] { aTarget.CopyArea(Point(0, 0), aAll, Point(0, 0), aAll, aSource); },
      bench::MemoryCopy(kBytes));
}
BENCHMARK(BM_CopyAreaDevice)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
