// Menus, so far as handles only: what the library makes at start and destroys at end.
#include <map>

#include "win16.h"

namespace win16 {

namespace {

struct MenuTable : MachineState {
  explicit MenuTable(Machine&) {}
  std::map<HMENU, bool> menus;  // handle -> popup
  HMENU next = 0x6000;          // apart from other handles, so that a mix-up is visible

  HMENU Add(bool popup) {
    while (menus.contains(next) || next == 0) next = static_cast<HMENU>(next + 2);
    const HMENU h = next;
    next = static_cast<HMENU>(next + 2);
    menus.emplace(h, popup);
    return h;
  }
};

MenuTable* Menus() {
  Machine* m = Machine::Current();
  return m ? &m->State<MenuTable>() : nullptr;
}

}  // namespace

HMENU CreateMenu() {
  MenuTable* t = Menus();
  return t ? t->Add(false) : 0;
}

HMENU CreatePopupMenu() {
  MenuTable* t = Menus();
  return t ? t->Add(true) : 0;
}

BOOL DestroyMenu(HMENU hMenu) {
  MenuTable* t = Menus();
  return t && t->menus.erase(hMenu) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU hMenu) {
  MenuTable* t = Menus();
  return t && t->menus.contains(hMenu) ? TRUE : FALSE;
}

int MenuCount() {
  MenuTable* t = Menus();
  return t ? static_cast<int>(t->menus.size()) : 0;
}

}  // namespace win16
