// DbExplorerStatement: the entry of an SQL statement that is carried whole in its URL rather
// than stored in the database. Such URLs come from bookmark files and links, so an entry is
// made from one only through the database module's statement object, which runs a single
// SELECT and never native SQL from a URL.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerquery.h"

class DbExplorerStatement final : public DbExplorerQuery {
 public:
  DbExplorerStatement() : DbExplorerQuery(1, 513, false) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  bool IsKind(ExplorerCreateFunc pKind) const override {
    return pKind == &Create || DbExplorerQuery::IsKind(pKind);
  }
  bool InitFromUrl(const String& rUrl) override;
  bool IsAllowed(uint16_t nOperation) override { return nOperation == 7 || nOperation == 12; }
  static ExplorerEntry* Create();

 private:
  ~DbExplorerStatement() override;
};
