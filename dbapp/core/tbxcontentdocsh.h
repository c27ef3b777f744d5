// TbxContentDocSh: what the query and the table document have in common. Each stands for one
// content object of a database (a query or a table), which it takes over from the services
// object when its first view attaches, with a reference on the object and one on its
// database. It is titled from a module text whose "%%t" becomes the database's title name,
// "." and the object's name, and named like the object. It listens to the application's
// hints and closes when its database is removed, retitles when it is renamed.
//
// Without an object to show it cannot be used: a user event posted to the document shows the
// box 15603 with the document's name once the framework has finished making it, and closes
// it. A pending event is removed when the document goes.
//
// Its content lives in the database, not in a storage of the compound-object library: it
// answers that library's status question with 4097 (its own store, not insertable).
#pragma once

#include <cstdint>

#include "core/tbxdocumentslots.h"
#include "kotlib/listener.h"
#include "kutils/string.h"
#include "tavfrm/documentshell.h"

class DocumentFactory;
class JoFactory;
class Hint;
class TbeDatabase;
class TbxDataObject;
struct UserEvent;

class TbxContentDocSh : public DocumentShell, public TbxDocumentSlots, public Listener {
 public:
  // Where the module keeps the document factory of a kind; null without a module.
  using FactoryFunc = DocumentFactory** (*)();

  // nInterfaceId: the slot interface the library registered for the kind (none found: the
  // framework's); nTitleId: the module text of the title; pFactoryOf: where the factory is.
  TbxContentDocSh(uint16_t nMode, uint16_t nInterfaceId, uint16_t nTitleId,
                  FactoryFunc pFactoryOf);
  ~TbxContentDocSh() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  uint32_t GetMiscStatus() const override;
  // The documents' class in the compound-object library: the class id the text
  // "359757C1-6E9F-11CF-b45a-00a0243d303b" names, below the persistence base's class; null
  // when its memory cannot be had.
  static JoFactory* ClassFactory();
  const JoFactory* GetClassFactory() const override;
  void* Cast(const JoFactory* pClass) override;
  // The module's factory of the kind, taken on the first request (the one set without it).
  DocumentFactory* GetFactory() const override;

  // The view id of the document's first frame; 0 without a frame.
  uint16_t GetCurrentViewId() const;
  // Switches the first frame to the view (slot 5623 on its dispatcher, at once); true when
  // the frame shows that view afterwards.
  bool SwitchView(uint16_t nViewId);

  // The engine database of the bound object; null while unbound.
  TbeDatabase* GetEngineDatabase() const { return pDatabase; }
  // The database's name (as its URLs say it); empty while unbound.
  String GetDatabaseName() const;
  bool HasPendingEvent() const { return pUserEvent != nullptr; }

 protected:
  // Takes the offered object when it is of the type, with references on it and its
  // database, and lets the offer go; otherwise posts the event that shows 15603 and closes.
  // Null when nothing was bound.
  TbxDataObject* BindOffered(TypeId aType);
  // The title from the object's name; the modified flag stays as it is.
  void Retitle(const String& rObjectName);
  // Whether the hint's database name is this document's database (its name or its title
  // name, as the module's hints carry either).
  bool IsOwnDatabase(const String& rName) const;
  // The database hints: removed closes, renamed retitles. True when the hint was one of
  // them and named this database; after a close nothing of the document may be touched.
  bool NotifyDatabase(const Hint& rHint, const String& rObjectName);
  // Posts a user event to the document (one at a time: one still pending is removed first).
  void PostEvent(int32_t (*pHandler)(TbxContentDocSh&));

  TbeDatabase* pDatabase = nullptr;

 private:
  int32_t EventHdl(void*);

  uint16_t nTitleId;
  FactoryFunc pFactoryFunc;
  mutable DocumentFactory* pFactory = nullptr;
  UserEvent* pUserEvent = nullptr;
  int32_t (*pEventHandler)(TbxContentDocSh&) = nullptr;
};
