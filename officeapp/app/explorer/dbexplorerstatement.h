// DbExplorerStatement: the entry of an SQL statement that is carried whole in its URL rather
// than stored in the database. Such URLs come from bookmark files and links, so an entry is
// made from one only through the database module's statement object of a statement form,
// which reads only: anything but a single SELECT is refused.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerquery.h"
#include "kutils/string.h"

class DbExplorerStatement final : public DbExplorerQuery {
 public:
  DbExplorerStatement() : DbExplorerQuery(1, 513, false) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  bool IsKind(ExplorerCreateFunc pKind) const override {
    return pKind == &Create || DbExplorerQuery::IsKind(pKind);
  }
  bool InitFromUrl(const String& rUrl) override;
  // The statement's mark: its name, native flag and text, on the database's URL name; empty
  // without a database or statement.
  String GetUrl() override;
  bool IsAllowed(uint16_t nOperation) override { return nOperation == 7 || nOperation == 12; }
  static ExplorerEntry* Create();

 protected:
  bool IsNativeSql() override { return bNative; }

 private:
  ~DbExplorerStatement() override;

  bool bNative = false;
  String aSql;
};
