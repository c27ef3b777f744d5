// DbExplorerObjectEntry: the base of the entries of single objects (table, query, statement,
// form, report). It keeps the object's database and, made on demand, the database module's
// content object for it, and opens, deletes and allows operations through that object.
#pragma once

#include <cstdint>

#include "app/explorer/dbexplorerentry.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/explorer/explorerentry.h"

class EntryMenu;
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
  // The object goes from its database first; when it refuses, the entry stays.
  bool Delete() override;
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
  TbxDbObject* GetHeldContent() const { return pContent.Get(); }
  // The content object when it stands for a usable object (its definition or document found);
  // null otherwise.
  TbxDbObject* GetValidContent();
  // The content object stored in its database and usable; null otherwise.
  TbxDbObject* GetStoredContent();
  // Opens the valid content object's window with the content flag and the request items: the
  // view (0: none), the current frame (bFrame) and the target (empty: none).
  bool ShowContent(bool bFlag, uint16_t nView, bool bFrame, const String& rTarget);
  // The target an object opens in: "_document" and "_smartself" open in "_top".
  static String OpenTarget(const String& rTarget);
  // Whether the frame named "_browser" shows this entry.
  bool IsInBrowser() const;
  // The query's and table's renaming: the folder's checks of the new name.
  bool MayTakeName(const String& rNewName);
  // The renaming of a table or query: the folder's checks, then the content object's rename.
  // A new entry without an object gets one made under the name, opened in "_document" (true
  // also when the services refused); bTakeName takes the object's name after a rename.
  bool RenameObject(const String& rNewName, bool bTakeName);
  // Command 6323 (new) needs a table in the database.
  void DisableNewWithoutTable(EntryMenu& rMenu);
  // A new table or query beneath the parent: the new-object dialog over the folder's database
  // either makes it (kind title resource nTitle), which then opens in the view nView, or
  // schedules the folder's wizard. The entry itself never stays: false.
  bool CreateThroughDialog(ExplorerEntry* pNewParent, uint16_t nTitle, uint16_t nView);
  // The folder of this entry's kind for a new form or report: its wizard is scheduled; false.
  bool StartWizardOfFolder(ExplorerEntry* pNewParent);
  // The object entries' delete; when it went through and the "_browser" frame showed the
  // entry, the application's views are refreshed.
  bool DeleteShown();
  // The new object made by the services under the name, held; null when they refused.
  TbxDbObject* MakeNewContent(const String& rName);

 private:
  DbDatabaseRef aDatabase;
  CountedRef<TbxDbObject> pContent;
  uint16_t nKind;
  bool bNew;
};

// The entry of a named object of the database for a DbObjectKind (table, query, form,
// report); null for another kind or when memory runs out.
DbExplorerObjectEntry* NewDbObjectEntry(uint16_t nKind, const String& rName, TbeDatabase* pDb);
