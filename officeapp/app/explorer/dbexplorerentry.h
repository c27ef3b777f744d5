// DbExplorerEntry: the base of the four folders of a database entry (tables, queries, forms,
// reports). It knows its DbObjectKind, finds its database through its parent database entry,
// fills itself from the database's names, offers a name for a new child, starts the wizard of
// its kind, and keeps its children up to date by listening to the macro database context's
// created and removed hints, and to the application's notice of an object saved in its
// document. What differs per folder is the record of its kind.
#pragma once

#include <cstdint>

#include "kotlib/listener.h"
#include "kutils/string.h"
#include "tavfrm/explorer/explorerentry.h"

class TbeDatabase;
class TbxModule;

// DbObjectKind.
constexpr uint16_t DBOBJECT_TABLE = 0;
constexpr uint16_t DBOBJECT_QUERY = 1;
constexpr uint16_t DBOBJECT_FORM = 2;
constexpr uint16_t DBOBJECT_REPORT = 3;

// The database module of the application; null without one.
TbxModule* GetDbExplorerModule();

// A counted reference to an engine database.
class DbDatabaseRef {
 public:
  DbDatabaseRef() = default;
  DbDatabaseRef(const DbDatabaseRef&) = delete;
  DbDatabaseRef& operator=(const DbDatabaseRef&) = delete;
  ~DbDatabaseRef() { Reset(); }
  // Takes over a reference the caller was given.
  void Adopt(TbeDatabase* pNew);
  // Takes a reference of its own.
  void Share(TbeDatabase* pNew);
  void Reset();
  TbeDatabase* Get() const { return pDatabase; }

 private:
  TbeDatabase* pDatabase = nullptr;
};

class DbExplorerEntry : public ExplorerEntry, public Listener {
 public:
  explicit DbExplorerEntry(uint16_t nNewKind);

  uint16_t GetObjectKind() const { return nKind; }
  TbeDatabase* GetDatabase();
  // The database when it was fetched already; null otherwise.
  TbeDatabase* GetHeldDatabase() const { return aDatabase.Get(); }
  // The first child of that name; null when none.
  ExplorerEntry* FindChild(const String& rName) const;
  uint16_t CountChildren(const String& rName) const;
  // NewObject runs later from the message loop (after the framework's operation returned).
  void PostNewObject();
  bool HasPendingNewObject() const { return pNewObjectEvent != nullptr; }
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;
  // Runs the wizard macro of the folder's kind over its database.
  void StartWizard(const char* pMacro);

  ExplorerCreateFunc GetKind() const override = 0;
  bool IsKind(ExplorerCreateFunc pKind) const override;
  ExplorerImage GetImage(uint16_t nMode) override;
  uint16_t GetIcon() override;
  bool Rename(const String& rNewName) override;
  bool InitFromUrl(const String& rUrl) override;
  bool InitAsNew(ExplorerEntry* pNewParent) override;
  bool Commit() override;
  String GetUrl() override;
  void FillChildren(uint16_t nFlag) override;
  void Refresh() override;
  void GetStateImage(uint16_t& rnCode) override;
  bool Open(const String& rTarget) override;
  void EditProperties() override;
  void FillMenu(EntryMenu& rMenu) override;
  bool IsAllowed(uint16_t nOperation) override;

  virtual String GetNewName();
  virtual void NewObject();

  // The abstract base's identity.
  static ExplorerEntry* CreateBase();

 protected:
  ~DbExplorerEntry() override;

 private:
  int32_t RunNewObject(void*);
  void AddChildFor(const String& rName, uint16_t nFlag);
  bool IsOwnDatabase(const String& rDatabase);
  void ObjectSaved(const String& rText);
  bool HasTable();

  DbDatabaseRef aDatabase;
  uint16_t nKind;
  void* pNewObjectEvent = nullptr;
};
