// Items of the tests' own: a size item that keeps the stream version it was read with, as the
// size items of the database module do, and an enumeration of three choices; and the pool over
// every kind of item the library has.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "kotlib/enumitembase.h"
#include "kotlib/itempool.h"
#include "kotlib/itemset.h"
#include "kotlib/poolitem.h"
#include "kutils/stream.h"

// A length in pixels and in tenths of a millimetre (here simply five of them a pixel). Version 1
// writes both; version 0 only the pixels, from which the other is derived on reading. Items
// compare by the logic value, except those read at version 0, which compare by the pixels.
class SizeTestItem final : public PoolItem {
 public:
  SizeTestItem(uint16_t nNewWhich, int16_t nNewPixel, int16_t nNewLogic, uint16_t nNewVersion = 1)
      : PoolItem(nNewWhich), nPixel(nNewPixel), nLogic(nNewLogic), nVersion(nNewVersion) {}

  int16_t GetPixel() const { return nPixel; }
  int16_t GetLogic() const { return nLogic; }

  static TypeId StaticType() {
    static const char c = 0;
    return &c;
  }
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override { return aType == StaticType() || PoolItem::IsA(aType); }
  bool Equals(const PoolItem& rItem) const override {
    if (rItem.GetType() != GetType()) return false;
    const auto& r = static_cast<const SizeTestItem&>(rItem);
    return GetVersion(ITEM_FILEFORMAT_CURRENT) != 0 ? r.nLogic == nLogic : r.nPixel == nPixel;
  }
  std::unique_ptr<PoolItem> Clone() const override {
    return std::unique_ptr<PoolItem>(new (std::nothrow) SizeTestItem(*this));
  }
  uint16_t GetVersion(uint16_t) const override { return nVersion; }
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nReadVersion) const override {
    int16_t nReadPixel = 0, nReadLogic = 0;
    rStream >> nReadPixel;
    if (nReadVersion >= 1)
      rStream >> nReadLogic;
    else
      nReadLogic = static_cast<int16_t>(nReadPixel * 5);
    return Checked(rStream, std::unique_ptr<PoolItem>(new (std::nothrow) SizeTestItem(
                                Which(), nReadPixel, nReadLogic, nReadVersion)));
  }
  void Store(Stream& rStream, uint16_t nWriteVersion) const override {
    rStream << nPixel;
    if (nWriteVersion >= 1) rStream << nLogic;
  }

 private:
  int16_t nPixel;
  int16_t nLogic;
  uint16_t nVersion;
};

// "red", "green", "blue" with the values 10, 20, 30.
class ColourEnumItem final : public EnumItemBase {
 public:
  explicit ColourEnumItem(uint16_t nNewWhich, uint16_t nNewValue = 10)
      : EnumItemBase(nNewWhich, nNewValue) {}

  uint16_t GetValueCount() const override { return 3; }
  String GetValueTextByPos(uint16_t nPos) const override {
    static const char* const aTexts[] = {"red", "green", "blue"};
    return nPos < 3 ? String(aTexts[nPos]) : String();
  }
  uint16_t GetValueByPos(uint16_t nPos) const override {
    return static_cast<uint16_t>((nPos + 1) * 10);
  }

  static TypeId StaticType() {
    static const char c = 0;
    return &c;
  }
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override {
    return aType == StaticType() || EnumItemBase::IsA(aType);
  }
  std::unique_ptr<PoolItem> Clone() const override {
    return std::unique_ptr<PoolItem>(new (std::nothrow) ColourEnumItem(*this));
  }
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t) const override {
    const uint16_t nRead = ReadValue(rStream);
    return Checked(rStream,
                   std::unique_ptr<PoolItem>(new (std::nothrow) ColourEnumItem(Which(), nRead)));
  }
};

// The which ids of the tests' pool "Test", 100 to 111: one default of each kind.
enum TestWhich : uint16_t {
  TW_STRING = 100,
  TW_BOOL,
  TW_UINT16,
  TW_INT32,
  TW_UINT32,
  TW_GENERAL,
  TW_ENUM,
  TW_RANGE,
  TW_NUMBERS,
  TW_TEXTS,
  TW_SIZE,
  TW_NODEFAULT,  // in the range, without a default
};
constexpr uint16_t TW_FIRST = TW_STRING;
constexpr uint16_t TW_LAST = TW_NODEFAULT;

// The defaults, made once and shared by every pool the tests make.
const PoolItem* const* TestDefaults();
// Puts one item of every kind, for each id of the pool but TW_NODEFAULT; false when a put
// failed.
bool FillEveryKind(ItemSet& rSet);

// A new pool "Test" over them, with slot bindings for 100 (slot 5000) and 106 (slot 5006).
std::unique_ptr<ItemPool> MakeTestPool();
