// Test helpers: DIB blocks from bytes and back, and the pixels of a device bitmap.
#pragma once

#include <cstring>
#include <vector>

#include "win16.h"

namespace dibtools {

inline win16::HGLOBAL ToBlock(const std::vector<uint8_t>& a) {
  const win16::HGLOBAL h =
      win16::GlobalAlloc(win16::GMEM_MOVEABLE, static_cast<win16::DWORD>(a.size()));
  std::memcpy(win16::GlobalLock(h), a.data(), a.size());
  win16::GlobalUnlock(h);
  return h;
}

inline std::vector<uint8_t> FromBlock(win16::HGLOBAL h) {
  const auto* p = static_cast<const uint8_t*>(win16::GlobalLock(h));
  std::vector<uint8_t> a(p, p + win16::GlobalSize(h));
  win16::GlobalUnlock(h);
  return a;
}

// Row by row, top row first.
inline std::vector<win16::COLORREF> Pixels(win16::HBITMAP hBitmap, win16::INT nWidth,
                                           win16::INT nHeight) {
  const win16::HDC hDC = win16::CreateCompatibleDC(0);
  const win16::HGDIOBJ hOld = win16::SelectObject(hDC, hBitmap);
  std::vector<win16::COLORREF> a;
  for (win16::INT y = 0; y < nHeight; ++y) {
    for (win16::INT x = 0; x < nWidth; ++x) a.push_back(win16::GetPixel(hDC, x, y));
  }
  win16::SelectObject(hDC, hOld);
  win16::DeleteDC(hDC);
  return a;
}

}  // namespace dibtools
