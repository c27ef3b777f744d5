// The dialog manager's own state of a dialog, shared by its creation and modal loop
// (dialog.cpp), its keyboard interface (dialognav.cpp) and message boxes.
#pragma once

#include <string>
#include <vector>

#include "user/control.h"

namespace win16::user {

struct DialogState : ControlState {
  HWND focusSaved = 0;  // the control that gets the focus back when the dialog is active again
  WORD defId = 0;       // DM_SETDEFID, or the template's default push button; 0: none
  bool ended = false;   // EndDialog was called
  INT result = 0;
  HFONT ownFont = 0;  // made from the template's DS_SETFONT, deleted with the dialog
  INT unitX = 0;      // the dialog's base units: four horizontal, eight vertical dialog units
  INT unitY = 0;
};

// The dialog's own font goes as its window is freed, whatever the window's procedure.
void DialogWindowFreed(HWND hwnd);

// The state of a dialog, made when a window first reaches DefDlgProc.
std::shared_ptr<DialogState> DialogOf(HWND hwnd);

// The control's answer to WM_GETDLGCODE, without a message.
LRESULT DialogCode(HWND control);
// The dialog's direct child that is or holds `hwnd`; 0 when none.
HWND DialogChildOf(HWND dialog, HWND hwnd);
// Gives a control the focus as the dialog keys do: an edit gets all its text selected, and the
// default push button follows the focus.
void DialogSetFocus(HWND dialog, HWND control);
// A focused push button is the default one; otherwise the dialog's default id names it.
void UpdateDefaultButton(HWND dialog, HWND focus);
// IsDialogMessage after the message filter: the modal loop has offered the message to the
// hooks with its own code already.
BOOL DialogMessage(HWND dialog, MSG* m);

// Writes the bytes of a dialog template of USER's own (message boxes, the MDI window list) in
// the Win16 layout.
class TemplateWriter {
 public:
  void Byte(BYTE b) { bytes_.push_back(b); }
  void Word(INT w) {
    Byte(LOBYTE(static_cast<WORD>(w)));
    Byte(HIBYTE(static_cast<WORD>(w)));
  }
  void Dword(DWORD d) {
    Word(static_cast<INT>(LOWORD(d)));
    Word(static_cast<INT>(HIWORD(d)));
  }
  void String(const std::string& s) {
    for (char c : s) Byte(static_cast<BYTE>(c));
    Byte(0);
  }
  // The dialog itself, of the "#32770" class without a menu, with `count` items to follow.
  void Dialog(DWORD style, BYTE count, INT x, INT y, INT cx, INT cy, const std::string& caption) {
    Dword(style);
    Byte(count);
    Word(x);
    Word(y);
    Word(cx);
    Word(cy);
    Byte(0);  // no menu
    Byte(0);  // the dialog class
    String(caption);
  }
  // An item up to its class byte (0x80 "BUTTON" ... 0x85 "COMBOBOX"); its text and creation
  // data follow.
  void Item(INT x, INT y, INT cx, INT cy, WORD id, DWORD style, BYTE cls) {
    Word(x);
    Word(y);
    Word(cx);
    Word(cy);
    Word(static_cast<INT>(id));
    Dword(style | WS_CHILD | WS_VISIBLE);
    Byte(cls);
  }
  std::vector<BYTE>& Bytes() { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
};

// Makes a dialog from a template of `size` bytes; 0 when it is refused or a window fails.
HWND CreateDialogFromTemplate(HINSTANCE hInstance, const BYTE* bytes, size_t size, HWND owner,
                              DLGPROC proc, LPARAM param);
// Runs a dialog modally, with `disable` disabled meanwhile, and destroys it; answers the
// EndDialog result, -1 when the input script ran out. The dialog shows before the loop runs,
// or, as DialogBox shows it, when its queue first runs dry (what WM_INITDIALOG posted first).
enum class DialogShowing { AtStart, WhenIdle };
INT RunDialog(HWND dialog, INT filterCode, const std::vector<HWND>& disable,
              DialogShowing showing = DialogShowing::AtStart);

}  // namespace win16::user

namespace win16::user {

// Records what the box answered to the question it took last (modal.cpp).
void RecordModalResult(INT result);

}  // namespace win16::user
