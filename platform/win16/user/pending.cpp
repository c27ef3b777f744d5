// COMBOBOX answers as plain windows until their controls land.
#include "user/control.h"
namespace win16::user {
LRESULT ComboBoxWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
}  // namespace win16::user
