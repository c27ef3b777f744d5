// The tests' one way of reading pixels: a rectangle of a DC, or a whole bitmap, as text with one
// row a string and one character a pixel, chosen from its colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16.h"

using PixelChar = char (*)(win16::COLORREF nColor);

// '#' for black, '.' for any other colour.
inline char BlackAsHash(win16::COLORREF n) { return n == 0 ? '#' : '.'; }
// '#' for white, '.' for any other colour.
inline char WhiteAsHash(win16::COLORREF n) { return n == 0x00FFFFFF ? '#' : '.'; }

inline std::vector<std::string> PixelMask(win16::HDC hDC, int32_t nWidth, int32_t nHeight,
                                          PixelChar pCharOf) {
  std::vector<std::string> aRows;
  for (int32_t y = 0; y < nHeight; ++y) {
    std::string aRow;
    for (int32_t x = 0; x < nWidth; ++x)
      aRow += pCharOf(win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    aRows.push_back(aRow);
  }
  return aRows;
}

inline std::vector<std::string> BitmapMask(win16::HBITMAP hBitmap, PixelChar pCharOf) {
  win16::BITMAP aInfo{};
  win16::GetObject(hBitmap, sizeof aInfo, &aInfo);
  const win16::HDC hDC = win16::CreateCompatibleDC(0);
  const win16::HGDIOBJ hOld = win16::SelectObject(hDC, hBitmap);
  std::vector<std::string> aRows = PixelMask(hDC, aInfo.bmWidth, aInfo.bmHeight, pCharOf);
  win16::SelectObject(hDC, hOld);
  win16::DeleteDC(hDC);
  return aRows;
}

// The rows as one text, each ended by a line break.
inline std::string JoinRows(const std::vector<std::string>& rRows) {
  std::string a;
  for (const std::string& r : rRows) a += r + '\n';
  return a;
}
