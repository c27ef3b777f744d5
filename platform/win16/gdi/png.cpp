// PNG export of bitmaps and of the screen, for tests and the host.
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "gdi/png.h"

#include "gdi/gdistate.h"

namespace win16::gdi {

namespace {

// libpng reports errors by a long jump back here: nothing with a destructor lives in this
// frame, and nothing of it changes after the jump is set up.
bool WriteImage(png_structp png, png_infop info, FILE* file, const Surface& s, int32_t dpiX,
                int32_t dpiY, bool blackAndWhite, png_byte* row) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height),
               blackAndWhite ? 1 : 8, blackAndWhite ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (dpiX > 0 && dpiY > 0) {
    // PNG keeps pixels per metre.
    auto perMetre = [](int32_t dpi) {
      return static_cast<png_uint_32>((static_cast<int64_t>(dpi) * 10000 + 127) / 254);
    };
    png_set_pHYs(png, info, perMetre(dpiX), perMetre(dpiY), PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  for (int32_t y = 0; y < s.height; ++y) {
    if (blackAndWhite) {
      std::fill(row, row + (s.width + 7) / 8, png_byte{0});
      for (int32_t x = 0; x < s.width; ++x)
        if (s.Get(x, y) != 0) row[x / 8] |= static_cast<png_byte>(0x80 >> (x % 8));
    } else {
      for (int32_t x = 0; x < s.width; ++x) {
        const COLORREF c = s.ColorOf(s.Get(x, y));
        row[x * 3] = GetRValue(c);
        row[x * 3 + 1] = GetGValue(c);
        row[x * 3 + 2] = GetBValue(c);
      }
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePng(const Surface& s, const std::filesystem::path& path, int32_t dpiX, int32_t dpiY) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Black and white goes out as one bit of grey a pixel, as small as such a page can be.
  const bool blackAndWhite =
      s.bitCount == 1 && s.ColorOf(0) == RGB(0, 0, 0) && s.ColorOf(1) == RGB(255, 255, 255);
  std::vector<png_byte> row(blackAndWhite ? (static_cast<size_t>(s.width) + 7) / 8
                                          : static_cast<size_t>(s.width) * 3 + 1);
  const bool ok =
      info != nullptr && WriteImage(png, info, file, s, dpiX, dpiY, blackAndWhite, row.data());
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

BOOL SavePng(HBITMAP hbm, const std::filesystem::path& path) {
  GdiState* g = Gdi();
  BitmapObject* bm = g ? g->Find<BitmapObject>(hbm) : nullptr;
  if (bm == nullptr) return FALSE;
  return WritePng(g->SurfaceOf(*bm), path) ? TRUE : FALSE;
}

BOOL SaveScreenPng(const std::filesystem::path& path) {
  GdiState* g = Gdi();
  if (g == nullptr) return FALSE;
  return WritePng(g->ScreenSurface(), path) ? TRUE : FALSE;
}

}  // namespace win16
