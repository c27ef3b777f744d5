/*
 * Folds the extra part of a dialog in and out. Click flips bState and the caption, runs the base
 * class click, and only then shows or hides the listed windows and resizes the dialog, so a
 * handler called there already sees the new state. The height changes by nDelta, measured in
 * nMapUnit and turned into pixels.
 */
#include <algorithm>

#include "app/resourcepart.h"
#include "app/systemlook.h"
#include "app/windowfactory.h"
#include "controls/morebutton.h"

namespace {

[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::MoreButton, &ConstructControl<MoreButton>);

constexpr uint16_t kStateFollows = 0x01;
constexpr uint16_t kMapUnitFollows = 0x02;
constexpr uint16_t kDeltaFollows = 0x04;

const char* Suffix(bool bState) { return bState ? " <<" : " >>"; }

}  // namespace

MoreButton::MoreButton(Window* pNewParent, uint16_t nNewStyle)
    : PushButton(WindowType::MoreButton, pNewParent, nNewStyle) {}

MoreButton::MoreButton(Window* pNewParent, const ResourceId& rNewResId)
    : PushButton(WindowType::MoreButton, pNewParent, rNewResId) {
  {
    WindowResourcePart aPart(*this);
    uint16_t nFlags = 0;
    uint16_t nWord = 0;
    if (aPart.Short(nFlags)) {
      if ((nFlags & kStateFollows) && aPart.Short(nWord)) bState = (nWord & 0xFF) ? 1 : 0;
      if ((nFlags & kMapUnitFollows) && aPart.Short(nWord)) nMapUnit = nWord;
      if ((nFlags & kDeltaFollows) && aPart.Short(nWord)) nDelta = nWord;
    }
  }
  // Has to follow the reading of the state, since the suffix added depends on it.
  SetText(GetText());
}

MoreButton::~MoreButton() = default;

String MoreButton::GetText() const {
  String aText = Window::GetText();
  const String aSuffix(Suffix(GetState()));
  const uint16_t nLen = aText.Len();
  if (nLen >= 3 && String(aText.GetStr() + nLen - 3) == aSuffix) aText.Erase(nLen - 3, 3);
  return aText;
}

void MoreButton::SetText(const String& rText) {
  String aText = rText;
  aText += String(Suffix(GetState()));
  Window::SetText(aText);
}

void MoreButton::AddWindow(Window* pWindow) {
  if (!pWindow) return;
  aWindows.push_back(pWindow);
  if (GetState())
    pWindow->Show();
  else
    pWindow->Hide();
}

void MoreButton::RemoveWindow(Window* pWindow) {
  const auto it = std::find(aWindows.begin(), aWindows.end(), pWindow);
  if (it != aWindows.end()) aWindows.erase(it);
}

int32_t MoreButton::Click() {
  Window* pDialog = GetParent();
  const Size aSize = pDialog ? pDialog->GetSize() : Size();
  const int32_t nPixels =
      LogicToPixel(Size(0, nDelta), MapMode(static_cast<MapUnit>(nMapUnit))).Height();
  // Read before the flip, because GetText strips only the suffix of the current state. Read
  // afterwards, "Options >>" would keep its " >>" and come back as "Options >> <<".
  const String aText = GetText();
  bState = bState ? 0 : 1;
  SetText(aText);
  DeletionGuard aGuard(GetDeletionNotifier());
  const int32_t nResult = PushButton::Click();
  // The click may have deleted the button, and then no member may be touched any more.
  if (aGuard.IsDeleted()) return nResult;
  // The list as it stands now: the click handler may have changed it.
  const std::vector<Window*> aNow = aWindows;
  if (!GetState()) {
    if (pDialog) pDialog->SetSize(Size(aSize.Width(), aSize.Height() - nPixels));
    for (Window* p : aNow) p->Hide();
    return nResult;
  }
  for (Window* p : aNow) p->Show();
  if (!pDialog) return nResult;
  const Size aNew(aSize.Width(), aSize.Height() + nPixels);
  const Point aPos = pDialog->GetPosition();
  const SystemLook& rLook = GetSystemLook();
  const int32_t nBottom = rLook.aWorkArea[3];
  if (aPos.Y() + aNew.Height() > nBottom) {
    // The dialog moves up just enough to end at the bottom of the work area, but not above its
    // top: with a bottom of 1000 and a new height of 400, a dialog at 700 goes to 600.
    const int32_t nTop = std::max<int32_t>(nBottom - aNew.Height(), rLook.aWorkArea[1]);
    pDialog->SetPositionAndSize(Point(aPos.X(), nTop), aNew);
  } else {
    pDialog->SetSize(aNew);
  }
  return nResult;
}
