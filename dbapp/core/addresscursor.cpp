/*
 * Keeps one open query over the address table and turns it into a record cursor with a zero-based
 * position. SetFilter builds the SELECT and opens it; the moves, reads and writes then work on
 * that open result, sharing bValid, nIndex and aColumns. CheckAccess has to run before records are
 * written or a filter is built, because it fills the column names both depend on. A stored record
 * reopens the query unfiltered and is searched for again, since its place in the sort order may
 * have changed. BuildAddressFilter turns typed criteria into the WHERE text that SetFilter takes.
 */
#include "core/addresscursor.h"

#include "app/messagedialog.h"
#include "core/tbxmodule.h"
#include "core/tbxtext.h"
#include "tavfrm/viewframe.h"
#include "tbelib.h"

namespace {

// Asked again by the documents that show address data when it changed.
constexpr uint16_t kSlotAddressData = 12218;

// The address columns in the record's order; the pieces are joined as they stand.
constexpr const char* kSelectColumns =
    "SELECT Firma, Vorname, Name, Strasse, Land, PLZ, Ort, Titel,"
    "Position, Anrede, Kuerzel, Briefanred, TelPriv,"
    "TelGesch, FAX, Email, URL, Abteilung FROM ";
constexpr const char* kOrder = " ORDER BY Firma, Name";

// What the address book does with its cursor: add, move back, change, move to the last and
// delete rows.
constexpr uint16_t kNeededCapabilities[] = {TBE_CAN_INSERT_ROWS, TBE_CAN_MOVE_BACK,
                                            TBE_CAN_UPDATE_ROWS, TBE_CAN_MOVE_LAST,
                                            TBE_CAN_DELETE_ROWS};

// Indexed by the ADDRESS_MOVE_ kinds in Move, so the order here must match the values of those
// constants.
constexpr uint16_t kOrientations[] = {TBE_MOVE_NEXT, TBE_MOVE_PRIOR,    TBE_MOVE_FIRST,
                                      TBE_MOVE_LAST, TBE_MOVE_RELATIVE, TBE_MOVE_ABSOLUTE};

// The index of the named column in a column list (entry 0 is no column); 0 when none is.
size_t ColumnOf(const TbeColumnList& rColumns, const String& rName) {
  for (size_t n = 1; n < rColumns.size(); ++n)
    if (TbxOwn(rColumns[n].aName).EqualsIgnoreCase(rName)) return n;
  return 0;
}

}  // namespace

// Leaves bValid false when there is no database, no such table or no cursor; the other methods
// test it or pCursor before they work. The initial SetFilter is forced because the empty filter
// equals the initial one and would otherwise open nothing.
AddressCursor::AddressCursor(TbeDatabase* pNewDatabase, TbxModule* pNewModule)
    : pDatabase(pNewDatabase), pModule(pNewModule) {
  if (!pDatabase) return;
  pDatabase->AddRef();
  if (pModule) aTable = pModule->GetAddressTable();
  if (aTable.IsEmpty() || !pDatabase->HasTable(TbxStd(aTable))) return;
  pCursor.reset(pDatabase->NewCursor(true, 1, 0));
  if (!pCursor) return;
  bValid = true;
  SetFilter(String(), true);
}

// The cursor goes first, while the reference taken in the constructor still keeps its database
// alive.
AddressCursor::~AddressCursor() {
  pCursor.reset();
  if (pDatabase) pDatabase->Release();
}

// Returns true when there is an error, after showing it; without a cursor it returns false.
bool AddressCursor::CheckStatus() {
  if (!pCursor || pCursor->GetStatus().IsSuccess()) return false;
  if (pModule) pModule->ShowDbError(pCursor->GetStatus());
  return true;
}

// One missing capability, or no connection at all, shows the box once and makes the cursor invalid
// for good, as nothing here sets bValid again after construction.
void AddressCursor::CheckAccess(MessageDialog& rBox) {
  if (!bValid) return;
  TbeConnection* pConnection = pDatabase->GetConnection();
  for (const uint16_t nCapability : kNeededCapabilities) {
    if (pConnection && pConnection->HasCapability(nCapability)) continue;
    rBox.Execute();
    bValid = false;
    return;
  }
  aColumns = String();
  const TbeColumnListRef pColumns = pCursor->GetColumns();
  for (size_t n = 1; pColumns && n < pColumns->size(); ++n) {
    if (n > 1) aColumns += ';';
    aColumns += TbxOwn((*pColumns)[n].aName);
  }
}

// bForce runs the query again even with an unchanged filter, which is how WriteRecord gets fresh
// rows. A failed open clears bValid.
void AddressCursor::SetFilter(const String& rFilter, bool bForce) {
  if (!bValid || (rFilter == aFilter && !bForce)) return;
  aFilter = rFilter;
  aStatement = kSelectColumns;
  // The table's name comes from the configuration: quoted, it stays one name.
  aStatement += TbxOwn(pDatabase->GetConnection()->QuoteIdentifier(TbxStd(aTable)));
  if (!aFilter.IsEmpty()) {
    aStatement += " WHERE ";
    aStatement += aFilter;
  }
  aStatement += kOrder;
  if (pCursor->IsOpen()) pCursor->Close();
  if (!pCursor->Open(TbxStd(aStatement)) || !pCursor->IsOpen()) bValid = false;
  CheckStatus();
  if (!bValid) return;
  const TbeColumnListRef pColumns = pCursor->GetColumns();
  // Entry 0 of the list is no column, so 19 entries make 18 columns.
  nColumns = pColumns && !pColumns->empty() ? static_cast<uint16_t>(pColumns->size() - 1) : 0;
}

uint32_t AddressCursor::GetCount() {
  if (!pCursor) return 0;
  if (!pCursor->IsCountFinal() && pCursor->IsOpen()) static_cast<void>(pCursor->CountAll());
  const int32_t nCount = pCursor->GetRecordCount();
  return nCount > 0 ? static_cast<uint32_t>(nCount) : 0;
}

// The kinds below ADDRESS_MOVE_RELATIVE step once and ignore nCount. An unknown kind moves nothing
// and only reports the status.
bool AddressCursor::Move(uint16_t nKind, int32_t nCount) {
  if (!bValid || !pCursor->IsOpen()) return false;
  if (nKind < ADDRESS_MOVE_RELATIVE)
    static_cast<void>(pCursor->Move(kOrientations[nKind], 1));
  else if (nKind <= ADDRESS_MOVE_ABSOLUTE)
    static_cast<void>(pCursor->Move(kOrientations[nKind], nCount));
  return !CheckStatus();
}

// Clamps the index into the result and adds one for the absolute move: with 5 records, index 9
// becomes 4 and goes to row 5. nIndex takes the clamped value even when the move fails.
bool AddressCursor::Goto(int32_t nNewIndex) {
  const uint32_t nCount = GetCount();
  if (nCount == 0) return false;
  if (nNewIndex < 0) nNewIndex = 0;
  if (static_cast<uint32_t>(nNewIndex) >= nCount) nNewIndex = static_cast<int32_t>(nCount - 1);
  const bool bMoved = Move(ADDRESS_MOVE_ABSOLUTE, nNewIndex + 1);
  nIndex = nNewIndex;
  return bMoved;
}

bool AddressCursor::First() {
  nIndex = 0;
  return Move(ADDRESS_MOVE_FIRST);
}

bool AddressCursor::Last() {
  if (!Move(ADDRESS_MOVE_LAST)) return false;
  const uint32_t nCount = GetCount();
  nIndex = nCount ? static_cast<int32_t>(nCount - 1) : 0;
  return true;
}

bool AddressCursor::Next() {
  // The signed 64-bit comparison matters for an empty result: 0 - 1 gives -1 and the step is
  // refused, where unsigned arithmetic would wrap to a huge count.
  if (static_cast<int64_t>(nIndex) >= static_cast<int64_t>(GetCount()) - 1) return false;
  if (!Move(ADDRESS_MOVE_NEXT)) return false;
  ++nIndex;
  return true;
}

bool AddressCursor::Previous() {
  if (nIndex <= 0) return false;
  if (!Move(ADDRESS_MOVE_PREVIOUS)) return false;
  --nIndex;
  return true;
}

bool AddressCursor::CanModify() const { return pCursor && pCursor->IsUpdatable(); }

// Text n comes from column n + 1. Null values, and all fields when the cursor is on no row, are
// read as empty text.
void AddressCursor::ReadRecord(AddressRecord& rRecord) {
  const bool bOnRow = pCursor && pCursor->IsOpen() && pCursor->GetPosition() >= 0;
  const TbeRowRef pRow = bOnRow ? pCursor->GetRow() : nullptr;
  for (uint16_t n = 0; n < ADDRESS_TEXT_COUNT; ++n) {
    const TbeValue* pValue = pRow ? pRow->GetValue(n + 1u) : nullptr;
    rRecord.SetText(
        n, pValue && pValue->GetState() != TBE_VALUE_NULL ? TbxOwn(pValue->GetString()) : String());
  }
}

bool AddressCursor::WriteRecord(const AddressRecord& rRecord, bool bInsert) {
  if (!bValid) return false;
  if (bInsert)
    static_cast<void>(pCursor->BeginInsert());
  else
    static_cast<void>(pCursor->BeginUpdate());
  // Without the row to write into there is nothing to fill or store.
  if (CheckStatus() || !pCursor->IsEditing()) {
    pCursor->Cancel();
    return false;
  }
  const TbeColumnListRef pColumns = pCursor->GetColumns();
  const TbeRowRef pRow = pCursor->GetRow();
  const uint16_t nNames = aColumns.IsEmpty() ? 0 : aColumns.GetTokenCount(';');
  const uint16_t nCount = bInsert ? nNames : ADDRESS_TEXT_COUNT;
  for (uint16_t n = 0; pColumns && pRow && n < nCount && n < nNames; ++n) {
    // aColumns follows the SELECT order, so name n belongs to text n of the record.
    const size_t nColumn = ColumnOf(*pColumns, aColumns.GetToken(n, ';'));
    TbeValue* pValue = nColumn ? pRow->GetValue(nColumn) : nullptr;
    if (!pValue) continue;
    pValue->SetString(TbxStd(rRecord.GetText(n)));
    pValue->MarkChanged();
  }
  if (!pCursor->Write()) {
    CheckStatus();
    pCursor->Cancel();
    return false;
  }
  // The row is stored by now, so true is returned whatever happens to the position. Reopening
  // drops any search filter.
  SetFilter(String(), true);
  int32_t nFound = 0;
  // A successful search leaves the cursor on the row, so only nIndex needs setting. A failed one
  // may have run past the end, hence the return to the old index or the first row.
  if (FindRecord(rRecord, nFound))
    nIndex = nFound;
  else if (!Goto(nIndex))
    static_cast<void>(First());
  InvalidateAddressSlot();
  return true;
}

bool AddressCursor::InsertRecord(const AddressRecord& rRecord) {
  return WriteRecord(rRecord, true);
}

bool AddressCursor::UpdateRecord(const AddressRecord& rRecord) {
  return WriteRecord(rRecord, false);
}

// Unlike WriteRecord, this neither reopens the query nor changes nIndex, so the caller has to
// position the cursor afterwards.
bool AddressCursor::DeleteRecord() {
  if (!bValid || !pCursor->IsOpen()) return false;
  if (!pCursor->Delete()) {
    CheckStatus();
    pCursor->Cancel();
    return false;
  }
  InvalidateAddressSlot();
  return true;
}

// Compares whole records from the first row on, so of several equal ones the first is found. It
// moves the cursor but leaves nIndex to the caller.
bool AddressCursor::FindRecord(const AddressRecord& rRecord, int32_t& rIndex) {
  rIndex = 0;
  if (!bValid || !pCursor->IsOpen() || GetCount() == 0) return false;
  if (!Move(ADDRESS_MOVE_FIRST)) return false;
  AddressRecord aRead;
  for (int32_t nAt = 0;; ++nAt) {
    if (pCursor->IsBeforeFirst() || pCursor->IsAfterLast() || CheckStatus()) return false;
    ReadRecord(aRead);
    if (aRead == rRecord) {
      rIndex = nAt;
      return true;
    }
    // The result is ignored here because the loop's start checks for the end and for errors.
    static_cast<void>(pCursor->Move(TBE_MOVE_NEXT, 1));
  }
}

bool AddressCursor::AddSalutation(const String& rText) {
  if (rText.IsEmpty()) return false;
  for (const String& r : aSalutations)
    if (r == rText) return false;
  aSalutations.push_back(rText);
  return true;
}

void AddressCursor::InvalidateAddressSlot() {
  if (ViewFrame* pFrame = ViewFrame::Current()) pFrame->GetBindings().Invalidate(kSlotAddressData);
}

// Joins the non-empty fields with AND: "A*" in Firma and "O'Neil" in Name give Firma LIKE 'A%' AND
// Name='O''Neil'. Without criteria the filter is empty, and SetFilter then leaves out the WHERE.
void BuildAddressFilter(String& rFilter, const AddressRecord& rSearch,
                        const AddressCursor& rCursor) {
  String aFilter;
  const String& rColumns = rCursor.GetColumns();
  const uint16_t nNames = rColumns.IsEmpty() ? 0 : rColumns.GetTokenCount(';');
  for (uint16_t n = 0; n < nNames; ++n) {
    const String& rText = rSearch.GetText(n);
    if (rText.IsEmpty()) continue;
    if (!aFilter.IsEmpty()) aFilter += " AND ";
    bool bWildcard = false;
    String aLiteral;
    for (uint16_t c = 0; c < rText.Len(); ++c) {
      char ch = rText.GetChar(c);
      if (ch == '*' || ch == '?') {
        ch = ch == '*' ? '%' : '_';
        bWildcard = true;
      }
      // A quote is doubled so that the text stays one string literal.
      if (ch == '\'') aLiteral += '\'';
      aLiteral += ch;
    }
    aFilter += rColumns.GetToken(n, ';');
    aFilter += bWildcard ? " LIKE " : "=";
    aFilter += '\'';
    aFilter += aLiteral;
    aFilter += '\'';
  }
  rFilter = aFilter;
}
