// The work of an input as the GDI sees it: from the GDI's call log one step per call, the
// pixels of every blit and new bitmap, and for each shape the pixels of its box that lie on
// the device inputs are drawn on; and the rows and pixels its rasterisers worked through. A
// drawing operation whose cost follows the coordinates it is given rather than what shows
// counts high here, whatever the clock says.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzzdevice.h"
#include "fuzzhooks.h"
#include "win16.h"

// Defined by the targets that make their machine apart from their entry.
void KnFuzzSetUp() __attribute__((weak));

namespace {

// The numbers after the call's name.
std::vector<int64_t> Arguments(const std::string& rLine, std::string_view& rName) {
  const size_t nSpace = rLine.find(' ');
  rName = std::string_view(rLine).substr(0, nSpace);
  std::vector<int64_t> aArgs;
  const char* p = nSpace == std::string::npos ? nullptr : rLine.c_str() + nSpace;
  while (p && *p) {
    char* pEnd = nullptr;
    aArgs.push_back(std::strtoll(p, &pEnd, 10));
    if (pEnd == p) break;
    p = pEnd;
  }
  return aArgs;
}

uint64_t Area(int64_t nWidth, int64_t nHeight) {
  return static_cast<uint64_t>(std::abs(nWidth)) * static_cast<uint64_t>(std::abs(nHeight));
}

// The pixels of a box (any corner order) on the device.
uint64_t OnDevice(int64_t nLeft, int64_t nTop, int64_t nRight, int64_t nBottom) {
  const int64_t l = std::clamp<int64_t>(std::min(nLeft, nRight), 0, knfuzz::kDeviceWidth);
  const int64_t r = std::clamp<int64_t>(std::max(nLeft, nRight) + 1, 0, knfuzz::kDeviceWidth);
  const int64_t t = std::clamp<int64_t>(std::min(nTop, nBottom), 0, knfuzz::kDeviceHeight);
  const int64_t b = std::clamp<int64_t>(std::max(nTop, nBottom) + 1, 0, knfuzz::kDeviceHeight);
  return Area(r - l, b - t);
}

// The box of the points from the index on, as x, y pairs.
uint64_t PointsOnDevice(const std::vector<int64_t>& rArgs, size_t nFirst) {
  if (nFirst + 1 >= rArgs.size()) return 0;
  int64_t l = rArgs[nFirst], r = l, t = rArgs[nFirst + 1], b = t;
  for (size_t i = nFirst; i + 1 < rArgs.size(); i += 2) {
    l = std::min(l, rArgs[i]);
    r = std::max(r, rArgs[i]);
    t = std::min(t, rArgs[i + 1]);
    b = std::max(b, rArgs[i + 1]);
  }
  return OnDevice(l, t, r, b);
}

uint64_t Pixels(std::string_view aName, const std::vector<int64_t>& a) {
  auto At = [&](size_t i) { return i < a.size() ? a[i] : 0; };
  if (aName == "BitBlt" || aName == "PatBlt" || aName == "StretchBlt" || aName == "StretchDIBits" ||
      aName == "SetDIBitsToDevice")
    return Area(At(3), At(4));
  if (aName == "CreateBitmap") return Area(At(0), At(1));
  if (aName == "CreateCompatibleBitmap") return Area(At(1), At(2));
  if (aName == "Rectangle" || aName == "Ellipse" || aName == "RoundRect" || aName == "Arc" ||
      aName == "Pie" || aName == "Chord" || aName == "FillRect" || aName == "InvertRect")
    return OnDevice(At(1), At(2), At(3), At(4));
  if (aName == "Polygon" || aName == "Polyline") return PointsOnDevice(a, 2);
  if (aName == "PolyPolygon") return PointsOnDevice(a, 2 + static_cast<size_t>(At(1)));
  return 0;
}

uint64_t nRasterStart = 0;

}  // namespace

void KnFuzzStartWork() {
  if (KnFuzzSetUp) KnFuzzSetUp();
  win16::ClearGdiCallLog();
  win16::SetGdiCallLog(true);
  nRasterStart = win16::GetGdiRasterWork();
}

uint64_t KnFuzzWork() {
  uint64_t nWork = win16::GetGdiRasterWork() - nRasterStart;
  for (const std::string& rLine : win16::GetGdiCallLog()) {
    std::string_view aName;
    const std::vector<int64_t> aArgs = Arguments(rLine, aName);
    nWork += 1 + Pixels(aName, aArgs);
  }
  win16::SetGdiCallLog(false);
  win16::ClearGdiCallLog();
  return nWork;
}
