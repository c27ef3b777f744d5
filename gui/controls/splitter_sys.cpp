/*
 * Supplies the native side of the splitter: its size and pointer, and the line shown during a
 * drag. The line is inverted directly on the screen device context that BeginLine fetches and
 * EndLine returns. InvertLine both draws and erases it, so each second call must find the same
 * drag position and rectangle as the first.
 */
#include "app/globaldata.h"
#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/splitter.h"
#include "win16.h"

namespace {

[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::Splitter, &ConstructControl<Splitter>);

constexpr uint16_t kPointerHorizontal = 10;
constexpr uint16_t kPointerVertical = 11;

// The walk begins with the window itself and goes up through its parents.
bool InMdiChild(const Window* pWindow) {
  for (; pWindow; pWindow = pWindow->GetParent())
    if (pWindow->GetKindFlags() & WK_MDICHILD) return true;
  return false;
}

}  // namespace

// The bar is 3 pixels thick along the axis it moves on; the scroll bar metric gives its length.
void Splitter::InitSplitter() {
  bHorizontal = (GetStyle() & WB_HSCROLLSPLIT) ? 1 : 0;
  if (bHorizontal) {
    SetSize(Size(3, win16::GetSystemMetrics(win16::SM_CYHSCROLL)));
    SetPointer(Pointer(kPointerHorizontal));
  } else {
    SetSize(Size(win16::GetSystemMetrics(win16::SM_CXVSCROLL), 3));
    SetPointer(Pointer(kPointerVertical));
  }
  SetBackgroundBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
}

void Splitter::BeginLine() {
  // A context already held is kept, so one EndLine is enough to release it.
  if (!hScreenDC) hScreenDC = win16::GetDC(0);
}

void Splitter::EndLine() {
  if (!hScreenDC) return;
  win16::ReleaseDC(0, hScreenDC);
  hScreenDC = 0;
}

void Splitter::InvertLine() {
  if (!hScreenDC || !pRefWin || aDragRect.IsEmpty()) return;
  Rectangle aRect(aDragRect);
  aRect.Justify();
  aRect = Rectangle(pRefWin->OutputToScreen(aRect.TopLeft()),
                    pRefWin->OutputToScreen(aRect.BottomRight()));
  const GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->hMDIClient && InMdiChild(pRefWin)) {
    // The line stays inside the frame's client area, over no other child's frame.
    win16::RECT aClient;
    win16::GetWindowRect(pGlobal->hMDIClient, &aClient);
    // A native rectangle's right and bottom edges lie outside it, so 640 means a last column of
    // 639. The 1 is added back when aScreen is built.
    aRect.Intersection(Rectangle(aClient.left, aClient.top, aClient.right - 1, aClient.bottom - 1));
    if (aRect.IsEmpty()) return;
  }
  // Native rectangles end before their right and bottom edges.
  win16::RECT aScreen{static_cast<win16::INT>(aRect.Left()), static_cast<win16::INT>(aRect.Top()),
                      static_cast<win16::INT>(aRect.Right() + 1),
                      static_cast<win16::INT>(aRect.Bottom() + 1)};
  // The drag rectangle supplies the line's length; the edges on the moving axis are replaced,
  // giving two pixels. At screen position 200 these are columns 199 and 200.
  const Point aAt = pRefWin->OutputToScreen(aDragPos);
  if (bHorizontal) {
    aScreen.left = static_cast<win16::INT>(aAt.X() - 1);
    aScreen.right = static_cast<win16::INT>(aAt.X() + 1);
  } else {
    aScreen.top = static_cast<win16::INT>(aAt.Y() - 1);
    aScreen.bottom = static_cast<win16::INT>(aAt.Y() + 1);
  }
  win16::PatBlt(hScreenDC, aScreen.left, aScreen.top,
                static_cast<win16::INT>(aScreen.right - aScreen.left),
                static_cast<win16::INT>(aScreen.bottom - aScreen.top), win16::DSTINVERT);
}
