// The multiple-document interface: the "MDICLIENT" class, its messages, and the default
// procedures of frame and child windows.
#pragma once

#include "win16/user.h"

namespace win16 {

// lpCreateParams of the MDI client's CreateWindow: the menu that lists the children, and the
// control id of the first child (the others follow it).
struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu = 0;
  UINT idFirstChild = 0;
};

// lParam of WM_MDICREATE; the child's CREATESTRUCT carries a pointer to it in lpCreateParams.
struct MDICREATESTRUCT {
  LPCSTR szClass = nullptr;
  LPCSTR szTitle = nullptr;
  HINSTANCE hOwner = 0;
  INT x = 0;
  INT y = 0;
  INT cx = 0;
  INT cy = 0;
  LONG style = 0;
  LPARAM lParam = 0;
};

// A client with this style makes its children with the styles asked for; otherwise every child
// has a caption, a system menu, a sizing frame and both boxes.
constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;

// WM_MDITILE and WM_MDICASCADE.
constexpr WPARAM MDITILE_VERTICAL = 0x0000;
constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Ctrl+F4, Ctrl+F6 (with Shift backwards) and the other keys of the child's system menu become
// WM_SYSCOMMAND to the active child; TRUE when the message was such a key.
BOOL TranslateMDISysAccel(HWND hwndClient, MSG* lpmsg);

}  // namespace win16
