// DbExplorerTable: the entry of one table of a database.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerobjectentry.h"

class DbExplorerTable final : public DbExplorerObjectEntry {
 public:
  // A new entry, as the kind's creation function makes it.
  DbExplorerTable() : DbExplorerObjectEntry(0, 580, true) {}
  // The entry of a named table of the database.
  DbExplorerTable(const String& rName, TbeDatabase* pDb) : DbExplorerObjectEntry(rName, pDb, 0, 704) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  static ExplorerEntry* Create();

 private:
  DbExplorerTable(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  ~DbExplorerTable() override;
};
