#include "tavfrm/documentfactory.h"

#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkregistry.h"

DocumentFactory::DocumentFactory(const String& rName) : aName(rName) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetRegistry().AddDocumentFactory(*this);
}

DocumentFactory::~DocumentFactory() {
  if (pRegistry) pRegistry->RemoveDocumentFactory(*this);
}

void DocumentFactory::AddViewFactory(ViewFactory* pFactory) {
  if (pFactory) aViews.emplace_back(pFactory);
}

ViewFactory* DocumentFactory::GetViewFactory(uint16_t nPos) const {
  return nPos < aViews.size() ? aViews[nPos].get() : nullptr;
}

ViewFactory* DocumentFactory::FindViewFactory(uint16_t nViewId) const {
  for (const auto& p : aViews)
    if (p->GetViewId() == nViewId) return p.get();
  return nullptr;
}

uint16_t DocumentFactory::RemoveViewFactories(const Module* pModule) {
  const size_t nBefore = aViews.size();
  std::erase_if(aViews, [pModule](const std::unique_ptr<ViewFactory>& p) {
    return p->GetModule() == pModule;
  });
  return static_cast<uint16_t>(nBefore - aViews.size());
}
