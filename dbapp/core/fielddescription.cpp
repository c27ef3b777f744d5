/*
 * Builds the editable description of a field from an engine column or from a column's item set,
 * and copies and compares such descriptions. The engine's raw type codes are translated by the
 * functions of fieldtype.h.
 */
#include "core/fielddescription.h"

#include "core/fieldtypeitem.h"
#include "core/tableformatpool.h"
#include "core/tbxtext.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint32item.h"
#include "tbeengine.h"

// For example, a column of type 5 with scale 0 and size 4 becomes FIELD_NUMBER with
// NUMERIC_SMALLINT as its nSize.
FieldDescription::FieldDescription(const EngineColumn& rColumn)
    : aName(TbxOwn(rColumn.aName)),
      nType(FieldTypeOfColumn(rColumn)),
      nSize(FieldSizeOfColumn(rColumn)),
      bRequired((rColumn.nFlags & TBE_COLUMN_NULLABLE) == 0 ? 1 : 0) {}

// Every member starts from its initializer in the class, and an item that is absent leaves it so:
// nType stays FIELD_NONE, nSize 0.
FieldDescription::FieldDescription(const ItemSet& rSet) {
  if (const auto* p = rSet.GetItemOf<StringItem>(TBX_ITEM_COLUMN_NAME)) aName = p->GetValue();
  if (const auto* p = rSet.GetItemOf<FieldTypeItem>(TBX_ITEM_FIELD_TYPE)) nType = p->GetValue();
  if (const auto* p = rSet.GetItemOf<UInt32Item>(TBX_ITEM_FIELD_SIZE)) nSize = p->GetValue();
  if (const auto* p = rSet.GetItemOf<BoolItem>(TBX_ITEM_REQUIRED))
    bRequired = p->GetValue() ? 1 : 0;
  if (const auto* p = rSet.GetItemOf<UInt32Item>(TBX_ITEM_FORMAT_KEY)) nFormatKey = p->GetValue();
}

FieldDescription::FieldDescription(const FieldDescription& r)
    : CountedObject(r),
      aName(r.aName),
      nType(r.nType),
      nSize(r.nSize),
      bRequired(r.bRequired),
      nFormatKey(r.nFormatKey) {}

// The CountedObject base is not assigned: references belong to the object, not to its contents.
FieldDescription& FieldDescription::operator=(const FieldDescription& r) {
  aName = r.aName;
  nType = r.nType;
  nSize = r.nSize;
  bRequired = r.bRequired;
  nFormatKey = r.nFormatKey;
  return *this;
}

// Two descriptions that differ only in nFormatKey are equal, so this cannot detect a change of
// format alone.
bool FieldDescription::operator==(const FieldDescription& r) const {
  return aName == r.aName && nType == r.nType && nSize == r.nSize && bRequired == r.bRequired;
}

FieldDescription::~FieldDescription() = default;
