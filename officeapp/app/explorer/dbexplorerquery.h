// DbExplorerQuery: the entry of one query of a database.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerobjectentry.h"

class DbExplorerQuery : public DbExplorerObjectEntry {
 public:
  // A new entry, as the kind's creation function makes it.
  DbExplorerQuery() : DbExplorerObjectEntry(1, 580, true) {}
  // The entry of a named query of the database.
  DbExplorerQuery(const String& rName, TbeDatabase* pDb) : DbExplorerObjectEntry(rName, pDb, 1, 704) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  // The statement entries derive from the query entries.
  bool IsKind(ExplorerCreateFunc pKind) const override {
    return pKind == &Create || DbExplorerObjectEntry::IsKind(pKind);
  }
  static ExplorerEntry* Create();

 protected:
  DbExplorerQuery(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  ~DbExplorerQuery() override;
};
