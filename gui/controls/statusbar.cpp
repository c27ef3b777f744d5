/*
 * Draws a one-line bar holding a text and a row of framed items, or a progress display in place of
 * both. Changes to the items only mark the layout as pending; Paint runs Format before it draws,
 * and position queries report nothing until then. Small changes such as a new text are drawn at
 * once when the layout is valid, after any outstanding repaint has been carried out. The drawing
 * code shares one selected pen and fill brush, so code that changes them for a moment puts them
 * back. Progress mode selects its own fill brush from start to end, and the items and text
 * reappear when it is over.
 */
#include "controls/statusbar.h"

#include <algorithm>
#include <new>
#include <utility>

#include "app/help.h"
#include "app/helpevent.h"
#include "app/helptextwindow.h"
#include "app/mouseevent.h"
#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/nativelook.h"
#include "foundation/color.h"
#include "foundation/font.h"

namespace {

// Exists for its initializer, which registers the constructor for this window type when the
// program's static data is set up.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::StatusBar, &ConstructControl<StatusBar>);

// InsertItem tests these masks to see whether a caller chose an alignment or a frame at all.
constexpr uint16_t kAlignBits = SIB_LEFT | SIB_CENTER | SIB_RIGHT;
constexpr uint16_t kFrameBits = SIB_IN | SIB_OUT | SIB_FLAT;

// A text's line as the status line shows it: up to the first line feed.
String FirstLine(const String& rText) {
  const uint16_t nAt = rText.Search('\n');
  return nAt == STRING_NOTFOUND ? rText : rText.Copy(0, nAt);
}

// Left wins if both left and right are set, and neither means centred. Centring a 20 pixel text
// between 10 and 60 gives 10 + 30 / 2 = 25. A 70 pixel text would start at 0, outside the
// rectangle, so drawing it relies on the caller's clip.
Point AlignTextInRect(const Rectangle& r, const Size& rText, uint16_t nBits) {
  int32_t nAtX = 0;
  if (nBits & SIB_LEFT)
    nAtX = r.Left() + 1;
  else if (nBits & SIB_RIGHT)
    nAtX = r.Right() - rText.Width();
  else
    nAtX = r.Left() + (r.Right() - rText.Width() - r.Left()) / 2;
  return Point(nAtX, r.Top() + (r.Bottom() - rText.Height() - r.Top()) / 2 + 1);
}

}  // namespace

StatusBar::StatusBar(Window* pNewParent, uint16_t nNewStyle)
    : Window(WindowType::StatusBar, pNewParent, static_cast<uint16_t>(nNewStyle & WB_3DLOOK)) {
  InitStatusBar(nNewStyle);
}

StatusBar::StatusBar(Window* pNewParent, const ResourceId& rResId)
    : Window(WindowType::StatusBar, pNewParent, rResId) {
  // No items come from the resource; the own part is stepped over.
  { WindowResourcePart aPart(*this); }
  InitStatusBar(GetStyle());
  if (!(GetStyle() & WB_HIDE)) Show();
}

void StatusBar::InitStatusBar(uint16_t nNewStyle) {
  // Without a choice of side the items go to the right. The rest of the class tests only the
  // right-hand bit, so it has to be set here.
  if (!(nNewStyle & (SB_LEFTITEMS | SB_RIGHTITEMS))) nNewStyle |= SB_RIGHTITEMS;
  nBarStyle = nNewStyle;
  if (nBarStyle & SB_TOPLINE) {
    // Text and items start lower to leave the top two rows to the lines that Paint draws there.
    nTextOffset = 4;
    nItemTop = 3;
  }
  Font aNewFont = GetFont();
  aNewFont.SetWeight(5);
  // Text is drawn opaque in the background colour, so a new text wipes out what it covers.
  // DrawItem depends on this when it skips erasing.
  aNewFont.SetTransparent(false);
  aNewFont.SetFillColor(GetBackgroundBrush().GetColor());
  SetFont(aNewFont);
  // With no pen selected, the rectangles drawn to erase and to fill have no outline.
  SetPen(aNoPen);
  SetFillBrush(GetBackgroundBrush());
  // The height is computed from the text height, so the font has to be set first. The resulting
  // size is then kept in aOutSize for all layout work.
  SetOutputSize(CalcWindowSizePixel());
  aOutSize = GetOutputSizePixel();
}

StatusBar::~StatusBar() = default;

// Checks the bar and its direct parent only; windows further up are not considered.
bool StatusBar::IsDrawable() const {
  const Window* pOwner = GetParent();
  return IsVisible() && (!pOwner || pOwner->IsVisible());
}

// Returns the first item with the number. InsertItem accepts duplicates, and a later one cannot be
// reached through its number. Items are held by pointer, so the result stays valid while others
// are inserted or removed.
StatusBarItem* StatusBar::Find(uint16_t nId) const {
  for (const auto& p : aItems)
    if (p->nId == nId) return p.get();
  return nullptr;
}

Size StatusBar::CalcWindowSizePixel() {
  int32_t nW = 10;
  for (size_t n = 0; n < aItems.size(); ++n) {
    // Hidden items count too, so showing one later does not call for a wider window. Stored widths
    // of 52 and 32 with a gap of 5 give 10 + 52 + 5 + 32 = 99.
    nW += aItems[n]->nWidth;
    if (n + 1 < aItems.size()) nW += aItems[n]->nOffset;
  }
  const int32_t nTextH = GetTextSize(String()).Height();
  return Size(nW, nTextH + ((nBarStyle & SB_TOPLINE) ? 6 : 5));
}

// Assigns each visible item its place and any extra width, then declares the layout valid. It
// works from aOutSize, so Resize has to refresh that first.
void StatusBar::Format() {
  int32_t nTotal = 5;
  uint16_t nAuto = 0;
  const StatusBarItem* pPrev = nullptr;
  for (const auto& p : aItems) {
    if (!p->bVisible) continue;
    // The gap belongs to the item before it, so it counts only once another visible item follows.
    nTotal += (pPrev ? pPrev->nOffset : 0) + p->nWidth;
    if (p->nBits & SIB_AUTOSIZE) ++nAuto;
    pPrev = p.get();
  }
  int32_t nAtX = 0, nEach = 0, nRest = 0;
  if (nBarStyle & SB_RIGHTITEMS) {
    // Widths of 52 and 32 with a gap of 5 total 94, so in a bar of 400 the items start at 306 and
    // 363. The total then becomes 98, which is what the text area gives up.
    nAtX = aOutSize.Width() - nTotal;
    nTotal += 4;
    // Items on the right never stretch; the free room there belongs to the text.
    nAuto = 0;
  } else {
    nTotal += 5;
    nAtX = 5;
    if (nAuto && nTotal - 5 < aOutSize.Width()) {
      // For the same two items on the left the total is 99, which leaves 300 in a bar of 400. Two
      // auto-size items get 150 each. If the items do not fit, none is stretched.
      const int32_t nFree = aOutSize.Width() - nTotal - 1;
      nEach = nFree / nAuto;
      nRest = nFree % nAuto;
    } else {
      nAuto = 0;
    }
  }
  for (const auto& p : aItems) {
    if (!p->bVisible) continue;
    // Cleared on each run, so an item does not keep a stretch from a wider window.
    p->nExtraWidth = 0;
    if (nAuto && (p->nBits & SIB_AUTOSIZE)) {
      p->nExtraWidth = nEach;
      // The pixels left over by the division go one each to the first auto-size items: 301 over
      // two gives 151 and 150.
      if (nRest > 0) {
        ++p->nExtraWidth;
        --nRest;
      }
    }
    p->nX = nAtX;
    nAtX += p->nWidth + p->nOffset + p->nExtraWidth;
  }
  nItemsWidth = nTotal;
  bLayoutPending = 0;
}

Rectangle StatusBar::ItemRect(const StatusBarItem& r) const {
  // A hidden item still holds the position of an earlier layout, so it must yield an empty
  // rectangle to stay out of drawing and hit tests.
  if (!r.bVisible) return Rectangle(0, 0, RECT_EMPTY, RECT_EMPTY);
  return Rectangle(r.nX, nItemTop, r.nX + r.nWidth + r.nExtraWidth, aOutSize.Height() - 2);
}

// The room for the window's text. It reads nItemsWidth, so a pending layout has to be formatted
// before it is used.
Rectangle StatusBar::TextArea() {
  int32_t nRight = aOutSize.Width() - 1;
  if (bItemsShown && (nBarStyle & SB_RIGHTITEMS)) nRight -= nItemsWidth;
  return Rectangle(6, nTextOffset, nRight, nTextOffset + GetTextSize(String()).Height() + 1);
}

void StatusBar::DrawItem(uint16_t nPos, bool bText, bool bFrame, int32_t nOldTextWidth) {
  if (nPos >= aItems.size()) return;
  StatusBarItem& r = *aItems[nPos];
  const Rectangle aRect = ItemRect(r);
  if (aRect.IsEmpty()) return;
  // One pixel in from the frame on each side, so that neither text nor user drawing can damage it.
  const Rectangle aClip(aRect.Left() + 1, aRect.Top() + 1, aRect.Right() - 1, aRect.Bottom() - 1);
  Push();
  IntersectClipRect(aClip);
  if (bText) {
    const Size aText = GetTextSize(r.aText);
    // An opaque text at least as wide as the old one covers it by itself. Only a narrower one
    // leaves remains at its ends, so only then is the item erased first. Paint passes 0 and never
    // erases.
    if (aText.Width() < nOldTextWidth) DrawRect(aClip);
    DrawText(AlignTextInRect(aRect, aText, r.nBits), r.aText);
  }
  if (r.nBits & SIB_USERDRAW) {
    StatusBarUserDrawEvent aEvent;
    aEvent.pBar = this;
    aEvent.aRect = aClip;
    aEvent.nItemId = r.nId;
    UserDraw(aEvent);
  }
  Pop();
  // The frame lies outside the clip, so it can be drawn only after Pop has lifted it.
  if (bFrame && !(r.nBits & SIB_FLAT)) {
    uint16_t nFrame = (r.nBits & SIB_IN) ? FRAME_DRAW_IN : FRAME_DRAW_OUT;
    if (Is3DLook()) nFrame |= FRAME_DRAW_3D;
    DrawFrame(*this, aRect, nFrame);
  }
}

void StatusBar::Paint(const Rectangle&) {
  // Changes only mark the layout, so several in a row cost a single pass here.
  if (bLayoutPending) Format();
  bUpdatePending = 0;
  if (bProgressMode) {
    // Starting from 0 draws all blocks up to the current value, because none of them can be taken
    // as still on the screen.
    DrawProgress(nProgressValue, 0, true);
  } else {
    // Items on the left take the place of the text, so it shows only when they are hidden or lie
    // on the right.
    if (!bItemsShown || (nBarStyle & SB_RIGHTITEMS)) {
      const Rectangle aArea = TextArea();
      if (aArea.Right() > 6) {
        Push();
        IntersectClipRect(aArea);
        DrawText(Point(6, nTextOffset), FirstLine(GetText()));
        Pop();
      }
    }
    if (bItemsShown)
      for (uint16_t n = 0; n < GetItemCount(); ++n) DrawItem(n, true, true, 0);
  }
  if (nBarStyle & SB_TOPLINE) {
    const Pen aOld = GetPen();
    SetPen(aBlackPen);
    DrawLine(Point(0, 0), Point(aOutSize.Width(), 0));
    if (Is3DLook()) {
      SetPen(aLightPen);
      DrawLine(Point(0, 1), Point(aOutSize.Width(), 1));
    }
    // Item and progress drawing count on the pen chosen at the start, so it must be selected
    // again.
    SetPen(aOld);
  }
}

// Requests a repaint and notes it in bUpdatePending. While the bar or its parent is hidden it does
// neither.
void StatusBar::InvalidateItems() {
  if (!IsDrawable()) return;
  bUpdatePending = 1;
  const bool bWhole = (nBarStyle & SB_RIGHTITEMS) && bItemsShown && !bProgressMode;
  // The two line rows at the top are left out unless right-hand items are showing, which saves
  // redrawing lines that have not changed.
  if ((nBarStyle & SB_TOPLINE) && !bWhole)
    InvalidateRect(Rectangle(0, 2, aOutSize.Width() - 1, aOutSize.Height() - 1));
  else
    Invalidate();
}

// Call this before drawing directly. A repaint still waiting is then carried out first, on the old
// contents, and the direct drawing comes on top.
void StatusBar::FinishPendingUpdate() {
  if (bUpdatePending) Update();
}

void StatusBar::ItemsChanged() {
  // Set even when nothing is repainted now, so the next Paint lays the items out whatever mode the
  // bar was in.
  bLayoutPending = 1;
  if (!bProgressMode && bItemsShown && IsUpdating()) InvalidateItems();
}

void StatusBar::Resize() {
  // The cached size must be renewed before the next layout, since right-hand positions and
  // stretching depend on the width.
  aOutSize = GetOutputSizePixel();
  bLayoutPending = 1;
  if (bItemsShown) InvalidateItems();
}

void StatusBar::InsertItem(uint16_t nId, int32_t nItemWidth, uint16_t nBits, int32_t nOffset,
                           uint16_t nPos) {
  std::unique_ptr<StatusBarItem> pItem(new (std::nothrow) StatusBarItem);
  // If memory runs out the item is not added, and the caller is not told.
  if (!pItem) return;
  if (!(nBits & kAlignBits)) nBits |= SIB_CENTER;
  if (!(nBits & kFrameBits)) nBits |= SIB_IN;
  pItem->nId = nId;
  pItem->nBits = nBits;
  // The stored width is 2 more than the one asked for, and GetItemWidth returns it that way: 50
  // comes back as 52.
  pItem->nWidth = nItemWidth + 2;
  pItem->nOffset = nOffset;
  // Any position past the end appends, so a caller may pass a very large one to mean that.
  const size_t nAt = nPos >= aItems.size() ? aItems.size() : nPos;
  aItems.insert(aItems.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(pItem));
  ItemsChanged();
}

void StatusBar::RemoveItem(uint16_t nId) {
  const uint16_t nPos = GetItemPos(nId);
  if (nPos == STATUSBAR_ITEM_NOTFOUND) return;
  aItems.erase(aItems.begin() + nPos);
  ItemsChanged();
}

void StatusBar::ShowItem(uint16_t nId) {
  StatusBarItem* p = Find(nId);
  if (!p || p->bVisible) return;
  p->bVisible = 1;
  bLayoutPending = 1;
  if (bItemsShown) InvalidateItems();
}

void StatusBar::HideItem(uint16_t nId) {
  StatusBarItem* p = Find(nId);
  if (!p || !p->bVisible) return;
  p->bVisible = 0;
  bLayoutPending = 1;
  if (bItemsShown) InvalidateItems();
}

bool StatusBar::IsItemVisible(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  return p && p->bVisible;
}

void StatusBar::CopyItems(const StatusBar& rOther) {
  // Copying a bar onto itself would otherwise clear the items before they could be copied.
  if (&rOther == this) return;
  aItems.clear();
  // Each item is duplicated, so the two bars share none. One that cannot be allocated is left out
  // and the rest still follow.
  for (const auto& p : rOther.aItems)
    if (std::unique_ptr<StatusBarItem> pCopy{new (std::nothrow) StatusBarItem(*p)})
      aItems.push_back(std::move(pCopy));
  ItemsChanged();
}

void StatusBar::Clear() {
  aItems.clear();
  ItemsChanged();
}

uint16_t StatusBar::GetItemId(uint16_t nPos) const {
  // 0 stands for no item, so an item numbered 0 cannot be told apart from a position out of range.
  return nPos < aItems.size() ? aItems[nPos]->nId : 0;
}

uint16_t StatusBar::GetItemId(const Point& rPos) const {
  // Until the next Format the stored positions may be out of date, so no item is reported.
  if (bLayoutPending) return 0;
  for (const auto& p : aItems)
    if (p->bVisible && ItemRect(*p).IsInside(rPos)) return p->nId;
  return 0;
}

uint16_t StatusBar::GetItemPos(uint16_t nId) const {
  for (size_t n = 0; n < aItems.size(); ++n)
    if (aItems[n]->nId == nId) return static_cast<uint16_t>(n);
  return STATUSBAR_ITEM_NOTFOUND;
}

Rectangle StatusBar::GetItemRect(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  if (!p || bLayoutPending) return Rectangle(0, 0, RECT_EMPTY, RECT_EMPTY);
  Rectangle a = ItemRect(*p);
  if (a.IsEmpty()) return a;
  // A pixel narrower on the left and right than the drawn item, but with its full height.
  return Rectangle(a.Left() + 1, a.Top(), a.Right() - 1, a.Bottom());
}

Point StatusBar::GetItemTextPos(uint16_t nId) {
  const StatusBarItem* p = Find(nId);
  if (!p || bLayoutPending || !p->bVisible) return Point(0, 0);
  // Uses the same alignment as DrawItem, so the point is where the text really appears.
  return AlignTextInRect(ItemRect(*p), GetTextSize(p->aText), p->nBits);
}

int32_t StatusBar::GetItemWidth(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  return p ? p->nWidth : 0;
}

uint16_t StatusBar::GetItemBits(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  return p ? p->nBits : 0;
}

int32_t StatusBar::GetItemOffset(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  return p ? p->nOffset : 0;
}

void StatusBar::SetItemText(uint16_t nId, const String& rText) {
  const uint16_t nPos = GetItemPos(nId);
  if (nPos == STATUSBAR_ITEM_NOTFOUND) return;
  StatusBarItem& r = *aItems[nPos];
  if (r.aText == rText) return;
  // Drawing at once needs a valid layout and an item that is on show. In the other cases storing
  // the text is enough, because a later Paint picks it up.
  if (r.bVisible && !bLayoutPending && !bProgressMode && bItemsShown && IsUpdating()) {
    FinishPendingUpdate();
    // The old width must be measured before the text is replaced, and after the pending repaint,
    // which still shows the old text.
    const int32_t nOld = GetTextSize(r.aText).Width();
    r.aText = rText;
    DrawItem(nPos, true, false, nOld);
    return;
  }
  r.aText = rText;
}

String StatusBar::GetItemText(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  return p ? p->aText : String();
}

void StatusBar::SetItemData(uint16_t nId, uint32_t nData) {
  const uint16_t nPos = GetItemPos(nId);
  if (nPos == STATUSBAR_ITEM_NOTFOUND) return;
  StatusBarItem& r = *aItems[nPos];
  r.nUserData = nData;
  if ((r.nBits & SIB_USERDRAW) && r.bVisible && !bLayoutPending && !bProgressMode && bItemsShown &&
      IsUpdating()) {
    FinishPendingUpdate();
    // With text and frame switched off, only the user drawing is run again.
    DrawItem(nPos, false, false, 0);
  }
}

uint32_t StatusBar::GetItemData(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  return p ? p->nUserData : 0;
}

void StatusBar::SetHelpText(uint16_t nId, const String& rText) {
  if (StatusBarItem* p = Find(nId)) p->aHelpText = rText;
}

String StatusBar::GetHelpText(uint16_t nId) {
  StatusBarItem* p = Find(nId);
  if (!p) return String();
  if (p->aHelpText.IsEmpty() && p->nHelpId)
    if (Help* pHelp = GetAppHelp()) p->aHelpText = pHelp->GetHelpText(p->nHelpId);
  return p->aHelpText;
}

void StatusBar::SetHelpId(uint16_t nId, uint32_t nNewHelpId) {
  if (StatusBarItem* p = Find(nId)) p->nHelpId = nNewHelpId;
}

uint32_t StatusBar::GetHelpId(uint16_t nId) const {
  const StatusBarItem* p = Find(nId);
  return p ? p->nHelpId : 0;
}

void StatusBar::ShowItems() {
  if (bItemsShown) return;
  bItemsShown = 1;
  // During progress mode only the flag changes. Its effect shows when EndProgressMode repaints the
  // bar.
  if (!bProgressMode) InvalidateItems();
}

void StatusBar::HideItems() {
  if (!bItemsShown) return;
  bItemsShown = 0;
  if (!bProgressMode) InvalidateItems();
}

void StatusBar::SetText(const String& rText) {
  if ((!bItemsShown || (nBarStyle & SB_RIGHTITEMS)) && !bProgressMode && IsUpdating()) {
    if (bLayoutPending) {
      // The text area is unknown until the layout is done. The request is made before the new text
      // is stored below, and Paint reads the stored text when it runs.
      InvalidateItems();
    } else {
      const Rectangle aArea = TextArea();
      if (aArea.GetWidth() > 6) {
        FinishPendingUpdate();
        // Drawn at once, opaque within the text area, so the old text goes with it.
        Push();
        IntersectClipRect(aArea);
        const Pen aOldPen = GetPen();
        const Brush aOldBrush = GetFillBrush();
        SetPen(aNoPen);
        SetFillBrush(Brush(GetFont().GetFillColor(), BRUSH_SOLID));
        DrawRect(aArea);
        SetPen(aOldPen);
        SetFillBrush(aOldBrush);
        DrawText(Point(6, nTextOffset), FirstLine(rText));
        Pop();
      }
    }
  }
  // The full text is kept whether or not it was drawn, including what follows the first line feed.
  Window::SetText(rText);
}

void StatusBar::StartProgressMode(const String& rText) {
  bProgressMode = 1;
  nProgressValue = 0;
  aProgressText = rText;
  aProgressTextPos = Point(6, nTextOffset);
  const int32_t nLeft = 6 + GetTextSize(rText).Width() + 5;
  const int32_t nTop = nItemTop, nBottom = aOutSize.Height() - 2;
  // Three pixels stay free above and below the blocks, and the gap between them is half a block.
  nBlockSize = nBottom - nTop - 6;
  const int32_t nGap = nBlockSize / 2;
  int32_t nBlocks = 20;
  // Tries 20, 10 and finally 5 blocks. With blocks of 12, gaps of 6 and nLeft at 80, 20 blocks end
  // at 440, too far for a width of 400, while 10 end at 260 and fit. Five are used even if they do
  // not fit.
  while (nBlocks > 5 && nBlocks * (nGap + nBlockSize) - nGap + nLeft + 6 > aOutSize.Width() - 6)
    nBlocks /= 2;
  aProgressRect = Rectangle(nLeft, nTop, nBlocks * (nGap + nBlockSize) - nGap + nLeft + 6, nBottom);
  // Progress is counted in hundredths of a percent, so 10 blocks make each one worth 1000.
  nPercentStep = static_cast<uint16_t>(10000 / nBlocks);
  SetFillBrush(aProgressBrush);
  InvalidateItems();
  Update();
}

void StatusBar::DrawProgress(uint16_t nNew, uint16_t nOld, bool bFrame) {
  if (bFrame) {
    DrawText(aProgressTextPos, aProgressText);
    uint16_t nFrame = FRAME_DRAW_IN;
    if (Is3DLook()) nFrame |= FRAME_DRAW_3D;
    DrawFrame(*this, aProgressRect, nFrame);
  }
  // Outside the 3D look the blocks follow the highlight colour, checked on each call, so a changed
  // colour is picked up while progress runs.
  if (!Is3DLook() && aProgressBrush.GetColor() != Color(COL_HIGHLIGHT)) {
    aProgressBrush = Brush(Color(COL_HIGHLIGHT), BRUSH_SOLID);
    SetFillBrush(aProgressBrush);
  }
  DrawProgressBlocks(int32_t{nOld} * 100, int32_t{nNew} * 100, nPercentStep);
}

// Draws only the blocks gained between two values. With a step of 500, going from 3000 to 4700
// gives 6 and 9, so blocks 6, 7 and 8 are added. A lower value draws nothing and leaves the
// existing blocks standing.
void StatusBar::DrawProgressBlocks(int32_t nFrom, int32_t nTo, int32_t nStep) {
  if (nStep <= 0) return;
  int32_t nFirst = nFrom / nStep, nLast = nTo / nStep;
  if (nLast <= nFirst) return;
  if (nTo > 10000) {
    nLast = 10000 / nStep;
    // Past 100 percent there is no new block, so the last one is drawn again.
    if (nFirst >= nLast) nFirst = nLast - 1;
  }
  const int32_t nLeft = aProgressRect.Left() + 3, nTop = aProgressRect.Top() + 3;
  const int32_t nGap = nBlockSize / 2;
  auto Block = [&](int32_t k) {
    const int32_t nAtX = nLeft + k * (nBlockSize + nGap);
    DrawRect(Rectangle(Point(nAtX, nTop), Size(nBlockSize + 1, nBlockSize + 1)));
  };
  for (int32_t k = nFirst; k < nLast; ++k) Block(k);
  // Makes the last block blink as the value runs past 100. With a step of 500, 105 percent gives
  // 21 and shows the block, and 110 gives 22 and paints it over with the background.
  if (nTo > 10000 && (nTo / nStep) % 2 == 0) {
    const Brush aOld = GetFillBrush();
    SetFillBrush(GetBackgroundBrush());
    Block(nLast - 1);
    SetFillBrush(aOld);
  }
}

void StatusBar::SetProgressValue(uint16_t nPercent) {
  if (!bProgressMode) return;
  // The old value is needed to find the new blocks, so it is replaced only afterwards. It is also
  // stored while the bar is hidden, and Paint then catches up.
  if (IsDrawable()) DrawProgress(nPercent, nProgressValue, false);
  nProgressValue = nPercent;
}

void StatusBar::EndProgressMode() {
  if (!bProgressMode) return;
  // The flag goes first, because both the repaint request and Paint choose what to do by it.
  bProgressMode = 0;
  aProgressText = String();
  // Erasing inside items uses the selected brush, so the background one has to return before they
  // are drawn again.
  SetFillBrush(GetBackgroundBrush());
  InvalidateItems();
  Update();
}

int32_t StatusBar::Click() { return aClickHdl.Call(this); }
int32_t StatusBar::DoubleClick() { return aDoubleClickHdl.Call(this); }
void StatusBar::UserDraw(const StatusBarUserDrawEvent&) {}

void StatusBar::MouseButtonDown(const MouseEvent& rEvent) {
  if (rEvent.nCode & MOUSE_LEFT) {
    // The clicked item is known only while the handler runs and is reset to 0 afterwards. A click
    // beside the items, or with them hidden, also reports 0.
    nClickedId = bItemsShown ? GetItemId(rEvent.aPos) : 0;
    if (rEvent.nClicks == 2)
      DoubleClick();
    else
      Click();
    nClickedId = 0;
  }
  Window::MouseButtonDown(rEvent);
}

void StatusBar::RequestHelp(const HelpEvent& rEvent) {
  const uint16_t nId = GetItemId(ScreenToOutput(rEvent.aPos));
  if (nId) {
    const Rectangle aItem = GetItemRect(nId);
    const Point aTopLeft = OutputToScreen(aItem.TopLeft());
    const Rectangle aScreen(aTopLeft, aItem.GetSize());
    if (rEvent.nMode & HELPMODE_BALLOON) {
      const String aText = GetHelpText(nId);
      // An empty rectangle has no usable centre, so its corner serves as the balloon's place.
      ShowBalloon(aScreen.IsEmpty() ? aScreen.TopLeft() : aScreen.Center(), aText);
      return;
    }
    if (rEvent.nMode & HELPMODE_QUICK) {
      const String aText = GetItemText(nId);
      // Quick help repeats the item's own text, so it appears only when that text is too wide to
      // be read in the item. Otherwise the request goes on to the base class.
      if (GetTextSize(aText).Width() > aItem.GetWidth()) {
        ShowQuickHelp(aScreen, aText, String(), 0);
        return;
      }
    } else if (const uint32_t nItemHelpId = GetHelpId(nId)) {
      // An item with a help number ends the request here, even if there is no help object to
      // start.
      if (Help* pHelp = GetAppHelp()) pHelp->Start(nItemHelpId);
      return;
    }
  }
  Window::RequestHelp(rEvent);
}
