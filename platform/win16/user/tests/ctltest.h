// Control conformance tests: a visible parent window that writes down, in words, what its
// controls tell it ("BN_CLICKED 7", "DRAW 7 item 2 ODA_SELECT ODS_SELECTED"), and answers the
// owner-draw and keyboard questions as a test sets it to.
#pragma once

#include <string>
#include <vector>

#include "msgseq.h"
#include "screenmask.h"

namespace ctl {

using namespace win16;

// How the parent answers.
struct Answers {
  UINT measureHeight = 0;     // WM_MEASUREITEM: 0 leaves the height the control proposes
  LRESULT vkeyToItem = -1;    // WM_VKEYTOITEM
  LRESULT charToItem = -1;    // WM_CHARTOITEM
  bool noteCtlColor = false;  // note WM_CTLCOLOR too
  HBRUSH ctlColor = 0;        // WM_CTLCOLOR: answered with this brush when not 0
  bool noteScroll = true;     // note WM_HSCROLL and WM_VSCROLL
  LPARAM lastScroll = 0;      // written by the parent: the lParam of the last scroll message
  HWND textOf = 0;            // notes of WM_COMMAND add this window's text as it is then
};

class CtlTest : public seq::SeqTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A child control of the parent, which sits at (0, 0) of the screen, 300 x 200 pixels,
  // with a white background and no frame.
  HWND Make(LPCSTR cls, LPCSTR text, DWORD style, INT x, INT y, INT w, INT h, WORD id);
  // A visible control at (10, 10) filled with the items by `add` (LB_ADDSTRING, CB_ADDSTRING),
  // painted, with what the parent heard so far dropped.
  HWND Filled(LPCSTR cls, DWORD style, INT w, INT h, WORD id, UINT add,
              std::initializer_list<const char*> items);
  // What the parent heard since the last call.
  std::vector<std::string> Notes();
  Answers& Answer();
  HWND parent_ = 0;
};

// The name of a notification code of the control's class ("EN_CHANGE").
std::string CodeName(HWND control, WORD code);
// A visible top-level popup of a class of its own with the procedure, at (0, 0), 50 x 50.
HWND MakeOwner(const char* className, WNDPROC proc);
// The text of a window.
std::string WindowTextOf(HWND hwnd);
// An LPARAM for a text.
inline LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }

}  // namespace ctl
