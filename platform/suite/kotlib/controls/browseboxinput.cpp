// The browse box's mouse, keys and commands: presses in the titles (selecting and resizing
// columns), presses in the data window (the cursor and the selection engine), the browse
// commands of the keys and the scroll bars.
#include <algorithm>

#include "app/application.h"
#include "app/keycode.h"
#include "app/systemlook.h"
#include "kotlib/controls/browsebox.h"

namespace {

constexpr int32_t kBorderReach = 2;     // how far from a title's border a press takes it
constexpr uint16_t kSizingPointer = 6;  // left and right
constexpr uint16_t kTrackCancelled = 0x0001;
constexpr uint16_t kTrackEnded = 0x1000;

}  // namespace

// Walks up the parent chain from the focus window, so focus in a cell window that sits on the data
// window counts as inside too. With no focus window the loop does not run and the answer is false.
bool BrowseBox::IsFocusInside() const {
  for (const Window* p = Application::GetFocusWindow(); p; p = p->GetParent())
    if (p == this) return true;
  return false;
}

// Takes a point in the box's pixels. Only aPos is moved into the data window's pixels; row and
// column are looked up from the box point. With titles 20 pixels high, a press at y 50 gets aPos y
// 30. Without a column under the point aFieldRect keeps its default.
BrowseMouseEvent BrowseBox::DataEvent(const MouseEvent& rEvent) const {
  BrowseMouseEvent a;
  static_cast<MouseEvent&>(a) = rEvent;
  a.aPos = Point(rEvent.aPos.X(), rEvent.aPos.Y() - nHeaderHeight);
  a.nRow = RowAtY(rEvent.aPos.Y());
  a.nColumnPos = GetColumnPosAtPoint(rEvent.aPos);
  a.nColumnId = GetColumnId(a.nColumnPos);
  if (a.nColumnId != BROWSE_INVALIDID) a.aFieldRect = GetFieldRect(a.nRow, a.nColumnId);
  return a;
}

void BrowseBox::MouseButtonDown(const MouseEvent& rEvent) {
  // Grabbing the focus regardless would pull it out of a cell window that already has it.
  if (!IsFocusInside()) GrabFocus();
  // Kept for MouseButtonUp: a release is handled by where the press began, even if the pointer has
  // crossed the titles since.
  bPressInData = rEvent.aPos.Y() >= nHeaderHeight;
  if (bPressInData)
    DataMouseButtonDown(DataEvent(rEvent));
  else
    HeaderButtonDown(rEvent);
}

void BrowseBox::MouseButtonUp(const MouseEvent& rEvent) {
  // A resize is ended by Tracking, not by the release.
  if (bResizing) return;
  if (bPressInData || (aEngine.nFlags & (SELENG_IN_SEL | SELENG_WAIT_UPEVT)))
    DataMouseButtonUp(DataEvent(rEvent));
  bPressInData = false;
}

void BrowseBox::MouseMove(const MouseEvent& rEvent) {
  if (!bResizing && rEvent.aPos.Y() < nHeaderHeight)
    SetPointer(
        Pointer(BorderColumnAt(rEvent.aPos) != BROWSE_INVALIDID ? kSizingPointer : POINTER_ARROW));
  BeginSelectionChange();
  aEngine.MouseMove(rEvent);
  EndSelectionChange();
}

void BrowseBox::DataMouseButtonDown(const BrowseMouseEvent& rEvent) {
  // A press below the last row stops here and leaves cursor and selection alone.
  if (rEvent.nRow < 0 || rEvent.nRow >= nRowCount) return;
  // Undoes the shift made by DataEvent, because the engine's callbacks look up rows and columns
  // from box points.
  MouseEvent aBox(rEvent);
  aBox.aPos = Point(rEvent.aPos.X(), rEvent.aPos.Y() + nHeaderHeight);
  const bool bHandle = rEvent.nColumnId == BROWSE_HANDLECOLUMNID && HandleWidth() > 0;
  if (bHandle) {
    if (nMode & BROWSE_HANDLESELECTION)
      EngineButtonDown(aBox, rEvent.nRow, rEvent.nColumnId);
    else
      MoveCursor(rEvent.nRow, nCurColumnId, true, true);
    return;
  }
  const bool bWithModifier = (rEvent.nCode & (KEY_SHIFT | KEY_CTRL)) != 0;
  if (nMode & BROWSE_CURSOR) {
    if (rEvent.nColumnId == BROWSE_INVALIDID) return;
    // With a cell cursor, a press reaches the engine only if Shift or Ctrl is held and several
    // rows may be selected. Otherwise the left button just moves the cursor and other buttons do
    // nothing.
    if (!bWithModifier || !(nMode & BROWSE_MULTISELECTION)) {
      if (rEvent.nCode & MOUSE_LEFT) MoveCursor(rEvent.nRow, rEvent.nColumnId, true, true);
      return;
    }
  }
  EngineButtonDown(aBox, rEvent.nRow, rEvent.nColumnId);
}

// Unlike the press, this has no check of the row: a release beyond the last row must still reach
// the engine, or its selection would stay open.
void BrowseBox::DataMouseButtonUp(const BrowseMouseEvent& rEvent) {
  MouseEvent aBox(rEvent);
  aBox.aPos = Point(rEvent.aPos.X(), rEvent.aPos.Y() + nHeaderHeight);
  BeginSelectionChange();
  aEngine.ButtonUp(aBox);
  EndSelectionChange();
}

void BrowseBox::EngineButtonDown(const MouseEvent& rEvent, int32_t nRow, uint16_t nColumnId) {
  // Stored before the engine runs, since CreateAnchor and SetCursorAtPoint read them when it calls
  // back.
  nPressRow = nRow;
  nPressColumnId = nColumnId;
  BeginSelectionChange();
  aEngine.ButtonDown(rEvent);
  EndSelectionChange();
}

// ---- The titles -----------------------------------------------------------------------------

uint16_t BrowseBox::BorderColumnAt(const Point& rPos) const {
  if (rPos.Y() < 0 || rPos.Y() >= nHeaderHeight) return BROWSE_INVALIDID;
  for (uint16_t nPos = 0; nPos < aColumns.size(); ++nPos) {
    const int32_t nAtX = ColumnX(nPos);
    // A negative x marks a column that is not on display.
    if (nAtX < 0) continue;
    const int32_t nRight = nAtX + aColumns[nPos].nWidth - 1;
    // From here on the whole reach lies outside the data area. With a data width of 200, a border
    // at 201 can still be taken at 199, one at 202 cannot. Later columns lie further right, so the
    // search ends.
    if (nRight >= DataWidth() + kBorderReach) break;
    if (rPos.X() >= nRight - kBorderReach && rPos.X() <= nRight + kBorderReach)
      return aColumns[nPos].nId;
  }
  return BROWSE_INVALIDID;
}

void BrowseBox::HeaderButtonDown(const MouseEvent& rEvent) {
  if (!(rEvent.nCode & MOUSE_LEFT)) return;
  const uint16_t nBorder = BorderColumnAt(rEvent.aPos);
  if (nBorder != BROWSE_INVALIDID) {
    // FitColumnRequested is given no column, so it is called only once the cursor really stands on
    // the one whose border was clicked.
    if (rEvent.nClicks == 2) {
      if (nBorder != BROWSE_HANDLECOLUMNID && GoToColumnId(nBorder) && nCurColumnId == nBorder)
        FitColumnRequested();
      return;
    }
    nResizeColumnId = nBorder;
    nResizeLeft = ColumnX(GetColumnPos(nBorder));
    // The x of the column's last pixel: left 40 and width 60 give 99. Tracking reverses this sum,
    // so a drag to 119 makes the width 80 and no movement leaves it at 60.
    nResizeX = nResizeLeft + GetColumnWidth(nBorder) - 1;
    bResizing = true;
    StartTracking(0);
    ShowResizeLine();
    return;
  }
  const uint16_t nId = GetColumnAtPoint(rEvent.aPos);
  if (nId == BROWSE_INVALIDID || nId == BROWSE_HANDLECOLUMNID || !(nMode & BROWSE_COLUMNSELECTION))
    return;
  BeginSelectionChange();
  // Selected rows and selected columns exclude each other; SetCursorAtPoint does the same the
  // other way round.
  bool bChanged = aSelection.Clear();
  const auto it = std::find(aSelectedColumns.begin(), aSelectedColumns.end(), nId);
  // Ctrl toggles the one column and keeps the others. A plain press leaves just this column and
  // reports nothing if it was already the only one and no rows were dropped.
  if (rEvent.nCode & KEY_CTRL) {
    if (it != aSelectedColumns.end())
      aSelectedColumns.erase(it);
    else
      aSelectedColumns.push_back(nId);
    bChanged = true;
  } else if (aSelectedColumns.size() != 1 || it == aSelectedColumns.end()) {
    aSelectedColumns.assign(1, nId);
    bChanged = true;
  }
  if (bChanged) NoteSelectionChanged();
  ForgetAnchors();
  // The last argument is false here and in SetCursorAtPoint, which have just set the selection
  // themselves; the plain presses in the data window pass true.
  MoveCursor(nCurRow, nId, true, false);
  EndSelectionChange();
}

void BrowseBox::ShowResizeLine() {
  const int32_t nBottom = GetOutputSizePixel().Height() - nHBarHeight - 1;
  ShowTrackingRect(Rectangle(nResizeX, 0, nResizeX + 1, std::max(nBottom, 0)),
                   TRACK_PATTERNFILL | TRACK_CLIP);
}

void BrowseBox::Tracking(const TrackingEvent& rEvent) {
  if (!bResizing) return;
  if (rEvent.nFlags & kTrackEnded) {
    HideTrackingRect();
    bResizing = false;
    // The state is reset before SetColumnWidth runs, so the id is kept in a local. A cancelled
    // drag leaves after the reset with the width unchanged.
    const uint16_t nId = nResizeColumnId;
    nResizeColumnId = BROWSE_INVALIDID;
    if (rEvent.nFlags & kTrackCancelled) return;
    const int32_t nNewWidth = std::max<int32_t>(nResizeX - nResizeLeft + 1, 1);
    SetColumnWidth(nId, nNewWidth);
    return;
  }
  // The line cannot go left of the column's own left edge, so the width cannot fall below 1.
  const int32_t nAtX = std::max(rEvent.aMouseEvent.aPos.X(), nResizeLeft);
  if (nAtX == nResizeX) return;
  nResizeX = nAtX;
  ShowResizeLine();
}

// ---- Commands and keys ----------------------------------------------------------------------

void BrowseBox::Command(const CommandEvent& rEvent) {
  BeginSelectionChange();
  aEngine.Command(rEvent);
  EndSelectionChange();
  Control::Command(rEvent);
}

// Returns 0 where a key has no command, as for Ctrl with Left or for Shift and Ctrl together;
// KeyInput then hands the key to Control.
uint16_t BrowseBox::CursorKeyCommand(uint16_t nKey, bool bShift, bool bCtrl) {
  struct KeyCommands {
    uint16_t nKey, nPlain, nShift, nCtrl;
  };
  static constexpr KeyCommands kKeys[] = {
      {KEY_DOWN, BROWSE_CURSORDOWN, BROWSE_SELECTDOWN, BROWSE_SCROLLDOWN},
      {KEY_UP, BROWSE_CURSORUP, BROWSE_SELECTUP, BROWSE_SCROLLUP},
      {KEY_LEFT, BROWSE_CURSORLEFT, 0, 0},
      {KEY_RIGHT, BROWSE_CURSORRIGHT, 0, 0},
      {KEY_HOME, BROWSE_FIRSTCOLUMN, 0, BROWSE_FIRSTCELL},
      {KEY_END, BROWSE_LASTCOLUMN, 0, BROWSE_LASTCELL},
      {KEY_PAGEUP, BROWSE_PAGEUP, 0, BROWSE_FIRSTROW},
      {KEY_PAGEDOWN, BROWSE_PAGEDOWN, 0, BROWSE_LASTROW},
  };
  if (bShift && bCtrl) return 0;
  for (const KeyCommands& k : kKeys)
    if (k.nKey == nKey) return bShift ? k.nShift : bCtrl ? k.nCtrl : k.nPlain;
  return 0;
}

bool BrowseBox::CommandOf(const KeyCode& rKey, uint16_t& rCommand) const {
  if (rKey.IsAlt()) return false;
  rCommand = CursorKeyCommand(rKey.GetCode(), rKey.IsShift(), rKey.IsCtrl());
  return rCommand != 0;
}

void BrowseBox::KeyInput(const KeyEvent& rEvent) {
  uint16_t nCommand = 0;
  if (CommandOf(rEvent.aKeyCode, nCommand)) {
    Dispatch(nCommand);
    return;
  }
  Control::KeyInput(rEvent);
}

// If the box does not scroll, the thumb is put back to the row that is really on top.
int32_t BrowseBox::VScrollHdl(ScrollBar* pBar) {
  if (!ScrollToRow(pBar->GetThumbPos(), true)) pBar->SetThumbPos(nTopRow);
  return 0;
}

int32_t BrowseBox::HScrollHdl(ScrollBar* pBar) {
  // Clamped before narrowing: a thumb at 70000 would otherwise wrap round to column 4464.
  if (!ScrollToColumn(static_cast<uint16_t>(std::clamp<int32_t>(pBar->GetThumbPos(), 0, 0xFFFF))))
    pBar->SetThumbPos(nFirstColumn);
  return 0;
}

// ---- The selection engine's side ------------------------------------------------------------

void BrowseBox::CreateAnchor() {
  // The range grows from the cursor's row, or from the pressed row while there is no cursor. The
  // selection of this moment is saved as the base on which SetCursorAtPoint rebuilds each range.
  nAnchorRow = nCurRow >= 0 ? nCurRow : nPressRow;
  aAnchorBase = aSelection;
}

void BrowseBox::DestroyAnchor() { nAnchorRow = -1; }

void BrowseBox::SetCursorAtPoint(const Point& rPoint, bool bDontSelect) {
  // Also protects the clamp below, whose upper bound would be -1 without rows.
  if (nRowCount == 0) return;
  const int32_t nRow = std::clamp(RowAtY(rPoint.Y()), 0, nRowCount - 1);
  // A press in a data cell takes the cursor's column along; one in the handle column not.
  uint16_t nColumn = nCurColumnId;
  if (nPressColumnId != BROWSE_HANDLECOLUMNID && nPressColumnId != BROWSE_INVALIDID) {
    const uint16_t nAt = GetColumnAtPoint(rPoint);
    if (nAt != BROWSE_INVALIDID && nAt != BROWSE_HANDLECOLUMNID) nColumn = nAt;
  }
  BeginSelectionChange();
  if (!bDontSelect) {
    const RowSelection aOld = aSelection;
    if (nAnchorRow >= 0) {
      // Starting again from the base lets a range shrink. With base row 10 and anchor 3, dragging
      // to 7 selects 3 to 7 and 10; back at 5, rows 6 and 7 are free again.
      aSelection = aAnchorBase;
      aSelection.SelectRange(nAnchorRow, nRow, true);
    } else {
      if (!(nMode & BROWSE_MULTISELECTION)) aSelection.Clear();
      aSelection.Select(nRow, true);
    }
    // Dropping selected columns counts as a change even if the rows stay the same.
    if (!(aSelection == aOld) || !aSelectedColumns.empty()) NoteSelectionChanged();
    aSelectedColumns.clear();
  }
  MoveCursor(nRow, nColumn, true, false);
  EndSelectionChange();
}

bool BrowseBox::IsSelectionAtPoint(const Point& rPoint) {
  return aSelection.IsSelected(RowAtY(rPoint.Y()));
}

void BrowseBox::DeselectAtPoint(const Point& rPoint) {
  if (aSelection.Select(RowAtY(rPoint.Y()), false)) NoteSelectionChanged();
}

void BrowseBox::DeselectAll() {
  if (ClearSelectionNow()) NoteSelectionChanged();
  // Without this the next selecting call would bring back the rows saved in aAnchorBase.
  nAnchorRow = -1;
}
