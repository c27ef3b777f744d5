// Makes international settings from an international resource: the two languages, then up to
// 24 settings announced by two flag words. A resource that cannot be had leaves the settings
// as they were.
#pragma once

#include "foundation/resourceid.h"

class International;

class ResourceInternational {
 public:
  ResourceInternational(const ResourceId& rId, International& rInternational);
};
