// TbxTableDocSh: the document of one open table. Its views (browse, table design, index
// design) edit and store the table themselves, so the document holds the table and its
// database, its title, and whether the table is new: a new table is announced once, on the
// first save, with the string hint 5002 "database;table". It closes when its database or its
// table is removed and retitles when either is renamed. Its slots do nothing of their own.
#pragma once

#include <cstdint>

#include "core/tbxcontentdocsh.h"
#include "kotlib/undomanager.h"

class DocumentFactory;
class TbxTableObject;

class TbxTableDocSh final : public TbxContentDocSh {
 public:
  explicit TbxTableDocSh(uint16_t nMode);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // Where the module keeps the "Table" document factory; null without a module.
  static DocumentFactory** Factory();

  // Binds to the offered table; true when bound.
  bool Init();
  bool IsBound() const { return pTable != nullptr; }
  TbxTableObject* GetTable() const { return pTable; }
  bool IsAnnouncePending() const { return bAnnounceNew; }

  // Announces a new table; the table itself is stored by its design views.
  bool Save() override;

  void ExecuteSlot(Request& rRequest) override;
  void GetSlotState(ItemSet& rState) override;
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

 private:
  ~TbxTableDocSh() override;

  bool bAnnounceNew = false;
  TbxTableObject* pTable = nullptr;
  // The views keep their own undo steps: this one is not the framework's.
  UndoManager aUndoManager{20};
};
