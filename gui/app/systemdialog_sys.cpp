#include "app/systemdialog.h"

#include <new>

#include "app/globaldata.h"
#include "app/helpevent.h"
#include "app/pointer.h"
#include "app/windowdispatch.h"
#include "kutils/keyedtable.h"
#include "win16.h"

namespace {

constexpr uint16_t kHelpButtonId = 1038;  // the common dialogs' help button

KeyedTable* Table(bool bMake) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (!pGlobal->pSystemDialogTable && bMake)
    pGlobal->pSystemDialogTable.reset(new (std::nothrow) KeyedTable);
  return pGlobal->pSystemDialogTable.get();
}

SystemDialog* Find(uint16_t hNative) {
  KeyedTable* pTable = Table(false);
  return pTable ? static_cast<SystemDialog*>(pTable->Get(hNative)) : nullptr;
}

}  // namespace

SystemDialog::SystemDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : ModalDialog(eNewType, pNewParent,
                  static_cast<uint16_t>((nNewStyle & WB_3DLOOK) | WB_MOVEABLE)) {
  Construct();
}

SystemDialog::SystemDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : ModalDialog(eNewType, pNewParent, rResId) {
  Construct();
}

void SystemDialog::Construct() {
  hOwnWindow = GetWindowHandle();
  // Common dialogs always run natively.
  SetOwnLoop(false);
  static_cast<void>(Table(true));
}

SystemDialog::~SystemDialog() {
  if (bAttached) {
    if (KeyedTable* pTable = Table(false)) pTable->Remove(GetWindowHandle());
    SetWindowHandle(hOwnWindow);
  }
}

void SystemDialog::AttachNativeDialog(uint16_t hNative, SystemDialog& rDialog) {
  rDialog.bAttached = 1;
  rDialog.SetWindowHandle(hNative);
  if (KeyedTable* pTable = Table(true)) static_cast<void>(pTable->Insert(hNative, &rDialog));
}

void SystemDialog::CenterOnParent(uint16_t hNative, SystemDialog& rDialog) {
  Point aAt = rDialog.GetPosition();
  if (rDialog.nStateBits & WSB_NOPOS) {
    win16::RECT aRect;
    win16::GetWindowRect(hNative, &aRect);
    // Counted inclusively.
    aAt = ComputeCenteredPosition(rDialog,
                                  Size(aRect.right - aRect.left + 1, aRect.bottom - aRect.top + 1));
  }
  win16::SetWindowPos(hNative, 0, static_cast<win16::INT>(aAt.X()),
                      static_cast<win16::INT>(aAt.Y()), 0, 0,
                      win16::SWP_NOSIZE | win16::SWP_NOZORDER | win16::SWP_NOACTIVATE);
}

void SystemDialog::Detach(uint16_t hNative) {
  if (KeyedTable* pTable = Table(false)) pTable->Remove(hNative);
  SetWindowHandle(hOwnWindow);
  bAttached = 0;
  // The next run opens where this one was left.
  win16::RECT aRect;
  const bool bChild = (static_cast<uint32_t>(win16::GetWindowLong(hNative, win16::GWL_STYLE)) &
                       win16::WS_CHILD) != 0;
  const uint16_t hFrame = bChild ? win16::GetParent(hNative) : hNative;
  win16::GetWindowRect(hFrame ? hFrame : hNative, &aRect);
  SetPosition(Point(aRect.left, aRect.top));
  for (uint16_t n = 0; n < GetChildCount(); ++n) {
    Window* pChild = GetChild(n);
    if (!pChild->IsTopLevel() && pChild->GetWindowHandle() && hOwnWindow)
      win16::SetParent(pChild->GetWindowHandle(), hOwnWindow);
  }
}

intptr_t SystemDialog::HookMessage(uint16_t hNative, uint16_t nMsg, uint16_t wParam,
                                   intptr_t lParam) {
  intptr_t nResult = 0;
  if (PreFilterMessage(hNative, nMsg, wParam, lParam, nResult)) {
    win16::SetWindowLong(hNative, win16::DWL_MSGRESULT, nResult);
    return nResult;
  }
  switch (nMsg) {
    case win16::WM_INITDIALOG: return win16::TRUE;
    case win16::WM_DESTROY:
      if (SystemDialog* p = Find(hNative)) p->Detach(hNative);
      return 0;
    case win16::WM_COMMAND: {
      SystemDialog* p = Find(hNative);
      if (!p) return 0;
      if (wParam == kHelpButtonId) {
        const GlobalData* pGlobal = GetGlobalData();
        if (pGlobal && pGlobal->bHelpFlag) {
          HelpEvent aEvent;
          aEvent.aPos = Pointer::GetPointerPosition();
          aEvent.nMode = HELPMODE_CONTEXT;
          p->RequestHelp(aEvent);
        }
        return 0;
      }
      return RouteControlCommand(hNative, wParam, lParam);
    }
    default: return 0;
  }
}
