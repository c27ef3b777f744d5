#include "app/dockingwindow.h"

namespace {

// The creation style bits the wrapper keeps, and the border it always has.
constexpr uint16_t kWrapperStyleMask = 0x0BF4;
constexpr uint16_t kWrapperBorder = 0x0001;
// A tool box made with this style keeps its own size tracking when it floats.
constexpr uint16_t kToolBoxSizing = 0x0010;
constexpr uint16_t kOwnSizeTracking = 0x0200;

}  // namespace

DockingWindow::DockingWindow(Window* pNewParent, uint16_t nNewStyle)
    : DockingWindow(WindowType::DockingWindow, pNewParent, nNewStyle) {}

DockingWindow::DockingWindow(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Window(eNewType, pNewParent, nNewStyle) {
  InitDocking();
}

DockingWindow::DockingWindow(WindowType eNewType, Window* pNewParent, const ResourceId& rResId)
    : Window(eNewType, pNewParent, rResId) {
  InitDocking();
}

DockingWindow::~DockingWindow() = default;

void DockingWindow::InitDocking() {
  const uint16_t nCreationStyle = GetStyle();
  nDockingFlags = static_cast<uint16_t>((nCreationStyle & kWrapperStyleMask) | kWrapperBorder);
  if (GetType() == WindowType::ToolBox && (nCreationStyle & kToolBoxSizing))
    nDockingFlags |= kOwnSizeTracking;
  bDockingEnabled = (nCreationStyle & WB_DOCKABLE) ? 1 : 0;
  pDockParent = GetParent();
}
