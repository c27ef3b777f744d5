// StatusBar: the library's status line. It shows a status text and a row of framed items
// (fields with a text, or drawn by the application), and switches to a progress mode that
// shows a text and a bar of blocks filling up by percent. The layout of the items waits until
// the next paint or query that needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/window.h"
#include "foundation/brush.h"
#include "foundation/pen.h"
#include "kutils/link.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/string.h"

// Item bits.
constexpr uint16_t SIB_LEFT = 0x01;
constexpr uint16_t SIB_CENTER = 0x02;
constexpr uint16_t SIB_RIGHT = 0x04;
constexpr uint16_t SIB_IN = 0x08;
constexpr uint16_t SIB_OUT = 0x10;
constexpr uint16_t SIB_FLAT = 0x20;
constexpr uint16_t SIB_AUTOSIZE = 0x40;
constexpr uint16_t SIB_USERDRAW = 0x80;

// Style bits the status bar reads.
constexpr uint16_t SB_TOPLINE = 0x0001;
constexpr uint16_t SB_LEFTITEMS = 0x0100;
constexpr uint16_t SB_RIGHTITEMS = 0x0400;  // the status text at the left of them

// Both constants have the value 0xFFFF, so a not-found position passed on as nPos of InsertItem
// cannot be told from a request to append.
constexpr uint16_t STATUSBAR_ITEM_NOTFOUND = 0xFFFF;
constexpr uint16_t STATUSBAR_APPEND = 0xFFFF;

// Each item is held through its own unique_ptr, so its address stays the same while the list grows
// or is reordered. A pointer to it is good until the item itself is destroyed.
struct StatusBarItem {
  uint16_t nId = 0;
  uint16_t nBits = 0;
  int32_t nWidth = 0;  // as given, plus 2
  int32_t nOffset = 0;
  int32_t nExtraWidth = 0;
  int32_t nX = 0;
  String aText;
  String aHelpText;
  uint32_t nHelpId = 0;
  uint32_t nUserData = 0;
  // A new item starts visible. This flag belongs to the single item and is separate from the bar's
  // bItemsShown.
  uint8_t bVisible = 1;
};

class StatusBar;

// Passed to UserDraw by const reference. The item id lets one override serve several drawn items,
// and pBar is a plain pointer that carries no ownership.
struct StatusBarUserDrawEvent {
  StatusBar* pBar = nullptr;
  Rectangle aRect;
  uint16_t nItemId = 0;
};

class StatusBar : public Window {
 public:
  StatusBar(Window* pNewParent, uint16_t nNewStyle);
  StatusBar(Window* pNewParent, const ResourceId& rResId);
  ~StatusBar() override;

  void MouseButtonDown(const MouseEvent& rEvent) override;
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void RequestHelp(const HelpEvent& rEvent) override;

  virtual int32_t Click();
  virtual int32_t DoubleClick();
  virtual void UserDraw(const StatusBarUserDrawEvent& rEvent);
  // The link is stored by value and replaces the earlier one, so there is one click handler at a
  // time.
  void SetClickHdl(const Link& r) { aClickHdl = r; }
  void SetDoubleClickHdl(const Link& r) { aDoubleClickHdl = r; }
  // Gives 0 until a click has been recorded, so 0 is of no use as the id of an item that must be
  // recognised here.
  uint16_t GetCurItemId() const { return nClickedId; }

  // The defaults give a centred, sunken item (0x02 | 0x08 = 0x0A) with an offset of 4, placed at
  // the end.
  void InsertItem(uint16_t nId, int32_t nWidth, uint16_t nBits = SIB_CENTER | SIB_IN,
                  int32_t nOffset = 4, uint16_t nPos = STATUSBAR_APPEND);
  void RemoveItem(uint16_t nId);
  void ShowItem(uint16_t nId);
  void HideItem(uint16_t nId);
  bool IsItemVisible(uint16_t nId) const;
  void CopyItems(const StatusBar& rOther);
  void Clear();
  // The size is cut to 16 bits, the width of the positions used throughout.
  uint16_t GetItemCount() const { return static_cast<uint16_t>(aItems.size()); }
  uint16_t GetItemId(uint16_t nPos) const;
  uint16_t GetItemId(const Point& rPos) const;
  uint16_t GetItemPos(uint16_t nId) const;
  Rectangle GetItemRect(uint16_t nId) const;
  Point GetItemTextPos(uint16_t nId);
  int32_t GetItemWidth(uint16_t nId) const;
  uint16_t GetItemBits(uint16_t nId) const;
  int32_t GetItemOffset(uint16_t nId) const;
  void SetItemText(uint16_t nId, const String& rText);
  String GetItemText(uint16_t nId) const;
  void SetItemData(uint16_t nId, uint32_t nData);
  uint32_t GetItemData(uint16_t nId) const;
  void SetHelpText(uint16_t nId, const String& rText);
  String GetHelpText(uint16_t nId);
  void SetHelpId(uint16_t nId, uint32_t nNewHelpId);
  uint32_t GetHelpId(uint16_t nId) const;

  void ShowItems();
  void HideItems();
  // Answers for the row as a whole. It can be true while single items are hidden through their own
  // flag.
  bool AreItemsVisible() const { return bItemsShown != 0; }
  void SetText(const String& rText);
  void StartProgressMode(const String& rText);
  void SetProgressValue(uint16_t nPercent);
  void EndProgressMode();
  bool IsProgressMode() const { return bProgressMode != 0; }

  Size CalcWindowSizePixel();

  // What the layout and progress mode found.
  const Rectangle& GetProgressRect() const { return aProgressRect; }
  // These getters hand out the stored fields and start no layout themselves. Before the values are
  // worked out they give the initial ones: block size 0, percent step 0, text offset 3, style 0.
  int32_t GetBlockSize() const { return nBlockSize; }
  uint16_t GetPercentStep() const { return nPercentStep; }
  int32_t GetTextOffset() const { return nTextOffset; }
  uint16_t GetBarStyle() const { return nBarStyle; }

 private:
  void InitStatusBar(uint16_t nNewStyle);
  void Format();
  // Although const, it returns an item that can be changed: constness of the bar does not reach
  // through the unique_ptr.
  StatusBarItem* Find(uint16_t nId) const;
  bool IsDrawable() const;
  // Both conditions must hold, and the update mode is asked only once the bar is drawable.
  bool IsUpdating() const { return IsDrawable() && IsUpdateMode(); }
  Rectangle ItemRect(const StatusBarItem& r) const;
  Rectangle TextArea();
  void DrawItem(uint16_t nPos, bool bText, bool bFrame, int32_t nOldTextWidth);
  void DrawProgress(uint16_t nNew, uint16_t nOld, bool bFrame);
  void DrawProgressBlocks(int32_t nFrom, int32_t nTo, int32_t nStep);
  void InvalidateItems();
  void ItemsChanged();
  void FinishPendingUpdate();

  // The bar owns its items, and this list cannot be copied as a value; another bar's items have to
  // be duplicated one by one.
  std::vector<std::unique_ptr<StatusBarItem>> aItems;
  Pen aBlackPen{Color(COL_BLACK)};
  Pen aNoPen{PEN_NULL};
  Pen aLightPen{Color(COL_BUTTONHIGHLIGHT)};
  Pen aShadowPen{Color(COL_BUTTONSHADOW)};
  Brush aFaceBrush{Color(COL_BUTTONFACE), BRUSH_SOLID};
  Brush aProgressBrush{Color(COL_BUTTONSHADOW), BRUSH_SOLID};
  String aProgressText;
  Point aProgressTextPos;
  // RECT_EMPTY as right and bottom marks a rectangle without extent, so no bar area exists until
  // one is computed.
  Rectangle aProgressRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  int32_t nBlockSize = 0;
  int32_t nItemsWidth = 0;
  Size aOutSize;
  int32_t nTextOffset = 3;
  int32_t nItemTop = 2;
  uint16_t nBarStyle = 0;
  uint16_t nClickedId = 0;
  uint16_t nProgressValue = 0;
  uint16_t nPercentStep = 0;
  uint8_t bItemsShown = 1;
  // Starts set, so the first paint or query that needs positions finds the layout still to be
  // done.
  uint8_t bLayoutPending = 1;
  uint8_t bUpdatePending = 0;
  uint8_t bProgressMode = 0;
  Link aClickHdl;
  Link aDoubleClickHdl;
};
