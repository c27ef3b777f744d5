// FontListItem: the item through which a dialog page for fonts reaches a window's FontList
// (not owned; it outlives the item). Copies refer to the same list. The item has no bytes of
// its own in a stream: it is read back as the pool default's list.
#pragma once

#include <cstdint>

#include "kotlib/poolitem.h"

class FontList;

// The which id of the item in the database module's services.
constexpr uint16_t FONTLIST_ITEM_ID = 10022;

class FontListItem final : public PoolItem {
 public:
  FontListItem(uint16_t nNewWhich, const FontList* pNewList)
      : PoolItem(nNewWhich), pList(pNewList) {}
  ~FontListItem() override;

  const FontList* GetFontList() const { return pList; }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;

 private:
  const FontList* pList;
};
