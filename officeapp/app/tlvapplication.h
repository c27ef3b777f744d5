// TlvApplication: the office module's part of the suite's application object. The host derives
// its application from it (and answers the database module's virtual); the office module
// drives the application's whole life through two members:
//
// Main, called once by the host: unless "OnlineUpdate" names a program that starts, it makes
// the suite libraries' module objects and the office module's blocks, makes the office
// module's resource manager the current one, runs the framework (which calls Init), and takes
// everything down again in the reverse order when the run returns.
//
// Init, called once by the framework's run before the message loop: names the application,
// makes the macro database context, installs the module bridges the feature bits allow,
// registers the interface "OfficeApplication", the automation object, the message classes,
// child windows, URL handlers and object factories.
//
// The application is also the shell part of the interface's slots: the slot stubs of the
// static slot table turn the shell back into the application and call the handlers here.
// Every allocation may fail: a null object is skipped by every later step.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"
#include "tavfrm/frameworkapplication.h"

class ConfigItem;
class ItemSet;
class KoxItemPool;
class KoxPathList;
class MacroManager;
class Module;
class QimDialogObject;
class Request;
class ResourceManager;
class SlotInterface;
class TbxModule;
class TlvDataContext;
class FrameworkExplorer;
class TlvDllMarker;
class TlvLinguSettings;
class TlvSpellFlags;
struct SlotRecord;
struct TlvMainObjects;
struct TlvSharedObjects;

// ApplicationFeature: the bits of the framework's feature test.
constexpr uint32_t TLV_FEATURE_MAIL = 0x10;
constexpr uint32_t TLV_FEATURE_DATABASE = 0x40;
constexpr uint32_t TLV_FEATURE_FORMULA = 0x100;
constexpr uint32_t TLV_FEATURE_CHART = 0x200;
constexpr uint32_t TLV_FEATURE_IMAGE = 0x400;

// AppDataSlot: the application data slots the office module uses.
constexpr uint16_t APPDATA_MAIN_LIST = 7;  // during Main: where Init's list goes
constexpr uint16_t APPDATA_DATABASE = 23;
constexpr uint16_t APPDATA_CHART = 25;
constexpr uint16_t APPDATA_IMAGE = 26;
constexpr uint16_t APPDATA_FORMULA = 27;
constexpr uint16_t APPDATA_CALC = 37;
constexpr uint16_t APPDATA_DRAW = 38;
constexpr uint16_t APPDATA_WRITER = 39;

// The id of the interface "OfficeApplication" and the size of its slot table.
constexpr uint16_t TLV_INTERFACE_ID = 100;
constexpr uint16_t TLV_SLOT_COUNT = 104;

// The table of the interface's slots (ascending ids) and its two type-library records: the
// macro object "Address" and the application with its automation object.
extern const SlotRecord aTlvSlots[TLV_SLOT_COUNT];
struct TypeLibraryRecord;
extern const TypeLibraryRecord aTlvTypeLibraries[2];
// Writes the item types of the table's value types: the item classes lie in other libraries.
void SetUpTlvSlotTypes();
// The table's value type of that number (0 to 7); null past the last. Other interfaces of the
// module (the message document's) index the same table.
struct SlotValueType;
const SlotValueType* GetTlvValueType(uint16_t nIndex);
// The item type of the string-list value (value type 4).
struct SlotItemType;
const SlotItemType& GetTlvStringListType();
// The item type of the languages (value type 7).
const SlotItemType& GetTlvLanguageType();

// The block of the office module's resource manager and, after it, the message document's
// factory (set by the mail service's registration).
class DocumentFactory;
struct TlvResBlock {
  std::unique_ptr<ResourceManager> pManager;
  std::unique_ptr<DocumentFactory> pMessageFactory;
};

class TlvApplication : public FrameworkApplication {
 public:
  explicit TlvApplication(uint32_t nFeatures = 0);
  ~TlvApplication() override;

  // The task's application when it is an office application; null otherwise.
  static TlvApplication* Get();

  static TypeId StaticType();
  TypeId Type() const { return StaticType(); }
  bool IsA(TypeId aType) const override;
  static bool IsOf(TypeId aType);

  void Main(uint32_t nStartValue, uint16_t nShowValue);
  void Init() override;

  // The database module as the host's application answers it (the macro database context
  // asks here); null when there is none.
  virtual TbxModule* GetDatabaseEngine() = 0;

  // ---- The interface "OfficeApplication" ----
  using FrameworkApplication::RegisterInterface;
  void RegisterInterface(Module* pModule);
  static SlotInterface* GetStaticInterface();
  const SlotInterface* GetInterface() const override;
  static void RegisterChildWindowIds(SlotInterface* pInterface);
  // Registers "Address" and the "Strings" factory unless the framework has the macro objects
  // set up already; answers the framework's macro set-up.
  MacroManager* InitMacroObjects();

  // ---- Shared objects and resources ----
  ResourceManager* GetResourceManager();
  TlvResBlock* GetResBlock() const { return pResBlock.get(); }
  ConfigItem* GetHtmlOptions();
  ConfigItem* GetAutoCorrectConfig();
  void* GetAutoCorrectList();
  ConfigItem* GetLinguConfig();
  QimDialogObject* GetDialogObject();
  TlvDllMarker* GetPlwDll() const;
  TlvDllMarker* GetRstDll() const;
  TlvDllMarker* GetEqDll() const;
  void CreateExtensionHelper();
  KoxPathList* GetPathList();
  KoxItemPool* GetExtensionItemPool();
  ConfigItem* GetSpellFlags();
  void ReleaseSharedObjects();
  TlvSharedObjects* GetSharedObjects() const { return pShared.get(); }

  // The loaded database module, cached once the module in slot 23 loaded; null (not cached)
  // while it does not.
  Module* GetDatabaseModule();
  // The cached module is about to go (the database stub's end).
  void ForgetDatabaseModule() { pDbModule = nullptr; }
  // The database module's address book entry of the name in the field the selector names;
  // empty without a module or an entry.
  String LookupAddress(const String& rName, uint16_t nField);
  bool IsAddressBookOpen() const;
  void ShowAddressBook(bool bShow);
  void SetFlags(uint16_t nNewFlags) { nFlags = nNewFlags; }
  uint16_t GetFlags() const { return nFlags; }
  void SetHostPair(void* pFirst, void* pSecond);
  // Asks the user for a text in the dialogs library's text dialog (made with the kind, the
  // title and the prompt, either null for none); on OK (1) the dialog's text goes into rText,
  // else rText stays. Answers the dialog's result, 0 when it could not be made.
  int16_t RunTextDialog(String& rText, uint8_t nKind, const String* pTitle,
                        const String* pPrompt);
  void RegisterFactories();
  // The framework's explorer of the application, with the database explorer's entries
  // registered on it; null when there is none.
  FrameworkExplorer* RegisterExplorer() override;
  static uint32_t GetTbxDataFormat();
  static uint32_t GetTbxFieldFormat();
  TlvDataContext* GetDataContext() const { return pDataContext.get(); }

  // ---- Slot handlers ----
  void ExecuteSlot(Request& rRequest);
  void GetSlotState(ItemSet& rState);
  void ExecuteDialogSlot(Request& rRequest);
  void ExecuteFileDialog(Request& rRequest);
  void ExecuteAutoBrowse(Request& rRequest);
  void GetAutoBrowseState(ItemSet&) {}
  void GetModuleSlotState(ItemSet&) {}
  void ExecuteDrawModuleSlot(Request& rRequest);
  void ExecuteWriterModuleSlot(Request& rRequest);
  void ExecuteCalcModuleSlot(Request& rRequest);
  void ExecuteFormulaImageSlot(Request& rRequest);
  void ExecuteDatabaseSlot(Request& rRequest);
  void GetAddressState(ItemSet& rState);

 private:
  void TearDown(TlvMainObjects& rObjects);
  TlvLinguSettings* GetLinguSettings();
  TlvSpellFlags* GetSpellFlagsView();
  void ExecuteGeneralOptions();
  void ExecuteInternetOptions();
  void ForwardToModule(uint16_t nSlot, Request& rRequest);

  std::unique_ptr<TlvResBlock> pResBlock;
  std::unique_ptr<TlvSharedObjects> pShared;
  Module* pDbModule = nullptr;
  std::unique_ptr<TlvDataContext> pDataContext;
  uint16_t nFlags = 0;
  void* aHostPair[2] = {nullptr, nullptr};
};
