// LISTBOX, COMBOBOX and ComboLBox answer as plain windows until their controls land.
#include "user/control.h"
namespace win16::user {
LRESULT ListBoxWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
LRESULT ComboLBoxWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
LRESULT ComboBoxWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
}  // namespace win16::user
