// The tool box's layout: the common button size, the line breaks, the placing of the items in
// their lines with the line-scroll and arrow buttons, and the sizes for a line count, docked
// and floating. Coordinates are pixels of the output area, right and bottom inclusive.
#include <algorithm>

#include "controls/toolbox.h"
#include "foundation/system.h"
#include "foundation/winversion.h"

namespace {

// The line length used where lines are not meant to wrap. CalcLineBreaks also caps the longest
// line it reports at the length it is given.
constexpr int32_t kUnlimited = 32765;

bool HasImage(const ToolBoxItem& r) { return !r.aImage.IsEmpty(); }
bool HasText(const ToolBoxItem& r) { return !r.aText.IsEmpty(); }

}  // namespace

// The thickness of one line. In rows a window may be taller than the buttons and then raises it to
// 2 pixels less than its height: a button of 24 and a window of 30 give 28. In columns windows are
// not placed, so the button width is enough.
int32_t ToolBox::LineCrossSize() const {
  if (nToolMode & TBM_HORZ) return std::max(aButtonSize.Height(), nMaxWinHeight - 2);
  return aButtonSize.Width();
}

// The distance from one line to the next. Spaced lines stand 3 pixels apart, others share nOverlap
// pixels: a thickness of 24 gives 27 when spaced and 23 with an overlap of 1. CalcSize and
// CalcLineCount use the same sums and must agree with it.
int32_t ToolBox::LineStep() const {
  const int32_t nCross = LineCrossSize();
  return (nToolStyle & TB_SPACED) ? nCross + 3 : nCross - nOverlap;
}

uint16_t ToolBox::FaceStyle() const {
  uint16_t n = (nToolStyle & TB_FACESTYLE) ? 0x0006 : 0x0004;
  if (Is3DLook()) n |= 0x0040;
  return n;
}

// Finds the one size shared by the buttons, the largest that any of them needs, and puts an item's
// own length in nItemWidth where it has one. It works only while TBS_CALCSIZES is set. The result
// is true just when the shared size changed, not whenever something was calculated.
bool ToolBox::CalcItemSizes() {
  if (!(nToolState & TBS_CALCSIZES)) return false;
  const bool bHorz = (nToolMode & TBM_HORZ) != 0;
  const int32_t nTextHeight = GetTextSize(String()).Height();
  auto DefaultSize = [&](uint16_t nBits) {
    switch (nButtonType) {
      case TOOLBOX_BUTTON_SYMBOL: return Size(16, 15);
      case TOOLBOX_BUTTON_TEXT: return Size(40, nTextHeight);
      default: return Size(40, (nBits & TIB_LEFT) ? nTextHeight : nTextHeight + 15);
    }
  };
  int32_t nW = 8, nH = 8;
  nMaxWinHeight = 0;
  if (aItems.empty()) {
    const Size aDefault = DefaultSize(0);
    nW = aDefault.Width();
    nH = aDefault.Height();
  }
  for (const auto& p : aItems) {
    ToolBoxItem& r = *p;
    if (r.nType != TOOLBOXITEM_BUTTON) continue;
    int32_t nItemW = 0, nItemH = 0;
    if (!HasImage(r) && !HasText(r)) {
      const Size aDefault = DefaultSize(r.nBits);
      nItemW = aDefault.Width();
      nItemH = aDefault.Height();
      // Marks a button with neither image nor text. If it carries a window that does not fit in a
      // row, CalcLineBreaks and Format give it no room at all.
      r.nFlags |= TIF_EMPTY;
    } else {
      r.nFlags &= static_cast<uint8_t>(~TIF_EMPTY);
      const int32_t nTextW = HasText(r) ? GetControlTextWidth(r.aText, 0, STRING_LEN) : 0;
      const int32_t nTextH = HasText(r) ? nTextHeight : 0;
      const Size aImage = r.aImage.GetSizePixel();
      r.nItemWidth = 0;
      switch (nButtonType) {
        case TOOLBOX_BUTTON_SYMBOL:
          if (!HasImage(r)) {
            // Among image buttons, a text button keeps its width to itself. Put into nItemW, one
            // long text would widen all the buttons; only its height goes into the shared size.
            nItemH = nTextH;
            r.nItemWidth = nTextW + 2;
          } else {
            nItemW = aImage.Width();
            nItemH = aImage.Height();
          }
          break;
        case TOOLBOX_BUTTON_TEXT:
          if (!HasText(r)) {
            // An image among text buttons gets a length of its own along the line, which is its
            // width in rows and its height in columns. Only its extent across the line counts for
            // the shared size.
            if (bHorz) {
              nItemH = aImage.Height();
              r.nItemWidth = aImage.Width();
            } else {
              nItemW = aImage.Width();
              r.nItemWidth = aImage.Height();
            }
          } else {
            nItemW = nTextW + 2;
            nItemH = nTextH;
          }
          break;
        default:
          if (r.nBits & TIB_LEFT) {
            nItemW = nTextW + 2 + aImage.Width();
            nItemH = std::max(nTextH, aImage.Height());
          } else {
            nItemH = nTextH + aImage.Height();
            nItemW = std::max(nTextW + 2, aImage.Width());
          }
          break;
      }
    }
    // An autosize item moves its width from the shared size to its own length, so it neither
    // widens the other buttons nor takes on their width.
    if (!r.nItemWidth && (r.nBits & TIB_AUTOSIZE)) {
      r.nItemWidth = nItemW;
      nItemW = 0;
    }
    nW = std::max(nW, nItemW);
    nH = std::max(nH, nItemH);
    // Zero means that the item uses the shared size, so the extra room is added only to a length
    // that was set.
    if (r.nItemWidth) r.nItemWidth += 7;
    if (r.pWindow) nMaxWinHeight = std::max(nMaxWinHeight, r.pWindow->GetFrameSize().Height());
  }
  // The sizes now count as done, but a layout is requested even if the shared size stays the same,
  // because the items' own lengths may have changed.
  nToolState &= static_cast<uint8_t>(~TBS_CALCSIZES);
  nToolMode |= TBM_FORMAT;
  const int32_t nAdd = (nLook & TOOLBOX_LOOK_FLATFACE) ? 6 : 7;
  const Size aNew(nW + nAdd, nH + nAdd);
  if (aNew == aButtonSize) return false;
  aButtonSize = aNew;
  ChangeFaces(aNew);
  return true;
}

// Swaps the button faces for ones of the new size. The look is shifted above the low 16 bits, so
// it does not mix with the bits from FaceStyle.
void ToolBox::ChangeFaces(const Size& rNew) {
  ReleaseButtonFaces(pFaceDevice);
  pFaceDevice = AcquireButtonFaces(*this, rNew.Width(), rNew.Height(),
                                   FaceStyle() | (static_cast<uint32_t>(nLook) << 16));
}

// Fills lines up to nLength and returns their number, with the longest one in pLongest if that is
// wanted. It also rewrites TIF_LINESTART in the items. Trial calls from CalcSize and
// CalcFloatingSizes do so too, which is why Format runs it again before it places anything.
uint16_t ToolBox::CalcLineBreaks(int32_t nLength, int32_t* pLongest, bool bHorz) {
  const bool bWrap = (nToolMode & TBM_WRAP) != 0;
  uint16_t nLineCount = 1;
  int32_t nRun = 0, nLongest = 0;
  // nCandidate is the item that could begin the next line, nLastBreak the one that began the
  // present line. While they are equal this line offers no better place to break.
  size_t nLastBreak = 0, nCandidate = 0;
  int32_t nCandidateLen = 0;
  bool bPending = false;
  int32_t nLastOverlap = 0;
  // The loop has no step of its own, because a break may send n back to an earlier item.
  for (size_t n = 0; n < aItems.size();) {
    ToolBoxItem& r = *aItems[n];
    // Set when the loop has just gone back to this item to begin a line with it. Otherwise the
    // mark of an earlier layout is removed.
    if (bPending)
      r.nFlags |= TIF_LINESTART;
    else
      r.nFlags &= static_cast<uint8_t>(~TIF_LINESTART);
    bPending = false;
    if (!r.IsVisible()) {
      ++n;
      continue;
    }
    int32_t nExtent = 0, nItemOverlap = 0;
    bool bWindowFits = false;
    switch (r.nType) {
      case TOOLBOXITEM_BUTTON:
        nExtent =
            r.nItemWidth ? r.nItemWidth : (bHorz ? aButtonSize.Width() : aButtonSize.Height());
        nItemOverlap = nOverlap;
        if (r.pWindow && bHorz) {
          const int32_t nWinW = r.pWindow->GetFrameSize().Width();
          // A window is taken at its own width only if a whole line can hold it, or if lines do
          // not wrap. Format makes the same test when it places the window, and the two must
          // match.
          if (!bWrap || nWinW <= nLength) {
            nExtent = nWinW;
            nItemOverlap = 0;
            bWindowFits = true;
          } else if (r.nFlags & TIF_EMPTY) {
            nExtent = 0;
            nItemOverlap = 0;
          }
        }
        break;
      case TOOLBOXITEM_SPACE:
        nExtent = bHorz ? aButtonSize.Width() : aButtonSize.Height();
        nItemOverlap = nOverlap;
        break;
      case TOOLBOXITEM_SEPARATOR: nExtent = r.nSepSize; break;
      default: break;
    }
    // nRun leaves out the overlaps. With a length of 100 and buttons of 24 overlapping by 1, four
    // buttons run to 92; the fifth would make it 115 and breaks the line.
    const bool bBreak =
        r.nType == TOOLBOXITEM_BREAK || (bWrap && nRun + nExtent - nItemOverlap > nLength);
    if (bBreak) {
      ++nLineCount;
      if (r.nType != TOOLBOXITEM_BREAK && nCandidate != nLastBreak) {
        // Broken after the last space or separator (or before a placed window) instead.
        nLongest = std::max(nLongest, nCandidateLen);
        nRun = 0;
        // Moving nLastBreak up to the candidate prevents an endless loop: if the same item breaks
        // again, the two are equal and the line breaks right at that item.
        nLastBreak = nCandidate;
        n = nCandidate;
        bPending = true;
        continue;
      }
      nLongest = std::max(nLongest, nRun + nItemOverlap);
      nRun = 0;
      nLastBreak = nCandidate = n;
      r.nFlags |= TIF_LINESTART;
    } else if (r.nType != TOOLBOXITEM_BUTTON) {
      // The next line could start after this item. The length is noted without the item itself, so
      // a space or separator left at the end of a line does not lengthen it.
      nCandidate = n + 1;
      nCandidateLen = nRun;
    } else if (bWindowFits) {
      // A placed window may start a line itself, so here the candidate is the window and not the
      // item after it.
      nCandidate = n;
      nCandidateLen = nRun;
    }
    nRun += nExtent - nItemOverlap;
    nLastOverlap = nItemOverlap;
    ++n;
  }
  // The last item has no neighbour to share its overlap with, so that is added back: four buttons
  // of 24 with an overlap of 1 run to 92 but take up 93.
  nLongest = std::min(std::max(nLongest, nRun + nLastOverlap), nLength);
  if (pLongest) *pLongest = nLongest;
  return nLineCount;
}

// Each table row belongs to one alignment and lists left, top, right and bottom. The mask keeps
// the index within the four rows.
void ToolBox::CalcBorderInsets(uint16_t nForAlign, int32_t& rLeft, int32_t& rTop, int32_t& rRight,
                               int32_t& rBottom) const {
  static const int32_t aNew[4][4] = {{2, 2, 0, 2}, {0, 2, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 2}};
  static const int32_t aOld[4][4] = {{1, 0, 2, 0}, {0, 1, 0, 2}, {2, 0, 1, 0}, {0, 2, 0, 1}};
  const int32_t(&a)[4] = (IsNewLook() ? aNew : aOld)[nForAlign & 3];
  rLeft = a[0];
  rTop = a[1];
  rRight = a[2];
  rBottom = a[3];
}

// The number of lines that fit into nLength, the reverse of the sum in CalcSize. It can be 0 if
// not even one line fits.
uint16_t ToolBox::CalcLineCount(int32_t nLength) {
  CalcItemSizes();
  if (!IsFloatingMode() && (nToolStyle & TB_BORDER)) nLength -= 4;
  const int32_t nCross = LineCrossSize();
  const int32_t nDivisor = (nToolStyle & TB_SPACED) ? nCross + 3 : nCross - nOverlap;
  if (nDivisor <= 0) return 1;
  // The last spaced line has no gap after it, so 3 is added before dividing. Three lines of 24
  // take 78, and (78 + 3) / 27 gives 3 again, where 78 / 27 would give 2.
  const int32_t nCount = (nToolStyle & TB_SPACED) ? (nLength + 3) / nDivisor : nLength / nDivisor;
  return static_cast<uint16_t>(std::clamp<int32_t>(nCount, 0, 0xFFFF));
}

// Lays out the items when TBM_FORMAT asks for it. New rectangles go to aCalcRect first, are
// compared with the old ones in aRect to find what needs repainting, and then replace them.
// bResizing tells that the window already has the size it should keep.
void ToolBox::Format(bool bResizing) {
  if (!(nToolMode & TBM_FORMAT)) return;
  aOutSize = GetOutputSizePixel();
  aPaintRect = Rectangle(0, 0, RECT_EMPTY, RECT_EMPTY);
  // The stored floating sizes depend on the items and their sizes, so they are dropped here and
  // worked out again when next asked for.
  aFloatSizes.clear();
  const bool bBorder = !IsFloatingMode() && (nToolStyle & TB_BORDER);
  if (bBorder)
    CalcBorderInsets(nAlign, nLeftInset, nTopInset, nRightInset, nBottomInset);
  else
    nLeftInset = nTopInset = nRightInset = nBottomInset = 0;
  const bool bSizeChanged = CalcItemSizes();
  if (IsFloatingMode()) {
    // While floating, either the window's height sets the line count, or, when the layout was not
    // caused by resizing, the window is sized to suit the lines.
    if (bResizing) {
      nFloatLines = CalcLineCount(aOutSize.Height());
    } else {
      SetFloatingOutput();
    }
  }

  const bool bHorz = (nToolMode & TBM_HORZ) != 0;
  const bool bWrap = (nToolMode & TBM_WRAP) != 0;
  const int32_t nAlong = bHorz ? aOutSize.Width() : aOutSize.Height();
  const int32_t nAcross = bHorz ? aOutSize.Height() : aOutSize.Width();
  int32_t nLength = kUnlimited;
  if (bWrap) {
    // Wrapping lines are as many as the window's thickness holds. Without wrapping the set line
    // count applies and the length is unlimited.
    nVisLines = CalcLineCount(nAcross);
    nLength = nAlong;
  } else {
    nVisLines = nLines;
  }
  // Origin and extents along (a) and across (c) the lines.
  int32_t nOriginA = 0, nOriginC = 0;
  const int32_t nInsetA = bHorz ? nLeftInset + nRightInset : nTopInset + nBottomInset;
  const int32_t nFarInsetC = bHorz ? nBottomInset : nRightInset;
  if (bBorder) {
    // The border takes 4 pixels at each end of a line besides its insets. With insets of 2 and 0
    // along the line it starts at 6 and is 10 pixels shorter than the window.
    nOriginA = (bHorz ? nLeftInset : nTopInset) + 4;
    nOriginC = (bHorz ? nTopInset : nLeftInset) + 2;
    nLength -= nInsetA + 8;
  }
  const int32_t nMarginA = bHorz ? nMarginX : nMarginY;
  const int32_t nMarginC = bHorz ? nMarginY : nMarginX;
  nOriginA += nMarginA;
  nOriginC += nMarginC;
  nLength -= 2 * nMarginA;
  // Builds a rectangle from positions along and across the lines, so the code below serves rows
  // and columns alike. The far edges are inclusive.
  auto Make = [bHorz](int32_t nA, int32_t nC, int32_t nLenA, int32_t nLenC) {
    return bHorz ? Rectangle(nA, nC, nA + nLenA - 1, nC + nLenC - 1)
                 : Rectangle(nC, nA, nC + nLenC - 1, nA + nLenA - 1);
  };
  const Rectangle aEmpty(0, 0, RECT_EMPTY, RECT_EMPTY);
  const Rectangle aOldUpper = aUpperRect, aOldLower = aLowerRect, aOldArrow = aArrowRect;

  // There is no room for even one pixel of a line. The items get empty rectangles, and with the
  // three line values at 1 the press tests find nothing to scroll.
  if (nLength < 1 && bWrap) {
    nFirstLine = nTotalLines = nVisLines = 1;
    for (auto& p : aItems) p->aCalcRect = aEmpty;
    aUpperRect = aLowerRect = aArrowRect = aEmpty;
  } else {
    aUpperRect = aLowerRect = aArrowRect = aEmpty;
    const int32_t nCrossEnd = nAcross - nMarginC - nFarInsetC - 3;
    if (!aArrowButtonText.IsEmpty() && bWrap) {
      // The arrow button's room is taken off before the lines are broken, so that no line runs
      // into it.
      nLength -= 11;
      aArrowRect = Make(nOriginA + nLength + 2, nOriginC, 12, nCrossEnd - nOriginC + 1);
    }
    nTotalLines = CalcLineBreaks(nLength, nullptr, bHorz);
    // The scroll buttons take room only if the lines do not fit without them. The shorter length
    // may need more lines, so the breaks are worked out a second time. From 200 the length falls
    // to 185 and the buttons cover 187 to 198, clear of an arrow button that starts at 202.
    if (nVisLines < nTotalLines && bWrap) {
      nLength -= 15;
      nTotalLines = CalcLineBreaks(nLength, nullptr, bHorz);
      const int32_t nMiddle = nOriginC + (nCrossEnd - nOriginC) / 2;
      aUpperRect = Make(nOriginA + nLength + 2, nOriginC, 12, nMiddle - nOriginC + 1);
      // Both scroll buttons contain nMiddle. MouseButtonDown tests the upper one first, so a press
      // there scrolls up.
      aLowerRect = Make(nOriginA + nLength + 2, nMiddle, 12, nCrossEnd - nMiddle + 1);
    }
    // Keeps the last page full when lines have gone. With 6 lines, 3 of them visible and
    // nFirstLine 5, the view would end at 7, so nFirstLine goes back to 4. If all lines fit, it
    // returns to 1.
    if (nVisLines < nTotalLines && nTotalLines < nFirstLine + nVisLines - 1)
      nFirstLine = static_cast<uint16_t>(nTotalLines - nVisLines + 1);
    else if (nVisLines >= nTotalLines)
      nFirstLine = 1;

    const int32_t nCross = LineCrossSize();
    const int32_t nStep = LineStep();
    uint16_t nLine = 1;
    int32_t nA = nOriginA, nC = nOriginC;
    for (auto& p : aItems) {
      ToolBoxItem& r = *p;
      r.nFlags &= static_cast<uint8_t>(~TIF_WINDOWPLACED);
      r.aCalcRect = aEmpty;
      // Tested before the visibility check below, because a line may begin with a hidden item and
      // still has to be counted. The position moves across only past nFirstLine, so that line lies
      // at the origin and the lines scrolled away take no room.
      if (r.nFlags & TIF_LINESTART) {
        ++nLine;
        nA = nOriginA;
        if (nLine > nFirstLine) nC += nStep;
      }
      const bool bInView = r.IsVisible() && nLine >= nFirstLine &&
                           nLine <= static_cast<int32_t>(nFirstLine) + nVisLines - 1;
      if (!bInView) continue;
      int32_t nLenA = 0, nLenC = 0, nItemOverlap = 0;
      switch (r.nType) {
        case TOOLBOXITEM_BUTTON:
        case TOOLBOXITEM_SPACE:
          nLenA = bHorz ? aButtonSize.Width() : aButtonSize.Height();
          nLenC = bHorz ? aButtonSize.Height() : aButtonSize.Width();
          if (r.nItemWidth) nLenA = r.nItemWidth;
          nItemOverlap = nOverlap;
          if (r.pWindow && bHorz) {
            const Size aWin = r.pWindow->GetFrameSize();
            if (!bWrap || nLength >= aWin.Width()) {
              nLenA = aWin.Width();
              nLenC = aWin.Height();
              nItemOverlap = 0;
              r.nFlags |= TIF_WINDOWPLACED;
            } else if (r.nFlags & TIF_EMPTY) {
              nLenA = nLenC = nItemOverlap = 0;
            }
          }
          break;
        case TOOLBOXITEM_SEPARATOR:
          nLenA = r.nSepSize;
          nLenC = bHorz ? aButtonSize.Height() : aButtonSize.Width();
          break;
        default: break;
      }
      // Centred across the line: in a thickness of 28 a button of 24 starts 2 pixels in, and a
      // window of 30 starts 1 pixel before the line. An item without length keeps its empty
      // rectangle.
      if (nLenA > 0 && nLenC > 0) r.aCalcRect = Make(nA, nC + (nCross - nLenC) / 2, nLenA, nLenC);
      nA += nLenA - nItemOverlap;
    }
  }

  for (auto& p : aItems) {
    ToolBoxItem& r = *p;
    if (!r.pWindow) continue;
    if (r.IsWindowPlaced()) {
      r.pWindow->SetPosition(r.aCalcRect.TopLeft());
      // In the customize look the placed window stays hidden, so the mouse reaches the item below
      // it, which can then be dragged or resized.
      if (nToolMode & TBM_CUSTOMIZELOOK)
        r.pWindow->Hide();
      else
        r.pWindow->Show();
    } else {
      r.pWindow->Hide();
    }
  }

  // Repaints as little as possible: the whole item area if the shared button size changed, else
  // the old and new places of what moved. Nothing is invalidated during painting, nor while the
  // tool box is hidden.
  if (IsVisible() && !(nToolMode & TBM_PAINTING)) {
    if (bSizeChanged) {
      InvalidateRect(ItemArea());
    } else {
      auto Changed = [this](const Rectangle& rOld, const Rectangle& rNew) {
        if (rOld == rNew) return;
        aPaintRect.Union(rOld);
        aPaintRect.Union(rNew);
      };
      Changed(aOldUpper, aUpperRect);
      Changed(aOldLower, aLowerRect);
      Changed(aOldArrow, aArrowRect);
      for (auto& p : aItems) Changed(p->aRect, p->aCalcRect);
      if (!aPaintRect.IsEmpty()) InvalidateRect(aPaintRect);
    }
  }
  // Has to follow the comparison above, which needs the old rectangles. From here on the mouse
  // code works with the new layout.
  for (auto& p : aItems) p->aRect = p->aCalcRect;
  aPaintRect = Rectangle(0, 0, RECT_EMPTY, RECT_EMPTY);
  aTimer.Stop();
  // Cleared at the end because CalcItemSizes may have set it again during this layout. Further
  // calls return at once until something asks for a new one.
  nToolMode &= static_cast<uint8_t>(~TBM_FORMAT);
}

// The size for a number of lines, docked in rows or columns, floating, or as it stands now. It
// switches the direction and alignment for the calculation and puts them back. With TB_WRAP the
// extent along the lines is returned as 0, since it is up to the caller.
Size ToolBox::CalcSize(uint16_t nCalcLines, uint16_t nMode) {
  const uint8_t nOldMode = nToolMode;
  const uint16_t nOldAlign = nAlign;
  bool bChanged = false;
  if (nMode != TOOLBOX_SIZE_CURRENT) {
    const bool bHorzWanted = nMode != TOOLBOX_SIZE_VERT;
    bChanged = bHorzWanted != ((nToolMode & TBM_HORZ) != 0);
    if (bHorzWanted)
      nToolMode |= TBM_HORZ;
    else
      nToolMode &= static_cast<uint8_t>(~TBM_HORZ);
    nAlign = bHorzWanted ? TOOLBOX_ALIGN_TOP : TOOLBOX_ALIGN_LEFT;
    // Item sizes depend on the direction. They are calculated for the other one here and marked
    // again before returning, or the tool box would go on with sizes meant for the wrong
    // direction.
    if (bChanged) nToolState |= TBS_CALCSIZES;
  }
  const bool bBorder = (nToolStyle & TB_BORDER) && nMode != TOOLBOX_SIZE_FLOATING &&
                       !(nMode == TOOLBOX_SIZE_CURRENT && IsFloatingMode());
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  if (bBorder) CalcBorderInsets(nAlign, nL, nT, nR, nB);
  CalcItemSizes();
  const bool bHorz = (nToolMode & TBM_HORZ) != 0;
  const int32_t nCount = nCalcLines;
  int32_t nAcross = nCount * LineCrossSize();
  // There is one gap or overlap fewer than there are lines: three lines of 24 take 78 when spaced
  // and 70 with an overlap of 1.
  if (nToolStyle & TB_SPACED)
    nAcross += 3 * (nCount - 1);
  else
    nAcross -= (nCount - 1) * nOverlap;
  if (bBorder) nAcross += (bHorz ? nT + nB : nL + nR) + 4;
  int32_t nAlongSize = 0;
  if (!(nToolStyle & TB_WRAP)) {
    CalcLineBreaks(kUnlimited, &nAlongSize, bHorz);
    if (bBorder) nAlongSize += (bHorz ? nL + nR : nT + nB) + 8;
  }
  int32_t nW = bHorz ? nAlongSize : nAcross;
  int32_t nH = bHorz ? nAcross : nAlongSize;
  // Just the direction bit is put back. Restoring the whole old value would lose a TBM_FORMAT that
  // CalcItemSizes has set meanwhile.
  nToolMode = static_cast<uint8_t>((nToolMode & ~TBM_HORZ) | (nOldMode & TBM_HORZ));
  nAlign = nOldAlign;
  if (bChanged) nToolState |= TBS_CALCSIZES;
  // An extent of 0 means that it is left open, so no margin is added to it.
  if (nW) nW += 2 * nMarginX;
  if (nH) nH += 2 * nMarginY;
  return Size(nW, nH);
}

// Lists the useful floating sizes from the most lines to the fewest. It starts at the narrowest
// width and widens it step by step; a line count that no tried width produces may be left out.
void ToolBox::CalcFloatingSizes() {
  aFloatSizes.clear();
  // The rows wrap while floating, whatever the docked state does.
  const uint8_t nOldMode = nToolMode;
  if (!(nToolMode & TBM_HORZ)) nToolState |= TBS_CALCSIZES;
  nToolMode |= TBM_HORZ | TBM_WRAP;
  CalcItemSizes();
  // No width below the widest single item is tried, so each visible item fits into a line.
  int32_t nL = aButtonSize.Width();
  for (const auto& p : aItems) {
    if (!p->IsVisible()) continue;
    const int32_t nWide = p->pWindow ? p->pWindow->GetFrameSize().Width() : p->nItemWidth;
    nL = std::max(nL, nWide);
  }
  const int32_t nLimit = System::GetDesktopArea().GetWidth() - 10;
  int32_t nLongest = 0;
  uint16_t nCount = CalcLineBreaks(nL, &nLongest, true);
  // The line count falls with each entry, so the count at the narrowest width is enough room.
  // Unused entries are cut off at the end.
  aFloatSizes.assign(nCount, ToolBoxFloatingSize());
  size_t nFilled = 0;
  for (uint16_t nAt = nCount; nAt > 0 && nFilled < aFloatSizes.size();) {
    ToolBoxFloatingSize& r = aFloatSizes[nFilled++];
    r.nHeight = CalcSize(nAt, TOOLBOX_SIZE_FLOATING).Height();
    r.nLines = nAt;
    // At the desktop limit no wider line can be tried, so the line counts that remain are all
    // entered with the limit as their width.
    if (nL >= nLimit) {
      r.nWidth = nLimit;
      --nAt;
      continue;
    }
    r.nWidth = nLongest + 8;
    if (!--nAt) break;
    uint16_t nNow = 0;
    // Widens by one button at a time until the line count falls. It can fall by more than one:
    // going from 4 lines straight to 2 leaves nAt at 2, and there is no entry for 3.
    do {
      nL += aButtonSize.Width();
      nNow = CalcLineBreaks(nL, &nLongest, true);
    } while (nNow > nAt && nNow != 1 && nL < nLimit);
    nAt = std::min(nAt, nNow);
  }
  aFloatSizes.resize(nFilled);
  const bool bWasHorz = (nOldMode & TBM_HORZ) != 0;
  // As in CalcSize, just the two borrowed bits are restored, so a TBM_FORMAT set on the way is
  // kept.
  nToolMode = static_cast<uint8_t>((nToolMode & ~(TBM_HORZ | TBM_WRAP)) |
                                   (nOldMode & (TBM_HORZ | TBM_WRAP)));
  if (!bWasHorz) nToolState |= TBS_CALCSIZES;
}

// rLines goes in as the count asked for and comes out as the count chosen; 0 asks for the last
// floating count, or the docked one if there is none. The list falls in line count, so the first
// entry not above the request is the nearest: with 4, 2 and 1 stored, asking for 3 gives 2.
Size ToolBox::CalcFloatingSize(uint16_t& rLines) {
  if (aFloatSizes.empty()) CalcFloatingSizes();
  if (aFloatSizes.empty()) return Size(0, 0);
  if (!rLines) rLines = nFloatLines ? nFloatLines : nLines;
  for (const ToolBoxFloatingSize& r : aFloatSizes) {
    if (r.nLines <= rLines) {
      rLines = r.nLines;
      return Size(r.nWidth, r.nHeight);
    }
  }
  // The request is below the smallest stored count, so the widest layout has to do.
  const ToolBoxFloatingSize& rLast = aFloatSizes.back();
  rLines = rLast.nLines;
  return Size(rLast.nWidth, rLast.nHeight);
}

// Lays out again if the lines wrap, since their breaks depend on the size. While the tool box is
// hidden TBM_FORMAT just stays set, and the layout is made later.
void ToolBox::Resize() {
  const Size aOld = aOutSize;
  aOutSize = GetOutputSizePixel();
  nLastResizeHeight = 0;
  if ((nToolMode & TBM_WRAP) && !(nToolMode & TBM_FORMAT)) {
    nToolMode |= TBM_FORMAT;
    if (IsVisible()) Format(true);
  }
  if (!(nToolStyle & TB_BORDER)) return;
  // A layout is still due, so single strips would not be enough and the whole area is repainted.
  if ((nToolMode & TBM_FORMAT) && IsVisible()) {
    Invalidate();
    return;
  }
  // The border strips at the old and the new right and bottom edges.
  for (const Size& r : {aOld, aOutSize}) {
    if (nRightInset)
      InvalidateRect(Rectangle(r.Width() - nRightInset, 0, r.Width() - 1, r.Height() - 1));
    if (nBottomInset)
      InvalidateRect(Rectangle(0, r.Height() - nBottomInset, r.Width() - 1, r.Height() - 1));
  }
}
