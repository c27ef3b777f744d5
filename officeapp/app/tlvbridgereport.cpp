/*
 * Turns the state of the module bridges and the registered document factories into text lines, and
 * loads a bridge's module on request. One table ties a bridge's plain name to its accessor and
 * stub type, and both public functions walk it. DescribeBridges asks the bridges only through
 * calls that load no library, so a report leaves an untried bridge untried.
 */
#include "tlvbridgereport.h"

#include <cstdio>

#include "eqmodulestub.h"
#include "plwmodulestub.h"
#include "rstmodulestub.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/frameworkregistry.h"
#include "tbxmodulestub.h"
#include "tlvapplication.h"
#include "tlvdllbridge.h"

namespace {

// Holds accessor functions, not bridges, so the table itself makes no bridge; each is made when
// its accessor is first called.
struct BridgeRow {
  const char* pName;
  TlvDllBridge& (*pBridge)();
  TypeId (*pStubType)();
  const char* pStubName;
};
const BridgeRow kBridges[] = {
    {"database", &GetTbxBridge, &TbxModuleStub::StaticType, "TbxModuleStub"},
    {"chart", &GetPlwBridge, &PlwModuleStub::StaticType, "PlwModuleStub"},
    {"image", &GetRstBridge, &RstModuleStub::StaticType, "RstModuleStub"},
    {"formula", &GetEqBridge, &EqModuleStub::StaticType, "EqModuleStub"},
};

std::string Text(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Pads to at least four digits: 65 gives "0x0041".
std::string Hex(uint32_t n) {
  char a[16];
  std::snprintf(a, sizeof a, "0x%04X", n);
  return a;
}

}  // namespace

std::vector<std::string> DescribeBridges(TlvApplication& rApp) {
  std::vector<std::string> aLines;
  for (const BridgeRow& r : kBridges) {
    TlvDllBridge& rBridge = r.pBridge();
    const Module* pModule = rBridge.GetSlotModule();
    const char* pHolds = !pModule                          ? "empty"
                         : pModule->IsA(r.pStubType())     ? r.pStubName
                                                           : "the library's module";
    // IsLoaded is false for an untried library too, so WasTried must be asked first to tell the
    // two apart.
    const char* pLibrary = !rBridge.WasTried() ? "not loaded yet"
                           : rBridge.IsLoaded() ? "loaded"
                                                : "missing";
    aLines.push_back("slot " + std::to_string(rBridge.GetSlot()) + " (" + r.pName + "): " +
                     pHolds + "; " + rBridge.GetFileName() + " " + pLibrary);
  }
  FrameworkRegistry& rRegistry = rApp.GetRegistry();
  for (uint16_t n = 0; n < rRegistry.GetDocumentFactoryCount(); ++n) {
    DocumentFactory* pFactory = rRegistry.GetDocumentFactory(n);
    const String& rName = pFactory->GetName().IsEmpty() ? pFactory->GetShortName()
                                                        : pFactory->GetName();
    const std::string aClass = Text(pFactory->GetClassId().GetHexName());
    aLines.push_back("factory \"" + Text(rName) + "\" (" + Text(pFactory->GetShortName()) + ")");
    // Filters are counted from 1 up to and including the count, unlike the factories, which start
    // at 0.
    for (uint16_t nFilter = 1; nFilter <= pFactory->GetFilterCount(); ++nFilter) {
      const DocumentFilter* p = pFactory->GetFilter(nFilter);
      aLines.push_back("  filter \"" + Text(p->GetName()) + "\" \"" + Text(p->GetWildcard()) +
                       "\" " + Hex(p->GetFlags()) + " " + aClass);
    }
  }
  return aLines;
}

bool LoadBridgeModule(const std::string& rName, bool& rLoaded) {
  for (const BridgeRow& r : kBridges) {
    if (rName != r.pName) continue;
    Module* pSlot = r.pBridge().GetSlotModule();
    // Written only for a known name; an empty slot or a null from Load gives false.
    rLoaded = pSlot && pSlot->Load() != nullptr;
    return true;
  }
  return false;
}
