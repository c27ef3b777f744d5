/*
 * Pairs a popup menu with a list of handlers joined by item id. InsertItem fills both, and Execute
 * shows the menu and passes the chosen id to Select, which calls the handler. Separators have no
 * entry in the list.
 */
#include "tavfrm/entrymenu.h"

#include <algorithm>

EntryMenu::EntryMenu() = default;

EntryMenu::~EntryMenu() = default;

EntryMenu::Handler* EntryMenu::Find(uint16_t nId) {
  auto it = std::find_if(aHandlers.begin(), aHandlers.end(),
                         [nId](const Handler& r) { return r.nId == nId; });
  return it == aHandlers.end() ? nullptr : &*it;
}

const EntryMenu::Handler* EntryMenu::Find(uint16_t nId) const {
  return const_cast<EntryMenu*>(this)->Find(nId);
}

void EntryMenu::InsertItem(uint16_t nId, const String& rText, const Link& rHandler, uint16_t nPos) {
  // Id 0 is refused because Execute returns it for no choice.
  if (!nId || aMenu.GetItemPos(nId) != MENU_ITEM_NOTFOUND) return;
  aMenu.InsertItem(nId, rText, 0, nPos);
  // The menu is asked again, so an item it did not take leaves no handler behind.
  if (aMenu.GetItemPos(nId) == MENU_ITEM_NOTFOUND) return;
  aHandlers.push_back(Handler{nId, rHandler});
}

void EntryMenu::InsertSeparator(uint16_t nPos) { aMenu.InsertSeparator(nPos); }

void EntryMenu::SetItemState(uint16_t nId, uint16_t nState) {
  aMenu.CheckItem(nId, nState == ENTRYMENU_STATE_CHECKED);
}

uint16_t EntryMenu::GetItemState(uint16_t nId) const {
  return aMenu.IsItemChecked(nId) ? ENTRYMENU_STATE_CHECKED : ENTRYMENU_STATE_PLAIN;
}

Link EntryMenu::ReplaceHandler(uint16_t nId, const Link& rHandler) {
  Handler* p = Find(nId);
  if (!p) return Link();
  // Copied before the overwrite, since p refers to the entry being changed.
  const Link aPrevious = p->aLink;
  p->aLink = rHandler;
  return aPrevious;
}

Link EntryMenu::GetHandler(uint16_t nId) const {
  const Handler* p = Find(nId);
  return p ? p->aLink : Link();
}

int32_t EntryMenu::Select(uint16_t nId) {
  const Handler* p = Find(nId);
  // Checked here too, because Select can be called without the menu being shown.
  if (!p || !aMenu.IsItemEnabled(nId)) return 0;
  // The handler may change the menu; it runs on a copy of its link.
  const Link aLink = p->aLink;
  return aLink.Call(this);
}

uint16_t EntryMenu::Execute(const Point& rPos) {
  const uint16_t nId = aMenu.Execute(rPos);
  if (nId) (void)Select(nId);
  return nId;
}
