// DbExplorerQuery: the entry of one query of a database. It opens the query in its data,
// design or SQL view; a new one is made through the new-object dialog.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerobjectentry.h"

// Menu items of the query entry.
constexpr uint16_t DBEXPLORER_ITEM_QUERY_DESIGN = 10556;
constexpr uint16_t DBEXPLORER_ITEM_QUERY_SQL = 10557;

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
  // The new-object dialog; the entry never stays.
  bool InitAsNew(ExplorerEntry* pNewParent) override;
  bool Rename(const String& rNewName) override;
  bool Commit() override;
  bool Open(const String& rTarget) override;
  bool Delete() override;
  void FillMenu(EntryMenu& rMenu) override;
  static ExplorerEntry* Create();

 protected:
  DbExplorerQuery(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  ~DbExplorerQuery() override;
  // Whether the statement goes to the data source unparsed (no design view then).
  virtual bool IsNativeSql();

 private:
  int32_t OpenDesign(EntryMenu*);
  int32_t OpenSql(EntryMenu*);
};
