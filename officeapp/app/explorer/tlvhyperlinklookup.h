// TlvHyperlinkLookup: the office application's lookup for the hyperlink bar: a name's address
// book entry from the application's database module (nothing without one). The framework of
// this suite has no explorer to search yet, so the explorer's lookup finds nothing.
#pragma once

#include "app/explorer/hyperlinklookup.h"

class TlvHyperlinkLookup final : public HyperlinkLookup {
 public:
  String LookupAddress(const String& rName, uint16_t nField) override;
  void StartExplorerLookup(const String& rName,
                           std::function<void(const String&)> aFound) override;
};
