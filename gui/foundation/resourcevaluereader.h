// Reads the fields of a small value resource (string, time, date, international settings):
// opens it without an owner, reads field by field within its own data, and steps once over
// everything read when it goes, which closes the resource unless its id had bit 15.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"
#include "string.h"

class ResourceManager;

class ResourceValueReader {
 public:
  ResourceValueReader(const ResourceId& rId, WindowType eOwnType);
  ~ResourceValueReader();
  ResourceValueReader(const ResourceValueReader&) = delete;
  ResourceValueReader& operator=(const ResourceValueReader&) = delete;

  bool IsOpen() const { return mpManager != nullptr; }
  // False, reading nothing, when the own data has no such field left.
  bool ReadShort(uint16_t& rValue);
  bool ReadLong(uint32_t& rValue);
  bool ReadString(String& rText);

 private:
  ResourceManager* mpManager = nullptr;
  const uint8_t* mpStart = nullptr;
  uint16_t mnSize = 0;  // the resource's own data, header included
  uint16_t mnRead = 0;
};
