// What the families of USER keep beside a window goes with it.
#include "user/clipstate.h"
#include "user/dialogstate.h"
#include "user/mdistate.h"
#include "user/menustate.h"

namespace win16::user {

void WindowDestroying(HWND hwnd) {
  ClipboardWindowDestroying(hwnd);
  MdiWindowDestroying(hwnd);
}

void WindowFreed(HWND hwnd) {
  MenusWindowGone(hwnd);
  MdiWindowFreed(hwnd);
  DialogWindowFreed(hwnd);
}

}  // namespace win16::user
