/*
 * Builds the factory from which the framework gets this word processor's documents, views and
 * filters. MakeQuilletFactory mostly hands over function pointers; a document or view comes into
 * being only when its function is called.
 */
#include "quilletregistration.h"

#include <new>

#include "quilletdocument.h"
#include "quilletview.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/viewfactory.h"

namespace {

DocumentShell* CreateQuillet(uint16_t nMode) { return new (std::nothrow) QuilletDocument(nMode); }

// Null without a frame, since the view needs one by reference, and when memory runs out.
ViewShell* CreateQuilletView(ViewFrame* pFrame, ViewShell*) {
  return pFrame ? new (std::nothrow) QuilletView(*pFrame) : nullptr;
}

// The varying arguments of one AddFilter call; pWildcard may hold several patterns, parted by
// semicolons.
struct FilterRow {
  const char* pName;
  const char* pWildcard;
  const char* pTypeName;
  uint16_t nNumber;
  const char* pMimeType;
};

// The own format first: it is the factory's default filter.
constexpr FilterRow kFilters[] = {
    {QUILLET_FILTER_OWN, "*.pmw", "QUILLET4", 1, "application/x-quillet"},
    {QUILLET_FILTER_TEXT, "*.txt", "TEXT", 2, "text/plain"},
    {QUILLET_FILTER_HTML, "*.htm;*.html", "HTML", 3, "text/html"},
    {QUILLET_FILTER_RTF, "*.rtf", "RTF", 4, "application/rtf"},
};

void RegisterQuilletFilters(DocumentFactory& rFactory) {
  for (const FilterRow& r : kFilters)
    (void)rFactory.AddFilter(String(r.pName), String(r.pWildcard), FILTER_IMPORT | FILTER_EXPORT,
                             0, String(r.pTypeName), String(), r.nNumber, String(r.pMimeType),
                             String());
}

}  // namespace

// The caller owns the factory. No filter is added here directly: the factory is given the function
// that adds them.
std::unique_ptr<DocumentFactory> MakeQuilletFactory(uint16_t nNumber) {
  std::unique_ptr<DocumentFactory> p(new (std::nothrow) DocumentFactory(String("QuilletDocument")));
  if (!p) return nullptr;
  p->Init(String(QUILLET_APPLICATION), 0, &CreateQuillet, nNumber);
  p->SetApplicationName(String(QUILLET_APPLICATION));
  p->SetFilterRegistration(&RegisterQuilletFilters);
  p->AddViewFactory(new (std::nothrow) ViewFactory(nullptr, &CreateQuilletView, nullptr,
                                                   QUILLET_VIEW_EDIT, ResourceId(0)));
  return p;
}
