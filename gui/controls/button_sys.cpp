/*
 * Implements the button classes by forwarding state to the native windows: checks are set and read
 * with button messages, so only the click link and the tri-state switch are kept in the objects. A
 * click arrives at the virtual Click, where an attached link takes precedence and OK, Cancel and
 * Help fall back to their own action. Resource constructors first let the base build the window,
 * then read their own fields and apply them through the same setters that callers use. Checking a
 * radio button walks its native siblings to find the one to uncheck.
 */
#include "app/dialog.h"
#include "app/globaldata.h"
#include "app/helpevent.h"
#include "app/pointer.h"
#include "app/resourcepart.h"
#include "app/systemwindowevents.h"
#include "app/windowfactory.h"
#include "controls/button.h"
#include "win16.h"

namespace {

// Runs during static initialization, so that the factory can build each class from a resource by
// its type. The && chain stops at the first registration that returns false, leaving the later
// types unregistered.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::Button, &ConstructControl<Button>) &&
    RegisterWindowConstructor(WindowType::PushButton, &ConstructControl<PushButton>) &&
    RegisterWindowConstructor(WindowType::OKButton, &ConstructControl<OKButton>) &&
    RegisterWindowConstructor(WindowType::CancelButton, &ConstructControl<CancelButton>) &&
    RegisterWindowConstructor(WindowType::HelpButton, &ConstructControl<HelpButton>) &&
    RegisterWindowConstructor(WindowType::RadioButton, &ConstructControl<RadioButton>) &&
    RegisterWindowConstructor(WindowType::CheckBox, &ConstructControl<CheckBox>) &&
    RegisterWindowConstructor(WindowType::TriStateBox, &ConstructControl<TriStateBox>);

intptr_t SendTo(const Window& rWindow, uint16_t nMsg, uint16_t wParam) {
  return win16::SendMessage(rWindow.GetWindowHandle(), nMsg, wParam, 0);
}

uint32_t StyleOf(uint16_t hWnd) {
  return static_cast<uint32_t>(win16::GetWindowLong(hWnd, win16::GWL_STYLE));
}

// Asks the window itself through its dialog code, so a sibling counts by its answer and needs no
// C++ object.
bool IsRadio(uint16_t hWnd) {
  return (win16::SendMessage(hWnd, win16::WM_GETDLGCODE, 0, 0) & win16::DLGC_RADIOBUTTON) != 0;
}

bool IsCheckedWindow(uint16_t hWnd) {
  return win16::SendMessage(hWnd, win16::BM_GETCHECK, 0, 0) != 0;
}

// Rewrites the whole style word with one bit cleared, which leaves the group mark and the other
// style bits as they were.
void DropTabStop(uint16_t hWnd) {
  win16::SetWindowLong(hWnd, win16::GWL_STYLE,
                       static_cast<int32_t>(StyleOf(hWnd) & ~win16::WS_TABSTOP));
}

// The checked radio button of the group around hWnd, 0 for none; the unchecked ones on the
// way lose their tab stop, since the checked one is the group's stop.
uint16_t FindCheckedInGroup(uint16_t hWnd) {
  // A button that carries WS_GROUP is the first of its group, so nothing before it belongs to the
  // group and the backward walk is skipped.
  if (!(StyleOf(hWnd) & win16::WS_GROUP)) {
    for (uint16_t h = win16::GetWindow(hWnd, win16::GW_HWNDPREV); h;
         h = win16::GetWindow(h, win16::GW_HWNDPREV)) {
      if (IsRadio(h)) {
        if (IsCheckedWindow(h)) return h;
        DropTabStop(h);
      }
      // The mark is tested after the button because its bearer still belongs to this group. With
      // siblings A (marked), B, C, D (marked) and a start at B, A is examined and then the walk
      // ends.
      if (StyleOf(h) & win16::WS_GROUP) break;
    }
  }
  for (uint16_t h = win16::GetWindow(hWnd, win16::GW_HWNDNEXT); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    // Going forward the mark is tested first, since its bearer opens the next group: from B, C is
    // examined and D is not touched.
    if (StyleOf(h) & win16::WS_GROUP) break;
    if (IsRadio(h)) {
      if (IsCheckedWindow(h)) return h;
      DropTabStop(h);
    }
  }
  return 0;
}

// OK and Cancel without a link: a modal dialog ends, a closeable top-level window is asked to
// close.
int32_t EndParent(Window& rButton, bool bOK) {
  Window* pParent = rButton.GetParent();
  if (!pParent) return 1;
  if (auto* pDialog = dynamic_cast<ModalDialog*>(pParent)) {
    pDialog->EndDialog(bOK ? 1 : 0);
    return 1;
  }
  auto* pSystem = dynamic_cast<SystemWindowEvents*>(pParent);
  if (pSystem && pParent->IsTopLevel() && pSystem->IsCloseable()) return pSystem->OnClose() ? 1 : 0;
  return 1;
}

}  // namespace

// The public constructors pass their own type to the protected ones, which derived classes call
// with theirs.
Button::Button(Window* pNewParent, uint16_t nNewStyle)
    : Button(WindowType::Button, pNewParent, nNewStyle) {}
Button::Button(Window* pNewParent, const ResourceId& rNewResId)
    : Button(WindowType::Button, pNewParent, rNewResId) {}
Button::Button(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Control(eNewType, pNewParent, nNewStyle) {}
Button::Button(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Control(eNewType, pNewParent, rNewResId) {}

// Hands the button itself to the link as the argument. The standard buttons call this explicitly
// once they know a link is set.
int32_t Button::Click() { return aClickHdl.Call(this); }

PushButton::PushButton(Window* pNewParent, uint16_t nNewStyle)
    : PushButton(WindowType::PushButton, pNewParent, nNewStyle) {}
PushButton::PushButton(Window* pNewParent, const ResourceId& rNewResId)
    : PushButton(WindowType::PushButton, pNewParent, rNewResId) {}
PushButton::PushButton(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Button(eNewType, pNewParent, nNewStyle) {}
PushButton::PushButton(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Button(eNewType, pNewParent, rNewResId) {}

OKButton::OKButton(Window* pNewParent, uint16_t nNewStyle)
    : PushButton(WindowType::OKButton, pNewParent, nNewStyle) {}
OKButton::OKButton(Window* pNewParent, const ResourceId& rNewResId)
    : PushButton(WindowType::OKButton, pNewParent, rNewResId) {}

// A link replaces the default action completely: the dialog then stays open unless the handler
// ends it.
int32_t OKButton::Click() {
  if (GetClickHdl().IsSet()) return Button::Click();
  return EndParent(*this, true);
}

CancelButton::CancelButton(Window* pNewParent, uint16_t nNewStyle)
    : PushButton(WindowType::CancelButton, pNewParent, nNewStyle) {}
CancelButton::CancelButton(Window* pNewParent, const ResourceId& rNewResId)
    : PushButton(WindowType::CancelButton, pNewParent, rNewResId) {}

int32_t CancelButton::Click() {
  if (GetClickHdl().IsSet()) return Button::Click();
  return EndParent(*this, false);
}

HelpButton::HelpButton(Window* pNewParent, uint16_t nNewStyle)
    : PushButton(WindowType::HelpButton, pNewParent, nNewStyle) {}
HelpButton::HelpButton(Window* pNewParent, const ResourceId& rNewResId)
    : PushButton(WindowType::HelpButton, pNewParent, rNewResId) {}

int32_t HelpButton::Click() {
  if (GetClickHdl().IsSet()) return Button::Click();
  HelpEvent aEvent;
  aEvent.aPos = Pointer::GetPointerPosition();
  aEvent.nMode = HELPMODE_CONTEXT;
  GlobalData* pGlobal = GetGlobalData();
  // The flag is raised only around the request and must be lowered again afterwards. Without
  // global data help is still requested, just without the flag.
  if (pGlobal) pGlobal->bHelpRequest = 1;
  RequestHelp(aEvent);
  if (pGlobal) pGlobal->bHelpRequest = 0;
  return 1;
}

RadioButton::RadioButton(Window* pNewParent, uint16_t nNewStyle)
    : Button(WindowType::RadioButton, pNewParent, nNewStyle) {}
RadioButton::RadioButton(Window* pNewParent, const ResourceId& rNewResId)
    : Button(WindowType::RadioButton, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ReadRadioPart(aPart);
}
RadioButton::RadioButton(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Button(eNewType, pNewParent, nNewStyle) {}
RadioButton::RadioButton(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Button(eNewType, pNewParent, rNewResId) {}

void RadioButton::ReadRadioPart(WindowResourcePart& rPart) {
  uint16_t nChecked = 0;
  // A missing field or a 0 leaves the check state alone; another value goes through Check, so the
  // group rule holds during construction too.
  if (rPart.Short(nChecked) && nChecked) Check(true);
}

void RadioButton::Check(bool bCheck) {
  const uint16_t hWnd = GetWindowHandle();
  if (!bCheck) {
    // Unchecking touches no sibling, so a group may end up with no button checked.
    SendTo(*this, win16::BM_SETCHECK, 0);
    return;
  }
  // A button that is already checked returns before the group walk, leaving the siblings' checks
  // and tab stops unchanged.
  if (IsChecked()) return;
  // The old button is cleared before the new one is set, so the two are not checked at the same
  // time. The search does not examine hWnd itself.
  if (const uint16_t hFound = FindCheckedInGroup(hWnd))
    win16::SendMessage(hFound, win16::BM_SETCHECK, 0, 0);
  SendTo(*this, win16::BM_SETCHECK, 1);
}

bool RadioButton::IsChecked() const { return SendTo(*this, win16::BM_GETCHECK, 0) != 0; }

CheckBox::CheckBox(Window* pNewParent, uint16_t nNewStyle)
    : Button(WindowType::CheckBox, pNewParent, nNewStyle) {}
CheckBox::CheckBox(Window* pNewParent, const ResourceId& rNewResId)
    : Button(WindowType::CheckBox, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  uint16_t nChecked = 0;
  if (aPart.Short(nChecked) && nChecked) Check(true);
}

// Sends only 0 or 1, so this call cannot put a box into the don't-know state.
void CheckBox::Check(bool bCheck) { SendTo(*this, win16::BM_SETCHECK, bCheck ? 1 : 0); }

bool CheckBox::IsChecked() const { return SendTo(*this, win16::BM_GETCHECK, 0) != 0; }

TriStateBox::TriStateBox(Window* pNewParent, uint16_t nNewStyle)
    : Button(WindowType::TriStateBox, pNewParent, nNewStyle) {}
TriStateBox::TriStateBox(Window* pNewParent, const ResourceId& rNewResId)
    : Button(WindowType::TriStateBox, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  uint16_t nState = 0, nOff = 0;
  // The state is applied while the third state is still on, its initial value. With the words 2
  // and 1 the box first takes STATE_DONTKNOW, then switching off moves it to STATE_NOCHECK.
  if (aPart.Short(nState)) SetState(nState);
  if (aPart.Short(nOff) && nOff) EnableTriState(false);
}

void TriStateBox::SetState(uint16_t nState) {
  if (nState == STATE_DONTKNOW && !bTriStateEnabled) return;
  SendTo(*this, win16::BM_SETCHECK, nState);
}

uint16_t TriStateBox::GetState() const {
  return static_cast<uint16_t>(SendTo(*this, win16::BM_GETCHECK, 0));
}

void TriStateBox::EnableTriState(bool bEnable) {
  // Compares as truth values and returns when nothing changes, which saves a style change and a
  // redraw.
  if ((bTriStateEnabled != 0) == bEnable) return;
  bTriStateEnabled = bEnable ? 1 : 0;
  // The state is corrected before the style changes, so the two-state style does not start with a
  // check value of 2. SetState lets STATE_NOCHECK through although the flag is already cleared.
  if (!bEnable && GetState() == STATE_DONTKNOW) SetState(STATE_NOCHECK);
  win16::SendMessage(GetWindowHandle(), win16::BM_SETSTYLE,
                     bEnable ? win16::BS_AUTO3STATE : win16::BS_AUTOCHECKBOX, 1);
}
