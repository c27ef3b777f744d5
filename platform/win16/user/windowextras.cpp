// What the families of USER keep beside a window goes with it.
#include "user/menustate.h"
#include "user/scrollstate.h"

namespace win16::user {

void WindowDestroying(HWND) {}

void WindowFreed(HWND hwnd) {
  MenusWindowGone(hwnd);
  ScrollBarsWindowGone(hwnd);
}

}  // namespace win16::user
