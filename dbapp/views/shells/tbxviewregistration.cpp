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
  SetUpTbxSlotTypes();
  TbxModule* pModule = TbxModule::Get();
  // The module's own interface is registered first; the views' slots extend it.
  const SlotInterface* pParent = pModule ? pModule->GetInterface() : nullptr;
  auto* pInterface = new (std::nothrow)
      SlotInterface(pModule, pName, TbxResId(0), nId, pParent, pTypeLibrary, pSlots, nCount);
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) {
    delete pInterface;
    return nullptr;
  }
  pApp->RegisterInterface(pInterface);
  if (pInterface && nResource != TBX_NO_OBJECT_BAR)
    pInterface->RegisterObjectBar(nPosition, TbxResId(nResource));
  // A table the framework refuses leaves the interface unfinished: its slots find nothing.
  if (pInterface) (void)pApp->CompleteInterface(pInterface);
  return pInterface;
}

void RegisterTbxViewFactory(ViewFactory*& rpFactory, ViewCreateFunc pCreate, ViewInitFunc pInit,
                            uint16_t nViewId, DocumentFactory** pDocuments) {
  rpFactory = new (std::nothrow) ViewFactory(TbxModule::Get(), pCreate, pInit, nViewId, TbxResId(0));
  if (pDocuments && *pDocuments && rpFactory) (*pDocuments)->AddViewFactory(rpFactory);
}
