/*
 * Reads the screen back as text, so that tests can compare pictures as strings. Screen copies the
 * area into a bitmap and looks up each pixel in the legend; ColorBounds runs it with a legend of
 * one colour, while CountOf works on rows already captured. Nothing here pumps messages, so
 * pending paints must be delivered first.
 */
#include "screenmask.h"

#include <algorithm>

namespace seq {

using namespace win16;

std::vector<std::string> Screen(INT x, INT y, INT w, INT h,
                                const std::map<COLORREF, char>& legend) {
  HDC screen = GetDC(0);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bm = CreateBitmap(w, h, 1, 24, nullptr);
  HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(mem, 0, 0, w, h, screen, x, y, SRCCOPY);
  SelectObject(mem, old);
  BITMAP info;
  GetObject(bm, sizeof info, &info);
  std::vector<BYTE> data(static_cast<size_t>(info.bmWidthBytes) * static_cast<size_t>(h));
  GetBitmapBits(bm, static_cast<LONG>(data.size()), data.data());
  std::vector<std::string> rows;
  for (INT r = 0; r < h; ++r) {
    std::string row;
    for (INT c = 0; c < w; ++c) {
      // Rows are bmWidthBytes apart, padding included, and each pixel is stored blue, green, red.
      const BYTE* p = data.data() + r * info.bmWidthBytes + c * 3;
      auto it = legend.find(RGB(p[2], p[1], p[0]));
      row += it != legend.end() ? it->second : '.';
    }
    rows.push_back(row);
  }
  DeleteObject(bm);
  DeleteDC(mem);
  ReleaseDC(0, screen);
  return rows;
}

RECT ColorBounds(INT x, INT y, INT w, INT h, COLORREF color) {
  // Starts inside out, so the first match sets all four sides: a lone pixel at column 3, row 1
  // gives {3, 1, 4, 2}.
  RECT r{w, h, 0, 0};
  std::vector<std::string> rows = Screen(x, y, w, h, {{color, '#'}});
  for (INT row = 0; row < h; ++row)
    for (INT col = 0; col < w; ++col)
      if (rows[static_cast<size_t>(row)][static_cast<size_t>(col)] == '#') {
        r.left = std::min(r.left, col);
        r.top = std::min(r.top, row);
        r.right = std::max<INT>(r.right, static_cast<INT>(col + 1));
        r.bottom = std::max<INT>(r.bottom, static_cast<INT>(row + 1));
      }
  return r;
}

int CountOf(const std::vector<std::string>& rows, char letter) {
  int n = 0;
  for (const std::string& row : rows)
    for (char c : row) n += c == letter ? 1 : 0;
  return n;
}

}  // namespace seq
