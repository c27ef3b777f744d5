/*
 * Starts and ends the library's module and makes its document shells. InitTbxDll replaces the
 * module in the slot, hands the new one a view layer and runs that layer's register functions
 * around the registration of the two document interfaces. The layer is the one last given to
 * SetTbxViewLayer, or else the library's own, so another layer has to be given before InitTbxDll
 * runs.
 */
#include "library/tbxlibrary.h"

#include <new>

#include "core/tbxdocumentslots.h"
#include "core/tbxmodule.h"
#include "core/tbxquerydocsh.h"
#include "core/tbxresid.h"
#include "core/tbxtabledocsh.h"
#include "core/tbxviewlayer.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/slotinterface.h"
#include "views/browse/tbxbrowsewindows.h"
#include "views/querydesign/querydesignroundtrip.h"
#include "views/shells/tbxshelllayer.h"

namespace {

// Not owned. The module is handed the layer's address, so a given layer has to outlive its use
// there.
const TbxViewLayer* pGivenLayer = nullptr;

// The library's views: the view shells, the module's browse windows and the query design read
// without windows.
TbxBrowseWindows aBrowseWindows;

// Built on the first call from a copy of the shell layer, with the browse windows and the query
// design filled in. Being static, it keeps one address for every module that InitTbxDll makes.
const TbxViewLayer& LibraryLayer() {
  static const TbxViewLayer aLayer = [] {
    TbxViewLayer a = GetTbxShellLayer();
    a.pBrowseWindows = &aBrowseWindows;
    a.pQueryDesign = &QueryDesignRoundTrip::Get();
    return a;
  }();
  return aLayer;
}

void RegisterDocumentInterface(TbxModule& rModule, const char* pName, uint16_t nId,
                               const SlotRecord* pSlots, uint16_t nCount) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // Without a framework application there is nowhere to register, and the start goes on without
  // the interface.
  if (!pApp) return;
  auto* pInterface =
      new (std::nothrow) SlotInterface(&rModule, pName, TbxResId(0), nId, nullptr,
                                       &TbxDocumentSlots::GetTypeLibrary(), pSlots, nCount);
  pApp->RegisterInterface(pInterface);
  // A table the framework refuses leaves the interface unfinished: its slots find nothing.
  static_cast<void>(pApp->CompleteInterface(pInterface));
}

}  // namespace

void SetTbxViewLayer(const TbxViewLayer* pLayer) { pGivenLayer = pLayer; }

const TbxViewLayer& GetTbxViewLayer() {
  return pGivenLayer ? *pGivenLayer : LibraryLayer();
}

void InitTbxDll() {
  DocumentFactory* pQuery = nullptr;
  DocumentFactory* pTable = nullptr;
  if (TbxModuleBase* pOld = TbxModuleBase::GetSlotModule()) {
    // The factories are copied out before the old module is deleted; afterwards they could no
    // longer be read from it.
    pQuery = pOld->pQueryFactory;
    pTable = pOld->pTableFactory;
    // Nothing may find the module in the slot while it goes.
    TbxModuleBase::SetSlotModule(nullptr);
    delete pOld;
  }
  auto* pModule = new (std::nothrow) TbxModule(pQuery, pTable);
  // The slot is filled before anything registers, because the layer's register functions take no
  // arguments and have to find the module themselves.
  TbxModuleBase::SetSlotModule(pModule);
  if (!pModule) return;
  pModule->pQueryFactory = pQuery;
  pModule->pTableFactory = pTable;

  const TbxViewLayer& rViews = GetTbxViewLayer();
  pModule->SetViewLayer(&rViews);
  for (TbxRegisterFunc pRegister : rViews.aViewFactories) pRegister();
  RegisterDocumentInterface(*pModule, "TbxQueryDocSh", TBX_INTERFACE_QUERY_DOCUMENT,
                            TbxDocumentSlots::GetQueryDocumentSlots(),
                            TbxDocumentSlots::GetQueryDocumentSlotCount());
  RegisterDocumentInterface(*pModule, "TbxTableDocSh", TBX_INTERFACE_TABLE_DOCUMENT,
                            TbxDocumentSlots::GetTableDocumentSlots(),
                            TbxDocumentSlots::GetTableDocumentSlotCount());
  for (TbxRegisterFunc pRegister : rViews.aViewInterfaces) pRegister();
}

void DeInitTbxDll() {
  // An empty slot gives null, and deleting null does nothing, so a second call is harmless.
  TbxModuleBase* pModule = TbxModuleBase::GetSlotModule();
  TbxModuleBase::SetSlotModule(nullptr);
  delete pModule;
}

Shell* CreateObjTbxQueryDocShDll(uint16_t nMode) { return new (std::nothrow) TbxQueryDocSh(nMode); }
Shell* CreateObjTbxTableDocShDll(uint16_t nMode) { return new (std::nothrow) TbxTableDocSh(nMode); }
