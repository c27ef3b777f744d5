// DbExplorerTable: the entry of one table of a database. It opens the table in its data or
// design view, makes it the suite's address source from its menu, and shows the table's plain
// name (without its qualifiers) while the user edits its label.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerobjectentry.h"
#include "kutils/link.h"

// Menu items of the table entry.
constexpr uint16_t DBEXPLORER_ITEM_TABLE_DESIGN = 10554;
constexpr uint16_t DBEXPLORER_ITEM_ADDRESS_SOURCE = 10555;

class DbExplorerTable final : public DbExplorerObjectEntry {
 public:
  // A new entry, as the kind's creation function makes it.
  DbExplorerTable() : DbExplorerObjectEntry(0, 580, true) {}
  // The entry of a named table of the database.
  DbExplorerTable(const String& rName, TbeDatabase* pDb) : DbExplorerObjectEntry(rName, pDb, 0, 704) {}
  ExplorerCreateFunc GetKind() const override { return &Create; }
  // The new-object dialog; the entry never stays.
  bool InitAsNew(ExplorerEntry* pNewParent) override;
  bool Rename(const String& rNewName) override;
  bool Commit() override;
  bool Open(const String& rTarget) override;
  bool Delete() override;
  void FillMenu(EntryMenu& rMenu) override;
  // 6 needs a data source that can make tables and a content object; the others as for every
  // object entry.
  bool IsAllowed(uint16_t nOperation) override;
  static ExplorerEntry* Create();

 private:
  DbExplorerTable(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  ~DbExplorerTable() override;
  bool CanMakeTables() const;
  bool IsAddressSource() const;
  int32_t OpenDesign(EntryMenu*);
  int32_t RenameLabel(EntryMenu* pMenu);
  int32_t MakeAddressSource(EntryMenu*);

  Link aRenameLink;
};
