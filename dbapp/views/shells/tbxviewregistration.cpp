/*
 * Builds a view shell's slot interface and its view factory and hands both to the framework. The
 * factory carries the interface registration as its set-up function, so that registration can run
 * more than once for the same id; the lookup by id makes the repeats harmless.
 */
#include "views/shells/tbxviewregistration.h"

#include <new>

#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/slotinterface.h"
#include "views/shells/tbxslotvaluetypes.h"

SlotInterface* RegisterTbxViewInterface(const char* pName, uint16_t nId,
                                        const TypeLibraryRecord* pTypeLibrary,
                                        const SlotRecord* pSlots, uint16_t nCount,
                                        uint16_t nResource, uint16_t nPosition) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // A repeat answers null, not the interface already registered, so null does not by itself mean
  // failure.
  if (!pApp || pApp->FindInterface(nId)) return nullptr;
  // The slot tables point at shared value types, which are filled in before an interface is built
  // over them.
  SetUpTbxSlotTypes();
  TbxModule* pModule = TbxModule::Get();
  // The module's own interface is registered first; the views' slots extend it.
  const SlotInterface* pParent = pModule ? pModule->GetInterface() : nullptr;
  auto* pInterface = new (std::nothrow)
      SlotInterface(pModule, pName, TbxResId(0), nId, pParent, pTypeLibrary, pSlots, nCount);
  pApp->RegisterInterface(pInterface);
  if (pInterface && nResource != TBX_NO_OBJECT_BAR)
    pInterface->RegisterObjectBar(nPosition, TbxResId(nResource));
  // A table the framework refuses leaves the interface unfinished: its slots find nothing.
  if (pInterface) (void)pApp->CompleteInterface(pInterface);
  return pInterface;
}

ViewFactory* RegisterTbxViewFactory(ViewCreateFunc pCreate, ViewInitFunc pInit, uint16_t nViewId,
                                    DocumentFactory** pDocuments) {
  // Both levels are tested: the address of the module's factory pointer, and the pointer itself,
  // which is null while no document factory exists.
  if (!pDocuments || !*pDocuments) return nullptr;
  auto* pFactory =
      new (std::nothrow) ViewFactory(TbxModule::Get(), pCreate, pInit, nViewId, TbxResId(0));
  if (pFactory) (*pDocuments)->AddViewFactory(pFactory);
  return pFactory;
}
