// The split window's mouse, its bar drags and its painting.
#include "app/application.h"
#include "app/keycode.h"
#include "app/systemlook.h"
#include "controls/splitwindow.h"
#include "foundation/winversion.h"

namespace {

// Both the hit test and the drag work with these codes: 1 and 5 move a bar along x, 2 and 6 along
// y. ImplHitTest returns 0 when no bar lies under the point.
constexpr uint16_t kHitColBar = 1;
constexpr uint16_t kHitRowBar = 2;
constexpr uint16_t kHitAutoCol = 5;
constexpr uint16_t kHitAutoRow = 6;
constexpr uint16_t kPointerLeftRight = 10;
constexpr uint16_t kPointerUpDown = 11;
constexpr uint16_t kTrackInverted = 3;

// A bar hit moves along x when it lies between items side by side.
bool MovesAlongX(uint16_t nCode) { return nCode == kHitColBar || nCode == kHitAutoCol; }

int32_t Along(const Point& r, bool bX) { return bX ? r.X() : r.Y(); }

// The span [nFrom, nTo) of an item and the bar after (or, placed backward, before) it.
void ItemSpan(const SplitWindowItem& r, bool bX, int64_t& rFrom, int64_t& rTo) {
  // Placed forward, an item at 100 with 50 pixels and its bar at 150, 6 wide, spans 100 to 156.
  // Placed backward with the bar at 94, it spans 94 to 150. Taking the minimum and maximum serves
  // both cases, and 64 bits keep the sums from overflowing.
  const int64_t nStart = bX ? r.nLeft : r.nTop;
  rFrom = std::min<int64_t>(nStart, r.nSplitPos);
  rTo = std::max<int64_t>(nStart + r.nPixSize, static_cast<int64_t>(r.nSplitPos) + r.nSplitSize);
}

}  // namespace

// Gives the strip of the window that the user can grab to change the window's own size, or an
// empty rectangle without the auto-size style. It lies inside the borders: at the near edge when
// bBottomRight is set, at the far edge otherwise.
Rectangle SplitWindow::ImplAutoSizeBar() const {
  if (!(nWinStyle & WB_AUTOSIZE)) return Rectangle();
  const int32_t nSplit = pMainSet->nSplitSize;
  const int32_t nL = nLeftBorder, nT = nTopBorder;
  const int32_t nR = nDX - nRightBorder, nB = nDY - nBottomBorder;  // exclusive
  if (bHorz) {
    if (bBottomRight) return Rectangle(Point(nL, nT), Size(nR - nL, nSplit - 1));
    // With a height of 100, a bottom border of 2 and a split size of 6, nB is 98, so the strip
    // starts at 94 and is 4 thick.
    return Rectangle(Point(nL, nB - (nSplit - 2)), Size(nR - nL, nSplit - 2));
  }
  if (bBottomRight) return Rectangle(Point(nL, nT), Size(nSplit - 1, nB - nT));
  return Rectangle(Point(nR - (nSplit - 2), nT), Size(nSplit - 2, nB - nT));
}

SplitWindow::Hit SplitWindow::ImplHitTest(const Point& rPos) const {
  Hit aHit;
  const Rectangle aAuto = ImplAutoSizeBar();
  // The auto-size bar is tested before the bars between items, so it wins wherever the two
  // overlap.
  if (!aAuto.IsEmpty() && aAuto.IsInside(rPos)) {
    aHit.nCode = bHorz ? kHitAutoRow : kHitAutoCol;
    aHit.pSet = pMainSet.get();
    const size_t nCount = pMainSet->aItems.size();
    // The auto-size bar acts on the last item. An empty main set yields position 0, which names no
    // item, so the drag code checks for an empty set before it uses the index.
    aHit.nPos = nCount ? static_cast<uint16_t>(nCount - 1) : 0;
    aHit.nOffset = Along(rPos, !bHorz) - Along(aAuto.TopLeft(), !bHorz);
    aHit.bMovable = !nCount || !pMainSet->aItems.back().bFixed;
    return aHit;
  }
  struct Search {
    static bool In(const SplitWindow& rWin, SplitWindowSet* pSet, bool bSide, const Point& rPos,
                   Hit& rHit) {
      std::vector<SplitWindowItem>& rItems = pSet->aItems;
      // The last item has no neighbour after it, so its bar is not tested here. Writing n + 1 on
      // the left keeps the unsigned comparison right for an empty set.
      for (size_t n = 0; n + 1 < rItems.size(); ++n) {
        const SplitWindowItem& r = rItems[n];
        if (r.nSplitSize <= 0) continue;
        const Rectangle aBar =
            bSide ? Rectangle(Point(r.nSplitPos, r.nTop), Size(r.nSplitSize, r.nHeight))
                  : Rectangle(Point(r.nLeft, r.nSplitPos), Size(r.nWidth, r.nSplitSize));
        if (aBar.IsEmpty() || !aBar.IsInside(rPos)) continue;
        rHit.nCode = bSide ? kHitColBar : kHitRowBar;
        rHit.pSet = pSet;
        rHit.nPos = static_cast<uint16_t>(n);
        // Remembering where in the bar the button went down keeps the bar from jumping. A press at
        // 153 on a bar at 150 gives 3, so a pointer at 170 later puts the bar at 167.
        rHit.nOffset = Along(rPos, bSide) - r.nSplitPos;
        // Moving a bar changes the items on both sides of it, so one fixed neighbour is enough to
        // hold it in place.
        rHit.bMovable = !r.bFixed && !rItems[n + 1].bFixed;
        return true;
      }
      // Nested sets are searched only after this set's own bars have missed. A nested set takes
      // its direction from the bits of the item that holds it, while the main set takes it from
      // bHorz.
      for (SplitWindowItem& r : rItems)
        if (r.pSet && r.nWidth > 0 && r.nHeight > 0 &&
            In(rWin, r.pSet.get(), (r.nBits & SWIB_COLSET) != 0, rPos, rHit))
          return true;
      return false;
    }
  };
  Search::In(*this, pMainSet.get(), !bHorz, rPos, aHit);
  return aHit;
}

void SplitWindow::MouseMove(const MouseEvent& rEvent) {
  // While a drag runs the pointer keeps its shape, even when the mouse leaves the bar.
  if (!IsTracking()) {
    const Hit aHit = ImplHitTest(rEvent.aPos);
    uint16_t nPointer = POINTER_ARROW;
    // A bar that cannot be moved shows the plain arrow, just as if no bar were there.
    if (aHit.nCode && aHit.bMovable)
      nPointer = MovesAlongX(aHit.nCode) ? kPointerLeftRight : kPointerUpDown;
    // The pointer is set only when it differs, because this runs for each mouse move.
    if (!(GetPointer() == Pointer(nPointer))) SetPointer(Pointer(nPointer));
  }
  DockingWindow::MouseMove(rEvent);
}

void SplitWindow::MouseButtonDown(const MouseEvent& rEvent) {
  // A press with Alt held starts no drag and goes on to the docking window, as does a press beside
  // the bars or on a fixed one.
  if ((rEvent.nCode & MOUSE_LEFT) && !(rEvent.nCode & KEY_ALT) && !IsTracking()) {
    const Hit aHit = ImplHitTest(rEvent.aPos);
    if (aHit.nCode && aHit.bMovable) {
      // The modifiers are taken at the press and kept for the whole drag, so pressing or releasing
      // Shift or Ctrl later changes nothing.
      ImplStartDrag(aHit, static_cast<uint16_t>(rEvent.nCode & KEY_MODIFIERS));
      return;
    }
  }
  DockingWindow::MouseButtonDown(rEvent);
}

// Prepares a drag in three steps: it records what was hit, computes the range the bar may cover in
// aDragRect, and starts tracking. Tracking then clamps the bar to that range, and ImplApplyDrag
// turns its movement into sizes.
void SplitWindow::ImplStartDrag(const Hit& rHit, uint16_t nModifiers) {
  nDragModifiers = nModifiers;
  nSplitTest = rHit.nCode;
  pSplitSet = rHit.pSet;
  nSplitPos = rHit.nPos;
  nMouseOff = rHit.nOffset;
  // The members are filled before this call, so that the handler sees the drag's state and a
  // change it makes to pSplitSet is noticed just below.
  StartSplit();
  if (!pSplitSet) return;  // the handler cleared the window

  const bool bX = MovesAlongX(nSplitTest);
  const bool bAuto = nSplitTest == kHitAutoCol || nSplitTest == kHitAutoRow;
  std::vector<SplitWindowItem>& rItems = pSplitSet->aItems;
  const bool bMainAuto = pSplitSet == pMainSet.get() && (nWinStyle & WB_AUTOSIZE);
  const bool bReverse = IsSetReverse(pSplitSet);
  const Rectangle aAuto = ImplAutoSizeBar();

  // Along the bar's direction: the item, its bar and the movable neighbours on both sides.
  int64_t nFrom = 0, nTo = 0, nCross0 = 0, nCross1 = 0;
  // With no items only the auto-size bar can have been hit. The range starts as the bar itself and
  // is widened further down by the room the window has to grow.
  if (rItems.empty()) {
    nFrom = Along(aAuto.TopLeft(), bX);
    nTo = Along(aAuto.BottomRight(), bX) + 1;
    nCross0 = bX ? aAuto.Top() : aAuto.Left();
    nCross1 = (bX ? aAuto.Bottom() : aAuto.Right()) + 1;
    nMSplitPos = Along(aAuto.TopLeft(), bX);
  } else {
    const SplitWindowItem& rItem = rItems[nSplitPos];
    // Take forward items of 100, 50 and 80 pixels with bars of 6, and the second one's bar
    // dragged. The span is 106 to 162. The first item's 100 pixels lower the start to 6, and the
    // third's 80, where they count, raise the end to 242.
    ItemSpan(rItem, bX, nFrom, nTo);
    nCross0 = bX ? rItem.nTop : rItem.nLeft;
    nCross1 = nCross0 + (bX ? rItem.nHeight : rItem.nWidth);
    // The pixels of the movable neighbours: those before the item lie toward the start of the
    // set (its end when placed backward), those after it the other way.
    int64_t nBefore = 0, nAfter = 0;
    for (int n = static_cast<int>(nSplitPos) - 1; n >= 0; --n) {
      const SplitWindowItem& r = rItems[static_cast<size_t>(n)];
      // A fixed or collapsed item ends the run, since room beyond it cannot be passed through it.
      // The loop before the item needs a signed index to stop below 0.
      if (r.bFixed || r.nPixSize <= 0) break;
      nBefore += r.nPixSize;
    }
    // In the auto-sized main set a bar normally changes the window's size, so the items after it
    // offer no room. Shift on a bar between two items brings their pixels into the range.
    const bool bGrowWindow =
        bMainAuto && !((nDragModifiers & KEY_SHIFT) && nSplitPos + 1u < rItems.size() && !bAuto);
    if (!bGrowWindow) {
      for (size_t n = nSplitPos + 1u; n < rItems.size(); ++n) {
        const SplitWindowItem& r = rItems[n];
        if (r.bFixed || r.nPixSize <= 0) break;
        nAfter += r.nPixSize;
      }
    }
    // A reversed set is placed from its far edge backward, so items with lower indexes lie at
    // higher coordinates and the two amounts change sides.
    if (bReverse) {
      nTo += nBefore;
      nFrom -= nAfter;
    } else {
      nFrom -= nBefore;
      nTo += nAfter;
    }
    nMSplitPos = bAuto ? Along(aAuto.TopLeft(), bX) : rItem.nSplitPos;
    // The auto-size bar need not touch the last item's span, so the range is widened to take in
    // the bar's starting place.
    if (bAuto) {
      nFrom = std::min<int64_t>(nFrom, Along(aAuto.TopLeft(), bX));
      nTo = std::max<int64_t>(nTo, Along(aAuto.BottomRight(), bX) + 1);
    }
  }
  if (bMainAuto) {
    // The window may grow up to its maximum, or to its dock parent's size.
    const int32_t nOut = bX ? nDX : nDY;
    int32_t nLimit = nMaxSize;
    if (!nLimit && GetDockParent()) {
      const Size aParent = GetDockParent()->GetOutputSizePixel();
      nLimit = bX ? aParent.Width() : aParent.Height();
    }
    // A window 300 pixels long with a limit of 500 adds 200 to the side it grows towards. A window
    // already longer than its limit gets a negative amount, which narrows the range.
    const int64_t nMore = static_cast<int64_t>(nLimit) - nOut;
    if (bReverse)
      nFrom -= nMore;
    else
      nTo += nMore;
  }
  // A negative amount above could turn the range around. This holds it at zero length.
  if (nTo < nFrom) nTo = nFrom;
  // nTo and nCross1 are exclusive while a rectangle's right and bottom edges belong to it, hence
  // the subtraction of 1.
  aDragRect = bX ? Rectangle(static_cast<int32_t>(nFrom), static_cast<int32_t>(nCross0),
                             static_cast<int32_t>(nTo - 1), static_cast<int32_t>(nCross1 - 1))
                 : Rectangle(static_cast<int32_t>(nCross0), static_cast<int32_t>(nFrom),
                             static_cast<int32_t>(nCross1 - 1), static_cast<int32_t>(nTo - 1));
  // ImplApplyDrag works on the difference between these two positions, so a drag starts with both
  // equal.
  nMLastSplitPos = nMSplitPos;

  StartTracking(0);
  const uint32_t* pSettings = Application::GetSettings();
  bDragFull = pSettings && (pSettings[0] & SETTINGS_DRAGFULL) ? 1 : 0;
  if (bDragFull) {
    aSavedSizes.clear();
    // A live drag changes the items as it goes, so their sizes are kept for a cancel. Without live
    // dragging nothing changes until the end and an outline is enough.
    for (const SplitWindowItem& r : rItems) aSavedSizes.emplace_back(r.nSize, r.nPixSize);
  } else {
    ImplShowDragBar();
  }
}

// The thickness that the clamping and the outline use. The auto-size bar is thinner than the set's
// split size, so it is measured from its own rectangle.
int32_t SplitWindow::ImplDragBarSize() const {
  if (nSplitTest == kHitAutoCol || nSplitTest == kHitAutoRow) {
    const Rectangle aAuto = ImplAutoSizeBar();
    return MovesAlongX(nSplitTest) ? aAuto.GetWidth() : aAuto.GetHeight();
  }
  return pSplitSet ? pSplitSet->nSplitSize : 0;
}

void SplitWindow::ImplShowDragBar() {
  const bool bX = MovesAlongX(nSplitTest);
  // The outline is a pixel thinner than the bar unless the bars are thin ones, and a bar left with
  // no thickness shows no outline.
  const int32_t nWide = ImplDragBarSize() - ((nWinStyle & WB_THINSPLIT) ? 0 : 1);
  if (nWide <= 0) return;
  const Rectangle aBar =
      bX ? Rectangle(Point(nMSplitPos, aDragRect.Top()), Size(nWide, aDragRect.GetHeight()))
         : Rectangle(Point(aDragRect.Left(), nMSplitPos), Size(aDragRect.GetWidth(), nWide));
  ShowTrackingRect(aBar, kTrackInverted);
}

// Applies only the movement since the last call, so it serves a live drag, where it runs for each
// new position, as well as an outline drag, where it runs once at the end.
void SplitWindow::ImplApplyDrag() {
  const int32_t nMove = nMSplitPos - nMLastSplitPos;
  if (!nMove || !pSplitSet) return;
  nMLastSplitPos = nMSplitPos;
  const bool bX = MovesAlongX(nSplitTest);
  // A window that resizes from its near edge moves its origin: the drag follows it.
  const Point aBefore = OutputToScreen(Point(0, 0));
  if ((nSplitTest == kHitAutoCol || nSplitTest == kHitAutoRow) && pSplitSet->aItems.empty()) {
    // With no item to resize, the window changes directly. When bBottomRight is set the bar is on
    // the near edge, so moving it to a lower coordinate makes the window larger.
    ImplSetWindowSize(bBottomRight ? -nMove : nMove);
  } else {
    const SplitWindowItem& r = pSplitSet->aItems[nSplitPos];
    // For an item of 50 pixels and a movement of 10, a forward set gives 60. In a reversed set the
    // bar lies before its item, so the same movement gives 40.
    const int32_t nNew = IsSetReverse(pSplitSet) ? r.nPixSize - nMove : r.nPixSize + nMove;
    SplitItem(r.nId, nNew, (nDragModifiers & KEY_SHIFT) != 0, (nDragModifiers & KEY_CTRL) != 0);
  }
  // If the origin moved 20 pixels left on the screen, nShift is -20, and the same screen place now
  // reads 20 higher in the window. Both positions and the drag range must shift together, or the
  // next mouse position would count as another movement.
  const int32_t nShift = Along(OutputToScreen(Point(0, 0)), bX) - Along(aBefore, bX);
  if (nShift) {
    nMSplitPos -= nShift;
    nMLastSplitPos -= nShift;
    aDragRect.Move(bX ? -nShift : 0, bX ? 0 : -nShift);
  }
  Split();
}

void SplitWindow::Tracking(const TrackingEvent& rEvent) {
  // nSplitTest is zero whenever no drag is set up, so tracking events outside a drag are ignored.
  if (!nSplitTest) return;
  const bool bX = MovesAlongX(nSplitTest);
  if (rEvent.nFlags & 0x1000) {
    const bool bCancelled = (rEvent.nFlags & 0x0001) != 0;
    if (!bDragFull) {
      // The outline is taken away before the layout changes under it.
      HideTrackingRect();
      // An outline drag has left the items untouched so far. The whole distance is applied here,
      // and a cancel needs no undoing.
      if (!bCancelled) ImplApplyDrag();
    } else if (bCancelled && pSplitSet && aSavedSizes.size() == pSplitSet->aItems.size()) {
      // The saved sizes are matched by index, which holds only while the set has as many items as
      // at the start. The given and the pixel size go back together, so that the layout sees a
      // consistent pair.
      for (size_t n = 0; n < aSavedSizes.size(); ++n) {
        pSplitSet->aItems[n].nSize = aSavedSizes[n].first;
        pSplitSet->aItems[n].nPixSize = aSavedSizes[n].second;
      }
      ImplUpdate();
    }
    aSavedSizes.clear();
    // The set's address and the hit code are dropped together, so nothing points into the set once
    // the drag is over.
    pSplitSet = nullptr;
    nSplitTest = 0;
    return;
  }
  const int32_t nBar = ImplDragBarSize();
  const int32_t nLow = bX ? aDragRect.Left() : aDragRect.Top();
  // The last start at which the whole bar fits. A range of 6 to 241 inclusive and a bar of 6 give
  // 236.
  const int32_t nHigh = (bX ? aDragRect.Right() : aDragRect.Bottom()) + 1 - nBar;
  int32_t nPos = Along(rEvent.aMouseEvent.aPos, bX) - nMouseOff;
  // The upper bound comes first, so the lower one wins when the range is shorter than the bar.
  if (nPos > nHigh) nPos = nHigh;
  if (nPos < nLow) nPos = nLow;
  // A mouse move across the bar's direction, or beyond a bound already reached, ends here without
  // a new layout.
  if (nPos == nMSplitPos) return;
  nMSplitPos = nPos;
  if (bDragFull) {
    ImplApplyDrag();
    Update();
  } else {
    ImplShowDragBar();
  }
}

// ---- Painting -----------------------------------------------------------------------------

void SplitWindow::ImplDrawLine(const Pen& rPen, const Point& rStart, const Point& rEnd) {
  SetPen(rPen);
  DrawLine(rStart, rEnd);
}

void SplitWindow::ImplDrawBorder() {
  const int32_t w = nDX, h = nDY;
  // The new look draws pairs of a shadow and a highlight line: at the lower edge alone for a
  // window aligned to the bottom, at the upper edge for the others, and along further edges for
  // left and right.
  if (IsNewLook()) {
    if (eAlign == WINDOWALIGN_BOTTOM) {
      ImplDrawLine(aShadowPen, Point(0, h - 2), Point(w - 1, h - 2));
      ImplDrawLine(aHighlightPen, Point(0, h - 1), Point(w - 1, h - 1));
      return;
    }
    ImplDrawLine(aShadowPen, Point(0, 0), Point(w - 1, 0));
    ImplDrawLine(aHighlightPen, Point(0, 1), Point(w - 1, 1));
    if (eAlign == WINDOWALIGN_LEFT) {
      ImplDrawLine(aShadowPen, Point(0, 0), Point(0, h - 1));
      ImplDrawLine(aShadowPen, Point(0, h - 2), Point(w - 1, h - 2));
      // This line starts at 1 and ends at h - 3 so that it leaves the shadow lines around it
      // intact.
      ImplDrawLine(aHighlightPen, Point(1, 1), Point(1, h - 3));
      ImplDrawLine(aHighlightPen, Point(0, h - 1), Point(w - 1, h - 1));
    } else if (eAlign == WINDOWALIGN_RIGHT) {
      ImplDrawLine(aShadowPen, Point(w - 2, 0), Point(w - 2, h - 3));
      ImplDrawLine(aShadowPen, Point(0, h - 2), Point(w - 2, h - 2));
      ImplDrawLine(aHighlightPen, Point(w - 1, 0), Point(w - 1, h - 1));
      ImplDrawLine(aHighlightPen, Point(0, h - 1), Point(w - 1, h - 1));
    }
    return;
  }
  // In the old look the black line lies on the edge opposite the alignment: the lower edge of a
  // top window, the right edge of a left one.
  switch (eAlign) {
    case WINDOWALIGN_TOP:
      ImplDrawLine(aHighlightPen, Point(0, 0), Point(w - 1, 0));
      ImplDrawLine(aShadowPen, Point(0, h - 2), Point(w - 1, h - 2));
      ImplDrawLine(aBlackPen, Point(0, h - 1), Point(w - 1, h - 1));
      break;
    case WINDOWALIGN_BOTTOM:
      ImplDrawLine(aBlackPen, Point(0, 0), Point(w - 1, 0));
      ImplDrawLine(aHighlightPen, Point(0, 1), Point(w - 1, 1));
      ImplDrawLine(aShadowPen, Point(0, h - 1), Point(w - 1, h - 1));
      break;
    case WINDOWALIGN_RIGHT:
      ImplDrawLine(aBlackPen, Point(0, 0), Point(0, h - 1));
      ImplDrawLine(aHighlightPen, Point(1, 0), Point(1, h - 1));
      ImplDrawLine(aShadowPen, Point(w - 1, 0), Point(w - 1, h - 1));
      break;
    case WINDOWALIGN_LEFT:
      ImplDrawLine(aHighlightPen, Point(0, 0), Point(0, h - 1));
      ImplDrawLine(aShadowPen, Point(w - 2, 0), Point(w - 2, h - 1));
      ImplDrawLine(aBlackPen, Point(w - 1, 0), Point(w - 1, h - 1));
      break;
  }
}

void SplitWindow::ImplDrawAutoSizeBar() {
  const int32_t w = nDX, h = nDY, s = pMainSet->nSplitSize;
  const int32_t nX0 = nLeftBorder, nX1 = w - nRightBorder - 1;
  const int32_t nY0 = nTopBorder, nY1 = h - nBottomBorder - 1;
  switch (eAlign) {
    case WINDOWALIGN_TOP: {
      // With a height of 100, a bottom border of 2 and a split size of 6 this is row 94, the first
      // row of the strip that ImplAutoSizeBar reports.
      const int32_t y = h - s - nBottomBorder + 2;
      ImplDrawLine(aHighlightPen, Point(nX0, y), Point(nX1, y));
      break;
    }
    case WINDOWALIGN_LEFT: {
      const int32_t x = w - s - nRightBorder + 2;
      ImplDrawLine(aHighlightPen, Point(x, nY0), Point(x, nY1));
      break;
    }
    case WINDOWALIGN_BOTTOM: {
      // With a top border of 2 and a split size of 6 the lines fall on rows 5 and 6. The strip
      // covers rows 2 to 6, so the black line closes it.
      const int32_t y = nTopBorder + s;
      ImplDrawLine(aShadowPen, Point(nX0, y - 3), Point(nX1, y - 3));
      ImplDrawLine(aBlackPen, Point(nX0, y - 2), Point(nX1, y - 2));
      break;
    }
    case WINDOWALIGN_RIGHT: {
      const int32_t x = nLeftBorder + s;
      ImplDrawLine(aShadowPen, Point(x - 3, nY0), Point(x - 3, nY1));
      ImplDrawLine(aBlackPen, Point(x - 2, nY0), Point(x - 2, nY1));
      break;
    }
  }
}

// Paints one set's background into its rectangle. A bitmap takes precedence over a brush, and a
// set with neither is left as it is.
void SplitWindow::ImplDrawBack(const SplitWindowSet& rSet, const Rectangle& rRect) {
  if (rRect.IsEmpty()) return;
  if (rSet.pBitmap) {
    // Tiled from the top-left corner, clipped to the rectangle.
    const Size aTile = rSet.pBitmap->GetSizePixel();
    // The loops advance by the tile's size, so a zero width or height would keep them from ending.
    if (aTile.Width() <= 0 || aTile.Height() <= 0) return;
    Push();
    // Tiles at the far edges may reach beyond the rectangle. The clip cuts them off: over 100
    // pixels, tiles of 40 start at 0, 40 and 80, and the last shows half.
    IntersectClipRect(rRect);
    for (int32_t y = rRect.Top(); y <= rRect.Bottom(); y += aTile.Height())
      for (int32_t x = rRect.Left(); x <= rRect.Right(); x += aTile.Width())
        DrawBitmap(Point(x, y), *rSet.pBitmap);
    Pop();
    return;
  }
  if (!rSet.pBrush) return;
  Push();
  SetPen(Pen(PEN_NULL));
  SetFillBrush(*rSet.pBrush);
  // Without a pen the rectangle ends a pixel early: one more on each far edge.
  DrawRect(Rectangle(rRect.TopLeft(), Point(rRect.Right() + 1, rRect.Bottom() + 1)));
  Pop();
}

// Walks the nested sets from the outside in, so an inner background covers the one around it. The
// main set's own background is drawn by Paint.
void SplitWindow::ImplDrawBacks(const SplitWindowSet& rSet) {
  for (const SplitWindowItem& r : rSet.aItems) {
    if (!r.pSet || r.nWidth <= 0 || r.nHeight <= 0) continue;
    if (r.pSet->pBitmap || r.pSet->pBrush)
      ImplDrawBack(*r.pSet, Rectangle(Point(r.nLeft, r.nTop), Size(r.nWidth, r.nHeight)));
    ImplDrawBacks(*r.pSet);
  }
}

// Draws the bars' lines for a set and the sets inside it. Only the main set can run backward;
// nested ones are drawn forward.
void SplitWindow::ImplDrawBars(const SplitWindowSet& rSet, bool bSide, bool bForward) {
  const int32_t nFull = rSet.nSplitSize;
  for (size_t n = 0; n + 1 < rSet.aItems.size(); ++n) {
    const SplitWindowItem& r = rSet.aItems[n];
    const int32_t nSize = r.nSplitSize;
    if (nSize <= 0) continue;
    const bool bFullSize = nSize >= nFull;
    // One line across the bar at the offset along it.
    auto Line = [&](const Pen& rPen, int32_t nAt) {
      if (bSide)
        ImplDrawLine(rPen, Point(nAt, r.nTop), Point(nAt, r.nTop + r.nHeight - 1));
      else
        ImplDrawLine(rPen, Point(r.nLeft, nAt), Point(r.nLeft + r.nWidth - 1, nAt));
    };
    // A forward bar of 6 at 150 gets lines at 150, 154 and 155. Squeezed to 5 it loses the black
    // line, and at 4 only the highlight remains. A backward bar gives up its highlight first and
    // keeps the black line down to one pixel.
    if (bForward || bFullSize) Line(aHighlightPen, r.nSplitPos);
    if ((bForward && nSize >= nFull - 1) || (!bForward && nSize > 1))
      Line(aShadowPen, r.nSplitPos + nSize - 2);
    if (!bForward || bFullSize) Line(aBlackPen, r.nSplitPos + nSize - 1);
  }
  for (const SplitWindowItem& r : rSet.aItems)
    if (r.pSet && r.nWidth > 0 && r.nHeight > 0)
      ImplDrawBars(*r.pSet, (r.nBits & SWIB_COLSET) != 0, true);
}

// Repaints everything, whichever part is asked for. The backgrounds come before the bar lines,
// which would otherwise be covered.
void SplitWindow::Paint(const Rectangle&) {
  if (nWinStyle & WB_SPLITBORDER) ImplDrawBorder();
  if (nWinStyle & WB_AUTOSIZE) ImplDrawAutoSizeBar();
  // An opaque brush on the main set is not filled in here; only a bitmap or a transparent brush
  // needs this step.
  if (pMainSet->pBitmap || (pMainSet->pBrush && pMainSet->pBrush->IsTransparent()))
    ImplDrawBack(*pMainSet, Rectangle(Point(nLeftBorder, nTopBorder),
                                      Point(nDX - nRightBorder - 1, nDY - nBottomBorder - 1)));
  ImplDrawBacks(*pMainSet);
  if (!(nWinStyle & WB_THINSPLIT)) ImplDrawBars(*pMainSet, !bHorz, !bBottomRight);
}
