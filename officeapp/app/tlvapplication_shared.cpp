// The office module's shared objects, resource manager, database module and exchange formats.
#include <memory>
#include <new>

#include "app/clipboard.h"
#include "controls/edit.h"
#include "core/tbxmodule.h"
#include "foundation/resourcemanager.h"
#include "koxlib/koxentries.h"
#include "kutils/globalname.h"
#include "qimlib/qimtextdialog.h"
#include "tavfrm/callmode.h"
#include "tavfrm/configstore.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tlvapplication.h"
#include "tlvhandleregistry.h"
#include "tlvservicehooks.h"
#include "tlvsharedobjects.h"

namespace {

// The hyperlink item's creation function: the item comes with the explorer's windows; without
// them the class makes no objects.
TypedObject* CreateHyperlinkItem() {
  // The hook is read at each call, not when the factory is registered, so a creation function set
  // after RegisterFactories still takes effect.
  TypedObject* (*pCreate)() = GetTlvServiceHooks().pCreateHyperlinkItem;
  return pCreate ? pCreate() : nullptr;
}

// A configuration item from its hook, registered with the configuration as soon as it exists.
ConfigItem* MakeRegistered(std::unique_ptr<ConfigItem>& rpSlot, ConfigItem* pNew,
                           ConfigStore* pStore) {
  // The slot owns the item and the configuration gets a reference to that same object, so the item
  // has to sit in its slot before it is registered. A null pNew leaves the slot empty, and the
  // getters below then try again at their next call.
  rpSlot.reset(pNew);
  if (rpSlot && pStore) pStore->RegisterItem(*rpSlot);
  return rpSlot.get();
}

}  // namespace

// The manager is made at the first request and owned by the block. A failed creation leaves the
// pointer null, so the next call tries again; without a block nothing is made.
ResourceManager* TlvApplication::GetResourceManager() {
  if (!pResBlock) return nullptr;
  if (!pResBlock->pManager)
    pResBlock->pManager.reset(FrameworkApplication::CreateResourceManager("tlv"));
  return pResBlock->pManager.get();
}

// Made on demand, like the other configuration items here: the first call creates and registers
// the item, later calls answer the same one. Null means that the shared block is gone, the hook is
// not set or the creation failed, so callers have to test the result.
ConfigItem* TlvApplication::GetHtmlOptions() {
  if (!pShared) return nullptr;
  if (!pShared->pHtmlOptions) {
    ConfigItem* (*pCreate)() = GetTlvServiceHooks().pCreateHtmlOptions;
    MakeRegistered(pShared->pHtmlOptions, pCreate ? pCreate() : nullptr, GetConfigManager());
  }
  return pShared->pHtmlOptions.get();
}

ConfigItem* TlvApplication::GetAutoCorrectConfig() {
  if (!pShared) return nullptr;
  if (!pShared->pAutoCorrect) {
    ConfigItem* (*pCreate)() = GetTlvServiceHooks().pCreateAutoCorrect;
    MakeRegistered(pShared->pAutoCorrect, pCreate ? pCreate() : nullptr, GetConfigManager());
  }
  return pShared->pAutoCorrect.get();
}

// Goes through GetAutoCorrectConfig, so asking for the list may create and register the item
// first.
void* TlvApplication::GetAutoCorrectList() {
  ConfigItem* pItem = GetAutoCorrectConfig();
  void* (*pList)(ConfigItem&) = GetTlvServiceHooks().pGetAutoCorrectList;
  return pItem && pList ? pList(*pItem) : nullptr;
}

ConfigItem* TlvApplication::GetLinguConfig() {
  if (!pShared) return nullptr;
  if (!pShared->pLingu) {
    // The store is fetched once because it serves twice: its paths 29 and 32 go into the creation
    // call, and the new item is registered with it. Without a store both paths are empty and the
    // item is still made, but stays unregistered.
    ConfigStore* pStore = GetConfigManager();
    const String aPath29 = pStore ? pStore->GetPath(29) : String();
    const String aPath32 = pStore ? pStore->GetPath(32) : String();
    ConfigItem* (*pCreate)(const String&, const String&) = GetTlvServiceHooks().pCreateLingu;
    MakeRegistered(pShared->pLingu, pCreate ? pCreate(aPath29, aPath32) : nullptr, pStore);
  }
  return pShared->pLingu.get();
}

ConfigItem* TlvApplication::GetSpellFlags() {
  if (!pShared) return nullptr;
  if (!pShared->pSpellFlags) {
    ConfigItem* (*pCreate)() = GetTlvServiceHooks().pCreateSpellFlags;
    MakeRegistered(pShared->pSpellFlags, pCreate ? pCreate() : nullptr, GetConfigManager());
  }
  return pShared->pSpellFlags.get();
}

// A view on the item that GetLinguConfig keeps, created here if need be. A non-null answer proves
// that the item exists, and the slot handlers rely on this when they call
// GetLinguConfig()->MarkChanged() without a test.
TlvLinguSettings* TlvApplication::GetLinguSettings() {
  ConfigItem* pItem = GetLinguConfig();
  TlvLinguSettings* (*pView)(ConfigItem&) = GetTlvServiceHooks().pGetLinguSettings;
  return pItem && pView ? pView(*pItem) : nullptr;
}

TlvSpellFlags* TlvApplication::GetSpellFlagsView() {
  ConfigItem* pItem = GetSpellFlags();
  TlvSpellFlags* (*pView)(ConfigItem&) = GetTlvServiceHooks().pGetSpellFlags;
  return pItem && pView ? pView(*pItem) : nullptr;
}

QimDialogObject* TlvApplication::GetDialogObject() {
  if (!pShared) return nullptr;
  if (!pShared->pDialogObject) pShared->pDialogObject.reset(new (std::nothrow) QimDialogObject);
  return pShared->pDialogObject.get();
}

TlvDllMarker* TlvApplication::GetPlwDll() const { return pShared ? pShared->pPlwDll.get() : nullptr; }

TlvDllMarker* TlvApplication::GetRstDll() const { return pShared ? pShared->pRstDll.get() : nullptr; }

TlvDllMarker* TlvApplication::GetEqDll() const { return pShared ? pShared->pEqDll.get() : nullptr; }

void TlvApplication::CreateExtensionHelper() {
  // Unlike the getters, this replaces a helper that already exists: reset destroys the old one
  // once the new one is made, and a failed allocation leaves none.
  if (pShared) pShared->pExtensionHelper.reset(new (std::nothrow) KoxObject("Helper"));
}

KoxPathList* TlvApplication::GetPathList() {
  if (!pShared) return nullptr;
  if (!pShared->pPathList) {
    ConfigStore* pStore = GetConfigManager();
    const String aPath = pStore ? pStore->GetPath(27) : String();
    pShared->pPathList.reset(new (std::nothrow) KoxPathList(aPath, 16, 16, nullptr));
  }
  return pShared->pPathList.get();
}

KoxItemPool* TlvApplication::GetExtensionItemPool() {
  if (!pShared) return nullptr;
  if (!pShared->pItemPool) pShared->pItemPool.reset(new (std::nothrow) KoxItemPool(1000, 1066, 1));
  return pShared->pItemPool.get();
}

// Takes the shared objects down in a fixed order while the block still stands, then drops the
// block itself. Afterwards every getter that tests pShared answers null instead of making its
// object anew, so a late caller cannot bring one back. A second call does nothing.
void TlvApplication::ReleaseSharedObjects() {
  if (!pShared) return;
  TlvSharedObjects& r = *pShared;
  r.pDialogObject.reset();
  r.pHtmlOptions.reset();
  r.pAutoCorrect.reset();
  r.pLingu.reset();
  r.pExtensionHelper.reset();
  // Slot 10441 hands the path list out as a handle. The registry has to forget the list before it
  // is destroyed, or the handle would still lead to a dead object.
  TlvHandleRegistry::Withdraw(r.pPathList.get());
  r.pPathList.reset();
  r.pItemPool.reset();
  r.pSpellFlags.reset();
  // Whatever was not reset above, such as the three DLL markers, goes with the block.
  pShared.reset();
}

Module* TlvApplication::GetDatabaseModule() {
  // The cached pointer is answered without asking the slot again, so ForgetDatabaseModule has to
  // be called before the module goes.
  if (pDbModule) return pDbModule;
  TbxModuleBase* pSlot = TbxModuleBase::GetSlotModule();
  pDbModule = pSlot ? pSlot->Load() : nullptr;
  return pDbModule;
}

// Reads the cached pointer instead of calling GetDatabaseModule, so a mere state query does not
// load the database module. A module not loaded yet counts as a closed address book.
bool TlvApplication::IsAddressBookOpen() const {
  return pDbModule && static_cast<TbxModule*>(pDbModule)->GetAddressBook() != nullptr;
}

void TlvApplication::ShowAddressBook(bool bShow) {
  // Slot 12212 toggles the book, so it is executed just when the wanted state differs: with the
  // book open, ShowAddressBook(true) sends nothing, as a second toggle would close it.
  if (IsAddressBookOpen() != bShow) GetDispatcher().Execute(12212, CALLMODE_KEYBOARD, {});
}

String TlvApplication::LookupAddress(const String& rName, uint16_t nField) {
  String aResult;
  // The number of matches and the variant are dropped here; ExecuteAutoBrowse makes the same kind
  // of call and decides by both.
  uint16_t nVariant = 0;
  if (TbxModule* pDatabase = static_cast<TbxModule*>(GetDatabaseModule()))
    (void)pDatabase->LookupAddress(rName, aResult, nField, nVariant);
  return aResult;
}

void TlvApplication::SetHostPair(void* pFirst, void* pSecond) {
  // The two pointers are just stored; the application does not take ownership of them.
  aHostPair[0] = pFirst;
  aHostPair[1] = pSecond;
}

int16_t TlvApplication::RunTextDialog(String& rText, uint8_t nKind, const String* pTitle,
                                      const String* pPrompt) {
  std::unique_ptr<QimTextDialog> pDialog(new (std::nothrow)
                                             QimTextDialog(nullptr, nKind, pTitle, pPrompt));
  if (!pDialog) return 0;
  const int16_t nResult = pDialog->Execute();
  // The text is read while the dialog still exists, since pDialog destroys it on return.
  if (nResult == 1) rText = pDialog->GetTextField().GetText();
  return nResult;
}

FrameworkExplorer* TlvApplication::RegisterExplorer() {
  FrameworkExplorer* pExplorer = GetExplorer();
  if (pExplorer && GetTlvServiceHooks().pRegisterDbExplorer)
    GetTlvServiceHooks().pRegisterDbExplorer(pExplorer);
  return pExplorer;
}

void TlvApplication::RegisterFactories() {
  struct Factory {
    ObjectFactoryFunc pCreate;
    GlobalName aClassId;
  };
  const Factory aFactories[] = {
      {&CreateHyperlinkItem,
       GlobalName(0xAB491740, 0xD5BF, 0x11CF, 0x94, 0xB9, 0x00, 0xA0, 0x24, 0x0B, 0x2A, 0xDC)},
      {&KoxCreateObject1,
       GlobalName(0x1FBD8E21, 0x0250, 0x11D0, 0x90, 0x34, 0x00, 0xA0, 0x24, 0x3D, 0x30, 0x6E)},
      {&KoxCreateObject1,
       GlobalName(0x1FBD8E21, 0x0250, 0x11D0, 0x90, 0x34, 0x00, 0xA0, 0x24, 0x3D, 0x30, 0x6E)},
      {&KoxCreateObject2,
       GlobalName(0x895A0C01, 0x0255, 0x11D0, 0x90, 0x34, 0x00, 0xA0, 0x24, 0x3D, 0x30, 0x6E)},
  };
  // The creation functions are registered whether or not their service is there;
  // CreateHyperlinkItem finds that out when an object is asked for.
  for (const Factory& r : aFactories) GetRegistry().RegisterObjectFactory(r.pCreate, r.aClassId);
}

uint32_t TlvApplication::GetTbxDataFormat() {
  static uint32_t nFormat = 0;
  // The number is kept for the whole process. A 0 counts as not registered yet, so a registration
  // that answered 0 is repeated at the next call.
  if (!nFormat) nFormat = Clipboard::RegisterFormat(String("TBX-DATAFORMAT"));
  return nFormat;
}

uint32_t TlvApplication::GetTbxFieldFormat() {
  static uint32_t nFormat = 0;
  if (!nFormat) nFormat = Clipboard::RegisterFormat(String("TBX-FIELDFORMAT"));
  return nFormat;
}
