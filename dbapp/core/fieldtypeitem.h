// FieldTypeItem: the logical type of a column (FieldType) as an item of the table format pool,
// a choice of the 11 types. Its stream form is the unsigned 16-bit value, in version 256. A
// value read from a stream beyond the types is kept as read, but is no type: its text is empty.
#pragma once

#include <cstdint>
#include <memory>

#include "core/fieldtype.h"
#include "kotlib/enumitembase.h"

class FieldTypeItem final : public EnumItemBase {
 public:
  explicit FieldTypeItem(uint16_t nNewWhich, uint16_t nNewValue = FIELD_NONE)
      : EnumItemBase(nNewWhich, nNewValue) {}
  ~FieldTypeItem() override;

  // The value as a type; values beyond the types are none.
  FieldType GetFieldType() const { return ToFieldType(GetValue()); }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  uint16_t GetVersion(uint16_t nFileFormat) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  uint16_t GetValueCount() const override { return FIELD_TYPE_COUNT; }
  // Token p of the module's list of type names.
  String GetValueTextByPos(uint16_t nPos) const override;
};
