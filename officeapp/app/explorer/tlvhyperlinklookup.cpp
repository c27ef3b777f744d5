#include "app/explorer/tlvhyperlinklookup.h"

#include "app/tlvapplication.h"

String TlvHyperlinkLookup::LookupAddress(const String& rName, uint16_t nField) {
  TlvApplication* pApp = TlvApplication::Get();
  return pApp ? pApp->LookupAddress(rName, nField) : String();
}

void TlvHyperlinkLookup::StartExplorerLookup(const String&, std::function<void(const String&)>) {}
