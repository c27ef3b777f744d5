// The record navigation bar of the data grid: its layout, the five buttons, the position
// field with its Return accelerator, the parts' enabling and the count text.
#include <algorithm>
#include <charconv>
#include <string>

#include "app/accelerator.h"
#include "app/application.h"
#include "app/sound.h"
#include "core/tbxcursorobject.h"
#include "core/tbxdbobject.h"
#include "foundation/font.h"
#include "foundation/system.h"
#include "views/grid/databrowsecontrol.h"

namespace {

constexpr uint16_t kKeyReturn = 1280;
constexpr uint16_t kAcceleratorId = 1;

void Beep() { Sound::Beep(SOUND_WARNING); }

}  // namespace

// Record numbers are shown in plain decimal digits, with no group separators, so TypedNumber can
// read back what the position field shows.
String DataBrowseControl::NumberText(int64_t n) { return String(std::to_string(n).c_str()); }

// Any id other than the first four gives the button for a new record, so a caller must pass one of
// the five button ids and never DATANAV_POSITION.
ImageButton& DataBrowseControl::GetNavButton(uint16_t nPart) {
  switch (nPart) {
    case DATANAV_FIRST: return aFirst;
    case DATANAV_PREVIOUS: return aPrevious;
    case DATANAV_NEXT: return aNext;
    case DATANAV_LAST: return aLast;
    default: return aNew;
  }
}

// rX is both input and result: the parts are placed from it to the right without gaps, and it
// returns the x just after the count text. With rX 0 and a bar height of 20, the buttons and the
// 60 wide position field start at 0, 20, 40, 100, 120 and 140, and the count text starts at 160.
void DataBrowseControl::LayoutNavigationArea(int32_t& rX, int32_t nBarHeight) {
  const int32_t nCountWidth = GetTextSize(String("_0000000/0000000_")).Width();
  int32_t nAtX = rX;
  // The bar lies in the area left of the horizontal scroll bar, at the grid's foot.
  const int32_t nTop = GetControlArea().Top();
  const auto Place = [&](Window& rWindow, int32_t nPartWidth) {
    rWindow.SetPositionAndSize(Point(nAtX, nTop), Size(nPartWidth, nBarHeight));
    rWindow.Show();
    nAtX += nPartWidth;
  };
  Place(aFirst, nBarHeight);
  Place(aPrevious, nBarHeight);
  Place(aPosition, 3 * nBarHeight);
  Place(aNext, nBarHeight);
  Place(aLast, nBarHeight);
  Place(aNew, nBarHeight);
  Place(aCount, nCountWidth);
  rX = nAtX;
  // When a digit in the field's font is higher than the bar, the field and the count text get a
  // font two units lower than the bar, for example 14 for a height of 16.
  if (nBarHeight < aPosition.GetTextSize(String("0")).Height()) {
    Font aSmall = System::GetStandardFont(2);
    aSmall.SetSize(Size(0, nBarHeight - 2));
    aPosition.SetFont(aSmall);
    aSmall.SetTransparent(true);
    aCount.SetFont(aSmall);
  }
}

// The five buttons share this handler, which knows the sender by its address; any other sender
// changes nothing.
int32_t DataBrowseControl::NavClickHdl(void* pButton) {
  for (uint16_t nPart : {DATANAV_FIRST, DATANAV_PREVIOUS, DATANAV_NEXT, DATANAV_LAST, DATANAV_NEW})
    if (pButton == &GetNavButton(nPart)) PressNavButton(nPart);
  return 0;
}

// The record count is asked for its effect on the cursor and its result is dropped; SyncRowCount
// then brings the grid in line. Without a cursor, or with a final count, there is nothing to do.
void DataBrowseControl::CountAllRecords() {
  const TbeCursor* pEngine = Cursor();
  if (!pEngine || pEngine->IsCountFinal()) return;
  (void)xCursor->GetRecordCount();
  SyncRowCount();
}

// Rows count from 0 here. The moves to an existing record skip MoveToRow when the target is the
// current row.
void DataBrowseControl::PressNavButton(uint16_t nPart) {
  if (!IsCursorOpen()) return;
  const int32_t nCur = GetCurRow();
  switch (nPart) {
    case DATANAV_FIRST:
      if (nCur != 0) MoveToRow(0);
      break;
    case DATANAV_PREVIOUS:
      // At row 0 the target stays 0 and nothing moves; with no current row (-1) the target is 0,
      // so the button goes to the first record.
      if (std::max(nCur - 1, 0) != nCur) MoveToRow(std::max(nCur - 1, 0));
      break;
    case DATANAV_NEXT:
      // With a known count of 10, row 9 is the limit. Otherwise the engine cursor tries one step
      // ahead and steps back again, so that MoveToRow starts from the row the grid believes it is
      // on.
      if (nFinalCount >= 1) {
        const int32_t nTo = std::min(nCur + 1, nFinalCount - 1);
        if (nTo != nCur) MoveToRow(nTo);
      } else if (MoveEngineCursor(TBE_MOVE_RELATIVE, 1)) {
        (void)MoveEngineCursor(TBE_MOVE_RELATIVE, -1);
        MoveToRow(nCur + 1);
      } else {
        // The test move went past the end; the grid's own row is read again when shown.
        nCursorRow = -1;
      }
      break;
    case DATANAV_LAST:
      CountAllRecords();
      // Counting may leave the count unknown or at 0; then there is no last record to go to.
      if (nFinalCount >= 1 && nCur != nFinalCount - 1) MoveToRow(nFinalCount - 1);
      break;
    case DATANAV_NEW:
      CountAllRecords();
      // The row for a new record follows the last one, so its index equals the count: row 10 after
      // 10 records, row 0 in an empty table.
      if (nFinalCount >= 0) MoveToRow(nFinalCount);
      break;
    default: break;
  }
}

// A cursor that cannot move back refuses lower rows with a beep. The field is then set from the
// row really reached, so it is also right after a refused move.
void DataBrowseControl::MoveToRow(int32_t nRow) {
  if (bBackwardMoves || nRow >= GetCurRow())
    (void)GoToRow(nRow);
  else
    Beep();
  aPosition.SetText(NumberText(GetCurRow() + 1));
}

// The accelerator is made at the first focus and kept for later ones. The handler is pushed at
// each focus and popped when focus leaves, so the two handlers must run in pairs.
int32_t DataBrowseControl::PositionFocusHdl(void*) {
  if (!pPositionAccel) {
    pPositionAccel = std::make_unique<Accelerator>();
    pPositionAccel->InsertItem(kAcceleratorId, KeyCode(kKeyReturn));
  }
  (void)Application::AddAccelerator(pPositionAccel.get(), 0);
  pPositionAccel->PushSelectHandler(Link::Create<&DataBrowseControl::PositionSelectHdl>(this));
  return 0;
}

int32_t DataBrowseControl::PositionLoseFocusHdl(void*) {
  if (!pPositionAccel) return 0;
  (void)pPositionAccel->PopSelectHandler();
  // Only the registration ends here; the object stays for the next focus.
  Application::RemoveAccelerator(pPositionAccel.get());
  return 0;
}

int32_t DataBrowseControl::PositionSelectHdl(void*) {
  GoToTypedRecord();
  return 1;
}

namespace {

// The field's number; a number that does not fit 32 bits counts as beyond every record.
int64_t TypedNumber(const String& rText) {
  const std::string a(rText.GetStr(), rText.Len());
  // from_chars does not skip blanks, so leading spaces are passed over here; a field of spaces
  // alone counts as 0.
  const size_t nFirst = a.find_first_not_of(' ');
  if (nFirst == std::string::npos) return 0;
  int64_t n = 0;
  const char* pBegin = a.data() + nFirst;
  const char* pEnd = a.data() + a.size();
  // Reading stops at the first character that is no digit, so "12abc" gives 12.
  const std::from_chars_result r = std::from_chars(pBegin, pEnd, n);
  // from_chars leaves n unchanged on overflow, so the sign in the text decides between -1 and the
  // largest number.
  if (r.ec == std::errc::result_out_of_range) return *pBegin == '-' ? -1 : INT64_MAX;
  if (r.ec != std::errc()) return 0;
  return n;
}

}  // namespace

// Checks the typed number, which counts from 1, but leaves the move to a posted event. Numbers
// beyond the records seen so far are tried on the cursor first, because only that shows whether
// such a record exists.
void DataBrowseControl::GoToTypedRecord() {
  const int64_t nTyped = TypedNumber(aPosition.GetText());
  if (nTyped < 1) {
    Beep();
    return;
  }
  const TbeCursor* pEngine = Cursor();
  const int32_t nCur = GetCurRow();
  int64_t n = nTyped;
  // With a final count of 10, the number 11 is still accepted in edit mode, as the row for a new
  // record.
  if (pEngine && pEngine->IsCountFinal()) {
    // Beyond a final count: refused, the field shows the current record again.
    if (n > RecordsSeen() + (bEditMode ? 1 : 0)) {
      Beep();
      aPosition.SetText(NumberText(nCur + 1));
      return;
    }
  } else if (pEngine && n > RecordsSeen()) {
    // Record 25 is row 24. Larger numbers are cut to INT32_MAX - 1 so that the cast cannot
    // overflow.
    const int32_t nRow = n > INT32_MAX ? INT32_MAX - 1 : static_cast<int32_t>(n - 1);
    PositionCursor(nRow, true);
    // The attempt succeeded only if there is a current record and the cursor stands on exactly the
    // wanted row.
    if (xCurrentRow && nCursorRow == nRow) {
      SyncRowCount();
    } else {
      SyncRowCount();
      // The failed attempt moved the cursor, so it goes back to the grid's row, or to row 0 when
      // there was none.
      PositionCursor(std::max(nCur, 0), true);
      Beep();
      aPosition.SetText(NumberText(nCur + 1));
      return;
    }
  }
  if (bBackwardMoves || n - 1 >= nCur) {
    // Dropping the earlier request first leaves at most one move pending.
    RemoveRequest(pRecordRequest);
    pRecordRequest = Application::PostUserEventLink(
        Link::Create<&DataBrowseControl::RecordRequestHdl>(this), 0);
  } else {
    Beep();
    aPosition.SetText(NumberText(nCur + 1));
  }
}

// The handle is cleared first, as its event has now arrived. The field is read again, so text
// changed since the request counts, and its range is checked anew before the cast.
int32_t DataBrowseControl::RecordRequestHdl(void*) {
  pRecordRequest = nullptr;
  const int64_t n = TypedNumber(aPosition.GetText());
  if (n >= 1 && n <= INT32_MAX) MoveToRow(static_cast<int32_t>(n - 1));
  return 0;
}

void DataBrowseControl::RefreshState(uint16_t nId) {
  const int32_t nCur = GetCurRow();
  const int32_t nRows = GetRowCount();
  const bool bOpen = IsCursorOpen();
  switch (nId) {
    case DATANAV_FIRST:
    case DATANAV_PREVIOUS: GetNavButton(nId).Enable(nCur > 0 && bBackwardMoves); break;
    case DATANAV_NEXT: aNext.Enable(bOpen && nRows != 0 && nCur < nRows - 1); break;
    case DATANAV_LAST:
      // In edit mode the rows include the one for a new record, so the last record is the last row
      // but one: with 10 records there are 11 rows and the last record is row 9.
      if (bOpen && HasCapability(TBE_CAN_MOVE_LAST) && nRows != 0 && bEditMode)
        aLast.Enable(nCur != nRows - 2);
      else
        aLast.Enable(nCur < nRows - 1);
      break;
    case DATANAV_NEW:
      // On the last row, which in edit mode is the new record's own, the button is off.
      aNew.Enable(bOpen && bEditMode && nRows != 0 && nCur < nRows - 1 &&
                  HasCapability(TBE_CAN_MOVE_LAST));
      break;
    case DATANAV_POSITION: aPosition.Enable(nRows > 0); break;
    default: break;
  }
}

// Settles the final count where it can be known, then shows selected and total records: "3/120"
// with a final count, "3/?" without one, and "?/?" when all rows are selected but the total is
// still unknown.
void DataBrowseControl::UpdatePositionText() {
  if (nFinalCount < 0) {
    if (const TbeCursor* pEngine = Cursor(); IsCursorOpen() && pEngine && pEngine->IsCountFinal())
      SetFinalCount(RecordsSeen());
    else if (!IsCursorOpen())
      SetFinalCount(0);
  }
  const int32_t nRows = GetRowCount();
  const int32_t nSelected = GetSelectRowCount();
  String aText;
  if (nSelected > 0 && nSelected == nRows && nFinalCount < 0) {
    aText = String("?");
  } else {
    int32_t n = nSelected;
    // The row for a new record is no record: with 10 records and all 11 rows selected the text
    // reads "10/10".
    if (bEditMode && nFinalCount >= 0 && nRows > 0 && IsRowSelected(nRows - 1)) --n;
    aText = NumberText(n);
  }
  aText += String("/");
  aText += nFinalCount >= 0 ? NumberText(nFinalCount) : String("?");
  aCount.SetText(aText);
}
