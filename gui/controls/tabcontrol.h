// Pages behind tabs. TabControl is a library-drawn control that draws one tab per page, in as
// many rows as its width needs, with a raised frame around the page area; it keeps the pages,
// knows the current one, and shows the current page's window in the page area while hiding
// the one before. TabPage is the window of one page, told when it becomes current and when it
// is left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/control.h"
#include "app/dialognav.h"
#include "app/tabcontrolview.h"
#include "controls/selfdrawn.h"
#include "foundation/font.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"
#include "kutils/string.h"

constexpr uint16_t TAB_PAGE_NOTFOUND = 0xFFFF;
constexpr uint16_t TAB_APPEND = 0xFFFF;
constexpr uint16_t TAB_PAGE_AREA = 0xFFFF;

class TabPage : public Window {
 public:
  TabPage(Window* pNewParent, uint16_t nNewStyle);
  TabPage(Window* pNewParent, const ResourceId& rResId);

  // Before the page is shown as the current one, and before it is hidden when it stops being.
  virtual void ActivatePage();
  virtual void DeactivatePage();
};

struct TabPageItem {
  uint16_t nId = 0;
  uint16_t nResourceValue = 0;
  TabPage* pPage = nullptr;  // not owned
  String aText;              // with its "~" markers
  String aDisplayText;
  String aShownText;  // shortened by the layout where it does not fit
  Rectangle aRect{Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY)};
  uint16_t nRow = 0;
};

class TabControl : public Control,
                   public SelfDrawnControl,
                   public TabPageSource,
                   public TabControlView {
 public:
  TabControl(Window* pNewParent, uint16_t nNewStyle);
  // Resource: a flag word; 0x01: a page count and that many page item resources in line.
  TabControl(Window* pNewParent, const ResourceId& rResId);
  ~TabControl() override;

  // Calls the activate link; DeactivatePage answers the deactivate link (true without one),
  // false refusing a switch by the user.
  virtual void ActivatePage();
  virtual bool DeactivatePage();

  // Positions are list positions; TAB_APPEND appends.
  void InsertPage(uint16_t nPageId, const String& rText, uint16_t nPos = TAB_APPEND);
  void InsertPage(const ResourceId& rResId, uint16_t nPos = TAB_APPEND);
  void RemovePage(uint16_t nPageId);
  void Clear();
  uint16_t GetPageCount() const { return static_cast<uint16_t>(aItems.size()); }
  uint16_t GetPageId(uint16_t nPos) const;
  uint16_t GetPagePos(uint16_t nPageId) const;
  void SetCurPageId(uint16_t nPageId);
  // The page being activated while ActivatePage runs in a switch by the user.
  uint16_t GetCurPageId() const { return nActivatingId ? nActivatingId : nCurPageId; }
  void SetTabPage(uint16_t nPageId, TabPage* pPage);
  TabPage* GetTabPage(uint16_t nPageId) const;
  void SetPageText(uint16_t nPageId, const String& rText);
  String GetPageText(uint16_t nPageId) const;
  uint16_t GetPageResourceValue(uint16_t nPageId) const;

  // The tab at a position for the control's size (TAB_PAGE_AREA: the page area); an empty
  // rectangle for a position that is not valid. The second form lays out for a size (-1: the
  // control's own).
  Rectangle GetTabRect(uint16_t nPos);
  Rectangle GetTabRect(uint16_t nPos, int32_t nForWidth, int32_t nForHeight);
  // The size of the control whose page area has the size.
  Size SizeForPageArea(const Size& rArea) override;
  // The window layer's questions.
  Rectangle GetPageArea() override { return GetTabRect(TAB_PAGE_AREA); }
  void PlaceCurrentPage() override;

  Link aActivateHdl;
  Link aDeactivateHdl;

  // The library-drawn control's handlers.
  void PaintSelfDrawn() override;
  bool SelfDrawnKey(uint16_t nMsg, uint16_t nKey) override;
  void SelfDrawnTabMouse(const Point& rPos) override;
  void ShowTabFocus() override;
  // The dialog navigation's question.
  Window* GetCurrentTabPage() const override { return GetTabPage(GetCurPageId()); }

 private:
  TabPageItem* Find(uint16_t nPageId) const;
  void Changed();
  void Layout(int32_t nW, int32_t nH);
  void SwitchPages(uint16_t nOldId, uint16_t nNewId);
  void SwitchByUser(uint16_t nPos);
  bool IsRedrawing() const { return IsVisible() && IsUpdateMode(); }
  // Where a page window goes for the page area, in its parent's coordinates.
  Point PageOrigin(const Window& rPage, const Rectangle& rArea) const;

  std::vector<std::unique_ptr<TabPageItem>> aItems;
  uint16_t nCurPageId = 0;
  uint16_t nActivatingId = 0;
  int32_t nLayoutWidth = 0;
  int32_t nLayoutHeight = 0;
  Font aLayoutFont;
  uint8_t bLayoutInvalid = 1;
  uint8_t bHelpIdTaken = 0;
  uint8_t bUniqueIdTaken = 0;
};

// The text without its "~" markers: a single one goes, of two in a row the first stays.
String RemoveTabMnemonics(const String& rText);
