// WinHelp as a recorder: no help program is started; the machine keeps each request with its
// file and data, so that tests can see what help was asked for.
#include <cstddef>
#include <cstring>

#include "win16.h"

namespace win16 {

namespace {

struct HelpState : MachineState {
  explicit HelpState(Machine&) {}
  std::vector<help::Call> calls;
  BOOL result = TRUE;
};

HelpState* State() {
  Machine* m = Machine::Current();
  return m == nullptr ? nullptr : &m->State<HelpState>();
}

bool CarriesText(UINT command) {
  return command == HELP_KEY || command == HELP_PARTIALKEY || command == HELP_COMMAND;
}

}  // namespace

BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, intptr_t dwData) {
  HelpState* s = State();
  if (s == nullptr) return FALSE;
  help::Call call;
  call.hwnd = hwnd;
  call.task = Machine::Current()->CurrentTask();
  if (lpszHelpFile != nullptr) call.file = lpszHelpFile;
  call.command = fuCommand;
  call.data = dwData;
  if (CarriesText(fuCommand) && dwData != 0) {
    call.text = reinterpret_cast<LPCSTR>(dwData);
  } else if (fuCommand == HELP_MULTIKEY && dwData != 0) {
    // The phrase is read within the size the structure gives.
    const auto* keys = reinterpret_cast<const MULTIKEYHELP*>(dwData);
    constexpr size_t kPhrase = offsetof(MULTIKEYHELP, szKeyphrase);
    if (keys->mkSize > kPhrase) {
      call.keyList = static_cast<char>(keys->mkKeylist);
      call.text.assign(keys->szKeyphrase, strnlen(keys->szKeyphrase, keys->mkSize - kPhrase));
    }
  }
  s->calls.push_back(std::move(call));
  return s->result;
}

namespace help {

const std::vector<Call>& Calls() {
  static const std::vector<Call> none;
  HelpState* s = State();
  return s != nullptr ? s->calls : none;
}

void ClearCalls() {
  if (HelpState* s = State()) s->calls.clear();
}

void SetResult(BOOL result) {
  if (HelpState* s = State()) s->result = result;
}

}  // namespace help

}  // namespace win16
