/*
 * Makes one dBase table for a test through the database engine, registering the data source first
 * when the engine does not know it, so that a test can call it once for each table.
 */
#include "addressbookfixture.h"

#include <memory>

#include "kutils/filesystem.h"
#include "tavfrm/databasemanager.h"
#include "tbeengine.h"

namespace mailtest {

bool MakeAddressTable(DatabaseManager& rManager, const char* pTable,
                      const std::vector<const char*>& rColumns, const char* pInsert) {
  TbeEnvironment* pEngine = rManager.GetEngine();
  if (!pEngine) return false;
  TbeDatabase* pDatabase = pEngine->GetDatabase("C:\\ADDR\\ADRESSEN.PMB");
  if (!pDatabase) {
    if (!MakeDirectory("C:\\ADDR") ||
        !pEngine->RegisterDatabase(
            "C:\\ADDR\\ADRESSEN.PMB", "Adressen",
            "typ=DBF;dsn=C:\\ADDR;charset=IBMPC;isdir;dbase4=false;deleted=false;"))
      return false;
    pDatabase = pEngine->GetDatabase("C:\\ADDR\\ADRESSEN.PMB");
    if (!pDatabase) return false;
  }
  std::unique_ptr<TbeTableDescriptor> pDescriptor(pDatabase->NewTableDescriptor());
  bool bMade = pDescriptor->CreateDefinition(pTable);
  for (const char* pColumn : rColumns) {
    EngineColumn aColumn;
    aColumn.aName = pColumn;
    aColumn.nType = TBE_TYPE_CHAR;
    aColumn.nSize = 50;
    aColumn.nFlags = TBE_COLUMN_NULLABLE;
    pDescriptor->GetColumns()->push_back(aColumn);
  }
  // Each step runs only when those before it worked; a null pInsert leaves the table without rows.
  bMade = bMade && pDescriptor->Apply() && (!pInsert || pDatabase->ExecuteNative(pInsert));
  // The descriptor was made by the database, so it goes before the database is released.
  pDescriptor.reset();
  pDatabase->Release();
  return bMade;
}

}  // namespace mailtest
