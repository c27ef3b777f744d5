// HyperlinkLookup: what the hyperlink bar asks of the modules that know names: the address
// book's entry of a name (the database module, loaded at run time) and the explorer's lookup
// of a name. The application installs its own (HyperlinkBar::SetLookup); without one both
// items of the search menu do nothing.
#pragma once

#include <functional>

#include "kutils/string.h"

class HyperlinkLookup {
 public:
  virtual ~HyperlinkLookup();
  // The address book's entry of the name in the field the selector names (2: the URL);
  // empty when there is none or no database module.
  virtual String LookupAddress(const String& rName, uint16_t nField) = 0;
  // Starts the explorer's lookup of the name; aFound gets each text found, possibly later.
  virtual void StartExplorerLookup(const String& rName,
                                   std::function<void(const String&)> aFound) = 0;
};
