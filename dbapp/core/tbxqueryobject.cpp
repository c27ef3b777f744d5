/*
 * Opens, stores, renames and deletes one query through pEngineQuery, the engine's descriptor,
 * which NeedDescriptor makes on first use. Open either loads a stored text through that descriptor
 * or, for a free text or a new statement form, goes through OpenText, which needs no descriptor.
 * Both ways end in BuildColumns and BuildFieldDescriptions, and SetDefinition runs the same pair
 * before it writes. The error is reset at the start of these calls, and a later step sets a
 * general status only while IsSuccess still holds, so the first cause is the one shown.
 */
#include "core/tbxqueryobject.h"

#include <new>

#include "core/tbxhint.h"
#include "core/tbxstatementform.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtext.h"
#include "tavfrm/frameworkapplication.h"
#include "tbelib.h"

namespace {
// Only the address counts: it is the type id that StaticType returns and IsA compares.
const char cQueryObject = 0;
}  // namespace

TbxQueryObject::TbxQueryObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                               bool bNewShowErrors)
    : TbxDataObject(pNewDatabase, rNewName, TBE_KIND_QUERY, bNewNew, bNewShowErrors) {
  TbxStatementForm aForm;
  // An object made as new keeps its name unsplit. Otherwise "Q1", TAB, flag, TAB, "SELECT 1"
  // leaves Q1 in aName and SELECT 1 in aSql.
  if (bNew || !aForm.Split(rNewName)) return;
  aName = aForm.aName;
  bNative = aForm.bNative;
  aSql = aForm.aSql;
  bStatementForm = true;
  // With Q1 already stored bNew is false, so Open loads the stored text over the given one. With
  // an empty name it is false too, and Open takes the OpenText way.
  bNew = !aName.IsEmpty() && pDatabase && !pDatabase->HasQuery(TbxStd(aName));
}

TbxQueryObject::~TbxQueryObject() = default;

TypeId TbxQueryObject::StaticType() { return &cQueryObject; }

bool TbxQueryObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDataObject::IsA(aType);
}

// A new query counts as open without a descriptor, which lets SetDefinition work on it before
// anything is stored.
bool TbxQueryObject::IsOpen() const {
  return bNew || (pEngineQuery && pEngineQuery->IsOpen()) || TbxDataObject::IsOpen();
}

// On failure the error has already been shown here; the caller still has to reset its own busy
// state.
bool TbxQueryObject::NeedDescriptor() {
  if (pEngineQuery) return true;
  if (pDatabase) pEngineQuery.reset(pDatabase->NewQueryDescriptor());
  if (pEngineQuery) return true;
  if (pDatabase) SetError(pDatabase->GetStatus(), TBX_ERRORKIND_READ);
  ShowError();
  return false;
}

bool TbxQueryObject::OpenText() {
  BeginBusy();
  if (BuildColumns(aSql, bNative) && BuildFieldDescriptions()) {
    EndBusy();
    return true;
  }
  // Reached with no error recorded when building merely returned false, which stands for memory
  // running out.
  if (IsSuccess() && pDatabase)
    SetError(pDatabase->MakeStatus(TBE_ERROR_NO_MEMORY, TBE_KIND_QUERY, TbxStd(aName)),
             TBX_ERRORKIND_READ);
  ResetBusy();
  ShowError();
  return false;
}

bool TbxQueryObject::Open() {
  ResetError();
  // Must come before the IsOpen test: that is true for every new query, so the columns of the
  // given text would never be built.
  if (bStatementForm && bNew) return OpenText();
  if (IsOpen()) return true;
  if (aName.IsEmpty()) return OpenText();
  BeginBusy();
  if (!NeedDescriptor()) {
    ResetBusy();
    return false;
  }
  const std::string aQueryName = TbxStd(aName);
  if (!pEngineQuery->Load(aQueryName)) {
    Fail(pEngineQuery->IsOpen() ? pDatabase->GetStatus() : pEngineQuery->GetStatus(),
         TBX_ERRORKIND_READ);
    pEngineQuery.reset();
    return false;
  }
  // A query made outside the module has no stored formats yet: its columns get the defaults.
  bool bLoaded = true;
  if (OpenDefinition(false)) {
    const bool bStored = pDefinition->HasElement(aQueryName);
    (void)CloseDefinition(false);
    if (bStored) bLoaded = LoadColumns(nullptr);
  }
  // The stored columns are loaded before this point because BuildColumns looks among the columns
  // the object has and takes over those that match.
  const String aStoredSql = TbxOwn(pEngineQuery->GetSql());
  const bool bStoredNative = pEngineQuery->IsNative();
  if (bLoaded) bLoaded = BuildColumns(aStoredSql, bStoredNative) && BuildFieldDescriptions();
  if (!bLoaded) {
    if (IsSuccess()) SetError(pDatabase->GetStatus(), TBX_ERRORKIND_READ);
    ResetBusy();
    ShowError();
    pEngineQuery.reset();
    return false;
  }
  // Text and flag change only after the columns are built, so a failed Open leaves the old ones.
  aSql = aStoredSql;
  bNative = bStoredNative;
  EndBusy();
  return true;
}

void TbxQueryObject::Close() {
  pEngineQuery.reset();
  TbxDataObject::Close();
}

void TbxQueryObject::Broadcast(bool bRenamed) const {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp || !pDatabase) return;
  const String aDatabase = TbxOwn(pDatabase->GetTitle());
  if (bRenamed) {
    pApp->Broadcast(TbxQueryRenamedHint(aDatabase, aName));
  } else {
    pApp->Broadcast(TbxQueryRemovedHint(aDatabase, aName));
  }
}

// The same name succeeds without a hint. A new query has nothing stored, so only aName changes,
// and the hint is still sent with the new name.
bool TbxQueryObject::Rename(const String& rNewName) {
  ResetError();
  if (rNewName == aName) return true;
  if (aName.IsEmpty()) return false;
  BeginBusy();
  if (!bNew) {
    const bool bWasOpen = pEngineQuery && pEngineQuery->IsOpen();
    if (!NeedDescriptor()) {
      ResetBusy();
      return false;
    }
    const bool bRenamed = (bWasOpen || pEngineQuery->Load(TbxStd(aName))) &&
                          pEngineQuery->Rename(TbxStd(rNewName));
    if (!bRenamed) {
      Fail(pEngineQuery->GetStatus(), TBX_ERRORKIND_RENAME);
      pEngineQuery.reset();
      return false;
    }
    // The descriptor was loaded under the old name; dropping it makes the next use load under the
    // new one.
    pEngineQuery.reset();
  }
  aName = rNewName;
  EndBusy();
  Broadcast(true);
  return true;
}

// Stores column formats only, and needs a descriptor; the SQL text is written by SetDefinition.
bool TbxQueryObject::Save() {
  ResetError();
  if (!pEngineQuery || aName.IsEmpty()) return false;
  if (StoreColumnFormats()) return true;
  ResetBusy();
  ShowError();
  return false;
}

bool TbxQueryObject::Delete() {
  ResetError();
  // Nothing is stored yet, so telling the application is all there is to do.
  if (bNew) {
    Broadcast(false);
    return true;
  }
  if (aName.IsEmpty()) return false;
  BeginBusy();
  const bool bWasOpen = pEngineQuery && pEngineQuery->IsOpen();
  if (!NeedDescriptor()) {
    ResetBusy();
    return false;
  }
  // A loaded descriptor drops its own query; one that was just made has to be given the name.
  if (!(bWasOpen ? pEngineQuery->Drop() : pEngineQuery->Drop(TbxStd(aName)))) {
    Fail(pEngineQuery->GetStatus(), TBX_ERRORKIND_DELETE);
    return false;
  }
  Broadcast(false);
  Close();
  EndBusy();
  bNew = false;
  return true;
}

bool TbxQueryObject::ReloadColumns() {
  ResetError();
  if (!IsOpen()) return false;
  return LoadColumns(pDescription.get());
}

TbxStatementObject* TbxQueryObject::CreateStatement() {
  auto* p = new (std::nothrow)
      TbxStatementObject(*this, aSql, bNative ? TBX_STATEMENT_NATIVE : TBX_STATEMENT_SQL, true);
  if (p && !p->IsUsable()) {
    p->Release();
    return nullptr;
  }
  return p;
}

// Builds the columns of the new text first, so that a text whose columns cannot be built is never
// written. aSql, bNative and bNew change only when the text, the formats and the definition have
// all been stored.
bool TbxQueryObject::SetDefinition(const String& rSql, bool bNewNative) {
  ResetError();
  if (!IsOpen() || aName.IsEmpty()) return false;
  BeginBusy();
  const std::string aText = TbxStd(rSql);
  bool bDone = BuildColumns(rSql, bNewNative) && BuildFieldDescriptions();
  if (!bDone && IsSuccess())
    SetError(pDatabase->MakeStatus(TBE_ERROR_NO_MEMORY, TBE_KIND_QUERY, TbxStd(aName)),
             TBX_ERRORKIND_WRITE);
  if (bDone) bDone = OpenDefinition(true);
  if (bDone && bNew) {
    bDone = NeedDescriptor() && pEngineQuery->Create(TbxStd(aName), aText, bNewNative);
    if (!bDone) {
      if (IsSuccess())
        SetError(pEngineQuery ? pEngineQuery->GetStatus() : pDatabase->GetStatus(),
                 TBX_ERRORKIND_WRITE);
      // The query was not created, so its descriptor goes and bNew stays true; a later call tries
      // to create it again.
      pEngineQuery.reset();
    }
  } else if (bDone && !pEngineQuery) {
    bDone = NeedDescriptor() && pEngineQuery->Load(TbxStd(aName));
    if (!bDone && IsSuccess()) SetError(pEngineQuery->GetStatus(), TBX_ERRORKIND_WRITE);
  }
  // Runs for a query created just above as well as for a loaded one.
  if (bDone && !pEngineQuery->Store(aText, bNewNative)) {
    SetError(pEngineQuery->GetStatus(), TBX_ERRORKIND_WRITE);
    bDone = false;
  }
  if (bDone) bDone = StoreColumnFormats() && CloseDefinition(true);
  if (!bDone) {
    // Once the definition is open, a failing step ends here and closes it with false instead of
    // true.
    if (IsDefinitionOpen()) (void)CloseDefinition(false);
    ResetBusy();
    ShowError();
    return false;
  }
  aSql = rSql;
  bNative = bNewNative;
  bNew = false;
  EndBusy();
  return true;
}
