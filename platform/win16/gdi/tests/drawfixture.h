// A memory DC on a small white 24-bit bitmap, read back as rows of characters: '.' white,
// 'X' black, 'r' red, 'b' blue, '?' anything else.
#pragma once

#include <string>

#include "gdifixture.h"
#include "rows.h"

class DrawDcTest : public GdiTest {
 protected:
  void Open(win16::INT width, win16::INT height) {
    width_ = width;
    height_ = height;
    dc_ = win16::CreateCompatibleDC(0);
    bitmap_ = win16::CreateBitmap(width, height, 1, 24, nullptr);
    old_ = win16::SelectObject(dc_, bitmap_);
    win16::PatBlt(dc_, 0, 0, width, height, win16::WHITENESS);
  }
  ~DrawDcTest() override {
    if (dc_ != 0) {
      win16::SelectObject(dc_, old_);
      win16::DeleteDC(dc_);
      win16::DeleteObject(bitmap_);
    }
  }

  // The pixels in device units, whatever the DC's mapping and clip.
  std::string Pixels() {
    win16::SaveDC(dc_);
    win16::SetMapMode(dc_, win16::MM_TEXT);
    win16::SetWindowOrgEx(dc_, 0, 0, nullptr);
    win16::SetViewportOrgEx(dc_, 0, 0, nullptr);
    win16::SelectClipRgn(dc_, 0);
    std::string out;
    for (win16::INT y = 0; y < height_; ++y) {
      for (win16::INT x = 0; x < width_; ++x) {
        switch (win16::GetPixel(dc_, x, y)) {
          case win16::RGB(255, 255, 255): out += '.'; break;
          case win16::RGB(0, 0, 0): out += 'X'; break;
          case win16::RGB(255, 0, 0): out += 'r'; break;
          case win16::RGB(0, 0, 255): out += 'b'; break;
          default: out += '?'; break;
        }
      }
      out += '\n';
    }
    win16::RestoreDC(dc_, -1);
    return out;
  }

  win16::HDC dc_ = 0;

 private:
  win16::INT width_ = 0;
  win16::INT height_ = 0;
  win16::HBITMAP bitmap_ = 0;
  win16::HGDIOBJ old_ = 0;
};
