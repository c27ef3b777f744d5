// Sets the parts of a time from a time resource: a flag word, then hour, minute, second and
// hundredth for bits 0 to 3. Parts not present, or a resource that cannot be had, leave the
// time as it was.
#pragma once

#include "foundation/resourceid.h"
#include "kutils/time.h"

class ResourceTime {
 public:
  ResourceTime(const ResourceId& rId, Time& rTime);
};
