// FrameworkApplication: the GUI library's application extended by the framework. The host's
// application class derives from it and answers Init; the application is also the shell part
// through which the application's slots run (at the bottom of its dispatcher's chain) and the
// broadcaster on which the suite's modules tell each other what happened.
//
// Run calls Init once, runs the GUI library's message loop and returns when the application
// ends, after the calls still waiting were dropped, every frame, view and document was closed
// without questions, and the configuration items were stored.
//
// It keeps the item pool of the application's item sets, the configuration (made on first use,
// over TAVFRM.INI in the Windows folder), the macro manager, the registry of interfaces,
// factories, child windows, URL handlers and patterns, object factories and data sources, the
// application's options, and the call log. The feature bits come from the host.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/application.h"
#include "kotlib/broadcaster.h"
#include "kotlib/itempool.h"
#include "kutils/countedobject.h"
#include "tavfrm/calllog.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/macromanager.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotinterface.h"

class ConfigStore;
class DatabaseManager;
class FrameworkExplorer;
class ItemSet;
class MacroShellObject;
class MessageManager;
class Module;
class PoolItem;
class ResourceManager;

// The id of the framework application's own interface, the parent of the host's. It holds
// the framework's open slots (tavfrm/urlopener.h).
constexpr uint16_t FRAMEWORK_APPLICATION_INTERFACE = 1;
// The ids of the application's item pool.
constexpr uint16_t FRAMEWORK_POOL_FIRST = 5000;
constexpr uint16_t FRAMEWORK_POOL_LAST = 12999;

class FrameworkApplication : public Application, public Shell, public Broadcaster {
 public:
  explicit FrameworkApplication(uint32_t nFeatures = 0);
  ~FrameworkApplication() override;

  // The task's application when it is a framework application; null otherwise.
  static FrameworkApplication* Get();

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The two start values are the host's; they are kept for Init.
  void Run(uint32_t nStartValue, uint16_t nShowValue);
  bool IsInRun() const { return bInRun; }
  uint32_t GetStartValue() const { return nStart; }
  uint16_t GetShowValue() const { return nShow; }
  // The host's set-up of the application, called once by Run before the message loop; the
  // base does nothing.
  virtual void Init();

  // True when one of the mask's bits is among the application's features.
  bool HasFeature(uint32_t nMask) const { return (nFeatureBits & nMask) != 0; }
  void SetFeatures(uint32_t nFeatures) { nFeatureBits = nFeatures; }
  uint32_t GetFeatures() const { return nFeatureBits; }
  // Names the shell part and the GUI library's application.
  void SetName(const String& rName) override;
  void SetApplicationText(const String& rText) { aApplicationText = rText; }
  const String& GetApplicationText() const { return aApplicationText; }
  // Takes the object (null: none) that stands for the application to other programs.
  void SetAutomationObject(MacroShellObject* pObject);
  MacroShellObject* GetAutomationObject() const { return pAutomation.get(); }

  ItemPool& GetItemPool() { return aPool; }
  // Null when it cannot be made (the library not started, memory short).
  ConfigStore* GetConfigManager();
  MacroManager& GetMacroManager() { return aMacros; }
  Dispatcher& GetDispatcher() { return aDispatcher; }
  Bindings& GetBindings() { return aDispatcher.GetBindings(); }
  FrameworkRegistry& GetRegistry() { return aRegistry; }
  CallLog& GetCallLog() { return aLog; }
  // The message cache (in the folder MAIL of the user's path 21, over the configuration's
  // accounts), made on first use; null when it cannot be made.
  MessageManager* GetMessageManager();
  // The database manager the mail windows ask, made on first use; null when it cannot be.
  virtual DatabaseManager* GetDatabaseManager();
  // The frames and open documents.
  FrameworkDesktop& GetDesktop() { return aDesktop; }
  // The explorer, made on first use; null when it cannot be made.
  FrameworkExplorer* GetExplorer();
  // The application registers its kinds of entries on the explorer, which asks once, before
  // it first shows its window; the base registers none.
  virtual FrameworkExplorer* RegisterExplorer() { return GetExplorer(); }

  // Interfaces by id: the application takes the interface (null registers nothing).
  void RegisterInterface(SlotInterface* pInterface);
  void UnregisterInterface(SlotInterface* pInterface);
  SlotInterface* FindInterface(uint16_t nId) const { return aRegistry.FindInterface(nId); }
  // Completes it (null: false).
  [[nodiscard]] bool CompleteInterface(SlotInterface* pInterface);

  // The options: what the option set put, copied into the set for the ids it covers.
  void FillOptions(ItemSet& rSet) const;
  void SetOptions(const ItemSet& rSet);
  const PoolItem* GetOption(uint16_t nWhich) const;

  // A resource manager for the module resource files of the prefix ("tlv", "tbx", "eq") in
  // the application's language; the caller owns it. Null when no file of the prefix is there.
  static ResourceManager* CreateResourceManager(const char* pPrefix);

  // Macros: whether the application's macro objects were set up; the set-up (once), which
  // answers the macro manager; the global macro objects; the bracket around running macros;
  // running a macro by name through a manager (null: the application's).
  bool HasMacroObjects() const { return aMacros.AreObjectsSetUp(); }
  MacroManager* SetUpMacroObjects();
  void RegisterMacroObject(const String& rName, const TypeLibraryRecord* pTypeLibrary,
                           const String& rAlias);
  void EnterMacroBracket() { aMacros.EnterBracket(); }
  void LeaveMacroBracket() { aMacros.LeaveBracket(); }
  uint32_t CallMacro(uint16_t nFlags, const String& rName, MacroManager* pManager,
                     std::span<const PoolItem* const> aArgs, std::unique_ptr<PoolItem>* ppResult);

  // The framework application's own interface.
  const SlotInterface* GetInterface() const override { return &aOwnInterface; }
  // The application's slots without an execute function set options: the arguments go into
  // the options and the slot is invalidated.
  void ExecuteOwnSlot(Request& rRequest) override;
  // The same as an execute function for slot tables (the framework's own handler in a record).
  static void ExecuteFrameworkSlot(Shell* pShell, Request& rRequest);

  // A module ends: what was registered for it goes (Module's destructor).
  void ModuleEnded(Module& rModule);

 private:
  void EndRun();

  CallLog aLog;
  ItemPool aPool;
  FrameworkRegistry aRegistry;
  SlotInterface aOwnInterface;
  Dispatcher aDispatcher;
  MacroManager aMacros;
  FrameworkDesktop aDesktop;
  std::unique_ptr<ConfigStore> pConfig;
  std::unique_ptr<MacroShellObject> pAutomation;
  // They read the configuration: they go before it.
  CountedRef<MessageManager> pMessages;
  std::unique_ptr<DatabaseManager> pDatabases;
  std::unique_ptr<FrameworkExplorer> pTheExplorer;
  std::vector<std::unique_ptr<PoolItem>> aOptions;  // ascending by which id
  String aApplicationText;
  uint32_t nFeatureBits;
  uint32_t nStart = 0;
  uint16_t nShow = 0;
  bool bInRun = false;
  bool bInitDone = false;
};
