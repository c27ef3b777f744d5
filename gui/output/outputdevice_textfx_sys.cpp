// The text effects the library draws itself: outline and shadow, the underline and strikeout
// kinds that native fonts lack (and all lines in word-line mode), and the rotation of raster
// fonts, which GDI cannot turn.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "foundation/dccache.h"
#include "foundation/drawcontroltext.h"
#include "foundation/fontcache.h"
#include "foundation/foundationdata.h"
#include "foundation/nativedraw.h"
#include "foundation/nativeobjects.h"
#include "kutils/international.h"
#include "kutils/taskdata.h"
#include "output/clamp16.h"
#include "output/outputdata.h"
#include "output/outputdevice.h"
#include "win16.h"

namespace {

// The lines of an outline or shadow text box, in pixels: from (x0, y0) to (x1, y1).
struct BoxLine {
  int32_t x0, y0, x1, y1;
};

bool IsWordChar(char c) {
  const OutputData* pData = GetOutputData();
  if (pData && pData->pInternational) return pData->pInternational->IsWordChar(c);
  // Where char is signed, an accented letter such as 0xE9 is negative and would fail the test
  // against 0xC0 without this cast.
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0xC0;
}

// Gives 32 for 0, 32 for 32 and 128 for 100. Both sides of the image need this, as TurnBits makes
// the height the new row width and counts rows in whole bytes.
int32_t RoundUp32(int64_t n) {
  return static_cast<int32_t>(std::max<int64_t>(32, (n + 31) / 32 * 32));
}

// Turns a monochrome image (rows of nW / 8 bytes, nW and nH multiples of 32) counter-clockwise
// by 90, 180 or 270 degrees.
void TurnBits(const uint8_t* pSrc, int32_t nW, int32_t nH, uint16_t nAngle, uint8_t* pDest) {
  const int32_t nDestW = nAngle == 180 ? nW : nH;
  const size_t nSrcStride = static_cast<size_t>(nW) / 8;
  const size_t nDestStride = static_cast<size_t>(nDestW) / 8;
  for (int32_t sy = 0; sy < nH; ++sy) {
    for (int32_t sx = 0; sx < nW; ++sx) {
      const bool bSet = (pSrc[sy * nSrcStride + sx / 8] & (0x80 >> (sx % 8))) != 0;
      // Clear pixels are skipped and set ones are only ORed in, so pDest must come in zeroed.
      if (!bSet) continue;
      int32_t dx, dy;
      // With nW = 64, the top left pixel (0, 0) goes to (0, 63), the bottom left, and (63, 0) goes
      // to (0, 0).
      if (nAngle == 90) {
        dx = sy;
        dy = nW - 1 - sx;
      } else if (nAngle == 180) {
        dx = nW - 1 - sx;
        dy = nH - 1 - sy;
      } else {
        dx = nH - 1 - sy;
        dy = sx;
      }
      pDest[dy * nDestStride + dx / 8] |= static_cast<uint8_t>(0x80 >> (dx % 8));
    }
  }
}

}  // namespace

void OutputDevice::DrawTextBoxLines(int32_t nX, int32_t nY, const Size& rBox, bool bOutline) {
  const int32_t w = rBox.Width(), h = rBox.Height();
  std::vector<BoxLine> aLines;
  // The outline box covers rows nY - 1 to nY + h - 2, with two columns at the right edge. The
  // shadow box needs its two top rows and two left columns, because the pass that paints the
  // background starts 2 pixels right and down.
  if (bOutline)
    aLines = {{nX, nY - 1, nX + w - 1, nY - 1},
              {nX, nY + h - 2, nX + w - 1, nY + h - 2},
              {nX + w - 2, nY, nX + w - 2, nY + h - 2},
              {nX + w - 1, nY, nX + w - 1, nY + h - 2}};
  else
    aLines = {{nX, nY, nX + w - 1, nY},
              {nX, nY + 1, nX + w - 1, nY + 1},
              {nX, nY, nX, nY + h - 1},
              {nX + 1, nY, nX + 1, nY + h - 1}};
  // The background of an opaque outline or shadow text reaches past the glyph cells; these
  // lines fill the rest. They go through the device, so a recording metafile gets them.
  const Pen aOldPen = aPen;
  // The coordinates are pixels already, so mapping stays off while the lines are drawn.
  const uint8_t bOldMap = bMapActive;
  bMapActive = 0;
  SetPen(Pen(aFont.GetFillColor(), 0, PEN_SOLID));
  for (const BoxLine& r : aLines) DrawLine(Point(r.x0, r.y0), Point(r.x1, r.y1));
  // Map-active first: the restored pen's width is logical.
  bMapActive = bOldMap;
  SetPen(aOldPen);
}

void OutputDevice::DrawTextPixels(const Point& rPixelPos, const char* pStr, uint16_t nLen,
                                  const int16_t* pAdvances) {
  const int32_t x = rPixelPos.X(), y = rPixelPos.Y();
  // Opaque text that is rotated gets neither outline nor shadow and falls through to the plain
  // drawing below.
  const bool bTurnable = bFontTransparent || !nTextRotation;
  const win16::COLORREF nFill = ColorToColorRef(aFont.GetFillColor());
  if (aFont.IsOutline() && bTurnable) {
    // Keeps the ring on the given edge: for top alignment at y = 10 the base row is 11 and the
    // highest pass is at 10; otherwise the base row is 9 and the lowest pass is at 10.
    const int32_t y1 = aFont.GetAlign() == ALIGN_TOP ? y + 1 : y - 1;
    win16::INT nOldMode = 0;
    win16::COLORREF nOldBk = 0;
    bool bBkSet = false;
    if (bFontTransparent) {
      nOldMode = win16::SetBkMode(hDC, win16::TRANSPARENT);
    } else {
      DrawTextBoxLines(x, y1, TextExtentPixels(pStr, nLen), true);
      nOldMode = win16::SetBkMode(hDC, win16::OPAQUE);
      nOldBk = win16::SetBkColor(hDC, nFill);
      bBkSet = true;
    }
    DrawTextRaw(x, y1, pStr, nLen, pAdvances);
    // Only the first pass may paint a background; an opaque later one would erase the glyphs drawn
    // before it.
    win16::SetBkMode(hDC, win16::TRANSPARENT);
    // Together with the pass at (0, 0) these are the eight neighbours of (1, 0), where the glyphs
    // are then drawn in the fill colour. That pass has to come last, to hollow out the ring.
    static constexpr int8_t aRing[][2] = {{2, 0},  {0, 1}, {0, -1}, {1, 1},
                                          {1, -1}, {2, 1}, {2, -1}};
    for (const auto& d : aRing) DrawTextRaw(x + d[0], y1 + d[1], pStr, nLen, pAdvances);
    const win16::COLORREF nOldText = win16::SetTextColor(hDC, nFill);
    DrawTextRaw(x + 1, y1, pStr, nLen, pAdvances);
    win16::SetTextColor(hDC, nOldText);
    win16::SetBkMode(hDC, nOldMode);
    if (bBkSet) win16::SetBkColor(hDC, nOldBk);
    return;
  }
  // Reached only when the outline branch did not return, so outline wins when a font has both.
  if (aFont.IsShadow() && bTurnable) {
    const win16::COLORREF nOldText = win16::SetTextColor(hDC, win16::RGB(0x80, 0x80, 0x80));
    // For bottom alignment at y = 50 the text goes to 48, so that the farther grey copy ends at
    // 50.
    const int32_t y1 = aFont.GetAlign() == ALIGN_BOTTOM ? y - 2 : y;
    win16::INT nOldMode = win16::GetBkMode(hDC);
    win16::COLORREF nOldBk = win16::GetBkColor(hDC);
    if (!bFontTransparent) {
      DrawTextBoxLines(x, y1, TextExtentPixels(pStr, nLen), false);
      win16::SetBkMode(hDC, win16::OPAQUE);
      win16::SetBkColor(hDC, nFill);
    }
    // The farthest copy goes first and alone carries the background; the nearer grey copy and the
    // text in its own colour then go over it transparently.
    DrawTextRaw(x + 2, y1 + 2, pStr, nLen, pAdvances);
    win16::SetBkMode(hDC, win16::TRANSPARENT);
    DrawTextRaw(x + 1, y1 + 1, pStr, nLen, pAdvances);
    win16::SetTextColor(hDC, nOldText);
    DrawTextRaw(x, y1, pStr, nLen, pAdvances);
    win16::SetBkMode(hDC, nOldMode);
    win16::SetBkColor(hDC, nOldBk);
    return;
  }
  if (bFontTransparent && bFillTransparent) {
    DrawTextRaw(x, y, pStr, nLen, pAdvances);
  } else if (!bFontTransparent) {
    const win16::INT nOldMode = win16::SetBkMode(hDC, win16::OPAQUE);
    const win16::COLORREF nOldBk = win16::SetBkColor(hDC, nFill);
    DrawTextRaw(x, y, pStr, nLen, pAdvances);
    win16::SetBkMode(hDC, nOldMode);
    win16::SetBkColor(hDC, nOldBk);
  } else {
    // This branch puts back OPAQUE without reading the old mode, so it relies on the DC resting in
    // OPAQUE while the fill is not transparent. The first branch likewise relies on the mode
    // already set.
    win16::SetBkMode(hDC, win16::TRANSPARENT);
    DrawTextRaw(x, y, pStr, nLen, pAdvances);
    win16::SetBkMode(hDC, win16::OPAQUE);
  }
}

void OutputDevice::DrawTextRaw(int32_t nX, int32_t nY, const char* pStr, uint16_t nLen,
                               const int16_t* pAdvances) {
  if (!nLen) return;
  // Each pass of an outline or shadow comes through here, so a rotated text builds and turns its
  // image anew for each one.
  if (nTextRotation) {
    DrawTextRotated(nX, nY, pStr, nLen, pAdvances);
    return;
  }
  win16::ExtTextOut(hDC, ClampTo16(nX), ClampTo16(nY), 0, nullptr, pStr, nLen, pAdvances);
  if (pFontEntry && pFontEntry->bSelfLines) DrawTextLines(nX, nY, pStr, nLen, pAdvances);
}

bool OutputDevice::DrawTurnedControlText(int32_t nX, int32_t nY, const char* pText,
                                         bool bDisabled) {
  // False tells the caller that nothing was drawn. True says only that the text was handed on, as
  // DrawTextRotated reports no failure.
  if (!nTextRotation || !hDC || !pText) return false;
  DrawTextRotated(nX, nY, pText, static_cast<uint16_t>(NativeTextLength(pText, -1)), nullptr,
                  bDisabled ? TurnedText::DisabledControl : TurnedText::Control);
  return true;
}

void OutputDevice::DrawTextLines(int32_t nX, int32_t nY, const char* pStr, uint16_t nLen,
                                 const int16_t* pAdvances) {
  const bool bWordLine = aFont.IsWordLineMode();
  const uint16_t nUnder = aFont.GetUnderline();
  const uint16_t nStrike = aFont.GetStrikeout();
  // A single line is the native font's own, except in word-line mode.
  const bool bUnder = nUnder > FONTLINE_SINGLE || (nUnder == FONTLINE_SINGLE && bWordLine);
  const bool bStrike = nStrike > FONTLINE_SINGLE || (nStrike == FONTLINE_SINGLE && bWordLine);
  if (!bUnder && !bStrike) return;
  // Without the width table the advances are 0 and only the given ones count.
  static_cast<void>(LoadCharWidths());
  auto Advance = [&](uint16_t i) {
    return pAdvances ? int32_t{pAdvances[i]} : CharAdvance(static_cast<uint8_t>(pStr[i]));
  };
  // The segments that get lines: the words in word-line mode, else the whole text.
  struct Segment {
    int64_t nStart, nEnd;
  };
  std::vector<Segment> aSegments;
  int64_t nPos = nX;
  if (bWordLine) {
    // Characters outside words move the position but open no segment: "ab cd" at 5 pixels a
    // character from 0 gives 0 to 10 and 15 to 25.
    for (uint16_t i = 0; i < nLen;) {
      if (!IsWordChar(pStr[i])) {
        nPos += Advance(i++);
        continue;
      }
      const int64_t nStart = nPos;
      while (i < nLen && IsWordChar(pStr[i])) nPos += Advance(i++);
      aSegments.push_back({nStart, nPos});
    }
  } else {
    for (uint16_t i = 0; i < nLen; ++i) nPos += Advance(i);
    aSegments.push_back({nX, nPos});
  }
  win16::TEXTMETRIC aTm;
  if (!win16::GetTextMetrics(hDC, &aTm)) return;
  // Moves nY to the baseline, from which all lines are measured. With ascent 12 and descent 4, y =
  // 100 becomes 112 for top and 96 for bottom alignment.
  int64_t nBase = nY;
  if (aFont.GetAlign() == ALIGN_TOP) nBase = int64_t{nY} + aTm.tmAscent;
  if (aFont.GetAlign() == ALIGN_BOTTOM) nBase = int64_t{nY} - aTm.tmDescent;

  // Taken from the DC and not the font, so the lines follow the colour of the current pass, such
  // as the grey of a shadow.
  const win16::COLORREF nTextColor = win16::GetTextColor(hDC);
  const bool bPrinter = nKind == OUTDEV_PRINTER;
  win16::HGDIOBJ hBrush = 0;
  win16::INT nOldMode = 0;
  win16::COLORREF nOldBk = 0;
  // A printer gets its bars from a brush; elsewhere an empty opaque text output paints them in the
  // background colour, which is therefore set to the text colour.
  if (bPrinter) {
    hBrush = win16::CreateSolidBrush(nTextColor);
  } else {
    nOldBk = win16::SetBkColor(hDC, nTextColor);
    nOldMode = win16::SetBkMode(hDC, win16::OPAQUE);
  }
  // Right and bottom are exclusive in a RECT. Positions stay in 64 bits until here, so long texts
  // cannot wrap before the clamp.
  auto Fill = [&](int64_t l, int64_t t, int64_t r, int64_t b) {
    const win16::RECT aRect{ClampTo16(l), ClampTo16(t), ClampTo16(r), ClampTo16(b)};
    if (bPrinter) {
      if (hBrush) win16::FillRect(hDC, &aRect, hBrush);
    } else {
      win16::ExtTextOut(hDC, 0, 0, win16::ETO_OPAQUE, &aRect, nullptr, 0, nullptr);
    }
  };

  // A descent of 10 gives thickness t = 3, half = 1, double bar e = 2, gaps g = g1 = 2 and u =
  // nBase + 6. The minimum of 1 keeps bars visible in tiny fonts and the dotted loop below
  // advancing.
  const int64_t d = aTm.tmDescent;
  const int64_t t = std::max<int64_t>(1, d / 3);
  const int64_t half = std::max<int64_t>(1, t / 2);
  const int64_t e = std::max<int64_t>(1, d / 5);
  const int64_t g = (d - 2 * e) / 3;
  const int64_t g1 = std::max<int64_t>(1, g);
  const int64_t u = d / 2 + nBase + 1;
  for (const Segment& s : aSegments) {
    if (bUnder) {
      if (nUnder == FONTLINE_DOUBLE) {
        // With descent 10 the bars span nBase + 2 to + 4 and + 6 to + 8. With descent 4, g is 0
        // and the first starts on the baseline, while g1 still keeps the two apart.
        const int64_t nTop = nBase + g;
        Fill(s.nStart, nTop, s.nEnd + 1, nTop + e);
        Fill(s.nStart, nTop + e + g1, s.nEnd + 1, nTop + e + g1 + e);
      } else if (nUnder == FONTLINE_DOTTED) {
        // Dots and gaps are both t wide; the last dot is cut at the segment's end.
        for (int64_t x = s.nStart; x <= s.nEnd; x += 2 * t)
          Fill(x, u - half, std::min(x + t, s.nEnd + 1), u + t - half);
      } else {
        Fill(s.nStart, u - half, s.nEnd + 1, u + t - half);
      }
    }
    if (bStrike) {
      // Lies a third of the ascent without internal leading above the baseline: ascent 15 and
      // leading 3 give nBase - 4.
      const int64_t st = (int64_t{aTm.tmInternalLeading} - aTm.tmAscent) / 3 + nBase;
      if (nStrike == 2) {
        Fill(s.nStart, st - g1 - e, s.nEnd + 1, st - g1);
        Fill(s.nStart, st + g1, s.nEnd + 1, st + g1 + e);
      } else {
        Fill(s.nStart, st - half, s.nEnd + 1, st + t - half);
      }
    }
  }
  if (bPrinter) {
    if (hBrush) win16::DeleteObject(hBrush);
  } else {
    win16::SetBkColor(hDC, nOldBk);
    win16::SetBkMode(hDC, nOldMode);
  }
}

void OutputDevice::DrawTextRotated(int32_t nX, int32_t nY, const char* pStr, uint16_t nLen,
                                   const int16_t* pAdvances, TurnedText eKind) {
  FoundationData* pData = GetFoundationData();
  DCCache* pCache = pData ? pData->pDCCache.get() : nullptr;
  if (!pCache || !pFontEntry || !LoadCharWidths()) return;
  int64_t nTextWidth = 0;
  if (eKind == TurnedText::Plain) {
    for (uint16_t i = 0; i < nLen; ++i)
      nTextWidth += pAdvances ? pAdvances[i] : CharAdvance(static_cast<uint8_t>(pStr[i]));
  } else {
    // A control text is as wide as the control text output draws it, mnemonic marks aside.
    win16::RECT aBox{0, 0, 0, 0};
    // DT_CALCRECT only measures: it draws nothing and sets aBox to the size of the text.
    win16::DrawText(hDC, pStr, static_cast<win16::INT>(nLen), &aBox,
                    win16::DT_SINGLELINE | win16::DT_CALCRECT);
    nTextWidth = aBox.right - aBox.left;
  }
  win16::SIZE aX;
  if (!win16::GetTextExtentPoint(hDC, "x", 1, &aX)) return;
  const int32_t w = RoundUp32(nTextWidth);
  const int32_t h = RoundUp32(aX.cy);
  if (w > INT16_MAX || h > INT16_MAX) return;
  // Holds for the turned image too, as both sides are multiples of 32: 64 by 32 takes 8 * 32 = 256
  // bytes, 32 by 64 takes 4 * 64 = 256.
  const size_t nBytes = static_cast<size_t>(w) / 8 * static_cast<size_t>(h);

  // The text, black on white, in a monochrome image of the unturned text.
  const uint16_t hImage =
      win16::CreateBitmap(static_cast<win16::INT>(w), static_cast<win16::INT>(h), 1, 1, nullptr);
  const win16::HDC hMem = hImage ? pCache->SelectBitmap(hImage, 0) : 0;
  if (!hMem) {
    if (hImage) win16::DeleteObject(hImage);
    return;
  }
  // The text must start at the image's corner whatever the font's alignment, which is added later
  // as nShift. The old settings go back before the cache gets its DC back.
  const win16::UINT nOldAlign = win16::SetTextAlign(hMem, win16::TA_TOP | win16::TA_LEFT);
  const win16::COLORREF nOldText = win16::SetTextColor(hMem, win16::RGB(0, 0, 0));
  // A bitmap created without bits has undefined contents, so it is cleared before the text is
  // drawn.
  win16::PatBlt(hMem, 0, 0, static_cast<win16::INT>(w), static_cast<win16::INT>(h),
                win16::WHITENESS);
  const win16::HGDIOBJ hOldFont = win16::SelectObject(hMem, pFontEntry->hFont);
  if (eKind == TurnedText::Plain)
    win16::ExtTextOut(hMem, 0, 0, 0, nullptr, pStr, nLen, pAdvances);
  else
    DrawControlText(hMem, 0, 0, pStr, static_cast<int16_t>(nLen),
                    eKind == TurnedText::DisabledControl);
  win16::SelectObject(hMem, hOldFont);
  win16::SetTextColor(hMem, nOldText);
  win16::SetTextAlign(hMem, nOldAlign);
  // A bitmap still selected into a DC cannot be deleted, so it leaves the DC before DeleteObject
  // below.
  pCache->DeselectBitmap(hImage, 0);

  std::unique_ptr<uint8_t[]> pSrc(new (std::nothrow) uint8_t[nBytes]);
  // Zeroed, unlike pSrc, because TurnBits only sets bits.
  std::unique_ptr<uint8_t[]> pDest(pSrc ? new (std::nothrow) uint8_t[nBytes]() : nullptr);
  uint16_t hTurned = 0;
  const int32_t nTurnedW = nTextRotation == 180 ? w : h;
  const int32_t nTurnedH = nTextRotation == 180 ? h : w;
  if (pDest && win16::GetBitmapBits(hImage, static_cast<win16::LONG>(nBytes), pSrc.get()) > 0) {
    // Black glyph pixels are 0 in a monochrome image: turn the set (white) ones and invert.
    for (size_t i = 0; i < nBytes; ++i) pSrc[i] = static_cast<uint8_t>(~pSrc[i]);
    TurnBits(pSrc.get(), w, h, nTextRotation, pDest.get());
    // Also turns the untouched zero pixels white, so the area around the glyphs leaves the
    // destination alone.
    for (size_t i = 0; i < nBytes; ++i) pDest[i] = static_cast<uint8_t>(~pDest[i]);
    hTurned = win16::CreateBitmap(static_cast<win16::INT>(nTurnedW),
                                  static_cast<win16::INT>(nTurnedH), 1, 1, pDest.get());
  }
  win16::DeleteObject(hImage);
  if (!hTurned) return;

  win16::TEXTMETRIC aTm;
  win16::GetTextMetrics(hDC, &aTm);
  // The distance from the top of the image down to the line that nY names; it stays 0 for top
  // alignment.
  int64_t nShift = 0;
  if (aFont.GetAlign() == ALIGN_BASELINE) nShift = aTm.tmAscent;
  if (aFont.GetAlign() == ALIGN_BOTTOM) nShift = int64_t{aTm.tmAscent} + aTm.tmDescent;
  // The unturned image lies at (x, y - shift): turned about (x, y) with the text, as the text
  // at 0 degrees turned, whatever the alignment.
  int64_t nLeft = nX, nTop = nY;
  // With (nX, nY) = (100, 200), w = 64, h = 32 and nShift = 12, the corner is (88, 136) at 90
  // degrees, (80, 200) at 270 and (36, 180) at 180.
  if (nTextRotation == 90) {
    nLeft = nX - nShift;
    nTop = int64_t{nY} - w;
  } else if (nTextRotation == 270) {
    nLeft = int64_t{nX} - h + nShift;
  } else {
    nLeft = int64_t{nX} - w;
    nTop = int64_t{nY} - h + nShift;
  }

  // The device's text colour through the image (the grey of a shadow, the fill inside an
  // outline): the destination stays where it is white.
  const win16::HDC hTurnedDC = pCache->SelectBitmap(hTurned, 0);
  // The text colour has to be read here, before it is set to black for the copy.
  const win16::HGDIOBJ hBrush = win16::CreateSolidBrush(win16::GetTextColor(hDC));
  if (hTurnedDC && hBrush) {
    const win16::HGDIOBJ hOldBrush = win16::SelectObject(hDC, hBrush);
    // In a copy from a monochrome bitmap to a colour DC, 0 bits take the text colour and 1 bits
    // the background colour. Black and white keep the image's own meaning.
    const win16::COLORREF nOldBk = win16::SetBkColor(hDC, win16::RGB(255, 255, 255));
    const win16::COLORREF nOldFg = win16::SetTextColor(hDC, win16::RGB(0, 0, 0));
    win16::BitBlt(hDC, ClampTo16(nLeft), ClampTo16(nTop), static_cast<win16::INT>(nTurnedW),
                  static_cast<win16::INT>(nTurnedH), hTurnedDC, 0, 0, 0x00B8074A);
    win16::SetTextColor(hDC, nOldFg);
    win16::SetBkColor(hDC, nOldBk);
    // The brush must be out of the DC before it is deleted below.
    win16::SelectObject(hDC, hOldBrush);
  }
  if (hTurnedDC) pCache->DeselectBitmap(hTurned, 0);
  if (hBrush) win16::DeleteObject(hBrush);
  win16::DeleteObject(hTurned);
}
