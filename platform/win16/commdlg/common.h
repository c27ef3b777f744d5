// What the common dialogs share: the extended error, the registered messages, and one run of a
// dialog of the dialog manager with its hook, answered by input or by a scripted answer.
#pragma once

#include <string>
#include <vector>

#include "user/dialogstate.h"
#include "win16.h"

namespace win16::commdlg {

void SetError(DWORD error);
// The registered message of one of the names of commdlg.h.
UINT Message(const char* name);

// "Key=value" items separated by ';' (keys compared ignoring case).
struct Items {
  explicit Items(const std::string& text);
  bool Has(const char* key) const;
  std::string Get(const char* key) const;
  std::vector<std::pair<std::string, std::string>> list;
};
bool ParseColor(const std::string& text, COLORREF* color);  // "R,G,B"

// One common dialog while it runs. A dialog's own class fills its controls (Init), handles its
// commands, and takes a scripted answer's text as if it were typed and clicked (Apply).
class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  // Shows the dialog of the template and runs it: IDOK when it ended with a choice, IDCANCEL
  // when cancelled, -1 when it failed (the error set) or its input ran out.
  INT Run(const modal::Question& question, user::TemplateWriter& writer, HWND owner);

  HWND hwnd = 0;
  COMMDLGHOOKPROC hook = nullptr;
  LPARAM record = 0;  // the caller's record, which the hook gets with WM_INITDIALOG
  DWORD error = 0;    // the error to report when the dialog ends without a choice

 protected:
  virtual void Init() = 0;
  // A WM_COMMAND the hook left; true when handled.
  virtual bool Command(WORD id, WORD code, HWND control) = 0;
  // Any other message the hook left (owner draw, ...); true when handled, *result its answer.
  virtual bool Other(UINT, WPARAM, LPARAM, BOOL*) { return false; }
  virtual void Apply(const std::string& text) = 0;

  // The hook's answer to a message (0 without a hook).
  UINT CallHook(UINT msg, WPARAM wParam, LPARAM lParam) const;
  // The choice made was refused: a scripted dialog takes its next answer, or gives up.
  void Refused();
  void End(INT result) { EndDialog(hwnd, result); }
  // Presses a button as a click would: it gets the focus and the dialog its command.
  void Press(WORD id);
  HWND Item(WORD id) const { return GetDlgItem(hwnd, id); }
  std::string Text(WORD id) const;
  void Show(WORD id, bool show) const;

 private:
  static BOOL Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void TakeAnswer(const modal::Answer& answer);

  modal::Question question_;
  modal::Answer pending_;  // applied once the dialog shows
  bool scripted_ = false;
};

// The window the dialog is owned by and disables: the top-level window of the owner given.
HWND OwnerOf(HWND owner);

}  // namespace win16::commdlg
