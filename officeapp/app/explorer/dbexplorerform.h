// DbExplorerForm: the entry of one form of a database.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerobjectentry.h"

class DbExplorerForm final : public DbExplorerObjectEntry {
 public:
  // A new entry, as the kind's creation function makes it.
  DbExplorerForm() : DbExplorerObjectEntry(2, 1, true) {}
  // The entry of a named form of the database.
  DbExplorerForm(const String& rName, TbeDatabase* pDb) : DbExplorerObjectEntry(rName, pDb, 2, 640) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  bool IsAllowed(uint16_t nOperation) override { return nOperation == 6; }
  static ExplorerEntry* Create();

 private:
  DbExplorerForm(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  ~DbExplorerForm() override;
};
