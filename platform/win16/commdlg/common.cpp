// The common dialogs' shared run: the dialog of the template, its hook before its own handling,
// the scripted answer applied once the dialog shows, the extended error.
#include "commdlg/common.h"

#include <cstdio>
#include <cstring>

#include "kernel/ansitext.h"
#include "user/userstate.h"

namespace win16 {

namespace {

// The extended error is kept per machine, so it outlives the dialog that set it.
struct CommdlgState : MachineState {
  explicit CommdlgState(Machine&) {}
  DWORD error = 0;
};

// Null when no machine is current; callers then drop the error or report 0.
CommdlgState* State() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<CommdlgState>() : nullptr;
}

// Posted to a scripted dialog once it shows: take the answer.
constexpr UINT kApplyAnswer = WM_USER + 0x7F0;

bool SameKey(const std::string& a, const char* b) { return AnsiEqualNoCase(a, b); }

}  // namespace

DWORD CommDlgExtendedError() {
  CommdlgState* s = State();
  return s != nullptr ? s->error : DWORD{0};
}

namespace commdlg {

void SetError(DWORD error) {
  if (CommdlgState* s = State()) s->error = error;
}

UINT Message(const char* name) { return RegisterWindowMessage(name); }

// Splits "key=value;key=value". From "a=1;;b" come (a, 1) and (b, empty): the empty piece is
// skipped, and a key without "=" gets an empty value.
Items::Items(const std::string& text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const size_t eq = item.find('=');
    if (!item.empty())
      list.emplace_back(item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1));
    start = end + 1;
  }
}

bool Items::Has(const char* key) const {
  for (const auto& [k, v] : list)
    if (SameKey(k, key)) return true;
  return false;
}

// The first of several equal keys wins. A missing key and an empty value look alike here; Has
// tells them apart.
std::string Items::Get(const char* key) const {
  for (const auto& [k, v] : list)
    if (SameKey(k, key)) return v;
  return {};
}

bool ParseColor(const std::string& text, COLORREF* color) {
  unsigned r = 0, g = 0, b = 0;
  char rest = 0;
  // The %c catches trailing characters: "1,2,3" converts three items, but "1,2,3x" converts four
  // and is refused. On refusal the caller's colour is not touched.
  if (std::sscanf(text.c_str(), "%u,%u,%u%c", &r, &g, &b, &rest) != 3) return false;
  if (r > 255 || g > 255 || b > 255) return false;
  *color = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  return true;
}

HWND OwnerOf(HWND owner) { return owner != 0 && IsWindow(owner) ? user::TopLevelOf(owner) : 0; }

// Takes the answer first, then builds the dialog and runs it until End. Each way out sets the
// extended error, and once an answer was accepted a result is recorded too.
INT CommonDialog::Run(const modal::Question& question, user::TemplateWriter& writer, HWND owner) {
  question_ = question;
  modal::Answer answer;
  if (!modal::Take(question_, &answer)) {
    SetError(CDERR_DIALOGFAILURE);
    return -1;
  }
  scripted_ = !answer.byInput;
  if (scripted_ && answer.result != IDOK && answer.result != IDCANCEL) {
    modal::Refuse("a common dialog's answer is IDOK or IDCANCEL");
    SetError(CDERR_DIALOGFAILURE);
    return -1;
  }
  const HWND top = OwnerOf(owner);
  const std::vector<BYTE>& bytes = writer.Bytes();
  HWND dialog = user::CreateDialogFromTemplate(0, bytes.data(), bytes.size(), top, Proc,
                                               reinterpret_cast<LPARAM>(this));
  if (dialog == 0) {
    user::RecordModalResult(0);
    SetError(CDERR_INITIALIZATION);
    return -1;
  }
  if (scripted_) {
    pending_ = answer;
    // Posted, so that it is handled when the message loop below runs, after WM_INITDIALOG has
    // filled the controls.
    PostMessage(dialog, kApplyAnswer, 0, 0);
  }
  INT result = user::RunDialog(dialog, MSGF_DIALOGBOX, {top});
  user::RecordModalResult(result < 0 ? 0 : result);
  // A loop that failed without giving a reason still has to report one.
  if (result < 0 && error == 0) error = CDERR_DIALOGFAILURE;
  SetError(result == IDOK ? 0 : error);
  return result;
}

// Without a hook the answer is 0, which means "not handled" to the callers.
UINT CommonDialog::CallHook(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return hook != nullptr ? hook(hwnd, msg, wParam, lParam) : UINT{0};
}

// Called when a dialog rejects its input. A script's next answer is taken for the same question;
// when there is none the dialog ends with an error, as otherwise it would wait for input that
// never comes.
void CommonDialog::Refused() {
  if (!scripted_) return;
  modal::Answer next;
  if (!modal::Take(question_, &next)) {
    error = CDERR_DIALOGFAILURE;
    End(-1);
    return;
  }
  TakeAnswer(next);
}

void CommonDialog::TakeAnswer(const modal::Answer& answer) {
  if (answer.byInput) {
    // From here the user operates the dialog, and later refusals no longer ask the script.
    scripted_ = false;
    return;
  }
  if (answer.result == IDCANCEL) {
    Press(IDCANCEL);
    return;
  }
  if (answer.result != IDOK) {
    modal::Refuse("a common dialog's answer is IDOK or IDCANCEL");
    error = CDERR_DIALOGFAILURE;
    End(-1);
    return;
  }
  Apply(answer.text);
}

void CommonDialog::Press(WORD id) {
  HWND button = Item(id);
  if (button != 0) SetFocus(button);
  // Posted, so the command runs after the current message is done. The parameters are packed as
  // Proc unpacks them: window in the low word, code in the high word.
  PostMessage(hwnd, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

std::string CommonDialog::Text(WORD id) const {
  // Longer texts are cut to 299 characters.
  char buffer[300] = {};
  GetDlgItemText(hwnd, id, buffer, sizeof buffer);
  return buffer;
}

void CommonDialog::Show(WORD id, bool show) const {
  if (HWND h = Item(id)) ShowWindow(h, show ? SW_SHOWNA : SW_HIDE);
}

BOOL CommonDialog::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CommonDialog*>(lParam);
    // Must precede Init: the controls Init sets send messages back to this procedure, which finds
    // the object through this window value.
    SetWindowLong(dialog, DWL_USER, lParam);
    self->hwnd = dialog;
    self->Init();
    // The hook gets the caller's record; its answer says whether the dialog sets the focus.
    return self->hook != nullptr ? static_cast<BOOL>(self->CallHook(msg, wParam, self->record))
                                 : TRUE;
  }
  auto* self = reinterpret_cast<CommonDialog*>(GetWindowLong(dialog, DWL_USER));
  // Messages that arrive before WM_INITDIALOG have no object yet.
  if (self == nullptr) return FALSE;
  // Tested ahead of the hook, so a program's hook does not see this internal message.
  if (msg == kApplyAnswer) {
    self->TakeAnswer(self->pending_);
    return TRUE;
  }
  // A nonzero answer from the hook ends the handling, so neither Command nor Other sees the
  // message.
  if (self->CallHook(msg, wParam, lParam) != 0) return TRUE;
  if (msg == WM_COMMAND)
    return self->Command(wParam, user::HighWord(lParam),
                         static_cast<HWND>(LOWORD(static_cast<DWORD>(lParam))))
               ? TRUE
               : FALSE;
  BOOL result = FALSE;
  if (self->Other(msg, wParam, lParam, &result)) return result;
  return FALSE;
}

}  // namespace commdlg

}  // namespace win16
