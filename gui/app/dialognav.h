// The library's own dialog keyboard navigation: Tab order, groups and arrows, mnemonics, Enter
// and Escape and the moving default push button, over the tree of library windows (so that
// nested control parents and tab pages take part) instead of the native child order.
#pragma once

#include <cstdint>
#include <vector>

class Window;

// What the navigation asks of a tab control: the window of its current page (null for none),
// whose controls follow the tab control in the order.
class TabPageSource {
 public:
  virtual Window* GetCurrentTabPage() const = 0;

 protected:
  ~TabPageSource() = default;
};

constexpr uint16_t NAV_BACKWARD = 0;
constexpr uint16_t NAV_FORWARD = 1;
constexpr uint16_t NAV_FORWARD_INCLUDING = 2;
constexpr uint32_t NAV_NONE = 0xFFFFFFFF;

// The navigation order of a control parent: its visible, enabled children in child-list order,
// a nested control parent replaced by its own order, a tab control followed by its page.
std::vector<Window*> GetNavigationOrder(Window& rControlParent);

// The window at a position (the last one past the end), with the position reached; null when
// there is none.
Window* GetNavigationWindowAt(Window& rControlParent, uint32_t nIndex,
                              uint32_t* pReached = nullptr);
// The window after the position, wrapping to the first.
Window* GetNextNavigationWindow(Window& rControlParent, uint32_t nIndex);
// The position of the next tab stop in the direction, NAV_NONE when there is none.
uint32_t FindTabStop(Window& rControlParent, uint32_t nIndex, uint16_t nDirection);
// The position of the window whose mnemonic is the character (a label gives the tab stop after
// it), searched after the position with one wrap; NAV_NONE when none matches.
uint32_t FindMnemonicWindow(Window& rControlParent, uint32_t nIndex, char cChar);
// Makes the focused push button, or else the default one, the button drawn as default.
void UpdateDefaultButton(Window& rControlParent, uint16_t hFocus);
void ActivateControl(Window& rControlParent, uint16_t hWnd, bool bPressed, bool bUnique);

// A key for a window inside the control parent; true when it was used.
bool HandleDialogKey(Window& rControlParent, Window& rWindow, uint16_t nKey, bool bShift,
                     char cChar);
// A key message (WM_KEYDOWN, WM_CHAR, WM_SYSCHAR) mapped to HandleDialogKey.
bool DialogKeyInput(Window& rControlParent, Window& rWindow, uint16_t nMessage, uint16_t nKey);
// The modeless-dialog filter of the message loop; true when the message was used. pMsg is the
// native message.
bool IsModelessDialogMessage(Window& rDialog, void* pMsg);
