// The machine's record of what it printed and the spooler faults scripted for it, and the
// page surfaces of printer DCs.
#include <algorithm>
#include <cstring>
#include <new>

#include "gdi/gdistate.h"
#include "gdi/png.h"
#include "gdi/printstate.h"

namespace win16::gdi {

namespace {

// The returned surface borrows the page's bits and owns nothing, so it must not outlive the page.
// Only a 1-bit page gets the black-and-white colour table.
Surface PageView(const printing::PrintedPage& page) {
  Surface s;
  s.bits = const_cast<uint8_t*>(page.bits.data());  // only read
  s.stride = page.stride;
  s.width = page.width;
  s.height = page.height;
  s.bitCount = page.bitCount;
  s.colors = page.bitCount == 1 ? &MonoColors() : nullptr;
  s.mono = page.bitCount == 1;
  return s;
}

}  // namespace

// The state belongs to whichever machine is current at the call, so callers test for null before
// using it.
PrintState* Printing() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<PrintState>() : nullptr;
}

// The results are written only on success: when this returns false, the caller's old bits and page
// are untouched. Without `allocate`, bits ends up null and the page has a format but no memory.
bool MakePage(const PrinterDevice& device, bool allocate, std::unique_ptr<uint8_t[]>& bits,
              Surface& page) {
  Surface s;
  s.bitCount = device.bitCount;
  s.colors = device.bitCount == 1 ? &MonoColors() : nullptr;
  s.mono = device.bitCount == 1;
  std::unique_ptr<uint8_t[]> block;
  if (allocate) {
    s.width = device.width;
    s.height = device.height;
    s.stride = DdbStride(s.width, s.bitCount);
    // Both factors are widened before multiplying, so the product is formed in size_t.
    const size_t size = static_cast<size_t>(s.stride) * static_cast<size_t>(s.height);
    if (s.stride == 0 || size == 0) return false;
    block.reset(new (std::nothrow) uint8_t[size]);
    if (block == nullptr) return false;
    s.bits = block.get();
    ClearPage(s);
  }
  // The old block is freed here, and the page that may still point into it is replaced straight
  // after; the two must change together.
  bits = std::move(block);
  page = s;
  return true;
}

void ClearPage(Surface& page) {
  // White is all bits set in both formats: index 1 of black and white, or 0xFFFFFF.
  if (page.bits != nullptr)
    std::memset(page.bits, 0xFF,
                static_cast<size_t>(page.stride) * static_cast<size_t>(page.height));
}

std::optional<printing::PrintFault> TakeFault(PrintState& s, INT page) {
  // Faults scripted for the same page come off one per call, in the order they were scripted.
  auto it = std::find_if(s.faults.begin(), s.faults.end(),
                         [page](const printing::PrintFault& f) { return f.page == page; });
  if (it == s.faults.end()) return std::nullopt;
  // Copied before the erase, which destroys the element and invalidates the iterator.
  printing::PrintFault fault = *it;
  s.faults.erase(it);
  return fault;
}

}  // namespace win16::gdi

namespace win16::printing {

using namespace gdi;

COLORREF PrintedPage::Pixel(int32_t x, int32_t y) const {
  const Surface s = PageView(*this);
  // A record whose bits are shorter than its stride and height call for reads as CLR_INVALID, as
  // does a point off the page.
  if (!s.Contains(x, y) || bits.size() < static_cast<size_t>(stride) * static_cast<size_t>(height))
    return CLR_INVALID;
  return s.ColorOf(s.Get(x, y));
}

bool PrintedPage::SavePng(const std::filesystem::path& path) const {
  const Surface area = PageView(*this);
  if (paperWidth <= 0 || paperHeight <= 0 || dpiX <= 0 || dpiY <= 0 ||
      bits.size() < static_cast<size_t>(stride) * static_cast<size_t>(height))
    return false;
  // The sheet as it looks: with square pixels at the finer of the two resolutions, each of
  // the printer's pixels spread over those it covers there.
  const INT dpi = std::max(dpiX, dpiY);
  // Works in 64 bits and drops the fraction. At 300 by 600 dpi the sheet uses 600, so 2400 pixels
  // across become 4800.
  auto scaled = [dpi](int64_t n, INT from) { return static_cast<int32_t>(n * dpi / from); };
  // Starting from a copy keeps the format and colour table, so raw pixel values can be carried
  // over unchanged below.
  Surface sheet = area;
  sheet.width = scaled(paperWidth, dpiX);
  sheet.height = scaled(paperHeight, dpiY);
  sheet.stride = DdbStride(sheet.width, bitCount);
  if (sheet.stride == 0) return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(sheet.stride) *
                              static_cast<size_t>(sheet.height));
  sheet.bits = pixels.data();
  ClearPage(sheet);
  // The right edge is scaled from offset plus width rather than from the width alone, so that both
  // edges round on the same grid.
  const int32_t left = scaled(offsetX, dpiX), right = scaled(int64_t{offsetX} + width, dpiX);
  const int32_t top = scaled(offsetY, dpiY), bottom = scaled(int64_t{offsetY} + height, dpiY);
  for (int32_t y = std::max(top, 0); y < std::min(bottom, sheet.height); ++y) {
    // The way back from sheet to page. With dpiY 300, dpi 600 and offsetY 50, rows 100 and 101
    // both give 150 / 3 - 50 = 0.
    const int32_t sy = static_cast<int32_t>(int64_t{y} * dpiY / dpi) - offsetY;
    // Rounding down twice can miss the page by a row: with dpiY 200, dpi 300 and offsetY 1, top is
    // 1, but row 1 maps to 0 - 1 = -1.
    if (sy < 0 || sy >= height) continue;
    for (int32_t x = std::max(left, 0); x < std::min(right, sheet.width); ++x) {
      const int32_t sx = static_cast<int32_t>(int64_t{x} * dpiX / dpi) - offsetX;
      if (sx >= 0 && sx < width) sheet.Set(x, y, area.Get(sx, sy));
    }
  }
  return WritePng(sheet, path, dpi, dpi);
}

// The shared empty list lets this return a reference even with no machine. Otherwise the reference
// is to the machine's own list and lasts no longer than its state.
const std::vector<PrintJob>& Jobs() {
  static const std::vector<PrintJob> none;
  PrintState* s = Printing();
  return s != nullptr ? s->jobs : none;
}

// With no current machine the fault is dropped silently.
void ScriptFault(const PrintFault& fault) {
  if (PrintState* s = Printing()) s->faults.push_back(fault);
}

size_t PendingFaults() {
  PrintState* s = Printing();
  return s != nullptr ? s->faults.size() : 0;
}

}  // namespace win16::printing
