// Small pixel fixtures written as text: '#' is white (bit 1), '.' is black (bit 0).
#pragma once

#include <string>
#include <vector>

#include "win16.h"

// A bitmap of one row per text line, at 1 or 24 bits.
inline win16::HBITMAP MaskBitmap(const std::vector<std::string>& rows, win16::UINT bits) {
  const int w = static_cast<int>(rows[0].size());
  const int h = static_cast<int>(rows.size());
  win16::HBITMAP bm =
      win16::CreateBitmap(static_cast<win16::INT>(w), static_cast<win16::INT>(h), 1, bits, nullptr);
  win16::BITMAP info;
  win16::GetObject(bm, sizeof info, &info);
  std::vector<win16::BYTE> data(static_cast<size_t>(info.bmWidthBytes) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (rows[y][x] != '#') continue;
      if (bits == 1) {
        data[y * info.bmWidthBytes + x / 8] |= static_cast<win16::BYTE>(0x80 >> (x % 8));
      } else {
        for (int k = 0; k < 3; ++k) data[y * info.bmWidthBytes + x * 3 + k] = 0xFF;
      }
    }
  }
  win16::SetBitmapBits(bm, static_cast<win16::DWORD>(data.size()), data.data());
  return bm;
}

// The bitmap as text; a 24-bit pixel is '#' when white, '.' when black, '?' otherwise.
inline std::vector<std::string> MaskOf(win16::HBITMAP bm) {
  win16::BITMAP info;
  win16::GetObject(bm, sizeof info, &info);
  std::vector<win16::BYTE> data(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
  win16::GetBitmapBits(bm, static_cast<win16::LONG>(data.size()), data.data());
  std::vector<std::string> rows;
  for (int y = 0; y < info.bmHeight; ++y) {
    std::string row;
    for (int x = 0; x < info.bmWidth; ++x) {
      const win16::BYTE* p = data.data() + y * info.bmWidthBytes;
      if (info.bmBitsPixel == 1) {
        row += (p[x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
      } else {
        const int v = p[x * 3] + p[x * 3 + 1] + p[x * 3 + 2];
        row += v == 3 * 255 ? '#' : v == 0 ? '.' : '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// The 24-bit pixel at (x, y) as a colour reference.
inline win16::COLORREF Pixel24(win16::HBITMAP bm, int x, int y) {
  win16::BITMAP info;
  win16::GetObject(bm, sizeof info, &info);
  std::vector<win16::BYTE> data(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
  win16::GetBitmapBits(bm, static_cast<win16::LONG>(data.size()), data.data());
  const win16::BYTE* p = data.data() + y * info.bmWidthBytes + x * 3;
  return win16::RGB(p[2], p[1], p[0]);
}
