// DbExplorerQueries: the queries folder of a database entry (the common folder behaviour).
#pragma once

#include "app/explorer/dbexplorerentry.h"

class DbExplorerQueries final : public DbExplorerEntry {
 public:
  DbExplorerQueries() : DbExplorerEntry(1) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  static ExplorerEntry* Create();

 private:
  ~DbExplorerQueries() override;
};
