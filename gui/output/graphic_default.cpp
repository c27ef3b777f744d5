// The placeholder of a graphic: an engraved frame, with a bitmap and a text fitted into it.
#include <algorithm>

#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/pen.h"
#include "output/graphic.h"
#include "output/outputdevice.h"

namespace {

// The placeholder's text starts at this height and shrinks to half of it at most.
constexpr int32_t kTextPoints = 12;

// The text's lines, each as many whole words as fit into the width (a word wider than the
// width cut to what fits), at most nLines of them, one text height apart.
void DrawTextLines(OutputDevice& rDevice, const String& rText, Point aPos, int32_t nWidth,
                   int32_t nLineHeight, int64_t nLines) {
  const uint16_t nLen = rText.Len();
  uint16_t i = 0;
  auto SkipSpaces = [&] {
    while (i < nLen && rText.GetChar(i) == ' ') ++i;
  };
  // Measures from the current i, so the answer moves along as lines are taken.
  auto Fits = [&](uint16_t nCount) {
    return rDevice.GetTextSize(rText, i, nCount).Width() <= nWidth;
  };
  SkipSpaces();
  for (int64_t nLine = 0; nLine < nLines && i < nLen; ++nLine) {
    uint16_t nTake = 0;
    for (uint16_t j = i; j <= nLen; ++j) {
      if (j != nLen && rText.GetChar(j) != ' ') continue;
      // Only the end of a word counts as a break, so a run of spaces offers no further length.
      // From i = 0, "ab cd  ef" offers 2, 5 and 9, the last when j reaches nLen.
      if (j > i && rText.GetChar(j - 1) == ' ') continue;
      if (!Fits(static_cast<uint16_t>(j - i))) break;
      nTake = static_cast<uint16_t>(j - i);
    }
    if (nTake == 0) {
      // Not even the first word fits: as much of it as does.
      while (nTake < nLen - i && rText.GetChar(i + nTake) != ' ' &&
             Fits(static_cast<uint16_t>(nTake + 1)))
        ++nTake;
      if (nTake == 0) return;
    }
    rDevice.DrawText(aPos, rText, i, nTake);
    aPos.Y() += nLineHeight;
    i = static_cast<uint16_t>(i + nTake);
    SkipSpaces();
  }
}

}  // namespace

void Graphic::DrawDefault(OutputDevice& rDevice, const String* pText, Font* pFont,
                          const Bitmap* pBitmap, const Point& rPos, const Size& rSize) {
  const Pen aOldPen = rDevice.GetPen();
  const Brush aOldFill = rDevice.GetFillBrush();
  // One device pixel in logical units; the insets below are multiples of it.
  const int32_t p = rDevice.PixelToLogic(Size(1, 1)).Width();

  // One pixel stays free on each side. With p = 1 and a size of 100 by 50 the frame is 98 by 48,
  // and the highlight moved by one pixel still ends inside the area.
  Rectangle aFrame(Point(rPos.X() + p, rPos.Y() + p),
                   Size(rSize.Width() - 2 * p, rSize.Height() - 2 * p));
  rDevice.SetFillBrush(Brush(BRUSH_NULL));
  if (rDevice.GetOutDevType() == OUTDEV_PRINTER) {
    rDevice.SetPen(Pen(Color(COL_BLACK), 0));
    rDevice.DrawRect(aFrame);
  } else {
    rDevice.SetPen(Pen(Color(COL_BUTTONHIGHLIGHT)));
    aFrame.Move(p, p);
    rDevice.DrawRect(aFrame);
    // Back in place: the shadow goes over the highlight, and the content is placed from aFrame.
    aFrame.Move(-p, -p);
    rDevice.SetPen(Pen(Color(COL_BUTTONSHADOW)));
    rDevice.DrawRect(aFrame);
  }

  Point aContent(aFrame.Left() + 3 * p, aFrame.Top() + 3 * p);
  Size aRoom(aFrame.GetWidth() - 6 * p, aFrame.GetHeight() - 6 * p);
  if (pBitmap && !pBitmap->IsEmpty()) {
    const Size aLogic = rDevice.PixelToLogic(pBitmap->GetSizePixel());
    if (aLogic.Width() < aRoom.Width() && aLogic.Height() < aRoom.Height()) {
      rDevice.DrawBitmap(aContent, *pBitmap);
      // The text starts two pixels right of the bitmap: a room 92 wide and a bitmap 32 wide leave
      // 58. A bitmap too large for the room is not drawn and takes nothing.
      aContent.X() += 2 * p + aLogic.Width();
      aRoom.Width() -= 2 * p + aLogic.Width();
    }
  }

  if (pFont && pText && !pText->IsEmpty() && aRoom.Width() > 0 && aRoom.Height() > 0) {
    const Font aOldFont = rDevice.GetFont();
    const MapMode aPoints(MAP_POINT);
    int32_t nHeight = rDevice.LogicToLogic(Size(0, kTextPoints), &aPoints, nullptr).Height();
    const int32_t nHalf = nHeight / 2;
    // The height falls by a third of the half until it is at or below the half: 16, 14, 12, 10, 8.
    // When that third is 0, one step leads to the half, as from 5 to 2.
    int32_t nStep = nHalf / 3;
    if (nStep == 0) nStep = nHeight - nHalf;
    Size aText;
    int64_t nLines = 0;
    for (;;) {
      // Resizes the caller's font, which keeps the last height tried.
      pFont->SetSize(Size(0, nHeight));
      rDevice.SetFont(*pFont);
      aText = rDevice.GetTextSize(*pText);
      int64_t nRoom = 0;
      if (aText.Height()) {
        nLines = aRoom.Height() / aText.Height();
        nRoom = nLines * aRoom.Width();
      }
      // An estimate that ignores word breaks: two lines of 58 hold 116, so a text 130 wide tries a
      // smaller height.
      if (nRoom >= aText.Width() || nHalf >= nHeight || nStep <= 0) break;
      nHeight -= nStep;
    }
    DrawTextLines(rDevice, *pText, aContent, aRoom.Width(), aText.Height(), nLines);
    rDevice.SetFont(aOldFont);
  } else if (!pBitmap && !pFont) {
    // The cross means that neither bitmap nor font was given; a font with an empty text leaves the
    // frame bare.
    Rectangle aCross(aFrame.Left() + 1, aFrame.Top() + 1, aFrame.Right() - 1, aFrame.Bottom() - 1);
    if (!aFrame.IsEmpty()) {
      rDevice.SetPen(Pen(Color(COL_LIGHTRED), 0));
      rDevice.DrawLine(aCross.TopLeft(), aCross.BottomRight());
      rDevice.DrawLine(aCross.TopRight(), aCross.BottomLeft());
    }
  }
  rDevice.SetPen(aOldPen);
  rDevice.SetFillBrush(aOldFill);
}
