// DbExplorerObjectEntry: the base of the entries of single objects (table, query, statement,
// form, report). It keeps the object's database and, made on demand, the database module's
// content object for it, and opens, deletes and allows operations through that object.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerentry.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/explorer/explorerentry.h"

class TbxDbObject;

class DbExplorerObjectEntry : public ExplorerEntry {
 public:
  // 1: a new entry (style 4); 2: with style and new flag; 3 and 4: a named object of the
  // database (style 640 or the one given).
  explicit DbExplorerObjectEntry(uint16_t nNewKind);
  DbExplorerObjectEntry(uint16_t nNewKind, uint16_t nNewStyle, bool bNewNew);
  DbExplorerObjectEntry(const String& rName, TbeDatabase* pDb, uint16_t nNewKind,
                        uint16_t nNewStyle = 640);

  uint16_t GetObjectKind() const { return nKind; }
  bool IsNew() const { return bNew; }
  TbeDatabase* GetDatabase() const { return aDatabase.Get(); }
  virtual TbxDbObject* GetContentObject();

  ExplorerCreateFunc GetKind() const override = 0;
  bool IsKind(ExplorerCreateFunc pKind) const override;
  ExplorerImage GetImage(uint16_t nMode) override;
  bool InitFromUrl(const String& rUrl) override;
  bool InitAsNew(ExplorerEntry* pNewParent) override;
  bool Commit() override;
  String GetUrl() override;
  void Refresh() override;
  void GetStateImage(uint16_t& rnCode) override;
  bool Open(const String& rTarget) override;
  void EditProperties() override;
  bool IsAllowed(uint16_t nOperation) override;

  static ExplorerEntry* CreateBase();

 protected:
  ~DbExplorerObjectEntry() override;
  // The folder that a new entry beneath the parent belongs to; null when none.
  static DbExplorerEntry* FindFolder(ExplorerEntry* pParent);
  void SetNew(bool bNewNew) { bNew = bNewNew; }
  // Takes over the caller's reference to the database; holds the content object.
  void AdoptDatabase(TbeDatabase* pDb) { aDatabase.Adopt(pDb); }
  void SetContentObject(TbxDbObject* pObject);

 private:
  DbDatabaseRef aDatabase;
  CountedRef<TbxDbObject> pContent;
  uint16_t nKind;
  bool bNew;
};

// The entry of a named object of the database for a DbObjectKind (table, query, form,
// report); null for another kind or when memory runs out.
DbExplorerObjectEntry* NewDbObjectEntry(uint16_t nKind, const String& rName, TbeDatabase* pDb);
