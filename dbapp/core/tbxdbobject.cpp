/*
 * Keeps what the kinds of database content share: a counted reference to the engine's database, a
 * name and an error record. Constructors, assignment and destructor all change the database
 * through SetDatabase, which keeps the reference count balanced. A failing operation leaves its
 * status in the record through SetError, and ShowError later reads it from there. The virtual
 * methods defined here are neutral answers for kinds that do not override them.
 */
#include "core/tbxdbobject.h"

#include <new>

#include "app/application.h"
#include "core/tbxerrordialog.h"
#include "core/tbxmodule.h"
#include "core/tbxtext.h"
#include "kutils/url.h"
#include "tbelib.h"

namespace {
// Only the address serves as the type's identity; the value is never read.
const char cDbObject = 0;

String DatabaseName(TbeDatabase* pDatabase) {
  return pDatabase ? TbxOwn(pDatabase->GetName()) : String();
}
}  // namespace

TbxDbObject::TbxDbObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewShowErrors)
    : pError(new (std::nothrow) TbxErrorRecord), aName(rNewName), bShowErrors(bNewShowErrors) {
  SetDatabase(pNewDatabase);
}

TbxDbObject::TbxDbObject(const TbxDbObject& r)
    : CountedObject(r),
      TypedObject(r),
      pError(new (std::nothrow) TbxErrorRecord),
      aName(r.aName),
      bShowErrors(r.bShowErrors) {
  // pDatabase is still null from its initializer here, so SetDatabase adds a reference and
  // releases nothing.
  SetDatabase(r.pDatabase);
}

TbxDbObject& TbxDbObject::operator=(const TbxDbObject& r) {
  if (this == &r) return *this;
  // The record is replaced, not copied: an error waiting in either object does not carry over.
  pError.reset(new (std::nothrow) TbxErrorRecord);
  SetDatabase(r.pDatabase);
  aName = r.aName;
  bShowErrors = r.bShowErrors;
  return *this;
}

TbxDbObject::~TbxDbObject() { SetDatabase(nullptr); }

void TbxDbObject::SetDatabase(TbeDatabase* pNewDatabase) {
  // The new reference is taken before the old one is released, so setting the same database again
  // cannot end it in between.
  if (pNewDatabase) pNewDatabase->AddRef();
  if (pDatabase) pDatabase->Release();
  pDatabase = pNewDatabase;
}

TypeId TbxDbObject::StaticType() { return &cDbObject; }

bool TbxDbObject::IsA(TypeId aType) const {
  return aType == StaticType() || TypedObject::IsA(aType);
}

String TbxDbObject::GetURL() const { return String(); }

bool TbxDbObject::Show(bool, std::initializer_list<const PoolItem*>) { return false; }

bool TbxDbObject::IsBusy() const { return false; }

bool TbxDbObject::IsStored() const { return true; }

bool TbxDbObject::IsNativeSql() const { return false; }

// For a database "Shop" and an object "Orders" with the mark "Table:", the parts are
// "explorer/database/Shop" and "Table:Orders".
String TbxDbObject::MakeUrl(const char* pMarkPrefix) const {
  String aMark(pMarkPrefix);
  aMark += aName;
  return Url(URL_PROTOCOL_PRIVATE, String("explorer/database/") + DatabaseName(pDatabase), aMark)
      .GetText();
}

TbeConnection* TbxDbObject::GetConnection() const {
  return pDatabase ? pDatabase->GetConnection() : nullptr;
}

void TbxDbObject::ResetError() {
  if (pError) pError->SetState(TBX_ERROR_NONE);
}

bool TbxDbObject::IsSuccess() const { return !pError || !pError->IsError(); }

void TbxDbObject::SetError(const TbeStatus& rStatus, uint16_t nKind) {
  if (pError) pError->Fill(TBX_ERROR_TO_SHOW, rStatus, nKind);
}

void TbxDbObject::ShowError() {
  if (!bShowErrors || !pError || !pError->IsError()) return;
  TbxErrorDialog aDialog(Application::GetMainWindow(), *pError);
  aDialog.Execute();
}

void TbxDbObject::Fail(const TbeStatus& rStatus, uint16_t nKind) {
  SetError(rStatus, nKind);
  // The busy state is reset before the error dialog runs.
  ResetBusy();
  ShowError();
}

void TbxDbObject::BeginBusy() {
  if (TbxModule* pModule = TbxModule::Get()) pModule->BeginBusy();
}

void TbxDbObject::EndBusy() {
  if (TbxModule* pModule = TbxModule::Get()) pModule->EndBusy();
}

void TbxDbObject::ResetBusy() {
  if (TbxModule* pModule = TbxModule::Get()) pModule->ResetBusy();
}
