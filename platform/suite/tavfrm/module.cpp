/*
 * Holds what a library brings to the application, its resource manager and factories, and tells
 * the application when the module ends.
 */
#include "tavfrm/module.h"

#include "foundation/resourcemanager.h"
#include "tavfrm/frameworkapplication.h"

ModuleResources::~ModuleResources() = default;

Module::Module(ResourceManager* pResources, uint16_t nValue,
               std::initializer_list<DocumentFactory*> aFactories)
    : pResourceManager(pResources), nModuleValue(nValue) {
  for (DocumentFactory* p : aFactories) {
    // The first null ends the list, so {a, null, b} keeps only a.
    if (!p) break;
    aDocumentFactories.push_back(p);
  }
}

Module::~Module() {
  // Get may answer null, and then there is nobody to tell.
  if (FrameworkApplication* pApp = FrameworkApplication::Get()) pApp->ModuleEnded(*this);
}

TypeId Module::StaticType() {
  // The address is the type's identity; the value is never read.
  static const char cType = 0;
  return &cType;
}

bool Module::IsA(TypeId aType) const { return aType == StaticType() || Shell::IsA(aType); }

Module* Module::Load() { return this; }

void Module::EndUse() {}

bool Module::ExecuteModuleSlot(Request& rRequest, uint16_t) { return ExecuteSlot(rRequest); }

DocumentFactory* Module::GetFactory(uint16_t nPos) const {
  return nPos < aDocumentFactories.size() ? aDocumentFactories[nPos] : nullptr;
}
