/*
 * Gives native dialogs and native child controls a 3D look by putting its own window procedures in
 * front of the standard ones. Enable3DLook builds the check-mark bitmap, reads the standard class
 * procedures and sets a CBT hook; the hook subclasses a dialog when its first child is created,
 * and the dialog subclasses its controls at WM_INITDIALOG. State changes run through the standard
 * procedure while the window is marked invisible, after which the look paints the result. Library
 * windows reach the same message and painting code through Handle3DControlMessage. The class
 * procedures are shared by all tasks, the bitmap and hook belong to one.
 */
#include "app/look3d.h"

#include <strings.h>
#include <algorithm>

#include "app/globaldata.h"
#include "app/window.h"
#include "foundation/dccache.h"
#include "foundation/libraryentry.h"
#include "foundation/nativedraw.h"
#include "foundation/winversion.h"
#include "kutils/list.h"
#include "win16.h"

namespace {

using win16::INT;

INT I(int32_t n) { return static_cast<INT>(n); }

// Code of the library, the same for every task: the standard procedures of the classes the
// look subclasses (read once), the push-button frame of the controls layer, and the dialog
// whose first child has not been made yet.
win16::WNDPROC pDialogClassProc = nullptr;
win16::WNDPROC pButtonClassProc = nullptr;
win16::WNDPROC pStaticClassProc = nullptr;
ButtonFrameProc pButtonFrame = nullptr;
// Set by CbtHook when a dialog window is being created and cleared when a window of another class
// follows; 0 means that no dialog waits.
uint16_t hPendingDialog = 0;

// The atom behind the class name "#32770", which CbtHook compares as text.
constexpr uint16_t kDialogAtom = 32770;
constexpr uint16_t kComboSimple = 1;    // a combo box whose list is always shown
constexpr uint16_t kComboDropDown = 2;  // with an edit field and a drop-down list
constexpr uint16_t kGroupBoxStyle = 7;
constexpr uint16_t kStatePressed = 0x0004;  // BM_GETSTATE: highlighted
// Includes the terminating zero, so a longer window text is painted cut to 255 characters.
constexpr uint16_t kTextMax = 256;

// A class name of more than 31 characters arrives cut, which cannot cause a false match because
// the names asked for here are all shorter. Case is ignored.
bool IsClass(uint16_t hWnd, const char* pName) {
  char aName[32];
  const INT n = win16::GetClassName(hWnd, aName, sizeof aName);
  return n > 0 && strcasecmp(aName, pName) == 0;
}

// The low four bits hold the kind of a button, static or combo box, so the numbers compared with
// this result mean something different for each class.
uint16_t LowStyle(uint16_t hWnd) {
  return static_cast<uint16_t>(win16::GetWindowLong(hWnd, win16::GWL_STYLE) & 0x0F);
}

// Tests the window's own style bit; unlike IsWindowVisible it also answers true when a parent is
// hidden.
bool IsVisibleStyle(uint16_t hWnd) {
  return (win16::GetWindowLong(hWnd, win16::GWL_STYLE) & win16::WS_VISIBLE) != 0;
}

win16::WNDPROC ProcOf(uint16_t hWnd) {
  return reinterpret_cast<win16::WNDPROC>(win16::GetWindowLong(hWnd, win16::GWL_WNDPROC));
}

// The standard procedure runs with WS_VISIBLE cleared, so that it paints nothing.
intptr_t CallHidden(win16::WNDPROC pProc, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                    intptr_t lParam) {
  // WS_VISIBLE is set again afterwards whatever it was before, so callers must have checked that
  // the window has the style; a hidden window would otherwise appear to be visible.
  const intptr_t nStyle = win16::GetWindowLong(hWnd, win16::GWL_STYLE);
  win16::SetWindowLong(hWnd, win16::GWL_STYLE, nStyle & ~static_cast<intptr_t>(win16::WS_VISIBLE));
  const intptr_t nResult = pProc ? win16::CallWindowProc(pProc, hWnd, nMsg, wParam, lParam)
                                 : win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
  // The procedure may have destroyed the window. The style is read afresh instead of writing back
  // nStyle, because a message such as BM_SETSTYLE changes other bits that have to survive.
  if (win16::IsWindow(hWnd))
    win16::SetWindowLong(hWnd, win16::GWL_STYLE,
                         win16::GetWindowLong(hWnd, win16::GWL_STYLE) | win16::WS_VISIBLE);
  return nResult;
}

// The sunken frame one pixel outside a rectangle (exclusive right and bottom).
void SunkenFrame(uint16_t hDC, const win16::RECT& rRect) {
  const FoundationData* pData = GetFoundationData();
  if (!pData || !hDC) return;
  const uint32_t nOldBack = win16::GetBkColor(hDC);
  // The frame lies wholly outside the control: a rectangle from 10 to 50 gives a start of 9 and a
  // width of 42, so the outer columns are 9 and 50, and 50 is already beyond the exclusive right
  // edge.
  const int32_t nW = rRect.right - rRect.left + 2, nH = rRect.bottom - rRect.top + 2;
  DrawOpaqueFrame(hDC, rRect.left - 1, rRect.top - 1, nW, nH, pData->nShadowColor,
                  pData->nHighlightColor);
  win16::SetBkColor(hDC, nOldBack);
}

// A window's rectangle in the client coordinates of another window.
win16::RECT RectIn(uint16_t hWnd, uint16_t hIn) {
  // GetWindowRect answers in screen coordinates, so both corners are converted separately.
  win16::RECT aRect{};
  win16::GetWindowRect(hWnd, &aRect);
  win16::POINT aTopLeft{aRect.left, aRect.top}, aBottomRight{aRect.right, aRect.bottom};
  win16::ScreenToClient(hIn, &aTopLeft);
  win16::ScreenToClient(hIn, &aBottomRight);
  return {aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y};
}

// A combo box whose list is always shown: one frame around its edit part and one around its
// list part. The parts lie inside the combo box, so the frames are drawn in its own DC as well
// as in the parent's.
void ComboFrames(uint16_t hCombo, uint16_t hParent, uint16_t hParentDC) {
  const uint16_t hComboDC = win16::GetDC(hCombo);
  for (uint16_t hPart = win16::GetWindow(hCombo, win16::GW_CHILD); hPart;
       hPart = win16::GetWindow(hPart, win16::GW_HWNDNEXT)) {
    // A hidden part gets no frame in either DC.
    if (!IsVisibleStyle(hPart)) continue;
    SunkenFrame(hParentDC, RectIn(hPart, hParent));
    if (hComboDC) SunkenFrame(hComboDC, RectIn(hPart, hCombo));
  }
  if (hComboDC) win16::ReleaseDC(hCombo, hComboDC);
}

// After a dialog's WM_PAINT: the sunken frames of its edits, bordered list boxes, bordered
// library work windows and combo boxes.
void PaintDialogControlFrames(uint16_t hDialog) {
  const uint16_t hDC = win16::GetDC(hDialog);
  if (!hDC) return;
  for (uint16_t hChild = win16::GetWindow(hDialog, win16::GW_CHILD); hChild;
       hChild = win16::GetWindow(hChild, win16::GW_HWNDNEXT)) {
    // Hidden children and windows with an owner get no frame.
    if (!IsVisibleStyle(hChild) || win16::GetWindow(hChild, win16::GW_OWNER)) continue;
    const bool bBorder = (win16::GetWindowLong(hChild, win16::GWL_STYLE) & win16::WS_BORDER) != 0;
    // Combo boxes and edits are framed whether or not they have WS_BORDER; list boxes and KNWORK
    // windows need it. A combo box with its list always shown has a frame for each visible part
    // instead of one around the whole.
    if (IsClass(hChild, "COMBOBOX")) {
      if (LowStyle(hChild) == kComboSimple)
        ComboFrames(hChild, hDialog, hDC);
      else
        SunkenFrame(hDC, RectIn(hChild, hDialog));
    } else if (IsClass(hChild, "EDIT") ||
               (bBorder && (IsClass(hChild, "LISTBOX") || IsClass(hChild, "KNWORK")))) {
      SunkenFrame(hDC, RectIn(hChild, hDialog));
    }
  }
  win16::ReleaseDC(hDialog, hDC);
}

// ---- The check-mark bitmap ------------------------------------------------------------------

uint32_t ReadLE(const uint8_t* p, int nBytes) {
  // Works from the last byte down, so the bytes 28 00 00 00 give 40. Reading single bytes needs no
  // alignment of the pointer.
  uint32_t n = 0;
  for (int i = nBytes - 1; i >= 0; --i) n = (n << 8) | p[i];
  return n;
}

// The DIB's palette takes the system colours; false when the bytes are no 16-colour DIB.
bool RecolorDib(uint8_t* pDib, uint32_t nSize, const FoundationData& rData, int32_t& rWidth,
                int32_t& rHeight, uint32_t& rBitsOffset) {
  // The size of a BITMAPINFOHEADER; the fields read below lie within it.
  constexpr uint32_t kHeader = 40;
  if (nSize < kHeader) return false;
  const uint32_t nHeaderSize = ReadLE(pDib, 4);
  rWidth = static_cast<int32_t>(ReadLE(pDib + 4, 4));
  rHeight = static_cast<int32_t>(ReadLE(pDib + 8, 4));
  const uint32_t nBitCount = ReadLE(pDib + 14, 2);
  // Accepts uncompressed DIBs with 4 bits a pixel. A negative height, which marks a top-down DIB,
  // is refused, and the limit of 0x7FFF keeps both sizes within 16 signed bits.
  if (nHeaderSize < kHeader || nHeaderSize > nSize || nBitCount != 4 || rWidth <= 0 ||
      rHeight <= 0 || rWidth > 0x7FFF || rHeight > 0x7FFF || ReadLE(pDib + 16, 4) != 0)
    return false;
  // A colour count of 0 in the header stands for the full palette, here 16 entries.
  const uint32_t nColors = ReadLE(pDib + 32, 4) ? ReadLE(pDib + 32, 4) : 16;
  if (nColors > 16) return false;
  // Rows are padded to 32 bits: 70 pixels are 280 bits, (280 + 31) / 32 is 9, and 9 * 4 gives 36
  // bytes. The 64-bit type keeps the product with the height from wrapping before it is compared
  // with the size.
  const uint64_t nStride = (static_cast<uint64_t>(rWidth) * 4 + 31) / 32 * 4;
  rBitsOffset = nHeaderSize + nColors * 4;
  if (rBitsOffset + nStride * static_cast<uint64_t>(rHeight) > nSize) return false;
  // Black, white, light grey and dark grey in the resource stand for button text, highlight, face
  // and shadow. Palette entries of other colours stay as they are.
  const struct {
    uint32_t nFrom;
    uint32_t nTo;
  } aMap[] = {{0x000000, rData.nButtonTextColor},
              {0xFFFFFF, rData.nHighlightColor},
              {0xC0C0C0, rData.nFaceColor},
              {0x808080, rData.nShadowColor}};
  for (uint32_t i = 0; i < nColors; ++i) {
    uint8_t* pEntry = pDib + nHeaderSize + 4 * i;  // blue, green, red
    // Built once before the map is searched, so a system colour just written is not mapped a
    // second time.
    const uint32_t nRgb = (static_cast<uint32_t>(pEntry[2]) << 16) |
                          (static_cast<uint32_t>(pEntry[1]) << 8) | pEntry[0];
    for (const auto& rMap : aMap)
      if (nRgb == rMap.nFrom) {
        // The two byte orders differ: the target 0x00FF0000 is pure blue as a colour reference,
        // and its 0xFF goes into the entry's first byte, which is blue.
        pEntry[0] = static_cast<uint8_t>(rMap.nTo >> 16);  // colour references are 0x00BBGGRR
        pEntry[1] = static_cast<uint8_t>(rMap.nTo >> 8);
        pEntry[2] = static_cast<uint8_t>(rMap.nTo);
        break;
      }
  }
  return true;
}

// Called at the start and again after a colour change. The handle in rGlobal is kept from one call
// to the next and its contents are drawn over, so code that holds the handle need not fetch it
// again.
void BuildCheckBitmap(GlobalData& rGlobal) {
  const FoundationData& rData = rGlobal.aFoundation;
  const uint16_t hDib = CopyOwnBitmapResource(CHECK3D_RESOURCE);
  auto* pDib = hDib ? static_cast<uint8_t*>(win16::GlobalLock(hDib)) : nullptr;
  int32_t nWidth = 0, nHeight = 0;
  uint32_t nBitsOffset = 0;
  // Without a usable DIB a bitmap from an earlier call stays in place with its old colours; if
  // there is none yet, the resource is loaded without recolouring.
  if (!pDib || !RecolorDib(pDib, win16::GlobalSize(hDib), rData, nWidth, nHeight, nBitsOffset)) {
    if (pDib) win16::GlobalUnlock(hDib);
    if (hDib) win16::GlobalFree(hDib);
    if (!rGlobal.hCheckBitmap3D) rGlobal.hCheckBitmap3D = LoadOwnBitmap(CHECK3D_RESOURCE);
    return;
  }
  if (!rGlobal.hCheckBitmap3D) {
    // A bitmap compatible with the screen has the screen's colour format, so BitBlt to a window
    // needs no conversion from monochrome.
    const uint16_t hScreen = win16::GetDC(0);
    rGlobal.hCheckBitmap3D = win16::CreateCompatibleBitmap(hScreen, I(nWidth), I(nHeight));
    win16::ReleaseDC(0, hScreen);
  }
  if (DCCache* pCache = rData.pDCCache.get(); pCache && rGlobal.hCheckBitmap3D) {
    // The bitmap is selected into a DC of the cache just for the drawing. It must be deselected
    // with the same arguments, as a bitmap can be selected into one DC at a time.
    if (const uint16_t hDC = pCache->SelectBitmap(rGlobal.hCheckBitmap3D, 0)) {
      // The header and the recoloured palette are read from the start of the memory, the pixels
      // from nBitsOffset, so the DIB has to stay locked until this returns.
      win16::StretchDIBits(hDC, 0, 0, I(nWidth), I(nHeight), 0, 0, I(nWidth), I(nHeight),
                           pDib + nBitsOffset, reinterpret_cast<const win16::BITMAPINFO*>(pDib),
                           win16::DIB_RGB_COLORS, win16::SRCCOPY);
      pCache->DeselectBitmap(rGlobal.hCheckBitmap3D, 0);
    }
  }
  win16::GlobalUnlock(hDib);
  win16::GlobalFree(hDib);
}

// ---- Procedures -----------------------------------------------------------------------------

intptr_t Dialog3DProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
intptr_t Button3DProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
intptr_t Static3DProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

// At HCBT_CREATEWND a dialog is not finished yet, so its handle is remembered and the procedure is
// replaced when the next window of another class is created, normally its first control. That is
// still before WM_INITDIALOG, which Dialog3DProc needs to see. A dialog whose procedure is not the
// standard one is left alone, and bSkipNextDialog exempts one dialog and is then cleared.
intptr_t CbtHook(INT nCode, uint16_t wParam, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (nCode == win16::HCBT_CREATEWND) {
    if (IsClass(wParam, "#32770")) {
      if (pGlobal && pGlobal->bSkipNextDialog)
        pGlobal->bSkipNextDialog = 0;
      else
        hPendingDialog = wParam;
    } else if (hPendingDialog) {
      // The dialog's first child: the dialog is made and its procedure set.
      if (win16::IsWindow(hPendingDialog) && ProcOf(hPendingDialog) == pDialogClassProc)
        win16::SetWindowLong(hPendingDialog, win16::GWL_WNDPROC,
                             reinterpret_cast<intptr_t>(&Dialog3DProc));
      hPendingDialog = 0;
    }
  }
  // The hook does not block a creation itself: it passes on the answer of the next hook in the
  // chain.
  return win16::CallNextHookEx(pGlobal ? pGlobal->hCbtHook3D : 0, nCode, wParam, lParam);
}

// The check boxes, radio buttons, push buttons, group boxes and plain texts of a dialog.
void SubclassDialogControls(uint16_t hDialog) {
  if (IsNewLook()) return;
  for (uint16_t hChild = win16::GetWindow(hDialog, win16::GW_CHILD); hChild;
       hChild = win16::GetWindow(hChild, win16::GW_HWNDNEXT)) {
    if (win16::GetWindow(hChild, win16::GW_OWNER)) continue;
    const uint16_t nLow = LowStyle(hChild);
    win16::WNDPROC pNew = nullptr;
    // Kind 8 is the user button and kind 11 the owner-drawn one, which paint themselves, so both
    // are left out; group boxes (7) and automatic radio buttons (9) pass. Statics 0 to 2 are left,
    // centred and right-aligned text, while icons and plain rectangles have higher numbers.
    // Comparing the procedure leaves a control alone that somebody has subclassed already.
    if (IsClass(hChild, "BUTTON") && nLow != 8 && nLow < 10 && ProcOf(hChild) == pButtonClassProc)
      pNew = &Button3DProc;
    else if (IsClass(hChild, "STATIC") && nLow <= 2 && ProcOf(hChild) == pStaticClassProc)
      pNew = &Static3DProc;
    if (pNew) win16::SetWindowLong(hChild, win16::GWL_WNDPROC, reinterpret_cast<intptr_t>(pNew));
  }
}

intptr_t Dialog3DProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  switch (nMsg) {
    case win16::WM_SETTEXT:
    case win16::WM_NCPAINT:
    case win16::WM_NCACTIVATE: {
      intptr_t nResult = 0;
      // False means a dialog that is hidden or has no modal frame; the standard procedure then
      // paints the caption and frame as usual.
      if (Paint3DDialogFrame(hWnd, nMsg, wParam, lParam, nResult)) return nResult;
      break;
    }
    case win16::WM_PAINT: {
      // The standard procedure paints first, because the frames lie on the dialog's own surface
      // and its background would cover them. Handling the message may destroy the dialog, hence
      // the test before drawing.
      const intptr_t nResult = win16::CallWindowProc(pDialogClassProc, hWnd, nMsg, wParam, lParam);
      if (win16::IsWindow(hWnd)) PaintDialogControlFrames(hWnd);
      return nResult;
    }
    case win16::WM_CTLCOLOR: {
      // In the 16-bit message the high word of lParam is the kind of control, the low word its
      // window, and wParam the DC.
      const uint16_t nType = static_cast<uint16_t>(static_cast<uint32_t>(lParam) >> 16);
      const auto hChild = static_cast<uint16_t>(lParam & 0xFFFF);
      const FoundationData* pData = GetFoundationData();
      // A request of the list box kind gets the face colour just when it comes from a combo box
      // with an edit field and a drop-down list; other lists and edits go on to the standard
      // procedure.
      const bool bFace = nType == win16::CTLCOLOR_BTN || nType == win16::CTLCOLOR_DLG ||
                         nType == win16::CTLCOLOR_STATIC ||
                         (nType == win16::CTLCOLOR_LISTBOX && IsClass(hChild, "COMBOBOX") &&
                          LowStyle(hChild) == kComboDropDown);
      // The two colours apply to the text and the returned brush to the area around it. Answering
      // here also means that the standard procedure does not pass the message on to the program's
      // dialog procedure.
      if (bFace && pData) {
        win16::SetTextColor(wParam, pData->nButtonTextColor);
        win16::SetBkColor(wParam, pData->nFaceColor);
        return pData->hFaceBrush;
      }
      break;
    }
    // The controls are subclassed before the program's own dialog procedure gets the message, so
    // what it sets on them already goes through the look.
    case win16::WM_INITDIALOG: SubclassDialogControls(hWnd); break;
    default: break;
  }
  return win16::CallWindowProc(pDialogClassProc, hWnd, nMsg, wParam, lParam);
}

// For changes outside WM_PAINT: draws at once instead of invalidating, which would show the
// control erased for a moment.
void PaintNow(uint16_t hWnd, uint16_t nKind, bool bStateOnly, bool bErase) {
  if (const uint16_t hDC = win16::GetDC(hWnd)) {
    Draw3DButtonControl(hWnd, hDC, nKind, bStateOnly, true, bErase);
    win16::ReleaseDC(hWnd, hDC);
  }
}

void PaintInPaint(uint16_t hWnd, uint16_t nKind) {
  win16::PAINTSTRUCT aPaint;
  // BeginPaint and EndPaint have to run even when Draw3DButtonControl decides to draw nothing;
  // otherwise the region stays invalid and WM_PAINT comes again without end.
  const uint16_t hDC = win16::BeginPaint(hWnd, &aPaint);
  Draw3DButtonControl(hWnd, hDC, nKind, false, true, true);
  win16::EndPaint(hWnd, &aPaint);
}

// The 3D button procedure over a button's own procedure; true when it answered.
bool ButtonMessage(win16::WNDPROC pProc, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                   intptr_t lParam, intptr_t& rResult) {
  const uint16_t nKind = LowStyle(hWnd) == kGroupBoxStyle ? LOOK3D_GROUPBOX : LOOK3D_BUTTON;
  switch (nMsg) {
    case win16::WM_SETFOCUS:
    case win16::WM_KILLFOCUS:
    case win16::WM_ENABLE:
    case win16::WM_SETTEXT:
    case win16::BM_SETCHECK:
    case win16::BM_SETSTYLE:
    case win16::BM_SETSTATE: {
      // For a hidden button the caller's standard procedure handles the message as it is, since
      // there is nothing to paint.
      if (!IsVisibleStyle(hWnd)) return false;
      rResult = CallHidden(pProc, hWnd, nMsg, wParam, lParam);
      // These changes leave the background as it was, so it is not filled again, which avoids
      // flicker. For BM_SETSTYLE an lParam of 0 means without redraw. BM_SETSTATE further limits a
      // check box or radio button to its image.
      const bool bNoErase = nMsg == win16::WM_SETFOCUS || nMsg == win16::WM_KILLFOCUS ||
                            nMsg == win16::BM_SETSTATE ||
                            (nMsg == win16::BM_SETSTYLE && lParam == 0);
      if (win16::IsWindow(hWnd)) PaintNow(hWnd, nKind, nMsg == win16::BM_SETSTATE, !bNoErase);
      return true;
    }
    case win16::WM_PAINT:
      // The standard procedure is not called for painting; the look draws the whole control.
      PaintInPaint(hWnd, nKind);
      rResult = 0;
      return true;
    default: return false;
  }
}

// A static's own area and its rectangle in the parent, grown by one pixel.
void InvalidateTextAndFrame(uint16_t hWnd) {
  // The static is painted again through WM_PAINT, where StaticMessage decides anew whether the
  // look or the standard procedure draws it. The parent's area is included so that the pixels
  // around the control are renewed too.
  win16::InvalidateRect(hWnd, nullptr, win16::TRUE);
  if (const uint16_t hParent = win16::GetParent(hWnd)) {
    win16::RECT aRect = RectIn(hWnd, hParent);
    aRect = {I(aRect.left - 1), I(aRect.top - 1), I(aRect.right + 1), I(aRect.bottom + 1)};
    win16::InvalidateRect(hParent, &aRect, win16::TRUE);
  }
}

// The 3D static procedure: disabled texts are painted by the look.
bool StaticMessage(win16::WNDPROC pProc, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                   intptr_t lParam, intptr_t& rResult) {
  const bool bVisible = IsVisibleStyle(hWnd);
  switch (nMsg) {
    case win16::WM_SETTEXT:
      // An enabled text is left to the standard procedure, whose normal drawing is good enough for
      // the look.
      if (!bVisible || win16::IsWindowEnabled(hWnd)) return false;
      rResult = CallHidden(pProc, hWnd, nMsg, wParam, lParam);
      if (win16::IsWindow(hWnd)) PaintNow(hWnd, LOOK3D_FIXEDTEXT, false, true);
      return true;
    case win16::WM_PAINT:
      if (!bVisible || win16::IsWindowEnabled(hWnd)) return false;
      PaintInPaint(hWnd, LOOK3D_FIXEDTEXT);
      rResult = 0;
      return true;
    case win16::WM_ENABLE: {
      if (!bVisible) return false;
      // Runs without CallHidden: whatever the procedure paints here is replaced by the WM_PAINT
      // that the invalidation below brings about.
      rResult = pProc ? win16::CallWindowProc(pProc, hWnd, nMsg, wParam, lParam)
                      : win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
      if (win16::IsWindow(hWnd)) InvalidateTextAndFrame(hWnd);
      return true;
    }
    default: return false;
  }
}

intptr_t Button3DProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  // False from ButtonMessage means not handled, so the message goes on to the class procedure.
  // Handle3DControlMessage uses the same function with the previous procedure of its own control.
  if (ButtonMessage(pButtonClassProc, hWnd, nMsg, wParam, lParam, nResult)) return nResult;
  return win16::CallWindowProc(pButtonClassProc, hWnd, nMsg, wParam, lParam);
}

intptr_t Static3DProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  intptr_t nResult = 0;
  if (StaticMessage(pStaticClassProc, hWnd, nMsg, wParam, lParam, nResult)) return nResult;
  return win16::CallWindowProc(pStaticClassProc, hWnd, nMsg, wParam, lParam);
}

// ---- Painting -------------------------------------------------------------------------------

// The rectangle goes to GDI as it stands, also one with its edges swapped, which
// DrawOpaqueBlock would leave out.
void FillSolid(uint16_t hDC, const win16::RECT& rRect, uint32_t nColor) {
  // ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background colour,
  // so no brush has to be created; the old colour is put back.
  const uint32_t nOld = win16::SetBkColor(hDC, nColor);
  win16::ExtTextOut(hDC, rRect.left, rRect.top, win16::ETO_OPAQUE, &rRect, "", 0, nullptr);
  win16::SetBkColor(hDC, nOld);
}

void DrawGroupBox(uint16_t hDC, const win16::RECT& rClient, const char* pText, bool bErase,
                  bool bEnabled, const FoundationData& rData) {
  win16::TEXTMETRIC aMetric{};
  win16::GetTextMetrics(hDC, &aMetric);
  const int32_t nTextHeight = aMetric.tmHeight;
  if (bErase) {
    // Just the band behind the text line is erased. The inside of the box is left alone, as other
    // controls usually stand there.
    const win16::RECT aBand{0, 0, rClient.right, I(nTextHeight)};
    win16::FillRect(hDC, &aBand, rData.hFaceBrush);
  }
  // Without a text the second piece of the top line starts at 8 and overlaps the first, which
  // covers columns 0 to 9, so the line has no gap.
  int32_t nTextRight = 8;
  if (*pText) {
    win16::RECT aMeasure{12, 0, rClient.right, I(nTextHeight)};
    win16::DrawText(hDC, pText, -1, &aMeasure, win16::DT_SINGLELINE | win16::DT_CALCRECT);
    // A text measured from 12 to 52 gets a patch from 10 to 54: two pixels of face colour on
    // either side, cut at the client's right edge.
    const win16::RECT aText{10, 0, I(std::min<int32_t>(aMeasure.right + 2, rClient.right)),
                            I(nTextHeight)};
    FillSolid(hDC, aText, rData.nFaceColor);
    win16::RECT aDraw{12, 0, aText.right, aText.bottom};
    win16::SetBkColor(hDC, rData.nFaceColor);
    Draw3DText(hDC, rData.nFaceColor, pText, -1,
               Rectangle(aDraw.left, aDraw.top, aDraw.right, aDraw.bottom), win16::DT_SINGLELINE,
               bEnabled);
    nTextRight = aText.right;
  }
  // The etched frame: shadow lines, interrupted under the text, highlight lines one pixel
  // right and below them.
  const int32_t nTop = nTextHeight / 2, nRight = rClient.right - 2, nBottom = rClient.bottom - 2;
  const uint32_t nOldBack = win16::GetBkColor(hDC);
  for (int nPass = 0; nPass < 2; ++nPass) {
    const uint32_t nColor = nPass ? rData.nHighlightColor : rData.nShadowColor;
    const int32_t d = nPass;
    // Subtracting d makes both passes end at column 9, just before the text's patch at 10.
    DrawOpaqueBlock(hDC, d, nTop + d, std::min<int32_t>(10, nRight) - d, 1, nColor);
    DrawOpaqueBlock(hDC, nTextRight + d, nTop + d, nRight - nTextRight + 1, 1, nColor);
    DrawOpaqueBlock(hDC, d, nTop + d, 1, nBottom - nTop + 1, nColor);
    DrawOpaqueBlock(hDC, d, nBottom + d, nRight + 1, 1, nColor);
    DrawOpaqueBlock(hDC, nRight + d, nTop + d, 1, nBottom - nTop + 1, nColor);
  }
  win16::SetBkColor(hDC, nOldBack);
}

void DrawFixedText(uint16_t hDC, uint16_t hWnd, const win16::RECT& rClient, const char* pText,
                   bool bErase, const FoundationData& rData) {
  if (bErase) win16::FillRect(hDC, &rClient, rData.hFaceBrush);
  const uint16_t nStyle = LowStyle(hWnd);
  uint16_t nFormat = win16::DT_WORDBREAK | win16::DT_EXPANDTABS;
  // Kinds from 4 up, such as left-aligned text without wrapping (12), are drawn without word
  // breaks.
  if (nStyle & 0x0C)
    nFormat = win16::DT_EXPANDTABS;
  else if (nStyle == 1)
    nFormat |= win16::DT_CENTER;
  else if (nStyle == 2)
    nFormat |= win16::DT_RIGHT;
  win16::SetBkColor(hDC, rData.nFaceColor);
  Draw3DText(hDC, rData.nFaceColor, pText, -1,
             Rectangle(rClient.left, rClient.top, rClient.right, rClient.bottom), nFormat,
             win16::IsWindowEnabled(hWnd) != 0);
}

// The column and row of a check box's or radio button's image.
void CheckImage(uint16_t nStyle, uint16_t nCheck, bool bEnabled, bool bPressed, int16_t& rX,
                int16_t& rY) {
  // Kinds 4 and 9 are the radio button and the automatic radio button; the other kinds that come
  // here use the check box rows.
  const bool bRadio = nStyle == 4 || nStyle == 9;
  // Columns are 14 pixels apart. A checked box is at 14, pressed at 14 + 28 = 42, and disabled at
  // 56; an unchecked one at 0, and at 28 when pressed or disabled. The state 2 of a three-state
  // box moves to the third row, at 26. Disabled takes precedence over pressed.
  rX = nCheck ? CHECK3D_WIDTH : 0;
  rY = bRadio ? CHECK3D_HEIGHT : (nCheck == 2 ? 2 * CHECK3D_HEIGHT : 0);
  if (!bEnabled)
    rX = rX ? 4 * CHECK3D_WIDTH : 2 * CHECK3D_WIDTH;
  else if (bPressed)
    rX = static_cast<int16_t>(rX + 2 * CHECK3D_WIDTH);
}

void DrawCheckButton(uint16_t hDC, uint16_t hWnd, uint16_t nStyle, uint16_t nState,
                     const win16::RECT& rClient, const char* pText, bool bStateOnly, bool bErase,
                     GlobalData& rGlobal) {
  const FoundationData& rData = rGlobal.aFoundation;
  if (bErase) win16::FillRect(hDC, &rClient, rData.hFaceBrush);
  const bool bEnabled = win16::IsWindowEnabled(hWnd) != 0;
  const auto nCheck = static_cast<uint16_t>(win16::SendMessage(hWnd, win16::BM_GETCHECK, 0, 0));
  int16_t nX = 0, nY = 0;
  CheckImage(nStyle, nCheck, bEnabled, (nState & kStatePressed) != 0, nX, nY);
  // Centres the image of 13 rows: a client height of 20 gives 10 - 7 = 3, so it covers rows 3 to
  // 15. Without a bitmap the text is still drawn.
  const int32_t nTop = rClient.bottom / 2 - 7;
  if (DCCache* pCache = rData.pDCCache.get(); pCache && rGlobal.hCheckBitmap3D) {
    if (const uint16_t hBitmapDC = pCache->SelectBitmap(rGlobal.hCheckBitmap3D, 0)) {
      win16::BitBlt(hDC, 0, I(nTop), CHECK3D_WIDTH, CHECK3D_HEIGHT, hBitmapDC, nX, nY,
                    win16::SRCCOPY);
      pCache->DeselectBitmap(rGlobal.hCheckBitmap3D, 0);
    }
  }
  if (bStateOnly) return;
  // The text starts four pixels right of the image, which ends before column 14. DT_CALCRECT sizes
  // the rectangle and draws nothing; the result is then centred vertically and cut at the right
  // edge.
  win16::RECT aText{18, 0, rClient.right, rClient.bottom};
  win16::DrawText(hDC, pText, -1, &aText, win16::DT_SINGLELINE | win16::DT_CALCRECT);
  const int32_t nHeight = aText.bottom - aText.top;
  aText.top = I((rClient.bottom - nHeight) / 2);
  aText.bottom = I(aText.top + nHeight);
  aText.right = I(std::min<int32_t>(aText.right, rClient.right));
  const win16::RECT aRing{I(aText.left - 2), I(aText.top - 1), I(aText.right + 2),
                          I(aText.bottom + 3)};
  // DrawFocusRect inverts pixels, so a focus rectangle left from before would be removed by
  // drawing it again. Painting the ring in the face colour first gives it a known ground, also
  // when the caller asked for no erasing.
  win16::FrameRect(hDC, &aRing, rData.hFaceBrush);
  const win16::RECT aStrip{aRing.left, aRing.bottom, aRing.right, I(aRing.bottom + 2)};
  win16::FillRect(hDC, &aStrip, rData.hFaceBrush);
  win16::SetBkColor(hDC, rData.nFaceColor);
  Draw3DText(hDC, rData.nFaceColor, pText, -1,
             Rectangle(aText.left, aText.top, aText.right, aText.bottom), win16::DT_SINGLELINE,
             bEnabled);
  if (win16::GetFocus() == hWnd) win16::DrawFocusRect(hDC, &aRing);
}

void DrawPushButton(uint16_t hDC, uint16_t hWnd, uint16_t nStyle, uint16_t nState,
                    const win16::RECT& rClient, const char* pText, const FoundationData& rData) {
  uint16_t nFrame = 0x40;
  // Kind 1 is the default push button.
  if (nStyle == 1) nFrame |= 0x01;
  if (nState & kStatePressed) nFrame |= 0x08;
  // Rectangle has inclusive edges and RECT exclusive ones, hence the -1 here and the +1 when the
  // inner rectangle is turned back. Until the controls layer has set a frame procedure the text
  // uses the whole client area and no frame is drawn.
  const Rectangle aOuter(0, 0, rClient.right - 1, rClient.bottom - 1);
  const Rectangle aInner = pButtonFrame ? pButtonFrame(hDC, aOuter, nFrame) : aOuter;
  win16::RECT aText{I(aInner.Left()), I(aInner.Top()), I(aInner.Right() + 1),
                    I(aInner.Bottom() + 1)};
  // The text must not fill its background, or it would cover the face that the frame procedure has
  // drawn.
  const INT nOldMode = win16::SetBkMode(hDC, win16::TRANSPARENT);
  Draw3DText(hDC, rData.nFaceColor, pText, -1,
             Rectangle(aText.left, aText.top, aText.right, aText.bottom),
             win16::DT_CENTER | win16::DT_VCENTER | win16::DT_SINGLELINE,
             win16::IsWindowEnabled(hWnd) != 0);
  if (win16::GetFocus() == hWnd) {
    // The focus rectangle surrounds the text, not the button. For a text of 40 x 16 centred at 50,
    // 12 it runs from 29 to 72 and from 3 to 21; left and right are held four pixels inside the
    // client area when the text is wide.
    win16::RECT aMeasure = aText;
    win16::DrawText(hDC, pText, -1, &aMeasure, win16::DT_SINGLELINE | win16::DT_CALCRECT);
    const int32_t nWidth = aMeasure.right - aMeasure.left, nHeight = aMeasure.bottom - aMeasure.top;
    const int32_t nCenterX = (aText.left + aText.right) / 2;
    const int32_t nCenterY = (aText.top + aText.bottom) / 2;
    const win16::RECT aFocus{I(std::max<int32_t>(4, nCenterX - nWidth / 2 - 1)),
                             I(nCenterY - nHeight / 2 - 1),
                             I(std::min<int32_t>(rClient.right - 4, nCenterX + nWidth / 2 + 2)),
                             I(nCenterY + (nHeight + 1) / 2 + 1)};
    win16::DrawFocusRect(hDC, &aFocus);
  }
  win16::SetBkMode(hDC, nOldMode);
}

// The frame of a library window's bordered child, in the DC of the sibling it falls into when
// the window clips its children.
void ChildFrame(uint16_t hParent, uint16_t hDC, const win16::RECT& rRect, uint16_t hChild) {
  // With WS_CLIPCHILDREN the parent's DC cannot draw on its children, so the part of a frame that
  // falls on a neighbouring child would be lost.
  if (win16::GetWindowLong(hParent, win16::GWL_STYLE) & win16::WS_CLIPCHILDREN) {
    win16::POINT aCorner{I(rRect.left - 1), I(rRect.top - 1)};
    // The neighbour is found by the pixel diagonally outside the top left corner, so one sibling
    // at most is drawn into. The parent itself and the framed child are not neighbours.
    const uint16_t hOther = win16::ChildWindowFromPoint(hParent, aCorner);
    if (hOther && hOther != hParent && hOther != hChild) {
      if (const uint16_t hOtherDC = win16::GetDC(hOther)) {
        win16::POINT aTopLeft{rRect.left, rRect.top}, aBottomRight{rRect.right, rRect.bottom};
        // There is no direct conversion between two windows here, so the corners go through screen
        // coordinates.
        win16::ClientToScreen(hParent, &aTopLeft);
        win16::ClientToScreen(hParent, &aBottomRight);
        win16::ScreenToClient(hOther, &aTopLeft);
        win16::ScreenToClient(hOther, &aBottomRight);
        SunkenFrame(hOtherDC, {aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y});
        win16::ReleaseDC(hOther, hOtherDC);
      }
    }
  }
  SunkenFrame(hDC, rRect);
}

}  // namespace

// ---- Interface ------------------------------------------------------------------------------

void SetButtonFrameProc(ButtonFrameProc pProc) { pButtonFrame = pProc; }

void Enable3DLook(bool bColorsOnly) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // The flag is set on the new look as well, so code that paints has to ask IsNewLook besides
  // Is3DLookInstalled.
  pGlobal->b3DLookInstalled = 1;
  if (IsNewLook()) return;
  BuildCheckBitmap(*pGlobal);
  if (bColorsOnly) return;
  // Must come before the hook is set: CbtHook and SubclassDialogControls recognise standard
  // windows by comparing with these procedures. They are the same for every task, so the first
  // task to get here reads them.
  if (!pDialogClassProc) {
    win16::WNDCLASS aClass;
    if (win16::GetClassInfo(0, win16::MAKEINTATOM(kDialogAtom), &aClass))
      pDialogClassProc = aClass.lpfnWndProc;
    if (win16::GetClassInfo(0, "BUTTON", &aClass)) pButtonClassProc = aClass.lpfnWndProc;
    if (win16::GetClassInfo(0, "STATIC", &aClass)) pStaticClassProc = aClass.lpfnWndProc;
  }
  // The hook covers the current task alone, and the stored handle keeps a second call from setting
  // another.
  if (!pGlobal->hCbtHook3D)
    pGlobal->hCbtHook3D = win16::SetWindowsHookEx(win16::WH_CBT, &CbtHook, GetLibraryInstance(),
                                                  win16::GetCurrentTask());
}

void Disable3DLook() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || IsNewLook()) return;
  // GDI does not delete a bitmap that is still selected into a DC, so the cache lets go of it
  // first. That needs the DC cache to exist still, which FreeTaskObjects ensures by dropping the
  // cache after this call.
  if (pGlobal->hCheckBitmap3D) {
    if (DCCache* pCache = pGlobal->aFoundation.pDCCache.get())
      pCache->DeselectBitmap(pGlobal->hCheckBitmap3D, 0);
    win16::DeleteObject(pGlobal->hCheckBitmap3D);
    pGlobal->hCheckBitmap3D = 0;
  }
  // Stops new dialogs from being subclassed. Those already subclassed keep their 3D procedures,
  // which manage without the bitmap.
  if (pGlobal->hCbtHook3D) {
    win16::UnhookWindowsHookEx(pGlobal->hCbtHook3D);
    pGlobal->hCbtHook3D = 0;
  }
  pGlobal->b3DLookInstalled = 0;
}

bool Is3DLookInstalled() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal && pGlobal->b3DLookInstalled;
}

void DrawControlFrames(Window& rWindow, uint16_t hDC) {
  const List* pList = rWindow.GetBorderedChildren();
  const uint16_t hParent = rWindow.GetWindowHandle();
  if (!pList || !hParent || !hDC) return;
  for (uint32_t i = 0; i < pList->Count(); ++i) {
    auto* pChild = static_cast<Window*>(pList->GetObject(i));
    const uint16_t hChild = pChild ? pChild->GetWindowHandle() : 0;
    if (!hChild) continue;
    const uint32_t nKind = pChild->GetKindFlags();
    // A list box with the drop-down flag is a combo box natively as well.
    const bool bCombo = (nKind & WK_COMBOBOX) || ((nKind & WK_LISTBOX) && (nKind & WK_DROPDOWN));
    if (bCombo && LowStyle(hChild) == kComboSimple) {
      ComboFrames(hChild, hParent, hDC);
      continue;
    }
    const win16::RECT aWindow = RectIn(hChild, hParent);
    const Size aSize = pChild->GetOutputSizePixel();
    // The position comes from the native window, the extent from the library's output size, so the
    // frame fits what the library regards as the control's area.
    const win16::RECT aRect{aWindow.left, aWindow.top, I(aWindow.left + aSize.Width()),
                            I(aWindow.top + aSize.Height())};
    ChildFrame(hParent, hDC, aRect, hChild);
  }
}

void Draw3DButtonControl(uint16_t hWnd, uint16_t hDC, uint16_t nKind, bool bStateOnly,
                         bool bUseFont, bool bErase) {
  GlobalData* pGlobal = GetGlobalData();
  // IsWindowVisible also asks the parents, so a control on a hidden dialog is not painted.
  if (!pGlobal || !hDC || !win16::IsWindowVisible(hWnd)) return;
  const FoundationData& rData = pGlobal->aFoundation;
  uint16_t hOldFont = 0;
  if (bUseFont)
    if (const auto hFont = static_cast<uint16_t>(win16::SendMessage(hWnd, win16::WM_GETFONT, 0, 0)))
      hOldFont = win16::SelectObject(hDC, hFont);
  const uint32_t nOldText = win16::SetTextColor(hDC, rData.nButtonTextColor);
  const uint32_t nOldBack = win16::GetBkColor(hDC);
  win16::RECT aClient{};
  win16::GetClientRect(hWnd, &aClient);
  char aText[kTextMax] = {};
  win16::GetWindowText(hWnd, aText, kTextMax);
  const bool bEnabled = win16::IsWindowEnabled(hWnd) != 0;
  if (nKind & LOOK3D_GROUPBOX) {
    DrawGroupBox(hDC, aClient, aText, bErase, bEnabled, rData);
  } else if (nKind & LOOK3D_FIXEDTEXT) {
    DrawFixedText(hDC, hWnd, aClient, aText, bErase, rData);
  } else if (nKind & LOOK3D_BUTTON) {
    const uint16_t nStyle = LowStyle(hWnd);
    const auto nState = static_cast<uint16_t>(win16::SendMessage(hWnd, win16::BM_GETSTATE, 0, 0));
    // Kinds 0 and 1 are the push buttons; the group box has been dealt with above, so the rest are
    // check boxes and radio buttons.
    if (nStyle > 1)
      DrawCheckButton(hDC, hWnd, nStyle, nState, aClient, aText, bStateOnly, bErase, *pGlobal);
    else
      DrawPushButton(hDC, hWnd, nStyle, nState, aClient, aText, rData);
  }
  // The DC may belong to a running paint or to a caller who goes on using it, so colours and font
  // are put back as they were.
  win16::SetBkColor(hDC, nOldBack);
  win16::SetTextColor(hDC, nOldText);
  if (hOldFont) win16::SelectObject(hDC, hOldFont);
}

void Draw3DText(uint16_t hDC, uint32_t nBackColor, const char* pText, int16_t nLen,
                const Rectangle& rRect, uint16_t nFormat, bool bEnabled) {
  if (!pText || !hDC) return;
  win16::RECT aRect{I(rRect.Left()), I(rRect.Top()), I(rRect.Right()), I(rRect.Bottom())};
  if (bEnabled) {
    win16::DrawText(hDC, pText, nLen, &aRect, nFormat);
    return;
  }
  const bool bTransparent = win16::GetBkMode(hDC) == win16::TRANSPARENT;
  uint32_t nGray = win16::GetSysColor(win16::COLOR_GRAYTEXT);
  // A grey text colour of 0 means that the display has no solid grey; GrayString then dithers the
  // text. It calls GrayTextOutput before it returns, so aData may live on the stack.
  if (!nGray) {
    if (!bTransparent) FillSolid(hDC, aRect, nBackColor);
    const GrayTextData aData{pText, I(aRect.right - aRect.left), I(aRect.bottom - aRect.top),
                             nFormat};
    win16::GrayString(hDC, 0, &GrayTextOutput, reinterpret_cast<intptr_t>(&aData),
                      NativeTextLength(pText, nLen), aRect.left, aRect.top,
                      I(aRect.right - aRect.left + 1), I(aRect.bottom - aRect.top + 1));
    return;
  }
  // A grey that would vanish on the background becomes the other grey.
  if (nGray == nBackColor) nGray = nGray == 0x808080 ? 0xC0C0C0 : 0x808080;
  const uint32_t nOldText = win16::GetTextColor(hDC);
  if (IsNewLook()) {
    // The new look engraves the text: a white copy one pixel right and down, then the grey one
    // over it. Both need transparent mode, as an opaque second text would wipe out the first; an
    // opaque background is therefore filled beforehand.
    win16::RECT aShifted{I(aRect.left + 1), I(aRect.top + 1), I(aRect.right + 1),
                         I(aRect.bottom + 1)};
    if (!bTransparent) FillSolid(hDC, aShifted, nBackColor);
    const INT nOldMode = win16::SetBkMode(hDC, win16::TRANSPARENT);
    win16::SetTextColor(hDC, 0xFFFFFF);
    win16::DrawText(hDC, pText, nLen, &aShifted, nFormat);
    win16::SetTextColor(hDC, nGray);
    win16::DrawText(hDC, pText, nLen, &aRect, nFormat);
    win16::SetBkMode(hDC, nOldMode);
  } else {
    win16::SetTextColor(hDC, nGray);
    win16::DrawText(hDC, pText, nLen, &aRect, nFormat);
  }
  win16::SetTextColor(hDC, nOldText);
}

// Answers three messages that would make the standard procedure draw a flat caption or frame. The
// default handling runs hidden, so it stores the new text or active state without drawing, and
// then the look paints in the window DC, whose origin is the window's top left corner.
bool Paint3DDialogFrame(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                        intptr_t& rResult) {
  const FoundationData* pData = GetFoundationData();
  const intptr_t nStyle = win16::GetWindowLong(hWnd, win16::GWL_STYLE);
  if (!pData || !(nStyle & win16::WS_VISIBLE) || !(nStyle & win16::DS_MODALFRAME)) return false;
  rResult = CallHidden(nullptr, hWnd, nMsg, wParam, lParam);
  // The message has been handled even if the window is gone or has no DC, so the caller must not
  // pass it on again.
  if (!win16::IsWindow(hWnd)) return true;
  const uint16_t hDC = win16::GetWindowDC(hWnd);
  if (!hDC) return true;
  // While WM_NCACTIVATE is handled wParam gives the state being entered; for the other messages
  // the active window is asked.
  const bool bActive =
      nMsg == win16::WM_NCACTIVATE ? wParam != 0 : win16::GetActiveWindow() == hWnd;
  win16::RECT aWindow{};
  win16::GetWindowRect(hWnd, &aWindow);
  const int32_t nW = aWindow.right - aWindow.left, nH = aWindow.bottom - aWindow.top;
  const int32_t nFrameX = win16::GetSystemMetrics(win16::SM_CXDLGFRAME);
  const int32_t nFrameY = win16::GetSystemMetrics(win16::SM_CYDLGFRAME);
  const int32_t nBoxW = win16::GetSystemMetrics(win16::SM_CXSIZE);
  const int32_t nBoxH = win16::GetSystemMetrics(win16::SM_CYSIZE);
  // WS_CAPTION consists of two bits, one of which is WS_BORDER, so the whole mask is compared.
  const bool bCaption = (nStyle & win16::WS_CAPTION) == win16::WS_CAPTION;
  const uint32_t nOldBack = win16::GetBkColor(hDC);
  // A new text or a change of activation needs just the caption below; the frame is drawn for
  // WM_NCPAINT.
  if (nMsg == win16::WM_NCPAINT) {
    const win16::RECT aBands[4] = {{0, 0, I(nW), I(nFrameY)},
                                   {0, I(nH - nFrameY), I(nW), I(nH)},
                                   {0, 0, I(nFrameX), I(nH)},
                                   {I(nW - nFrameX), 0, I(nW), I(nH)}};
    for (const win16::RECT& rBand : aBands) win16::FillRect(hDC, &rBand, pData->hFaceBrush);
    // The inner highlight first, so that the outer frame's bottom and right edge end on top.
    DrawOpaqueBlock(hDC, 1, 1, nW - 2, 1, pData->nHighlightColor);
    DrawOpaqueBlock(hDC, 1, 1, 1, nH - 2, pData->nHighlightColor);
    DrawOpaqueFrame(hDC, 0, 0, nW, nH, pData->nShadowColor, pData->nFrameColor);
    if (bCaption) {
      const int32_t nTop = nFrameY, nBottom = nFrameY + nBoxH;
      DrawOpaqueBlock(hDC, nFrameX, nTop - 1, nW - 2 * nFrameX, 1, pData->nShadowColor);
      DrawOpaqueBlock(hDC, nFrameX, nBottom, nW - 2 * nFrameX, 1, pData->nHighlightColor);
      DrawOpaqueBlock(hDC, nFrameX + nBoxW, nTop, 1, nBoxH, pData->nFrameColor);
      if (const uint16_t hClose = win16::LoadBitmap(0, win16::MAKEINTRESOURCE(win16::OBM_CLOSE))) {
        if (const uint16_t hMemDC = win16::CreateCompatibleDC(hDC)) {
          const uint16_t hOld = win16::SelectObject(hMemDC, hClose);
          // Copies the top left part of the system bitmap, as large as one caption button.
          win16::BitBlt(hDC, I(nFrameX), I(nTop), I(nBoxW), I(nBoxH), hMemDC, 0, 0, win16::SRCCOPY);
          // The bitmap must leave the DC before either of them is deleted.
          win16::SelectObject(hMemDC, hOld);
          win16::DeleteDC(hMemDC);
        }
        win16::DeleteObject(hClose);
      }
    }
  }
  if (bCaption) {
    // With a width of 300, a frame of 4 and a button of 18 the bar runs from 25 to 294, clear of
    // the dividing line at 22.
    const win16::RECT aBar{I(nBoxW + nFrameX + 3), I(nFrameY), I(nW - nFrameX - 2),
                           I(nFrameY + nBoxH)};
    FillSolid(hDC, aBar, bActive ? pData->nActiveCaptionColor : pData->nInactiveCaptionColor);
    char aText[kTextMax] = {};
    win16::GetWindowText(hWnd, aText, kTextMax);
    const INT nOldMode = win16::SetBkMode(hDC, win16::TRANSPARENT);
    const uint32_t nOldText = win16::SetTextColor(
        hDC, bActive ? pData->nCaptionTextColor : pData->nInactiveCaptionTextColor);
    win16::RECT aDraw = aBar;
    // DT_NOPREFIX shows an ampersand in the title as it is.
    win16::DrawText(
        hDC, aText, -1, &aDraw,
        win16::DT_CENTER | win16::DT_VCENTER | win16::DT_SINGLELINE | win16::DT_NOPREFIX);
    win16::SetTextColor(hDC, nOldText);
    win16::SetBkMode(hDC, nOldMode);
  }
  win16::SetBkColor(hDC, nOldBack);
  win16::ReleaseDC(hWnd, hDC);
  return true;
}

namespace {

// WM_PAINT of a library control in the 3D look: the control's own Paint first, inside the
// paint; the look where Paint reached the default.
void PaintLibraryControl(Window& rWindow, uint16_t hWnd, uint16_t nLookKind) {
  // A DC the window holds is given up first, so that Paint draws through the DC of BeginPaint,
  // which is clipped to the invalid region.
  rWindow.ReleaseDC();
  win16::PAINTSTRUCT aPaint;
  const uint16_t hDC = win16::BeginPaint(hWnd, &aPaint);
  rWindow.SetLentDC(hDC);
  // Cleared so that the bit tells afterwards whether this Paint, and not an earlier message,
  // reached the default.
  rWindow.nDefaultBits &= static_cast<uint8_t>(~WD_PAINT);
  const Rectangle aPixel(Point(aPaint.rcPaint.left, aPaint.rcPaint.top),
                         Point(aPaint.rcPaint.right, aPaint.rcPaint.bottom));
  rWindow.Paint(rWindow.PixelToLogic(aPixel));
  // Paint may destroy the window; after that neither rWindow nor the DC may be touched.
  if (!win16::IsWindow(hWnd)) return;
  rWindow.SetLentDC(0);
  if (rWindow.nDefaultBits & WD_PAINT) Draw3DButtonControl(hWnd, hDC, nLookKind, false, true, true);
  win16::EndPaint(hWnd, &aPaint);
}

}  // namespace

bool Handle3DControlMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                            intptr_t lParam, intptr_t& rResult) {
  const uint32_t nKind = rWindow.GetKindFlags();
  // Self-drawn controls and windows without the 3D look keep their own procedure; so does
  // everything on the new look.
  if (IsNewLook() || !rWindow.Is3DLook() || !Is3DLookInstalled() || (nKind & WK_SELFDRAWN))
    return false;
  const auto pPrev = reinterpret_cast<win16::WNDPROC>(rWindow.nPrevWndProc);
  const bool bButton = (nKind & (WK_NATIVEBUTTON | WK_GROUPBOX)) != 0;
  const bool bDisabledText = (nKind & WK_FIXEDTEXT) && !win16::IsWindowEnabled(hWnd);
  // Where the library's controls differ from the native dialogs' controls.
  switch (nMsg) {
    case win16::WM_PAINT:
      // An enabled fixed text is left to its own procedure, as in StaticMessage.
      if (!bButton && !bDisabledText) return false;
      PaintLibraryControl(rWindow, hWnd,
                          bDisabledText                      ? LOOK3D_FIXEDTEXT
                          : LowStyle(hWnd) == kGroupBoxStyle ? LOOK3D_GROUPBOX
                                                             : LOOK3D_BUTTON);
      rResult = 0;
      return true;
    case win16::BM_SETSTYLE:
      // Without redraw the style only changes.
      if (!bButton || !IsVisibleStyle(hWnd) || lParam != 0) break;
      // Differs from ButtonMessage, which paints at once for lParam 0 too; with another lParam the
      // message goes on to it below.
      rResult = CallHidden(pPrev, hWnd, nMsg, wParam, lParam);
      return true;
    case win16::WM_ENABLE:
      // A text or button not on the screen needs no look.
      if ((bButton || (nKind & WK_FIXEDTEXT)) && IsVisibleStyle(hWnd) &&
          !win16::IsWindowVisible(hWnd))
        return false;
      // Buttons go on to ButtonMessage. A fixed text runs its procedure hidden, unlike in
      // StaticMessage, and is then painted again through the invalidated area.
      if (!(nKind & WK_FIXEDTEXT) || !IsVisibleStyle(hWnd)) break;
      rResult = CallHidden(pPrev, hWnd, nMsg, wParam, lParam);
      if (win16::IsWindow(hWnd)) InvalidateTextAndFrame(hWnd);
      return true;
    default: break;
  }
  // What the switch did not settle follows the same rules as in native dialogs, with the control's
  // previous procedure in place of the class procedure.
  if (bButton) return ButtonMessage(pPrev, hWnd, nMsg, wParam, lParam, rResult);
  if (nKind & WK_FIXEDTEXT) return StaticMessage(pPrev, hWnd, nMsg, wParam, lParam, rResult);
  return false;
}
