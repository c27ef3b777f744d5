// TlvResId: the id of a resource in the office module's own resource file, bound to the office
// module's resource manager of the current application (none without an office application,
// so that the id reads from the current manager).
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"

class TlvResId : public ResourceId {
 public:
  explicit TlvResId(uint16_t nNewId);
};
