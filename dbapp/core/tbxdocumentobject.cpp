/*
 * Moves a form or report between its database and temporary files that the framework opens.
 * CopyToTempFile writes the stored document out, AddTempFile remembers the file and Dispatch asks
 * the framework to open it. Notify then listens to the framework: a saved file goes back into the
 * database through StoreFromFile, a closed one is forgotten. Storage access is counted, so each
 * successful OpenStorage needs one CloseStorage, and the streams come from the storage held open
 * between the two.
 */
#include "core/tbxdocumentobject.h"

#include <memory>
#include <new>

#include "core/tbxbusyscope.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "core/tbxtext.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/tempfile.h"
#include "tavfrm/callmode.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/shell.h"
#include "tbelib.h"

namespace {
const char cDocumentObject = 0;

constexpr uint32_t kCopyBuffer = 8192;

// The framework's open slot and the items of its request.
constexpr uint16_t kSlotOpen = 5501;
constexpr uint16_t kItemReadOnly = 5590;
constexpr uint16_t kItemNewView = 6312;
constexpr uint16_t kItemFile = 5507;
constexpr uint16_t kItemTitle = 5557;
constexpr uint16_t kItemReferrer = 5654;
constexpr uint16_t kItemTemplate = 5510;

bool IsLayoutFile(const String& rPath) {
  // Only what follows the last point counts, in either case: "a.b.PMW" is accepted, a path without
  // a point is not.
  const uint16_t nPoint = rPath.SearchBackward('.');
  return nPoint != STRING_NOTFOUND &&
         rPath.Copy(static_cast<uint16_t>(nPoint + 1)).EqualsIgnoreCase("pmw");
}

}  // namespace

TbxDocumentObject::TbxDocumentObject(TbeDatabase* pNewDatabase, const String& rNewName,
                                     bool bNewNew, bool bNewShowErrors, uint16_t nNewKind)
    : TbxDbObject(pNewDatabase, rNewName, bNewShowErrors), nDocKind(nNewKind), bNew(bNewNew) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get()) StartListening(*pApp);
}

TbxDocumentObject::~TbxDocumentObject() {
  // An operation always closes what it opened; this is for an object ended inside one.
  if (pStorage) {
    pStorage->Release();
    // Closed without a commit, so an operation that was cut short leaves nothing half written
    // behind.
    if (pDatabase) (void)pDatabase->CloseStorage(nDocKind, false);
  }
  EndListeningAll();
}

TypeId TbxDocumentObject::StaticType() { return &cDocumentObject; }

bool TbxDocumentObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDbObject::IsA(aType);
}

String TbxDocumentObject::GetURL() const {
  return MakeUrl(nDocKind == TBX_CONTENT_FORM ? TBX_MARK_FORM : TBX_MARK_REPORT);
}

// Nested opens share one storage, and the mode of the outermost open holds: bWrite is not looked
// at when the storage is open already.
bool TbxDocumentObject::OpenStorage(bool bWrite) {
  if (pStorage) {
    ++nStorageUses;
    return true;
  }
  if (!pDatabase) return false;
  pStorage = pDatabase->OpenStorage(nDocKind, bWrite);
  if (!pStorage) {
    SetError(pDatabase->GetStatus(), bWrite ? TBX_ERRORKIND_WRITE : TBX_ERRORKIND_READ);
    return false;
  }
  nStorageUses = 1;
  return true;
}

bool TbxDocumentObject::CloseStorage(bool bCommit) {
  // After two opens the first close only lowers the count from 2 to 1 and reports success; its
  // bCommit is ignored. The last close alone decides whether the work is committed.
  if (!pStorage || --nStorageUses != 0) return true;
  pStorage->Release();
  pStorage = nullptr;
  if (pDatabase->CloseStorage(nDocKind, bCommit)) return true;
  SetError(pDatabase->GetStatus(), TBX_ERRORKIND_WRITE);
  return false;
}

// Opens the document only to learn that it can be read; bLoaded keeps that result and the stream
// is not kept.
bool TbxDocumentObject::Open() {
  ResetError();
  if (IsOpen()) return true;
  TbxBusyScope aBusy;
  if (!OpenStorage(false)) {
    aBusy.Reset();
    ShowError();
    return false;
  }
  std::unique_ptr<TbeStream> pDocument(
      pStorage->OpenDocument(TbxStd(aName), TBE_MODE_DOCUMENT_READ));
  if (pDocument) {
    bLoaded = true;
    (void)CloseStorage(false);
  } else {
    // The status is recorded before the storage is closed, since closing is another call on the
    // same database.
    SetError(pDatabase->GetStatus(), TBX_ERRORKIND_READ);
    (void)CloseStorage(false);
    aBusy.Reset();
    ShowError();
  }
  return IsSuccess();
}

bool TbxDocumentObject::Rename(const String& rNewName) {
  ResetError();
  if (rNewName == aName) return true;
  // A new document is not in the database yet, so only the name held here changes.
  if (bNew) {
    aName = rNewName;
    return true;
  }
  if (!pDatabase || !pDatabase->RenameDocument(nDocKind, TbxStd(aName), TbxStd(rNewName))) {
    if (pDatabase) SetError(pDatabase->GetStatus(), TBX_ERRORKIND_WRITE);
    ShowError();
    return false;
  }
  aName = rNewName;
  return true;
}

bool TbxDocumentObject::Delete() {
  ResetError();
  if (bNew) return true;
  // Open has shown its own error when it fails. It also fails without a database, which the calls
  // below use unchecked.
  if (!IsOpen() && !Open()) return false;
  if (!pDatabase->DeleteDocument(nDocKind, TbxStd(aName))) {
    SetError(pDatabase->GetStatus(), TBX_ERRORKIND_WRITE);
    ShowError();
  }
  return IsSuccess();
}

// Copies in pieces of at most 8192 bytes: 20000 bytes can go as 8192, 8192 and 3616, and a read of
// 0 ends the loop. The result is an error code, ERRCODE_NONE when all was copied; on failure the
// target may hold a part.
uint32_t TbxDocumentObject::CopyStream(Stream& rFrom, Stream& rTo) {
  std::unique_ptr<uint8_t[]> pBuffer(new (std::nothrow) uint8_t[kCopyBuffer]);
  if (!pBuffer) return ERRCODE_IO_NOMEMORY;
  for (;;) {
    const uint32_t nRead = rFrom.Read(pBuffer.get(), kCopyBuffer);
    if (nRead == 0) break;
    if (rTo.Write(pBuffer.get(), nRead) < nRead) return TBX_COPY_SHORT_WRITE;
  }
  // A source that failed part way has not been copied whole.
  if (rFrom.GetError() != ERRCODE_NONE) return rFrom.GetError();
  // Flushing first brings out errors of data still buffered, which the writes themselves did not
  // report.
  rTo.Flush();
  return rTo.GetError();
}

bool TbxDocumentObject::StoreFromFile(const String& rFile) {
  ResetError();
  TbxBusyScope aBusy;
  if (!OpenStorage(true)) {
    aBusy.Reset();
    ShowError();
    return false;
  }
  std::unique_ptr<TbeStream> pDocument(pStorage->OpenDocument(
      TbxStd(aName), bNew ? TBE_MODE_DOCUMENT_CREATE : TBE_MODE_DOCUMENT_WRITE));
  if (!pDocument) {
    SetError(pDatabase->GetStatus(), TBX_ERRORKIND_READ);
    (void)CloseStorage(false);
    aBusy.Reset();
    ShowError();
    return false;
  }
  uint32_t nError = ERRCODE_NONE;
  {
    // The block closes the file before it may be removed further down.
    FileStream aFile(rFile, STREAM_READ);
    nError = aFile.GetError() != ERRCODE_NONE ? aFile.GetError() : CopyStream(aFile, *pDocument);
  }
  // The stream has to end before CloseStorage releases the storage it came from.
  pDocument.reset();  // written into the database as it goes
  if (nError != ERRCODE_NONE) {
    // The error comes from a stream and not from a database call, so a status is made for it that
    // names the document.
    SetError(pDatabase->MakeStatus(nError, nDocKind, TbxStd(aName)), TBX_ERRORKIND_WRITE);
    (void)CloseStorage(false);
    aBusy.Reset();
    ShowError();
    return false;
  }
  const bool bCommitted = CloseStorage(true) && pDatabase->GetStatus().IsSuccess();
  if (!bCommitted) {
    // An error that CloseStorage has already recorded is kept; this fills in only a failure seen
    // in the status alone.
    if (IsSuccess()) SetError(pDatabase->GetStatus(), TBX_ERRORKIND_WRITE);
    aBusy.Reset();
    ShowError();
    return false;
  }
  // The file of a new document goes once the database has kept its copy, never before.
  if (bNew) (void)RemoveFile(rFile);
  // Cleared only after the commit, so a new document whose store failed is still opened with the
  // create mode at the next try.
  bNew = false;
  bLoaded = true;
  return true;
}

// Takes the first four ASCII letters and digits of the name: "Q1 Sales" with "pmw" gives
// "Q1Sa*.pmw". A name with none of them, such as "--", gives "TBX*.pmw".
String TbxDocumentObject::MakeTempPattern(const String& rName, const char* pExtension) {
  String aPattern;
  for (uint16_t n = 0; n < rName.Len() && aPattern.Len() < 4; ++n) {
    const char c = rName.GetChar(n);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      aPattern += c;
  }
  if (aPattern.IsEmpty()) aPattern = "TBX";
  aPattern += "*.";
  aPattern += pExtension;
  return aPattern;
}

// Ends one storage use, so it is for failures after a successful OpenStorage. The result is always
// false.
bool TbxDocumentObject::FailShow(const TbeStatus& rStatus) {
  SetError(rStatus, TBX_ERRORKIND_READ);
  (void)CloseStorage(false);
  ResetBusy();
  ShowError();
  return false;
}

// An empty result means failure, already shown, with the busy state reset. On success the storage
// use opened here is still held on return.
String TbxDocumentObject::CopyToTempFile() {
  if (!OpenStorage(false)) {
    ResetBusy();
    ShowError();
    return String();
  }
  std::unique_ptr<TbeStream> pDocument(
      pStorage->OpenDocument(TbxStd(aName), TBE_MODE_DOCUMENT_READ));
  if (!pDocument) {
    FailShow(pDatabase->GetStatus());
    return String();
  }
  const String aFile = CreateTempFile(MakeTempPattern(aName, "pmw"));
  uint32_t nError = aFile.IsEmpty() ? ERRCODE_IO_CANTWRITE : ERRCODE_NONE;
  if (nError == ERRCODE_NONE) {
    FileStream aOut(aFile, STREAM_WRITE | STREAM_TRUNC);
    nError = aOut.GetError() != ERRCODE_NONE ? aOut.GetError() : CopyStream(*pDocument, aOut);
    aOut.Close();
    // Closing can still write buffered data, so the error is read once more afterwards.
    if (nError == ERRCODE_NONE) nError = aOut.GetError();
  }
  if (nError != ERRCODE_NONE) {
    // A file copied only in part is not left behind.
    if (!aFile.IsEmpty()) (void)RemoveFile(aFile);
    FailShow(pDatabase->MakeStatus(nError, nDocKind, TbxStd(aName)));
    return String();
  }
  return aFile;
}

void TbxDocumentObject::AddTempFile(const String& rFile) {
  // Kept as a URL because Notify compares it with the document's name, which is a URL too.
  aTempFiles.emplace_back(URL_PROTOCOL_FILE, rFile);
  TbxModule* pModule = TbxModule::Get();
  if (pModule && pModule->GetServices()) pModule->GetServices()->AddTempFile(rFile);
}

void TbxDocumentObject::Dispatch(const String& rFile, bool bReadOnly,
                                 std::initializer_list<const PoolItem*> aItems) const {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  ItemSet aSet(pApp->GetItemPool(), {WhichRange{1, 0xFFFF}});
  // Each Put below stands before the && and so runs even after an earlier one failed; bPut stays
  // false from the first failure on.
  bool bPut = true;
  for (const PoolItem* pItem : aItems)
    if (pItem) bPut = aSet.Put(*pItem) && bPut;
  bPut = aSet.Put(BoolItem(kItemReadOnly, bReadOnly)) && bPut;
  bPut = aSet.Put(BoolItem(kItemNewView, false)) && bPut;
  bPut = aSet.Put(StringItem(kItemFile, rFile)) && bPut;
  bPut = aSet.Put(StringItem(kItemTitle, aName)) && bPut;
  bPut = aSet.Put(StringItem(kItemReferrer, String("private:"))) && bPut;
  bPut = aSet.Put(BoolItem(kItemTemplate, false)) && bPut;
  // A request without its items would open something else: nothing is opened then.
  if (bPut) (void)pApp->GetDispatcher().Execute(kSlotOpen, CALLMODE_LATER, &aSet);
}

void TbxDocumentObject::Notify(Broadcaster&, const Hint& rHint) {
  if (!rHint.IsA(EventHint::StaticType())) return;
  const auto& rEvent = static_cast<const EventHint&>(rHint);
  if (!rEvent.GetDocument()) return;
  const Url aDocument(rEvent.GetDocument()->GetName());
  if (!aDocument.IsValid()) return;
  if (rEvent.GetEventId() == FRAMEWORK_EVENT_DOC_CLOSING) {
    // Searches from the newest entry and removes one match only, so a file added twice keeps its
    // older entry.
    for (size_t n = aTempFiles.size(); n > 0; --n) {
      if (aTempFiles[n - 1] != aDocument) continue;
      aTempFiles.erase(aTempFiles.begin() + static_cast<std::ptrdiff_t>(n - 1));
      return;
    }
  } else if (rEvent.GetEventId() == FRAMEWORK_EVENT_DOC_SAVED) {
    for (const Url& rFile : aTempFiles) {
      // Other temporary files may be saved without touching the database; only layout files are
      // stored back.
      if (rFile != aDocument || !IsLayoutFile(rFile.GetPath())) continue;
      const String aPath = rFile.GetPath();
      (void)StoreFromFile(aPath);
      return;
    }
  }
}
