// SharedListItem: the part that the items holding a reference on a shared list (or none)
// share. Copies share the list; two items are equal when both hold none or their lists hold
// equal entries; the text is the entries' texts separated by ";". Written as a presence byte,
// then the 32-bit count and the entries. The kind D gives the list's entries with
//   static TypeId StaticType();
//   static uint32_t MostEntries(uint32_t nBytesLeft);  // what the bytes left can hold
//   static bool ReadEntry(Stream&, L&);                // appends one; false when it cannot
//   static void WriteEntry(Stream&, const L&, uint32_t nPos);
//   static String EntryText(const L&, uint32_t nPos);
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "kotlib/poolitem.h"
#include "kutils/countedobject.h"
#include "kutils/stream.h"

template <class D, class L>
class SharedListItem : public PoolItem {
 public:
  explicit SharedListItem(uint16_t nNewWhich, L* pNewList = nullptr)
      : PoolItem(nNewWhich), pList(pNewList) {}

  L* GetList() const { return pList.Get(); }

  TypeId GetType() const override { return D::StaticType(); }
  bool IsA(TypeId aType) const override { return aType == D::StaticType() || PoolItem::IsA(aType); }
  bool Equals(const PoolItem& rItem) const override {
    if (rItem.GetType() != GetType()) return false;
    const L* pOther = static_cast<const SharedListItem&>(rItem).GetList();
    if (!pList || !pOther) return !pList && !pOther;
    return *pList == *pOther;
  }
  std::unique_ptr<PoolItem> Clone() const override {
    return std::unique_ptr<PoolItem>(new (std::nothrow) D(Which(), GetList()));
  }
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t) const override {
    uint8_t bPresent = 0;
    rStream >> bPresent;
    if (bPresent == 0)
      return Checked(rStream, std::unique_ptr<PoolItem>(new (std::nothrow) D(Which())));
    uint32_t nCount = 0;
    rStream >> nCount;
    if (nCount > D::MostEntries(rStream.Remaining())) {
      rStream.SetError(ERRCODE_IO_WRONGFORMAT);
      return nullptr;
    }
    // Held from the start, so that a failure on the way ends it.
    CountedRef<L> pRead(new (std::nothrow) L);
    if (!pRead) return Checked(rStream, nullptr);
    for (uint32_t n = 0; n < nCount; ++n) {
      if (!D::ReadEntry(rStream, *pRead)) {
        rStream.SetError(ERRCODE_IO_WRONGFORMAT);
        return nullptr;
      }
    }
    return Checked(rStream, std::unique_ptr<PoolItem>(new (std::nothrow) D(Which(), pRead.Get())));
  }
  void Store(Stream& rStream, uint16_t) const override {
    rStream << static_cast<uint8_t>(pList ? 1 : 0);
    if (!pList) return;
    rStream << pList->Count();
    for (uint32_t n = 0; n < pList->Count(); ++n) D::WriteEntry(rStream, *pList, n);
  }
  String GetValueText() const override {
    String aText;
    for (uint32_t n = 0; pList && n < pList->Count(); ++n) {
      if (n > 0) aText += ';';
      aText += D::EntryText(*pList, n);
    }
    return aText;
  }

 private:
  CountedRef<L> pList;
};
