#include "globaldata.h"
#include "pointer.h"
#include "win16.h"

uint16_t Pointer::LoadStyleCursor(uint16_t nStyle) {
  switch (nStyle) {
    case POINTER_ARROW: return win16::LoadCursor(0, win16::IDC_ARROW);
    case POINTER_WAIT: return win16::LoadCursor(0, win16::IDC_WAIT);
    case POINTER_TEXT: return win16::LoadCursor(0, win16::IDC_IBEAM);
    // The library's own cursors 10000 + style - 3 come with its resources.
    default: return 0;
  }
}

void Pointer::DestroyNativeCursor(uint16_t hCursor) {
  if (hCursor) win16::DestroyCursor(hCursor);
}

void Pointer::ShowPointer() {
  GlobalData* pGlobal = GetGlobalData();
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
