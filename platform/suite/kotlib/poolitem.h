// PoolItem: one value of the item family, identified by its 16-bit which id. Items are copied
// into item sets (Clone), compared by class and value (Equals), tested for their class (IsA,
// GetType), and written into and read from item set streams in a version that the item chooses
// for a file format (GetVersion, Store, Create).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/typedobject.h"
#include "kutils/string.h"

class MacroValue;
class Stream;

// The file format version that item sets are written for unless the caller names another; an
// item answers its stream version for it.
constexpr uint16_t ITEM_FILEFORMAT_CURRENT = 3580;

class PoolItem : public TypedObject {
 public:
  explicit PoolItem(uint16_t nNewWhich) : nWhich(nNewWhich) {}
  PoolItem(const PoolItem&) = default;
  PoolItem& operator=(const PoolItem&) = delete;
  ~PoolItem() override;

  uint16_t Which() const { return nWhich; }
  void SetWhich(uint16_t nNewWhich) { nWhich = nNewWhich; }

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  // The item's own class, for the equality test.
  virtual TypeId GetType() const = 0;

  // The same class and an equal value; the which ids are not compared.
  virtual bool Equals(const PoolItem& rItem) const = 0;
  // A copy with the same which id; null when memory runs out.
  virtual std::unique_ptr<PoolItem> Clone() const = 0;
  // The stream version in which the item is written for a file format: 0 unless a kind says
  // otherwise. A reader refuses versions above the one its own default answers.
  virtual uint16_t GetVersion(uint16_t nFileFormat) const;
  // A new item of this item's class and which id, read in the given version. Null, with the
  // stream's error set, when the bytes make none or memory runs out.
  virtual std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const = 0;
  virtual void Store(Stream& rStream, uint16_t nVersion) const = 0;
  // The value as a text for the user; empty unless a kind has one.
  virtual String GetValueText() const;
  // A member of the value for a macro, named by the macro value's flag word; nArg is the
  // caller's and unused by the base. False (nothing put) unless a kind has members.
  virtual bool QueryValue(MacroValue& rValue, uint8_t nArg = 0) const;
  // Sets a member from a macro; 0 unless a kind answers otherwise.
  virtual uint32_t PutValue(const MacroValue& rValue, uint8_t nArg = 0);

  friend bool operator==(const PoolItem& a, const PoolItem& b) {
    return a.nWhich == b.nWhich && a.Equals(b);
  }
  friend bool operator!=(const PoolItem& a, const PoolItem& b) { return !(a == b); }

 protected:
  // For Create: answers the item when the stream read it whole, else null with the stream's
  // error set (an item read past its bytes is no item).
  static std::unique_ptr<PoolItem> Checked(Stream& rStream, std::unique_ptr<PoolItem> pItem);

 private:
  uint16_t nWhich;
};
