#include "screenmask.h"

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

}  // namespace seq
