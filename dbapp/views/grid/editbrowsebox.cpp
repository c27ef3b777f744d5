/*
 * Drives in-place editing over a browse box. A cursor move passes through AllowCursorMove, which
 * stores the cell, asks for the row and ends the edit; AfterCursorMove then begins one at the new
 * cell. The control leaves in two phases: EndCellEdit hides it at once, while a posted event later
 * repaints the cell and releases the controller. The focus requests, key routing and mouse
 * forwarding all work on the one current controller, so each handler checks that it still exists.
 * Focus is tracked for the grid and its child windows as a whole.
 */
#include "views/grid/editbrowsebox.h"

#include <algorithm>

#include "app/application.h"
#include "core/tbxresid.h"
#include "foundation/color.h"

namespace {

// Set only while the browse box handles a press in the data area: a cell activated by a
// click does not take the focus from the click itself.
uint8_t bMouseClick = 0;

// Restores the earlier value rather than 0, so a scope nested in another leaves the outer one's
// flag set. The flag is shared by all boxes.
class MouseClickScope {
 public:
  MouseClickScope() : bOld(bMouseClick) { bMouseClick = 1; }
  ~MouseClickScope() { bMouseClick = bOld; }

 private:
  uint8_t bOld;
};

}  // namespace

EditBrowseBox::EditBrowseBox(Window* pNewParent, const ResourceId& rResId, uint16_t nBrowseMode)
    : BrowseBox(pNewParent, rResId, nBrowseMode), aIndicators(TbxResId(ROWINDICATOR_IMAGES)) {
  InitEditBox();
}

EditBrowseBox::EditBrowseBox(Window* pNewParent, uint16_t nWinStyle, uint16_t nBrowseMode)
    : BrowseBox(pNewParent, nWinStyle, nBrowseMode), aIndicators(TbxResId(ROWINDICATOR_IMAGES)) {
  InitEditBox();
}

void EditBrowseBox::InitEditBox() { SetGridLineColor(Color(COL_LIGHTGRAY)); }

// Both posted events carry a link to this object, so neither may be delivered after it is gone.
EditBrowseBox::~EditBrowseBox() {
  RemoveRequest(pFocusRequest);
  RemoveRequest(pDeactivationRequest);
}

bool EditBrowseBox::IsMouseClick() { return bMouseClick != 0; }

uint16_t EditBrowseBox::EditKeyCommand(const KeyCode& rKey) {
  // The browse box's cursor keys, and Tab as Right (Shift+Tab as Left); Alt is not looked at.
  if (rKey.GetCode() == KEY_TAB && !(rKey.IsShift() && rKey.IsCtrl()))
    return rKey.IsCtrl() ? 0 : rKey.IsShift() ? BROWSE_CURSORLEFT : BROWSE_CURSORRIGHT;
  // Ctrl+Tab has already returned 0 above; Tab with both Shift and Ctrl gets here and is looked up
  // like any other key.
  return CursorKeyCommand(rKey.GetCode(), rKey.IsShift(), rKey.IsCtrl());
}

// ---- Own operations -------------------------------------------------------------------------

void EditBrowseBox::InitializeGrid() {}
void EditBrowseBox::LayoutNavigationArea(int32_t&, int32_t) {}
void EditBrowseBox::FocusEntered() {}
void EditBrowseBox::FocusLeft() {}
String EditBrowseBox::GetCellText(int32_t, uint16_t) const { return String(); }
int32_t EditBrowseBox::CellTextWidth(int32_t, uint16_t) const { return 0; }
uint16_t EditBrowseBox::GetRowIndicator(int32_t) const { return ROWINDICATOR_NONE; }
bool EditBrowseBox::CommitOnLeave(uint16_t) { return true; }
void EditBrowseBox::CellChanged() {}
bool EditBrowseBox::SaveCell() { return true; }
// By default a row counts as modified only through the open cell; a grid that buffers whole rows
// must override this, or CommitOnLeave is not asked for cells stored earlier.
bool EditBrowseBox::IsRowModified() const { return xController && xController->HasChanged(); }
// A null controller means the cell can't be edited: BeginCellEdit then records the position but
// shows no control.
CellController* EditBrowseBox::ControllerForCell(int32_t, uint16_t) { return nullptr; }
void EditBrowseBox::InitCell(CellController&, int32_t, uint16_t) {}
void EditBrowseBox::CellDeactivated(CellController*, int32_t, uint16_t) {}

void EditBrowseBox::PlaceCellController(CellController& rController, const Rectangle& rRect) {
  rController.GetWindow().SetPositionAndSize(rRect.TopLeft(), rRect.GetSize());
}

// Measures only the rows in view. With top row 5, a window 200 high and rows of 18, 200 / 18 gives
// 11, so rows 5 to 15 are measured, or fewer if the data ends sooner. The sum is 64-bit so that it
// can't overflow, and the result is at least 20.
int32_t EditBrowseBox::FittingColumnWidth(uint16_t nColumnId) const {
  // A row height of 0 counts as the data font's line; rows past the last one are not asked.
  int32_t nLineHeight = GetDataRowHeight();
  if (nLineHeight <= 0) nLineHeight = 1;
  const int32_t nFirst = GetTopRow();
  const int64_t nEnd = std::min<int64_t>(
      int64_t{nFirst} + const_cast<EditBrowseBox*>(this)->GetDataWindow().GetOutputSizePixel().Height() /
                            nLineHeight,
      GetRowCount());
  int32_t nFitting = 20;
  for (int64_t nRow = nFirst; nRow < nEnd; ++nRow)
    nFitting = std::max(nFitting, CellTextWidth(static_cast<int32_t>(nRow), nColumnId) + 4);
  return nFitting;
}

// The row is derived from the paint position: with top row 5 and rows of 20 pixels, a rectangle
// starting at pixel 40 belongs to row 7.
void EditBrowseBox::DrawRowHeader(OutputDevice& rDevice, const Rectangle& rRect) {
  const Point aTop = GetDataWindow().LogicToPixel(rRect.TopLeft());
  const int32_t nRow = GetTopRow() + aTop.Y() / GetDataRowHeight();
  // Maps an indicator to an image id, 0 meaning none. Both current states share image 1, so
  // ROWINDICATOR_MODIFIED (3) takes image 2 and ROWINDICATOR_DELETED (5) image 4. A new indicator
  // needs an entry here, or nothing is drawn for it.
  static constexpr uint16_t kImageOf[] = {0, 1, 1, 2, 3, 4};
  const uint16_t nIndicator = GetRowIndicator(nRow);
  if (nIndicator >= std::size(kImageOf) || kImageOf[nIndicator] == 0) return;
  const Image aImage = aIndicators.GetImage(kImageOf[nIndicator]);
  const Size aSize = GetDataWindow().PixelToLogic(aIndicators.GetImageSize());
  int32_t nAtX = rRect.Left();
  // A column narrower than the image keeps it at the left edge, and the clip below cuts off the
  // rest.
  if (rRect.GetWidth() > aSize.Width()) nAtX += (rRect.GetWidth() - aSize.Width()) / 2;
  rDevice.Push();
  rDevice.IntersectClipRect(rRect);
  ImageList::DrawImage(rDevice, Point(nAtX, rRect.Top()), aImage, 0);
  rDevice.Pop();
}

void EditBrowseBox::InvalidateRow(int32_t nRow) {
  // From the handle cell to the last column's cell; cells scrolled away lie left of the data
  // window and are clipped.
  const Rectangle aFirst = GetFieldRect(nRow, GetColumnId(0));
  const Rectangle aLast = GetFieldRect(nRow, GetColumnId(static_cast<uint16_t>(GetColumnCount() - 1)));
  if (aFirst.IsEmpty() && aLast.IsEmpty()) return;
  const int32_t nTop = aFirst.IsEmpty() ? aLast.Top() : aFirst.Top();
  const int32_t nBottom = nTop + GetDataRowHeight() - 1;
  // Without a rectangle for the last column, the repaint reaches to the window's right edge.
  const int32_t nRight = aLast.IsEmpty() ? GetDataWindow().GetOutputSizePixel().Width() : aLast.Right() + 1;
  GetDataWindow().InvalidateRectNoErase(Rectangle(0, nTop, nRight, nBottom));
}

// ---- Editing --------------------------------------------------------------------------------

bool EditBrowseBox::IsSelecting() const {
  return GetSelectRowCount() > 0 || GetSelectColumnCount() > 0;
}

// Takes the pointer by reference and clears it, so a repeated call or one with nothing pending
// does no harm.
void EditBrowseBox::RemoveRequest(UserEvent*& rpEvent) {
  if (rpEvent) Application::RemoveUserEvent(rpEvent);
  rpEvent = nullptr;
}

void EditBrowseBox::PostFocusRequest() {
  RemoveRequest(pFocusRequest);
  pFocusRequest =
      Application::PostUserEventLink(Link::Create<&EditBrowseBox::FocusRequestHdl>(this), 0);
}

int32_t EditBrowseBox::FocusRequestHdl(void*) {
  // The event has been delivered, so its pointer is dropped first and can't be withdrawn later.
  // The edit may have ended since the request was posted.
  pFocusRequest = nullptr;
  if (!xController) return 0;
  Window& rWindow = xController->GetWindow();
  rWindow.Show();
  rWindow.GrabFocus();
  return 0;
}

int32_t EditBrowseBox::ControllerChangedHdl(void*) {
  CellChanged();
  return 0;
}

// Does nothing while a cell is being edited, so callers may call it freely. The position is
// recorded even when no control appears, because AllowCursorMove compares the next move with it.
void EditBrowseBox::BeginCellEdit(int32_t nRow, uint16_t nColumnId, bool bGrabFocus) {
  if (xController) return;
  nEditRow = nRow;
  nEditColumn = nColumnId;
  if (IsSelecting() || nRow < 0 || nColumnId == 0) return;
  xController.Reset(ControllerForCell(nRow, nColumnId));
  if (!xController) return;
  CellController& rController = *xController;
  PlaceCellController(rController, GetFieldRect(nRow, nColumnId));
  rController.ResetChanged();
  rController.SetChangeLink(Link::Create<&EditBrowseBox::ControllerChangedHdl>(this));
  InitCell(rController, nRow, nColumnId);
  Window& rWindow = rController.GetWindow();
  if (!rWindow.IsEnabled()) rWindow.Enable(true);
  if (!rWindow.IsVisible()) rWindow.Show();
  // Brings bHasFocus up to date before it decides whether the control may take the focus.
  TrackFocus();
  if (bHasFocus && bGrabFocus) PostFocusRequest();
}

// The focus is moved before the control is hidden, and the change link is cut so that a retired
// control no longer reports to CellChanged.
void EditBrowseBox::EndCellEdit(int32_t nRow, uint16_t nColumnId) {
  if (!xController) return;
  CellController& rController = *xController;
  Window& rWindow = rController.GetWindow();
  // The grid keeps the focus that the hidden control had; a focus outside stays there.
  TrackFocus();
  if (bHasFocus) GrabFocus();
  rWindow.Hide();
  rWindow.Enable(false);
  rController.SetChangeLink(Link());
  // A deactivation still waiting is finished now, so that its cell is repainted and its
  // owner hears of it before the next one starts.
  if (pDeactivationRequest) {
    RemoveRequest(pDeactivationRequest);
    FinishDeactivation();
  }
  // Keeps the controller alive until FinishDeactivation has passed it to CellDeactivated.
  // xController is empty from here on, so a new edit can begin before that happens.
  xPrevController = std::move(xController);
  nDeactivatedRow = nRow;
  nDeactivatedColumn = nColumnId;
  pDeactivationRequest =
      Application::PostUserEventLink(Link::Create<&EditBrowseBox::DeactivationHdl>(this), 0);
}

int32_t EditBrowseBox::DeactivationHdl(void*) {
  pDeactivationRequest = nullptr;
  FinishDeactivation();
  return 0;
}

void EditBrowseBox::FinishDeactivation() {
  CellDeactivated(xPrevController.Get(), nDeactivatedRow, nDeactivatedColumn);
  const Rectangle aCell = GetFieldRect(nDeactivatedRow, nDeactivatedColumn);
  // A cell scrolled out of view has no rectangle and needs no repaint.
  if (!aCell.IsEmpty()) {
    GetDataWindow().InvalidateRectNoErase(aCell);
    GetDataWindow().Update();
  }
  xPrevController.Reset();
  nDeactivatedRow = -1;
  nDeactivatedColumn = 0;
}

// Compares the target with the edit position. From row 3, column 2 to row 4, column 2 the flags
// are LEAVE_ROW (4); with a row selected as well they are 6. With no flags the edit stays open.
// Otherwise the cell is saved before the row is committed, and a refusal of either keeps the edit
// and returns the focus to its control.
bool EditBrowseBox::AllowCursorMove(int32_t nRow, uint16_t nColumnId) {
  uint16_t nFlags = 0;
  if (GetSelectColumnCount() > 0) nFlags |= LEAVE_COLUMNSSELECTED;
  if (GetSelectRowCount() > 0) nFlags |= LEAVE_ROWSSELECTED;
  if (nRow != nEditRow) nFlags |= LEAVE_ROW;
  if (nColumnId != nEditColumn) nFlags |= LEAVE_COLUMN;
  if (nFlags == 0) return true;
  if (xController && xController->HasChanged() && !SaveCell()) {
    xController->GetWindow().GrabFocus();
    return false;
  }
  if (IsRowModified() && !CommitOnLeave(nFlags)) {
    if (nFlags & (LEAVE_COLUMNSSELECTED | LEAVE_ROWSSELECTED)) ClearSelection();
    if (xController) xController->GetWindow().GrabFocus();
    return false;
  }
  EndCellEdit(nEditRow, nEditColumn);
  return true;
}

void EditBrowseBox::AfterCursorMove() {
  // During a click the focus request is left out; DataMouseButtonDown hands the focus over itself
  // after forwarding the press.
  BeginCellEdit(GetCurRow(), GetCurColumnId(), !IsMouseClick());
}

// No cell is edited while rows or columns are selected; once the selection is gone, editing
// resumes at the cursor.
void EditBrowseBox::SelectionChanged() {
  if (IsSelecting()) return;
  BeginCellEdit(GetCurRow(), GetCurColumnId(), true);
}

void EditBrowseBox::ColumnResized(uint16_t nColumnId) {
  BrowseBox::ColumnResized(nColumnId);
  if (!xController) return;
  // The control floats over the cell and doesn't follow the column by itself.
  PlaceCellController(*xController, GetFieldRect(nEditRow, nEditColumn));
  xController->GetWindow().GrabFocus();
}

void EditBrowseBox::FitColumnRequested() {
  const uint16_t nColumn = GetCurColumnId();
  // The handle column has id 0 and is not fitted.
  if (nColumn == 0) return;
  SetColumnWidth(nColumn, FittingColumnWidth(nColumn));
}

// ---- Scrolling and the mouse ----------------------------------------------------------------

void EditBrowseBox::StartScroll() {
  if (xController) {
    GrabFocus();
    xController->GetWindow().Hide();
  }
  BrowseBox::StartScroll();
}

void EditBrowseBox::EndScroll() {
  if (xController) {
    PlaceCellController(*xController, GetFieldRect(nEditRow, nEditColumn));
    // The posted handler also shows the control that StartScroll hid, so this request is needed
    // for more than the focus.
    PostFocusRequest();
  }
  BrowseBox::EndScroll();
}

void EditBrowseBox::DataMouseButtonDown(const BrowseMouseEvent& rEvent) {
  {
    // The inner block ends the click state before the press is forwarded to the control.
    MouseClickScope aClick;
    BrowseBox::DataMouseButtonDown(rEvent);
  }
  if (!xController) return;
  // The press acts on the control at once (a check box toggles), when it lies on it.
  Window& rWindow = xController->GetWindow();
  const Rectangle aPlace(rWindow.GetPosition(), rWindow.GetSize());
  if (!aPlace.IsInside(rEvent.aPos)) return;
  MouseEvent aEvent(rEvent);
  // Converts to the control's own coordinates: a press at (112, 45) on a control placed at (100,
  // 40) arrives as (12, 5).
  aEvent.aPos = Point(rEvent.aPos.X() - aPlace.Left(), rEvent.aPos.Y() - aPlace.Top());
  rWindow.MouseButtonDown(aEvent);
  // Handling the press may have ended the edit or switched to another control; the release must
  // not go to the old one.
  if (!xController || &xController->GetWindow() != &rWindow) return;
  rWindow.MouseButtonUp(aEvent);
  // The cell windows take the focus from the press; a platform control (an Edit) takes none
  // from a press handed to it as an event, and the keys would go on to the box.
  const Window* pFocus = Application::GetFocusWindow();
  if (pFocus == this || pFocus == &GetDataWindow()) rWindow.GrabFocus();
}

void EditBrowseBox::DataMouseButtonUp(const BrowseMouseEvent& rEvent) {
  MouseClickScope aClick;
  BrowseBox::DataMouseButtonUp(rEvent);
}

// ---- Keys, focus, layout --------------------------------------------------------------------

void EditBrowseBox::KeyInput(const KeyEvent& rEvent) {
  const KeyCode& r = rEvent.aKeyCode;
  if (r.GetCode() == KEY_TAB && !r.IsCtrl()) {
    Dispatch(r.IsShift() ? BROWSE_CURSORLEFT : BROWSE_CURSORRIGHT);
    return;
  }
  BrowseBox::KeyInput(rEvent);
}

int32_t EditBrowseBox::PreNotify(NotifyEvent& rEvent) {
  if (rEvent.nCode == NOTIFY_KEYINPUT && xController && rEvent.pData) {
    const auto& rKey = *static_cast<const KeyEvent*>(rEvent.pData);
    const uint16_t nCommand = EditKeyCommand(rKey.aKeyCode);
    // The controller decides first, so a control can keep a cursor key for itself. Returning 1
    // consumes the key before the control sees it.
    if (nCommand && xController->AllowsLeave(rKey)) {
      Dispatch(nCommand);
      return 1;
    }
  }
  return BrowseBox::PreNotify(rEvent);
}

int32_t EditBrowseBox::Notify(NotifyEvent& rEvent) {
  if (rEvent.nCode == NOTIFY_GETFOCUS || rEvent.nCode == NOTIFY_LOSEFOCUS) TrackFocus();
  return BrowseBox::Notify(rEvent);
}

void EditBrowseBox::GetFocus() {
  // Read before the base call, which may already update the focus state. Only focus coming from
  // outside is passed on to the control; EndCellEdit and StartScroll move it from the control to
  // the grid and rely on its staying there.
  const bool bWasOutside = !bHasFocus;
  BrowseBox::GetFocus();
  if (bWasOutside && HasFocus() && xController) xController->GetWindow().GrabFocus();
  TrackFocus();
}

void EditBrowseBox::LoseFocus() {
  BrowseBox::LoseFocus();
  TrackFocus();
}

// Inside means that the focus window is the grid or a descendant of it, so moving between the grid
// and its cell control reports nothing. The flag is set before the call, so a nested TrackFocus
// sees the new state.
void EditBrowseBox::TrackFocus() {
  bool bInside = false;
  for (const Window* p = Application::GetFocusWindow(); p && !bInside; p = p->GetParent())
    bInside = p == this;
  if (bInside == (bHasFocus != 0)) return;
  bHasFocus = bInside ? 1 : 0;
  if (bInside)
    FocusEntered();
  else
    FocusLeft();
}

void EditBrowseBox::Resize() {
  BrowseBox::Resize();
  // The first Resize only initializes the grid. The flag is set beforehand so that a Resize caused
  // by InitializeGrid goes on to the layout below.
  if (!bLaidOut) {
    bLaidOut = 1;
    InitializeGrid();
    return;
  }
  const Rectangle aArea = GetControlArea();
  int32_t nAtX = aArea.Left();
  LayoutNavigationArea(nAtX, aArea.GetHeight());
  // The width is how far LayoutNavigationArea advanced nAtX: from 0 to 120 reserves 120, and the
  // default, which doesn't advance it, reserves 0.
  SetControlAreaWidth(nAtX - aArea.Left());
}

void EditBrowseBox::PaintField(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) {
  if (nColumnId == 0)
    DrawRowHeader(rDevice, rRect);
  else
    DrawCell(rDevice, rRect, nColumnId);
}
