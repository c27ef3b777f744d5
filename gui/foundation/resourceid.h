// The reference to a resource that every resource constructor takes: either an id to look up
// (in the enclosing resource's children or in the manager's library) or data already in
// memory, such as a value embedded in the resource being read.
#pragma once

#include <cstdint>

#include "windowtype.h"

class ResourceManager;

// Bit 15 of an id: the context stays open when the resource has been read to its end; the
// caller pops it.
constexpr uint16_t RSC_DONTRELEASE = 0x8000;

class ResourceId {
 public:
  // A resource looked up by id, on the given manager or (null) the task's current one.
  explicit ResourceId(uint16_t nNewId, ResourceManager* pNewManager = nullptr)
      : nId(nNewId), pManager(pNewManager) {}

  // A complete resource, header first, at pData: an embedded value inside the resource being
  // read, or a block the caller holds. nSize bounds it when the data lies outside every open
  // resource; 0 trusts its header.
  static ResourceId FromData(const void* pData, uint32_t nSize = 0) {
    ResourceId aId(0);
    aId.pData = static_cast<const uint8_t*>(pData);
    aId.nDataSize = nSize;
    return aId;
  }

  const uint8_t* GetData() const { return pData; }
  uint32_t GetDataSize() const { return nDataSize; }
  // With bit 15.
  uint16_t GetId() const { return nId; }
  void SetId(uint16_t nNewId) { nId = nNewId; }
  WindowType GetType() const { return eType; }
  void SetType(WindowType eNewType) { eType = eNewType; }
  ResourceManager* GetManager() const { return pManager; }
  void SetManager(ResourceManager* pNewManager) { pManager = pNewManager; }
  WindowType GetTypeOverride() const { return eOverride; }
  void SetTypeOverride(WindowType eNewType) { eOverride = eNewType; }
  uint16_t GetWindowFlags() const { return nWindowFlags; }
  void SetWindowFlags(uint16_t n) { nWindowFlags = n; }

  // What a resource constructor does first: its own type for the generic 256.
  void SetDefaultType(WindowType eOwn) {
    if (eType == WindowType::Default) eType = eOwn;
  }
  // The type looked for: the override unless it is 256.
  WindowType GetLookupType() const { return eOverride != WindowType::Default ? eOverride : eType; }

 private:
  const uint8_t* pData = nullptr;
  uint32_t nDataSize = 0;
  uint16_t nId;
  WindowType eType = WindowType::Default;
  ResourceManager* pManager;
  WindowType eOverride = WindowType::Default;
  uint16_t nWindowFlags = 0;
};
