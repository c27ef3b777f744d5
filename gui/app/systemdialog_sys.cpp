/*
 * Lets a library dialog stand for a native system dialog while that one is up. A RunFrame brackets
 * the run with the modal state. AttachNativeDialog enters the native handle in a table kept in
 * GlobalData and makes it the object's window handle, while hOwnWindow keeps the object's own.
 * HookMessage is given only the native handle and finds the object through that table. The
 * application's child windows move into the native dialog, either just reparented or laid out
 * below its buttons, and ReleaseNativeDialog takes them back and restores the handle.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "app/application.h"
#include "app/dialog.h"
#include "app/globaldata.h"
#include "app/helpevent.h"
#include "app/modalstate.h"
#include "app/pointer.h"
#include "app/systemdialog.h"
#include "app/systemlook.h"
#include "app/windowdispatch.h"
#include "kutils/keyedtable.h"
#include "win16.h"

namespace {

constexpr uint16_t kPsh15 = 0x040E;  // the common dialogs' help button

// Keeps the high byte and WB_3DLOOK, drops the other low bits and sets 0x0020, so 0x1200 becomes
// 0x1220.
uint16_t StyleOf(uint16_t nStyle) {
  return static_cast<uint16_t>((nStyle & 0xFF00) | (nStyle & WB_3DLOOK) | 0x0020);
}

KeyedTable* Table(bool bMake) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (!pGlobal->pSystemDialogTable && bMake)
    pGlobal->pSystemDialogTable.reset(new (std::nothrow) KeyedTable);
  return pGlobal->pSystemDialogTable.get();
}

win16::RECT WindowRectOf(uint16_t hWnd) {
  win16::RECT a{};
  win16::GetWindowRect(hWnd, &a);
  return a;
}

}  // namespace

SystemDialog::SystemDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Window(eNewType, pNewParent, StyleOf(nNewStyle)) {
  hOwnWindow = GetWindowHandle();
}

SystemDialog::SystemDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Window(eNewType, pNewParent, rNewResId) {
  SetStyleBits(StyleOf(GetStyle()));
  hOwnWindow = GetWindowHandle();
}

SystemDialog::~SystemDialog() {
  // While attached, the window handle is the native one and also the table key. Without the
  // release the table would keep a pointer to a destroyed object.
  if (bAttached) ReleaseNativeDialog(GetWindowHandle());
}

void SystemDialog::AttachNativeDialog(uint16_t hNative, SystemDialog& rDialog) {
  KeyedTable* pTable = Table(true);
  if (!pTable || !hNative) return;
  pTable->Remove(hNative);
  if (!pTable->Insert(hNative, &rDialog)) return;
  rDialog.bAttached = 1;
  rDialog.SetWindowHandle(hNative);
}

SystemDialog* SystemDialog::FromNativeDialog(uint16_t hNative) {
  KeyedTable* pTable = Table(false);
  return pTable && hNative ? static_cast<SystemDialog*>(pTable->Get(hNative)) : nullptr;
}

// Taking the entry out first makes a second call for the same handle return at once; the hook, the
// RunFrame and the destructor can each get here.
void SystemDialog::ReleaseNativeDialog(uint16_t hNative) {
  KeyedTable* pTable = Table(false);
  auto* p = pTable && hNative ? static_cast<SystemDialog*>(pTable->Remove(hNative)) : nullptr;
  if (!p) return;
  p->bAttached = 0;
  const win16::RECT aRect = WindowRectOf(hNative);
  // The children must leave before the native dialog is gone, since Windows destroys child windows
  // together with their parent.
  for (Window* pUser : p->GetUserWindows())
    if (const uint16_t h = pUser->GetWindowHandle()) win16::SetParent(h, p->hOwnWindow);
  p->SetWindowHandle(p->hOwnWindow);
  if (win16::IsWindow(hNative)) p->SetPosition(Point(aRect.left, aRect.top));
}

void SystemDialog::CenterOnParent(uint16_t hNative, SystemDialog& rDialog) {
  const win16::RECT aRect = WindowRectOf(hNative);
  const Point aPos = (rDialog.nStateBits & WSB_NOPOS)
                         ? ComputeCenteredPosition(rDialog, Size(aRect.right - aRect.left + 1,
                                                                 aRect.bottom - aRect.top + 1))
                         : rDialog.GetPosition();
  win16::SetWindowPos(hNative, 0, static_cast<win16::INT>(aPos.X()),
                      static_cast<win16::INT>(aPos.Y()), 0, 0,
                      win16::SWP_NOSIZE | win16::SWP_NOZORDER | win16::SWP_NOACTIVATE);
}

intptr_t SystemDialog::HookMessage(uint16_t hNative, uint16_t nMsg, uint16_t wParam,
                                   intptr_t lParam) {
  intptr_t nResult = 0;
  // The filter sees each message first. When it returns true its result stands and no case below
  // runs, not even the release on WM_DESTROY.
  if (PreFilterMessage(hNative, nMsg, wParam, lParam, nResult)) return nResult;
  switch (nMsg) {
    case win16::WM_INITDIALOG: return 1;
    case win16::WM_COMMAND: {
      SystemDialog* p = FromNativeDialog(hNative);
      if (wParam == kPsh15) {
        if (!p) return 0;
        HelpEvent aEvent;
        aEvent.aPos = Pointer::GetPointerPosition();
        aEvent.nMode = HELPMODE_CONTEXT;
        p->RequestHelp(aEvent);
        return 0;
      }
      // Only the user's own controls: the native dialog's items share the control ids.
      const auto hControl = static_cast<uint16_t>(lParam & 0xFFFF);
      // In Win16 the low word of lParam is the control's window handle; it is 0 for a menu
      // command, and then nothing is routed.
      if (hControl && FindWindowObject(hControl)) RouteControlCommand(hNative, wParam, lParam);
      return 0;
    }
    case win16::WM_DESTROY: ReleaseNativeDialog(hNative); return 0;
    default: return 0;
  }
}

std::vector<Window*> SystemDialog::GetUserWindows() const {
  std::vector<Window*> a;
  for (uint16_t n = 0; n < GetChildCount(); ++n)
    if (Window* p = GetChild(n); p && !(p->GetKindFlags() & WK_TOPLEVEL)) a.push_back(p);
  return a;
}

// Returns the width of the widest caption in the dialog's own font plus 12 pixels, so 68 gives 80.
// With no window left after nSkipKinds it returns 0, and the caller's std::max falls back to the
// OK button's width.
int32_t SystemDialog::MeasureUserWindows(uint16_t hNative, uint32_t nSkipKinds) const {
  std::vector<Window*> aUser = GetUserWindows();
  std::erase_if(aUser, [&](const Window* p) { return (p->GetKindFlags() & nSkipKinds) != 0; });
  if (aUser.empty()) return 0;
  const uint16_t hMeasureDC = win16::GetDC(hNative);
  const auto hFont = static_cast<uint16_t>(win16::SendMessage(hNative, win16::WM_GETFONT, 0, 0));
  const uint16_t hOld = hFont ? win16::SelectObject(hMeasureDC, hFont) : uint16_t{0};
  int32_t nWidest = 0;
  for (Window* p : aUser) {
    char aText[256] = {};
    if (const uint16_t h = p->GetWindowHandle()) win16::GetWindowText(h, aText, sizeof aText);
    const auto nLen = static_cast<win16::INT>(std::strlen(aText));
    nWidest = std::max<int32_t>(nWidest, win16::GetTextExtent(hMeasureDC, aText, nLen) & 0xFFFF);
  }
  if (hOld) win16::SelectObject(hMeasureDC, hOld);
  win16::ReleaseDC(hNative, hMeasureDC);
  return nWidest + 12;
}

// Stacks the user's windows in a column under item nBelow, aligned with OK and spaced as OK and
// Cancel are, so Cancel is expected to stand below OK. Tops of 10 and 34 give a step of 24; below
// Cancel the windows then start at 58 and 82. Returns the column's width, or 0 with nothing moved
// when there are no such windows or either button is missing.
int32_t SystemDialog::PlaceUserWindows(uint16_t hNative, std::initializer_list<uint16_t> aWiden,
                                       uint16_t nBelow, uint32_t nSkipKinds) {
  const std::vector<Window*> aUser = GetUserWindows();
  NativeItemRect aOK, aCancel, aBelow;
  if (aUser.empty() || !GetNativeItemRect(hNative, win16::IDOK, aOK) ||
      !GetNativeItemRect(hNative, win16::IDCANCEL, aCancel))
    return 0;
  if (!GetNativeItemRect(hNative, nBelow, aBelow)) aBelow = aCancel;
  const int32_t nB = std::max(MeasureUserWindows(hNative, nSkipKinds), aOK.Width());
  if (nB > aOK.Width()) {
    for (const uint16_t nId : aWiden) {
      NativeItemRect a;
      if (GetNativeItemRect(hNative, nId, a))
        SetNativeWindowRect(win16::GetDlgItem(hNative, nId), a.nLeft, a.nTop, nB, a.Height());
    }
    const int32_t nDelta = nB - aOK.Width();
    // With WSB_NOPOS the dialog grows to both sides; otherwise its left edge stays where it was
    // and it grows to the right.
    if (nStateBits & WSB_NOPOS) {
      WidenNativeDialog(hNative, nDelta);
    } else {
      const win16::RECT r = WindowRectOf(hNative);
      SetNativeWindowRect(hNative, r.left, r.top, r.right - r.left + nDelta, r.bottom - r.top);
    }
  }
  const int32_t nStep = aCancel.nTop - aOK.nTop;
  int32_t nNextY = aBelow.nTop + nStep;
  for (Window* p : aUser) {
    const uint16_t h = p->GetWindowHandle();
    if (!h) continue;
    // Hidden and skipped windows are reparented too, but they take no slot and so leave no gap in
    // the column.
    win16::SetParent(h, hNative);
    if (!p->IsVisible() || (p->GetKindFlags() & nSkipKinds)) continue;
    SetNativeWindowRect(h, aOK.nLeft, nNextY, nB, aOK.Height());
    nNextY += nStep;
  }
  return nB;
}

void SystemDialog::AdoptUserWindows(uint16_t hNative) {
  for (Window* p : GetUserWindows())
    if (const uint16_t h = p->GetWindowHandle()) win16::SetParent(h, hNative);
}

SystemDialog::RunFrame::RunFrame(SystemDialog& rNewDialog) : rDialog(rNewDialog) {
  for (Window* p = rDialog.GetParent(); p; p = p->GetParent())
    if (p->IsTopLevel()) {
      hOwner = p->GetWindowHandle();
      break;
    }
  if (!hOwner) hOwner = win16::GetFocus();
  nWaitCount = Application::SuspendWaitCursor();
  rDialog.bRunning = rDialog.bExecuting = 1;
  EnterModalState(&rDialog, rDialog.GetModalContext());
}

// The release comes first, while the window handle is still the native one; the modal state is
// then left with the object's own handle back in place.
SystemDialog::RunFrame::~RunFrame() {
  if (rDialog.bAttached) ReleaseNativeDialog(rDialog.GetWindowHandle());
  Application::ResumeWaitCursor(nWaitCount);
  rDialog.bRunning = rDialog.bExecuting = 0;
  LeaveModalState(&rDialog, rDialog.GetModalContext());
}

// Raised only for a dialog without the 3D look. After clears it without that test, so the flag
// does not outlast the pair of calls.
void SystemDialog::RunFrame::Before() {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && !rDialog.Is3DLook()) pGlobal->bSkipNextDialog = 1;
}

void SystemDialog::RunFrame::After() {
  if (GlobalData* pGlobal = GetGlobalData()) pGlobal->bSkipNextDialog = 0;
}

// Converts the item's edges from screen to the dialog's client coordinates, which placing a child
// needs. A missing id returns false and leaves rRect as it was.
bool GetNativeItemRect(uint16_t hNative, uint16_t nId, NativeItemRect& rRect) {
  const uint16_t hItem = win16::GetDlgItem(hNative, nId);
  if (!hItem) return false;
  win16::RECT a = WindowRectOf(hItem);
  win16::POINT aTopLeft{a.left, a.top}, aBottomRight{a.right, a.bottom};
  win16::ScreenToClient(hNative, &aTopLeft);
  win16::ScreenToClient(hNative, &aBottomRight);
  rRect = NativeItemRect{aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y};
  return true;
}

void SetNativeWindowRect(uint16_t hWnd, int32_t nX, int32_t nY, int32_t nW, int32_t nH) {
  win16::SetWindowPos(hWnd, 0, static_cast<win16::INT>(nX), static_cast<win16::INT>(nY),
                      static_cast<win16::INT>(nW), static_cast<win16::INT>(nH),
                      win16::SWP_NOZORDER | win16::SWP_NOACTIVATE);
}

// Half of the growth goes to the left to keep the dialog centred: 30 more pixels move the left
// edge by 15.
void WidenNativeDialog(uint16_t hNative, int32_t nDelta) {
  const win16::RECT a = WindowRectOf(hNative);
  SetNativeWindowRect(hNative, a.left - nDelta / 2, a.top, a.right - a.left + nDelta,
                      a.bottom - a.top);
}

namespace {
// Code of the library, the same for every task.
FileDialogConstructor pFileDialogConstructor = nullptr;
}  // namespace

void SetFileDialogConstructor(FileDialogConstructor pConstruct) {
  pFileDialogConstructor = pConstruct;
}

// Null until SetFileDialogConstructor has been given a function.
SystemDialog* Application::CreateFileDialog(Window* pParent, uint16_t nStyle) {
  return pFileDialogConstructor ? pFileDialogConstructor(pParent, nStyle) : nullptr;
}
