/*
 * Makes the logical field type storable in an item pool: type identity, cloning, reading from a
 * stream and display text.
 */
#include "core/fieldtypeitem.h"

#include <new>

#include "core/tbxresid.h"
#include "foundation/resourcestring.h"

namespace {
// Only the address of this variable matters; it serves as the unique type id.
const char cFieldTypeItemType = 0;
constexpr uint16_t kTypeNames = 15714;
constexpr uint16_t kVersion = 256;
}  // namespace

FieldTypeItem::~FieldTypeItem() = default;

TypeId FieldTypeItem::StaticType() { return &cFieldTypeItemType; }

bool FieldTypeItem::IsA(TypeId aType) const {
  return aType == StaticType() || EnumItemBase::IsA(aType);
}

uint16_t FieldTypeItem::GetVersion(uint16_t) const { return kVersion; }

std::unique_ptr<PoolItem> FieldTypeItem::Clone() const {
  // Gives null when memory runs out, as the allocation does not throw.
  return std::unique_ptr<PoolItem>(new (std::nothrow) FieldTypeItem(*this));
}

std::unique_ptr<PoolItem> FieldTypeItem::Create(Stream& rStream, uint16_t) const {
  // The value is read without a range check; GetFieldType and GetValueTextByPos deal with values
  // beyond the types.
  const uint16_t nRead = ReadValue(rStream);
  return Checked(rStream,
                 std::unique_ptr<PoolItem>(new (std::nothrow) FieldTypeItem(Which(), nRead)));
}

String FieldTypeItem::GetValueTextByPos(uint16_t nPos) const {
  // Unlike GetFieldTypeName, position 0 is not refused but reads token 0.
  if (nPos >= FIELD_TYPE_COUNT) return String();
  return ResourceString(TbxResId(kTypeNames)).GetToken(nPos);
}
