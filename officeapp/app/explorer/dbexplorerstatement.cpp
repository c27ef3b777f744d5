#include "app/explorer/dbexplorerstatement.h"

#include <new>

#include "app/explorer/dbexplorerurl.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "core/tbxstatementform.h"
#include "core/tbxstatementobject.h"
#include "tbeengine.h"

DbExplorerStatement::~DbExplorerStatement() = default;

ExplorerEntry* DbExplorerStatement::Create() { return new (std::nothrow) DbExplorerStatement(); }

// The statement comes with a link or a bookmark file: the module's statement object of a
// statement form may only read, and opening it once tells whether it does (a single SELECT).
bool DbExplorerStatement::InitFromUrl(const String& rUrl) {
  DbExplorerUrl aUrl;
  TbxModule* pModule = GetDbExplorerModule();
  TbxServices* pServices = pModule ? pModule->GetServices() : nullptr;
  if (!pServices || !DbExplorerUrl::Read(rUrl, aUrl) || aUrl.eKind != DbEntryKind::Statement)
    return false;
  AdoptDatabase(pModule->GetDatabase(aUrl.aDatabase, false));
  if (!GetDatabase()) return false;
  TbxStatementForm aForm;
  aForm.aName = aUrl.aName;
  aForm.bNative = aUrl.bNative;
  aForm.aSql = aUrl.aSql;
  CountedRef<TbxStatementObject> pStatement(
      pServices->CreateFormStatement(GetDatabase(), aForm, false));
  if (!pStatement || !pStatement->Open()) return false;
  pStatement->Close();
  SetContentObject(pStatement.Get());
  SetName(pStatement->GetName());
  SetNew(false);
  bNative = aUrl.bNative;
  aSql = aUrl.aSql;
  return true;
}

String DbExplorerStatement::GetUrl() {
  TbeDatabase* pDb = GetDatabase();
  if (!pDb || !GetContentObject()) return String();
  DbExplorerUrl aUrl;
  aUrl.eKind = DbEntryKind::Statement;
  aUrl.aDatabase = String(pDb->GetName().c_str());
  aUrl.aName = GetContentObject()->GetName();
  aUrl.bNative = bNative;
  aUrl.aSql = aSql;
  return aUrl.GetText();
}
