/*
 * Keeps one document kind's names, views and filters, and finds the filter that can read a given
 * medium. A factory enters the registry of the running application, if there is one, when it is
 * constructed, and leaves its registry when destroyed. Filters are registered on first demand: the
 * counting and finding methods call RegisterFilters, while AddFilter does not, as the registration
 * function itself uses it. Detect walks the given factories in order, matching URLs by pattern,
 * and files by detection functions and then by wildcard.
 */
#include "tavfrm/documentfactory.h"

#include <new>

#include "kutils/stream.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkregistry.h"
#include "tavfrm/medium.h"
#include "tavfrm/urlpattern.h"

DocumentFactory::DocumentFactory(const String& rName)
    : DocumentFactory(GlobalName(), rName, nullptr) {}

DocumentFactory::DocumentFactory(const GlobalName& rClassId, const String& rName,
                                 JoCreateFunction pObjectCreate)
    : aName(rName), aClassFactory(pObjectCreate, rName, rClassId) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetRegistry().AddDocumentFactory(*this);
}

DocumentFactory::~DocumentFactory() {
  if (pRegistry) pRegistry->RemoveDocumentFactory(*this);
}

bool DocumentFactory::IsNamed(const String& rName) const {
  // Either name may be empty, so without this test an empty name would match every factory that
  // lacks one.
  if (rName.IsEmpty()) return false;
  return aName.EqualsIgnoreCase(rName) || aShortName.EqualsIgnoreCase(rName);
}

void DocumentFactory::Init(const String& rShortName, uint32_t nNewFlags,
                           DocumentCreateFunc pCreate, uint16_t nNewNumber) {
  aShortName = rShortName;
  nFlags = nNewFlags;
  pCreateFunc = pCreate;
  nNumber = nNewNumber;
}

DocumentShell* DocumentFactory::CreateDocument(uint16_t nMode) const {
  return pCreateFunc ? pCreateFunc(nMode) : nullptr;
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
  // Compares module pointers only, so a null module removes the view factories that have none.
  std::erase_if(aViews, [pModule](const std::unique_ptr<ViewFactory>& p) {
    return p->GetModule() == pModule;
  });
  return static_cast<uint16_t>(nBefore - aViews.size());
}

void DocumentFactory::RegisterFilters() {
  // Marked first: the function itself asks for the filters it added.
  if (bFiltersRegistered) return;
  // Set even when there is no registration function, so SetFilterRegistration must come before the
  // first question about filters.
  bFiltersRegistered = true;
  if (pRegisterFilters) pRegisterFilters(*this);
}

DocumentFilter* DocumentFactory::AddFilter(const String& rName, const String& rWildcard,
                                           uint16_t nFilterFlags, uint32_t nFormatId,
                                           const String& rTypeName, const String& rUserText,
                                           uint16_t nFilterNumber, const String& rText1,
                                           const String& rText2) {
  const FilterFields aFields{rName,     rWildcard,     nFilterFlags, nFormatId, rTypeName,
                             rUserText, nFilterNumber, rText1,       rText2};
  std::unique_ptr<DocumentFilter> p(new (std::nothrow) DocumentFilter(*this, aFields));
  if (!p) return nullptr;
  aFilters.push_back(std::move(p));
  // The vector holds owning pointers, so this address stays valid when later filters make it grow.
  return aFilters.back().get();
}

uint16_t DocumentFactory::GetFilterCount() {
  RegisterFilters();
  return static_cast<uint16_t>(aFilters.size());
}

DocumentFilter* DocumentFactory::GetFilter(uint16_t nPos) {
  RegisterFilters();
  // Positions count from 1: with three filters, 3 gives index 2, while 0 and 4 give null.
  return nPos >= 1 && nPos <= aFilters.size() ? aFilters[nPos - 1].get() : nullptr;
}

DocumentFilter* DocumentFactory::FindFilter(const String& rName) {
  RegisterFilters();
  for (const auto& p : aFilters)
    if (p->GetName().EqualsIgnoreCase(rName)) return p.get();
  return nullptr;
}

DocumentFilter* DocumentFactory::GetFilterByNumber(uint16_t nVariant) {
  RegisterFilters();
  for (const auto& p : aFilters)
    if (p->GetVariant() == nVariant) return p.get();
  return nullptr;
}

namespace {

// Runs one detection from the start of the medium's stream; true when it found a filter.
bool Ask(FilterDetectFunc pDetect, Medium& rMedium, const DocumentFilter*& rpFilter,
         uint32_t& rAnswer) {
  if (Stream* pStream = rMedium.GetInStream()) {
    // The previous detection may have read to the end or left an error, and the next one must not
    // see either.
    pStream->ResetError();
    pStream->Seek(0);
  }
  // Kept local, so a detection that fails after setting a filter does not change the caller's
  // result.
  const DocumentFilter* pFound = nullptr;
  const uint32_t nCode = pDetect(rMedium, pFound, 0, 0);
  if (nCode == 0 && pFound) {
    rpFilter = pFound;
    return true;
  }
  // Only the first telling code is kept: after wrong format, 5 and 7, the answer stays 5. A code
  // of 0 without a filter counts as no match.
  if (nCode != 0 && nCode != FILTER_WRONG_FORMAT && rAnswer == FILTER_WRONG_FORMAT)
    rAnswer = nCode;
  return false;
}

}  // namespace

uint32_t DocumentFactory::Detect(std::span<DocumentFactory* const> aFactories, Medium& rMedium,
                                 const DocumentFilter*& rpFilter) {
  rpFilter = nullptr;
  if (!rMedium.IsFile()) {
    for (DocumentFactory* pFactory : aFactories) {
      for (uint16_t n = 1; n <= pFactory->GetFilterCount(); ++n) {
        const DocumentFilter* p = pFactory->GetFilter(n);
        const String& rPattern = p->GetFilterData().GetUrlPattern();
        if (!rPattern.IsEmpty() && MatchesUrlPattern(rPattern, rMedium.GetUrl())) {
          rpFilter = p;
          return 0;
        }
      }
    }
    return FILTER_WRONG_FORMAT;
  }
  if (rMedium.HasError()) return rMedium.GetErrorCode();
  uint32_t nAnswer = FILTER_WRONG_FORMAT;
  for (DocumentFactory* pFactory : aFactories) {
    // Must come before pDetect is read: counting registers the filters, and the registration
    // function may set the detection function too. A factory without filters is not asked at all.
    if (pFactory->GetFilterCount() == 0) continue;
    if (pFactory->pDetect && Ask(pFactory->pDetect, rMedium, rpFilter, nAnswer)) return 0;
    for (const auto& p : pFactory->aFilters)
      if (p->GetDetectFunction() && Ask(p->GetDetectFunction(), rMedium, rpFilter, nAnswer))
        return 0;
  }
  for (DocumentFactory* pFactory : aFactories) {
    // A factory with its own detection has already judged the content, so its filters are not
    // matched by file name, even those without a detection function.
    if (pFactory->pDetect) continue;
    for (const auto& p : pFactory->aFilters) {
      if (!p->GetDetectFunction() && p->MatchesFileName(rMedium.GetName())) {
        rpFilter = p.get();
        return 0;
      }
    }
  }
  // Reached only when no wildcard matched either; a match above gives 0 even if a detection had
  // reported an error code.
  return nAnswer;
}
