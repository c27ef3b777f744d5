/*
 * Connects the pointer class to the Windows cursor calls: it loads cursors by style or resource,
 * destroys owned ones, and shows, hides and moves the mouse cursor. Visibility is kept as a flag
 * in the task's global data, which ShowPointer and HidePointer test before they call the system.
 */
#include "foundation/libraryentry.h"
#include "foundation/resourcemanager.h"
#include "globaldata.h"
#include "librarystart.h"
#include "pointer.h"
#include "win16.h"

uint16_t Pointer::LoadStyleCursor(uint16_t nStyle) {
  switch (nStyle) {
    case POINTER_ARROW: return win16::LoadCursor(0, win16::IDC_ARROW);
    case POINTER_WAIT: return win16::LoadCursor(0, win16::IDC_WAIT);
    case POINTER_TEXT: return win16::LoadCursor(0, win16::IDC_IBEAM);
    default: break;
  }
  // The library's own cursors 10000 + style - 3.
  return LoadOwnCursor(static_cast<uint16_t>(10000 + nStyle - 3));
}

uint16_t LoadCursorResource(uint16_t nId, const ResourceLibrary* pLibrary, bool& rbOwned) {
  rbOwned = false;
  if (!pLibrary) return 0;
  win16::HCURSOR hCursor = win16::LoadCursor(pLibrary->hModule, win16::MAKEINTRESOURCE(nId));
  if (!hCursor || pLibrary->bOwnModule) return hCursor;
  GlobalData* pGlobal = GetGlobalData();
  win16::HCURSOR hCopy = win16::CopyCursor(pGlobal ? pGlobal->aFoundation.hInstance : 0, hCursor);
  // A failed copy returns 0 and unowned, which the resource constructor turns into a pointer
  // without a cursor.
  rbOwned = hCopy != 0;
  return hCopy;
}

void Pointer::DestroyNativeCursor(uint16_t hCursor) {
  if (hCursor) win16::DestroyCursor(hCursor);
}

void Pointer::ShowPointer() {
  GlobalData* pGlobal = GetGlobalData();
  // ShowCursor steps a counter in Windows instead of setting a state, so the flag lets only real
  // changes through.
  if (!pGlobal || pGlobal->bCursorShown) return;
  win16::ShowCursor(win16::TRUE);
  pGlobal->bCursorShown = 1;
}

void Pointer::HidePointer() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bCursorShown) return;
  win16::ShowCursor(win16::FALSE);
  pGlobal->bCursorShown = 0;
}

void Pointer::SetPointerPosition(const Point& rScreenPos) {
  win16::SetCursorPos(static_cast<win16::INT>(rScreenPos.X()),
                      static_cast<win16::INT>(rScreenPos.Y()));
}

Point Pointer::GetPointerPosition() {
  win16::POINT aPos;
  win16::GetCursorPos(&aPos);
  return Point(aPos.x, aPos.y);
}
