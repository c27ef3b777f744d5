/*
 * Ties the framework together for one task: it owns the dispatcher, the slot registry, the macros,
 * the desktop and the log, and makes the configuration, message, database and explorer objects on
 * first request. Requests reach it as a shell, because it pushes itself on its own dispatcher when
 * constructed and pops itself when destroyed. Run calls Init once, executes the application and
 * then has EndRun take things down, users before what they use. Whatever changes the registered
 * interfaces also invalidates the bindings, so that slot states are asked for anew.
 */
#include "tavfrm/frameworkapplication.h"

#include <algorithm>
#include <new>

#include "app/iniconfig.h"
#include "foundation/resourcemanager.h"
#include "kotlib/itemset.h"
#include "kotlib/poolitem.h"
#include "kutils/taskdata.h"
#include "pelmailrecord.h"
#include "tavfrm/configstore.h"
#include "tavfrm/databasemanager.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/macroshellobject.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/module.h"
#include "tavfrm/request.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/urlopener.h"

namespace {

SlotValueType aTextType{&SlotItemType::Text(), 0};
SlotValueType aUInt16Type{&SlotItemType::UInt16(), 0};
SlotValueType aGeneralType{&SlotItemType::General(), 0};
// Both slots share this table, and their argument count decides how much of it applies: 2 gives
// OpenUrl the URL and FrameName, 3 gives OpenView the ViewId as well.
const SlotArgument aOpenArguments[] = {
    {&aTextType, "URL", ITEM_URL},
    {&aTextType, "FrameName", ITEM_TARGET},
    {&aUInt16Type, "ViewId", ITEM_VIEW_ID},
};

extern const SlotRecord aApplicationSlots[];
const SlotRecord aApplicationSlots[] = {
    {SLOT_OPEN, 0, SLOT_OPEN, 0, SLOT_NO_MASTER, 0, &UrlOpener::ExecuteOpenSlot, nullptr,
     &aGeneralType, ".OpenUrl", ".OpenUrl", nullptr, &aApplicationSlots[0], aOpenArguments, 2, 0},
    {SLOT_OPEN_VIEW, 0, SLOT_OPEN_VIEW, 0, SLOT_NO_MASTER, 0, &UrlOpener::ExecuteOpenSlot,
     nullptr, &aGeneralType, ".OpenView", ".OpenView", nullptr, &aApplicationSlots[1],
     aOpenArguments, 3, 0},
};

}  // namespace

FrameworkApplication::FrameworkApplication(uint32_t nFeatures)
    : aPool("Framework", FRAMEWORK_POOL_FIRST, FRAMEWORK_POOL_LAST),
      aOwnInterface(nullptr, "FrameworkApplication", ResourceId(0),
                    FRAMEWORK_APPLICATION_INTERFACE, nullptr, nullptr, aApplicationSlots, 2),
      aDispatcher(aPool, &aLog),
      aMacros(aDispatcher.GetBindings()),
      aDesktop(aLog, aDispatcher.GetBindings()),
      nFeatureBits(nFeatures) {
  (void)aOwnInterface.Complete();
  aDispatcher.Push(*this);
}

FrameworkApplication::~FrameworkApplication() {
  // What the frames and documents hold refers to the application.
  aDesktop.CloseAll();
  // The automation object may call back while it ends.
  pAutomation.reset();
  // Undoes the constructor's Push. It comes last, so the application is still on the dispatcher
  // while the frames close and the automation object ends.
  aDispatcher.Pop(*this);
}

FrameworkApplication* FrameworkApplication::Get() {
  // Gives null when there is no application or when it is of another class, so callers must test
  // the result.
  return dynamic_cast<FrameworkApplication*>(Application::GetApplication());
}

TypeId FrameworkApplication::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool FrameworkApplication::IsA(TypeId aType) const {
  return aType == StaticType() || Shell::IsA(aType);
}

void FrameworkApplication::Init() {}

void FrameworkApplication::Run(uint32_t nStartValue, uint16_t nShowValue) {
  // A call made during a run returns at once and changes neither the start values nor the log.
  if (bInRun) return;
  bInRun = true;
  nStart = nStartValue;
  nShow = nShowValue;
  aLog.Record("Run", 0, nStartValue);
  // Init belongs to the object, not to the run: a second Run goes straight to Execute. The flag is
  // set before the call, so Init is not entered twice.
  if (!bInitDone) {
    bInitDone = true;
    aLog.Record("Init");
    Init();
  }
  Application::Execute();
  EndRun();
  bInRun = false;
}

// The order matters: pending calls go first, then the frames and documents, then the explorer's
// entries, while the modules' code is still there.
void FrameworkApplication::EndRun() {
  // What would run later refers to shells and modules that go after the run.
  aDispatcher.CancelLater();
  // The frames, views and documents refer to the modules' code, which goes after the run.
  aDesktop.CloseAll();
  // The entries hold the modules' objects.
  pTheExplorer.reset();
  // Cancels again for whatever was queued while the frames closed and the explorer went.
  aDispatcher.CancelLater();
  aDispatcher.GetBindings().InvalidateAll();
  // Tests the member rather than calling GetConfigManager, so a run that did not use the
  // configuration does not create it just to store it.
  if (pConfig) pConfig->StoreItems();
  aLog.Record("RunEnded");
}

void FrameworkApplication::SetName(const String& rName) {
  Shell::SetName(rName);
  Application::SetAppName(rName);
}

void FrameworkApplication::SetAutomationObject(MacroShellObject* pObject) {
  // Takes ownership of the object and deletes the one set before; null just removes it.
  pAutomation.reset(pObject);
}

MessageManager* FrameworkApplication::GetMessageManager() {
  if (!pMessages) {
    ConfigStore* pStore = GetConfigManager();
    // Nothing is kept in this case, so a later call tries again once the configuration can be had.
    if (pStore == nullptr) return nullptr;
    const String aFolder = pStore->GetPath(CONFIG_PATH_USER) + "\\MAIL";
    pMessages.Reset(new (std::nothrow) MessageManager(aFolder, pStore, &aLog));
    // Mail records may attach what the cache keeps.
    if (pMessages) PelMailRecord::SetCacheFolder(aFolder);
  }
  return pMessages.Get();
}

DatabaseManager* FrameworkApplication::GetDatabaseManager() {
  // The configuration may be null here; unlike the message manager, the database manager is made
  // even so.
  if (!pDatabases)
    pDatabases.reset(new (std::nothrow) DatabaseManager(GetConfigManager(), &aRegistry, &aLog));
  return pDatabases.get();
}

FrameworkExplorer* FrameworkApplication::GetExplorer() {
  if (!pTheExplorer) pTheExplorer.reset(new (std::nothrow) FrameworkExplorer());
  return pTheExplorer.get();
}

ConfigStore* FrameworkApplication::GetConfigManager() {
  // Without the global data no store is made, and the result stays null until a later call finds
  // it.
  if (!pConfig && GetGlobalData()) {
    String aFile = IniConfig::GetWindowsDir();
    if (aFile.IsEmpty()) return nullptr;
    // The length is known to be above 0 here, so Len() - 1 is a valid position. "C:\WINDOWS" gets
    // a backslash before the file name, while "C:\" gets no second one.
    if (aFile.GetChar(aFile.Len() - 1) != '\\') aFile += '\\';
    aFile += "TAVFRM.INI";
    pConfig.reset(new (std::nothrow) ConfigStore(aFile));
  }
  return pConfig.get();
}

void FrameworkApplication::RegisterInterface(SlotInterface* pInterface) {
  if (!pInterface) return;
  aLog.Record("RegisterInterface", pInterface->GetId());
  // The registry owns the interface from here on, so the caller must not delete it. The id is
  // logged before the handover.
  aRegistry.RegisterInterface(std::unique_ptr<SlotInterface>(pInterface));
  aDispatcher.GetBindings().InvalidateAll();
}

void FrameworkApplication::UnregisterInterface(SlotInterface* pInterface) {
  if (!pInterface) return;
  // Logged first, while the interface can still be asked for its id.
  aLog.Record("UnregisterInterface", pInterface->GetId());
  aRegistry.UnregisterInterface(pInterface);
  aDispatcher.GetBindings().InvalidateAll();
}

// Completes the interface without registering it; the log keeps the outcome beside the id.
bool FrameworkApplication::CompleteInterface(SlotInterface* pInterface) {
  if (!pInterface) return false;
  const bool bDone = pInterface->Complete();
  aLog.Record("CompleteInterface", pInterface->GetId(), bDone);
  return bDone;
}

void FrameworkApplication::FillOptions(ItemSet& rSet) const {
  for (const auto& p : aOptions) {
    // An option the set cannot take (memory short) is left out, as one it does not cover.
    if (rSet.HasWhich(p->Which()) && !rSet.Put(*p)) continue;
  }
}

void FrameworkApplication::SetOptions(const ItemSet& rSet) {
  for (uint16_t n = 0; n < rSet.Count(); ++n) {
    // The options are kept as copies, so the caller's set may go afterwards. If a copy cannot be
    // made, the earlier value of that option stays.
    std::unique_ptr<PoolItem> pCopy = rSet.GetItemAt(n)->Clone();
    if (!pCopy) continue;
    // Keeps aOptions sorted by which id, one item per id. With 10 and 30 held, 20 is inserted
    // before 30, while a new 30 replaces the old one.
    auto it = std::lower_bound(aOptions.begin(), aOptions.end(), pCopy->Which(),
                               [](const std::unique_ptr<PoolItem>& p, uint16_t nWhich) {
                                 return p->Which() < nWhich;
                               });
    if (it != aOptions.end() && (*it)->Which() == pCopy->Which())
      *it = std::move(pCopy);
    else
      aOptions.insert(it, std::move(pCopy));
  }
}

// The item stays owned by the application; a later SetOptions with the same id destroys it, so the
// pointer should not be kept.
const PoolItem* FrameworkApplication::GetOption(uint16_t nWhich) const {
  for (const auto& p : aOptions)
    if (p->Which() == nWhich) return p.get();
  return nullptr;
}

ResourceManager* FrameworkApplication::CreateResourceManager(const char* pPrefix) {
  // 1023 asks the resource manager for the application's language.
  return ResourceManager::CreateForLanguage(pPrefix, 1023);
}

MacroManager* FrameworkApplication::SetUpMacroObjects() {
  aMacros.SetObjectsSetUp();
  return &aMacros;
}

void FrameworkApplication::RegisterMacroObject(const String& rName,
                                               const TypeLibraryRecord* pTypeLibrary,
                                               const String& rAlias) {
  aMacros.RegisterGlobalObject(rName, pTypeLibrary, rAlias);
}

uint32_t FrameworkApplication::CallMacro(uint16_t, const String& rName, MacroManager* pManager,
                                         std::span<const PoolItem* const> aArgs,
                                         std::unique_ptr<PoolItem>* ppResult) {
  std::unique_ptr<PoolItem> pResult;
  // Without a manager the application's own one runs the macro. The result is handed over whatever
  // the error code, and is dropped when ppResult is null.
  const uint32_t nError = (pManager ? *pManager : aMacros).RunMacro(rName, aArgs, pResult);
  if (ppResult) *ppResult = std::move(pResult);
  return nError;
}

// Treats the arguments as new option values, and invalidates the slot so that its state is read
// again. A request without arguments changes no option but is still marked done.
void FrameworkApplication::ExecuteOwnSlot(Request& rRequest) {
  if (rRequest.GetArgs()) SetOptions(*rRequest.GetArgs());
  aDispatcher.GetBindings().Invalidate(rRequest.GetSlot());
  rRequest.Done();
}

void FrameworkApplication::ExecuteFrameworkSlot(Shell*, Request& rRequest) {
  // The shell passed in is not used: the request goes to the task's application, and nothing
  // happens when there is none.
  if (FrameworkApplication* pApp = Get()) pApp->ExecuteOwnSlot(rRequest);
}

// The module's child windows go first, then its place on the dispatcher, then what it registered,
// so that its slots are withdrawn only after it has stopped being a shell there.
void FrameworkApplication::ModuleEnded(Module& rModule) {
  aLog.Record("ModuleEnded");
  aDesktop.GetChildWindows().ModuleEnded(rModule);
  aDispatcher.Pop(rModule);
  aRegistry.WithdrawModule(rModule);
  // States kept may be items of the module's own classes.
  aDispatcher.GetBindings().InvalidateAll();
}
