// Drawing the same thing twice, through the per-pixel reference and through the row
// operations, on fresh bitmaps filled with the same jumble of pixels: the two must agree to
// the byte.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gdi/gdistate.h"
#include "win16.h"

namespace rasterpaths {

// Deterministic pixels that repeat a few values often, so that colour matches (a source
// pixel equal to the background colour) happen as well as plain noise.
class Jumble {
 public:
  explicit Jumble(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 8;
  }
  win16::BYTE Byte() {
    const uint32_t v = Next();
    switch (v % 5) {
      case 0: return 0x00;
      case 1: return 0xFF;
      default: return static_cast<win16::BYTE>(v >> 4);
    }
  }
  std::vector<win16::BYTE> Bytes(size_t n) {
    std::vector<win16::BYTE> out(n);
    for (win16::BYTE& b : out) b = Byte();
    return out;
  }

 private:
  uint32_t state_;
};

// A bitmap of the given format and size full of jumbled pixels.
inline win16::HBITMAP JumbledBitmap(win16::INT width, win16::INT height, win16::UINT bits,
                                    uint32_t seed) {
  win16::HBITMAP bm = win16::CreateBitmap(width, height, 1, bits, nullptr);
  win16::BITMAP info;
  win16::GetObject(bm, sizeof info, &info);
  Jumble jumble(seed);
  std::vector<win16::BYTE> bytes =
      jumble.Bytes(static_cast<size_t>(info.bmWidthBytes) * static_cast<size_t>(height));
  win16::SetBitmapBits(bm, static_cast<win16::DWORD>(bytes.size()), bytes.data());
  return bm;
}

inline std::vector<win16::BYTE> BitsOf(win16::HBITMAP bm) {
  win16::BITMAP info;
  win16::GetObject(bm, sizeof info, &info);
  std::vector<win16::BYTE> bytes(static_cast<size_t>(info.bmWidthBytes) *
                                 static_cast<size_t>(info.bmHeight));
  win16::GetBitmapBits(bm, static_cast<win16::LONG>(bytes.size()), bytes.data());
  return bytes;
}

// The brushes both ways are tried with: a hatch in transparent background mode leaves its
// gaps alone.
enum class Fill { Solid, Hatch, HatchClear, Colours, Mono, None };

inline win16::HBRUSH MakeBrush(Fill kind) {
  switch (kind) {
    case Fill::Solid: return win16::CreateSolidBrush(win16::RGB(200, 30, 90));
    case Fill::Hatch:
    case Fill::HatchClear:
      return win16::CreateHatchBrush(win16::HS_DIAGCROSS, win16::RGB(0, 0, 255));
    case Fill::Colours:
    case Fill::Mono: {
      win16::HBITMAP bits = JumbledBitmap(8, 8, kind == Fill::Mono ? 1 : 24, 41);
      win16::HBRUSH b = win16::CreatePatternBrush(bits);
      win16::DeleteObject(bits);
      return b;
    }
    case Fill::None: break;
  }
  win16::LOGBRUSH hollow{win16::BS_HOLLOW, 0, 0};
  return win16::CreateBrushIndirect(&hollow);
}

// Sets up a DC as every case has it: text and background colours for mono sources and
// styled pens, the background mode the brush asks for, a brush origin off the corner, and
// the clip of several rectangles (one with a hole) when asked.
inline void SetUp(win16::HDC dc, Fill fill, bool clipped, std::initializer_list<win16::RECT> parts,
                  win16::RECT hole) {
  win16::SetTextColor(dc, win16::RGB(0, 128, 255));
  win16::SetBkColor(dc, win16::RGB(255, 255, 0));
  win16::SetBkMode(dc, fill == Fill::HatchClear ? win16::TRANSPARENT : win16::OPAQUE);
  win16::SetBrushOrg(dc, 3, 5);
  if (!clipped) return;
  win16::HRGN clip = win16::CreateRectRgn(0, 0, 0, 0);
  for (const win16::RECT& r : parts) {
    win16::HRGN part = win16::CreateRectRgnIndirect(&r);
    win16::CombineRgn(clip, clip, part, win16::RGN_OR);
    win16::DeleteObject(part);
  }
  win16::HRGN gap = win16::CreateRectRgnIndirect(&hole);
  win16::CombineRgn(clip, clip, gap, win16::RGN_DIFF);
  win16::DeleteObject(gap);
  win16::SelectClipRgn(dc, clip);
  win16::DeleteObject(clip);
}

// Runs draw with the machine drawing one way or the other; draw answers the bytes it made.
inline std::vector<win16::BYTE> Drawn(bool reference,
                                      const std::function<std::vector<win16::BYTE>()>& draw) {
  win16::gdi::Gdi()->referenceRaster = reference;
  std::vector<win16::BYTE> out = draw();
  win16::gdi::Gdi()->referenceRaster = false;
  return out;
}

// Where the two results first differ, for the failure message.
inline std::string FirstDifference(const std::vector<win16::BYTE>& a,
                                   const std::vector<win16::BYTE>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) {
      return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " against " +
             std::to_string(b[i]);
    }
  }
  return a.size() == b.size() ? "none" : "sizes";
}

}  // namespace rasterpaths
