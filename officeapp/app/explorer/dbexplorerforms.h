// DbExplorerForms: the forms folder of a database entry (the common folder behaviour).
#pragma once

#include "app/explorer/dbexplorerentry.h"

class DbExplorerForms final : public DbExplorerEntry {
 public:
  DbExplorerForms() : DbExplorerEntry(2) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  static ExplorerEntry* Create();

 private:
  ~DbExplorerForms() override;
};
