// VoidItem: an item that carries nothing but its id: a request that needs no value (send the
// message), or a mark. Written as no bytes.
#pragma once

#include <cstdint>

#include "kotlib/poolitem.h"

class VoidItem final : public PoolItem {
 public:
  explicit VoidItem(uint16_t nNewWhich) : PoolItem(nNewWhich) {}
  ~VoidItem() override;

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override { return rItem.GetType() == GetType(); }
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream&, uint16_t) const override {}
};
