// The base of objects built from a resource of the library's format.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"
#include "foundation/resourcemanager.h"

class Resource {
 public:
  // Opens the resource (type 256 read as the generic type) and steps over its header.
  explicit Resource(const ResourceId& rId);

 protected:
  // For a derived class: its own type for 256.
  Resource(const ResourceId& rId, WindowType eOwnType);
  // Opens the resource with this object as owner and steps over its header; false when it
  // cannot be had (nothing is to be read then).
  [[nodiscard]] bool GetResource(const ResourceId& rId);
  // The manager the id reads from: its own or the task's current one.
  static ResourceManager* GetResManager(const ResourceId& rId);

  // The read position and the bytes left of this object's own data; 0 bytes once its
  // context is closed (a resource of a header only closes as its header is stepped over).
  const uint8_t* GetPosition() const;
  uint16_t GetOwnRemainSize() const;
  // Steps over bytes of this object's own data.
  void Increment(uint16_t nBytes);
  // The manager and the depth the resource is open at; null when it could not be had.
  ResourceManager* GetOpenManager() const { return pResManager; }
  int16_t GetOpenDepth() const { return nResDepth; }

 private:
  ResourceManager* pResManager = nullptr;  // null when the resource could not be had
  int16_t nResDepth = 0;
};
