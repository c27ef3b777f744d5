/*
 * Keeps the engine's table descriptor in step with the field descriptions, the column item sets
 * and the indexes of one table. Open loads the definition and its indexes; SetFields changes the
 * engine's table first and only then takes over the new descriptions and formats. Index edits are
 * collected in a working list until SaveIndexes makes the stored list match it. Successful renames
 * and deletions are broadcast through the application, which is how open documents hear of them. A
 * new table counts as open before the engine has it, so a descriptor is not a given even then.
 */
#include "core/tbxtableobject.h"

#include <new>

#include "core/fieldtypeitem.h"
#include "core/tbxhint.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtext.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint32item.h"
#include "tavfrm/frameworkapplication.h"
#include "tbelib.h"

namespace {
const char cTableObject = 0;
constexpr uint32_t kLongestDefaultText = 50;
}  // namespace

TbxTableObject::TbxTableObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                               bool bNewShowErrors)
    : TbxDataObject(pNewDatabase, rNewName, TBE_KIND_TABLE, bNewNew, bNewShowErrors) {
  // The definition is made here only to let aName take the name the engine gives it. The
  // descriptor is dropped again, and SetFields makes the definition that is really applied.
  if (bNew && NeedDescriptor()) {
    if (pEngineTable->CreateDefinition(TbxStd(aName))) {
      TakeEngineName();
    } else {
      SetError(pEngineTable->GetStatus(), TBX_ERRORKIND_WRITE);
      ShowError();
    }
    pEngineTable.reset();
  }
  const TbeConnection* pConnection = GetConnection();
  bAutoValueByType = pConnection && pConnection->HasCapability(TBE_CAN_AUTO_VALUE_BY_TYPE);
}

TbxTableObject::~TbxTableObject() { ReleaseEngine(); }

TypeId TbxTableObject::StaticType() { return &cTableObject; }

bool TbxTableObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDataObject::IsA(aType);
}

// True for a new table even without a descriptor, so callers still have to check pEngineTable or
// call NeedDescriptor.
bool TbxTableObject::IsOpen() const { return bNew || (pEngineTable && pEngineTable->IsOpen()); }

// Leaves an existing descriptor alone and otherwise asks the database for one. On failure
// ShowError has already run, so callers only have to return.
bool TbxTableObject::NeedDescriptor() {
  if (pEngineTable) return true;
  if (pDatabase) pEngineTable.reset(pDatabase->NewTableDescriptor());
  if (pEngineTable) return true;
  if (pDatabase) SetError(pDatabase->GetStatus(), TBX_ERRORKIND_READ);
  ShowError();
  return false;
}

// The indexes were opened through the descriptor, so they are let go before it. Index edits that
// were not saved are dropped along with them.
void TbxTableObject::ReleaseEngine() {
  aWorkIndexes.clear();
  aIndexes.clear();
  pEngineTable.reset();
}

void TbxTableObject::TakeEngineName() {
  if (pEngineTable) aName = TbxOwn(pEngineTable->GetName());
}

bool TbxTableObject::Open() {
  ResetError();
  if (IsOpen()) return true;
  if (!NeedDescriptor()) return false;
  BeginBusy();
  if (!pEngineTable->Load(TbxStd(aName), std::string())) {
    // The status belongs to the descriptor, so it has to be reported before ReleaseEngine frees
    // that.
    Fail(pEngineTable->GetStatus(), TBX_ERRORKIND_READ);
    ReleaseEngine();
    return false;
  }
  TbeColumnListRef pColumns = pEngineTable->GetColumns();
  // Without its formats the table would open with no columns at all: that is a failure.
  if (!pColumns || !LoadColumns(pColumns.get())) {
    // An error that LoadColumns has set itself is kept; the engine's status is used only when
    // there is none.
    if (IsSuccess()) SetError(pEngineTable->GetStatus(), TBX_ERRORKIND_READ);
    ResetBusy();
    ShowError();
    ReleaseEngine();
    return false;
  }
  LoadIndexes();
  EndBusy();
  return pEngineTable != nullptr;
}

// Rebuilds the stored list only. The working list is left alone, which SaveIndexes counts on after
// a failure.
void TbxTableObject::LoadIndexes() {
  aIndexes.clear();
  const TbeConnection* pConnection = GetConnection();
  if (!pEngineTable || !pConnection || !pConnection->HasCapability(TBE_CAN_INDEX)) return;
  std::string aIndex;
  for (bool bFirst = true; pEngineTable->EnumIndexes(bFirst, aIndex); bFirst = false) {
    IndexEntry pEntry(pEngineTable->OpenIndex(aIndex));
    // An index that cannot be opened is left out of the list and does not make the opening of the
    // table fail.
    if (pEntry && pEntry->IsOpen()) aIndexes.push_back(std::move(pEntry));
  }
}

void TbxTableObject::Close() {
  ReleaseEngine();
  TbxDataObject::Close();
}

// There are three ways to the new name. A new table gets a definition under it, an open one is
// renamed through its loaded descriptor, and a closed one is loaded just for the rename and
// released again. Each takes the name back from the engine before it broadcasts, so listeners
// already find the new name in this object.
bool TbxTableObject::Rename(const String& rNewName) {
  ResetError();
  if (rNewName == aName) return true;
  BeginBusy();
  const std::string aNew = TbxStd(rNewName);
  if (bNew) {
    if (!NeedDescriptor()) return false;
    if (pEngineTable->CreateDefinition(aNew)) {
      TakeEngineName();
      ReleaseEngine();
      EndBusy();
      Broadcast(true);
      return true;
    }
  } else if (IsOpen()) {
    if (pEngineTable->Rename(aNew)) {
      TakeEngineName();
      EndBusy();
      Broadcast(true);
      return true;
    }
  } else {
    if (!NeedDescriptor()) return false;
    if (pEngineTable->Load(TbxStd(aName), std::string()) && pEngineTable->Rename(aNew)) {
      TakeEngineName();
      ReleaseEngine();
      EndBusy();
      Broadcast(true);
      return true;
    }
  }
  // Every branch gets here only after it had a descriptor, so pEngineTable is not null.
  Fail(pEngineTable->GetStatus(), TBX_ERRORKIND_RENAME);
  if (!IsOpen()) ReleaseEngine();
  return false;
}

// Stores the column formats only; field changes go through SetFields and index changes through
// SaveIndexes.
bool TbxTableObject::Save() {
  ResetError();
  if (!pEngineTable) return false;
  if (StoreColumnFormats()) return true;
  ResetBusy();
  ShowError();
  return false;
}

bool TbxTableObject::Delete() {
  ResetError();
  // The engine has no such table to drop yet, but the hint is still sent so that a document
  // showing it closes.
  if (bNew) {
    Broadcast(false);
    return true;
  }
  BeginBusy();
  bool bDropped = false;
  // A loaded table drops itself; for a closed one a descriptor that was never loaded is enough,
  // with the name passed along.
  if (IsOpen()) {
    bDropped = pEngineTable->Drop();
  } else if (NeedDescriptor()) {
    bDropped = pEngineTable->Drop(TbxStd(aName));
  } else {
    ResetBusy();
    return false;
  }
  if (!bDropped) {
    Fail(pEngineTable->GetStatus(), TBX_ERRORKIND_DELETE);
    return false;
  }
  Close();
  bNew = false;
  EndBusy();
  Broadcast(false);
  return true;
}

void TbxTableObject::Broadcast(bool bRenamed) const {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp || !pDatabase) return;
  // The same database name as the query hints carry.
  const String aDatabase = TbxOwn(pDatabase->GetTitle());
  if (bRenamed) {
    pApp->Broadcast(TbxTableRenamedHint(aDatabase, aName));
  } else {
    pApp->Broadcast(TbxTableRemovedHint(aDatabase, aName));
  }
}

// Reads the columns again from the descriptor at hand, without another Load. A new table that has
// no descriptor yet therefore gives false.
bool TbxTableObject::ReloadColumns() {
  ResetError();
  if (!IsOpen() || !pEngineTable) return false;
  TbeColumnListRef pColumns = pEngineTable->GetColumns();
  return pColumns && LoadColumns(pColumns.get());
}

// The reference the statement is created with passes to the caller. An unusable statement is
// released rather than deleted, because its destructor is protected; the result is then null, as
// it is when memory runs out.
TbxStatementObject* TbxTableObject::CreateStatement() {
  auto* p = new (std::nothrow) TbxStatementObject(*this, aName, TBX_STATEMENT_TABLE, true);
  if (p && !p->IsUsable()) {
    p->Release();
    return nullptr;
  }
  return p;
}

// ---- Fields -------------------------------------------------------------------------------

bool TbxTableObject::IsFieldListUnchanged(std::span<const FieldDescription> aFields) const {
  // Fields are compared place by place, so the same fields in another order count as a change.
  if (aFields.size() != aFieldDescriptions.size()) return false;
  for (size_t n = 0; n < aFields.size(); ++n)
    if (!(aFields[n] == *aFieldDescriptions[n])) return false;
  return true;
}

const FieldDescription* TbxTableObject::FindField(
    std::span<const CountedRef<FieldDescription>> aList, const String& rName) {
  for (const auto& r : aList)
    if (r->aName == rName) return &*r;
  return nullptr;
}

// The common way out of SetFields once BeginBusy has run: it closes a definition that is still
// open with false, ends the busy state and shows the error. The result is false in every case, so
// callers can return it directly.
bool TbxTableObject::FailFields(const TbeStatus& rStatus) {
  SetError(rStatus, TBX_ERRORKIND_WRITE);
  if (IsDefinitionOpen()) (void)CloseDefinition(false);
  ResetBusy();
  ShowError();
  return false;
}

// The native columns are built first, then applied in the engine, and last the descriptions and
// formats are taken over and the definition is closed. If Apply or a step before it fails,
// aColumns and aFieldDescriptions are untouched and an existing table has its old column list
// back. If a later step fails, both lists are emptied; a new table is then dropped and an existing
// one is read again.
bool TbxTableObject::SetFields(std::span<const FieldDescription> aFields) {
  ResetError();
  if (!IsOpen()) return false;
  // A new table goes on even with an unchanged list, since the engine still has to create it.
  if (!bNew && IsFieldListUnchanged(aFields)) return true;
  if (aFields.empty()) return false;
  // Every field needs a native type before the table is touched: a column left out would be
  // dropped with its data.
  TbeColumnListRef pList = TbeNewColumnList();
  for (size_t n = 0; n < aFields.size(); ++n) {
    // Column positions count from 1: the field at index 0 becomes column 1.
    std::unique_ptr<EngineColumn> pColumn =
        CreateEngineColumn(aFields[n], static_cast<uint16_t>(n + 1));
    if (!pColumn) {
      SetError(pDatabase->MakeStatus(TBE_ERROR_NOT_SUPPORTED, TBE_KIND_TABLE,
                                     TbxStd(aFields[n].aName)),
               TBX_ERRORKIND_WRITE);
      ShowError();
      return false;
    }
    pList->push_back(std::move(*pColumn));
  }
  if (!NeedDescriptor()) return false;
  // Held on to before SetColumns replaces it, so that a refused change can put it back.
  TbeColumnListRef pOldList = pEngineTable->GetColumns();
  if (bNew && !pEngineTable->CreateDefinition(TbxStd(aName))) {
    SetError(pEngineTable->GetStatus(), TBX_ERRORKIND_WRITE);
    ShowError();
    return false;
  }
  pEngineTable->SetColumns(pList);
  BeginBusy();
  if (pList->size() <= 1 || !OpenDefinition(true)) {
    if (!bNew) pEngineTable->SetColumns(pOldList);
    return FailFields(pDatabase->GetStatus());
  }
  if (!pEngineTable->Apply()) {
    // The table is as it was: so is its definition here.
    const TbeStatus aStatus = pEngineTable->GetStatus();
    if (!bNew) pEngineTable->SetColumns(pOldList);
    return FailFields(aStatus);
  }
  // StoreColumnFormats comes after TakeFields, which puts the new sets into aColumns, and the
  // definition is closed last. bNew may only change once all three have succeeded: TakeFields
  // chooses its way by it, and the failure path below uses it to decide between dropping and
  // reopening.
  if (TakeFields(aFields) && StoreColumnFormats() && CloseDefinition(true)) {
    bNew = false;
    EndBusy();
    return true;
  }
  // Copied before the cleaning up, because Open resets the error.
  const TbeStatus aStatus = IsSuccess() ? pDatabase->GetStatus() : GetError()->GetEngineStatus();
  ClearColumns(aColumns);
  aFieldDescriptions.clear();
  if (bNew) {
    (void)pEngineTable->Drop();
  } else {
    // Shows what the engine really has now.
    const String aKeep = aName;
    Close();
    // The name is put back after Close, so that Open looks for the same table.
    aName = aKeep;
    (void)Open();
  }
  return FailFields(aStatus);
}

// The copies are finished before a member changes, so a failed allocation here leaves both lists
// as they were.
bool TbxTableObject::TakeFields(std::span<const FieldDescription> aFields) {
  std::vector<CountedRef<FieldDescription>> aCopies;
  for (const FieldDescription& r : aFields) {
    auto* p = new (std::nothrow) FieldDescription(r);
    if (!p) return false;
    aCopies.emplace_back(p);
  }
  if (bNew) {
    ClearColumns(aColumns);
    aFieldDescriptions = std::move(aCopies);
    return BuildColumnsFromDescriptions();
  }
  // The merge compares with the old descriptions, so they are replaced only after it.
  if (!MergeColumnFormats(aFields)) return false;
  aFieldDescriptions = std::move(aCopies);
  return true;
}

// Builds the item sets for a changed field list and carries the old formats over. The source is
// the column at the same place if its description is equal, else one with the same name and type,
// else the one at the same place if the type agrees, which is taken as a rename. Without a source
// a fresh set is made. With number fields A, B becoming A, C, A keeps its set by place, and C
// takes a copy of B's set under the new name.
bool TbxTableObject::MergeColumnFormats(std::span<const FieldDescription> aFields) {
  ColumnList aNew;
  for (size_t n = 0; n < aFields.size(); ++n) {
    const FieldDescription& rField = aFields[n];
    const FieldDescription* pAtPlace = n < aFieldDescriptions.size() ? &*aFieldDescriptions[n]
                                                                     : nullptr;
    const ItemSet* pSource = nullptr;
    const FieldDescription* pOld = nullptr;
    bool bRenamed = false;
    if (pAtPlace && *pAtPlace == rField) {
      pSource = n < aColumns.size() ? aColumns[n].get() : nullptr;
      pOld = pAtPlace;
      bRenamed = pAtPlace->aName != rField.aName;
    } else {
      const FieldDescription* pNamed = FindField(aFieldDescriptions, rField.aName);
      if (pNamed && pNamed->nType == rField.nType) {
        // The sets follow the field list: a set renamed by an earlier change of this design
        // carries its new hash and is found by its place.
        for (size_t m = 0; m < aFieldDescriptions.size() && m < aColumns.size(); ++m)
          if (&*aFieldDescriptions[m] == pNamed) pSource = aColumns[m].get();
        pOld = pNamed;
      } else if (pAtPlace && pAtPlace->nType == rField.nType) {
        // The column got a new name.
        pSource = n < aColumns.size() ? aColumns[n].get() : nullptr;
        pOld = pAtPlace;
        bRenamed = true;
      }
    }
    std::unique_ptr<ItemSet> pSet;
    if (pSource) {
      pSet = pSource->Clone();
      bool bPut = pSet != nullptr;
      // The hash is computed from the name, so the two have to change together.
      if (bPut && bRenamed)
        bPut = pSet->Put(StringItem(TBX_ITEM_COLUMN_NAME, rField.aName)) &&
               pSet->Put(UInt32Item(TBX_ITEM_COLUMN_HASH, TbeNameHash(TbxStd(rField.aName))));
      if (bPut && rField.nSize != pOld->nSize)
        bPut = pSet->Put(UInt32Item(TBX_ITEM_FIELD_SIZE, rField.nSize));
      if (bPut && rField.bRequired != pOld->bRequired)
        bPut = pSet->Put(BoolItem(TBX_ITEM_REQUIRED, rField.bRequired != 0));
      if (!bPut) pSet.reset();
    } else {
      pSet = CreateColumnItemSet(rField.aName, rField.nType, rField.nSize, rField.bRequired != 0,
                                 rField.nFormatKey, static_cast<uint16_t>(n + 1));
    }
    if (!pSet) return false;
    aNew.push_back(std::move(pSet));
  }
  // Replaced only when every field has its set; a failure above leaves aColumns whole.
  ClearColumns(aColumns);
  aColumns = std::move(aNew);
  return true;
}

// ---- Indexes ------------------------------------------------------------------------------

TbxTableObject::IndexEntry TbxTableObject::NewIndex() {
  // The new index is in neither list yet; without a descriptor the entry is empty.
  return pEngineTable ? IndexEntry(pEngineTable->NewIndex()) : IndexEntry();
}

int32_t TbxTableObject::FindIndexEntry(const IndexList& rList, const String& rName) {
  const std::string aWanted = TbxStd(rName);
  for (size_t n = 0; n < rList.size(); ++n)
    if (rList[n]->GetName() == aWanted) return static_cast<int32_t>(n);
  return -1;
}

bool TbxTableObject::IsEqualIndex(const TbeIndex& rA, const TbeIndex& rB) {
  return rA.GetName() == rB.GetName() && rA.GetFlags() == rB.GetFlags() &&
         rA.HasEqualColumns(rB);
}

namespace {
// Equality covers name, flags and columns. An index of which only the flags changed thus counts as
// missing, and ApplyIndexChanges drops it and creates it again.
bool HasEqual(const TbxTableObject::IndexList& rList, const TbeIndex& rIndex) {
  for (const auto& p : rList)
    if (p->GetName() == rIndex.GetName() && TbxTableObject::IsEqualIndex(*p, rIndex)) return true;
  return false;
}
}  // namespace

// Both directions are needed: the first loop finds stored indexes that were removed or altered,
// the second finds added ones.
bool TbxTableObject::IsIndexListChanged() const {
  for (size_t n = aIndexes.size(); n > 0; --n)
    if (!HasEqual(aWorkIndexes, *aIndexes[n - 1])) return true;
  for (const auto& p : aWorkIndexes)
    if (!HasEqual(aIndexes, *p)) return true;
  return false;
}

bool TbxTableObject::SaveIndexes() {
  ResetError();
  BeginBusy();
  // One transaction of the data source: a create that fails after the drops undoes them. A
  // source without transactions changes its indexes one by one.
  const bool bAtomic = pDatabase && pDatabase->BeginTransaction();
  // Null means success; otherwise this points at the status of the index that failed. A commit
  // that fails is treated in the same way, with the database's status.
  const TbeStatus* pFailed = ApplyIndexChanges();
  if (!pFailed && bAtomic && !pDatabase->EndTransaction(true)) pFailed = &pDatabase->GetStatus();
  if (!pFailed) {
    aWorkIndexes.clear();
    EndBusy();
    return true;
  }
  // The status of the failure outlives the rollback.
  const TbeStatus aFailure = *pFailed;
  if (bAtomic) (void)pDatabase->EndTransaction(false);
  // The stored list is what the data source now holds; the working list stays for another try.
  LoadIndexes();
  Fail(aFailure, TBX_ERRORKIND_WRITE);
  return false;
}

// The drops come first, so that an altered index can be created again under its own name. The walk
// runs backwards because erase moves the later entries down: of three entries, erasing the one at
// 1 moves the one from 2 to 1, and that one has been visited already.
const TbeStatus* TbxTableObject::ApplyIndexChanges() {
  for (size_t n = aIndexes.size(); n > 0; --n) {
    TbeIndex& rIndex = *aIndexes[n - 1];
    if (HasEqual(aWorkIndexes, rIndex)) continue;
    if (!rIndex.Drop()) return &rIndex.GetStatus();
    aIndexes.erase(aIndexes.begin() + static_cast<std::ptrdiff_t>(n - 1));
  }
  for (const auto& p : aWorkIndexes) {
    if (HasEqual(aIndexes, *p)) continue;
    if (!p->Create()) return &p->GetStatus();
    // The stored list now holds the entry too, so it outlives the clearing of the working list in
    // SaveIndexes. An equal second entry in the working list is skipped from here on.
    aIndexes.push_back(p);
  }
  return nullptr;
}

TbeColumnListRef TbxTableObject::GetEngineColumns() const {
  return pEngineTable ? pEngineTable->GetColumns() : TbeColumnListRef();
}

// ---- Defaults of the design ---------------------------------------------------------------

bool TbxTableObject::CheckAutoValue(uint16_t nType, uint32_t nSize) const {
  // Without the capability noted in bAutoValueByType each type is accepted; AllowsRequired follows
  // the same rule.
  return !bAutoValueByType || TypeSupportsAutoValue(nType, nSize);
}

bool TbxTableObject::AllowsRequired(uint16_t nType, uint32_t nSize) const {
  return !bAutoValueByType || TypeAllowsRequired(nType, nSize);
}

// Kind 1 asks for a text length and kind 2 for a number size. Any other kind gives 0, which is
// also the answer when no native type fits.
uint32_t TbxTableObject::GetLimit(uint16_t nKind) const {
  if (nKind == 1) {
    const TypeInfo* p = ChooseNativeType(FIELD_TEXT, 0);
    if (!p) return 0;
    uint32_t nMax = p->nMaxSize;
    const TbeConnection* pConnection = GetConnection();
    const int32_t nLimit = pConnection ? pConnection->GetLimit(TBE_LIMIT_TEXT_LENGTH) : 0;
    // A connection limit of 0 or less sets no bound. With a native maximum of 255, a limit of 40
    // gives 40, and no limit gives kLongestDefaultText, 50.
    if (nLimit > 0 && static_cast<uint32_t>(nLimit) < nMax) nMax = static_cast<uint32_t>(nLimit);
    return nMax < kLongestDefaultText ? nMax : kLongestDefaultText;
  }
  if (nKind == 2) {
    if (ChooseNativeType(FIELD_NUMBER, NUMERIC_INTEGER)) return NUMERIC_INTEGER;
    // Tried only when the integer size has no native type; the first fit on the way down from
    // NUMERIC_DOUBLE is taken.
    for (uint32_t n = NUMERIC_DOUBLE; n >= NUMERIC_BYTE; --n)
      if (ChooseNativeType(FIELD_NUMBER, n)) return n;
  }
  return 0;
}
