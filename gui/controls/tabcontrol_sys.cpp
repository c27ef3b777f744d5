/*
 * Keeps a list of pages, places their tabs in rows, paints them and swaps the page windows.
 * Positions are computed on demand: GetTabRect runs Layout, which returns at once while font, size
 * and pages are unchanged, so a change only has to set bLayoutInvalid. A click or arrow key goes
 * through SwitchByUser, which asks DeactivatePage and calls ActivatePage before SetCurPageId; a
 * switch by the program enters at SetCurPageId and skips both links. SwitchPages then does the
 * work on the windows: it leaves the old page, prepares and shows the new one, and hides the old
 * one last.
 */
#include <new>

#include "app/dialog.h"
#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/tabcontrol.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "foundation/resourcevaluereader.h"
#include "win16.h"

namespace {

// Initialising this constant at program start does the registration; its value is not read
// afterwards.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::TabControl, &ConstructControl<TabControl>);

constexpr uint16_t kBoldWeight = 8;
constexpr uint16_t kNormalWeight = 3;
constexpr uint16_t kMaxRow = 99;

// RECT_EMPTY as right and bottom makes the rectangle empty while its origin is still kept.
Rectangle EmptyAt(int32_t nX, int32_t nY) {
  return Rectangle(Point(nX, nY), Point(RECT_EMPTY, RECT_EMPTY));
}

// A rectangle of a size, empty where the size is not positive.
Rectangle Sized(int32_t nX, int32_t nY, int32_t nW, int32_t nH) {
  // Right and bottom are inclusive: a width of 10 at x = 2 ends at 11. Each direction is checked
  // for itself.
  return Rectangle(nX, nY, nW > 0 ? nX + nW - 1 : RECT_EMPTY, nH > 0 ? nY + nH - 1 : RECT_EMPTY);
}

// Works on a copy and overwrites weight and transparency, so two fonts that differ only in these
// give the same result. The comparison in Layout relies on that.
Font Measuring(const Font& rFont, uint16_t nWeight) {
  Font aFont = rFont;
  aFont.SetWeight(nWeight);
  aFont.SetTransparent(true);
  return aFont;
}

// The tab control whose page items are being read.
TabControl* pReadingTabs = nullptr;

// The constructor receives nothing but a resource id, so the control to fill comes from
// pReadingTabs. Inserting the page is its whole effect; without a control set, and in the default
// constructor, nothing happens.
struct PageItemReader {
  PageItemReader() = default;
  explicit PageItemReader(const ResourceId& rId) {
    if (pReadingTabs) pReadingTabs->InsertPage(rId, TAB_APPEND);
  }
};

// Takes null, so a window without a parent can pass it straight in. The other look bits stay as
// they are.
void MarkOwnNavigation(Window* pWindow) {
  if (pWindow) pWindow->nLookBits |= WL_OWNNAVIGATION;
}

}  // namespace

// "~File" gives "File", "A~~B" gives "A~B", and "~~~x" gives "~x", since a pair is consumed before
// the next marker is looked at. A marker at the very end is dropped.
String RemoveTabMnemonics(const String& rText) {
  String aOut;
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    if (rText[n] != '~') {
      aOut += rText[n];
      continue;
    }
    if (n + 1 < rText.Len() && rText[n + 1] == '~') {
      aOut += '~';
      ++n;
    }
  }
  return aOut;
}

// ---- TabPage ------------------------------------------------------------------------------

TabPage::TabPage(Window* pNewParent, uint16_t nNewStyle)
    : Window(WindowType::TabPage, pNewParent, nNewStyle) {
  MarkOwnNavigation(this);
  MarkOwnNavigation(pNewParent);
}

TabPage::TabPage(Window* pNewParent, const ResourceId& rResId)
    : Window(WindowType::TabPage, pNewParent, rResId) {
  WindowResourcePart aPart(*this);
  MarkOwnNavigation(this);
  MarkOwnNavigation(pNewParent);
}

// SwitchPages calls these two hooks; a page that has nothing to do at a switch can leave them
// empty.
void TabPage::ActivatePage() {}
void TabPage::DeactivatePage() {}

// ---- TabControl ---------------------------------------------------------------------------

TabControl::TabControl(Window* pNewParent, uint16_t nNewStyle)
    : Control(WindowType::TabControl, pNewParent, nNewStyle) {
  nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
  MarkOwnNavigation(pNewParent);
}

TabControl::TabControl(Window* pNewParent, const ResourceId& rResId)
    : Control(WindowType::TabControl, pNewParent, rResId) {
  WindowResourcePart aPart(*this);
  nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
  MarkOwnNavigation(pNewParent);
  uint16_t nFlags = 0, nCount = 0;
  // The count is read only when the flag word was read and has bit 0x01. Otherwise the control
  // starts without pages.
  if (aPart.Short(nFlags) && (nFlags & 0x01) && aPart.Short(nCount)) {
    for (uint16_t n = 0; n < nCount; ++n) {
      // Each item is read while its bytes are at hand, before the read steps over them.
      pReadingTabs = this;
      PageItemReader aItem;
      const bool bRead = aPart.Embedded(aItem);
      // Cleared before the result is checked, so a failed read does not leave the pointer set
      // either. Pages read up to then are kept.
      pReadingTabs = nullptr;
      if (!bRead) break;
    }
  }
  // The window part asked for an output size before the pages were there.
  const Size aPending = pCreateRecord ? pCreateRecord->aPendingTabOutputSize : Size(0, 0);
  if (aPending.Width() && aPending.Height()) SetOutputSize(aPending);
}

// The items go with their unique_ptrs. The page windows are not owned and are not deleted here.
TabControl::~TabControl() = default;

void TabControl::ActivatePage() { aActivateHdl.Call(this); }

bool TabControl::DeactivatePage() {
  // Without a link the switch is allowed; with one, any result other than 0 allows it.
  return !aDeactivateHdl.IsSet() || aDeactivateHdl.Call(this) != 0;
}

// The first item with the id wins. Ids should be unique and not 0, because 0 stands for "no page"
// in nCurPageId, GetPageId and SwitchPages.
TabPageItem* TabControl::Find(uint16_t nPageId) const {
  for (const auto& p : aItems)
    if (p->nId == nPageId) return p.get();
  return nullptr;
}

// The layout is marked even while nothing is drawn, so the next position query recomputes it; only
// the repaint depends on visibility.
void TabControl::Changed() {
  bLayoutInvalid = 1;
  if (IsRedrawing()) Invalidate();
}

void TabControl::InsertPage(uint16_t nPageId, const String& rText, uint16_t nPos) {
  auto pItem = std::unique_ptr<TabPageItem>(new (std::nothrow) TabPageItem);
  // If the item cannot be allocated, the list and the current page stay as they were.
  if (!pItem) return;
  pItem->nId = nPageId;
  pItem->aText = rText;
  pItem->aDisplayText = RemoveTabMnemonics(rText);
  if (nPos == TAB_APPEND || nPos >= aItems.size())
    aItems.push_back(std::move(pItem));
  else
    aItems.insert(aItems.begin() + nPos, std::move(pItem));
  // The first page becomes current right away. It has no window yet, so nothing is switched;
  // SetTabPage shows the window when it arrives.
  if (!nCurPageId) nCurPageId = nPageId;
  Changed();
}

void TabControl::InsertPage(const ResourceId& rResId, uint16_t nPos) {
  ResourceValueReader aRes(rResId, WindowType::TabPageItem);
  // The flag bits tell which fields are present, and these must be read in this order. Without an
  // id field the page gets id 1.
  uint16_t nFlags = 0, nId = 1, nValue = 0;
  String aText;
  if (aRes.ReadShort(nFlags)) {
    if (nFlags & 0x01) aRes.ReadShort(nId);
    if (nFlags & 0x02) aRes.ReadString(aText);
    if (nFlags & 0x08) aRes.ReadShort(nValue);
  }
  InsertPage(nId, aText, nPos);
  if (TabPageItem* p = Find(nId)) p->nResourceValue = nValue;
}

void TabControl::RemovePage(uint16_t nPageId) {
  const uint16_t nPos = GetPagePos(nPageId);
  if (nPos == TAB_PAGE_NOTFOUND) return;
  // Fetched before the erase, which destroys the item. The window itself lives on, as the control
  // does not own it.
  TabPage* pPage = aItems[nPos]->pPage;
  aItems.erase(aItems.begin() + nPos);
  if (nPageId == nCurPageId) {
    // The page that stood there (or the last) takes over, and the removed one is hidden.
    nCurPageId = 0;
    if (pPage) pPage->Hide();
    bLayoutInvalid = 1;
    if (!aItems.empty()) {
      // With three pages, removing position 0 selects the new position 0; removing position 2
      // leaves two pages, so the index falls back to 1.
      const uint16_t nNext = aItems[nPos < aItems.size() ? nPos : aItems.size() - 1]->nId;
      nCurPageId = nNext;
      // The old id is 0 because the removed item can no longer be found; the window was already
      // hidden above, and its DeactivatePage is not called.
      SwitchPages(0, nNext);
    }
  }
  Changed();
}

void TabControl::Clear() {
  // Hiding has to come before the list is cleared, since the items hold the only pointers to the
  // pages here.
  for (const auto& p : aItems)
    if (p->nId == nCurPageId && p->pPage) p->pPage->Hide();
  aItems.clear();
  nCurPageId = 0;
  Changed();
}

uint16_t TabControl::GetPageId(uint16_t nPos) const {
  return nPos < aItems.size() ? aItems[nPos]->nId : 0;
}

uint16_t TabControl::GetPagePos(uint16_t nPageId) const {
  for (size_t n = 0; n < aItems.size(); ++n)
    if (aItems[n]->nId == nPageId) return static_cast<uint16_t>(n);
  return TAB_PAGE_NOTFOUND;
}

void TabControl::SetCurPageId(uint16_t nPageId) {
  if (nPageId == nCurPageId || !Find(nPageId)) return;
  // The current page decides which row lies next to the page area, so a new one makes the tab
  // positions stale.
  bLayoutInvalid = 1;
  const uint16_t nOld = nCurPageId;
  // Set before SwitchPages, whose position queries already have to see the new current page.
  nCurPageId = nPageId;
  SwitchPages(nOld, nPageId);
}

void TabControl::SetTabPage(uint16_t nPageId, TabPage* pPage) {
  TabPageItem* pItem = Find(nPageId);
  if (!pItem) return;
  pItem->pPage = pPage;
  if (!pPage) return;
  // Not sized yet: the page area takes the page's size.
  if (nStateBits & WSB_NOSIZE) SetSize(SizeForPageArea(pPage->GetSize()));
  // For the current page the window is activated and shown at once. Other pages wait until they
  // become current.
  if (nPageId == nCurPageId) SwitchPages(0, nPageId);
}

TabPage* TabControl::GetTabPage(uint16_t nPageId) const {
  const TabPageItem* p = Find(nPageId);
  return p ? p->pPage : nullptr;
}

void TabControl::SetPageText(uint16_t nPageId, const String& rText) {
  TabPageItem* p = Find(nPageId);
  if (!p) return;
  p->aText = rText;
  p->aDisplayText = RemoveTabMnemonics(rText);
  Changed();
}

String TabControl::GetPageText(uint16_t nPageId) const {
  const TabPageItem* p = Find(nPageId);
  return p ? p->aText : String();
}

uint16_t TabControl::GetPageResourceValue(uint16_t nPageId) const {
  const TabPageItem* p = Find(nPageId);
  return p ? p->nResourceValue : 0;
}

// ---- Layout -----------------------------------------------------------------------------

Rectangle TabControl::GetTabRect(uint16_t nPos) { return GetTabRect(nPos, -1, -1); }

Size TabControl::SizeForPageArea(const Size& rArea) {
  // The reverse of the page area in GetTabRect, with 3 pixels on each side. For an area of 200 x
  // 100 the width is 206; if the tabs end at 20, the area starts at 23 and the height is 23 + 100
  // + 3 = 126.
  const int32_t nW = rArea.Width() + 6;
  // The tabs' rows depend on the width only.
  const int32_t nTop = GetTabRect(TAB_PAGE_AREA, nW, 0x7FFF).Top();
  return Size(nW, nTop + rArea.Height() + 3);
}

Point TabControl::PageOrigin(const Window& rPage, const Rectangle& rArea) const {
  // A page inside the control lies at the page area itself; one beside it, in the control's
  // parent, there as seen from that parent.
  if (rPage.GetParent() == this) return rArea.TopLeft();
  return Point(GetPosition().X() + rArea.Left(), GetPosition().Y() + rArea.Top());
}

void TabControl::PlaceCurrentPage() {
  if (TabPage* pPage = GetTabPage(nCurPageId))
    pPage->SetPosition(PageOrigin(*pPage, GetTabRect(TAB_PAGE_AREA)));
}

Rectangle TabControl::GetTabRect(uint16_t nPos, int32_t nForWidth, int32_t nForHeight) {
  // The window layer answers a tab control's output size with the page area.
  const Size aOwn = GetSize();
  const int32_t nWOuter = nForWidth < 0 ? aOwn.Width() : nForWidth;
  const int32_t nH = nForHeight < 0 ? aOwn.Height() : nForHeight;
  // Layout works with the last column inside the control, not with its width.
  const int32_t nW = nWOuter - 1;
  if (aItems.empty()) return Sized(3, 3, nWOuter - 6, nH - 6);
  if (nPos == TAB_PAGE_AREA) {
    uint16_t nCur = GetPagePos(nCurPageId);
    if (nCur == TAB_PAGE_NOTFOUND) nCur = 0;
    // The call repeats itself once at most: the list is not empty, so nCur is a real tab position.
    // The current tab is asked because its row is the lowest one.
    const Rectangle aTab = GetTabRect(nCur, nWOuter, nH);
    const int32_t nBottom = aTab.IsEmpty() ? 0 : aTab.Bottom();
    // With a tab bottom of 22 and a height of 200, the area starts at 25 and is 172 high. It ends
    // at 196, leaving three lines for the frame.
    return Sized(3, nBottom + 3, nWOuter - 6, nH - nBottom - 6);
  }
  if (nPos >= aItems.size()) return EmptyAt(0, 0);
  if (nW <= 0 || nH <= 0) return EmptyAt(0, 0);
  Layout(nW, nH);
  return aItems[nPos]->aRect;
}

void TabControl::Layout(int32_t nW, int32_t nH) {
  // Tabs are measured in the heavy weight that painting gives the current tab, so a tab keeps its
  // width when it becomes current.
  const Font aMeasure = Measuring(GetFont(), kBoldWeight);
  if (!bLayoutInvalid && aMeasure == aLayoutFont && nW == nLayoutWidth && nH == nLayoutHeight)
    return;
  // GetTextSize measures with the control's font, so the measuring font has to be set first. It
  // stays set afterwards, which is why painting saves its font before asking for positions.
  if (GetFont().GetWeight() != kBoldWeight) SetFont(aMeasure);
  // nFirst is the list index of the row's first tab, nSum the total width of its tabs, needed
  // later to share out the free space.
  struct Row {
    size_t nFirst;
    int32_t nSum;
  };
  std::vector<Row> aRows{Row{0, 0}};
  int32_t nAtX = 2, nAtY = 2;
  uint16_t nCurRow = 0;
  bool bStopped = false;
  for (size_t k = 0; k < aItems.size(); ++k) {
    TabPageItem& r = *aItems[k];
    if (bStopped) {
      r.aRect = EmptyAt(0, 0);
      continue;
    }
    // Starts again from the full text, so a shortening made for a narrower control does not stick.
    r.aShownText = r.aDisplayText;
    Size aText = GetTextSize(r.aShownText);
    int32_t nTabW = aText.Width() + 6;
    const int32_t nTabH = aText.Height() + 6;
    // For nW = 100 a tab of 96 or more is shortened. Each step removes the character before the
    // three dots: "Options..." has length 10, index 6 goes, and "Option..." remains. If the dots
    // alone are still too wide, a "." in a tab of width 1 is left.
    if (nTabW + 4 >= nW) {
      r.aShownText += "...";
      while (nTabW + 4 >= nW && r.aShownText.Len() > 3) {
        r.aShownText.Erase(static_cast<uint16_t>(r.aShownText.Len() - 4), 1);
        nTabW = GetTextSize(r.aShownText).Width() + 6;
      }
      if (nTabW + 4 >= nW) {
        r.aShownText = String(".");
        nTabW = 1;
      }
    }
    // At nW = 100 a tab of 40 at x = 70 would reach 110 and starts a new row. Shortening has made
    // sure that a tab fits a row of its own, so the first row is not left empty. At widths up to 4
    // nothing wraps.
    if (nAtX + nTabW > nW && nW > 4) {
      if (aRows.size() - 1 == kMaxRow) {
        // At most a hundred rows: the rest get no place.
        bStopped = true;
        r.aRect = EmptyAt(0, 0);
        continue;
      }
      nAtX = 2;
      nAtY += nTabH;
      aRows.push_back(Row{k, 0});
    }
    // With a single row this is the final place. With several rows the vertical position and the
    // width are replaced below.
    r.aRect = Sized(nAtX, nAtY, nTabW, nTabH);
    r.nRow = static_cast<uint16_t>(aRows.size() - 1);
    aRows.back().nSum += nTabW;
    nAtX += nTabW;
    if (r.nId == nCurPageId) nCurRow = r.nRow;
  }
  const size_t nLast = aRows.size() - 1;
  if (nLast > 0) {
    // Every row fills the width, and the current page's row moves next to the page area.
    const int32_t nRowH = aItems[0]->aRect.Bottom() - 2;
    for (size_t i = 0; i < aRows.size(); ++i) {
      // The rows are rotated, keeping their cyclic order. With three rows and row 0 current, rows
      // 0, 1, 2 go to places 2, 0, 1; with row 1 current they go to 1, 2, 0.
      const int32_t nRowY = static_cast<int32_t>(i <= nCurRow ? (nLast - nCurRow + i) * nRowH
                                                              : (i - nCurRow - 1) * nRowH);
      const size_t nEnd = i == nLast ? aItems.size() : aRows[i + 1].nFirst;
      // Tabs that got no place stand at the end of the last row and must not take part in the
      // sharing.
      size_t nEndPlaced = nEnd;
      while (nEndPlaced > aRows[i].nFirst && aItems[nEndPlaced - 1]->aRect.IsEmpty()) --nEndPlaced;
      const auto nCount = static_cast<int32_t>(nEndPlaced - aRows[i].nFirst);
      if (nCount <= 0) continue;
      // With 11 pixels free and three tabs the share is 3 and the rest 2, so the tabs grow by 4, 4
      // and 3. nOffset carries the growth on: the second tab moves right by 4, the third by 8.
      const int32_t nFree = nW - aRows[i].nSum;
      const int32_t nShare = nFree / nCount;
      int32_t nRest = nFree % nCount;
      int32_t nOffset = 0;
      for (size_t k = aRows[i].nFirst; k < nEndPlaced; ++k) {
        Rectangle& rRect = aItems[k]->aRect;
        const int32_t nLeft = rRect.Left() + nOffset;
        int32_t nRight = rRect.Right() + nOffset + nShare;
        nOffset += nShare;
        if (nRest > 0) {
          ++nOffset;
          ++nRight;
          --nRest;
        }
        rRect = Rectangle(nLeft, nRowY, nRight, nRowY + nRowH);
      }
    }
  }
  nLayoutWidth = nW;
  nLayoutHeight = nH;
  aLayoutFont = aMeasure;
  bLayoutInvalid = 0;
}

// ---- Switching ---------------------------------------------------------------------------

void TabControl::SwitchPages(uint16_t nOldId, uint16_t nNewId) {
  // Either id may have no item, as with 0 for no old page; the steps for that side are then
  // skipped.
  TabPageItem* pOld = Find(nOldId);
  TabPageItem* pNew = Find(nNewId);
  if (IsRedrawing() && pNew) {
    // Asked first because it brings the layout, and with it the row numbers compared below, up to
    // date.
    const Rectangle aNewTab = GetTabRect(GetPagePos(nNewId));
    auto Widened = [](const Rectangle& r) {
      // The current tab is painted up to 3 pixels left of and 2 above its rectangle, so the
      // repaint must cover that margin too.
      return Rectangle(r.Left() - 3, r.Top() - 2, r.Right(), r.Bottom());
    };
    if (pOld && pOld->nRow == pNew->nRow) {
      InvalidateRect(Widened(aNewTab));
      InvalidateRect(Widened(GetTabRect(GetPagePos(nOldId))));
    } else {
      // When the row changes, all rows can move, so the whole strip of tabs is repainted.
      InvalidateRect(Rectangle(0, 0, GetSize().Width(), aNewTab.Bottom()));
    }
  }
  TabPage* pOldPage = pOld ? pOld->pPage : nullptr;
  TabPage* pNewPage = pNew ? pNew->pPage : nullptr;
  // With the same window on both sides, or none, only the tabs change and no page is notified.
  if (pOldPage == pNewPage) return;
  const Rectangle aArea = GetTabRect(TAB_PAGE_AREA);
  Window* pOwner = GetParent();
  if (pOldPage) {
    if (!GetHelpId()) SetHelpText(String());
    // The parent's ids are reset only if an earlier switch put them there; ids the parent had of
    // its own are left alone.
    if (bHelpIdTaken && pOwner) {
      pOwner->SetHelpId(0);
      pOwner->SetUniqueId(0);
    } else if (bUniqueIdTaken && pOwner) {
      pOwner->SetUniqueId(0);
    }
    bHelpIdTaken = bUniqueIdTaken = 0;
    pOldPage->DeactivatePage();
  }
  if (pNewPage) {
    // The page lies on the page area.
    pNewPage->SetPosition(PageOrigin(*pNewPage, aArea));
    // A parent without a help id borrows the page's for both ids. If its unique id is still 0
    // after that, the page's unique id is used: help id 0 and unique id 7 leave the parent with 0
    // and 7. The flags remember the loan for the next switch.
    if (pOwner && !pOwner->GetHelpId()) {
      pOwner->SetHelpId(pNewPage->GetHelpId());
      pOwner->SetUniqueId(pNewPage->GetHelpId());
      bHelpIdTaken = 1;
    }
    if (pOwner && !pOwner->GetUniqueId()) {
      pOwner->SetUniqueId(pNewPage->GetUniqueId());
      bUniqueIdTaken = 1;
    }
    pNewPage->ActivatePage();
    // Must be read before InitDialogControls, which can move the focus.
    const uint16_t hFocus = win16::GetFocus();
    const bool bVisible = IsVisible() && pOwner && pOwner->IsVisible();
    // Preparing the page moves a focus from outside it to its first control. The tab control
    // keeps a focus it had, and takes the focus from the old page's controls when the new
    // page has none to give it.
    const uint16_t hPage = pNewPage->GetWindowHandle();
    const bool bIntoPage = bVisible && hFocus && hFocus != hPage &&
                           !win16::IsChild(hPage, hFocus) &&
                           FindTabStop(*pNewPage, 0, NAV_FORWARD_INCLUDING) != NAV_NONE;
    pNewPage->nInternalBits |= WI_DIALOGINIT;
    InitDialogControls(*pNewPage, bVisible ? hFocus : 0);
    const uint16_t hOldPage = pOldPage ? pOldPage->GetWindowHandle() : 0;
    const bool bOnOldPage = hOldPage && hFocus && win16::IsChild(hOldPage, hFocus);
    // A nonzero last argument tells WM_NEXTDLGCTL that the window handle passed is the control to
    // focus. This comes before the old page is hidden, so the focus does not stay on a hidden
    // control.
    if (bVisible && ((bIntoPage && hFocus == GetWindowHandle()) || (!bIntoPage && bOnOldPage)))
      win16::SendMessage(pOwner->GetWindowHandle(), win16::WM_NEXTDLGCTL, GetWindowHandle(), 1);
    // Shown before the old page is hidden, so the page area is not left without a page in between.
    pNewPage->Show();
  }
  if (pOldPage) pOldPage->Hide();
  if (IsRedrawing()) InvalidateRect(aArea);
}

void TabControl::SwitchByUser(uint16_t nPos) {
  const uint16_t nId = GetPageId(nPos);
  // A refusal returns before anything has changed. Choosing the current tab again does not even
  // ask.
  if (!nId || nId == nCurPageId || !DeactivatePage()) return;
  // While the link runs, GetCurPageId answers the new page although nCurPageId is still the old
  // one. A handler can thus supply the new page's window through SetTabPage; SetCurPageId shows it
  // afterwards.
  nActivatingId = nId;
  ActivatePage();
  nActivatingId = 0;
  SetCurPageId(nId);
}

void TabControl::SelfDrawnTabMouse(const Point& rPos) {
  for (uint16_t n = 0; n < aItems.size(); ++n)
    if (GetTabRect(n).IsInside(rPos)) {
      SwitchByUser(n);
      return;
    }
}

bool TabControl::SelfDrawnKey(uint16_t nMsg, uint16_t nKey) {
  if (nMsg != win16::WM_KEYDOWN || (nKey != win16::VK_LEFT && nKey != win16::VK_RIGHT) ||
      aItems.empty())
    return false;
  const auto nCount = static_cast<uint16_t>(aItems.size());
  uint16_t nCur = GetPagePos(nCurPageId);
  if (nCur == TAB_PAGE_NOTFOUND) nCur = 0;
  // Adding nCount before subtracting keeps the value from going below 0: with four pages, left
  // from 0 gives (0 + 4 - 1) % 4 = 3, and right from 3 gives 0.
  const uint16_t nNext = nKey == win16::VK_LEFT
                             ? static_cast<uint16_t>((nCur + nCount - 1) % nCount)
                             : static_cast<uint16_t>((nCur + 1) % nCount);
  SwitchByUser(nNext);
  // The switch may have put the focus into the new page; taking it back lets further arrow keys
  // reach the tabs.
  GrabFocus();
  return true;
}

// ---- Painting ----------------------------------------------------------------------------

void TabControl::ShowTabFocus() {
  const uint16_t nPos = GetPagePos(nCurPageId);
  if (nPos == TAB_PAGE_NOTFOUND) return;
  const Rectangle aTab = GetTabRect(nPos);
  const Size aText = GetTextSize(aItems[nPos]->aShownText);
  const int32_t e = Is3DLook() ? 1 : 0;
  // Follows the centring of the text in PaintSelfDrawn, including the one pixel shift of the 3D
  // look, and starts two pixels before it.
  const int32_t nLeft = aTab.Left() + (aTab.GetWidth() - aText.Width()) / 2 - e - 2;
  const int32_t nTop = aTab.Top() + (aTab.GetHeight() - aText.Height()) / 2 - 2;
  ShowFocus(Rectangle(nLeft, nTop, nLeft + aText.Width() + 2, nTop + aText.Height() + 2));
}

void TabControl::PaintSelfDrawn() {
  const bool bFocus = HasFocus();
  // The focus frame is removed before the drawing goes over it and put back at the end, where the
  // tab may have moved.
  if (bFocus) HideFocus();
  const bool b3D = Is3DLook();
  const int32_t e = b3D ? 1 : 0;
  const Brush aFill = GetFillBrush();
  const Pen aLight{Color(COL_BUTTONHIGHLIGHT)}, aShadow{Color(COL_BUTTONSHADOW)},
      aBlack{Color(COL_BLACK)};
  // Saved before the first position query, as Layout can change the control's font; it is restored
  // after the tabs.
  const Font aOwn = GetFont();
  const Font aCurFont = Measuring(aOwn, kBoldWeight), aOtherFont = Measuring(aOwn, kNormalWeight);
  auto Line = [this](const Pen& rPen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SetPen(rPen);
    DrawLine(Point(x1, y1), Point(x2, y2));
  };
  const Rectangle aArea = GetTabRect(TAB_PAGE_AREA);
  // Three pixels outside the page area on each side. Its top line coincides with the bottom line
  // of the current tab.
  const Rectangle f(0, aArea.Top() - 3, aArea.Right() + 3, aArea.Bottom() + 3);
  if (b3D) {
    Line(aLight, f.Left(), f.Top(), f.Left(), f.Bottom());
    Line(aLight, f.Left(), f.Top(), f.Right(), f.Top());
    Line(aShadow, 1, f.Bottom() - 1, f.Right() - 1, f.Bottom() - 1);
    Line(aShadow, f.Right() - 1, f.Bottom() - 1, f.Right() - 1, f.Top() + 1);
    Line(aBlack, 0, f.Bottom(), f.Right(), f.Bottom());
    Line(aBlack, f.Right(), f.Bottom(), f.Right(), f.Top() + 1);
  } else {
    SetPen(aBlack);
    SetFillBrush(aFill);
    DrawRect(f);
  }
  const uint16_t nCur = GetPagePos(nCurPageId);
  // The current tab is drawn last because it is larger than its rectangle and has to cover its
  // neighbours' edges.
  std::vector<uint16_t> aOrder;
  for (uint16_t n = 0; n < aItems.size(); ++n)
    if (n != nCur) aOrder.push_back(n);
  if (nCur != TAB_PAGE_NOTFOUND) aOrder.push_back(nCur);
  for (uint16_t n : aOrder) {
    const Rectangle r = GetTabRect(n);
    if (r.IsEmpty()) continue;
    const bool bCur = n == nCur;
    const int32_t l = r.Left(), t = r.Top(), rr = r.Right(), b = r.Bottom();
    // The current tab grows by d to the left and top, and its text moves by s to match.
    const int32_t d = bCur ? 2 : 0, s = bCur ? 1 : 0;
    if (bCur) {
      SetPen(Pen(PEN_NULL));
      SetFillBrush(aFill);
      DrawRect(Rectangle(l - 2, t - 2, rr, b - 1));
      // Clears the frame's top line below the current tab, so that the tab and the page area look
      // like one surface.
      DrawRect(Rectangle(l - 1, b, rr - 2 - e, b));
      // In the 3D look the left neighbour's shadow line lies at l - 3, one column beyond the fill
      // above.
      if (b3D) DrawRect(Rectangle(l - 3, t - 2, l - 3, b - 1));
    }
    SetFont(bCur ? aCurFont : aOtherFont);
    if (b3D) {
      // A single pixel one step in from the corner, with the lines starting two steps in, gives
      // the tab a rounded corner. The side lines end at b - 1, above the frame line.
      DrawPixel(Point(l - d + 1, t - d + 1), Color(COL_BUTTONHIGHLIGHT));
      Line(aLight, l - d, t - d + 2, l - d, b - 1);
      Line(aLight, l - d + 2, t - d, rr - 3, t - d);
      Line(aShadow, rr - 2, t - d + 1, rr - 2, b - 1);
      Line(aBlack, rr - 1, t - d + 3, rr - 1, b - 1);
    } else {
      DrawPixel(Point(l - d + 1, t - d + 1), Color(COL_BLACK));
      DrawPixel(Point(rr - 2, t - d + 1), Color(COL_BLACK));
      Line(aBlack, l - d, t - d + 2, l - d, b - 1);
      Line(aBlack, l - d + 2, t - d, rr - 3, t - d);
      Line(aBlack, rr - 1, t - d + 2, rr - 1, b - 1);
    }
    const Size aText = GetTextSize(aItems[n]->aShownText);
    DrawText(Point(l + (r.GetWidth() - aText.Width()) / 2 - s - e,
                   t + (r.GetHeight() - aText.Height()) / 2 - s),
             aItems[n]->aShownText);
  }
  SetFont(aOwn);
  SetFillBrush(aFill);
  if (bFocus) ShowTabFocus();
}
