// The GDI stand-in's raster operations on 1024 x 768 bitmaps of the screen's 24 bits, each
// beside the memcpy or memset of the same bytes: all 256 ternary codes with a solid brush
// (their mean and worst), pattern and hatch fills, and stretches to twice and half the size.
// Counters are the GDI's time over the memory operation's, measured in the same run.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "benchsession.h"
#include "win16.h"

namespace {

constexpr win16::INT kWidth = 1024;
constexpr win16::INT kHeight = 768;
constexpr size_t kBytes = static_cast<size_t>(kWidth) * kHeight * 3;

// A memory DC holding a bitmap of the screen's format, filled with a picture.
struct Canvas {
  win16::HDC hDC = 0;
  win16::HBITMAP hBitmap = 0;
  win16::HGDIOBJ hOld = 0;
  Canvas(win16::INT nWidth, win16::INT nHeight) {
    win16::HDC hScreen = win16::GetDC(0);
    hDC = win16::CreateCompatibleDC(hScreen);
    hBitmap = win16::CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    win16::ReleaseDC(0, hScreen);
    hOld = win16::SelectObject(hDC, hBitmap);
    std::vector<uint8_t> aBits(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 3);
    for (size_t i = 0; i < aBits.size(); ++i) aBits[i] = static_cast<uint8_t>(i * 131 + i / 7);
    win16::SetBitmapBits(hBitmap, static_cast<win16::DWORD>(aBits.size()), aBits.data());
  }
  ~Canvas() {
    win16::SelectObject(hDC, hOld);
    win16::DeleteObject(hBitmap);
    win16::DeleteDC(hDC);
  }
};

// All 256 codes in turn, each timed beside a memcpy of the same bytes; one iteration runs
// every code once. Counters: the mean and the worst of the per-code ratios of median times.
void BM_AllRasterCodes(benchmark::State& rState) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  Canvas aSource(kWidth, kHeight);
  Canvas aTarget(kWidth, kHeight);
  win16::HBRUSH hBrush = win16::CreateSolidBrush(win16::RGB(40, 170, 220));
  win16::HGDIOBJ hOld = win16::SelectObject(aTarget.hDC, hBrush);
  bench::MemoryCopy aCopy(kBytes);
  std::array<std::vector<double>, 256> aGdi;
  std::array<std::vector<double>, 256> aMemory;
  for (auto _ : rState) {
    double fIteration = 0;
    for (int nCode = 0; nCode < 256; ++nCode) {
      auto aStart = bench::Clock::now();
      win16::BitBlt(aTarget.hDC, 0, 0, kWidth, kHeight, aSource.hDC, 0, 0,
                    static_cast<win16::DWORD>(nCode) << 16);
      const double fStep = bench::Seconds(aStart);
      aGdi[nCode].push_back(fStep);
      fIteration += fStep;
      aStart = bench::Clock::now();
      aCopy();
      aMemory[nCode].push_back(bench::Seconds(aStart));
    }
    rState.SetIterationTime(fIteration);
  }
  double fSum = 0;
  double fWorst = 0;
  int nWorst = 0;
  for (int nCode = 0; nCode < 256; ++nCode) {
    const double fMemory = bench::Median(aMemory[nCode]);
    const double fRatio = fMemory > 0 ? bench::Median(aGdi[nCode]) / fMemory : 0;
    fSum += fRatio;
    if (fRatio > fWorst) {
      fWorst = fRatio;
      nWorst = nCode;
    }
  }
  rState.counters["mean_vs_memcpy"] = fSum / 256;
  rState.counters["worst_vs_memcpy"] = fWorst;
  rState.counters["worst_code"] = nWorst;
  win16::SelectObject(aTarget.hDC, hOld);
  win16::DeleteObject(hBrush);
}
BENCHMARK(BM_AllRasterCodes)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// The whole bitmap filled with a hatch, and with an 8 x 8 pattern bitmap, beside memset.
void PatternFill(benchmark::State& rState, bool bHatch) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  Canvas aTarget(kWidth, kHeight);
  win16::HBRUSH hBrush = 0;
  if (bHatch) {
    hBrush = win16::CreateHatchBrush(win16::HS_DIAGCROSS, win16::RGB(200, 0, 40));
  } else {
    Canvas aPattern(8, 8);
    hBrush = win16::CreatePatternBrush(aPattern.hBitmap);
  }
  win16::HGDIOBJ hOld = win16::SelectObject(aTarget.hDC, hBrush);
  bench::RunBeside(
      rState, "vs_memset",
      [&] { win16::PatBlt(aTarget.hDC, 0, 0, kWidth, kHeight, win16::PATCOPY); },
      bench::MemoryFill(kBytes));
  win16::SelectObject(aTarget.hDC, hOld);
  win16::DeleteObject(hBrush);
}

void BM_HatchFill(benchmark::State& rState) { PatternFill(rState, true); }
void BM_PatternFill(benchmark::State& rState) { PatternFill(rState, false); }
BENCHMARK(BM_HatchFill)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternFill)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A picture stretched onto the whole bitmap from half and from twice its size, beside a
// memcpy of the bitmap's bytes.
void Stretch(benchmark::State& rState, win16::INT nSourceWidth, win16::INT nSourceHeight) {
  HostSession aSession;
  bench::StartOrSkip(aSession, rState);
  Canvas aSource(nSourceWidth, nSourceHeight);
  Canvas aTarget(kWidth, kHeight);
  win16::SetStretchBltMode(aTarget.hDC, win16::COLORONCOLOR);
  bench::RunBeside(
      rState, "vs_memcpy",
      [&] {
        win16::StretchBlt(aTarget.hDC, 0, 0, kWidth, kHeight, aSource.hDC, 0, 0, nSourceWidth,
                          nSourceHeight, win16::SRCCOPY);
      },
      bench::MemoryCopy(kBytes));
}

void BM_StretchTwice(benchmark::State& rState) { Stretch(rState, kWidth / 2, kHeight / 2); }
void BM_StretchHalf(benchmark::State& rState) { Stretch(rState, kWidth * 2, kHeight * 2); }
BENCHMARK(BM_StretchTwice)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StretchHalf)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
