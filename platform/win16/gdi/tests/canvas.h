// A small surface for pixel tests, read and written as rows of characters: each character is
// one pixel value (its code), so masks are compared as text.
#pragma once

#include <string>
#include <vector>

#include "gdi/painter.h"
#include "gdi/rasterize.h"
#include "rows.h"

namespace drawtest {

class Canvas : public win16::gdi::PixelTarget {
 public:
  Canvas(int32_t width, int32_t height, char fill = '.')
      : width_(width),
        height_(height),
        pixels_(static_cast<size_t>(width * height), static_cast<uint32_t>(fill)) {}
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  uint32_t Get(int32_t x, int32_t y) const override { return pixels_[Index(x, y)]; }
  void Set(int32_t x, int32_t y, uint32_t pixel) override { pixels_[Index(x, y)] = pixel; }
  uint32_t PixelMask() const override { return 0xFF; }

  std::string Text() const {
    std::string out;
    for (int32_t y = 0; y < height_; ++y) {
      for (int32_t x = 0; x < width_; ++x) out += static_cast<char>(Get(x, y));
      out += '\n';
    }
    return out;
  }

 private:
  size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y * width_ + x); }
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

inline void Put(Canvas& c, const win16::gdi::Region& r, char ink) {
  win16::gdi::Painter p(c, win16::gdi::Region::FromBox(0, 0, c.Width(), c.Height()));
  p.Fill(r, win16::gdi::Paint::Solid(static_cast<uint32_t>(ink)), 13 /* R2_COPYPEN */);
}

// A region drawn alone on a canvas of the given size.
inline std::string Draw(const win16::gdi::Region& r, int32_t width, int32_t height) {
  Canvas c(width, height);
  Put(c, r, 'X');
  return c.Text();
}

// A shape with its fill as 'o', its pen as 'X' and the gaps of a styled pen as '-'.
inline std::string Draw(const win16::gdi::ShapeStroke& s, int32_t width, int32_t height) {
  Canvas c(width, height);
  Put(c, s.fill, 'o');
  Put(c, s.pen.on, 'X');
  Put(c, s.pen.gaps, '-');
  return c.Text();
}

inline std::string Draw(const win16::gdi::Stroke& s, int32_t width, int32_t height) {
  return Draw(win16::gdi::ShapeStroke{{}, s}, width, height);
}

}  // namespace drawtest
