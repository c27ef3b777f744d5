/*
 * Turns a window type number and a 16-bit style word into a Windows window, and takes that window
 * down again. CreateNativeWindow sends the type to one of five makers, which translate the style
 * bits, set the kind and look flags and make the window. Child windows are either windows of the
 * library's own class or native controls; the controls also get an id from the shared control
 * table and a replaced window procedure. The global data supplies the instance handle, the MDI
 * client and the main window, so the main window has to exist before MDI children and floating
 * windows can rely on it. DestroyNativeWindow undoes the creation in order: window first, then id,
 * then the edit's memory.
 */
#include <cstring>
#include <vector>

#include "app/application.h"
#include "app/dialog.h"
#include "app/globaldata.h"
#include "app/librarystart.h"
#include "app/menu.h"
#include "app/systemlook.h"
#include "app/window.h"
#include "app/windowcreate.h"
#include "foundation/exception.h"
#include "foundation/winversion.h"
#include "kutils/international.h"
#include "kutils/keyedtable.h"
#include "kutils/string.h"
#include "win16.h"

namespace {

// Children start at position 0,0 with this size unless their type sets another; it only holds
// until the window is given its real place.
constexpr uint16_t kDefaultWidth = 60;
constexpr uint16_t kDefaultHeight = 20;

// A missing parent counts as no dialog. The answer decides on sibling clipping, on separate edit
// memory and on whether a default button is announced to the parent.
bool IsDialogLike(const Window* pParent) {
  return pParent && (pParent->GetKindFlags() & (WK_DIALOG | WK_TABPAGE));
}

uint16_t ParentHandle(const Window* pParent) { return pParent ? pParent->GetWindowHandle() : 0; }

// Whether the window or an ancestor is only an attached native window.
bool InsideAttached(const Window* pParent) {
  // The walk begins with pParent itself, so a direct child of an attached window counts as inside
  // it too.
  for (const Window* p = pParent; p; p = p->GetParent())
    if (p->nStateBits & WSB_ATTACHED) return true;
  return false;
}

// "KNWORK2": the class information of "KNWORK" with CS_SAVEBITS; registered on first need.
const char* Work2Class(GlobalData& rGlobal) {
  // The flag is set only after a successful registration. If either call fails, this window gets
  // plain KNWORK and the next one tries again.
  if (!rGlobal.bWork2Registered) {
    win16::WNDCLASS aClass;
    if (win16::GetClassInfo(rGlobal.aFoundation.hInstance, "KNWORK", &aClass)) {
      // GetClassInfo has filled in the window procedure and the extra bytes of KNWORK, so changing
      // just the style and the name yields a class that behaves the same.
      aClass.style |= win16::CS_SAVEBITS;
      aClass.lpszClassName = "KNWORK2";
      if (win16::RegisterClass(&aClass)) rGlobal.bWork2Registered = 1;
    }
  }
  return rGlobal.bWork2Registered ? "KNWORK2" : "KNWORK";
}

}  // namespace

// What the creation writes into the window it makes.
class WindowCreator {
 public:
  // Exactly one of these makers runs for a window. They assign nKindFlags with a plain =, so flags
  // such as WK_BORDERED have to be added after that assignment.
  static void Child(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType);
  static void List(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType);
  static void System(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType);
  static void MdiChild(Window& w, uint16_t nStyle);
  static void Dialog(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType);

 private:
  // A native control: a control id of the table, the subclass.
  static void MakeControl(Window& w, Window* pParent, const char* pClass, uint32_t nNativeStyle,
                          int32_t nWidth, int32_t nHeight);
  static void MakeOwnChild(Window& w, Window* pParent, uint32_t nNativeStyle, int32_t nWidth,
                           int32_t nHeight, bool bOwnGroup = true);
  static void Fail(Window& w, uint16_t hWnd);
  static uint16_t PrivateSegment(const Window* pParent, uint16_t nType, bool bForce);
  static uint32_t SingleLineAlignment(uint16_t nStyle);
  static void AfterControl(Window& w, Window* pParent, uint16_t nType);
};

// Runs after successful creations as well, since it is what stores the handle. The exception is
// reported only for handle 0, and the caller carries on either way.
void WindowCreator::Fail(Window& w, uint16_t hWnd) {
  w.hWindow = hWnd;
  if (!hWnd) ReportException(EXC_SYSOBJNOTCREATED);
}

// The child id stays 0, so nothing is entered in the control table and the destruction has no id
// to give back. With bOwnGroup false the caller's group bit is left exactly as it came.
void WindowCreator::MakeOwnChild(Window& w, Window* pParent, uint32_t nNativeStyle, int32_t nWidth,
                                 int32_t nHeight, bool bOwnGroup) {
  GlobalData* pGlobal = GetGlobalData();
  // Own-class children have child id 0 and start a group of their own, but for an image radio
  // button that continues the run of its predecessors.
  if (bOwnGroup) nNativeStyle |= win16::WS_GROUP;
  const uint16_t hWnd =
      win16::CreateWindowEx(0, "KNWORK", "", nNativeStyle, 0, 0, static_cast<win16::INT>(nWidth),
                            static_cast<win16::INT>(nHeight), ParentHandle(pParent), 0,
                            pGlobal ? pGlobal->aFoundation.hInstance : 0, nullptr);
  Fail(w, hWnd);
}

// The result is 0 for a field of type 353 in a dialog when bForce is false, while types 338 and
// 339 get their segment anywhere. A failed allocation also gives 0, and MakeControl then uses the
// program instance instead.
uint16_t WindowCreator::PrivateSegment(const Window* pParent, uint16_t nType, bool bForce) {
  // Edits keep their text out of the library's local heap; fields in dialogs do not.
  if (!bForce && (nType < 338 || nType > 339) && IsDialogLike(pParent)) return 0;
  return win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT | win16::GMEM_DDESHARE,
                            256);
}

// The kind flags and, for edits, the private segment must be set before this call, because the
// segment is read here and goes into the creation.
void WindowCreator::MakeControl(Window& w, Window* pParent, const char* pClass,
                                uint32_t nNativeStyle, int32_t nWidth, int32_t nHeight) {
  GlobalData* pGlobal = GetGlobalData();
  uint16_t nId = pGlobal && pGlobal->pControlTable ? pGlobal->pControlTable->InsertUnique(&w) : 0;
  // The dialog manager sends IDOK and IDCANCEL for Enter and Escape: a control with such an id
  // would be taken for them. Those ids are held while a further one is taken.
  uint16_t aHeld[2] = {};
  // Two turns are enough, as only ids 1 and 2 are refused. If the table hands out 1, then 2, then
  // 3, the first two stay occupied so they cannot come back, and 3 is used.
  for (uint16_t n = 0; nId && nId <= win16::IDCANCEL && n < 2; ++n) {
    aHeld[n] = nId;
    nId = pGlobal->pControlTable->InsertUnique(&w);
  }
  // The refused ids go back only now that the final id is taken; left in the table they would be
  // entries for this window that nothing removes later.
  for (uint16_t nHeld : aHeld)
    if (nHeld) pGlobal->pControlTable->Remove(nHeld);
  // Without a table or a usable id the control gets id 0, which DestroyNativeWindow takes as no
  // table entry.
  if (nId <= win16::IDCANCEL) nId = 0;
  w.nControlId = nId;
  win16::HINSTANCE hInstance = pGlobal ? pGlobal->aFoundation.hInstance : 0;
  // A Win16 edit control allocates its text in the data segment named by its instance handle, so
  // passing the private segment here moves the text there.
  if (w.pCreateRecord && w.pCreateRecord->hPrivateSegment)
    hInstance = w.pCreateRecord->hPrivateSegment;
  const uint16_t hWnd = win16::CreateWindowEx(
      0, pClass, "", nNativeStyle, 0, 0, static_cast<win16::INT>(nWidth),
      static_cast<win16::INT>(nHeight), ParentHandle(pParent), nId, hInstance, nullptr);
  Fail(w, hWnd);
  if (!hWnd) return;
  // The replacement comes after Fail has stored the handle, so messages sent during CreateWindowEx
  // still go to the control class's own procedure. That procedure is kept in nPrevWndProc.
  w.nPrevWndProc = win16::SetWindowLong(hWnd, win16::GWL_WNDPROC,
                                        reinterpret_cast<intptr_t>(&NativeControlProc));
}

// Windows 3.x edits honour centring and right alignment only in multi-line mode, so an aligned
// single-line field is made as a multi-line one that scrolls sideways. Without an alignment bit,
// or without option bit 0x0002, the result is 0 and the field stays an ordinary one. When both
// bits are set, 0x0400 (right) wins.
uint32_t WindowCreator::SingleLineAlignment(uint16_t nStyle) {
  GlobalData* pGlobal = GetGlobalData();
  if (!(nStyle & (0x0400 | 0x0200)) || !pGlobal || !(pGlobal->nOptions & 0x0002)) return 0;
  return win16::ES_MULTILINE | win16::ES_AUTOHSCROLL |
         ((nStyle & 0x0400) ? win16::ES_RIGHT : win16::ES_CENTER);
}

// Must follow MakeControl, since it needs the handle and the control id. It reads the style stored
// in the window, not the style word handed to the creation.
void WindowCreator::AfterControl(Window& w, Window* pParent, uint16_t nType) {
  if (!w.hWindow) return;
  const bool bPushButton = (nType >= 326 && nType <= 329) || nType == 332;
  // DM_SETDEFID names the button by its control id, and the dialog manager then presses that
  // button on Enter.
  if (bPushButton && IsDialogLike(pParent) && (w.nStyle & WB_DEFBUTTON))
    win16::SendMessage(pParent->GetWindowHandle(), win16::DM_SETDEFID, w.nControlId, 0);
  // A dialog that is whole enters its buttons now; one still being built from its resource
  // takes them once it is.
  if (bPushButton) EnterDialogButton(w, pParent, (w.nStyle & WB_DEFBUTTON) != 0);
  // OK, Cancel, Help and More take their texts and help texts from the application's
  // international message texts; a resource's own text comes after and replaces it.
  const bool bStandard = (nType >= 327 && nType <= 329) || nType == 332;
  if (const International* pIntn = bStandard ? Application::GetInternational() : nullptr) {
    // The message numbers run in step with the types: 327 gives INTN_MESSAGE_OK + 0 and 329 gives
    // INTN_MESSAGE_OK + 2. Type 332 lies outside that run and has its own constant.
    const uint16_t nText =
        nType == 332 ? INTN_MESSAGE_MORE : static_cast<uint16_t>(INTN_MESSAGE_OK + nType - 327);
    w.SetText(pIntn->GetMessageText(nText));
    w.SetHelpText(pIntn->GetMessageText(nText + INTN_MESSAGE_HELPTEXT));
  }
  // Fields of these types made with WB_DROPDOWN do not come this far, because Child returns once
  // it has made their own-class window.
  const bool bEditBased =
      nType == 338 || nType == 339 || (nType >= 353 && nType <= 359) || nType == 366;
  if (bEditBased && (w.nKindFlags & WK_EDIT) && (w.nStyle & 0x0080))
    win16::SendMessage(w.hWindow, win16::EM_SETREADONLY, win16::TRUE, 0);
}

// Types of the library's own class are finished inside the switch, each with its own return.
// Native controls collect class, style and size below it and share one creation at the end.
void WindowCreator::Child(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType) {
  uint32_t ws = win16::WS_CHILD;
  if (nStyle & WB_TABSTOP) ws |= win16::WS_TABSTOP;
  if (nStyle & WB_GROUP) ws |= win16::WS_GROUP;
  if (!IsDialogLike(pParent)) ws |= win16::WS_CLIPSIBLINGS;
  // The type of the parent's previous child tells whether a radio button or check box continues a
  // run. Without a parent, 256 is used, which matches none of the types compared below.
  const uint16_t nLastType = pParent ? static_cast<uint16_t>(pParent->eLastChildType) : 256;
  // Call this after the case has assigned nKindFlags; an assignment coming later would wipe out
  // WK_BORDERED while the native border stayed.
  auto Border = [&] {
    if (nStyle & WB_BORDER) {
      ws |= win16::WS_BORDER;
      w.nKindFlags |= WK_BORDERED;
    }
  };
  int32_t nW = kDefaultWidth, nH = kDefaultHeight;
  switch (nType) {
    case 309:
    case 324:
      w.nKindFlags = nType == 309 ? WK_OWNCLASS : WK_LIBCONTROL;
      w.nInternalBits |= WI_MNEMONICS;
      if (nStyle & WB_CLIPCHILDREN) ws |= win16::WS_CLIPCHILDREN;
      Border();
      if (nStyle & WB_CONTROLPARENT) w.nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
      MakeOwnChild(w, pParent, ws, nW, nH);
      return;
    case 325:
    case 330:
      w.nKindFlags = nType == 325 ? 0x210000 : 0x4210000;
      w.nLookBits |= WL_NOMOUSENOTIFY;
      w.nInternalBits |= WI_MNEMONICS;
      if (nStyle & WB_DEFBUTTON) w.nLookBits |= WL_DEFBUTTON;
      MakeOwnChild(w, pParent, ws, nW, nH);
      return;
    case 331:
      w.nKindFlags = 0x4210000;
      w.nLookBits |= WL_NOMOUSENOTIFY;
      w.nInternalBits |= WI_MNEMONICS;
      MakeOwnChild(w, pParent, ws | win16::WS_TABSTOP, nW, nH);
      return;
    case 333:
      w.nKindFlags = WK_LIBCONTROL;
      MakeOwnChild(w, pParent, ws, nW, nH);
      return;
    case 335:
      w.nKindFlags = 0x4210000;
      w.nLookBits |= WL_NOMOUSENOTIFY;
      w.nInternalBits |= WI_MNEMONICS;
      // Of three such buttons in a row without WB_GROUP, the first gets the group and the tab stop
      // and the other two join its group. With WB_GROUP a later one starts a new group.
      if (nLastType != 335)
        ws |= win16::WS_GROUP | win16::WS_TABSTOP;
      else if (!(nStyle & WB_GROUP))
        ws &= ~win16::WS_GROUP;
      // The last argument passes that decision on; with the default, MakeOwnChild would set
      // WS_GROUP again and split the run.
      MakeOwnChild(w, pParent, ws, nW, nH, (ws & win16::WS_GROUP) != 0);
      return;
    case 344:
      w.nKindFlags = 0x4010000;
      w.nInternalBits |= WI_MNEMONICS;
      MakeOwnChild(w, pParent, ws, nW, 2);
      return;
    case 345:
    case 346:
    case 347:
      w.nKindFlags = WK_LIBCONTROL;
      w.nInternalBits |= WI_MNEMONICS;
      Border();
      MakeOwnChild(w, pParent, ws, nW, nH);
      return;
    case 350:
      w.nKindFlags = WK_OWNCLASS;
      w.nLookBits |= WL_NOMOUSENOTIFY;
      // As wide as a vertical scroll bar and as high as a horizontal one, which is the corner left
      // over where the two meet.
      MakeOwnChild(w, pParent, ws, win16::GetSystemMetrics(win16::SM_CXVSCROLL),
                   win16::GetSystemMetrics(win16::SM_CYHSCROLL));
      return;
    case 351:
      w.nKindFlags = WK_OWNCLASS;
      MakeOwnChild(w, pParent, ws, nW, nH);
      return;
    case 352:
      w.nKindFlags = WK_OWNCLASS;
      if (nStyle & WB_CONTROLPARENT) w.nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
      MakeOwnChild(w, pParent, ws | win16::WS_CLIPCHILDREN, nW, nH);
      return;
    case 369:
    case 370:
    case 371:
      w.nKindFlags = WK_OWNCLASS;
      w.nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
      if (nStyle & WB_CLIPCHILDREN) ws |= win16::WS_CLIPCHILDREN;
      MakeOwnChild(w, pParent, ws, nW, nH);
      return;
    case 373:
      w.nKindFlags = 0x4010000;
      w.nLookBits |= WL_NOMOUSENOTIFY;
      // The record is made on demand and the allocation may give null, so every write to it is
      // guarded.
      if (!w.pCreateRecord) w.pCreateRecord.reset(new (std::nothrow) WindowCreateRecord);
      if (w.pCreateRecord) w.pCreateRecord->bLayoutCleared = 1;
      // Starts with width and height 0, so it takes up no room until it is given a size.
      MakeOwnChild(w, pParent, ws | win16::WS_CLIPCHILDREN | win16::WS_TABSTOP, 0, 0);
      return;
    default: break;
  }

  // Native controls.
  w.nLookBits |= WL_NOMOUSENOTIFY;
  const char* pClass = "BUTTON";
  if ((nType >= 326 && nType <= 329) || nType == 332) {
    w.nKindFlags = 0x1000C0;
    w.nInternalBits |= WI_MNEMONICS;
    ws |= win16::WS_GROUP | win16::WS_TABSTOP;
    if (nStyle & WB_DEFBUTTON) {
      ws |= win16::BS_DEFPUSHBUTTON;
      w.nLookBits |= WL_DEFBUTTON;
    }
  } else if (nType == 334) {
    w.nKindFlags = 0x1000C0;
    w.nInternalBits |= WI_MNEMONICS;
    ws |= win16::BS_AUTORADIOBUTTON;
    // Windows clears the other automatic radio buttons up to the next WS_GROUP, so only the first
    // of a run may carry it. A button with WB_GROUP already has the bit from above and begins a
    // new run.
    if (nLastType != 334) ws |= win16::WS_GROUP | win16::WS_TABSTOP;
  } else if (nType == 336 || nType == 337) {
    w.nKindFlags = 0x1000C0;
    w.nInternalBits |= WI_MNEMONICS;
    ws |= (nType == 336 ? win16::BS_AUTOCHECKBOX : win16::BS_AUTO3STATE) | win16::WS_TABSTOP;
    // Types 336 and 337 count as one run, so a mixed row of both stays a single group; each box is
    // still a tab stop of its own.
    if (nLastType != 336 && nLastType != 337) ws |= win16::WS_GROUP;
  } else if (nType == 348) {
    w.nKindFlags = 0x40040;
    w.nLookBits &= static_cast<uint8_t>(~WL_NOMOUSENOTIFY);
    w.nInternalBits |= WI_MNEMONICS;
    ws |= win16::BS_GROUPBOX | win16::WS_GROUP;
  } else if (nType == 338 || nType == 339) {
    pClass = "EDIT";
    w.nKindFlags = nType == 338 ? 0x140 : 0x340;
    ws |= win16::WS_GROUP | win16::WS_TABSTOP;
    Border();
    if (nStyle & 0x0080) ws |= win16::ES_READONLY;
    if (nStyle & 0x0040) ws |= win16::ES_PASSWORD;
    if (nType == 338) {
      ws |= win16::ES_AUTOHSCROLL | SingleLineAlignment(nStyle);
    } else {
      ws |= win16::ES_MULTILINE | win16::ES_AUTOVSCROLL;
      // With this bit Enter in a dialog breaks the line instead of pressing the default button. A
      // read-only field has no use for line breaks and leaves Enter to the dialog.
      if (!(nStyle & 0x0080)) ws |= win16::ES_WANTRETURN;
      if (nStyle & WB_VSCROLL) ws |= win16::WS_VSCROLL;
      // A multi-line edit wraps its lines unless ES_AUTOHSCROLL is set, so asking for the
      // horizontal bar also turns wrapping off.
      if (nStyle & WB_HSCROLL) ws |= win16::WS_HSCROLL | win16::ES_AUTOHSCROLL;
      if (nStyle & 0x0400)
        ws |= win16::ES_RIGHT;
      else if (nStyle & 0x0200)
        ws |= win16::ES_CENTER;
    }
    if (!w.pCreateRecord) w.pCreateRecord.reset(new (std::nothrow) WindowCreateRecord);
    // Stored before MakeControl runs, which takes the instance handle from here.
    // DestroyNativeWindow frees the segment.
    if (w.pCreateRecord) w.pCreateRecord->hPrivateSegment = PrivateSegment(pParent, nType, true);
  } else if (nType == 343) {
    pClass = "STATIC";
    w.nKindFlags = 0x20040;
    w.nLookBits &= static_cast<uint8_t>(~WL_NOMOUSENOTIFY);
    // Right goes before centre, and both go before the wrapping choice. Left-aligned text wraps
    // only with 0x0040; the same bit means a password field for edits, so these bits have to be
    // read by type.
    if (nStyle & 0x0400)
      ws |= win16::SS_RIGHT;
    else if (nStyle & 0x0200)
      ws |= win16::SS_CENTER;
    else if (!(nStyle & 0x0040))
      ws |= win16::SS_LEFTNOWORDWRAP;
    // SS_NOPREFIX shows an ampersand as it is, so a text of this kind must not be searched for a
    // mnemonic either.
    if (nStyle & 0x0800)
      ws |= win16::SS_NOPREFIX;
    else
      w.nInternalBits |= WI_MNEMONICS;
    Border();
  } else if (nType == 349) {
    w.nKindFlags = WK_NATIVECONTROL;
    // Only one of the two is the bar's thickness: nW for a vertical bar, nH for a horizontal one.
    // The other is a starting value for the length.
    nW = win16::GetSystemMetrics(win16::SM_CXVSCROLL);
    nH = win16::GetSystemMetrics(win16::SM_CYHSCROLL);
    if (!w.pCreateRecord) w.pCreateRecord.reset(new (std::nothrow) WindowCreateRecord);
    const bool bHorz = (nStyle & WB_HSCROLL) != 0;
    if (InsideAttached(pParent)) {
      GlobalData* pGlobal = GetGlobalData();
      // The scroll-bar control registers its own class before its first window.
      pClass = pGlobal && pGlobal->bOleScrollBarRegistered ? "KNOLESCRBAR" : "SCROLLBAR";
      nH += 1;
      ws |= bHorz ? win16::WS_HSCROLL : win16::WS_VSCROLL;
      if (w.pCreateRecord) w.pCreateRecord->bOwnScrollBarClass = 1;
    } else {
      pClass = "SCROLLBAR";
      // The alignment bits make Windows keep the standard bar thickness along the named edge of
      // the rectangle.
      ws |= bHorz ? (win16::SBS_HORZ | win16::SBS_TOPALIGN)
                  : (win16::SBS_VERT | win16::SBS_RIGHTALIGN);
    }
    if (w.pCreateRecord) w.pCreateRecord->nOrientation = bHorz ? 0 : 1;
  } else if ((nType >= 353 && nType <= 359) || nType == 366) {
    // A drop-down field is a window of the library's class. Its border is noted in the kind flags
    // alone, and the native window gets no WS_BORDER.
    if (nStyle & WB_DROPDOWN) {
      w.nKindFlags = 0x810000;
      if (nStyle & WB_BORDER) w.nKindFlags |= WK_BORDERED;
      w.nLookBits &= static_cast<uint8_t>(~WL_NOMOUSENOTIFY);
      // The inner spin field of the field's own type is made by the spin field class.
      MakeOwnChild(w, pParent, ws | win16::WS_TABSTOP, nW, nH);
      return;
    }
    pClass = "EDIT";
    w.nKindFlags = 0x140;
    ws |= win16::WS_GROUP | win16::WS_TABSTOP | win16::ES_AUTOHSCROLL;
    if (!w.pCreateRecord) w.pCreateRecord.reset(new (std::nothrow) WindowCreateRecord);
    // Unforced, so in a dialog or tab page this is 0 and the edit is created with the program
    // instance.
    if (w.pCreateRecord) w.pCreateRecord->hPrivateSegment = PrivateSegment(pParent, nType, false);
    if (nStyle & WB_BORDER) {
      ws |= win16::WS_BORDER;
      // Inside a library spin field the native border is still drawn, but the inner edit is not
      // marked as bordered.
      if (!pParent || !(pParent->GetKindFlags() & WK_LIBSPINFIELD)) w.nKindFlags |= WK_BORDERED;
    }
    if (nStyle & 0x0080) ws |= win16::ES_READONLY;
    if (nStyle & 0x0040) ws |= win16::ES_PASSWORD;
    ws |= SingleLineAlignment(nStyle);
  } else {
    // Types without a native window of their own make none.
    return;
  }
  MakeControl(w, pParent, pClass, ws, nW, nH);
  AfterControl(w, pParent, nType);
}

// Makes list boxes and all kinds of combo box, then finds the inner windows Windows created along
// with them. Of the scroll bits, 0x2000 concerns the vertical bar, 0x4000 the horizontal one and
// 0x1000 both.
void WindowCreator::List(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType) {
  uint32_t ws = win16::WS_CHILD | win16::WS_GROUP | win16::WS_TABSTOP | win16::WS_VSCROLL;
  if (!IsDialogLike(pParent)) ws |= win16::WS_CLIPSIBLINGS;
  w.nLookBits |= WL_NOMOUSENOTIFY;
  if (!w.pCreateRecord) w.pCreateRecord.reset(new (std::nothrow) WindowCreateRecord);
  // Stands in when the window's record cannot be allocated, so the code below can write without
  // checks; its values are then lost on return.
  WindowCreateRecord aRecord;
  WindowCreateRecord& r = w.pCreateRecord ? *w.pCreateRecord : aRecord;
  const bool bListBox = nType == 341 || nType == 342;
  if (bListBox) {
    // An entry is as large as the application font's sample text, once that was measured.
    const GlobalData* pGlobal = GetGlobalData();
    // A character height of 0 means nothing was measured. The fallback takes the high word of the
    // dialog base units: 0x00100008 gives a height of 16, with width 0.
    if (pGlobal && pGlobal->aFoundation.nCharHeight)
      r.aEntrySize = Size(pGlobal->aFoundation.nAvgCharWidth, pGlobal->aFoundation.nCharHeight);
    else
      r.aEntrySize = Size(0, static_cast<int32_t>(win16::GetDialogBaseUnits() >> 16));
  }
  const char* pClass = "COMBOBOX";
  const bool bDropDown = (nStyle & WB_DROPDOWN) != 0;
  // Type 341 with WB_DROPDOWN becomes a drop-down list without an edit field; the next branch
  // makes the one with an edit.
  if (bDropDown && nType == 341) {
    w.nKindFlags = 0x401440;
    ws |= win16::CBS_DROPDOWNLIST | win16::CBS_OWNERDRAWFIXED;
    if (nStyle & (0x1000 | 0x2000)) ws |= win16::CBS_DISABLENOSCROLL;
  } else if (bDropDown) {
    w.nKindFlags = 0x401840;
    ws |= win16::CBS_DROPDOWN | win16::CBS_AUTOHSCROLL;
    if (nStyle & (0x1000 | 0x2000)) ws |= win16::CBS_DISABLENOSCROLL;
    if (nStyle & 0x0100) ws |= win16::CBS_SORT;
  } else if (bListBox) {
    pClass = "LISTBOX";
    w.nKindFlags = nType == 342 ? 0x2440 : 0x440;
    ws |= win16::LBS_NOTIFY | win16::LBS_OWNERDRAWFIXED;
    if (nType == 342) ws |= (nStyle & 0x0200) ? win16::LBS_EXTENDEDSEL : win16::LBS_MULTIPLESEL;
    if (nStyle & (0x1000 | 0x4000)) ws |= win16::WS_HSCROLL;
    if (nStyle & (0x1000 | 0x2000)) ws |= win16::LBS_DISABLENOSCROLL;
    // Without this bit Windows shrinks the list to a whole number of entries, and the window would
    // not keep the height it was given.
    if (!(nStyle & 0x0008)) ws |= win16::LBS_NOINTEGRALHEIGHT;
    if (nStyle & WB_BORDER) {
      ws |= win16::WS_BORDER;
      w.nKindFlags |= WK_BORDERED;
    }
  } else {
    w.nKindFlags = 0x400840;
    ws |= win16::CBS_SIMPLE | win16::CBS_AUTOHSCROLL;
    if (nStyle & (0x1000 | 0x4000)) ws |= win16::WS_HSCROLL;
    if (nStyle & (0x1000 | 0x2000)) ws |= win16::CBS_DISABLENOSCROLL;
    if (nStyle & 0x0100) ws |= win16::CBS_SORT;
    if (!(nStyle & 0x0008)) ws |= win16::CBS_NOINTEGRALHEIGHT;
  }
  r.bHScroll = (nStyle & (0x1000 | 0x4000)) ? 1 : 0;
  r.bAutoWidth = (nStyle & 0x0400) ? 1 : 0;

  // The drop-down list is the top-level window of id 1000 that the creation adds.
  std::vector<uint16_t> aBefore;
  // Other combo boxes have lists with the same id, so the ones already there are noted first. This
  // has to happen before MakeControl, or the new list could not be told from the old ones.
  if (bDropDown) {
    win16::EnumWindows(
        [](win16::HWND h, win16::LPARAM l) -> win16::BOOL {
          if (win16::GetWindowWord(h, win16::GWW_ID) == 1000)
            reinterpret_cast<std::vector<uint16_t>*>(l)->push_back(h);
          return win16::TRUE;
        },
        reinterpret_cast<win16::LPARAM>(&aBefore));
  }
  MakeControl(w, pParent, pClass, ws, kDefaultWidth, kDefaultHeight);
  if (!w.hWindow) return;
  r.nExtentMessage = 1045;
  // A plain list box scrolls itself and has no inner windows to look for.
  if (bListBox && !bDropDown) {
    r.hExtentWindow = w.hWindow;
    return;
  }
  if (bDropDown) {
    // Carries the old handles in and the found one out; second stays 0 if no new list turns up.
    std::pair<std::vector<uint16_t>*, uint16_t> aFind{&aBefore, 0};
    win16::EnumWindows(
        [](win16::HWND h, win16::LPARAM l) -> win16::BOOL {
          auto* p = reinterpret_cast<std::pair<std::vector<uint16_t>*, uint16_t>*>(l);
          if (win16::GetWindowWord(h, win16::GWW_ID) != 1000) return win16::TRUE;
          for (uint16_t hOld : *p->first)
            if (hOld == h) return win16::TRUE;
          p->second = h;
          // Stops at the first list that was not there before. If 0x1A0 and 0x1B4 were noted and
          // 0x1C8 now appears as well, 0x1C8 is the one.
          return win16::FALSE;
        },
        reinterpret_cast<win16::LPARAM>(&aFind));
    r.hExtentWindow = aFind.second;
  }
  // The edit and the always-shown list of a combo box are its children.
  for (uint16_t h = win16::GetWindow(w.hWindow, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    char aName[16] = {};
    win16::GetClassName(h, aName, sizeof aName);
    // A drop-down list without an edit has no such child, so hComboEdit is not set for it and
    // nothing is subclassed.
    if (String(aName).EqualsIgnoreCase("EDIT")) {
      r.hComboEdit = h;
      SubclassComboEdit(h);
    }
    if (!bDropDown && String(aName).EqualsIgnoreCase("ComboLBox")) r.hExtentWindow = h;
  }
  // The combo box creates its inner list itself, so the horizontal bar can be added to the list's
  // style only afterwards.
  if (r.bHScroll && r.hExtentWindow && r.hExtentWindow != w.hWindow) {
    const intptr_t nOld = win16::GetWindowLong(r.hExtentWindow, win16::GWL_STYLE);
    win16::SetWindowLong(r.hExtentWindow, win16::GWL_STYLE, nOld | win16::WS_HSCROLL);
  }
}

// Makes work windows (311) and floating windows (313). The main window is an overlapped window,
// the others are popups with an owner.
void WindowCreator::System(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType) {
  GlobalData* pGlobal = GetGlobalData();
  uint32_t ws = 0;
  if (nStyle & WB_CLIPCHILDREN) ws |= win16::WS_CLIPCHILDREN;
  if (nStyle & WB_SIZEABLE)
    ws |= win16::WS_THICKFRAME | win16::WS_SYSMENU;
  else if (nStyle & WB_BORDER)
    ws |= win16::WS_BORDER;
  // A window without a title bar is shown without taking the activation, both at first and when
  // restored. The main window's first show command is replaced further down.
  if (nStyle & WB_MOVEABLE)
    ws |= win16::WS_CAPTION | win16::WS_SYSMENU;
  else
    w.nShowCommand = w.nRestoreShowCommand = win16::SW_SHOWNOACTIVATE;
  // Windows draws the minimize and maximize boxes only together with the system menu, hence the
  // second bit.
  if (nStyle & WB_MINABLE) ws |= win16::WS_MINIMIZEBOX | win16::WS_SYSMENU;
  if (nStyle & WB_MAXABLE) ws |= win16::WS_MAXIMIZEBOX | win16::WS_SYSMENU;
  uint32_t nExStyle = 0;
  const char* pClass = "KNWORK";
  uint16_t hOwner = ParentHandle(pParent);
  win16::HMENU hMenu = 0;
  if (nType == 311) {
    w.nKindFlags = WK_TOPLEVEL | WK_WORK;
    if (nStyle & WB_CONTROLPARENT) w.nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
    // The main window is entered in the global data before its creation, so code run by the
    // creation messages can find it. FindFloatingFrame and MdiChild read the same pointer later.
    if ((nStyle & WB_APP) && pGlobal) {
      w.nStateBits |= WSB_MAINWINDOW;
      w.nShowCommand = pGlobal->nCmdShow;
      pGlobal->pAppWindow = &w;
      if (pGlobal->pAppMenu) hMenu = pGlobal->pAppMenu->GetHandle();
      if (pGlobal->bMDIMode) {
        // The frame shows its empty menu while the application has none.
        if (!hMenu) hMenu = pGlobal->hFrameMenu;
        pClass = "KNMDIFRAME";
        ws |= win16::WS_CLIPCHILDREN;
      }
    } else {
      ws |= win16::WS_POPUP;
      if (pGlobal && pGlobal->bTopmost) {
        // The active window replaces the parent as owner, so the topmost window stays above
        // whatever is in use at the moment.
        hOwner = win16::GetActiveWindow();
        nExStyle = win16::WS_EX_TOPMOST;
        pClass = Work2Class(*pGlobal);
      }
    }
  } else {
    w.nKindFlags = WK_TOPLEVEL | WK_FLOATING;
    ws |= win16::WS_POPUP;
    w.nShowCommand = w.nRestoreShowCommand = win16::SW_SHOWNOACTIVATE;
    w.nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
    // Windows keeps an owned window above its owner and hides it when the owner is minimized, so
    // the owner should be the frame and not some child inside it. If no frame is found, the
    // parent's handle stays.
    Window* pFrame = FindFloatingFrame(pParent);
    hOwner = pFrame ? pFrame->GetWindowHandle() : hOwner;
  }
  // The default position and size work only for overlapped windows; for a popup Windows takes them
  // as 0, so a popup needs its size set later.
  const uint16_t hWnd = win16::CreateWindowEx(
      nExStyle, pClass, "", ws, win16::CW_USEDEFAULT, win16::CW_USEDEFAULT, win16::CW_USEDEFAULT,
      win16::CW_USEDEFAULT, hOwner, hMenu, pGlobal ? pGlobal->aFoundation.hInstance : 0, nullptr);
  Fail(w, hWnd);
  if (hWnd && (w.nStateBits & WSB_MAINWINDOW))
    win16::SetWindowLong(hWnd, 0, static_cast<intptr_t>(GetProgramTag()));
}

// The MDI client creates the window on request, so it must exist already; otherwise the failure is
// reported and the handle stays 0. The minimize and maximize bits count only together with
// WB_MOVEABLE.
void WindowCreator::MdiChild(Window& w, uint16_t nStyle) {
  GlobalData* pGlobal = GetGlobalData();
  w.nKindFlags = WK_MDICHILD | WK_TOPLEVEL | WK_WORK;
  if (nStyle & WB_CONTROLPARENT) w.nLookBits |= WL_CONTROLPARENT | WL_OWNNAVIGATION;
  if (!pGlobal || !pGlobal->hMDIClient) {
    Fail(w, 0);
    return;
  }
  uint32_t ws = win16::WS_CHILD;
  if (nStyle & WB_SIZEABLE) ws |= win16::WS_THICKFRAME;
  if (nStyle & WB_MOVEABLE) {
    ws |= win16::WS_CAPTION | win16::WS_SYSMENU;
    if (nStyle & WB_MINABLE) ws |= win16::WS_MINIMIZEBOX;
    if (nStyle & WB_MAXABLE) ws |= win16::WS_MAXIMIZEBOX;
  }
  if (nStyle & WB_CLIPCHILDREN) ws |= win16::WS_CLIPCHILDREN;
  win16::MDICREATESTRUCT aCreate;
  aCreate.szClass = "KNMDICHILD";
  aCreate.szTitle = "";
  aCreate.hOwner = pGlobal->aFoundation.hInstance;
  aCreate.x = aCreate.y = aCreate.cx = aCreate.cy = win16::CW_USEDEFAULT;
  aCreate.style = static_cast<win16::LONG>(ws);
  const uint16_t hWnd = static_cast<uint16_t>(win16::SendMessage(
      pGlobal->hMDIClient, win16::WM_MDICREATE, 0, reinterpret_cast<win16::LPARAM>(&aCreate)));
  Fail(w, hWnd);
  if (!hWnd) return;
  win16::RECT aClient;
  win16::GetClientRect(hWnd, &aClient);
  // A client area of at least 5 pixels in height is taken as a usable default size; only a flatter
  // window is resized below.
  if (aClient.bottom - aClient.top >= 5) return;
  const uint16_t* pWork = GetSystemLook().aWorkArea;
  const int32_t nWorkW = pWork[2] - pWork[0];
  const int32_t nWorkH = pWork[3] - pWork[1];
  // With a work area of 640 by 480, a frame of 4 and a caption of 20, this gives 497 + 8 = 505
  // wide and 288 + 48 = 336 high.
  int32_t nW = nWorkW * 7 / 9 + 2 * win16::GetSystemMetrics(win16::SM_CXFRAME);
  int32_t nH = nWorkH * 3 / 5 + 2 * (win16::GetSystemMetrics(win16::SM_CYFRAME) +
                                     win16::GetSystemMetrics(win16::SM_CYCAPTION));
  const Window* pMain = pGlobal->pAppWindow;
  // Next to a main window that is not maximized the child is reduced once more: 505 by 336 becomes
  // 392 by 201.
  if (!pMain || !win16::IsZoomed(pMain->GetWindowHandle())) {
    nW = nW * 7 / 9;
    nH = nH * 3 / 5;
  }
  win16::SetWindowPos(
      hWnd, 0, 0, 0, static_cast<win16::INT>(nW), static_cast<win16::INT>(nH),
      win16::SWP_NOMOVE | win16::SWP_NOACTIVATE | win16::SWP_NOZORDER | win16::SWP_NOREDRAW);
}

// Creates the window through the dialog manager, so that keyboard handling and default buttons
// work, but with no controls in the template. Type 372 hangs directly on its parent; the other
// types are owned by the parent's top-level window.
void WindowCreator::Dialog(Window& w, Window* pParent, uint16_t nStyle, uint16_t nType) {
  GlobalData* pGlobal = GetGlobalData();
  uint32_t nTemplateStyle = 0;
  uint32_t nKind = 0;
  uint16_t hOwner = 0;
  if (nType == 372) {
    nTemplateStyle = 0x48030000;
    nKind = 0x2000001;
    hOwner = ParentHandle(pParent);
  } else {
    nTemplateStyle = win16::WS_POPUP | win16::DS_MODALFRAME | win16::DS_ABSALIGN;
    if (nStyle & WB_SIZEABLE) nTemplateStyle |= win16::WS_THICKFRAME | win16::WS_SYSMENU;
    if (nStyle & WB_MOVEABLE) nTemplateStyle |= win16::WS_CAPTION | win16::WS_SYSMENU;
    if (nStyle & WB_MINABLE) nTemplateStyle |= win16::WS_MINIMIZEBOX | win16::WS_SYSMENU;
    if (nStyle & WB_MAXABLE) nTemplateStyle |= win16::WS_MAXIMIZEBOX | win16::WS_SYSMENU;
    nKind = (nType >= 318 && nType <= 323) ? 0x100001A : 0x1A;
    const bool bModal = nType == 316 || nType == 374 || (nType >= 318 && nType <= 323);
    // Only modal types fall back on the default parent. The window's own pParent is changed with
    // it, so the library's tree and the native owner agree.
    if (!pParent && bModal && pGlobal && pGlobal->pDefDialogParent) {
      pParent = pGlobal->pDefDialogParent;
      w.pParent = pParent;
    }
    Window* pTop = pParent ? pParent->GetTopLevelWindow() : nullptr;
    hOwner = pTop ? pTop->GetWindowHandle() : 0;
  }
  // style, item count 0, position and size 0, empty menu, class and caption.
  uint8_t aTemplate[16] = {};
  std::memcpy(aTemplate, &nTemplateStyle, 4);
  // DialogProc is already called inside CreateDialogIndirect, before the handle is stored. During
  // that time the kind is 0 and bInDialogCreation is set; the real kind follows once the call has
  // returned.
  w.nKindFlags = 0;
  if (pGlobal) pGlobal->bInDialogCreation = 1;
  const uint16_t hWnd = win16::CreateDialogIndirect(pGlobal ? pGlobal->aFoundation.hInstance : 0,
                                                    aTemplate, hOwner, &DialogProc);
  if (pGlobal) pGlobal->bInDialogCreation = 0;
  Fail(w, hWnd);
  w.nKindFlags = nKind;
  w.nLookBits |= WL_CONTROLPARENT;
  if ((nType == 314 || nType == 315) && pGlobal) {
    pGlobal->pDialogWindow = &w;
    pGlobal->bNoMenuAccel = 1;
  }
  if (nType == 372) {
    if (hWnd) win16::EnableWindow(hWnd, win16::TRUE);
    // A page takes over the parent's way of keyboard navigation, so both treat the keys alike.
    if (pParent) w.nLookBits |= pParent->nLookBits & WL_OWNNAVIGATION;
  }
}

// An MDI child is a work window as well, so it is excluded by name and the search goes on upwards.
// From a button in an MDI child whose parent is the frame, the walk passes the button and the
// child and returns the frame. The result is null only if there is no main window either.
Window* FindFloatingFrame(Window* pParent) {
  for (Window* p = pParent; p; p = p->GetParent()) {
    if ((p->GetKindFlags() & WK_WORK) && !(p->GetKindFlags() & WK_MDICHILD)) return p;
    if (p->nStateBits & WSB_ATTACHED) return p;
  }
  GlobalData* pGlobal = GetGlobalData();
  return pGlobal ? pGlobal->pAppWindow : nullptr;
}

void CreateNativeWindow(Window& rWindow, Window* pParent, uint16_t nStyle, WindowType eType) {
  const auto nType = static_cast<uint16_t>(eType);
  // Types outside 309 to 374, and the three gaps, leave the window untouched and report nothing.
  if (nType < 309 || nType > 374 || nType == 310 || nType == 317 || nType == 368) return;
  // The groups are tested from the special to the general, and Child takes what is left over; a
  // new type that is not named in a test here ends up there.
  if (nType == 311 || nType == 313)
    WindowCreator::System(rWindow, pParent, nStyle, nType);
  else if (nType == 312)
    WindowCreator::MdiChild(rWindow, nStyle);
  else if ((nType >= 314 && nType <= 316) || (nType >= 318 && nType <= 323) || nType == 372 ||
           nType == 374)
    WindowCreator::Dialog(rWindow, pParent, nStyle, nType);
  else if ((nType >= 340 && nType <= 342) || (nType >= 360 && nType <= 365) || nType == 367)
    WindowCreator::List(rWindow, pParent, nStyle, nType);
  else
    WindowCreator::Child(rWindow, pParent, nStyle, nType);
}

int32_t GetProgramTag() {
  GlobalData* pGlobal = GetGlobalData();
  char aName[281] = {};
  // One byte less than the zeroed buffer is offered, so the name is terminated even at full
  // length. If the call fails, the name is empty and the tag is 0.
  win16::GetModuleFileName(pGlobal ? pGlobal->aFoundation.hInstance : 0, aName, 280);
  int32_t nSum = 0;
  // A name of the bytes 65 and 66 gives 131, while a byte of 0xE4 counts as -28. The explicit
  // signed type keeps the sum independent of the compiler's setting for plain char.
  for (const char* p = aName; *p; ++p) nSum += static_cast<signed char>(*p);
  return nSum;
}

// Also does its work for a window that never got a native one. Handle, id and segment are zeroed
// on the way, so a second call finds nothing left to release.
void DestroyNativeWindow(Window& w) {
  GlobalData* pGlobal = GetGlobalData();
  const uint16_t hWnd = w.GetWindowHandle();
  if (hWnd && !(w.nStateBits & WSB_ATTACHED) && win16::IsWindow(hWnd)) {
    // Destroying sends messages back to the window before the call returns; the bit is set for
    // just that time.
    w.nStateBits |= WSB_INTERNAL;
    // The MDI client keeps its own list of children and the active one, so a child has to be
    // removed through it and not by DestroyWindow.
    if ((w.GetKindFlags() & WK_MDICHILD) && pGlobal && pGlobal->hMDIClient)
      win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDIDESTROY, hWnd, 0);
    else
      win16::DestroyWindow(hWnd);
    w.nStateBits &= static_cast<uint8_t>(~WSB_INTERNAL);
  }
  // An attached window loses only the link here; its native window lives on.
  w.SetWindowHandle(0);
  if (w.nControlId && pGlobal && pGlobal->pControlTable)
    pGlobal->pControlTable->Remove(w.nControlId);
  w.nControlId = 0;
  // The edit's text lies in this segment, so it may be freed only after the window is gone. A
  // handle equal to the program instance is merely cleared, not freed.
  if (w.pCreateRecord && w.pCreateRecord->hPrivateSegment) {
    if (!pGlobal || w.pCreateRecord->hPrivateSegment != pGlobal->aFoundation.hInstance)
      win16::GlobalFree(w.pCreateRecord->hPrivateSegment);
    w.pCreateRecord->hPrivateSegment = 0;
  }
}
