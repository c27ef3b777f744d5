/*
 * Keeps each kind of registration in its own vector and answers lookups by a linear search.
 * Interfaces, child windows and the view factories inside the document factories carry a module,
 * by which WithdrawModule finds what to take out. Document factories are linked both ways, through
 * the list here and through pRegistry in the factory, and the two must change together. Lookups of
 * child windows and URL patterns return pointers into the vectors, so a later registration or
 * withdrawal can leave them dangling.
 */
#include "tavfrm/frameworkregistry.h"

#include <algorithm>

#include "tavfrm/documentfactory.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/urlhandler.h"

FrameworkRegistry::FrameworkRegistry() = default;

FrameworkRegistry::~FrameworkRegistry() {
  // The factories are not owned and may live on, so their back pointers must not keep naming a
  // destroyed registry.
  for (DocumentFactory* p : aDocumentFactories) p->pRegistry = nullptr;
}

void FrameworkRegistry::RegisterInterface(std::unique_ptr<SlotInterface> pInterface) {
  if (pInterface) aInterfaces.push_back(std::move(pInterface));
}

bool FrameworkRegistry::UnregisterInterface(const SlotInterface* pInterface) {
  auto it = std::find_if(aInterfaces.begin(), aInterfaces.end(),
                         [pInterface](const auto& p) { return p.get() == pInterface; });
  if (!pInterface || it == aInterfaces.end()) return false;
  // Erasing deletes the interface, so the caller's pointer is dead once this answers true.
  aInterfaces.erase(it);
  return true;
}

// Searches from the newest back: with A and then B registered under one id, B answers, and A
// answers again once B is unregistered.
SlotInterface* FrameworkRegistry::FindInterface(uint16_t nId) const {
  for (auto it = aInterfaces.rbegin(); it != aInterfaces.rend(); ++it)
    if ((*it)->GetId() == nId) return it->get();
  return nullptr;
}

void FrameworkRegistry::AddDocumentFactory(DocumentFactory& rFactory) {
  // A factory already listed here is left alone, which keeps it from standing in the list twice.
  if (rFactory.pRegistry == this) return;
  aDocumentFactories.push_back(&rFactory);
  rFactory.pRegistry = this;
}

void FrameworkRegistry::RemoveDocumentFactory(DocumentFactory& rFactory) {
  if (rFactory.pRegistry != this) return;
  std::erase(aDocumentFactories, &rFactory);
  rFactory.pRegistry = nullptr;
}

DocumentFactory* FrameworkRegistry::FindDocumentFactory(const String& rName) const {
  for (DocumentFactory* p : aDocumentFactories)
    if (p->IsNamed(rName)) return p;
  return nullptr;
}

uint32_t FrameworkRegistry::DetectDocument(Medium& rMedium, const DocumentFilter*& rpFilter) const {
  return DocumentFactory::Detect(aDocumentFactories, rMedium, rpFilter);
}

void FrameworkRegistry::RegisterChildWindow(Module* pModule,
                                            const ChildWindowRegistration& rRegistration) {
  // Replacing in place keeps one record per id and moves it to the new module: withdrawing the
  // earlier module then leaves the window registered.
  for (ModuleChildWindow& r : aChildWindows) {
    if (r.aRegistration.nId == rRegistration.nId) {
      r = ModuleChildWindow{pModule, rRegistration};
      return;
    }
  }
  aChildWindows.push_back(ModuleChildWindow{pModule, rRegistration});
}

const ChildWindowRegistration* FrameworkRegistry::FindChildWindow(uint16_t nId) const {
  for (const ModuleChildWindow& r : aChildWindows)
    if (r.aRegistration.nId == nId) return &r.aRegistration;
  return nullptr;
}

bool FrameworkRegistry::IsChildWindowOf(uint16_t nId, const Module& rModule) const {
  for (const ModuleChildWindow& r : aChildWindows)
    if (r.aRegistration.nId == nId) return r.pModule == &rModule;
  return false;
}

void FrameworkRegistry::RegisterUrlHandler(std::unique_ptr<UrlHandler> pHandler) {
  if (pHandler) aUrlHandlers.push_back(std::move(pHandler));
}

const UrlHandler* FrameworkRegistry::FindUrlHandler(const String& rUrl) const {
  for (const auto& p : aUrlHandlers)
    if (p->Matches(rUrl)) return p.get();
  return nullptr;
}

void FrameworkRegistry::RegisterUrlPattern(UrlEntryCreateFunc pCreate, const String& rPattern) {
  aUrlPatterns.push_back(UrlPattern{pCreate, rPattern});
}

const UrlPattern* FrameworkRegistry::FindUrlPattern(const String& rUrl) const {
  for (const UrlPattern& r : aUrlPatterns)
    if (MatchesUrlPattern(r.aPattern, rUrl)) return &r;
  return nullptr;
}

// A null function is stored too, and FindObjectFactory then answers as it does for an unknown
// class id.
void FrameworkRegistry::RegisterObjectFactory(ObjectFactoryFunc pCreate,
                                              const GlobalName& rClassId) {
  for (ObjectFactory& r : aFactories) {
    if (r.aClassId == rClassId) {
      r.pCreate = pCreate;
      return;
    }
  }
  aFactories.push_back(ObjectFactory{pCreate, rClassId});
}

ObjectFactoryFunc FrameworkRegistry::FindObjectFactory(const GlobalName& rClassId) const {
  for (const ObjectFactory& r : aFactories)
    if (r.aClassId == rClassId) return r.pCreate;
  return nullptr;
}

void FrameworkRegistry::RegisterDataSource(const String& rTitle, const String& rFile) {
  for (DataSource& r : aDataSources) {
    if (r.aTitle.EqualsIgnoreCase(rTitle)) {
      r.aFile = rFile;
      return;
    }
  }
  aDataSources.push_back(DataSource{rTitle, rFile});
}

void FrameworkRegistry::UnregisterDataSource(const String& rTitle) {
  std::erase_if(aDataSources,
                [&rTitle](const DataSource& r) { return r.aTitle.EqualsIgnoreCase(rTitle); });
}

String FrameworkRegistry::ConvertDataSourceName(bool bToTitle, const String& rName,
                                                char cSeparator) const {
  const uint16_t nEnd = rName.Search(cSeparator);
  const String aSource = rName.Copy(0, nEnd);
  for (const DataSource& r : aDataSources) {
    if (!r.aTitle.EqualsIgnoreCase(aSource) && !r.aFile.EqualsIgnoreCase(aSource)) continue;
    String aConverted = bToTitle ? r.aTitle : r.aFile;
    // The copied rest starts with the separator itself: for title "Address" and file "addr.db",
    // "ADDRESS;Names" split at ";" has nEnd 7 and becomes "addr.db;Names" when bToTitle is false.
    if (nEnd != STRING_NOTFOUND) aConverted += rName.Copy(nEnd);
    return aConverted;
  }
  return rName;
}

void FrameworkRegistry::WithdrawModule(const Module& rModule) {
  // An interface of the module goes, and so does every interface that extends one that went.
  std::vector<const SlotInterface*> aGone;
  bool bRemoved = true;
  // The scan starts over after each removal, because the erase invalidates the iterator and an
  // extending interface may stand before its parent. With C extending B, B extending A, and only A
  // of the module, the order C, B, A loses A in the first pass, B in the second and C in the
  // third.
  while (bRemoved) {
    bRemoved = false;
    for (auto it = aInterfaces.begin(); it != aInterfaces.end(); ++it) {
      const SlotInterface* pParent = (*it)->GetParent();
      if ((*it)->GetModule() == &rModule ||
          (pParent && std::find(aGone.begin(), aGone.end(), pParent) != aGone.end())) {
        // The address is noted before the erase deletes the object; afterwards it is only
        // compared, never followed.
        aGone.push_back(it->get());
        aInterfaces.erase(it);
        bRemoved = true;
        break;
      }
    }
  }
  for (DocumentFactory* p : aDocumentFactories) p->RemoveViewFactories(&rModule);
  std::erase_if(aChildWindows,
                [&rModule](const ModuleChildWindow& r) { return r.pModule == &rModule; });
}

// A null module counts what carries no module. An interface that WithdrawModule would take out
// only because of its parent is not counted.
uint32_t FrameworkRegistry::CountModuleRegistrations(const Module* pModule) const {
  uint32_t nCount = 0;
  for (const auto& p : aInterfaces)
    if (p->GetModule() == pModule) ++nCount;
  for (const DocumentFactory* p : aDocumentFactories)
    for (uint16_t n = 0; n < p->GetViewFactoryCount(); ++n)
      if (p->GetViewFactory(n)->GetModule() == pModule) ++nCount;
  for (const ModuleChildWindow& r : aChildWindows)
    if (r.pModule == pModule) ++nCount;
  return nCount;
}
