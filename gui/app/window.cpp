/*
 * Builds library windows on top of native ones and gives them their default behaviour. A window
 * starts from a style or from a resource; both ways run through InitWindow, which adopts or
 * creates the native window and enters it in the parent's child list. Events that a derived class
 * leaves alone reach the default handlers, which mark that they ran or pass the event to the
 * parent, and the climb ends at a top-level window. Help requests climb the same way until a
 * window can answer. The caret code follows the focus window kept in the global data.
 */
#include "app/window.h"

#include <memory>
#include <new>
#include <string>

#include "app/cursor.h"
#include "app/globaldata.h"
#include "app/help.h"
#include "app/helptextwindow.h"
#include "app/resourcepart.h"
#include "app/windowcreate.h"
#include "app/windowfactory.h"
#include "foundation/resource.h"
#include "foundation/resourcemanager.h"
#include "kutils/list.h"

namespace {

// A window's resource, opened by the window base for the device part and the window part.
class WindowResource : public Resource {
 public:
  WindowResource(const ResourceId& rId, WindowType eType) : Resource(rId, eType) {}
  using Resource::GetOpenDepth;
  using Resource::GetOpenManager;
  using Resource::GetOwnRemainSize;
  using Resource::GetPosition;
  using Resource::Increment;
};

// A unit outside the map units leaves the number as it is. Each axis is converted on its own, with
// the other one 0.
int32_t ToPixelX(int32_t n, uint16_t nUnit) {
  if (nUnit >= MAP_UNIT_COUNT) return n;
  return MapUnitToScreenPixel(Size(n, 0), static_cast<MapUnit>(nUnit)).Width();
}
int32_t ToPixelY(int32_t n, uint16_t nUnit) {
  if (nUnit >= MAP_UNIT_COUNT) return n;
  return MapUnitToScreenPixel(Size(0, n), static_cast<MapUnit>(nUnit)).Height();
}

// The system caret comes from the cursor of the library window with the focus.
bool QueryWindowCaret(FocusCaret& rCaret) {
  // A focus window without a cursor still answers true, with pCursor null and the position and
  // size fields untouched. Only a missing focus window gives false.
  GlobalData* pGlobal = GetGlobalData();
  Window* pWindow = pGlobal ? pGlobal->pFocusWindow : nullptr;
  if (!pWindow) return false;
  rCaret.hWnd = pWindow->GetWindowHandle();
  rCaret.pCursor = pWindow->GetCursor();
  rCaret.bOwnCaret = (pWindow->GetKindFlags() & (WK_EDIT | WK_COMBOBOX)) != 0;
  if (const Cursor* pCursor = rCaret.pCursor) {
    const Point aPos = pWindow->LogicToPixel(pCursor->GetPosition());
    const Size aSize = pWindow->LogicToPixel(pCursor->GetSize());
    rCaret.nX = aPos.X();
    rCaret.nY = aPos.Y();
    rCaret.nWidth = aSize.Width();
    rCaret.nHeight = aSize.Height();
    // The slant is a horizontal offset, so it is converted as a width.
    rCaret.nSlant = pWindow->LogicToPixel(Size(pCursor->GetSlant(), 0)).Width();
  }
  return true;
}

}  // namespace

Window::Window(Window* pNewParent, uint16_t nNewStyle)
    : Window(WindowType::Window, pNewParent, nNewStyle) {}

// The style has to be set before InitWindow, which hands it to the native creation.
Window::Window(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : eType(eNewType), nStyle(nNewStyle) {
  InitWindow(pNewParent);
}

Window::Window(Window* pNewParent, const ResourceId& rResId)
    : Window(WindowType::Window, pNewParent, rResId) {
  // A plain window shows itself unless its resource keeps it hidden; derived classes decide.
  if (!(nStyle & WB_HIDE)) Show();
  // The hidden bit only matters while the window is built; later the style no longer carries it.
  nStyle &= static_cast<uint16_t>(~WB_HIDE);
}

// Reads the window part strictly in stored order: flags, options, style and help id, then one
// value for each flag bit that is set. Flags 0x00B0 stand for 0x0010, 0x0020 and 0x0080, so a
// width, a height and the text follow, and with no position given only SetSize is called. A read
// that is moved or left out shifts all later ones.
Window::Window(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : eType(eNewType) {
  WindowResource aRes(rResId, eNewType);
  if (const uint8_t* pData = aRes.GetPosition())
    aRes.Increment(ReadDeviceResourcePart(pData, aRes.GetOwnRemainSize()));
  // A class without a part of its own leaves nothing unread; any other reads its part next.
  const bool bOwnPart =
      !(eNewType == WindowType::Window || eNewType == WindowType::Control ||
        eNewType == WindowType::Dialog || eNewType == WindowType::ModelessDialog ||
        eNewType == WindowType::ModalDialog || eNewType == WindowType::TabDialog);
  WindowResourcePart aRead(aRes.GetOpenManager(), aRes.GetOpenDepth(), !bOwnPart);
  uint16_t nFlags = 0, nOptions = 0, nResStyle = 0;
  uint32_t nResHelpId = 0;
  // If the fixed head can't be read, no optional value is tried, but the window is still created.
  if (!aRead.Short(nFlags) || !aRead.Short(nOptions) || !aRead.Short(nResStyle) ||
      !aRead.Long(nResHelpId))
    nFlags = 0;
  nStyle = nResStyle;
  InitWindow(pNewParent);
  // These marks come after InitWindow because it assigns nStateBits afresh and would wipe them.
  // They stay set while the resource values are applied and are cleared at the end.
  nStateBits |= WSB_INTERNAL;
  nInternalBits |= WI_INRESOURCE;

  // A resource without a help id gets an automatic one. The unique id starts out equal to it and
  // is replaced only when flag 0x1000 supplies a value.
  nHelpId = nResHelpId ? nResHelpId : ResourceManager::GetAutoHelpId();
  nUniqueId = nHelpId;

  uint16_t nPosUnit = MAP_PIXEL, nSizeUnit = MAP_PIXEL;
  uint32_t nValue = 0;
  int32_t nPosX = 0, nPosY = 0, nSizeW = 0, nSizeH = 0;
  if (nFlags & 0x0001) aRead.Short(nPosUnit);
  if ((nFlags & 0x0002) && aRead.Long(nValue)) nPosX = static_cast<int32_t>(nValue);
  if ((nFlags & 0x0004) && aRead.Long(nValue)) nPosY = static_cast<int32_t>(nValue);
  if (nFlags & 0x0008) aRead.Short(nSizeUnit);
  if ((nFlags & 0x0010) && aRead.Long(nValue)) nSizeW = static_cast<int32_t>(nValue);
  if ((nFlags & 0x0020) && aRead.Long(nValue)) nSizeH = static_cast<int32_t>(nValue);
  // One coordinate is enough to set the position or the size; the one not given counts as 0.
  const bool bPos = (nFlags & 0x0006) != 0;
  const bool bSize = (nFlags & 0x0030) != 0;
  const Point aPos(ToPixelX(nPosX, nPosUnit), ToPixelY(nPosY, nPosUnit));
  const Size aSize(ToPixelX(nSizeW, nSizeUnit), ToPixelY(nSizeH, nSizeUnit));
  // With this option the size is meant for the output area, otherwise for the whole window.
  if (nOptions & 0x0002) {
    if (bPos) SetPosition(aPos);
    if (bSize) SetOutputSize(aSize);
  } else if (bPos && bSize) {
    SetPositionAndSize(aPos, aSize);
  } else if (bPos) {
    SetPosition(aPos);
  } else if (bSize) {
    SetSize(aSize);
  }
  if (nOptions & 0x0001) Enable(false);

  uint16_t nChildren = 0;
  if ((nFlags & 0x0040) && aRead.Short(nChildren)) {
    // The child's type is the 16-bit value at byte 2 of its resource data. A child that can't be
    // entered in the list is deleted at once, so pResourceChildren holds every resource child that
    // stays.
    auto MakeChild = [this](const ResourceId& rChild) {
      const auto eChildType =
          static_cast<WindowType>(ResourceManager::GetShort(rChild.GetData() + 2));
      // A type the factory does not know leaves no entry.
      Window* pChildWindow = CreateChildFromResource(this, eChildType, rChild);
      if (!pChildWindow) return;
      if (!pResourceChildren) pResourceChildren = new (std::nothrow) List;
      if (!pResourceChildren || !pResourceChildren->Insert(pChildWindow)) delete pChildWindow;
    };
    // A child that can't be read ends the loop; those made before it are kept.
    for (uint16_t n = 0; n < nChildren; ++n)
      if (!aRead.EmbeddedWith(MakeChild)) break;
  }
  String aText;
  // Texts are read into a local first, so a failed read leaves the window's own text unchanged.
  if ((nFlags & 0x0080) && aRead.Text(aText)) SetText(aText);
  if ((nFlags & 0x0100) && aRead.Text(aText)) aHelpText = aText;
  if ((nFlags & 0x0200) && aRead.Text(aText)) aQuickHelpText = aText;
  if (nFlags & 0x0400)
    aRead.EmbeddedWith([this](const ResourceId& rPointer) { SetPointer(Pointer(rPointer)); });
  if ((nFlags & 0x0800) && aRead.Long(nValue)) nExtraValue = nValue;
  if ((nFlags & 0x1000) && aRead.Long(nValue)) nUniqueId = nValue;
  if (bOwnPart) {
    // Leaves the still open resource's manager and depth for the reading of the derived class's
    // part.
    pPartManager = aRes.GetOpenManager();
    nPartDepth = aRes.GetOpenDepth();
  }
  nStateBits &= static_cast<uint8_t>(~WSB_INTERNAL);
  nInternalBits &= static_cast<uint8_t>(~WI_INRESOURCE);
}

// Every constructor ends up here once, with eType and nStyle already set. It resets the state
// bits, so bits set earlier are lost.
void Window::InitWindow(Window* pNewParent) {
  SetFocusCaretQuery(&QueryWindowCaret);
  SetWindowOwner(*this);
  nStateBits = WSB_UPDATEMODE;
  GlobalData* pGlobal = GetGlobalData();
  pParent = pNewParent;
  // A waiting foreign handle is used instead of creating a window. It is cleared on the way, so
  // the next window does not adopt it too, and the adopted window counts as visible.
  if (pGlobal && pGlobal->hAttachWindow) {
    hWindow = pGlobal->hAttachWindow;
    pGlobal->hAttachWindow = 0;
    nStateBits |= WSB_ATTACHED | WSB_VISIBLE;
    nKindFlags = eType == WindowType::WorkWindow ? 0x7 : WK_OWNCLASS;
  } else if (eType != WindowType::Default) {
    // Creations can nest: the outer window is remembered and becomes the current one again when
    // this one is done.
    Window* pOuter = pGlobal ? pGlobal->pCreateWindow : nullptr;
    if (pGlobal) pGlobal->pCreateWindow = this;
    nStateBits |= WSB_INTERNAL;
    CreateNativeWindow(*this, pNewParent, nStyle, eType);
    nStateBits &= static_cast<uint8_t>(~WSB_INTERNAL);
    if (pGlobal) pGlobal->pCreateWindow = pOuter;
  }
  // The creation may have chosen the parent (a modal dialog takes the default dialog
  // parent): the window is a child of the parent it has.
  if (pParent) {
    pParent->eLastChildType = eType;
    if (!pParent->pChildren) pParent->pChildren = new (std::nothrow) List(16, 1024);
    // Without memory for the list or the entry the window still works, but the parent does not
    // list it.
    if (pParent->pChildren) static_cast<void>(pParent->pChildren->Insert(this));
  }
  Init3DLookAndFont();
}

// ---- Default handlers ---------------------------------------------------------------------

int32_t Window::NotifyParent(uint16_t nCode, void* pData) {
  if (!pParent || IsTopLevel()) return 0;
  NotifyEvent aEvent;
  aEvent.pWindow = this;
  aEvent.pData = pData;
  aEvent.nCode = nCode;
  pParent->Notify(aEvent);
  return aEvent.nResult;
}

int32_t Window::OfferToParent(uint16_t nCode, void* pData) {
  if (!pParent || IsTopLevel()) return 0;
  NotifyEvent aEvent;
  aEvent.pWindow = this;
  aEvent.pData = pData;
  aEvent.nCode = nCode;
  return pParent->PreNotify(aEvent);
}

void Window::MouseMove(const MouseEvent& rEvent) {
  // The bit records that the default handler ran, so an override that doesn't call it leaves the
  // bit unset.
  nDefaultBits |= WD_MOUSEMOVE;
  if (!(nLookBits & WL_NOMOUSENOTIFY))
    NotifyParent(NOTIFY_MOUSEMOVE, const_cast<MouseEvent*>(&rEvent));
}

void Window::MouseButtonDown(const MouseEvent& rEvent) {
  nDefaultBits |= WD_BUTTONDOWN;
  if (!(nLookBits & WL_NOMOUSENOTIFY))
    NotifyParent(NOTIFY_MOUSEBUTTONDOWN, const_cast<MouseEvent*>(&rEvent));
}

void Window::MouseButtonUp(const MouseEvent& rEvent) {
  nDefaultBits |= WD_BUTTONUP;
  if (!(nLookBits & WL_NOMOUSENOTIFY))
    NotifyParent(NOTIFY_MOUSEBUTTONUP, const_cast<MouseEvent*>(&rEvent));
}

void Window::KeyInput(const KeyEvent& rEvent) {
  nDefaultBits |= WD_KEYINPUT;
  NotifyParent(NOTIFY_KEYINPUT, const_cast<KeyEvent*>(&rEvent));
}

void Window::Paint(const Rectangle&) { nDefaultBits |= WD_PAINT; }
void Window::Resize() {}
void Window::Move() {}
void Window::GetFocus() { NotifyParent(NOTIFY_GETFOCUS, nullptr); }
void Window::LoseFocus() { NotifyParent(NOTIFY_LOSEFOCUS, nullptr); }

void Window::Command(const CommandEvent& rEvent) {
  nDefaultBits |= WD_COMMAND;
  if (!(nLookBits & WL_NOMOUSENOTIFY))
    NotifyParent(NOTIFY_COMMAND, const_cast<CommandEvent*>(&rEvent));
}

void Window::SettingsChanged(uint16_t, const uint32_t*) {}
void Window::Tracking(const TrackingEvent&) {}

bool Window::QueryDrop(void* pDropEvent) {
  // Only the low byte counts as the answer: 0x0100 is a refusal, 0x0101 an acceptance.
  return (NotifyParent(NOTIFY_QUERYDROP, pDropEvent) & 0xFF) != 0;
}

bool Window::ExecuteDrop(void* pDropEvent) {
  return (NotifyParent(NOTIFY_EXECUTEDROP, pDropEvent) & 0xFF) != 0;
}

void Window::OnAuxEvent(const void*) {}

// Climbs parent by parent until an override answers; at a top-level window the answer is 0.
int32_t Window::PreNotify(NotifyEvent& rEvent) {
  if (!pParent || IsTopLevel()) return 0;
  return pParent->PreNotify(rEvent);
}

int32_t Window::Notify(NotifyEvent& rEvent) {
  if (!pParent || IsTopLevel()) return 0;
  return pParent->Notify(rEvent);
}

// Balloon mode goes before quick mode, and without either the help itself is started. A window
// with nothing to show asks its parent, while a top-level window answers even with an empty text.
// The last line is reached only with a parent, since each branch returns when there is none.
void Window::RequestHelp(const HelpEvent& rEvent) {
  const bool bOwn = !pParent || IsTopLevel();
  if (rEvent.nMode & HELPMODE_BALLOON) {
    // GetHelpText has to run first, as it may fill aHelpText from the help by id.
    const String& rText = GetHelpText().IsEmpty() ? aQuickHelpText : aHelpText;
    if (!rText.IsEmpty() || bOwn) {
      ShowBalloon(rEvent.aPos, rText);
      return;
    }
  } else if (rEvent.nMode & HELPMODE_QUICK) {
    if (!aQuickHelpText.IsEmpty() || bOwn) {
      // A child's position is relative to its parent and must be mapped to the screen. An MDI
      // child needs this too, although it may count as top-level.
      const bool bMapped = pParent && (!IsTopLevel() || (GetKindFlags() & WK_MDICHILD));
      const Point aPos = bMapped ? pParent->OutputToScreen(GetPosition()) : GetPosition();
      const Size aSize = GetFrameSize();
      // Edges are inclusive: position 10 and width 100 give a right edge of 109. A width or height
      // of 0 gives -32767 instead.
      const Rectangle aRect(aPos.X(), aPos.Y(),
                            aSize.Width() ? aPos.X() + aSize.Width() - 1 : -32767,
                            aSize.Height() ? aPos.Y() + aSize.Height() - 1 : -32767);
      ShowQuickHelp(aRect, aQuickHelpText, aQuickHelpText.IsEmpty() ? String() : aHelpText,
                    HELPPLACE_MNEMONICS);
      return;
    }
  } else if (nHelpId || !pParent) {
    if (Help* pHelp = GetAppHelp()) pHelp->Start(nHelpId ? nHelpId : HELP_ID_INDEX);
    return;
  }
  pParent->RequestHelp(rEvent);
}

const String& Window::GetHelpText() {
  // Tab pages, dialogs and floating windows keep their own text.
  constexpr uint32_t kOwnText = WK_TABPAGE | WK_DIALOG | WK_FLOATING;
  // The text is fetched on first need and then kept; an empty answer is asked for again next time.
  if (aHelpText.IsEmpty() && nHelpId && !(GetKindFlags() & kOwnText))
    if (Help* pHelp = GetAppHelp()) aHelpText = pHelp->GetHelpText(nHelpId);
  return aHelpText;
}

// ---- The tree -----------------------------------------------------------------------------

uint16_t Window::GetChildCount() const {
  return pChildren ? static_cast<uint16_t>(pChildren->Count()) : 0;
}

Window* Window::GetChild(uint16_t nIndex) const {
  if (!pChildren || nIndex >= pChildren->Count()) return nullptr;
  return static_cast<Window*>(pChildren->GetObject(nIndex));
}

uint32_t Window::GetChildPos(const Window* pChild) const {
  return pChildren ? pChildren->GetPos(pChild) : LIST_ENTRY_NOTFOUND;
}

// Null when no window up the chain, this one included, is top-level.
Window* Window::GetTopLevelWindow() {
  Window* p = this;
  while (p && !p->IsTopLevel()) p = p->pParent;
  return p;
}

void* Window::GetModalContext() const {
  // The nearest work window that has a context wins; work windows without one are passed over.
  for (const Window* p = this; p; p = p->pParent)
    if ((p->nKindFlags & WK_WORK) && p->pModalContext) return p->pModalContext;
  return nullptr;
}

uint16_t Window::GetTopLevelWindowPalette() const {
  const Window* p = this;
  while (p && !p->IsTopLevel()) p = p->pParent;
  return p ? p->hPalette : 0;
}

void Window::MapModeChanged() {
  GlobalData* pGlobal = GetGlobalData();
  // The cursor is kept in logical units, so a new map mode changes the caret's pixel size and
  // position.
  if (pGlobal && pGlobal->pFocusWindow == this && pCursor) CreateSystemCaret();
}

void Window::SetCursor(Cursor* pNewCursor) {
  // Stored even without the focus; the system caret is touched only when this window has it.
  pCursor = pNewCursor;
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || pGlobal->pFocusWindow != this) return;
  if (pCursor)
    CreateSystemCaret();
  else
    DestroySystemCaret();
}

bool Window::IsTracking() const {
  GlobalData* pGlobal = GetGlobalData();
  return pGlobal && pGlobal->pTrackWindow == this;
}

// ---- Mnemonics ----------------------------------------------------------------------------

namespace {

// From the left: a doubled marker becomes one, a single one the other form's marker, and the
// other form's marker is doubled.
String SwapMnemonicMarkers(const String& rText, char cFrom, char cTo) {
  // With '~' to '&', "~Save & ~~Go" becomes "&Save && ~Go", and the opposite call restores it. Of
  // three markers in a row the first two form the pair and the third stands alone.
  const char* p = rText.GetStr();
  std::string a;
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    if (p[n] == cFrom) {
      // The length check makes a marker at the very end a single one.
      const bool bDoubled = n + 1 < rText.Len() && p[n + 1] == cFrom;
      a += bDoubled ? cFrom : cTo;
      if (bDoubled) ++n;
    } else if (p[n] == cTo) {
      a += cTo;
      a += cTo;
    } else {
      a += p[n];
    }
  }
  return String(a.c_str());
}

}  // namespace

String ToNativeMnemonics(const String& rText) { return SwapMnemonicMarkers(rText, '~', '&'); }

String FromNativeMnemonics(const String& rText) { return SwapMnemonicMarkers(rText, '&', '~'); }
