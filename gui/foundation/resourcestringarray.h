// A list of texts with a 32-bit value each, read from a string-array resource: a count, then
// per item a text and its value.
#pragma once

#include <cstdint>

#include "foundation/resource.h"
#include "kutils/string.h"

constexpr uint16_t RESARRAY_NOTFOUND = 0xFFFF;

class ResourceStringArray : public Resource {
 public:
  // Without items when the resource cannot be had.
  explicit ResourceStringArray(const ResourceId& rId);
  ~ResourceStringArray();
  ResourceStringArray(const ResourceStringArray&) = delete;
  ResourceStringArray& operator=(const ResourceStringArray&) = delete;

  uint16_t Count() const { return nCount; }
  // An empty text and 0 past the end.
  String GetString(uint16_t nIndex) const;
  int32_t GetValue(uint16_t nIndex) const;
  // The index of the first item with the value; RESARRAY_NOTFOUND when none.
  uint16_t FindValue(int32_t nValue) const;

 private:
  struct Item {
    String aText;
    int32_t nValue;
  };
  Item** pItems = nullptr;
  uint16_t nCount = 0;
};
