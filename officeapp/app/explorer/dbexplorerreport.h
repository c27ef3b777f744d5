// DbExplorerReport: the entry of one report of a database.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerobjectentry.h"

class DbExplorerReport final : public DbExplorerObjectEntry {
 public:
  // A new entry, as the kind's creation function makes it.
  DbExplorerReport() : DbExplorerObjectEntry(3, 1, true) {}
  // The entry of a named report of the database.
  DbExplorerReport(const String& rName, TbeDatabase* pDb) : DbExplorerObjectEntry(rName, pDb, 3, 640) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  bool IsAllowed(uint16_t nOperation) override { return nOperation == 6; }
  static ExplorerEntry* Create();

 private:
  DbExplorerReport(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  ~DbExplorerReport() override;
};
