// What the families of USER keep beside a window goes with it.
#include "user/clipstate.h"
#include "user/dialogstate.h"
#include "user/mdistate.h"
#include "user/menustate.h"

namespace win16::user {

void WindowDestroying(HWND hwnd) {
  ClipboardWindowDestroying(hwnd);
  MdiWindowDestroying(hwnd);
  // An icon's title goes with it (a child icon's title is no child of it).
  if (Wnd* w = FindWnd(hwnd); w != nullptr && w->iconTitle != 0)
    if (Wnd* title = FindWnd(w->iconTitle); title != nullptr && title->isIconTitle)
      DestroyWindow(title->hwnd);
}

void WindowFreed(HWND hwnd) {
  MenusWindowGone(hwnd);
  MdiWindowFreed(hwnd);
  DialogWindowFreed(hwnd);
}

}  // namespace win16::user
