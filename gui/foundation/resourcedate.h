// Sets the parts of a date from a date resource: a flag word, then year, month and day for
// bits 0 to 2. Parts not present, or a resource that cannot be had, leave the date as it was.
#pragma once

#include "foundation/resourceid.h"
#include "kutils/date.h"

class ResourceDate {
 public:
  ResourceDate(const ResourceId& rId, Date& rDate);
};
