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
  explicit ResourceId(uint16_t nId, ResourceManager* pManager = nullptr)
      : mnId(nId), mpManager(pManager) {}

  // A complete resource, header first, at pData: an embedded value inside the resource being
  // read, or a block the caller holds. nSize bounds it when the data lies outside every open
  // resource; 0 trusts its header.
  static ResourceId FromData(const void* pData, uint32_t nSize = 0) {
    ResourceId aId(0);
    aId.mpData = static_cast<const uint8_t*>(pData);
    aId.mnDataSize = nSize;
    return aId;
  }

  const uint8_t* GetData() const { return mpData; }
  uint32_t GetDataSize() const { return mnDataSize; }
  // With bit 15.
  uint16_t GetId() const { return mnId; }
  void SetId(uint16_t nId) { mnId = nId; }
  WindowType GetType() const { return meType; }
  void SetType(WindowType eType) { meType = eType; }
  ResourceManager* GetManager() const { return mpManager; }
  void SetManager(ResourceManager* pManager) { mpManager = pManager; }
  WindowType GetTypeOverride() const { return meOverride; }
  void SetTypeOverride(WindowType eType) { meOverride = eType; }
  uint16_t GetWindowFlags() const { return mnWindowFlags; }
  void SetWindowFlags(uint16_t n) { mnWindowFlags = n; }

  // What a resource constructor does first: its own type for the generic 256.
  void SetDefaultType(WindowType eOwn) {
    if (meType == WindowType::Default) meType = eOwn;
  }
  // The type looked for: the override unless it is 256.
  WindowType GetLookupType() const {
    return meOverride != WindowType::Default ? meOverride : meType;
  }

 private:
  const uint8_t* mpData = nullptr;
  uint32_t mnDataSize = 0;
  uint16_t mnId;
  WindowType meType = WindowType::Default;
  ResourceManager* mpManager;
  WindowType meOverride = WindowType::Default;
  uint16_t mnWindowFlags = 0;
};
