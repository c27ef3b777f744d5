/*
 * Holds an SQL statement together with its parse tree and an iterator that reads that tree; the
 * iterator is detached before the tree is freed, so it never points at a dead node. Prepare runs
 * Parse before the base class's Prepare when only a SELECT is allowed, and otherwise after it.
 * Native statements are left without a tree. When the module has a services object, each statement
 * listens to its broadcaster, and that is how one statement learns that another is editing its
 * table.
 */
#include "core/tbxstatementobject.h"

#include "core/tbxbusyscope.h"
#include "core/tbxhint.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "core/tbxtext.h"
#include "kutils/url.h"
#include "tbelib.h"

namespace {
const char cStatementObject = 0;

// The table a statement reads from: the first token of its first FROM entry.
String FirstTable(const TbxSqlIterator& rIterator) {
  // An entry "ORDERS O" gives "ORDERS"; an entry without a blank is returned whole.
  if (rIterator.GetTables().Count() == 0) return String();
  const String& rEntry = rIterator.GetTables().Get(0);
  const uint16_t nBlank = rEntry.Search(' ');
  return nBlank == STRING_NOTFOUND ? rEntry : rEntry.Copy(0, nBlank);
}

bool SameDatabase(const TbeDatabase* pA, const TbeDatabase* pB) {
  // A missing database matches nothing, not even another missing one.
  if (!pA || !pB) return false;
  return Url(URL_PROTOCOL_FILE, TbxOwn(pA->GetName())) ==
         Url(URL_PROTOCOL_FILE, TbxOwn(pB->GetName()));
}
}  // namespace

TbxStatementObject::TbxStatementObject(TbxDbObject& rOwner, const String& rStatement,
                                       uint16_t nNewKind, bool bNewShowErrors)
    : TbxCursorObject(rOwner.GetDatabase(), rStatement, nNewKind, rOwner.GetName(),
                      bNewShowErrors),
      pOwner(&rOwner) {
  // Paired with the Release in the destructor, so the owner stays alive as long as this statement.
  pOwner->AddRef();
  Register();
}

TbxStatementObject::TbxStatementObject(TbeDatabase* pNewDatabase, const String& rStatement,
                                       uint16_t nNewKind, const String& rNewName,
                                       bool bNewShowErrors)
    : TbxCursorObject(pNewDatabase, rStatement, nNewKind, rNewName, bNewShowErrors) {
  Register();
}

void TbxStatementObject::Register() {
  aIterator.SetConnection(GetConnection());
  TbxModule* pModule = TbxModule::Get();
  if (pModule && pModule->GetServices()) StartListening(pModule->GetServices()->GetBroadcaster());
}

TbxStatementObject::~TbxStatementObject() {
  EndListeningAll();
  aIterator.SetTree(nullptr);
  pTree.reset();
  if (pOwner) pOwner->Release();
}

TypeId TbxStatementObject::StaticType() { return &cStatementObject; }

bool TbxStatementObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxCursorObject::IsA(aType);
}

void TbxStatementObject::Close() {
  aIterator.SetTree(nullptr);
  pTree.reset();
  TbxCursorObject::Close();
}

bool TbxStatementObject::IsModified() const { return pOwner && pOwner->IsModified(); }

bool TbxStatementObject::IsPrepared() const {
  // Parse keeps no tree for a native statement, so the base class's answer is enough for that
  // kind.
  return TbxCursorObject::IsPrepared() && (pTree || nKind == TBX_STATEMENT_NATIVE);
}

bool TbxStatementObject::IsUpdatable() const {
  // Judges the statement and the connection, whereas IsEditable judges the open cursor.
  const TbeConnection* pConnection = aIterator.GetConnection();
  return bMarkedUpdatable && aIterator.IsSingleTable() && pConnection &&
         pConnection->HasCapability(TBE_CAN_UPDATE);
}

bool TbxStatementObject::IsEditable() const {
  return bEditable && pCursor && pCursor->IsOpen() && pCursor->IsUpdatable();
}

bool TbxStatementObject::Parse() {
  aIterator.SetTree(nullptr);
  pTree.reset();
  TbeSqlParser aParser;
  TbeParseNode::Ptr pNew = aParser.Parse(aStatement);
  if (!pNew) {
    Fail(aParser.GetStatus(), TBX_ERRORKIND_READ);
    return false;
  }
  if (bSelectOnly && TbeSqlParser::GetStatementType(pNew.get()) != TBE_STATEMENT_SELECT) {
    Fail(TbeStatus(TBE_ERROR_REFUSED, "a statement from a link may only read (SELECT)"),
         TBX_ERRORKIND_READ);
    return false;
  }
  // Native SQL keeps no analysis: its text is the data source's, not the engine's.
  if (nKind != TBX_STATEMENT_NATIVE) {
    pTree = std::move(pNew);
    aIterator.SetTree(pTree.get());
  }
  return true;
}

bool TbxStatementObject::Prepare() {
  if (IsPrepared()) return true;
  TbxBusyScope aBusy;
  ResetError();
  // A text that is refused never reaches the engine.
  if (bSelectOnly && !Parse()) return false;
  if (!TbxCursorObject::Prepare()) return false;
  // A table opened by name was read as the engine's SELECT and is parsed now.
  if (nKind != TBX_STATEMENT_NATIVE && !pTree && !Parse()) return false;
  return IsPrepared();
}

void TbxStatementObject::Requery() {
  // Only the native flag is carried over: a statement made with the table kind goes on as plain
  // SQL.
  SetStatement(aStatement, nKind == TBX_STATEMENT_NATIVE ? TBX_STATEMENT_NATIVE : TBX_STATEMENT_SQL);
}

bool TbxStatementObject::IsTableEditedElsewhere() {
  TbxModule* pModule = TbxModule::Get();
  if (!pModule || !pModule->GetServices()) return false;
  TbxTableInUseHint aHint(*this);
  // The hint collects the answer while the listeners run, so it is read only after the broadcast.
  pModule->GetServices()->GetBroadcaster().Broadcast(aHint);
  return aHint.IsInUse();
}

void TbxStatementObject::Notify(Broadcaster&, const Hint& rHint) {
  if (!rHint.IsA(TbxTableInUseHint::StaticType())) return;
  const auto& rAsk = static_cast<const TbxTableInUseHint&>(rHint);
  const TbxStatementObject* pAsking = rAsk.GetAsking();
  // One positive answer is enough, and the asking statement hears its own question too, so it has
  // to skip itself.
  if (rAsk.IsInUse() || pAsking == this || !pAsking) return;
  if (!pAsking->aIterator.IsSingleTable() || !IsEditable()) return;
  if (!SameDatabase(pAsking->GetDatabase(), GetDatabase())) return;
  const String aTable = FirstTable(aIterator);
  // A statement without tables gives an empty name, which must not match another empty one.
  if (aTable.IsEmpty() || aTable != FirstTable(pAsking->aIterator)) return;
  rAsk.SetInUse();
}
