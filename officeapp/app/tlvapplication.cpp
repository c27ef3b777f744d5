/*
 * Runs the office application from start to end and registers its slot interface with the
 * framework. Main makes the suite libraries' module objects and the shared objects, then calls
 * Run, during which Init installs the modules whose feature bits are set and registers interface,
 * controls, dialogs and slots. When Run returns, TearDown ends all this in a fixed order of its
 * own. Main and Init share the application data slot APPDATA_MAIN_LIST, through which Init puts a
 * list into a local variable of Main. Most objects are made with an allocation that yields null on
 * failure, so a missing one is skipped and the start goes on.
 */
#include "tlvapplication.h"

#include <new>

#include "app/globaldata.h"
#include "foundation/resourcemanager.h"
#include "koxlib/koxentries.h"
#include "koxlib/koxobject.h"
#include "kutils/list.h"
#include "kutils/taskdata.h"
#include "mqlib/mqmanager.h"
#include "qimlib/qimaddressdata.h"
#include "qimlib/qimentries.h"
#include "qimlib/qimobject.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/configstore.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/suitelog.h"
#include "tavfrm/typelibraryrecord.h"
#include "tlvappobj.h"
#include "eqmodulestub.h"
#include "plwmodulestub.h"
#include "rstmodulestub.h"
#include "tbxmodulestub.h"
#include "tlvdatacontext.h"
#include "tlvresid.h"
#include "tlvservicehooks.h"
#include "tlvsharedobjects.h"
#include "tlvstringsfactory.h"
#include "zorlib/zormodule.h"

// The suite libraries' module objects that Main makes before the run and ends after it.
struct TlvMainObjects {
  // A pointer is null when its object could not be allocated. TearDown resets them one by one,
  // since the order it needs is not the one in which the members would be destroyed.
  std::unique_ptr<KoxObject> pExtension1;
  std::unique_ptr<KoxObject> pExtension2;
  std::unique_ptr<KoxObject> pExtension3;
  std::unique_ptr<QimObject> pDialogs1;
  std::unique_ptr<QimObject> pDialogs2;
  std::unique_ptr<MqManager> pMacros;
  std::unique_ptr<ZorModule> pZor;
};

namespace {

// The address of this variable is the type id, and its value is not used. It has to stay a
// separate object for the id to be unique.
const char cTlvApplicationType = 0;

// The GUI library's option that makes the application answer DDE on the topic "System".
constexpr uint16_t kAnswerSystemTopic = 0x0004;

// Returns an empty pointer when memory runs out, instead of throwing; the constructor is not run
// then. Callers must be ready for null.
template <class T, class... A>
std::unique_ptr<T> Make(A&&... aArgs) {
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<A>(aArgs)...));
}

// The registration of the hyperlink bar as a child window of the application; the hyperlink
// bar comes with the explorer's windows.
void RegisterHyperlinkBar(uint8_t nFlags, Module* pModule) {
  // Logged before the hook is looked up, so the step appears in the log even when no hook is set.
  LogSuiteCall("tlv.RegisterHyperlinkBar", nFlags);
  if (auto* pRegister = GetTlvServiceHooks().pRegisterHyperlinkBar) pRegister(nFlags, pModule);
}

}  // namespace

TlvApplication::TlvApplication(uint32_t nFeatures) : FrameworkApplication(nFeatures) {}

TlvApplication::~TlvApplication() = default;

TlvApplication* TlvApplication::Get() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // The type is tested before the cast, so the result is null both without an application and with
  // one of another kind.
  return pApp && pApp->IsA(StaticType()) ? static_cast<TlvApplication*>(pApp) : nullptr;
}

TypeId TlvApplication::StaticType() { return &cTlvApplicationType; }

bool TlvApplication::IsA(TypeId aType) const { return IsOf(aType); }

bool TlvApplication::IsOf(TypeId aType) {
  // The base classes are listed by hand: a class added between this one and TypedObject must be
  // added here, or IsA will deny it.
  return aType == StaticType() || aType == FrameworkApplication::StaticType() ||
         aType == Shell::StaticType() || aType == TypedObject::StaticType();
}

void TlvApplication::Main(uint32_t nStartValue, uint16_t nShowValue) {
  ConfigStore* pStore = GetConfigManager();
  // Without a store the value is empty, which is handled like an entry that is not set.
  const String aUpdate = pStore ? pStore->ReadValue(String("OnlineUpdate"), 0) : String();
  if (!aUpdate.IsEmpty()) {
    // A program that starts takes over: the suite ends at once. One that does not start
    // leaves the suite to run as without it.
    const bool bStarted = Application::StartProgram(aUpdate, String(), String(), nullptr);
    LogSuiteCall("tlv.OnlineUpdate", 0, bStarted ? 1 : 0);
    if (bStarted) {
      // Nothing has been made up to this point, so returning here needs no teardown.
      Application::Quit();
      return;
    }
  }

  TlvMainObjects aObjects;
  aObjects.pExtension1 = Make<KoxObject>("Module1");
  // Sets one bit and keeps the others. The cast is there because the result of the OR is an int.
  if (GlobalData* pGlobal = GetGlobalData())
    pGlobal->nOptions = static_cast<uint16_t>(pGlobal->nOptions | kAnswerSystemTopic);
  pResBlock = Make<TlvResBlock>();
  pShared = Make<TlvSharedObjects>();
  // Makes the application's resources the current ones before the remaining module objects are
  // made; TearDown unsets them again.
  ResourceManager::SetResourceManager(GetResourceManager());
  aObjects.pExtension2 = Make<KoxObject>("Module2");
  aObjects.pMacros = Make<MqManager>();
  aObjects.pDialogs1 = Make<QimObject>("Module1");
  aObjects.pExtension3 = Make<KoxObject>("Module3");
  aObjects.pDialogs2 = Make<QimObject>("Module2");
  aObjects.pZor = Make<ZorModule>();

  // Init puts its list of entries where this points; the list is Main's to end.
  List* pList = nullptr;
  // The slot gets the address of the local pointer, so a list that Init makes later becomes
  // visible here as pList. That address is good only until Main returns.
  void** ppListSlot = GetAppData(APPDATA_MAIN_LIST);
  if (ppListSlot) *ppListSlot = &pList;

  Run(nStartValue, nShowValue);

  TearDown(aObjects);
  // The list goes after TearDown has ended the modules. If Init made none, pList is still null and
  // the delete does nothing.
  delete pList;
  // The slot pointed into Main's frame, which ends now.
  if (ppListSlot) *ppListSlot = nullptr;
}

void TlvApplication::TearDown(TlvMainObjects& r) {
  // The data context goes first, while the modules are still installed. pDbModule is merely
  // cleared and not deleted here.
  pDataContext.reset();
  pDbModule = nullptr;
  // The same feature bit decides here and in Init, so a module that was not installed is not
  // uninstalled. The module is uninstalled before its marker is deleted, and also when there is no
  // marker because pShared is null.
  if (HasFeature(TLV_FEATURE_IMAGE)) {
    RstModuleStub::Uninstall();
    if (pShared) pShared->pRstDll.reset();
  }
  if (HasFeature(TLV_FEATURE_CHART)) {
    PlwModuleStub::Uninstall();
    if (pShared) pShared->pPlwDll.reset();
  }
  if (HasFeature(TLV_FEATURE_FORMULA)) {
    EqModuleStub::Uninstall();
    if (pShared) pShared->pEqDll.reset();
  }
  if (HasFeature(TLV_FEATURE_DATABASE)) {
    TbxModuleStub::Uninstall();
    if (pShared) pShared->pTbxDll.reset();
  }
  r.pDialogs1.reset();
  r.pExtension3.reset();
  r.pMacros.reset();
  r.pDialogs2.reset();
  r.pExtension2.reset();
  r.pZor.reset();
  // No resource manager may be current any more when the resource block and its manager are
  // released below.
  ResourceManager::SetResourceManager(nullptr);
  ReleaseSharedObjects();
  // Within the block the message factory goes before the manager, and the block itself last.
  if (pResBlock) pResBlock->pMessageFactory.reset();
  if (pResBlock) pResBlock->pManager.reset();
  pResBlock.reset();
  // Module1 was made before the resource block and the shared objects, and it outlives both.
  r.pExtension1.reset();
}

void TlvApplication::Init() {
  SetName(String("Tolvane"));
  // The hook is optional. Without it pDataContext stays as it was and the start goes on.
  if (GetTlvServiceHooks().pCreateDataContext)
    pDataContext.reset(GetTlvServiceHooks().pCreateDataContext(*this));
  // One row per optional module. pMarker is a pointer to a member, which lets a single loop fill
  // four different fields of the shared objects.
  struct Bridge {
    uint32_t nFeature;
    std::unique_ptr<TlvDllMarker> TlvSharedObjects::*pMarker;
    const char* pName;
    void (*pInstall)();
  };
  // The order of the rows is the order of installation, which the start test checks.
  for (const Bridge& b :
       {Bridge{TLV_FEATURE_CHART, &TlvSharedObjects::pPlwDll, "PlwDll", [] { PlwModuleStub::Install(); }},
        Bridge{TLV_FEATURE_IMAGE, &TlvSharedObjects::pRstDll, "RstDll", [] { RstModuleStub::Install(); }},
        Bridge{TLV_FEATURE_FORMULA, &TlvSharedObjects::pEqDll, "EqDll", [] { EqModuleStub::Install(); }},
        Bridge{TLV_FEATURE_DATABASE, &TlvSharedObjects::pTbxDll, "TbxDll",
               [] { TbxModuleStub::Install(); }}}) {
    if (!HasFeature(b.nFeature)) continue;
    if (pShared) {
      // A reference, so that the assignment below puts the marker into the shared objects, where
      // TearDown finds it.
      std::unique_ptr<TlvDllMarker>& rMarker = pShared.get()->*b.pMarker;
      rMarker = Make<TlvDllMarker>(b.pName);
      // The formula's marker holds its slot until the stub takes it.
      if (b.pMarker == &TlvSharedObjects::pEqDll && rMarker)
        if (void** ppSlot = GetAppData(APPDATA_FORMULA)) *ppSlot = rMarker.get();
    }
    // Installs the module even if its marker could not be made; TearDown likewise uninstalls
    // without asking for the marker.
    b.pInstall();
  }
  CreateExtensionHelper();
  RegisterInterface(static_cast<Module*>(nullptr));
  SetAutomationObject(TlvAppObj::Create(nullptr));

  TlvServiceHooks& rHooks = GetTlvServiceHooks();
  // Both are needed: the feature bit alone does nothing if no mail service has set the hook.
  if (HasFeature(TLV_FEATURE_MAIL) && rHooks.pRegisterMessageClasses)
    rHooks.pRegisterMessageClasses(*this);
  QimRegisterControls(0, nullptr);
  RegisterHyperlinkBar(0, nullptr);
  QimRegisterDialogs(0, nullptr);
  // The address data lives for this one statement. If it can't be allocated, the application text
  // is not set.
  if (auto pAddress = Make<QimAddressData>(GetConfigManager()))
    SetApplicationText(pAddress->GetField(10));
  for (const auto& [pPattern, pFunc] : {std::pair{"private:mail/*", rHooks.pMailUrl},
                                        std::pair{"private:calendar/*", rHooks.pCalendarUrl}}) {
    // Without its service there is no handler to register.
    if (pFunc) GetRegistry().RegisterUrlHandler(Make<UrlHandler>(String(pPattern), pFunc));
  }
  RegisterFactories();
  QimRegisterSlot(5508, nullptr);
  QimRegisterSlot(10144, nullptr);

  void** ppListSlot = GetAppData(APPDATA_MAIN_LIST);
  // Two steps lead to the list: the slot holds the address of Main's pointer, and that pointer
  // holds the list. If the slot is missing or empty there is nowhere to put one, and the entry is
  // left out.
  if (List** ppList = ppListSlot ? static_cast<List**>(*ppListSlot) : nullptr) {
    // An existing list is kept. A new one is stored in Main's variable, and Main deletes it after
    // the run.
    if (!*ppList) *ppList = new (std::nothrow) List(16, 16);
    // The entry is the address of KoxListEntry itself, so there is nothing to free when the list
    // ends. A failed insertion is logged and does not stop Init.
    if (*ppList && !(*ppList)->Insert(reinterpret_cast<void*>(&KoxListEntry), 3))
      LogSuiteCall("tlv.ListFull");
  }
  KoxInitialize();
  { const auto pTemporary = Make<KoxObject>("Temporary"); }
}

// The order counts: the value types are set up before the slot table is used, and the child
// windows are added before the interface is completed.
void TlvApplication::RegisterInterface(Module* pModule) {
  SetUpTlvSlotTypes();
  auto* pInterface = new (std::nothrow)
      SlotInterface(pModule, "OfficeApplication", TlvResId(16509), TLV_INTERFACE_ID,
                    FrameworkApplication::GetInterface(), &aTlvTypeLibraries[1], aTlvSlots,
                    TLV_SLOT_COUNT);
  // The qualified name calls the framework's function of the same name, which takes the finished
  // interface, and not this one again.
  FrameworkApplication::RegisterInterface(pInterface);
  RegisterChildWindowIds(pInterface);
  // The interface is looked up again by its id, so this works on what the framework has registered
  // and not on the local pointer. A failure is logged and the start goes on.
  if (!CompleteInterface(GetStaticInterface())) LogSuiteCall("tlv.InterfaceIncomplete");
}

SlotInterface* TlvApplication::GetStaticInterface() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // Null without an application, and also before RegisterInterface has run.
  return pApp ? pApp->FindInterface(TLV_INTERFACE_ID) : nullptr;
}

const SlotInterface* TlvApplication::GetInterface() const {
  // Until the office interface is registered, callers get the framework's interface.
  if (const SlotInterface* p = FindInterface(TLV_INTERFACE_ID)) return p;
  return FrameworkApplication::GetInterface();
}

void TlvApplication::RegisterChildWindowIds(SlotInterface* pInterface) {
  // RegisterInterface passes null here when the interface could not be allocated.
  if (!pInterface) return;
  pInterface->RegisterChildWindow(10360, 0, nullptr);
  pInterface->RegisterChildWindow(10163, 0, nullptr);
}

MacroManager* TlvApplication::InitMacroObjects() {
  // Must be read before SetUpMacroObjects, after which it could no longer tell a first call from a
  // later one. On later calls the function returns early, so the object and the factory below are
  // not added twice.
  const bool bSetUp = HasMacroObjects();
  MacroManager* pResult = SetUpMacroObjects();
  if (bSetUp) return pResult;
  RegisterMacroObject(String("Address"), &aTlvTypeLibraries[0], String("Address"));
  // Ownership of the factory passes to the macro manager's list of factories, so nothing here
  // keeps or frees it.
  MqManager::AddObjectFactory(std::unique_ptr<MqObjectFactory>(new (std::nothrow) TlvStringsFactory));
  return pResult;
}
