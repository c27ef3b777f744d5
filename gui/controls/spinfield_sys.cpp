/*
 * Builds an edit with spin buttons from two windows of the same class. ApplyStyle creates the
 * inner field without the button style, which ends the recursion, and ties the pair together
 * through pInnerWindow and pOuterField. Keys, focus changes and text changes reaching the inner
 * field go to the outer one, whose virtual methods act on them; keys it does not use come back to
 * the inner edit. kForwarding marks a focus change that one of the pair started itself, so that it
 * does not travel in a circle.
 */
#include <new>

#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/spinbutton.h"
#include "controls/spinfield.h"
#include "win16.h"

namespace {

[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::SpinField, &ConstructControl<SpinField>);

// The largest 32-bit value as the end of a selection reaches past the end of any text.
constexpr int32_t kSelectAll = 0x7FFFFFFF;

}  // namespace

SpinField::SpinField(Window* pNewParent, uint16_t nNewStyle)
    : SpinField(WindowType::SpinField, pNewParent, nNewStyle) {}

SpinField::SpinField(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Edit(eNewType, pNewParent, nNewStyle) {
  ApplyStyle(nNewStyle);
  // During construction this is always the class's own Resize; an override in a derived field does
  // not run yet.
  Resize();
}

SpinField::SpinField(Window* pNewParent, const ResourceId& rNewResId)
    : SpinField(WindowType::SpinField, pNewParent, rNewResId) {
  // The delegated constructor has already applied the style and created the inner field when the
  // edit's part is read.
  WindowResourcePart aPart(*this);
  ReadEditPart(aPart);
}

SpinField::SpinField(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Edit(eNewType, pNewParent, rNewResId) {
  ApplyStyle(GetStyle());
  Resize();
}

// The timer stops first, so no step can arrive during destruction. Both links are cut before the
// inner field is deleted: with pOuterField null, its closing calls end in its own Edit.
SpinField::~SpinField() {
  aRepeatTimer.Stop();
  if (!HasSpinButtons()) return;
  SpinField* pInner = GetInnerField();
  pInnerWindow = nullptr;
  if (!pInner) return;
  // The edit's last focus change no longer reaches a field that is going.
  pInner->pOuterField = nullptr;
  delete pInner;
}

SpinField* SpinField::GetInnerField() const { return dynamic_cast<SpinField*>(pInnerWindow); }

void SpinField::ApplyStyle(uint16_t nStyleBits) {
  pOuterField = nullptr;
  if (nStyleBits & SPINFIELD_BUTTONS) {
    // The window layer made this one the library-drawn window; the edit inside holds the text
    // and takes the top-left corner.
    if (!pInnerWindow && (GetKindFlags() & WK_LIBSPINFIELD) && GetWindowHandle()) {
      pInnerWindow = new (std::nothrow)
          SpinField(this, static_cast<uint16_t>(nStyleBits & ~SPINFIELD_BUTTONS));
      // The allocation does not throw, so the inner field may be missing; later uses test the
      // pointer for this reason.
      if (pInnerWindow) pInnerWindow->Show();
    }
    // The link is set only after the inner constructor is done, since its own ApplyStyle clears
    // pOuterField.
    if (SpinField* pInner = GetInnerField()) pInner->pOuterField = this;
    nFlags |= kButtons;
    if (nStyleBits & SPINFIELD_REPEAT) {
      nFlags |= kRepeat;
      aRepeatTimer.SetTimeout(SPIN_FIRST_DELAY);
      aRepeatTimer.SetTimeoutHdl(Link::Create<&SpinField::RepeatHdl>(this));
    }
  }
  nFlags &= kRepeat | kButtons;
}

void SpinField::Up() { aUpHdl.Call(this); }
void SpinField::Down() { aDownHdl.Call(this); }
void SpinField::First() { aFirstHdl.Call(this); }
void SpinField::Last() { aLastHdl.Call(this); }

void SpinField::Enable(bool bEnable) {
  // The state is compared before Edit::Enable changes it, so a call that changes nothing does not
  // repaint the buttons.
  if (HasSpinButtons() && IsEnabled() != bEnable) {
    InvalidateRect(aLowerRect);
    InvalidateRect(aUpperRect);
  }
  Edit::Enable(bEnable);
}

// With a width of 100 and a scroll bar of 16, e is 85: the edit covers columns 0 to 84 and the
// buttons 84 to 99. A height of 21 gives rows 0 to 10 and 10 to 20, sharing the middle row; a
// height of 20 gives 0 to 9 and 10 to 19. Without buttons the rectangles keep their empty
// defaults.
void SpinField::Resize() {
  if (!HasSpinButtons()) {
    Edit::Resize();
    return;
  }
  const Size aSize = GetOutputSizePixel();
  const int32_t w = aSize.Width(), h = aSize.Height();
  // The buttons are as wide as a scroll bar and share their first column with the edit's
  // border.
  const int32_t e = w - (win16::GetSystemMetrics(win16::SM_CXVSCROLL) - 1);
  aUpperRect = Rectangle(e - 1, 0, w - 1, (h % 2) ? h / 2 : h / 2 - 1);
  aLowerRect = Rectangle(e - 1, h / 2, w - 1, h - 1);
  if (pInnerWindow) pInnerWindow->SetPositionAndSize(Point(0, 0), Size(e, h));
  Invalidate();
}

void SpinField::Paint(const Rectangle& rRect) {
  if (HasSpinButtons()) {
    const bool bEnabled = IsEnabled();
    DrawSpinButtons(*this, aUpperRect, aLowerRect, (nFlags & kUpperPressed) != 0,
                    (nFlags & kLowerPressed) != 0, bEnabled, bEnabled, false);
  }
  Edit::Paint(rRect);
}

void SpinField::MouseButtonDown(const MouseEvent& rEvent) {
  if (!HasFocus()) {
    // The click places the caret: the focus change selects nothing.
    nFlags |= kMouseFocus;
    GrabFocus();
  }
  // A read-only field still takes the focus, but its buttons do not step.
  if (IsReadOnly()) {
    Edit::MouseButtonDown(rEvent);
    return;
  }
  if (aUpperRect.IsInside(rEvent.aPos)) {
    nFlags |= kUpperTracked | kUpperPressed;
    InvalidateRect(aUpperRect);
  } else if (aLowerRect.IsInside(rEvent.aPos)) {
    nFlags |= kLowerTracked | kLowerPressed;
    InvalidateRect(aLowerRect);
  }
  if (!(nFlags & (kUpperPressed | kLowerPressed))) {
    Edit::MouseButtonDown(rEvent);
    return;
  }
  Window::Update();
  CaptureMouse();
  if (nFlags & kRepeat) aRepeatTimer.Start();
}

void SpinField::MouseMove(const MouseEvent& rEvent) {
  const Rectangle* pRect = nullptr;
  uint8_t nPressed = 0;
  if (!(rEvent.nCode & MOUSE_LEFT)) {
  } else if (nFlags & kUpperTracked) {
    pRect = &aUpperRect;
    nPressed = kUpperPressed;
  } else if (nFlags & kLowerTracked) {
    pRect = &aLowerRect;
    nPressed = kLowerPressed;
  }
  if (!pRect) {
    Edit::MouseMove(rEvent);
    return;
  }
  const bool bInside = pRect->IsInside(rEvent.aPos);
  // Nothing happens unless the pointer crossed the edge of the tracked button, so ordinary moves
  // neither restart the timer nor repaint.
  if (bInside == ((nFlags & nPressed) != 0)) return;
  if (bInside) {
    nFlags |= nPressed;
    if (nFlags & kRepeat) aRepeatTimer.Start();
  } else {
    nFlags &= static_cast<uint8_t>(~nPressed);
    aRepeatTimer.Stop();
  }
  InvalidateRect(*pRect);
  Window::Update();
}

void SpinField::MouseButtonUp(const MouseEvent& rEvent) {
  ReleaseMouse();
  nFlags &= static_cast<uint8_t>(~(kUpperTracked | kLowerTracked));
  aRepeatTimer.Stop();
  // SpinRepeatStep may have shortened the timeout; the next press needs the long delay again.
  aRepeatTimer.SetTimeout(SPIN_FIRST_DELAY);
  // The step comes last: its handler may delete the field.
  if (nFlags & kUpperPressed) {
    nFlags &= static_cast<uint8_t>(~kUpperPressed);
    InvalidateRect(aUpperRect);
    Window::Update();
    Up();
  } else if (nFlags & kLowerPressed) {
    nFlags &= static_cast<uint8_t>(~kLowerPressed);
    InvalidateRect(aLowerRect);
    Window::Update();
    Down();
  } else {
    Edit::MouseButtonUp(rEvent);
  }
}

// The first expiry only changes the delay. No member is used after the step.
int32_t SpinField::RepeatHdl(Timer*) {
  if (!SpinRepeatStep(aRepeatTimer)) return 0;
  if (nFlags & kUpperTracked)
    Up();
  else
    Down();
  return 0;
}

// The inner field sends every key to the outer one, so overrides in a derived field see it. Keys
// with a modifier, and all keys of a read-only field, skip the steps and go to the edit.
void SpinField::KeyInput(const KeyEvent& rEvent) {
  if (pOuterField) {
    pOuterField->KeyInput(rEvent);
    return;
  }
  if (!rEvent.aKeyCode.GetModifier() && !IsReadOnly()) {
    switch (rEvent.aKeyCode.GetCode()) {
      case KEY_UP: Up(); return;
      case KEY_DOWN: Down(); return;
      case KEY_PAGEUP: Last(); return;
      case KEY_PAGEDOWN: First(); return;
      default: break;
    }
  }
  DefaultKey(rEvent);
}

// The call names Edit explicitly. A virtual KeyInput on the inner field would send the key back to
// the outer one without end.
void SpinField::DefaultKey(const KeyEvent& rEvent) {
  SpinField* pInner = HasSpinButtons() ? GetInnerField() : nullptr;
  if (pInner)
    pInner->Edit::KeyInput(rEvent);
  else
    Edit::KeyInput(rEvent);
}

// Focus may enter at either window. If the outer one gets it, it sets kForwarding and passes the
// focus inward, and the inner one then does not report back. If the inner one gets it, it sets its
// own kForwarding and calls the outer GetFocus, which then leaves the focus where it is. Either
// way the outer Edit::GetFocus runs once.
void SpinField::GetFocus() {
  if (SpinField* pInner = HasSpinButtons() ? GetInnerField() : nullptr) {
    // The click mark moves along with the focus, because the inner field decides whether to select
    // the text.
    pInner->nFlags = static_cast<uint8_t>((pInner->nFlags & ~kMouseFocus) | (nFlags & kMouseFocus));
    nFlags &= static_cast<uint8_t>(~kMouseFocus);
    if (!(pInner->nFlags & kForwarding)) {
      nFlags |= kForwarding;
      pInner->GrabFocus();
      nFlags &= static_cast<uint8_t>(~kForwarding);
    }
    Edit::GetFocus();
    return;
  }
  if (pOuterField) {
    // Entered by the keyboard the whole text is selected; a click keeps its caret.
    if (nFlags & kMouseFocus)
      nFlags &= static_cast<uint8_t>(~kMouseFocus);
    else
      SetSelection(Selection{0, kSelectAll});
    if (!(pOuterField->nFlags & kForwarding)) {
      nFlags |= kForwarding;
      pOuterField->GetFocus();
      nFlags &= static_cast<uint8_t>(~kForwarding);
      return;
    }
  }
  Edit::GetFocus();
}

void SpinField::LoseFocus() {
  // While the outer field hands the focus inward it loses it itself; that is no real loss and is
  // not reported.
  if (nFlags & kForwarding) return;
  SetSelection(Selection{0, 0});
  if (pOuterField)
    pOuterField->LoseFocus();
  else
    Edit::LoseFocus();
}

void SpinField::Modify() {
  if (pOuterField)
    pOuterField->Modify();
  else
    Edit::Modify();
}
