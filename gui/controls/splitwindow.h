// The split window: a docking window whose area is divided into items separated by bars that
// the user drags. Items form nested sets: the main set lies along the window's direction and
// any item may hold a set of its own lying across it, so that rows of columns of rows can be
// built. An item shows a docking window over its rectangle, or holds a set. Sizes are pixels,
// relative weights or percentages; the layout turns them into rectangles whenever the window's
// size or its items change. With the auto-size style a bar on the inner edge lets the user
// change the window's own size.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/dockingwindow.h"
#include "foundation/bitmap.h"
#include "foundation/brush.h"
#include "foundation/pen.h"
#include "kutils/link.h"

// Item bits.
constexpr uint16_t SWIB_FIXED = 0x01;
constexpr uint16_t SWIB_RELATIVESIZE = 0x02;
constexpr uint16_t SWIB_PERCENTSIZE = 0x04;
constexpr uint16_t SWIB_COLSET = 0x08;  // the item's own set lays its items side by side

// Window style.
constexpr uint16_t WB_SPLITBORDER = 0x0001;
constexpr uint16_t WB_AUTOSIZE = 0x0010;
constexpr uint16_t WB_THINSPLIT = 0x1000;  // bars of 4 pixels without drawn lines

constexpr uint16_t SPLITWINDOW_APPEND = 0xFFFF;
constexpr uint16_t SPLITWINDOW_ITEM_NOTFOUND = 0xFFFF;

enum WindowAlign : uint16_t {
  WINDOWALIGN_LEFT = 0,
  WINDOWALIGN_TOP = 1,
  WINDOWALIGN_RIGHT = 2,
  WINDOWALIGN_BOTTOM = 3
};

struct SplitWindowSet;

struct SplitWindowItem {
  int32_t nSize = 0;  // pixels, a relative weight or a percentage, as given
  int32_t nPixSize = 0;
  int32_t nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
  int32_t nSplitPos = 0, nSplitSize = 0;
  int32_t nOldSplitPos = 0, nOldSplitSize = 0, nOldWidth = 0, nOldHeight = 0;
  std::unique_ptr<SplitWindowSet> pSet;
  DockingWindow* pWindow = nullptr;
  Window* pOrgParent = nullptr;
  uint16_t nId = 0;
  uint16_t nBits = 0;
  uint8_t bFixed = 0;  // fixed, or something inside is
  uint8_t bScratch = 0;
};

struct SplitWindowSet {
  std::vector<SplitWindowItem> aItems;
  std::unique_ptr<Brush> pBrush;
  std::unique_ptr<Bitmap> pBitmap;
  int32_t nLastSize = 0;  // the length the pixel sizes were computed for
  int32_t nSplitSize = 6;
  uint16_t nId = 0;
  uint8_t bCalcPix = 1;
};

class SplitWindow : public DockingWindow {
 public:
  SplitWindow(Window* pNewParent, uint16_t nNewStyle);
  SplitWindow(Window* pNewParent, const ResourceId& rResId);
  ~SplitWindow() override;

  void MouseMove(const MouseEvent& rEvent) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void Tracking(const TrackingEvent& rEvent) override;

  virtual void StartSplit();
  virtual void Split();
  virtual void SplitResize();

  void InsertItem(uint16_t nId, DockingWindow* pWindow, int32_t nSize, uint16_t nPos,
                  uint16_t nSetId, uint16_t nBits);
  void InsertItem(uint16_t nId, int32_t nSize, uint16_t nPos, uint16_t nSetId, uint16_t nBits);
  void RemoveItem(uint16_t nId, bool bGiveBack = true);
  void MoveItem(uint16_t nId, uint16_t nNewPos, uint16_t nNewSetId);
  void Clear();

  void SetSplitSize(uint16_t nSetId, int32_t nSplitSize, bool bWithChildren = false);
  int32_t GetSplitSize(uint16_t nSetId) const;
  void SetItemBackground(uint16_t nSetId, const Brush& rBrush);
  Brush GetItemBackground(uint16_t nSetId) const;
  void SetItemBitmap(uint16_t nSetId, const Bitmap& rBitmap);
  Bitmap GetItemBitmap(uint16_t nSetId) const;

  void SplitItem(uint16_t nId, int32_t nNewSize, bool bPropSmall = false, bool bPropGreat = false);
  void SetItemSize(uint16_t nId, int32_t nNewSize);
  int32_t GetItemSize(uint16_t nId) const;
  int32_t GetItemSize(uint16_t nId, uint16_t nBits) const;
  void SetItemBits(uint16_t nId, uint16_t nNewBits);
  uint16_t GetItemBits(uint16_t nId) const;
  DockingWindow* GetItemWindow(uint16_t nId) const;

  uint16_t GetSet(uint16_t nId) const;
  bool GetSet(uint16_t nId, uint16_t& rSetId, uint16_t& rPos) const;
  bool IsItemValid(uint16_t nId) const;
  uint16_t GetItemId(const Window* pWindow) const;
  uint16_t GetItemId(const Point& rPos) const;
  uint16_t GetItemId(uint16_t nPos, uint16_t nSetId) const;
  uint16_t GetItemPos(uint16_t nId, uint16_t nSetId = 0) const;
  uint16_t GetItemCount(uint16_t nSetId = 0) const;

  void SetAlign(WindowAlign eNewAlign);
  WindowAlign GetAlign() const { return eAlign; }
  static Size CalcWindowSize(const Size& rSize, WindowAlign eAlign, uint16_t nStyle);
  // 0: the dock parent's output size limits the auto-size bar.
  void SetMaxSizePixel(int32_t nNewMax) { nMaxSize = nNewMax; }
  int32_t GetMaxSizePixel() const { return nMaxSize; }

  void Show();
  void SetUpdateMode(bool bOn);
  bool IsUpdateMode() const { return bUpdate != 0; }

  Link aStartSplitHdl;
  Link aSplitHdl;
  Link aSplitResizeHdl;

 private:
  struct Hit {
    uint16_t nCode = 0;  // 1 bar across a row, 2 bar across a column, 5 and 6 the auto-size bar
    SplitWindowSet* pSet = nullptr;
    uint16_t nPos = 0;
    int32_t nOffset = 0;  // of the point within the bar
    bool bMovable = false;
  };

  void InitSplitWindow();
  void ImplInsert(SplitWindowItem&& rItem, uint16_t nPos, uint16_t nSetId);
  void ImplGiveBack(SplitWindowItem& rItem, bool bGiveBack);
  void ImplSetMainBackground();
  void ImplUpdate();
  void ImplCalcLayout();
  void ImplSetWindowSize(int32_t nDelta);
  void ImplCalcSet(SplitWindowSet* pSet, int32_t nSetLeft, int32_t nSetTop, int32_t nSetWidth,
                   int32_t nSetHeight, bool bSide, bool bForward);
  void ImplCalcBorder();
  void ImplPlaceWindows();
  void ImplInvalidateSet(SplitWindowSet* pSet, bool bSide);
  void ImplPlaceSet(SplitWindowSet* pSet, std::vector<DockingWindow*>& rShow);
  Hit ImplHitTest(const Point& rPos) const;
  Rectangle ImplAutoSizeBar() const;
  void ImplStartDrag(const Hit& rHit, uint16_t nModifiers);
  int32_t ImplDragBarSize() const;
  void ImplApplyDrag();
  void ImplShowDragBar();
  void ImplDrawBorder();
  void ImplDrawAutoSizeBar();
  void ImplDrawBack(const SplitWindowSet& rSet, const Rectangle& rRect);
  void ImplDrawBacks(const SplitWindowSet& rSet);
  void ImplDrawBars(const SplitWindowSet& rSet, bool bSide, bool bForward);
  void ImplDrawLine(const Pen& rPen, const Point& rStart, const Point& rEnd);
  bool IsSetReverse(const SplitWindowSet* pSet) const {
    return pSet == pMainSet.get() && bBottomRight;
  }
  // Along the set's direction: side by side sets read x, others y.
  bool IsSetSideBySide(const SplitWindowSet* pSet) const;

  std::unique_ptr<SplitWindowSet> pMainSet;
  SplitWindowSet* pSplitSet = nullptr;
  uint16_t nSplitPos = 0;
  int32_t nMouseOff = 0;
  std::vector<std::pair<int32_t, int32_t>> aSavedSizes;  // size, pixel size
  Pen aHighlightPen;
  Pen aShadowPen;
  Pen aBlackPen;
  Brush aDefaultBrush;
  Rectangle aDragRect;
  int32_t nDX = 0, nDY = 0;
  int32_t nLeftBorder = 0, nTopBorder = 0, nRightBorder = 0, nBottomBorder = 0;
  int32_t nMaxSize = 0;
  int32_t nMSplitPos = 0, nMLastSplitPos = 0;
  uint16_t nWinStyle = 0;
  WindowAlign eAlign = WINDOWALIGN_TOP;
  uint16_t nSplitTest = 0;
  uint16_t nDragModifiers = 0;
  uint8_t bDragFull = 0;
  uint8_t bHorz = 1;  // the main set lies one under the other
  uint8_t bBottomRight = 0;
  uint8_t bCalc = 0;
  uint8_t bUpdate = 1;
  uint8_t bRecalc = 1;  // the layout is allowed
  uint8_t bInvalidate = 1;
};
