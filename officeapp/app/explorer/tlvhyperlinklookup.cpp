/*
 * Passes both lookups on to the object present at the time of the call: without an application the
 * address is an empty text, and without an explorer no lookup starts and aFound stays unused.
 */
#include "app/explorer/tlvhyperlinklookup.h"

#include "app/tlvapplication.h"
#include "tavfrm/explorer/frameworkexplorer.h"

String TlvHyperlinkLookup::LookupAddress(const String& rName, uint16_t nField) {
  TlvApplication* pApp = TlvApplication::Get();
  return pApp ? pApp->LookupAddress(rName, nField) : String();
}

void TlvHyperlinkLookup::StartExplorerLookup(const String& rName,
                                             std::function<void(const String&)> aFound) {
  if (const FrameworkExplorer* pExplorer = FrameworkExplorer::Get())
    pExplorer->StartLookup(rName, aFound);
}
