/*
 * Builds dialogs, prepares their first showing and runs the modal ones. PrepareDialogShow centres
 * the window, adds the placeholder and has InitDialogControls set the default button, the radio
 * groups' tab stops and the focus. ModalDialog::Execute picks one of two runs: RunOwnLoop shows
 * the existing native window and dispatches messages itself, while RunNative starts a second
 * native dialog that ShowAsNativeDialog binds to the same object and EndNativeDialogShow releases
 * again. bInExecute, WK_DIALOGSHOWN and GlobalData's pCreateWindow carry the state between these
 * steps, so their order matters.
 */
#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/dialog.h"
#include "app/dialognav.h"
#include "app/globaldata.h"
#include "app/idlehandler.h"
#include "app/messagedialog.h"
#include "app/modalstate.h"
#include "app/systemlook.h"
#include "app/windowcreate.h"
#include "app/windowdispatch.h"
#include "foundation/system.h"
#include "kutils/list.h"
#include "win16.h"

namespace {

// The hidden native check box of a dialog that has no native child.
class PlaceholderBox : public Window {
 public:
  explicit PlaceholderBox(Window* pNewParent) : Window(WindowType::CheckBox, pNewParent, 0) {}
};

uint32_t NativeStyle(uint16_t hWnd) {
  return static_cast<uint32_t>(win16::GetWindowLong(hWnd, win16::GWL_STYLE));
}

bool IsChildIn(const Window& rParent, const Window* pChild) {
  return pChild && rParent.GetChildPos(pChild) != LIST_ENTRY_NOTFOUND;
}

// Whether hWnd lies inside hDialog within three parent levels.
bool IsNearDescendant(uint16_t hWnd, uint16_t hDialog) {
  // hDialog itself does not count as lying inside, as the first step already goes to the parent;
  // InitDialogControls can therefore be given the dialog's own handle to have the focus moved.
  uint16_t h = hWnd;
  for (int n = 0; n < 3 && h; ++n) {
    h = win16::GetParent(h);
    if (h == hDialog) return true;
  }
  return false;
}

// In a group of radio buttons the checked one is the tab stop, else the first.
void MarkRadioGroup(const std::vector<uint16_t>& rGroup) {
  if (rGroup.empty()) return;
  uint16_t hChecked = 0;
  for (uint16_t h : rGroup)
    if (win16::SendMessage(h, win16::BM_GETCHECK, 0, 0)) {
      hChecked = h;
      break;
    }
  // With nothing checked the first button gains the tab stop and the others keep their bits. With
  // a checked one the rest lose theirs, so Tab enters the group at the current choice.
  if (!hChecked) {
    win16::SetWindowLong(rGroup.front(), win16::GWL_STYLE,
                         static_cast<intptr_t>(NativeStyle(rGroup.front()) | win16::WS_TABSTOP));
    return;
  }
  for (uint16_t h : rGroup) {
    const uint32_t nStyle = NativeStyle(h);
    win16::SetWindowLong(h, win16::GWL_STYLE,
                         static_cast<intptr_t>(h == hChecked ? nStyle | win16::WS_TABSTOP
                                                             : nStyle & ~win16::WS_TABSTOP));
  }
}

bool HasNativeChild(const Window& rWindow) {
  return rWindow.GetWindowHandle() && win16::GetWindow(rWindow.GetWindowHandle(), win16::GW_CHILD);
}

void GrayMenuItem(uint16_t hMenu, uint16_t nId) {
  win16::EnableMenuItem(hMenu, nId, win16::MF_BYCOMMAND | win16::MF_GRAYED | win16::MF_DISABLED);
}

// Whether an MDI child has a modal dialog running over it.
bool AnyMdiChildInModal() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pSystemWindowList) return false;
  const List& rList = *pGlobal->pSystemWindowList;
  for (uint32_t n = 0; n < rList.Count(); ++n) {
    auto* p = static_cast<Window*>(rList.GetObject(n));
    auto* pSystem = dynamic_cast<SystemWindow*>(p);
    if (pSystem && (p->GetKindFlags() & WK_MDICHILD) && pSystem->GetModalDialog()) return true;
  }
  return false;
}

}  // namespace

// ---- Dialog -------------------------------------------------------------------------------

Dialog::Dialog(Window* pNewParent, uint16_t nNewStyle)
    : Dialog(WindowType::Dialog, pNewParent, nNewStyle) {}

Dialog::Dialog(Window* pNewParent, const ResourceId& rResId)
    : Dialog(WindowType::Dialog, pNewParent, rResId) {}

Dialog::Dialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : SystemWindow(eNewType, pNewParent, nNewStyle) {
  SetActiveFlag(true);
}

Dialog::Dialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : SystemWindow(eNewType, pNewParent, rResId) {
  SetActiveFlag(true);
  // The base constructor creates the resource's controls while the object is not yet a Dialog, so
  // the dynamic_cast in EnterDialogButton fails for them and they must be collected here.
  TakeButtons();
}

Dialog::~Dialog() { pPlaceholder.reset(); }

void Dialog::TakeButtons() {
  for (uint16_t n = 0; n < GetChildCount(); ++n) {
    Window* p = GetChild(n);
    if (!pOKButton && p->GetType() == WindowType::OKButton) pOKButton = p;
    if (!pCancelButton && p->GetType() == WindowType::CancelButton) pCancelButton = p;
    if (!nDefButtonId && (p->nLookBits & WL_DEFBUTTON) && p->nControlId)
      nDefButtonId = p->nControlId;
  }
}

// The stored pointer is handed out only while it is among the children, so a button that has left
// the dialog reads as none and EnterDialogButton can enter a successor.
Window* Dialog::GetOKButton() const { return IsChildIn(*this, pOKButton) ? pOKButton : nullptr; }

Window* Dialog::GetCancelButton() const {
  return IsChildIn(*this, pCancelButton) ? pCancelButton : nullptr;
}

void Dialog::MakePlaceholder() {
  if (pPlaceholder || HasNativeChild(*this)) return;
  pPlaceholder.reset(new (std::nothrow) PlaceholderBox(this));
}

void EnterDialogButton(Window& rButton, Window* pParent, bool bDefault) {
  auto* pDialog = dynamic_cast<Dialog*>(pParent);
  if (!pDialog) return;
  if (bDefault) pDialog->SetDefaultButtonId(rButton.nControlId);
  if (rButton.GetType() == WindowType::OKButton && !pDialog->GetOKButton())
    pDialog->SetOKButton(&rButton);
  if (rButton.GetType() == WindowType::CancelButton && !pDialog->GetCancelButton())
    pDialog->SetCancelButton(&rButton);
}

// ---- ModelessDialog -----------------------------------------------------------------------

ModelessDialog::ModelessDialog(Window* pNewParent, uint16_t nNewStyle)
    : Dialog(WindowType::ModelessDialog, pNewParent, nNewStyle) {}

ModelessDialog::ModelessDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Dialog(eNewType, pNewParent, nNewStyle) {}

ModelessDialog::ModelessDialog(Window* pNewParent, const ResourceId& rResId)
    : Dialog(WindowType::ModelessDialog, pNewParent, rResId) {
  if (!(GetStyle() & WB_HIDE)) Show();
  SetStyleBits(static_cast<uint16_t>(GetStyle() & ~WB_HIDE));
}

// ---- ModalDialog --------------------------------------------------------------------------

ModalDialog::ModalDialog(Window* pNewParent, uint16_t nNewStyle)
    : ModalDialog(WindowType::ModalDialog, pNewParent, nNewStyle) {}

ModalDialog::ModalDialog(Window* pNewParent, const ResourceId& rResId)
    : ModalDialog(WindowType::ModalDialog, pNewParent, rResId) {}

ModalDialog::ModalDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Dialog(eNewType, pNewParent, nNewStyle),
      hConstructWindow(GetWindowHandle()),
      nConstructStyle(nNewStyle) {
  const GlobalData* pGlobal = GetGlobalData();
  bOwnLoop = pGlobal && pGlobal->bOwnModalLoop ? 1 : 0;
}

ModalDialog::ModalDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : Dialog(eNewType, pNewParent, rResId),
      hConstructWindow(GetWindowHandle()),
      nConstructStyle(GetStyle()) {
  const GlobalData* pGlobal = GetGlobalData();
  bOwnLoop = pGlobal && pGlobal->bOwnModalLoop ? 1 : 0;
  SetStyleBits(static_cast<uint16_t>(GetStyle() & ~WB_HIDE));
}

bool ModalDialog::OnClose() {
  EndDialog(0);
  return true;
}

void ModalDialog::EndDialog(int16_t nCode) {
  if (!GetWindowHandle()) {
    nEndCode = nCode;
    if (auto* pBox = dynamic_cast<MessageDialog*>(this)) pBox->EndShownBox();
    return;
  }
  // In the own loop the code is stored and the flag cleared; RunOwnLoop leaves after the current
  // message and does the hiding itself. The native run gets its code through win16::EndDialog, and
  // DialogBoxIndirect then returns it.
  if (bOwnLoop && bInExecute) {
    nEndCode = nCode;
    bInExecute = 0;
    return;
  }
  win16::EndDialog(GetWindowHandle(), nCode);
}

int16_t ModalDialog::Execute() {
  MakePlaceholder();
  // ShowAsNativeDialog and EndNativeDialogShow do nothing without this bit, so it must be set
  // before the run starts.
  SetKindFlags(GetKindFlags() | WK_DIALOGSHOWN);
  const uint16_t nWaitCount = Application::SuspendWaitCursor();
  // Set before the centring, because ComputeCenteredPosition accepts an MDI child as owner only
  // for a dialog in execution with its own loop.
  bInExecute = 1;
  if (nStateBits & WSB_NOPOS) SetPosition(ComputeCenteredPosition(*this, GetSize()));
  Window* pOwner = GetParent() ? GetParent()->GetTopLevelWindow() : nullptr;
  // The own loop needs as owner an MDI child, with no MDI child in a modal run yet, or a modal
  // dialog that is itself in its own loop. Otherwise the dialog falls back to the native run, and
  // for good, as only the constructors set bOwnLoop. Both cases require an owner, so RunOwnLoop
  // gets a real one.
  if (bOwnLoop) {
    auto* pOwnerDialog = dynamic_cast<ModalDialog*>(pOwner);
    const bool bMdiOwner =
        pOwner && (pOwner->GetKindFlags() & WK_MDICHILD) && !AnyMdiChildInModal();
    const bool bDialogOwner =
        pOwnerDialog && pOwnerDialog->IsInExecute() && pOwnerDialog->IsOwnLoop();
    if (!bMdiOwner && !bDialogOwner) bOwnLoop = 0;
  }
  const int16_t nResult = bOwnLoop ? RunOwnLoop(*pOwner) : RunNative(pOwner);
  Application::ResumeWaitCursor(nWaitCount);
  return nResult;
}

int16_t ModalDialog::RunOwnLoop(Window& rOwner) {
  GlobalData* pGlobal = GetGlobalData();
  nEndCode = 0;
  if (pGlobal) {
    pGlobal->pDialogWindow = this;
    ++pGlobal->nLoopCount;
  }
  Show();
  auto* pSystemOwner = dynamic_cast<SystemWindow*>(&rOwner);
  if (pSystemOwner) {
    pSystemOwner->SetModalDialog(this);
    pSystemOwner->GetModalHdl().Call(&rOwner);
  }
  bool bDisabled = false;
  // An MDI child owner stays enabled. Another owner is disabled only if it was enabled, and
  // bDisabled keeps the end of the run from enabling a window that was disabled before.
  if (!(rOwner.GetKindFlags() & WK_MDICHILD) && rOwner.IsEnabled()) {
    rOwner.Enable(false);
    bDisabled = true;
  }
  // Kept in a local so that the loop also ends when a message destroys the native window without
  // EndDialog having cleared bInExecute.
  const uint16_t hDialog = GetWindowHandle();
  while (bInExecute) {
    win16::MSG aMsg;
    // GetMessage answers 0 for WM_QUIT and takes it from the queue; bQuit keeps the request on
    // record after this loop.
    if (!win16::GetMessage(&aMsg, 0, 0, 0)) {
      if ((pGlobal = GetGlobalData()) != nullptr) pGlobal->bQuit = 1;
      break;
    }
    DispatchOneMessage(&aMsg);
    if (!win16::IsWindow(hDialog)) break;
  }
  if (pSystemOwner) {
    pSystemOwner->SetModalDialog(nullptr);
    pSystemOwner->GetModalHdl().Call(&rOwner);
  }
  // The owner is enabled before the dialog hides; otherwise Windows could not activate it and
  // would turn to another window.
  if (bDisabled) rOwner.Enable(true);
  Hide();
  bInExecute = 0;
  SetKindFlags(GetKindFlags() & ~WK_DIALOGSHOWN);
  return nEndCode;
}

int16_t ModalDialog::RunNative(Window* pOwner) {
  GlobalData* pGlobal = GetGlobalData();
  EnterModalState(this, nullptr);
  int16_t nResult = -1;
  // Zero-filled memory makes a template without controls, menu or title. Only the style is
  // written, since the children come over from the window made first.
  const uint16_t hTemplate = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT, 16);
  if (auto* pTemplate = hTemplate ? static_cast<uint8_t*>(win16::GlobalLock(hTemplate)) : nullptr) {
    // WS_VISIBLE is taken out so that the dialog appears only when ShowAsNativeDialog has moved
    // the children over and set the focus.
    uint32_t nTemplateStyle =
        (NativeStyle(GetWindowHandle()) & ~win16::WS_VISIBLE) | win16::DS_ABSALIGN;
    if (nConstructStyle & 0x4000) nTemplateStyle |= win16::DS_SYSMODAL;
    std::memcpy(pTemplate, &nTemplateStyle, 4);
    win16::GlobalUnlock(hTemplate);
    hConstructWindow = GetWindowHandle();
    if (pGlobal) {
      pGlobal->pCreateWindow = this;
      pGlobal->bInDialogCreation = 1;
    }
    nResult = static_cast<int16_t>(
        win16::DialogBoxIndirect(pGlobal ? pGlobal->aFoundation.hInstance : 0, hTemplate,
                                 pOwner ? pOwner->GetWindowHandle() : 0, &DialogProc));
    if ((pGlobal = GetGlobalData()) != nullptr) {
      if (pGlobal->pCreateWindow == this) pGlobal->pCreateWindow = nullptr;
      pGlobal->bInDialogCreation = 0;
    }
  }
  if (hTemplate) win16::GlobalFree(hTemplate);
  bInExecute = 0;
  LeaveModalState(this, nullptr);
  return nResult;
}

bool ShowAsNativeDialog(Window& rWindow, uint16_t hDialog) {
  auto* pModal = dynamic_cast<ModalDialog*>(&rWindow);
  GlobalData* pGlobal = GetGlobalData();
  if (!pModal || !pGlobal || !(rWindow.GetKindFlags() & WK_DIALOGSHOWN) ||
      !pModal->hConstructWindow || pModal->hConstructWindow == hDialog)
    return false;
  // The binding is done: windows made while the dialog runs are no longer taken for it.
  if (pGlobal->pCreateWindow == &rWindow) pGlobal->pCreateWindow = nullptr;
  const uint16_t hFocus = win16::GetFocus();
  if (rWindow.nLookBits & WL_OWNNAVIGATION) pGlobal->pDialogWindow = &rWindow;
  AdoptWindow(hDialog, pModal->hConstructWindow);
  rWindow.SetWindowHandle(hDialog);
  pGlobal->hDialogInInit = hDialog;
  const uint32_t nStyle = NativeStyle(hDialog);
  if (nStyle & win16::WS_THICKFRAME) {
    const uint16_t hMenu = win16::GetSystemMenu(hDialog, win16::FALSE);
    // With a minimize box but no maximize box only Maximize is grayed; Restore goes gray only when
    // both boxes are missing.
    const bool bMin = (nStyle & win16::WS_MINIMIZEBOX) != 0;
    const bool bMax = (nStyle & win16::WS_MAXIMIZEBOX) != 0;
    if (hMenu && !bMin) GrayMenuItem(hMenu, win16::SC_MINIMIZE);
    if (hMenu && !bMax) GrayMenuItem(hMenu, win16::SC_MAXIMIZE);
    if (hMenu && !bMin && !bMax) GrayMenuItem(hMenu, win16::SC_RESTORE);
  }
  if (!pModal->IsCloseable() && !pModal->GetCancelButton())
    if (const uint16_t hMenu = win16::GetSystemMenu(hDialog, win16::FALSE))
      GrayMenuItem(hMenu, win16::SC_CLOSE);
  // Set before the call so that a later PrepareDialogShow does not initialise the controls and
  // move the focus again.
  rWindow.nInternalBits |= WI_DIALOGINIT;
  // A focus of 0 would tell InitDialogControls to leave the focus alone, so the dialog's own
  // handle is passed instead to have the first tab stop activated.
  InitDialogControls(rWindow, hFocus ? hFocus : hDialog);
  rWindow.nStateBits |= WSB_VISIBLE;
  win16::ShowWindow(hDialog, win16::SW_SHOW);
  return true;
}

void EndNativeDialogShow(Window& rWindow, uint16_t hDialog) {
  auto* pModal = dynamic_cast<ModalDialog*>(&rWindow);
  if (!pModal || rWindow.GetWindowHandle() != hDialog || !(rWindow.GetKindFlags() & WK_DIALOGSHOWN))
    return;
  rWindow.nStateBits &= static_cast<uint8_t>(~WSB_VISIBLE);
  const uint16_t hOld = pModal->hConstructWindow;
  // The window made first may be gone by now; the object is then left without a native window, and
  // EndDialog takes its first branch.
  if (hOld && win16::IsWindow(hOld)) {
    AdoptWindow(hOld, hDialog);
    rWindow.SetWindowHandle(hOld);
  } else {
    rWindow.SetWindowHandle(0);
  }
  rWindow.SetKindFlags(rWindow.GetKindFlags() & ~WK_DIALOGSHOWN);
}

// ---- Showing --------------------------------------------------------------------------------

Point ComputeCenteredPosition(Window& rDialog, const Size& rSize) {
  GlobalData* pGlobal = GetGlobalData();
  const Rectangle aArea = System::GetDesktopArea();
  Rectangle aRef = aArea;
  auto* pModal = dynamic_cast<ModalDialog*>(&rDialog);
  const bool bOwnLoop = pModal && pModal->IsInExecute() && pModal->IsOwnLoop();
  Window* pOwner = nullptr;
  for (Window* p = rDialog.GetParent(); p; p = p->GetParent())
    if (p->IsTopLevel() && (bOwnLoop || !(p->GetKindFlags() & WK_MDICHILD))) {
      pOwner = p;
      break;
    }
  if (!pOwner && pGlobal) pOwner = pGlobal->pAppWindow;
  const uint16_t hOwner = pOwner ? pOwner->GetWindowHandle() : 0;
  if (pOwner && hOwner) {
    // An attached or non-popup owner is taken by its client area in screen coordinates;
    // GetClientRect starts at 0,0, so right and bottom are the size. If it or a parent is
    // minimized, the desktop area remains the reference.
    if ((pOwner->nStateBits & WSB_ATTACHED) || !(NativeStyle(hOwner) & win16::WS_POPUP)) {
      bool bIconic = false;
      for (uint16_t h = hOwner; h; h = win16::GetParent(h))
        if (win16::IsIconic(h)) bIconic = true;
      if (!bIconic) {
        win16::RECT aClient;
        win16::GetClientRect(hOwner, &aClient);
        win16::POINT aTopLeft{0, 0};
        win16::ClientToScreen(hOwner, &aTopLeft);
        aRef = Rectangle(Point(aTopLeft.x, aTopLeft.y), Size(aClient.right, aClient.bottom));
      }
    } else {
      auto* pWork = dynamic_cast<WorkWindow*>(pOwner);
      if (pOwner->IsVisible() && !(pWork && pWork->IsMinimized()))
        aRef = Rectangle(pOwner->GetPosition(), pOwner->GetSize());
    }
  }
  const int32_t nW = rSize.Width(), nH = rSize.Height();
  // For an owner at 100,100 of 640 by 480 and a dialog of 300 by 200 this gives x 100 + 340 / 2 =
  // 270 and y 100 + 280 / 2 = 240; the last step rounds x down to 264.
  int32_t nX = aRef.Left() + (aRef.GetWidth() - nW) / 2;
  int32_t nY = aRef.Top() + (aRef.GetHeight() - nH) / 2;
  // Right and bottom are corrected before left and top, so for a dialog larger than the area the
  // upper left corner wins.
  if (nX + nW > aArea.Right()) nX = aArea.Right() - nW;
  if (nY + nH > aArea.Bottom()) nY = aArea.Bottom() - nH;
  if (nX < aArea.Left()) nX = aArea.Left();
  if (nY < aArea.Top()) nY = aArea.Top();
  nX &= ~int32_t{7};
  return Point(nX, nY);
}

void StripAmpersands(uint16_t hWnd) {
  // The whole title: a cut would lose the end of a long one.
  const win16::INT nLen = win16::GetWindowTextLength(hWnd);
  std::string aText(static_cast<size_t>(nLen > 0 ? nLen : 0) + 1, '\0');
  win16::GetWindowText(hWnd, aText.data(), static_cast<win16::INT>(aText.size()));
  std::string aStripped;
  // Doubled signs go as well: "Cut && Paste" keeps neither of them.
  for (const char* p = aText.c_str(); *p; ++p)
    if (*p != '&') aStripped += *p;
  win16::SetWindowText(hWnd, aStripped.c_str());
}

void InitDialogControls(Window& rWindow, uint16_t hFocus) {
  const uint16_t hWnd = rWindow.GetWindowHandle();
  if (!hWnd) return;
  if (rWindow.GetKindFlags() & WK_DIALOG) {
    if (auto* pDialog = dynamic_cast<Dialog*>(&rWindow); pDialog && pDialog->GetDefaultButtonId())
      win16::SendMessage(hWnd, win16::DM_SETDEFID, pDialog->GetDefaultButtonId(), 0);
    for (uint16_t n = 0; n < rWindow.GetChildCount(); ++n) {
      Window* pPage = rWindow.GetChild(n);
      if (pPage->GetType() == WindowType::TabPage && !pPage->IsTopLevel() &&
          !(pPage->nInternalBits & WI_DIALOGINIT)) {
        // Marking the page first keeps it from being initialised twice; the focus of 0 leaves that
        // choice to the outer dialog.
        pPage->nInternalBits |= WI_DIALOGINIT;
        InitDialogControls(*pPage, 0);
      }
    }
  }
  std::vector<uint16_t> aGroup;
  for (uint16_t h = win16::GetWindow(hWnd, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    // WS_GROUP begins a new group, so the buttons collected before are settled first. With radio A
    // with WS_GROUP, radio B without and a push button with it, A and B are settled at the push
    // button; the last group has no successor and is settled after the loop.
    if (NativeStyle(h) & win16::WS_GROUP) {
      MarkRadioGroup(aGroup);
      aGroup.clear();
    }
    if (win16::SendMessage(h, win16::WM_GETDLGCODE, 0, 0) & win16::DLGC_RADIOBUTTON)
      aGroup.push_back(h);
  }
  MarkRadioGroup(aGroup);
  if (!hFocus || IsNearDescendant(hFocus, hWnd)) return;
  const uint32_t nAt = FindTabStop(rWindow, 0, NAV_FORWARD_INCLUDING);
  if (nAt == NAV_NONE) return;
  if (Window* pFirst = GetNavigationWindowAt(rWindow, nAt))
    ActivateControl(rWindow, pFirst->GetWindowHandle(), false, false);
}

void PrepareDialogShow(Window& rWindow) {
  if (rWindow.GetKindFlags() & WK_DIALOGPREP) {
    if (rWindow.nStateBits & WSB_NOPOS)
      rWindow.SetPosition(ComputeCenteredPosition(rWindow, rWindow.GetSize()));
    if (auto* pDialog = dynamic_cast<Dialog*>(&rWindow)) {
      pDialog->MakePlaceholder();
      const bool bButtons =
          pDialog->GetDefaultButtonId() || pDialog->GetOKButton() || pDialog->GetCancelButton();
      if (bButtons && !(rWindow.GetKindFlags() & WK_SYSTEMDIALOG) && rWindow.GetWindowHandle())
        if (const uint16_t hMenu = win16::GetSystemMenu(rWindow.GetWindowHandle(), win16::FALSE))
          win16::EnableMenuItem(hMenu, win16::SC_CLOSE, win16::MF_BYCOMMAND | win16::MF_ENABLED);
    }
  }
  // WI_DIALOGINIT limits this to one time per window, whether it comes here or through
  // ShowAsNativeDialog. Only a dialog passes a focus handle; other control parents pass 0 and so
  // do not pull the focus to themselves.
  if ((rWindow.nLookBits & WL_CONTROLPARENT) && !(rWindow.nInternalBits & WI_DIALOGINIT)) {
    rWindow.nInternalBits |= WI_DIALOGINIT;
    InitDialogControls(rWindow, (rWindow.GetKindFlags() & WK_DIALOG) ? win16::GetFocus() : 0);
  }
}
