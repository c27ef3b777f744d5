// TbxDocumentObject: a form or report of a database, a word-processor document stored in the
// database's document storage of its kind. Showing copies it into a temporary file of the
// temporary folder and opens that through the framework; when the user saves the shown
// document, the object writes it back (StoreFromFile). TbxFormObject and TbxReportObject
// differ only in how they show it.
//
// The temporary files are named after the object, made file-name safe: no separators, no
// "..", no drive, a short name in the temporary folder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/tbxdbobject.h"
#include "kotlib/listener.h"
#include "kutils/url.h"

class PoolItem;
class Stream;
class TbeStorage;

// A short write while a document is copied.
constexpr uint32_t TBX_COPY_SHORT_WRITE = 525;

class TbxDocumentObject : public TbxDbObject, public Listener {
 public:
  // nNewKind is TBX_CONTENT_FORM or TBX_CONTENT_REPORT.
  TbxDocumentObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                    bool bNewShowErrors, uint16_t nNewKind);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  bool IsOpen() const override { return bNew || bLoaded; }
  [[nodiscard]] bool Open() override;
  void Close() override {}
  [[nodiscard]] bool Rename(const String& rNewName) override;
  bool IsModified() const override { return bNew; }
  [[nodiscard]] bool Save() override { return true; }
  [[nodiscard]] bool Delete() override;
  String GetURL() const override;

  // Writes the file into the stored document (made when new); the file of a new document is
  // deleted once the database kept it.
  [[nodiscard]] virtual bool StoreFromFile(const String& rFile);
  // Opens the document through the framework, read-only or not, with the caller's items in
  // the open request as well.
  [[nodiscard]] bool Show(bool bReadOnly,
                           std::initializer_list<const PoolItem*> aItems = {}) override = 0;

  // The framework's events: a closing document's temporary file leaves the list, a saved
  // layout file is stored.
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

  uint16_t GetDocKind() const { return nDocKind; }
  bool IsNew() const { return bNew; }
  bool IsStored() const override { return !bNew; }
  const std::vector<Url>& GetTempFiles() const { return aTempFiles; }
  // A shown document is in use until its window closes (its temporary file leaves the list).
  bool IsBusy() const override { return !aTempFiles.empty(); }

  // Copies the one stream into the other through a buffer of 8192 bytes; answers the error
  // code (0 for none, TBX_COPY_SHORT_WRITE when the target took fewer bytes than read).
  static uint32_t CopyStream(Stream& rFrom, Stream& rTo);
  // The pattern of the temporary files of a name: up to four of its letters and digits.
  static String MakeTempPattern(const String& rName, const char* pExtension);

 protected:
  ~TbxDocumentObject() override;

  // The storage bracket: shared while open, closed (with commit when asked) by the last.
  bool OpenStorage(bool bWrite);
  bool CloseStorage(bool bCommit);
  // Steps shared by both kinds of showing: the stored document copied into a new temporary
  // layout file, whose name is answered; empty on failure (shown, storage closed, busy count
  // reset).
  String CopyToTempFile();
  // Lists the temporary file here and with the services.
  void AddTempFile(const String& rFile);
  // The framework's open request of the file with the items.
  void Dispatch(const String& rFile, bool bReadOnly,
                std::initializer_list<const PoolItem*> aItems) const;
  // A failed step of showing: the error, the storage closed, the busy count reset and the
  // error shown.
  bool FailShow(const TbeStatus& rStatus);

  uint16_t nDocKind;
  bool bNew;
  bool bLoaded = false;
  TbeStorage* pStorage = nullptr;
  uint32_t nStorageUses = 0;
  std::vector<Url> aTempFiles;
};
