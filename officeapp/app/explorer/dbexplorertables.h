// DbExplorerTables: the tables folder of a database entry (the common folder behaviour).
#pragma once

#include "app/explorer/dbexplorerentry.h"

class DbExplorerTables final : public DbExplorerEntry {
 public:
  DbExplorerTables() : DbExplorerEntry(0) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  static ExplorerEntry* Create();

 private:
  ~DbExplorerTables() override;
};
