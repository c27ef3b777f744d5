// TlvHyperlinkLookup: the office application's lookup for the hyperlink bar: a name's address
// book entry from the application's database module (nothing without one), and the URL of the
// entry of that name in the application's explorer.
#pragma once

#include "app/explorer/hyperlinklookup.h"

class TlvHyperlinkLookup final : public HyperlinkLookup {
 public:
  String LookupAddress(const String& rName, uint16_t nField) override;
  void StartExplorerLookup(const String& rName,
                           std::function<void(const String&)> aFound) override;
};
