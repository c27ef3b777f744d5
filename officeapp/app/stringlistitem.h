// StringListItem: the value of the slots' "Strings" arguments and results (value type 4): an
// object item with a reference to a list of texts. Two are equal when they refer to the same
// list. It lives in the task only: its stream form is an empty list.
#pragma once

#include <memory>
#include <vector>

#include "kotlib/poolitem.h"

struct SlotItemType;

using TlvStringList = std::vector<String>;

class StringListItem final : public PoolItem {
 public:
  // A new empty list (null list when its memory cannot be had).
  explicit StringListItem(uint16_t nNewWhich);
  StringListItem(uint16_t nNewWhich, std::shared_ptr<TlvStringList> pNewList)
      : PoolItem(nNewWhich), pList(std::move(pNewList)) {}
  ~StringListItem() override;

  TlvStringList* GetList() const { return pList.get(); }
  const std::shared_ptr<TlvStringList>& GetListRef() const { return pList; }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;
  // The texts joined by ";".
  String GetValueText() const override;

  // As a slot value: a string-list item only.
  static const SlotItemType& SlotType();

 private:
  std::shared_ptr<TlvStringList> pList;
};
