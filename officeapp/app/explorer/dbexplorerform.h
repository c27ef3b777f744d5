// DbExplorerForm: the entry of one form of a database.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerdocumententry.h"

class DbExplorerForm final : public DbExplorerDocumentEntry {
 public:
  // A new entry, as the kind's creation function makes it.
  DbExplorerForm() : DbExplorerDocumentEntry(2, 1, true) {}
  // The entry of a named form of the database.
  DbExplorerForm(const String& rName, TbeDatabase* pDb) : DbExplorerDocumentEntry(rName, pDb, 2) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  static ExplorerEntry* Create();

 private:
  ~DbExplorerForm() override;
};
