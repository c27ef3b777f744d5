// UnstoredItem: the base of items that live in requests only (a reference to a cache entry, a
// request with its answer): they have no stream form. Reading one sets the stream's error
// (ERRCODE_IO_WRONGFORMAT) and makes none; writing one sets ERRCODE_IO_CANTWRITE.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/poolitem.h"

class UnstoredItem : public PoolItem {
 public:
  explicit UnstoredItem(uint16_t nNewWhich) : PoolItem(nNewWhich) {}
  ~UnstoredItem() override;

  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const final;
  void Store(Stream& rStream, uint16_t nVersion) const final;
};
