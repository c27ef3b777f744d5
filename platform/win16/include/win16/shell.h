// SHELL: files dropped from the file manager, and the drag messages of the file manager's
// drag loop.
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

namespace win16 {

// A dropped file list: a global block (GMEM_DDESHARE) that the receiver frees with
// DragFinish. Its layout, little-endian:
//   0  2  offset of the file names from the block's start (8)
//   2  2  x of the drop point, signed, in client coordinates of the window dropped on
//   4  2  y
//   6  2  non-zero when the drop was on the window's non-client area
//   8     the file names, each 0-terminated, the list ended by an empty name
// Readers check every name against the block's size: a name that runs past the block, or a
// block too short for its header, counts as no file.
using HDROP = HANDLE;

// Sets or clears WS_EX_ACCEPTFILES: the file manager drops only on windows that have it.
void DragAcceptFiles(HWND hwnd, BOOL fAccept);
// iFile 0xFFFF: the number of files. A null buffer: the length of name iFile (without its 0).
// Else copies at most cb - 1 characters and a 0 and answers the number copied. 0 for an
// index past the list or a block that is not a drop.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb);
// The drop point; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP hDrop, POINT* lppt);
void DragFinish(HDROP hDrop);

// The messages of the file manager's drag loop. While it drags files it asks each window under
// the pointer whether it takes them (WM_QUERYDROPOBJECT, wParam TRUE over the non-client
// area), tells a window when the drag enters (WM_DRAGSELECT, wParam TRUE) and leaves it
// (wParam FALSE) and moves over it (WM_DRAGMOVE), and gives the drop (WM_DROPOBJECT); a window
// that answers the drop with DRAG_FILE gets the files as WM_DROPFILES. lParam points to the
// drag record. DefWindowProc answers the query with TRUE and the drop with DRAG_FILE for a
// window with WS_EX_ACCEPTFILES.
constexpr UINT WM_DROPOBJECT = 0x022A;
constexpr UINT WM_QUERYDROPOBJECT = 0x022B;
constexpr UINT WM_BEGINDRAG = 0x022C;
constexpr UINT WM_DRAGLOOP = 0x022D;
constexpr UINT WM_DRAGSELECT = 0x022E;
constexpr UINT WM_DRAGMOVE = 0x022F;
constexpr DWORD DRAG_FILE = 0x454C4946;  // "FILE"
constexpr WORD DOF_MULTIPLE = 0x8004;

// The drag record of those messages.
struct DRAGINFO {
  HWND hWnd = 0;      // the window the drag started from
  HANDLE hScope = 0;  // the window asked
  WORD wFlags = DOF_MULTIPLE;
  HANDLE hList = 0;
  HANDLE hOfStruct = 0;
  POINT pt;  // the pointer, in client coordinates of the window asked
  LONG l = 0;
};

// ---- Drops for tests ---------------------------------------------------------------------
namespace shell {

// A drop block as the file manager makes it (0 when no memory is left).
HDROP MakeDropBlock(const std::vector<std::string>& files, POINT pt, bool nonClient);

// Drags the files as the file manager does, in a task of its own ("WINFILE", started on first
// use) that holds the mouse: from the pointer's position, along the mouse steps of the input
// script, until the left button comes up. The windows on the way get the drag messages above;
// at the end the window that answers the drop with DRAG_FILE is posted WM_DROPFILES. Answers
// that window, or 0 when the files were dropped nowhere (or the script ran out first).
HWND FileManagerDrag(const std::vector<std::string>& files);

}  // namespace shell

}  // namespace win16
