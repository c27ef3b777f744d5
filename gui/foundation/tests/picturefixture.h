// The library fixture for the image tests, with pictures written as text: one character a
// pixel, rows top first.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/bitmap.h"
#include "foundation/system.h"
#include "libraryfixture.h"
#include "pixelmask.h"
#include "win16.h"

namespace picture {

// R red, G green, B blue, Y yellow, M magenta, W white, K black, S shadow grey.
inline win16::COLORREF ColorOf(char c) {
  switch (c) {
    case 'R': return 0x0000FF;
    case 'G': return 0x00FF00;
    case 'B': return 0xFF0000;
    case 'Y': return 0x00FFFF;
    case 'M': return 0xFF00FF;
    case 'W': return 0xFFFFFF;
    case 'S': return 0x808080;
    default: return 0x000000;
  }
}

inline char CharOf(win16::COLORREF n) {
  for (char c : std::string("RGBYMWSK")) {
    if (ColorOf(c) == n) return c;
  }
  return '?';
}

// A screen-compatible bitmap of the rows; a mono one with '#' black and '.' white.
inline win16::HBITMAP MakeNative(const std::vector<std::string>& rRows, bool bMono) {
  using namespace win16;
  const INT nWidth = static_cast<INT>(rRows[0].size());
  const INT nHeight = static_cast<INT>(rRows.size());
  const HDC hScreen = GetDC(0);
  const HBITMAP h = bMono ? CreateBitmap(nWidth, nHeight, 1, 1, nullptr)
                          : CreateCompatibleBitmap(hScreen, nWidth, nHeight);
  const HDC hDC = CreateCompatibleDC(hScreen);
  const HGDIOBJ hOld = SelectObject(hDC, h);
  for (INT y = 0; y < nHeight; ++y) {
    for (INT x = 0; x < nWidth; ++x) {
      const char c = rRows[y][x];
      SetPixel(hDC, x, y, bMono ? (c == '#' ? 0 : 0xFFFFFF) : ColorOf(c));
    }
  }
  SelectObject(hDC, hOld);
  DeleteDC(hDC);
  ReleaseDC(0, hScreen);
  return h;
}

inline Bitmap Make(const std::vector<std::string>& rRows, bool bMono = false) {
  Bitmap a;
  System::SetBitmapHandle(a, MakeNative(rRows, bMono), false, false);
  return a;
}

// The pixels of a DC's rectangle as rows.
inline std::vector<std::string> Read(win16::HDC hDC, int nWidth, int nHeight) {
  return PixelMask(hDC, nWidth, nHeight, CharOf);
}

// The pixels of a bitmap.
inline std::vector<std::string> Read(const Bitmap& rBitmap) {
  using namespace win16;
  const uint16_t h = System::GetBitmapHandleCopy(rBitmap, false);
  const HDC hDC = CreateCompatibleDC(0);
  const HGDIOBJ hOld = SelectObject(hDC, h);
  const Size aSize = rBitmap.GetSizePixel();
  std::vector<std::string> a = Read(hDC, aSize.Width(), aSize.Height());
  SelectObject(hDC, hOld);
  DeleteDC(hDC);
  DeleteObject(h);
  return a;
}

// A yellow canvas to draw on.
class Canvas {
 public:
  Canvas(int nNewWidth, int nNewHeight) : nWidth(nNewWidth), nHeight(nNewHeight) {
    std::vector<std::string> aRows(nNewHeight, std::string(nNewWidth, 'Y'));
    mh = MakeNative(aRows, false);
    hDC = win16::CreateCompatibleDC(0);
    hOld = win16::SelectObject(hDC, mh);
  }
  ~Canvas() {
    win16::SelectObject(hDC, hOld);
    win16::DeleteDC(hDC);
    win16::DeleteObject(mh);
  }
  win16::HDC DC() const { return hDC; }
  std::vector<std::string> Pixels() const { return Read(hDC, nWidth, nHeight); }

 private:
  int nWidth;
  int nHeight;
  win16::HBITMAP mh;
  win16::HDC hDC;
  win16::HGDIOBJ hOld;
};

using PictureTest = LibraryTest;

}  // namespace picture

using Rows = std::vector<std::string>;
