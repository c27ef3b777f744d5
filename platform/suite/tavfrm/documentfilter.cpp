/*
 * Answers what can be derived from one file format's fields: a variant number, whether a file name
 * fits, and a specialised filter per graphic format. The const lookup makes specialisations on
 * demand and owns them in a mutable list.
 */
#include "tavfrm/documentfilter.h"

#include <new>

#include "tavfrm/urlpattern.h"

DocumentFilter::DocumentFilter(DocumentFactory& rNewFactory, const FilterFields& rFields)
    : rFactory(rNewFactory), aFields(rFields) {}

DocumentFilter::~DocumentFilter() = default;

uint16_t DocumentFilter::GetVariant() const {
  const String& r = aFields.aText1;
  if (r.IsEmpty()) return 0;
  for (uint16_t n = 0; n < r.Len(); ++n)
    if (r.GetChar(n) < '0' || r.GetChar(n) > '9') return 0;
  // Only digits get here, but the number must also fit 16 bits: "2" gives 2, "70000" gives 0 and
  // not the truncated 4464.
  const uint32_t nValue = r.ToUInt32();
  return nValue > 0xFFFF ? 0 : static_cast<uint16_t>(nValue);
}

bool DocumentFilter::MatchesFileName(const String& rFileName) const {
  const uint16_t nSlash = rFileName.SearchBackward('\\');
  const String aBase = nSlash == STRING_NOTFOUND ? rFileName : rFileName.Copy(nSlash + 1);
  const uint16_t nCount = aFields.aWildcard.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n) {
    const String aWildcard = aFields.aWildcard.GetToken(n, ';');
    if (!aWildcard.IsEmpty() && MatchesUrlPattern(aWildcard, aBase)) return true;
  }
  return false;
}

const DocumentFilter* DocumentFilter::GetFormatFilter(const String& rFormatName) const {
  for (const auto& p : aFormatFilters)
    if (p->aFormatName.EqualsIgnoreCase(rFormatName)) return p.get();
  std::unique_ptr<DocumentFilter> pNew(new (std::nothrow) DocumentFilter(rFactory, aFields));
  if (!pNew) return nullptr;
  pNew->aData = aData;
  pNew->pDetect = pDetect;
  pNew->aFormatName = rFormatName;
  // The list holds owners, so a pointer handed out earlier stays valid when the list grows.
  aFormatFilters.push_back(std::move(pNew));
  return aFormatFilters.back().get();
}
