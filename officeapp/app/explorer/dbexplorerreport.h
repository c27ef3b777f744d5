// DbExplorerReport: the entry of one report of a database. Unlike a form, a report is not
// renamed while a window shows it.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerdocumententry.h"

class DbExplorerReport final : public DbExplorerDocumentEntry {
 public:
  // A new entry, as the kind's creation function makes it.
  DbExplorerReport() : DbExplorerDocumentEntry(3, 1, true) {}
  // The entry of a named report of the database.
  DbExplorerReport(const String& rName, TbeDatabase* pDb) : DbExplorerDocumentEntry(rName, pDb, 3) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  bool Rename(const String& rNewName) override;
  static ExplorerEntry* Create();

 private:
  ~DbExplorerReport() override;
};
