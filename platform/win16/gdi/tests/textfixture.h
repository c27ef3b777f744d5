// A 24-bit memory DC of 40 x 30 white pixels for text tests, a font on it, and its pixels as
// text: '#' the text colour, 'o' the background colour, '.' white, '?' anything else.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "gdifixture.h"
#include "rows.h"

class TextDcTest : public GdiTest {
 protected:
  static constexpr win16::INT kWidth = 40;
  static constexpr win16::INT kHeight = 30;

  explicit TextDcTest(win16::MachineConfig config = {}) : GdiTest(config) {
    dc_ = win16::CreateCompatibleDC(0);
    bitmap_ = win16::CreateBitmap(kWidth, kHeight, 1, 24, nullptr);
    oldBitmap_ = win16::SelectObject(dc_, bitmap_);
    win16::PatBlt(dc_, 0, 0, kWidth, kHeight, win16::WHITENESS);
    win16::SetBkColor(dc_, kBack);
    win16::SetBkMode(dc_, win16::TRANSPARENT);
  }
  ~TextDcTest() override {
    UseFont(nullptr, 0);
    win16::SelectObject(dc_, oldBitmap_);
    win16::DeleteObject(bitmap_);
    win16::DeleteDC(dc_);
  }

  // Selects a new font of the test font's faces (and deletes the one before); null face: the
  // DC's default again.
  void UseFont(const char* face, win16::INT height, win16::INT weight = win16::FW_NORMAL,
               win16::BYTE italic = 0, win16::BYTE underline = 0, win16::INT escapement = 0) {
    win16::HFONT font = 0;
    if (face != nullptr) {
      font = win16::CreateFont(height, 0, escapement, 0, weight, italic, underline, 0,
                               win16::ANSI_CHARSET, 0, 0, 0, 0, face);
    }
    if (font_ != 0) {
      win16::SelectObject(dc_, font != 0 ? font : oldFont_);
      win16::DeleteObject(font_);
      if (font != 0) win16::SelectObject(dc_, font);
    } else if (font != 0) {
      oldFont_ = win16::SelectObject(dc_, font);
    }
    font_ = font;
  }

  std::string Picture(win16::INT left, win16::INT top, win16::INT width, win16::INT height) {
    win16::BITMAP info;
    win16::GetObject(bitmap_, sizeof info, &info);
    std::vector<win16::BYTE> data(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    win16::GetBitmapBits(bitmap_, static_cast<win16::LONG>(data.size()), data.data());
    std::string out;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        const win16::BYTE* p = data.data() + y * info.bmWidthBytes + x * 3;
        const win16::COLORREF c = win16::RGB(p[2], p[1], p[0]);
        out += c == win16::GetTextColor(dc_) ? '#' : c == kBack ? 'o' : c == kWhite ? '.' : '?';
      }
      out += '\n';
    }
    return out;
  }

  // The box around the pixels of the text colour; empty when there are none.
  win16::RECT InkBox() {
    const std::string all = Picture(0, 0, kWidth, kHeight);
    win16::RECT box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (all[static_cast<size_t>(y) * (kWidth + 1) + x] != '#') continue;
        box.left = std::min(box.left, static_cast<win16::INT>(x));
        box.top = std::min(box.top, static_cast<win16::INT>(y));
        box.right = std::max(box.right, static_cast<win16::INT>(x + 1));
        box.bottom = std::max(box.bottom, static_cast<win16::INT>(y + 1));
      }
    }
    if (box.left >= box.right) box = {};
    return box;
  }

  static constexpr win16::COLORREF kBack = win16::RGB(255, 0, 0);
  static constexpr win16::COLORREF kWhite = win16::RGB(255, 255, 255);
  win16::HDC dc_ = 0;

 private:
  win16::HBITMAP bitmap_ = 0;
  win16::HGDIOBJ oldBitmap_ = 0;
  win16::HFONT font_ = 0;
  win16::HGDIOBJ oldFont_ = 0;
};
