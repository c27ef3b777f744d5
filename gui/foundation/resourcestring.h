// A text read from a string resource (the text after the header, padded to even).
#pragma once

#include "foundation/resourceid.h"
#include "kutils/string.h"

class ResourceString : public String {
 public:
  // Empty when the resource cannot be had.
  explicit ResourceString(const ResourceId& rId);
};
