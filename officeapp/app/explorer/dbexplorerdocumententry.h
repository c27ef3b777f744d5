// DbExplorerDocumentEntry: what the entries of a form and of a report share. Both open their
// stored document through the database module (a form with its navigation, a report as it
// is), are made new only by their folder's wizard, and offer an item to edit the document.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerobjectentry.h"

// Menu items of the form and report entries.
constexpr uint16_t DBEXPLORER_ITEM_EDIT_FORM = 10558;
constexpr uint16_t DBEXPLORER_ITEM_EDIT_REPORT = 10559;

class DbExplorerDocumentEntry : public DbExplorerObjectEntry {
 public:
  // The wizard of the folder; the entry never stays.
  bool InitAsNew(ExplorerEntry* pNewParent) override;
  bool Rename(const String& rNewName) override;
  bool Open(const String& rTarget) override;
  void FillMenu(EntryMenu& rMenu) override;
  bool IsAllowed(uint16_t nOperation) override { return nOperation == 6; }

 protected:
  DbExplorerDocumentEntry(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew)
      : DbExplorerObjectEntry(nNewKind, nNewStyle, bNewNew) {}
  DbExplorerDocumentEntry(const String& rName, TbeDatabase* pDb, uint16_t nNewKind)
      : DbExplorerObjectEntry(rName, pDb, nNewKind, 640) {}
  ~DbExplorerDocumentEntry() override;

 private:
  int32_t EditDocument(EntryMenu*);
};
