// DbExplorerReports: the reports folder of a database entry (the common folder behaviour).
#pragma once

#include "app/explorer/dbexplorerentry.h"

class DbExplorerReports final : public DbExplorerEntry {
 public:
  DbExplorerReports() : DbExplorerEntry(3) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  static ExplorerEntry* Create();

 private:
  ~DbExplorerReports() override;
};
