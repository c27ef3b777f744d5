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
  // 6 needs a data source that can make tables and a content object; the others as for every
  // object entry.
  bool IsAllowed(uint16_t nOperation) override;
  static ExplorerEntry* Create();

 private:
  DbExplorerTable(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  ~DbExplorerTable() override;
};
