/*
 * Runs a statement on an engine cursor that is made on demand and dropped on Close or when the
 * statement is replaced. Open goes through Prepare, which makes the cursor if there is none, then
 * through AskParameters, which fills the cursor's parameter row, and executes last. Prepare and
 * Open clear the error record before they work, and Prepare judges its own success by that record.
 */
#include "core/tbxcursorobject.h"

#include "app/application.h"
#include "core/tbxbusyscope.h"
#include "core/tbxmodule.h"
#include "core/tbxparameterprompt.h"
#include "core/tbxtext.h"
#include "tbelib.h"

namespace {
const char cCursorObject = 0;

// The prompt's text for a parameter: its name, or "?" and its place for an unnamed one.
String ParameterLabel(const std::vector<std::string>& rNames, size_t nPosition) {
  // Positions count from 1, the names from 0. With the names "a" and "", position 1 gives "a" and
  // position 2 gives "? 2".
  if (nPosition <= rNames.size() && !rNames[nPosition - 1].empty())
    return TbxOwn(rNames[nPosition - 1]);
  String aLabel("? ");
  aLabel += TbxOwn(std::to_string(nPosition));
  return aLabel;
}
}  // namespace

// For the table kind the statement is the table's name, so it also names the object and rNewName
// is not used.
TbxCursorObject::TbxCursorObject(TbeDatabase* pNewDatabase, const String& rStatement,
                                 uint16_t nNewKind, const String& rNewName, bool bNewShowErrors)
    : TbxDbObject(pNewDatabase, nNewKind == TBX_STATEMENT_TABLE ? rStatement : rNewName,
                  bNewShowErrors),
      aStatement(rStatement),
      nKind(nNewKind) {}

TbxCursorObject::~TbxCursorObject() = default;

TypeId TbxCursorObject::StaticType() { return &cCursorObject; }

bool TbxCursorObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDbObject::IsA(aType);
}

bool TbxCursorObject::IsOpen() const { return pCursor && pCursor->IsOpen(); }

void TbxCursorObject::Close() {
  pCursor.reset();
  ResetError();
}

bool TbxCursorObject::Rename(const String& rNewName) {
  aName = rNewName;
  return true;
}

void TbxCursorObject::SetStatement(const String& rStatement, uint16_t nNewKind) {
  Close();
  aStatement = rStatement;
  nKind = nNewKind;
}

// For the SQL and table kinds an existing cursor is enough, prepared or not. Callers that need the
// engine's own answer ask pCursor->IsPrepared() as well, after this has shown that the cursor is
// not null.
bool TbxCursorObject::IsPrepared() const {
  return pCursor && (pCursor->IsPrepared() || nKind != TBX_STATEMENT_NATIVE);
}

bool TbxCursorObject::CreateCursor() {
  uint16_t nFlags = nKind == TBX_STATEMENT_NATIVE ? TBE_CURSOR_NATIVE : TBE_CURSOR_PARSED;
  if (!bEditable) nFlags |= TBE_CURSOR_READONLY;
  if (!pDatabase) return false;
  pCursor.reset(pDatabase->NewCursor(nKind != TBX_STATEMENT_TABLE, 1, nFlags));
  if (!pCursor) {
    SetError(pDatabase->GetStatus(), TBX_ERRORKIND_READ);
    ShowError();
  }
  return pCursor != nullptr;
}

bool TbxCursorObject::Prepare() {
  ResetError();
  if (IsPrepared() && pCursor->IsPrepared()) return true;
  if (!pCursor && !CreateCursor()) return false;
  TbxBusyScope aBusy;
  if (!pCursor->Prepare(TbxStd(aStatement))) {
    Fail(pCursor->GetStatus(), TBX_ERRORKIND_READ);
  } else if (nKind == TBX_STATEMENT_TABLE) {
    // A table opened by name is the SELECT the engine made for it from now on.
    aStatement = TbxOwn(pCursor->GetStatement());
    // The kind has to change together with the text: left as a table, the next CreateCursor would
    // ask for a by-name cursor while aStatement holds a SELECT.
    nKind = TBX_STATEMENT_SQL;
  }
  return IsSuccess();
}

bool TbxCursorObject::AskParameters() {
  TbeRowRef pParameters = pCursor->GetParameterRow();
  if (!pParameters) return true;
  TbxModule* pModule = TbxModule::Get();
  TbxParameterPrompt* pPrompt = pModule ? pModule->GetParameterPrompt() : nullptr;
  const std::vector<std::string> aNames = pCursor->GetParameterNames();
  // Value 0 of the row is no parameter.
  for (size_t nPosition = 1; nPosition < pParameters->Count(); ++nPosition) {
    TbeValue* pValue = pParameters->GetValue(nPosition);
    String aValue = TbxOwn(pValue->GetString());
    // A missing prompt counts as Cancel. Values already answered stay in the cursor's parameter
    // row.
    if (!pPrompt ||
        !pPrompt->AskValue(Application::GetMainWindow(), ParameterLabel(aNames, nPosition),
                           aValue))
      return false;
    pValue->SetString(TbxStd(aValue));
  }
  return true;
}

bool TbxCursorObject::Open() {
  if (IsOpen()) return true;
  TbxBusyScope aBusy;
  ResetError();
  if (!IsPrepared() || !pCursor->IsPrepared()) {
    if (!Prepare()) return false;
  }
  if (!pCursor && !CreateCursor()) return false;
  // The dialogs run outside the bracket: no wait pointer over them.
  aBusy.Suspend();
  const bool bAsked = AskParameters();
  aBusy.Resume();
  if (!bAsked) return false;
  // Set at each opening and before the rows are fetched, so a size changed since the last opening
  // counts.
  pCursor->SetCacheSize(nCacheSize);
  const bool bRun =
      pCursor->IsPrepared() ? pCursor->Execute() : pCursor->Open(TbxStd(aStatement));
  if (!bRun || !pCursor->IsOpen()) Fail(pCursor->GetStatus(), TBX_ERRORKIND_READ);
  return IsOpen();
}

uint32_t TbxCursorObject::GetRecordCount() {
  if (!IsOpen()) return 0;
  // The engine may know only part of the rows so far; CountAll completes the count, which can take
  // long enough to need the wait pointer.
  if (!pCursor->IsCountFinal()) {
    TbxBusyScope aBusy;
    if (!pCursor->CountAll()) return 0;
  }
  const int32_t nCount = pCursor->GetRecordCount();
  return nCount < 0 ? 0 : static_cast<uint32_t>(nCount);
}
