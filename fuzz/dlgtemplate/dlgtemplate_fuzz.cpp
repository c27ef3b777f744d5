// Dialog templates from outside (a dialog resource, a block a program builds): the bytes are
// put in a global block, as a template from a resource reaches the dialog manager, and a
// modeless dialog is made from them, owned by a window of the target's (its child, where the
// template says so). The dialog is shown and painted, each control's text is
// read, the focus is tabbed through the controls, and the dialog is destroyed. Invariants:
// the dialog procedure saw WM_INITDIALOG (when the dialog has the dialog manager's window
// procedure), the dialog and its controls are gone at the end, and so is every GDI object
// they made.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dlgmachine.h"

namespace {

void Check(bool bCondition, const char* pWhat) {
  if (bCondition) return;
  std::fprintf(stderr, "broken: %s\n", pWhat);
  std::abort();
}

bool bInitialised = false;

win16::BOOL DialogProc(win16::HWND, win16::UINT nMsg, win16::WPARAM, win16::LPARAM) {
  if (nMsg != win16::WM_INITDIALOG) return win16::FALSE;
  bInitialised = true;
  return win16::TRUE;
}

// Tabs through the controls as the keyboard does, a bounded number of times.
void TabThrough(win16::HWND hDialog) {
  using namespace win16;
  for (int i = 0; i < 8 && IsWindow(hDialog); ++i) {
    MSG aMsg{};
    aMsg.hwnd = GetFocus() != 0 ? GetFocus() : hDialog;
    aMsg.message = WM_KEYDOWN;
    aMsg.wParam = VK_TAB;
    IsDialogMessage(hDialog, &aMsg);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  using namespace win16;
  const HWND hOwner = dlg::Owner();
  const GdiCensus aBefore = GetGdiCensus();
  const HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(nSize));
  if (hBlock == 0) return 0;
  void* pTemplate = GlobalLock(hBlock);
  if (pTemplate != nullptr && nSize != 0) std::memcpy(pTemplate, pData, nSize);
  bInitialised = false;
  const HWND hDialog = pTemplate != nullptr
                           ? CreateDialogIndirectParam(0, pTemplate, hOwner, &DialogProc, 0)
                           : HWND{0};
  if (hDialog != 0) {
    // A template may name a class of another window procedure (the desktop's, "#32769"),
    // which gets WM_INITDIALOG in place of the dialog procedure, as in Windows.
    const bool bDialogClass =
        GetWindowLong(hDialog, GWL_WNDPROC) == reinterpret_cast<intptr_t>(&DefDlgProc);
    Check(bInitialised || !bDialogClass, "the dialog was not initialised");
    ShowWindow(hDialog, SW_SHOWNORMAL);
    UpdateWindow(hDialog);
    char aText[256];
    for (HWND h = GetWindow(hDialog, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
      const INT nLength = GetWindowText(h, aText, sizeof aText);
      Check(nLength >= 0 && nLength < static_cast<INT>(sizeof aText), "a text overflows");
    }
    GetWindowText(hDialog, aText, sizeof aText);
    TabThrough(hDialog);
    if (IsWindow(hDialog)) UpdateWindow(hDialog);
    if (IsWindow(hDialog)) DestroyWindow(hDialog);
    Check(!IsWindow(hDialog), "the dialog outlives its destruction");
  }
  GlobalUnlock(hBlock);
  GlobalFree(hBlock);
  Check(GetGdiCensus() == aBefore, "the dialog leaves objects behind");
  return 0;
}
