/*
 * Passes requests for databases and their registration to the database module and wraps a database
 * it returns as a data source.
 */
#include "tbxdataengine.h"

#include <new>

#include "core/tbxmodule.h"
#include "tbxdatasource.h"

std::unique_ptr<DataEngine> TbxDataEngine::Create(TbxModule& rModule) {
  return std::unique_ptr<DataEngine>(new (std::nothrow) TbxDataEngine(rModule));
}

std::shared_ptr<DataSource> TbxDataEngine::GetDatabase(const String& rName, bool bShowErrors) {
  TbeDatabase* pDatabase = rModule.GetDatabase(rName, bShowErrors);
  if (!pDatabase) return nullptr;
  // The module's reference goes to the data source, so nothing is released here, even when Create
  // returns null.
  return TbxDataSource::Create(rModule, *pDatabase);
}

String TbxDataEngine::GetDatabaseNames() { return rModule.GetDatabaseNames(); }

bool TbxDataEngine::AddDatabase(const String& rName, const String& rSettings) {
  return rModule.AddDatabase(rName, rName, rSettings, false);
}

bool TbxDataEngine::RemoveDatabase(const String& rName) { return rModule.RemoveDatabase(rName, false); }
