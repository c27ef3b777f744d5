/*
 * The common part of documents that show an object of a database. BindOffered takes over the
 * object that the module's services offer and keeps a reference on its database; the title, the
 * name checks and the reaction to database hints all rest on that reference. When nothing suitable
 * is offered, a posted event shows a message and closes the document later. One event at most is
 * pending, held in pUserEvent with its function in pEventHandler.
 */
#include "core/tbxcontentdocsh.h"

#include "app/application.h"
#include "core/tbxdataobject.h"
#include "core/tbxhint.h"
#include "core/tbxinfobox.h"
#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "core/tbxservices.h"
#include "core/tbxtext.h"
#include "foundation/resourcestring.h"
#include "jofactory.h"
#include "kutils/globalname.h"
#include "kotlib/uint16item.h"
#include "kutils/link.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/typelibraryrecord.h"
#include "tavfrm/viewframe.h"
#include "tbelib.h"

namespace {

const char cContentDocSh = 0;

// Cannot be placed into another document, and keeps its content in its own store.
constexpr uint32_t kMiscStatus = JO_MISC_NOINSERT | JO_MISC_OWNSTORE;

constexpr uint16_t kBoxNoSource = 15603;

JoFactory* pClassFactory = nullptr;

// Shows the box and closes the document: nothing of it may be touched afterwards.
int32_t ShowNoSource(TbxContentDocSh& rDocument) {
  TbxInfoBox aBox(Application::GetMainWindow(), TbxResId(kBoxNoSource), rDocument.GetName());
  aBox.Execute();
  rDocument.DoClose();
  return 0;
}

}  // namespace

TbxContentDocSh::TbxContentDocSh(uint16_t nMode, uint16_t nInterfaceId, uint16_t nNewTitleId,
                                 FactoryFunc pFactoryOf)
    : DocumentShell(nMode), nTitleId(nNewTitleId), pFactoryFunc(pFactoryOf) {
  // Without a framework application the document gets no interface and no pool here and listens to
  // nothing.
  if (FrameworkApplication* pApp = FrameworkApplication::Get()) {
    SetInterface(pApp->FindInterface(nInterfaceId));
    SetPool(&pApp->GetItemPool());
    StartListening(*pApp);
  }
}

TbxContentDocSh::~TbxContentDocSh() {
  // A pending event holds a link to this object and would otherwise call it after its destruction.
  if (pUserEvent) Application::RemoveUserEvent(pUserEvent);
  if (pDatabase) pDatabase->Release();
}

TypeId TbxContentDocSh::StaticType() { return &cContentDocSh; }

bool TbxContentDocSh::IsA(TypeId aType) const {
  return aType == StaticType() || DocumentShell::IsA(aType);
}

uint32_t TbxContentDocSh::GetMiscStatus() const { return kMiscStatus; }

JoFactory* TbxContentDocSh::ClassFactory() {
  GlobalName aClassId;
  // The text is a well-formed class id: it always makes one.
  (void)aClassId.MakeId(TbxDocumentSlots::GetTypeLibrary().pLibraryId);
  return JoFactory::Make(pClassFactory, nullptr, "TbxQueryDocSh", aClassId,
                         JoPersist::ClassFactory());
}

const JoFactory* TbxContentDocSh::GetClassFactory() const {
  const JoFactory* p = ClassFactory();
  return p ? p : DocumentShell::GetClassFactory();
}

void* TbxContentDocSh::Cast(const JoFactory* pClass) {
  // The null test comes first: ClassFactory may itself return null, and a null class must not
  // match it.
  if (pClass && pClass == ClassFactory()) return static_cast<TbxContentDocSh*>(this);
  return DocumentShell::Cast(pClass);
}

DocumentFactory* TbxContentDocSh::GetFactory() const {
  // Only a factory that was found is remembered. While there is none, each call asks again, so the
  // factory may be registered after the document was made.
  if (!pFactory) {
    DocumentFactory** ppFactory = pFactoryFunc ? pFactoryFunc() : nullptr;
    pFactory = ppFactory ? *ppFactory : nullptr;
  }
  return pFactory ? pFactory : DocumentShell::GetFactory();
}

uint16_t TbxContentDocSh::GetCurrentViewId() const {
  const ViewFrame* pFrame = GetFirstFrame();
  return pFrame ? pFrame->GetCurViewId() : 0;
}

bool TbxContentDocSh::SwitchView(uint16_t nViewId) {
  ViewFrame* pFrame = GetFirstFrame();
  if (!pFrame) return false;
  // The item lives on the stack, so the switch has to run within this call, hence CALLMODE_NOW.
  const UInt16Item aId(SLOT_SWITCH_VIEW, nViewId);
  (void)pFrame->GetDispatcher().Execute(SLOT_SWITCH_VIEW, CALLMODE_NOW, {&aId});
  // The switch may have closed the frame: ask the document's first frame again.
  return GetCurrentViewId() == nViewId;
}

String TbxContentDocSh::GetDatabaseName() const {
  return pDatabase ? TbxOwn(pDatabase->GetName()) : String();
}

// The caller receives a reference of its own on the returned object and has to release it; the
// reference on the database is released by the destructor. aType must be the type of TbxDataObject
// or of a class derived from it, because the cast below relies on the IsA test alone.
TbxDataObject* TbxContentDocSh::BindOffered(TypeId aType) {
  TbxModule* pModule = TbxModule::Get();
  TbxServices* pServices = pModule ? pModule->GetServices() : nullptr;
  TbxDbObject* pOffered = pServices ? pServices->GetOfferedObject() : nullptr;
  TbeDatabase* pOfferedDatabase = pOffered ? pOffered->GetDatabase() : nullptr;
  if (!pOffered || !pOffered->IsA(aType) || !pOfferedDatabase) {
    // Posted and not called, since the handler closes the document while the caller is still
    // working with it.
    PostEvent(&ShowNoSource);
    return nullptr;
  }
  auto* pObject = static_cast<TbxDataObject*>(pOffered);
  // Both references are taken before the offer is released, which may give up the one that kept
  // the object alive.
  pObject->AddRef();
  pOfferedDatabase->AddRef();
  pDatabase = pOfferedDatabase;
  pServices->ReleaseOfferedObject();
  return pObject;
}

// With the database title Shop and the object Orders, "Shop.Orders" takes the place of %%t in the
// title, while the document's name is just Orders.
void TbxContentDocSh::Retitle(const String& rObjectName) {
  String aShown = pDatabase ? TbxOwn(pDatabase->GetTitle()) : String();
  aShown += '.';
  aShown += rObjectName;
  String aText = ResourceString(TbxResId(nTitleId));
  (void)aText.SearchAndReplace("%%t", aShown);
  SetName(rObjectName);
  SetTitle(aText);
}

// A database may be given by its name or by its title, in any letter case; an empty name matches
// nothing.
bool TbxContentDocSh::IsOwnDatabase(const String& rName) const {
  if (!pDatabase || rName.IsEmpty()) return false;
  return rName.EqualsIgnoreCase(TbxOwn(pDatabase->GetName())) ||
         rName.EqualsIgnoreCase(TbxOwn(pDatabase->GetTitle()));
}

// Returns true when the hint concerned this document's database and was dealt with. After a
// removal the document has been closed, so the caller must not go on using it.
bool TbxContentDocSh::NotifyDatabase(const Hint& rHint, const String& rObjectName) {
  const bool bRemoved = rHint.IsA(TbxDbRemovedHint::StaticType());
  if (!bRemoved && !rHint.IsA(TbxDbRenamedHint::StaticType())) return false;
  // The cast is valid only after the type test above, which lets just the removed and renamed
  // hints through.
  if (!IsOwnDatabase(static_cast<const TbxDatabaseHint&>(rHint).GetDatabase())) return false;
  if (bRemoved) {
    DoClose();
  } else {
    Retitle(rObjectName);
  }
  return true;
}

void TbxContentDocSh::PostEvent(int32_t (*pHandler)(TbxContentDocSh&)) {
  // A new event replaces one still waiting, whose function is then never called.
  if (pUserEvent) Application::RemoveUserEvent(pUserEvent);
  pEventHandler = pHandler;
  pUserEvent = Application::PostUserEventLink(Link::Create<&TbxContentDocSh::EventHdl>(this), 0);
}

int32_t TbxContentDocSh::EventHdl(void*) {
  // Both fields are cleared before the function runs: it may close the document, or post another
  // event that clearing them afterwards would lose.
  pUserEvent = nullptr;
  auto* pHandler = pEventHandler;
  pEventHandler = nullptr;
  return pHandler ? pHandler(*this) : 0;
}
