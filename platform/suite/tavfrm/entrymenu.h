// EntryMenu: the context menu of an explorer entry. Each item carries the handler that runs
// when the item is chosen, called with the menu; an entry fills the menu (the framework's items
// first), disables what does not apply, inserts items of its own at a position, shows an item
// checked, and may replace an item's handler, keeping the previous one to call on.
#pragma once

#include <cstdint>
#include <vector>

#include "app/menu.h"
#include "kutils/link.h"
#include "kutils/string.h"

// Item states: checked, as the menu shows it (0 is plain).
constexpr uint16_t ENTRYMENU_STATE_PLAIN = 0;
constexpr uint16_t ENTRYMENU_STATE_CHECKED = 2;

class EntryMenu {
 public:
  EntryMenu();
  EntryMenu(const EntryMenu&) = delete;
  EntryMenu& operator=(const EntryMenu&) = delete;
  ~EntryMenu();

  PopupMenu& GetMenu() { return aMenu; }
  // At the position (MENU_ITEM_NOTFOUND: at the end); an id the menu has already adds nothing.
  void InsertItem(uint16_t nId, const String& rText, const Link& rHandler,
                  uint16_t nPos = MENU_ITEM_NOTFOUND);
  void InsertSeparator(uint16_t nPos = MENU_ITEM_NOTFOUND);
  uint16_t GetItemCount() const { return aMenu.GetItemCount(); }
  uint16_t GetItemPos(uint16_t nId) const { return aMenu.GetItemPos(nId); }
  uint16_t GetItemId(uint16_t nPos) const { return aMenu.GetItemId(nPos); }

  void EnableItem(uint16_t nId, bool bEnable = true) { aMenu.EnableItem(nId, bEnable); }
  bool IsItemEnabled(uint16_t nId) const { return aMenu.IsItemEnabled(nId); }
  void SetItemState(uint16_t nId, uint16_t nState);
  uint16_t GetItemState(uint16_t nId) const;

  // The item's handler becomes the new one; answers the one it had (empty for none or for an
  // id the menu lacks, which gets no handler).
  Link ReplaceHandler(uint16_t nId, const Link& rHandler);
  Link GetHandler(uint16_t nId) const;
  // As choosing the item: its handler's answer; 0 for a disabled item or one without handler.
  int32_t Select(uint16_t nId);
  // Runs the menu at the screen point and the handler of the item chosen; the item's id, 0
  // when none was chosen.
  uint16_t Execute(const Point& rPos);

 private:
  struct Handler {
    uint16_t nId;
    Link aLink;
  };
  Handler* Find(uint16_t nId);
  const Handler* Find(uint16_t nId) const;

  PopupMenu aMenu;
  std::vector<Handler> aHandlers;
};
