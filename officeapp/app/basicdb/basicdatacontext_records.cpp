// Record navigation of BasicDataContext: the connection counts the record number itself
// (nPosition, 1-based) as the engine cursor moves, and over a record selection it walks the
// selected record numbers only (nSelectionPos indexes the selection).
#include <algorithm>
#include <cstdlib>

#include "basicdatacontext.h"
#include "dataconnection.h"
#include "datasource.h"

namespace {

// Beyond this distance a data source that positions absolutely jumps; up to it, it walks.
constexpr int64_t kWalkDistance = 100;

// No bounds check here, so a caller makes sure first that a selection exists and that nIndex is
// below SelectionCount().
uint32_t Selected(const DataConnection& r, uint32_t nIndex) { return r.pSelection->aRecords[nIndex]; }

}  // namespace

// Opens the engine cursor on demand when the connection has none, then stands on the first record,
// or on the first selected one. It fails without a source, or when there is neither a statement
// nor an object name to open from.
bool BasicDataContext::FirstRecord(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  // The copied shared_ptr keeps the data source alive until this method returns, even if a call
  // below resets the connection's own pointer.
  const std::shared_ptr<DataSource> pHeld = r.pSource;
  if (!pHeld) return false;
  if (r.pCursor) {
    // Zero marks the record number as lost; the selection branch below then moves to the first
    // record and counts from 1 again before MoveTo measures a distance.
    if (r.pCursor->IsOutside() || !CheckCursor(nFamily)) r.nPosition = 0;
  } else {
    if (r.aStatement.IsEmpty()) {
      if (r.ObjectName().IsEmpty()) return false;
      r.nStatementMode = 0;
    }
    OpenEngineCursor(r, nFamily);
    r.nPosition = 1;
    r.nSelectionPos = 0;
    if (!r.pCursor || !CheckCursor(nFamily)) return false;
    r.pCursor->Move(DATA_MOVE_FIRST, 1);
  }
  if (!r.pCursor) return false;
  if (r.HasSelection()) {
    if (r.nPosition == 0) {
      r.pCursor->Move(DATA_MOVE_FIRST, 1);
      r.nPosition = 1;
    }
    // The walk starts over at the first selected record, wherever the last one ended.
    r.nSelectionPos = 0;
    MoveTo(nFamily, Selected(r, 0));
  } else {
    r.pCursor->Move(DATA_MOVE_FIRST, 1);
    r.nPosition = 1;
    r.nSelectionPos = 0;
  }
  return r.pCursor && !r.pCursor->IsOutside() && CheckCursor(nFamily);
}

// Past the last selected record nSelectionPos is set to the count and the cursor stays put. With
// records {4, 9, 12} and position 2, the call sets 3 and returns false.
bool BasicDataContext::NextRecord(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.pCursor) return false;
  if (r.HasSelection()) {
    const uint32_t n = r.SelectionCount();
    if (r.nSelectionPos >= n - 1) {
      r.nSelectionPos = n;
      return false;
    }
    ++r.nSelectionPos;
    RewindIfOutside(nFamily);
    if (r.pCursor) MoveTo(nFamily, Selected(r, r.nSelectionPos));
  } else if (!r.pCursor->IsOutside()) {
    // A cursor that is already outside is not counted further, so repeated calls at the end leave
    // nPosition unchanged.
    r.pCursor->Move(DATA_MOVE_NEXT, 1);
    ++r.nPosition;
  }
  if (!r.pCursor || r.pCursor->IsOutside()) return false;
  return CheckCursor(nFamily);
}

bool BasicDataContext::PreviousRecord(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.pCursor) return false;
  if (r.HasSelection()) {
    const uint32_t n = r.SelectionCount();
    // The second test lets position n through: after NextRecord has run off three selected
    // records, 3 - 1 = 2 is valid and the walk returns to the last one.
    if (r.nSelectionPos == 0 || r.nSelectionPos - 1 >= n) {
      r.nSelectionPos = n;
      return false;
    }
    --r.nSelectionPos;
    RewindIfOutside(nFamily);
    if (r.pCursor) MoveTo(nFamily, Selected(r, r.nSelectionPos));
  } else {
    // At record 1 the call fails without moving, so the cursor does not slip in front of the first
    // record.
    if (r.nPosition < 2) return false;
    r.pCursor->Move(DATA_MOVE_PREVIOUS, 1);
    --r.nPosition;
  }
  if (!r.pCursor || r.pCursor->IsOutside()) return false;
  return CheckCursor(nFamily);
}

// Unlike FirstRecord, this opens no cursor and fails when there is none. With 50 rows and the
// selection {4, 9, 12}, nPosition becomes 50 and GoToRecord(2) then goes back to record 12.
bool BasicDataContext::LastRecord(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.IsSourceOpen()) return false;
  if (r.pCursor) {
    r.pCursor->Move(DATA_MOVE_LAST, 1);
    if (!CheckCursor(nFamily)) return false;
    // The cursor stands on the last record: the record number follows it, also before a
    // selection's walk back to its last selected record.
    const int32_t nCount = r.pCursor->CountRows();
    r.nPosition = nCount > 0 ? static_cast<uint32_t>(nCount) : 0;
    r.nSelectionPos = 0;
  }
  if (r.HasSelection()) {
    RewindIfOutside(nFamily);
    if (!GoToRecord(nFamily, r.SelectionCount() - 1)) return false;
  }
  return r.pCursor && !r.pCursor->IsOutside() && CheckCursor(nFamily);
}

// nIndex is 0-based and counts within the selection if there is one. An index past the selection
// is still stored, which makes CurrentRow return null, but the cursor does not move.
bool BasicDataContext::GoToRecord(uint8_t nFamily, uint32_t nIndex) {
  DataConnection& r = GetConnection(nFamily);
  if (r.HasSelection()) {
    r.nSelectionPos = nIndex;
    if (nIndex >= r.SelectionCount()) return false;
    RewindIfOutside(nFamily);
    MoveTo(nFamily, Selected(r, nIndex));
  } else {
    r.nSelectionPos = 0;
    RewindIfOutside(nFamily);
    MoveTo(nFamily, nIndex + 1);
  }
  if (!r.pCursor || !CheckCursor(nFamily)) return false;
  return !r.pCursor->IsOutside();
}

// nTarget is a 1-based record number. nPosition must match the cursor on entry, because the steps
// are counted from it. Going from 5 to 105 is a distance of 100 and walks; going to 106 jumps if
// the connection has CONNECTION_ABSOLUTE.
void BasicDataContext::MoveTo(uint8_t nFamily, uint32_t nTarget) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.pCursor) return;
  // Signed 64-bit arithmetic keeps a backward distance negative: 3 - 10 gives -7, where uint32_t
  // would wrap to a huge forward distance.
  const int64_t nDistance = int64_t{nTarget} - int64_t{r.nPosition};
  if ((r.nConnFlags & CONNECTION_ABSOLUTE) && std::llabs(nDistance) > kWalkDistance) {
    r.pCursor->Move(DATA_MOVE_ABSOLUTE, static_cast<int32_t>(nTarget));
    r.nPosition = nTarget;
    return;
  }
  if (r.pCursor->IsOutside() && !CheckCursor(nFamily)) return;
  if (!r.pCursor) return;
  if (r.nPosition > nTarget) {
    while (!r.pCursor->IsOutside() && r.nPosition > nTarget) {
      r.pCursor->Move(DATA_MOVE_PREVIOUS, 1);
      --r.nPosition;
    }
  } else {
    // The walk also ends when the cursor runs outside, so nPosition can stop short of nTarget;
    // callers test IsOutside() afterwards.
    while (!r.pCursor->IsOutside() && r.nPosition < nTarget) {
      r.pCursor->Move(DATA_MOVE_NEXT, 1);
      ++r.nPosition;
    }
  }
}

// Brings an outside cursor back through FirstRecord, so that MoveTo starts from a record whose
// number is known.
bool BasicDataContext::RewindIfOutside(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (r.pCursor && r.pCursor->IsOutside()) return FirstRecord(nFamily);
  return true;
}

bool BasicDataContext::IsFirstRecord(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.IsSourceOpen() || !r.pCursor) return false;
  // The engine's row number is 0-based and refers to the whole cursor, not to the selection.
  return r.pCursor->GetRowNumber() == 0;
}

bool BasicDataContext::IsLastRecord(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.IsSourceOpen() || !r.pCursor) return false;
  // Until the engine knows its count, the answer is false even on the last row.
  if (!r.pCursor->IsCountKnown()) return false;
  const int32_t nCount = std::max(r.pCursor->GetCount(), 0);
  return r.pCursor->GetRowNumber() == nCount - 1;
}

uint32_t BasicDataContext::RecordCount(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  const std::shared_ptr<DataSource> pHeld = r.pSource;
  if (!pHeld) return 0;
  if (!r.pCursor) (void)FirstRecord(FAMILY_MACRO);
  if (!r.pCursor) return 0;
  const int32_t nCount = r.pCursor->CountRows();
  return nCount > 0 ? static_cast<uint32_t>(nCount) : 0;
}

// The 0-based counterpart of GoToRecord's index. If nPosition is 0 the subtraction wraps to
// 0xFFFFFFFF, and slot 10473 turns that back into 0 by adding 1.
uint32_t BasicDataContext::CurrentIndex(uint8_t nFamily) {
  const DataConnection& r = GetConnection(nFamily);
  return r.HasSelection() ? r.nSelectionPos : r.nPosition - 1;
}

// With the selection {4, 9, 12} at position 1 this gives 8, the 0-based record behind the
// selection, where CurrentIndex gives 1.
uint32_t BasicDataContext::PhysicalRecordId(uint8_t nFamily) {
  const DataConnection& r = GetConnection(nFamily);
  if (r.HasSelection())
    return r.nSelectionPos < r.SelectionCount() ? Selected(r, r.nSelectionPos) - 1 : 0xFFFFFFFF;
  return r.nPosition - 1;
}

TbeRowRef BasicDataContext::CurrentRow(uint8_t nFamily) {
  DataConnection& r = GetConnection(nFamily);
  if (!r.pCursor) return nullptr;
  if (r.pCursor->IsOutside()) {
    (void)CheckCursor(nFamily);
    return nullptr;
  }
  // The cursor may still stand on a record when the selection walk has ended, so the selection
  // position has to be tested separately.
  if (r.HasSelection() && r.nSelectionPos >= r.SelectionCount()) return nullptr;
  if (!CheckCursor(nFamily)) return nullptr;
  return r.pCursor->GetRow();
}

// This moves the connection to nIndex and does not restore the earlier position.
TbeRowRef BasicDataContext::RowAt(uint8_t nFamily, uint32_t nIndex) {
  (void)GoToRecord(nFamily, nIndex);
  DataConnection& r = GetConnection(nFamily);
  if (r.pCursor && !r.pCursor->IsOutside()) return r.pCursor->GetRow();
  return nullptr;
}

bool BasicDataContext::Refresh(uint8_t nFamily) {
  const uint32_t nIndex = CurrentIndex(nFamily);
  (void)Requery(nFamily);
  (void)GoToRecord(nFamily, nIndex);
  DataConnection& r = GetConnection(nFamily);
  // The record may have been the last one and be gone after the requery: from index 9 of 10
  // records, with 9 left, the first attempt ends outside and the second goes to index 8. The zero
  // test keeps nIndex - 1 from wrapping.
  if (r.pCursor && r.pCursor->IsOutside() && nIndex != 0) (void)GoToRecord(nFamily, nIndex - 1);
  return CheckCursor(nFamily);
}

TbeRowRef BasicDataContext::NextRow(uint8_t nFamily) {
  return NextRecord(nFamily) ? CurrentRow(nFamily) : nullptr;
}

// Translates a 0-based record index into its place in the selection: for {4, 9, 12}, index 8 gives
// 1, while index 5 is not selected and gives the count, 3. The linear search needs no sorted
// selection.
uint32_t BasicDataContext::SelectionIndexOf(uint8_t nFamily, uint32_t nIndex) {
  const DataConnection& r = GetConnection(nFamily);
  if (!r.HasSelection()) return nIndex;
  const std::vector<uint32_t>& rList = r.pSelection->aRecords;
  for (uint32_t n = 0; n < rList.size(); ++n)
    if (rList[n] == nIndex + 1) return n;
  return r.SelectionCount();
}
