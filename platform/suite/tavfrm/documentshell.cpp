/*
 * Runs a document's life between its medium, its frames and the application. Slot requests arrive
 * through the table of the framework interface and end in DoSave, DoSaveAs or DoClose, which wrap
 * the virtual Save and PrepareClose that a document can override. Changes go out in two ways:
 * hints to the document's own listeners, and events and slot invalidations through the
 * application, which are skipped when there is none. DoSaveAs works by swapping medium and filter
 * and then calling DoSave, so both ways of saving share one path.
 */
#include "tavfrm/documentshell.h"

#include <new>

#include "jostorage.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/framesetdescriptor.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/idhint.h"
#include "tavfrm/medium.h"
#include "tavfrm/request.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"

namespace {

void Record(const char* pStep, uint32_t nId = 0, uint32_t nValue = 0) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetCallLog().Record(pStep, nId, nValue);
}

// Serves the three executable slots. Both save slots mark the request done even when saving
// failed, and the bool return value carries the outcome; closing marks it done only when
// PrepareClose agreed.
void ExecuteDocumentSlot(Shell* pShell, Request& rRequest) {
  auto* pDocument = static_cast<DocumentShell*>(pShell);
  if (!pDocument) return;
  switch (rRequest.GetSlot()) {
    case SLOT_SAVE_DOCUMENT: {
      const bool bSaved = pDocument->DoSave();
      (void)rRequest.SetReturnValue(BoolItem(SLOT_SAVE_DOCUMENT, bSaved));
      rRequest.Done();
      break;
    }
    case SLOT_SAVE_AS: {
      const auto* pFile = rRequest.GetArgOf<StringItem>(ITEM_URL);
      const auto* pFilter = rRequest.GetArgOf<StringItem>(ITEM_FILTER_NAME);
      // A missing URL argument becomes an empty name, which answers false below without calling
      // DoSaveAs.
      const String aFile = pFile ? Medium::FileNameOf(pFile->GetValue()) : String();
      const bool bSaved =
          !aFile.IsEmpty() && pDocument->DoSaveAs(aFile, pFilter ? pFilter->GetValue() : String());
      (void)rRequest.SetReturnValue(BoolItem(SLOT_SAVE_AS, bSaved));
      rRequest.Done();
      break;
    }
    case SLOT_CLOSE_DOCUMENT:
      // PrepareClose gets true for its bUI parameter unless the request is an API call.
      if (pDocument->PrepareClose(!rRequest.IsApiCall())) {
        pDocument->DoClose();
        rRequest.Done();
      }
      break;
    default:
      break;
  }
}

void DocumentSlotState(Shell* pShell, ItemSet& rState) {
  auto* pDocument = static_cast<DocumentShell*>(pShell);
  if (!pDocument) return;
  // The same conditions under which DoSave refuses, so the slot is not offered when it could only
  // fail.
  if (rState.HasWhich(SLOT_SAVE_DOCUMENT) &&
      (!pDocument->GetMedium() || pDocument->IsReadOnly()))
    rState.DisableItem(SLOT_SAVE_DOCUMENT);
  if (rState.HasWhich(SLOT_READ_ONLY))
    (void)rState.Put(BoolItem(SLOT_READ_ONLY, pDocument->IsReadOnly()));
}

SlotValueType aTextType{&SlotItemType::Text(), 0};
SlotValueType aBoolType{&SlotItemType::Bool(), 0};
const SlotArgument aSaveAsArguments[] = {
    {&aTextType, "URL", ITEM_URL},
    {&aTextType, "FilterName", ITEM_FILTER_NAME},
};

extern const SlotRecord aDocumentSlots[];
// The rows stand in ascending slot order. The two that share DocumentSlotState, at index 2 and 3,
// point at each other, and the others point at themselves; inserting a row means adjusting these
// indices and the count passed in GetFrameworkInterface.
const SlotRecord aDocumentSlots[] = {
    {SLOT_SAVE_AS, 0, SLOT_SAVE_AS, 0, SLOT_NO_MASTER, 0, &ExecuteDocumentSlot, nullptr,
     &aBoolType, ".SaveAs", ".SaveAs", nullptr, &aDocumentSlots[0], aSaveAsArguments, 2, 0},
    {SLOT_CLOSE_DOCUMENT, 0, SLOT_CLOSE_DOCUMENT, 0, SLOT_NO_MASTER, 0, &ExecuteDocumentSlot,
     nullptr, nullptr, ".CloseDoc", ".CloseDoc", nullptr, &aDocumentSlots[1], nullptr, 0, 0},
    {SLOT_SAVE_DOCUMENT, 0, SLOT_SAVE_DOCUMENT, 0, SLOT_NO_MASTER, 0, &ExecuteDocumentSlot,
     &DocumentSlotState, &aBoolType, ".Save", ".Save", nullptr, &aDocumentSlots[3], nullptr, 0,
     0},
    {SLOT_READ_ONLY, 0, SLOT_READ_ONLY, 0, SLOT_NO_MASTER, 0, nullptr, &DocumentSlotState,
     &aBoolType, nullptr, nullptr, nullptr, &aDocumentSlots[2], nullptr, 0, 0},
};

}  // namespace

DocumentShell::DocumentShell(uint16_t nMode) : nCreateMode(nMode) {}

DocumentShell::~DocumentShell() = default;

// The address of the function's static is the type's identity: it is unique in the program, and
// its value is never read.
TypeId DocumentShell::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool DocumentShell::IsA(TypeId aType) const { return aType == StaticType() || Shell::IsA(aType); }

const SlotInterface& DocumentShell::GetFrameworkInterface() {
  static SlotInterface aInterface(nullptr, "DocumentShell", ResourceId(0),
                                  FRAMEWORK_DOCUMENT_INTERFACE, nullptr, nullptr, aDocumentSlots,
                                  4);
  // A static initialiser, so Complete runs once, on the first call, however often the interface is
  // asked for.
  static const bool bComplete = aInterface.Complete();
  (void)bComplete;
  return aInterface;
}

const SlotInterface* DocumentShell::GetInterface() const {
  const SlotInterface* p = Shell::GetInterface();
  return p ? p : &GetFrameworkInterface();
}

const String& DocumentShell::GetTitle() const { return aTitle.IsEmpty() ? GetName() : aTitle; }

void DocumentShell::SetTitle(const String& rTitle) {
  if (rTitle == aTitle) return;
  aTitle = rTitle;
  Broadcast(IdHint(FRAMEWORK_HINT_TITLE_CHANGED));
}

// Only a real change is told: the save slot is invalidated, and listeners get the same hint as for
// a new title.
void DocumentShell::SetModified(bool bOn) {
  if (bOn == bModified) return;
  bModified = bOn;
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().Invalidate(SLOT_SAVE_DOCUMENT);
  Broadcast(IdHint(FRAMEWORK_HINT_TITLE_CHANGED));
}

const ItemPool* DocumentShell::GetPool() const {
  if (pItemPool) return pItemPool;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? &pApp->GetItemPool() : nullptr;
}

void DocumentShell::SetMedium(std::unique_ptr<Medium> pNewMedium) { pMedium = std::move(pNewMedium); }

bool DocumentShell::SetOpenMode(uint16_t nMode) {
  if (!pMedium) return false;
  // The storage is bound to the old mode: the document lets it go with the medium's.
  HandsOff();
  pMedium->SetOpenMode(nMode);
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().Invalidate(SLOT_READ_ONLY);
  return true;
}

bool DocumentShell::IsReadOnly() const { return pMedium && pMedium->IsReadOnly(); }

void DocumentShell::DocumentInfoChanged() { Broadcast(IdHint(FRAMEWORK_HINT_INFO_CHANGED)); }

bool DocumentShell::SetFrameset(const FramesetDescriptor& rFrameset) {
  // Cloned before the member is touched, so a failed copy leaves the previous frameset in place.
  std::unique_ptr<FramesetDescriptor> p = rFrameset.Clone();
  if (!p) return false;
  pFrameset = std::move(p);
  return true;
}

void DocumentShell::FinishedLoading(uint16_t nCode) {
  bLoadFinished = true;
  nLoadCode = nCode;
}

// A document that keeps its own store has nothing to read here. A medium without a storage counts
// as success unless it reports an error. The summary information is optional: failing to read it
// does not fail the load.
bool DocumentShell::Load(Medium& rMedium) {
  if (GetMiscStatus() & JO_MISC_OWNSTORE) return true;
  JoStorage* pSource = rMedium.GetStorage();
  if (!pSource) return !rMedium.HasError();
  if (!JoPersist::Load(pSource)) return false;
  (void)aInfo.Load(*pSource);
  return true;
}

bool DocumentShell::Save(Medium& rMedium) {
  if (GetMiscStatus() & JO_MISC_OWNSTORE) return true;
  JoStorage* pTarget = rMedium.GetStorage();
  if (!pTarget) return !rMedium.HasError();
  // A foreign target is written with SaveAs, the document's own storage with Save. GetStorage is
  // asked again on the next line, so a SaveAs that made the target the document's storage is
  // followed by a Save.
  if (GetStorage() != pTarget && !JoPersist::SaveAs(pTarget)) return false;
  if (GetStorage() == pTarget && !JoPersist::Save()) return false;
  // Commit comes last and only after the title was written, so a failure before it leaves the
  // storage uncommitted.
  return aInfo.Save(*pTarget) && pTarget->Commit();
}

bool DocumentShell::PrepareClose(bool) { return true; }

void DocumentShell::ConnectView(ViewShell&) {}

void DocumentShell::DisconnectView(ViewShell&) {}

bool DocumentShell::DoSave() {
  if (!pMedium || pMedium->IsReadOnly()) return false;
  const bool bSaved = Save(*pMedium);
  Record("Save", 0, bSaved);
  if (!bSaved) return false;
  // The flag is cleared before the event goes out, so listeners already see an unmodified
  // document. A failed save returns earlier and leaves the flag as it was.
  SetModified(false);
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->Broadcast(EventHint(FRAMEWORK_EVENT_DOC_SAVED, this));
  return true;
}

// An unknown filter name or a medium with an error returns before any member changes. After that
// the old medium is parked in pOld, and medium and filter are put back if DoSave fails; on success
// the old medium is destroyed on return.
bool DocumentShell::DoSaveAs(const String& rFile, const String& rFilterName) {
  const DocumentFilter* pNewFilter = pFilter;
  if (!rFilterName.IsEmpty()) {
    pNewFilter = GetFactory() ? GetFactory()->FindFilter(rFilterName) : nullptr;
    if (!pNewFilter) return false;
  }
  std::unique_ptr<Medium> pNew(new (std::nothrow) Medium(rFile, MEDIUM_MODE_READWRITE));
  if (!pNew || pNew->HasError()) return false;
  std::unique_ptr<Medium> pOld = std::move(pMedium);
  pMedium = std::move(pNew);
  // The document writes in the format of the filter it is saved with.
  const DocumentFilter* pOldFilter = pFilter;
  pFilter = pNewFilter;
  if (!DoSave()) {
    pMedium = std::move(pOld);
    pFilter = pOldFilter;
    return false;
  }
  return true;
}

// bClosing is never reset, so a nested call made while the frames close returns at once. The loop
// asks for the first frame anew each time and ends only because ForceClose takes that frame out of
// what GetFirstFrame finds.
void DocumentShell::DoClose() {
  if (bClosing) return;
  bClosing = true;
  // Whoever ends it last may be a frame that closes below: the reference keeps it until the
  // frames let go.
  CountedRef<DocumentShell> pKeep(this);
  Record("CloseDocument");
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (pApp) pApp->Broadcast(EventHint(FRAMEWORK_EVENT_DOC_CLOSING, this));
  while (ViewFrame* p = GetFirstFrame()) p->ForceClose();
  // The framework's reference goes here, after the frames; pKeep still holds the document, so
  // closing the medium below touches a living object.
  if (pApp) pApp->GetDesktop().RemoveDocument(*this);
  if (pMedium) pMedium->Close();
}

ViewFrame* DocumentShell::GetFirstFrame() const { return ViewFrame::GetFirst(this); }
