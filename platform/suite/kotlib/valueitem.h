// ValueItem: the part that the item kinds holding one plain value share: equality of class and
// value, cloning, and the stream form and text of the value, which the kind D gives with
//   static TypeId StaticType();
//   static void Read(Stream&, T&);
//   static void Write(Stream&, const T&);
//   static String Text(const T&);
#pragma once

#include <memory>
#include <new>
#include <utility>

#include "kotlib/poolitem.h"

template <class D, class T>
class ValueItem : public PoolItem {
 public:
  ValueItem(uint16_t nNewWhich, T aNewValue) : PoolItem(nNewWhich), aValue(std::move(aNewValue)) {}

  const T& GetValue() const { return aValue; }
  void SetValue(T aNewValue) { aValue = std::move(aNewValue); }

  TypeId GetType() const override { return D::StaticType(); }
  bool IsA(TypeId aType) const override { return aType == D::StaticType() || PoolItem::IsA(aType); }
  bool Equals(const PoolItem& rItem) const override {
    return rItem.GetType() == GetType() && static_cast<const ValueItem&>(rItem).aValue == aValue;
  }
  std::unique_ptr<PoolItem> Clone() const override {
    return std::unique_ptr<PoolItem>(new (std::nothrow) D(static_cast<const D&>(*this)));
  }
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t) const override {
    T aRead{};
    D::Read(rStream, aRead);
    return Checked(rStream, std::unique_ptr<PoolItem>(new (std::nothrow) D(Which(), aRead)));
  }
  void Store(Stream& rStream, uint16_t) const override { D::Write(rStream, aValue); }
  String GetValueText() const override { return D::Text(aValue); }

 private:
  T aValue;
};
