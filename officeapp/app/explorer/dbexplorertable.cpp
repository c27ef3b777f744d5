#include "app/explorer/dbexplorertable.h"

#include <new>

#include "tbeengine.h"

DbExplorerTable::~DbExplorerTable() = default;

ExplorerEntry* DbExplorerTable::Create() { return new (std::nothrow) DbExplorerTable(); }

bool DbExplorerTable::IsAllowed(uint16_t nOperation) {
  if (nOperation != 6) return DbExplorerObjectEntry::IsAllowed(nOperation);
  TbeDatabase* pDb = GetDatabase();
  TbeConnection* pConnection = pDb ? pDb->GetConnection() : nullptr;
  return pConnection && pConnection->HasCapability(TBE_CAN_CREATE_TABLES) && GetContentObject();
}
